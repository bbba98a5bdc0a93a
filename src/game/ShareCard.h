#pragma once

#include <optional>
#include <string>

#include "engine/services/LocalDate.h"

// What a share card shows, as any result fills it: each text exactly as its board shows it. What
// is empty (no text, a streak of 0, no date) is left off the card.
struct ShareCard {
    // The question master's face sprite for the result ("e_12").
    std::string face;
    // The words on the ribbon ("THÁNH CMNR").
    std::string title;
    // "Bạn đã trả lời được 4/30 câu hỏi".
    std::string passed;
    // "Thành tích tốt nhất của bạn là 7/30 câu hỏi".
    std::string best;
    // "Vượt qua 4/30 câu hỏi, bạn ngu hơn 99% các thánh đang chơi.", where the board has it.
    std::string percentile;
    // The player's own name, where the player gave one.
    std::string nickname;
    // Days in a row the player has played.
    int streak = 0;
    // The day the result is of (a day's own question).
    std::optional<engine::Date> date;
};

#pragma once

#include <string>

// What the day's question says of its result and its streak: for the game, and for the content
// checker, which holds every question's explanation to the result board at the longest streak.
class DailyBoardText {
public:
    // The game screen's plate: "Chuỗi : N".
    static std::string Plate(int streak);
    // The lobby's line under the day's button.
    static std::string LobbyLine(int streak, int best);
    // Right at the first pick: the explanation, then the streak it makes.
    static std::string Right(const std::string& explanation, int streak);
    // Wrong: the right answer, its explanation, and the streak gone.
    static std::string Wrong(const std::string& answer, const std::string& explanation);
};

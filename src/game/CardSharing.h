#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "game/ShareCard.h"

namespace engine {
class Label;
}

// A result's card handed on (a page's share sheet or a download, a desktop's pictures folder),
// and what its board says of it after.
class CardSharing {
public:
    // What the board says of the card by what became of it: the words, then the outcome's
    // detail (the file's path or name) where `withDetail`, in `color`.
    struct ShareWords {
        engine::ShareOutcome::Way way;
        const char* words;
        bool withDetail;
        engine::Color color;
    };
    static constexpr engine::Color kShareInk{43, 29, 58, 255};
    static constexpr engine::Color kShareAlarm{201, 48, 44, 255};
    static constexpr ShareWords kShareWords[] = {
        {engine::ShareOutcome::Way::Saved, "Đã lưu ảnh vào ", true, kShareInk},
        {engine::ShareOutcome::Way::Offered, "Khoe đi nào! Chọn nơi gửi ảnh nhé.", false,
         kShareInk},
        {engine::ShareOutcome::Way::Downloaded, "Đã tải ảnh về máy: ", true, kShareInk},
        {engine::ShareOutcome::Way::Failed, "Huhu, không lưu được ảnh rồi!", false, kShareAlarm},
    };
    // The shared card's file is named after the day: zembrit-2027-01-02.
    static constexpr const char* kSharedName = "zembrit-";
    static constexpr const char* kShareTitle = "Zembrit";
    static constexpr const char* kShareText = "Đố bạn qua mặt được mình ở Zembrit đấy!";

    // The card drawn (ShareCardPicture) as PNG bytes; empty where it cannot be drawn.
    static std::string Draw(engine::Platform& platform, const ShareCard& card);
    // The card drawn and handed to the platform: what became of it.
    static engine::ShareOutcome Share(engine::Platform& platform, const ShareCard& card);
    // Says on `status` what became of the card; a card not kept is also logged, with why.
    static void Tell(engine::Label& status, const engine::ShareOutcome& outcome);
};

#include "game/CardSharing.h"

#include <algorithm>
#include <span>

#include "engine/services/Debug.h"
#include "engine/services/LocalDate.h"
#include "engine/ui/Label.h"
#include "game/ShareCardPicture.h"

namespace {
const CardSharing::ShareWords& WordsFor(engine::ShareOutcome::Way way) {
    const std::span<const CardSharing::ShareWords> rows = CardSharing::kShareWords;
    auto row =
        std::find_if(rows.begin(), rows.end(), [way](const auto& r) { return r.way == way; });
    return row == rows.end() ? rows.back() : *row;
}
}  // namespace

std::string CardSharing::Draw(engine::Platform& platform, const ShareCard& card) {
    ShareCardPicture picture(platform, card);
    return picture.Draw();
}

engine::ShareOutcome CardSharing::Share(engine::Platform& platform, const ShareCard& card) {
    engine::SharedPicture picture{
        Draw(platform, card), kSharedName + engine::LocalDate::Format(engine::LocalDate::Today()),
        kShareTitle, kShareText};
    if (picture.png.empty()) {
        return {engine::ShareOutcome::Way::Failed, "the card could not be drawn"};
    }
    return platform.SharePicture(picture);
}

void CardSharing::Tell(engine::Label& status, const engine::ShareOutcome& outcome) {
    const ShareWords& words = WordsFor(outcome.way);
    status.text = std::string(words.words) + (words.withDetail ? outcome.detail : "");
    status.color = words.color;
    if (outcome.way == engine::ShareOutcome::Way::Failed) {
        engine::Debug::Log("Share: the card was not kept (" + outcome.detail + ")");
    }
}

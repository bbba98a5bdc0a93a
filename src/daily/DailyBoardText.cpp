#include "daily/DailyBoardText.h"

namespace {
constexpr const char* kRightAnswer = "Đáp án đúng: ";
constexpr const char* kStreakGone = "Chuỗi về 0 rồi, mai gỡ lại nha!";

std::string Bold(const std::string& text) {
    return "[b]" + text + "[/b]";
}
}  // namespace

std::string DailyBoardText::Plate(int streak) {
    return "Chuỗi : " + Bold(std::to_string(streak));
}

std::string DailyBoardText::LobbyLine(int streak, int best) {
    return "Chuỗi " + Bold(std::to_string(streak)) + " ngày\nKỷ lục " + Bold(std::to_string(best));
}

std::string DailyBoardText::Right(const std::string& explanation, int streak) {
    return explanation + "\n" + Bold("Chuỗi đúng: " + std::to_string(streak) + " ngày liền!");
}

std::string DailyBoardText::Wrong(const std::string& answer, const std::string& explanation) {
    return kRightAnswer + Bold(answer) + "\n" + explanation + "\n" + kStreakGone;
}

#pragma once

#include <string>

// What the day's question result board says, beside its title: for the game, and for the content
// checker, which holds every question's explanation to the board at the longest streak.
class DailyBoardText {
public:
    // Right at the first pick: the explanation, then the streak it makes.
    static std::string Right(const std::string& explanation, int streak);
    // Wrong: the right answer, its explanation, and the streak gone.
    static std::string Wrong(const std::string& answer, const std::string& explanation);
};

#pragma once

#include <string>
#include <vector>

// Whether the author line gives the answer away. It is on screen with the question, so a credit
// named after the joke ("Gà Gáy Sớm" over a question whose answer is "Con gà") spoils it.
class AuthorCredit {
public:
    // The credit the game shows for `nickname`: an empty one is the house's own.
    static std::string Shown(const std::string& nickname);
    // The words of `credit` that `answer` holds too, folded, each once in the credit's order: a
    // word of three letters or more alike once case and marks are folded ("Chim" and "chìm"),
    // or a shorter word that names something spelt the same, marks and all ("gà", not "ga").
    static std::vector<std::string> SharedWords(const std::string& credit,
                                                const std::string& answer);
};

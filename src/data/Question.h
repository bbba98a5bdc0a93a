#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonHelper.h"

// One question of the bank, addressed by its position in the bank (never by `id`).
struct Question {
    int32_t id = 0;
    std::string cauhoi;
    std::string a;
    std::string b;
    std::string c;
    std::string d;
    // The key of the right answer: "a", "b", "c" or "d".
    std::string dapandung;
    // Explanations tied to each answer; empty ones fall back to canned remarks.
    std::string gt_a;
    std::string gt_b;
    std::string gt_c;
    std::string gt_d;
    // The author; empty gets the fixed credit.
    std::string nickname;
};

// The answer text, or its explanation, that the letter ("a" to "d") names; nothing for another.
const std::string* AnswerOf(const Question& question, std::string_view letter);
const std::string* ExplanationOf(const Question& question, std::string_view letter);

// The members a bank's record fills `question` with; one that is missing or of another kind reads
// as "" or 0.
std::vector<JsonHelper::Field> Fields(Question& question);

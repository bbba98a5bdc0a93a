#pragma once

#include <cstdint>
#include <vector>

#include "data/JsonHelper.h"
#include "data/RecordText.h"

// One question of the bank, addressed by its position in the bank (never by `id`).
struct Question {
    int32_t id = 0;
    RecordText cauhoi;
    RecordText a;
    RecordText b;
    RecordText c;
    RecordText d;
    // The key of the right answer: "a", "b", "c" or "d".
    RecordText dapandung;
    // Explanations tied to each answer; empty ones fall back to canned remarks.
    RecordText gt_a;
    RecordText gt_b;
    RecordText gt_c;
    RecordText gt_d;
    // The author; empty gets the fixed credit.
    RecordText nickname;
};

// The members a bank's record fills `question` with; one that is missing or of another kind reads
// as "" or 0.
std::vector<JsonHelper::Field> Fields(Question& question);

#pragma once

#include <cstdint>
#include <vector>

#include "data/JsonHelper.h"
#include "data/RecordText.h"

// One story of the collection, addressed by its position in the collection (never by `Id`).
struct Story {
    int32_t Id = 0;
    RecordText Ten;
    RecordText NoiDung;
};

// The members a collection's record fills `story` with; one that is missing or of another kind
// reads as "" or 0.
std::vector<JsonHelper::Field> Fields(Story& story);

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/JsonHelper.h"

// One story of the collection, addressed by its position in the collection (never by `Id`).
struct Story {
    int32_t Id = 0;
    std::string Ten;
    std::string NoiDung;
};

// The members a collection's record fills `story` with; one that is missing or of another kind
// reads as "" or 0.
std::vector<JsonHelper::Field> Fields(Story& story);

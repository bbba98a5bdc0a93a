#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

// One story of the collection, addressed by its position in the collection (never by `Id`).
struct Story {
    int32_t Id = 0;
    std::string Ten;
    std::string NoiDung;
};

// A member that is missing or of another kind reads as "" or 0.
void from_json(const nlohmann::json& json, Story& story);

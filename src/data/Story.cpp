#include "data/Story.h"

#include <nlohmann/json.hpp>

#include "data/JsonHelper.h"

void from_json(const nlohmann::json& json, Story& story) {
    story.Id = JsonHelper::Number(json, "Id");
    story.Ten = JsonHelper::Text(json, "Ten");
    story.NoiDung = JsonHelper::Text(json, "NoiDung");
}

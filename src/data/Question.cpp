#include "data/Question.h"

#include <nlohmann/json.hpp>

#include "data/JsonHelper.h"

void from_json(const nlohmann::json& json, Question& question) {
    question.id = JsonHelper::Number(json, "id");
    question.cauhoi = JsonHelper::Text(json, "cauhoi");
    question.a = JsonHelper::Text(json, "a");
    question.b = JsonHelper::Text(json, "b");
    question.c = JsonHelper::Text(json, "c");
    question.d = JsonHelper::Text(json, "d");
    question.dapandung = JsonHelper::Text(json, "dapandung");
    question.gt_a = JsonHelper::Text(json, "gt_a");
    question.gt_b = JsonHelper::Text(json, "gt_b");
    question.gt_c = JsonHelper::Text(json, "gt_c");
    question.gt_d = JsonHelper::Text(json, "gt_d");
    question.nickname = JsonHelper::Text(json, "nickname");
}

#include "data/Question.h"

namespace {
const std::string* ByLetter(std::string_view letter, const std::string& a, const std::string& b,
                            const std::string& c, const std::string& d) {
    if (letter == "a") {
        return &a;
    }
    if (letter == "b") {
        return &b;
    }
    if (letter == "c") {
        return &c;
    }
    return letter == "d" ? &d : nullptr;
}
}  // namespace

const std::string* AnswerOf(const Question& q, std::string_view letter) {
    return ByLetter(letter, q.a, q.b, q.c, q.d);
}

const std::string* ExplanationOf(const Question& q, std::string_view letter) {
    return ByLetter(letter, q.gt_a, q.gt_b, q.gt_c, q.gt_d);
}

std::vector<JsonHelper::Field> Fields(Question& question) {
    return {{"id", &question.id},
            {"cauhoi", &question.cauhoi},
            {"a", &question.a},
            {"b", &question.b},
            {"c", &question.c},
            {"d", &question.d},
            {"dapandung", &question.dapandung},
            {"gt_a", &question.gt_a},
            {"gt_b", &question.gt_b},
            {"gt_c", &question.gt_c},
            {"gt_d", &question.gt_d},
            {"nickname", &question.nickname}};
}

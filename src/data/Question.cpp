/*
 * Pairs the JSON keys of a question record with pointers into the caller's own object, which must
 * stay in place while the list is used.
 */
#include "data/Question.h"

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

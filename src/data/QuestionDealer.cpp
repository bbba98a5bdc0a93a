#include "data/QuestionDealer.h"

#include <limits>
#include <numeric>
#include <utility>

#include "data/DataQuestion.h"
#include "engine/services/Random.h"

namespace {
int32_t BankSize() {
    return DataQuestion::Instance ? static_cast<int32_t>(DataQuestion::Instance->g_Questions.size())
                                  : 0;
}
}  // namespace

QuestionDealer::QuestionDealer()
    : m_NumberQuestions(BankSize()), m_ArrQuestionsId(m_NumberQuestions) {
    std::iota(m_ArrQuestionsId.begin(), m_ArrQuestionsId.end(), 0);
}

void QuestionDealer::ShuffleQuestion() {
    m_ListQuestion.clear();
    // Pass i alone settles position i, so the first question dealt always comes from the second
    // half, and an odd bank's last question (position 2h) never moves and is dealt last.
    const int32_t half = m_NumberQuestions / 2;
    for (int32_t i = 0; i < half; ++i) {
        const int32_t j = half + engine::Random::Range(0, half);
        std::swap(m_ArrQuestionsId[i], m_ArrQuestionsId[j]);
    }
    m_ListQuestion.assign(m_ArrQuestionsId.begin(), m_ArrQuestionsId.end());
}

int32_t QuestionDealer::NextQuestion() {
    // The game takes this value as the end of the bank: the match is won.
    if (m_ListQuestion.empty()) {
        return std::numeric_limits<int32_t>::max();
    }
    const int32_t next = m_ListQuestion.front();
    m_ListQuestion.pop_front();
    return next;
}

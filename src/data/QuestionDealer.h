#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// Hands out the positions of the question bank one at a time, each once, in a shuffled order.
class QuestionDealer {
public:
    // Takes the bank's size now (0 without a loader), in the identity order; nothing to deal yet.
    QuestionDealer();

    // Swaps each first-half position with a drawn second-half one, then queues the whole order.
    void ShuffleQuestion();
    // The next position, or 2147483647 once none is left.
    int32_t NextQuestion();

private:
    std::deque<int32_t> m_ListQuestion;
    int32_t m_NumberQuestions;
    std::vector<int32_t> m_ArrQuestionsId;
};

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// How often a player who never reads the question would still pick the right answer, by the two
// habits of a hurried writer: making the right answer the longest, or the one negative among
// three plain options ("Không ...", "Chẳng ...", "Chả ...", "Chưa ...").
class GuessingShares {
public:
    // Blind guessing wins one question in four. Over a bank of four hundred the share of a
    // writer with no habit wobbles by about two points around that (the spread of one in four
    // over 400 draws), and the lone negatives, some sixty, by about six, so 0.30 leaves an honest
    // bank room while every habit worth the name fails: the first bank had 0.38 and 0.61.
    static constexpr double kBound = 0.30;
    // Fewer questions than this say nothing of a habit: one of them moves a share by five points.
    static constexpr size_t kLeastToJudge = 20;

    // Counts a question by its options a-d and the place of the right one among them.
    void Add(const std::array<std::string, 4>& answers, size_t right);

    // What is wrong with the shares, a line each: nothing while both are within the bound or
    // count too few questions to judge.
    std::vector<std::string> Problems() const;
    // Both shares, for a line of its own on every run.
    std::string Summary() const;

private:
    // The share of the questions whose right answer is the strictly longest option, a tie of k
    // longest options counting 1/k to each of them.
    double Longest() const;
    // The share of the questions with exactly one negative option in which that one is right.
    double LoneNegative() const;

    size_t m_Questions = 0;
    double m_LongestRight = 0;
    size_t m_LoneNegatives = 0;
    size_t m_LoneNegativesRight = 0;
};

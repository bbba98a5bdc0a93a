#include "GuessingShares.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "TextFold.h"

namespace {
// Folded, marks kept: "Khổng lồ" is no negative.
constexpr std::string_view kNegativeOpenings[] = {"không", "chẳng", "chả", "chưa"};

bool IsNegative(const std::string& answer) {
    std::vector<std::string> words = TextFold::SplitWords(answer);
    return !words.empty() && std::find(std::begin(kNegativeOpenings), std::end(kNegativeOpenings),
                                       words.front()) != std::end(kNegativeOpenings);
}

size_t Length(const std::string& answer) {
    return TextFold::CodePoints(answer).size();
}

double Share(double part, size_t whole) {
    return whole == 0 ? 0 : part / static_cast<double>(whole);
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}
}  // namespace

void GuessingShares::Add(const std::array<std::string, 4>& answers, size_t right) {
    ++m_Questions;
    size_t longest = 0;
    for (const std::string& answer : answers) {
        longest = std::max(longest, Length(answer));
    }
    if (Length(answers[right]) == longest) {
        auto tied = std::count_if(answers.begin(), answers.end(),
                                  [&](const std::string& a) { return Length(a) == longest; });
        m_LongestRight += 1.0 / static_cast<double>(tied);
    }
    auto negatives = std::count_if(answers.begin(), answers.end(), IsNegative);
    if (negatives == 1) {
        ++m_LoneNegatives;
        m_LoneNegativesRight += IsNegative(answers[right]) ? 1 : 0;
    }
}

double GuessingShares::Longest() const {
    return Share(m_LongestRight, m_Questions);
}

double GuessingShares::LoneNegative() const {
    return Share(static_cast<double>(m_LoneNegativesRight), m_LoneNegatives);
}

std::vector<std::string> GuessingShares::Problems() const {
    std::vector<std::string> problems;
    if (m_Questions >= kLeastToJudge && Longest() > kBound) {
        problems.push_back("the right answer is the longest option in " + Percent(Longest()) +
                           " of the " + std::to_string(m_Questions) + " questions, above " +
                           Percent(kBound));
    }
    if (m_LoneNegatives >= kLeastToJudge && LoneNegative() > kBound) {
        problems.push_back("the lone negative option is the right answer in " +
                           std::to_string(m_LoneNegativesRight) + " of the " +
                           std::to_string(m_LoneNegatives) + " questions that have one (" +
                           Percent(LoneNegative()) + "), above " + Percent(kBound));
    }
    return problems;
}

std::string GuessingShares::Summary() const {
    return "the longest option is right in " + Percent(Longest()) + " of " +
           std::to_string(m_Questions) + " questions, the lone negative in " +
           std::to_string(m_LoneNegativesRight) + " of " + std::to_string(m_LoneNegatives) + " (" +
           Percent(LoneNegative()) + "); each at most " + Percent(kBound) + " once it counts " +
           std::to_string(kLeastToJudge) + " questions";
}

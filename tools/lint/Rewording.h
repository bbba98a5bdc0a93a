#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Tells when two questions are one joke told twice in other words. Such a pair shares its rare
// words twice over: in the setup (the question) and in the solution (the four answers and their
// explanations). Two questions that merely share a setting ("ông nội năm nay 70 tuổi") part ways
// in their solutions, and two that end on the same word ("2 cây") start apart.
//
// Each side is a bag of words, a word weighing more the fewer questions of the bank hold it
// (tf-idf); two sides are alike by the cosine of their bags, and two questions by the less
// alike of their two sides.
class Rewording {
public:
    // The three reworded pairs found by hand in the first bank sat at 0.26 to 0.29 on this
    // scale; the pairs above it that no reader had named were the same joke or the same topic
    // over again, and the rest of the bank stays below it.
    static constexpr double kAlike = 0.26;

    struct Texts {
        std::string setup;
        std::string solution;
    };
    struct Likeness {
        double setup;
        double solution;
        double Least() const { return setup < solution ? setup : solution; }
    };

    // The bank, in order; the words' weights come from the whole of it.
    explicit Rewording(const std::vector<Texts>& questions);

    Likeness Compare(size_t a, size_t b) const;

private:
    // A side's words as (word, weight) sorted by word, scaled to length 1.
    using Bag = std::vector<std::pair<size_t, double>>;
    static std::vector<Bag> Weigh(const std::vector<std::vector<std::string>>& sides);
    static double Cosine(const Bag& a, const Bag& b);

    std::vector<Bag> m_Setups;
    std::vector<Bag> m_Solutions;
};

#include "Rewording.h"

#include <cmath>
#include <map>

#include "TextFold.h"

namespace {
using Counts = std::map<size_t, int>;

// Each word of the sides numbered, the same word the same number across the bank.
std::vector<Counts> Count(const std::vector<std::vector<std::string>>& sides) {
    std::map<std::string, size_t> numbers;
    std::vector<Counts> counts;
    for (const auto& words : sides) {
        Counts side;
        for (const std::string& word : words) {
            ++side[numbers.try_emplace(word, numbers.size()).first->second];
        }
        counts.push_back(std::move(side));
    }
    return counts;
}

// In how many sides each word stands.
std::map<size_t, int> Spread(const std::vector<Counts>& counts) {
    std::map<size_t, int> spread;
    for (const Counts& side : counts) {
        for (const auto& entry : side) {
            ++spread[entry.first];
        }
    }
    return spread;
}
}  // namespace

Rewording::Rewording(const std::vector<Texts>& questions) {
    std::vector<std::vector<std::string>> setups;
    std::vector<std::vector<std::string>> solutions;
    for (const Texts& texts : questions) {
        setups.push_back(TextFold::Words(texts.setup));
        solutions.push_back(TextFold::Words(texts.solution));
    }
    m_Setups = Weigh(setups);
    m_Solutions = Weigh(solutions);
}

Rewording::Likeness Rewording::Compare(size_t a, size_t b) const {
    return {Cosine(m_Setups[a], m_Setups[b]), Cosine(m_Solutions[a], m_Solutions[b])};
}

std::vector<Rewording::Bag> Rewording::Weigh(const std::vector<std::vector<std::string>>& sides) {
    std::vector<Counts> counts = Count(sides);
    std::map<size_t, int> spread = Spread(counts);
    auto total = static_cast<double>(counts.size());
    std::vector<Bag> bags;
    for (const Counts& side : counts) {
        Bag bag;
        double length = 0;
        for (const auto& [word, times] : side) {
            // The fewer questions hold a word, the more it tells; one is added under the log so
            // that a word in every question of a small bank still weighs something.
            double rarity = std::log(1 + total / spread[word]);
            double weight = (1 + std::log(times)) * rarity;
            bag.emplace_back(word, weight);
            length += weight * weight;
        }
        for (auto& [word, weight] : bag) {
            weight /= std::sqrt(length);
        }
        bags.push_back(std::move(bag));
    }
    return bags;
}

double Rewording::Cosine(const Bag& a, const Bag& b) {
    double sum = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (i->first < j->first) {
            ++i;
        } else if (j->first < i->first) {
            ++j;
        } else {
            sum += (i++)->second * (j++)->second;
        }
    }
    return sum;
}

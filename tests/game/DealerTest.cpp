/*
 * Checks how QuestionDealer shuffles the positions of the loaded question bank and hands them out
 * one by one until its end marker. A test fills a bank with MakeBank, shuffles, and drains the
 * dealer with DealAll; without a bank or a shuffle the marker is expected at once. Random is
 * scripted where the exact order matters and seeded where only properties of the order are
 * checked.
 */
#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <vector>

#include "data/DataQuestion.h"
#include "data/QuestionDealer.h"
#include "engine/services/Random.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

constexpr int32_t kNoQuestion = 2147483647;

class DealerTest : public testing_support::SceneFixture {
protected:
    // The start scene's loader holding a bank of `n` questions.
    void MakeBank(int n) {
        // Each call adds another loader to the same world, so the tests that loop over sizes rely
        // on the dealer reading the newest one.
        auto loader = world->CreateObject("DataQuestion")->AddComponent<DataQuestion>();
        loader->g_Questions.assign(n, Question{});
    }

    // Every position the dealer hands out, up to its end marker.
    static std::vector<int32_t> DealAll(QuestionDealer& dealer) {
        std::vector<int32_t> dealt;
        // The cap of 1000 ends the loop if the marker never comes, so a broken dealer fails the
        // test instead of hanging it.
        for (int32_t next = dealer.NextQuestion(); next != kNoQuestion && dealt.size() < 1000;
             next = dealer.NextQuestion()) {
            dealt.push_back(next);
        }
        return dealt;
    }
};

// With half = n / 2, step i swaps position i with position half + draw. For n = 4 and draws 0, 1
// the order 0 1 2 3 becomes 2 1 0 3, then 2 3 0 1. For n = 3 the single swap is 0-1, so position 2
// stays put.
TEST_F(DealerTest, SmallBanksDealInTheOrderTheirDrawsDecide) {
    struct Case {
        int n;
        std::deque<double> draws;
        std::vector<int32_t> order;
    };
    // A scripted draw beyond the range is clamped into it: n = 2 and 3 swap the same way whatever
    // is drawn.
    const std::vector<Case> cases = {
        {0, {}, {}},
        {1, {}, {0}},
        {2, {5}, {1, 0}},
        {3, {5}, {1, 0, 2}},
        {4, {0, 0}, {2, 0, 1, 3}},
        {4, {0, 1}, {2, 3, 0, 1}},
        {4, {1, 0}, {3, 2, 1, 0}},
        {4, {1, 1}, {3, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " draws=" << c.draws.size());
        MakeBank(c.n);
        QuestionDealer dealer;
        // One spare value shows that exactly n / 2 draws were made.
        std::deque<double> script = c.draws;
        script.push_back(0);
        Random::Script(script);
        dealer.ShuffleQuestion();
        EXPECT_EQ(Random::ScriptedLeft(), 1u);
        EXPECT_EQ(DealAll(dealer), c.order);
    }
}

TEST_F(DealerTest, OddBankDealsItsLastQuestionLastAndOpensFromTheSecondHalf) {
    for (int n : {5, 7, 9, 33}) {
        MakeBank(n);
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " seed=" << seed);
            Random::Seed(seed);
            QuestionDealer dealer;
            dealer.ShuffleQuestion();
            std::vector<int32_t> dealt = DealAll(dealer);
            ASSERT_EQ(dealt.size(), static_cast<size_t>(n));
            EXPECT_EQ(dealt.back(), n - 1);
            // Position 0 is swapped once, with a position from n / 2 to n - 2, and no later step
            // touches it: for n = 5 the first dealt is 2 or 3.
            EXPECT_GE(dealt.front(), n / 2);
            EXPECT_LT(dealt.front(), n - 1);
            // Once sorted, the deal must equal 0 to n - 1, which rules out a lost or repeated
            // position.
            std::sort(dealt.begin(), dealt.end());
            std::vector<int32_t> every(n);
            std::iota(every.begin(), every.end(), 0);
            EXPECT_EQ(dealt, every);
        }
    }
}

TEST_F(DealerTest, EndMarkerRepeatsAfterTheLastPosition) {
    MakeBank(3);
    QuestionDealer dealer;
    dealer.ShuffleQuestion();
    EXPECT_EQ(DealAll(dealer).size(), 3u);
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(dealer.NextQuestion(), kNoQuestion);
    }
}

TEST_F(DealerTest, WithoutALoaderThereIsNothingToDeal) {
    Random::Script({0, 0});
    QuestionDealer dealer;
    dealer.ShuffleQuestion();
    // Both values are still there, so the shuffle made no draw.
    EXPECT_EQ(Random::ScriptedLeft(), 2u);
    EXPECT_EQ(dealer.NextQuestion(), kNoQuestion);
}

TEST_F(DealerTest, UnshuffledDealerDealsNothing) {
    MakeBank(4);
    QuestionDealer dealer;
    EXPECT_EQ(dealer.NextQuestion(), kNoQuestion);
}

TEST_F(DealerTest, SecondShuffleReshufflesThePreviousOrderAndRequeuesIt) {
    MakeBank(4);
    QuestionDealer dealer;
    // Two draws for each of the two shuffles, as n / 2 is 2.
    Random::Script({0, 0, 0, 0});
    dealer.ShuffleQuestion();
    EXPECT_EQ(dealer.NextQuestion(), 2);
    // From 2, 0, 1, 3 the same draws swap positions 0-2 and 1-2 again; nothing left over is kept.
    dealer.ShuffleQuestion();
    EXPECT_EQ(DealAll(dealer), (std::vector<int32_t>{1, 2, 0, 3}));
}

}  // namespace

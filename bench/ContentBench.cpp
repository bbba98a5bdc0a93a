// The question bank, the shipped one and at sizes past it: reading its JSON text, and dealing it;
// and the stored-value cipher, once each way.

#include <benchmark/benchmark.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedBank.h"
#include "data/DataQuestion.h"
#include "data/JsonHelper.h"
#include "data/QuestionDealer.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/services/Random.h"
#include "profile/EncodeDataPrefs.h"

namespace {

using bench::BankText;

constexpr int kSmallBank = 1'000;
constexpr int kLargeBank = 100'000;

// Reads `text` into a bank, once an iteration.
void MeasureReading(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto bank = JsonHelper::ReadItems<Question>(text, "questions");
        benchmark::DoNotOptimize(bank.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Generated banks; the target is 10 000 questions in under 50 ms.
void BM_ReadQuestionBank(benchmark::State& state) {
    MeasureReading(state, BankText(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadQuestionBank)
    ->RangeMultiplier(10)
    ->Range(kSmallBank, kLargeBank)
    ->Unit(benchmark::kMillisecond);

// The bank the game ships, which a start reads ahead.
void BM_ReadShippedQuestionBank(benchmark::State& state) {
    std::ifstream file(ZEMBRIT_BENCH_ASSETS "/Data/questions.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    MeasureReading(state, text.str());
}
BENCHMARK(BM_ReadShippedQuestionBank)->Unit(benchmark::kMillisecond);

// A match's dealer made and shuffled, then the whole bank dealt.
void BM_DealQuestionBank(benchmark::State& state) {
    engine::NullPlatform platform;
    engine::World world(platform);
    auto loader = world.CreateObject("DataQuestion")->AddComponent<DataQuestion>();
    // The dealer is constructed without arguments, so the bank is put in this component before the
    // first one is made.
    loader->g_Questions =
        JsonHelper::ReadItems<Question>(BankText(static_cast<int>(state.range(0))), "questions");
    // Seeded once, outside the loop: the run has a fixed start, but later iterations carry on the
    // sequence instead of restarting it.
    engine::Random::Seed(12345);
    for (auto _ : state) {
        QuestionDealer dealer;
        dealer.ShuffleQuestion();
        // The largest int32 marks the end of the bank; the calls are the work, so the body is
        // empty.
        while (dealer.NextQuestion() != std::numeric_limits<int32_t>::max()) {
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DealQuestionBank)
    ->RangeMultiplier(10)
    ->Range(kSmallBank, kLargeBank)
    ->Unit(benchmark::kMillisecond);

// A best score, the value the game enciphers.
const std::string kStoredValue = "57";

void BM_Encrypt(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeDataPrefs::Instance().Encrypt(kStoredValue));
    }
}
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMicrosecond);

void BM_Decrypt(benchmark::State& state) {
    // Enciphered ahead of the loop, which then times deciphering alone, on text that Encrypt
    // itself made.
    std::string enciphered = EncodeDataPrefs::Instance().Encrypt(kStoredValue);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeDataPrefs::Instance().Decrypt(enciphered));
    }
}
BENCHMARK(BM_Decrypt)->Unit(benchmark::kMicrosecond);

}  // namespace

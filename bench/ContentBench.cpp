// The question bank at sizes past the shipped one: reading its JSON text, and dealing it; and the
// stored-value cipher, once each way.

#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataQuestion.h"
#include "data/JsonHelper.h"
#include "data/QuestionDealer.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/services/Random.h"
#include "profile/EncodeDataPrefs.h"

namespace {

// A bank document of `count` questions in the shipped format, with texts as long as the shipped
// ones' and in Vietnamese, accents and markup included.
std::string BankText(int count) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        std::string n = std::to_string(i);
        items.push_back({{"id", i},
                         {"cauhoi", "Câu hỏi số " + n +
                                        ": bé Tí có 6 cái kẹo, cho Tèo 2 cái rồi "
                                        "tự ăn 1 cái. Hỏi Tèo có mấy cái kẹo?"},
                         {"a", "3 cái " + n},
                         {"b", "1 cái " + n},
                         {"c", "Ít nhất 2 cái " + n},
                         {"d", "Hết sạch, Tí ăn rồi " + n},
                         {"dapandung", std::string(1, static_cast<char>('a' + i % 4))},
                         {"gt_a",
                          "3 cái là số kẹo còn lại của Tí. Đọc lại đề đi, người ta hỏi "
                          "[b]Tèo[/b] cơ mà!"},
                         {"gt_b", "1 cái là cái Tí vừa ăn. Bạn định ăn luôn phần của Tèo à?"},
                         {"gt_c", "Tèo được cho 2 cái, nên ít nhất là 2."},
                         {"gt_d", ""},
                         {"nickname", "Tèo Láu Cá " + n}});
    }
    return nlohmann::json{{"Items", items}}.dump(2);
}

constexpr int kSmallBank = 1'000;
constexpr int kLargeBank = 100'000;

void BM_ReadQuestionBank(benchmark::State& state) {
    std::string text = BankText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto bank = JsonHelper::ReadItems<Question>(text, "questions");
        benchmark::DoNotOptimize(bank.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadQuestionBank)
    ->RangeMultiplier(10)
    ->Range(kSmallBank, kLargeBank)
    ->Unit(benchmark::kMillisecond);

// A match's dealer made and shuffled, then the whole bank dealt.
void BM_DealQuestionBank(benchmark::State& state) {
    engine::NullPlatform platform;
    engine::World world(platform);
    auto loader = world.CreateObject("DataQuestion")->AddComponent<DataQuestion>();
    loader->g_Questions =
        JsonHelper::ReadItems<Question>(BankText(static_cast<int>(state.range(0))), "questions");
    engine::Random::Seed(12345);
    for (auto _ : state) {
        QuestionDealer dealer;
        dealer.ShuffleQuestion();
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
    std::string enciphered = EncodeDataPrefs::Instance().Encrypt(kStoredValue);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeDataPrefs::Instance().Decrypt(enciphered));
    }
}
BENCHMARK(BM_Decrypt)->Unit(benchmark::kMicrosecond);

}  // namespace

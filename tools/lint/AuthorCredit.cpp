#include "AuthorCredit.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "TextFold.h"

namespace {
constexpr const char* kHouseCredit = "Thánh Troll";
// Below this many letters a word is told apart by its marks alone: "ga", "gà" and "gạ" differ.
constexpr size_t kLettersToFoldMarks = 3;
// Short words that name nothing, so sharing one gives nothing away.
constexpr std::string_view kShortFunctionWords[] = {"là", "có", "đi", "ở",  "và", "đã", "sẽ",
                                                    "mà", "bị", "ra", "về", "từ", "cả", "gì",
                                                    "ai", "nó", "ta", "tớ", "ơi", "à"};

bool IsFunctionWord(const std::string& word) {
    return std::find(std::begin(kShortFunctionWords), std::end(kShortFunctionWords), word) !=
           std::end(kShortFunctionWords);
}

bool Alike(const std::string& a, const std::string& b) {
    std::string plain = TextFold::Unmarked(a);
    if (TextFold::CodePoints(plain).size() >= kLettersToFoldMarks) {
        return plain == TextFold::Unmarked(b);
    }
    return a == b && !IsFunctionWord(a);
}
}  // namespace

std::string AuthorCredit::Shown(const std::string& nickname) {
    return nickname.empty() ? kHouseCredit : nickname;
}

std::vector<std::string> AuthorCredit::SharedWords(const std::string& credit,
                                                   const std::string& answer) {
    std::vector<std::string> answerWords = TextFold::SplitWords(answer);
    std::vector<std::string> shared;
    for (const std::string& word : TextFold::SplitWords(credit)) {
        bool inAnswer = std::any_of(answerWords.begin(), answerWords.end(),
                                    [&](const std::string& other) { return Alike(word, other); });
        if (inAnswer && std::find(shared.begin(), shared.end(), word) == shared.end()) {
            shared.push_back(word);
        }
    }
    return shared;
}

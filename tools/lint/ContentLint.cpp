#include "ContentLint.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "AuthorCredit.h"
#include "Rewording.h"
#include "TextFold.h"
#include "daily/DailyBoardText.h"

namespace {
using Place = LabelFit::Place;

// The streak the day's question board is checked at: as long as its label must ever hold.
constexpr int kLongestStreak = 9999;
constexpr std::string_view kOpen = "[b]";
constexpr std::string_view kClose = "[/b]";
const char* const kLetters[] = {"a", "b", "c", "d"};

std::string CodePointName(char32_t c) {
    // Pads to four hex digits and lets longer values run on: 'a' gives U+0061, an emoji such as
    // U+1F600 keeps five. Even eight digits need only 11 bytes with the prefix and the terminator.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// What is wrong with the text's bold markup, if anything.
std::optional<std::string> MarkupProblem(const std::string& text) {
    // One flag is enough because nesting is refused: "[b]x[b]" stops at the second opener, "x[/b]"
    // at the closer, and "[b]x" leaves the flag set at the end.
    bool open = false;
    for (size_t at = 0; at < text.size(); ++at) {
        std::string_view rest = std::string_view(text).substr(at);
        if (rest.starts_with(kOpen)) {
            if (open) {
                return "[b] inside [b]";
            }
            open = true;
        } else if (rest.starts_with(kClose)) {
            if (!open) {
                return "[/b] with no [b] before it";
            }
            open = false;
        }
    }
    return open ? std::optional<std::string>("[b] never closed") : std::nullopt;
}

// The text of a member, or nothing where it is missing or no string (reported on its own).
std::string TextOf(const nlohmann::json& record, const std::string& member) {
    auto at = record.find(member);
    return at != record.end() && at->is_string() ? at->get<std::string>() : "";
}

std::array<std::string, 4> Answers(const nlohmann::json& question) {
    std::array<std::string, 4> answers;
    std::transform(std::begin(kLetters), std::end(kLetters), answers.begin(),
                   [&](const char* letter) { return TextOf(question, letter); });
    return answers;
}

std::set<std::string> FoldedAnswers(const nlohmann::json& question) {
    std::set<std::string> answers;
    for (const char* letter : kLetters) {
        answers.insert(TextFold::Fold(TextOf(question, letter)));
    }
    return answers;
}

// Where the right answer stands among a-d, if "dapandung" names one of them.
std::optional<size_t> RightPlace(const nlohmann::json& question) {
    std::string key = TextOf(question, "dapandung");
    auto at = std::find(std::begin(kLetters), std::end(kLetters), key);
    if (at == std::end(kLetters)) {
        return std::nullopt;
    }
    return static_cast<size_t>(at - std::begin(kLetters));
}

std::string RightAnswer(const nlohmann::json& question) {
    auto place = RightPlace(question);
    return place ? TextOf(question, kLetters[*place]) : "";
}

std::set<std::string> WordSet(const std::string& text) {
    auto words = TextFold::Words(text);
    return {words.begin(), words.end()};
}

std::string Percent(double share) {
    return std::to_string(static_cast<int>(share * 100)) + "%";
}

// The share of the two questions' distinct words they have in common, of the longer one's.
double SharedWords(const std::set<std::string>& a, const std::set<std::string>& b) {
    // Two empty sets would otherwise divide 0 by 0 below.
    if (a.empty() || b.empty()) {
        return 0;
    }
    size_t shared = static_cast<size_t>(std::count_if(
        a.begin(), a.end(), [&](const std::string& word) { return b.contains(word); }));
    // Dividing by the larger set keeps a short question from matching a long one that merely
    // contains it: 3 words all found among 10 give 0.3, not 1.
    return static_cast<double>(shared) / static_cast<double>(std::max(a.size(), b.size()));
}
}  // namespace

std::vector<std::string> ContentLint::Check(const std::string& file, const std::string& text) {
    m_File = file;
    m_Item = "-";
    m_Problems.clear();
    m_Shares.reset();
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        Report("not valid JSON at byte " + std::to_string(e.byte));
        return m_Problems;
    }
    if (!document.is_object() || !document.contains("Items")) {
        Report("no member \"Items\"");
        return m_Problems;
    }
    const json& items = document["Items"];
    if (!items.is_array()) {
        Report("\"Items\" is not a list");
        return m_Problems;
    }
    bool stories = !items.empty() && items[0].is_object() && items[0].contains("NoiDung");
    std::vector<FoldedQuestion> questions;
    GuessingShares shares;
    for (size_t i = 0; i < items.size(); ++i) {
        m_Item = std::to_string(i + 1);
        if (!items[i].is_object()) {
            Report("not an object");
        } else if (stories) {
            CheckStory(items[i]);
        } else {
            CheckQuestion(items[i]);
            questions.push_back(Fold(items[i], i));
            if (auto right = RightPlace(items[i])) {
                shares.Add(Answers(items[i]), *right);
            }
        }
    }
    if (!stories) {
        CheckDuplicates(questions);
        CheckShares(shares);
        m_Shares = shares;
    }
    return m_Problems;
}

// Goes over the record twice: first its own keys, to find those that `members` does not name, then
// `members`, to find what is absent or of the wrong type. Only members that are strings and meant
// to be strings go on to CheckText.
void ContentLint::CheckRecord(const json& record, const std::vector<Member>& members) {
    for (const auto& item : record.items()) {
        // A named reference, not a structured binding: clang 14 cannot capture bindings.
        const std::string& key = item.key();
        bool known = std::any_of(members.begin(), members.end(),
                                 [&](const Member& m) { return key == m.name; });
        if (!known) {
            Report("unknown member \"" + key + "\"");
        }
    }
    for (const Member& member : members) {
        if (!record.contains(member.name)) {
            Report("missing \"" + std::string(member.name) + "\"");
        } else if (member.number && !record[member.name].is_number_integer()) {
            // A number written as 1.0 is parsed as floating point, so it ends up here although its
            // value is whole.
            Report("\"" + std::string(member.name) + "\" is not a whole number");
        } else if (!member.number && !record[member.name].is_string()) {
            Report("\"" + std::string(member.name) + "\" is not a string");
        } else if (!member.number) {
            CheckText(member.name, record[member.name].get<std::string>(), member.place);
        }
    }
}

void ContentLint::CheckText(const std::string& member, const std::string& text,
                            std::optional<Place> place) {
    // Malformed UTF-8 is reported here too, since IsNfc is false for it. The checks below still
    // run, so one text can give several lines.
    if (!TextFold::IsNfc(text)) {
        Report("\"" + member + "\" is not in Unicode NFC");
    }
    if (auto markup = MarkupProblem(text)) {
        Report("\"" + member + "\": " + *markup);
    }
    auto missing = m_Fonts.Missing(text);
    if (!missing.empty()) {
        std::string names;
        for (char32_t c : missing) {
            names += (names.empty() ? "" : ", ") + CodePointName(c);
        }
        Report("\"" + member + "\" has characters the game's fonts lack: " + names);
    }
    // Empty text is not measured; CheckQuestion and CheckStory report it for the members that must
    // not be empty.
    if (place && !text.empty()) {
        if (auto fit = m_Fit.Problem(*place, text)) {
            Report("\"" + member + "\" " + *fit);
        }
    }
}

// As the day's question, the right explanation shares its board with more: the right answer and
// the streak gone, or the longest streak.
void ContentLint::CheckDailyBoard(const json& question) {
    std::string explanation = TextOf(question, "gt_" + TextOf(question, "dapandung"));
    if (explanation.empty()) {
        return;  // the game's own canned explanation stands in
    }
    for (const std::string& text : {DailyBoardText::Right(explanation, kLongestStreak),
                                    DailyBoardText::Wrong(RightAnswer(question), explanation)}) {
        if (auto fit = m_Fit.Problem(Place::DailyResult, text)) {
            Report("the right explanation on the day's question board " + *fit);
            return;
        }
    }
}

void ContentLint::CheckQuestion(const json& question) {
    std::string right = TextOf(question, "dapandung");
    auto explanation = [&](const char* letter) {
        return std::optional<Place>(right == letter ? Place::RightExplanation
                                                    : Place::WrongExplanation);
    };
    CheckRecord(question, {{"id", true, {}},
                           {"cauhoi", false, Place::Question},
                           {"a", false, Place::Answer},
                           {"b", false, Place::Answer},
                           {"c", false, Place::Answer},
                           {"d", false, Place::Answer},
                           {"dapandung", false, {}},
                           {"gt_a", false, explanation("a")},
                           {"gt_b", false, explanation("b")},
                           {"gt_c", false, explanation("c")},
                           {"gt_d", false, explanation("d")},
                           {"nickname", false, Place::Nickname}});
    if (std::none_of(std::begin(kLetters), std::end(kLetters),
                     [&](const char* letter) { return right == letter; })) {
        Report("\"dapandung\" is \"" + right + "\", not one of a, b, c, d");
    } else if (auto line = m_Fit.Problem(Place::AnswerLine, RightAnswer(question))) {
        Report("the right answer on the result board " + *line);
    } else {
        CheckDailyBoard(question);
    }
    if (TextOf(question, "cauhoi").empty()) {
        Report("the question is empty");
    }
    for (const char* letter : kLetters) {
        if (TextOf(question, letter).empty()) {
            Report("answer " + std::string(letter) + " is empty");
        }
    }
    if (FoldedAnswers(question).size() < 4) {
        Report("two answers are the same");
    }
    CheckAuthor(question);
}

void ContentLint::CheckAuthor(const json& question) {
    std::string credit = AuthorCredit::Shown(TextOf(question, "nickname"));
    std::vector<std::string> shared = AuthorCredit::SharedWords(credit, RightAnswer(question));
    if (!shared.empty()) {
        std::string words;
        for (const std::string& word : shared) {
            words += (words.empty() ? "\"" : ", \"") + word + "\"";
        }
        Report("the author \"" + credit + "\" gives the answer away: " + words + " in both");
    }
}

ContentLint::FoldedQuestion ContentLint::Fold(const json& question, size_t item) {
    std::string text = TextOf(question, "cauhoi");
    std::string solution;
    for (const char* letter : kLetters) {
        solution +=
            TextOf(question, letter) + "\n" + TextOf(question, "gt_" + std::string(letter)) + "\n";
    }
    return {item,
            TextFold::Fold(text),
            WordSet(text),
            FoldedAnswers(question),
            TextFold::Fold(RightAnswer(question)),
            {text, solution}};
}

void ContentLint::CheckDuplicates(const std::vector<FoldedQuestion>& questions) {
    std::vector<Rewording::Texts> texts;
    for (const FoldedQuestion& question : questions) {
        texts.push_back(question.texts);
    }
    Rewording rewording(texts);
    for (size_t later = 0; later < questions.size(); ++later) {
        m_Item = std::to_string(questions[later].item + 1);
        for (size_t earlier = 0; earlier < later; ++earlier) {
            CompareQuestions(questions[later], questions[earlier],
                             rewording.Compare(later, earlier));
        }
    }
    m_Item = "-";
}

void ContentLint::CompareQuestions(const FoldedQuestion& question, const FoldedQuestion& other,
                                   const Rewording::Likeness& likeness) {
    std::string item = std::to_string(other.item + 1);
    if (!question.text.empty() && question.text == other.text) {
        Report("the same question as item " + item);
        return;
    }
    double shared = SharedWords(question.words, other.words);
    if (question.answers == other.answers && question.right == other.right &&
        shared >= kNearDuplicateShare) {
        Report("a near duplicate of item " + item + ": the same answers, the same right " +
               "answer and " + Percent(shared) + " of the words in common");
        return;
    }
    if (likeness.Least() >= Rewording::kAlike) {
        Report("reads like item " + item + " reworded: the questions " + Percent(likeness.setup) +
               " alike, the answers and explanations " + Percent(likeness.solution));
    }
}

void ContentLint::CheckShares(const GuessingShares& shares) {
    for (const std::string& problem : shares.Problems()) {
        Report(problem);
    }
}

void ContentLint::CheckStory(const json& story) {
    CheckRecord(story,
                {{"Id", true, {}}, {"Ten", false, Place::StoryTitle}, {"NoiDung", false, {}}});
    if (TextOf(story, "Ten").empty()) {
        Report("the title is empty");
    }
    if (TextOf(story, "NoiDung").empty()) {
        Report("the story is empty");
    }
}

void ContentLint::Report(const std::string& problem) {
    m_Problems.push_back(m_File + ":" + m_Item + ": " + problem);
}

#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FontCoverage.h"
#include "GuessingShares.h"
#include "LabelFit.h"
#include "Rewording.h"

// Checks a question bank or a story collection and says each problem as "FILE:ITEM: problem",
// ITEM being the record's place in "Items" counting from 1, or "-" for the document as a whole.
//
//   the document       valid JSON (a syntax error gives its byte), one member "Items", a list
//   every record       an object with every member of its kind and no other, of the right type
//   every text         valid UTF-8 in NFC, [b]...[/b] balanced and never nested, every character
//                      in both game fonts, and fitting the label that shows it
//   questions          "dapandung" one of a-d; question and answers not empty; four different
//                      answers; an author credit that shares no word with the right answer
//                      (AuthorCredit)
//   stories            title and text not empty; the title fits (the text scrolls)
//
// and then, over the whole bank, reported at the later question of a pair or at "-":
//
//   duplicates         no question the same as another once case, blanks and punctuation are
//                      folded; no near duplicate (the same answers, the same right answer and at
//                      least 40 % of the question's words in common); no joke told twice in
//                      other words (Rewording)
//   guessing           neither the longest option nor the lone negative one is right more often
//                      than GuessingShares allows
class ContentLint {
public:
    static constexpr double kNearDuplicateShare = 0.4;

    ContentLint(LabelFit& fit, FontCoverage& fonts) : m_Fit(fit), m_Fonts(fonts) {}

    // Every problem of the document `text`, read from `file`: each record's in the order of the
    // records, then the bank's as a whole.
    std::vector<std::string> Check(const std::string& file, const std::string& text);
    // The guessing shares of the last document checked, when it was a question bank.
    const std::optional<GuessingShares>& Shares() const { return m_Shares; }

private:
    using json = nlohmann::json;
    struct Member {
        const char* name;
        bool number;
        // Where the text is shown, when it must fit a label.
        std::optional<LabelFit::Place> place;
    };

    void CheckRecord(const json& record, const std::vector<Member>& members);
    void CheckText(const std::string& member, const std::string& text,
                   std::optional<LabelFit::Place> place);
    void CheckQuestion(const json& question);
    void CheckDailyBoard(const json& question);
    void CheckAuthor(const json& question);
    void CheckStory(const json& story);
    // What the duplicate checks compare, folded once per question.
    struct FoldedQuestion {
        size_t item;
        std::string text;
        std::set<std::string> words;
        std::set<std::string> answers;
        std::string right;
        Rewording::Texts texts;
    };
    static FoldedQuestion Fold(const json& question, size_t item);
    void CheckDuplicates(const std::vector<FoldedQuestion>& questions);
    void CompareQuestions(const FoldedQuestion& question, const FoldedQuestion& other,
                          const Rewording::Likeness& likeness);
    void CheckShares(const GuessingShares& shares);
    void Report(const std::string& problem);

    LabelFit& m_Fit;
    FontCoverage& m_Fonts;
    std::string m_File;
    std::string m_Item;
    std::vector<std::string> m_Problems;
    std::optional<GuessingShares> m_Shares;
};

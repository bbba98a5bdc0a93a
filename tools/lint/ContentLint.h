#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FontCoverage.h"
#include "LabelFit.h"

// Checks a question bank or a story collection and says each problem as "FILE:ITEM: problem",
// ITEM being the record's place in "Items" counting from 1, or "-" for the document as a whole.
//
//   the document       valid JSON (a syntax error gives its byte), one member "Items", a list
//   every record       an object with every member of its kind and no other, of the right type
//   every text         valid UTF-8 in NFC, [b]...[/b] balanced and never nested, every character
//                      in both game fonts, and fitting the label that shows it
//   questions          "dapandung" one of a-d; question and answers not empty; four different
//                      answers; no question the same as another once case, blanks and
//                      punctuation are folded; no near duplicate (the same answers, the same
//                      right answer and at least 40 % of the question's words in common)
//   stories            title and text not empty; the title fits (the text scrolls)
class ContentLint {
public:
    static constexpr double kNearDuplicateShare = 0.4;

    ContentLint(LabelFit& fit, FontCoverage& fonts) : m_Fit(fit), m_Fonts(fonts) {}

    // Every problem of the document `text`, read from `file`, in the order of the records.
    std::vector<std::string> Check(const std::string& file, const std::string& text);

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
    void CheckStory(const json& story);
    // What the duplicate checks compare, folded once per question.
    struct FoldedQuestion {
        std::string text;
        std::set<std::string> words;
        std::set<std::string> answers;
        std::string right;
    };
    static FoldedQuestion Fold(const json& question);
    void CompareWithEarlier(const FoldedQuestion& question,
                            const std::vector<FoldedQuestion>& earlier);
    void Report(const std::string& problem);

    LabelFit& m_Fit;
    FontCoverage& m_Fonts;
    std::string m_File;
    std::string m_Item;
    std::vector<std::string> m_Problems;
};

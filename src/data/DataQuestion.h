#pragma once

#include <memory>
#include <vector>

#include "data/ItemsReadAhead.h"
#include "data/Question.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

// The question bank's loader, an object of the start scene. It takes its records in its own first
// frame, before any Update, so the loading screen finds the bank and the flag from then on: read
// then, or read ahead while the start went on.
class DataQuestion : public engine::ComponentOf<DataQuestion, engine::Behaviour> {
public:
    DataQuestion() = default;
    // A copy (its object instantiated) reads the same document itself: a read-ahead is taken by
    // the one loader it was given to.
    DataQuestion(const DataQuestion& other);
    DataQuestion& operator=(const DataQuestion&) = delete;
    ~DataQuestion() override;

    // The loader of the scene: set when it is created, cleared when it goes.
    static inline DataQuestion* Instance = nullptr;

    void Awake() override;
    void Start() override;

    // Reads the document again, replacing the bank.
    void LoadQuestion();
    int GetNumberQuestion() const;

    // Assigned by whoever builds the start scene: the document, and maybe its read-ahead.
    std::shared_ptr<engine::TextAsset> g_oJSON_Question;
    ItemsReadAhead<Question> readAhead;
    // Empty until the document has been read; empty too when it could not be parsed.
    std::vector<Question> g_Questions;
    bool g_bReadDone = false;

private:
    engine::Routine LoadDataFromJsonFile();
};

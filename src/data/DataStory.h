#pragma once

#include <memory>
#include <vector>

#include "data/ItemsReadAhead.h"
#include "data/Story.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

// The story collection's loader, an object of the start scene. It takes its records in its own
// first frame, before any Update, so the loading screen finds the collection and the flag from then
// on: read then, or read ahead while the start went on.
class DataStory : public engine::ComponentOf<DataStory, engine::Behaviour> {
public:
    DataStory() = default;
    // A copy (its object instantiated) reads the same document itself: a read-ahead is taken by
    // the one loader it was given to.
    DataStory(const DataStory& other);
    DataStory& operator=(const DataStory&) = delete;
    ~DataStory() override;

    // The loader of the scene: set when it is created, cleared when it goes.
    static inline DataStory* Instance = nullptr;

    void Awake() override;
    void Start() override;

    // Reads the document again, replacing the collection.
    void LoadStory();
    int GetNumberStory() const;

    // Assigned by whoever builds the start scene: the document, and maybe its read-ahead.
    std::shared_ptr<engine::TextAsset> g_oJSON_Story;
    ItemsReadAhead<Story> readAhead;
    // Empty until the document has been read; empty too when it could not be parsed.
    std::vector<Story> g_Stories;
    bool g_bReadDone = false;

private:
    engine::Routine LoadDataFromJsonFile();
};

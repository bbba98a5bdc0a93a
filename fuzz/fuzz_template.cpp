#include <cstddef>
#include <cstdint>

#include "FuzzRun.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"

// A template the reader refuses costs one log line. One it takes is one the game will
// instantiate: it must also stand up in a world for a frame, which lays out its labels, arranges
// its grids and moves its tweens.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FreshRun run;
    auto read = engine::TemplateReader::Read(fuzz::Text(data, size), "fuzz");
    if (!read) {
        fuzz::Require(run.Log().size() == 1 && run.Log()[0].starts_with("Template fuzz: "),
                      "a refused template is one log line naming its file");
        return 0;
    }
    engine::NullPlatform platform;
    engine::World world(platform);
    world.Instantiate(read->root());
    world.Frame();
    return 0;
}

/*
 * Checks how fonts are opened, limited in size and drawn, using a temporary copy of the two font
 * files that a test may damage or delete. The fixture makes the copy and collects the debug lines.
 * The tests build a FontLibrary on that folder and look at the exception, the heights and widths,
 * or the log. The last test takes the path a game takes, from a label through the texture cache to
 * draw commands.
 */
#include "engine/sdl/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Canvas.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdl/LabelTextureCache.h"
#include "engine/sdl/PaintState.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/services/Debug.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedFonts = ZEMBRIT_TEST_ASSETS "/Fonts";

// Binary mode keeps the bytes free of line-end translation. A file that cannot be opened gives an
// empty string, because nothing is inserted from its buffer.
std::string Bytes(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// A throw-away copy of the two font files, and the log captured while it lives.
class FontLibraryTest : public ::testing::Test {
protected:
    // The random suffix keeps test processes running at the same time out of each other's folders.
    FontLibraryTest()
        : dir(fs::temp_directory_path() /
              ("zembrit-fonts-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir);
        fs::copy(kShippedFonts / FontLibrary::kRegularFile, dir);
        fs::copy(kShippedFonts / FontLibrary::kBoldFile, dir);
        Debug::SetQuiet(true);
        Debug::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    ~FontLibraryTest() override {
        // The sink captured this fixture, so it is taken out before the log it appends to is
        // destroyed.
        Debug::SetSink({});
        Debug::SetQuiet(false);
        fs::remove_all(dir);
    }

    // The message FontLibrary throws for `dir`, or nothing when it opens.
    std::optional<std::string> StartError() const {
        // Other exception types are not caught here, so they fail the calling test instead of
        // passing for a load error.
        try {
            FontLibrary fonts(dir);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return std::nullopt;
    }

    fs::path dir;
    std::vector<std::string> log;
};

TEST_F(FontLibraryTest, AFontThatCannotBeLoadedEndsTheStartNamingItsFile) {
    const std::string regular = Bytes(kShippedFonts / FontLibrary::kRegularFile);
    struct Case {
        const char* what;
        const char* file;
        std::optional<std::string> bytes;  // none: the file is missing
    };
    // Each row breaks one file and leaves the other whole, so the message has to name the right
    // one. The half file still begins like a real font, so a look at its first bytes would not
    // tell.
    const Case cases[] = {
        {"missing", FontLibrary::kRegularFile, std::nullopt},
        {"empty", FontLibrary::kRegularFile, ""},
        {"not a font", FontLibrary::kBoldFile, "<html>not a font</html>"},
        {"cut to its first half", FontLibrary::kRegularFile, regular.substr(0, regular.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = dir / c.file;
        // Read from the shipped folder, because the copy is about to be removed. It is put back at
        // the end of the row, so the next row again starts with two good files.
        std::string sound = Bytes(kShippedFonts / c.file);
        fs::remove(file);
        if (c.bytes) {
            // The unnamed stream closes at the end of the statement, so the bytes are on disk
            // before StartError opens the file.
            std::ofstream(file, std::ios::binary) << *c.bytes;
        }
        auto error = StartError();
        ASSERT_TRUE(error);
        EXPECT_TRUE(
            error->starts_with("cannot load the font " + fs::absolute(file).string() + ": "))
            << *error;
        std::ofstream(file, std::ios::binary) << sound;
    }
    EXPECT_FALSE(StartError()) << "the sound files open again";
}

TEST_F(FontLibraryTest, SizesPastTheLargestAreLoweredAndReportedOnce) {
    FontLibrary fonts(dir);
    SdlTextMeasurer measurer(fonts);
    // Comparing pointers shows that a size past the limit returns the font already made for the
    // largest size, not a second one like it.
    TTF_Font* largest = fonts.Get(FontLibrary::kMaxPixelSize, false);
    EXPECT_EQ(fonts.Get(100'000'000, false), largest);
    EXPECT_EQ(fonts.Get(FontLibrary::kMaxPixelSize + 1, false), largest);
    EXPECT_TRUE(fonts.Get(100'000'000, true));
    EXPECT_GT(measurer.Width("Xin chào", 100'000'000, false), 0);
    EXPECT_GT(measurer.LineHeight(100'000'000), 0);
    // Five requests above went past the limit, in both weights and through the measurer too, yet
    // one line is logged, and it names the first size asked for.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Font size 100000000 px"), std::string::npos) << log[0];
}

TEST_F(FontLibraryTest, EachFileIsReadOnceAtTheStartSoLaterSizesNeedItNoMore) {
    FontLibrary fonts(dir);
    SdlTextMeasurer measurer(fonts);
    fs::remove(dir / FontLibrary::kRegularFile);
    fs::remove(dir / FontLibrary::kBoldFile);
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        // Both files are gone by now, so these sizes have to come from what the constructor read.
        int smaller = TTF_FontHeight(fonts.Get(41, bold));
        int larger = TTF_FontHeight(fonts.Get(60, bold));
        EXPECT_LT(smaller, larger) << "neither is a stand-in";
        // Asking for 41 after 60 would give the larger height if one shared font were resized and
        // not set back.
        EXPECT_EQ(TTF_FontHeight(fonts.Get(41, bold)), smaller) << "back to a size set before";
        EXPECT_LT(measurer.Width("Xin chào", 41, bold), measurer.Width("Xin chào", 60, bold));
    }
    EXPECT_EQ(log, std::vector<std::string>{});
}

TEST_F(FontLibraryTest, ALabelFarTooLargeIsDrawnAtTheLargestSize) {
    FontLibrary fonts(dir);
    SdlTextMeasurer measurer(fonts);
    test::Canvas canvas(360, 640);
    LabelTextureCache labels(canvas.renderer(), fonts, measurer);
    NullPlatform platform;
    World world(platform);
    auto object = world.CreateObject("Label");
    object->transform().size = {600, 100};
    auto label = object->AddComponent<Label>();
    label->text = "Xin";
    label->fontSize = 100'000'000;
    // With shrinking on, the label could settle on a smaller size before the limit is ever
    // reached.
    label->shrinkToFit = false;
    DesignMapping mapping = DesignMapping::Letterbox(canvas.size(), {0, 0, 1, 1});
    PaintState state{mapping, mapping, 1, {0, 0, 360, 640}};
    std::vector<DrawCommand> out;
    labels.Draw(*label, *object, state, out);
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(labels.renders(), 1);
}

}  // namespace
}  // namespace engine

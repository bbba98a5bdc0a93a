#include "engine/sdl/SdlPlatform.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "Canvas.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlOffscreenPlatform.h"
#include "engine/sdl/SdlWindowPlatform.h"
#include "engine/services/Application.h"
#include "engine/ui/Camera.h"
#include "engine/ui/TextMeasurer.h"
#include "support/ScopedVariable.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

SdlOptions Options(bool offscreen, int width = 450, int height = 800) {
    SdlOptions options;
    options.offscreen = offscreen;
    options.width = width;
    options.height = height;
    options.fontDir = ZEMBRIT_TEST_ASSETS "/Fonts";
    return options;
}

// The camera object is made first because the demo is hung beneath it. A failed ASSERT leaves only
// this function, so the calling test goes on with a world that lacks the demo.
void LoadDemo(World& world) {
    auto root = world.CreateObject("UI Root");
    root->AddComponent<Camera>();
    auto demo = Resources::Load<Template>("Templates/Demo");
    ASSERT_TRUE(demo);
    world.Instantiate(demo->root())->transform().SetParent(&root->transform());
}

// Distinct colours in a screenshot: a blank or flat frame has one or two.
size_t ColoursIn(const fs::path& png) {
    SurfacePtr shot(IMG_Load(png.string().c_str()));
    if (!shot) {
        // An unreadable file counts as no colours, which fails the callers' thresholds.
        return 0;
    }
    std::set<Uint32> colours;
    // Every second pixel on both axes is enough: a 360 x 640 shot gives 180 x 320 = 57,600
    // samples.
    for (int y = 0; y < shot->h; y += 2) {
        for (int x = 0; x < shot->w; x += 2) {
            SDL_Color c = test::Canvas::PixelOf(shot.get(), x, y);
            // Packs the channels into one number and leaves alpha out: red 255, green 128, blue 0
            // becomes 0xFF8000.
            colours.insert(static_cast<Uint32>(c.r) << 16 | c.g << 8 | c.b);
        }
    }
    return colours.size();
}

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(ZEMBRIT_TEST_ASSETS);
        // Clears what an earlier test in this process set, such as full screen or the frame rate
        // of the window run.
        Application::Reset();
    }
    // Removing a file that does not exist is no error, so tests that save no screenshot need
    // nothing special.
    void TearDown() override { fs::remove(shot); }

    fs::path shot =
        fs::temp_directory_path() / ("zembrit-shot-" + std::to_string(getpid()) + ".png");
};

TEST_F(SdlPlatformTest, OffscreenRunDrawsTheDemoIntoItsSurface) {
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Make(Options(true, 360, 640));
    EXPECT_NE(dynamic_cast<SdlOffscreenPlatform*>(platform.get()), nullptr);
    EXPECT_EQ(platform->ScreenSize(), (Vec2{360, 640}));
    EXPECT_FLOAT_EQ(platform->FrameDelta(), 1.0f / 60);
    World world(*platform);
    LoadDemo(world);
    world.Frame();
    ASSERT_EQ(platform->SaveScreenshot(shot.string()), "");
    EXPECT_GT(ColoursIn(shot), 200u);
    SurfacePtr image(IMG_Load(shot.string().c_str()));
    EXPECT_EQ(image->w, 360);
    EXPECT_EQ(image->h, 640);
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A disk that takes only the first `bytes` of any file the process writes, while it lives.
class ShortDisk {
public:
    explicit ShortDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_Before);
        rlimit limit = m_Before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        // A write past the limit fails instead of ending the process.
        m_Signal = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~ShortDisk() {
        setrlimit(RLIMIT_FSIZE, &m_Before);
        std::signal(SIGXFSZ, m_Signal);
    }
    ShortDisk(const ShortDisk&) = delete;
    ShortDisk& operator=(const ShortDisk&) = delete;

private:
    rlimit m_Before{};
    void (*m_Signal)(int) = nullptr;
};

TEST_F(SdlPlatformTest, AScreenshotThatCannotBeWrittenWholeSaysWhyAndLeavesNothingCut) {
    SdlOffscreenPlatform platform(Options(true));
    World world(platform);
    LoadDemo(world);
    world.Frame();
    const fs::path folder =
        fs::temp_directory_path() / ("zembrit-shots-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path earlier = folder / "shot.png";
    ASSERT_EQ(platform.SaveScreenshot(earlier.string()), "");
    const std::string before = Bytes(earlier);
    world.Frame();
    struct Case {
        std::string path;
        rlim_t diskBytes;
        const char* why;
    };
    for (const Case& c : {Case{"/nonexistent-folder/shot.png", RLIM_INFINITY, "No such file"},
                          Case{"/dev/full", RLIM_INFINITY, "No space left on device"},
                          Case{earlier.string(), 1024, "File too large"}}) {
        SCOPED_TRACE(c.path);
        std::string why;
        {
            ShortDisk disk(c.diskBytes);
            why = platform.SaveScreenshot(c.path);
        }
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    EXPECT_EQ(Bytes(earlier), before) << "the earlier screenshot stays whole";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "no part left beside it";
    fs::remove_all(folder);
}

TEST_F(SdlPlatformTest, ADesktopKeepsASharedPictureNumberedInThePicturesFolderOrNotAtAll) {
    SdlOffscreenPlatform platform(Options(true));
    World world(platform);
    LoadDemo(world);
    const fs::path scratch =
        fs::temp_directory_path() / ("zembrit-pictures-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    const fs::path pictures = scratch / "Pictures";
    testing_support::ScopedVariable folder("XDG_PICTURES_DIR", pictures.string());
    SharedPicture picture{platform.DrawPicture(*world.Roots().front(), {300, 400}), "zembrit-day",
                          "Zembrit", "words"};
    ASSERT_GT(picture.png.size(), 1024u);
    struct Case {
        const char* what;
        rlim_t diskBytes;
        ShareOutcome outcome;
    };
    const Case cases[] = {
        {"into a folder made for it",
         RLIM_INFINITY,
         {ShareOutcome::Way::Saved, (pictures / "zembrit-day-1.png").string()}},
        {"beside it, never over it",
         RLIM_INFINITY,
         {ShareOutcome::Way::Saved, (pictures / "zembrit-day-2.png").string()}},
        {"a disk that takes a part of it", 1024, {ShareOutcome::Way::Failed, "File too large"}},
        {"a disk that takes nothing", 0, {ShareOutcome::Way::Failed, "File too large"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShareOutcome outcome;
        {
            ShortDisk disk(c.diskBytes);
            outcome = platform.SharePicture(picture);
        }
        EXPECT_EQ(outcome, c.outcome);
        if (outcome.way == ShareOutcome::Way::Saved) {
            EXPECT_EQ(Bytes(outcome.detail), picture.png);
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), {}), 2) << "no part left beside";
    std::ofstream(scratch / "file") << "not a folder";
    testing_support::ScopedVariable underAFile("XDG_PICTURES_DIR",
                                               (scratch / "file" / "P").string());
    EXPECT_EQ(platform.SharePicture(picture).way, ShareOutcome::Way::Failed);
    fs::remove_all(scratch);
}

TEST_F(SdlPlatformTest, MissingFontIsNamedWithItsFullPath) {
    SdlOptions options = Options(true);
    options.fontDir = fs::temp_directory_path() / "zembrit-no-fonts-here";
    // The message must hold the absolute path, so the expected text is built the same way and then
    // searched for within the whole message.
    std::string expected = fs::absolute(options.fontDir / "DejaVuSans.ttf").string();
    try {
        // The exception has to come from making the platform, before any text is drawn. If nothing
        // is thrown, the next line fails the test.
        SdlPlatform::Make(options);
        FAIL() << "started without fonts";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
}

TEST_F(SdlPlatformTest, MeasurerUsesTheRealFaces) {
    SdlOffscreenPlatform platform(Options(true));
    TextMeasurer& measurer = platform.Measurer();
    float regular = measurer.Width("Thành tích", 40, false);
    EXPECT_GT(measurer.Width("Thành tích", 40, true), regular);
    // Doubling the size should about double the width; the slack of 4 allows for glyph widths that
    // do not scale exactly.
    EXPECT_NEAR(measurer.Width("Thành tích", 80, false), 2 * regular, 4);
    EXPECT_EQ(measurer.Width("", 40, false), 0);
    // The line must be taller than the text size but less than one and a half times it.
    EXPECT_GT(measurer.LineHeight(40), 40);
    EXPECT_LT(measurer.LineHeight(40), 60);
}

TEST_F(SdlPlatformTest, OffscreenRunIsSilentButStillChecksSoundFiles) {
    SdlOffscreenPlatform platform(Options(true));
    AudioDevice& audio = platform.Audio();
    auto clip = audio.Decode(ZEMBRIT_TEST_ASSETS "/Sounds/click.ogg", "click");
    ASSERT_TRUE(clip);
    // There is no mixer data behind the clip, yet the JSON file below is refused, so the contents
    // are still examined.
    EXPECT_EQ(clip->native, nullptr);
    EXPECT_FALSE(audio.Decode(ZEMBRIT_TEST_ASSETS "/Templates/Demo.json", "Demo"));
    int music = audio.ReserveChannel();
    // Looped, so that it keeps playing until Stop and the check cannot depend on the clip's
    // length.
    audio.Play(music, *clip, 1, true);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

// A window run on SDL's dummy video and sound drivers: the same drawing through a real window's
// renderer, read back for the screenshot.
TEST_F(SdlPlatformTest, WindowRunDrawsAndReadsBackItsFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Make(Options(false));
    EXPECT_NE(dynamic_cast<SdlWindowPlatform*>(platform.get()), nullptr);
    EXPECT_EQ(platform->ScreenSize(), (Vec2{450, 800}));
    World world(*platform);
    LoadDemo(world);
    Application::fullScreen = true;
    Application::sleepTimeout = Application::kNeverSleep;
    Application::targetFrameRate = 1000;
    world.Frame();
    world.Frame();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_GT(platform->FrameDelta(), 0);
    ASSERT_EQ(platform->SaveScreenshot(shot.string()), "");
    EXPECT_GT(ColoursIn(shot), 200u);
}

TEST_F(SdlPlatformTest, BothRunsKeepTheirRastersWhereTheirOptionsSay) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path folder =
        fs::temp_directory_path() / ("zembrit-rasters-" + std::to_string(getpid()));
    for (bool offscreen : {true, false}) {
        SCOPED_TRACE(offscreen ? "offscreen" : "window");
        // Emptied before each run, so files found later were written by this run and not by the
        // one before.
        fs::remove_all(folder);
        SdlOptions options = Options(offscreen);
        EXPECT_TRUE(options.rasterCache.empty()) << "by default nothing is written";
        options.rasterCache = folder;
        auto platform = SdlPlatform::Make(options);
        World world(*platform);
        LoadDemo(world);
        world.Frame();
        // Checked while the platform is still alive: the rasters must be on disk after the frame,
        // not just at shutdown. A folder that was not created makes is_empty throw, which fails
        // the test as well.
        EXPECT_FALSE(fs::is_empty(folder));
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine

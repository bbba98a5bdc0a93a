#include "engine/assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Pipe.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/null/PlainAssetFiles.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlAssetFiles.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Outcome = AssetRead::Outcome;

// Bytes no text reader would get through whole: NULs, a byte that is no UTF-8, Vietnamese.
const std::string kNoisy = "OggS\0\xff tiếng ồn\0\0 cuối"s;

// A throw-away folder, read through both accesses.
class AssetFilesTest : public ::testing::Test {
protected:
    // The random number in the name keeps runs at the same time out of each other's folder.
    AssetFilesTest()
        : dir(fs::temp_directory_path() /
              ("zembrit-assetio-" + std::to_string(std::random_device{}()))) {
        // An ofstream creates no folders, so the one the first case writes into has to exist
        // beforehand.
        fs::create_directories(dir / "Âm thanh");
    }
    ~AssetFilesTest() override { fs::remove_all(dir); }

    void Write(const std::string& path, const std::string& bytes) const {
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before anything reads it.
        std::ofstream(dir / path, std::ios::binary) << bytes;
    }

    // Each access, and its name.
    std::vector<std::pair<AssetFiles*, std::string>> Accesses() {
        return {{&plain, "plain"}, {&sdl, "SDL"}};
    }

    fs::path dir;
    PlainAssetFiles plain;
    SdlAssetFiles sdl;
};

TEST_F(AssetFilesTest, BothAccessesReadEveryKindOfPathAlike) {
    enum class Made { File, Folder, Pipe, LinkToAPipe, Nothing };
    struct Case {
        const char* what;
        const char* path;
        Made made;
        std::string_view bytes;
        Outcome outcome;
        std::string error;
    };
    const std::string kNotRegular = "not a regular file";
    const Case cases[] = {
        {"NULs under a Vietnamese name", "Âm thanh/tiếng ồn.ogg", Made::File, kNoisy, Outcome::Read,
         ""},
        {"an empty file", "trống.json", Made::File, "", Outcome::Read, ""},
        {"a missing file", "không có.json", Made::Nothing, "", Outcome::Failed,
         std::strerror(ENOENT)},
        {"a missing folder on the way", "không có/x.json", Made::Nothing, "", Outcome::Failed,
         std::strerror(ENOENT)},
        {"a folder", "thư mục.svg", Made::Folder, "", Outcome::Failed, std::strerror(EISDIR)},
        {"a pipe nobody writes into", "ống.json", Made::Pipe, "", Outcome::Failed, kNotRegular},
        {"a link to that pipe", "liên kết.json", Made::LinkToAPipe, "", Outcome::Failed,
         kNotRegular},
    };
    test::Pipe pipe(dir / "ống.json");
    for (const Case& c : cases) {
        if (c.made == Made::File) {
            Write(c.path, std::string(c.bytes));
        } else if (c.made == Made::Folder) {
            fs::create_directories(dir / c.path);
        } else if (c.made == Made::LinkToAPipe) {
            fs::create_symlink(pipe.path(), dir / c.path);
        }
        for (auto [files, how] : Accesses()) {
            SCOPED_TRACE(std::string(c.what) + ", " + how);
            bool isFile = false;
            AssetRead read;
            EXPECT_TRUE(pipe.NeverHolds([&, files = files] {
                isFile = files->IsFile(dir / c.path);
                read = files->Read(dir / c.path, AssetFiles::kAnySize);
            }));
            EXPECT_EQ(isFile, c.made == Made::File);
            EXPECT_EQ(read.outcome, c.outcome);
            EXPECT_EQ(read.bytes, c.bytes);
            EXPECT_EQ(read.size, c.bytes.size());
            EXPECT_EQ(read.error, c.error);
        }
    }
}

TEST_F(AssetFilesTest, AFileOverTheLimitIsLeftUnreadWithItsSize) {
    Write("ten.svg", "0123456789");
    for (auto [files, how] : Accesses()) {
        SCOPED_TRACE(how);
        AssetRead atTheLimit = files->Read(dir / "ten.svg", 10);
        EXPECT_EQ(atTheLimit.outcome, Outcome::Read);
        EXPECT_EQ(atTheLimit.bytes, "0123456789");

        AssetRead over = files->Read(dir / "ten.svg", 9);
        EXPECT_EQ(over.outcome, Outcome::TooLarge);
        EXPECT_EQ(over.size, 10u);
        EXPECT_EQ(over.bytes, "");
        EXPECT_EQ(over.error, "10 bytes, more than 9");
    }
}

// An application package in memory: its files are nowhere on disk, and every read is counted.
class PackedFiles : public AssetFiles {
public:
    // Keys are whole paths, root included, and must match the requested path's text exactly.
    explicit PackedFiles(std::map<std::string, std::string> files) : m_Files(std::move(files)) {}

    bool IsFile(const fs::path& file) override { return m_Files.contains(file.string()); }
    AssetRead Read(const fs::path& file, size_t maxBytes) override {
        // Counted before the lookup, so a failed or refused read leaves a trace too, and a path
        // absent from the map was never asked for.
        ++reads[file.string()];
        auto found = m_Files.find(file.string());
        if (found == m_Files.end()) {
            return AssetRead::Failure("not in the package");
        }
        if (found->second.size() > maxBytes) {
            return AssetRead::Oversized(found->second.size(), maxBytes);
        }
        return AssetRead::Whole(found->second);
    }

    std::map<std::string, int> reads;

private:
    std::map<std::string, std::string> m_Files;
};

// Reads through an access of its own, not through Resources, so fetching the real fonts and sounds
// adds nothing to the package's counts.
std::string Shipped(const std::string& path) {
    return PlainAssetFiles().Read(ZEMBRIT_TEST_ASSETS "/" + path, AssetFiles::kAnySize).bytes;
}

const std::string kStar = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                          R"(<rect width="40" height="30" fill="#ffcc00"/></svg>)";

// Resources, the fonts and the sounds set to read from a package under "apk", with the log
// captured.
class PackedAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // The old root is saved in the initialiser list, before the body replaces it.
    PackedAssetsTest() : m_Root(Resources::Root()) {
        // The huge sprite is a valid picture padded with spaces. It exceeds the limit by exactly
        // the length of the star, so its size is the one reason to refuse it.
        auto files = std::make_unique<PackedFiles>(std::map<std::string, std::string>{
            {"apk/Templates/Card.json",
             R"({"name": "Card", "children": [{"sprite": {"name": "star", "pixel_perfect": true}}]})"},
            {"apk/Data/bank.json", kNoisy},
            {"apk/Sprites/star.svg", kStar},
            {"apk/Sprites/huge.svg", kStar + std::string(SpriteAsset::kMaxFileBytes, ' ')},
            {"apk/Sounds/click.ogg", Shipped("Sounds/click.ogg")},
            {"apk/Fonts/"s + FontLibrary::kRegularFile, Shipped("Fonts/DejaVuSans.ttf")},
            {"apk/Fonts/"s + FontLibrary::kBoldFile, Shipped("Fonts/DejaVuSans-Bold.ttf")},
        });
        // The plain pointer is taken before the unique_ptr is moved away; the tests read the
        // counts through it.
        packed = files.get();
        Resources::SetRoot("apk");
        Resources::SetFiles(std::move(files));
        Debug::SetQuiet(true);
        Debug::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    ~PackedAssetsTest() override {
        // The sink holds a pointer to this fixture and must go first, or a later log line would be
        // written to a destroyed vector.
        Debug::SetSink({});
        Debug::SetQuiet(false);
        Resources::SetFiles(nullptr);
        Resources::SetRoot(m_Root);
    }

    PackedFiles* packed = nullptr;
    std::vector<std::string> log;

private:
    fs::path m_Root;
};

TEST_F(PackedAssetsTest, TemplatesDocumentsAndSpritesAreReadFromThePackageOnceEach) {
    auto card = Resources::Load<Template>("Templates/Card");
    ASSERT_TRUE(card);
    // The template gives its sprite no size, so 40 by 30 can come just from the star's own width
    // and height.
    EXPECT_EQ(card->root().transform().GetChild(0)->size, (Vec2{40, 30}))
        << "sized to the packed sprite";
    auto bank = Resources::Load<TextAsset>("Data/bank");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->text, kNoisy);
    EXPECT_FALSE(Resources::LoadSprite("huge"));
    EXPECT_FALSE(Resources::LoadSprite("missing"));

    // Asking again must cost no further read, and that holds for the refused sprite as well as for
    // the loaded assets.
    for (int again = 0; again < 3; ++again) {
        Resources::Load("Templates/Card");
        Resources::Load("Data/bank");
        Resources::LoadSprite("huge");
        Resources::LoadSprite("missing");
    }
    // The whole map is compared, so an extra read of any path fails. The missing sprite has no
    // entry: it was turned down without a Read call.
    EXPECT_EQ(packed->reads, (std::map<std::string, int>{{"apk/Templates/Card.json", 1},
                                                         {"apk/Data/bank.json", 1},
                                                         {"apk/Sprites/star.svg", 1},
                                                         {"apk/Sprites/huge.svg", 1}}));
    // One line in all: the oversized sprite is reported once despite four requests, and the
    // missing one is not reported.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Sprite file apk/Sprites/huge.svg: " +
                       std::to_string(kStar.size() + SpriteAsset::kMaxFileBytes) +
                       " bytes, more than the " + std::to_string(SpriteAsset::kMaxFileBytes) +
                       " a sprite may have"}));
}

TEST_F(PackedAssetsTest, FontsAndSoundsAreReadFromThePackage) {
    FontLibrary fonts("apk/Fonts");
    EXPECT_NE(fonts.Get(40, true), nullptr);
    EXPECT_EQ(packed->reads["apk/Fonts/"s + FontLibrary::kRegularFile], 1);
    EXPECT_EQ(packed->reads["apk/Fonts/"s + FontLibrary::kBoldFile], 1);

    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "with a device");
        auto audio = SdlAudioDevice::Open(silent);
        ASSERT_EQ(dynamic_cast<SdlAudioDevice*>(audio.get()) != nullptr, !silent);
        auto click = audio->Decode("apk/Sounds/click.ogg", "click");
        ASSERT_TRUE(click);
        EXPECT_EQ(SdlAudioDevice::ChunkOf(*click) != nullptr, !silent);
        EXPECT_FALSE(audio->Decode("apk/Sounds/none.ogg", "none"));
    }
    EXPECT_EQ(packed->reads["apk/Sounds/click.ogg"], 2);
    EXPECT_EQ(
        log,
        (std::vector<std::string>{"Sound apk/Sounds/none.ogg cannot be read: not in the package"}));
}

}  // namespace
}  // namespace engine

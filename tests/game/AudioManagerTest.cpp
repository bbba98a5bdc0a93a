/*
 * Checks the audio manager's stepwise loading, its sound switch, its music control and its
 * handling of clips that cannot be used. The tests start it on a minimal stage, advance frames
 * where the music is needed, and compare the played entries with the expected list. The broken
 * clip cases first point the resource root at a temporary copy of the sounds, since effects load
 * as soon as the manager starts.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Main.h"
#include "audio/AudioManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Camera.h"
#include "profile/Config.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

// The audio manager on a bare stage: a main camera and the application object.
class AudioManagerTest : public testing_support::SceneFixture {
protected:
    // The camera must exist before Init, which puts the listener and the effects source on its
    // object. Main::Instance is set by hand because no start scene is built here.
    void StartAudio() {
        world->CreateObject("Main Camera")->AddComponent<Camera>()->isMain = true;
        Main::Instance = world->CreateObject("Application")->AddComponent<Main>().Get();
        AudioManager::Instance().Init();
    }
};

TEST_F(AudioManagerTest, LoadsEffectsAtOnceTheMusicAFrameEndLaterAndIsDoneTwoFrameEndsOn) {
    StartAudio();
    auto& audio = AudioManager::Instance();
    EXPECT_EQ(audio.m_ListSoundAudio.size(), 17u) << "the first step runs at start";
    EXPECT_TRUE(audio.m_ListMusicAudio.empty());
    audio.PlaySound("click");
    // The music is not loaded yet, so this request is dropped rather than kept for later: only the
    // click appears in the log.
    audio.PlayBGMusic("background");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play click"}));

    RunFrames(1);
    EXPECT_EQ(audio.m_ListMusicAudio.size(), 1u);
    EXPECT_FALSE(audio.mLoadSoundDone);
    RunFrames(1);
    EXPECT_TRUE(audio.mLoadSoundDone);
    // Further frames must not start the load again or clear the flag.
    RunFrames(5);
    EXPECT_TRUE(audio.mLoadSoundDone);
    EXPECT_TRUE(log.empty()) << "every clip is there";

    auto camera = world->MainCamera()->gameObject();
    EXPECT_TRUE(camera->GetComponent<AudioListener>());
    EXPECT_EQ(camera->GetComponent<AudioSource>().Get(), audio.mLoopAudio.Get())
        << "effects play through the first source on the listener's object";
}

TEST_F(AudioManagerTest, TheSoundSwitchSilencesEffectsAndStoresBothKeys) {
    StartAudio();
    auto& audio = AudioManager::Instance();
    // 7 is neither on nor off, so finding 1 afterwards proves that changing the sound switch also
    // wrote the music key.
    Prefs::SetInt("music", 7);
    audio.SetSoundVolue(0);
    audio.PlaySound("click");
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Config::__SOUND__, 0);
    EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
    EXPECT_EQ(Prefs::GetInt("music", -1), 1) << "the music switch is stored again too";

    audio.SetSoundVolue(1);
    audio.PlaySound("click");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play click"}));
    EXPECT_EQ(Prefs::GetInt("sound", -1), 1);
}

TEST_F(AudioManagerTest, MusicRestartsOnReplayAndUnknownNamesChangeNothing) {
    StartAudio();
    // Two frame ends complete the load; before that the music could not start.
    RunFrames(2);
    auto& audio = AudioManager::Instance();
    audio.PlayBGMusic("background");
    // Playing the same track again stops it and starts it over, which gives the middle "music
    // stop" and "music background". The unknown track leaves the current one running, the unknown
    // effect logs nothing, and the second stop adds no entry because the music is already silent.
    audio.PlayBGMusic("background");
    audio.PlayBGMusic("no_such_track");
    audio.PlaySound("wrong_10");
    EXPECT_TRUE(audio.mLoopAudioBG->isPlaying());
    audio.StopBGMusic();
    audio.StopBGMusic();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"music background", "music stop",
                                                  "music background", "music stop"}));
}

// The shipped sounds in a folder of the test's own, the "click" effect replaced by `file` holding
// `bytes` (no file at all when `file` is empty), and the one line the load logs.
struct BrokenClick {
    const char* file;
    const char* bytes;
    const char* logged;
};

class BrokenClickTest : public AudioManagerTest, public testing::WithParamInterface<BrokenClick> {
protected:
    // The shipped sounds are copied while the root still points at them, and only then is the root
    // moved. All this happens before StartAudio, so the manager loads from the altered folder.
    BrokenClickTest() {
        namespace fs = std::filesystem;
        fs::create_directories(m_Assets / "Sounds");
        for (const auto& entry : fs::directory_iterator(Resources::Root() / "Sounds")) {
            // The stem ignores the extension, so the click is left out in whatever format it is
            // shipped.
            if (entry.path().stem() != "click") {
                fs::copy(entry.path(), m_Assets / "Sounds");
            }
        }
        if (*GetParam().file) {
            // With a name but no bytes this creates a file of zero length, a different case from
            // having no file.
            std::ofstream(m_Assets / "Sounds" / GetParam().file) << GetParam().bytes;
        }
        Resources::SetRoot(m_Assets);
    }
    ~BrokenClickTest() override { std::filesystem::remove_all(m_Assets); }

    // The process id keeps test processes running at the same time out of each other's folders.
    std::filesystem::path m_Assets =
        std::filesystem::temp_directory_path() / ("zembrit-audio-" + std::to_string(::getpid()));
};

TEST_P(BrokenClickTest, IsLoggedOnceAndPlaysSilently) {
    StartAudio();
    AudioManager::Instance().PlaySound("click");
    AudioManager::Instance().PlaySound("click");
    EXPECT_TRUE(Sounds().empty());
    // The name stays registered although its clip is unusable, so playing it twice stays silent
    // and the log keeps only the line from loading.
    EXPECT_TRUE(AudioManager::Instance().m_ListSoundAudio.contains("click"));
    EXPECT_EQ(log, (std::vector<std::string>{GetParam().logged}));
}

// The cases are a missing file, unreadable content, an empty file, and a file that loads but as
// something other than a sound. The last one has its own message because the loading itself
// succeeds.
INSTANTIATE_TEST_SUITE_P(
    Clips, BrokenClickTest,
    testing::Values(BrokenClick{"", "", "ResourceLoader load object fail. Path: Sounds/click"},
                    BrokenClick{"click.ogg", "not a sound at all",
                                "ResourceLoader load object fail. Path: Sounds/click"},
                    BrokenClick{"click.wav", "",
                                "ResourceLoader load object fail. Path: Sounds/click"},
                    BrokenClick{"click.json", "{}", "Sounds/click is not a sound"}));

}  // namespace

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Platform.h"
#include "engine/sdl/SdlTextMeasurer.h"

struct SDL_Renderer;

namespace engine {

class FontLibrary;
class WorldPainter;

struct SdlOptions {
    // Draw offscreen with SDL's software renderer into a memory surface: no video driver, no
    // window, no audio device; fixed 1/60 s frames, unpaced.
    bool offscreen = false;
    // Keep a desktop window even when the game asks for full screen.
    bool windowed = false;
    // The window's (or the offscreen surface's) size in pixels.
    int width = 450;
    int height = 800;
    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are.
    std::filesystem::path fontDir;
    // The window's title.
    std::string title;
    // Where drawn sprites are kept between runs (made when first written), so that a later start
    // draws none of them again; empty: nowhere. The game gives the player's cache folder
    // (SdlFolders::Cache); tests and tools give their own folder or none.
    std::filesystem::path rasterCache{};
    // The safe area's insets in window coordinates (`--safe-area`), over what the platform tells.
    std::optional<Insets> safeArea{};
};

// The real backend over SDL2, in a window or offscreen. Both runs share the fonts, the sound
// device and the text measurer kept here; each draws its own way.
class SdlPlatform : public Platform {
public:
    // The window or offscreen run `options` ask for. Throws std::runtime_error with a clear
    // message when SDL cannot start it (a missing font names the file looked for). Without an
    // audio device the game runs silently and says so once.
    static std::unique_ptr<SdlPlatform> Make(const SdlOptions& options);

    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    TextMeasurer& Measurer() override;
    AudioDevice& Audio() override;
    Rect SafeArea() const override;
    // Drawn by OffscreenPicture, whichever way the run draws its frames.
    std::string DrawPicture(GameObject& root, Vec2 pixels) override;
    // As PictureSharing does on this platform.
    ShareOutcome SharePicture(const SharedPicture& picture) override;

    // Writes the last rendered frame as a PNG file, whole or not at all: why it cannot be
    // written, or an empty text when it was.
    virtual std::string SaveScreenshot(const std::string& path) = 0;
    // Where a design rectangle was last drawn, in window coordinates (a mouse's, a page's CSS
    // pixels): where a finger must go to touch it.
    virtual Rect WindowRect(const Rect& design) const = 0;

protected:
    // Opens the fonts in `fontDir`, and the sound device unless `silent`.
    SdlPlatform(const std::filesystem::path& fontDir, bool silent);

    // A painter drawing on `renderer` with these fonts.
    std::unique_ptr<WorldPainter> MakePainter(SDL_Renderer* renderer);
    // The safe area's insets in the drawable's pixels.
    virtual Insets SafeInsets() const = 0;

private:
    // Held by pointer so that the game, which includes this header, never sees SDL's.
    std::unique_ptr<FontLibrary> m_Fonts;
    std::unique_ptr<AudioDevice> m_Audio;
    SdlTextMeasurer m_Measurer;
};

}  // namespace engine

#include "engine/sdl/SdlWindowPlatform.h"

#include <algorithm>

#include "engine/sdl/DesignMapping.h"
#include "engine/sdl/Haptics.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/ScreenKeyboard.h"
#include "engine/sdl/SdlChecked.h"
#include "engine/sdl/WindowInsets.h"
#include "engine/sdl/WorldPainter.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

namespace {
// Called from m_Video's initializer, which puts the hint in place before the video subsystem
// starts.
Uint32 VideoWithBackKey() {
    // The video subsystem, with Android's back button delivered as a key (Key::Back) rather
    // than closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    return SDL_INIT_VIDEO;
}

WindowPtr MakeWindow(const SdlOptions& options) {
    // With high DPI allowed, the window's size and its size in pixels can differ, which is why
    // TrackScreen passes on both.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    return Checked(
        WindowPtr(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags)),
        "Cannot open a window");
}

RendererPtr MakeRenderer(SDL_Window* window) {
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    // Without an accelerated driver, flags of 0 let SDL take whichever driver works, software
    // included.
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window, -1, 0));
    }
    return Checked(std::move(renderer), "Cannot draw in the window");
}

void OpenURL(const std::string& url) {
    // Where nothing can open the address (no store app, no browser), the answer is logged.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::Log("OpenURL " + url + ": " + SDL_GetError());
    }
}

Vec2 SizeOf(int width, int height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Gives back what an event holds beyond itself, once it has been translated.
void Release(const SDL_Event& event) {
    if (event.type == SDL_TEXTEDITING_EXT) {
        SDL_free(event.editExt.text);
    }
}

// Wakes the frame loop from its wait for events, from any thread.
void PushWake() {
    // The event type is registered once, on the first call, and reused; both the static's
    // initialization and SDL_PushEvent may be reached from several threads.
    static const Uint32 kWake = SDL_RegisterEvents(1);
    SDL_Event wake{};
    wake.type = kWake;
    SDL_PushEvent(&wake);
}

// After these the window may no longer show the last frame presented.
bool Spoils(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET ||
        event.type == SDL_APP_DIDENTERFOREGROUND) {
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return true;
        default:
            return false;
    }
}
}  // namespace

SdlWindowPlatform::SdlWindowPlatform(const SdlOptions& options)
    : SdlPlatform(options.fontDir, /*silent=*/false),
      m_bWindowed(options.windowed),
      m_Video(VideoWithBackKey()),
      m_Window(MakeWindow(options)),
      m_Renderer(MakeRenderer(m_Window.get())),
      m_Painter(MakePainter(m_Renderer.get())),
      m_RasterCache(options.rasterCache),
      m_GivenInsets(options.safeArea) {
    m_Painter->KeepRastersIn(m_RasterCache);
    // Desktop SDL starts with text input on; the keyboard opens only for a focused field.
    SDL_StopTextInput();
    // A composition too long for an editing event comes whole (SDL_TEXTEDITING_EXT), not cut.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    TrackScreen(DesignMapping::Letterbox(ScreenSize(), {0, 0, 1, 1}));
    Application::SetURLOpener(OpenURL);
    Application::SetVibrator(Haptics::Pulse);
    MainThreadQueue::SetWaker(PushWake);
}

SdlWindowPlatform::~SdlWindowPlatform() {
    MainThreadQueue::SetWaker(nullptr);
    Application::SetVibrator(nullptr);
    Application::SetURLOpener(nullptr);
}

void SdlWindowPlatform::PollEvents(std::vector<PlatformEvent>& events) {
    ApplyDisplaySettings();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        RecoverFrom(event);
        m_Events.Translate(event, events);
        Release(event);
    }
}

float SdlWindowPlatform::FrameDelta() {
    return m_Pacer.Delta();
}

void SdlWindowPlatform::Render(World& world) {
    // The commands are built every frame: what is shown follows from them, not from flags kept
    // by hand.
    Vec2 output = ScreenSize();
    // A null frame means render targets are not supported; setting a null target then makes the
    // painter draw straight into the window.
    SDL_Texture* frame = FrameTexture(output);
    SDL_SetRenderTarget(m_Renderer.get(), frame);
    DesignMapping mapping = m_Painter->Paint(world, output);
    TrackScreen(mapping);
    // An empty change rectangle means the picture equals the last one, so presenting is skipped
    // unless the window was spoiled.
    if (m_bSpoiled || !SDL_RectEmpty(&m_Painter->composer().lastChange())) {
        Present(frame);
    } else {
        // Capped at kSettleFrames, so the count cannot overflow however long the picture holds
        // still.
        m_StillFrames = std::min(m_StillFrames + 1, kSettleFrames);
    }
}

void SdlWindowPlatform::Present(SDL_Texture* frame) {
    // The painter drew off-window, so the picture is copied over now. The clip is lifted first, or
    // only part of the window might be covered.
    if (frame) {
        SDL_SetRenderTarget(m_Renderer.get(), nullptr);
        SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
        SDL_RenderCopy(m_Renderer.get(), frame, nullptr, nullptr);
    }
    SDL_RenderPresent(m_Renderer.get());
    if (!frame) {
        m_Painter->Invalidate();  // presenting leaves the window's own buffer undefined
    }
    m_bSpoiled = false;
    m_StillFrames = 0;
    ++m_Presented;
}

void SdlWindowPlatform::Pace(int targetFrameRate, double idleSeconds) {
    // With kSettleFrames at 15, a count of 14 still passes an idle time of 0, while 15 passes
    // idleSeconds; the next Present sets the count back to 0.
    m_Pacer.Pace(targetFrameRate, m_StillFrames >= kSettleFrames ? idleSeconds : 0);
}

void SdlWindowPlatform::WaitForEvent() {
    m_Pacer.WaitForEvent();
}

void SdlWindowPlatform::SetTextInput(bool active, const Rect& area) {
    if (active) {
        Rect window = m_Events.ToWindow(area);
        SDL_Rect near{static_cast<int>(window.x), static_cast<int>(window.y),
                      static_cast<int>(window.w), static_cast<int>(window.h)};
        SDL_SetTextInputRect(&near);
    }
    ScreenKeyboard::Show(active);
}

Vec2 SdlWindowPlatform::ScreenSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_Renderer.get(), &width, &height);
    return SizeOf(width, height);
}

// The insets come in window coordinates; the drawable may have more pixels (a phone's density).
Insets SdlWindowPlatform::SafeInsets() const {
    Insets insets = m_GivenInsets.value_or(WindowInsets::Read());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_Window.get(), &width, &height);
    if (width <= 0 || height <= 0) {
        return insets;
    }
    Vec2 density = ScreenSize() * Vec2{1.0f / width, 1.0f / height};
    return {insets.top * density.y, insets.right * density.x, insets.bottom * density.y,
            insets.left * density.x};
}

std::string SdlWindowPlatform::SaveScreenshot(const std::string& path) {
    // The frame as drawn, even if the window has been resized since.
    int width = 0;
    int height = 0;
    if (m_Frame) {
        SDL_QueryTexture(m_Frame.get(), nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(m_Renderer.get(), &width, &height);
    }
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) {
        return SDL_GetError();
    }
    SDL_SetRenderTarget(m_Renderer.get(), m_Frame.get());
    int read = SDL_RenderReadPixels(m_Renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                    shot->pixels, shot->pitch);
    SDL_SetRenderTarget(m_Renderer.get(), nullptr);
    return read == 0 ? PngFile::Write(shot.get(), path) : std::string(SDL_GetError());
}

void SdlWindowPlatform::ApplyDisplaySettings() {
    // The windowed option wins over the game's wish for full screen.
    bool wantFullScreen = Application::fullScreen && !m_bWindowed;
    if (wantFullScreen != m_bFullScreen) {
        SDL_SetWindowFullscreen(m_Window.get(), wantFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        m_bFullScreen = wantFullScreen;
    }
    bool keepAwake = Application::sleepTimeout == Application::kNeverSleep;
    // Equal values mean a mismatch: wanting to stay awake while the screen saver is enabled
    // disables it, and not wanting to while it is disabled enables it. Otherwise SDL is left
    // alone.
    if (keepAwake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

void SdlWindowPlatform::RecoverFrom(const SDL_Event& event) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        // Every texture went with the device: make them all again.
        m_Frame.reset();
        // The new painter knows no raster folder until it is told, and with one it can reload
        // sprites instead of drawing them again.
        m_Painter = MakePainter(m_Renderer.get());
        m_Painter->KeepRastersIn(m_RasterCache);
    } else if (event.type == SDL_RENDER_TARGETS_RESET) {
        // Here the textures survive but what was drawn into targets is lost, so a full repaint is
        // enough.
        m_Painter->Invalidate();
    }
    // Accumulates over all events of a poll: a later harmless event must not clear the mark, which
    // only Present does.
    m_bSpoiled |= Spoils(event);
}

SDL_Texture* SdlWindowPlatform::FrameTexture(Vec2 output) {
    int width = 0;
    int height = 0;
    if (m_Frame) {
        SDL_QueryTexture(m_Frame.get(), nullptr, nullptr, &width, &height);
    }
    // The texture is kept while its size matches the output and is made anew after a resize.
    if ((!m_Frame || SizeOf(width, height) != output) &&
        SDL_RenderTargetSupported(m_Renderer.get())) {
        m_Frame.reset(SDL_CreateTexture(m_Renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, static_cast<int>(output.x),
                                        static_cast<int>(output.y)));
        // Copied pixel for pixel: filtering would change nothing but cost a software renderer.
        SDL_SetTextureScaleMode(m_Frame.get(), SDL_ScaleModeNearest);
    }
    return m_Frame.get();
}

Rect SdlWindowPlatform::WindowRect(const Rect& design) const {
    return m_Events.ToWindow(design);
}

void SdlWindowPlatform::TrackScreen(const DesignMapping& mapping) {
    int width = 0;
    int height = 0;
    // The two sizes let events be scaled from window units to pixels: a 450x800 window on a
    // display of doubled density has 900x1600 pixels.
    SDL_GetWindowSize(m_Window.get(), &width, &height);
    m_Events.SetScreen(mapping, SizeOf(width, height), ScreenSize());
}

}  // namespace engine

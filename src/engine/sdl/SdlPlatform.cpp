#include "engine/sdl/SdlPlatform.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/sdl/DesignMapping.h"
#include "engine/sdl/EventTranslator.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/NetworkProbe.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/SdlSubsystems.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/WorldPainter.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"

namespace engine {

namespace {
constexpr float kHeadlessStep = 1.0f / 60.0f;

Uint32 VideoWithBackKey() {
    // The video subsystem, with Android's back button delivered as a key (Key::Back) rather
    // than closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    return SDL_INIT_VIDEO;
}

template <class T>
T Checked(T made, const char* what) {
    if (!made) {
        throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
    }
    return made;
}

WindowPtr MakeWindow(const SdlOptions& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    return Checked(
        WindowPtr(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags)),
        "Cannot open a window");
}

RendererPtr MakeRenderer(SDL_Window* window) {
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window, -1, 0));
    }
    return Checked(std::move(renderer), "Cannot draw in the window");
}

SurfacePtr MakeCanvas(const SdlOptions& options) {
    return Checked(SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                             SDL_PIXELFORMAT_ARGB8888)),
                   "Cannot make the offscreen surface");
}

Vec2 SizeOf(int width, int height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}
}  // namespace

struct SdlPlatform::State {
    explicit State(const SdlOptions& options)
        : options(options),
          fonts(options.fontDir),
          subsystems(options.headless ? 0 : VideoWithBackKey()),
          audio(options.headless) {}

    Vec2 OutputSize() const;
    void ApplyDisplaySettings();
    // The window's frame texture at `output` pixels, or nothing where targets are not supported.
    SDL_Texture* FrameTexture(Vec2 output);
    void TrackScreen(const DesignMapping& mapping);

    SdlOptions options;
    FontLibrary fonts;
    SdlSubsystems subsystems;
    SdlAudioDevice audio;
    WindowPtr window;
    // Headless: the memory surface the software renderer draws into.
    SurfacePtr canvas;
    RendererPtr renderer;
    // Window: the frame is drawn here first, so a screenshot can read it after it was shown.
    TexturePtr frame;
    SdlTextMeasurer measurer{fonts};
    std::unique_ptr<WorldPainter> painter;
    EventTranslator events;
    FramePacer pacer;
    bool fullScreen = false;
};

Vec2 SdlPlatform::State::OutputSize() const {
    if (options.headless) {
        return SizeOf(canvas->w, canvas->h);
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    return SizeOf(width, height);
}

void SdlPlatform::State::ApplyDisplaySettings() {
    bool wantFullScreen = Application::fullScreen && !options.windowed;
    if (wantFullScreen != fullScreen) {
        SDL_SetWindowFullscreen(window.get(), wantFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        fullScreen = wantFullScreen;
    }
    bool keepAwake = Application::sleepTimeout == Application::kNeverSleep;
    if (keepAwake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

SDL_Texture* SdlPlatform::State::FrameTexture(Vec2 output) {
    int width = 0;
    int height = 0;
    if (frame) {
        SDL_QueryTexture(frame.get(), nullptr, nullptr, &width, &height);
    }
    if ((!frame || SizeOf(width, height) != output) && SDL_RenderTargetSupported(renderer.get())) {
        frame.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, static_cast<int>(output.x),
                                      static_cast<int>(output.y)));
    }
    return frame.get();
}

void SdlPlatform::State::TrackScreen(const DesignMapping& mapping) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    events.SetScreen(mapping, SizeOf(width, height), OutputSize());
}

SdlPlatform::SdlPlatform(const SdlOptions& options) : m_State(std::make_unique<State>(options)) {
    State& s = *m_State;
    // A held button shrinks its textures a little: smooth, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (options.headless) {
        s.canvas = MakeCanvas(options);
        s.renderer = Checked(RendererPtr(SDL_CreateSoftwareRenderer(s.canvas.get())),
                             "Cannot draw offscreen");
    } else {
        s.window = MakeWindow(options);
        s.renderer = MakeRenderer(s.window.get());
        // Desktop SDL starts with text input on; the keyboard opens only for a focused field.
        SDL_StopTextInput();
        s.TrackScreen(DesignMapping::Letterbox(s.OutputSize(), {0, 0, 1, 1}));
        Application::SetURLOpener([](const std::string& url) {
            // Where nothing can open the address (no store app, no browser), the answer is logged.
            if (SDL_OpenURL(url.c_str()) != 0) {
                Debug::Log("OpenURL " + url + ": " + SDL_GetError());
            }
        });
    }
    s.painter = std::make_unique<WorldPainter>(s.renderer.get(), s.fonts, s.measurer);
    Application::SetReachabilityProbe(NetworkProbe::Probe);
}

SdlPlatform::~SdlPlatform() {
    Application::SetReachabilityProbe(nullptr);
    if (!m_State->options.headless) {
        Application::SetURLOpener(nullptr);
    }
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& events) {
    State& s = *m_State;
    if (s.options.headless) {
        return;
    }
    s.ApplyDisplaySettings();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_RENDER_DEVICE_RESET) {
            // Every texture went with the device: make them all again.
            s.frame.reset();
            s.painter = std::make_unique<WorldPainter>(s.renderer.get(), s.fonts, s.measurer);
        } else if (event.type == SDL_RENDER_TARGETS_RESET) {
            s.painter->Invalidate();
        }
        s.events.Translate(event, events);
    }
}

float SdlPlatform::FrameDelta() {
    return m_State->options.headless ? kHeadlessStep : m_State->pacer.Delta();
}

void SdlPlatform::Render(World& world) {
    State& s = *m_State;
    Vec2 output = s.OutputSize();
    if (s.options.headless) {
        s.painter->Paint(world, output);
        SDL_RenderFlush(s.renderer.get());
        return;
    }
    SDL_Texture* frame = s.FrameTexture(output);
    if (!frame) {
        s.painter->Invalidate();  // the window's own buffer keeps nothing from frame to frame
    }
    SDL_SetRenderTarget(s.renderer.get(), frame);
    DesignMapping mapping = s.painter->Paint(world, output);
    if (frame) {
        SDL_SetRenderTarget(s.renderer.get(), nullptr);
        SDL_RenderSetClipRect(s.renderer.get(), nullptr);
        SDL_RenderCopy(s.renderer.get(), frame, nullptr, nullptr);
    }
    SDL_RenderPresent(s.renderer.get());
    s.TrackScreen(mapping);
}

void SdlPlatform::Pace(int targetFrameRate) {
    if (!m_State->options.headless) {
        m_State->pacer.Pace(targetFrameRate);
    }
}

void SdlPlatform::SetTextInput(bool active) {
    if (m_State->options.headless) {
        return;
    }
    active ? SDL_StartTextInput() : SDL_StopTextInput();
}

Vec2 SdlPlatform::ScreenSize() const {
    return m_State->OutputSize();
}

TextMeasurer& SdlPlatform::Measurer() {
    return m_State->measurer;
}

AudioDevice& SdlPlatform::Audio() {
    return m_State->audio;
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    State& s = *m_State;
    if (s.options.headless) {
        return IMG_SavePNG(s.canvas.get(), path.c_str()) == 0;
    }
    // The frame as drawn, even if the window has been resized since.
    int width = 0;
    int height = 0;
    if (s.frame) {
        SDL_QueryTexture(s.frame.get(), nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(s.renderer.get(), &width, &height);
    }
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) {
        return false;
    }
    SDL_SetRenderTarget(s.renderer.get(), s.frame.get());
    int read = SDL_RenderReadPixels(s.renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                    shot->pixels, shot->pitch);
    SDL_SetRenderTarget(s.renderer.get(), nullptr);
    return read == 0 && IMG_SavePNG(shot.get(), path.c_str()) == 0;
}

}  // namespace engine

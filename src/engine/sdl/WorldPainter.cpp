#include "engine/sdl/WorldPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/TreeWalk.h"
#include "engine/core/World.h"
#include "engine/sdl/PaintState.h"
#include "engine/sdl/SpriteRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"

namespace engine {

namespace {
// The first camera in tree order that is (or is not) the main one.
const Camera* FirstCamera(const World& world, bool main) {
    const Camera* found = nullptr;
    WalkActive(world.Roots(), [&](GameObject& object) {
        auto camera = object.GetComponent<Camera>();
        if (!camera || camera->isMain != main) {
            return Walk::Continue;
        }
        found = camera.Get();
        return Walk::Stop;
    });
    return found;
}

// The UI camera's viewport: the first camera that is not the main one, else the main one, else
// the whole screen.
Rect UiViewport(const World& world) {
    for (bool main : {false, true}) {
        if (const Camera* camera = FirstCamera(world, main)) {
            return camera->rect;
        }
    }
    return {0, 0, 1, 1};
}

// The scale a widget at scale `now`, tweened up to `largest`, is rasterized at. At the tween's
// largest scale the raster is only ever drawn smaller and its edges stay sharp; it is halved for
// each halving the widget is drawn below that, as a linear copy to less than half would shimmer.
// So a tween of any range makes a few rasters, and a breathing one a single raster.
float RasterScale(float largest, float now) {
    now = std::abs(now);
    if (now <= 0 || now >= largest) {
        return largest;
    }
    return std::ldexp(largest, -static_cast<int>(std::floor(std::log2(largest / now))));
}

// The world scale a widget is rasterized at: its own, with each playing scale tween on it or above
// it taken at its RasterScale. Nothing while no tween plays, and the raster is the drawn size.
std::optional<Vec2> RasterWorldScale(const Transform& transform) {
    Vec2 scale{1, 1};
    bool tweened = false;
    for (const Transform* t = &transform; t; t = t->parent()) {
        auto tween = t->gameObject()->GetComponent<TweenScale>();
        if (!tween || !tween->isPlaying()) {
            scale = scale * t->localScale;
            continue;
        }
        Vec2 largest{std::max(std::abs(tween->from.x), std::abs(tween->to.x)),
                     std::max(std::abs(tween->from.y), std::abs(tween->to.y))};
        scale = scale * Vec2{RasterScale(largest.x, t->localScale.x),
                             RasterScale(largest.y, t->localScale.y)};
        tweened = true;
    }
    return tweened ? std::optional(scale) : std::nullopt;
}

PaintState Pressed(const PaintState& state, const Transform& button) {
    PaintState pressed = state;
    Vec2 centre = button.WorldPosition();
    pressed.mapping = state.mapping.ScaledAbout(centre, WorldPainter::kPressedScale);
    pressed.shade *= WorldPainter::kPressedShade;
    return pressed;
}
// A picture larger than the rasterizer draws (a full-bleed background on a screen turned on its
// side reaches far past its edges) is drawn at the largest size of its shape that fits, and
// stretched to its place: a few percent of its sharpness, never the picture.
SDL_Rect WithinRasterLimit(SDL_Rect raster) {
    int longest = std::max(raster.w, raster.h);
    if (longest <= SpriteRasterizer::kMaxSide) {
        return raster;
    }
    double shrink = static_cast<double>(SpriteRasterizer::kMaxSide) / longest;
    auto side = [shrink](int length) {
        return std::clamp(static_cast<int>(length * shrink), 1, SpriteRasterizer::kMaxSide);
    };
    return {raster.x, raster.y, side(raster.w), side(raster.h)};
}

// `color` at `strength` (0 to 1) of its opacity.
Color Faded(Color color, float strength) {
    color.a = static_cast<uint8_t>(std::lround(color.a * strength));
    return color;
}

// A part of a scroll indicator: its sprite, a rounded bar twice as long as wide, drawn at `drawn`
// and showing only within `part`.
struct BarPiece {
    Rect drawn;
    Rect part;
};

// The pieces that draw a vertical bar of any length with round ends that keep their shape: each
// end from the same end of the sprite drawn at its own shape, the middle from the straight middle
// of the sprite stretched to twice its length. They meet edge to edge, so a see-through bar shows
// no seam.
std::vector<BarPiece> BarPieces(const Rect& bar) {
    float end = bar.w / 2;
    float middle = bar.h - 2 * end;
    std::vector<BarPiece> pieces{{{bar.x, bar.y, bar.w, 2 * bar.w}, {bar.x, bar.y, bar.w, end}},
                                 {{bar.x, bar.y + bar.h - 2 * bar.w, bar.w, 2 * bar.w},
                                  {bar.x, bar.y + bar.h - end, bar.w, end}}};
    if (middle > 0) {
        pieces.push_back({{bar.x, bar.y + end - middle / 2, bar.w, 2 * middle},
                          {bar.x, bar.y + end, bar.w, middle}});
    }
    return pieces;
}

}  // namespace

DesignMapping WorldPainter::Paint(World& world, Vec2 outputSize) {
    DesignMapping mapping = DesignMapping::Letterbox(outputSize, UiViewport(world));
    PaintRoots(world.Roots(), mapping, outputSize);
    return mapping;
}

void WorldPainter::PaintTree(GameObject& root, Vec2 outputSize) {
    Rect whole{0, 0, outputSize.x, outputSize.y};
    PaintRoots({root.shared_from_this()}, DesignMapping::Fit(root.transform().WorldRect(), whole),
               outputSize);
}

void WorldPainter::PaintRoots(std::vector<std::shared_ptr<GameObject>> roots,
                              const DesignMapping& mapping, Vec2 outputSize) {
    m_Commands.clear();
    m_Screen = {0, 0, static_cast<int>(outputSize.x), static_cast<int>(outputSize.y)};
    // The whole window: anchored widgets use what a phone's shape adds around the design.
    PaintState state{mapping, mapping, 1, m_Screen};
    WalkActive(std::move(roots), state, [this](GameObject& object, PaintState& inherited) {
        return PaintObject(object, inherited);
    });
    ResolveSprites();
    m_Composer.Compose(std::move(m_Commands), m_Screen);
    m_Commands = {};
    m_Labels.Sweep();
    m_Sprites.EndFrame();
}

Walk WorldPainter::PaintObject(GameObject& object, PaintState& state) {
    const Transform& t = object.transform();
    auto button = object.GetComponent<Button>();
    if (button && button->isPressed()) {
        state = Pressed(state, t);
    }
    if (object.GetComponent<ScrollView>()) {
        SDL_Rect box = state.Snap(t.WorldRect());
        SDL_Rect around = state.clip;
        if (!SDL_IntersectRect(&around, &box, &state.clip)) {
            return Walk::SkipChildren;  // nothing of the subtree can show
        }
    }
    if (auto sprite = object.GetComponent<Sprite>()) {
        PaintSprite(*sprite, object, state);
    }
    if (auto label = object.GetComponent<Label>()) {
        m_Labels.Draw(*label, object, state, m_Commands);
    }
    if (auto scroll = object.GetComponent<ScrollView>()) {
        // Its cues lie over its content: the subtree is painted here, before them.
        PaintChildren(t, state);
        PaintCues(*scroll, state);
        return Walk::SkipChildren;
    }
    return Walk::Continue;
}

void WorldPainter::PaintChildren(const Transform& parent, const PaintState& state) {
    for (Transform& child : parent.children()) {
        if (GameObject* object = child.gameObject().Get()) {
            WalkActive(*object, state, [this](GameObject& each, PaintState& inherited) {
                return PaintObject(each, inherited);
            });
        }
    }
}

void WorldPainter::PaintCues(const ScrollView& scroll, const PaintState& state) {
    if (scroll.fadeSprite.empty() && scroll.indicatorSprite.empty()) {
        return;  // nothing to draw: the content's extent is not even measured
    }
    ScrollView::Cues cues = scroll.cues();
    if (cues.strength <= 0) {
        return;
    }
    if (!scroll.fadeSprite.empty()) {
        PaintPicture(scroll.fadeSprite, cues.fade, Faded(scroll.fadeColor, cues.strength), state);
    }
    if (!scroll.indicatorSprite.empty()) {
        Color color = Faded(scroll.indicatorColor, cues.strength);
        for (const BarPiece& piece : BarPieces(cues.indicator)) {
            PaintState clipped = state;
            SDL_Rect part = state.Snap(piece.part);
            if (SDL_IntersectRect(&state.clip, &part, &clipped.clip)) {
                PaintPicture(scroll.indicatorSprite, piece.drawn, color, clipped);
            }
        }
    }
}

void WorldPainter::PaintPicture(const std::string& name, const Rect& box, Color color,
                                const PaintState& state) {
    // Its raster is rounded from its size alone: the same as the content moves under it.
    Rect pixels = state.unpressed.ToPixels(box);
    SDL_Rect raster{0, 0, static_cast<int>(std::lround(pixels.w)),
                    static_cast<int>(std::lround(pixels.h))};
    if (raster.w > 0 && raster.h > 0) {
        Queue(name, raster, state.Snap(box), color, state);
    }
}

void WorldPainter::Queue(const std::string& name, SDL_Rect raster, const SDL_Rect& target,
                         Color color, const PaintState& state) {
    raster = WithinRasterLimit(raster);
    m_SpriteCommands.push_back(m_Commands.size());
    m_SpriteRequests.push_back({name, raster.w, raster.h});
    m_Commands.push_back(state.Copy(0, nullptr, target, color));
}

void WorldPainter::PaintSprite(const Sprite& sprite, GameObject& object, const PaintState& state) {
    if (sprite.spriteName.empty()) {
        return;
    }
    const Transform& transform = object.transform();
    Rect box = transform.WorldRect();
    auto rasterScale = RasterWorldScale(transform);
    Rect rasterBox =
        rasterScale ? Rect::FromCentre(box.Centre(), transform.size * *rasterScale) : box;
    PaintState drawn = state;
    if (sprite.fullBleed) {
        box = Bleed(box, state);
        rasterBox = Bleed(rasterBox, state);
        drawn.clip = m_Screen;
    }
    SDL_Rect raster = drawn.SnapUnpressed(box);
    if (raster.w <= 0 || raster.h <= 0) {
        return;
    }
    if (rasterScale) {
        // Rounded from its size alone: the same each frame, wherever the tweened edges fall.
        Rect pixels = drawn.unpressed.ToPixels(rasterBox);
        raster.w = std::max(1, static_cast<int>(std::lround(pixels.w)));
        raster.h = std::max(1, static_cast<int>(std::lround(pixels.h)));
    }
    Queue(sprite.spriteName, raster, drawn.Snap(box), sprite.color, drawn);
}

Rect WorldPainter::Bleed(const Rect& box, const PaintState& state) const {
    Rect pixels = state.unpressed.ToPixels(box);
    if (pixels.w <= 0 || pixels.h <= 0) {
        return box;
    }
    Vec2 screen{static_cast<float>(m_Screen.w), static_cast<float>(m_Screen.h)};
    Vec2 centre = state.unpressed.ToPixels(box.Centre());
    // Far enough from the box's centre to reach every edge of the screen.
    float reachX = std::max(centre.x, screen.x - centre.x) * 2;
    float reachY = std::max(centre.y, screen.y - centre.y) * 2;
    float grow = std::max({1.0f, reachX / pixels.w, reachY / pixels.h});
    return Rect::FromCentre(box.Centre(), Vec2{box.w, box.h} * grow);
}

void WorldPainter::ResolveSprites() {
    auto textures = m_Sprites.GetAll(m_SpriteRequests);
    for (size_t i = 0; i < textures.size(); ++i) {
        DrawCommand& command = m_Commands[m_SpriteCommands[i]];
        command.texture = textures[i].texture;
        command.textureId = textures[i].id;
        // Copying an opaque picture without blending is several times faster in software.
        if (textures[i].opaque && command.tint.a == SDL_ALPHA_OPAQUE) {
            command.blend = SDL_BLENDMODE_NONE;
        }
    }
    std::erase_if(m_Commands, [](const DrawCommand& command) { return !command.texture; });
    m_SpriteCommands.clear();
    m_SpriteRequests.clear();
}

}  // namespace engine

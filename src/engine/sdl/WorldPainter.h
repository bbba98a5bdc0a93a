#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TreeWalk.h"
#include "engine/sdl/DesignMapping.h"
#include "engine/sdl/FrameComposer.h"
#include "engine/sdl/LabelTextureCache.h"
#include "engine/sdl/SpriteTextureCache.h"

namespace engine {

class ScrollView;
class Sprite;
class World;
struct PaintState;

// Draws a world's active tree in the UI camera's viewport, the design space letterboxed into it:
// roots in order, each object's sprite, then its label, then its children (later ones on top).
// Scroll views clip their subtree to their box and draw their cues over it (see ScrollView); a
// held button and its subtree draw shrunk and darker; full-bleed sprites reach past the design
// area to the window's edges. A sprite under a playing scale tween is drawn, scaled, from one
// raster that lasts the whole animation.
class WorldPainter {
public:
    static constexpr float kPressedScale = 0.96f;
    static constexpr float kPressedShade = 0.85f;

    WorldPainter(SDL_Renderer* renderer, FontLibrary& fonts, TextMeasurer& measurer)
        : m_Sprites(renderer), m_Labels(renderer, fonts, measurer), m_Composer(renderer) {}

    // Draws the world on the renderer's target of `outputSize` pixels (the composer's clear
    // colour where nothing is) and returns the design mapping it drew with. The target must still
    // hold the last frame painted, unless Invalidate() was called since.
    DesignMapping Paint(World& world, Vec2 outputSize);
    // Draws `root`'s active subtree alone, the root's box fitted into the whole target of
    // `outputSize` pixels (DesignMapping::Fit), whatever world it is in or camera it is under.
    // The target holds what Paint asks of it.
    void PaintTree(GameObject& root, Vec2 outputSize);
    // The target lost its pixels: the next frame is drawn whole.
    void Invalidate() { m_Composer.Invalidate(); }
    // Keeps sprite rasters in `folder` between runs; empty: in memory only.
    void KeepRastersIn(std::filesystem::path folder) { m_Sprites.KeepRastersIn(std::move(folder)); }

    const LabelTextureCache& labels() const { return m_Labels; }
    const SpriteTextureCache& sprites() const { return m_Sprites; }
    const FrameComposer& composer() const { return m_Composer; }

private:
    // Draws the active subtrees of `roots`, in order, with `mapping`.
    void PaintRoots(std::vector<std::shared_ptr<GameObject>> roots, const DesignMapping& mapping,
                    Vec2 outputSize);
    // Paints one object; `state` comes as its parent left it and goes on to its children.
    Walk PaintObject(GameObject& object, PaintState& state);
    void PaintSprite(const Sprite& sprite, GameObject& object, const PaintState& state);
    // The active subtrees of `parent`'s children, each starting from `state`.
    void PaintChildren(const Transform& parent, const PaintState& state);
    // A scroll view's fade and indicator, over its content.
    void PaintCues(const ScrollView& scroll, const PaintState& state);
    // The sprite `name` drawn in `box`, tinted `color`.
    void PaintPicture(const std::string& name, const Rect& box, Color color,
                      const PaintState& state);
    // A sprite copy to `target` of a `raster`-sized picture, its texture found in ResolveSprites.
    void Queue(const std::string& name, SDL_Rect raster, const SDL_Rect& target, Color color,
               const PaintState& state);
    // A full-bleed sprite's box, grown to cover the screen.
    Rect Bleed(const Rect& box, const PaintState& state) const;
    void ResolveSprites();

    SpriteTextureCache m_Sprites;
    LabelTextureCache m_Labels;
    FrameComposer m_Composer;
    std::vector<DrawCommand> m_Commands;
    // The whole target of this frame, in pixels.
    SDL_Rect m_Screen{};
    // The sprite copies of this frame, their textures still to be filled in.
    std::vector<size_t> m_SpriteCommands;
    std::vector<SpriteTextureCache::Request> m_SpriteRequests;
};

}  // namespace engine

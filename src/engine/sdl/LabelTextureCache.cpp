#include "engine/sdl/LabelTextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/PaintState.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {
int Whole(float pixels) {
    return static_cast<int>(std::lround(pixels));
}

// Any size past the fonts' largest is lowered (and reported) by the font library; it only has to
// stay a size an int holds on the way there.
constexpr float kLargestAsked = 2.0f * FontLibrary::kMaxPixelSize;
}  // namespace

void LabelTextureCache::Draw(const Label& label, GameObject& object, const PaintState& state,
                             std::vector<DrawCommand>& out) {
    const TextLayout& layout = label.Layout(m_Measurer);
    Vec2 worldScale = object.transform().WorldScale();
    float pixelsPerDesign = std::min(worldScale.x, worldScale.y) * state.unpressed.scale();
    int pixelSize =
        Whole(std::min(static_cast<float>(layout.fontSize) * pixelsPerDesign, kLargestAsked));
    if (layout.lines.empty() || pixelSize <= 0) {
        return;
    }
    Place(Fetch(label, object, layout, pixelSize), label, state, out);
}

void LabelTextureCache::Sweep() {
    // An object can be marked destroyed while something still holds it, so an expired owner is not
    // the only sign that an entry is finished.
    std::erase_if(m_Entries, [](const auto& item) {
        auto owner = item.second.owner.lock();
        return !owner || owner->IsDestroyed();
    });
}

const LabelTextureCache::Entry& LabelTextureCache::Fetch(const Label& label, GameObject& object,
                                                         const TextLayout& layout, int pixelSize) {
    Color opaque = label.color;
    opaque.a = SDL_ALPHA_OPAQUE;
    Key key{label.text, layout.fontSize, label.Box().width, label.wrap, pixelSize, opaque};
    Entry& entry = m_Entries[&label];
    // A new label may sit where a destroyed one was: the owner tells them apart.
    if (entry.owner.lock().get() != &object || entry.key != key) {
        entry.owner = object.weak_from_this();
        entry.key = std::move(key);
        Build(entry, layout);
    }
    return entry;
}

void LabelTextureCache::Build(Entry& entry, const TextLayout& layout) {
    const Color& color = entry.key.color;
    SDL_Color drawn{color.r, color.g, color.b, color.a};
    int pixelSize = entry.key.pixelSize;
    entry.runs.clear();
    entry.lineWidths.clear();
    for (size_t line = 0; line < layout.lines.size(); ++line) {
        int x = 0;
        for (const PlacedRun& run : layout.lines[line].runs) {
            TTF_Font* font = m_Fonts.Get(pixelSize, run.bold);
            SurfacePtr pixels(TTF_RenderUTF8_Blended(font, run.text.c_str(), drawn));
            if (!pixels) {
                continue;
            }
            TexturePtr texture(SDL_CreateTextureFromSurface(m_Renderer, pixels.get()));
            entry.runs.push_back({std::move(texture), DrawCommand::NewTextureId(),
                                  static_cast<int>(line), x, pixels->w, pixels->h});
            x += pixels->w;
        }
        entry.lineWidths.push_back(x);
    }
    entry.lineSkip = TTF_FontLineSkip(m_Fonts.Get(pixelSize, false));
    ++m_Renders;
}

void LabelTextureCache::Place(const Entry& entry, const Label& label, const PaintState& state,
                              std::vector<DrawCommand>& out) {
    // A held button shrinks its text without drawing it again.
    float press = state.mapping.scale() / state.unpressed.scale();
    Rect box = state.mapping.ToPixels(label.WorldTextRect());
    float lineSkip = static_cast<float>(entry.lineSkip) * press;
    float top = box.y + (box.h - lineSkip * static_cast<float>(entry.lineWidths.size())) / 2;
    for (const Run& run : entry.runs) {
        float lineWidth = static_cast<float>(entry.lineWidths[static_cast<size_t>(run.line)]);
        int left = Whole(box.x + AlignedLeft(label.alignment, box.w, lineWidth * press));
        SDL_Rect target{left + Whole(static_cast<float>(run.x) * press),
                        Whole(top + static_cast<float>(run.line) * lineSkip),
                        Whole(static_cast<float>(run.width) * press),
                        Whole(static_cast<float>(run.height) * press)};
        out.push_back(state.Copy(run.textureId, run.texture.get(), target,
                                 Color{255, 255, 255, label.color.a}));
    }
}

}  // namespace engine

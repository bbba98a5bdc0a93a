#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/DrawCommand.h"
#include "engine/sdl/SdlFree.h"

namespace engine {

class FontLibrary;
class GameObject;
class Label;
class TextMeasurer;
struct PaintState;
struct TextLayout;

// Each label's text drawn into textures once, at the pixel size it shows at, in its colour, and
// drawn again only when its text, size, box width, pixel scale or colour changes. Alignment, the
// colour's opacity and a held button's shade are applied when the textures are copied: a copy
// that tints every pixel's colour costs several times a plain one in software, and a label's
// colour comes from its template, so the copies do not tint.
class LabelTextureCache {
public:
    LabelTextureCache(SDL_Renderer* renderer, FontLibrary& fonts, TextMeasurer& measurer)
        : m_Renderer(renderer), m_Fonts(fonts), m_Measurer(measurer) {}

    // Adds the copies that draw the label on `object`: its lines centred as a block in the
    // object's box, each line aligned in the width the label's padding leaves. Text past the fonts'
    // largest size is drawn at that size.
    void Draw(const Label& label, GameObject& object, const PaintState& state,
              std::vector<DrawCommand>& out);
    // Forgets the labels whose objects are gone.
    void Sweep();
    // How many times a label's text has been drawn into textures.
    int renders() const { return m_Renders; }

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        // The width the text is set in: the box's less the padding.
        float width = 0;
        bool wrap = false;
        int pixelSize = 0;
        // Opaque: the opacity is the copy's.
        Color color;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // One run of one line, in pixels from the line's left end.
    struct Run {
        TexturePtr texture;
        uint64_t textureId = 0;
        int line = 0;
        int x = 0;
        int width = 0;
        int height = 0;
    };
    struct Entry {
        std::weak_ptr<GameObject> owner;
        Key key;
        std::vector<Run> runs;
        std::vector<int> lineWidths;
        int lineSkip = 0;
    };

    const Entry& Fetch(const Label& label, GameObject& object, const TextLayout& layout,
                       int pixelSize);
    void Build(Entry& entry, const TextLayout& layout);
    static void Place(const Entry& entry, const Label& label, const PaintState& state,
                      std::vector<DrawCommand>& out);

    SDL_Renderer* m_Renderer;
    FontLibrary& m_Fonts;
    TextMeasurer& m_Measurer;
    std::unordered_map<const Label*, Entry> m_Entries;
    int m_Renders = 0;
};

}  // namespace engine

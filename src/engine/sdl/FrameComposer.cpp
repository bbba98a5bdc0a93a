#include "engine/sdl/FrameComposer.h"

#include <algorithm>

namespace engine {

namespace {
void Grow(SDL_Rect& area, const SDL_Rect& more) {
    if (SDL_RectEmpty(&more)) {
        return;
    }
    if (SDL_RectEmpty(&area)) {
        area = more;
    } else {
        SDL_UnionRect(&area, &more, &area);
    }
}

// Adds `more` to disjoint `areas`, taking in every area it meets, so no pixel is redrawn twice and
// boxes far apart cost their own sizes only.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect more) {
    if (SDL_RectEmpty(&more)) {
        return;
    }
    for (auto met = areas.begin(); met != areas.end();) {
        if (SDL_HasIntersection(&*met, &more)) {
            SDL_UnionRect(&*met, &more, &more);
            areas.erase(met);
            met = areas.begin();  // the grown box may now meet an area passed over
        } else {
            ++met;
        }
    }
    areas.push_back(more);
}

SDL_Rect Bounds(const std::vector<SDL_Rect>& areas) {
    SDL_Rect bounds{};
    for (const SDL_Rect& area : areas) {
        Grow(bounds, area);
    }
    return bounds;
}
}  // namespace

void FrameComposer::Compose(std::vector<DrawCommand> commands, const SDL_Rect& screen) {
    std::vector<SDL_Rect> change =
        SDL_RectEquals(&screen, &m_Screen) ? Damage(commands) : std::vector<SDL_Rect>{screen};
    m_LastChange = Bounds(change);
    m_DamageAreas = m_bValid ? std::move(change) : std::vector<SDL_Rect>{screen};
    m_LastDamage = Bounds(m_DamageAreas);
    for (const SDL_Rect& area : m_DamageAreas) {
        Redraw(commands, area);
    }
    m_Previous = std::move(commands);
    m_Screen = screen;
    m_bValid = true;
}

std::vector<SDL_Rect> FrameComposer::Damage(const std::vector<DrawCommand>& commands) const {
    // A pixel outside every command that differs between the frames is covered by the same
    // copies in the same order in both, so it keeps its colour.
    std::vector<SDL_Rect> damage;
    size_t count = std::max(commands.size(), m_Previous.size());
    for (size_t i = 0; i < count; ++i) {
        const DrawCommand* now = i < commands.size() ? &commands[i] : nullptr;
        const DrawCommand* before = i < m_Previous.size() ? &m_Previous[i] : nullptr;
        if (now && before && now->SameAs(*before)) {
            continue;
        }
        if (now) {
            AddArea(damage, now->Reach());
        }
        if (before) {
            AddArea(damage, before->Reach());
        }
    }
    return damage;
}

void FrameComposer::Redraw(const std::vector<DrawCommand>& commands, const SDL_Rect& damage) {
    // Whatever lies under the topmost opaque copy that covers all the damage is never seen.
    auto covering = std::find_if(commands.rbegin(), commands.rend(), [&](const DrawCommand& c) {
        SDL_Rect reach = c.Reach();
        SDL_Rect covered{};
        return c.blend == SDL_BLENDMODE_NONE && SDL_IntersectRect(&reach, &damage, &covered) &&
               SDL_RectEquals(&covered, &damage);
    });
    SDL_RenderSetClipRect(m_Renderer, &damage);
    if (covering == commands.rend()) {
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, kClearColor.r, kClearColor.g, kClearColor.b,
                               kClearColor.a);
        SDL_RenderFillRect(m_Renderer, &damage);
    }
    auto first = covering == commands.rend() ? commands.begin() : (covering + 1).base();
    for (auto command = first; command != commands.end(); ++command) {
        Draw(*command, damage);
    }
}

void FrameComposer::Draw(const DrawCommand& command, const SDL_Rect& damage) {
    SDL_Rect clip{};
    if (!SDL_IntersectRect(&command.clip, &damage, &clip) ||
        !SDL_HasIntersection(&command.target, &clip)) {
        return;
    }
    SDL_RenderSetClipRect(m_Renderer, &clip);
    SDL_SetTextureColorMod(command.texture, command.tint.r, command.tint.g, command.tint.b);
    SDL_SetTextureAlphaMod(command.texture, command.tint.a);
    SDL_SetTextureBlendMode(command.texture, command.blend);
    SDL_RenderCopy(m_Renderer, command.texture, nullptr, &command.target);
}

}  // namespace engine

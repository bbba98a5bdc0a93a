#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Keeps a widget where its template put it against an edge of its parent's box, or of the
// window's safe area, when that box is larger (or smaller) than the template's: the design keeps
// its 720 x 1280 units, and a taller phone gives its extra height to the widgets anchored for it.
// Along each axis:
//
//   edge      the widget keeps                                 its size
//   Centre    its offset from the box's centre                 as set
//   Start     its distance from the box's top (or left) edge   as set
//   End       its distance from the bottom (or right) edge     as set
//   Stretch   both distances                                   grows as the box grows
//
// The box is the parent's (its size about its centre; a group of no size of its own passes on
// the box of the nearest ancestor that has one, and is taken to keep its place in it), or with
// `toWindow` the safe area (Platform::SafeArea), for a screen's root under a parent of no size.
// `designBox` is what the template laid the widget out against (that ancestor's size in the
// template, or kDesignSize). The
// late step applies only the change since the last frame, so a move the game makes itself is
// kept, and a copy of an anchored widget carries on from where the original stood.
class Transform;

// Whether a widget has a box of its own, rather than only grouping its children.
bool HasSize(const Transform& widget);

class Anchor : public ComponentOf<Anchor> {
public:
    enum class Edge { Centre, Start, End, Stretch };

    Edge horizontal = Edge::Centre;
    Edge vertical = Edge::Centre;
    bool toWindow = false;
    Vec2 designBox;

    void LateArrange() override;

    // The nearest ancestor that has a size, or nullptr.
    static const Transform* SizedAncestor(const Transform& widget);

private:
    struct Placement {
        Vec2 shift;
        Vec2 growth;
    };
    // Where the widget goes from its template placement, in its parent's units.
    Placement Target() const;
    // The box now, as its centre's move from the template's and its size.
    Rect Box() const;

    Placement m_Applied;
};

}  // namespace engine

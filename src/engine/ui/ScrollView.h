#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Clips its children to its own box and moves them along one axis, as far as their extent
// allows. Positions count design pixels from the content's start towards its end (down, right):
// 0 at the start, reach() at the end.
//
//   move                          what the content does
//   Press                         a fling under way stops where it is
//   Follow (a drag under way)     moves with the pointer
//   Release                       flings on at the drag's speed over its last kSpeedWindow
//                                 seconds (below kMinFlingSpeed: stays), slowing by kFlingDecay
//                                 each kDecayStep of game time, and stops at either end or once
//                                 slower than kStopSpeed; it is moved in the late step
//   Drag, ScrollBy, ScrollTo,     jumps there at once, within reach; a fling stops
//   ScrollIntoView, ResetPosition
//
// A vertical view whose content runs past its lower edge shows that there is more (Cues): the
// content dissolves into `fadeColor` over the last `fadeLength` design pixels of the view, and a
// thin rounded bar at its right edge is as long, against the view's height, as the share of the
// content in view, and as far down as the content is scrolled.
//
//   content                       fade and bar
//   within the view               neither
//   more than fadeLength left     both at their full colour
//   less than that left           both fading with what is left
//   at its end                    neither
//
// A horizontal view shows none: its fade would run across the picture.
class ScrollView : public ComponentOf<ScrollView> {
public:
    enum class Movement { Vertical, Horizontal };

    // The drag's last stretch that its release speed is measured over.
    static constexpr double kSpeedWindow = 0.08;
    // The share of a fling's speed left after each kDecayStep seconds.
    static constexpr float kFlingDecay = 0.95f;
    static constexpr float kDecayStep = 1.0f / 60;
    // Design pixels a second: a release slower than this stays; a fling this fast at most.
    static constexpr float kMinFlingSpeed = 60;
    static constexpr float kMaxFlingSpeed = 8000;
    // Design pixels a second below which a fling has come to rest.
    static constexpr float kStopSpeed = 10;
    // The shortest bar, in design pixels, however long the content.
    static constexpr float kMinIndicatorLength = 48;

    Movement movement = Movement::Vertical;
    // The fade's sprite (a picture opaque at its bottom, clear at its top, tinted `fadeColor`);
    // empty: no fade.
    std::string fadeSprite;
    Color fadeColor{255, 255, 255, 255};
    float fadeLength = 60;
    // The bar's sprite, a rounded bar twice as long as it is wide: its ends are drawn from its
    // ends and its middle from its straight middle, so they stay round at any length; empty: no
    // bar.
    std::string indicatorSprite;
    Color indicatorColor{0, 0, 0, 96};
    float indicatorWidth = 6;
    // The bar's gap from the view's right edge, and from its top and bottom at the ends.
    float indicatorInset = 3;

    // Where the cues are drawn now (design pixels, as WorldRect) and how strongly: 0 not at
    // all, 1 at their full colour.
    struct Cues {
        float strength = 0;
        Rect fade;
        Rect indicator;
    };
    Cues cues() const;

    // Moves the content by a drag of `delta` design pixels, kept within the content's extent.
    void Drag(Vec2 delta);
    // A press on the view at game time `time`; a drag may follow.
    void Press(double time);
    // The drag under way moves the content by `delta` at game time `time`.
    void Follow(Vec2 delta, double time);
    // The drag ends at game time `time`: the content flings on at its speed.
    void Release(double time);
    // Moves the content `distance` design pixels towards its end (back for a negative one).
    void ScrollBy(float distance);
    // Moves the content to `position`, within reach.
    void ScrollTo(float position);
    // The smallest move that shows `box` (design pixels, as WorldRect gives it with the content
    // where it is now) whole, or its start when it is longer than the view; within reach.
    void ScrollIntoView(const Rect& box);
    // Puts the content back to where it started.
    void ResetPosition();

    // The content's offset from its start.
    Vec2 offset() const;
    // How far the content is scrolled: 0 to reach().
    float position() const;
    // How far the content may move: its length past the view's, or 0.
    float reach() const;
    // The view's own length along its axis, in design pixels.
    float length() const;
    // The fling's speed, design pixels a second towards the end; 0 at rest.
    float speed() const { return m_Speed; }

    // Moves a fling on by `delta` seconds (the frame loop's late step calls this).
    void LateAnimate(float delta) override;
    bool IsAnimating() const override { return m_Speed != 0; }

private:
    struct Sample {
        double time;
        float position;
    };
    // Moves to `position`, kept within reach: false when that stopped it short.
    bool MoveTo(float position);
    void Record(double time);
    float ReleaseSpeed() const;
    Rect IndicatorBox(const Rect& view, float scale, float reach) const;

    float m_Speed = 0;
    // Where the drag under way has been lately, oldest first.
    std::vector<Sample> m_Samples;
};

}  // namespace engine

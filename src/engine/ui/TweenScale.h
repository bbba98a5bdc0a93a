#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Animates the widget's local scale from `from` to `to` over `duration` seconds of game time.
//
//   style      one cycle                 after `cycles` cycles (0: never)
//   Once       from -> to                (always one) rests at `to`, finished actions run
//   Loop       from -> to, jumps back    rests at `to`, finished actions run
//   PingPong   from -> to -> from        rests at `from`, finished actions run
class TweenScale : public ComponentOf<TweenScale> {
public:
    enum class Style { Once, Loop, PingPong };

    Vec2 from{1, 1};
    Vec2 to{1, 1};
    float duration = 0.3f;
    Style style = Style::Once;
    // Cycles a Loop or PingPong plays before it rests: a screen left alone comes to rest, and
    // costs nothing more to show. 0: it plays for ever.
    int cycles = 0;
    // An overshooting ease instead of a straight line: a livelier pop.
    bool easeOutBack = false;

    // Back to the start: factor 0 and the scale `from`, not playing.
    void ResetToBeginning();
    // Plays from the current factor towards `to`.
    void PlayForward();
    // Runs `action` each time a play-once tween reaches its end; a one-shot action runs once.
    void AddOnFinished(std::function<void()> action, bool oneShot);
    bool isPlaying() const { return m_bPlaying; }

    // Moves the tween on by `delta` seconds (the frame loop's late step calls this).
    void LateAnimate(float delta) override;
    bool IsAnimating() const override { return m_bPlaying; }

private:
    struct Finished {
        std::function<void()> action;
        bool oneShot;
    };
    void Apply();
    void RunFinished();
    // Passes the end of one cycle: whether that was the last.
    bool EndsCycle();

    float m_Factor = 0;
    int m_Cycles = 0;
    bool m_bPlaying = false;
    bool m_bBackwards = false;
    std::vector<Finished> m_OnFinished;
};

}  // namespace engine

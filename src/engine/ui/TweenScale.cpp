/*
 * Drives a scale animation from one number, m_Factor, which runs from 0 at `from` to 1 at `to`.
 * LateAnimate advances it, handles the ends according to the style, applies the scale and then
 * runs the finished actions. To replay a tween, call ResetToBeginning before PlayForward, which
 * keeps the factor and the cycle count.
 */
#include "engine/ui/TweenScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Gives 0 at 0 and 1 at 1 but passes 1 on the way: at 0.5 it is already about 1.09.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
}  // namespace

void TweenScale::ResetToBeginning() {
    m_Factor = 0;
    m_Cycles = 0;
    m_bPlaying = false;
    m_bBackwards = false;
    Apply();
}

void TweenScale::PlayForward() {
    m_bPlaying = true;
    m_bBackwards = false;
}

void TweenScale::AddOnFinished(std::function<void()> action, bool oneShot) {
    m_OnFinished.push_back({std::move(action), oneShot});
}

void TweenScale::LateAnimate(float delta) {
    if (!m_bPlaying) {
        return;
    }
    // Without a duration, one step covers the whole way.
    float step = duration > 0 ? delta / duration : 1.0f;
    m_Factor += m_bBackwards ? -step : step;
    bool ended = false;
    if (m_Factor >= 1 || m_Factor <= 0) {
        switch (style) {
            case Style::Once:
                m_Factor = std::clamp(m_Factor, 0.0f, 1.0f);
                m_bPlaying = false;
                ended = true;
                break;
            case Style::Loop:
                ended = EndsCycle();
                // The overshoot is kept so that the pace stays even: 1.25 goes on from 0.25.
                m_Factor = ended ? 1.0f : m_Factor - std::floor(m_Factor);
                break;
            case Style::PingPong:
                m_Factor = std::clamp(m_Factor, 0.0f, 1.0f);
                // Arriving at `to` only turns the tween round; the cycle counts on the return.
                ended = m_bBackwards && EndsCycle();
                m_bBackwards = !m_bBackwards && !ended;
                break;
        }
    }
    Apply();
    // Actions run last, so one that restarts the tween is not overwritten by this step.
    if (ended) {
        RunFinished();
    }
}

bool TweenScale::EndsCycle() {
    if (cycles <= 0 || ++m_Cycles < cycles) {
        return false;
    }
    m_bPlaying = false;
    return true;
}

void TweenScale::Apply() {
    float t = easeOutBack ? EaseOutBack(m_Factor) : m_Factor;
    transform().localScale = from + (to - from) * t;
}

void TweenScale::RunFinished() {
    // The actions may add new ones (a tween that chains its way back); those wait for the next end.
    auto actions = std::move(m_OnFinished);
    m_OnFinished.clear();
    for (auto& finished : actions) {
        if (!finished.oneShot) {
            m_OnFinished.push_back(finished);
        }
    }
    for (auto& finished : actions) {
        finished.action();
    }
}

}  // namespace engine

#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component with steps of its own. The frame loop calls, for each behaviour:
//   Awake    once, when the behaviour is added to an object of a world;
//   Start    once, in the first frame the object is active, before any Update of that frame;
//   Update   every later frame while the object is active and the behaviour enabled,
//            in the order the behaviours were created.
class Behaviour : public Component {
public:
    bool enabled = true;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float delta) { (void)delta; }

private:
    friend class World;
    bool m_bStarted = false;
};

}  // namespace engine

// A world-space life bar over a hurt enemy. The stage pools copies of its
// template and starts one per hit; the enemy subsystem's bar is one.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Transform;
}

class LifeBarView : public engine::Component {
public:
    // Shows the bar on `attachTrg` and drains it to `ratio` (0..1).
    virtual void StartDisp(engine::Transform* attachTrg, float ratio) = 0;
};

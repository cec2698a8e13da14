// A world-space life bar as the stage shows it over an enemy: one pooled copy
// starts on its attach point and drains to the enemy's life ratio. The enemies'
// life bar is one; the stage manager's pool names only this.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Transform;
}

class EnemyLifeBarView : public engine::Component {
public:
    // Shows the bar on attachTrg, its fill draining from full to ratio (0..1).
    virtual void StartDisp(engine::Transform* attachTrg, float ratio) = 0;
};

// The boss stage's one-instance manager. Only the stage query is built so far.
#pragma once

#include "foundation/singleton_as_component.h"

class BossStageManager : public SingletonAsComponent<BossStageManager> {
public:
    // True while a boss-stage manager exists.
    static bool IsBossStage() { return IsAlive(); }
};

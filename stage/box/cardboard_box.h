// A breakable cardboard wall piece: broken, it shows the break effect, splashes its
// coins through the stage's coin splasher and plays its sound; whole again (and
// worth its coins again) when its loop part is placed again.
#pragma once

#include "stage/field_marker/special_field_collision.h"

namespace engine {
class Archive;
}

class CardboardBox : public SpecialFieldCollision {
public:
    static constexpr const char* kBreakSound = "SE_GMK_WallBox_Break";

    void Serialize(engine::Archive& ar);
    void Break() override;

private:
    engine::Ref<engine::GameObject> _effectPos;
    int _kaneeAmount = 0;
    engine::Ref<engine::GameObject> _kaneeSplashPos;
};

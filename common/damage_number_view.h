// A damage number that pops up over whoever was hurt. The player's life view
// pools copies of its template and shows one per hit; the damage subsystem's
// text is one.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

class DamageNumberView : public engine::Component {
public:
    virtual void Show(engine::Vector3 worldPosition, int damage) = 0;
};

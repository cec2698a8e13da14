// Drives a blob shadow: re-casts a shown shadow whenever it has moved, hides it
// when the graphics settings draw real-time shadows (if asked to), and lets others
// show or hide it.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}
class Marukage;

class BasicMarukageBehavior : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    // Activates or deactivates the shadow object.
    void SetVisible(bool visible);
    Marukage* marukage() const;
    void SetMarukage(Marukage* m);

private:
    bool _syncRealtimeShadowConfig = false;
    engine::Ref<Marukage> _marukage;
};

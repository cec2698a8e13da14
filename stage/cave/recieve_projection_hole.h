// Shows the stage's projection hole on its object's renderer: in the frame's
// render phase, after everything has moved and before the frame is drawn, it
// writes "_WLPTMatrix" (object space to hole-mask texture space) into a property
// block of its own and applies the block; colours set here travel with it.
#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material_property_block.h"

namespace engine {
class Archive;
class Renderer;
}  // namespace engine

class RecieveProjectionHole : public engine::Component {
public:
    void SetColor(int nameID, engine::Color color);
    // Writes the matrix and applies the block (also before each frame is drawn).
    void ApplyBlock();
    engine::Renderer* renderer() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Archive&) {}

private:
    int _renderHook = 0;
    engine::Ref<engine::Renderer> _renderer;
    engine::MaterialPropertyBlock _matBlock;
};

// Shows the stage's projection hole on its object's renderer: before drawing it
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
    // Writes the matrix and applies the block (also each frame end).
    void ApplyBlock();
    engine::Renderer* renderer() const;

    void OnCreate() override;
    void LateUpdate() override { ApplyBlock(); }
    void Serialize(engine::Archive&) {}

private:
    engine::Ref<engine::Renderer> _renderer;
    engine::MaterialPropertyBlock _matBlock;
};

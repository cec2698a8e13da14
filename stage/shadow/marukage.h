// Blob shadow: a circular shadow quad under a caster. Each cast finds the field
// straight below the caster by a 2D ray (Field | StepField), sits on the hit point
// tilted to the ground's normal and fades with the caster's height; with no ground
// below, or too faint, the shadow object is hidden until a later cast shows it.
// The component sits on the shadow object; BasicMarukageBehavior, the player and
// the coins call Cast.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/material_property_block.h"

namespace engine {
class Archive;
class Renderer;
}  // namespace engine

class MarukageParam;

class Marukage : public engine::Component {
public:
    Marukage();
    void OnCreate() override;
    void Start() override;
    void Serialize(engine::Archive& ar);

    // useCache: reuse the last ground when the shadow's x has not changed.
    void Cast(bool useCache);
    // Back to the last decided shown / hidden state (the field part was placed again).
    void OnRelocate();
    // Gives the shadow renderer the overrides a cast sets, holding the values it
    // draws with now, so that the first cast of a shadow built inactive (woken in
    // play) fills them in place. Does nothing once the renderer has overrides.
    void PrepareRenderer();

    // The shadow has moved since the last cast.
    bool moveFromCastPos() const;
    bool activeSelf() const { return _activeSelf; }
    const MarukageParam* param() const { return _param; }
    void SetParam(const MarukageParam* param) { _param = param; }
    void SetShadowCaster(engine::GameObject* caster);
    void SetShadowRenderer(engine::Renderer* renderer);

private:
    // The start-of-life set-up; also run by a Cast that comes before Start.
    void Init();

    std::string _paramPath;
    const MarukageParam* _param = nullptr;
    engine::Ref<engine::Renderer> _shadowRenderer;
    engine::Ref<engine::GameObject> _shadowCaster;
    bool _activeSelf = true;
    // Holds the values each cast sets from construction on, so that a cast only
    // overwrites them.
    engine::MaterialPropertyBlock _matProperty;
    engine::Vector3 _prevCastPos;
    // The shadow's world position as last read, and the transform change count then.
    mutable engine::Vector3 _readPos;
    mutable std::uint64_t _readPosCount = 0;
    mutable bool _readPosKnown = false;
    float _castPointYCache = 0.0f;
    engine::Vector3 _castHitNormalCache{0.0f, 1.0f, 0.0f};
    engine::Vector3 _offsetFromShadowCasterXZ;
    bool _hasGroundCache = false;
    bool _initialized = false;
    bool _reportedNoSetup = false;
};

// A coin launcher: ShotCoin puts a copy of its coin template under the model
// transform; each frame the launched coins move a fixed step along world +x and a
// coin that leaves the main camera's view (with a margin) is destroyed. While the
// model is inactive, and when the launcher is disabled, its coins are destroyed.
// Without a coin template the launcher disables itself.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Archive;
class ObjectTemplate;
}  // namespace engine

class OkahikiCoin : public engine::Component {
public:
    // World units per frame, whatever the frame's length.
    static constexpr float kStepPerFrame = 0.2f;
    // Viewport margin beyond which a launched coin goes.
    static constexpr float kViewportMin = -0.2f;
    static constexpr float kViewportMax = 1.2f;

    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Launches one coin; nothing without a template or a model transform.
    void ShotCoin();

    engine::GameObject* modelTransform() const { return _modelTransform.Get(); }

private:
    void DestroyCoins();

    engine::Ref<engine::GameObject> _modelTransform;
    std::string _coinPrefabPath;
    const engine::ObjectTemplate* _coinPrefab = nullptr;
};

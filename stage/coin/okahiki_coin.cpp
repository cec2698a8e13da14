/*
 * Keeps launched coins as children of the model transform, with no list of its own: ShotCoin adds
 * a child, Update moves the children and destroys those out of view, and DestroyCoins clears them.
 * Anything else placed under that transform would be moved and destroyed as a coin too.
 */
#include "stage/coin/okahiki_coin.h"

#include <vector>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

namespace {

// Returns a copy of the child list, so callers can destroy children without upsetting the index
// walk.
std::vector<engine::GameObject*> Children(const engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    const engine::Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (engine::Transform* c = t.GetChild(i)) out.push_back(&c->gameObject());
    }
    return out;
}

// Both ends count as inside: 1.2 is still in view, 1.25 is not.
bool InView(float v) { return v >= OkahikiCoin::kViewportMin && v <= OkahikiCoin::kViewportMax; }

}  // namespace

void OkahikiCoin::Serialize(engine::Archive& ar) {
    ar("modelTransform", _modelTransform);
    ar("coinPrefab", _coinPrefabPath);
}

void OkahikiCoin::Start() {
    if (!_coinPrefabPath.empty()) {
        _coinPrefab = engine::Resources::Load<engine::ObjectTemplate>(_coinPrefabPath);
        if (_coinPrefab == nullptr) {
            engine::Log::Dev("OkahikiCoin '" + gameObject().name() + "': no coin template at '" + _coinPrefabPath +
                             "'; the launcher is off");
        }
    }
    // Reached with no path given or after a failed load; only the failed load is logged.
    if (_coinPrefab == nullptr) SetEnabled(false);
}

void OkahikiCoin::ShotCoin() {
    engine::GameObject* model = _modelTransform.Get();
    if (_coinPrefab == nullptr || model == nullptr) return;
    engine::GameObject* coin = engine::Instantiate(*_coinPrefab, &model->transform());
    if (coin == nullptr) return;
    // Resets the local pose after parenting, so the coin starts exactly at the model transform
    // whatever pose its template holds.
    coin->transform().SetLocalPosition({});
    coin->transform().SetLocalRotation(engine::Quaternion::identity());
    coin->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void OkahikiCoin::Update() {
    engine::GameObject* model = _modelTransform.Get();
    if (model == nullptr) return;
    if (!model->activeInHierarchy()) {
        DestroyCoins();
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    for (engine::GameObject* coin : Children(*model)) {
        // Adds to the world position, so a turned model does not change the direction. The step
        // ignores frame time: 60 frames move a coin 12 units.
        const engine::Vector3 p = coin->transform().position() + engine::Vector3{kStepPerFrame, 0.0f, 0.0f};
        coin->transform().SetPosition(p);
        const engine::Vector3 vp = camera != nullptr ? camera->WorldToViewportPoint(p) : engine::Vector3{};
        // Without a camera vp is only a zero placeholder that would pass as in view, so the null
        // test must come first; the coins are then destroyed.
        if (camera == nullptr || !InView(vp.x) || !InView(vp.y)) world().Destroy(coin);
    }
}

void OkahikiCoin::OnDisable() { DestroyCoins(); }

void OkahikiCoin::DestroyCoins() {
    engine::GameObject* model = _modelTransform.Get();
    if (model == nullptr) return;
    for (engine::GameObject* coin : Children(*model)) world().Destroy(coin);
}

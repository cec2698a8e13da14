/*
 * Keeps a far background endless with two strips that take turns. Start copies the configured
 * strip and lines the copy up behind it; Update moves the front strip to the back once the camera
 * no longer needs it. The queue holds the current order, while the list keeps both strips for
 * warps, whatever their order.
 */
#include "stage/field/bg_far_loop_manager.h"

#include "engine/assets/object_template.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

void BGFarLoopManager::Serialize(engine::Archive& ar) {
    ar("_parts", _parts);
    ar("_camera", _camera);
}

engine::Camera* BGFarLoopManager::camera() const {
    engine::Camera* c = _camera.Get();
    // A configured camera that is unset or gone gives way to the world's main camera.
    return c != nullptr ? c : engine::Camera::Main(world());
}

void BGFarLoopManager::Start() {
    BGFarLoopParts* original = _parts.Get();
    if (original == nullptr) {
        engine::Log::Dev("BGFarLoopManager: no background strip set; nothing loops");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), &transform(), true);
    BGFarLoopParts* second = copy != nullptr ? copy->GetComponent<BGFarLoopParts>() : nullptr;
    if (second == nullptr) {
        engine::Log::Dev("BGFarLoopManager: the strip copy has no BGFarLoopParts");
        return;
    }
    _partsList = {engine::Ref<BGFarLoopParts>(original), engine::Ref<BGFarLoopParts>(second)};
    _partsQueue.assign(_partsList.begin(), _partsList.end());
    second->SetStartPtX(original->endPtX());
    BindWarp();
}

void BGFarLoopManager::BindWarp() {
    // Start may run before the manager or its hub exists, so Update keeps retrying; the flag stops
    // a second subscription, which would shift the strips twice per warp.
    if (_bound || !StageManager::IsAlive()) return;
    GameEventDispatcher* hub = StageManager::Instance()->gameEvent();
    if (hub == nullptr) return;
    _bound = true;
    hub->onStreetWarp().Subscribe([this](float dx) { OnWarp(dx); }).AddTo(disposables());
}

void BGFarLoopManager::Update() {
    BindWarp();
    // The queue stays empty when Start gave up early, and then nothing may be taken from its
    // front.
    if (_partsQueue.size() < static_cast<std::size_t>(_PartsCount)) return;
    const engine::Camera* cam = camera();
    BGFarLoopParts* first = _partsQueue.front().Get();
    if (cam == nullptr || first == nullptr || !first->Deletable(*cam)) return;
    engine::Ref<BGFarLoopParts> moved = _partsQueue.front();
    _partsQueue.pop_front();
    // If the strips span 0 to 10 and 10 to 20, the first now starts at 20.
    if (BGFarLoopParts* now = _partsQueue.front().Get()) first->SetStartPtX(now->endPtX());
    _partsQueue.push_back(moved);
}

void BGFarLoopManager::OnWarp(float moveDeltaX) {
    for (const engine::Ref<BGFarLoopParts>& p : _partsList) {
        // Both strips shift by the same amount, so they stay joined.
        if (BGFarLoopParts* strip = p.Get()) strip->MoveX(moveDeltaX);
    }
}

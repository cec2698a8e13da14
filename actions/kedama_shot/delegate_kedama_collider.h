// DelegateKedamaCollider: a kedama obstacle whose reactions are callbacks set by
// its owner (both start empty).
#pragma once

#include <functional>

#include "actions/kedama_shot/kedama_collision_base.h"

class DelegateKedamaCollider : public KedamaCollisionBase {
public:
    void SetOnHitKedamaFunction(std::function<void()> f) { _onHitKedamaFunction = std::move(f); }
    void SetOnRelocateFunction(std::function<void()> f) { _onRelocateFunction = std::move(f); }
    // Recomputes the world box after the owner moved or resized it.
    void UpdateCollider() { UpdateCollision(); }

protected:
    void OnHitKedama() override {
        if (_onHitKedamaFunction) _onHitKedamaFunction();
    }
    void OnRelocate() override {
        if (_onRelocateFunction) _onRelocateFunction();
    }

private:
    std::function<void()> _onHitKedamaFunction = [] {};
    std::function<void()> _onRelocateFunction = [] {};
};

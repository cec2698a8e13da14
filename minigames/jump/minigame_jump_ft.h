// The Jump fit targets: MinigameJumpFT carries what every target shares (the
// fit collider, the two scores, the slot index) and forwards to the behaviour
// of its kind, which decides what a fit shows, where the camera goes and how
// long the game waits before the next try.
#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"

class IMinigameJumpFTBehavior {
public:
    virtual ~IMinigameJumpFTBehavior() = default;
    virtual void OnFit(bool isDirectFit) = 0;
    virtual engine::Vector3 GetFitCameraPosition() const = 0;
    virtual engine::Vector3 GetPopupScorePosition() const = 0;
    virtual bool IsRemoveIfFit() const = 0;
    virtual void PostPlacement() = 0;
};

class MinigameJumpFT : public engine::Component {
public:
    static constexpr const char* TAG = "JumpFT";

    void OnCreate() override;
    void Serialize(engine::Archive& ar) {
        ar("_hitCol", _hitCol);
        ar("_scoreFitDirect", _scoreFitDirect);
        ar("_scoreFitNormal", _scoreFitNormal);
    }

    bool IsHitCollider(const engine::Collider2D* collider) const { return collider != nullptr && collider == _hitCol.Get(); }
    void OnFit(bool isDirectFit);
    engine::Vector3 GetFitCameraPosition() const;
    engine::Vector3 GetPopupScorePosition() const;
    bool IsRemoveIfFit() const;
    void PostPlacement();

    int scoreFitDirect() const { return _scoreFitDirect; }
    int scoreFitNormal() const { return _scoreFitNormal; }
    // "Jizou", "Yoichi" or "Pylon" (trace and messages).
    const char* kindName() const;

    int targetIdx = 0;
    engine::Ref<engine::Collider2D> _hitCol;
    int _scoreFitDirect = 0;
    int _scoreFitNormal = 0;

private:
    IMinigameJumpFTBehavior* behavior() const;
    IMinigameJumpFTBehavior* _fitBehavior = nullptr;
};

// What the three behaviours share: the attach point, the post-fit waits, the
// camera offset, and the wait that ends the try once it runs out.
class MiniGameJumpFTBehaviourBase : public engine::Component, public IMinigameJumpFTBehavior {
public:
    void Update() override;
    engine::Vector3 GetFitCameraPosition() const override { return _cameraPosition; }
    engine::Vector3 GetPopupScorePosition() const override { return {}; }
    bool isFitted() const { return _isFitted; }

    engine::Ref<engine::GameObject> _fitAttachTarget;
    float _postFitTimeNormal = 2.0f;
    float _postFitTimeDirect = 3.0f;
    engine::Vector3 _cameraPositionOffset{0.0f, 0.5f, -2.5f};

protected:
    void SerializeBase(engine::Archive& ar);
    void StartWait(bool isDirectFit);
    engine::Vector3 AttachPosition() const;
    // Puts `model` under the attach point at its origin, unturned, scale 1, and shows it.
    void Attach(engine::GameObject* model) const;

    engine::Vector3 _cameraPosition;
    bool _isFitted = false;
    float _postFitTime = 0.0f;
};

// Jizou and yoichi: taken on a fit; the afro Pom sits on them and an effect plays.
class MiniGameJumpFTBehaviourRemovable : public MiniGameJumpFTBehaviourBase {
public:
    bool IsRemoveIfFit() const override { return true; }
    engine::Vector3 GetPopupScorePosition() const override { return _popupScorePosition; }
    void PostPlacement() override;

    engine::Ref<engine::GameObject> _fitPopupScoreAttachTrg;
    engine::Vector3 _fitEffectOffset{0.0f, 0.0f, 4.0f};

protected:
    void SerializeRemovable(engine::Archive& ar);
    void FitCommon(bool isDirectFit, std::string_view seId);

    engine::Vector3 _fitEffectPosition;
    engine::Vector3 _popupScorePosition;
};

class MiniGameJumpFTBehaviourJizou final : public MiniGameJumpFTBehaviourRemovable {
public:
    void Start() override;
    void Serialize(engine::Archive& ar);
    void OnFit(bool isDirectFit) override;

    engine::Ref<engine::GameObject> _modelBefore;
    engine::Ref<engine::GameObject> _modelFit;
};

class MiniGameJumpFTBehaviourYoichi final : public MiniGameJumpFTBehaviourRemovable {
public:
    void Serialize(engine::Archive& ar);
    void OnFit(bool isDirectFit) override;

    engine::Ref<engine::Animator> _faceAnimator;
    engine::Ref<engine::Animator> _bodyAnimator;
};

// Pylon: stays for the next try; Pom sticks on it.
class MiniGameJumpFTBehaviourPylon final : public MiniGameJumpFTBehaviourBase {
public:
    MiniGameJumpFTBehaviourPylon() { _cameraPositionOffset = {0.0f, 0.25f, -2.5f}; }
    void Serialize(engine::Archive& ar) { SerializeBase(ar); }
    void OnFit(bool isDirectFit) override;
    bool IsRemoveIfFit() const override { return false; }
    // Where Pom sticks (points of a pylon fit pop up there, not at the origin).
    engine::Vector3 GetPopupScorePosition() const override { return AttachPosition(); }
    void PostPlacement() override;
};

// ShotTargetHandWritten: the steps the hand-written shot targets share: the start
// (placement, player, its down), the common reset, the circle refresh, the
// player speed follow, the common fit reaction and the off-view test.
#pragma once

#include <string>
#include <vector>

#include "actions/shot_target/shot_target_base.h"
#include "actions/shot_target/volume_aabb.h"
#include "foundation/nu/world_circle.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/rx/subscription.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Camera;
}  // namespace engine
class Player;

class ShotTargetHandWritten : public ShotTargetBase, public IRelocatable {
public:
    ~ShotTargetHandWritten() override;

    bool isFitAlready() const override { return !_beforeFit; }
    int happyAmount() const override { return _score; }
    float speedRatio() const { return _speedRatio; }

protected:
    // The skeleton fields as scene data.
    void SerializeCommon(engine::Archive& ar);
    // Takes the circle and the box of its own object and every animator under it.
    void TakeOwnParts();
    // Keeps the placement (`placement`'s local position, own when null). Called when
    // created: the looping field may relocate a part before its targets start.
    void KeepPlacement(const engine::Transform* placement = nullptr);
    // Takes the player and watches its down.
    void StartCommon();
    // Flags on, circle and box read, before-fit look shown, after-fit look hidden,
    // fittable, back at the placement.
    void ResetCommon(bool readBox = true);
    void RefreshCircle();
    // `_speedRatio` from the player's run; false while the player is down or on a
    // hair line (the last ratio stays).
    bool FollowPlayerSpeed(bool positiveOnly = false);
    // Clears the anchors; false when fitted already. Else not aimable, fitted, looks
    // swapped, anchors set (null ones stay empty).
    bool FitCommon(OnHitEffectInfo& info, engine::Transform* textAnchor, engine::Transform* burstAnchor);
    void SetAnimatorSpeed(float speed);
    // Viewport x of `p` in `camera` outside [-0.2, hi]; false without a camera.
    static bool OffView(const engine::Camera* camera, engine::Vector3 p, float hi = 1.2f);
    // The player's default run speed (0 without a player).
    float DefaultSpdX() const;
    Player* player() const;
    static engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& o) {
        engine::GameObject* g = o.Get();
        return g != nullptr ? &g->transform() : nullptr;
    }
    static void Show(const engine::Ref<engine::GameObject>& o, bool on) {
        if (engine::GameObject* g = o.Get()) g->SetActive(on);
    }

    // The tuning asset at `path` (null with a note when it is missing or invalid).
    template <class P>
    const P* LoadParam(const std::string& path) const {
        if (path.empty()) return nullptr;
        const P* p = engine::Resources::Load<P>(path);
        if (p == nullptr) NoteMissingParam(path);
        return p;
    }
    void NoteMissingParam(const std::string& path) const;

    engine::Ref<engine::GameObject> _beforeFitObj;
    engine::Ref<engine::GameObject> _afterFitObj;
    engine::Ref<engine::GameObject> _fitTextPos;
    engine::Ref<engine::GameObject> _fitParticlePos;
    int _score = 0;
    engine::Ref<WorldCircle> _worldCircle;
    engine::Ref<VolumeAABB> _aabb;
    bool _beforeFit = true;
    engine::Vector3 _localPos;
    engine::Ref<engine::Component> _player;
    float _speedRatio = 1.0f;
    bool _playerAlive = false;
    std::vector<engine::Ref<engine::Animator>> _animators;

private:
    engine::rx::Subscription _downSubscription;
};

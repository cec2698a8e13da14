// GoalFTSimple: the goal figure at the end of a stage. It becomes the stage's goal
// when created, loads Pom's wig and its fit effect when it starts, and on the fit
// plays its animations, moves the camera, shows the score, the fit effect and
// the wig on its head. Its object sits on the goal layer with the fit collider.
#pragma once

#include <memory>
#include <vector>

#include "actions/goal_fit/goal_ft_prefab_loader.h"
#include "player/goal_fit/i_goal_ft_fit.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Archive;
class ParticleSystem;
}  // namespace engine
class GoalFTLocator;

class GoalFTSimple : public engine::Component, public IGoalFTFit {
public:
    GoalFTSimple();
    ~GoalFTSimple() override;

    void Serialize(engine::Archive& ar);
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- IGoalFTFit
    void OnFit(PlayerType form, GoalFITResult result, int combo, int happy) override;
    void OnHitFailure() override;
    bool isHitEnable() const override { return _hitEnable; }
    float goalPosX() const override;
    engine::Vector3 autoJumpTrgLeft() const override;
    engine::Vector3 autoJumpTrgRight() const override;
    GoalFTType goalFTType() const override { return _goalFTType; }

    // Null before Start.
    const GoalFTPrefabLoader* ftResLoader() const { return _ftResLoader.get(); }
    // The form the wig is loaded for; the stage's form unless set before Start.
    void SetForm(PlayerType form) { _form = form; _formSet = true; }

private:
    const GoalFTLocator* LocatorOf(GoalFITResult result) const;
    engine::Vector3 MarkerPos(const engine::Ref<engine::GameObject>& marker) const;

    GoalFTType _goalFTType = GoalFTType::Yoichi;
    engine::Ref<engine::ParticleSystem> _attachEffect;
    engine::Ref<engine::GameObject> _fitEffectAttachTrg;
    engine::Ref<engine::GameObject> _fitScoreAttachTrg;
    engine::Ref<engine::GameObject> _camLookAtOnFit;
    engine::Ref<engine::GameObject> _autoJumpTrgLeft;
    engine::Ref<engine::GameObject> _autoJumpTrgRight;
    engine::Ref<GoalFTLocator> _ftLocator;
    engine::Ref<GoalFTLocator> _ftLocatorZureRight;
    engine::Ref<GoalFTLocator> _ftLocatorZureLeft;
    std::vector<engine::Ref<engine::Animator>> _goalFTAnimators;
    std::unique_ptr<GoalFTPrefabLoader> _ftResLoader;
    bool _hitEnable = true;
    PlayerType _form = PlayerType::Normal;
    bool _formSet = false;
};

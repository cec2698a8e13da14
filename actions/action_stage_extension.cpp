/*
 * Connects the hair-line, shot-target and gimmick-text managers to each stage run and to the
 * player's aim. The create step makes sure the text manager exists; the start step builds the two
 * target managers and publishes them in the stage's services. The resolver later reaches those
 * managers through their own static accessors, not through the services.
 */
#include "actions/action_stage_extension.h"

#include <cstddef>
#include <memory>

#include "actions/fit/gimmick_score_text_manager.h"
#include "actions/hair_line/kenobashi_target_base.h"
#include "actions/hair_line/kenobashi_target_manager.h"
#include "actions/ride/ride_fit_judge.h"
#include "actions/kedama_shot/kedama_bullet_manager.h"
#include "actions/kedama_shot/kedama_collision_manager.h"
#include "actions/shot_target/shot_target_manager.h"
#include "player/aim/player_aim_sources.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"

namespace {

class ActionStageExtension final : public IStageExtension {
public:
    void OnStageCreate(StageManager& stage) override {
        // The gimmick score text registers as a loader in its start step, before Initialize.
        auto* text = stage.GetComponent<GimmickScoreTextManager>();
        // A text component already on the object is reused, so its pool and loading state are not
        // doubled.
        if (text == nullptr) text = stage.gameObject().AddComponent<GimmickScoreTextManager>();
        stage.services().Put(text);
    }
    void OnStageStart(StageManager& stage, engine::Camera* mainCamera) override {
        auto* lines = stage.services().Add(std::make_unique<KenobashiTargetManager>());
        std::size_t targets = 0;
        stage.world().ForEachObjectOfType<KenobashiTargetBase>([&targets](KenobashiTargetBase&) { ++targets; });
        // The targets are counted first so that one Reserve covers the targets present at the
        // start.
        lines->Reserve(targets);
        // The same object is published again under its interface, for callers that know only that
        // type.
        stage.services().Put<IKenobashiAimTargets>(lines);
        stage.services().Add<IShotTargetManager>(std::make_unique<ShotTargetManager>(mainCamera));
    }
    int fittedRideCount(const engine::World& world) const override { return RideFitJudge::CountFittedRides(world); }
};

// The stage's hair-line and shot-target registries, the scene's kedama obstacles
// and the bullet manager on the player's object.
class ActionAimResolver final : public PlayerAimSources::IResolver {
public:
    // Fills only the entries that are still null, so a source set beforehand is kept.
    void Resolve(const Player& player, PlayerAimSources& s) const override {
        if (s.shotTargets == nullptr) s.shotTargets = ShotTargetManager::Current();
        if (s.lineTargets == nullptr) s.lineTargets = KenobashiTargetManager::Current();
        if (s.obstacles == nullptr) s.obstacles = KedamaCollisionManager::Instance();
        if (s.bullets == nullptr) s.bullets = player.GetComponent<KedamaBulletManager>();
    }
};

}  // namespace

void RegisterActionStageExtension() {
    // Both objects are handed over by address, so they need static storage to outlive this call.
    static ActionStageExtension extension;
    StageManager::AddExtension(extension);
    static ActionAimResolver resolver;
    PlayerAimSources::SetResolver(&resolver);
}

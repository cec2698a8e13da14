#include "actions/action_stage_extension.h"

#include <memory>

#include "actions/fit/gimmick_score_text_manager.h"
#include "actions/hair_line/kenobashi_target_manager.h"
#include "actions/ride/ride_fit_judge.h"
#include "actions/shot_target/shot_target_manager.h"
#include "stage/manager/stage_manager.h"

namespace {

class ActionStageExtension final : public IStageExtension {
public:
    void OnStageCreate(StageManager& stage) override {
        // The gimmick score text registers as a loader in its start step, before Initialize.
        auto* text = stage.GetComponent<GimmickScoreTextManager>();
        if (text == nullptr) text = stage.gameObject().AddComponent<GimmickScoreTextManager>();
        stage.services().Put(text);
    }
    void OnStageStart(StageManager& stage, engine::Camera* mainCamera) override {
        stage.services().Add(std::make_unique<KenobashiTargetManager>());
        stage.services().Add<IShotTargetManager>(std::make_unique<ShotTargetManager>(mainCamera));
    }
    int fittedRideCount(const engine::World& world) const override { return RideFitJudge::CountFittedRides(world); }
};

}  // namespace

void RegisterActionStageExtension() {
    static ActionStageExtension extension;
    StageManager::AddExtension(extension);
}

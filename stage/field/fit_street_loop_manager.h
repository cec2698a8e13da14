// The endless run: registers the stage as an endless run, owns the looping field
// and the speed levels, measures the distance run (player x + warped total),
// announces speed-ups in km/h and keeps the values the result shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "common/player_type.h"
#include "common/damage_event.h"
#include "stage/field/field_loop_manager.h"
#include "stage/field/field_loop_stage.h"
#include "stage/field/fit_street_param.h"
#include "stage/field/fit_street_speed_param.h"
#include "stage/level/stage_level.h"

namespace engine {
class Archive;
}

class FitStreetModel;
class FitStreetMoveSpdRatio;
class FitStreetResourceLoader;
class IPlayerMoveSpdRatio;

class FitStreetLoopManager : public engine::Component {
public:
    FitStreetLoopManager();
    ~FitStreetLoopManager() override;

    void SetNorma(int norma);
    // A run (forRun) or jump ratio bound to the damage stream; the caller owns it,
    // this manager updates it each frame while both exist.
    std::unique_ptr<IPlayerMoveSpdRatio> CreatePlayerMoveSpdRatioInterface(
        float defaultSpdRatio, const engine::rx::Observable<DamageEvent>& onDamage, bool forRun);

    float moveDist() const;
    int curSpeedForResult() const { return _curSpeedForResult; }
    int limitSpeedForResult() const;

    const StageLevel* level() const { return _level.get(); }
    IFieldLoopManager* loopManager() const { return _loopManager.get(); }
    FitStreetModel* model() const;

    // Scene data and wiring; the stage provider must be set before Start.
    void SetParam(const FitStreetParam* param) { _param = param; }
    void SetStartLoopParts(engine::GameObject* o) { _startLoopParts = engine::Ref<engine::GameObject>(o); }
    void SetCamera(engine::Camera* c) { _camera = engine::Ref<engine::Camera>(c); }
    void SetStageProvider(FieldLoopStageProvider stage) { _stage = std::move(stage); }
    void SetPomType(PlayerType t) { _pomType = t; }

    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Serialize(engine::Archive& ar);

private:
    friend class FitStreetMoveSpdRatio;
    void ForgetRatio(FitStreetMoveSpdRatio* ratio);
    const FitStreetSpeedParam* speedParam() const;

    std::unique_ptr<FieldLoopManager> _loopManager;
    PlayerType _pomType = PlayerType::Normal;
    std::unique_ptr<StageLevel> _level;
    engine::Ref<engine::Camera> _camera;
    std::string _paramPath;
    const FitStreetParam* _param = nullptr;
    engine::Ref<engine::GameObject> _startLoopParts;
    std::vector<FitStreetMoveSpdRatio*> _moveSpdRatioList;
    engine::Ref<FitStreetModel> _model;
    engine::Ref<FitStreetResourceLoader> _resLoader;
    bool _updateMoveDist = true;
    int _curSpeedForResult = 0;
    FieldLoopStageProvider _stage = &FieldLoopStage::FromStageManager;
    engine::rx::Subscription _onGameOver;
    bool _gameOverSubscribed = false;
};

/*
 * Runs the endless stage's frame loop. Start builds the speed levels and the looping field from
 * the parameters; LateUpdate then moves the field, derives the distance run, advances the level
 * from it and publishes the results through FitStreetModel. The km/h figures come from the table
 * held by FitStreetResourceLoader, and nothing is announced while that table is absent. The
 * manager also hands out speed ratios that it updates but doesn't own, so its list and their
 * destructors have to stay in step.
 */
#include "stage/field/fit_street_loop_manager.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/fit_street_model.h"
#include "stage/field/fit_street_move_spd_ratio.h"
#include "stage/field/fit_street_resource_loader.h"
#include "stage/field/i_field_loop_player.h"
#include "stage/manager/stage_manager.h"

FitStreetLoopManager::FitStreetLoopManager() = default;

FitStreetLoopManager::~FitStreetLoopManager() {
    // The ratios belong to their callers, so they are cut off from the damage stream here rather
    // than deleted.
    for (FitStreetMoveSpdRatio* r : _moveSpdRatioList) r->Dispose();
}

void FitStreetLoopManager::Serialize(engine::Archive& ar) {
    ar("_pomType", _pomType);
    ar("_camera", _camera);
    ar("_param", _paramPath);
    ar("_startLoopParts", _startLoopParts);
}

void FitStreetLoopManager::OnCreate() {
    if (StageManager::IsAlive()) StageManager::Instance()->RegisterFitStreetLoopManager(this);
}

void FitStreetLoopManager::Start() {
    // Parameters given through SetParam win; the path is only tried when none were set.
    if (_param == nullptr && !_paramPath.empty()) {
        _param = engine::Resources::Load<FitStreetParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("FitStreetLoopManager: cannot load the run's parameters " + _paramPath);
    }
    // A failed load still leaves a usable level object, since LateUpdate dereferences _level
    // without a check. Being static, the fallback outlives any reference StageLevel might keep.
    static const FitStreetParam kNoParam;
    const FitStreetParam& param = _param != nullptr ? *_param : kNoParam;
    _level = std::make_unique<StageLevel>(param.levelData(), param.spdChangeCurve());
    _resLoader = engine::Ref<FitStreetResourceLoader>(gameObject().GetComponent<FitStreetResourceLoader>());
    _model = engine::Ref<FitStreetModel>(gameObject().GetComponent<FitStreetModel>());
    _updateMoveDist = true;
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) camera = engine::Camera::Main(world());
    _loopManager = std::make_unique<FieldLoopManager>(camera, &gameObject(), _level->maxLevel() + 1,
                                                      _startLoopParts.Get(), _stage);
}

FitStreetModel* FitStreetLoopManager::model() const { return _model.Get(); }

const FitStreetSpeedParam* FitStreetLoopManager::speedParam() const {
    const FitStreetResourceLoader* loader = _resLoader.Get();
    // Null while the table is loading and also after a failed load, so callers need only one
    // check.
    return loader != nullptr && !loader->loading() ? loader->speedParam() : nullptr;
}

void FitStreetLoopManager::LateUpdate() {
    // Start creates _loopManager last, so once it is set _level is set too.
    if (!_loopManager) return;
    _loopManager->Update(_level->curLevel());

    const FieldLoopStage stage = _stage ? _stage() : FieldLoopStage{};
    // This return also skips the ratio updates below, so damage penalties don't recover while
    // there is no stage.
    if (!stage.exists) return;
    // The hub exists from the stage manager's first frame on.
    if (!_gameOverSubscribed && stage.gameEvent != nullptr) {
        // Subscribes once only. Game over stops the distance and level from advancing, while the
        // field and the ratios go on updating.
        _gameOverSubscribed = true;
        _onGameOver = stage.gameEvent->onGameOver().Subscribe([this](engine::rx::Unit) { _updateMoveDist = false; });
    }

    if (_updateMoveDist && stage.player != nullptr) {
        // A warp moves the player back and adds the same length to the total, so the sum runs on:
        // x 10 after a warp of 2100 gives 2110.
        const float distance = stage.player->position().x + _loopManager->warpDeltaTotal();
        const int before = _level->curLevel();
        _level->Update(distance);
        if (_level->curLevel() != before) {
            // Announced only on the frame of the change, and only once the table is loaded.
            if (const FitStreetSpeedParam* speed = speedParam()) {
                // Level 1 reads entry 0, because the starting level is never announced. With
                // speeds 80 and 125 at rate 1, level 1 announces 80 and level 2 announces 120.
                const int kmh = speed->GetSpeed(_level->curLevel() - 1, static_cast<int>(stage.player->pomType()));
                _curSpeedForResult = kmh;
                if (FitStreetModel* m = _model.Get()) m->OnNextSpeedLevelUp(kmh);
            }
        }
        if (FitStreetModel* m = _model.Get()) {
            m->spdLevelT.SetValue(_level->spdLevelT());
            m->curDistance.SetValue(distance);
        }
    }

    const float dt = world().clock().deltaTime();
    // Iterating over a copy keeps the loop valid if the list changes during an update.
    const std::vector<FitStreetMoveSpdRatio*> ratios = _moveSpdRatioList;
    for (FitStreetMoveSpdRatio* r : ratios) r->Update(dt);
}

void FitStreetLoopManager::OnDisable() {
    // From here on a ratio keeps its last penalty and ignores damage; enabling the manager again
    // doesn't put it back in the list.
    for (FitStreetMoveSpdRatio* r : _moveSpdRatioList) r->Dispose();
    _moveSpdRatioList.clear();
}

// Called from the ratio's destructor; does nothing when OnDisable has already emptied the list.
void FitStreetLoopManager::ForgetRatio(FitStreetMoveSpdRatio* ratio) { std::erase(_moveSpdRatioList, ratio); }

void FitStreetLoopManager::SetNorma(int norma) {
    FitStreetModel* m = model();
    // _model is only filled in Start, so the lookup lets the quota be set earlier.
    if (m == nullptr) m = gameObject().GetComponent<FitStreetModel>();
    if (m != nullptr) {
        m->normaScore.SetValue(norma);
    } else {
        engine::Log::Dev("FitStreetLoopManager: no model to hold the quota");
    }
}

std::unique_ptr<IPlayerMoveSpdRatio> FitStreetLoopManager::CreatePlayerMoveSpdRatioInterface(
    float defaultSpdRatio, const engine::rx::Observable<DamageEvent>& onDamage, bool forRun) {
    // Before Start, parameters known only by path aren't loaded yet, and the ratio gets the
    // default penalty.
    const FitStreetParam::DamagePenalty penalty =
        _param != nullptr ? _param->damagePenalty() : FitStreetParam::DamagePenalty{};
    auto ratio = std::make_unique<FitStreetMoveSpdRatio>(this, defaultSpdRatio, onDamage, forRun, penalty);
    // The raw pointer stays valid because the ratio's destructor removes it through ForgetRatio.
    _moveSpdRatioList.push_back(ratio.get());
    return ratio;
}

float FitStreetLoopManager::moveDist() const {
    const FitStreetModel* m = _model.Get();
    return m != nullptr ? m->curDistance.value() : 0.0f;
}

int FitStreetLoopManager::limitSpeedForResult() const {
    const FitStreetSpeedParam* speed = speedParam();
    if (speed == nullptr || !_level) return 0;
    // Uses the form configured on this manager, whereas announcements use the form the player has
    // at that moment.
    return speed->GetSpeed(_level->maxLevel() - 1, static_cast<int>(_pomType));
}

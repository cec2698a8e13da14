/*
 * Picks the boss stage's field level each frame and passes it to the looping field. Start builds
 * the level table and the loop manager from the street parameters, with fallbacks for whatever is
 * not set. LateUpdate then finds the boss if needed, works out the distance, asks LevelFor for the
 * level and updates the loop.
 */
#include "enemies/boss/boss_stage_field_manager.h"

#include <algorithm>

#include "enemies/boss/boss_stage_manager.h"
#include "enemies/boss/enemy_boss_crab.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/manager/i_stage_player.h"
#include "stage/manager/stage_manager.h"

void BossStageFieldManager::Serialize(engine::Archive& ar) {
    ar("_camera", _camera);
    ar("_loopPartsParent", _loopPartsParent);
    ar("_startLoopParts", _startLoopParts);
    ar("_streetParam", _streetParamPath);
    ar("_dangerLvStartHPRate", _dangerLvStartHPRate);
    ar("_dangerLv", _dangerLv);
}

void BossStageFieldManager::Start() {
    if (!_streetParamPath.empty()) {
        _streetParam = engine::Resources::Load<FitStreetParam>(_streetParamPath);
        if (_streetParam == nullptr) engine::Log::Dev("BossStageFieldManager: cannot load " + _streetParamPath);
    }
    // Static, so references into the fallback parameters stay valid after Start returns.
    static const FitStreetParam kNone;
    const FitStreetParam& p = _streetParam != nullptr ? *_streetParam : kNone;
    _level = std::make_unique<StageLevel>(p.levelData(), p.spdChangeCurve());
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) camera = engine::Camera::Main(world());
    engine::GameObject* parent = _loopPartsParent.Get() != nullptr ? _loopPartsParent.Get() : &gameObject();
    // The danger level must be a valid index even when the table is shorter: one table entry and
    // danger level 1 give max(1, 2) = 2 levels.
    const int levels = std::max(static_cast<int>(p.levelData().size()), _dangerLv + 1);
    _loopManager = std::make_unique<FieldLoopManager>(camera, parent, levels, _startLoopParts.Get());
}

int BossStageFieldManager::LevelFor(float distance, float bossHpRate) {
    // The threshold itself counts: at 0.3, a boss with 9 of 30 life is already in danger. The
    // early return also leaves the distance level un-updated.
    if (bossHpRate <= _dangerLvStartHPRate) return _dangerLv;
    _level->Update(distance);
    return _level->curLevel();
}

void BossStageFieldManager::LateUpdate() {
    // Start creates _loopManager after _level, so this check also covers the _level that LevelFor
    // dereferences.
    if (!_loopManager) return;
    if (_boss.Get() == nullptr && BossStageManager::IsAlive()) {
        if (EnemyBossCrab* b = BossStageManager::Instance()->boss()) _boss = engine::Ref<EnemyBossCrab>(b);
    }
    const IStagePlayer* player = StageManager::IsAlive() ? StageManager::Instance()->player() : nullptr;
    // A player at x 20 with a warp total of 100 counts as 120; without a player the warp total
    // alone counts.
    const float distance = (player != nullptr ? player->position().x : 0.0f) + _loopManager->warpDeltaTotal();
    const EnemyBossCrab* boss = _boss.Get();
    // Before the boss has registered, the level follows the distance alone.
    _curLevel = LevelFor(distance, boss != nullptr ? boss->hpRate() : 1.0f);
    _loopManager->Update(_curLevel);
}

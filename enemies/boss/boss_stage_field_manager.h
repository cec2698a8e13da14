// The boss stage's looping field: its level follows the distance run, and is held
// at the danger level once the boss's life ratio is at or below the threshold.
// The boss is taken once it has registered (its start may come after this one's).
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "stage/field/field_loop_manager.h"
#include "stage/field/fit_street_param.h"
#include "stage/level/stage_level.h"

namespace engine {
class Archive;
class Camera;
}  // namespace engine

class EnemyBossCrab;

class BossStageFieldManager : public engine::Component {
public:
    int curLevel() const { return _curLevel; }
    const StageLevel* level() const { return _level.get(); }
    IFieldLoopManager* loopManager() const { return _loopManager.get(); }
    // The level for a distance run and the boss's life ratio.
    int LevelFor(float distance, float bossHpRate);

    void Start() override;
    void LateUpdate() override;
    void Serialize(engine::Archive& ar);

private:
    std::unique_ptr<FieldLoopManager> _loopManager;
    std::unique_ptr<StageLevel> _level;
    engine::Ref<EnemyBossCrab> _boss;
    int _curLevel = 0;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> _loopPartsParent;
    engine::Ref<engine::GameObject> _startLoopParts;
    std::string _streetParamPath;
    const FitStreetParam* _streetParam = nullptr;
    float _dangerLvStartHPRate = 0.0f;
    int _dangerLv = 0;
};

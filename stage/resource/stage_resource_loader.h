// The stage's own loader: the effect-manager and life-bar templates, the stage
// parameters, and (without waiting) the "Result" sound bank.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "stage/manager/stage_manager_param_obj.h"
#include "stage/resource/i_stage_resource_loader.h"

class StageManager;

class StageResourceLoader final : public IStageResourceLoader {
public:
    static constexpr std::array<const char*, 6> PATHS{
        "Game/Prefab/Stage/FitEffectManager",      "Game/Prefab/Stage/EnemyEffectManager",
        "Game/Prefab/Stage/CoinEffectManager",     "Game/Prefab/Stage/StageCommonEffectPool",
        "Game/Prefab/Stage/EnemyLifeBar",          StageManagerParamObj::ASSET_PATH,
    };
    static constexpr const char* RESULT_SOUND_BANK = "Result";

    // Starts the loads and registers with `owner` (when given).
    explicit StageResourceLoader(StageManager* owner);
    StageResourceLoader(const StageResourceLoader&) = delete;
    StageResourceLoader& operator=(const StageResourceLoader&) = delete;

    // True until every load has arrived (or one has failed).
    bool loading() const override;
    // True when a load arrived without its asset; `missingPath` names the first one.
    bool failed() const override;
    const std::string& missingPath() const { return _missingPath; }

    const engine::ObjectTemplate* fitEffectManagerPrefab() const { return _templates[0]; }
    const engine::ObjectTemplate* enemyEffectManagerPrefab() const { return _templates[1]; }
    const engine::ObjectTemplate* coinEffectManagerPrefab() const { return _templates[2]; }
    const engine::ObjectTemplate* stageCommonEffectPoolPrefab() const { return _templates[3]; }
    const engine::ObjectTemplate* enemyLifeBarPrefab() const { return _templates[4]; }
    const StageManagerParamObj* stageManagerParam() const { return _stageManagerParam; }

private:
    void Poll() const;

    mutable bool _loading = true;
    mutable bool _failed = false;
    mutable std::string _missingPath;
    mutable std::array<std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>>, 5> _templateRequests;
    mutable std::unique_ptr<engine::ResourceRequest<StageManagerParamObj>> _paramRequest;
    mutable std::array<const engine::ObjectTemplate*, 5> _templates{};
    mutable const StageManagerParamObj* _stageManagerParam = nullptr;
};

// GoalFTPrefabLoader: before play, loads the wig model of Pom's form for the goal
// figure and the figure's fit effect, and builds one hidden copy of each. The
// stage's initialisation waits for it as one of its resource loaders.
#pragma once

#include <memory>
#include <string>

#include "common/goal_fit_types.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "common/player_type.h"
#include "stage/resource/i_stage_resource_loader.h"

class StageResourceManager;

class GoalFTPrefabLoader final : public IStageResourceLoader {
public:
    static constexpr const char* WIG_PATH = "Game/Prefab/PomjModel/Wig/Wig_";
    static constexpr const char* EFFECT_PATH = "Effect/FX_fit_goal/GoalFitEffect_";

    // The wig for a form on a figure, and the effect of a figure; values outside
    // the enumerations fall back to the Normal wig "Normal_Yoichi" and "yoichi".
    static const char* WigNameOf(PlayerType form, GoalFTType figure);
    static const char* EffectNameOf(GoalFTType figure);

    // Starts both loads and registers with `resManager` (when given).
    GoalFTPrefabLoader(PlayerType form, GoalFTType figure, StageResourceManager* resManager);
    GoalFTPrefabLoader(const GoalFTPrefabLoader&) = delete;
    GoalFTPrefabLoader& operator=(const GoalFTPrefabLoader&) = delete;

    // Builds the two copies once both loads have arrived.
    void Poll();
    bool loading() const override { return _loading; }
    bool failed() const override { return _failed; }

    const std::string& wigPath() const { return _wigPath; }
    const std::string& fitEffectPath() const { return _fitEffectPath; }
    engine::GameObject* wigObj() const { return _wigObj.Get(); }
    engine::GameObject* fitEffectObj() const { return _fitEffectObj.Get(); }

private:
    engine::GameObject* Build(const engine::ObjectTemplate* t, const std::string& path);

    bool _loading = false;
    bool _failed = false;
    std::string _wigPath;
    std::string _fitEffectPath;
    std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> _wigRequest;
    std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> _effectRequest;
    engine::Ref<engine::GameObject> _wigObj;
    engine::Ref<engine::GameObject> _fitEffectObj;
};

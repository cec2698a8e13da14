// ScenarioManager: the manager of a cut-scene scene (Scenario_01_OP …
// Scenario_02_4). It plays the scene's timeline once the scenes are loaded,
// offers the shared skip button, and goes on to the stage map when the
// timeline stops or is skipped. Two static checks decide, once per episode and
// once per stage, whether a cut-scene is due, and record in "scenario.json"
// that it has been offered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/game_scenes.h"
#include "data/ld_util.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/timeline/playable_director.h"
#include "menus/scenario/scenario_common_system.h"

class ScenarioManager : public engine::Component {
public:
    static constexpr const char* _CommonSystemPrefabPath = "Game/Prefab/Scenario/ScenarioCommonSystem";
    static constexpr const char* SAVE_FILE_PATH = "scenario.json";

    // Plays the cut-scene of `scenarioSymbol` (none or an unknown one plays
    // Scenario_01_1) with a black fade and no additive scenes.
    static void LoadScene(const std::optional<std::string>& scenarioSymbol);
    // The scene of a symbol; Scenario_01_1 for none or an unknown one.
    static GameScenes SceneOfSymbol(std::string_view scenarioSymbol);
    // The symbol whose cut-scene a scene plays; none for another scene.
    static std::optional<std::string> SymbolOfScene(GameScenes scene);

    // The opening cut-scene of an episode the first time it is asked about
    // (recorded before it plays); none afterwards, for other episodes and
    // without an episode id (which records nothing).
    static std::optional<std::string> CheckBootEpisodeStartScenario(const std::optional<std::string>& episodeId);
    // Likewise for a stage's clear cut-scene; the key is written for every stage asked about.
    static std::optional<std::string> CheckBootStageClearScenario(const std::string& stageID);
    static LDUtil CreateESUtil();

    // The symbol requested or playing; none when no completion is pending.
    static const std::optional<std::string>& scenarioSymbol() { return _ScenarioSymbol; }
    static void ResetScenarioSymbol() { _ScenarioSymbol.reset(); }

    void Start() override;

    engine::timeline::PlayableDirector* director() const { return _director.Get(); }
    ScenarioCommonSystem* commonSystem() const { return _commonSystem.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_director", _director);
        ar("_mapFadeDuration", _mapFadeDuration);
    }

    engine::Ref<engine::timeline::PlayableDirector> _director;
    // The fade into the stage map when the cut-scene completes.
    float _mapFadeDuration = 0.5f;

private:
    void OnComplete();

    engine::Ref<ScenarioCommonSystem> _commonSystem;
    static inline std::optional<std::string> _ScenarioSymbol;
};

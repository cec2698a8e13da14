// PlayerResourceLoader: fetches, before a stage starts, the templates the player
// builds Pom from for its form: the model, the down model, the burnt-down model,
// the button model and, for a form other than Normal, the form-change effect and
// the Normal model of the change sequence. Six forms also request their sound
// bank, which the stage does not wait for.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "common/player_type.h"
#include "stage/resource/i_stage_resource_loader.h"

class StageResourceManager;

class PlayerResourceLoader final : public IStageResourceLoader {
public:
    static constexpr const char* MODEL_PATH = "Game/Prefab/PomjModel/Model/PomModel_";
    static constexpr const char* DEAD_PATH = "Game/Prefab/PomjModel/Dead/Dead_Heta_";
    static constexpr const char* BUTTON_PATH = "Game/Prefab/PomjModel/Model/PomButtonModel_";
    static constexpr const char* FIRE_DEAD_PATH = "Game/Prefab/PomjModel/Dead/Dead_Heta_CmnFire";
    static constexpr const char* CHANGE_FX_PATH = "Effect/FX_Common/FX_Pom_change";
    static constexpr const char* CHANGE_MODEL_PATH = "Game/Prefab/PomjModel/Model/PomModel_Normal_ForChangeButton";

    struct FormNames {
        const char* model;
        const char* down;
        const char* button;
        const char* soundBank;  // null: none
    };
    // The names of a form; a value outside the forms is Normal.
    static FormNames NamesOf(PlayerType type);
    // The resource paths of a form in slot order (4 for Normal, 6 otherwise).
    static std::vector<std::string> PathsOf(PlayerType type);

    PlayerResourceLoader();
    PlayerResourceLoader(const PlayerResourceLoader&) = delete;
    PlayerResourceLoader& operator=(const PlayerResourceLoader&) = delete;

    // Requests the form's bank and templates and registers with `resManager` (when given).
    void StartLoad(PlayerType type, StageResourceManager* resManager);
    bool loading() const override;
    // A template of the form is missing (named in the development log); the stage leaves.
    bool failed() const override;

    PlayerType pomType() const { return _pomType; }
    // The paths of the issued requests, in slot order, and the requested bank ("" for none).
    const std::vector<std::string>& requestPaths() const { return _requestPaths; }
    const std::string& requestedSoundBank() const { return _requestedSoundBank; }

    const engine::ObjectTemplate* pomPrefab() const { return _mdlPrefab; }
    const engine::ObjectTemplate* pomPrefabForButtonChange() const { return _pomPrefabForButtonChange; }
    const engine::ObjectTemplate* hetariPrefab() const { return _deadHeatariPrefab; }
    const engine::ObjectTemplate* fireDeadPrefab() const { return _pomFireDeadPrefab; }
    const engine::ObjectTemplate* buttonPrefab() const { return _buttonPrefab; }
    const engine::ObjectTemplate* fxPomChangePrefab() const { return _fxPomChangePrefab; }

private:
    void Poll() const;
    void OnResLoad() const;

    mutable const engine::ObjectTemplate* _mdlPrefab = nullptr;
    mutable const engine::ObjectTemplate* _pomPrefabForButtonChange = nullptr;
    mutable const engine::ObjectTemplate* _deadHeatariPrefab = nullptr;
    mutable const engine::ObjectTemplate* _pomFireDeadPrefab = nullptr;
    mutable const engine::ObjectTemplate* _buttonPrefab = nullptr;
    mutable const engine::ObjectTemplate* _fxPomChangePrefab = nullptr;
    PlayerType _pomType = PlayerType::Normal;
    mutable std::vector<std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>>> _requests;
    std::vector<std::string> _requestPaths;
    std::string _requestedSoundBank;
    mutable bool _loading = false;
    mutable bool _failed = false;
};

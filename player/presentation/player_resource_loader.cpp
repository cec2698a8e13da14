/*
 * Turns a form into a list of asset paths, requests them all asynchronously and hands out the
 * resulting templates by slot. StartLoad comes first; afterwards loading() and failed() drive the
 * work, since both poll the requests and the call that finds them all done stores the templates.
 * The getters do not poll, so after a first StartLoad they stay null until one of those two has
 * been called on a finished load. PathsOf and OnResLoad share the slot order and must change
 * together.
 */
#include "player/presentation/player_resource_loader.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/sound/sound_resource_manager.h"
#include "stage/resource/stage_resource_manager.h"

PlayerResourceLoader::FormNames PlayerResourceLoader::NamesOf(PlayerType type) {
    switch (type) {
        case PlayerType::Macho: return {"Macho", "Macho", "Macho", "POM_Macho"};
        case PlayerType::Dash: return {"Dash", "Dash", "Normal", nullptr};
        // A form without an asset of its own names the Normal one: Slow's down path ends in
        // Dead_Heta_Normal.
        case PlayerType::Slow: return {"Slow", "Normal", "Normal", nullptr};
        case PlayerType::Bousui: return {"Bousui", "Normal", "Normal", nullptr};
        case PlayerType::Goumou: return {"Goumou", "Goumou", "Normal", "POM_Gomo"};
        case PlayerType::Biribiri: return {"BiriBiri", "BiriBiri", "Normal", nullptr};
        case PlayerType::Bakuhatsu: return {"Bakuhatsu", "Bakuhatsu", "Normal", "POM_Bomb"};
        case PlayerType::Fuwa: return {"Fuwa", "Fuwa", "Normal", "POM_Fluffy"};
        case PlayerType::Pito: return {"Kutsuke", "Normal", "Normal", "POM_Adhesive"};
        case PlayerType::Biyon: return {"Normal", "Normal", "Normal", "POM_Spring"};
        case PlayerType::Gyuu: return {"Gyu", "Normal", "Normal", nullptr};
        case PlayerType::Maki: return {"Maki", "Normal", "Normal", nullptr};
        default: return {"Normal", "Normal", "Normal", nullptr};
    }
}

std::vector<std::string> PlayerResourceLoader::PathsOf(PlayerType type) {
    const FormNames n = NamesOf(type);
    std::vector<std::string> paths{std::string(MODEL_PATH) + n.model, std::string(DEAD_PATH) + n.down, FIRE_DEAD_PATH,
                                   std::string(BUTTON_PATH) + n.button};
    const int v = static_cast<int>(type);
    // Values outside the forms keep four paths, in step with NamesOf, which gives them the Normal
    // names.
    if (v > static_cast<int>(PlayerType::Normal) && v <= static_cast<int>(PlayerType::Maki)) {
        paths.emplace_back(CHANGE_FX_PATH);
        paths.emplace_back(CHANGE_MODEL_PATH);
    }
    return paths;
}

PlayerResourceLoader::PlayerResourceLoader() = default;

void PlayerResourceLoader::StartLoad(PlayerType type, StageResourceManager* resManager) {
    const int v = static_cast<int>(type);
    // An out-of-range value is replaced before anything uses it, so the number of requests agrees
    // with the test on _pomType in OnResLoad.
    _pomType = v >= 0 && v <= static_cast<int>(PlayerType::Maki) ? type : PlayerType::Normal;
    type = _pomType;
    const FormNames names = NamesOf(type);
    _requestedSoundBank = names.soundBank != nullptr ? names.soundBank : "";
    if (!_requestedSoundBank.empty() && engine::World::Current() != nullptr) {
        // Loaded into the current scene; the stage does not wait for it.
        (void)SoundResourceManager::Instance()->LoadSoundBankAsync(_requestedSoundBank);
    }
    _loading = true;
    _failed = false;
    _requestPaths = PathsOf(type);
    _requests.clear();
    for (const std::string& p : _requestPaths) _requests.push_back(engine::Resources::LoadAsync<engine::ObjectTemplate>(p));
    // Registered last, so a query from the manager finds the requests already issued.
    if (resManager != nullptr) resManager->Register(this);
}

bool PlayerResourceLoader::loading() const {
    Poll();
    return _loading;
}

void PlayerResourceLoader::Poll() const {
    if (!_loading) return;
    for (const auto& r : _requests) {
        // One unfinished request postpones the whole set; templates are never stored in part.
        if (!r->isDone()) return;
    }
    OnResLoad();
}

bool PlayerResourceLoader::failed() const {
    Poll();
    return _failed;
}

void PlayerResourceLoader::OnResLoad() const {
    // Every template is needed: a missing one is named and fails the stage's load.
    for (std::size_t i = 0; i < _requests.size(); ++i) {
        // The loop goes on after a miss, so each missing path is logged, not just the first.
        if (_requests[i]->asset() != nullptr) continue;
        engine::Log::Dev("PlayerResourceLoader: no asset at '" + _requestPaths[i] + "'");
        _failed = true;
    }
    auto at = [this](std::size_t i) { return i < _requests.size() ? _requests[i]->asset() : nullptr; };
    _mdlPrefab = at(0);
    _deadHeatariPrefab = at(1);
    _pomFireDeadPrefab = at(2);
    _buttonPrefab = at(3);
    if (_pomType != PlayerType::Normal) {
        _fxPomChangePrefab = at(4);
        _pomPrefabForButtonChange = at(5);
    }
    // Poll tests this flag first, so OnResLoad runs once for each StartLoad.
    _loading = false;
    _requests.clear();
}

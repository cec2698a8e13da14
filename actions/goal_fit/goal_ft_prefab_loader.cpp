/*
 * Builds two resource paths from a form and a figure, starts both loads in the constructor, and
 * makes one inactive copy of each once Poll finds both requests done. Loading ends only inside
 * Poll, so the owner has to keep calling it while loading() is true. A missing template sets
 * _failed but still ends the loading, leaving that object null.
 */
#include "actions/goal_fit/goal_ft_prefab_loader.h"

#include "engine/core/log.h"
#include "stage/resource/stage_resource_manager.h"

// Only the Normal form looks at the figure: Normal on Sakura gives "Normal_Sakura", while Macho on
// Sakura gives plain "Macho". The result is the tail of an asset path, so Macho loads
// "Game/Prefab/PomjModel/Wig/Wig_Macho". Biyon takes the Normal_Yoichi wig on every figure.
const char* GoalFTPrefabLoader::WigNameOf(PlayerType form, GoalFTType figure) {
    switch (form) {
        case PlayerType::Normal:
            switch (figure) {
                case GoalFTType::Yoichi: return "Normal_Yoichi";
                case GoalFTType::Seiya: return "Normal_Seiya";
                case GoalFTType::Takoyaki: return "Normal_Hachiro";
                case GoalFTType::Musha: return "Normal_Yoichi";
                case GoalFTType::Sakura: return "Normal_Sakura";
                case GoalFTType::Seiya02: return "Normal_Seiya02";
                default: return "Normal_Yoichi";
            }
        case PlayerType::Macho: return "Macho";
        case PlayerType::Dash: return "Dash";
        case PlayerType::Slow: return "Slow";
        case PlayerType::Bousui: return "Bousui";
        case PlayerType::Goumou: return "Goumou";
        case PlayerType::Biribiri: return "BiriBiri";
        case PlayerType::Bakuhatsu: return "Bakuhatsu";
        case PlayerType::Fuwa: return "Fuwa";
        case PlayerType::Pito: return "Kutsuke";
        case PlayerType::Biyon: return "Normal_Yoichi";
        case PlayerType::Gyuu: return "Gyu";
        case PlayerType::Maki: return "Maki";
        default: return "Normal_Yoichi";
    }
}

// Musha shares Yoichi's effect and Seiya02 shares Seiya's, although Seiya02 has a Normal wig of
// its own.
const char* GoalFTPrefabLoader::EffectNameOf(GoalFTType figure) {
    switch (figure) {
        case GoalFTType::Yoichi: return "yoichi";
        case GoalFTType::Seiya: return "seiya";
        case GoalFTType::Takoyaki: return "hachiro";
        case GoalFTType::Musha: return "yoichi";
        case GoalFTType::Sakura: return "sakura";
        case GoalFTType::Seiya02: return "seiya";
        default: return "yoichi";
    }
}

GoalFTPrefabLoader::GoalFTPrefabLoader(PlayerType form, GoalFTType figure, StageResourceManager* resManager)
    : _wigPath(std::string(WIG_PATH) + WigNameOf(form, figure)),
      _fitEffectPath(std::string(EFFECT_PATH) + EffectNameOf(figure)) {
    // Set before Register, so the manager is handed a loader that already reports itself busy.
    _loading = true;
    _wigRequest = engine::Resources::LoadAsync<engine::ObjectTemplate>(_wigPath);
    _effectRequest = engine::Resources::LoadAsync<engine::ObjectTemplate>(_fitEffectPath);
    if (resManager != nullptr) resManager->Register(this);
}

void GoalFTPrefabLoader::Poll() {
    // _loading is tested first because both requests are null once the copies are built; a later
    // call returns here without touching them.
    if (!_loading || !_wigRequest->isDone() || !_effectRequest->isDone()) return;
    _wigObj = engine::Ref<engine::GameObject>(Build(_wigRequest->asset(), _wigPath));
    _fitEffectObj = engine::Ref<engine::GameObject>(Build(_effectRequest->asset(), _fitEffectPath));
    _wigRequest.reset();
    _effectRequest.reset();
    _loading = false;
}

engine::GameObject* GoalFTPrefabLoader::Build(const engine::ObjectTemplate* t, const std::string& path) {
    // The failure is only recorded, so Poll still goes on to build the other copy and finish.
    if (t == nullptr) {
        engine::Log::Dev("GoalFTPrefabLoader: no template '" + path + "'");
        _failed = true;
        return nullptr;
    }
    engine::GameObject* o = engine::Instantiate(*t);
    // The copy stays hidden until the fit activates it.
    if (o != nullptr) o->SetActive(false);
    return o;
}

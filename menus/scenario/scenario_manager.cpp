/*
 * Decides which cut-scene is due, loads its scene and leads on to the stage map. The two check
 * functions record an id in the save file and look up its symbol. LoadScene stores the symbol in
 * the static _ScenarioSymbol, which outlives the scene change, and Start in the new scene wires
 * skipping, playback and stopping to OnComplete. OnComplete uses the symbol up, so one load leads
 * to the map at most once.
 */
#include "menus/scenario/scenario_manager.h"

#include <array>
#include <utility>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/symbol.h"
#include "menus/map/map_ui_manager.h"

namespace {

struct SymbolScene {
    std::string_view symbol;
    GameScenes scene;
};

// Read in both directions, by SceneOfSymbol and SymbolOfScene. Keep the array size equal to the
// number of rows: a larger size would add rows with an empty symbol, and a load without a symbol
// would match those before reaching its fallback.
constexpr std::array<SymbolScene, 11> kScenes{{
    {Symbol::Scenario::Park_Op, GameScenes::Scenario_01_OP},
    {Symbol::Scenario::Park_Ed, GameScenes::Scenario_01_ED},
    {Symbol::Scenario::Park_01_1, GameScenes::Scenario_01_1},
    {Symbol::Scenario::Park_01_2, GameScenes::Scenario_01_2},
    {Symbol::Scenario::Park_01_3, GameScenes::Scenario_01_3},
    {Symbol::Scenario::Shop_Op, GameScenes::Scenario_02_OP},
    {Symbol::Scenario::Shop_Ed, GameScenes::Scenario_02_ED},
    {Symbol::Scenario::Shop_01, GameScenes::Scenario_02_1},
    {Symbol::Scenario::Shop_02, GameScenes::Scenario_02_2},
    {Symbol::Scenario::Shop_03, GameScenes::Scenario_02_3},
    {Symbol::Scenario::Shop_04, GameScenes::Scenario_02_4},
}};

// OnComplete also reads this table backwards, from symbol to episode, so each symbol should appear
// only once.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kEpisodeStart{{
    {"episode1", Symbol::Scenario::Park_Op},
    {"episode2", Symbol::Scenario::Shop_Op},
}};

// Stages that are not listed have no clear cut-scene; for example "ep1_stage2" yields none.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kStageClear{{
    {"ep1_stage0", Symbol::Scenario::Park_01_1},
    {"ep1_stage1", Symbol::Scenario::Park_01_2},
    {"ep1_stage4", Symbol::Scenario::Park_01_3},
    {"ep1_stage9", Symbol::Scenario::Park_Ed},
    {"ep2_stage0", Symbol::Scenario::Shop_01},
    {"ep2_stage1", Symbol::Scenario::Shop_02},
    {"ep2_stage7", Symbol::Scenario::Shop_03},
    {"ep2_stage9", Symbol::Scenario::Shop_Ed},
}};

// Returns an owned copy of the first matching value, or none when the key is not in the table.
template <std::size_t N>
std::optional<std::string> Lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                                  std::string_view key) {
    for (const auto& [k, v] : table) {
        if (k == key) return std::string(v);
    }
    return std::nullopt;
}

// Records `id` the first time: true when it had not been recorded yet.
bool RecordOnce(const std::string& id) {
    LDUtil util = ScenarioManager::CreateESUtil();
    // Only the presence of the key counts, not the value stored under it.
    if (util.ExistKey(id)) return false;
    // A failed write is logged and the result is still true: the cut-scene plays now, and may be
    // offered again later because nothing was recorded.
    if (!util.SaveValue<bool>(id, true)) {
        engine::Log::Dev("ScenarioManager: could not record '" + id + "' in " + util.filePath());
    }
    return true;
}

}  // namespace

GameScenes ScenarioManager::SceneOfSymbol(std::string_view scenarioSymbol) {
    for (const SymbolScene& s : kScenes) {
        if (s.symbol == scenarioSymbol) return s.scene;
    }
    return GameScenes::Scenario_01_1;
}

std::optional<std::string> ScenarioManager::SymbolOfScene(GameScenes scene) {
    for (const SymbolScene& s : kScenes) {
        if (s.scene == scene) return std::string(s.symbol);
    }
    return std::nullopt;
}

void ScenarioManager::LoadScene(const std::optional<std::string>& scenarioSymbol) {
    const GameScenes scene = SceneOfSymbol(scenarioSymbol.value_or(std::string()));
    // Stored as requested, even when the symbol is unknown and the fallback scene is loaded. It
    // has to be set here because the manager in the new scene reads it on completion.
    _ScenarioSymbol = scenarioSymbol;
    engine::Trace::Write("scenario",
                         "load " + scenarioSymbol.value_or("(none)") + " as " + std::string(ToSceneName(scene)));
    SceneLoader::LoadScene(scene, nullptr, std::nullopt, false, engine::Color::black());
}

LDUtil ScenarioManager::CreateESUtil() { return LDUtil(SAVE_FILE_PATH); }

std::optional<std::string> ScenarioManager::CheckBootEpisodeStartScenario(const std::optional<std::string>& episodeId) {
    if (!episodeId || episodeId->empty()) return std::nullopt;
    // Recording comes before the lookup, so an episode without an opening gets its key too. The
    // first call with "episode1" writes the key and returns Park_Op; the second finds the key and
    // returns none.
    if (!RecordOnce(*episodeId)) return std::nullopt;
    return Lookup(kEpisodeStart, *episodeId);
}

std::optional<std::string> ScenarioManager::CheckBootStageClearScenario(const std::string& stageID) {
    if (stageID.empty()) return std::nullopt;
    // Stage ids share one file with the episode ids, so the two kinds must never use the same
    // name. The first "ep2_stage9" gives Shop_Ed, later ones none.
    if (!RecordOnce(stageID)) return std::nullopt;
    return Lookup(kStageClear, stageID);
}

void ScenarioManager::Start() {
    FoundationSystem::CreateInstance();
    auto& bag = disposables();
    const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(_CommonSystemPrefabPath);
    engine::GameObject* common =
        prefab != nullptr ? engine::Instantiate(*prefab, engine::Vector3{}, engine::Quaternion::identity()) : nullptr;
    if (common != nullptr) {
        common->SetActive(true);
        _commonSystem = engine::Ref<ScenarioCommonSystem>(common->GetComponent<ScenarioCommonSystem>());
    }
    if (ScenarioCommonSystem* system = _commonSystem.Get()) {
        // First makes repeated presses count as a single skip.
        system->onPressSkip()
            .First()
            .Subscribe([this](engine::rx::Unit) {
                engine::Trace::Write("scenario", "skip");
                OnComplete();
            })
            .AddTo(bag);
    } else {
        engine::Log::Dev(std::string("ScenarioManager: no ScenarioCommonSystem in '") + _CommonSystemPrefabPath +
                         "'; the cut-scene has no skip button");
    }
    // Playback waits until the scenes are loaded, and only then is the fade opened.
    SceneLoader::OnScenesLoaded()
        .First()
        .Subscribe([this](engine::rx::Unit) {
            engine::timeline::PlayableDirector* d = _director.Get();
            // A missing director or a refused Play is only logged. The fade still opens, which
            // leaves the skip button as the way on.
            if (d == nullptr || !d->Play()) {
                engine::Log::Dev("ScenarioManager '" + gameObject().name() + "': the cut-scene cannot play");
            }
            SceneLoader::Open();
        })
        .AddTo(bag);
    if (engine::timeline::PlayableDirector* d = _director.Get()) {
        // A skip and a stop may both arrive. Whichever comes second finds the symbol already
        // cleared and does nothing.
        d->onStopped().Subscribe([this](engine::rx::Unit) { OnComplete(); }).AddTo(bag);
    }
}

void ScenarioManager::OnComplete() {
    // Without a pending symbol nothing is loaded. This also covers a scene that was started
    // without one.
    if (!_ScenarioSymbol || _ScenarioSymbol->empty()) return;
    std::optional<std::string> episode;
    // Only opening cut-scenes lead back to an episode: Park_Op gives "episode1", while Park_01_1
    // is not in the table and the map is loaded without an episode id.
    for (const auto& [id, symbol] : kEpisodeStart) {
        if (symbol == *_ScenarioSymbol) episode = std::string(id);
    }
    engine::Trace::Write("scenario", "complete " + *_ScenarioSymbol + ", stage map of " + episode.value_or("(none)"));
    // Cleared first: the map's load may request another cut-scene.
    _ScenarioSymbol.reset();
    MapUIManager::LoadScene(_mapFadeDuration, episode);
}

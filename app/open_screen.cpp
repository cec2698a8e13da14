/*
 * Checks a scene and form name given on the command line, and opens that screen when the logo is
 * left. ResolveOpenScreen runs before the boot: it compares the name with the plain screens, the
 * cut-scenes and the stage records read from the KIV top's scene file, and fills an OpenScreen.
 * InstallOpenScreen keeps that choice in a static and registers Open as the logo's leave action.
 * Open later calls the matching scene loader, building boot information first for a stage. If that
 * fails, it sets a flag and asks the platform to quit, and OpenScreenFailed reports the flag
 * afterwards.
 */
#include "app/open_screen.h"

#include <array>
#include <cstdio>

#include "data/master/master_data_sources.h"
#include "data/model/area_data_base_model.h"
#include "common/i_backend.h"
#include "data/root/larder_data_base.h"
#include "data/master/mst_button_level_param_data.h"
#include "data/master/mst_common_item_data.h"
#include "data/model/user_status_data_base_model.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/logo_ui_manager.h"
#include "foundation/startup/ui_manager.h"
#include "menus/home/home_ui_manager.h"
#include "menus/kiv_top/kiv_top_base_ui_data_model.h"
#include "menus/kiv_top/kiv_top_ui_presenter.h"
#include "menus/kiv_top_ui_manager.h"
#include "menus/scenario/scenario_manager.h"
#include "menus/thankyou_for_playing_ui_manager.h"
#include "minigames/ahoge/mini_game_ahoge.h"
#include "menus/map/map_ui_manager.h"
#include "menus/map_select/map_select_ui_manager.h"
#include "menus/toy/toy_ui_manager.h"
#include "menus/button/button_ui_manager.h"
#include "foundation/symbol.h"
#include "minigames/jump/minigame_jump_scene_manager.h"
#include "minigames/kematome/mini_game_kematome_manager.h"
#include "minigames/rocket/mini_game_rocket_manager.h"
#include "player/pom_form_button_param_table.h"
#include "stage/manager/stage_manager.h"

namespace {

// The position is the PlayerType value: "Dash" at index 2 stands for PlayerType 2. Both lookups
// below cast between the two, so the order must follow the enum.
constexpr std::array<std::string_view, 13> kFormNames = {
    "Normal", "Macho", "Dash", "Slow", "Bousui", "Goumou", "Biribiri",
    "Bakuhatsu", "Fuwa", "Pito", "Biyon", "Gyuu", "Maki",
};

// The screens opened without boot information.
constexpr std::array<GameScenes, 11> kScreens = {GameScenes::KIV_TopUIManager, GameScenes::KIV_ThankyouforPlayingUI,
                                                 GameScenes::MiniGameJump, GameScenes::HomeUIManager,
                                                 GameScenes::MiniGameRocket, GameScenes::MiniGameKematome,
                                                 GameScenes::MiniGameAhoge, GameScenes::MapSelectUIManager,
                                                 GameScenes::MapUIManager, GameScenes::ToyUIManager,
                                                 GameScenes::ButtonUIManager};

struct StageRecord {
    GameScenes scene;
    std::string episodeId;
    std::string stageId;
};

// Every stage button's record in `node` (a scene file): the KIV top's game
// buttons name their stage scene, episode and stage.
void CollectStageRecords(const engine::Json& node, std::vector<StageRecord>& out) {
    // Walks the whole tree depth first, since the buttons can sit at different depths. Records are
    // added in file order, which matters because the first record of a scene is the one used.
    if (node.is_array()) {
        for (const engine::Json& child : node) CollectStageRecords(child, out);
        return;
    }
    if (!node.is_object()) return;
    auto type = node.find("type");
    auto fields = node.find("fields");
    if (type != node.end() && *type == "KIV_TopGameButtonManager" && fields != node.end() && fields->is_object()) {
        for (const engine::Json& data : fields->value("_data", engine::Json::array())) {
            if (!data.is_object()) continue;
            // An entry whose scene name is not recognised is passed over, and the other entries of
            // the same button are still read.
            const auto scene = KIV_TopUIPresenter::ParseSceneIgnoreCase(data.value("_scene", std::string()));
            if (!scene) continue;
            out.push_back({*scene, data.value("_episodeId", std::string()), data.value("_stageId", std::string())});
        }
    }
    // Goes on into the children even after this object gave records, because more objects may be
    // nested in it. Plain values are left out, as they cannot hold a button.
    for (const auto& [key, child] : node.items()) {
        if (child.is_structured()) CollectStageRecords(child, out);
    }
}

std::vector<StageRecord> StageRecords() {
    std::vector<StageRecord> out;
    const std::string path = engine::SceneManager::ScenePath(std::string(ToSceneName(GameScenes::KIV_TopBaseUI)));
    // If the scene file cannot be loaded, the fixed records below remain, so those stages can
    // still be chosen. The buttons' records go in first and therefore win over a fixed record for
    // the same scene.
    if (const engine::Json* scene = engine::Resources::LoadJson(path)) CollectStageRecords(*scene, out);
    // No button leads to the boss stage: it plays the demo episode's boss stage record.
    out.push_back({GameScenes::StageMap02_Boss, "episodeKIVDemo", "zub_demo_03"});
    // Nor to the gimmick road (every field gimmick in a row, a dark cave at its end), opened for play-testing
    // with the first stage's record; it has no goal.
    out.push_back({GameScenes::StageMap01_00, "episodeKIVRelease", "zub_release_01"});
    // The demo episode's regular stages, which no button shows either.
    out.push_back({GameScenes::StageMap01_07EX, "episodeKIVDemo", "zub_demo_01"});
    out.push_back({GameScenes::StageMap02_06EX, "episodeKIVDemo", "zub_demo_02"});
    return out;
}

// The change buttons the master data has level parameters for: a form without
// them would start with zero speeds and rates.
bool HasLevelParameters(PlayerType form) {
    ScriptableMasterButtonLevelParamDataBase source;
    bool found = false;
    // Subscribed before the query is sent, so the answer is not missed. The result is read right
    // after the call, so this counts on the answer arriving during the query. An answer that comes
    // later, or a failed one, counts as no parameters.
    engine::rx::Subscription sub = source.onCompleteQueryGetMstButtonLevelParamData().Subscribe(
        [&](const DBTaskResult<const MstButtonLevelParamData*>& r) {
            found = r.result.isSuccess() && r.resultData != nullptr &&
                    r.resultData->ExistData(MstCommonItemData::ToButtonId(form));
        });
    source.QueryGetMstButtonLevelParamData();
    return found;
}

// A form's starting stats from the form table, for a form the master data gives no level parameters.
bool FormTableStats(PlayerType form, PomButtonParam& out) {
    // False both when the table cannot be loaded and when it has no entry for the form.
    const auto* table = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
    return table != nullptr && table->TryGet(form, out);
}

// The one chosen screen, kept between InstallOpenScreen before the boot and Open at the end of the
// logo. Open takes no screen argument, so it has to find it here.
OpenScreen& Requested() {
    static OpenScreen screen;
    return screen;
}

// Goes from false to true and is never set back.
bool& Failed() {
    static bool failed = false;
    return failed;
}

// Reports on stderr and in the trace, then asks the platform to quit so that the main loop ends
// instead of waiting on the logo. It does not throw, so the caller must return by itself.
void Fail(const std::string& why) {
    Failed() = true;
    std::fprintf(stderr, "pom: --open %s: %s\n", std::string(ToSceneName(Requested().scene)).c_str(), why.c_str());
    engine::Trace::Write("open", "failed: " + why);
    if (engine::IPlatform* platform = engine::Platform::Current()) platform->Quit();
}

// The boot information the KIV top builds for a stage button, with `screen`'s
// form equipped the way its form toggle equips one (in memory only).
std::unique_ptr<StageBootInfo> BuildStageBootInfo(const OpenScreen& screen) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    // A temporary object to carry the model component, since the KIV top itself is not opened. It
    // is destroyed below, once the model and its status are no longer needed.
    engine::GameObject* holder = world->CreateGameObject("OpenScreenDataModel");
    auto* model = holder->AddComponent<KIV_TopBaseUIDataModel>();
    model->Initialize();  // the backend has reported: replayed at once
    // A stage of an episode no button shows (the boss stage's demo episode) gets its model now.
    if (IBackend* backend = FoundationSystem::IsAlive() ? FoundationSystem::Instance()->backend() : nullptr) {
        IDataBase* db = IDataBase::From(backend->dbSys());
        // Has to come before CreateEpisodeModel, which asks for the same episode. Skipped when the
        // foundation system, its backend or the area model is not there.
        if (db != nullptr && db->areaModel() != nullptr) db->areaModel()->AddInactiveEpisodeModel(screen.episodeId);
    }
    model->CreateEpisodeModel(screen.episodeId);
    std::unique_ptr<StageBootInfo> boot;
    if (UserStatusDataBaseModel* status = model->statusModel()) {
        // The form is equipped before the boot information is made from the same model, so that
        // the information reflects it. Without a status model boot stays null, and Open reports
        // the failure.
        status->AddTransactionUpdateEquipmentChangeButton(MstCommonItemData::ToButtonId(screen.form));
        boot = model->CreateStageBootInfo(screen.episodeId, screen.stageId);
    }
    world->Destroy(holder);
    // A form without level parameters plays with its starting stats (checked when the option was read).
    if (boot != nullptr && !HasLevelParameters(screen.form)) {
        PomButtonParam stats;
        // With stats from neither source the boot information is dropped and null returned, so the
        // stage is not started. Otherwise the form and its table stats are set on the finished
        // boot information.
        if (!FormTableStats(screen.form, stats)) return nullptr;
        boot->SetPomType(screen.form);
        boot->SetButtonParam(stats);
    }
    return boot;
}

// Tries three kinds of screen in turn: the plain ones in the switch, each of which returns, then
// cut-scenes, then stages. A plain screen added to kScreens also needs a case here, or it would
// fall through and be treated as a stage. The trace line is written before the load call.
void Open(float fadeDuration, engine::Color fadeColor) {
    const OpenScreen& screen = Requested();
    const std::string name(ToSceneName(screen.scene));
    switch (screen.scene) {
        case GameScenes::KIV_TopUIManager:
            engine::Trace::Write("open", name);
            KIV_TopUIManager::LoadScene(fadeDuration, fadeColor);
            return;
        case GameScenes::KIV_ThankyouforPlayingUI:
            engine::Trace::Write("open", name);
            ThankyouForPlayingUIManager::LoadScene(fadeDuration);
            return;
        case GameScenes::MiniGameJump:
            engine::Trace::Write("open", name);
            MinigameJumpSceneManager::LoadScene();
            return;
        case GameScenes::HomeUIManager: {
            // As the menus leave for home: their fade-out time, in black.
            engine::Trace::Write("open", name);
            // The parameters may be missing; the fade time handed over by the logo is used then.
            const UICommonParam* param = UIManager::param();
            HomeUIManager::LoadScene(param != nullptr ? param->fadeOutTime() : fadeDuration,
                                     engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
            return;
        }
        case GameScenes::MiniGameRocket:
            engine::Trace::Write("open", name);
            MiniGameRocketManager::LoadScene();
            return;
        case GameScenes::MiniGameKematome:
            engine::Trace::Write("open", name);
            MiniGameKematomeManager::LoadScene();
            return;
        case GameScenes::MiniGameAhoge:
            engine::Trace::Write("open", name);
            MiniGameAhogeSceneManager::LoadScene();
            return;
        case GameScenes::MapSelectUIManager:
            engine::Trace::Write("open", name);
            MapSelectUIManager::LoadScene();
            return;
        case GameScenes::MapUIManager:
            // The map is opened for an episode, and the option has no way to name one, so the
            // release episode is fixed here.
            engine::Trace::Write("open", name + ", " + std::string(Symbol::Episode::KIVRelease));
            MapUIManager::LoadScene(fadeDuration, std::string(Symbol::Episode::KIVRelease));
            return;
        case GameScenes::ToyUIManager:
            engine::Trace::Write("open", name);
            ToyUIManager::LoadScene(fadeDuration);
            return;
        case GameScenes::ButtonUIManager:
            engine::Trace::Write("open", name);
            ButtonUIManager::LoadScene(fadeDuration);
            return;
        default: break;
    }
    // Asked before the stage path, so a scene with a cut-scene symbol opens as a cut-scene even if
    // a stage record names it too.
    if (std::optional<std::string> symbol = ScenarioManager::SymbolOfScene(screen.scene)) {
        engine::Trace::Write("open", name + ", cut-scene " + *symbol);
        ScenarioManager::LoadScene(symbol);
        return;
    }
    std::unique_ptr<StageBootInfo> boot = BuildStageBootInfo(screen);
    if (boot == nullptr) {
        // No scene is loaded in this case. The message names the episode and stage, since the
        // scene name is already added by Fail.
        Fail("no boot information for " + screen.episodeId + "/" + screen.stageId + " (see the development log)");
        return;
    }
    engine::Trace::Write("open", name + ", form " + std::string(PlayerTypeName(screen.form)) +
                                     (HasLevelParameters(screen.form) ? "" : " (starting stats)") + ", " +
                                     screen.episodeId + "/" + screen.stageId);
    // As the KIV top does before a stage starts.
    if (engine::IPlatform* platform = engine::Platform::Current()) platform->SetMultiTouchEnabled(true);
    StageManager::LoadScene(std::move(boot), screen.scene);
}

}  // namespace

// The match is exact, including case: "Dash" gives PlayerType 2, "dash" gives nothing.
std::optional<PlayerType> ParsePlayerTypeName(std::string_view name) {
    for (std::size_t i = 0; i < kFormNames.size(); ++i) {
        if (kFormNames[i] == name) return static_cast<PlayerType>(i);
    }
    return std::nullopt;
}

// A value outside the table gives "?" instead of reading past its end; a negative one turns into a
// huge index and is caught by the same test. The view points at string literals, so it stays
// valid.
std::string_view PlayerTypeName(PlayerType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kFormNames.size() ? kFormNames[i] : std::string_view("?");
}

// Needs the asset root to be set, as it reads a scene file and the form data. On false, error
// holds the text to show, and out may already carry the scene, so it should be used only after
// true.
bool ResolveOpenScreen(const std::string& sceneName, const std::string& formName, OpenScreen& out,
                       std::string& error) {
    const std::vector<StageRecord> stages = StageRecords();
    std::string known;
    for (GameScenes s : kScreens) known += " " + std::string(ToSceneName(s));
    // Tries each enum value from 0 up, so the cut-scenes come from ScenarioManager and need no
    // list of their own here.
    for (int i = 0; i < kGameScenesCount; ++i) {
        if (ScenarioManager::SymbolOfScene(static_cast<GameScenes>(i))) {
            known += " " + std::string(ToSceneName(static_cast<GameScenes>(i)));
        }
    }
    for (const StageRecord& r : stages) known += " " + std::string(ToSceneName(r.scene));

    const std::optional<GameScenes> scene = ParseGameScenes(sceneName);
    const StageRecord* stage = nullptr;
    bool screen = false;
    if (scene) {
        for (GameScenes s : kScreens) screen = screen || s == *scene;
        screen = screen || ScenarioManager::SymbolOfScene(*scene).has_value();
        for (const StageRecord& r : stages) {
            // Keeps the first record when several buttons lead to the same scene, so their other
            // episodes and stages cannot be reached by scene name alone.
            if (r.scene == *scene && stage == nullptr) stage = &r;
        }
    }
    // Separates a real scene that cannot be opened this way from a name that does not exist; both
    // messages list what can be opened. Past this point scene holds a value, because screen and
    // stage are set only when it does.
    if (!screen && stage == nullptr) {
        error = (scene ? "--open cannot open " : "--open: no scene named ") + ("'" + sceneName + "'") +
                "; it opens:" + known;
        return false;
    }
    // Starts from the defaults, so without --form the form is the one OpenScreen begins with.
    out = OpenScreen{};
    out.scene = *scene;
    if (!formName.empty()) {
        if (stage == nullptr) {
            error = "--form chooses the form of a stage; " + sceneName + " is no stage";
            return false;
        }
        const std::optional<PlayerType> form = ParsePlayerTypeName(formName);
        if (!form) {
            std::string forms;
            for (std::string_view f : kFormNames) forms += " " + std::string(f);
            error = "--form: no form named '" + formName + "'; the forms:" + forms;
            return false;
        }
        PomButtonParam stats;
        // Either source is enough, and they are asked in the same order as when the boot
        // information is built, so a form accepted here should find its stats there. stats just
        // receives the table's answer and is not used further.
        if (!HasLevelParameters(*form) && !FormTableStats(*form, stats)) {
            std::string playable;
            for (std::size_t i = 0; i < kFormNames.size(); ++i) {
                // Applies the same test to each form, so the message offers only names that would
                // be accepted.
                if (HasLevelParameters(static_cast<PlayerType>(i)) || FormTableStats(static_cast<PlayerType>(i), stats))
                    playable += " " + std::string(kFormNames[i]);
            }
            error = "--form " + formName + ": neither the master data's level parameters for " +
                    MstCommonItemData::ToButtonId(*form) + " nor " + PomFormButtonParamTable::ASSET_PATH +
                    " give its stats (Pom would not move); forms with stats:" + playable;
            return false;
        }
        out.form = *form;
    }
    if (stage != nullptr) {
        out.episodeId = stage->episodeId;
        out.stageId = stage->stageId;
    }
    return true;
}

void InstallOpenScreen(const OpenScreen& screen) {
    // Stored before the action is registered, so Open cannot run without its screen. The call has
    // to come before the logo is left; main makes it before the boot.
    Requested() = screen;
    LogoUIManager::SetLeaveAction(&Open);
}

// False as long as Open has not failed, which includes runs without the option. The answer is
// final only once the frames have been run.
bool OpenScreenFailed() { return Failed(); }

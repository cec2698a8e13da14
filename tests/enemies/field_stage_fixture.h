// The enemy test stage (assets/Test/Scenes/EnemyStage.json: a long floor from
// x = -20 to 200) run headless with the real player, the real stage managers, the
// enemy master data and the damage tables; sounds are recorded, trace lines kept,
// log lines captured. Start boots the stage to its Game state with the chosen form.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/subscription.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"

namespace field_stage_test {

class FieldStageFixture : public ::testing::Test {
protected:
    static constexpr const char* kEpisode = "episodeKIVRelease";

    // `name` names the stage's scratch copy and folders.
    explicit FieldStageFixture(const std::string& name) : _name(name), _stage(("pom-" + name).c_str()) {}

    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        InstallAnimatorControllerLoader();
        _stage.Open(stage_test::AssetCopy(_name + "_stage", {{"Scenes/StageMap01_00.json",
                                                             stage_test::ShippedAsset("Test/Scenes/EnemyStage.json")}}),
                    /*installPlatform=*/true);
        world = _stage.world();
        WorldAudio::Of(*world).SetSink(&sink);
        SoundResourceManager::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
        const auto* asset = engine::Resources::Load<ScriptableMasterEnemyData>("KIVDatabase/MstEnemyData");
        ASSERT_NE(asset, nullptr);
        _master = std::make_unique<MstEnemyData>(asset->enemyDict);
        EnemyStage::Of(*world).SetEnemyMaster(_master.get());
        engine::Trace::SetSink([this](std::string_view line) { traces.emplace_back(line); });
    }
    void TearDown() override {
        engine::Trace::SetSink(nullptr);
        _subs.Clear();
        _stage.Close();
        world = nullptr;
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return _stage.RunUntil(pred, maxFrames);
    }

    // Boots stage 1's record in `form` (with `life` instead of the form's life when
    // above 0) and runs until Pom is in his Normal state; null when the stage does
    // not reach Game. Damage and enemy-down events are recorded from then on.
    Player* Start(PlayerType form = PlayerType::Normal, int life = 0) {
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        PomButtonParam b;
        EXPECT_TRUE(forms != nullptr && forms->TryGet(form, b));
        if (life > 0) {
            b = PomButtonParam(life, b.power(), b.defence(), b.normalMoveSpdRate(), b.jumpMoveSpdRate(), b.happyRate(),
                               b.kaneeRate(), b.specialActionRate());
        }
        const bool inGame = _stage.BootToGame(std::make_unique<StageBootInfo>(
            form, b, kEpisode, "stage01", 0, nullptr, nullptr, GameScenes::MapBaseUI, std::nullopt));
        EXPECT_TRUE(inGame);
        if (!inGame) return nullptr;
        player = world->FindObjectOfType<Player>();
        hub = StageManager::Instance()->gameEvent();
        _subs.Add(hub->onDamage().Subscribe([this](const DamageEvent& e) { damages.push_back(e); }));
        _subs.Add(hub->onDownEnemy().Subscribe([this](IEnemy* e) { enemyDowns.push_back(e); }));
        EXPECT_TRUE(RunUntil([this] { return player->state() == Player::OwnerState::Normal; }));
        return player;
    }

    const MstEnemyData& master() const { return *_master; }

    // A copy of the template at `at`, its components created but not yet started:
    // tuning set now is read on its first frame.
    template <class T>
    T* Make(const std::string& path, engine::Vector2 at) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, {at.x, at.y, 0.0f}, engine::Quaternion::identity());
        T* c = o->GetComponentInChildren<T>();
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    // The same, started.
    template <class T>
    T* Place(const std::string& path, engine::Vector2 at) {
        T* c = Make<T>(path, at);
        world->Tick();  // its Start
        return c;
    }
    // Pom at (x, y) (he runs on from there this frame).
    void PutPom(float x, float y = 0.001f) {
        player->SetPosition({x, y});
        world->Tick();
    }
    // The ids of the sounds played (heard, silent or missing), in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> ids;
        for (const auto& e : sink.events()) {
            if (e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent || e.op == engine::AudioOp::Missing) {
                ids.push_back(e.id);
            }
        }
        return ids;
    }
    int Count(const std::string& id) const {
        const auto s = Sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), id));
    }
    bool Traced(const std::string& text) const {
        return std::any_of(traces.begin(), traces.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    engine::RecordingAudioSink sink;  // outlives the world
    engine::ScopedLogCapture logs;
    engine::World* world = nullptr;
    Player* player = nullptr;
    GameEventDispatcher* hub = nullptr;
    std::vector<DamageEvent> damages;
    std::vector<IEnemy*> enemyDowns;
    std::vector<std::string> traces;

private:
    std::string _name;
    stage_test::HeadlessStage _stage;
    std::unique_ptr<MstEnemyData> _master;
    engine::rx::DisposeBag _subs;
};

}  // namespace field_stage_test

// The demo episode played through its stage map with the real managers and data
// root: its area is inactive as shipped, so the episode select leaves it out; made
// active in this process, its map opens each stage from its button, the real
// player runs the stage to its result (a pilot presses where a player would), and
// the result's tap leads back to the KIV top with the stage's clear saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/model/area_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "enemies/boss/enemy_boss_crab.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "engine/physics/collider_2d.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/startup/foundation_system.h"
#include "menus/kiv_data.h"
#include "menus/map/map_base_ui_view.h"
#include "menus/map/map_contents_views.h"
#include "menus/map/map_ui_manager.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"
#include "tests/menus/map_screen_fixture.h"

namespace {

using map_test::MapScreenFixture;

constexpr const char* kDemo = "episodeKIVDemo";

// What the pilot meets, from the stage scene's own objects, and how far ahead it acts.
struct Obstacle {
    enum class Kind { Pit, Enemy, Step, Shot, Hook, Pole, GuruGuru };
    float x = 0.0f;
    Kind kind = Kind::Pit;
};

float Lead(Obstacle::Kind k) {
    switch (k) {
        case Obstacle::Kind::Pit: return 0.9f;
        case Obstacle::Kind::Enemy: return 2.6f;
        case Obstacle::Kind::Step: return 1.2f;
        case Obstacle::Kind::Shot: return 3.2f;
        case Obstacle::Kind::Hook: return 5.5f;
        case Obstacle::Kind::Pole:
        case Obstacle::Kind::GuruGuru: return 4.5f;
    }
    return 0.0f;
}

bool IsJump(Obstacle::Kind k) {
    return k == Obstacle::Kind::Pit || k == Obstacle::Kind::Enemy || k == Obstacle::Kind::Step;
}

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

class DemoEpisodeRoadTest : public MapScreenFixture {
protected:
    void SetUp() override {
        MapScreenFixture::SetUp();
        // The start-up hooks a stage run needs besides the menus' own.
        SoundResourceManager::OnGameStart();
        KIVData::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
    }

    AreaDataBaseModel* area() const {
        return IDataBase::From(FoundationSystem::Instance()->backend()->dbSys())->areaModel();
    }
    MapUIManager* OpenDemoMap() {
        MapUIManager::LoadScene(0.1f, std::string(kDemo));
        EXPECT_TRUE(Settle());
        MapUIManager* m = _world->FindObjectOfType<MapUIManager>();
        return m != nullptr && m->entered() ? m : nullptr;
    }
    MapStageButtonManager* buttons() const {
        return _world->FindObjectOfType<MapUIManager>()
            ->viewList()
            .baseView.Get()
            ->episodeManager()
            ->stageButtonManager();
    }
    const MapStageButtonManager::Data* Entry(const std::string& stageId) const {
        for (const auto& d : buttons()->datas()) {
            if (d._stageId == stageId) return &d;
        }
        return nullptr;
    }
    StageManager* stage() const { return _world->FindObjectOfType<StageManager>(); }
    bool InState(StageManager::OwnerState s) const {
        StageManager* m = stage();
        return m != nullptr && m->hasOwnerState() && m->ownerState() == s && !SceneLoader::IsTransitionRunning();
    }

    // Taps the stage's button and the ready page's start, then waits for play.
    bool StartFromMap(const std::string& stageId) {
        const MapStageButtonManager::Data* d = Entry(stageId);
        if (d == nullptr || d->_button.Get() == nullptr) return false;
        Tap(d->_button.Get()->gameObject());
        Settle();
        MapContentsReadyUIView* ready = _world->FindObjectOfType<MapUIManager>()->viewList().readyView.Get();
        if (ready == nullptr || !ready->isShown()) return false;
        ready->_startButton.Get()->Press();
        return RunUntil([this] { return InState(StageManager::OwnerState::Game); }, 900);
    }

    // The pilot's touches, by frame.
    struct Touch {
        int frame;
        int finger;
        engine::Vector2 at;
        bool down;
    };
    void TapLater(int frame, int finger, engine::Vector2 at, int hold) {
        _touches.push_back({frame, finger, at, true});
        _touches.push_back({frame + hold, finger, at, false});
    }
    engine::Vector2 JumpHalf() const {
        return {0.78f * static_cast<float>(_platform->screenWidth()),
                0.37f * static_cast<float>(_platform->screenHeight())};
    }
    engine::Vector2 ShotHalf(float v) const {
        return {0.21f * static_cast<float>(_platform->screenWidth()),
                v * static_cast<float>(_platform->screenHeight())};
    }

    std::vector<Obstacle> Obstacles() const {
        std::vector<Obstacle> out;
        for (engine::GameObject* o : _world->activeScene()->rootObjects()) {
            const std::string& n = o->name();
            const engine::Vector3 p = o->transform().position();
            const auto* box = o->GetComponent<engine::BoxCollider2D>();
            const float left = box != nullptr ? box->bounds().min.x : p.x;
            if (StartsWith(n, "EventSwitchGameOver") || StartsWith(n, "Pond")) {
                out.push_back({left, Obstacle::Kind::Pit});
            } else if (o->tag() == "Enemy" && p.y < 1.0f) {
                out.push_back({p.x, Obstacle::Kind::Enemy});
            } else if (StartsWith(n, "Ground") && box != nullptr && box->bounds().max.y > 0.5f) {
                out.push_back({left, Obstacle::Kind::Step});
            } else if (StartsWith(n, "ShotTarget") || StartsWith(n, "ST_")) {
                out.push_back({p.x, Obstacle::Kind::Shot});
            } else if (StartsWith(n, "KenobashiHook")) {
                out.push_back({p.x, Obstacle::Kind::Hook});
            } else if (StartsWith(n, "KenobashiPole")) {
                out.push_back({p.x, Obstacle::Kind::Pole});
            } else if (StartsWith(n, "GuruGuruPole")) {
                out.push_back({p.x, Obstacle::Kind::GuruGuru});
            }
        }
        std::sort(out.begin(), out.end(), [](const Obstacle& a, const Obstacle& b) { return a.x < b.x; });
        return out;
    }

    // Runs the stage to its result: jumps before pits, enemies on the ground and
    // steps, shots at the targets, the hair line at hooks and poles (and the jump
    // that leaves the circling pole). False when the run ends otherwise.
    bool PlayToResult() {
        Player* player = _world->FindObjectOfType<Player>();
        if (player == nullptr) return false;
        const std::vector<Obstacle> obstacles = Obstacles();
        std::size_t next = 0;
        int frame = 0;
        int lastJump = -1000;
        int lastTap = -1000;
        _touches.clear();
        for (; frame < 6000; ++frame) {
            if (InState(StageManager::OwnerState::Result)) return true;
            if (stage() == nullptr) return false;  // a down: the KIV top is loading
            while (next < obstacles.size() && player->position().x >= obstacles[next].x - Lead(obstacles[next].kind)) {
                const Obstacle::Kind k = obstacles[next++].kind;
                int& last = IsJump(k) ? lastJump : lastTap;
                if (frame - last < (IsJump(k) ? 40 : 12)) continue;  // still in the last jump or shot
                last = frame;
                if (IsJump(k)) {
                    TapLater(frame, 1, JumpHalf(), 14);
                } else if (k == Obstacle::Kind::Shot) {
                    TapLater(frame, 2, ShotHalf(0.37f), 4);
                } else {
                    TapLater(frame, 1, ShotHalf(0.56f), 4);
                    if (k == Obstacle::Kind::GuruGuru) TapLater(frame + 114, 1, JumpHalf(), 4);
                }
            }
            for (const Touch& t : _touches) {
                if (t.frame != frame) continue;
                if (t.down) {
                    _input->Press(t.finger, t.at);
                } else {
                    _input->Release(t.finger, t.at);
                }
            }
            _world->Tick();
        }
        return false;
    }

    // Taps the result screen on until the run has left for the KIV top.
    bool LeaveResult() {
        const engine::Vector2 centre{0.5f * static_cast<float>(_platform->screenWidth()),
                                     0.5f * static_cast<float>(_platform->screenHeight())};
        for (int i = 0; i < 60; ++i) {
            if (Loaded("KIV_TopUIManager") && !SceneLoader::IsTransitionRunning()) return true;
            TapAt(centre);
            Ticks(26);
        }
        return false;
    }
    bool Cleared(const std::string& stageId) const {
        return SaveFile("trn_sync_user_episodeKIVDemo.json")
                   .find("\"" + stageId + "/data/isCleared\":{\"__type\":\"bool\",\"value\":true}") !=
               std::string::npos;
    }

    std::vector<Touch> _touches;
};

TEST_F(DemoEpisodeRoadTest, TheAreaIsInactiveAsShippedAndTheMapKnowsTheDemoStages) {
    // The release map brings the backend and the data root up.
    MapUIManager::LoadScene(0.1f, std::string("episodeKIVRelease"));
    ASSERT_TRUE(Settle());
    ASSERT_NE(area(), nullptr);
    EXPECT_EQ(area()->EpisodeModel(kDemo), nullptr) << "no model for an inactive area's episode";
    ASSERT_NE(area()->AddInactiveEpisodeModel(kDemo), nullptr);
    ASSERT_NE(OpenDemoMap(), nullptr);
    const std::vector<std::pair<std::string, GameScenes>> stages = {{"zub_demo_01", GameScenes::StageMap01_07EX},
                                                                    {"zub_demo_02", GameScenes::StageMap02_06EX},
                                                                    {"zub_demo_03", GameScenes::StageMap02_Boss}};
    ASSERT_EQ(buttons()->datas().size(), stages.size());
    for (const auto& [id, scene] : stages) {
        EXPECT_EQ(buttons()->GetScene(id), scene) << id;
    }
    using State = MapStageButton::State;
    EXPECT_NE(Entry("zub_demo_01")->_button.Get()->state(), State::Lock);
    EXPECT_EQ(Entry("zub_demo_02")->_button.Get()->state(), State::Lock);
    EXPECT_EQ(Entry("zub_demo_03")->_button.Get()->state(), State::Lock);
}

// Each stage in turn from its map button: the first opens the second, and the
// first's three stars with the second's clear open the boss stage.
TEST_F(DemoEpisodeRoadTest, EachDemoStageStartsFromTheMapReachesPlayAndItsResultAndSavesItsClear) {
    MapUIManager::LoadScene(0.1f, std::string("episodeKIVRelease"));
    ASSERT_TRUE(Settle());
    ASSERT_NE(area()->AddInactiveEpisodeModel(kDemo), nullptr);

    struct Case {
        const char* stageId;
        const char* scene;
        std::function<bool()> play;
    };
    const auto defeatBoss = [this] {
        const engine::Ref<EnemyBossCrab> boss(_world->FindObjectOfType<EnemyBossCrab>());
        const engine::Ref<Player> player(_world->FindObjectOfType<Player>());
        const bool running = RunUntil(
            [&] {
                return boss.Get() != nullptr && player.Get() != nullptr &&
                       boss.Get()->state() == EnemyBossCrab::OwnerState::Run && player.Get()->isLanding();
            },
            600);
        if (!running) return false;
        // Through the boss's own operations: its life gone, the finishing fit follows.
        boss.Get()->DoDamage(boss.Get()->hp(), true);
        boss.Get()->OnReceiveShotFitAttack(1);
        return RunUntil([this] { return InState(StageManager::OwnerState::Result); }, 1800);
    };
    const std::vector<Case> cases = {{"zub_demo_01", "StageMap01_07EX", [this] { return PlayToResult(); }},
                                     {"zub_demo_02", "StageMap02_06EX", [this] { return PlayToResult(); }},
                                     {"zub_demo_03", "StageMap02_Boss", defeatBoss}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageId);
        ASSERT_NE(OpenDemoMap(), nullptr);
        ASSERT_NE(Entry(c.stageId), nullptr);
        // Each stage plays its unlock on the first visit it is open, the one cleared
        // just before plays its clear.
        EXPECT_EQ(Entry(c.stageId)->_button.Get()->state(), MapStageButton::State::TrgUnclok);
        if (&c != &cases.front()) {
            const MapStageButton::State before = Entry((&c - 1)->stageId)->_button.Get()->state();
            EXPECT_TRUE(before == MapStageButton::State::TrgClear ||
                        before == MapStageButton::State::TrgClearAndMissionComplete)
                << static_cast<int>(before);
        }
        ASSERT_TRUE(StartFromMap(c.stageId)) << "the stage reaches Game";
        EXPECT_EQ(_world->activeScene()->name(), c.scene);
        EXPECT_EQ(stage()->episodeSymbol(), kDemo);
        for (const std::string& line : logs.lines()) {
            for (const char* fault : {"unknown component type", "not of the field's type", "no such", "not found",
                                      "missing", "cannot", "no tuning asset", "needs a", "must be", "used twice"}) {
                EXPECT_EQ(line.find(fault), std::string::npos) << line;
            }
        }
        ASSERT_TRUE(c.play()) << "the run reaches its result";
        ASSERT_TRUE(LeaveResult()) << "the result leads back to the KIV top";
        EXPECT_TRUE(Cleared(c.stageId)) << SaveFile("trn_sync_user_episodeKIVDemo.json");
    }
}

}  // namespace

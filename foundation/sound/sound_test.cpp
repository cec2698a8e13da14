/*
 * Tests the id and path tables, the shipped bank templates, the bank registry, playback by id and
 * the start-up hook. The first tests need no registry; the fixture builds a world with a recording
 * sink, creates the registry and lets each test request banks and then step frames. Sounds are
 * judged by the recorded events and the returned handles. Asset root, component registry and
 * start-up hooks are shared by the whole process, so tests set what they need and put back what
 * they change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/startup_hooks.h"
#include "engine/core/world.h"
#include "foundation/sound/nu_audio_controller.h"
#include "foundation/sound/sound_play_controller.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/sound/world_audio.h"

namespace {

namespace Sound = Symbol::Sound;
// The source directory comes from the build as a macro, so the tests find the assets from whatever
// directory they are run in.
const std::string kAssets = std::string(POM_SOURCE_DIR) + "/assets";

// The array size and the set size are both checked: a repeated id would leave the array at 247 but
// make the set smaller.
TEST(SymbolSoundTest, IdsAreTheirOwnNamesWithACategoryPrefix) {
    std::set<std::string_view> unique(Sound::allIds.begin(), Sound::allIds.end());
    EXPECT_EQ(Sound::allIds.size(), 247u);
    EXPECT_EQ(unique.size(), 247u);
    EXPECT_EQ(Sound::SE_UI_Decision, "SE_UI_Decision");
    EXPECT_EQ(Sound::VO_GMK_Pond_BUKUBUKU, "VO_GMK_Pond_BUKUBUKU");
    for (std::string_view id : Sound::allIds) {
        // For "SE_UI_Decision" the first underscore is at position 2, so the category is "SE". An
        // id without an underscore would be taken whole and match no category.
        std::string_view category = id.substr(0, id.find('_'));
        EXPECT_TRUE(category == Sound::Category::BGM || category == Sound::Category::SE ||
                    category == Sound::Category::VO)
            << id;
    }
}

// Takes at least one bank from each folder rule of the path table, plus the two cases that give an
// empty path: "None" and a name that is not in the table.
TEST(SymbolSoundTest, BankPaths) {
    EXPECT_EQ(Sound::bankPathTable().size(), 55u);
    EXPECT_EQ(Sound::Bank::names.front(), "None");
    EXPECT_EQ(Sound::Bank::names.back(), "Stage_Common");
    struct Case {
        std::string_view bank, path;
    };
    for (const Case& c : {Case{"None", ""}, Case{"System", "Sound/SoundBank/SoundBank_System"},
                          Case{"Menu", "Sound/SoundBank/Menu/SoundBank_Menu"},
                          Case{"Result", "Sound/SoundBank/Menu/SoundBank_Result"},
                          Case{"MG_Rocket", "Sound/SoundBank/MiniGame/SoundBank_MG_Rocket"},
                          Case{"E_Cat", "Sound/SoundBank/Stage/SoundBank_E_Cat"},
                          Case{"Stage_Common", "Sound/SoundBank/Stage/SoundBank_Stage_Common"},
                          Case{"NoSuchBank", ""}}) {
        EXPECT_EQ(Sound::GetBankPrefabPath(c.bank), c.path) << c.bank;
    }
    EXPECT_TRUE(Sound::IsNone("None"));
    // The comparison is case-sensitive, so "none" counts as an ordinary name.
    EXPECT_FALSE(Sound::IsNone("none"));
}

// Every bank of the table but "None" has a template at its path whose bank holds
// its ids; together the banks hold every id exactly once.
TEST(SoundBankAssetsTest, EveryBankTemplateLoadsAndTheBanksCoverEveryId) {
    engine::Resources::SetAssetRoot(kAssets);
    // Templates name their components by string, so the types have to be registered before a
    // template is instantiated.
    RegisterSoundComponents(engine::ComponentRegistry::Main());
    engine::World world;
    // A multiset keeps repeats, so an id held by two banks makes the final comparison fail; a
    // plain set would hide it.
    std::multiset<std::string> held;
    for (std::string_view bank : Sound::Bank::names) {
        if (Sound::IsNone(bank)) continue;
        // A new capture for each bank, so a logged line is reported against the bank that caused
        // it.
        engine::ScopedLogCapture log;
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(Sound::GetBankPrefabPath(bank));
        ASSERT_NE(t, nullptr) << bank;
        engine::GameObject* o = engine::Instantiate(*t);
        auto* c = o->GetComponent<NuAudioController>();
        ASSERT_TRUE(c != nullptr && c->bank() != nullptr) << bank;
        // The streamed message is evaluated only when the check fails, that is when there is a
        // line, so front() is not called on an empty list.
        EXPECT_TRUE(log.lines().empty()) << bank << ": " << log.lines().front();
        EXPECT_EQ(c->bank()->name(), bank);
        EXPECT_EQ(c->dontDestroyOnLoad(), bank == "System" || bank == "Stage_Common") << bank;
        for (const auto& category : c->bank()->categories()) {
            for (const auto& item : category.items) {
                // The category name has to be the start of the item name: category "SE" accepts
                // "SE_UI_Miss" and rejects "BGM_Menu".
                EXPECT_EQ(item.name.substr(0, category.name.size()), category.name);
                held.insert(item.name);
            }
        }
        world.Destroy(o);
    }
    world.Tick();
    EXPECT_EQ(held, std::multiset<std::string>(Sound::allIds.begin(), Sound::allIds.end()));
}

// Gives each test a fresh world with the start-up banks loaded. The constructor's order matters:
// asset root, component types and sink come before OnGameStart, because creating the registry
// loads two banks at once. Members are destroyed in reverse order, so the subscriptions go first,
// then the world, and the sink last.
class SoundRegistryTest : public ::testing::Test {
protected:
    SoundRegistryTest() {
        engine::Resources::SetAssetRoot(kAssets);
        // Asynchronous loads are set to one frame, which keeps the small frame counts in the tests
        // below sufficient.
        engine::Resources::SetAsyncFrames(1);
        RegisterSoundComponents(engine::ComponentRegistry::Main());
        WorldAudio::Of(world).SetSink(&sink);
        scene = world.CreateScene("Top");
        world.SetActiveScene(scene);
        SoundResourceManager::OnGameStart();
        registry = SoundResourceManager::Instance();
    }
    // Puts back the shared asset root, which the failed-load test points at an empty directory.
    ~SoundRegistryTest() override { engine::Resources::SetAssetRoot(kAssets); }

    // Subscribes to a load and records the frame of its ready event.
    void Request(std::string_view bank, std::vector<std::int64_t>& readyFrames, engine::Scene* into = nullptr) {
        auto stream = into ? registry->LoadSoundBankAsync(bank, into) : registry->LoadSoundBankAsync(bank);
        // The subscription is kept in subs so that it lasts past this call; the ready event
        // arrives in a later frame.
        subs.push_back(stream.Subscribe([this, &readyFrames](engine::rx::Unit) {
            readyFrames.push_back(world.clock().frameCount());
        }));
    }

    int Events(engine::AudioOp op) const {
        return static_cast<int>(std::count_if(sink.events().begin(), sink.events().end(),
                                              [op](const engine::AudioEvent& e) { return e.op == op; }));
    }

    engine::RecordingAudioSink sink;  // outlives the world, whose audio reports to it
    engine::World world;
    engine::Scene* scene = nullptr;
    SoundResourceManager* registry = nullptr;
    std::vector<engine::rx::Subscription> subs;
};

// Unloading the active scene leaves both start-up banks ready, because their objects and the
// registry live in the persistent scene. The count of 2 is those two synchronous loads.
TEST_F(SoundRegistryTest, StartUpLoadsTheStaticBanksAndKeepsThemAcrossScenes) {
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->loadCount(), 2);
    for (std::string_view bank : {Sound::Bank::System, Sound::Bank::Stage_Common}) {
        ASSERT_TRUE(registry->IsReady(bank)) << bank;
        NuAudioController* c = registry->GetController(bank);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->bankSymbol(), bank);
        EXPECT_TRUE(c->gameObject().scene()->isPersistent());
    }
    EXPECT_TRUE(registry->gameObject().scene()->isPersistent());
    world.UnloadScene(scene);
    world.Tick();
    EXPECT_TRUE(registry->IsReady(Sound::Bank::System));
    EXPECT_TRUE(registry->IsReady(Sound::Bank::Stage_Common));
}

// Five plays give four events: "None" is dropped before it reaches the audio system, while an id
// whose bank is not loaded does reach it and is recorded as Missing. Both return a null handle.
TEST_F(SoundRegistryTest, SoundIdsPlayThroughTheLoadedBanks) {
    engine::ScopedLogCapture log;
    EXPECT_TRUE(SoundPlayer::Play(Sound::SE_UI_Decision).isAlive());
    EXPECT_TRUE(SoundPlayer::PlayMusic(Sound::BGM_Title).isAlive());
    EXPECT_TRUE(SoundPlayer::IsPlayingMusic(Sound::BGM_Title));
    EXPECT_TRUE(NuAudioController::IsPlayingMusic("BGM_Title"));
    EXPECT_TRUE(SoundPlayer::PlayAt(Sound::SE_GMK_Hook_Jump, {1, 2, 0}).isAlive());
    EXPECT_TRUE(SoundPlayer::Play("None").isNull());  // "None" is no sound
    EXPECT_TRUE(SoundPlayer::Play(Sound::SE_E_Cat_Down).isNull());  // its bank is not loaded
    ASSERT_EQ(sink.events().size(), 4u);
    EXPECT_EQ(sink.events()[0].op, engine::AudioOp::Silent);
    EXPECT_EQ(sink.events()[0].bank, "System");
    EXPECT_EQ(sink.events()[1].op, engine::AudioOp::Music);
    EXPECT_EQ(sink.events()[2].bank, "Stage_Common");
    EXPECT_EQ(sink.events()[2].position, (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(sink.events()[3].op, engine::AudioOp::Missing);
    // Without a sound output the ids are recorded only: no clip, no "plays silently".
    EXPECT_FALSE(log.Contains("plays silently"));
}

// The count goes from 2 to 3, not 4, and the world holds three controllers: two from start-up and
// one for Menu.
TEST_F(SoundRegistryTest, TwoRequestsInOneFrameLoadOnce) {
    std::vector<std::int64_t> first, second;
    Request(Sound::Bank::Menu, first);
    Request(Sound::Bank::Menu, second);
    world.RunFrames(4);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The second request polls the entry, so it may notice the finished load in the same frame or
    // one frame later, but not before the first.
    EXPECT_LE(second[0] - first[0], 1);
    EXPECT_GE(second[0], first[0]);
    EXPECT_EQ(registry->loadCount(), 3);
    EXPECT_EQ(world.FindObjectsOfType<NuAudioController>().size(), 3u);
    EXPECT_TRUE(SoundPlayer::Play(Sound::SE_UI_LevelUp).isAlive());
}

// Neither request starts a load, so the count stays at 2. Both still report on the next frame and
// not during the call, which leaves the caller time to subscribe.
TEST_F(SoundRegistryTest, ARequestForALoadedBankReportsOnTheFirstStepAndNoneAtOnce) {
    std::vector<std::int64_t> common, none;
    const std::int64_t frame = world.clock().frameCount();
    Request(Sound::Bank::Stage_Common, common);
    Request(Sound::Bank::None, none);
    world.Tick();
    EXPECT_EQ(common, (std::vector<std::int64_t>{frame + 1}));
    EXPECT_EQ(none, (std::vector<std::int64_t>{frame + 1}));
    EXPECT_EQ(registry->loadCount(), 2);
    EXPECT_FALSE(registry->IsRegistered("None"));
}

// The scene takes the bank object with it, and that removes the registry entry and the audio
// registration. A new request therefore loads again: 2 at start-up plus 2 for E_Cat makes 4.
TEST_F(SoundRegistryTest, ABankLoadedIntoASceneDiesWithItAndLoadsAgain) {
    engine::Scene* stage = world.CreateScene("Stage");
    std::vector<std::int64_t> ready;
    Request(Sound::Bank::E_Cat, ready, stage);
    world.RunFrames(3);
    ASSERT_EQ(ready.size(), 1u);
    NuAudioController* c = registry->GetController(Sound::Bank::E_Cat);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().scene(), stage);
    EXPECT_TRUE(SoundPlayer::Play(Sound::SE_E_Cat_Atk).isAlive());

    world.UnloadScene(stage);
    world.Tick();
    EXPECT_FALSE(registry->IsRegistered(Sound::Bank::E_Cat));
    EXPECT_FALSE(WorldAudio::Of(world).IsBankRegistered("E_Cat"));
    EXPECT_TRUE(SoundPlayer::Play(Sound::SE_E_Cat_Atk).isNull());

    // No scene is given this time, so the bank goes into the active scene "Top", which is still
    // loaded.
    Request(Sound::Bank::E_Cat, ready);
    world.RunFrames(3);
    EXPECT_EQ(ready.size(), 2u);
    EXPECT_EQ(registry->loadCount(), 4);
    EXPECT_TRUE(registry->IsReady(Sound::Bank::E_Cat));
}

// Covers both ways to fail: "Result" has a path with nothing behind it, and "NotABank" has no path
// at all. The second request for "Result" waits on the first one's entry and is released when the
// failure erases it.
TEST_F(SoundRegistryTest, AFailedLoadRemovesItsEntryAndStillReportsReadyToEveryWaiter) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "pom_sound_test_empty_assets";
    std::filesystem::create_directories(empty);
    engine::Resources::SetAssetRoot(empty.string());
    // A template cached by an earlier test in this process would otherwise be found in spite of
    // the empty root.
    engine::Resources::ClearCache();
    engine::ScopedLogCapture log;
    std::vector<std::int64_t> first, second, outside;
    Request(Sound::Bank::Result, first);
    Request(Sound::Bank::Result, second);
    Request("NotABank", outside);
    world.RunFrames(4);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(outside.size(), 1u);
    EXPECT_FALSE(registry->IsRegistered(Sound::Bank::Result));
    EXPECT_FALSE(registry->IsRegistered("NotABank"));
    EXPECT_TRUE(log.Contains("sound bank 'Result' not loaded"));

    // Once the data is back, the next request loads it.
    engine::Resources::SetAssetRoot(kAssets);
    // Cleared again so that the request looks at the restored root and not at a result remembered
    // from the empty one.
    engine::Resources::ClearCache();
    Request(Sound::Bank::Result, first);
    world.RunFrames(3);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(registry->IsReady(Sound::Bank::Result));
}

// The checks come after a Tick, which lets the destruction run and unregister the bank.
TEST_F(SoundRegistryTest, UnloadDestroysTheBankObject) {
    registry->UnLoadSoundBank(Sound::Bank::System);
    world.Tick();
    EXPECT_FALSE(registry->IsRegistered(Sound::Bank::System));
    EXPECT_TRUE(SoundPlayer::Play(Sound::SE_UI_Decision).isNull());
}

// Entry 0 loops at a fixed point and entry 1 follows its object. The second PlaySound(0) adds no
// event because the first sound is still alive; after StopSound the same call adds the second one.
TEST_F(SoundRegistryTest, LoopingEntryIsNotRestartedWhilePlaying) {
    auto* o = world.CreateGameObject("Speaker");
    o->transform().SetPosition({3, 0, 0});
    auto* player = o->AddComponent<SoundPlayController>();
    player->SetDefaultAudioSourceTransform(&o->transform());
    // The braces fill Info in member order: symbol, loop, followTransform, overrideTransformInfo,
    // source object. The string is built explicitly because a string view does not convert to one
    // by itself.
    player->infos().push_back({std::string(Sound::BGM_Stage), true, false, false, {}});
    player->infos().push_back({std::string(Sound::SE_UI_Cancel), false, true, false, {}});
    world.Tick();  // Start
    ASSERT_TRUE(player->hasLoopWork());
    player->PlaySound(0);
    world.Tick();
    player->PlaySound(0);
    EXPECT_EQ(Events(engine::AudioOp::Silent), 1);
    player->StopSound(0);
    world.Tick();
    player->PlaySound(0);
    EXPECT_EQ(Events(engine::AudioOp::Silent), 2);
    // The entry names no source of its own, so the position is that of the default source set
    // above.
    EXPECT_EQ(sink.events().back().position, (engine::Vector3{3, 0, 0}));

    player->PlaySound(1);  // follows its transform
    EXPECT_EQ(sink.events().back().target, "Speaker");
}

}  // namespace

namespace {

// Registering the hook must not create the registry; only running the phase does. Run returns 1
// because the hooks were reset first and this one is the only hook left, and the last reset keeps
// it out of later tests.
TEST(SoundStartupTest, TheHookCreatesTheRegistryBeforeTheFirstScene) {
    engine::Resources::SetAssetRoot(kAssets);
    RegisterSoundComponents(engine::ComponentRegistry::Main());
    engine::StartupHooks::Reset();
    RegisterSoundStartupHooks();
    engine::World world;
    EXPECT_FALSE(SoundResourceManager::IsAlive());
    EXPECT_EQ(engine::StartupHooks::Run(engine::StartupPhase::BeforeFirstScene), 1);
    ASSERT_TRUE(SoundResourceManager::IsAlive());
    EXPECT_TRUE(SoundResourceManager::Instance()->IsReady("System"));
    engine::StartupHooks::Reset();
}

}  // namespace

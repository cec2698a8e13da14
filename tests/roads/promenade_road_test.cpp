// The road_stage3 script played by the real game booted headless (as `pom
// --headless` does): once Pom has run past stage 3's promenade of configurable
// targets, every kind on it has been fitted by the script's shots (the paddock's
// horses all of them, not a zebra first), and the elephant's fit has put out the
// bonfire beside it before Pom reached it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "actions/shot_target/shot_target_hippo_text_setter.h"
#include "actions/shot_target/st_common.h"
#include "player/player.h"
#include "stage/hazard/takibi_manager.h"
#include "tests/roads/road_run.h"

namespace {

// The promenade's kinds, as their templates name their root objects.
const std::vector<std::string> kKinds = {"ST_MoveSimple",         "ST_MoveLap",        "ST_MoveLapParam",
                                         "ST_MoveGlide",          "ST_MoveJump",       "ST_MoveParallel",
                                         "ST_MoveParallelToggle", "ST_FitSlot",        "ST_FitSlotSingle",
                                         "ST_RandomModel",        "ST_FollowTarget",   "ST_ImpossibleParam",
                                         "ST_SalaryKago",         "ST_Sloth",          "ST_Paddock",
                                         "ST_Elephant",           "ST_FlyingSquirrel", "ST_LapRunner",
                                         "ST_HippoLetters"};
constexpr float kPastTheLastHippo = 10.0f;  // the row of hippos closes the promenade
constexpr long kFrameLimit = 10100;         // the script's result tap

const engine::Transform& Root(const engine::Transform& t) {
    const engine::Transform* r = &t;
    while (r->parent() != nullptr) r = r->parent();
    return *r;
}

// "ST_MoveLap_01" -> "ST_MoveLap".
std::string Kind(const std::string& name) {
    const auto cut = name.rfind('_');
    return cut == std::string::npos ? name : name.substr(0, cut);
}

TEST(PromenadeRoad, TheStage3ScriptFitsEveryConfigurableKindAndTheElephantPutsTheFireOut) {
    RoadRun run("tests/golden/road_stage3.script");
    ASSERT_TRUE(run.error().empty()) << run.error();
    engine::World& world = run.world();
    bool past = false;
    for (long frame = 1; frame <= kFrameLimit && !past; ++frame) {
        world.Tick();
        const std::vector<Player*> players = world.FindObjectsOfType<Player>();
        const std::vector<ShotTargetHippoTextSetter*> hippos = world.FindObjectsOfType<ShotTargetHippoTextSetter>();
        past = !players.empty() && !hippos.empty() &&
               players.front()->transform().position().x > hippos.front()->transform().position().x + kPastTheLastHippo;
    }
    ASSERT_TRUE(past) << "Pom never ran past the promenade (a lit bonfire stops him)";

    // Per kind: its shot targets, and how many of them are fitted.
    std::map<std::string, std::pair<int, int>> targets;
    std::set<std::string> unfittedHorses;
    for (const ST_Common* c : world.FindObjectsOfType<ST_Common>()) {
        const engine::Transform& root = Root(c->transform());
        const std::string kind = Kind(root.gameObject().name());
        if (kind == "ST_CommonChain") continue;  // the chain target of the stage's first half
        auto& [count, fitted] = targets[kind];
        ++count;
        fitted += c->isFitAlready() ? 1 : 0;
        const std::string& name = c->gameObject().name();
        if (name.rfind("horse", 0) == 0 && !c->isFitAlready()) unfittedHorses.insert(name);
    }
    for (const std::string& kind : kKinds) {
        ASSERT_EQ(targets.count(kind), 1u) << kind << " is not on the promenade";
        EXPECT_GT(targets[kind].second, 0) << kind << " was not fitted";
    }
    EXPECT_EQ(targets.size(), kKinds.size());
    EXPECT_TRUE(unfittedHorses.empty()) << *unfittedHorses.begin() << " was not fitted";

    // The elephant's bonfire is out; the hazard bonfire earlier on the stage, jumped over, still burns.
    const std::vector<TakibiManager*> fires = world.FindObjectsOfType<TakibiManager>();
    ASSERT_GE(fires.size(), 1u);
    int out = 0;
    for (const TakibiManager* f : fires) out += f->isDeleteFire() ? 1 : 0;
    EXPECT_EQ(out, 1);
}

}  // namespace

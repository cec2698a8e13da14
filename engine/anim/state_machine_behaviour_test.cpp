/*
 * Checks that behaviours listed in controller states are made per animator and called on entry and
 * exit, and that malformed lists fail to parse. Marker is registered as "TestMarker", the registry
 * builds it from the JSON fields, and its callbacks write to the shared Heard list, which the test
 * compares whole.
 */
#include "engine/anim/state_machine_behaviour.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// _entries counts per instance, so a copy shared between animators would show up as a higher
// number after the #.
class Marker : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateNotice& n) override {
        ++_entries;
        Heard().push_back(a.name() + ": enter " + std::string(n.name) + " " + std::to_string(_newState) + " #" +
                          std::to_string(_entries));
    }
    void OnStateExit(Animator& a, const AnimatorStateNotice& n) override {
        Heard().push_back(a.name() + ": exit " + std::string(n.name));
    }
    void Serialize(Archive& ar) { ar("_newState", _newState); }

private:
    int _newState = -1;
    int _entries = 0;
};

// NoSuchMarker is listed twice to prove that an unknown type is reported once per animator, not
// once per listing.
constexpr std::string_view kJson = R"({"name": "M", "layers": [{"states": [
  {"name": "Idle", "loop": true, "behaviours": [{"type": "TestMarker", "fields": {"_newState": 1}}]},
  {"name": "Fall", "loop": true, "behaviours": [{"type": "TestMarker", "fields": {"_newState": 2}},
                                                  {"type": "NoSuchMarker"}, {"type": "NoSuchMarker"}]}]}]})";

TEST(StateMachineBehaviourTest, EachAnimatorHasItsOwnCopiesToldOnEntryAndExit) {
    StateMachineBehaviourRegistry::Main().Register<Marker>("TestMarker");
    std::string error;
    auto c = AnimatorController::Parse(kJson, error);
    ASSERT_TRUE(c) << error;
    // Parsing keeps unregistered types too; they are skipped when an animator makes its
    // behaviours, so GetBehaviours later returns one of the three.
    ASSERT_EQ(c->layers()[0].states[1].behaviours.size(), 3u);

    ScopedLogCapture logs;
    World world;
    Heard().clear();
    Animator* a = world.CreateGameObject("A")->AddComponent<Animator>();
    Animator* b = world.CreateGameObject("B")->AddComponent<Animator>();
    a->SetController(*c);
    b->SetController(*c);
    // A zero update enters the default state Idle, or carries out a queued Play, without moving
    // time.
    a->Update(0.0f);
    b->Update(0.0f);
    a->Play("Fall", 0);
    a->Update(0.0f);
    a->Play("Idle", 0);
    a->Update(0.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A: enter Idle 1 #1", "B: enter Idle 1 #1", "A: exit Idle",
                                                 "A: enter Fall 2 #1", "A: exit Fall", "A: enter Idle 1 #2"}))
        << "the second entry is counted by A's own copy, not B's";
    EXPECT_EQ(a->GetBehaviours(0, "Fall").size(), 1u);
    EXPECT_TRUE(a->GetBehaviours(3, "Fall").empty());
    int reports = 0;
    for (const auto& l : logs.lines())
        reports += l.find("'A'") != std::string::npos && l.find("NoSuchMarker") != std::string::npos;
    EXPECT_EQ(reports, 1) << "an unknown type is reported once per animator";
}

// In order: the list is no array, an entry is no object, the type is missing, the fields are no
// object, and an entry has an unknown key. Each error text must contain the word "behaviour".
TEST(StateMachineBehaviourTest, MalformedListsFailTheLoad) {
    for (const char* bad :
         {R"({"layers": [{"states": [{"name": "A", "behaviours": 3}]}]})",
          R"({"layers": [{"states": [{"name": "A", "behaviours": [3]}]}]})",
          R"({"layers": [{"states": [{"name": "A", "behaviours": [{"fields": {}}]}]}]})",
          R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "X", "fields": 1}]}]}]})",
          R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "X", "speed": 1}]}]}]})"}) {
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(bad, error)) << bad;
        EXPECT_NE(error.find("behaviour"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine

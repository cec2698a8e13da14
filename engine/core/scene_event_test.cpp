/*
 * Checks how an event treats its listeners and calls when invoked against a live World, and that
 * its calls can be read from JSON through an Archive.
 */
#include "engine/core/scene_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

namespace {

TEST(SceneEventTest, ListenersThenCallsInOrderSkippingGoneTargetsAndUnknownActions) {
    engine::ScopedLogCapture logs;
    engine::World world;
    world.SetActiveScene(world.CreateScene("Events"));
    engine::GameObject* a = world.CreateGameObject("A");
    engine::GameObject* gone = world.CreateGameObject("Gone");
    std::vector<std::string> order;
    engine::SceneEvent::RegisterAction("Record", [&](engine::GameObject& t, const engine::SceneEvent::Call& c) {
        order.push_back(t.name() + ":" + c._arg);
    });

    engine::SceneEvent e;
    e.AddListener([&] { order.push_back("listener"); });
    e.AddCall({engine::Ref<engine::GameObject>(a), "Record", "1", false});
    e.AddCall({engine::Ref<engine::GameObject>(gone), "Record", "2", false});
    e.AddCall({engine::Ref<engine::GameObject>(a), "NoSuchAction", "", false});
    // Placed after the unknown action to show that the loop carries on past it. `_flag` is false,
    // so this call switches A off.
    e.AddCall({engine::Ref<engine::GameObject>(a), "SetActive", "", false});
    world.Destroy(gone);
    // Destroy and a full tick come before Invoke, so the reference to Gone reads null and "2" is
    // not recorded.
    world.Tick();
    e.Invoke();

    EXPECT_EQ(order, (std::vector<std::string>{"listener", "A:1"}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(logs.Contains("no action named 'NoSuchAction'"));
}

TEST(SceneEventTest, ReadsItsCallsFromSceneData) {
    engine::SceneEvent e;
    engine::SerializationContext ctx;
    // Kept in a named variable because the Archive only points at the node. `_target` is left out
    // on purpose: a missing field is no error, so ctx.errors stays 0.
    const engine::Json j = engine::Json::parse(R"({"_calls": [{"_call": "SetActive", "_flag": true, "_arg": "x"}]})");
    engine::Archive ar = engine::Archive::Reader(j, ctx);
    e.Serialize(ar);
    ASSERT_EQ(e.calls().size(), 1u);
    EXPECT_EQ(e.calls()[0]._call, "SetActive");
    EXPECT_TRUE(e.calls()[0]._flag);
    EXPECT_EQ(e.calls()[0]._arg, "x");
    EXPECT_EQ(ctx.errors, 0);
}

}  // namespace

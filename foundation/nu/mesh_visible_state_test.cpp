/*
 * Takes one small model through collecting, filtered hiding, destruction and collecting again. The
 * steps build on each other: each check relies on the enabled states and lists left by the ones
 * before it.
 */
#include "foundation/nu/mesh_visible_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::GameObject;

TEST(MeshVisibleState, SwitchesTheCollectedRenderersSkinnedFirst) {
    engine::World world;
    GameObject* root = world.CreateGameObject("Model");
    auto* body = world.CreateGameObject("Body", &root->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    auto* hat = world.CreateGameObject("Hat", &root->transform())->AddComponent<engine::MeshRenderer>();
    GameObject* hidden = world.CreateGameObject("Spare", &root->transform());
    auto* spare = hidden->AddComponent<engine::MeshRenderer>();
    // Deactivated before Initialize, so its renderer stays out of the list and no SetVisible call
    // touches it until the second Initialize.
    hidden->SetActive(false);
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();

    Nu::MeshVisibleState state;
    state.Initialize(*root);
    EXPECT_EQ(state.skinnedMeshRendererCount(), 1);
    EXPECT_EQ(state.meshRendererCount(), 1) << "inactive descendants are not collected";

    std::vector<std::string> visited;
    // The predicate also records the visiting order. It sees the hat but refuses it, so the name
    // is in the list while the hat stays enabled.
    state.SetVisible(false, [&](engine::Renderer& r) {
        visited.push_back(r.gameObject().name());
        return &r != hat;
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"Body", "Hat"}));
    EXPECT_FALSE(body->enabled());
    EXPECT_TRUE(hat->enabled()) << "refused by the predicate";
    EXPECT_TRUE(spare->enabled());
    EXPECT_TRUE(sprite->enabled()) << "sprites are not mesh renderers";

    state.SetVisible(false);
    EXPECT_FALSE(hat->enabled());
    world.Destroy(body->gameObject().GetComponent<engine::SkinnedMeshRenderer>());
    // The tick lets the destruction take effect while the state still holds its reference to the
    // body.
    world.Tick(0.0);
    state.SetVisible(true);  // the destroyed renderer is skipped
    EXPECT_TRUE(hat->enabled());

    hidden->SetActive(true);
    state.Initialize(*root);
    // The body's renderer is gone, and the spare is active now, so the hat and the spare make two
    // plain renderers.
    EXPECT_EQ(state.skinnedMeshRendererCount(), 0);
    EXPECT_EQ(state.meshRendererCount(), 2) << "Initialize replaces the lists";
}

}  // namespace

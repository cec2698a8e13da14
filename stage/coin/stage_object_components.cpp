/*
 * Fills the caller's component registry by pairing component classes with string names, then
 * passes the same registry on to the gimmick registration. It keeps no state of its own, so the
 * registry is the only thing it changes. The includes are needed because each registration names
 * its class as a template argument.
 */
#include "stage/coin/stage_object_components.h"

#include "engine/core/component_registry.h"
#include "stage/box/box.h"
#include "stage/box/cardboard_box.h"
#include "stage/box/collection_icon_provider.h"
#include "stage/box/omiyage.h"
#include "stage/coin/coin_auto_locator.h"
#include "stage/coin/coin_effect_manager.h"
#include "stage/coin/coin_splasher.h"
#include "stage/coin/item_coin.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/coin/okahiki_coin.h"
#include "stage/coin/splash_kanee.h"
#include "stage/coin/splash_kanee_rigid_body.h"
#include "stage/gimmick/gimmick_components.h"
#include "stage/shadow/basic_marukage_behavior.h"
#include "stage/shadow/billboard.h"
#include "stage/shadow/marukage.h"
#include "stage/switch/event_switch_cancel_ride_fit.h"
#include "stage/switch/event_switch_game_over.h"
#include "stage/switch/event_switch_goal_fit_failure.h"
#include "stage/switch/event_switch_treasure_box.h"

void RegisterStageObjectComponents(engine::ComponentRegistry& registry) {
    // The string is given separately from the class, so renaming a class in code does not change
    // its registered name; anything that refers to a component by that string depends on it
    // staying the same.
    registry.Register<ItemCoin>("ItemCoin");
    registry.Register<CoinEffectManager>("CoinEffectManager");
    registry.Register<KaneeSplasher>("KaneeSplasher");
    registry.Register<CoinSplasher>("CoinSplasher");
    // The physics coin and the tweened coin are unrelated classes with similar names, so each
    // needs its own entry.
    registry.Register<SplashKaneeRigidBody>("SplashKaneeRigidBody");
    registry.Register<SplashKanee>("SplashKanee");
    registry.Register<OkahikiCoin>("OkahikiCoin");
    registry.Register<CoinAutoLocator>("CoinAutoLocator");

    registry.Register<Box>("Box");
    registry.Register<CardboardBox>("CardboardBox");
    registry.Register<Omiyage>("Omiyage");
    registry.Register<CollectionIconProvider>("CollectionIconProvider");

    registry.Register<EventSwitchCancelRideFit>("EventSwitchCancelRideFit");
    registry.Register<EventSwitchGameOver>("EventSwitchGameOver");
    registry.Register<EventSwitchGoalFitFailure>("EventSwitchGoalFitFailure");
    registry.Register<EventSwitchTreasureBox>("EventSwitchTreasureBox");

    registry.Register<Marukage>("Marukage");
    registry.Register<BasicMarukageBehavior>("BasicMarukageBehavior");
    registry.Register<Billboard>("Billboard");

    // Hands over the same registry, so the gimmick components join the entries made above.
    RegisterStageGimmickComponents(registry);
}

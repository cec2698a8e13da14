/*
 * Binds each component type of the pools and scene helpers to the name under which the registry
 * knows it.
 */
#include "foundation/pool/pool_registration.h"

#include "engine/core/component_registry.h"
#include "foundation/pool/active_chain_behaviour.h"
#include "foundation/pool/anim_sprite_change.h"
#include "foundation/pool/effect_terminator.h"
#include "foundation/pool/game_object_active_control.h"
#include "foundation/pool/nu_pool.h"
#include "foundation/pool/poolable.h"

void RegisterPoolComponents(engine::ComponentRegistry& registry) {
    // The name is given apart from the C++ type, so renaming a class leaves its registered name as
    // it is, and the two may differ, as "Nu.Pool" does from Nu::Pool.
    registry.Register<Nu::Pool>("Nu.Pool");
    registry.Register<PoolableComponent>("PoolableComponent");
    registry.Register<ActiveChainBehaviour>("ActiveChainBehaviour");
    registry.Register<GameObjectActiveControl>("GameObjectActiveControl");
    registry.Register<GameObjectDestroyer>("GameObjectDestroyer");
    registry.Register<EffectTerminator>("EffectTerminator");
    registry.Register<animSprite::AnimSpriteChange>("animSprite.AnimSpriteChange");
}

/*
 * Passes activation calls on to the listed objects, all together or by index, and lets an object
 * have itself destroyed by its world.
 */
#include "foundation/pool/game_object_active_control.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

void GameObjectActiveControl::Serialize(engine::Archive& ar) { ar("_objects", _objects); }

void GameObjectActiveControl::SetActiveAll(bool isActive) {
    for (const auto& ref : _objects) {
        if (engine::GameObject* o = ref.Get()) o->SetActive(isActive);
    }
}

void GameObjectActiveControl::SetActive(int idx, bool isActive) {
    // The check is done on signed ints, so -1 is logged and ignored instead of turning into a huge
    // unsigned index.
    if (idx < 0 || idx >= static_cast<int>(_objects.size())) {
        engine::Log::Dev("GameObjectActiveControl '" + name() + "': no object at index " + std::to_string(idx));
        return;
    }
    if (engine::GameObject* o = _objects[static_cast<std::size_t>(idx)].Get()) o->SetActive(isActive);
}

void GameObjectDestroyer::DestroyMe() { world().Destroy(&gameObject()); }

/*
 * Leaves copies of a marker template along the way of a followed object. Start looks the player up
 * through the stage manager unless SetPlayer has already supplied one, and makes the root that the
 * copies hang under. Update then drops a copy whenever the object is far enough from the last
 * drop.
 */
#include "player/path/player_tracks_prefab_creator.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/manager/stage_manager.h"

void PlayerTracksPrefabCreator::Serialize(engine::Archive& ar) {
    ar("_protBase", _protBase);
    ar("_creationIntervalDist", _creationIntervalDist);
}

void PlayerTracksPrefabCreator::SetPlayer(engine::Transform* player) {
    _player = engine::Ref<engine::GameObject>(player != nullptr ? &player->gameObject() : nullptr);
    // Counting from the player's present place means the first marker comes after a full interval,
    // not at once.
    if (player != nullptr) _lastCreationPoint = {player->position().x, player->position().y};
}

void PlayerTracksPrefabCreator::Start() {
    if (_player.Get() == nullptr) {
        engine::GameObject* p = StageManager::IsAlive() ? StageManager::Instance()->playerObject() : nullptr;
        if (p == nullptr) engine::Log::Dev("PlayerTracksPrefabCreator '" + name() + "': no player to follow");
        SetPlayer(p != nullptr ? &p->transform() : nullptr);
    }
    _root = engine::Ref<engine::GameObject>(world().CreateGameObject("PlayerTracksRoot"));
}

void PlayerTracksPrefabCreator::Update() {
    const engine::GameObject* player = _player.Get();
    engine::GameObject* root = _root.Get();
    if (player == nullptr || root == nullptr) return;
    const engine::Vector3 p = player->transform().position();
    const engine::Vector2 p2(p.x, p.y);
    // This is the straight distance from the last drop, not the length walked: with 0.3, pacing
    // within 0.3 of that point drops nothing.
    if ((p2 - _lastCreationPoint).magnitude() < _creationIntervalDist) return;
    // Set before the template is loaded, so a failed load is also tried again only after another
    // interval.
    _lastCreationPoint = p2;
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>(_protBase);
    if (t == nullptr) {
        if (_reportedMissing) return;
        _reportedMissing = true;
        engine::Log::Dev("PlayerTracksPrefabCreator '" + name() + "': no marker template '" + _protBase + "'");
        return;
    }
    engine::Instantiate(*t, p, engine::Quaternion::identity(), &root->transform());
}

void RegisterPlayerPathComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerTracksPrefabCreator>("PlayerTracksPrefabCreator");
}

// Object templates: a JSON tree of objects loaded by path ("Game/Prefab/…") and
// built into the world by Instantiate.
//
//   {"name": "Coin", "tag": "Item", "layer": 3, "active": true, "id": 1,
//    "transform": {"position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1]},
//    "components": [{"type": "Spinner", "id": 2, "enabled": true, "fields": {...}}],
//    "children": [ ...objects... ]}
//
// Instantiate builds the whole subtree inside the call, with the root inactive
// until every field and reference is set; then OnCreate/OnEnable run for the
// active parts. The copy's root is named "<name>(Clone)".
#pragma once

#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

namespace engine {

class ObjectTemplate {
public:
    ObjectTemplate() = default;
    // A template from a document (tests, generated content); `source` names it in messages.
    static ObjectTemplate FromJson(Json root, std::string source);

    // Resources' reader: checks the tree's shape.
    bool ReadAsset(const Json& j, SerializationContext& ctx);

    const Json& root() const { return _root; }
    const std::string& source() const { return _source; }
    // The root's "name", else the last segment of the path.
    const std::string& name() const { return _name; }

private:
    Json _root;
    std::string _source;
    std::string _name;
};

// Builds objects from template nodes. Several roots built by one builder share
// their local ids (a scene file); Finish resolves references and activates.
class ObjectBuilder {
public:
    ObjectBuilder(World& world, const ComponentRegistry& registry, std::string source);

    // Emit "scene: create <path>" trace lines for every object.
    void SetTrace(bool on) { _trace = on; }

    // Builds one root under `parent` (or as a root of `scene`); inactive until Finish.
    GameObject* BuildRoot(const Json& node, Scene* scene, Transform* parent);
    // Resolves references, then activates each root that its node marks active.
    void Finish();
    int errors() const { return _ctx.errors; }

private:
    GameObject* BuildObject(const Json& node, Scene* scene, Transform* parent, const std::string& parentPath);
    void ReadComponents(const Json& list, GameObject& o, const std::string& path);

    World& _world;
    const ComponentRegistry& _registry;
    std::string _source;
    SerializationContext _ctx;
    bool _trace = false;
    std::vector<std::pair<GameObject*, bool>> _roots;  // root, active
    std::vector<std::pair<GameObject*, bool>> _children;
};

// The template document of a live subtree (as Instantiate copies it). References to
// objects inside the subtree become local ids; others keep pointing at the original.
Json ObjectToJson(const GameObject& root, const ComponentRegistry& registry = ComponentRegistry::Main());

GameObject* Instantiate(const ObjectTemplate& t, Transform* parent = nullptr, bool keepWorld = false);
GameObject* Instantiate(const ObjectTemplate& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorld = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine

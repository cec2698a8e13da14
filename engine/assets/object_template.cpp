/*
 * Turns a JSON tree of objects into live game objects, and live objects back into such a tree. The
 * Instantiate overloads hand over to BuildPlaced, which runs BuildRoot, renames and places the
 * root, and calls Finish; copying a live object first writes it out with ObjectToJson, then takes
 * the same path. The builder's one SerializationContext carries the message prefix, the local ids
 * and the pending references through the recursion. Finish has to come after the last BuildRoot,
 * because it resolves references against the ids gathered so far and only then activates the
 * roots.
 */
#include "engine/assets/object_template.h"

#include "engine/core/log.h"

namespace engine {
namespace {

std::string LastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Shape of one node: the parts Instantiate relies on. Reports the first fault.
bool CheckNode(const Json& node, const std::string& at, SerializationContext& ctx) {
    auto fail = [&](const std::string& what) {
        ctx.Error(at + ": " + what);
        return false;
    };
    if (!node.is_object()) return fail(std::string("expected an object, got ") + JsonTypeName(node));
    // A missing list is fine, here and for 'children'. Only the shape is judged: unknown component
    // types and wrong field values pass, and the builder reports those while still building the
    // rest.
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) return fail("'components' must be an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            // The order matters: operator[] on a const Json requires the key to exist, so
            // contains() has to come first.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                return fail("components[" + std::to_string(i) + "] needs a string 'type'");
            }
            if (c.contains("fields") && !c["fields"].is_object()) {
                return fail("components[" + std::to_string(i) + "].fields must be an object");
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) return fail("'children' must be an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            // The location grows with the depth, as in "root.children[2].children[0]", and the
            // first fault ends the whole walk.
            if (!CheckNode((*it)[i], at + ".children[" + std::to_string(i) + "]", ctx)) return false;
        }
    }
    return true;
}

// Messages' prefix for an object; reuses the string's storage.
void SetWhere(SerializationContext& ctx, const std::string& source, const std::string& path) {
    ctx.where.assign(source).append(": object '").append(path).append("'");
}

// Reads an optional member of a node. An absent member leaves `out` alone and is no error, so
// callers preload it with the default. The value is read into a copy first, so a read that fails
// partway can't disturb that default.
template <class T>
void ReadNodeField(SerializationContext& ctx, const Json& node, const char* name, T& out) {
    auto it = node.find(name);
    if (it == node.end()) return;
    std::string error;
    ctx.PushField(name);
    T value = out;
    if (ReadValue(ctx, *it, value, error)) {
        out = std::move(value);
    } else {
        ctx.Error(error);
    }
    ctx.PopField();
}

}  // namespace

// ---------------------------------------------------------------- ObjectTemplate

ObjectTemplate ObjectTemplate::FromJson(Json root, std::string source) {
    ObjectTemplate t;
    SerializationContext ctx;
    ctx.where = std::move(source);
    // The result is not passed on: a rejected tree leaves _root null, and Instantiate answers that
    // with a log line and nullptr.
    t.ReadAsset(root, ctx);
    return t;
}

// ctx.where must hold the asset's path on entry, since it becomes the source and the fallback
// name: "Inline/X" without a string "name" is called "X".
bool ObjectTemplate::ReadAsset(const Json& j, SerializationContext& ctx) {
    _source = ctx.where;
    if (!CheckNode(j, "root", ctx)) return false;
    _root = j;
    _name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : LastSegment(_source);
    return true;
}

// ---------------------------------------------------------------- ObjectBuilder

ObjectBuilder::ObjectBuilder(World& world, const ComponentRegistry& registry, std::string source)
    : _world(world), _registry(registry), _source(std::move(source)) {}

// Accepts nodes that never went through CheckNode, which is why shape errors are handled again
// here and in BuildObject. A node that isn't an object yields nullptr and adds nothing to _roots;
// after other faults the object is still built.
GameObject* ObjectBuilder::BuildRoot(const Json& node, Scene* scene, Transform* parent) {
    if (!node.is_object()) {
        _ctx.where = _source;
        _ctx.Error(std::string("an object must be a JSON object, got ") + JsonTypeName(node));
        return nullptr;
    }
    std::string parentPath;
    GameObject* root = BuildObject(node, scene, parent, parentPath);
    bool active = true;
    // BuildObject has already read this member through ReadNodeField, so a value that isn't a
    // boolean simply counts as true here.
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) active = it->get<bool>();
    _roots.emplace_back(root, active);
    return root;
}

// Creates one object, then its subtree, depth first. `scene` counts only when `parent` is null.
// Bad members are reported and skipped, so they don't cost the rest of the tree.
GameObject* ObjectBuilder::BuildObject(const Json& node, Scene* scene, Transform* parent,
                                       const std::string& parentPath) {
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    GameObject* o = parent ? _world.CreateGameObject(name, parent) : _world.CreateGameObject(name, scene);
    o->SetActive(false);  // fields and references first; callbacks once the tree is complete
    if (_trace && Trace::enabled()) Trace::Write("scene", "create " + path);

    SetWhere(_ctx, _source, path);
    std::string tag = o->tag();
    int layer = o->layer();
    bool active = true;
    ReadNodeField(_ctx, node, "tag", tag);
    ReadNodeField(_ctx, node, "layer", layer);
    ReadNodeField(_ctx, node, "active", active);
    o->SetTag(tag);
    o->SetLayer(layer);

    if (auto it = node.find("transform"); it != node.end()) {
        if (it->is_object()) {
            // All three are set together, so a node with only a "position" gets the identity
            // rotation and scale 1.
            Vector3 position = Vector3::zero();
            Quaternion rotation = Quaternion::identity();
            Vector3 scale = Vector3::one();
            _ctx.PushField("transform");
            ReadNodeField(_ctx, *it, "position", position);
            ReadNodeField(_ctx, *it, "rotation", rotation);
            ReadNodeField(_ctx, *it, "scale", scale);
            _ctx.PopField();
            o->transform().SetLocalPosition(position);
            o->transform().SetLocalRotation(rotation);
            o->transform().SetLocalScale(scale);
        } else {
            _ctx.PushField("transform");
            _ctx.Error(std::string("expected an object, got ") + JsonTypeName(*it));
            _ctx.PopField();
        }
    }

    if (auto it = node.find("id"); it != node.end()) {
        std::string key;
        // Objects and components share one id table. emplace keeps the first holder of a key, so a
        // duplicate is reported and the earlier entry stays.
        if (!SerializationContext::LocalKey(*it, key)) {
            _ctx.Error("'id' must be a number or a string");
        } else if (!_ctx.localObjects.emplace(key, o).second) {
            _ctx.Error("local id " + key + " is used twice");
        }
    }

    if (auto it = node.find("components"); it != node.end()) {
        if (it->is_array()) {
            ReadComponents(*it, *o, path);
        } else {
            SetWhere(_ctx, _source, path);
            _ctx.Error("'components' must be an array");
        }
    }

    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            SetWhere(_ctx, _source, path);
            _ctx.Error("'children' must be an array");
        } else {
            for (const Json& child : *it) {
                if (!child.is_object()) {
                    // Building an earlier sibling has moved the prefix into that sibling's
                    // subtree, so it is set back to this object before reporting.
                    SetWhere(_ctx, _source, path);
                    _ctx.Error("a child must be an object");
                    continue;
                }
                BuildObject(child, scene, &o->transform(), path);
            }
        }
    }
    if (parentPath.empty()) return o;  // a root: Finish activates it
    if (active) o->SetActive(true);    // under an inactive root: no callbacks yet
    return o;
}

void ObjectBuilder::ReadComponents(const Json& list, GameObject& o, const std::string& path) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        // The component's type is appended to the prefix below, so each round starts from the
        // plain object prefix again.
        SetWhere(_ctx, _source, path);
        const auto typeIt = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || typeIt == c.end() || !typeIt->is_string()) {
            _ctx.Error("components[" + std::to_string(i) + "] needs a string 'type'");
            continue;
        }
        const std::string& type = typeIt->get_ref<const std::string&>();
        _ctx.where.append(": component '").append(type).append("'");
        const ComponentRegistry::Entry* entry = _registry.Find(type);
        if (entry == nullptr) {
            _ctx.Error("unknown component type");
            continue;
        }
        // Attached before its fields are read, so a component with faulty fields still ends up on
        // the object.
        Component* component = o.AttachComponent(entry->make(), entry->phases);
        if (auto id = c.find("id"); id != c.end()) {
            std::string key;
            if (!SerializationContext::LocalKey(*id, key)) {
                _ctx.Error("'id' must be a number or a string");
            } else if (!_ctx.localObjects.emplace(key, component).second) {
                _ctx.Error("local id " + key + " is used twice");
            }
        }
        bool enabled = true;
        ReadNodeField(_ctx, c, "enabled", enabled);
        if (!enabled) component->SetEnabled(false);
        if (auto fields = c.find("fields"); fields != c.end()) {
            if (fields->is_object()) {
                // The same serialize function reads here and writes in WriteNode; the archive sets
                // the direction. A reference may name an id that appears later in the tree,
                // because references are resolved in Finish.
                Archive ar = Archive::Reader(*fields, _ctx);
                entry->serialize(*component, ar);
            } else {
                _ctx.Error("'fields' must be an object");
            }
        }
    }
}

// References come first because activation runs callbacks that may use them. Until this is called,
// the roots stay inactive.
void ObjectBuilder::Finish() {
    _ctx.RunFixups();
    std::vector<std::pair<GameObject*, bool>> roots;
    // The list is emptied before activation, so a repeated Finish doesn't activate the same roots
    // again.
    roots.swap(_roots);
    for (auto& [root, active] : roots) {
        if (root != nullptr && active) root->SetActive(true);
    }
}

// ---------------------------------------------------------------- copies of live objects

namespace {

// Numbers the subtree parent first: an object, its components, then its children. A root with one
// component and a child with one component get 1, 2, 3 and 4. Components that WriteNode skips get
// no number, so the two conditions have to stay in step.
void AssignIds(const GameObject& o, const ComponentRegistry& registry, SerializationContext& ctx, int& next) {
    ctx.localIds[o.instanceId()] = next++;
    for (const auto& c : o.components()) {
        if (!c->destroyPending() && registry.Find(*c)) ctx.localIds[c->instanceId()] = next++;
    }
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) AssignIds(t.GetChild(i)->gameObject(), registry, ctx, next);
}

Json WriteNode(const GameObject& o, const ComponentRegistry& registry, SerializationContext& ctx) {
    Json node = Json::object();
    node["name"] = o.name();
    node["id"] = ctx.localIds[o.instanceId()];
    node["tag"] = o.tag();
    node["layer"] = o.layer();
    node["active"] = o.activeSelf();
    const Transform& t = o.transform();
    Json tr = Json::object();
    WriteValue(ctx, tr["position"], t.localPosition());
    WriteValue(ctx, tr["rotation"], t.localRotation());
    WriteValue(ctx, tr["scale"], t.localScale());
    node["transform"] = std::move(tr);
    Json comps = Json::array();
    for (const auto& c : o.components()) {
        if (c->destroyPending()) continue;
        const ComponentRegistry::Entry* entry = registry.Find(*c);
        if (entry == nullptr) {
            Log::Dev("Instantiate: object '" + o.name() + "': a component of unregistered type " +
                     typeid(*c).name() + " is not copied");
            continue;
        }
        Json fields = Json::object();
        Archive ar = Archive::Writer(fields, ctx);
        entry->serialize(*c, ar);
        comps.push_back({{"type", entry->name},
                         {"id", ctx.localIds[c->instanceId()]},
                         {"enabled", c->enabled()},
                         {"fields", std::move(fields)}});
    }
    node["components"] = std::move(comps);
    Json children = Json::array();
    for (int i = 0; i < t.childCount(); ++i) children.push_back(WriteNode(t.GetChild(i)->gameObject(), registry, ctx));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

Json ObjectToJson(const GameObject& root, const ComponentRegistry& registry) {
    SerializationContext ctx;
    int next = 1;
    // Ids are handed out in a pass of their own, so a component on the root can refer to an object
    // deeper in the tree that isn't written yet.
    AssignIds(root, registry, ctx, next);
    return WriteNode(root, registry, ctx);
}

namespace {

// Builds, places, then activates: placement happens before any callback runs.
template <class Place>
GameObject* BuildPlaced(World* world, const Json& root, const std::string& source, const std::string& name,
                        Transform* parent, Place place) {
    if (world == nullptr) {
        Log::Dev("Instantiate: no world");
        return nullptr;
    }
    ObjectBuilder builder(*world, ComponentRegistry::Main(), source);
    GameObject* o = builder.BuildRoot(root, parent ? nullptr : world->activeScene(), parent);
    if (o == nullptr) return nullptr;
    // Renamed after the build, so messages from building use the node's own name, and before
    // Finish, so OnCreate already sees "Turret(Clone)".
    o->SetName(name + "(Clone)");
    place(*o);
    builder.Finish();
    return o;
}

}  // namespace

// Without keepWorld the template's pose is local to `parent`. A parent also supplies the world, so
// World::Current() matters only when there is none.
GameObject* Instantiate(const ObjectTemplate& t, Transform* parent, bool keepWorld) {
    if (t.root().is_null()) {
        Log::Dev("Instantiate: empty template '" + t.source() + "'");
        return nullptr;
    }
    World* world = parent ? &parent->gameObject().world() : World::Current();
    return BuildPlaced(world, t.root(), t.source(), t.name(), parent, [&](GameObject& o) {
        if (parent != nullptr && keepWorld) {
            // The template's pose is a world pose.
            Transform& tr = o.transform();
            // BuildObject stored these as local values; they are set again as world values, while
            // scale stays local. With an unrotated, unscaled parent at x = 10 and a template at x
            // = 0, the local x ends as -10.
            Vector3 p = tr.localPosition();
            Quaternion r = tr.localRotation();
            tr.SetPositionAndRotation(p, r);
        }
    });
}

// The given pose is a world pose even under a parent. It replaces the template's position and
// rotation but not its scale.
GameObject* Instantiate(const ObjectTemplate& t, Vector3 position, Quaternion rotation, Transform* parent) {
    if (t.root().is_null()) {
        Log::Dev("Instantiate: empty template '" + t.source() + "'");
        return nullptr;
    }
    World* world = parent ? &parent->gameObject().world() : World::Current();
    return BuildPlaced(world, t.root(), t.source(), t.name(), parent,
                       [&](GameObject& o) { o.transform().SetPositionAndRotation(position, rotation); });
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
    // The document is complete before the first new object exists, so the copy can't pick up its
    // own objects even when `parent` lies inside the original.
    Json root = ObjectToJson(original);
    const Transform& src = original.transform();
    Vector3 worldPos = src.position();
    Quaternion worldRot = src.rotation();
    return BuildPlaced(&original.world(), root, "copy of '" + original.name() + "'", original.name(), parent,
                       [&](GameObject& o) {
                           // With a parent and no keepWorld, the original's local pose from the
                           // document stays, now relative to the new parent.
                           if (parent == nullptr || keepWorld) o.transform().SetPositionAndRotation(worldPos, worldRot);
                       });
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    Json root = ObjectToJson(original);
    return BuildPlaced(&original.world(), root, "copy of '" + original.name() + "'", original.name(), parent,
                       [&](GameObject& o) { o.transform().SetPositionAndRotation(position, rotation); });
}

}  // namespace engine

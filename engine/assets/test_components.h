// Components and helpers shared by the asset tests.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"

namespace engine::test {

// A static inside an inline function is one object for the whole program, so components and tests
// in different source files share this list. It outlives a single test and has to be cleared
// between them.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A nested value with its own Serialize, which lets Aimer cover a struct inside a component.
struct Shot {
    int damage = 1;
    std::string sound;
    void Serialize(Archive& ar) {
        ar("damage", damage);
        ar("sound", sound);
    }
};

// Covers many kinds of serialized field, among them an enum, references, a list, a nested struct
// and a curve, and logs its lifecycle calls so that tests can compare their order.
class Aimer : public Component {
public:
    enum class Kind { Idle = 0, Track = 1, Sweep = 2 };

    float _speed = 1.0f;
    int _count = 0;
    bool _enabled = false;
    std::string _label;
    Kind _kind = Kind::Idle;
    Ref<GameObject> _muzzle;
    Ref<Aimer> _barrelAimer;
    Ref<GameObject> _self;
    std::vector<Vector3> _waypoints;
    Color _tint;
    Shot _shot;
    AnimationCurve _curve;

    void Serialize(Archive& ar) {
        ar("_speed", _speed);
        ar("_count", _count);
        ar("_enabled", _enabled);
        ar("_label", _label);
        ar("_kind", _kind);
        ar("_muzzle", _muzzle);
        ar("_barrelAimer", _barrelAimer);
        ar("_self", _self);
        ar("_waypoints", _waypoints);
        ar("_tint", _tint);
        ar("_shot", _shot);
        ar("_curve", _curve);
    }

    void OnCreate() override {
        // Read during creation on purpose: the event names the muzzle if the reference is already
        // resolved, as in "create Ground muzzle=Hero", and shows "-" if it is null.
        GameObject* m = _muzzle.Get();
        Events().push_back("create " + gameObject().name() + " muzzle=" + (m ? m->name() : "-"));
    }
    void OnEnable() override { Events().push_back("enable " + gameObject().name()); }
    void OnDisable() override { Events().push_back("disable " + gameObject().name()); }
    void OnDestroy() override { Events().push_back("destroy " + gameObject().name()); }
    void Update() override {}
};

class Plain : public Component {};

// Runs again for each test that calls UseTestAssets, so Register has to accept a name it already
// holds.
inline ComponentRegistry& Registry() {
    ComponentRegistry& r = ComponentRegistry::Main();
    r.Register<Aimer>("Aimer");
    r.Register<Plain>("Plain");
    return r;
}

inline void UseTestAssets() {
    Resources::SetAssetRoot(std::string(POM_SOURCE_DIR) + "/assets/Test");
    Resources::ClearCache();
    Resources::SetAsyncFrames(1);
    Registry();
    Events().clear();
}

}  // namespace engine::test

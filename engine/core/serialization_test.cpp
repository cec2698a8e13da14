/*
 * Tests two things: that Archive reads JSON into structs and writes it back, and that
 * ComponentRegistry creates components by name and fills their fields. Read is the shared path: it
 * parses text, runs Record::Serialize over a reader and turns the error count into a bool. The
 * same Serialize methods serve both directions, so the round trip writes a Record, dumps it and
 * reads it back through Read. In the last test, object references stay empty until RunFixups.
 */
#include "engine/core/serialization.h"

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The gap between 0 and 3 shows that the stored number is the enumerator's value, not its
// position: 3 must give B.
enum class Mode : std::uint8_t { A = 0, B = 3 };

struct Inner {
    int n = 0;
    std::vector<float> values;
    void Serialize(Archive& ar) {
        ar("n", n);
        ar("values", values);
    }
};

// Has one field for each kind of value under test. The non-zero defaults, such as i = 1 and s =
// "dflt", let a test tell a field left alone from one that was zeroed.
struct Record {
    int i = 1;
    unsigned char small = 0;
    float f = 0.5f;
    bool b = false;
    std::string s = "dflt";
    Mode mode = Mode::A;
    Vector2 v2;
    Vector3 v3;
    Quaternion q;
    Color c;
    std::vector<Inner> inner;
    void Serialize(Archive& ar) {
        ar("i", i);
        ar("small", small);
        ar("f", f);
        ar("b", b);
        ar("s", s);
        ar("mode", mode);
        ar("v2", v2);
        ar("v3", v3);
        ar("q", q);
        ar("c", c);
        ar("inner", inner);
    }
};

bool Read(const char* text, Record& r) {
    SerializationContext ctx;
    // Becomes the prefix of logged messages, as in "file: field 'i': ...".
    ctx.where = "file";
    const Json doc = Json::parse(text);
    Archive ar = Archive::Reader(doc, ctx);
    r.Serialize(ar);
    return ctx.errors == 0;
}

TEST(SerializationTest, ReadsEveryFormAndRoundTrips) {
    Record r;
    // 200 fits an unsigned char but not a signed one, the integer 2 is accepted for the float f,
    // and v2 comes as an object while v3 comes as an array.
    ASSERT_TRUE(Read(R"({"i": -4, "small": 200, "f": 2, "b": true, "s": "x", "mode": 3,
                         "v2": {"x": 1, "y": 2}, "v3": [1, 2, 3], "q": [0, 90, 0], "c": [1, 0, 0],
                         "inner": [{"n": 5, "values": [1.5, 2]}]})",
                     r));
    EXPECT_EQ(r.i, -4);
    EXPECT_EQ(r.small, 200);
    EXPECT_EQ(r.mode, Mode::B);
    EXPECT_FLOAT_EQ(r.v2.y, 2.0f);
    EXPECT_FLOAT_EQ(r.c.a, 1.0f);
    Vector3 fwd = r.q * Vector3::forward();
    EXPECT_NEAR(fwd.x, 1.0f, 1e-5f);  // Euler degrees: 90° about y
    ASSERT_EQ(r.inner.size(), 1u);
    EXPECT_FLOAT_EQ(r.inner[0].values[0], 1.5f);

    SerializationContext ctx;
    Json out = Json::object();
    Archive w = Archive::Writer(out, ctx);
    r.Serialize(w);
    EXPECT_EQ(out["q"].size(), 4u);  // written as components
    Record back;
    ASSERT_TRUE(Read(out.dump().c_str(), back));
    EXPECT_EQ(back.s, "x");
    EXPECT_EQ(back.mode, Mode::B);
    EXPECT_FLOAT_EQ(back.q.y, r.q.y);
    EXPECT_FLOAT_EQ(back.q.w, r.q.w);
    EXPECT_EQ(back.inner[0].n, 5);

    Record quat;
    // Four named components are taken as a quaternion, unlike the three-number array above. Its
    // length is 2, so w becomes 2 / 2 = 1. The absent fields count as no error.
    ASSERT_TRUE(Read(R"({"q": {"x": 0, "y": 0, "z": 0, "w": 2}})", quat));
    EXPECT_FLOAT_EQ(quat.q.w, 1.0f);  // normalised
}

TEST(SerializationTest, WrongTypesNameTheFieldAndKeepTheDefault) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"i": "3"})", "file: field 'i': expected an integer, got a string"},
        {R"({"i": 1.5})", "field 'i': expected an integer"},
        {R"({"small": 300})", "field 'small': integer out of range"},
        {R"({"b": 1})", "field 'b': expected a bool"},
        {R"({"v3": [1, 2]})", "field 'v3': expected a Vector3"},
        {R"({"c": {"r": "red"}})", "field 'c': 'r' must be a number"},
        {R"({"inner": [{"n": 1}, {"n": false}]})", "field 'inner[1].n': expected an integer"},
        {R"({"inner": [{"values": [1, "x"]}]})", "field 'inner[0].values': [1]: expected a number"},
    };
    // Each case gets a new log capture and a new Record, so a message or value from an earlier
    // case cannot satisfy a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ScopedLogCapture log;
        Record r;
        EXPECT_FALSE(Read(c.json, r));
        EXPECT_TRUE(log.Contains(c.message)) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(r.i, 1);
        EXPECT_EQ(r.s, "dflt");
    }
}

class Mover : public Component {
public:
    float _speed = 0.0f;
    Ref<GameObject> _target;
    void Serialize(Archive& ar) {
        ar("_speed", _speed);
        ar("_target", _target);
    }
    void Update() override {}
};
class Marker : public Component {};

TEST(ComponentRegistryTest, CreatesByNameWithPhasesAndSerializer) {
    ComponentRegistry registry;
    registry.Register<Mover>("Mover");
    registry.Register<Marker>("Marker");
    {
        ScopedLogCapture log;
        registry.Register<Marker>("Mover");  // name taken by another type
        EXPECT_TRUE(log.Contains("'Mover' is already registered"));
    }
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"Mover", "Marker"}));
    EXPECT_EQ(registry.Find("Mover")->phases, unsigned{kPhaseUpdate});
    EXPECT_EQ(registry.Find("Marker")->phases, unsigned{kPhaseNone});

    World world;
    GameObject* o = world.CreateGameObject("O");
    GameObject* target = world.CreateGameObject("T");
    EXPECT_EQ(registry.Create("Nope", *o), nullptr);
    Component* c = registry.Create("Mover", *o);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(registry.Find(*c)->name, "Mover");
    // The new component is still waiting to be merged; the next Tick moves it into the Update
    // list, and the count goes from 0 to 1.
    EXPECT_EQ(world.componentsInPhase(kPhaseUpdate), 0);
    world.Tick();
    EXPECT_EQ(world.componentsInPhase(kPhaseUpdate), 1);

    SerializationContext ctx;
    // The key is the string "7", while the JSON below refers to the object by the number 7.
    ctx.localObjects["7"] = target;
    Json fields = Json::parse(R"({"_speed": 2, "_target": 7})");
    Archive ar = Archive::Reader(fields, ctx);
    registry.Find("Mover")->serialize(*c, ar);
    auto* m = static_cast<Mover*>(c);
    EXPECT_EQ(m->_target.Get(), nullptr);  // resolved once the file is complete
    ctx.RunFixups();
    EXPECT_EQ(m->_target.Get(), target);
    EXPECT_FLOAT_EQ(m->_speed, 2.0f);
}

}  // namespace
}  // namespace engine

#include "engine/core/type_match.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

class IPing {
public:
    virtual ~IPing() = default;
};
class IPong {
public:
    virtual ~IPong() = default;
};

class Plain : public Component {};
class Pinger : public Component, public IPing {};
class LoudPinger : public Pinger {};
class PingPong : public Component, public IPong, public IPing {};

// The cached answer must match dynamic_cast for bases, derived types and
// interface cross-casts, whichever type is asked about first.
TEST(TypeMatchTest, LookupsAgreeWithTheCastForEveryKindOfConversion) {
    World world;
    world.CreateScene("Main");
    GameObject* o = world.CreateGameObject("O");
    auto* plain = o->AddComponent<Plain>();
    auto* pinger = o->AddComponent<Pinger>();
    auto* loud = o->AddComponent<LoudPinger>();
    auto* both = o->AddComponent<PingPong>();

    for (int round = 0; round < 2; ++round) {  // the second round reads the cache
        EXPECT_EQ(o->GetComponent<LoudPinger>(), loud);
        EXPECT_EQ(o->GetComponent<Pinger>(), pinger);
        EXPECT_EQ(o->GetComponent<IPong>(), static_cast<IPong*>(both));
        EXPECT_EQ(o->GetComponent<Plain>(), plain);
        const std::vector<IPing*> pings = o->GetComponents<IPing>();
        ASSERT_EQ(pings.size(), 3u);
        EXPECT_EQ(pings[0], static_cast<IPing*>(pinger));
        EXPECT_EQ(pings[1], static_cast<IPing*>(loud));
        EXPECT_EQ(pings[2], static_cast<IPing*>(both));  // a pointer adjusted to the second base
        const std::vector<Pinger*> found = world.FindObjectsOfType<Pinger>();
        EXPECT_EQ(found, (std::vector<Pinger*>{pinger, loud}));
    }
    EXPECT_TRUE(ConvertsTo<IPing>(static_cast<Component*>(both)));
    EXPECT_FALSE(ConvertsTo<IPong>(static_cast<Component*>(loud)));
}

// More dynamic types than the answer table holds: the answers stay those of
// the cast, for types in the table and for those past it.
template <int N>
class Numbered : public std::conditional_t<N % 3 == 0, Pinger, Plain> {};

template <int... N>
std::vector<std::unique_ptr<Component>> MakeNumbered(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Component>> made;
    (made.push_back(std::make_unique<Numbered<N>>()), ...);
    return made;
}

TEST(TypeMatchTest, AnswersHoldPastTheTableCapacity) {
    const auto objects = MakeNumbered(std::make_integer_sequence<int, 300>{});
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ConvertsTo<IPing>(objects[i].get()), i % 3 == 0);
        }
    }
}

}  // namespace
}  // namespace engine

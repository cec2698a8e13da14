/*
 * Checks the order in which ObjectPool makes, reuses, clears and refuses instances. The BulletPool
 * subclass turns every hook call into something a test can compare: letters in a log, ids of
 * cleared bullets and an active flag on the bullet itself.
 */
#include "engine/rx/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

struct Bullet {
    int id = 0;
    bool active = false;
};

// Owns its bullets; the pool hands out plain pointers.
class BulletPool : public ObjectPool<Bullet*> {
public:
    // Disposing here, not in the base destructor, lets the virtual OnClear still reach this class
    // while `cleared` and `owned` exist.
    ~BulletPool() override { Dispose(); }

    std::vector<std::unique_ptr<Bullet>> owned;
    std::vector<int> cleared;
    std::string log;

protected:
    Bullet* CreateInstance() override {
        owned.push_back(std::make_unique<Bullet>());
        // The size after the push serves as the id, so ids count from 1 in creation order.
        owned.back()->id = static_cast<int>(owned.size());
        log += "c";
        return owned.back().get();
    }
    void OnBeforeRent(Bullet*& b) override {
        b->active = true;
        log += "r";
    }
    void OnBeforeReturn(Bullet*& b) override {
        b->active = false;
        log += "b";
    }
    void OnClear(Bullet*& b) override { cleared.push_back(b->id); }
};

TEST(ObjectPool, ReturnedInstancesComeBackOldestFirst) {
    BulletPool pool;
    Bullet* b1 = pool.Rent();
    Bullet* b2 = pool.Rent();
    Bullet* b3 = pool.Rent();
    EXPECT_EQ(pool.log, "crcrcr");
    EXPECT_TRUE(pool.Return(b2));
    EXPECT_TRUE(pool.Return(b1));
    EXPECT_FALSE(b2->active);
    EXPECT_EQ(pool.count(), 2u);
    EXPECT_EQ(pool.Rent(), b2);
    EXPECT_TRUE(b2->active);
    EXPECT_EQ(pool.Rent(), b1);
    EXPECT_NE(pool.Rent(), b3);  // queue empty: a fourth one is made
    EXPECT_EQ(pool.owned.size(), 4u);
}

TEST(ObjectPool, ClearHandsWaitingInstancesToOnClearInOrder) {
    BulletPool pool;
    Bullet* b1 = pool.Rent();
    Bullet* b2 = pool.Rent();
    ASSERT_TRUE(pool.Return(b2));
    ASSERT_TRUE(pool.Return(b1));
    pool.Clear();
    // Bullet 2 went back first, so it is cleared first, although bullet 1 is older.
    EXPECT_EQ(pool.cleared, (std::vector<int>{2, 1}));
    EXPECT_EQ(pool.count(), 0u);
    EXPECT_FALSE(pool.isDisposed());
    EXPECT_NE(pool.Rent(), nullptr);
}

TEST(ObjectPool, DisposedPoolRefusesQuietly) {
    BulletPool pool;
    Bullet* b1 = pool.Rent();
    Bullet* waiting = pool.Rent();
    ASSERT_TRUE(pool.Return(waiting));
    pool.Dispose();
    pool.Dispose();
    EXPECT_TRUE(pool.isDisposed());
    // Only the waiting bullet is cleared, and just once despite the second Dispose; b1 is still
    // rented out.
    EXPECT_EQ(pool.cleared, (std::vector<int>{2}));
    EXPECT_FALSE(pool.Return(b1));  // caller destroys it
    EXPECT_EQ(pool.Rent(), nullptr);
    EXPECT_EQ(pool.count(), 0u);
}

}  // namespace
}  // namespace engine::rx

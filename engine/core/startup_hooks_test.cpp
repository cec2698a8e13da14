/*
 * Checks that start-up hooks run once per phase, in registration order, and that bad registrations
 * are refused. Each hook appends its letter to g_calls, so the string records both which hooks ran
 * and in what order.
 */
#include "engine/core/startup_hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string g_calls;
void HookA() { g_calls += "A"; }
void HookB() { g_calls += "B"; }
void HookLate() { g_calls += "L"; }

class StartupHooksTest : public ::testing::Test {
protected:
    // The hook table is shared by the whole process, so it is emptied before and after each test.
    void SetUp() override {
        StartupHooks::Reset();
        g_calls.clear();
    }
    void TearDown() override { StartupHooks::Reset(); }
};

TEST_F(StartupHooksTest, EachPhaseRunsOnceInRegistrationOrder) {
    // B goes in before A, so the expected "BA" cannot come from sorting by name.
    EXPECT_TRUE(RegisterStartupHook(StartupPhase::BeforeFirstScene, HookB, "B"));
    EXPECT_TRUE(RegisterStartupHook(StartupPhase::BeforeFirstScene, HookA, "A"));
    EXPECT_FALSE(RegisterStartupHook(StartupPhase::BeforeFirstScene, HookA));  // already there
    EXPECT_FALSE(RegisterStartupHook(StartupPhase::BeforeFirstScene, nullptr));
    RegisterStartupHook(StartupPhase::AfterFirstSceneLoaded, HookLate, "Late");

    EXPECT_EQ(StartupHooks::Run(StartupPhase::BeforeFirstScene), 2);
    EXPECT_EQ(g_calls, "BA");
    EXPECT_FALSE(StartupHooks::hasRun(StartupPhase::AfterFirstSceneLoaded));
    EXPECT_EQ(StartupHooks::Run(StartupPhase::BeforeFirstScene), 0);
    EXPECT_EQ(StartupHooks::Run(StartupPhase::AfterFirstSceneLoaded), 1);
    EXPECT_EQ(g_calls, "BAL");
    // Running a phase does not empty its list, so the names are still there.
    EXPECT_EQ(StartupHooks::names(StartupPhase::BeforeFirstScene), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace engine

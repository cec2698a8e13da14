/*
 * Drives the save backend through a real component in a world, with temporary folders for
 * preferences and device id and a fake data root in place of the real one. Adding the component
 * runs the whole start, so most checks follow directly after AddBackend. The fixture records the
 * user ids passed to the factory, the roots it built and how often they were disposed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/backend/local_save_system.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/rx/subject.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"

namespace {

// A data root that reports when the test says so (or inside HandleInitial).
class FakeDataRoot final : public IBackendDataRoot {
public:
    // With a value, the root reports it inside HandleInitial; with nullopt it stays silent until
    // Report is called. The dispose counter lives outside the root because the backend destroys
    // the root right after disposing it.
    FakeDataRoot(std::optional<DBResult> immediate, int* disposed) : _immediate(immediate), _disposed(disposed) {}
    engine::rx::Observable<DBResult> onInitialized() const override { return _subject.AsObservable(); }
    void HandleInitial() override {
        ++handled;
        if (_immediate) _subject.OnNext(*_immediate);
    }
    void Dispose() override { ++*_disposed; }
    void Report(DBResult r) { _subject.OnNext(r); }

    int handled = 0;

private:
    std::optional<DBResult> _immediate;
    int* _disposed;
    engine::rx::Subject<DBResult> _subject;
};

class LocalSaveSystemTest : public ::testing::Test {
protected:
    // The folder and platform are process-wide and must be in place before AddBackend, which reads
    // the user id during creation.
    void SetUp() override {
        engine::Preferences::SetFolder(_prefs.path());
        engine::PlatformConfig c;
        c.deviceIdFolder = _device.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        engine::Platform::SetCurrent(_platform.get());
    }
    void TearDown() override {
        // The factory's lambda captures this fixture and the current platform is owned by it, so
        // both are cleared before they would dangle into the next test.
        LocalSaveSystem::SetDataRootFactory(nullptr);
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
    }
    LocalSaveSystem* AddBackend() { return _world.CreateGameObject("Root")->AddComponent<LocalSaveSystem>(); }
    // Installs a factory whose roots are kept in `roots`.
    void UseFakeRoot(std::optional<DBResult> immediate) {
        LocalSaveSystem::SetDataRootFactory([this, immediate](const std::string& userId) {
            userIds.push_back(userId);
            auto root = std::make_unique<FakeDataRoot>(immediate, &disposedRoots);
            // The backend takes ownership of the root; this raw pointer is valid only until that
            // backend drops it.
            roots.push_back(root.get());
            return root;
        });
    }

    // The folders are declared before the platform and the world, so they are destroyed after
    // them.
    engine::ScopedTempFolder _prefs{"pom-prefs"};
    engine::ScopedTempFolder _device{"pom-device"};
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    engine::World _world;
    std::vector<FakeDataRoot*> roots;
    std::vector<std::string> userIds;
    int disposedRoots = 0;
};

// No factory is installed, so the backend reports success without a data root. The second pass
// shows that reading the stored result does not use it up.
TEST_F(LocalSaveSystemTest, LateSubscribersEachGetTheStoredResultAtOnce) {
    LocalSaveSystem* backend = AddBackend();
    ASSERT_NE(backend->initializeResult(), nullptr) << "initialised inside the creation";
    for (int i = 0; i < 2; ++i) {
        int results = 0, completions = 0;
        bool success = false;
        auto sub = backend->onInitialized().Subscribe(
            [&](const BackendInitializeResult& r) {
                ++results;
                success = r.success();
            },
            [&] { ++completions; });
        EXPECT_EQ(results, 1);
        EXPECT_TRUE(success);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(LocalSaveSystemTest, PublishesTheDataRootsRealOutcome) {
    struct Case {
        DBResult root;
        bool success;
    } cases[] = {{DBResult::Desc::Success, true}, {DBResult::Desc::Failure, false}};
    // Each pass adds another backend with its own root, so roots.back() is the one built in this
    // pass.
    for (const Case& c : cases) {
        UseFakeRoot(c.root);
        LocalSaveSystem* backend = AddBackend();
        ASSERT_NE(backend->initializeResult(), nullptr);
        EXPECT_EQ(backend->initializeResult()->success(), c.success);
        EXPECT_EQ(roots.back()->handled, 1);
        EXPECT_EQ(backend->dbSys(), roots.back());
        bool got = false;
        auto sub = backend->onInitialized().Subscribe([&](const BackendInitializeResult& r) {
            got = true;
            EXPECT_EQ(r.success(), c.success);
        });
        EXPECT_TRUE(got) << "a failure is still an event that waiting subscribers receive";
    }
}

TEST_F(LocalSaveSystemTest, ALaterReportReachesEarlySubscribersOnce) {
    // A silent root leaves the backend without a result after its creation, so the subscriber
    // below really waits on the subject.
    UseFakeRoot(std::nullopt);
    LocalSaveSystem* backend = AddBackend();
    EXPECT_EQ(backend->initializeResult(), nullptr);
    int results = 0;
    auto sub = backend->onInitialized().Subscribe([&](const BackendInitializeResult&) { ++results; });
    EXPECT_EQ(results, 0);
    roots.back()->Report(DBResult::Desc::Success);
    // The second, opposite report must be ignored: the count stays 1 and the stored result stays a
    // success.
    roots.back()->Report(DBResult::Desc::Failure);
    EXPECT_EQ(results, 1);
    ASSERT_NE(backend->initializeResult(), nullptr);
    EXPECT_TRUE(backend->initializeResult()->success());
}

TEST_F(LocalSaveSystemTest, UserIdFromPreferenceElseDeviceId) {
    UseFakeRoot(DBResult::Desc::Success);
    const std::string& device = _platform->deviceUniqueIdentifier();
    ASSERT_FALSE(device.empty());

    // No id is stored yet, so the factory must receive the device's id.
    AddBackend();
    EXPECT_EQ(userIds.back(), device);

    // Set after the first backend exists; only a newly created backend reads the key, hence the
    // second AddBackend.
    engine::Preferences::SetString(LocalAuthSystem::_USER_ID_PREFS_KEY, "abc");
    LocalSaveSystem* backend = AddBackend();
    EXPECT_EQ(userIds.back(), "abc");
    EXPECT_EQ(backend->authSys()->userId(), "abc");

    backend->authSys()->SignOut();
    EXPECT_FALSE(engine::Preferences::HasKey(LocalAuthSystem::_USER_ID_PREFS_KEY));
    EXPECT_EQ(backend->authSys()->userId(), "abc") << "the id in memory stays";
    engine::Preferences::SetFolder(_prefs.path());  // re-read from disk: the next launch
    AddBackend();
    EXPECT_EQ(userIds.back(), device);
}

TEST_F(LocalSaveSystemTest, DisablingDropsIdentityAndDisposesTheRoot) {
    UseFakeRoot(DBResult::Desc::Success);
    LocalSaveSystem* backend = AddBackend();
    // Disabling destroys the root, so from here the test reads the fixture's counter and not
    // roots.back().
    backend->SetEnabled(false);
    EXPECT_EQ(disposedRoots, 1);
    EXPECT_EQ(backend->dbSys(), nullptr);
    EXPECT_EQ(backend->authSys(), nullptr);
    ASSERT_NE(backend->initializeResult(), nullptr) << "the result stays";
}

}  // namespace

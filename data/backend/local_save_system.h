// The save backend on the root object. Its creation chooses the user id, builds
// the data root and publishes one initialisation result, all before the code
// that added it continues; later subscribers get the stored result at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/i_backend.h"
#include "data/backend/local_auth_system.h"
#include "engine/core/object.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace engine {
class ComponentRegistry;
}

class LocalSaveSystem : public engine::Component, public IBackend {
public:
    // Builds the data root for a user id. Without one the backend has no data
    // root and reports success at once.
    using DataRootFactory = std::function<std::unique_ptr<IBackendDataRoot>(const std::string& userId)>;
    static void SetDataRootFactory(DataRootFactory factory);
    // Runs first when the backend is created, before the user id is chosen (which
    // waits for the disk on a first run): the data root's assets can be read
    // ahead meanwhile.
    static void SetDataRootWarmUp(std::function<void()> warmUp);

    void OnCreate() override;
    void OnDisable() override;

    engine::rx::Observable<BackendInitializeResult> onInitialized() const override;
    IBackendDataRoot* dbSys() const override { return _dbSys.get(); }
    IAuth* authSys() const override { return _authSys.get(); }
    engine::rx::Observable<engine::rx::Unit> onSignInAnotherDevice() const;

    // Null until the data root has reported.
    const BackendInitializeResult* initializeResult() const {
        return _initializeResult ? &*_initializeResult : nullptr;
    }

private:
    void OnAuthorized();
    void Publish(bool success);

    std::unique_ptr<engine::rx::Subject<engine::rx::Unit>> _onSignInAnotherDevice =
        std::make_unique<engine::rx::Subject<engine::rx::Unit>>();
    std::unique_ptr<IBackendDataRoot> _dbSys;
    std::unique_ptr<LocalAuthSystem> _authSys;
    engine::rx::Subject<BackendInitializeResult> _onInitialized;
    std::optional<BackendInitializeResult> _initializeResult;
    engine::rx::Subscription _authSubscription;
    engine::rx::Subscription _rootSubscription;
};

// Registers the save backend's component ("LocalSaveSystem"), which the root
// object adds by name.
void RegisterDataComponents(engine::ComponentRegistry& registry);

/*
 * Runs the backend's start as one chain: warm-up, identity, data root, published result. Having no
 * factory publishes success and a null root publishes failure, so waiting subscribers are answered
 * in both cases. The factory and warm-up are process-wide and must be set before the component is
 * created.
 */
#include "data/backend/local_save_system.h"

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"

namespace {

LocalSaveSystem::DataRootFactory& Factory() {
    static LocalSaveSystem::DataRootFactory factory;
    return factory;
}

std::function<void()>& WarmUp() {
    static std::function<void()> warmUp;
    return warmUp;
}

}  // namespace

void LocalSaveSystem::SetDataRootFactory(DataRootFactory factory) { Factory() = std::move(factory); }

void LocalSaveSystem::SetDataRootWarmUp(std::function<void()> warmUp) { WarmUp() = std::move(warmUp); }

void LocalSaveSystem::OnCreate() {
    if (WarmUp()) WarmUp()();
    _authSys = std::make_unique<LocalAuthSystem>();
    // The flag delivers its current value (true) at once.
    _authSubscription = _authSys->authorized()
                            .AsObservable()
                            .Where([](bool on) { return on; })
                            .First()
                            .Subscribe([this](bool) { OnAuthorized(); });
}

void LocalSaveSystem::OnAuthorized() {
    if (!Factory()) {
        Publish(true);
        return;
    }
    _dbSys = Factory()(_authSys->userId());
    if (!_dbSys) {
        engine::Log::Dev("LocalSaveSystem: the data root could not be built");
        Publish(false);
        return;
    }
    // Subscribes before HandleInitial because the root may report inside that call, and a plain
    // subject does not replay a missed value.
    _rootSubscription = _dbSys->onInitialized().First().Subscribe([this](const DBResult& r) { Publish(r.isSuccess()); });
    _dbSys->HandleInitial();
}

void LocalSaveSystem::Publish(bool success) {
    // The first result wins; later calls change nothing.
    if (_initializeResult) return;
    // Stored before it is sent, so a subscriber that calls onInitialized() from its callback gets
    // the stored result.
    _initializeResult.emplace(success);
    engine::Trace::Write("save", std::string("backend initialised, success ") + (success ? "true" : "false"));
    _onInitialized.OnNext(*_initializeResult);
    _onInitialized.OnCompleted();
}

engine::rx::Observable<BackendInitializeResult> LocalSaveSystem::onInitialized() const {
    if (_initializeResult) return engine::rx::Return(*_initializeResult);
    return _onInitialized.AsObservable();
}

engine::rx::Observable<engine::rx::Unit> LocalSaveSystem::onSignInAnotherDevice() const {
    // After OnDisable the subject is gone, and callers get a stream that completes without a
    // value.
    return _onSignInAnotherDevice ? _onSignInAnotherDevice->AsObservable() : engine::rx::Empty<engine::rx::Unit>();
}

void LocalSaveSystem::OnDisable() {
    if (_authSys) {
        _authSys->Dispose();
        _authSys.reset();
    }
    // Dropped before the root is disposed, so a report made during Dispose no longer reaches
    // Publish.
    _rootSubscription.Dispose();
    if (_dbSys) {
        _dbSys->Dispose();
        _dbSys.reset();
    }
    if (_onSignInAnotherDevice) {
        _onSignInAnotherDevice->OnCompleted();
        _onSignInAnotherDevice.reset();
    }
}

void RegisterDataComponents(engine::ComponentRegistry& registry) {
    registry.Register<LocalSaveSystem>("LocalSaveSystem");
}

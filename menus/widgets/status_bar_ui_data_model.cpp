/*
 * Gives the status bar its figures from the area, status and item models. The models come either
 * through the constructor or from the save backend after Initialize, and both ways end in Take.
 * Until then the property getters return null and the star count is 0.
 */
#include "menus/widgets/status_bar_ui_data_model.h"

#include "data/model/area_data_base_model.h"
#include "data/model/item_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/startup/foundation_system.h"

StatusBarUIDataModel::StatusBarUIDataModel(AreaDataBaseModel* area, UserStatusDataBaseModel* status,
                                           ItemDataBaseModel* item) {
    Take(area, status, item);
}

// Accepts null models and still marks the object initialised, so callers must check each getter's
// result even after onInitialize has emitted.
void StatusBarUIDataModel::Take(AreaDataBaseModel* area, UserStatusDataBaseModel* status, ItemDataBaseModel* item) {
    _areaDataBaseModel = area;
    _statusDataBaseModel = status;
    _itemDataBaseModel = item;
    // The stars are counted once here, before starCount() can read them.
    if (_areaDataBaseModel != nullptr) _areaDataBaseModel->CalculateStarCount();
    _initialized = true;
}

void StatusBarUIDataModel::Initialize() {
    // With the models already taken, a further call only announces it again.
    if (_initialized) {
        _onInitialize.OnNext(true);
        return;
    }
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    // _initialized stays false here, so a later call can try again.
    if (backend == nullptr) {
        engine::Log::Dev("StatusBarUIDataModel: no save backend; the status bar shows its scene's numbers");
        return;
    }
    // Drops a subscription still waiting from an earlier call, so that repeated calls do not take
    // the models twice.
    _onInitializedDisposer.Dispose();
    _onInitializedDisposer =
        backend->onInitialized().First().Subscribe([this, backend](const BackendInitializeResult&) {
            IDataBase* db = IDataBase::From(backend->dbSys());
            if (db == nullptr) engine::Log::Dev("StatusBarUIDataModel: the save backend has no data root");
            Take(db ? db->areaModel() : nullptr, db ? db->statusModel() : nullptr, db ? db->itemModel() : nullptr);
            _onInitializedDisposer.Dispose();
            // Announced after Take, so that subscribers can read the models straight away.
            _onInitialize.OnNext(true);
        });
}

engine::rx::Observable<bool> StatusBarUIDataModel::onInitialize() const {
    // A late subscriber gets true at once instead of waiting for an event that has already passed.
    if (_initialized) return engine::rx::Return(true);
    return _onInitialize.AsObservable();
}

// Points into the item model, so the pointer is valid only as long as that model lives.
const engine::rx::IReadOnlyReactiveProperty<int>* StatusBarUIDataModel::kanee() const {
    return _itemDataBaseModel ? &_itemDataBaseModel->kanee() : nullptr;
}
const engine::rx::IReadOnlyReactiveProperty<int>* StatusBarUIDataModel::kedamaito() const {
    return _itemDataBaseModel ? &_itemDataBaseModel->kedamaito() : nullptr;
}
const engine::rx::IReadOnlyReactiveProperty<int>* StatusBarUIDataModel::level() const {
    return _statusDataBaseModel ? &_statusDataBaseModel->levelReactiveProperty() : nullptr;
}
const engine::rx::IReadOnlyReactiveProperty<int>* StatusBarUIDataModel::curExp() const {
    return _statusDataBaseModel ? &_statusDataBaseModel->curExpReactiveProperty() : nullptr;
}
const engine::rx::IReadOnlyReactiveProperty<int>* StatusBarUIDataModel::nextExp() const {
    return _statusDataBaseModel ? &_statusDataBaseModel->nextExpReactiveProperty() : nullptr;
}
int StatusBarUIDataModel::starCount() const { return _areaDataBaseModel ? _areaDataBaseModel->StarCount() : 0; }

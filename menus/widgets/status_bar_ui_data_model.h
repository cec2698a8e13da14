// What the status bar shows: currency counts, rank and experience, star total,
// read from the save backend's item, status and area models.
#pragma once

#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"

class AreaDataBaseModel;
class ItemDataBaseModel;
class UserStatusDataBaseModel;

class IStatusBarUIDataModel {
public:
    virtual ~IStatusBarUIDataModel() = default;
    virtual void Initialize() = 0;
    virtual engine::rx::Observable<bool> onInitialize() const = 0;
    virtual bool initialized() const = 0;
    // Null until initialised.
    virtual const engine::rx::IReadOnlyReactiveProperty<int>* kanee() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<int>* kedamaito() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<int>* level() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<int>* curExp() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<int>* nextExp() const = 0;
    virtual int starCount() const = 0;
};

// The models are not owned; they belong to the backend's data root.
class StatusBarUIDataModel final : public IStatusBarUIDataModel {
public:
    // Initialises once the save backend has.
    StatusBarUIDataModel() = default;
    // Initialised at once over the given models.
    StatusBarUIDataModel(AreaDataBaseModel* area, UserStatusDataBaseModel* status, ItemDataBaseModel* item);
    ~StatusBarUIDataModel() override { Dispose(); }
    StatusBarUIDataModel(const StatusBarUIDataModel&) = delete;
    StatusBarUIDataModel& operator=(const StatusBarUIDataModel&) = delete;

    void Initialize() override;
    engine::rx::Observable<bool> onInitialize() const override;
    bool initialized() const override { return _initialized; }
    const engine::rx::IReadOnlyReactiveProperty<int>* kanee() const override;
    const engine::rx::IReadOnlyReactiveProperty<int>* kedamaito() const override;
    const engine::rx::IReadOnlyReactiveProperty<int>* level() const override;
    const engine::rx::IReadOnlyReactiveProperty<int>* curExp() const override;
    const engine::rx::IReadOnlyReactiveProperty<int>* nextExp() const override;
    int starCount() const override;

    void Dispose() { _onInitializedDisposer.Dispose(); }

private:
    void Take(AreaDataBaseModel* area, UserStatusDataBaseModel* status, ItemDataBaseModel* item);

    bool _initialized = false;
    AreaDataBaseModel* _areaDataBaseModel = nullptr;
    UserStatusDataBaseModel* _statusDataBaseModel = nullptr;
    ItemDataBaseModel* _itemDataBaseModel = nullptr;
    engine::rx::Subscription _onInitializedDisposer;
    engine::rx::Subject<bool> _onInitialize;
};

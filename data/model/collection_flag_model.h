// CollectionFlagModel: the shared machinery of the two collection models
// (souvenirs and the fit album): load the master table and the flag record,
// change flags in memory and queue their ids, write the queue in one request.
// Traits names the master source, the store and their queries.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/query_completion.h"
#include "engine/rx/subscription.h"

template <class Traits>
class CollectionFlagModel {
public:
    using MstSource = typename Traits::MstSource;
    using MstData = typename Traits::MstData;
    using Store = typename Traits::Store;
    using Record = typename Traits::Record;
    using Entry = typename Traits::ReadOnlyEntry;

    CollectionFlagModel(const CollectionFlagModel&) = delete;
    CollectionFlagModel& operator=(const CollectionFlagModel&) = delete;

    // Loads the master table and the record; reports on onInitialized before
    // it returns. A failed load reports Failure and leaves an empty record, so
    // the model stays usable.
    void Initialize() {
        if (!_mst || !_store) {
            _initialized = true;
            _onInitialized.Publish(DBResult::Desc::Failure);
            return;
        }
        _loading = true;
        _mstReport.reset();
        _userReport.reset();
        Traits::QueryMst(*_mst);
        Traits::QueryUser(*_store);
    }
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }

    // Writes every queued entry once and reports before it returns; nothing
    // queued reports Success at once. A failed write keeps the queue, so the
    // next RunTransaction writes those entries again.
    void RunTransaction() {
        _isBusyTransaction = true;
        if (_updateIds.empty()) return OnSaved(DBResult::Desc::Success);
        if (!_store) return OnSaved(DBResult::Desc::Failure);
        std::set<std::string> seen;
        std::vector<const Entry*> entries;
        for (const auto& id : _updateIds) {
            if (seen.insert(id).second) entries.push_back(&_record.GetData(id));
        }
        Traits::Update(*_store, entries);
        // A store that did not answer leaves the queue for the next attempt.
        if (_isBusyTransaction) OnSaved(DBResult::Desc::Failure);
    }
    // The ids changed since the last successful save (an id may repeat).
    const std::vector<std::string>& pendingIds() const { return _updateIds; }

    void Dispose() {
        for (auto& s : _disposeres) s.Dispose();
        _disposeres.clear();
        _mst = nullptr;
        _store = nullptr;
        _mstData = nullptr;
        _record = Record();
        _onInitialized.Dispose();
        _onCompleteUpdate.Dispose();
    }

protected:
    // Neither is owned; both must outlive the model (or its Dispose).
    CollectionFlagModel(MstSource* mst, Store* store) : _mst(mst), _store(store) {
        if (_mst) {
            _disposeres.push_back(Traits::MstStream(*_mst).Subscribe([this](const DBTaskResult<const MstData*>& r) {
                if (!_loading || _mstReport) return;
                _mstReport = r;
                TryFinishInitialize();
            }));
        }
        if (_store) {
            _disposeres.push_back(
                Traits::UserStream(*_store).Subscribe([this](const typename Store::GetResult& r) {
                    if (!_loading || _userReport) return;
                    _userReport = r;
                    TryFinishInitialize();
                }));
            _disposeres.push_back(Traits::SavedStream(*_store).Subscribe([this](const DBResult& r) { OnSaved(r); }));
        }
    }
    ~CollectionFlagModel() = default;

    const MstData* mstData() const { return _mstData; }
    bool Contains(const std::string& id) const { return _mstData && Traits::Contains(*_mstData, id); }
    const Record& record() const { return _record; }
    Record& editableRecord() { return _record; }
    // Queues the id when the flag changed.
    void Changed(const std::string& id, bool changed) {
        if (changed) _updateIds.push_back(id);
    }
    engine::rx::Observable<DBResult> onCompleteUpdate() const { return _onCompleteUpdate.AsObservable(); }

private:
    void TryFinishInitialize() {
        if (!_mstReport || !_userReport) return;
        _loading = false;
        const bool ok = _mstReport->result.isSuccess() && _userReport->result.isSuccess() && _userReport->resultData;
        if (_mstReport->result.isSuccess()) _mstData = _mstReport->resultData;
        _record = (_userReport->result.isSuccess() && _userReport->resultData) ? std::move(*_userReport->resultData)
                                                                               : Record();
        _mstReport.reset();
        _userReport.reset();
        _initialized = true;
        _onInitialized.Publish(ok ? DBResult::Desc::Success : DBResult::Desc::Failure);
    }
    void OnSaved(const DBResult& result) {
        if (!_isBusyTransaction) return;
        _isBusyTransaction = false;
        if (result.isSuccess()) _updateIds.clear();
        _onCompleteUpdate.Publish(result);
    }

    MstSource* _mst = nullptr;
    Store* _store = nullptr;
    const MstData* _mstData = nullptr;
    Record _record;
    std::vector<engine::rx::Subscription> _disposeres;
    bool _initialized = false;
    QueryCompletion<DBResult> _onInitialized;
    QueryCompletion<DBResult> _onCompleteUpdate;
    bool _isBusyTransaction = false;
    std::vector<std::string> _updateIds;

    // The two load reports of Initialize, taken only while it runs.
    bool _loading = false;
    std::optional<DBTaskResult<const MstData*>> _mstReport;
    std::optional<typename Store::GetResult> _userReport;
};

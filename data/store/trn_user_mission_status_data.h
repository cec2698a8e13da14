// TrnUserMissionStatusData: the nine counters the mission rules feed.
#pragma once

#include <cstdint>
#include <map>

class IReadOnlyTrnUserMissionStatusData {
public:
    // The values run from 0 to 8 without gaps, in step with StoreIdCount. A new id also needs a
    // path in the save store's table, since a single read or an update fails for an id without
    // one.
    enum class StoreId : int {
        DailyFitCount = 0,
        DailyDefeatCount = 1,
        DailyScoreRecode = 2,
        DailyUpdateAt = 3,
        NormalUpgreadeButtonCount = 4,
        NormalCollectButtonCount = 5,
        NormalDailyGolesCount = 6,
        StageCountTotal = 7,
        StarCountTotal = 8,
    };

    virtual ~IReadOnlyTrnUserMissionStatusData() = default;
    // Lends the live map, so later UpdateStatus() calls show through the reference.
    virtual const std::map<StoreId, std::int32_t>& GetStatuses() const = 0;
    // 0 for a counter the record lacks.
    virtual std::int32_t GetStatus(StoreId storeId) const = 0;
};

class TrnUserMissionStatusData : public IReadOnlyTrnUserMissionStatusData {
public:
    using StoreId = IReadOnlyTrnUserMissionStatusData::StoreId;
    static constexpr int StoreIdCount = 9;

    TrnUserMissionStatusData() = default;
    explicit TrnUserMissionStatusData(std::map<StoreId, std::int32_t> datas) : _datas(std::move(datas)) {}

    const std::map<StoreId, std::int32_t>& GetStatuses() const override { return _datas; }
    std::int32_t GetStatus(StoreId storeId) const override {
        auto it = _datas.find(storeId);
        return it == _datas.end() ? 0 : it->second;
    }
    // Tells a stored 0 from an absent counter, which GetStatus() reports alike.
    bool HasStatus(StoreId storeId) const { return _datas.contains(storeId); }
    // Replaces the value and doesn't add to it: 3 and then 5 leaves 5. An absent counter is added.
    void UpdateStatus(StoreId storeId, std::int32_t value) { _datas[storeId] = value; }

private:
    std::map<StoreId, std::int32_t> _datas;
};

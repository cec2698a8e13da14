// TrnUserMissionAchievedData: when each mission was achieved and when its
// reward was received (local-clock seconds since 1970; 0 for not yet).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/store/mission_id.h"

class IReadOnlyAchieveData {
public:
    virtual ~IReadOnlyAchieveData() = default;
    virtual MissionId missionId() const = 0;
    virtual std::int32_t achievedDateTime() const = 0;
    virtual std::int32_t recievedDateTime() const = 0;
};

class IReadOnlyTrnUserMissionAchievedData {
public:
    virtual ~IReadOnlyTrnUserMissionAchievedData() = default;
    // The returned map is a new one, but its pointers lead to the record's own entries and show
    // later updates to them.
    virtual std::map<MissionId, const IReadOnlyAchieveData*> GetAchievedDatas() const = 0;
    // Null for a mission the record lacks.
    virtual const IReadOnlyAchieveData* GetAchievedData(MissionId missionId) const = 0;
};

class TrnUserMissionAchievedData : public IReadOnlyTrnUserMissionAchievedData {
public:
    class AchievedData : public IReadOnlyAchieveData {
    public:
        AchievedData(MissionId missionId, std::int32_t achievedDateTime, std::int32_t recievedDateTime)
            : _missionId(missionId), _achievedDateTime(achievedDateTime), _recievedDateTime(recievedDateTime) {}

        MissionId missionId() const override { return _missionId; }
        std::int32_t achievedDateTime() const override { return _achievedDateTime; }
        std::int32_t recievedDateTime() const override { return _recievedDateTime; }
        void SetAchievedDateTime(std::int32_t t) { _achievedDateTime = t; }
        void SetRecievedDateTime(std::int32_t t) { _recievedDateTime = t; }

    private:
        // Has no setter; for entries made by Entry() it equals the key they are stored under.
        MissionId _missionId;
        std::int32_t _achievedDateTime = 0;
        std::int32_t _recievedDateTime = 0;
    };

    TrnUserMissionAchievedData() = default;
    // Takes the map as it is. Nothing checks that a key equals the missionId() of its entry, so
    // the caller must keep them equal: lookups here go by the key, while the save store writes by
    // missionId().
    explicit TrnUserMissionAchievedData(std::map<MissionId, AchievedData> datas) : _achieved_datas(std::move(datas)) {}

    std::map<MissionId, const IReadOnlyAchieveData*> GetAchievedDatas() const override;
    const IReadOnlyAchieveData* GetAchievedData(MissionId missionId) const override;

    std::vector<MissionId> GetMissionIds() const;
    // Each adds the mission (both times 0) when the record lacks it.
    void UpdateAchieved(MissionId missionId, std::int32_t epochTime);
    // Changes only the received time, and a repeated call overwrites the earlier one.
    void UpdateRecieved(MissionId missionId, std::int32_t epochTime);
    // Sets the received time back to 0 and leaves the achieved time alone: (100, 200) becomes
    // (100, 0).
    void UpdateClear(MissionId missionId);

private:
    AchievedData& Entry(MissionId missionId);

    // std::map doesn't move its entries when others are added, so pointers already lent out
    // survive an update that adds a mission.
    std::map<MissionId, AchievedData> _achieved_datas;
};

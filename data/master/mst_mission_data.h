// The missions: what each one counts, its target and its reward.
#pragma once

#include <cstdint>
#include <string>

#include "data/store/mission_id.h"
#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"

// Mission rows are keyed by MissionId and looked up through GetData; the whole table is also
// readable for iteration.
class MstMissionData {
public:
    // The save stores and the master data share one mission enumeration.
    using MissionId = ::MissionId;
    static constexpr int MissionIdCount = kMissionIdCount;

    // The value 0 is reserved for a category not yet set; the real ones start at 1.
    enum class CategoryType : int { undef = 0, Daily = 1, Normal = 2 };

    // Names what a mission counts, separately from its category. The numbers go through Serialize,
    // so add new values at the end and leave the old ones alone.
    enum class ProcessType : int {
        nop = 0,
        DailyFitCount = 1,
        DailyDefeatCount = 2,
        DailyScoreRecode = 3,
        DailyGoles = 4,
        NormalStageNum = 5,
        NormalUpgradeCount = 6,
        NormalCollectButtonNum = 7,
        NormalCollectStarNum = 8,
        NormalDailyGoles = 9,
    };

    class Data {
    public:
        MissionId missionId() const { return _missionId; }
        const std::string& name() const { return _name; }
        CategoryType type() const { return _type; }
        ProcessType process() const { return _process; }
        std::int32_t value() const { return _value; }
        const std::string& presentId() const { return _presentId; }
        std::int32_t presentNum() const { return _presentNum; }

        // The names keep their leading underscore because they are what the archive sees.
        void Serialize(engine::Archive& ar) {
            ar("_missionId", _missionId);
            ar("_name", _name);
            ar("_type", _type);
            ar("_process", _process);
            ar("_value", _value);
            ar("_presentId", _presentId);
            ar("_presentNum", _presentNum);
        }

    private:
        // The default is a real mission, so the id alone cannot show that a row was never filled;
        // undef and nop in the next fields can.
        MissionId _missionId = MissionId::DailyFitCnt1;
        std::string _name;
        CategoryType _type = CategoryType::undef;
        ProcessType _process = ProcessType::nop;
        std::int32_t _value = 0;
        std::string _presentId;
        std::int32_t _presentNum = 0;
    };

    using Dictionary = engine::OrderedDictionary<MissionId, Data>;

    MstMissionData() = default;
    // Takes over the dictionary as it is; a key is not compared with the missionId inside its row.
    explicit MstMissionData(Dictionary datas) : _datas(std::move(datas)) {}

    // Null (and a development-log line) for a mission the table lacks.
    const Data* GetData(MissionId missionId) const;
    const Dictionary& GetData() const { return _datas; }

private:
    Dictionary _datas;
};

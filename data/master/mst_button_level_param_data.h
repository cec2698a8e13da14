// The rates a button gives at each level. For a change button powerRate and
// defenceRate are the form's power and defence; for a support button every
// rate is a multiplier.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"

class MstButtonLevelParamData {
public:
    struct LevelParam {
        std::int32_t level = 0;
        float lifeRate = 1.0f;
        float powerRate = 1.0f;
        float defenceRate = 1.0f;
        float happyRate = 1.0f;
        float kaneeRate = 1.0f;
        float normalMoveSpdRate = 1.0f;
        float jumpMoveSpdRate = 1.0f;
        float specialActionRate = 1.0f;

        void Serialize(engine::Archive& ar) {
            ar("level", level);
            ar("lifeRate", lifeRate);
            ar("powerRate", powerRate);
            ar("defenceRate", defenceRate);
            ar("happyRate", happyRate);
            ar("kaneeRate", kaneeRate);
            ar("normalMoveSpdRate", normalMoveSpdRate);
            ar("jumpMoveSpdRate", jumpMoveSpdRate);
            ar("specialActionRate", specialActionRate);
        }
    };

    class Data {
    public:
        Data() = default;
        Data(std::string itemId, std::vector<LevelParam> levelParams)
            : _itemId(std::move(itemId)), _levelParams(std::move(levelParams)) {}

        const std::string& itemId() const { return _itemId; }
        // Row level − 1; null (and a development-log line) outside 1..maxLevel.
        const LevelParam* GetData(int level) const;
        int maxLevel() const { return static_cast<int>(_levelParams.size()); }

    private:
        std::string _itemId;
        std::vector<LevelParam> _levelParams;
    };

    MstButtonLevelParamData() = default;
    // False when the id is already there.
    bool Add(Data data);

    // Null (and a development-log line) for an id the table lacks.
    const Data* GetData(const std::string& itemId) const;
    bool ExistData(const std::string& itemId) const { return _data.Contains(itemId); }
    std::vector<std::string> itemIds() const;

private:
    engine::OrderedDictionary<std::string, Data> _data;
};

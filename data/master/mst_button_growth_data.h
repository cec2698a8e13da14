// Level-up costs per growth preset (Normal, Rare, SuperRare).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/serialization.h"

class MstButtonGrowthData {
public:
    class Preset {
    public:
        enum class Type : int { Normal = 0, Rare = 1, SuperRare = 2 };

        struct LevelUpData {
            std::int32_t curLevel = 0;           // the level the row applies to
            std::int32_t requiredKanne = 0;      // coins to spend
            std::int32_t requiredButtonNum = 0;  // copies of the button to spend

            void Serialize(engine::Archive& ar) {
                ar("curLevel", curLevel);
                ar("requiredKanne", requiredKanne);
                ar("requiredButtonNum", requiredButtonNum);
            }
        };

        Preset() = default;
        Preset(Type type, std::vector<LevelUpData> levelUpData) : _type(type), _levelUpData(std::move(levelUpData)) {}

        Type type() const { return _type; }
        // Row level − 1; null (and a development-log line) outside 1..maxLevel.
        const LevelUpData* GetData(int level) const;
        int maxLevel() const { return static_cast<int>(_levelUpData.size()); }

    private:
        Type _type = Type::Normal;
        std::vector<LevelUpData> _levelUpData;
    };

    MstButtonGrowthData() = default;
    // False when the type is already there.
    bool AddPreset(Preset preset);
    // Null (and a development-log line) for a preset the table lacks.
    const Preset* GetPresetData(Preset::Type type) const;

private:
    std::map<Preset::Type, Preset> _datas;
};

// The player's ranks: total experience at which each rank is reached and the
// life it gives.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/serialization.h"

class MstPlayerGrowthData {
public:
    struct Data {
        std::int32_t rank = 0;
        std::int32_t totalExp = 0;
        std::int32_t life = 0;

        void Serialize(engine::Archive& ar) {
            ar("rank", rank);
            ar("totalExp", totalExp);
            ar("life", life);
        }
    };

    MstPlayerGrowthData() = default;
    explicit MstPlayerGrowthData(std::vector<Data> data) : _data(std::move(data)) {}

    // Row rank − 1; null (and a development-log line) outside 1..maxRank.
    const Data* GetData(int rank) const;
    int maxRank() const { return static_cast<int>(_data.size()); }

private:
    std::vector<Data> _data;
};

// The player rank at which each support slot opens.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class MstButtonSlotData {
public:
    static constexpr int MaxNum = 4;

    MstButtonSlotData() = default;
    explicit MstButtonSlotData(std::vector<std::int32_t> unlockLevelInfo) : _unlockLevelInfo(std::move(unlockLevelInfo)) {}

    // None (and a development-log line) for a slot the table lacks.
    std::optional<std::int32_t> GetUnLockLevel(int slotNo) const;
    const std::vector<std::int32_t>& unlockLevelInfo() const { return _unlockLevelInfo; }

private:
    std::vector<std::int32_t> _unlockLevelInfo;
};

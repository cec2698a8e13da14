/*
 * Raises button levels and looks up worn buttons in memory, leaving saving to the store.
 */
#include "data/store/trn_user_player_status_data.h"

bool TrnUserButtonGrowthData::LevelUp(const std::string& itemId) {
    Data* d = _datas.Find(itemId);
    if (!d) return false;
    d->UpdateLevel(d->level() + 1);
    return true;
}

int TrnUserEquipmentItemData::GetSlotNo(const std::string& buttonId) const {
    for (std::size_t i = 0; i < _supportButtons.size(); ++i) {
        if (_supportButtons[i] == buttonId) return static_cast<int>(i);
    }
    return -1;
}

bool TrnUserEquipmentItemData::IsEquipped(const std::string& buttonId) const {
    // The change button counts as equipped though it has no slot number.
    return _changeButton == buttonId || GetSlotNo(buttonId) >= 0;
}

// TrnUserPlayerStatusData: the player's rank and experience, the level of
// every owned button, and the worn change button and four support slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/store/insertion_ordered_map.h"

// The growth update query takes this type, so it can be given the growth part alone instead of a
// whole player record.
class IReadOnlyTrnUserPlayerGrowthData {
public:
    virtual ~IReadOnlyTrnUserPlayerGrowthData() = default;
    virtual std::int32_t rank() const = 0;
    virtual std::int32_t totalExp() const = 0;
};

class IReadOnlyTrnUserButtonGrowthData {
public:
    virtual ~IReadOnlyTrnUserButtonGrowthData() = default;
    virtual const std::string& itemId() const = 0;
    virtual std::int32_t level() const = 0;
};

// A button's presence in this collection is separate from its level: a button that was never
// registered has no entry, rather than one with level 0.
class IReadOnlyTrnUserButtonGrowthDataCollection {
public:
    virtual ~IReadOnlyTrnUserButtonGrowthDataCollection() = default;
    virtual bool ContainsButton(const std::string& itemId) const = 0;
    // Null for a button without a growth record.
    virtual const IReadOnlyTrnUserButtonGrowthData* GetData(const std::string& itemId) const = 0;
    // Follows the order in which buttons were added. After a load that is the order of the store's
    // button table, not the order in the file.
    virtual std::vector<std::string> buttonItemIds() const = 0;
    virtual int buttonItemCount() const = 0;
};

class IReadOnlyTrnUserEquipmentItemData {
public:
    virtual ~IReadOnlyTrnUserEquipmentItemData() = default;
    // The first slot holding the id, -1 when none.
    virtual int GetSlotNo(const std::string& buttonId) const = 0;
    virtual bool IsEquipped(const std::string& buttonId) const = 0;
    virtual const std::string& changeButton() const = 0;
    virtual const std::vector<std::string>& supportButtons() const = 0;
    // Only the text "null" counts as empty; an empty string does not.
    virtual bool IsEmptyItem(const std::string& itemId) const = 0;
};

// Groups the three parts for reading. The getters return references into the record, so they are
// usable only as long as the record lives.
class IReadOnlyTrnUserPlayerStatusData {
public:
    virtual ~IReadOnlyTrnUserPlayerStatusData() = default;
    virtual const IReadOnlyTrnUserPlayerGrowthData& playerGrowthData() const = 0;
    virtual const IReadOnlyTrnUserButtonGrowthDataCollection& buttonGrowthData() const = 0;
    virtual const IReadOnlyTrnUserEquipmentItemData& equipmentItemData() const = 0;
};

// Rank and experience are held side by side; neither is computed from the other here, so whoever
// changes one has to supply the matching other. The defaults, 1 and 0, equal the values the store
// falls back to when loading.
class TrnUserPlayerGrowthData : public IReadOnlyTrnUserPlayerGrowthData {
public:
    TrnUserPlayerGrowthData(std::int32_t rank = 1, std::int32_t totalExp = 0) : _rank(rank), _totalExp(totalExp) {}
    std::int32_t rank() const override { return _rank; }
    std::int32_t totalExp() const override { return _totalExp; }
    void UpdateData(std::int32_t rank, std::int32_t totalExp) {
        _rank = rank;
        _totalExp = totalExp;
    }

private:
    std::int32_t _rank = 1;
    std::int32_t _totalExp = 0;
};

// Holds one Data per button, keyed by the same item id the Data carries. The store builds its
// level keys from these ids.
class TrnUserButtonGrowthData : public IReadOnlyTrnUserButtonGrowthDataCollection {
public:
    class Data : public IReadOnlyTrnUserButtonGrowthData {
    public:
        Data(std::string itemId, std::int32_t level) : _itemId(std::move(itemId)), _level(level) {}
        const std::string& itemId() const override { return _itemId; }
        std::int32_t level() const override { return _level; }
        void UpdateLevel(std::int32_t level) { _level = level; }

    private:
        std::string _itemId;
        std::int32_t _level = 1;
    };

    TrnUserButtonGrowthData() = default;
    // Takes the map as it is, so each key should equal the itemId of its Data.
    explicit TrnUserButtonGrowthData(InsertionOrderedMap<Data> datas) : _datas(std::move(datas)) {}

    // Level 1; false when the button is already there.
    bool RegisterNewButton(const std::string& itemId) { return _datas.Add(itemId, Data(itemId, 1)); }
    // Level + 1 without a cap; false for a button without a record.
    bool LevelUp(const std::string& itemId);
    // Null for a button without a record. A level changed through the pointer changes this object
    // only; the store must be asked separately to save it.
    Data* GetEditableData(const std::string& itemId) { return _datas.Find(itemId); }

    bool ContainsButton(const std::string& itemId) const override { return _datas.Contains(itemId); }
    const IReadOnlyTrnUserButtonGrowthData* GetData(const std::string& itemId) const override {
        return _datas.Find(itemId);
    }
    std::vector<std::string> buttonItemIds() const override { return _datas.keys(); }
    int buttonItemCount() const override { return static_cast<int>(_datas.size()); }
    // Gives the store the entries to iterate over when it creates a file, which the read-only
    // interface doesn't offer.
    const InsertionOrderedMap<Data>& datas() const { return _datas; }

private:
    InsertionOrderedMap<Data> _datas;
};

// A slot's number is its index in the list, and the store puts that number into the key, so the
// order of the list is part of the saved data.
class TrnUserEquipmentItemData : public IReadOnlyTrnUserEquipmentItemData {
public:
    // The text of an empty support slot.
    static inline const std::string EmptyItemID = "null";

    // Leaves the change button as an empty string and the slot list without elements, which is not
    // the same as four slots holding "null".
    TrnUserEquipmentItemData() = default;
    TrnUserEquipmentItemData(std::string changeButton, std::vector<std::string> supportButtons)
        : _changeButton(std::move(changeButton)), _supportButtons(std::move(supportButtons)) {}

    // Compares text only, so passing "null" finds the first empty slot: with "support/life",
    // "null", "null", "null" the answer is 1.
    int GetSlotNo(const std::string& buttonId) const override;
    // By the same text comparison this is true for "null" while a slot is empty. Use IsEmptyItem
    // first where an id may be the empty marker.
    bool IsEquipped(const std::string& buttonId) const override;
    const std::string& changeButton() const override { return _changeButton; }
    const std::vector<std::string>& supportButtons() const override { return _supportButtons; }
    bool IsEmptyItem(const std::string& itemId) const override { return itemId == EmptyItemID; }

    void Update(std::string changeButton, std::vector<std::string> supportButtons) {
        _changeButton = std::move(changeButton);
        _supportButtons = std::move(supportButtons);
    }
    void UpdateChangeButton(std::string changeButton) { _changeButton = std::move(changeButton); }
    // Replaces the list as a whole, so changing one slot means passing the others too. The length
    // isn't checked here; callers are expected to pass one element for each slot, with "null" for
    // the empty ones.
    void UpdateSupportButtons(std::vector<std::string> supportButtons) { _supportButtons = std::move(supportButtons); }

private:
    std::string _changeButton;
    std::vector<std::string> _supportButtons;
};

// Owns its three parts by value, so a copy can be edited without touching the source. The
// read-only and the editable getters refer to the same objects, and an edit is visible through
// both at once.
class TrnUserPlayerStatusData : public IReadOnlyTrnUserPlayerStatusData {
public:
    TrnUserPlayerStatusData() = default;
    TrnUserPlayerStatusData(TrnUserPlayerGrowthData playerGrowthData, TrnUserButtonGrowthData buttonGrowthData,
                            TrnUserEquipmentItemData equipmentItemData)
        : _playerGrowthData(std::move(playerGrowthData)),
          _buttonGrowthData(std::move(buttonGrowthData)),
          _equipmentItemData(std::move(equipmentItemData)) {}

    const IReadOnlyTrnUserPlayerGrowthData& playerGrowthData() const override { return _playerGrowthData; }
    const IReadOnlyTrnUserButtonGrowthDataCollection& buttonGrowthData() const override { return _buttonGrowthData; }
    const IReadOnlyTrnUserEquipmentItemData& equipmentItemData() const override { return _equipmentItemData; }
    // Edits made through the three editable getters stay in memory until the matching update query
    // of the store is called for that part.
    TrnUserPlayerGrowthData& editablePlayerGrowthData() { return _playerGrowthData; }
    TrnUserButtonGrowthData& editableButtonGrowthData() { return _buttonGrowthData; }
    TrnUserEquipmentItemData& editableEquipmentItemData() { return _equipmentItemData; }
    // Returns the concrete type, which the interface getter hides, so that datas() can be reached.
    const TrnUserButtonGrowthData& buttonGrowth() const { return _buttonGrowthData; }

private:
    TrnUserPlayerGrowthData _playerGrowthData;
    TrnUserButtonGrowthData _buttonGrowthData;
    TrnUserEquipmentItemData _equipmentItemData;
};

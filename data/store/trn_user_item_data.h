// TrnUserItemData: the owned amount of every item, in three maps by category
// (change buttons, support buttons, resources), each listing its entries in
// the order they were added. Amounts are signed.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/store/insertion_ordered_map.h"

class IReadOnlyTrnUserItemDataAmount {
public:
    virtual ~IReadOnlyTrnUserItemDataAmount() = default;
    virtual const std::string& itemId() const = 0;
    virtual std::int32_t amount() const = 0;
};

class IReadOnlyTrnUserItemData {
public:
    // The values the item master data and the save files use.
    enum class Category : int { Change = 0, Support = 1, Resource = 2 };

    virtual ~IReadOnlyTrnUserItemData() = default;
    virtual bool HasItem(Category category, const std::string& itemId) const = 0;
    virtual bool HasItem(const std::string& itemId) const = 0;
    // Null for an item not owned.
    virtual const IReadOnlyTrnUserItemDataAmount* GetAmountData(const std::string& itemId) const = 0;
    virtual const IReadOnlyTrnUserItemDataAmount* GetAmountData(Category category, const std::string& itemId) const = 0;
    virtual std::vector<std::string> GetItemIds(Category category) const = 0;
};

class TrnUserItemData : public IReadOnlyTrnUserItemData {
public:
    using Category = IReadOnlyTrnUserItemData::Category;

    class AmountData : public IReadOnlyTrnUserItemDataAmount {
    public:
        AmountData(std::string itemId, std::int32_t amount) : _itemId(std::move(itemId)), _amount(amount) {}
        const std::string& itemId() const override { return _itemId; }
        std::int32_t amount() const override { return _amount; }
        // Adds to the amount (a negative value spends); the sum saturates at the
        // int32 bounds, since amounts come from save files.
        void UpdateAmount(std::int32_t amount) {
            const std::int64_t sum = std::int64_t{_amount} + amount;
            _amount = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
        }

    private:
        std::string _itemId;
        std::int32_t _amount = 0;
    };
    using Dict = InsertionOrderedMap<AmountData>;

    // An id containing "change" is a change button, else one containing
    // "support" a support button, else a resource.
    static Category CategoryOf(const std::string& itemId);

    TrnUserItemData() = default;
    TrnUserItemData(Dict change, Dict support, Dict resource)
        : _dictionaries{std::move(change), std::move(support), std::move(resource)} {}

    // False when the category does not hold the id.
    bool AddItem(Category category, const std::string& itemId, std::int32_t value);
    // False when the category already holds the id.
    bool RegisterNewItem(Category category, const std::string& itemId, std::int32_t amount = 0);

    bool HasItem(Category category, const std::string& itemId) const override;
    bool HasItem(const std::string& itemId) const override { return HasItem(CategoryOf(itemId), itemId); }
    const IReadOnlyTrnUserItemDataAmount* GetAmountData(const std::string& itemId) const override {
        return GetAmountData(CategoryOf(itemId), itemId);
    }
    const IReadOnlyTrnUserItemDataAmount* GetAmountData(Category category, const std::string& itemId) const override;
    AmountData* GetEditableAmountData(Category category, const std::string& itemId);
    std::vector<std::string> GetItemIds(Category category) const override { return GetDict(category).keys(); }
    const Dict& GetDict(Category category) const { return _dictionaries[Index(category)]; }

private:
    static std::size_t Index(Category c) { return static_cast<std::size_t>(c); }

    std::array<Dict, 3> _dictionaries;
};

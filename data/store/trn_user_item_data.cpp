/*
 * Implements lookups and changes on the three category maps, with the category value serving as
 * the array index. An item has to be registered before amounts can be added to it, since adding
 * never creates an entry.
 */
#include "data/store/trn_user_item_data.h"

TrnUserItemData::Category TrnUserItemData::CategoryOf(const std::string& itemId) {
    // Matches anywhere in the id and is tested first, so "support/change" counts as Change.
    if (itemId.find("change") != std::string::npos) return Category::Change;
    if (itemId.find("support") != std::string::npos) return Category::Support;
    return Category::Resource;
}

bool TrnUserItemData::AddItem(Category category, const std::string& itemId, std::int32_t value) {
    AmountData* d = GetEditableAmountData(category, itemId);
    // An unknown id is reported to the caller, and nothing is stored.
    if (!d) return false;
    d->UpdateAmount(value);
    return true;
}

bool TrnUserItemData::RegisterNewItem(Category category, const std::string& itemId, std::int32_t amount) {
    return _dictionaries[Index(category)].Add(itemId, AmountData(itemId, amount));
}

bool TrnUserItemData::HasItem(Category category, const std::string& itemId) const {
    return GetDict(category).Contains(itemId);
}

const IReadOnlyTrnUserItemDataAmount* TrnUserItemData::GetAmountData(Category category,
                                                                    const std::string& itemId) const {
    return GetDict(category).Find(itemId);
}

TrnUserItemData::AmountData* TrnUserItemData::GetEditableAmountData(Category category, const std::string& itemId) {
    return _dictionaries[Index(category)].Find(itemId);
}

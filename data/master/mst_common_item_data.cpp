/*
 * Looks up item records and converts between item ids, button kinds, forms and names. The static
 * conversions use the ButtonSymbol dictionaries and the form array below; only the skill names
 * also need a loaded item table. Conversions from a form go through its change-button id, so they
 * inherit that step's fallback to the normal button. Failures differ by method: null, nullopt, an
 * empty string, ErrorText or a default form.
 */
#include "data/master/mst_common_item_data.h"

#include <array>

#include "data/master/button_symbol.h"
#include "data/master/master_lookup.h"

const MstCommonItemData::Data* MstCommonItemData::GetData(const std::string& itemId) const {
    const Data* d = _itemData.Find(itemId);
    if (d == nullptr) ReportMasterLookupMiss("MstCommonItemData", itemId);
    return d;
}

std::vector<std::string> MstCommonItemData::keys() const {
    std::vector<std::string> out;
    out.reserve(_itemData.items().size());
    for (const auto& [id, data] : _itemData) out.push_back(id);
    return out;
}

// Goes from kind to id to record: kind 1 gives "change/macho", whose record holds the skill name.
// A kind without an id gives ErrorText silently, while an id without a record is also logged.
std::string MstCommonItemData::ToButtonSkillName(ButtonType buttonType) const {
    const auto& ids = ButtonSymbol::ButtonIdDict();
    auto it = ids.find(buttonType);
    if (it == ids.end()) return ErrorText;
    const Data* d = _itemData.Find(it->second);
    if (d == nullptr) {
        ReportMasterLookupMiss("MstCommonItemData", it->second);
        return ErrorText;
    }
    return d->skillName();
}

// An out-of-range form has already become "change/normal" in ToButtonId, so it yields the normal
// button's skill name when that record is loaded.
std::string MstCommonItemData::ToButtonSkillName(PlayerType playerType) const {
    auto type = ToButtonType(ToButtonId(playerType));
    return type ? ToButtonSkillName(*type) : ErrorText;
}

// The match is case-sensitive and works anywhere in the id, so "support/boochange" gives Change
// and "Change/normal" gives Resource.
MstCommonItemData::Category MstCommonItemData::ToCategory(const std::string& itemId) {
    if (itemId.find("change") != std::string::npos) return Category::Change;
    if (itemId.find("support") != std::string::npos) return Category::Support;
    return Category::Resource;
}

std::optional<MstCommonItemData::ButtonType> MstCommonItemData::ToButtonType(const std::string& itemId) {
    const auto& dict = ButtonSymbol::ButtonTypeDict();
    auto it = dict.find(itemId);
    if (it == dict.end()) {
        ReportMasterLookupMiss("ButtonSymbol", itemId);
        return std::nullopt;
    }
    return it->second;
}

// Asks the same dictionary as ToButtonType but logs nothing.
bool MstCommonItemData::CanConvertToButtonType(const std::string& itemId) {
    return ButtonSymbol::ButtonTypeDict().contains(itemId);
}

std::string MstCommonItemData::ToItemId(ButtonType buttonType) {
    const auto& dict = ButtonSymbol::ButtonIdDict();
    auto it = dict.find(buttonType);
    if (it == dict.end()) {
        ReportMasterLookupMiss("ButtonSymbol", std::to_string(static_cast<int>(buttonType)));
        return {};
    }
    return it->second;
}

// Same lookup as ToItemId with another failure result: ErrorText and no log line, so test against
// ErrorText, not for an empty string.
std::string MstCommonItemData::ToButtonId(ButtonType buttonType) {
    const auto& dict = ButtonSymbol::ButtonIdDict();
    auto it = dict.find(buttonType);
    return it == dict.end() ? ErrorText : it->second;
}

std::string MstCommonItemData::ToButtonName(ButtonType buttonType) {
    const auto& dict = ButtonSymbol::ButtonNames();
    auto it = dict.find(buttonType);
    return it == dict.end() ? ErrorText : it->second;
}

namespace {

// The index is the form's value, so the order must follow PlayerType: "change/biribiri" is 6 and
// "change/bakuhatsu" is 7. Both directions of the form conversion read this array.
const std::array<const std::string*, 13>& ChangeIdsByForm() {
    using M = MstCommonItemData;
    static const std::array<const std::string*, 13> ids{
        &M::ButtonID_Normal,   &M::ButtonID_Macho,     &M::ButtonID_Dash, &M::ButtonID_Slow, &M::ButtonID_Bousui,
        &M::ButtonID_Goumou,   &M::ButtonID_Biribiri,  &M::ButtonID_Bakuhatsu, &M::ButtonID_Fuwa, &M::ButtonID_Pito,
        &M::ButtonID_Biyon,    &M::ButtonID_Gyuu,      &M::ButtonID_Maki,
    };
    return ids;
}

}  // namespace

std::string MstCommonItemData::ToButtonId(PlayerType playerType) {
    int v = static_cast<int>(playerType);
    const auto& ids = ChangeIdsByForm();
    // Checked before the cast to size_t; -1 and 13 both end here.
    if (v < 0 || v >= static_cast<int>(ids.size())) return ButtonID_Normal;
    return *ids[static_cast<std::size_t>(v)];
}

std::string MstCommonItemData::ToButtonName(PlayerType playerType) {
    auto type = ToButtonType(ToButtonId(playerType));
    return type ? ToButtonName(*type) : ErrorText;
}

PlayerType MstCommonItemData::ToPlayerType(const std::string& itemId) {
    // Built once, on the first call, by inverting the array, so the two directions cannot drift
    // apart. "change/manpuku" at index 3 becomes form 3.
    static const std::map<std::string, PlayerType> forms = [] {
        std::map<std::string, PlayerType> m;
        const auto& ids = ChangeIdsByForm();
        for (std::size_t i = 0; i < ids.size(); ++i) m.emplace(*ids[i], static_cast<PlayerType>(i));
        return m;
    }();
    auto it = forms.find(itemId);
    // A Normal result does not prove that the id was "change/normal"; support and unknown ids give
    // it too.
    return it == forms.end() ? PlayerType::Normal : it->second;
}

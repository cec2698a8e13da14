/*
 * Builds an id-to-icon map from the listed sprites and answers lookups from it; before Initialize
 * has run, or for an unknown id, the answer is an empty string.
 */
#include "menus/home/item_icon_provider.h"

#include "engine/core/log.h"

void ItemIconProvider::Initialize() const {
    _IconSymbolDict.clear();
    for (const Sprites& s : _sprites) {
        if (s._id.empty()) continue;
        if (!_IconSymbolDict.emplace(s._id, s._icon).second) {
            engine::Log::Dev("ItemIconProvider: the item \"" + s._id + "\" is listed twice; the first is kept");
        }
    }
}

std::string ItemIconProvider::GetSprite(const std::string& itemId, int) const {
    auto it = _IconSymbolDict.find(itemId);
    return it != _IconSymbolDict.end() ? it->second : std::string();
}

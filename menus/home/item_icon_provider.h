// The reward icons by item id, from the asset "MenuUI/Param/ItemIconProvider".
// The menus in this edition install the icon source that shows none (UIManager),
// so nothing loads this asset yet; ItemIconProviderMock gives one picture for
// every item.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "foundation/startup/ui_manager.h"

class ItemIconProvider final : public IItemIconProvider {
public:
    static constexpr const char* ASSET_PATH = "MenuUI/Param/ItemIconProvider";

    struct Sprites {
        std::string _id;
        std::string _icon;
        void Serialize(engine::Archive& ar) {
            ar("_id", _id);
            ar("_icon", _icon);
        }
    };

    // Rebuilds the map shared by every provider; a repeated id keeps the first.
    void Initialize() const;
    // The type is ignored.
    std::string GetSprite(const std::string& itemId, int type) const override;

    bool Validate(std::string&) const { return true; }
    void Serialize(engine::Archive& ar) { ar("_sprites", _sprites); }

    std::vector<Sprites> _sprites;

private:
    static inline std::map<std::string, std::string> _IconSymbolDict;
};

class ItemIconProviderMock : public engine::Component, public IItemIconProvider {
public:
    std::string GetSprite(const std::string&, int) const override { return _dummyIconSprite; }
    void Serialize(engine::Archive& ar) { ar("_dummyIconSprite", _dummyIconSprite); }
    std::string _dummyIconSprite;
};

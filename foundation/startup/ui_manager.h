// Menu-wide settings: the common UI parameters and the item-icon source.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/serialization.h"

// Data asset: the fade times every menu screen uses.
class UICommonParam {
public:
    static constexpr const char* ASSET_PATH = "MenuUI/Param/KIV_UICommonParam";

    float fadeInTime() const { return _fadeInTime; }
    float fadeOutTime() const { return _fadeOutTime; }
    void Serialize(engine::Archive& ar) { ar("_fadeInTime", _fadeInTime); ar("_fadeOutTime", _fadeOutTime); }
    bool Validate(std::string& reason) const {
        if (_fadeInTime < 0.0f || _fadeOutTime < 0.0f) {
            reason = "fade times must not be negative";
            return false;
        }
        return true;
    }

    float _fadeInTime = 0.0f;
    float _fadeOutTime = 0.0f;
};

class IItemIconProvider {
public:
    virtual ~IItemIconProvider() = default;
    // The icon sprite of an item; empty for none.
    virtual std::string GetSprite(const std::string& itemId, int type) const = 0;
};

class UIManager {
public:
    // This edition shows no item icons.
    class ItemIconProviderForKIV final : public IItemIconProvider {
    public:
        std::string GetSprite(const std::string&, int) const override { return {}; }
    };

    // Start-up hook: loads the common parameters and installs the icon source.
    static void OnGameStart();
    // Null when the asset is missing.
    static const UICommonParam* param() { return _commonParam; }
    static const IItemIconProvider* itemIconProvider() { return _itemIconProvider.get(); }
    // The icon sprite of the player's current change button (type 0); empty
    // without an icon source or a change button.
    static std::string buttonIconImage();
    // Where buttonIconImage finds the current change button's item id: the
    // user-status model of the backend's data root, installed by the data root.
    using ChangeButtonIdSource = std::function<std::string()>;
    static void SetChangeButtonIdSource(ChangeButtonIdSource source) { _changeButtonIdSource = std::move(source); }
    static void Reset();
    // Replaces the icon source (OnGameStart installs this edition's).
    static void SetItemIconProvider(std::unique_ptr<IItemIconProvider> p) { _itemIconProvider = std::move(p); }

private:
    static inline const UICommonParam* _commonParam = nullptr;
    static inline std::unique_ptr<IItemIconProvider> _itemIconProvider;
    static inline ChangeButtonIdSource _changeButtonIdSource;
};

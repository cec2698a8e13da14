// The stage's souvenir icon source: this edition loads and gives no icons, so the
// result screen never waits for it.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "foundation/startup/ui_manager.h"

namespace engine {
class Archive;
}

class CollectionIconProvider : public engine::Component, public IItemIconProvider {
public:
    std::string GetSprite(const std::string& itemId, int type) const override;
    void LoadOmiyageIcon(const std::string& omiyageId);
    bool isLoading() const { return false; }
    void Serialize(engine::Archive&) {}
};

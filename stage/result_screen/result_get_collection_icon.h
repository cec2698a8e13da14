// One icon of a collection row.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/ui/graphic.h"

// Puts a sprite on an image and switches the whole object on or off, so that a row can reuse its
// icons for lists of different lengths.
class ResultGetCollectionIcon : public engine::Component {
public:
    void Serialize(engine::Archive& ar) { ar("_iconImage", _iconImage); }

    void SetIcon(const std::string& sprite) {
        if (engine::ui::Image* image = _iconImage.Get()) image->SetSprite(sprite);
    }
    void SetShown(bool shown) { gameObject().SetActive(shown); }

    engine::Ref<engine::ui::Image> _iconImage;
};

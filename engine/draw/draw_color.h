// A colour for an object drawn from its colliders, set on a template or scene
// object: {"type": "DrawColor", "fields": {"_color": [1, 0.5, 0.7], "_visible": true}}.
// It applies to the object and the objects below it; `_visible` false hides them.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"

namespace engine::draw {

class DrawColor : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool visible() const { return _visible; }
    void SetVisible(bool v) { _visible = v; }

    void Serialize(Archive& ar) {
        ar("_color", _color);
        ar("_visible", _visible);
    }

private:
    Color _color = Color::white();
    bool _visible = true;
};

// Registers DrawColor under its type name.
void RegisterDrawComponents(ComponentRegistry& registry);

}  // namespace engine::draw

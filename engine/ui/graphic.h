// Graphic: a drawable UI element with a colour; the base of images and texts.
// A raycast target takes part in hit-testing.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    void SetAlpha(float a) { _color.a = a; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v);

    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;
    // Colour with the alpha of the canvas groups above multiplied in.
    Color finalColor() const;
    // True when the screen point lies inside this graphic's rect.
    bool ContainsScreenPoint(Vector2 screen) const;

    void Serialize(Archive& ar) {
        ar("_color", _color);
        ar("_raycastTarget", _raycastTarget);
    }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::white();
    bool _raycastTarget = true;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string path) { _sprite = std::move(path); }
    ImageType type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float f) { _fillAmount = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int o) { _fillOrigin = o; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }

    void Serialize(Archive& ar) {
        Graphic::Serialize(ar);
        ar("_sprite", _sprite);
        ar("_type", _type);
        ar("_fillMethod", _fillMethod);
        ar("_fillAmount", _fillAmount);
        ar("_fillOrigin", _fillOrigin);
        ar("_fillClockwise", _fillClockwise);
    }

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
};

}  // namespace engine::ui

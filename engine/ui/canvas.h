// Canvas: the root of a UI tree. A root canvas places its RectTransform over the
// screen (overlay), on a plane in front of a camera (camera), or leaves it where
// it is (world). Drawing and hit-testing order comes from the sorting layer, the
// sorting order, then the hierarchy.
//
// A root canvas lays its tree out again only when something under it changed: a
// rect, a text, an object's or component's active state, the hierarchy, or a
// sorting setting marks it dirty. Changes that can move a graphic in the drawing
// and hit-testing order also count up orderVersion(), so the sorted lists are
// rebuilt only then.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_camera.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode m);
    // Not owned; must outlive its use by the canvas. Null in camera mode acts as overlay.
    const ICamera* worldCamera() const { return _camera; }
    void SetWorldCamera(const ICamera* camera);
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float d);
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // A nested canvas sorts by its own layer and order only when this is set.
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool v);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas whose sorting applies to this one's content.
    const Canvas& sortingCanvas() const;
    int sortingLayerIndex() const;
    // Canvas units to pixels, from the root canvas's scaler.
    float scaleFactor() const;
    // The camera that maps screen points for this canvas; null for overlay.
    const ICamera* eventCamera() const;
    RectTransform* rectTransform() const;

    // The layout pass of a root canvas: places the root rect for the screen size,
    // then every rect below (grids arrange their children first).
    void Layout(Vector2 screenSize);
    // Places the root for the screen size and lays out the tree only when it is
    // dirty or the root rect changed; true when it did.
    bool LayoutIfDirty(Vector2 screenSize);
    Vector2 screenSize() const { return _screenSize; }
    // Set by changes under this root canvas, cleared by its layout pass.
    bool layoutDirty() const { return _layoutDirty; }

    // Marks the root canvas above (or on) `o` dirty; no-op outside any canvas.
    static void MarkLayoutDirty(const GameObject& o);
    // The same, and counts a change to the drawing and hit-testing order.
    static void MarkOrderDirty(const GameObject& o);
    // A change to the order not tied to one canvas (the sorting layer table).
    static void MarkOrderChanged() { ++_orderVersion; }
    // Process-wide count of order changes: a list sorted at count N is current
    // while this is still N.
    static std::uint64_t orderVersion() { return _orderVersion; }

    void Serialize(Archive& ar) {
        ar("_renderMode", _renderMode);
        ar("_planeDistance", _planeDistance);
        ar("_sortingLayerName", _sortingLayerName);
        ar("_sortingOrder", _sortingOrder);
        ar("_overrideSorting", _overrideSorting);
    }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceRoot(Vector2 screenSize);

    static inline std::uint64_t _orderVersion = 0;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    const ICamera* _camera = nullptr;
    float _planeDistance = 100.0f;
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    Vector2 _screenSize;
    bool _layoutDirty = true;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scale of a root canvas: constant, or from a reference resolution, matching the
// width (0) to the height (1) on a log scale.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode m) { _mode = m; }
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float s) { _scaleFactor = s; }
    Vector2 referenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 r) { _reference = r; }
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) { _match = m; }

    // Pixels per canvas unit for the screen size; 1 for a degenerate reference.
    float ComputeScale(Vector2 screenSize) const;

    void Serialize(Archive& ar) {
        ar("_mode", _mode);
        ar("_scaleFactor", _scaleFactor);
        ar("_reference", _reference);
        ar("_match", _match);
    }

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _reference{800.0f, 600.0f};
    float _match = 0.0f;
};

// Alpha, interactable and raycast blocking for the subtree. Nested groups
// multiply / combine unless one ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v);

    // Over the enabled groups of the object and its ancestors.
    static float GroupAlpha(const GameObject& o);
    static bool AllowsRaycasts(const GameObject& o);
    static bool AllowsInteraction(const GameObject& o);

    void Serialize(Archive& ar) {
        ar("_alpha", _alpha);
        ar("_interactable", _interactable);
        ar("_blocksRaycasts", _blocksRaycasts);
        ar("_ignoreParentGroups", _ignoreParentGroups);
    }
    // Raycast blocking of the subtree changes with the group.
    void OnEnable() override { Canvas::MarkOrderDirty(gameObject()); }
    void OnDisable() override { Canvas::MarkOrderDirty(gameObject()); }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine::ui

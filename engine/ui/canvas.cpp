/*
 * Lays out root canvases and works out which sorting, camera, scale and group settings apply to an
 * object in a UI tree. Canvas setters mark the root above them through MarkLayoutDirty or
 * MarkOrderDirty, and the second also counts up the shared _orderVersion. LayoutIfDirty first
 * places the root rect, which may itself raise the mark, and only then decides whether to walk the
 * subtree. Group queries climb the ancestors afresh on each call and cache nothing.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/parent_hook.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sorting_layers.h"

namespace engine::ui {

namespace {

Canvas* ParentCanvas(const Canvas& c) {
    // Starts at the parent, since a search from the canvas's own object would find the canvas
    // itself.
    Transform* p = c.transform().parent();
    return p != nullptr ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

void LayoutSubtree(GameObject& o) {
    // A rect is applied before its children, which are anchored to it, and a grid sets its cells
    // before the recursion applies them.
    if (auto* rt = o.GetComponent<RectTransform>()) rt->Apply();
    if (auto* grid = o.GetComponent<GridLayoutGroup>(); grid != nullptr && grid->isActiveAndEnabled()) {
        grid->SetLayout();
    }
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) LayoutSubtree(t.GetChild(i)->gameObject());
}

// Visits enabled groups from the object upward. A group that ignores its parents ends the climb
// only after its own object is done, so other groups beside it still count. A disabled group
// neither counts nor stops the climb.
template <class F>
void ForEachGroup(const GameObject& o, F&& fn) {
    for (const GameObject* g = &o; g != nullptr;) {
        bool stop = false;
        g->ForEachComponent<CanvasGroup>([&](const CanvasGroup& cg) {
            if (!cg.enabled()) return;
            fn(cg);
            if (cg.ignoreParentGroups()) stop = true;
        });
        if (stop) break;
        Transform* p = g->transform().parent();
        g = p != nullptr ? &p->gameObject() : nullptr;
    }
}

// A reparented object leaves its old canvas and joins its new one: both trees
// change order and may need layout (grids, anchors against a new parent).
void OnParentChanged(GameObject& moved, GameObject* oldParent) {
    // By now the moved object resolves to its new canvas, so the old one is reached through
    // oldParent. For an object moved out of every canvas, only this call marks anything.
    if (oldParent != nullptr) Canvas::MarkOrderDirty(*oldParent);
    Canvas::MarkOrderDirty(moved);
}

}  // namespace

void Canvas::OnCreate() {
    SetParentChangedHook(&OnParentChanged);
    if (gameObject().GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() { MarkOrderDirty(gameObject()); }
void Canvas::OnDisable() { MarkOrderDirty(gameObject()); }

void Canvas::MarkLayoutDirty(const GameObject& o) {
    if (Canvas* c = o.GetComponentInParent<Canvas>()) c->rootCanvas()->_layoutDirty = true;
}

void Canvas::MarkOrderDirty(const GameObject& o) {
    if (Canvas* c = o.GetComponentInParent<Canvas>()) {
        c->rootCanvas()->_layoutDirty = true;
        ++_orderVersion;
    }
}

void Canvas::SetRenderMode(RenderMode m) {
    // An equal value returns before marking, here and in the setters below, so repeating a setting
    // costs no layout or new sort.
    if (_renderMode == m) return;
    _renderMode = m;
    MarkOrderDirty(gameObject());  // overlay sorts above camera and world canvases
}

void Canvas::SetWorldCamera(const ICamera* camera) {
    if (_camera == camera) return;
    _camera = camera;
    MarkLayoutDirty(gameObject());
}

void Canvas::SetPlaneDistance(float d) {
    if (_planeDistance == d) return;
    _planeDistance = d;
    MarkLayoutDirty(gameObject());
}

void Canvas::SetSortingLayerName(std::string name) {
    if (_sortingLayerName == name) return;
    _sortingLayerName = std::move(name);
    MarkOrderDirty(gameObject());
}

void Canvas::SetSortingOrder(int order) {
    if (_sortingOrder == order) return;
    _sortingOrder = order;
    MarkOrderDirty(gameObject());
}

void Canvas::SetOverrideSorting(bool v) {
    if (_overrideSorting == v) return;
    _overrideSorting = v;
    MarkOrderDirty(gameObject());
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return c;
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // Without an override the climb goes on to the root: a nested canvas of order 9 directly under
    // a root of order 0 sorts as 0.
    while (!c->_overrideSorting) {
        const Canvas* p = ParentCanvas(*c);
        if (p == nullptr) break;
        c = p;
    }
    return *c;
}

int Canvas::sortingLayerIndex() const {
    return SortingLayers::SortIndex(sortingCanvas()._sortingLayerName);
}

float Canvas::scaleFactor() const {
    const Canvas* c = this;
    while (const Canvas* p = ParentCanvas(*c)) c = p;
    // PlaceRoot leaves a nested canvas before it computes a scale, so the root's value is the one
    // to read.
    return c->_scaleFactor;
}

const ICamera* Canvas::eventCamera() const {
    const Canvas* c = this;
    while (const Canvas* p = ParentCanvas(*c)) c = p;
    if (c->_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return c->_camera;
}

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Canvas::PlaceRoot(Vector2 screenSize) {
    _screenSize = screenSize;
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !isRootCanvas()) return;
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    // Computed on each pass, which is how a scaler change takes effect although its setters mark
    // nothing: a new scale gives a new size below, and that setter marks the tree dirty.
    _scaleFactor = scaler != nullptr && scaler->enabled() ? scaler->ComputeScale(screenSize) : 1.0f;
    Transform& t = transform();
    bool camera = _renderMode == RenderMode::ScreenSpaceCamera && _camera != nullptr;
    if (_renderMode == RenderMode::ScreenSpaceOverlay || _renderMode == RenderMode::ScreenSpaceCamera) {
        float s = _scaleFactor;
        // The rect setters re-apply the whole tree (and mark it dirty): call them only
        // for a change.
        if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero()) {
            rt->SetAnchors(Vector2::zero(), Vector2::zero());
        }
        if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
        // At 1600 x 1200 pixels and s = 2 the rect is 800 x 600 units, and the scale set below
        // stretches it over the screen again.
        if (rt->sizeDelta() != screenSize / s) rt->SetSizeDelta(screenSize / s);
        Vector2 centre = screenSize * 0.5f;
        if (camera) {
            // Two points one pixel apart on the plane give the world length of a pixel. At 0.01
            // world units per pixel and s = 2, one canvas unit becomes 0.02.
            Vector3 p = _camera->ScreenToWorldPoint({centre.x, centre.y, _planeDistance});
            Vector3 q = _camera->ScreenToWorldPoint({centre.x + 1.0f, centre.y, _planeDistance});
            float unitsPerPixel = (q - p).magnitude();
            t.SetPositionAndRotation(p, _camera->rotation());
            float w = unitsPerPixel * s;
            t.SetLocalScale({w, w, w});
        } else {
            t.SetPositionAndRotation({centre.x, centre.y, 0.0f}, Quaternion::identity());
            t.SetLocalScale({s, s, s});
        }
    } else {
        // World space: the transform is the owner's; its scale is the scale factor.
        _scaleFactor = t.lossyScale().x;
    }
}

void Canvas::Layout(Vector2 screenSize) {
    PlaceRoot(screenSize);
    if (rectTransform() != nullptr) LayoutSubtree(gameObject());
    _layoutDirty = false;
}

bool Canvas::LayoutIfDirty(Vector2 screenSize) {
    PlaceRoot(screenSize);
    // Read after PlaceRoot, so a new screen size or scale is laid out in this same call.
    if (!_layoutDirty) return false;
    if (rectTransform() != nullptr) LayoutSubtree(gameObject());
    _layoutDirty = false;
    return true;
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    if (_reference.x <= 0.0f || _reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float m = _match < 0.0f ? 0.0f : (_match > 1.0f ? 1.0f : _match);
    if (m == 0.0f) return screen.x / _reference.x;
    if (m == 1.0f) return screen.y / _reference.y;
    // Blends the two ratios as exponents. With a reference of 800 x 600, a 1600 x 600 screen and a
    // match of 0.5, lw is 1 and lh is 0, so the scale is 2 to the power 0.5, about 1.41.
    float lw = std::log2(screen.x / _reference.x);
    float lh = std::log2(screen.y / _reference.y);
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (_blocksRaycasts == v) return;
    _blocksRaycasts = v;
    // A disabled group does not affect raycasts, so there is nothing to mark; OnEnable marks the
    // order if it is switched on later.
    if (enabled()) Canvas::MarkOrderDirty(gameObject());
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (_ignoreParentGroups == v) return;
    _ignoreParentGroups = v;
    if (enabled()) Canvas::MarkOrderDirty(gameObject());
}

float CanvasGroup::GroupAlpha(const GameObject& o) {
    float a = 1.0f;
    // Alphas multiply, so nested groups at 0.5 and 0.5 give 0.25; with no group the result stays
    // 1.
    ForEachGroup(o, [&](const CanvasGroup& g) { a *= g._alpha; });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& o) {
    bool ok = true;
    ForEachGroup(o, [&](const CanvasGroup& g) { ok = ok && g._blocksRaycasts; });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject& o) {
    bool ok = true;
    ForEachGroup(o, [&](const CanvasGroup& g) { ok = ok && g._interactable; });
    return ok;
}

}  // namespace engine::ui

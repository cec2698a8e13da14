/*
 * Blocks input by counting requests in the singleton and showing one canvas, held in a static
 * reference, while requests are open. OnGameStart has to make that canvas first: without it the
 * counter still moves, but nothing is shown and IsBlock answers false.
 */
#include "foundation/startup/input_block_canvas.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

void InputBlockCanvas::OnGameStart() {
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>(INPUT_BLOCK_CANVAS_PREFAB_PATH);
    if (t == nullptr) {
        engine::Log::Dev(std::string("InputBlockCanvas: no template at ") + INPUT_BLOCK_CANVAS_PREFAB_PATH);
        return;
    }
    engine::GameObject* o = engine::Instantiate(*t);
    if (o == nullptr) return;
    o->world().MarkPersistent(o);
    o->SetActive(false);
    _gameObject = engine::Ref<engine::GameObject>(o);
}

void InputBlockCanvas::OnCreate() { gameObject().SetActive(false); }

void InputBlockCanvas::SetCanvasActive(bool active) {
    if (engine::GameObject* o = _gameObject.Get()) {
        if (o->activeSelf() != active) o->SetActive(active);
    }
}

void InputBlockCanvas::Block() {
    ++_counter;
    SetCanvasActive(true);
}

void InputBlockCanvas::Pass() {
    // Stopping at 0 keeps later blocks whole: after Block, Pass, Pass the count is 0, not -1, so
    // the next Block raises it to 1.
    if (_counter <= 0) return;
    --_counter;
    if (_counter == 0) SetCanvasActive(false);
}

void InputBlockCanvas::PassForce() {
    _counter = 0;
    SetCanvasActive(false);
}

bool InputBlockCanvas::IsBlock() const {
    engine::GameObject* o = _gameObject.Get();
    return o != nullptr && o->activeSelf();
}

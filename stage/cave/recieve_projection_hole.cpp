/*
 * Holds a render-phase hook while enabled; each run combines the projector's matrix with the
 * renderer's object-to-world matrix and applies the receiver's own property block.
 */
#include "stage/cave/recieve_projection_hole.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "foundation/symbol.h"
#include "stage/cave/cast_projection_hole_manager.h"

engine::Renderer* RecieveProjectionHole::renderer() const { return _renderer.Get(); }

void RecieveProjectionHole::OnCreate() { _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>()); }

void RecieveProjectionHole::OnEnable() {
    engine::Ref<RecieveProjectionHole> self(this);
    // The hook captures a Ref rather than a raw pointer, so a run after the component has gone
    // finds null and does nothing.
    _renderHook = world().AddPhaseHook(engine::FramePhase::Render, [self] {
        if (RecieveProjectionHole* r = self.Get(); r != nullptr && r->isActiveAndEnabled()) r->ApplyBlock();
    });
}

void RecieveProjectionHole::OnDisable() {
    // 0 means no hook is held, so a repeated call removes nothing.
    if (_renderHook != 0) world().RemovePhaseHook(_renderHook);
    _renderHook = 0;
}

void RecieveProjectionHole::SetColor(int nameID, engine::Color color) { _matBlock.SetColor(nameID, color); }

void RecieveProjectionHole::ApplyBlock() {
    engine::Renderer* r = _renderer.Get();
    if (r == nullptr) return;
    // Without a projector the block is still applied: colours get through and the matrix keeps its
    // last value.
    if (CastProjectionHoleManager::IsAlive()) {
        _matBlock.SetMatrix(Symbol::ShaderProperty::_WLPTMatrix,
                            CastProjectionHoleManager::Instance()->LPTMatrix() * r->localToWorldMatrix());
    }
    r->SetPropertyBlock(_matBlock);
}

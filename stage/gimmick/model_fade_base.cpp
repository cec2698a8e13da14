/*
 * Drives a dither fade from one value shared by all gathered materials. Creation collects the
 * renderers, and the derived classes then gather material slots; the base alone gathers none.
 * StartFade turns a target and a time into a rate, Update moves the value, Finish lands it on the
 * target, and UpdateMaterials writes it out.
 */
#include "stage/gimmick/model_fade_base.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "foundation/symbol.h"

namespace {
// Depth first, with an object's own renderers before those of its children.
void CollectRenderers(engine::GameObject& o, std::vector<engine::Ref<engine::Renderer>>& out) {
    for (engine::Renderer* r : o.GetComponents<engine::Renderer>()) out.emplace_back(r);
    for (int i = 0; i < o.transform().childCount(); ++i) CollectRenderers(o.transform().GetChild(i)->gameObject(), out);
}
}  // namespace

void ModelFadeBase::Serialize(engine::Archive& ar) { ar("_renderes", _renderes); }

void ModelFadeBase::OnCreate() {
    // A list from the stored data takes precedence; the search runs only when it is empty.
    if (_renderes.empty()) CollectRenderers(gameObject(), _renderes);
    _materialNum = 0;
    _materials.clear();
    _phase = Phase::Idle;
}

// Appends to the slots, so OnCreate must have emptied them first. Stores renderer and index
// instead of a material pointer, so material() looks up the current material on each call.
void ModelFadeBase::GatherMaterials() {
    for (const auto& ref : _renderes) {
        engine::Renderer* r = ref.Get();
        if (r == nullptr) continue;
        for (int i = 0; i < static_cast<int>(r->materialCount()); ++i) {
            if (_materialNum >= _MATERIAL_MAX) {
                engine::Log::Dev("ModelFade '" + name() + "': more than 128 materials; the rest do not fade");
                return;
            }
            _materials.push_back({ref, i});
            ++_materialNum;
        }
    }
}

engine::Material* ModelFadeBase::material(int i) const {
    if (i < 0 || i >= _materialNum) return nullptr;
    engine::Renderer* r = _materials[static_cast<std::size_t>(i)].renderer.Get();
    const int index = _materials[static_cast<std::size_t>(i)].index;
    if (r == nullptr || index >= static_cast<int>(r->materialCount())) return nullptr;
    // The shared branch must not call materials(), which would give the renderer its own copies
    // and end the sharing.
    if (_sharedMaterials) return r->sharedMaterials()[static_cast<std::size_t>(index)].get();
    return r->materials()[static_cast<std::size_t>(index)];
}

// The rate is kept positive for both directions, and Update chooses the sign. From 1 to 0 over 2
// seconds gives 0.5 per second; a fade in from 0.4 to 1 over 2 seconds gives 0.3.
void ModelFadeBase::StartFade(Phase phase, float from, float to, float time) {
    _toFadeValue = to;
    EnableDitherShader(true);
    _phase = phase;
    if (time > 0.0f) {
        _fadeAddValue = (phase == Phase::FadeOut ? from - to : to - from) / time;
        return;
    }
    // No time: the value is at its target at once.
    _fadeAddValue = 0.0f;
    // Finish sets the final value, so it has to come before the write.
    Finish();
    UpdateMaterials();
}

// A repeated call during a fade out is ignored, even with another time, so calling this every
// frame does not restart the fade. It begins at the current value, so it can take over from a
// half-done fade in without a jump.
void ModelFadeBase::StartFadeOut(float fadeTime) {
    if (_phase == Phase::FadeOut) return;
    StartFade(Phase::FadeOut, _fadeValue, 0.0f, fadeTime);
}

void ModelFadeBase::StartFadeOut(float toFadeOutValue, float fadeTime) {
    if (_phase == Phase::FadeOut) return;
    StartFade(Phase::FadeOut, _fadeValue, toFadeOutValue, fadeTime);
}

void ModelFadeBase::StartFadeIn(float fadeTime) {
    if (_phase == Phase::FadeIn) return;
    StartFade(Phase::FadeIn, _fadeValue, 1.0f, fadeTime);
}

void ModelFadeBase::StartFadeIn(float toFadeInValue, float fadeTime) {
    if (_phase == Phase::FadeIn) return;
    StartFade(Phase::FadeIn, _fadeValue, toFadeInValue, fadeTime);
}

// Dithering is switched off only after a fade in to full; a faded-out or partly faded model still
// needs it.
void ModelFadeBase::Finish() {
    _fadeValue = _toFadeValue;
    if (_phase == Phase::FadeIn && _toFadeValue >= 1.0f) EnableDitherShader(false);
    _phase = Phase::Idle;
}

void ModelFadeBase::Update() {
    const float dt = world().clock().deltaTime();
    if (_phase == Phase::FadeOut) {
        _fadeValue -= _fadeAddValue * dt;
        // Reaching or passing the target ends the fade, and Finish removes the overshoot: 0.01
        // less a step of 0.03 becomes 0, not -0.02.
        if (_fadeValue <= _toFadeValue) Finish();
    } else if (_phase == Phase::FadeIn) {
        _fadeValue += _fadeAddValue * dt;
        if (_fadeValue >= _toFadeValue) Finish();
    }
    UpdateMaterials();
}

void ModelFadeBase::UpdateMaterials() {
    // An exact comparison is enough, because an idle value is not recomputed. Idle frames then
    // touch no material.
    if (_fadeValue == _prevFadeValue) return;
    for (int i = 0; i < _materialNum; ++i) {
        if (engine::Material* m = material(i)) UpdateMaterial(*m);
    }
    _prevFadeValue = _fadeValue;
}

void ModelFadeBase::UpdateMaterial(engine::Material& m) {
    m.SetFloat(Symbol::ShaderProperty::_DitherAlpha, _fadeValue);
}

// Swaps the two keywords as a pair, and does nothing when the ON keyword already has the wanted
// state.
void ModelFadeBase::EnableDitherShader(engine::Material& m, bool on) {
    if (on) {
        if (m.IsKeywordEnabled(_DITHER_ON_KEYWORD)) return;
        m.EnableKeyword(_DITHER_ON_KEYWORD);
        m.DisableKeyword(_DITHER_OFF_KEYWORD);
    } else {
        if (!m.IsKeywordEnabled(_DITHER_ON_KEYWORD)) return;
        m.EnableKeyword(_DITHER_OFF_KEYWORD);
        m.DisableKeyword(_DITHER_ON_KEYWORD);
    }
}

void ModelFadeBase::EnableDitherShader(bool on) {
    for (int i = 0; i < _materialNum; ++i) {
        if (engine::Material* m = material(i)) EnableDitherShader(*m, on);
    }
}

void ModelFadeBase::SetDefaultMaterial() {
    _fadeValue = 1.0f;
    UpdateMaterials();
    EnableDitherShader(false);
}

// The instance variant fades the renderers' own copies (asking for them makes
// them); the shared variant fades the shared materials, so every renderer that
// holds them fades together.
void ModelFadeMaterialInstance::OnCreate() {
    // The base clears the slots, so it must run before gathering.
    ModelFadeBase::OnCreate();
    GatherMaterials();
    for (const MaterialSlot& slot : _materials) {
        // The result is dropped on purpose: the call makes the copies now instead of at the first
        // fade.
        if (engine::Renderer* r = slot.renderer.Get()) r->materials();
    }
}

void ModelFadeMaterialInstance::OnDestroy() {
    _materials.clear();
    _materialNum = 0;
}

void ModelFadeMaterialShared::OnCreate() {
    _sharedMaterials = true;
    ModelFadeBase::OnCreate();
    GatherMaterials();
}

void ModelFadeMaterialShared::OnDestroy() {
    _materials.clear();
    _materialNum = 0;
}

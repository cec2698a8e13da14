// Dissolves a model out or in: moves a fade value between 0 and 1 at a fixed rate
// and writes it as "_DitherAlpha" to the gathered materials, with the "_DITHER_ON"
// variant while fading. ModelFadeMaterialInstance works on per-renderer copies of
// the materials, ModelFadeMaterialShared on the shared ones (every user fades).
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Archive;
class Material;
class Renderer;
}  // namespace engine

class ModelFadeBase : public engine::Component {
public:
    enum class Phase : int { Idle = 0, FadeIn = 1, FadeOut = 2 };
    static constexpr const char* _DITHER_ON_KEYWORD = "_DITHER_ON";
    static constexpr const char* _DITHER_OFF_KEYWORD = "_DITHER_OFF";
    static constexpr int _MATERIAL_MAX = 128;

    void StartFadeOut(float fadeTime);
    void StartFadeOut(float toFadeOutValue, float fadeTime);
    void StartFadeIn(float fadeTime);
    void StartFadeIn(float toFadeInValue, float fadeTime);
    void SetDefaultMaterial();
    void EnableDitherShader(bool on);
    static void EnableDitherShader(engine::Material& material, bool on);
    void UpdateMaterials();
    void UpdateMaterial(engine::Material& material);

    Phase phase() const { return _phase; }
    float fadeValue() const { return _fadeValue; }
    int materialNum() const { return _materialNum; }
    // The i-th gathered material, or null when its renderer is gone.
    engine::Material* material(int i) const;

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

protected:
    // A material slot: the renderer and the index of the material in it.
    struct MaterialSlot {
        engine::Ref<engine::Renderer> renderer;
        int index = 0;
    };
    // Gathers every material of the renderers (at most _MATERIAL_MAX).
    void GatherMaterials();

    std::vector<engine::Ref<engine::Renderer>> _renderes;
    std::vector<MaterialSlot> _materials;
    bool _sharedMaterials = false;  // the shared materials rather than the renderers' own copies
    int _materialNum = 0;

private:
    // Starts a fade to `to` over `time`; a time of 0 or less jumps there at once.
    void StartFade(Phase phase, float from, float to, float time);
    void Finish();

    Phase _phase = Phase::Idle;
    float _fadeValue = 1.0f;
    float _prevFadeValue = 1.0f;
    float _fadeAddValue = 0.0f;
    float _toFadeValue = 1.0f;
};

// Fades the renderers' own material copies.
class ModelFadeMaterialInstance : public ModelFadeBase {
public:
    void OnCreate() override;
    void OnDestroy() override;
};

// Fades the shared materials of the renderers.
class ModelFadeMaterialShared : public ModelFadeBase {
public:
    void OnCreate() override;
    void OnDestroy() override;
};

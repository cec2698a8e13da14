/*
 * Copies the provider's base colour into the start colour of each listed particle system. The
 * provider is looked up on every call, so calling again picks up a changed form.
 */
#include "player/color/pom_color_setter_particle_sys.h"

#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "player/color/pom_color_preset_provider.h"

void PomColorSetter_ParticleSys::Serialize(engine::Archive& ar) { ar("_particleSystems", _particleSystems); }

void PomColorSetter_ParticleSys::SetColor() {
    const PomColorPresetProvider* provider = PomColorPresetProvider::Instance();
    if (provider == nullptr) return;
    const engine::Color c = provider->colorPreset().baseColor();
    for (const auto& ref : _particleSystems) {
        engine::ParticleSystem* ps = ref.Get();
        if (ps == nullptr) continue;
        // Alpha is taken from each system separately, so systems with different transparency can
        // share one list.
        const float a = ps->main().startColor.a;
        ps->main().startColor = engine::Color{c.r, c.g, c.b, a};
    }
}

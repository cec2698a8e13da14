#include "foundation/graphics/shader_variants.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

void ShaderVariants::Load() { _variant = engine::Resources::Load<ShaderVariantCollection>(SHADER_VARIANTS_NAME); }

engine::Routine ShaderVariants::LoadAsync() {
    auto request = engine::Resources::LoadAsync<ShaderVariantCollection>(SHADER_VARIANTS_NAME);
    while (!request->isDone()) co_await engine::NextFrame();
    _variant = request->asset();
}

int ShaderVariants::WarmUp() {
    if (_variant == nullptr) return 0;
    // The renderer compiles on first use; warming up records the variants it is to compile.
    _warmedUpCount = _variant->variantCount();
    engine::Trace::Write("graphics", "warm up " + std::to_string(_warmedUpCount) + " shader variants");
    return _warmedUpCount;
}

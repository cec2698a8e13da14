// The shader-variant collection warmed up at start so that the first frames do
// not stall on shader compiles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/serialization.h"
#include "foundation/singleton.h"

// Data asset: the shaders and keyword sets to compile ahead.
struct ShaderVariantCollection {
    struct Variant {
        std::string shader;
        std::vector<std::string> keywords;
        void Serialize(engine::Archive& ar) { ar("shader", shader); ar("keywords", keywords); }
    };
    std::vector<Variant> variants;
    void Serialize(engine::Archive& ar) { ar("variants", variants); }
    int variantCount() const { return static_cast<int>(variants.size()); }
};

class ShaderVariants : public Singleton<ShaderVariants> {
public:
    static constexpr const char* SHADER_VARIANTS_NAME = "Graphics/ShaderVariants";

    // Loads the collection at once; none when the asset is missing or malformed.
    void Load();
    // The same across frames, checking the load once per frame.
    engine::Routine LoadAsync();
    // Compiles every variant of the loaded collection; nothing without one.
    // Returns the number of variants compiled.
    int WarmUp();

    const ShaderVariantCollection* variant() const { return _variant; }
    int warmedUpCount() const { return _warmedUpCount; }

private:
    const ShaderVariantCollection* _variant = nullptr;
    int _warmedUpCount = 0;
};

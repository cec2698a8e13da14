// ShotTargetHippoTextSetter: a row of hippos holding one letter (code point) of a
// word each; set once at start.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace engine {
class Archive;
}

class ShotTargetHippoTextParam {
public:
    void Serialize(engine::Archive& ar);
    std::string _text;
};

class ShotTargetHippoTextSetter : public engine::Component {
public:
    void Start() override;
    // Mesh i shows letter i, or nothing past the word's end; letters past the last
    // mesh are not shown. An empty word or no meshes changes nothing.
    static void SetLetters(const std::string& utf8, const std::vector<engine::Ref<engine::ui::Text>>& meshes);

    void Serialize(engine::Archive& ar);

private:
    std::string _paramPath;
    const ShotTargetHippoTextParam* _param = nullptr;
    std::vector<engine::Ref<engine::ui::Text>> _textMeshes;
};

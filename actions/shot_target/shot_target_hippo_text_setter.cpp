/*
 * Loads a word from a text asset at start and deals it out over a row of text meshes, one code
 * point to each.
 */
#include "actions/shot_target/shot_target_hippo_text_setter.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/ui/text.h"
#include "engine/ui/text_model.h"

void ShotTargetHippoTextParam::Serialize(engine::Archive& ar) { ar("_text", _text); }

void ShotTargetHippoTextSetter::Serialize(engine::Archive& ar) {
    ar("_param", _paramPath);
    ar("_textMeshes", _textMeshes);
}

void ShotTargetHippoTextSetter::Start() {
    if (!_paramPath.empty()) {
        _param = engine::Resources::Load<ShotTargetHippoTextParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("ShotTargetHippoTextSetter: no text '" + _paramPath + "'");
    }
    // Without an asset the word is empty, and SetLetters then returns at once, so the meshes keep
    // the text they had.
    SetLetters(_param != nullptr ? _param->_text : std::string(), _textMeshes);
}

void ShotTargetHippoTextSetter::SetLetters(const std::string& utf8,
                                           const std::vector<engine::Ref<engine::ui::Text>>& meshes) {
    if (meshes.empty() || utf8.empty()) return;
    // By code points: a letter outside the 16-bit range stays whole.
    const std::u32string letters = engine::ui::DecodeUtf8(utf8);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        engine::ui::Text* t = meshes[i].Get();
        // An empty reference still uses up its letter, so the later meshes keep their places in
        // the word.
        if (t == nullptr) continue;
        // The word "ab" on three meshes gives "a", "b" and an empty text.
        t->SetText(i < letters.size() ? engine::ui::EncodeUtf8(std::u32string_view(&letters[i], 1)) : std::string());
    }
}

/*
 * Collects text in the active buffer during a frame, hands it to the text component in LateUpdate
 * and continues in the other buffer.
 */
#include "foundation/ui/debug_text_font.h"

#include "foundation/ui/debug.h"

void DebugTextFont::OnCreate() {
    for (auto& b : _buffers) b.reserve(static_cast<std::size_t>(_textBuffuerSize > 0 ? _textBuffuerSize : 0));
}

void DebugTextFont::Add(std::string_view text) {
    if (!gameObject().activeInHierarchy()) return;
    _buffers[static_cast<std::size_t>(_activeIdx)] += text;
}

void DebugTextFont::AddFormat(std::string_view format, const std::vector<std::string>& args) {
    if (!gameObject().activeInHierarchy()) return;
    _buffers[static_cast<std::size_t>(_activeIdx)] += FormatIndexed(format, args);
}

void DebugTextFont::LateUpdate() {
    if (engine::ui::Text* t = _text.Get()) t->SetText(_buffers[static_cast<std::size_t>(_activeIdx)]);
    // Flips between 0 and 1. The swap happens even without a text component, so unshown text is
    // dropped rather than piling up.
    _activeIdx = 1 - _activeIdx;
    _buffers[static_cast<std::size_t>(_activeIdx)].clear();
}

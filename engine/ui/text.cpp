/*
 * Derives the parsed model and the pages from the text on demand. Setters raise dirty flags, and
 * pages() calls model() first, because a new parse also makes the pages stale. The visible range
 * is the shown page cut by the character limit.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Text::SetText(std::string utf8) {
    bool changed = utf8 != _text;
    _text = std::move(utf8);
    // The old page number may not exist in the new text.
    _page = 1;
    Invalidate();
    if (changed) Canvas::MarkLayoutDirty(gameObject());
}
void Text::SetRichText(bool v) {
    bool changed = v != _richText;
    _richText = v;
    Invalidate();
    if (changed) Canvas::MarkLayoutDirty(gameObject());
}
void Text::SetFontSize(float s) {
    bool changed = s != _fontSize;
    _fontSize = s;
    // Size affects only the paging, so the parsed model is kept.
    _pagesDirty = true;
    if (changed) Canvas::MarkLayoutDirty(gameObject());
}
void Text::SetFontMetrics(FontMetrics m) {
    _metrics = std::move(m);
    _pagesDirty = true;
    Canvas::MarkLayoutDirty(gameObject());
}
void Text::SetBoxSize(Vector2 size) {
    _box = size;
    _pagesDirty = true;
}

Vector2 Text::BoxSize() const {
    if (const RectTransform* rt = gameObject().GetComponent<RectTransform>()) return rt->rect().size();
    return _box;
}

const TextModel& Text::model() const {
    if (_modelDirty) {
        _model = _richText ? TextModel::Rich(_text) : TextModel::Plain(_text);
        _modelDirty = false;
        _pagesDirty = true;
    }
    return _model;
}

const TextPages& Text::pages() const {
    const TextModel& m = model();
    Vector2 box = BoxSize();
    // The box is compared too, since a RectTransform can be resized without setting a flag here.
    if (_pagesDirty || box != _pagedBox) {
        _pages = TextLayout::Paginate(m, _fontSize, _metrics, box);
        _pagedBox = box;
        _pagesDirty = false;
    }
    return _pages;
}

void Text::SetPageToDisplay(int page) { _page = std::clamp(page, 1, pageCount()); }

bool Text::NextPage() {
    if (isLastPage()) return false;
    ++_page;
    return true;
}

int Text::visibleBegin() const { return pages().FirstCharacterOfPage(_page); }

int Text::visibleEnd() const {
    int end = pages().EndCharacterOfPage(_page);
    // The limit counts from the start of the text, not of the page. On a page covering 40 to 80, a
    // limit of 50 shows 40 to 50; a limit of 10 would end before the page starts, so the end is
    // raised to 40 and nothing shows.
    if (_maxVisible >= 0) end = std::min(end, _maxVisible);
    return std::max(end, visibleBegin());
}

std::string Text::visibleText() const {
    int b = visibleBegin();
    return model().Utf8(b, visibleEnd() - b);
}

}  // namespace engine::ui

// Text: a UTF-8 string drawn in its rect, plain or with rich-text tags. Keeps the
// parsed model, the visible-character limit, and pages of its box.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_model.h"

namespace engine::ui {

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string utf8);
    bool richText() const { return _richText; }
    void SetRichText(bool v);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float s);
    const FontMetrics& fontMetrics() const { return _metrics; }
    void SetFontMetrics(FontMetrics m);
    // The box used for paging when the object has no RectTransform.
    void SetBoxSize(Vector2 size);

    const TextModel& model() const;
    // Code points, tags excluded.
    int characterCount() const { return model().characterCount(); }
    // -1 shows all.
    int maxVisibleCharacters() const { return _maxVisible; }
    void SetMaxVisibleCharacters(int n) { _maxVisible = n < 0 ? -1 : n; }

    const TextPages& pages() const;
    int pageCount() const { return pages().pageCount(); }
    int pageToDisplay() const { return _page; }
    // Clamped to [1, pageCount].
    void SetPageToDisplay(int page);
    // Moves to the next page; false on the last one.
    bool NextPage();
    int PageOfCharacter(int i) const { return pages().PageOfCharacter(i); }
    bool isLastPage() const { return _page >= pageCount(); }

    // The characters shown now: those of the page shown, up to the visible limit.
    int visibleBegin() const;
    int visibleEnd() const;
    std::string visibleText() const;

    void Serialize(Archive& ar) {
        Graphic::Serialize(ar);
        ar("_text", _text);
        ar("_richText", _richText);
        ar("_fontSize", _fontSize);
        ar("_advance", _metrics.advance);
        ar("_wideAdvance", _metrics.wideAdvance);
        ar("_lineHeight", _metrics.lineHeight);
        ar("_box", _box);
        ar("_maxVisible", _maxVisible);
        ar("_page", _page);
        if (ar.isReading()) Invalidate();
    }

private:
    void Invalidate() { _modelDirty = _pagesDirty = true; }
    Vector2 BoxSize() const;

    std::string _text;
    bool _richText = true;
    float _fontSize = 24.0f;
    FontMetrics _metrics;
    Vector2 _box{0.0f, 0.0f};
    int _maxVisible = -1;
    int _page = 1;

    mutable TextModel _model;
    mutable TextPages _pages;
    mutable Vector2 _pagedBox{-1.0f, -1.0f};
    mutable bool _modelDirty = true;
    mutable bool _pagesDirty = true;
};

}  // namespace engine::ui

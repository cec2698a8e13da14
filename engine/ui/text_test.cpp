#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_model.h"

namespace engine::ui {
namespace {

struct TagCase {
    const char* input;
    const char* plain;    // characters without tags
    int count;            // code points
    int probe;            // a character index to check
    std::optional<Color> color;
    float size;           // resolved at base size 20
};

TEST(RichText, TagTable) {
    const TagCase cases[] = {
        {"plain", "plain", 5, 0, std::nullopt, 20},
        {"<color=white>W</color>x", "Wx", 2, 0, Color::white(), 20},
        {"<color=white>W</color>x", "Wx", 2, 1, std::nullopt, 20},
        {"a<color=#FF8000>b</color>", "ab", 2, 1, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f), 20},
        {"<color=#FF000080>r</color>", "r", 1, 0, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f), 20},
        {"<COLOR=\"red\">r</color>", "r", 1, 0, Color::red(), 20},
        {"<size=22>big</size>", "big", 3, 1, std::nullopt, 22},
        {"<size=\"22\">big</size>", "big", 3, 2, std::nullopt, 22},
        {"<size=70%>s</size>", "s", 1, 0, std::nullopt, 14},
        {"<size=40><size=50%>n</size></size>", "n", 1, 0, std::nullopt, 20},
        {"<color=red><size=30>x</color>y</size>", "xy", 2, 1, std::nullopt, 30},
        // Unknown or malformed tags stay as text.
        {"<b>bold</b>", "<b>bold</b>", 11, 0, std::nullopt, 20},
        {"<color=nothex>x</color>", "<color=nothex>x</color>", 23, 14, std::nullopt, 20},
        {"</color>x", "</color>x", 9, 0, std::nullopt, 20},
        {"a < b <color=blue>c", "a < b c", 7, 6, Color::blue(), 20},
        {"<size=abc>x", "<size=abc>x", 11, 0, std::nullopt, 20},
        // Code points, not bytes: "あいう" is 9 bytes, "😀" 4.
        {"<color=white>あいう</color>😀", "あいう😀", 4, 3, std::nullopt, 20},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.input);
        TextModel m = TextModel::Rich(c.input);
        EXPECT_EQ(m.Utf8(), c.plain);
        EXPECT_EQ(m.characterCount(), c.count);
        const TextStyle& s = m.StyleAt(c.probe);
        EXPECT_EQ(s.color.has_value(), c.color.has_value());
        if (c.color && s.color) {
            EXPECT_FLOAT_EQ(s.color->r, c.color->r);
            EXPECT_FLOAT_EQ(s.color->g, c.color->g);
            EXPECT_FLOAT_EQ(s.color->b, c.color->b);
            EXPECT_FLOAT_EQ(s.color->a, c.color->a);
        }
        EXPECT_FLOAT_EQ(s.ResolvedSize(20.0f), c.size);
    }
    // Plain text keeps tags as characters.
    EXPECT_EQ(TextModel::Plain("<b>é</b>").characterCount(), 8);
}

TEST(RichText, Utf8DecodingAndRuns) {
    EXPECT_EQ(DecodeUtf8("aé€😀"), U"aé€😀");
    EXPECT_EQ(EncodeUtf8(U"aé€😀"), "aé€😀");
    // Bad bytes (a lone continuation, a truncated sequence, an overlong form) decode to U+FFFD.
    EXPECT_EQ(DecodeUtf8("\x80" "a\xE3\x81"), U"\uFFFDa\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");

    TextModel m = TextModel::Rich("ab<color=red>cd</color><color=red>e</color>f");
    ASSERT_EQ(m.runs().size(), 3u);  // equal neighbouring styles merge
    EXPECT_EQ(m.runs()[1].text, U"cde");
    // A tag colour keeps its hue; the whole text's alpha multiplies it.
    Color shown = m.StyleAt(2).ResolvedColor({0, 0, 0, 0.5f});
    EXPECT_FLOAT_EQ(shown.r, 1.0f);
    EXPECT_FLOAT_EQ(shown.a, 0.5f);
    EXPECT_FLOAT_EQ(m.StyleAt(0).ResolvedColor({0, 1, 0, 0.5f}).g, 1.0f);
}

TEST(TextPaging, WrapsByWidthAndPagesByHeight) {
    FontMetrics fm;
    fm.advance = 1.0f;  // each character 10 px at size 10
    fm.lineHeight = 1.0f;
    // Box 50 x 25: five characters per line, two lines per page.
    TextModel m = TextModel::Plain("aaaa bbbb cccc dddd eeee f");
    TextPages p = TextLayout::Paginate(m, 10.0f, fm, {50, 25});
    EXPECT_EQ(p.linesPerPage, 2);
    ASSERT_EQ(p.lineCount(), 6);  // "aaaa " "bbbb " ... "f"
    EXPECT_EQ(p.lineStarts[1], 5);
    EXPECT_EQ(p.pageCount(), 3);
    EXPECT_EQ(p.PageOfCharacter(0), 1);
    EXPECT_EQ(p.PageOfCharacter(9), 1);
    EXPECT_EQ(p.PageOfCharacter(10), 2);
    EXPECT_EQ(p.PageOfCharacter(25), 3);
    EXPECT_EQ(p.FirstCharacterOfPage(2), 10);
    EXPECT_EQ(p.EndCharacterOfPage(2), 20);
    EXPECT_EQ(p.EndCharacterOfPage(3), 26);

    // No spaces (Japanese): break between characters; wide glyphs take two units.
    fm.wideAdvance = 2.0f;
    TextModel jp = TextModel::Plain("あいうえおかき");
    TextPages pj = TextLayout::Paginate(jp, 10.0f, fm, {50, 10});
    EXPECT_EQ(pj.linesPerPage, 1);
    EXPECT_EQ(pj.lineCount(), 4);  // 2 + 2 + 2 + 1 characters
    EXPECT_EQ(pj.PageOfCharacter(6), 4);

    // Line feeds always break; tags take no width; bigger text wraps sooner.
    TextModel nl = TextModel::Rich("ab\n<size=20>cde</size>");
    TextPages pn = TextLayout::Paginate(nl, 10.0f, fm, {50, 100});
    ASSERT_EQ(pn.lineCount(), 3);  // "ab\n", "cd", "e"
    EXPECT_EQ(pn.lineStarts[1], 3);
    EXPECT_EQ(pn.lineStarts[2], 5);

    // A box lower than one line still shows one line per page; empty text has one page.
    EXPECT_EQ(TextLayout::Paginate(m, 10.0f, fm, {50, 5}).linesPerPage, 1);
    EXPECT_EQ(TextLayout::Paginate(TextModel{}, 10.0f, fm, {50, 5}).pageCount(), 1);
}

TEST(TextPaging, TextComponentShowsPagesAndVisibleCharacters) {
    World w;
    Text* t = w.CreateGameObject("Balloon")->AddComponent<Text>();
    FontMetrics fm;
    fm.advance = 1.0f;
    fm.lineHeight = 1.0f;
    t->SetFontMetrics(fm);
    t->SetFontSize(10.0f);
    auto* rt = t->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    rt->SetSizeDelta({50, 20});  // a page is two lines of five
    t->SetText("<color=#FFFFFF>one two </color>three four five six");
    EXPECT_EQ(t->characterCount(), 27);
    EXPECT_EQ(t->pageCount(), 3);
    EXPECT_EQ(t->pageToDisplay(), 1);

    t->SetMaxVisibleCharacters(3);
    EXPECT_EQ(t->visibleText(), "one");
    t->SetMaxVisibleCharacters(-1);
    EXPECT_EQ(t->visibleText(), "one two ");
    ASSERT_TRUE(t->NextPage());
    EXPECT_EQ(t->visibleText(), "three four ");
    EXPECT_EQ(t->PageOfCharacter(t->visibleBegin()), 2);
    ASSERT_TRUE(t->NextPage());
    EXPECT_TRUE(t->isLastPage());
    EXPECT_FALSE(t->NextPage());
    EXPECT_EQ(t->visibleText(), "five six");
    // Typing limited below the page start shows nothing of this page.
    t->SetMaxVisibleCharacters(10);
    EXPECT_EQ(t->visibleText(), "");

    // A one-character text is one page, complete at once.
    t->SetText("!");
    t->SetMaxVisibleCharacters(1);
    EXPECT_EQ(t->pageCount(), 1);
    EXPECT_EQ(t->pageToDisplay(), 1);
    EXPECT_EQ(t->visibleText(), "!");
    // Resizing the box re-pages.
    t->SetText("aaaa bbbb cccc");
    t->SetMaxVisibleCharacters(-1);
    EXPECT_EQ(t->pageCount(), 2);
    rt->SetSizeDelta({50, 30});
    EXPECT_EQ(t->pageCount(), 1);
    // The whole text's alpha fades.
    t->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(t->finalColor().a, 0.25f);
}

}  // namespace
}  // namespace engine::ui

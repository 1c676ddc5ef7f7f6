// Format codes inside multiline texts change how the characters after them look, within their
// "{...}" group: height, width factor, obliquing, tracking, colour, strike-through, bold and
// italic, and where small characters stand in a tall line. The layout, the drawing, the extents
// and the exploded texts follow them. Expected places are worked out by hand from the font's
// advances: a line's top stands 5/3 of the height of the line above below that line's top, its
// baseline its own height below its top.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/dbents.h"
#include "db/dbmtext.h"
#include "db/gi_recorder.h"
#include "db/text_metrics.h"
#include "db_test_support.h"
#include "script/utf8.h"

namespace {

using platform::Gi_Record;
using platform::GiRecorder;

constexpr double kPi = 3.14159265358979323846;
constexpr double kH = 10.0;  // the texts' height

double Advance(const std::wstring& s, double height, double widthFactor = 1.0)
{
    return platform::Measure_Text_Line(s, height, widthFactor).width;
}

ZcCmEntityColor Index_Color(int16_t index)
{
    ZcCmEntityColor c;
    c.setColorIndex(index);
    return c;
}

std::vector<ZcDbMText::Line> Lines(const wchar_t* contents, double width = 0.0)
{
    ZcDbMText mt;
    mt.setTextHeight(kH);
    mt.setWidth(width);
    mt.setContents(contents);
    return mt.layoutLines();
}

struct Expected_Run {
    std::wstring text;
    double x, y, height;
    double width_factor = 1.0;
    double oblique_degrees = 0.0;
    std::optional<ZcCmEntityColor> color = std::nullopt;
};

void Expect_Runs(const ZcDbMText::Line& line, const std::vector<Expected_Run>& runs)
{
    ASSERT_EQ(line.runs.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        const ZcDbMText::Run& r = line.runs[i];
        EXPECT_EQ(r.text, runs[i].text);
        EXPECT_NEAR(r.x, runs[i].x, 1e-9);
        EXPECT_NEAR(r.y, runs[i].y, 1e-9);
        EXPECT_NEAR(r.height, runs[i].height, 1e-9);
        EXPECT_NEAR(r.width_factor, runs[i].width_factor, 1e-9);
        EXPECT_NEAR(r.oblique, runs[i].oblique_degrees * kPi / 180.0, 1e-9);
        EXPECT_EQ(r.color, runs[i].color);
    }
}

// Each code changes the characters after it, to the end of its group or the text.
TEST(MTextInlineFormat, CodesSetTheFormatOfTheCharactersAfterThemWithinTheirGroup)
{
    const double a = Advance(L"a", kH);
    const double bb = Advance(L"b", 2 * kH);
    struct Case {
        const char* what;
        const wchar_t* contents;
        std::vector<Expected_Run> runs;
    } cases[] = {
        {"relative height to the group's end", L"{\\H2x;b}a", {{L"b", 0, 0, 2 * kH}, {L"a", bb, 0, kH}}},
        {"absolute height", L"\\H4;a", {{L"a", 0, 0, 4}}},
        {"relative heights multiply", L"\\H2x;\\H1.5x;a", {{L"a", 0, 0, 3 * kH}}},
        {"a negative height counts as positive", L"\\H-4;a", {{L"a", 0, 0, 4}}},
        {"a zero height is left out", L"\\H0;a\\H0x;a", {{L"aa", 0, 0, kH}}},
        {"width factor", L"\\W0.5;a{\\W2x;a}a",
         {{L"a", 0, 0, kH, 0.5}, {L"a", a * 0.5, 0, kH, 1.0}, {L"a", a * 1.5, 0, kH, 0.5}}},
        {"obliquing in degrees", L"a\\Q-20;a", {{L"a", 0, 0, kH}, {L"a", a, 0, kH, 1.0, -20.0}}},
        {"colour index, by layer and by block",
         L"{\\C1;a}{\\C256;a}{\\C0;a}a",
         {{L"a", 0, 0, kH, 1.0, 0.0, Index_Color(1)},
          {L"a", a, 0, kH, 1.0, 0.0, Index_Color(256)},
          {L"a", 2 * a, 0, kH, 1.0, 0.0, Index_Color(0)},
          {L"a", 3 * a, 0, kH}}},
        {"true colour: red in the low byte", L"\\c16711680;a\\c255;a",
         {{L"a", 0, 0, kH, 1.0, 0.0, ZcCmEntityColor(0, 0, 255)}, {L"a", a, 0, kH, 1.0, 0.0, ZcCmEntityColor(255, 0, 0)}}},
        {"an index above 256 is left out", L"\\C1;a\\C300;a", {{L"aa", 0, 0, kH, 1.0, 0.0, Index_Color(1)}}},
        {"nested groups give back the format around them", L"{\\H2x;{\\C1;b}b}a",
         {{L"b", 0, 0, 2 * kH, 1.0, 0.0, Index_Color(1)}, {L"b", bb, 0, 2 * kH}, {L"a", 2 * bb, 0, kH}}},
        {"italic leans as a face slanted by FreeType", L"{\\fArial|b0|i1;a}", {{L"a", 0, 0, kH, 1.0, 12.0}}},
        {"italic with obliquing of its own", L"\\Q5;\\fArial|i1;a", {{L"a", 0, 0, kH, 1.0, 5.0}}},
        {"bold: struck twice, 0.06 heights apart", L"{\\fSimHei|b1;a}a",
         {{L"a", 0, 0, kH}, {L"a", 0.06 * kH, 0, kH}, {L"a", a, 0, kH}}},
        {"a font without flags is upright and regular", L"\\fSimHei|b1|i1;\\Ftxt.shx;a", {{L"a", 0, 0, kH}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ZcDbMText::Line> lines = Lines(c.contents);
        ASSERT_EQ(lines.size(), 1u);
        Expect_Runs(lines[0], c.runs);
    }
}

// Tracking spaces the characters out: each advances its own width times the factor, within
// 0.75 to 4.
TEST(MTextInlineFormat, TrackingSpacesTheCharactersOut)
{
    const double h = Advance(L"H", kH);
    struct Case {
        const wchar_t* contents;
        double factor;
    } cases[] = {{L"\\T2;HHH", 2.0}, {L"\\T1.5;\\T2x;HHH", 3.0}, {L"\\T9;HHH", 4.0}, {L"\\T0.1;HHH", 0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::To_Utf8(c.contents));
        const std::vector<ZcDbMText::Line> lines = Lines(c.contents);
        ASSERT_EQ(lines.size(), 1u);
        Expect_Runs(lines[0], {{L"H", 0, 0, kH}, {L"H", h * c.factor, 0, kH}, {L"H", 2 * h * c.factor, 0, kH}});
        EXPECT_NEAR(lines[0].width, 3 * h * c.factor, 1e-9);
    }
}

// A line is as tall as its tallest character; the lines below move down by it, small characters
// stand at its bottom, middle or top.
TEST(MTextInlineFormat, LinesAreAsTallAsTheirTallestCharacters)
{
    ZcDbMText mt;
    mt.setTextHeight(kH);
    mt.setContents(L"a\\Pa{\\H2x;B}\\Pa\\P\\H3x;\\P{\\A1;\\H0.5x;m}B{\\A2;\\H0.5x;t}{\\A0;\\H0.5x;b}");
    const std::vector<ZcDbMText::Line>& lines = mt.layoutLines();
    ASSERT_EQ(lines.size(), 5u);
    // Tops: 0, then 5/3 of each line's height down; the empty paragraph is as tall as the height
    // in force at its end.
    const double heights[] = {kH, 2 * kH, kH, 3 * kH, 3 * kH};
    double top = 0.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lines[i].height, heights[i], 1e-9);
        EXPECT_NEAR(lines[i].baseline, top - heights[i], 1e-9);
        top -= heights[i] * 5.0 / 3.0;
    }
    EXPECT_NEAR(mt.actualHeight(), (kH + 2 * kH + kH + 3 * kH) * 5.0 / 3.0 + 3 * kH, 1e-9);
    // The last line: 1.5 high characters in a line 3 high.
    const double m = Advance(L"m", 1.5 * kH), b = Advance(L"B", 3 * kH), t = Advance(L"t", 1.5 * kH);
    Expect_Runs(lines[4], {{L"m", 0, 0.75 * kH, 1.5 * kH},
                           {L"B", m, 0, 3 * kH},
                           {L"t", m + b, 1.5 * kH, 1.5 * kH},
                           {L"b", m + b + t, 0, 1.5 * kH}});
}

// With line spacing "exactly" the lines stand as if all their characters were of the text's
// height: a tall character reaches up out of its line.
TEST(MTextInlineFormat, ExactLineSpacingKeepsTheLinesWhereTheTextsHeightPutsThem)
{
    ZcDbMText mt;
    mt.setTextHeight(kH);
    mt.setLineSpacingStyle(ZcDbMText::kExactly);
    mt.setLineSpacingFactor(1.5);
    mt.setContents(L"a\\P{\\H3x;B}\\Pa");
    const std::vector<ZcDbMText::Line>& lines = mt.layoutLines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lines[i].baseline, -kH - kH * 5.0 / 3.0 * 1.5 * double(i), 1e-9) << i;
    EXPECT_NEAR(lines[1].height, 3 * kH, 1e-9);
    EXPECT_NEAR(mt.actualHeight(), kH + 2 * kH * 5.0 / 3.0 * 1.5, 1e-9);
}

// Wrapping measures each character in its own format: wide and tall words fill the column
// sooner.
TEST(MTextInlineFormat, WrappingMeasuresCharactersInTheirFormat)
{
    const double word = Advance(L"word", kH);
    const double space = Advance(L" ", kH);
    const double width = 3 * word + 2 * space + 1e-6;  // three plain words fit
    struct Case {
        const char* what;
        const wchar_t* contents;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"plain", L"word word word word", {L"word word word", L"word"}},
        {"a tall word", L"word {\\H2x;word} word word", {L"word word", L"word word"}},
        {"a wide word", L"word word {\\W1.5;word} word", {L"word word", L"word word"}},
        {"tracked words", L"\\T2;word word word", {L"word", L"word", L"word"}},
        {"narrow words", L"\\W0.5;word word word word word", {L"word word word word word"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> texts;
        for (const ZcDbMText::Line& l : Lines(c.contents, width)) texts.push_back(l.text);
        EXPECT_EQ(texts, c.lines);
    }
}

// Strike-through runs through the middle of its characters; the lines under, over and through
// characters take their colour, and break where the height changes.
TEST(MTextInlineFormat, StrikeThroughAndLinesFollowTheirCharacters)
{
    const double a = Advance(L"a", kH), big = Advance(L"a", 2 * kH);
    struct Stroke {
        double x0, y0, x1, y1;
        std::optional<ZcCmEntityColor> color = std::nullopt;
    };
    struct Case {
        const char* what;
        const wchar_t* contents;
        std::vector<Stroke> strokes;
    } cases[] = {
        {"through the middle", L"a\\Kaa\\ka", {{a, 0.5 * kH, 3 * a, 0.5 * kH}}},
        {"to the end of its group", L"{\\Ka}a", {{0, 0.5 * kH, a, 0.5 * kH}}},
        {"of a taller character: its own middle", L"\\K{\\H2x;a}a",
         {{0, kH, big, kH}, {big, 0.5 * kH, big + a, 0.5 * kH}}},
        {"in the characters' colour", L"\\K{\\C1;a}a",
         {{0, 0.5 * kH, a, 0.5 * kH, Index_Color(1)}, {a, 0.5 * kH, 2 * a, 0.5 * kH}}},
        {"underline of a small character at the middle of the line", L"{\\H2x;a}\\A1;\\La",
         {{big, 0.5 * kH - 0.2 * kH, big + a, 0.5 * kH - 0.2 * kH}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ZcDbMText::Line> lines = Lines(c.contents);
        ASSERT_EQ(lines.size(), 1u);
        const std::vector<ZcDbMText::Stroke>& s = lines[0].strokes;
        ASSERT_EQ(s.size(), c.strokes.size());
        for (size_t i = 0; i < s.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(s[i].x0, c.strokes[i].x0, 1e-9);
            EXPECT_NEAR(s[i].y0, c.strokes[i].y0, 1e-9);
            EXPECT_NEAR(s[i].x1, c.strokes[i].x1, 1e-9);
            EXPECT_NEAR(s[i].y1, c.strokes[i].y1, 1e-9);
            EXPECT_EQ(s[i].color, c.strokes[i].color);
        }
    }
}

// What is drawn carries the format: the text primitives their height, width factor and
// obliquing, the traits the characters' colour (and the entity's again after them); the
// extents hold the leaning characters; exploding gives texts and lines of the same format.
TEST(MTextInlineFormat, DrawingExtentsAndExplodeCarryTheFormat)
{
    ZcDbMText mt;
    mt.setLocation(ZcGePoint3d(100, 50, 0));
    mt.setTextHeight(kH);
    mt.setColorIndex(3);
    mt.setContents(L"a{\\C1;\\W0.5;\\KI}{\\c16711680;b}\\Q30;I");
    GiRecorder rec;
    rec.run(&mt);
    const std::vector<Gi_Record> texts = rec.ofKind(Gi_Record::kText);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].text, L"I");
    EXPECT_NEAR(texts[1].widthFactor, 0.5, 1e-12);
    EXPECT_NEAR(texts[3].oblique, kPi / 6.0, 1e-12);
    EXPECT_EQ(texts[1].color, Index_Color(1));
    EXPECT_EQ(texts[2].color, ZcCmEntityColor(0, 0, 255));
    EXPECT_EQ(texts[0].color, Index_Color(3));
    EXPECT_EQ(texts[3].color, Index_Color(3));
    const std::vector<Gi_Record> lines = rec.ofKind(Gi_Record::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, Index_Color(1));
    EXPECT_NEAR(lines[0].points[0].y, 50 - kH + 0.5 * kH, 1e-9);

    // The extents reach the top of the leaning "I" at the end, past its advance.
    ZcDbExtents e;
    ASSERT_EQ(mt.getGeomExtents(e), Zcad::eOk);
    const double iTop =
        100 + Advance(L"a", kH) + Advance(L"I", kH, 0.5) + Advance(L"b", kH) + Advance(L"I", kH) + kH * std::tan(kPi / 6.0);
    EXPECT_GE(e.maxPoint().x, iTop - 1e-9);
    const ZcDbExtents drawn = rec.extents();
    EXPECT_LE(e.minPoint().x, drawn.minPoint().x + 1e-9);
    EXPECT_GE(e.maxPoint().x, drawn.maxPoint().x - 1e-9);
    EXPECT_GE(e.maxPoint().y, drawn.maxPoint().y - 1e-9);

    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(mt.explode(pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 5);
    std::vector<std::unique_ptr<ZcDbEntity>> owned;
    for (int i = 0; i < pieces.length(); ++i) owned.emplace_back(static_cast<ZcDbEntity*>(pieces[i]));
    auto* narrow = ZcDbText::cast(owned[1].get());
    auto* leaning = ZcDbText::cast(owned[3].get());
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(leaning, nullptr);
    EXPECT_NEAR(narrow->widthFactor(), 0.5, 1e-12);
    EXPECT_NEAR(leaning->oblique(), kPi / 6.0, 1e-12);
    EXPECT_EQ(narrow->color().entityColor(), Index_Color(1));
    EXPECT_EQ(owned[0]->color().entityColor(), Index_Color(3));
    EXPECT_EQ(owned[2]->color().entityColor(), ZcCmEntityColor(0, 0, 255));
    auto* strike = ZcDbLine::cast(owned[4].get());
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->color().entityColor(), Index_Color(1));
}

}  // namespace

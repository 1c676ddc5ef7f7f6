// Multiline texts in columns, their background frames, and the layout kept between changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/dbmtext.h"
#include "ge/gemat3d.h"

namespace {

constexpr double kHeight = 2.5;
constexpr double kSpacing = kHeight * 5.0 / 3.0;

// Ten one-word paragraphs "p0" .. "p9".
std::wstring Ten_Paragraphs(const wchar_t* separator = L"\\P")
{
    std::wstring s;
    for (int i = 0; i < 10; ++i) s += (i ? separator : L"") + std::wstring(L"p") + std::to_wstring(i);
    return s;
}

// The column of each laid-out line, by its left edge (columns 40 wide, gutter 5).
std::vector<int> Line_Columns(const ZcDbMText& m)
{
    std::vector<int> columns;
    for (const ZcDbMText::Line& l : m.layoutLines()) columns.push_back(int(std::lround(l.x / 45.0)));
    return columns;
}

// Static columns, dynamic columns of automatic and of manual height, "\N" breaks: which column
// each line lands in, how many columns the frame has and how high it is.
TEST(MTextColumns, TextFlowsIntoItsColumns)
{
    const double threeLines = kHeight + 2 * kSpacing;  // holds three lines, not four
    struct Case {
        const char* what;
        ZcDbMText::ColumnType type;
        bool autoHeight;
        int count;
        double definedHeight;
        std::vector<double> heights;
        std::wstring contents;
        std::vector<int> columns;
        size_t frames;
        double frameHeight;
    };
    const std::wstring text = Ten_Paragraphs();
    const Case cases[] = {
        {"static, 3 of three lines: a fourth column takes the rest", ZcDbMText::kStaticColumns, false, 3, threeLines + 0.1,
         {}, text, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3}, 4, threeLines + 0.1},
        {"static, room to spare: every column is framed", ZcDbMText::kStaticColumns, false, 3, 100.0, {}, L"a\\Pb",
         {0, 0}, 3, 100.0},
        {"dynamic of automatic height, as static", ZcDbMText::kDynamicColumns, true, 2, threeLines, {}, text,
         {0, 0, 0, 1, 1, 1, 2, 2, 2, 3}, 4, threeLines},
        {"dynamic of manual heights: two lines, four lines, the rest", ZcDbMText::kDynamicColumns, false, 3, 0.0,
         {kHeight + kSpacing, kHeight + 3 * kSpacing, 0.0}, text, {0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, 3,
         kHeight + 3 * kSpacing},
        {"dynamic of manual heights of 0: no height, one column as high as the text", ZcDbMText::kDynamicColumns,
         false, 2, 0.0, {0.0, 0.0}, text, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, kHeight + 9 * kSpacing},
        {"dynamic, a height of 0 first: that column takes the rest", ZcDbMText::kDynamicColumns, false, 3, 0.0,
         {0.0, kHeight, 0.0}, text, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, kHeight + 9 * kSpacing},
        {"dynamic, a height of 0 after a real one: the rest in the second column", ZcDbMText::kDynamicColumns, false,
         3, 0.0, {kHeight + kSpacing, 0.0, 0.0}, text, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}, 2, kHeight + 7 * kSpacing},
        {"\\N breaks the column before the next line", ZcDbMText::kStaticColumns, false, 3, 100.0, {},
         L"a\\Pb\\Nc\\Nd\\Pe", {0, 0, 1, 2, 2}, 3, 100.0},
        {"without a defined height one column as high as the text", ZcDbMText::kStaticColumns, false, 3, 0.0, {}, text,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, kHeight + 9 * kSpacing},
        {"no columns: \\N is a paragraph break", ZcDbMText::kNoColumns, false, 3, 10.0, {}, L"a\\Nb",
         {0, 0}, 1, kHeight + kSpacing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbMText m;
        m.setTextHeight(kHeight);
        m.setWidth(200.0);  // the text's own width: columns wrap at theirs
        m.setColumnType(c.type);
        m.setColumnAutoHeight(c.autoHeight);
        m.setColumnCount(c.count);
        m.setColumnWidth(40.0);
        m.setColumnGutterWidth(5.0);
        m.setHeight(c.definedHeight);
        m.setColumnHeights(c.heights);
        m.setContents(c.contents.c_str());
        EXPECT_EQ(Line_Columns(m), c.columns);
        ASSERT_EQ(m.layoutColumns().size(), c.frames);
        EXPECT_NEAR(m.actualHeight(), c.frameHeight, 1e-9);
        if (c.type != ZcDbMText::kNoColumns) {
            EXPECT_NEAR(m.actualWidth(), 45.0 * double(c.frames) - 5.0, 1e-9);
            for (size_t k = 0; k < c.frames; ++k) EXPECT_NEAR(m.layoutColumns()[k].left, 45.0 * double(k), 1e-9);
        }
        // Each column's lines start at its top.
        std::vector<int> seen;
        for (const ZcDbMText::Line& l : m.layoutLines()) {
            const int column = int(std::lround(l.x / 45.0));
            const bool first = std::find(seen.begin(), seen.end(), column) == seen.end();
            if (first) {
                EXPECT_NEAR(l.baseline, -kHeight, 1e-9) << "column " << column;
            }
            seen.push_back(column);
        }
    }
}

// The frame of the columns stands on the attachment point like the text without columns.
TEST(MTextColumns, AttachmentPlacesTheFrameOfAllColumns)
{
    ZcDbMText m;
    m.setLocation(ZcGePoint3d(100, 50, 0));
    m.setTextHeight(kHeight);
    m.setColumnType(ZcDbMText::kStaticColumns);
    m.setColumnCount(2);
    m.setColumnWidth(40.0);
    m.setColumnGutterWidth(5.0);
    m.setHeight(30.0);
    m.setContents(L"a\\Nb");
    m.setAttachment(ZcDbMText::kMiddleCenter);
    ZcGePoint3dArray corners;
    m.getBoundingPoints(corners);
    ASSERT_EQ(corners.length(), 4);
    EXPECT_NEAR(corners[0].x, 100 - 42.5, 1e-9);
    EXPECT_NEAR(corners[0].y, 50 + 15, 1e-9);
    EXPECT_NEAR(corners[3].x, 100 + 42.5, 1e-9);
    EXPECT_NEAR(corners[3].y, 50 - 15, 1e-9);
    // "b" heads the second column, centred in it.
    const auto& lines = m.layoutLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1].x + lines[1].width / 2, -42.5 + 45 + 20, 1e-9);
    EXPECT_NEAR(lines[1].baseline, 15 - kHeight, 1e-9);
}

// The background reaches (scale - 1) text heights beyond every column's frame.
TEST(MTextColumns, BackgroundWidensTheExtentsByItsMargin)
{
    ZcDbMText m;
    m.setTextHeight(2.0);
    m.setWidth(50.0);
    m.setContents(L"masked");
    ZcDbExtents plain;
    ASSERT_EQ(m.getGeomExtents(plain), Zcad::eOk);
    m.setBackgroundFill(true);
    m.setBackgroundScaleFactor(2.0);
    ZcDbExtents filled;
    ASSERT_EQ(m.getGeomExtents(filled), Zcad::eOk);
    EXPECT_NEAR(filled.minPoint().x, plain.minPoint().x - 2.0, 1e-9);
    EXPECT_NEAR(filled.maxPoint().x, plain.maxPoint().x + 2.0, 1e-9);
    EXPECT_NEAR(filled.maxPoint().y, plain.maxPoint().y + 2.0, 1e-9);
    EXPECT_FALSE(m.useBackgroundColorOn());
    EXPECT_EQ(m.setBackgroundScaleFactor(0.5), Zcad::eInvalidInput);
}

// What a query shows of a text: its lines, columns, corners and extents.
struct Shown {
    std::vector<std::wstring> texts;
    std::vector<double> numbers;
};

Shown Show(const ZcDbMText& m)
{
    Shown s;
    for (const ZcDbMText::Line& l : m.layoutLines()) {
        s.texts.push_back(l.text);
        s.numbers.insert(s.numbers.end(), {l.x, l.baseline, l.width});
    }
    for (const ZcDbMText::Column_Frame& c : m.layoutColumns()) s.numbers.insert(s.numbers.end(), {c.left, c.top, c.width, c.height});
    s.numbers.insert(s.numbers.end(), {m.actualWidth(), m.actualHeight()});
    ZcGePoint3dArray corners;
    m.getBoundingPoints(corners);
    for (const ZcGePoint3d& p : corners) s.numbers.insert(s.numbers.end(), {p.x, p.y, p.z});
    ZcDbExtents e;
    if (m.getGeomExtents(e) == Zcad::eOk)
        s.numbers.insert(s.numbers.end(), {e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y});
    return s;
}

void Expect_Same(const Shown& a, const Shown& b)
{
    EXPECT_EQ(a.texts, b.texts);
    ASSERT_EQ(a.numbers.size(), b.numbers.size());
    for (size_t i = 0; i < a.numbers.size(); ++i) EXPECT_NEAR(a.numbers[i], b.numbers[i], 1e-9) << "number " << i;
}

void Set_Base(ZcDbMText& m)
{
    m.setLocation(ZcGePoint3d(10, 20, 0));
    m.setTextHeight(2.5);
    m.setWidth(30.0);
    m.setContents(L"第一段 first words\\Psecond paragraph that wraps\\Nthird");
    m.setColumnType(ZcDbMText::kStaticColumns);
    m.setColumnCount(2);
    m.setColumnWidth(30.0);
    m.setColumnGutterWidth(4.0);
    m.setHeight(12.0);
    m.setBackgroundFill(true);
}

// Every change shows at the next query: a text laid out, then changed, shows what a text made
// with the changed value from the start shows. The lines a query gives stay the same object
// until the text changes.
TEST(MTextColumns, EveryChangeLaysTheTextOutAgain)
{
    const struct {
        const char* what;
        std::function<void(ZcDbMText&)> change;
    } changes[] = {
        {"contents", [](ZcDbMText& m) { m.setContents(L"other\\Ptext 中文"); }},
        {"location", [](ZcDbMText& m) { m.setLocation(ZcGePoint3d(-5, 7, 0)); }},
        {"text height", [](ZcDbMText& m) { m.setTextHeight(4.0); }},
        {"width", [](ZcDbMText& m) { m.setWidth(12.0); }},
        {"attachment", [](ZcDbMText& m) { m.setAttachment(ZcDbMText::kBottomRight); }},
        {"rotation", [](ZcDbMText& m) { m.setRotation(0.5); }},
        {"direction", [](ZcDbMText& m) { m.setDirection(ZcGeVector3d(0, 1, 0)); }},
        {"normal", [](ZcDbMText& m) { m.setNormal(ZcGeVector3d(0, 0, -1)); }},
        {"line spacing", [](ZcDbMText& m) { m.setLineSpacingFactor(2.0); }},
        {"defined height", [](ZcDbMText& m) { m.setHeight(6.0); }},
        {"column type", [](ZcDbMText& m) { m.setColumnType(ZcDbMText::kNoColumns); }},
        {"column count", [](ZcDbMText& m) { m.setColumnCount(4); }},
        {"column width", [](ZcDbMText& m) { m.setColumnWidth(15.0); }},
        {"gutter", [](ZcDbMText& m) { m.setColumnGutterWidth(10.0); }},
        {"manual heights", [](ZcDbMText& m) {
             m.setColumnType(ZcDbMText::kDynamicColumns);
             m.setColumnHeights({3.0, 20.0, 0.0});
         }},
        {"automatic height", [](ZcDbMText& m) {
             m.setColumnType(ZcDbMText::kDynamicColumns);
             m.setColumnHeights({3.0, 20.0, 0.0});
             m.setColumnAutoHeight(true);
         }},
        {"background off", [](ZcDbMText& m) { m.setBackgroundFill(false); }},
        {"background scale", [](ZcDbMText& m) { m.setBackgroundScaleFactor(3.0); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        ZcDbMText changed;
        Set_Base(changed);
        Show(changed);
        const std::vector<ZcDbMText::Line>* held = &changed.layoutLines();
        EXPECT_EQ(held, &changed.layoutLines());
        c.change(changed);
        ZcDbMText reference;  // the values set once, before any query
        Set_Base(reference);
        c.change(reference);
        Expect_Same(Show(changed), Show(reference));
    }

    // Scaled.
    ZcDbMText moved;
    Set_Base(moved);
    Show(moved);
    ZcGeMatrix3d xform = ZcGeMatrix3d::scaling(2.0, ZcGePoint3d(0, 0, 0));
    ASSERT_EQ(moved.transformBy(xform), Zcad::eOk);
    ZcDbMText scaled;
    Set_Base(scaled);
    scaled.setLocation(ZcGePoint3d(20, 40, 0));
    scaled.setTextHeight(5.0);
    scaled.setWidth(60.0);
    scaled.setColumnWidth(60.0);
    scaled.setColumnGutterWidth(8.0);
    scaled.setHeight(24.0);
    Expect_Same(Show(moved), Show(scaled));
}

}  // namespace

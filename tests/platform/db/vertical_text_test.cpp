// Texts in a style whose vertical flag is set: with a shape font each character is drawn on its
// own, one below the other down a column from the start point (or placed by the alignment point
// at the column's top, middle or bottom), and measured as drawn; TrueType fonts, and styles
// without the flag, draw the line across. Multiline texts stand each line as a column, the
// next one to the right.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/dbents.h"
#include "db/dbmtext.h"
#include "db/gi_recorder.h"
#include "db/text_metrics.h"
#include "db_test_support.h"

namespace {

using platform::Gi_Record;
using platform::GiRecorder;
constexpr double kPi = 3.14159265358979323846;
constexpr double kHeight = 2.5;
const wchar_t* const kText = L"竖排文字";

ZcDbObjectId Add_Style(Test_Drawing& d, const wchar_t* name, const wchar_t* font, const wchar_t* typeface,
                       bool vertical)
{
    ZcDbTextStyleTable* table = nullptr;
    if (d.db->getTextStyleTable(table, ZcDb::kForWrite) != Zcad::eOk) return ZcDbObjectId();
    auto* rec = new ZcDbTextStyleTableRecord();
    rec->setName(name);
    rec->setFileName(font);
    if (*typeface) rec->setFont(typeface, false, false, 134, 2);
    rec->setIsVertical(vertical);
    ZcDbObjectId id;
    if (table->add(id, rec) == Zcad::eOk) rec->close();
    else delete rec;
    table->close();
    return id;
}

// Adds the entity to the drawing; what it draws then (its text primitives), and whether that
// is what its extents measure.
std::vector<Gi_Record> Drawn_Texts(Test_Drawing& d, ZcDbEntity* entity, bool& measured_as_drawn)
{
    measured_as_drawn = false;
    ZcDbObjectPointer<ZcDbEntity> open(d.add(entity), ZcDb::kForRead);
    if (open.openStatus() != Zcad::eOk) return {};
    GiRecorder rec;
    rec.run(open.object());
    ZcDbExtents measured;
    measured_as_drawn = open->getGeomExtents(measured) == Zcad::eOk &&
                        Near_Extents(measured, rec.extents().minPoint(), rec.extents().maxPoint(), 1e-9);
    return rec.ofKind(Gi_Record::kText);
}

TEST(VerticalText, OnlyShapeFontStylesWithTheFlagStandVertical)
{
    const struct {
        const char* name;
        const wchar_t* font;
        const wchar_t* typeface;
        bool flag, stands;
    } cases[] = {
        {"shape font", L"txt.shx", L"", true, true},
        {"shape font, other case, in a folder", L"C:\\字体\\GBENOR.SHX", L"", true, true},
        {"shape font named without extension", L"gbenor", L"", true, true},
        {"TrueType file", L"simsun.ttf", L"", true, false},
        {"TrueType face", L"", L"宋体", true, false},
        {"shape font without the flag", L"txt.shx", L"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Test_Drawing d;
        const ZcDbObjectId style = Add_Style(d, L"竖排", c.font, c.typeface, c.flag);
        bool measured_as_drawn = false;
        const std::vector<Gi_Record> drawn =
            Drawn_Texts(d, new ZcDbText(ZcGePoint3d(10, 20, 0), kText, style, kHeight, 0.0), measured_as_drawn);
        EXPECT_TRUE(measured_as_drawn);
        if (!c.stands) {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].text, kText);
            EXPECT_TRUE(drawn[0].position.isEqualTo(ZcGePoint3d(10, 20, 0)));
            continue;
        }
        // One character each, centred on x = 10, the first one's top at the start point.
        ASSERT_EQ(drawn.size(), 4u);
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, std::wstring(1, kText[i]));
            const double width = platform::Measure_Text_Line(drawn[i].text, kHeight).width;
            EXPECT_NEAR(drawn[i].position.x, 10 - width / 2, 1e-9) << i;
            EXPECT_NEAR(drawn[i].position.y, 20 - kHeight - 1.5 * kHeight * double(i), 1e-9) << i;
        }
    }
}

TEST(VerticalText, TheAlignmentPointPlacesTheColumnsTopMiddleOrBottom)
{
    // The column of four characters: 3 pitches of 1.5 heights and one height.
    const double length = 4.5 * kHeight + kHeight;
    const struct {
        const char* name;
        ZcDb::TextHorzMode horizontal;
        ZcDb::TextVertMode vertical;
        double rotation;
        ZcGePoint3d top;  // the first character's top centre
        ZcGeVector3d down;
    } cases[] = {
        {"start point", ZcDb::kTextLeft, ZcDb::kTextBase, 0.0, {10, 20, 0}, {0, -1, 0}},
        {"top left", ZcDb::kTextLeft, ZcDb::kTextTop, 0.0, {40, 25, 0}, {0, -1, 0}},
        {"centre", ZcDb::kTextCenter, ZcDb::kTextBase, 0.0, {40, 25 + length / 2, 0}, {0, -1, 0}},
        {"middle", ZcDb::kTextMid, ZcDb::kTextBase, 0.0, {40, 25 + length / 2, 0}, {0, -1, 0}},
        {"right", ZcDb::kTextRight, ZcDb::kTextBase, 0.0, {40, 25 + length, 0}, {0, -1, 0}},
        {"right, turned a quarter", ZcDb::kTextRight, ZcDb::kTextBase, kPi / 2, {40 - length, 25, 0}, {1, 0, 0}},
        {"fitted: from the start point", ZcDb::kTextFit, ZcDb::kTextBase, 0.0, {10, 20, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Test_Drawing d;
        const ZcDbObjectId style = Add_Style(d, L"竖排", L"txt.shx", L"", true);
        auto* text = new ZcDbText(ZcGePoint3d(10, 20, 0), kText, style, kHeight, c.rotation);
        text->setHorizontalMode(c.horizontal);
        text->setVerticalMode(c.vertical);
        text->setAlignmentPoint(ZcGePoint3d(40, 25, 0));
        bool measured_as_drawn = false;
        const std::vector<Gi_Record> drawn = Drawn_Texts(d, text, measured_as_drawn);
        EXPECT_TRUE(measured_as_drawn);
        ASSERT_EQ(drawn.size(), 4u);
        const ZcGeVector3d across = c.down.crossProduct(ZcGeVector3d::kZAxis) * -1.0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            // The left end of each character's baseline: half its width before the axis, a
            // height below its top.
            const double width = platform::Measure_Text_Line(drawn[i].text, kHeight).width;
            const ZcGePoint3d want = c.top + c.down * (kHeight + 1.5 * kHeight * double(i)) - across * (width / 2);
            EXPECT_TRUE(drawn[i].position.isEqualTo(want, ZcGeTol(1e-9, 1e-9)))
                << i << ": " << drawn[i].position.x << "," << drawn[i].position.y;
        }
    }
}

TEST(VerticalText, MultilineTextLinesStandAsColumnsFromLeftToRight)
{
    const struct {
        const char* name;
        ZcDbMText::AttachmentPoint attachment;
        double left, top;  // of the block of columns, from the location
    } cases[] = {
        {"top left", ZcDbMText::kTopLeft, 0.0, 0.0},
        {"bottom right", ZcDbMText::kBottomRight, -1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Test_Drawing d;
        const ZcDbObjectId style = Add_Style(d, L"竖排", L"txt.shx", L"", true);
        auto* mtext = new ZcDbMText();
        mtext->setLocation(ZcGePoint3d(100, 50, 0));
        mtext->setTextHeight(kHeight);
        mtext->setTextStyle(style);
        mtext->setAttachment(c.attachment);
        mtext->setContents(L"竖排多行\\P第二列");
        bool measured_as_drawn = false;
        const std::vector<Gi_Record> drawn = Drawn_Texts(d, mtext, measured_as_drawn);
        EXPECT_TRUE(measured_as_drawn);
        ASSERT_EQ(drawn.size(), 7u);
        // The block: two columns a line spacing apart, the first four characters tall.
        const double spacing = kHeight * 5.0 / 3.0, width = spacing + kHeight, height = 4.5 * kHeight + kHeight;
        const double left = 100 + c.left * width, top = 50 + c.top * height;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const size_t row = i < 4 ? i : i - 4;
            const double axis = left + kHeight / 2 + (i < 4 ? 0.0 : spacing);
            const double w = platform::Measure_Text_Line(drawn[i].text, kHeight).width;
            EXPECT_NEAR(drawn[i].position.x, axis - w / 2, 1e-9) << i;
            EXPECT_NEAR(drawn[i].position.y, top - kHeight - 1.5 * kHeight * double(row), 1e-9) << i;
        }
        EXPECT_EQ(drawn[4].text, L"第");
    }
}

}  // namespace

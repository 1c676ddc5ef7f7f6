// The recording drawing context: primitives with the traits in force, in world coordinates.
#include <gtest/gtest.h>

#include "db/dbents.h"
#include "db/gi_recorder.h"
#include "db_test_support.h"

namespace {

using platform::Gi_Record;
using platform::GiRecorder;

// Draws with explicit traits: a red filled square, then a polyline in true colour.
class Traits_Entity : public ZcDbEntity {
protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override
    {
        mode->subEntityTraits().setColor(1);
        mode->subEntityTraits().setFillType(kZcGiFillAlways);
        ZcGePoint3d sq[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
        mode->geometry().polygon(4, sq);
        mode->subEntityTraits().setTrueColor(ZcCmEntityColor(10, 20, 30));
        mode->subEntityTraits().setFillType(kZcGiFillNever);
        mode->subEntityTraits().setLineWeight(ZcDb::kLnWt050);
        ZcGePoint3d line[2] = {{0, 0, 0}, {5, 5, 0}};
        mode->geometry().polyline(2, line);
        return true;
    }
};

TEST(GiRecorder, RecordsEachPrimitiveWithTheTraitsInForce)
{
    Traits_Entity ent;
    GiRecorder rec;
    EXPECT_TRUE(rec.run(&ent));
    ASSERT_EQ(rec.records().size(), 2u);
    const Gi_Record& square = rec.records()[0];
    EXPECT_EQ(square.kind, Gi_Record::kPolygon);
    EXPECT_EQ(square.colorIndex, 1);
    EXPECT_EQ(square.fillType, kZcGiFillAlways);
    ASSERT_EQ(square.points.size(), 4u);
    const Gi_Record& line = rec.records()[1];
    EXPECT_EQ(line.kind, Gi_Record::kPolyline);
    EXPECT_TRUE(line.color.isByColor());
    EXPECT_EQ(line.color.red(), 10);
    EXPECT_EQ(line.fillType, kZcGiFillNever);
    EXPECT_EQ(line.lineWeight, ZcDb::kLnWt050);
    EXPECT_EQ(line.entity, &ent);
    EXPECT_TRUE(Near_Extents(rec.extents(), ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 5, 0)));
}

TEST(GiRecorder, NestedDrawingAppliesTheModelTransformAndRestoresTraits)
{
    Test_Drawing d;
    ZcDbObjectId block = d.addBlock(L"B");
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    line->setDatabaseDefaults(d.db.get());
    line->setColorIndex(3);
    d.add(line, block);
    auto* ref = new ZcDbBlockReference(ZcGePoint3d(10, 0, 0), block);
    ref->setRotation(1.5707963267948966);
    ref->setScaleFactors(ZcGeScale3d(2.0));
    ref->setDatabaseDefaults(d.db.get());
    ref->setColorIndex(5);
    ZcDbObjectId refId = d.add(ref);
    ZcDbObjectPointer<ZcDbBlockReference> r(refId);
    GiRecorder rec;
    rec.run(r.object());
    std::vector<Gi_Record> lines = rec.ofKind(Gi_Record::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].depth, 1);
    EXPECT_EQ(lines[0].colorIndex, 3);
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_NEAR(lines[0].points[1].x, 10.0, 1e-9);
    EXPECT_NEAR(lines[0].points[1].y, 2.0, 1e-9);
    EXPECT_EQ(rec.transformDepth(), 0);
    EXPECT_EQ(rec.subEntityTraits().color(), 5);
}

}  // namespace

// Text in a text style: the style gives size, width factor and slant, the message is cut at
// its length and its "%%" codes stand for their characters unless raw; the recording keeps
// the font files, and a context without fonts of its own measures it as the plain text.
class Styled_Text_Entity : public ZcDbEntity {
public:
    Styled_Text_Entity(const wchar_t* message, int32_t length, bool raw)
        : mMessage(message), mLength(length), mRaw(raw)
    {
    }

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override
    {
        ZcGiTextStyle style;
        style.setFileName(L"korvel_en.shx");
        style.setBigFontFileName(L"korvel_hz.shx");
        style.setTextSize(2.5);
        style.setXScale(0.8);
        style.setObliquingAngle(0.25);
        mode->geometry().text(ZcGePoint3d(1, 2, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, mMessage, mLength,
                              mRaw, style);
        return true;
    }

private:
    const wchar_t* mMessage;
    int32_t mLength;
    bool mRaw;
};

TEST(GiRecorder, TextInATextStyleTakesItsFontsSizeAndShape)
{
    const struct {
        const char* label;
        const wchar_t* message;
        int32_t length;
        bool raw;
        const wchar_t* drawn;
    } cases[] = {
        {"the whole message, codes decoded", L"%%c20 比例", -1, false, L"\u00D820 比例"},
        {"raw: codes as they stand", L"%%c20 比例", -1, true, L"%%c20 比例"},
        {"the first characters only", L"1:100 以后", 5, false, L"1:100"},
        {"nothing", L"", -1, false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Styled_Text_Entity ent(c.message, c.length, c.raw);
        GiRecorder rec;
        rec.run(&ent);
        ASSERT_EQ(rec.records().size(), 1u);
        const Gi_Record& text = rec.records()[0];
        EXPECT_EQ(text.kind, Gi_Record::kText);
        EXPECT_EQ(text.text, c.drawn);
        EXPECT_EQ(text.fontFile, L"korvel_en.shx");
        EXPECT_EQ(text.bigFontFile, L"korvel_hz.shx");
        EXPECT_DOUBLE_EQ(text.height, 2.5);
        EXPECT_DOUBLE_EQ(text.widthFactor, 0.8);
        EXPECT_DOUBLE_EQ(text.oblique, 0.25);
        EXPECT_EQ(text.position, ZcGePoint3d(1, 2, 0));
    }

    // Measured as the same text drawn plain.
    class Plain_Text_Entity : public ZcDbEntity {
    protected:
        bool subWorldDraw(ZcGiWorldDraw* mode) override
        {
            mode->geometry().text(ZcGePoint3d(1, 2, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, 2.5, 0.8, 0.25,
                                  L"1:100");
            return true;
        }
    } plain;
    Styled_Text_Entity styled(L"1:100 以后", 5, false);
    ZcDbExtents plain_box, styled_box;
    ASSERT_EQ(plain.getGeomExtents(plain_box), Zcad::eOk);
    ASSERT_EQ(styled.getGeomExtents(styled_box), Zcad::eOk);
    EXPECT_TRUE(Near_Extents(styled_box, plain_box.minPoint(), plain_box.maxPoint()));
}

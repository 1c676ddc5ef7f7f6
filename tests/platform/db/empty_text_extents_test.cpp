// Texts that show no character have no extents: measured alone, inside a block, or in the
// extents of a space they count for nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "db/dbblkref.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmtext.h"
#include "db/gi_recorder.h"
#include "db_test_support.h"

namespace {

std::unique_ptr<ZcDbEntity> Text_Of(const wchar_t* string)
{
    return std::make_unique<ZcDbText>(ZcGePoint3d(400, 500, 0), string, ZcDbObjectId::kNull, 30.0, 0.0);
}

std::unique_ptr<ZcDbEntity> MText_Of(const wchar_t* contents)
{
    auto mtext = std::make_unique<ZcDbMText>();
    mtext->setLocation(ZcGePoint3d(-300, 600, 0));
    mtext->setTextHeight(25.0);
    mtext->setWidth(200.0);
    mtext->setContents(contents);
    return mtext;
}

struct Text_Case {
    const char* what;
    std::function<std::unique_ptr<ZcDbEntity>()> make;
    bool measured;
};

const Text_Case Text_Cases[] = {
    {"empty text", [] { return Text_Of(L""); }, false},
    {"text of a code that shows nothing", [] { return Text_Of(L"%%u"); }, false},
    {"empty multiline text", [] { return MText_Of(L""); }, false},
    {"text of one blank", [] { return Text_Of(L" "); }, true},
    {"text of one character", [] { return Text_Of(L"图"); }, true},
    {"multiline text of one character", [] { return MText_Of(L"A"); }, true},
};

TEST(EmptyTextExtents, ATextThatShowsNothingHasNoExtentsAndDrawsNothing)
{
    for (const Text_Case& c : Text_Cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<ZcDbEntity> text = c.make();
        ZcDbExtents extents;
        EXPECT_EQ(text->getGeomExtents(extents) == Zcad::eOk, c.measured);
        platform::GiRecorder recorder;
        recorder.run(text.get());
        EXPECT_EQ(recorder.extents().isValid(), c.measured);
    }
}

// A frame of 39 x 23 with texts far away: the extents of the space, of its layout and of a
// block holding them are the frame's while the texts show nothing.
TEST(EmptyTextExtents, SpacesAndBlocksAreMeasuredByWhatTheyShow)
{
    for (const Text_Case& c : Text_Cases) {
        SCOPED_TRACE(c.what);
        Test_Drawing d;
        const ZcDbObjectId paper = d.db->paperSpaceId();
        d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(39, 23, 0)), paper);
        d.add(c.make().release(), paper);
        d.add(c.make().release(), paper);
        const ZcDbObjectId block = d.addBlock(L"图框");
        d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(39, 23, 0)), block);
        d.add(c.make().release(), block);
        const ZcDbObjectId reference = d.add(new ZcDbBlockReference(ZcGePoint3d(1000, 0, 0), block));
        auto* attribute = new ZcDbAttribute(ZcGePoint3d(1500, 900, 0), L"", L"图号", ZcDbObjectId::kNull);
        {
            ZcDbObjectPointer<ZcDbBlockReference> open(reference, ZcDb::kForWrite);
            ASSERT_EQ(open->appendAttribute(attribute), Zcad::eOk);
            attribute->close();
        }

        ZcDbExtents expected;
        expected.addPoint(ZcGePoint3d(0, 0, 0));
        expected.addPoint(ZcGePoint3d(39, 23, 0));
        ZcDbObjectPointer<ZcDbBlockTableRecord> paper_record(paper, ZcDb::kForRead);
        ZcDbObjectPointer<ZcDbLayout> layout(paper_record->getLayoutId(), ZcDb::kForRead);
        ASSERT_EQ(layout.openStatus(), Zcad::eOk);
        ZcGePoint3d low, high;
        ASSERT_EQ(layout->getExtents(low, high), Zcad::eOk);
        if (!c.measured) {
            EXPECT_TRUE(Near_Extents(ZcDbExtents(low, high), expected.minPoint(), expected.maxPoint()));
        } else {
            EXPECT_GT(high.y, 500.0);
        }

        ZcDbObjectPointer<ZcDbBlockReference> open(reference, ZcDb::kForRead);
        ZcDbExtents placed;
        ASSERT_EQ(open->getGeomExtents(placed), Zcad::eOk);
        if (!c.measured) {
            expected.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(1000, 0, 0)));
            EXPECT_TRUE(Near_Extents(placed, expected.minPoint(), expected.maxPoint()));
            ASSERT_EQ(d.db->updateExt(true), Zcad::eOk);
            EXPECT_TRUE(Near_Extents(ZcDbExtents(d.db->extmin(), d.db->extmax()), expected.minPoint(),
                                     expected.maxPoint()));
        }
    }
}

}  // namespace

// Column data that R2010 and R2013 writers keep for an annotation scale counts only for the
// representation the text's own groups describe: the one its annotation context data shows
// (tests/fixtures/gen_mtext_scale_context.py), else the scale in force
// (tests/fixtures/gen_mtext_scale_columns.py). Another scale's column width does not wrap
// the text.
#include <gtest/gtest.h>

#include <cmath>

#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

TEST(MTextScaleColumns, OnlyTheDataOfTheScaleInForceApplies)
{
    const struct {
        double y;
        const char* what;
        bool columns;
    } cases[] = {
        {100, "annotative, data for 1:1 while 1:100 is in force", false},
        {80, "annotative, data for 1:100, the scale in force", true},
        {60, "not annotative, data for 1:100", false},
        {40, "data without a scale", true},
    };
    std::string error;
    auto db = Read(Fixture("mtext_scale_columns.dxf"), &error);
    ASSERT_TRUE(db) << error;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId());
    ASSERT_EQ(space.openStatus(), Zcad::eOk);
    int seen = 0;
    for (ZcDbObjectId id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbMText> m(id);
        if (m.openStatus() != Zcad::eOk) continue;
        for (const auto& c : cases) {
            if (std::fabs(m->location().y - c.y) > 1e-9) continue;
            SCOPED_TRACE(c.what);
            ++seen;
            EXPECT_NEAR(m->width(), 159.18, 1e-9);
            if (c.columns) {
                EXPECT_EQ(m->columnType(), ZcDbMText::kDynamicColumns);
                EXPECT_NEAR(m->columnWidth(), 95.814, 1e-9);
            } else {
                EXPECT_EQ(m->columnType(), ZcDbMText::kNoColumns);
            }
        }
    }
    EXPECT_EQ(seen, 4);
}

// No $CANNOSCALE: the context data tells which representation the groups describe.
TEST(MTextScaleColumns, TheContextDataNamesTheRepresentationOfTheGroups)
{
    const struct {
        double y;
        const char* what;
        double width;
        double column_width;  // 0: no columns
    } cases[] = {
        {400, "the 1:40 representation, data for 1:1", 1591.8, 0},
        {100, "the 1:1 representation, data for 1:1", 39.795, 30},
    };
    std::string error;
    auto db = Read(Fixture("mtext_scale_context.dxf"), &error);
    ASSERT_TRUE(db) << error;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId());
    ASSERT_EQ(space.openStatus(), Zcad::eOk);
    int seen = 0;
    for (ZcDbObjectId id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbMText> m(id);
        if (m.openStatus() != Zcad::eOk) continue;
        for (const auto& c : cases) {
            if (std::fabs(m->location().y - c.y) > 1e-9) continue;
            SCOPED_TRACE(c.what);
            ++seen;
            EXPECT_NEAR(m->width(), c.width, 1e-9);
            if (c.column_width > 0) {
                EXPECT_EQ(m->columnType(), ZcDbMText::kDynamicColumns);
                EXPECT_NEAR(m->columnWidth(), c.column_width, 1e-9);
            } else {
                EXPECT_EQ(m->columnType(), ZcDbMText::kNoColumns);
            }
        }
    }
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace platform::dxf_test

// Column data that R2010 and R2013 writers keep for an annotation scale counts only for the
// representation the text's own groups describe: the one its annotation context data shows
// (tests/fixtures/gen_mtext_scale_context.py), else the scale in force
// (tests/fixtures/gen_mtext_scale_columns.py). Another scale's column width does not wrap
// the text.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

// A text of model space, by the y of its insertion point, and what it should hold.
struct Text_Case {
    double y;
    const char* what;
    double width;
    double column_width;  // of its dynamic columns; 0: no columns
};

void Expect_Texts(const char* fixture, const std::vector<Text_Case>& cases)
{
    std::string error;
    auto db = Read(Fixture(fixture), &error);
    ASSERT_TRUE(db) << error;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId());
    ASSERT_EQ(space.openStatus(), Zcad::eOk);
    size_t seen = 0;
    for (ZcDbObjectId id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbMText> m(id);
        if (m.openStatus() != Zcad::eOk) continue;
        for (const Text_Case& c : cases) {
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
    EXPECT_EQ(seen, cases.size());
}

TEST(MTextScaleColumns, OnlyTheDataOfTheScaleInForceApplies)
{
    Expect_Texts("mtext_scale_columns.dxf", {
                                                {100, "annotative, data for 1:1 while 1:100 is in force", 159.18, 0},
                                                {80, "annotative, data for 1:100, the scale in force", 159.18, 95.814},
                                                {60, "not annotative, data for 1:100", 159.18, 0},
                                                {40, "data without a scale", 159.18, 95.814},
                                            });
}

// No $CANNOSCALE: the context data tells which representation the groups describe.
TEST(MTextScaleColumns, TheContextDataNamesTheRepresentationOfTheGroups)
{
    Expect_Texts("mtext_scale_context.dxf", {
                                                {400, "the 1:40 representation, data for 1:1", 1591.8, 0},
                                                {100, "the 1:1 representation, data for 1:1", 39.795, 30},
                                            });
}

}  // namespace
}  // namespace platform::dxf_test

// Groups outside the subclass they belong to (tests/fixtures/gen_loose_subclass_groups.py):
// read where they stand, as in files without markers, and kept in the copy; geometry a record
// lacks altogether stands with a warning naming the entity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "db/dbents.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform {
namespace loose_subclass_groups_test {

using dxf_test::Fixture;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The entities of model space, in order, each checked by `check` while open.
template <class Check>
void For_Each_Entity(ZcDbDatabase& db, Check check) {
  ZcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(zcdbOpenObject(space, db.modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
  size_t i = 0;
  for (ZcDbObjectId id : space->entityIds()) {
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
    check(i++, e);
    e->close();
  }
  space->close();
}

void Expect_Fixture_Geometry(ZcDbDatabase& db) {
  size_t count = 0;
  For_Each_Entity(db, [&](size_t i, ZcDbEntity* e) {
    ++count;
    SCOPED_TRACE(i);
    if (i == 0) {
      auto* ellipse = ZcDbEllipse::cast(e);
      ASSERT_NE(ellipse, nullptr);
      EXPECT_EQ(ellipse->center(), ZcGePoint3d(150, 100, 0));
      EXPECT_EQ(ellipse->majorAxis(), ZcGeVector3d(60, 0, 0));
      EXPECT_DOUBLE_EQ(ellipse->radiusRatio(), 0.5);
    } else if (i == 1) {
      auto* circle = ZcDbCircle::cast(e);
      ASSERT_NE(circle, nullptr);
      EXPECT_EQ(circle->center(), ZcGePoint3d(60, 150, 0));
      EXPECT_DOUBLE_EQ(circle->radius(), 20);
    } else if (i == 2 || i == 3) {
      auto* arc = ZcDbArc::cast(e);
      ASSERT_NE(arc, nullptr);
      EXPECT_EQ(arc->center(), i == 2 ? ZcGePoint3d(60, 60, 0) : ZcGePoint3d(240, 60, 0));
      EXPECT_DOUBLE_EQ(arc->radius(), 20);
      EXPECT_NEAR(arc->startAngle(), (i == 2 ? 0 : 90) * kDegree, 1e-12);
      EXPECT_NEAR(arc->endAngle(), (i == 2 ? 180 : 270) * kDegree, 1e-12);
    } else {
      ASSERT_NE(ZcDbLine::cast(e), nullptr);
      std::unique_ptr<wchar_t[]> linetype(e->linetype());
      EXPECT_STREQ(linetype.get(), L"DASHED");
      EXPECT_DOUBLE_EQ(e->linetypeScale(), 8);
    }
  });
  EXPECT_EQ(count, 5u);
}

}  // namespace loose_subclass_groups_test

using namespace loose_subclass_groups_test;

// An ellipse, a circle and two arcs without a subclass marker, and a line whose linetype
// follows its own marker, read as their groups say, without a warning; the copy saved (under
// a Chinese name) reads the same.
TEST(LooseSubclassGroups, AreReadWhereTheyStandAndSavedSo) {
  auto db = std::make_unique<ZcDbDatabase>(false, true);
  DxfReadReport report;
  ASSERT_EQ(Read_Dxf_File(db.get(), dxf_test::Wide(Fixture("loose_subclass_groups.dxf")), &report), Zcad::eOk)
      << report.error;
  EXPECT_EQ(report.warnings.count(), 0u) << dxf_test::Listed(report.warnings);
  Expect_Fixture_Geometry(*db);

  const std::string copy = dxf_test::Temp_Path("松散 组码.dxf");
  ASSERT_EQ(Write_Dxf_File(db.get(), dxf_test::Wide(copy)), Zcad::eOk);
  std::string error;
  auto again = dxf_test::Read(copy, &error);
  std::remove(copy.c_str());
  ASSERT_NE(again, nullptr) << error;
  Expect_Fixture_Geometry(*again);
}

// A record that lacks its geometry altogether gets the default in its place with a warning
// naming the entity and the group.
TEST(LooseSubclassGroups, MissingGeometryIsNamed) {
  const std::string head = "  0\nSECTION\n  2\nENTITIES\n";
  const std::string tail = "  0\nENDSEC\n  0\nEOF\n";
  const struct {
    const char* what;
    std::string record;
    const char* warning;
  } cases[] = {
      {"an ellipse without its centre", "  0\nELLIPSE\n  5\n2A\n100\nAcDbEntity\n  8\n0\n 11\n5\n 21\n0\n 40\n0.5\n",
       "ELLIPSE 2A: centre (group 10) is missing; 0,0,0 stands"},
      {"an ellipse without its axis", "  0\nELLIPSE\n  5\n2B\n 10\n1\n 20\n2\n 40\n0.5\n",
       "ELLIPSE 2B: major axis (group 11) is missing; 1,0,0 stands"},
      {"a circle without its centre", "  0\nCIRCLE\n  5\n2C\n 40\n3\n", "CIRCLE 2C: centre (group 10) is missing"},
      {"an arc without its end angle", "  0\nARC\n  5\n2D\n 10\n1\n 20\n2\n 40\n3\n 50\n10\n",
       "ARC 2D: end angle (group 51) is missing; 0 stands"},
      {"a line without its end", "  0\nLINE\n 10\n1\n 20\n2\n", "LINE: end point (group 11) is missing; 0,0,0 stands"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZcDbDatabase db(false, true);
    DxfReadReport report;
    ASSERT_EQ(Read_Dxf_Data(&db, head + c.record + tail, "lacking.dxf", &report), Zcad::eOk) << report.error;
    const std::string warnings = dxf_test::Listed(report.warnings);
    EXPECT_EQ(report.warnings.count(), 1u) << warnings;
    EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
  }
}

}  // namespace platform

// Multiline texts of extrusion -Z whose main record gives no direction
// (tests/fixtures/gen_mtext_embedded_placement.py) take it, and the insertion point and width
// their groups lack, from the R2018 embedded object, as ezdxf reads them: they run from their
// insertion points the way the file says.
#include <gtest/gtest.h>

#include <cstdio>

#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

// One line a text, as tests/fixtures/dxf/mtext_placement_dump.py prints what ezdxf reads.
std::string Placement_Dump(ZcDbDatabase* db) {
  std::string out;
  ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
  if (space.openStatus() != Zcad::eOk) return out;
  for (ZcDbObjectId id : space->entityIds()) {
    ZcDbObjectPointer<ZcDbMText> m(id, ZcDb::kForRead);
    if (m.openStatus() != Zcad::eOk) continue;
    const ZcGePoint3d at = m->location();
    const ZcGeVector3d d = m->direction();
    char line[160];
    std::snprintf(line, sizeof line, "mtext at %g,%g direction %g,%g,%g width %g\n", at.x, at.y, d.x + 0.0, d.y + 0.0,
                  d.z + 0.0, m->width());
    out += line;
  }
  return out;
}

TEST(MTextEmbeddedPlacement, DirectionAndPlacementAsEzdxfReadsThem) {
  const std::string path = Fixture("mtext_embedded_placement.dxf");
  std::string error;
  auto db = Read(path, &error);
  ASSERT_TRUE(db) << error;
  std::string ezdxf;
  ASSERT_EQ(Run_Command(Oracle("mtext_placement_dump.py") + " " + Quoted(path), ezdxf), 0) << ezdxf;
  EXPECT_EQ(Placement_Dump(db.get()), ezdxf);
  // Each text lies on the side of its insertion point its direction says.
  const struct {
    double x, y;    // the insertion point
    double dx, dy;  // the direction
  } cases[] = {{20, 80, 1, 0}, {20, 40, 0, 1}, {120, 80, -1, 0}, {120, 40, 1, 0}};
  ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
  ASSERT_EQ(space.openStatus(), Zcad::eOk);
  int seen = 0;
  for (ZcDbObjectId id : space->entityIds()) {
    ZcDbObjectPointer<ZcDbMText> m(id, ZcDb::kForRead);
    ASSERT_EQ(m.openStatus(), Zcad::eOk);
    for (const auto& c : cases) {
      if (!m->location().isEqualTo(ZcGePoint3d(c.x, c.y, 0))) continue;
      SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
      ++seen;
      EXPECT_TRUE(m->direction().isEqualTo(ZcGeVector3d(c.dx, c.dy, 0)));
      ZcDbExtents box;
      ASSERT_EQ(m->getGeomExtents(box), Zcad::eOk);
      const ZcGePoint3d far = c.dx + c.dy > 0 ? box.maxPoint() : box.minPoint();
      const double run = c.dx != 0 ? far.x - c.x : far.y - c.y;
      EXPECT_GT(run * (c.dx + c.dy), 20) << "the text runs the other way";
    }
  }
  EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace platform::dxf_test

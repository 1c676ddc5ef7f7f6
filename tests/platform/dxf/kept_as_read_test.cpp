// Values other programs write that the host keeps as read (tests/fixtures/gen_signs_and_names.py):
// a circle or arc of a negative radius draws with the magnitude and its copy keeps the sign;
// a layer named with a leading "*" by the host's own tools stays with its entities; every
// object's reactors are written back, so that ezdxf reads them and its audit finds nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform {
namespace {

using namespace dxf_test;

// Reads a fixture; its warnings go to `warnings`.
std::unique_ptr<ZcDbDatabase> Read_Kept_Fixture(const char* name, std::string& warnings) {
  auto db = std::make_unique<ZcDbDatabase>(false, true);
  DxfReadReport report;
  EXPECT_EQ(Read_Dxf_File(db.get(), Wide(Fixture(name)), &report), Zcad::eOk) << report.error;
  warnings = Listed(report.warnings);
  return db;
}

std::vector<ZcDbObjectId> Space_Entity_Ids(ZcDbDatabase* db) {
  ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
  return space.openStatus() == Zcad::eOk ? space->entityIds() : std::vector<ZcDbObjectId>();
}

// The value of group 40 of each CIRCLE and ARC record of a file, in order.
std::vector<std::string> Copy_Radius_Groups(const std::string& path) {
  std::vector<std::string> radii;
  std::istringstream text(Read_Text(path));
  std::string line, type;
  while (std::getline(text, line)) {
    std::string value;
    std::getline(text, value);
    if (line == "  0") type = value;
    if ((type == "CIRCLE" || type == "ARC") && line == " 40") radii.push_back(value);
  }
  return radii;
}

std::string Ezdxf_Radii(const std::string& path) {
  std::string output;
  EXPECT_EQ(Run_Command("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                        "print(' '.join('%g' % e.dxf.radius for e in d.modelspace().query('CIRCLE ARC')))\" " +
                            Quoted(path),
                        output),
            0)
      << output;
  return output;
}

TEST(KeptAsRead, ANegativeRadiusDrawsItsMagnitudeAndTheCopyKeepsTheSign) {
  std::string warnings;
  auto db = Read_Kept_Fixture("negative_radii.dxf", warnings);
  // One warning for the drawing, naming the first.
  EXPECT_EQ(warnings,
            "circle radius of group 40 is -30.0; drawn with its magnitude, the sign kept (1 more circles or arcs "
            "of a negative radius alike)\n");
  const struct {
    double x;
    double file_radius;
  } cases[] = {{50, -30}, {150, -30}, {250, 30}};
  int seen = 0;
  for (ZcDbObjectId id : Space_Entity_Ids(db.get())) {
    ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
    ASSERT_EQ(e.openStatus(), Zcad::eOk);
    const auto* circle = ZcDbCircle::cast(e.object());
    const auto* arc = ZcDbArc::cast(e.object());
    if (!circle && !arc) continue;
    const double x = circle ? circle->center().x : arc->center().x;
    for (const auto& c : cases) {
      if (std::fabs(x - c.x) > 1e-9) continue;
      SCOPED_TRACE(c.x);
      ++seen;
      EXPECT_EQ(circle ? circle->radius() : arc->radius(), 30.0);
      EXPECT_EQ(circle ? circle->fileRadius() : arc->fileRadius(), c.file_radius);
      ZcDbExtents extents;
      ASSERT_EQ(e->getGeomExtents(extents), Zcad::eOk);
      EXPECT_NEAR(extents.maxPoint().y, 80, 1e-9);
    }
  }
  EXPECT_EQ(seen, 3);
  // The copy writes the values as read; a radius set anew drops the sign.
  const std::string copy = Temp_Path("副本_负半径.dxf");
  ASSERT_EQ(Write_Dxf_File(db.get(), Wide(copy)), Zcad::eOk);
  EXPECT_EQ(Copy_Radius_Groups(copy), (std::vector<std::string>{"-30.0", "-30.0", "30.0"}));
  EXPECT_EQ(Ezdxf_Radii(copy), Ezdxf_Radii(Fixture("negative_radii.dxf")));
  EXPECT_EQ(Handle_Problems(copy), std::vector<std::string>());
  for (ZcDbObjectId id : Space_Entity_Ids(db.get())) {
    ZcDbObjectPointer<ZcDbCircle> circle(id, ZcDb::kForWrite);
    if (circle.openStatus() == Zcad::eOk) {
      ASSERT_EQ(circle->setRadius(circle->radius()), Zcad::eOk);
    }
  }
  ASSERT_EQ(Write_Dxf_File(db.get(), Wide(copy)), Zcad::eOk);
  EXPECT_EQ(Copy_Radius_Groups(copy), (std::vector<std::string>{"30.0", "-30.0", "30.0"}));
  std::filesystem::remove(copy);
}

// The layer "*ADSK_CONSTRAINTS" keeps its entities, the dimension its reactor, the group's
// members theirs; the copy reads back the same in ezdxf, and its audit finds nothing.
TEST(KeptAsRead, TheHostsOwnLayerNamesAndEveryReactorStay) {
  std::string warnings;
  auto db = Read_Kept_Fixture("adsk_constraints.dxf", warnings);
  EXPECT_EQ(warnings, "");
  const ZcDbObjectId constraints = Record_Id(db->layerTableId(), L"*ADSK_CONSTRAINTS");
  ASSERT_FALSE(constraints.isNull());
  int on_layer = 0, group_members = 0;
  for (ZcDbObjectId id : Space_Entity_Ids(db.get())) {
    ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
    ASSERT_EQ(e.openStatus(), Zcad::eOk);
    const ZcDbObjectIdArray reactors = e->getPersistentReactors();
    if (e->layerId() == constraints) {
      ++on_layer;
      if (ZcDbDimension::cast(e.object())) {
        ASSERT_EQ(reactors.length(), 1);
        EXPECT_NE(ZcDbXrecord::cast(ZcDbObjectPointer<ZcDbObject>(reactors[0], ZcDb::kForRead).object()), nullptr);
      }
    } else if (reactors.length() == 1) {
      ++group_members;
    }
  }
  EXPECT_EQ(on_layer, 2);
  EXPECT_EQ(group_members, 2);
  const std::string copy = Temp_Path("副本_约束层.dxf");
  ASSERT_EQ(Write_Dxf_File(db.get(), Wide(copy)), Zcad::eOk);
  EXPECT_EQ(Handle_Problems(copy), std::vector<std::string>());
  std::string original, copied;
  ASSERT_EQ(Run_Command(Oracle("reactors_dump.py") + " " + Quoted(Fixture("adsk_constraints.dxf")), original), 0)
      << original;
  ASSERT_EQ(Run_Command(Oracle("reactors_dump.py") + " " + Quoted(copy), copied), 0) << copied;
  EXPECT_EQ(copied, original);
  EXPECT_NE(copied.find("audit errors 0 fixes 0"), std::string::npos) << copied;
  std::filesystem::remove(copy);
}

}  // namespace
}  // namespace platform

// Records kept as read that bring no graphics still have extents where the drawing says where
// they are: a solid or region by the vertices of its modeller data, a trace by its corners,
// other kinds by their point, a dimension without its block by its definition points. A window
// of the drawing takes them by these, as the host's would.
#include <gtest/gtest.h>

#include <string>

#include "db/dbmain.h"
#include "dxf_test_support.h"

namespace platform {
namespace kept_extents_test {

const std::string kEntitiesStart = "  0\nSECTION\n  2\nENTITIES\n";
const std::string kEnd = "  0\nENDSEC\n  0\nEOF\n";

std::string Modeler_Record(const char* kind, const std::string& sat_groups)
{
    return std::string("  0\n") + kind + "\n  5\n2A\n100\nAcDbEntity\n  8\n0\n100\nAcDbModelerGeometry\n 70\n1\n" +
           sat_groups;
}

// The box of the drawing's one entity, "x0,y0,z0 .. x1,y1,z1", or "none".
std::string Extents_Of(const std::string& entity)
{
    ZcDbDatabase db(false, true);
    DxfReadReport report;
    if (Read_Dxf_Data(&db, kEntitiesStart + entity + kEnd, "kept.dxf", &report) != Zcad::eOk)
        return "unread: " + report.error;
    ZcDbBlockTableRecord* model = nullptr;
    if (zcdbOpenObject(model, db.modelSpaceId(), ZcDb::kForRead) != Zcad::eOk)
        return "no model space";
    const std::vector<ZcDbObjectId> ids = model->entityIds();
    model->close();
    if (ids.size() != 1)
        return std::to_string(ids.size()) + " entities";
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, ids[0], ZcDb::kForRead) != Zcad::eOk)
        return "not opened";
    ZcDbExtents extents;
    const Zcad::ErrorStatus es = e->getGeomExtents(extents);
    e->close();
    if (es != Zcad::eOk)
        return "none";
    return dxf_test::Extents_Text(extents);
}

TEST(Kept_Record_Extents, Records_Without_Graphics_Measure_By_Their_Points)
{
    struct Case {
        const char* what;
        std::string entity;
        const char* extents;
    } cases[] = {
        // As drawing files scramble it: points 10,20,0 and 40,-5,3, and -7 point 25,60,-2 (a
        // record numbered in front), the last of them an ACIS 7 point with its history fields.
        {"solid of scrambled SAT",
         Modeler_Record("3DSOLID", "  1\nkoo h n o\n  1\ng T0-):3 h *1410(1 mk L>+ U>1 on ooeooeoo momm\n"
                                   "  1\nn fqfffffffffffffffj:roh n:rno\n  1\n=0;& {rn {n {rn {rn |\n"
                                   "  1\n/061+ {rn no mo o |\n  1\n/061+ {rn rn {rn ko rj l |\n"
                                   "  1\nrh /061+ {rn mj io rm |\n  1\nZ1;r09r^ \\VLr;>+>\n"),
         "10,-5,-2 .. 40,60,3"},
        // Plain SAT, a record carried on by a group 3, and a transform: turned a quarter, scaled
        // 2, moved by 100,200.
        {"region of plain SAT with a transform",
         Modeler_Record("REGION", "  1\n400 4 1 0\n  1\nbody $-1 $1 $-1 $2 #\n"
                                  "  1\ntransform $-1 0 1 0 -1 0 0 0 0 1 100 200 0 2 rotate no_reflect no_shear #\n"
                                  "  1\npoint $-1 10 0 \n  3\n0 #\n  1\npoint $-1 0 5 0 #\n"),
         "90,200,0 .. 100,220,0"},
        {"solid whose modeller data the file keeps elsewhere", Modeler_Record("3DSOLID", ""), "none"},
        {"trace by its four corners",
         "  0\nTRACE\n  5\n2B\n100\nAcDbEntity\n  8\n0\n100\nAcDbTrace\n 10\n-100\n 20\n-5\n 30\n0\n 11\n100\n 21\n-5\n"
         " 31\n0\n 12\n-100\n 22\n5\n 32\n0\n 13\n100\n 23\n5\n 33\n0\n",
         "-100,-5,0 .. 100,5,0"},
        {"tolerance by its insertion point, not its direction",
         "  0\nTOLERANCE\n  5\n2C\n100\nAcDbEntity\n  8\n0\n100\nAcDbFcf\n  3\nStandard\n 10\n50\n 20\n60\n 30\n0\n"
         "  1\n{\\Fgdt;j}%%v0.1\n 11\n1\n 21\n0\n 31\n0\n",
         "50,60,0 .. 50,60,0"},
        {"dimension without its block by its definition points and text",
         "  0\nDIMENSION\n  5\n2D\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n 10\n100\n 20\n30\n 30\n0\n 11\n50\n"
         " 21\n35\n 31\n0\n 70\n32\n  3\nStandard\n100\nAcDbAlignedDimension\n 13\n0\n 23\n0\n 33\n0\n 14\n100\n"
         " 24\n0\n 34\n0\n100\nAcDbRotatedDimension\n",
         "0,0,0 .. 100,35,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Extents_Of(c.entity), c.extents);
    }
}

}  // namespace kept_extents_test
}  // namespace platform

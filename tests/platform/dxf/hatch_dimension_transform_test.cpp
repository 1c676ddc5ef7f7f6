// Hatches and dimensions under transforms: what they draw follows the transform (a hatch's
// boundary and pattern alike, a dimension's block), in memory and after a drawing-file round
// trip; the written data agree with ezdxf's transform; a transform that would distort them is
// refused and changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/dbdim.h"
#include "db/dbhatch.h"
#include "db/gi_recorder.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"
#include "script/utf8.h"

namespace platform::dxf_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Named_Matrix {
    const char* name;
    ZcGeMatrix3d m;
};

std::vector<Named_Matrix> Shape_Keeping_Matrices()
{
    const ZcGePlane slanted(ZcGePoint3d(50, 0, 0), ZcGeVector3d(1, 1, 0).normal());
    const ZcGeMatrix3d all = ZcGeMatrix3d::translation(ZcGeVector3d(-300, 80, 0)) *
                             ZcGeMatrix3d::scaling(0.4, ZcGePoint3d(10, 10, 0)) *
                             ZcGeMatrix3d::rotation(2.0, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin) *
                             ZcGeMatrix3d::mirroring(ZcGePlane(ZcGePoint3d::kOrigin, ZcGeVector3d::kXAxis));
    return {
        {"move", ZcGeMatrix3d::translation(ZcGeVector3d(12.5, -40, 3))},
        {"turn about a point", ZcGeMatrix3d::rotation(0.7, ZcGeVector3d::kZAxis, ZcGePoint3d(30, 20, 0))},
        {"uniform scale", ZcGeMatrix3d::scaling(2.5, ZcGePoint3d(10, 5, 0))},
        {"mirror across a slanted line", ZcGeMatrix3d::mirroring(slanted)},
        {"turned over about the x axis", ZcGeMatrix3d::rotation(kPi, ZcGeVector3d::kXAxis, ZcGePoint3d(0, 60, 0))},
        {"mirrored, turned, scaled and moved", all},
    };
}

// What an entity draws: each primitive's points in world coordinates. Texts are left out (a
// text's box depends on its font's turn), and so are pattern pieces of no length (a pattern
// line through a boundary corner may leave one or not, by rounding).
using Picture = std::vector<std::vector<ZcGePoint3d>>;

Picture Drawn(ZcDbEntity* entity)
{
    GiRecorder recorder;
    recorder.run(entity);
    Picture picture;
    for (const Gi_Record& r : recorder.records()) {
        double length = 0;
        for (size_t i = 1; i < r.points.size(); ++i) length += r.points[i].distanceTo(r.points[i - 1]);
        if (r.kind != Gi_Record::kText && (length > 1e-6 || r.points.size() == 1)) picture.push_back(r.points);
    }
    return picture;
}

Picture Moved(Picture picture, const ZcGeMatrix3d& m)
{
    for (auto& points : picture)
        for (ZcGePoint3d& p : points) p.transformBy(m);
    return picture;
}

bool Same_Points(const std::vector<ZcGePoint3d>& a, const std::vector<ZcGePoint3d>& b, double tol)
{
    if (a.size() != b.size()) return false;
    bool forward = true, backward = true;
    for (size_t i = 0; i < a.size() && (forward || backward); ++i) {
        forward = forward && a[i].distanceTo(b[i]) <= tol;
        backward = backward && a[i].distanceTo(b[b.size() - 1 - i]) <= tol;
    }
    return forward || backward;
}

// The share of the expected primitives that the actual picture has (each matched once).
double Share_Found(const Picture& expected, const Picture& actual, double tol)
{
    if (expected.empty()) return actual.empty() ? 1.0 : 0.0;
    std::vector<bool> used(actual.size(), false);
    size_t found = 0;
    for (const auto& e : expected)
        for (size_t i = 0; i < actual.size(); ++i)
            if (!used[i] && Same_Points(e, actual[i], tol)) {
                used[i] = true;
                ++found;
                break;
            }
    return double(found) / double(expected.size());
}

// Whether the picture is the expected one: nearly every primitive both ways.
::testing::AssertionResult Alike(const Picture& expected, const Picture& actual)
{
    const double tol = 1e-5;
    const double there = Share_Found(expected, actual, tol), back = Share_Found(actual, expected, tol);
    if (there >= 0.99 && back >= 0.99 && !expected.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << expected.size() << " primitives expected, " << actual.size()
                                         << " drawn; found " << there << " of them, " << back << " back";
}

// The model-space entities of a kind by their layer's name.
template <class T>
std::map<std::string, ZcDbObjectId> By_Layer(ZcDbDatabase* db)
{
    std::map<std::string, ZcDbObjectId> out;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId());
    for (const ZcDbObjectId& id : space->entityIds()) {
        ZcDbObjectPointer<T> entity(id);
        if (entity.openStatus() != Zcad::eOk) continue;
        wchar_t* layer = entity->layer();
        out[To_Utf8(layer)] = id;
        delete[] layer;
    }
    return out;
}

Picture Drawn(ZcDbObjectId id)
{
    ZcDbObjectPointer<ZcDbEntity> entity(id);
    return entity.openStatus() == Zcad::eOk ? Drawn(entity.object()) : Picture();
}

std::string Matrix_Arguments(const ZcGeMatrix3d& m)
{
    std::string text;
    char number[40];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            std::snprintf(number, sizeof number, " %.17g", m.entry[r][c]);
            text += number;
        }
    return text;
}

const std::string kDrawing = "hatch_transforms.dxf";

TEST(HatchDimensionTransform, CopiesDrawWhatTheOriginalsDrawTransformed)
{
    std::unique_ptr<ZcDbDatabase> db = Read(Fixture(kDrawing));
    ASSERT_TRUE(db);
    std::map<std::string, ZcDbObjectId> entities = By_Layer<ZcDbHatch>(db.get());
    for (const auto& [layer, id] : By_Layer<ZcDbDimension>(db.get())) entities[layer] = id;
    ASSERT_EQ(entities.size(), 12u);
    for (const Named_Matrix& c : Shape_Keeping_Matrices()) {
        for (const auto& [layer, id] : entities) {
            SCOPED_TRACE(std::string(c.name) + ", " + layer);
            ZcDbObjectPointer<ZcDbEntity> original(id);
            ASSERT_EQ(original.openStatus(), Zcad::eOk);
            const Picture before = Drawn(original.object());
            ZcDbEntity* copy = nullptr;
            ASSERT_EQ(original->getTransformedCopy(c.m, copy), Zcad::eOk);
            std::unique_ptr<ZcDbEntity> owned(copy);
            EXPECT_TRUE(Alike(Moved(before, c.m), Drawn(copy)));
            // The original keeps its own graphics (a dimension's copy has a block of its own).
            EXPECT_TRUE(Alike(before, Drawn(original.object())));
        }
    }
}

TEST(HatchDimensionTransform, TransformedDrawingsReadBackAsTransformedAndAgreeWithEzdxf)
{
    for (const Named_Matrix& c : Shape_Keeping_Matrices()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZcDbDatabase> db = Read(Fixture(kDrawing));
        ASSERT_TRUE(db);
        std::map<std::string, ZcDbObjectId> entities = By_Layer<ZcDbHatch>(db.get());
        for (const auto& [layer, id] : By_Layer<ZcDbDimension>(db.get())) entities[layer] = id;
        std::map<std::string, Picture> expected;
        for (const auto& [layer, id] : entities) {
            expected[layer] = Moved(Drawn(id), c.m);
            ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
            ASSERT_EQ(entity.openStatus(), Zcad::eOk);
            EXPECT_EQ(entity->transformBy(c.m), Zcad::eOk) << layer;
        }
        const std::string path = Temp_Path("transformed.dxf");
        ASSERT_EQ(Write_Dxf_File(db.get(), Wide(path)), Zcad::eOk);
        std::unique_ptr<ZcDbDatabase> back = Read(path);
        ASSERT_TRUE(back);
        std::map<std::string, ZcDbObjectId> read = By_Layer<ZcDbHatch>(back.get());
        for (const auto& [layer, id] : By_Layer<ZcDbDimension>(back.get())) read[layer] = id;
        for (const auto& [layer, picture] : expected) EXPECT_TRUE(Alike(picture, Drawn(read[layer]))) << layer;
        std::string oracle;
        EXPECT_EQ(Run_Command(korvel_test::Python_Script("tests/platform/dxf/transform_oracle.py") + " " + Quoted(Fixture(kDrawing)) + " " +
                                  Quoted(path) + Matrix_Arguments(c.m),
                              oracle),
                  0);
        EXPECT_EQ(oracle, "checked 12\n");
        std::remove(path.c_str());
    }
}

TEST(HatchDimensionTransform, TransformsThatWouldDistortAreRefusedAndChangeNothing)
{
    const struct {
        const char* name;
        ZcGeMatrix3d m;
        Zcad::ErrorStatus hatch, dimension;
    } cases[] = {
        {"stretched along x", ZcGeMatrix3d::scaling(ZcGeScale3d(2, 1, 1)), Zcad::eCannotScaleNonUniformly, Zcad::eCannotScaleNonUniformly},
        {"squeezed along y", ZcGeMatrix3d::scaling(ZcGeScale3d(1, 0.5, 1)), Zcad::eCannotScaleNonUniformly, Zcad::eCannotScaleNonUniformly},
        // The plane keeps its shapes: a hatch follows; a dimension's block might not.
        {"stretched along its normal only", ZcGeMatrix3d::scaling(ZcGeScale3d(1, 1, 3)), Zcad::eOk, Zcad::eCannotScaleNonUniformly},
        {"flattened onto a line", ZcGeMatrix3d::scaling(ZcGeScale3d(1, 0, 1)), Zcad::eDegenerateGeometry, Zcad::eCannotScaleNonUniformly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZcDbDatabase> db = Read(Fixture(kDrawing));
        ASSERT_TRUE(db);
        std::map<std::string, ZcDbObjectId> entities = By_Layer<ZcDbHatch>(db.get());
        const size_t hatches = entities.size();
        for (const auto& [layer, id] : By_Layer<ZcDbDimension>(db.get())) entities[layer] = id;
        for (const auto& [layer, id] : entities) {
            ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
            ASSERT_EQ(entity.openStatus(), Zcad::eOk);
            const bool hatch = ZcDbHatch::cast(entity.object()) != nullptr;
            const Picture before = Drawn(entity.object());
            const Zcad::ErrorStatus es = entity->transformBy(c.m);
            EXPECT_EQ(es, hatch ? c.hatch : c.dimension) << layer;
            if (es == Zcad::eOk) EXPECT_TRUE(Alike(Moved(before, c.m), Drawn(entity.object()))) << layer;
            else EXPECT_TRUE(Alike(before, Drawn(entity.object()))) << layer;
        }
        EXPECT_EQ(hatches, 5u);
    }
}

// A hatch made here (no drawing-file data) keeps its pattern fixed to it through a transform
// and a round trip: the written pattern lines are the ones it draws.
TEST(HatchDimensionTransform, AMadeHatchKeepsItsMovedPatternInTheFile)
{
    ZcDbDatabase db(true, true);
    auto* hatch = new ZcDbHatch();
    hatch->setPattern(ZcDbHatch::kPreDefined, L"ANSI31");
    hatch->setPatternScale(3);
    ZcGePoint2dArray square;
    for (ZcGePoint2d p : {ZcGePoint2d(0, 0), ZcGePoint2d(40, 0), ZcGePoint2d(40, 30), ZcGePoint2d(0, 30)}) square.append(p);
    ZcGeDoubleArray bulges;
    for (double b : {0.0, 0.5, 0.0, 0.0}) bulges.append(b);
    hatch->appendLoop(ZcDbHatch::kExternal, square, bulges);
    ZcDbObjectId id;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db.modelSpaceId(), ZcDb::kForWrite);
        ASSERT_EQ(space->appendZcDbEntity(id, hatch), Zcad::eOk);
        hatch->close();
    }
    const ZcGeMatrix3d m = ZcGeMatrix3d::translation(ZcGeVector3d(7.3, 2.1, 0)) *
                           ZcGeMatrix3d::rotation(0.4, ZcGeVector3d::kZAxis, ZcGePoint3d(5, 5, 0)) *
                           ZcGeMatrix3d::mirroring(ZcGePlane(ZcGePoint3d::kOrigin, ZcGeVector3d::kYAxis));
    Picture expected;
    {
        ZcDbObjectPointer<ZcDbHatch> h(id, ZcDb::kForWrite);
        expected = Moved(Drawn(h.object()), m);
        ASSERT_EQ(h->transformBy(m), Zcad::eOk);
        EXPECT_TRUE(Alike(expected, Drawn(h.object())));
    }
    const std::string path = Temp_Path("made_hatch.dxf");
    ASSERT_EQ(Write_Dxf_File(&db, Wide(path)), Zcad::eOk);
    std::unique_ptr<ZcDbDatabase> back = Read(path);
    ASSERT_TRUE(back);
    const std::map<std::string, ZcDbObjectId> read = By_Layer<ZcDbHatch>(back.get());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(Alike(expected, Drawn(read.begin()->second)));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace platform::dxf_test

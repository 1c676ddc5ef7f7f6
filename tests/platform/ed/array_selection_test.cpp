// Picks, windows and fences on arrays of arrays (100 x 100 cells of 100 x 100 lines): found by
// the lines of the cells they reach, deep in the array as at its edge, and missed in the gaps,
// without drawing the other cells.
#include "ed_fixture.h"

#include <cmath>

#include "db/dbblkref.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"

using namespace ed_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

class ArraySelectionTest : public EdTest {
protected:
    ZcDbObjectId Add_Block(const wchar_t* name)
    {
        ZcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(Db()->getBlockTable(blocks, ZcDb::kForWrite), Zcad::eOk);
        auto* def = new ZcDbBlockTableRecord();
        def->setName(name);
        ZcDbObjectId id;
        blocks->add(id, def);
        def->close();
        blocks->close();
        return id;
    }

    // Block 单元: a line (0,0)-(1,1). Block 阵列: 单元 in 100 x 100 cells 1 apart. Model space:
    // a 420 x 297 frame and 阵列 in 100 x 100 cells 1 apart at the origin, turned by `rotation`.
    void Build(double rotation)
    {
        const ZcDbObjectId cell = Add_Block(L"单元");
        Append(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)), cell);
        const ZcDbObjectId inner = Add_Block(L"阵列");
        Append(new ZcDbMInsertBlock(ZcGePoint3d(0, 0, 0), cell, 100, 100, 1, 1), inner);
        auto* frame = new ZcDbPolyline();
        const double xs[] = {0, 420, 420, 0}, ys[] = {0, 0, 297, 297};
        for (unsigned i = 0; i < 4; ++i)
            frame->addVertexAt(i, ZcGePoint2d(xs[i], ys[i]));
        frame->setClosed(true);
        this->frame = Append(frame);
        auto* outer = new ZcDbMInsertBlock(ZcGePoint3d(0, 0, 0), inner, 100, 100, 1, 1);
        outer->setRotation(rotation);
        array = Append(outer);
    }

    std::vector<ZcDbObjectId> Select(const wchar_t* mode, const void* p1, const void* p2)
    {
        ads_name ss;
        return zcedSSGet(mode, p1, p2, nullptr, ss) == RTNORM ? Set_Ids(ss) : std::vector<ZcDbObjectId>();
    }

    ZcDbObjectId frame, array;
};

// The array's lines run along x - y = k for whole k; x - y = k + 0.5 lies in a gap.
TEST_F(ArraySelectionTest, WindowsAndFencesFindTheArrayByItsLinesOnly)
{
    Build(0);
    struct Case {
        const char* what;
        const wchar_t* mode;
        ads_point a, b;
        bool found;
    };
    const Case cases[] = {
        {"crossing on a line deep inside", L"C", {150.25, 150.25, 0}, {150.35, 150.35, 0}, true},
        {"crossing in a gap deep inside", L"C", {150.6, 150.1, 0}, {150.8, 150.3, 0}, false},
        {"crossing on the last cell's line", L"C", {198.5, 198.4, 0}, {198.6, 198.6, 0}, true},
        {"crossing past the last cell", L"C", {199.2, 199.2, 0}, {199.8, 199.8, 0}, false},
        {"fence across a line deep inside", L"F", {120.2, 120.8, 0}, {120.8, 120.2, 0}, true},
        {"fence in a gap deep inside", L"F", {120.6, 120.1, 0}, {120.9, 120.4, 0}, false},
        {"window around the whole array", L"W", {-1, -1, 0}, {200, 200, 0}, true},
        {"window around most of it", L"W", {-1, -1, 0}, {198, 200, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resbuf* fence = zcutBuildList(RTPOINT, c.a, RTPOINT, c.b, RTNONE);
        const bool is_fence = std::wstring(c.mode) == L"F";
        const std::vector<ZcDbObjectId> found =
            Select(c.mode, is_fence ? static_cast<const void*>(fence) : c.a, is_fence ? nullptr : c.b);
        zcutRelRb(fence);
        EXPECT_EQ(found, c.found ? std::vector<ZcDbObjectId>{array} : std::vector<ZcDbObjectId>{});
    }
}

// Picks go through the same cells: the array under a point on a line, nothing in a gap, the
// frame on its edge; with the array turned, the same points turned with it.
TEST_F(ArraySelectionTest, PicksFindALineOfACellDeepInTheArray)
{
    for (double rotation : {0.0, kPi / 6}) {
        SCOPED_TRACE(rotation);
        EdTest::TearDown();
        EdTest::SetUp();
        Build(rotation);
        const double c = std::cos(rotation), s = std::sin(rotation);
        auto turned = [&](double x, double y) {
            return std::to_string(x * c - y * s) + "," + std::to_string(x * s + y * c);
        };
        struct Case {
            const char* what;
            double x, y;
            bool on_array;
        };
        const Case cases[] = {
            {"a line deep inside", 150.5, 150.5, true},
            {"a gap deep inside", 150.7, 150.2, false},
            {"a line of the first cell", 0.3, 0.3, true},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            Script(("point " + turned(k.x, k.y) + "\n").c_str());
            const std::vector<ZcDbObjectId> found = Select(L"_:S", nullptr, nullptr);
            EXPECT_EQ(found, k.on_array ? std::vector<ZcDbObjectId>{array} : std::vector<ZcDbObjectId>{});
        }
        if (rotation == 0.0) {
            Script("point 420,100\n");
            EXPECT_EQ(Select(L"_:S", nullptr, nullptr), std::vector<ZcDbObjectId>{frame});
        }
    }
}

}  // namespace

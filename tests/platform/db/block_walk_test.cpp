// Block references: nested placements, clip boundaries, and definitions that hold themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbspfilt.h"
#include "db/gi_recorder.h"
#include "db_test_support.h"

namespace {

using platform::Gi_Record;
using platform::GiRecorder;
constexpr double kPi = 3.14159265358979323846;

ZcDbObjectId Add_Ref(Test_Drawing& d, ZcDbObjectId block, const ZcGePoint3d& at, double rotation,
                     const ZcGeScale3d& scale, ZcDbObjectId owner = ZcDbObjectId::kNull)
{
    auto* ref = new ZcDbBlockReference(at, block);
    ref->setRotation(rotation);
    ref->setScaleFactors(scale);
    return d.add(ref, owner);
}

// Gives the reference a clip boundary (block coordinates).
void Clip(ZcDbObjectId refId, std::initializer_list<ZcGePoint2d> points, bool inverted = false)
{
    ZcDbObjectPointer<ZcDbBlockReference> ref(refId, ZcDb::kForWrite);
    ASSERT_EQ(ref->createExtensionDictionary(), Zcad::eOk);
    ZcDbObjectPointer<ZcDbDictionary> ext(ref->extensionDictionary(), ZcDb::kForWrite);
    auto* filters = new ZcDbDictionary();
    ZcDbObjectId filtersId, filterId;
    ASSERT_EQ(ext->setAt(L"ACAD_FILTER", filters, filtersId), Zcad::eOk);
    auto* filter = new ZcDbSpatialFilter();
    ZcGePoint2dArray pts;
    for (const ZcGePoint2d& p : points) pts.append(p);
    ASSERT_EQ(filter->setDefinition(pts, ZcGeVector3d::kZAxis, 0.0, 0.0, 0.0, true), Zcad::eOk);
    filter->setFilterInverted(inverted);
    ASSERT_EQ(filters->setAt(L"SPATIAL", filter, filterId), Zcad::eOk);
    filter->close();
    filters->close();
}

ZcDbExtents Extents_Of(ZcDbObjectId id)
{
    ZcDbObjectPointer<ZcDbEntity> ent(id);
    ZcDbExtents e;
    EXPECT_EQ(ent->getGeomExtents(e), Zcad::eOk);
    return e;
}

GiRecorder& Draw(ZcDbObjectId id, GiRecorder& rec)
{
    ZcDbObjectPointer<ZcDbEntity> ent(id);
    rec.run(ent.object());
    return rec;
}

TEST(BlockWalk, ThreeDeepRotatedScaledAndMirroredReferencesMeasureWhatTheyDraw)
{
    struct Placement {
        double rotation;
        ZcGeScale3d scale;
    };
    const Placement cases[][3] = {
        {{kPi / 6, ZcGeScale3d(2, 2, 1)}, {-kPi / 4, ZcGeScale3d(1, 1, 1)}, {kPi / 2, ZcGeScale3d(0.5, 0.5, 1)}},
        {{0.3, ZcGeScale3d(-1, 1, 1)}, {1.1, ZcGeScale3d(1, -2, 1)}, {-0.7, ZcGeScale3d(1.5, 1.5, 1)}},
        {{kPi, ZcGeScale3d(3, 1, 1)}, {kPi / 3, ZcGeScale3d(1, 1, 1)}, {0.2, ZcGeScale3d(-1, -1, 1)}},
    };
    for (const auto& c : cases) {
        Test_Drawing d;
        ZcDbObjectId inner = d.addBlock(L"Inner", ZcGePoint3d(1, 1, 0));
        d.add(new ZcDbLine(ZcGePoint3d(1, 1, 0), ZcGePoint3d(6, 1, 0)), inner);
        d.add(new ZcDbArc(ZcGePoint3d(3, 3, 0), 2.0, 0.2, 2.5), inner);
        d.add(new ZcDbText(ZcGePoint3d(1, 4, 0), L"Inner 内", ZcDbObjectId::kNull, 1.0, 0.0), inner);
        ZcDbObjectId middle = d.addBlock(L"Middle");
        d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 8, 0)), middle);
        Add_Ref(d, inner, ZcGePoint3d(4, 2, 0), c[2].rotation, c[2].scale, middle);
        ZcDbObjectId outer = d.addBlock(L"Outer");
        Add_Ref(d, middle, ZcGePoint3d(-3, 5, 0), c[1].rotation, c[1].scale, outer);
        ZcDbObjectId top = Add_Ref(d, outer, ZcGePoint3d(100, 50, 0), c[0].rotation, c[0].scale);

        GiRecorder rec;
        Draw(top, rec);
        EXPECT_EQ(rec.transformDepth(), 0);
        ASSERT_EQ(rec.ofKind(Gi_Record::kText).size(), 1u);
        EXPECT_EQ(rec.ofKind(Gi_Record::kText)[0].depth, 3);
        ZcDbExtents e = Extents_Of(top);
        // Arcs are sampled in the recording: a little inside the exact box at most.
        EXPECT_TRUE(Near_Extents(e, rec.extents().minPoint(), rec.extents().maxPoint(), 0.05))
            << e.minPoint().x << "," << e.minPoint().y << " .. " << e.maxPoint().x << "," << e.maxPoint().y
            << " drawn " << rec.extents().minPoint().x << "," << rec.extents().minPoint().y << " .. "
            << rec.extents().maxPoint().x << "," << rec.extents().maxPoint().y;

        // The inner line's end, placed by hand through the three transforms.
        ZcDbObjectPointer<ZcDbBlockReference> t(top);
        ZcGeMatrix3d m = t->blockTransform();
        ZcGePoint3d expectedEnd;
        {
            ZcDbBlockTableRecord* rec_ = nullptr;
            ASSERT_EQ(zcdbOpenObject(rec_, outer, ZcDb::kForRead), Zcad::eOk);
            ZcDbObjectPointer<ZcDbBlockReference> mid(rec_->entityIds()[0]);
            rec_->close();
            ZcDbBlockTableRecord* midRec = nullptr;
            ASSERT_EQ(zcdbOpenObject(midRec, middle, ZcDb::kForRead), Zcad::eOk);
            ZcDbObjectPointer<ZcDbBlockReference> in(midRec->entityIds()[1]);
            midRec->close();
            expectedEnd = m * mid->blockTransform() * in->blockTransform() * ZcGePoint3d(6, 1, 0);
        }
        bool found = false;
        for (const Gi_Record& r : rec.ofKind(Gi_Record::kPolyline))
            if (r.depth == 3 && r.points.size() == 2) found = found || r.points[1].isEqualTo(expectedEnd);
        EXPECT_TRUE(found);
    }
}

TEST(BlockWalk, ClippedReferencesDrawInsideTheirBoundaryAndMeasureToIt)
{
    Test_Drawing d;
    ZcDbObjectId block = d.addBlock(L"Plan");
    d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0)), block);
    d.add(new ZcDbLine(ZcGePoint3d(0, 50, 0), ZcGePoint3d(100, 50, 0)), block);
    ZcDbObjectId clipped = Add_Ref(d, block, ZcGePoint3d(1000, 0, 0), kPi / 2, ZcGeScale3d(2, 2, 1));
    Clip(clipped, {ZcGePoint2d(10, -5), ZcGePoint2d(40, 20)});
    // Rotated a quarter turn and doubled: block x 10..40 -> world y 20..80; block y 0 -> x 1000.
    EXPECT_TRUE(Near_Extents(Extents_Of(clipped), ZcGePoint3d(1000, 20, 0), ZcGePoint3d(1000, 80, 0)));

    GiRecorder rec;
    Draw(clipped, rec);
    const std::vector<Gi_Record>& all = rec.records();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all.front().kind, Gi_Record::kPushClip);
    EXPECT_EQ(all.back().kind, Gi_Record::kPopClip);
    EXPECT_FALSE(all.front().inverted);
    ZcDbExtents boundary;
    for (const ZcGePoint3d& p : all.front().points) boundary.addPoint(p);
    EXPECT_TRUE(Near_Extents(boundary, ZcGePoint3d(960, 20, 0), ZcGePoint3d(1010, 80, 0)));
    EXPECT_EQ(rec.clipDepth(), 0);

    // Inverted: drawn with the boundary kept outside, measured whole.
    ZcDbObjectId inverted = Add_Ref(d, block, ZcGePoint3d(0, 0, 0), 0.0, ZcGeScale3d(1, 1, 1));
    Clip(inverted, {ZcGePoint2d(10, -5), ZcGePoint2d(40, 20)}, true);
    EXPECT_TRUE(Near_Extents(Extents_Of(inverted), ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 50, 0)));
    GiRecorder inv;
    Draw(inverted, inv);
    EXPECT_TRUE(inv.records().front().inverted);

    // A boundary beside the contents leaves nothing to measure.
    ZcDbObjectId beside = Add_Ref(d, block, ZcGePoint3d(0, 0, 0), 0.0, ZcGeScale3d(1, 1, 1));
    Clip(beside, {ZcGePoint2d(200, 200), ZcGePoint2d(300, 300)});
    ZcDbObjectPointer<ZcDbEntity> b(beside);
    ZcDbExtents none;
    EXPECT_EQ(b->getGeomExtents(none), Zcad::eInvalidExtents);
}

TEST(BlockWalk, ClippedArraysMeasureWhatEveryCellShows)
{
    Test_Drawing d;
    ZcDbObjectId block = d.addBlock(L"Cell");
    d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0)), block);
    auto* array = new ZcDbMInsertBlock(ZcGePoint3d(0, 0, 0), block, 1, 3, 0.0, 10.0);
    ZcDbObjectId id = d.add(array);
    Clip(id, {ZcGePoint2d(20, -1), ZcGePoint2d(30, 1)});
    EXPECT_TRUE(Near_Extents(Extents_Of(id), ZcGePoint3d(20, 0, 0), ZcGePoint3d(30, 20, 0), 1e-9));
    GiRecorder rec;
    Draw(id, rec);
    EXPECT_EQ(rec.ofKind(Gi_Record::kPushClip).size(), 3u);
    EXPECT_EQ(rec.clipDepth(), 0);
}

TEST(BlockWalk, NestedClipsMeasureInTheirOwnPlacement)
{
    Test_Drawing d;
    ZcDbObjectId inner = d.addBlock(L"Inner");
    d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0)), inner);
    ZcDbObjectId outer = d.addBlock(L"Outer");
    ZcDbObjectId nested = Add_Ref(d, inner, ZcGePoint3d(0, 0, 0), 0.0, ZcGeScale3d(1, 1, 1), outer);
    Clip(nested, {ZcGePoint2d(20, -1), ZcGePoint2d(30, 1)});
    ZcDbObjectId top = Add_Ref(d, outer, ZcGePoint3d(0, 0, 0), kPi / 2, ZcGeScale3d(1, 1, 1));
    EXPECT_TRUE(Near_Extents(Extents_Of(top), ZcGePoint3d(0, 20, 0), ZcGePoint3d(0, 30, 0), 1e-9));
}

TEST(BlockWalk, BlocksHoldingThemselvesEndTheWalk)
{
    Test_Drawing d;
    // A holds a line and itself twice; B and C hold each other.
    ZcDbObjectId a = d.addBlock(L"A");
    d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0)), a);
    Add_Ref(d, a, ZcGePoint3d(5, 5, 0), 0.0, ZcGeScale3d(1, 1, 1), a);
    Add_Ref(d, a, ZcGePoint3d(-5, 5, 0), 0.0, ZcGeScale3d(1, 1, 1), a);
    ZcDbObjectId b = d.addBlock(L"B");
    ZcDbObjectId c = d.addBlock(L"C");
    d.add(new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1.0), b);
    Add_Ref(d, c, ZcGePoint3d(10, 0, 0), 0.0, ZcGeScale3d(1, 1, 1), b);
    Add_Ref(d, b, ZcGePoint3d(10, 0, 0), 0.0, ZcGeScale3d(1, 1, 1), c);

    ZcDbObjectId refA = Add_Ref(d, a, ZcGePoint3d(0, 0, 0), 0.0, ZcGeScale3d(1, 1, 1));
    EXPECT_TRUE(Near_Extents(Extents_Of(refA), ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0)));
    GiRecorder rec;
    Draw(refA, rec);
    EXPECT_EQ(rec.ofKind(Gi_Record::kPolyline).size(), 1u);
    EXPECT_EQ(rec.transformDepth(), 0);

    ZcDbObjectId refB = Add_Ref(d, b, ZcGePoint3d(0, 0, 0), 0.0, ZcGeScale3d(1, 1, 1));
    // B's circle, and C's placement of B once more: the walk stops when B comes round again.
    EXPECT_TRUE(Near_Extents(Extents_Of(refB), ZcGePoint3d(-1, -1, 0), ZcGePoint3d(1, 1, 0)));
    GiRecorder recB;
    Draw(refB, recB);
    EXPECT_EQ(recB.ofKind(Gi_Record::kCircle).size(), 1u);

    // Exploding one level still works.
    ZcDbObjectPointer<ZcDbBlockReference> ra(refA);
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(ra->explode(pieces), Zcad::eOk);
    EXPECT_EQ(pieces.length(), 3);
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<ZcDbEntity*>(pieces[i]);
}

// Blocks nested wide (each block holds the next twice, at half size, side by side): the
// paths through the nesting double with each level, the blocks and references do not. Each
// measuring of the top reference costs what the blocks do, and follows a change of the
// innermost definition.
TEST(BlockWalk, WideNestingsMeasureEachDefinitionOnce)
{
    for (int levels : {10, 16, 40}) {
        SCOPED_TRACE(levels);
        Test_Drawing d;
        std::vector<ZcDbObjectId> blocks;
        for (int k = 0; k < levels; ++k) blocks.push_back(d.addBlock((L"层" + std::to_wstring(k)).c_str()));
        ZcDbObjectId line = d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)), blocks.back());
        for (int k = 0; k + 1 < levels; ++k)
            for (double x : {0.0, 1.0})
                Add_Ref(d, blocks[size_t(k) + 1], ZcGePoint3d(x, 0, 0), 0.0, ZcGeScale3d(0.5, 0.5, 1), blocks[size_t(k)]);
        ZcDbObjectId top = Add_Ref(d, blocks[0], ZcGePoint3d(100, 100, 0), 0.0, ZcGeScale3d(50, 50, 1));
        // The innermost block spans 1 x height; each level halves both and adds a copy 1 to the right.
        auto expected_high = [&](double height) {
            double x = 1, y = height;
            for (int k = 1; k < levels; ++k) x = 1 + 0.5 * x, y *= 0.5;
            return ZcGePoint3d(100 + 50 * x, 100 + 50 * y, 0);
        };
        EXPECT_TRUE(Near_Extents(Extents_Of(top), ZcGePoint3d(100, 100, 0), expected_high(1), 1e-9));
        {
            ZcDbObjectPointer<ZcDbLine> inner(line, ZcDb::kForWrite);
            ASSERT_EQ(inner.openStatus(), Zcad::eOk);
            inner->setEndPoint(ZcGePoint3d(1, 3, 0));
        }
        EXPECT_TRUE(Near_Extents(Extents_Of(top), ZcGePoint3d(100, 100, 0), expected_high(3), 1e-9));
    }
}

// Blocks "巢0" .. "巢<levels - 1>": each holds the next at the origin once per turn (radians);
// the last holds the first again for a ring, nothing otherwise. Model space holds the first
// at (100, 100).
struct Nest {
    Test_Drawing d;
    std::vector<ZcDbObjectId> blocks;
    ZcDbObjectId top;

    Nest(int levels, std::initializer_list<double> turns, bool ring)
    {
        for (int k = 0; k < levels; ++k) blocks.push_back(d.addBlock((L"巢" + std::to_wstring(k)).c_str()));
        for (size_t k = 0; k < blocks.size(); ++k) {
            if (k + 1 == blocks.size() && !ring) break;
            for (double turn : turns)
                Add_Ref(d, blocks[(k + 1) % blocks.size()], ZcGePoint3d(0, 0, 0), turn, ZcGeScale3d(1, 1, 1), blocks[k]);
        }
        top = Add_Ref(d, blocks.front(), ZcGePoint3d(100, 100, 0), 0.0, ZcGeScale3d(1, 1, 1));
    }
};

// Nests whose paths number 2^levels cost what their blocks and references do. Nothing drawn
// measures as nothing; a ring (a cycle the walk cuts where it comes round) measures what its
// blocks hold; copies turned 0 and 45 degrees a level stay exact, not boxes of boxes: a unit
// line turned by every eighth of a turn spans [-1, 1] both ways.
TEST(BlockWalk, NestsMeasureByTheirBlocksNotTheirPaths)
{
    for (int levels : {40, 64, 200}) {
        SCOPED_TRACE(levels);
        Nest empty(levels, {0.0, 0.0}, false);
        ZcDbObjectPointer<ZcDbEntity> top(empty.top);
        ZcDbExtents e;
        EXPECT_EQ(top->getGeomExtents(e), Zcad::eInvalidExtents);
        ZcDbObjectPointer<ZcDbBlockReference> ref(empty.top);
        EXPECT_EQ(ref->getDefinitionExtents(e), Zcad::eInvalidExtents);
    }
    {
        Nest ring(30, {0.0, 0.0}, true);
        {
            ZcDbObjectPointer<ZcDbEntity> top(ring.top);
            ZcDbExtents e;
            EXPECT_EQ(top->getGeomExtents(e), Zcad::eInvalidExtents);
        }
        for (size_t k = 0; k < ring.blocks.size(); ++k)
            ring.d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(double(k + 1), 0, 0)), ring.blocks[k]);
        EXPECT_TRUE(Near_Extents(Extents_Of(ring.top), ZcGePoint3d(100, 100, 0), ZcGePoint3d(130, 100, 0), 1e-9));
    }
    Nest turned(30, {0.0, kPi / 4}, false);
    const ZcDbObjectId line = turned.d.add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)), turned.blocks.back());
    EXPECT_TRUE(Near_Extents(Extents_Of(turned.top), ZcGePoint3d(99, 99, 0), ZcGePoint3d(101, 101, 0), 1e-9));
    auto definition_box = [&] {
        ZcDbObjectPointer<ZcDbBlockReference> ref(turned.top);
        ZcDbExtents box;
        EXPECT_EQ(ref->getDefinitionExtents(box), Zcad::eOk);
        return box;
    };
    const ZcDbExtents before = definition_box();
    // What was worked out follows a change of the innermost block.
    {
        ZcDbObjectPointer<ZcDbLine> inner(line, ZcDb::kForWrite);
        ASSERT_EQ(inner.openStatus(), Zcad::eOk);
        inner->setEndPoint(ZcGePoint3d(2, 0, 0));
    }
    EXPECT_TRUE(Near_Extents(Extents_Of(turned.top), ZcGePoint3d(98, 98, 0), ZcGePoint3d(102, 102, 0), 1e-9));
    EXPECT_NEAR(definition_box().maxPoint().x, 2 * before.maxPoint().x, 1e-6 * before.maxPoint().x);
    // Clipped, it is measured by what it draws inside the boundary: each copy once.
    Clip(turned.top, {ZcGePoint2d(-10, -10), ZcGePoint2d(10, -10), ZcGePoint2d(10, 1), ZcGePoint2d(-10, 1)});
    EXPECT_TRUE(Near_Extents(Extents_Of(turned.top), ZcGePoint3d(98, 98, 0), ZcGePoint3d(102, 101, 0), 1e-9));
}

TEST(BlockWalk, ConstantAttributesShowTheirValueAndInvisibleOnesNothing)
{
    Test_Drawing d;
    ZcDbObjectId block = d.addBlock(L"Stamp");
    auto* shown = new ZcDbAttributeDefinition(ZcGePoint3d(0, 0, 0), L"APPROVED", L"STATE", L"State?");
    shown->setHeight(2.0);
    shown->setConstant(true);
    d.add(shown, block);
    auto* hidden = new ZcDbAttributeDefinition(ZcGePoint3d(0, 10, 0), L"SECRET", L"CODE", L"Code?");
    hidden->setHeight(2.0);
    hidden->setConstant(true);
    hidden->setInvisible(true);
    d.add(hidden, block);
    ZcDbObjectId ref = Add_Ref(d, block, ZcGePoint3d(0, 0, 0), 0.0, ZcGeScale3d(1, 1, 1));
    GiRecorder rec;
    Draw(ref, rec);
    std::vector<Gi_Record> texts = rec.ofKind(Gi_Record::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"APPROVED");
    EXPECT_TRUE(Near_Extents(Extents_Of(ref), rec.extents().minPoint(), rec.extents().maxPoint(), 1e-9));
}

}  // namespace

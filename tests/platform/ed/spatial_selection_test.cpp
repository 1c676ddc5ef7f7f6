// Window, crossing and fence selection through the spatial index: the same answers as a
// pass over the drawing, kept in step with changes of the drawing.
#include "ed_fixture.h"

#include <random>

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/spatial_index.h"
#include "script/utf8.h"

using namespace ed_test;

namespace {

// Selects by two corner points in the given mode; any status other than RTNORM, such as nothing
// found, yields an empty list, otherwise the ids in the selection set.
std::vector<ZcDbObjectId> Select_Rect(const wchar_t* mode, double x1, double y1, double x2, double y2)
{
    ads_point a = {x1, y1, 0}, b = {x2, y2, 0};
    ads_name ss;
    if (zcedSSGet(mode, a, b, nullptr, ss) != RTNORM)
        return {};
    return Set_Ids(ss);
}

// Builds a linked resbuf list of 3D points at z 0 from the fence vertices and selects with mode F;
// the list is released before the result is read, and a failed selection gives an empty list.
std::vector<ZcDbObjectId> Select_Fence(std::vector<std::pair<double, double>> points)
{
    resbuf* chain = nullptr;
    resbuf* tail = nullptr;
    for (auto [x, y] : points) {
        resbuf* rb = zcutNewRb(RT3DPOINT);
        rb->resval.rpoint[0] = x;
        rb->resval.rpoint[1] = y;
        rb->resval.rpoint[2] = 0;
        (tail != nullptr ? tail->rbnext : chain) = rb;
        tail = rb;
    }
    ads_name ss;
    int status = zcedSSGet(L"F", chain, nullptr, nullptr, ss);
    zcutRelRb(chain);
    return status == RTNORM ? Set_Ids(ss) : std::vector<ZcDbObjectId>();
}

ZcDbLine* Line(double x1, double y1, double x2, double y2)
{
    return new ZcDbLine(ZcGePoint3d(x1, y1, 0), ZcGePoint3d(x2, y2, 0));
}

using SpatialSelectionTest = EdTest;

TEST_F(SpatialSelectionTest, DiagonalThroughAWindowIsCrossedButNotInside)
{
    // The diagonal from (-10,-10) to (10,10) passes through the window from (-3,-3) to (3,3) with
    // both ends outside it; the short line from (-1,1) to (1,2) lies wholly inside; the third is
    // far off.
    ZcDbObjectId diagonal = Append(Line(-10, -10, 10, 10));
    ZcDbObjectId inside = Append(Line(-1, 1, 1, 2));
    ZcDbObjectId outside = Append(Line(20, 20, 30, 20));

    struct Case {
        const wchar_t* mode;
        std::vector<ZcDbObjectId> expected;
    };
    // Crossing takes whatever the window touches, window takes only what lies wholly within; the
    // ids come in drawing order.
    const Case cases[] = {{L"C", {diagonal, inside}}, {L"W", {inside}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::To_Utf8(c.mode));
        EXPECT_EQ(Select_Rect(c.mode, -3, -3, 3, 3), c.expected);
        EXPECT_EQ(Select_Rect(c.mode, 3, 3, -3, -3), c.expected);  // corners either way
    }
    // A crossing window that reaches no entity finds nothing.
    EXPECT_TRUE(Select_Rect(L"C", 40, 40, 50, 50).empty());
    (void)outside;
}

TEST_F(SpatialSelectionTest, FenceFindsWhatItCrossesInDrawingOrder)
{
    ZcDbObjectId a = Append(Line(0, 0, 0, 10));
    ZcDbObjectId far = Append(Line(100, 0, 100, 10));
    ZcDbObjectId b = Append(Line(5, 0, 5, 10));
    // Lies at y 20, away from every fence below, so it is never found.
    ZcDbObjectId beside = Append(Line(7, 20, 9, 20));
    ZcDbObjectId circle = Append(new ZcDbCircle(ZcGePoint3d(50, 5, 0), ZcGeVector3d::kZAxis, 3));

    // A level fence at y 5 from x -1 to 6 crosses the lines at x 0 and 5, but neither the one at x
    // 100 nor the circle around (50,5). In the next check the leg from (2,5) to (50,8) meets the
    // line at x 5 near y 5.19 and stops on the circle's rim, 3 above its centre; the ids still
    // come in drawing order, a before b before circle.
    EXPECT_EQ(Select_Fence({{-1, 5}, {6, 5}}), (std::vector<ZcDbObjectId>{a, b}));
    // Two legs: the second crosses the circle's rim; a leg ending on a line touches it.
    EXPECT_EQ(Select_Fence({{-1, 5}, {2, 5}, {50, 8}}), (std::vector<ZcDbObjectId>{a, b, circle}));
    // This fence ends exactly on the top end of the line at x 100.
    EXPECT_EQ(Select_Fence({{100, 20}, {100, 10}}), (std::vector<ZcDbObjectId>{far}));
    // Inside the circle without reaching its rim: nothing.
    EXPECT_TRUE(Select_Fence({{49, 5}, {51, 5}}).empty());
    (void)beside;
}

TEST_F(SpatialSelectionTest, ChangesOfTheDrawingReachTheIndex)
{
    ZcDbObjectId moving = Append(Line(0, 0, 0, 10));
    ZcDbObjectId staying = Append(Line(50, 0, 50, 10));
    ASSERT_EQ(Select_Fence({{-1, 5}, {1, 5}}), (std::vector<ZcDbObjectId>{moving}));
    // The count of index builds is taken after a first indexed selection, so any later rebuild
    // would show in the last check.
    const size_t builds = platform::Spatial_Index_Builds();

    {
        ZcDbObjectPointer<ZcDbLine> line(moving, ZcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Zcad::eOk);
        line->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(200, 0, 0)));
    }
    EXPECT_TRUE(Select_Fence({{-1, 5}, {1, 5}}).empty());
    EXPECT_EQ(Select_Fence({{199, 5}, {201, 5}}), (std::vector<ZcDbObjectId>{moving}));

    // A newly appended entity is found at once.
    ZcDbObjectId added = Append(Line(-500, 0, -500, 10));
    EXPECT_EQ(Select_Fence({{-501, 5}, {-499, 5}}), (std::vector<ZcDbObjectId>{added}));

    {
        ZcDbObjectPointer<ZcDbLine> line(staying, ZcDb::kForWrite);
        // An erased entity drops out of the selection.
        ASSERT_EQ(line->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(Select_Fence({{49, 5}, {51, 5}}).empty());
    // Re-filed, not rebuilt.
    EXPECT_EQ(platform::Spatial_Index_Builds(), builds);
}

TEST_F(SpatialSelectionTest, ChangingABlockDefinitionMovesItsReferences)
{
    ZcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(Db()->getBlockTable(blocks, ZcDb::kForWrite), Zcad::eOk);
    auto* def = new ZcDbBlockTableRecord();
    def->setName(L"MARK");
    ZcDbObjectId defId;
    ASSERT_EQ(blocks->add(defId, def), Zcad::eOk);
    def->close();
    blocks->close();
    // The line from (0,0) to (0,1) goes into the MARK definition, not into model space. The
    // reference inserts it at (10,0), so it shows from (10,0) to (10,1), and the level fence at y
    // 0.5 from x 9 to 11 finds the reference.
    ZcDbObjectId part = Append(Line(0, 0, 0, 1), defId);
    ZcDbObjectId ref = Append(new ZcDbBlockReference(ZcGePoint3d(10, 0, 0), defId));
    ASSERT_EQ(Select_Fence({{9, 0.5}, {11, 0.5}}), (std::vector<ZcDbObjectId>{ref}));

    {
        ZcDbObjectPointer<ZcDbLine> line(part, ZcDb::kForWrite);
        // Moving the definition's line by 30 moves where the reference shows it: it is now met
        // near x 40 and no longer near x 10.
        line->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(30, 0, 0)));
    }
    EXPECT_TRUE(Select_Fence({{9, 0.5}, {11, 0.5}}).empty());
    EXPECT_EQ(Select_Fence({{39, 0.5}, {41, 0.5}}), (std::vector<ZcDbObjectId>{ref}));
}

TEST_F(SpatialSelectionTest, SameAnswersWithAndWithoutTheIndex)
{
    // A fixed seed gives the same drawing and queries on each run, so a failing round can be
    // repeated by its number.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> length(-8, 8);
    for (int i = 0; i < 400; ++i) {
        double x = coordinate(random), y = coordinate(random);
        // Every fifth entity is a circle of radius 1 to 9; the rest are lines up to 8 long along
        // each axis.
        if (i % 5 == 0)
            Append(new ZcDbCircle(ZcGePoint3d(x, y, 0), ZcGeVector3d::kZAxis, 1 + std::fabs(length(random))));
        else
            Append(Line(x, y, x + length(random), y + length(random)));
    }
    Append(Line(-150, -150, 150, 150));  // wider than the cells
    for (int round = 0; round < 30; ++round) {
        std::vector<std::pair<double, double>> fence;
        for (int k = 0; k < 3; ++k)
            fence.push_back({coordinate(random) * 1.2, coordinate(random) * 1.2});
        double x1 = coordinate(random), y1 = coordinate(random);
        double x2 = x1 + length(random) * 5, y2 = y1 + length(random) * 5;

        // The same queries run first with the index and then with a plain pass; the two answers
        // must match exactly, order included.
        platform::Set_Spatial_Index_Enabled(true);
        auto fenced = Select_Fence(fence);
        auto crossed = Select_Rect(L"C", x1, y1, x2, y2);
        auto windowed = Select_Rect(L"W", x1, y1, x2, y2);
        platform::Set_Spatial_Index_Enabled(false);
        EXPECT_EQ(fenced, Select_Fence(fence)) << "round " << round;
        EXPECT_EQ(crossed, Select_Rect(L"C", x1, y1, x2, y2)) << "round " << round;
        EXPECT_EQ(windowed, Select_Rect(L"W", x1, y1, x2, y2)) << "round " << round;
    }
    // Leaves the index on for the tests that follow.
    platform::Set_Spatial_Index_Enabled(true);
}

}  // namespace

namespace {

TEST_F(SpatialSelectionTest, ALongerAttributeWidensItsReference)
{
    ZcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(Db()->getBlockTable(blocks, ZcDb::kForWrite), Zcad::eOk);
    auto* def = new ZcDbBlockTableRecord();
    def->setName(L"TAG");
    ZcDbObjectId defId;
    ASSERT_EQ(blocks->add(defId, def), Zcad::eOk);
    def->close();
    blocks->close();
    Append(Line(0, 0, 1, 0), defId);
    auto* reference = new ZcDbBlockReference(ZcGePoint3d(0, 0, 0), defId);
    ZcDbObjectId refId = Append(reference);
    ZcDbObjectId attributeId;
    {
        ZcDbObjectPointer<ZcDbBlockReference> open(refId, ZcDb::kForWrite);
        // The attribute sits at (0,1) with height 1 and the short text NO, and the reference's own
        // line runs only from x 0 to 1, so an upright fence at x 15 misses the reference.
        auto* attribute = new ZcDbAttribute(ZcGePoint3d(0, 1, 0), L"A", L"NO");
        attribute->setHeight(1);
        ASSERT_EQ(open->appendAttribute(attributeId, attribute), Zcad::eOk);
        attribute->close();
    }
    const std::vector<std::pair<double, double>> far_fence = {{15, 0}, {15, 3}};
    ASSERT_TRUE(Select_Fence(far_fence).empty());

    {
        ZcDbObjectPointer<ZcDbAttribute> attribute(attributeId, ZcDb::kForWrite);
        // The longer text alone widens the reference until the fence at x 15 meets it. Checking
        // both without and with the index shows that the index follows an attribute change to its
        // owning reference.
        attribute->setTextString(L"A very long drawing number for this sheet");
    }
    platform::Set_Spatial_Index_Enabled(false);
    EXPECT_EQ(Select_Fence(far_fence), (std::vector<ZcDbObjectId>{refId})) << "without the index";
    platform::Set_Spatial_Index_Enabled(true);
    EXPECT_EQ(Select_Fence(far_fence), (std::vector<ZcDbObjectId>{refId}));
}

}  // namespace

TEST_F(SpatialSelectionTest, LargeEntitiesAreCandidatesOnlyWhereTheyReach)
{
    // Small lines make small cells; the long diagonals are too large for them.
    for (int i = 0; i < 400; ++i)
        Append(Line(i % 20 * 10, i / 20 * 10, i % 20 * 10 + 1, i / 20 * 10 + 1));
    // Its bounding extent spans x -500 to 700 and y -500 to 5000; the extent of far starts at x
    // 1000.
    const ZcDbObjectId near = Append(Line(-500, -500, 700, 5000));
    const ZcDbObjectId far = Append(Line(1000, -500, 2200, 5000));
    const ZcDbObjectId model = Db()->modelSpaceId();
    // These are candidate lists from the index, not selections: near must be among them and far
    // must not, and with fewer than 20 entries most of the 400 small lines are left out by their
    // cells.
    const std::vector<ZcDbObjectId> fence = platform::Entities_Near_Fence(model, {0, 50, 30, 60});
    EXPECT_NE(std::find(fence.begin(), fence.end(), near), fence.end());
    EXPECT_EQ(std::find(fence.begin(), fence.end(), far), fence.end());
    EXPECT_LT(fence.size(), 20u);
    // The rectangle query gives the same split. The last check's fence along y 0 from x 1000 to
    // 1200 meets far near x 1109, where it reaches.
    const std::vector<ZcDbObjectId> rect = platform::Entities_Near_Rect(model, {0, 50, 30, 60});
    EXPECT_NE(std::find(rect.begin(), rect.end(), near), rect.end());
    EXPECT_EQ(std::find(rect.begin(), rect.end(), far), rect.end());
    // Selections still find both where they are crossed.
    EXPECT_EQ(Select_Fence({{1000, 0}, {1200, 0}}), (std::vector<ZcDbObjectId>{far}));
}

TEST_F(SpatialSelectionTest, FencesAlongEdgesAndInEveryDirectionFindWhatAPassFinds)
{
    // Small squares on a lattice: fences that run along their sides, touch their corners,
    // go backwards or stand upright must meet them in whichever cell they are filed.
    for (int i = 0; i < 400; ++i) {
        // Square i lies in column i % 20 and row i / 20, with corners 10 apart and sides 4: i 43
        // gives x 30 and y 20, a square from (30,20) to (34,24).
        const double x = i % 20 * 10.0, y = i / 20 * 10.0;
        auto* square = new ZcDbPolyline();
        square->addVertexAt(0, ZcGePoint2d(x, y));
        square->addVertexAt(1, ZcGePoint2d(x + 4, y));
        square->addVertexAt(2, ZcGePoint2d(x + 4, y + 4));
        square->addVertexAt(3, ZcGePoint2d(x, y + 4));
        square->setClosed(true);
        Append(square);
    }
    // Row 4 has its squares from y 40 to 44 and column 3 from x 30 to 34, so the first four fences
    // lie exactly on their sides. The nearly level fence drops from 24.001 to 23.999 over x -5 to
    // 205 and crosses y 24 at x 100; the nearly upright one crosses x 14 at y 100.
    const std::vector<std::pair<double, double>> fences[] = {
        {{-5, 40}, {205, 40}},               // along the bottom sides of a row
        {{205, 44}, {-5, 44}},               // along the top sides, backwards
        {{30, -5}, {30, 205}},               // along the left sides of a column
        {{34, 205}, {34, -5}},               // along the right sides, downwards
        {{4, 4}, {190, 190}},                // corner to corner over the lattice
        {{194, 0}, {0, 194}},                // the other diagonal
        {{44, 47}, {50, 50}, {50, 80}},      // touching a corner, then along a column
        {{14.001, -3}, {13.999, 203}},       // nearly upright across the right sides
        {{-5, 24.001}, {205, 23.999}},       // nearly level across the top sides
    };
    for (size_t i = 0; i < std::size(fences); ++i) {
        platform::Set_Spatial_Index_Enabled(true);
        const auto indexed = Select_Fence(fences[i]);
        platform::Set_Spatial_Index_Enabled(false);
        const auto passed = Select_Fence(fences[i]);
        // Every fence must meet something in the plain pass, so an empty indexed answer cannot
        // match it by chance.
        EXPECT_FALSE(passed.empty()) << "fence " << i;
        EXPECT_EQ(indexed, passed) << "fence " << i;
    }
    // Leaves the index on for later tests.
    platform::Set_Spatial_Index_Enabled(true);
}

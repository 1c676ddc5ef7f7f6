// Rectangle tests of polylines and block outlines, and the sheets made from candidates.
#include <cmath>
#include <string>
#include <vector>

#include "db/dbpoly.h"
#include "db/dblayout.h"
#include "ed/command_line.h"
#include "sheet_drawing_fixture.h"
#include "sheets/frame_candidates.h"
#include "sheets/frame_detection.h"
#include "sheets/marker_entities.h"
#include "sheets/sheet_records.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class Frame_Candidates_Test : public Sheet_Drawing_Test {
protected:
    // Builds a light polyline with the vertices in the order given and the closed flag as given,
    // then passes it and block_id to the fixture's Add. The default of kNull is passed on
    // unchanged.
    static ZcDbObjectId Add_Light(const std::vector<ZcGePoint2d>& points, bool closed,
                                  ZcDbObjectId block_id = ZcDbObjectId::kNull)
    {
        auto* polyline = new ZcDbPolyline;
        // Inserting at index i, which is the current vertex count, appends the vertex, so the
        // vertices keep the order of points.
        for (unsigned i = 0; i < points.size(); ++i)
            polyline->addVertexAt(i, points[i]);
        polyline->setClosed(closed);
        return Add(polyline, block_id);
    }
    // The object pointer holds the entity open for read only during this call. That lets a test
    // reopen the same id later.
    static bool Is_Rect(ZcDbObjectId id)
    {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        return Is_Rect_Polyline(entity.object());
    }
    // Calls Block_Has_Frame_Rect on the reference with an empty stack. The length check afterwards
    // asserts that the walk removes every matrix it added, whether or not an outline was found.
    static bool Outline_Matches(ZcDbObjectId reference_id, double x0, double y0, double x1, double y1)
    {
        ZcDbObjectPointer<ZcDbBlockReference> reference(reference_id, ZcDb::kForRead);
        Transform_Stack stack;
        const bool found = Block_Has_Frame_Rect(reference.object(), ZcGePoint2d(x0, y0), ZcGePoint2d(x1, y1), stack);
        EXPECT_EQ(stack.length(), 0) << "the stack is given back as it came";
        return found;
    }
    // Sets both UCS matrices together, the world-to-UCS one as the inverse of the other, and turns
    // about the z axis through the origin. Is_Rect reads g_Ucs when it runs, so the turn affects
    // entities that were added before it.
    static void Rotate_Ucs(double angle)
    {
        g_Ucs.Active = true;
        g_Ucs.Ucs_To_World_Matrix = ZcGeMatrix3d::rotation(angle, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin);
        g_Ucs.World_To_Ucs_Matrix = g_Ucs.Ucs_To_World_Matrix.inverse();
    }
};

TEST_F(Frame_Candidates_Test, Light_Polyline_Rectangle_Cases)
{
    struct Case {
        const char* what;
        std::vector<ZcGePoint2d> points;
        bool closed;
        bool expected;
    };
    // s = 100·√0.5 ≈ 70.71. The points (0,0), (s,s), (0,2s) and (-s,s) then form a square of side
    // 100 turned 45 degrees.
    const double s = std::sqrt(0.5) * 100;
    // The tolerance cases sit on both sides of each limit: a closing vertex 0.14 off passes and
    // one 0.16 off fails. A side 0.1 off the axis passes and one 0.2 off fails.
    const Case cases[] = {
        {"closed rectangle", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true, true},
        {"the same open", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, false, false},
        {"open with a fifth vertex on the first", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}, false, true},
        {"fifth vertex just inside the tolerance (0.15)", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0.14}}, false, true},
        {"fifth vertex outside it", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0.16}}, false, false},
        {"duplicated corner closer than 1e-5", {{0, 0}, {100, 0}, {100, 0.000001}, {100, 50}, {0, 50}}, true, true},
        {"a side 0.1 off the axis (tolerance 0.15)", {{0, 0}, {100, 0.1}, {100, 50}, {0, 50}}, true, true},
        {"a side 0.2 off the axis", {{0, 0}, {100, 0.2}, {100, 50}, {0, 50}}, true, false},
        {"rotated by 45 degrees", {{0, 0}, {s, s}, {0, 2 * s}, {-s, s}}, true, false},
        {"too thin", {{0, 0}, {100, 0}, {100, 0.000001}, {0, 0.000001}}, true, false},
        {"triangle", {{0, 0}, {100, 0}, {100, 50}}, true, false},
        {"six corners", {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, true, false},
    };
    for (const Case& c : cases) {
        // Labels any failure in this iteration with the case text.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Is_Rect(Add_Light(c.points, c.closed)), c.expected);
    }
}

TEST_F(Frame_Candidates_Test, Rectangle_Corners_Vertices_And_Heavy_Polylines)
{
    // The vertices start at the top-right corner and run counter-clockwise. Low and high must
    // therefore come from the smallest and largest coordinates, not from vertex positions.
    const ZcDbObjectId id = Add_Light({{100, 50}, {0, 50}, {0, 0}, {100, 0}}, true);
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    ZcGePoint2d low, high;
    ZcGePoint2dArray vertices;
    // Results come back through low, high and vertices, which are all filled by the call.
    ASSERT_TRUE(Test_Polyline_Rect(entity.object(), false, Transform_Stack(), low, high, vertices));
    EXPECT_EQ(low, ZcGePoint2d(0, 0));
    EXPECT_EQ(high, ZcGePoint2d(100, 50));
    // Because the polyline is closed, its first vertex, (100,50), is repeated at index 4.
    ASSERT_EQ(vertices.length(), 5) << "closed: the first vertex again at the end";
    EXPECT_EQ(vertices[4], ZcGePoint2d(100, 50));
    // Closed explicitly here rather than at the end of the scope, before more entities are added.
    entity.close();

    // A 2D polyline is not tested for closure; a 3D one the same.
    ZcGePoint3dArray corners;
    // This 80 x 60 rectangle is built into both heavy polylines with closed set to false. Both are
    // expected to pass, unlike the light "the same open" case.
    for (const ZcGePoint3d& p : {ZcGePoint3d(0, 0, 0), ZcGePoint3d(80, 0, 0), ZcGePoint3d(80, 60, 0), ZcGePoint3d(0, 60, 0)})
        corners.append(p);
    EXPECT_TRUE(Is_Rect(Add(new ZcDb2dPolyline(ZcDb::k2dSimplePoly, corners, 0.0, false))));
    EXPECT_TRUE(Is_Rect(Add(new ZcDb3dPolyline(ZcDb::k3dSimplePoly, corners, false))));
    // A line is not a polyline and gives false.
    EXPECT_FALSE(Is_Rect(Add_Line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0))));
}

TEST_F(Frame_Candidates_Test, A_Square_Turned_With_The_Ucs_Is_A_Frame)
{
    const double s = std::sqrt(0.5) * 100;
    // In world coordinates this square fails (the "rotated by 45 degrees" case). Once the UCS is
    // turned by the same 45 degrees, its sides lie on the UCS axes, and the world-aligned square
    // fails instead.
    const ZcDbObjectId turned = Add_Light({{0, 0}, {s, s}, {0, 2 * s}, {-s, s}}, true);
    const ZcDbObjectId square = Add_Rect(0, 0, 100, 100);
    Rotate_Ucs(Pi / 4);
    EXPECT_TRUE(Is_Rect(turned));
    EXPECT_FALSE(Is_Rect(square));
}

TEST_F(Frame_Candidates_Test, Edge_Match_Is_Strict_And_Either_Way_Round)
{
    struct Case {
        ZcGePoint2d p, q;
        bool expected;
    };
    // The target edge runs from (0,0) to (100,0) with tolerance 1.0. Ends 0.9 off on both axes
    // pass, in either direction. An end exactly 1.0 off fails, so the comparison is strict. An
    // edge covering only half the length fails.
    const ZcGePoint2d a(0, 0), b(100, 0);
    const Case cases[] = {
        {{0, 0}, {100, 0}, true},      {{100, 0}, {0, 0}, true},     {{0.9, -0.9}, {99.1, 0.9}, true},
        {{1.0, 0}, {100, 0}, false},   {{0, 0}, {100, 1.0}, false},  {{0, 0}, {50, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Is_Edge_Match(c.p, c.q, a, b, 1.0), c.expected) << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y;
}

TEST_F(Frame_Candidates_Test, Stack_Applies_The_Innermost_Transform_First)
{
    Transform_Stack stack;
    // Outer appended first, inner last. The last matrix is applied first: (1,1) is scaled to
    // (2,2), then moved to (102,2). The opposite order would give (202,2).
    stack.append(ZcGeMatrix3d::translation(ZcGeVector3d(100, 0, 0)));  // outer reference
    stack.append(ZcGeMatrix3d::scaling(2.0));                          // inner reference
    ZcGePoint2d point(1, 1);
    Transform_By_Stack(point, stack);
    EXPECT_EQ(point, ZcGePoint2d(102, 2));
}

TEST_F(Frame_Candidates_Test, Block_Outlines)
{
    // Four lines along the outline, plus a title block inside.
    const ZcDbObjectId lines = Add_Block(L"LINES");
    Add_Line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(420, 0, 0), lines);
    Add_Line(ZcGePoint3d(420, 0, 0), ZcGePoint3d(420, 297, 0), lines);
    Add_Line(ZcGePoint3d(420, 297, 0), ZcGePoint3d(0, 297, 0), lines);
    Add_Line(ZcGePoint3d(0, 297, 0), ZcGePoint3d(0, 0, 0), lines);
    // A 180 x 50 title block rectangle shares the outline's bottom-right corner. The four lines
    // must still be found beside it.
    Add_Rect(240, 0, 420, 50, lines);
    // A rectangle polyline inside a nested block.
    const ZcDbObjectId inner = Add_Block(L"INNER");
    Add_Rect(0, 0, 210, 148.5, inner);
    const ZcDbObjectId outer = Add_Block(L"OUTER");
    // The scale of 2 turns INNER's 210 x 148.5 rectangle into 420 x 297 within OUTER.
    Insert(inner, ZcGePoint3d(0, 0, 0), 2.0, outer);
    // A circle; and an outline whose bottom is two lines.
    const ZcDbObjectId round = Add_Block(L"ROUND");
    Add(new ZcDbCircle(ZcGePoint3d(50, 50, 0), ZcGeVector3d::kZAxis, 50), round);
    const ZcDbObjectId split = Add_Block(L"SPLIT");
    // The bottom side is split at x = 200. The test expects no match, so a side made of two lines
    // does not count.
    Add_Line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(200, 0, 0), split);
    Add_Line(ZcGePoint3d(200, 0, 0), ZcGePoint3d(420, 0, 0), split);
    Add_Line(ZcGePoint3d(420, 0, 0), ZcGePoint3d(420, 297, 0), split);
    Add_Line(ZcGePoint3d(420, 297, 0), ZcGePoint3d(0, 297, 0), split);
    Add_Line(ZcGePoint3d(0, 297, 0), ZcGePoint3d(0, 0, 0), split);

    EXPECT_TRUE(Outline_Matches(Insert(lines, ZcGePoint3d(1000, 0, 0)), 1000, 0, 1420, 297));
    // At scale 2 the 420 x 297 outline becomes 840 x 594.
    EXPECT_TRUE(Outline_Matches(Insert(lines, ZcGePoint3d(0, 0, 0), 2.0), 0, 0, 840, 594));
    // Both levels combine: INNER doubled, then OUTER moved by 500 in y, giving 0..420 x 500..797.
    EXPECT_TRUE(Outline_Matches(Insert(outer, ZcGePoint3d(0, 500, 0)), 0, 500, 420, 797));
    // The circle's bounds are exactly 0..100 on both axes, yet it is no outline.
    EXPECT_FALSE(Outline_Matches(Insert(round, ZcGePoint3d(0, 0, 0)), 0, 0, 100, 100));
    EXPECT_FALSE(Outline_Matches(Insert(split, ZcGePoint3d(0, 0, 0)), 0, 0, 420, 297));
    // Off the target by more than (w + h) / 1500 = 0.478: no match.
    EXPECT_FALSE(Outline_Matches(Insert(lines, ZcGePoint3d(0, 0, 0)), 0, 0, 420, 297.5));
    // 0.4 off is under the 0.478 limit, so this matches.
    EXPECT_TRUE(Outline_Matches(Insert(lines, ZcGePoint3d(0, 0, 0)), 0, 0, 420, 297.4));
}

TEST_F(Frame_Candidates_Test, Outline_Skips_Hidden_Entities)
{
    const ZcDbObjectId block = Add_Block(L"HIDDEN_EDGE");
    const ZcDbObjectId edge = Add_Rect(0, 0, 420, 297, block);
    // The second argument makes the layer frozen.
    const ZcDbObjectId frozen = Layer(L"FROZEN", true);
    Set_Layer(edge, frozen);
    // Run after the layer change so that the frozen layer is in the collected list. The rectangle
    // is then skipped and the only outline goes unseen.
    g_Hidden_Layers.Collect_Hidden_Layers();
    EXPECT_FALSE(Outline_Matches(Insert(block, ZcGePoint3d(0, 0, 0)), 0, 0, 420, 297));
}

TEST_F(Frame_Candidates_Test, A_Block_That_Contains_Itself_Ends_The_Walk)
{
    // A holds a circle, a reference to B and a reference to itself, and B refers back to A. The
    // call must return. The circle's ±10 bounds are no rectangle, so the result is false.
    const ZcDbObjectId a = Add_Block(L"A");
    const ZcDbObjectId b = Add_Block(L"B");
    Add(new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 10), a);
    Insert(b, ZcGePoint3d(5, 5, 0), 1.0, a);
    Insert(a, ZcGePoint3d(5, 5, 0), 1.0, b);
    Insert(a, ZcGePoint3d(0, 0, 0), 1.0, a);
    EXPECT_FALSE(Outline_Matches(Insert(a, ZcGePoint3d(0, 0, 0)), -10, -10, 10, 10));
}

// Blocks nested wide (each holds the next twice): the outline test looks at so many entities
// and no more, says so naming the block, and gives the same answer again.
TEST_F(Frame_Candidates_Test, The_Outline_Walk_Of_A_Wide_Nesting_Is_Bounded_And_Says_So)
{
    // Each level holds two references to the next at scale 0.5. The number of entity visits
    // therefore doubles per level, to about 2^40 for the full nesting.
    const int levels = 40;
    std::vector<ZcDbObjectId> blocks;
    for (int k = 0; k < levels; ++k)
        blocks.push_back(Add_Block((L"嵌套" + std::to_wstring(k)).c_str()));
    // Only the deepest block holds geometry: a line from (0,0) to (1,1).
    Add_Line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0), blocks.back());
    for (int k = 0; k + 1 < levels; ++k)
        for (double x : {0.0, 1.0})
            Insert(blocks[size_t(k) + 1], ZcGePoint3d(x, 0, 0), 0.5, blocks[size_t(k)]);
    const ZcDbObjectId reference = Insert(blocks[0], ZcGePoint3d(0, 0, 0));
    const std::wstring notice = L"\n块 < 嵌套0 > 中嵌套的图元超过 100000 个，只查看了其中前 100000 个有无图框外框。";
    // The command line is cleared before each round so that text() holds only this call's output.
    // The same notice both times shows that the limit is applied again on each call.
    for (int round = 0; round < 2; ++round) {
        platform::CommandLine::instance().clear();
        EXPECT_FALSE(Outline_Matches(reference, 0, 0, 2, 1));
        EXPECT_EQ(platform::CommandLine::instance().text(), notice);
    }
    // A nesting under the bound says nothing.
    platform::CommandLine::instance().clear();
    // blocks[28] has 12 levels below and including it, so it leads to 2^11 lines and about 4096
    // visits in all. That is under the limit.
    EXPECT_FALSE(Outline_Matches(Insert(blocks[levels - 12], ZcGePoint3d(0, 0, 0)), 0, 0, 2, 1));
    EXPECT_EQ(platform::CommandLine::instance().text(), L"");
}

TEST_F(Frame_Candidates_Test, Sheets_From_Polylines_And_Blocks)
{
    // The layer the markers go on; the loop below checks each marker's layer against it.
    const ZcDbObjectId layer = Layer(L"Temp_PlotLayer");
    const ZcDbObjectId frame = Add_Block(L"FRAME");
    Add_Rect(0, 0, 420, 297, frame);
    const ZcDbObjectId rect_1 = Add_Rect(0, 1000, 100, 1050);
    const ZcDbObjectId rect_2 = Add_Rect(0, 2000, 100, 2050);
    // The same shape as the "the same open" case, which fails the rectangle test.
    const ZcDbObjectId open = Add_Light({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, false);
    // The scale of -2 is recorded below as a Block_Scale of 2.0.
    const ZcDbObjectId scaled = Insert(frame, ZcGePoint3d(0, 0, 0), -2.0);

    Temp_Id_Array candidates;
    for (ZcDbObjectId id : {rect_1, rect_2, open})
        Make_Candidate(Candidate_Polyline, id, candidates);
    Make_Candidate(Candidate_Block, scaled, candidates);
    // The open polyline still becomes a candidate; it is only rejected when a sheet is made from
    // it.
    ASSERT_EQ(candidates.GetSize(), 4);

    Sheet_Array batch;
    EXPECT_TRUE(candidates[0]->Make_Sheet_From_PLine(batch, Db()->modelSpaceId(), layer));
    EXPECT_TRUE(candidates[1]->Make_Sheet_From_PLine(batch, Db()->modelSpaceId(), layer));
    EXPECT_FALSE(candidates[2]->Make_Sheet_From_PLine(batch, Db()->modelSpaceId(), layer));
    // Its return value is not checked; the sheet count below covers it.
    candidates[3]->Make_Sheet_From_Block(batch, Db()->modelSpaceId(), layer);
    ASSERT_EQ(batch.GetSize(), 3);
    // The expected order is rect_2, then rect_1, then the block sheet: the polyline sheets end up
    // in reverse order of the calls.
    EXPECT_EQ(batch[0]->Source_Ids[0], rect_2) << "polyline sheets go in front";
    EXPECT_EQ(batch[1]->Source_Ids[0], rect_1);
    EXPECT_EQ(batch[2]->Source_Ids[0], scaled);
    EXPECT_EQ(batch[2]->Kind, Sheet_From_Block);
    EXPECT_DOUBLE_EQ(batch[2]->Block_Scale, 2.0);
    EXPECT_EQ(batch[0]->Kind, Sheet_From_Polyline);
    EXPECT_DOUBLE_EQ(batch[0]->Block_Scale, 1.0);
    EXPECT_EQ(batch[0]->Space_Id, Db()->modelSpaceId());
    EXPECT_EQ(batch[0]->Min_Corner, ZcGePoint2d(0, 2000));
    EXPECT_EQ(batch[0]->Max_Corner, ZcGePoint2d(100, 2050));

    // Each sheet has its marker on the layer, showing the same rectangle.
    for (INT_PTR i = 0; i < batch.GetSize(); ++i) {
        ZcDbObjectPointer<Temp_PlotRec> marker(batch[i]->Marker_Id, ZcDb::kForRead);
        ASSERT_EQ(marker.openStatus(), Zcad::eOk);
        EXPECT_EQ(marker->layerId(), layer);
        EXPECT_EQ(marker->Get_Min_Corner(), batch[i]->Min_Corner);
        EXPECT_EQ(marker->Get_Max_Corner(), batch[i]->Max_Corner);
    }
    // Both arrays own their elements, and Delete_All_Objects frees them.
    Delete_All_Objects(batch);
    Delete_All_Objects(candidates);
}

TEST_F(Frame_Candidates_Test, Block_Verdicts_Are_Remembered_Per_Definition)
{
    const ZcDbObjectId frame = Add_Block(L"FRAME");
    Add_Rect(0, 0, 420, 297, frame);
    const ZcDbObjectId round = Add_Block(L"ROUND");
    Add(new ZcDbCircle(ZcGePoint3d(50, 50, 0), ZcGeVector3d::kZAxis, 50), round);
    Temp_Id_Array candidates;
    // Two references to each definition. Only two sheets come out, and each list holds its
    // definition once, so the second reference of each kind reuses the verdict instead of
    // repeating it.
    for (ZcDbObjectId id : {Insert(frame, ZcGePoint3d(0, 0, 0)), Insert(round, ZcGePoint3d(1000, 0, 0)),
                            Insert(frame, ZcGePoint3d(0, 1000, 0)), Insert(round, ZcGePoint3d(1000, 1000, 0))})
        Make_Candidate(Candidate_Block, id, candidates);

    Sheet_Array sheets;
    ZcDbObjectIdArray frames, non_frames;
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i)
        candidates[i]->Make_Sheet_From_Block_Shape(sheets, ZcDbObjectId::kNull, ZcDbObjectId::kNull, frames, non_frames);
    EXPECT_EQ(sheets.GetSize(), 2);
    ASSERT_EQ(frames.length(), 1);
    EXPECT_EQ(frames[0], frame);
    ASSERT_EQ(non_frames.length(), 1);
    EXPECT_EQ(non_frames[0], round);

    // A definition judged a frame is not walked again: a remembered verdict wins.
    non_frames.removeAll();
    frames.removeAll();
    // The circle block is listed as a frame, and its reference then yields a sheet. This shows the
    // lists are consulted before the block is walked.
    frames.append(round);
    candidates[1]->Make_Sheet_From_Block_Shape(sheets, ZcDbObjectId::kNull, ZcDbObjectId::kNull, frames, non_frames);
    EXPECT_EQ(sheets.GetSize(), 3);
    Delete_All_Objects(sheets);
    Delete_All_Objects(candidates);
}

TEST_F(Frame_Candidates_Test, Polyline_Vertices_Merge_And_Close)
{
    auto* polyline = new ZcDbPolyline;
    // The second point lies 1e-6 from the first. The expected output keeps the later point of that
    // pair, then (100,0) and (100,50), then closes with the original (0,0): four points in all.
    const ZcGePoint2d points[] = {{0, 0}, {0.000001, 0}, {100, 0}, {100, 50}};
    for (unsigned i = 0; i < 4; ++i)
        polyline->addVertexAt(i, points[i]);
    polyline->setClosed(true);
    ZcGePoint3dArray out;
    ASSERT_TRUE(Get_Polyline_Vertices(out, polyline, nullptr, nullptr));
    ASSERT_EQ(out.length(), 4);
    EXPECT_EQ(out[0], ZcGePoint3d(0.000001, 0, 0));
    EXPECT_EQ(out[3], ZcGePoint3d(0, 0, 0)) << "closed: the first point again";
    delete polyline;

    auto* single = new ZcDbPolyline;
    single->addVertexAt(0, ZcGePoint2d(5, 5));
    // A single vertex gives false, and so does a null polyline.
    EXPECT_FALSE(Get_Polyline_Vertices(out, single, nullptr, nullptr));
    delete single;
    EXPECT_FALSE(Get_Polyline_Vertices(out, nullptr, nullptr, nullptr));
}

}  // namespace

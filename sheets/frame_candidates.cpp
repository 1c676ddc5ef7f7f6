// Rectangle tests of polylines and block outlines, and the sheets made from candidates.
#include "sheets/frame_candidates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/hidden_layers.h"
#include "core/name_lookups.h"
#include "core/ucs_transform.h"
#include "db/dbblkref.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbimage.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "ed/command_line.h"
#include "sheets/exact_extents.h"
#include "sheets/sheet_records.h"

namespace {

// Used both as the gap below which two consecutive vertices count as one point, and as the
// smallest width and height, measured along the diagonal, that Test_Polyline_Rect accepts for a
// rectangle.
constexpr double Merge_Distance = 1e-5;

// The position of every vertex entity of a heavy polyline, in order.
template <class Polyline, class Vertex>
void Heavy_Vertices(const Polyline* polyline, std::vector<ZcGePoint3d>& points)
{
    // Points are only appended, never cleared, so the caller's vector keeps whatever it held; a
    // null iterator adds nothing.
    ZcDbObjectIterator* iterator = polyline->vertexIterator();
    if (iterator == nullptr)
        return;
    for (iterator->start(); !iterator->done(); iterator->step()) {
        // Vertices with an object id are opened by id, and one that fails to open is skipped, so
        // the list can hold fewer points than the polyline has vertices; a vertex without an id is
        // taken from the iterator's entity instead.
        if (!iterator->objectId().isNull()) {
            ZcDbObjectPointer<Vertex> vertex(iterator->objectId(), ZcDb::kForRead);
            if (vertex.openStatus() == Zcad::eOk)
                points.push_back(vertex->position());
        } else if (const Vertex* vertex = Vertex::cast(iterator->entity())) {
            points.push_back(vertex->position());
        }
    }
    // The iterator belongs to the caller of vertexIterator, so it is deleted here once the walk
    // ends.
    delete iterator;
}

// The vertices of a light, 2D or 3D polyline and its closed flag; false for other entities.
bool Raw_Vertices(const ZcDbEntity* entity, std::vector<ZcGePoint3d>& points, bool& closed, bool& light)
{
    // All outputs are reset first, so an entity of another type leaves empty points, both flags
    // false, and a false return.
    points.clear();
    closed = false;
    light = false;
    if (const ZcDbPolyline* polyline = ZcDbPolyline::cast(entity)) {
        light = true;
        closed = polyline->isClosed();
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            ZcGePoint2d point;
            polyline->getPointAt(i, point);
            // The light polyline's points are 2D in its own plane and are widened with a zero z.
            points.emplace_back(point.x, point.y, 0.0);
        }
        return true;
    }
    if (const ZcDb2dPolyline* polyline = ZcDb2dPolyline::cast(entity)) {
        closed = polyline->isClosed();
        // Heavy 2D and 3D polylines leave light false, which makes Test_Polyline_Rect skip its
        // closure checks for them.
        Heavy_Vertices<ZcDb2dPolyline, ZcDb2dVertex>(polyline, points);
        return true;
    }
    if (const ZcDb3dPolyline* polyline = ZcDb3dPolyline::cast(entity)) {
        closed = polyline->isClosed();
        Heavy_Vertices<ZcDb3dPolyline, ZcDb3dPolylineVertex>(polyline, points);
        return true;
    }
    return false;
}

double Distance_2d(const ZcGePoint2d& a, const ZcGePoint2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Of two consecutive points closer than the merge distance the first goes.
void Merge_Close_Points(std::vector<ZcGePoint2d>& points)
{
    // Only neighbours are compared, and the later point of a close pair is kept. For (0,0),
    // (0,0.000001), (10,0) the first point goes and (0,0.000001), (10,0) stay. In a run of several
    // close points only the last survives, and the final point is always kept.
    std::vector<ZcGePoint2d> kept;
    kept.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (i + 1 < points.size() && Distance_2d(points[i], points[i + 1]) < Merge_Distance)
            continue;
        kept.push_back(points[i]);
    }
    points.swap(kept);
}

// Block point -> outermost space (with the stack) -> UCS.
ZcGePoint2d To_Ucs(ZcGePoint2d point, bool use_stack, const Transform_Stack& stack)
{
    // The stack is applied innermost transform first, so a point inside nested definitions reaches
    // the outermost space before the world-to-UCS step.
    if (use_stack)
        Transform_By_Stack(point, stack);
    g_Ucs.World_To_Ucs_2d(point);
    return point;
}

// The target box of a block outline test and the edges seen so far in one definition.
struct Outline_Target {
    // Walk_Outline sets X0 <= X1 and Y0 <= Y1 from min and max, so each corner name below matches
    // its position.
    double X0, X1, Y0, Y1, Tolerance;
    bool Left = false, Right = false, Top = false, Bottom = false;

    // Each Walk_Outline call builds its own target, so edges drawn in a nested definition never
    // combine with edges drawn in its parent; every definition must draw all four edges by itself.
    bool All_Edges() const { return Left && Right && Top && Bottom; }
    void Match(const ZcGePoint2d& p, const ZcGePoint2d& q)
    {
        const ZcGePoint2d lower_left(X0, Y0), upper_left(X0, Y1), lower_right(X1, Y0), upper_right(X1, Y1);
        // Is_Edge_Match accepts a segment in either direction, so one flag is set whichever way
        // the edge was drawn.
        if (Is_Edge_Match(p, q, lower_left, upper_left, Tolerance)) Left = true;
        if (Is_Edge_Match(p, q, lower_right, upper_right, Tolerance)) Right = true;
        if (Is_Edge_Match(p, q, upper_left, upper_right, Tolerance)) Top = true;
        if (Is_Edge_Match(p, q, lower_left, lower_right, Tolerance)) Bottom = true;
    }
};

// Definitions being walked, innermost last: a definition that contains a reference to
// itself (directly or further down) ends that branch instead of recursing for ever.
thread_local std::vector<ZcDbObjectId> t_Walked_Blocks;

// An outline test looks at every placement of the nested definitions; a nesting that places
// more entities than this is judged on the first ones.
constexpr int Most_Outline_Entities = 100000;
// Block_Has_Frame_Rect resets this for each top-level test. The recursion shares it, and every
// entity the iterator yields uses up one, even if it fails to open or is hidden.
thread_local int t_Outline_Entities_Left = 0;

// Declared ahead because Entity_Draws_Outline and Walk_Outline call each other.
bool Walk_Outline(const ZcDbBlockReference* reference, const ZcGePoint2d& a, const ZcGePoint2d& b,
                  Transform_Stack& stack);

// A nested reference is judged by its own walk against the same box. A polyline whose rectangle
// matches the box within tolerance settles it at once. Otherwise each segment of a polyline or
// line is matched against the four edges, and the result turns true once this definition's
// entities have covered all four.
bool Entity_Draws_Outline(const ZcDbEntity* entity, const ZcGePoint2d& a, const ZcGePoint2d& b,
                          Transform_Stack& stack, Outline_Target& target)
{
    if (const ZcDbBlockReference* nested = ZcDbBlockReference::cast(entity))
        return Walk_Outline(nested, a, b, stack);
    ZcGePoint2d min_corner, max_corner;
    ZcGePoint2dArray vertices;
    // Even on a false return Test_Polyline_Rect fills vertices, still in block coordinates, which
    // is why each one goes through To_Ucs below; for entities other than polylines the list stays
    // empty.
    if (Test_Polyline_Rect(entity, true, stack, min_corner, max_corner, vertices)) {
        if (std::fabs(min_corner.x - target.X0) < target.Tolerance && std::fabs(max_corner.x - target.X1) < target.Tolerance &&
            std::fabs(min_corner.y - target.Y0) < target.Tolerance && std::fabs(max_corner.y - target.Y1) < target.Tolerance)
            return true;
    }
    for (int i = 0; i + 1 < vertices.length(); ++i)
        target.Match(To_Ucs(vertices[i], true, stack), To_Ucs(vertices[i + 1], true, stack));
    if (const ZcDbLine* line = ZcDbLine::cast(entity)) {
        const ZcGePoint3d start = line->startPoint(), end = line->endPoint();
        // The line's z values are dropped; only its plan position is matched.
        target.Match(To_Ucs(ZcGePoint2d(start.x, start.y), true, stack), To_Ucs(ZcGePoint2d(end.x, end.y), true, stack));
    }
    return target.All_Edges();
}

bool Walk_Outline(const ZcDbBlockReference* reference, const ZcGePoint2d& a, const ZcGePoint2d& b,
                  Transform_Stack& stack)
{
    // A definition already on the walk is refused, which ends self-reference cycles with false.
    const ZcDbObjectId block_id = reference->blockTableRecord();
    for (const ZcDbObjectId& walked : t_Walked_Blocks)
        if (walked == block_id)
            return false;
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(block_id, ZcDb::kForRead);
    if (block.openStatus() != Zcad::eOk)
        return false;
    ZcDbBlockTableRecordIterator* iterator = nullptr;
    // Every early return comes before the stack and walked list are pushed, so nothing is left to
    // undo.
    if (block->newIterator(iterator) != Zcad::eOk || iterator == nullptr)
        return false;

    // These pushes are undone in reverse order at the end of the function, which keeps the
    // transform stack and the walked list aligned with the recursion depth.
    stack.append(reference->blockTransform());
    t_Walked_Blocks.push_back(block_id);
    // Tolerance is (width + height) / 1500: a 420 by 297 box gives 717 / 1500, about 0.478.
    Outline_Target target{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), 0.0};
    target.Tolerance = ((target.X1 - target.X0) + (target.Y1 - target.Y0)) / 1500.0;
    bool found = false;
    // The loop stops at the first entity that completes the outline, at the end of the definition,
    // or when the shared budget runs out. The budget is charged before the entity is opened.
    for (; !found && !iterator->done() && t_Outline_Entities_Left > 0; iterator->step()) {
        --t_Outline_Entities_Left;
        ZcDbEntity* entity = nullptr;
        if (iterator->getEntity(entity, ZcDb::kForRead) != Zcad::eOk || entity == nullptr)
            continue;
        // Wipeouts and entities that Is_Entity_Shown rejects are still counted but cannot supply
        // edges.
        if (!ZcDbWipeout::cast(entity) && Is_Entity_Shown(entity))
            found = Entity_Draws_Outline(entity, a, b, stack, target);
        // getEntity opened the entity for read, so it is closed on every pass; a failed open takes
        // the continue and has nothing to close.
        entity->close();
    }
    delete iterator;
    t_Walked_Blocks.pop_back();
    stack.removeLast();
    return found;
}

}  // namespace

void Transform_By_Stack(ZcGePoint3d& point, const Transform_Stack& stack)
{
    // The last transform appended belongs to the innermost reference, so walking backwards applies
    // it first.
    for (int i = stack.length() - 1; i >= 0; --i)
        point.transformBy(stack[i]);
}

void Transform_By_Stack(ZcGePoint2d& point, const Transform_Stack& stack)
{
    // Goes through the 3D overload with z = 0 and drops the resulting z.
    ZcGePoint3d point_3d(point.x, point.y, 0.0);
    Transform_By_Stack(point_3d, stack);
    point.set(point_3d.x, point_3d.y);
}

bool Is_Rect_Polyline(const ZcDbEntity* entity)
{
    // With use_stack false the empty stack is never applied, but the points still pass through
    // world-to-UCS, so the rectangle test is done in the current UCS.
    const Transform_Stack no_stack;
    ZcGePoint2d min_corner, max_corner;
    ZcGePoint2dArray vertices;
    return Test_Polyline_Rect(entity, false, no_stack, min_corner, max_corner, vertices);
}

bool Test_Polyline_Rect(const ZcDbEntity* entity, bool use_stack, const Transform_Stack& stack,
                        ZcGePoint2d& min_corner, ZcGePoint2d& max_corner, ZcGePoint2dArray& vertices)
{
    // Callers read the corners only after a true return; on false the vertex list is the useful
    // output.
    min_corner.set(0.0, 0.0);
    vertices.removeAll();
    std::vector<ZcGePoint3d> raw;
    bool closed = false, light = false;
    // For a non-polyline no vertices are found, so the under-four branch returns false with an
    // empty list.
    Raw_Vertices(entity, raw, closed, light);
    std::vector<ZcGePoint2d> points;
    points.reserve(raw.size());
    for (const ZcGePoint3d& point : raw)
        points.emplace_back(point.x, point.y);

    // With fewer than four points the list is handed back unmerged, together with the closing
    // repeat of the first point.
    if (points.size() < 4) {
        for (const ZcGePoint2d& point : points)
            vertices.append(point);
        if (closed && !points.empty())
            vertices.append(points.front());
        return false;
    }
    // After merging, only four corners, or four plus a point that may repeat the start, can form a
    // rectangle. A closed polyline whose fifth vertex sits on its first keeps all five, because
    // merging never compares the last point with the first.
    Merge_Close_Points(points);
    for (const ZcGePoint2d& point : points)
        vertices.append(point);
    if (closed && !points.empty())
        vertices.append(points.front());
    if (points.size() != 4 && points.size() != 5)
        return false;

    ZcGePoint2d p[5];
    for (size_t i = 0; i < points.size(); ++i)
        p[i] = To_Ucs(points[i], use_stack, stack);
    // The size comes from the diagonal p0 to p2. Either span at or below Merge_Distance means a
    // line or a point, not a rectangle.
    const double dx = std::fabs(p[2].x - p[0].x), dy = std::fabs(p[2].y - p[0].y);
    if (!(dx > Merge_Distance && dy > Merge_Distance))
        return false;
    // The tolerance grows with the size: for dx = 420 and dy = 297 it is 0.717.
    const double t = (dx + dy) / 1000.0;
    // A light polyline needs its closed flag with four points, or a fifth point back within t of
    // the first. Heavy polylines skip both checks.
    if (light) {
        if (points.size() == 4 && !closed)
            return false;
        if (points.size() == 5 && !(Distance_2d(p[0], p[4]) < t))
            return false;
    }
    // Each side, including p3 back to p0, must be nearly horizontal or nearly vertical within t.
    // With five points the fifth point takes no part in this test.
    for (int i = 0; i < 4; ++i) {
        const ZcGePoint2d& from = p[i];
        const ZcGePoint2d& to = p[(i + 1) % 4];
        if (!(std::fabs(to.x - from.x) < t || std::fabs(to.y - from.y) < t))
            return false;
    }
    // The box is taken from the first four points only.
    min_corner.set(p[0].x, p[0].y);
    max_corner.set(p[0].x, p[0].y);
    for (int i = 1; i < 4; ++i) {
        min_corner.set(std::min(min_corner.x, p[i].x), std::min(min_corner.y, p[i].y));
        max_corner.set(std::max(max_corner.x, p[i].x), std::max(max_corner.y, p[i].y));
    }
    return true;
}

bool Block_Has_Frame_Rect(const ZcDbBlockReference* reference, const ZcGePoint2d& a, const ZcGePoint2d& b,
                          Transform_Stack& stack)
{
    if (reference == nullptr)
        return false;
    // The budget is per top-level block, so one heavily nested reference cannot starve the next
    // one.
    t_Outline_Entities_Left = Most_Outline_Entities;
    const bool found = Walk_Outline(reference, a, b, stack);
    // The message is printed only when the walk failed and the budget was spent, since an outline
    // may lie among the entities never seen.
    if (!found && t_Outline_Entities_Left <= 0) {
        CString name;
        Get_Block_Name(name, reference->blockTableRecord());
        zcutPrintf(L"\n块 < %s > 中嵌套的图元超过 %d 个，只查看了其中前 %d 个有无图框外框。", name.GetString(),
                   Most_Outline_Entities, Most_Outline_Entities);
    }
    return found;
}

bool Is_Edge_Match(const ZcGePoint2d& p, const ZcGePoint2d& q, const ZcGePoint2d& a, const ZcGePoint2d& b,
                   double tolerance)
{
    // Closeness is tested on each axis separately, so the allowed area around a point is a square,
    // and a gap equal to the tolerance fails.
    auto near = [tolerance](const ZcGePoint2d& u, const ZcGePoint2d& v) {
        return std::fabs(u.x - v.x) < tolerance && std::fabs(u.y - v.y) < tolerance;
    };
    // A segment matches the edge in either direction.
    return (near(p, a) && near(q, b)) || (near(p, b) && near(q, a));
}

bool Get_Polyline_Vertices(ZcGePoint3dArray& points, const ZcDbPolyline* light, const ZcDb2dPolyline* heavy_2d,
                           const ZcDb3dPolyline* heavy_3d)
{
    points.removeAll();
    // Only the first non-null pointer, in the order light, 2D, 3D, is used; the others are
    // ignored.
    const ZcDbEntity* entity = light != nullptr ? static_cast<const ZcDbEntity*>(light)
                               : heavy_2d != nullptr ? static_cast<const ZcDbEntity*>(heavy_2d)
                                                     : static_cast<const ZcDbEntity*>(heavy_3d);
    if (entity == nullptr)
        return false;
    std::vector<ZcGePoint3d> raw;
    bool closed = false, is_light = false;
    Raw_Vertices(entity, raw, closed, is_light);
    std::vector<ZcGePoint2d> flat;
    for (const ZcGePoint3d& point : raw)
        flat.emplace_back(point.x, point.y);
    // A closed polyline gets its first point appended before merging. If its last vertex lies
    // within Merge_Distance of the first, that vertex is merged away and the appended copy closes
    // the loop.
    if (closed && !flat.empty())
        flat.push_back(flat.front());
    Merge_Close_Points(flat);
    for (const ZcGePoint2d& point : flat)
        points.append(ZcGePoint3d(point.x, point.y, 0.0));
    // True when at least one segment remains.
    return points.length() > 1;
}

// Sheets made from candidates.

bool Temp_Id::Make_Sheet_From_PLine(Sheet_Array& batch, ZcDbObjectId space_id, ZcDbObjectId layer_id)
{
    bool is_rect = false;
    {
        // The entity is opened in an inner scope, so it is closed again before the sheet is built.
        ZcDbObjectPointer<ZcDbEntity> entity(Entity_Id, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk)
            return false;
        is_rect = Is_Rect_Polyline(entity);
    }
    if (!is_rect)
        return false;
    // On success the sheet is owned by batch; on failure it is deleted here.
    Plot_Drawing1* sheet = new Plot_Drawing1;
    sheet->Kind = Sheet_From_Polyline;
    sheet->Source_Ids[0] = Entity_Id;
    sheet->Space_Id = space_id;
    // Polyline sheets use scale 1, unlike block sheets, which take the reference's x scale.
    if (!sheet->Init_From_Extents(layer_id, Extents, 1.0)) {
        delete sheet;
        return false;
    }
    // Polyline sheets go to the front of the batch, while block sheets are added at the end.
    batch.InsertAt(0, sheet);
    return true;
}

namespace {

// A block sheet from the candidate's extents; null when the fill fails.
Plot_Drawing1* Make_Block_Sheet(const Temp_Id& candidate, double x_scale, ZcDbObjectId space_id,
                                ZcDbObjectId layer_id)
{
    Plot_Drawing1* sheet = new Plot_Drawing1;
    sheet->Kind = Sheet_From_Block;
    sheet->Source_Ids[0] = candidate.Entity_Id;
    sheet->Space_Id = space_id;
    // fabs keeps the scale positive for mirrored references, whose x scale is negative.
    if (!sheet->Init_From_Extents(layer_id, candidate.Extents, std::fabs(x_scale))) {
        delete sheet;
        return nullptr;
    }
    return sheet;
}

}  // namespace

void Temp_Id::Make_Sheet_From_Block(Sheet_Array& batch, ZcDbObjectId space_id, ZcDbObjectId layer_id)
{
    double x_scale = 1.0;
    {
        // The reference is closed when this scope ends, before Make_Block_Sheet runs.
        ZcDbObjectPointer<ZcDbBlockReference> reference(Entity_Id, ZcDb::kForRead);
        if (reference.openStatus() != Zcad::eOk)
            return;
        x_scale = reference->scaleFactors().sx;
    }
    if (Plot_Drawing1* sheet = Make_Block_Sheet(*this, x_scale, space_id, layer_id))
        batch.Add(sheet);
}

// frame_blocks and non_frame_blocks act as caches kept across calls: a definition found in either
// list is not walked again, so only the first reference of a definition pays for the outline
// search.
void Temp_Id::Make_Sheet_From_Block_Shape(Sheet_Array& sheets, ZcDbObjectId space_id, ZcDbObjectId layer_id,
                                          ZcDbObjectIdArray& frame_blocks, ZcDbObjectIdArray& non_frame_blocks)
{
    double x_scale = 1.0;
    ZcDbObjectId block_id;
    bool is_frame = false;
    bool dynamic = false;
    {
        ZcDbObjectPointer<ZcDbBlockReference> reference(Entity_Id, ZcDb::kForRead);
        if (reference.openStatus() != Zcad::eOk)
            return;
        x_scale = reference->scaleFactors().sx;
        block_id = reference->blockTableRecord();
        // A definition already judged without a frame ends the call at once.
        if (non_frame_blocks.contains(block_id))
            return;
        if (frame_blocks.contains(block_id)) {
            is_frame = true;
        } else {
            // A dynamic block's result goes into neither list, so every one of its references is
            // walked on its own.
            dynamic = ZcDbDynBlockReference(Entity_Id).isDynamicBlock();
            // The reference's own extents are the box that an outline drawn inside the block must
            // match.
            const ZcDbExtents target = Get_Entity_Extents_Ex(reference, false, false);
            Transform_Stack stack;
            is_frame = Block_Has_Frame_Rect(reference, ZcGePoint2d(target.minPoint().x, target.minPoint().y),
                                            ZcGePoint2d(target.maxPoint().x, target.maxPoint().y), stack);
            if (!is_frame && !dynamic)
                non_frame_blocks.append(block_id);
        }
        if (!is_frame)
            return;
    }
    // Checked after the scope closes: the definition is added to frame_blocks only when this call
    // judged it and its sheet was actually made.
    const bool judged_now = !frame_blocks.contains(block_id);
    if (Plot_Drawing1* sheet = Make_Block_Sheet(*this, x_scale, space_id, layer_id)) {
        sheets.Add(sheet);
        if (judged_now && !dynamic)
            frame_blocks.append(block_id);
    }
}

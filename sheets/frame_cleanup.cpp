// Duplicate, inner, small and empty frame removal.
#include "sheets/frame_cleanup.h"

#include <algorithm>
#include <cmath>

#include "core/name_lookups.h"
#include "core/selection_helpers.h"
#include "core/view_helpers.h"
#include "db/dbblkref.h"
#include "ed/command_line.h"
#include "sheets/exact_extents.h"
#include "sheets/marker_entities.h"

namespace {

// Sheet sets up to this size are resolved directly through a grid. Larger sets are split first.
constexpr int Pairwise_Limit = 1000;
// Splitting continues while depth is at most 4, so calls reach depth 5 at most, and groups at that
// depth are resolved directly whatever their size.
constexpr int Max_Split_Depth = 4;
// No corner of a frame that can be plotted lies farther from the origin: beyond it a double
// holds less than a tenth of a drawing unit, and sizes, areas and papers overflow.
constexpr double Most_Frame_Coordinate = 1e15;

// An Area of zero or below means not yet computed. A zero-size sheet is therefore recomputed on
// every call.
double Sheet_Area(Plot_Drawing1* sheet)
{
    if (sheet->Area <= 0.0)
        sheet->Area = sheet->Width * sheet->Height;
    return sheet->Area;
}

// Deletes the marked sheets (their markers go with them); the rest keep their order.
void Delete_Marked(Sheet_Array& sheets)
{
    // Compacts the array in place, deleting the sheet objects that are dropped, then shortens the
    // array to the survivors.
    INT_PTR kept = 0;
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i) {
        Plot_Drawing1* sheet = sheets[i];
        if (sheet->Delete_Mark)
            delete sheet;
        else
            sheets[kept++] = sheet;
    }
    sheets.SetSize(kept);
}

// True when inner lies inside outer grown by grow on every side (a negative grow shrinks).
bool Lies_Within(const Plot_Drawing1& inner, const Plot_Drawing1& outer, double grow)
{
    // The comparisons are inclusive, so a sheet that exactly touches the grown border still lies
    // within it.
    return inner.Min_Corner.x >= outer.Min_Corner.x - grow && inner.Min_Corner.y >= outer.Min_Corner.y - grow &&
           inner.Max_Corner.x <= outer.Max_Corner.x + grow && inner.Max_Corner.y <= outer.Max_Corner.y + grow;
}

// The cell of a grid, 0 .. count - 1, that holds the value; a value outside the grid, or no
// number, goes to the nearest end.
int Cell_Of(double value, double origin, double cell_size, int count)
{
    // For value 7, origin 0, cell size 2.5 and count 4, floor(2.8) gives cell 2; a value of 12
    // gives 4, which clamps to 3; a negative value clamps to 0. A NaN, for instance from infinity
    // minus infinity, is sent to an end by comparing the value with the origin.
    const double cell = std::floor((value - origin) / cell_size);
    if (std::isnan(cell))
        return value > origin ? count - 1 : 0;
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(count - 1)));
}

// The span from low to high divided into count cells, without overflowing when the span
// does not fit a double.
double Cell_Size(double low, double high, int count)
{
    // Dividing before subtracting keeps the result finite: low -1e308, high 1e308 and count 2 give
    // 5e307 + 5e307 = 1e308, where high - low alone would overflow to infinity.
    return high / count - low / count;
}

// The frame as the user finds it: its block's name or its kind, and the handle of its source.
CString Frame_Name(ZcDbObjectId source_id, const wchar_t* kind)
{
    // kind is the label used when the source cannot be opened or is not a block reference; a block
    // reference is labelled by its block's name instead.
    CString name = kind;
    ZcDbObjectPointer<ZcDbEntity> source(source_id, ZcDb::kForRead);
    if (source.openStatus() != Zcad::eOk)
        return name;
    if (const ZcDbBlockReference* reference = ZcDbBlockReference::cast(source.object())) {
        CString block;
        Get_Block_Name(block, reference->blockTableRecord());
        name = L"块 " + block;
    }
    wchar_t handle[32] = {};
    // The handle is written as ASCII text into the 32-character buffer and appended after the
    // name.
    source->handle().getIntoAsciiBuffer(handle, 32);
    return name + L"，句柄 " + handle;
}

bool Strictly_Inside_Inner(const Plot_Drawing1& frame, double x, double y)
{
    // The comparisons are strict, so a point on the inner border is not inside.
    return x > frame.Inner_Left && x < frame.Inner_Right && y > frame.Inner_Bottom && y < frame.Inner_Top;
}

// The frames of a list by the grid cells that their rectangles, grown by their tolerance,
// cover: a frame that a sheet lies within covers the cell of the sheet's min corner.
class Grown_Frame_Grid {
public:
    // One grid of about the square root of the frame count per side; 10 frames give ceil(3.16) =
    // 4, so 4 by 4 cells.
    explicit Grown_Frame_Grid(const Sheet_Array& frames)
    {
        for (INT_PTR i = 0; i < frames.GetSize(); ++i) {
            const Plot_Drawing1& frame = *frames[i];
            const double t = frame.Tolerance;
            // Each rectangle is grown by the frame's own tolerance, the same margin
            // Resolve_Overlap passes to Lies_Within, so any frame that can hold a sheet covers
            // that sheet's min-corner cell.
            m_Grown.push_back({frame.Min_Corner.x - t, frame.Min_Corner.y - t, frame.Max_Corner.x + t,
                               frame.Max_Corner.y + t});
            m_All.push_back(static_cast<int>(i));
        }
        double right = 0, top = 0;
        bool any_x = false, any_y = false;
        // Bounds use finite coordinates only; infinite ones then clamp into the edge cells through
        // Cell_Of.
        for (const Box& box : m_Grown) {
            for (double x : {box.x0, box.x1})
                if (std::isfinite(x)) {
                    m_Left = any_x ? std::min(m_Left, x) : x;
                    right = any_x ? std::max(right, x) : x;
                    any_x = true;
                }
            for (double y : {box.y0, box.y1})
                if (std::isfinite(y)) {
                    m_Bottom = any_y ? std::min(m_Bottom, y) : y;
                    top = any_y ? std::max(top, y) : y;
                    any_y = true;
                }
        }
        const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(m_Grown.size())))));
        // When every box shares one x or one y, that axis gets a single cell of width 1 instead of
        // a zero-width cell.
        m_Columns = right > m_Left ? side : 1;
        m_Rows = top > m_Bottom ? side : 1;
        m_Cell_Width = right > m_Left ? Cell_Size(m_Left, right, m_Columns) : 1.0;
        m_Cell_Height = top > m_Bottom ? Cell_Size(m_Bottom, top, m_Rows) : 1.0;
        m_Cells.resize(static_cast<size_t>(m_Columns) * m_Rows);
        for (size_t f = 0; f < m_Grown.size(); ++f) {
            const Box& box = m_Grown[f];
            // Boxes with NaN or inverted corners go into no cell but stay in m_All.
            if (std::isnan(box.x0) || std::isnan(box.y0) || std::isnan(box.x1) || std::isnan(box.y1) ||
                !(box.x0 <= box.x1 && box.y0 <= box.y1))
                continue;  // holds nothing
            // Frames are added in ascending order, so every cell list stays sorted by position.
            for (int row = Row(box.y0); row <= Row(box.y1); ++row)
                for (int column = Column(box.x0); column <= Column(box.x1); ++column)
                    m_Cells[static_cast<size_t>(row) * m_Columns + column].push_back(static_cast<int>(f));
        }
    }

    // Positions, ascending, of the frames whose grown rectangle may hold the sheet.
    const std::vector<int>& Around(const Plot_Drawing1& sheet) const
    {
        const ZcGePoint2d& low = sheet.Min_Corner;
        const ZcGePoint2d& high = sheet.Max_Corner;
        // With a NaN min corner every Lies_Within comparison is false, so no frame can hold the
        // sheet and the empty list is returned.
        if (std::isnan(low.x) || std::isnan(low.y))
            return m_None;
        if (!(low.x <= high.x && low.y <= high.y))
            return m_All;  // corners out of order: its min corner says nothing
        return m_Cells[static_cast<size_t>(Row(low.y)) * m_Columns + Column(low.x)];
    }

private:
    struct Box {
        double x0, y0, x1, y1;
    };

    int Column(double x) const { return Cell_Of(x, m_Left, m_Cell_Width, m_Columns); }
    int Row(double y) const { return Cell_Of(y, m_Bottom, m_Cell_Height, m_Rows); }

    std::vector<Box> m_Grown;
    std::vector<std::vector<int>> m_Cells;
    // m_All lists every position 0 .. n-1; m_None stays empty so that Around can return a
    // reference to it.
    std::vector<int> m_All, m_None;
    int m_Columns = 1, m_Rows = 1;
    double m_Left = 0, m_Bottom = 0, m_Cell_Width = 1, m_Cell_Height = 1;
};

// Each unmarked sheet against the unmarked others whose grown rectangle may hold it, in
// the others' order, until the sheet is marked: of the tests of every sheet with every
// other, those that can change anything, in the same order.
void Resolve_Against(const Sheet_Array& sheets, const Sheet_Array& others)
{
    // sheets and others may be the same array. The break on the sheet's own mark matters because
    // Resolve_Overlap can mark either the sheet or the other one.
    const Grown_Frame_Grid grid(others);
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i) {
        Plot_Drawing1* sheet = sheets[i];
        for (int j : grid.Around(*sheet)) {
            if (sheet->Delete_Mark)
                break;
            Plot_Drawing1* other = others[j];
            // Sheets never meet themselves, and a frame already marked no longer takes part.
            if (other != sheet && !other->Delete_Mark)
                sheet->Resolve_Overlap(other);
        }
    }
}

}  // namespace

bool Has_Plottable_Corners(const ZcGePoint2d& min_corner, const ZcGePoint2d& max_corner)
{
    // The negated test also rejects NaN and infinite coordinates, since they fail the comparison.
    for (double value : {min_corner.x, min_corner.y, max_corner.x, max_corner.y})
        if (!(std::fabs(value) <= Most_Frame_Coordinate))
            return false;
    return true;
}

void Name_Unplottable_Frame(ZcDbObjectId source_id, const wchar_t* kind)
{
    zcutPrintf(L"\n图框 < %s > 的角点坐标超出可打印的范围，未作为打印外框。", Frame_Name(source_id, kind).GetString());
}

int Frame_Split::Side(double low, double high) const
{
    // Returns -1 when the span lies wholly below Middle, 1 when wholly above, and 0 when it
    // touches or crosses Middle, or is NaN.
    if (low < Middle && high < Middle)
        return -1;
    if (low > Middle && high > Middle)
        return 1;
    return 0;
}

int Frame_Split::Side(const Plot_Drawing1& sheet) const
{
    return By_X ? Side(sheet.Min_Corner.x, sheet.Max_Corner.x) : Side(sheet.Min_Corner.y, sheet.Max_Corner.y);
}

Frame_Split Split_Of(const Sheet_Array& sheets)
{
    // Reads sheets[0], so the array must not be empty; Remove_Overlapping_Frames calls it only
    // with more than Pairwise_Limit sheets.
    double x0 = sheets[0]->Min_Corner.x, x1 = sheets[0]->Max_Corner.x;
    double y0 = sheets[0]->Min_Corner.y, y1 = sheets[0]->Max_Corner.y;
    for (INT_PTR i = 1; i < sheets.GetSize(); ++i) {
        x0 = std::min(x0, sheets[i]->Min_Corner.x);
        x1 = std::max(x1, sheets[i]->Max_Corner.x);
        y0 = std::min(y0, sheets[i]->Min_Corner.y);
        y1 = std::max(y1, sheets[i]->Max_Corner.y);
    }
    Frame_Split split;
    // The split runs across the longer side at its middle: bounds x 0..1000 and y 0..300 give By_X
    // with Middle 500.
    split.By_X = (x1 - x0) > (y1 - y0);
    split.Middle = split.By_X ? (x0 + x1) / 2.0 : (y0 + y1) / 2.0;
    return split;
}

void Plot_Drawing1::Resolve_Overlap(Plot_Drawing1* other)
{
    const double t = other->Tolerance;
    // Nothing happens unless this sheet lies within the other grown by the other's tolerance.
    if (!Lies_Within(*this, *other, t))
        return;
    const double a = Sheet_Area(this);
    const double b = Sheet_Area(other);
    // The smaller area is marked, and with equal areas this sheet goes. The survivor gets Contains
    // only when the loser also lies within it shrunk by t, so a near-duplicate does not count as
    // contained.
    if (a <= b) {
        Delete_Mark = true;
        if (!other->Contains && Lies_Within(*this, *other, -t))
            other->Contains = true;
    } else {
        other->Delete_Mark = true;
        if (!Contains && Lies_Within(*other, *this, -t))
            Contains = true;
    }
}

void Remove_Small_Or_Inner_Frames(Sheet_Array& sheets)
{
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i) {
        Plot_Drawing1* sheet = sheets[i];
        // A sheet whose tolerance is already set is left alone here, with no corner or size test.
        if (sheet->Tolerance > 0.0)
            continue;
        if (!Has_Plottable_Corners(sheet->Min_Corner, sheet->Max_Corner)) {
            // The label for an unplottable frame is chosen by kind, line frames or polylines.
            Name_Unplottable_Frame(sheet->Source_Ids[0], sheet->Kind == Sheet_From_Lines ? L"直线" : L"多段线");
            sheet->Delete_Mark = true;
            continue;
        }
        const double shorter = std::min(sheet->Max_Corner.x - sheet->Min_Corner.x, sheet->Max_Corner.y - sheet->Min_Corner.y);
        // A shorter side below 0.001 deletes the frame; otherwise the tolerance is 1% of it, so
        // 420 by 297 gives 2.97.
        if (shorter < 0.001)
            sheet->Delete_Mark = true;
        else
            sheet->Tolerance = 0.01 * shorter;
    }
    // Unplottable and tiny frames are deleted before the overlap pass, so they cannot remove other
    // frames.
    Delete_Marked(sheets);
    Remove_Overlapping_Frames(sheets, 0);
}

void Remove_Overlapping_Frames_Pairwise(Sheet_Array& sheets)
{
    // The one array plays both roles, so every sheet is tested against every other that might hold
    // it.
    Resolve_Against(sheets, sheets);
    Delete_Marked(sheets);
}

void Remove_Overlapping_Frames(Sheet_Array& sheets, int depth)
{
    if (sheets.GetSize() <= Pairwise_Limit) {
        Remove_Overlapping_Frames_Pairwise(sheets);
        return;
    }
    const Frame_Split split = Split_Of(sheets);
    // Sheets wholly below or wholly above the split are not compared with each other. Sheets
    // crossing the line go to straddling, which is compared with both sides afterwards.
    Sheet_Array below, above, straddling;
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i) {
        Plot_Drawing1* sheet = sheets[i];
        const int side = split.Side(*sheet);
        (side < 0 ? below : side > 0 ? above : straddling).Add(sheet);
    }
    for (Sheet_Array* group : {&below, &above}) {
        // A side with no more than Pairwise_Limit sheets, or one past the depth limit, is resolved
        // directly; a larger one is split again.
        if (group->GetSize() < Pairwise_Limit + 1 || depth > Max_Split_Depth)
            Remove_Overlapping_Frames_Pairwise(*group);
        else
            Remove_Overlapping_Frames(*group, depth + 1);
    }
    // Straddling sheets are resolved only among themselves here, whatever their count.
    Remove_Overlapping_Frames_Pairwise(straddling);

    // RemoveAll only empties the array. The sheet objects now live in the groups, whose own marked
    // sheets have already been deleted.
    sheets.RemoveAll();
    sheets.Append(below);
    sheets.Append(above);
    // Each survivor from both sides is tested against the straddling sheets, and either one of a
    // pair may be marked.
    Resolve_Against(sheets, straddling);
    Delete_Marked(sheets);
    // Straddling sheets are not in sheets yet, so their marks are cleared separately before they
    // are appended last.
    Delete_Marked(straddling);
    sheets.Append(straddling);
}

Inner_Rect_Index::Inner_Rect_Index(Sheet_Array& frames)
{
    double right = 0, top = 0;
    for (INT_PTR i = 0; i < frames.GetSize(); ++i) {
        Plot_Drawing1* frame = frames[i];
        // Compute_Inner_Rect is run on every frame, including those then left out of the index.
        frame->Compute_Inner_Rect();
        // The sum is non-finite when any edge is infinite or NaN, so one test excludes them all.
        if (!(frame->Inner_Left < frame->Inner_Right && frame->Inner_Bottom < frame->Inner_Top) ||
            !std::isfinite(frame->Inner_Left + frame->Inner_Right + frame->Inner_Bottom + frame->Inner_Top))
            continue;  // holds nothing strictly inside
        if (Frames.empty()) {
            Left = frame->Inner_Left, Bottom = frame->Inner_Bottom, right = frame->Inner_Right, top = frame->Inner_Top;
        } else {
            Left = std::min(Left, frame->Inner_Left), Bottom = std::min(Bottom, frame->Inner_Bottom);
            right = std::max(right, frame->Inner_Right), top = std::max(top, frame->Inner_Top);
        }
        Frames.push_back(frame);
    }
    if (Frames.empty())
        return;
    // About one cell per frame: the side is the ceiling of the square root of the number of usable
    // frames.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(Frames.size())))));
    Columns = right > Left ? side : 1;
    Rows = top > Bottom ? side : 1;
    Cell_Width = right > Left ? Cell_Size(Left, right, Columns) : 1.0;
    Cell_Height = top > Bottom ? Cell_Size(Bottom, top, Rows) : 1.0;
    Cells.resize(static_cast<size_t>(Columns) * Rows);
    for (size_t f = 0; f < Frames.size(); ++f) {
        const Plot_Drawing1* frame = Frames[f];
        for (int row = Row(frame->Inner_Bottom); row <= Row(frame->Inner_Top); ++row)
            for (int column = Column(frame->Inner_Left); column <= Column(frame->Inner_Right); ++column)
                Cells[static_cast<size_t>(row) * Columns + column].push_back(static_cast<int>(f));
    }
}

int Inner_Rect_Index::Column(double x) const { return Cell_Of(x, Left, Cell_Width, Columns); }

int Inner_Rect_Index::Row(double y) const { return Cell_Of(y, Bottom, Cell_Height, Rows); }

Plot_Drawing1* Inner_Rect_Index::First_Holding(double x0, double y0, double x1, double y1) const
{
    if (Frames.empty() || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return nullptr;
    // A frame that holds the box holds its first corner, so it covers that corner's cell.
    for (int f : Cells[static_cast<size_t>(Row(y0)) * Columns + Column(x0)]) {
        // Frames are checked in the order they were indexed, and the first whose inner rectangle
        // strictly holds both corners wins.
        Plot_Drawing1* frame = Frames[static_cast<size_t>(f)];
        if (Strictly_Inside_Inner(*frame, x0, y0) && Strictly_Inside_Inner(*frame, x1, y1))
            return frame;
    }
    return nullptr;
}

Candidate_Grid::Candidate_Grid(const Temp_Id_Array& candidates, int start)
{
    double right = 0, top = 0;
    bool any = false;
    // A negative start counts as 0; entries before start are not indexed.
    for (INT_PTR i = std::max(start, 0); i < candidates.GetSize(); ++i) {
        const ZcGePoint3d& corner = candidates[i]->Min_Corner;
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y))
            continue;
        if (!any) {
            Left = right = corner.x, Bottom = top = corner.y;
            any = true;
        }
        Left = std::min(Left, corner.x), right = std::max(right, corner.x);
        Bottom = std::min(Bottom, corner.y), top = std::max(top, corner.y);
    }
    if (!any)
        return;
    // The count includes candidates with non-finite corners. Aiming at about four per cell, 100
    // candidates give ceil(sqrt(25)) = 5, so 5 by 5 cells.
    const double count = static_cast<double>(candidates.GetSize() - std::max(start, 0));
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(count / 4.0))));
    Columns = right > Left ? side : 1;
    Rows = top > Bottom ? side : 1;
    Cell_Width = right > Left ? Cell_Size(Left, right, Columns) : 1.0;
    Cell_Height = top > Bottom ? Cell_Size(Bottom, top, Rows) : 1.0;
    Cells.resize(static_cast<size_t>(Columns) * Rows);
    for (INT_PTR i = std::max(start, 0); i < candidates.GetSize(); ++i) {
        Temp_Id* candidate = candidates[i];
        // Each candidate sits in just the one cell of its min corner.
        if (std::isfinite(candidate->Min_Corner.x) && std::isfinite(candidate->Min_Corner.y))
            Cells[static_cast<size_t>(Row(candidate->Min_Corner.y)) * Columns + Column(candidate->Min_Corner.x)]
                .emplace_back(static_cast<int>(i), candidate);
    }
}

int Candidate_Grid::Column(double x) const { return Cell_Of(x, Left, Cell_Width, Columns); }

int Candidate_Grid::Row(double y) const { return Cell_Of(y, Bottom, Cell_Height, Rows); }

bool Candidate_Grid::Consume(Sheet_Array& frames, int from)
{
    bool any = false;
    for (INT_PTR f = 0; f < frames.GetSize(); ++f) {
        Plot_Drawing1* frame = frames[f];
        frame->Compute_Inner_Rect();
        // Cells is empty when no candidate had a finite min corner, so nothing can be consumed.
        if (Cells.empty() || !(frame->Inner_Left < frame->Inner_Right && frame->Inner_Bottom < frame->Inner_Top) ||
            !std::isfinite(frame->Inner_Left + frame->Inner_Right + frame->Inner_Bottom + frame->Inner_Top))
            continue;
        // A candidate inside the frame has its min corner inside, so in a cell the inner
        // rectangle covers.
        for (int row = Row(frame->Inner_Bottom); row <= Row(frame->Inner_Top); ++row)
            for (int column = Column(frame->Inner_Left); column <= Column(frame->Inner_Right); ++column)
                for (const auto& [position, candidate] : Cells[static_cast<size_t>(row) * Columns + column]) {
                    // Positions are indexes into the candidate array. A candidate taken by an
                    // earlier frame is skipped, so only the first frame in order claims it and
                    // gets Contains.
                    if (position < from || candidate->Done)
                        continue;
                    if (Strictly_Inside_Inner(*frame, candidate->Min_Corner.x, candidate->Min_Corner.y) &&
                        Strictly_Inside_Inner(*frame, candidate->Max_Corner.x, candidate->Max_Corner.y)) {
                        candidate->Done = true;
                        frame->Contains = true;
                        any = true;
                    }
                }
    }
    return any;
}

void Consume_Inner_Candidates(Sheet_Array& frames, Temp_Id_Array& candidates, int start)
{
    // Purging runs only when some candidate was consumed.
    Candidate_Grid grid(candidates, start);
    if (grid.Consume(frames, start))
        Purge_Done_Candidates(candidates, start);
}

void Purge_Done_Candidates(Temp_Id_Array& candidates, int start)
{
    // Compacts from start onwards, deleting the Done candidate objects; entries before start keep
    // their places.
    INT_PTR kept = std::max(start, 0);
    for (INT_PTR i = kept; i < candidates.GetSize(); ++i) {
        Temp_Id* candidate = candidates[i];
        if (candidate->Done)
            delete candidate;
        else
            candidates[kept++] = candidate;
    }
    if (kept < candidates.GetSize())
        candidates.SetSize(kept);
}

bool Is_Empty_Or_Own_Marker(const ZcDbObjectIdArray& ids)
{
    // An empty selection is empty. A single entity counts as empty only when it opens as a
    // Temp_PlotRec; two or more entities never do.
    if (ids.isEmpty())
        return true;
    if (ids.length() > 1)
        return false;
    ZcDbObjectPointer<ZcDbEntity> entity(ids[0], ZcDb::kForRead);
    return entity.openStatus() == Zcad::eOk && Temp_PlotRec::cast(entity.object()) != nullptr;
}

void Build_Range_Fence(ZcGePoint3dArray& points, const ZcGePoint3d& corner_1, const ZcGePoint3d& corner_2,
                       int intervals)
{
    points.removeAll();
    // Fewer than one interval is raised to one.
    if (intervals < 1)
        intervals = 1;
    // The fence lines run along the longer side of the box. For a wider box and 3 intervals, it
    // puts 8 points, one pair at each end of 4 horizontal lines spaced evenly from corner_1.y to
    // corner_2.y.
    const bool along_x = std::fabs(corner_2.x - corner_1.x) > std::fabs(corner_2.y - corner_1.y);
    if (along_x) {
        const double step = (corner_2.y - corner_1.y) / intervals;
        for (int k = 0; k <= intervals; ++k) {
            const double y = corner_1.y + k * step;
            points.append(ZcGePoint3d(corner_1.x, y, 0.0));
            points.append(ZcGePoint3d(corner_2.x, y, 0.0));
        }
    } else {
        const double step = (corner_2.x - corner_1.x) / intervals;
        for (int k = 0; k <= intervals; ++k) {
            const double x = corner_1.x + k * step;
            points.append(ZcGePoint3d(x, corner_1.y, 0.0));
            points.append(ZcGePoint3d(x, corner_2.y, 0.0));
        }
    }
}

namespace {

// True when a viewport found along the frame's diagonal has its centre strictly inside the
// frame; the viewports found stay in ids.
bool Has_Centred_Viewport(const Plot_Drawing1& sheet, ZcDbObjectIdArray& ids)
{
    ZcGePoint3dArray diagonal;
    // The diagonal reaches 0.001 beyond both corners.
    diagonal.append(ZcGePoint3d(sheet.Min_Corner.x - 0.001, sheet.Min_Corner.y - 0.001, 0.0));
    diagonal.append(ZcGePoint3d(sheet.Max_Corner.x + 0.001, sheet.Max_Corner.y + 0.001, 0.0));
    Fence_Select_By_Type(L"ViewPort", ids, diagonal);
    for (int i = 0; i < ids.length(); ++i) {
        // A viewport that only touches the frame does not count; its extents' centre must lie
        // strictly inside.
        const ZcGePoint3d centre = Get_Extents_Centre(Get_Entity_Extents_By_Id(ids[i]));
        if (centre.x > sheet.Min_Corner.x && centre.x < sheet.Max_Corner.x && centre.y > sheet.Min_Corner.y &&
            centre.y < sheet.Max_Corner.y)
            return true;
    }
    return false;
}

bool Is_Empty_Frame(const Plot_Drawing1& sheet)
{
    ZcDbObjectIdArray ids;
    if (Has_Centred_Viewport(sheet, ids))
        return false;
    // Pulling in 2.5% on each side keeps the fences off the frame's own edges: a 420-wide frame is
    // inset by 10.5.
    const double inset_x = (sheet.Max_Corner.x - sheet.Min_Corner.x) * 0.025;
    const double inset_y = (sheet.Max_Corner.y - sheet.Min_Corner.y) * 0.025;
    const ZcGePoint3d lower_left(sheet.Min_Corner.x + inset_x, sheet.Min_Corner.y + inset_y, 0.0);
    const ZcGePoint3d upper_right(sheet.Max_Corner.x - inset_x, sheet.Max_Corner.y - inset_y, 0.0);
    // Fences of 3, 15 and then 90 intervals are tried, each denser than the last, and the first
    // that finds anything other than a lone marker ends the test.
    const int divisions[] = {3, 15, 90};
    for (int n = 0; n < 3; ++n) {
        ZcGePoint3dArray fence;
        if (n == 0)
            Build_Range_Fence(fence, lower_left, upper_right, divisions[n]);
        else
            Build_Range_Fence(fence, upper_right, lower_left, divisions[n]);
        Fence_Select(ids, fence);
        if (!Is_Empty_Or_Own_Marker(ids))
            return false;
    }
    return true;
}

}  // namespace

void Remove_Empty_Frames(Sheet_Array& sheets)
{
    ZcDbExtents tested;
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i) {
        const Plot_Drawing1* sheet = sheets[i];
        // Only polyline and line frames that hold no candidate are tested; block frames are never
        // removed here.
        if ((sheet->Kind == Sheet_From_Polyline || sheet->Kind == Sheet_From_Lines) && !sheet->Contains) {
            tested.addPoint(ZcGePoint3d(sheet->Min_Corner.x, sheet->Min_Corner.y, 0.0));
            tested.addPoint(ZcGePoint3d(sheet->Max_Corner.x, sheet->Max_Corner.y, 0.0));
        }
    }
    // With no frame to test, the view is not changed.
    if (!tested.isValid())
        return;
    // The view is zoomed to cover every frame to be tested before any fence selection runs.
    Zoom_To_Include(tested);
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i) {
        Plot_Drawing1* sheet = sheets[i];
        if ((sheet->Kind == Sheet_From_Polyline || sheet->Kind == Sheet_From_Lines) && !sheet->Contains &&
            Is_Empty_Frame(*sheet))
            sheet->Delete_Mark = true;
    }
    Delete_Marked(sheets);
}

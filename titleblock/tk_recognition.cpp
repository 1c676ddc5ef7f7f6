/*
 * Recognises a sheet from its title-block reference. The sheet rectangle comes from the measured
 * frame's extents, or from the definition's plot range when that maps and passes the extents
 * check. Markers are added only for plottable corners. Read_Texts fills the six texts and four
 * stamp positions from the same frame.
 */
#include <cmath>

#include "core/extents_checks.h"
#include "sheets/exact_extents.h"
#include "sheets/frame_cleanup.h"
#include "sheets/marker_entities.h"
#include "titleblock/tk_ranges.h"
#include "titleblock/tk_sheets.h"
#include "titleblock/tk_text_extraction.h"

namespace {

void Set_Sheet_Rectangle(Plot_Drawing2& sheet, const ZcDbExtents& box)
{
    sheet.Min_Corner.set(box.minPoint().x, box.minPoint().y);
    sheet.Max_Corner.set(box.maxPoint().x, box.maxPoint().y);
    // Absolute differences keep sizes positive whatever the corner order; a square sheet is not
    // portrait.
    sheet.Width = std::fabs(sheet.Max_Corner.x - sheet.Min_Corner.x);
    sheet.Height = std::fabs(sheet.Max_Corner.y - sheet.Min_Corner.y);
    sheet.Portrait = sheet.Height > sheet.Width;
}

}  // namespace

bool Plot_Drawing2::Set_Extents_And_Marker(ZcDbObjectId layer_id, ZcDbObjectId space_id)
{
    TK_Frame_Ref frame;
    if (Insert_Id.isNull() || !Measure_TK_Frame(Insert_Id, frame))
        return false;
    if (frame.Extents.isValid())
        Set_Sheet_Rectangle(*this, frame.Extents);
    ZcDbExtents plot_range;
    double angle = 0.0;
    // When mapped and valid, this plot range replaces the frame extents set just above.
    if (Map_TK_Range(TK, frame, TK_Range_Plot, plot_range, angle) && Check_Extents(plot_range))
        Set_Sheet_Rectangle(*this, plot_range);
    if (!Has_Plottable_Corners(Min_Corner, Max_Corner)) {
        Name_Unplottable_Frame(Insert_Id, L"块");
        return false;
    }
    if (!layer_id.isNull())
        Marker_Id = Append_Sheet_Marker(Min_Corner, Max_Corner, layer_id, space_id);
    return true;
}

bool Plot_Drawing2::Read_Texts()
{
    TK_Frame_Ref frame;
    const bool measured = TK != nullptr && Measure_TK_Frame(Insert_Id, frame);
    for (int field = TK_Range_A; field <= TK_Range_F; ++field) {
        // Fields run 1..6 over 0-based arrays; an unmeasured frame leaves every text empty.
        Text_Ids[field - 1].removeAll();
        Text[field - 1] = measured ? Read_Range_Text(TK, frame, field, Text_Ids[field - 1]) : CString();
    }
    if (TK == nullptr)
        return false;
    Build_File_Name();
    Angle = 0.0;
    // Unmapped stamps keep Stamp_Pos_Unset; Angle ends as the last mapped stamp's angle.
    for (int stamp = 0; stamp < 4; ++stamp) {
        Stamp_Pos[stamp] = Stamp_Pos_Unset;
        ZcDbExtents box;
        double angle = 0.0;
        if (measured && Map_TK_Range(TK, frame, TK_Range_Stamp_1 + stamp, box, angle)) {
            const ZcGePoint3d centre = Get_Extents_Centre(box);
            Stamp_Pos[stamp].set(centre.x, centre.y);
            Angle = angle;
        }
    }
    return true;
}

// The background fill and the columns of MTEXT in DXF: the groups of the entity, the R2018
// embedded column object, and the column data in the "ACAD" extended data of older versions,
// whose later columns are MTEXT entities of their own ("linked" columns).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/dxf_record.h"

class ZcDbMText;

namespace platform {

class DxfOutput;
class DxfWriteContext;

// Background groups (90, 63, 421, 45, 441) of the MTEXT groups.
void Read_Mtext_Background(DxfSpan s, ZcDbMText* e);
void Write_Mtext_Background(DxfOutput& out, const ZcDbMText* e);

// Where the MTEXT groups give no direction (11), the R2018 embedded object holds the text's
// placement: the direction (10), and the insertion point (11) and width (40) the groups lack.
void Read_Mtext_Embedded_Placement(const DxfRecord& r, DxfSpan s, ZcDbMText* e);

// Columns from the R2018 embedded object, or from the column groups (75 76 78 79 48 49 50) of
// the MTEXT groups; the defined height (46) either way.
void Read_Mtext_Columns(const DxfRecord& r, DxfSpan s, ZcDbMText* e);

// Column data in the extended data: what it says, and the groups it takes.
struct Mtext_Column_Xdata {
    bool found = false;
    int type = 0, count = 0;
    bool auto_height = false, reversed = false;
    double width = 0.0, gutter = 0.0, defined_height = 0.0;
    bool has_defined_height = false;
    std::vector<double> heights;
    std::vector<uint64_t> linked;  // handles of the MTEXT entities of the later columns
};
// Whether the extended data marks the object annotative (the "AcadAnnotative" section:
// "AnnotativeData", then its version and the flag, 1070 groups).
bool Is_Annotative(DxfSpan xdata);
// The column data kept for the annotation scale `scale` (its key, "ACAD_MTEXT_CONTEXT_DATA_SCALE_KEY",
// names the scale in the same string or the next one); empty: the text's own data, of no key.
Mtext_Column_Xdata Read_Mtext_Column_Xdata(DxfSpan xdata, std::string_view scale = {});
// The names of the annotation scales the extended data keeps column data for.
std::vector<std::string> Mtext_Column_Scales(DxfSpan xdata);
// Sets the columns the extended data describes (unless the groups gave some already).
void Apply_Mtext_Column_Xdata(const Mtext_Column_Xdata& x, ZcDbMText* e);
// The record without the text's own column data in its extended data (the "ACAD" section goes
// too when nothing else is left in it); data kept for annotation scales stays as read.
DxfRecord Without_Mtext_Column_Xdata(const DxfRecord& r);

// The extended data of the MTEXT with its columns in the "ACAD" section, the form of the
// versions before R2018: the whole text stays in this entity. Columns that the data kept for
// the text's annotation scale gives are not written again as its own.
void Write_Mtext_Xdata(DxfWriteContext& ctx, const ZcDbMText* e);

}  // namespace platform

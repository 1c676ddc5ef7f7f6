// HATCH, DIMENSION, IMAGE and WIPEOUT records to their classes (hatches and dimensions keep
// their DXF data to write back), and IMAGEDEF objects.
#pragma once

#include "dxf/dxf_read_context.h"

class ZcDbEntity;
class ZcDbObject;

namespace platform {

ZcDbEntity* Read_Hatch(DxfReadContext& ctx, const DxfRecord& record);
ZcDbEntity* Read_Dimension(DxfReadContext& ctx, const DxfRecord& record);
// The dimension style a DIMENSION, LEADER or kind kept as read names (group 3; "Standard" when none): one the
// drawing does not define is read as "Standard", as CAD programs do, with a warning. Null
// when the drawing has neither.
ZcDbObjectId Named_Dim_Style(DxfReadContext& ctx, DxfSpan span);
ZcDbEntity* Read_Image(DxfReadContext& ctx, const DxfRecord& record);
ZcDbObject* Read_Image_Def(DxfReadContext& ctx, const DxfRecord& record);
ZcDbObject* Read_Raster_Variables(DxfReadContext& ctx, const DxfRecord& record);
ZcDbObject* Read_Sortents(DxfReadContext& ctx, const DxfRecord& record);

}  // namespace platform

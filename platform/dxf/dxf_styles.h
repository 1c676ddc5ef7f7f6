// Records kept as read (dimension styles, named views and UCSs) and table styles (TABLESTYLE
// objects).
#pragma once

#include <vector>

#include "dxf/dxf_read_context.h"
#include "dxf/dxf_write_context.h"

class ZcDbDimStyleTableRecord;
class ZcDbSymbolTableRecord;
struct ZcDbKeptGroup;
class ZcDbTableStyle;

namespace platform {

// The groups of a record kept as they stand (skip tells those that are not kept), a group
// naming an object as its id.
std::vector<ZcDbKeptGroup> Read_Kept_Groups(DxfReadContext& ctx, DxfSpan groups, bool (*skip)(int code));
// The subclass markers and name of a record, and its flags (70) unless a kept group gives them.
void Write_Record_Start(DxfOutput& out, const char* subclass, const ZcDbSymbolTableRecord* record,
                        const std::vector<ZcDbKeptGroup>& groups, int flags);
// The kept groups; one naming an object that is gone or of another database is left out.
void Write_Kept_Groups(DxfOutput& out, const ZcDbSymbolTableRecord* record, const std::vector<ZcDbKeptGroup>& groups);

// The record's values from its DIMSTYLE groups (the name is set by the table reader).
void Read_Dim_Style(DxfReadContext& ctx, const DxfRecord& record, ZcDbDimStyleTableRecord* style);
// The groups of a DIMSTYLE record after its handle and owner.
void Write_Dim_Style(DxfOutput& out, const ZcDbDimStyleTableRecord* style);

// A new table style from a TABLESTYLE record (the caller owns it).
ZcDbTableStyle* Read_Table_Style(DxfReadContext& ctx, const DxfRecord& record);
void Write_Table_Style(DxfWriteContext& ctx, const ZcDbTableStyle* style);

}  // namespace platform

// Filing of kept raw DXF data (proxies, hatches, dimensions) through the binary filers.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "db/dbproxy.h"
#include "db/filer.h"

namespace platform {

void Bytes_Out(ZcDbDwgFiler* filer, const std::string& bytes);
Zcad::ErrorStatus Bytes_In(ZcDbDwgFiler* filer, std::string& bytes);

// True for the filers of copies between and within databases (deep clone, wblock clone): what
// an object names by handle is filed as an id there, so that the copy names the object's copy.
bool Files_Handles_As_Ids(const ZcDbDwgFiler* filer);
// A group code whose value names an object by handle (330-369, 390-399, 480, 481, and 1005
// of extended data); 320-329 name handles that copies keep as they are.
bool Names_Object(int code);
// The id of a handle's text in the database (null for "0", unknown handles and no database).
ZcDbObjectId Id_Of_Handle_Text(const ZcDbDatabase* db, std::string_view text);

// The handle text of what a group names in a copy, given the id it names there: "0" when it
// names nothing there (a null handle stays as it was written).
std::string Copied_Handle(const std::string& original, ZcDbObjectId id);

// Kept groups of an object of db; a group naming an object follows the copy (see above).
void Raw_Groups_Out(ZcDbDwgFiler* filer, const std::vector<ZcDbRawGroup>& groups, const ZcDbDatabase* db);
Zcad::ErrorStatus Raw_Groups_In(ZcDbDwgFiler* filer, std::vector<ZcDbRawGroup>& groups);
void Packed_Raw_Groups_Out(ZcDbDwgFiler* filer, const ZcDbPackedRawGroups& groups, const ZcDbDatabase* db);
Zcad::ErrorStatus Packed_Raw_Groups_In(ZcDbDwgFiler* filer, ZcDbPackedRawGroups& groups);
// Kept records that name a dimension style: those with AcDbDimension or AcDbFcf data
// (dimensions, arc and large radial dimensions, tolerances), in its group 3.
bool Names_Dim_Style(const std::vector<ZcDbRawGroup>& groups);
// The style's name as the groups hold it; "Standard" where they name none. Groups without
// subclass markers (a dimension of an older file) hold it among all of them.
std::string Dim_Style_Name(const std::vector<ZcDbRawGroup>& groups);
// Names the style in its group, or in a new one at the end of that data where there is none.
void Set_Dim_Style_Name(std::vector<ZcDbRawGroup>& groups, const std::string& name);
// The groups of a kept record that points at the style record `style`, naming it as it reads
// now (a renamed style, a copy's): a copy of them in `named`; the groups themselves when style
// is null.
const std::vector<ZcDbRawGroup>& Naming_Dim_Style(const std::vector<ZcDbRawGroup>& groups, ZcDbObjectId style,
                                                 std::vector<ZcDbRawGroup>& named);
// The style record an entity of db points at: `pointed` while it is a living record of db, else
// the record named `name` there (null when db has none of that name or the entity no database).
ZcDbObjectId Pointed_Dim_Style(const ZcDbDatabase* db, ZcDbObjectId pointed, const wchar_t* name);

// A real as a kept group's value: the shortest text that reads back as the same number.
std::string Raw_Real(double value);

}  // namespace platform

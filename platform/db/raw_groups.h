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
// A real as a kept group's value: the shortest text that reads back as the same number.
std::string Raw_Real(double value);

}  // namespace platform

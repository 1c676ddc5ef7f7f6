// Writes a database as a DXF drawing (AC1027, UTF-8) that this reader and other DXF readers load.
#pragma once

#include <string>

#include "db/dbmain.h"
#include "dxf/dxf_warnings.h"

namespace platform {

// The DXF text of the drawing. Every handle a record names is the handle of a record written:
// a link to an object that is not written is left out, and said so in `warnings`. Images are
// named as found from the folder of `file` (by default the drawing's own file).
// left_out (when given) takes how many objects could not be written (their classes have no
// DXF name); the warnings name them.
std::string Write_Dxf_Data(const ZcDbDatabase* db, DxfWarnings* warnings = nullptr, const std::wstring& file = {},
                           size_t* left_out = nullptr);
// Writes the file (a Windows path names a file of the emulated machine) through a temporary
// beside it: a failed write leaves the file that was there as it was.
Zcad::ErrorStatus Write_Dxf_File(const ZcDbDatabase* db, const std::wstring& path, DxfWarnings* warnings = nullptr);

}  // namespace platform

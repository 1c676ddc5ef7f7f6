// What the last drawing file written through the database's file writer left out or changed,
// for the host to tell (as the reader's report tells what a read dropped).
#pragma once

#include "dxf/dxf_warnings.h"

namespace platform {

DxfWarnings Dxf_Last_Write_Warnings();
void Set_Dxf_Last_Write_Warnings(const DxfWarnings& warnings);

}  // namespace platform

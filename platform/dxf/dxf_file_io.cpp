// Makes this layer the database's drawing-file reader and writer when the library loads.
#include "db/drawing_file_io.h"
#include <mutex>

#include "dxf/dxf_reader.h"
#include "dxf/dxf_write_report.h"
#include "dxf/dxf_writer.h"

namespace platform {

namespace {

Zcad::ErrorStatus Read_Drawing(ZcDbDatabase* db, const wchar_t* path) {
  return Read_Dxf_File(db, path ? path : L"");
}

Zcad::ErrorStatus Write_Drawing(const ZcDbDatabase* db, const wchar_t* path) {
  DxfWarnings warnings;
  const Zcad::ErrorStatus es = Write_Dxf_File(db, path ? path : L"", &warnings);
  Set_Dxf_Last_Write_Warnings(warnings);
  return es;
}

std::mutex gWriteReportLock;
DxfWarnings gLastWriteWarnings;

const bool gRegistered = [] {
  Set_Drawing_File_Io(Read_Drawing, Write_Drawing);
  return true;
}();

}  // namespace

DxfWarnings Dxf_Last_Write_Warnings() {
  std::lock_guard<std::mutex> guard(gWriteReportLock);
  return gLastWriteWarnings;
}

void Set_Dxf_Last_Write_Warnings(const DxfWarnings& warnings) {
  std::lock_guard<std::mutex> guard(gWriteReportLock);
  gLastWriteWarnings = warnings;
}

}  // namespace platform

// Shared helpers of the DXF tests: fixture paths, reading into a fresh database, the ezdxf oracle.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_reader.h"
#include "dxf_handle_check.h"
#include "real_drawings.h"
#include "run_command.h"
#include "script/utf8.h"

namespace platform::dxf_test {

using korvel_test::Real_Drawing;

inline std::string Fixture(const std::string& name) {
  return std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/dxf/" + name;
}
// A file of this test process: tests running at once that write a file of the same name do not
// read each other's.
inline std::string Temp_Path(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("dxf_test_" + std::to_string(getpid()) + "_" + name)).string();
}
// Paths are UTF-8 here, wide text in the API.
inline std::wstring Wide(const std::string& s) { return From_Utf8(s); }

// The drawing of a file in a new database (null when reading failed; `error` says why).
inline std::unique_ptr<ZcDbDatabase> Read(const std::string& path, std::string* error = nullptr) {
  auto db = std::make_unique<ZcDbDatabase>(false, true);
  DxfReadReport report;
  if (Read_Dxf_File(db.get(), Wide(path), &report) != Zcad::eOk) {
    if (error) *error = report.error;
    return nullptr;
  }
  return db;
}

// The bytes of a file ("" when it cannot be read).
inline std::string Read_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The handle and owner faults of a DXF file (empty when it is sound).
inline std::vector<std::string> Handle_Problems(const std::string& path) {
  return korvel_test::Dxf_Handle_Problems(Read_Text(path));
}

// A box as "x0,y0,z0 .. x1,y1,z1".
inline std::string Extents_Text(const ZcDbExtents& extents) {
  char text[200];
  const ZcGePoint3d a = extents.minPoint(), b = extents.maxPoint();
  std::snprintf(text, sizeof text, "%g,%g,%g .. %g,%g,%g", a.x, a.y, a.z, b.x, b.y, b.z);
  return text;
}

// The reasons of warnings, one a line.
inline std::string Listed(const DxfWarnings& warnings) {
  std::string text;
  for (const DxfWarning& w : warnings.listed()) text += w.reason + "\n";
  return text;
}

// The record of a symbol table by name (null when absent).
inline ZcDbObjectId Record_Id(ZcDbObjectId table_id, const wchar_t* name) {
  ZcDbSymbolTable* table = nullptr;
  ZcDbObjectId id;
  if (zcdbOpenObject(table, table_id, ZcDb::kForRead) == Zcad::eOk) {
    table->getAt(name, id);
    table->close();
  }
  return id;
}

using korvel_test::Run_Command;

inline std::string Quoted(const std::string& path) { return korvel_test::Shell_Quote(path); }

inline std::string Oracle(const std::string& script) { return korvel_test::Python_Script("tests/fixtures/dxf/" + script); }

}  // namespace platform::dxf_test

// The ACDSDATA section of R2013 and later files: the modeller data (SAB) of 3DSOLID, REGION,
// BODY and surface records, each data record naming its entity by handle.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/dbproxy.h"
#include "dxf/dxf_output.h"
#include "dxf/dxf_read_context.h"
#include "dxf/dxf_record.h"

namespace platform {

class DxfWriteContext;

// Reads the section's records; once all records of the file are read, finish() gives each
// body to its entity.
class DxfAcdsdataReader {
 public:
  explicit DxfAcdsdataReader(DxfReadContext& ctx) : ctx_(ctx) {}
  void record(const DxfRecord& record);
  void finish();

 private:
  DxfReadContext& ctx_;
  std::vector<std::pair<uint64_t, std::string>> bodies_;  // entity handle, SAB
  std::vector<size_t> lines_;
};

// Writes a record of modeller data as R2013 files hold it: its groups without the SAT text,
// its body (SAB, converted from the SAT text when it was read so) noted for the ACDSDATA
// section. False when the record holds no body or its SAT cannot be converted (a warning
// names it): the caller writes its groups as they are.
bool Write_Modeler_Groups(DxfWriteContext& ctx, const ZcDbProxyEntity* entity);
// The section, when any body was noted.
void Write_Acdsdata(DxfOutput& out, const std::vector<std::pair<uint64_t, std::string>>& bodies);

}  // namespace platform

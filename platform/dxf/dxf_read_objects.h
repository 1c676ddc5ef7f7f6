// OBJECTS: dictionaries (the named-object dictionary first), XRECORDs, layouts and plot
// settings; other objects are kept raw. Dictionary entries are linked once every object of
// the section exists.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dxf/dxf_layout_links.h"
#include "dxf/dxf_read_context.h"

namespace platform {

class DxfObjectReader {
 public:
  explicit DxfObjectReader(DxfReadContext& ctx) : ctx_(ctx) {}
  void record(const DxfRecord& record);
  // Links the dictionary entries read, then gives every object no dictionary owns the owner
  // its record names (or, naming none, the record that names it).
  void finish();

 private:
  void dictionary(const DxfRecord& record);
  // The id of the object added (null when it could not be).
  ZcDbObjectId add(const DxfRecord& record, ZcDbObject* obj);
  void adopt_owners();

  struct Entry {
    std::wstring name;
    uint64_t handle = 0;
    size_t line = 0;  // of the handle's value
  };
  struct Entries {
    ZcDbObjectId dictionary;
    std::vector<Entry> entries;
  };
  DxfReadContext& ctx_;
  std::vector<Entries> dictionaries_;
  std::vector<ZcDbObjectId> filters_;  // clip boundaries, for their inverted state
  std::vector<Read_Layout_Record> layouts_;  // for the links to their block records
  std::vector<std::pair<ZcDbObjectId, uint64_t>> owners_;  // objects and the owner handles they name
  std::vector<std::pair<ZcDbObjectId, size_t>> image_defs_;  // and the lines of their records
};

}  // namespace platform

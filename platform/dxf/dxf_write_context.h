// State of one drawing being written: the group stream, handles for the records the file
// needs and the database lacks (BLOCK/ENDBLK/SEQEND...), and the classes of kept proxies.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/dbmain.h"
#include "db/dbproxy.h"
#include "dxf/dxf_output.h"
#include "dxf/dxf_warnings.h"

struct resbuf;
class ZcDbViewport;

namespace platform {

class DxfWriteContext {
 public:
  // What the writer leaves out goes to `warnings` (null: nowhere).
  DxfWriteContext(const ZcDbDatabase* db, DxfOutput& out, DxfWarnings* warnings = nullptr);

  const ZcDbDatabase* db() const { return db_; }
  DxfOutput& out() { return out_; }
  std::wstring file;  // the drawing file written, where relative image names start

  uint64_t new_handle() { return next_handle_++; }
  uint64_t next_handle() const { return next_handle_; }
  static uint64_t handle(ZcDbObjectId id) { return id.isNull() ? 0 : id.handle().value(); }

  // Name of a symbol table record ("" for null).
  static std::wstring record_name(ZcDbObjectId id);
  // True when the layout and the block record name each other: only such a pair is written
  // as linked (a LAYOUT naming a block record that names another fails other readers).
  static bool layout_linked(ZcDbObjectId layout, ZcDbObjectId block);

  void warn(std::string reason) {
    if (warnings_) warnings_->add(0, std::move(reason));
  }

  // The handle of a kept object of the record type (SUN, IMAGEDEF_REACTOR...) that `owner`
  // owns, which the owner's record names (0 when there is none).
  uint64_t owned_record(ZcDbObjectId owner, std::wstring_view record_type);

  // The DXF name an object of a class filing itself is written under; nullptr, with a warning
  // naming it, when its class has none or has left (it is not written).
  const wchar_t* record_type_or_leave_out(const ZcDbObject* obj);
  // How many objects were left out so.
  size_t left_out() const { return left_out_; }

  // The handle, extension dictionary and owner groups that start every object.
  // (Dimension style records give their handle under 105.)
  void object_start(const char* type, const ZcDbObject* obj, uint64_t handle_override = 0, int handle_code = 5);
  // Extended data of the object (1001...).
  void xdata(const ZcDbObject* obj);
  // A result-buffer chain as groups (points as three groups, ids as handles).
  void chain(const resbuf* rb);

  // Classes written in CLASSES; their position numbers proxy records (500 + index).
  struct ClassEntry {
    ZcDbProxyClassInfo info;
    bool is_entity = false;
    bool proxy = true;  // false for the platform's own classes the file must name
    int proxy_flags = 0;  // what a program without the class may do with an instance
    int instances = 0;
  };
  std::vector<ClassEntry>& classes() { return classes_; }
  int class_number(const std::wstring& dxf_name) const;
  // Names the class in CLASSES unless it is there or has no C++ name: a class kept by
  // proxies (was_proxy) or a class of a loaded module.
  void note_class(const ZcDbProxyClassInfo& info, bool is_entity, bool was_proxy);
  // The class of an object of a loaded module's class (one the host does not name itself).
  void note_module_class(const ZcRxClass* cls, bool is_entity);
  // How many records of the type object_start began so far.
  int written(const std::string& type) const;
  // The number the viewport is written with: 1 for its layout's overall viewport, 2.. for the
  // others, each once in its layout.
  int16_t viewport_number(const ZcDbViewport* viewport);
  // The bodies of modeller data written so far, for the ACDSDATA section: the entity's handle
  // and its SAB.
  std::vector<std::pair<uint64_t, std::string>>& modeler_bodies() { return modeler_bodies_; }

 private:
  const ZcDbDatabase* db_;
  DxfOutput& out_;
  DxfWarnings* warnings_;
  uint64_t next_handle_;
  std::vector<ClassEntry> classes_;
  size_t left_out_ = 0;
  std::map<std::string, int> written_;
  std::map<ZcDbObjectId, int16_t> viewport_numbers_;
  std::vector<std::pair<uint64_t, std::string>> modeler_bodies_;
  // Kept objects by owner, made on first use.
  std::unordered_multimap<ZcDbObjectId, ZcDbObjectId> owned_;
  bool owned_ready_ = false;
};

}  // namespace platform

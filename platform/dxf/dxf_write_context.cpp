/*
 * Holds what one DXF write consults while it emits groups through DxfOutput: handles allocated
 * from the database's seed, record counts by type, the CLASSES list, viewport numbers cached per
 * layout block, and an owner-to-proxy index built on first use. object_start writes the common
 * header of each record, and chain and xdata turn result-buffer chains into groups. Objects left
 * out are counted and reported to the optional warnings sink.
 */
#include "dxf/dxf_write_context.h"

#include <algorithm>

#include "db/db_internal.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/group_text.h"
#include "db/dbviewport.h"
#include "db/layout_viewports.h"
#include "rx/rxclass.h"
#include "rx/zcadstrc.h"
#include "script/utf8.h"

namespace platform {

// Starting at least at 1 keeps 0 free, since 0 is what handle and owned_record return for "none".
DxfWriteContext::DxfWriteContext(const ZcDbDatabase* db, DxfOutput& out, DxfWarnings* warnings)
    : db_(db), out_(out), warnings_(warnings), next_handle_(std::max<uint64_t>(db->handseed().value(), 1)) {}

std::wstring DxfWriteContext::record_name(ZcDbObjectId id) {
  std::wstring name;
  ZcDbSymbolTableRecord* rec = nullptr;
  // The name is copied before close; a null id or a failed open gives "".
  if (!id.isNull() && zcdbOpenObject(rec, id, ZcDb::kForRead) == Zcad::eOk) {
    name = rec->name();
    rec->close();
  }
  return name;
}

bool DxfWriteContext::layout_linked(ZcDbObjectId layout_id, ZcDbObjectId block_id) {
  if (layout_id.isNull() || block_id.isNull() || layout_id.isErased() || block_id.isErased()) return false;
  ZcDbObjectPointer<ZcDbLayout> layout(layout_id, ZcDb::kForRead);
  ZcDbObjectPointer<ZcDbBlockTableRecord> block(block_id, ZcDb::kForRead);
  return layout.openStatus() == Zcad::eOk && block.openStatus() == Zcad::eOk &&
         layout->getBlockTableRecordId() == block_id && block->getLayoutId() == layout_id;
}

// The first call scans every object in the handle map and indexes non-erased proxy objects by
// owner; later calls only look up, so proxies added or re-owned after that first call are not
// seen. Among an owner's proxies, the first in multimap order that opens, is not erased and has
// the record name wins.
uint64_t DxfWriteContext::owned_record(ZcDbObjectId owner, std::wstring_view record_type) {
  if (!owned_ready_) {
    owned_ready_ = true;
    for (const auto& [handle, stub] : db_->data().byHandle) {
      ZcDbObjectId id(stub);
      if (stub == nullptr || stub->object == nullptr || id.isErased() || id.objectClass() == nullptr ||
          !id.objectClass()->isDerivedFrom(ZcDbProxyObject::desc()))
        continue;
      ZcDbObjectPointer<ZcDbObject> obj(id, ZcDb::kForRead);
      if (obj.openStatus() == Zcad::eOk && !obj->ownerId().isNull()) owned_.emplace(obj->ownerId(), id);
    }
  }
  const auto [begin, end] = owned_.equal_range(owner);
  for (auto it = begin; it != end; ++it) {
    ZcDbObjectPointer<ZcDbProxyObject> proxy(it->second, ZcDb::kForRead);
    if (proxy.openStatus() == Zcad::eOk && !it->second.isErased() && proxy->classInfo().recordName == record_type)
      return handle(it->second);
  }
  return 0;
}

// The order written is 0/type, then the handle (override when nonzero, under handle_code), then
// the reactor block, the extension dictionary block and 330 owner. The braces around reactors
// appear only if at least one reactor survives the filter. A null owner writes handle 0.
void DxfWriteContext::object_start(const char* type, const ZcDbObject* obj, uint64_t handle_override,
                                   int handle_code) {
  ++written_[type];
  out_.raw(0, type);
  out_.handle(handle_code, handle_override ? handle_override : handle(obj->objectId()));
  const ZcDbObjectIdArray reactors = obj->getPersistentReactors();
  bool any = false;
  for (const ZcDbObjectId& id : reactors) {
    // Only objects of this drawing; one the file does not write is dropped with the other
    // links to it.
    if (id.database() != db_ || id.isErased() || id.objectClass() == nullptr) continue;
    if (!any) out_.raw(102, "{ACAD_REACTORS");
    any = true;
    out_.handle(330, handle(id));
  }
  if (any) out_.raw(102, "}");
  if (!obj->extensionDictionary().isNull()) {
    out_.raw(102, "{ACAD_XDICTIONARY");
    out_.handle(360, handle(obj->extensionDictionary()));
    out_.raw(102, "}");
  }
  out_.handle(330, handle(obj->ownerId()));
}

void DxfWriteContext::xdata(const ZcDbObject* obj) {
  resbuf* rb = obj->xData();
  if (rb) {
    chain(rb);
    // xData hands back a chain that is released here once written.
    zcutRelRb(rb);
  }
}

// Bools are written as integers, ids are turned into their handles, a null binary buffer becomes
// an empty chunk, and handle strings go out as text without caret encoding.
void DxfWriteContext::chain(const resbuf* rb) {
  for (; rb; rb = rb->rbnext) {
    const int code = rb->restype;
    switch (zcutGroupCodeType(code)) {
      case kRbPoint:
        out_.point(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        break;
      case kRbReal:
        out_.real(code, rb->resval.rreal);
        break;
      case kRbShort:
      case kRbBool:
        out_.integer(code, rb->resval.rint);
        break;
      case kRbLong:
        out_.integer(code, rb->resval.rlong);
        break;
      case kRbInt64:
        out_.integer(code, rb->resval.mnInt64);
        break;
      case kRbObjectId: {
        ZcDbObjectId id;
        id.setFromOldId(rb->resval.rlname[0]);
        out_.handle(code, handle(id));
        break;
      }
      case kRbBinary:
        out_.binary(code, std::string_view(rb->resval.rbinary.buf ? rb->resval.rbinary.buf : "",
                                           rb->resval.rbinary.buf ? size_t(rb->resval.rbinary.clen) : 0));
        break;
      case kRbString:
        // Control characters and carets in caret notation, as the reader takes them.
        out_.raw(code, Caret_Encoded(rb->resval.rstring ? rb->resval.rstring : L""));
        break;
      case kRbHandle:
        out_.text(code, rb->resval.rstring ? rb->resval.rstring : L"");
        break;
      case kRbNone:
        break;
    }
  }
}

// A linear search: the first noted class is 500, the third is 502. A result of 0 means absent, and
// note_class relies on that.
int DxfWriteContext::class_number(const std::wstring& dxf_name) const {
  for (size_t i = 0; i < classes_.size(); ++i)
    if (classes_[i].info.dxfName == dxf_name) return static_cast<int>(500 + i);
  return 0;
}

void DxfWriteContext::note_class(const ZcDbProxyClassInfo& info, bool is_entity, bool was_proxy) {
  // A later note of the same DXF name is ignored, so the first note's entity and proxy flags
  // stand.
  if (info.className.empty() || class_number(info.dxfName)) return;
  classes_.push_back({info, is_entity, was_proxy, info.proxyFlags});
}

void DxfWriteContext::note_module_class(const ZcRxClass* cls, bool is_entity) {
  if (cls == nullptr || *cls->dxfName() == 0 || std::wstring_view(cls->appName()) == L"AutoCAD") return;
  note_class({cls->dxfName(), cls->dxfName(), cls->name(), cls->appName(), cls->proxyFlags()}, is_entity, false);
}

const wchar_t* DxfWriteContext::record_type_or_leave_out(const ZcDbObject* obj) {
  const ZcRxClass* cls = obj->isA();
  if (cls != nullptr && *cls->dxfName() != 0) return cls->dxfName();
  ++left_out_;
  const std::string handle_text = Handle_Text(handle(obj->objectId()));
  warn((cls == nullptr ? "an object of a class no longer loaded"
                       : "an object of class " + To_Utf8(cls->name()) + ", which has no DXF name") +
       " (handle " + handle_text + "); left out");
  return nullptr;
}

int DxfWriteContext::written(const std::string& type) const {
  const auto it = written_.find(type);
  return it == written_.end() ? 0 : it->second;
}

// On a miss, every viewport of the owner block is numbered at once, so the layout's other
// viewports hit the cache later. If this viewport is still not found, its own number is used,
// raised to at least 2: 0 or 1 become 2.
int16_t DxfWriteContext::viewport_number(const ZcDbViewport* viewport) {
  auto found = viewport_numbers_.find(viewport->objectId());
  if (found != viewport_numbers_.end()) return found->second;
  ZcDbObjectPointer<ZcDbBlockTableRecord> block(viewport->ownerId(), ZcDb::kForRead);
  if (block.openStatus() == Zcad::eOk)
    for (const auto& [id, number] : Viewport_Numbers(block.object())) viewport_numbers_[id] = number;
  found = viewport_numbers_.find(viewport->objectId());
  return found != viewport_numbers_.end() ? found->second : std::max<int16_t>(viewport->number(), 2);
}

}  // namespace platform

#include "dxf/dxf_read_context.h"

#include "db/db_loader.h"
#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "db/group_text.h"
#include "dxf/dxf_enums.h"
#include "dxf/dxf_output.h"
#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "rx/rxregistry.h"
#include "rx/zcadstrc.h"
#include "script/utf8.h"

namespace platform {

void DxfReadContext::set_version(std::string_view v) {
  version_ = std::string(v.substr(0, 6));
  text_.set_version(version_);
}

ZcDbObjectId DxfReadContext::id_of(uint64_t handle) {
  if (handle == 0) return ZcDbObjectId::kNull;
  ZcDbObjectId id;
  db_->getZcDbObjectId(id, true, ZcDbHandle(handle));
  return id;
}

Zcad::ErrorStatus DxfReadContext::add(ZcDbObject* obj, uint64_t handle, ZcDbObjectId& id) {
  if (handle != 0) {
    Zcad::ErrorStatus es = Db_Add_Object_With_Handle(db_, obj, ZcDbHandle(handle), id);
    if (es == Zcad::eOk) return es;
    warn("handle " + Handle_Text(handle) + " is used twice; the later object gets a new one");
  }
  return db_->addZcDbObject(id, obj);
}

ZcDbObjectId DxfReadContext::symbol(std::unordered_map<std::string, ZcDbObjectId>& cache,
                                    ZcDbObjectId table_id, std::string_view raw_name, ZcDbSymbolTableRecord* (*make)(),
                                    bool* made) {
  std::string key(raw_name);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  ZcDbObjectId id;
  std::wstring name = wide(raw_name);
  ZcDbSymbolTable* table = nullptr;
  if (!name.empty() && zcdbOpenObject(table, table_id, ZcDb::kForRead) == Zcad::eOk) {
    if (table->getAt(name.c_str(), id) != Zcad::eOk && make && table->upgradeOpen() == Zcad::eOk) {
      ZcDbSymbolTableRecord* record = make();
      if (Db_Set_Name_As_Read(record, name.c_str()) == Zcad::eOk && table->add(id, record) == Zcad::eOk) {
        record->close();
        if (made) *made = true;
      } else {
        delete record;
        id = ZcDbObjectId::kNull;
      }
    }
    table->close();
  }
  cache.emplace(std::move(key), id);
  return id;
}

ZcDbObjectId DxfReadContext::layer(std::string_view raw_name) {
  return symbol(layers_, db_->layerTableId(), raw_name, [] { return static_cast<ZcDbSymbolTableRecord*>(new ZcDbLayerTableRecord()); });
}
ZcDbObjectId DxfReadContext::linetype(std::string_view raw_name) {
  return symbol(linetypes_, db_->linetypeTableId(), raw_name, nullptr);
}
ZcDbObjectId DxfReadContext::text_style(std::string_view raw_name) {
  return symbol(styles_, db_->textStyleTableId(), raw_name, nullptr);
}
ZcDbObjectId DxfReadContext::block(std::string_view raw_name) {
  bool made = false;
  const ZcDbObjectId id = symbol(blocks_, db_->blockTableId(), raw_name, [] {
    return static_cast<ZcDbSymbolTableRecord*>(new ZcDbBlockTableRecord());
  }, &made);
  if (made) undefined_blocks_.emplace(id, std::make_pair(record_line, std::string(raw_name)));
  return id;
}

void DxfReadContext::finish_blocks() {
  for (const auto& [id, where] : undefined_blocks_)
    warn(where.first, "block '" + To_Utf8(wide(where.second)) + "' is referenced but not defined; an empty definition stands");
  undefined_blocks_.clear();
}

void DxfReadContext::negative_radius(size_t line, std::string what) {
  if (negative_radii_++ == 0) first_negative_line_ = line, first_negative_ = std::move(what);
}

void DxfReadContext::finish_negative_radii() {
  if (negative_radii_ == 0) return;
  std::string text = first_negative_ + "; drawn with its magnitude, the sign kept";
  if (negative_radii_ > 1)
    text += " (" + std::to_string(negative_radii_ - 1) + " more circles or arcs of a negative radius alike)";
  warn(first_negative_line_, std::move(text));
  negative_radii_ = 0;
}

ZcRxClass* DxfReadContext::custom_class(std::string_view record_type) {
  std::string key(record_type);
  auto found = custom_classes_.find(key);
  if (found != custom_classes_.end()) return found->second;
  ZcRxClass* match = nullptr;
  const std::wstring name = wide(record_type);
  std::unique_ptr<ZcRxDictionaryIterator> it(zcrxClassDictionary->newIterator());
  for (; !it->done(); it->next()) {
    auto* cls = ZcRxClass::cast(it->object());
    if (cls && cls->hasConstructor() && name == cls->dxfName() && std::wstring_view(cls->appName()) != L"AutoCAD" &&
        cls->isDerivedFrom(ZcDbObject::desc())) {
      match = cls;
      break;
    }
  }
  custom_classes_.emplace(std::move(key), match);
  return match;
}

const DxfClassInfo* DxfReadContext::class_named(std::wstring_view dxf_name) const {
  for (const DxfClassInfo& c : classes_)
    if (c.dxf_name == dxf_name) return &c;
  return nullptr;
}

const DxfClassInfo* DxfReadContext::class_by_number(int number) const {
  if (number < 500 || static_cast<size_t>(number - 500) >= classes_.size()) return nullptr;
  return &classes_[static_cast<size_t>(number - 500)];
}

resbuf* DxfReadContext::to_chain(DxfSpan groups) {
  resbuf head{};
  resbuf* tail = &head;
  try {
    fill_chain(groups, tail);
  } catch (...) {
    zcutRelRb(head.rbnext);  // out of memory: nothing of the chain is kept
    throw;
  }
  return head.rbnext;
}

void DxfReadContext::fill_chain(DxfSpan groups, resbuf* tail) {
  for (const DxfGroup* g = groups.begin(); g != groups.end(); ++g) {
    if (g->code > 32767) continue;
    const ZcRbValueKind kind = zcutGroupCodeType(g->code);
    resbuf* rb = zcutNewRb(g->code);
    if (!rb) break;
    tail->rbnext = rb;
    tail = rb;
    switch (kind) {
      case kRbPoint: {
        // One resbuf; the file has y and z as code + 10 and code + 20 (z may be missing).
        rb->resval.rpoint[0] = g->to_double();
        const DxfGroup* y = g + 1;
        if (y != groups.end() && y->code == g->code + 10) {
          rb->resval.rpoint[1] = y->to_double();
          g = y;
          const DxfGroup* z = g + 1;
          if (z != groups.end() && z->code == y->code + 10) {
            rb->resval.rpoint[2] = z->to_double();
            g = z;
          }
        }
        break;
      }
      case kRbReal:
        rb->resval.rreal = g->to_double();
        break;
      case kRbShort:
      case kRbBool:
        rb->resval.rint = static_cast<short>(g->to_int());
        break;
      case kRbLong:
        rb->resval.rlong = g->to_int();
        break;
      case kRbInt64:
        rb->resval.mnInt64 = g->to_int64();
        break;
      case kRbObjectId: {
        ZcDbObjectId id = id_of(g->trimmed().empty() ? 0 : g->to_handle());
        rb->resval.rlname[0] = id.asOldId();
        rb->resval.rlname[1] = 0;
        break;
      }
      case kRbBinary: {
        std::string bytes;
        std::string_view hex = g->trimmed();
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
          auto nibble = [](char c) {
            return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
          };
          bytes += static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1]));
        }
        rb->resval.rbinary.clen = static_cast<short>(std::min<size_t>(bytes.size(), 32767));
        rb->resval.rbinary.buf = new char[bytes.size() ? bytes.size() : 1];
        std::copy(bytes.begin(), bytes.begin() + rb->resval.rbinary.clen, rb->resval.rbinary.buf);
        break;
      }
      case kRbString: {
        // A text's control characters and carets are in caret notation in the file.
        const std::wstring s = Caret_Decoded(wide(g->value));
        zcutNewString(s.c_str(), rb->resval.rstring);
        break;
      }
      case kRbHandle: {
        const std::wstring s = wide(g->value);
        zcutNewString(s.c_str(), rb->resval.rstring);
        break;
      }
      case kRbNone:
        break;
    }
  }
}

}  // namespace platform

namespace platform {

namespace {

// Kinds whose own groups use none of the common codes: a common group a writer put among them
// (a LINE's "6 DASHED" after "100 AcDbLine") is read where it stands.
bool Own_Groups_Leave_Common_Codes(std::string_view type) {
  static constexpr std::string_view kKinds[] = {"LINE",   "POINT",  "CIRCLE",    "ARC",    "ELLIPSE", "LWPOLYLINE",
                                                "POLYLINE", "VERTEX", "SPLINE",  "SOLID",  "TRACE",   "3DFACE",
                                                "TEXT",   "ATTRIB", "ATTDEF",    "INSERT", "XLINE",   "RAY",
                                                "LEADER", "MLINE",  "DIMENSION", "HATCH",  "IMAGE",   "WIPEOUT",
                                                "VIEWPORT"};
  for (std::string_view kind : kKinds)
    if (kind == type) return true;
  return false;
}

// The common group of the code: in the AcDbEntity part, else (for kinds that allow it) anywhere
// before an embedded object.
class Common_Groups {
 public:
  explicit Common_Groups(const DxfRecord& record)
      : entity_(record.subclass("AcDbEntity")),
        anywhere_(record.has_subclass_markers() && Own_Groups_Leave_Common_Codes(record.type)) {
    if (anywhere_) rest_ = record.all();
  }
  const DxfGroup* find(int code) const {
    if (const DxfGroup* g = entity_.find(code)) return g;
    for (const DxfGroup& g : rest_) {
      if (g.code == 101) break;
      if (g.code == code) return &g;
    }
    return nullptr;
  }

 private:
  DxfSpan entity_, rest_;
  bool anywhere_;
};

}  // namespace

void DxfReadContext::read_entity_common(const DxfRecord& record, ZcDbEntity* ent) {
  const Common_Groups s(record);
  const DxfGroup* layer_group = s.find(8);
  if (layer_group) {
    ZcDbObjectId id = layer(layer_group->value);
    if (!id.isNull()) ent->setLayer(id, false);
  }
  if (const DxfGroup* g = s.find(6)) {
    ZcDbObjectId id = linetype(g->value);
    if (!id.isNull()) ent->setLinetype(id, false);
  }
  if (const DxfGroup* g = s.find(420)) {
    const int32_t rgb = g->to_int();
    ZcCmColor color;
    color.setRGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
    ent->setColor(color, false);
  } else if (const DxfGroup* c = s.find(62)) {
    const int index = std::abs(Dxf_Enum_Value(*c, -256, 256, 256));
    ent->setColorIndex(static_cast<uint16_t>(index), false);
  }
  if (const DxfGroup* g = s.find(370)) ent->setLineWeight(Dxf_Line_Weight(*g, ZcDb::kLnWtByLayer), false);
  if (const DxfGroup* g = s.find(48)) ent->setLinetypeScale(g->to_double(), false);
  if (const DxfGroup* g = s.find(60)) ent->setVisibility(g->to_int() ? ZcDb::kInvisible : ZcDb::kVisible, false);
}

void DxfReadContext::read_object_common(const DxfRecord& record, ZcDbObject* obj) {
  // "102 {ACAD_REACTORS": the object's persistent reactors.
  bool reactors = false;
  for (const DxfGroup& g : record.app_groups) {
    if (g.code == 102) reactors = g.trimmed() == "{ACAD_REACTORS";
    else if (reactors && g.code == 330 && !g.trimmed().empty()) obj->addPersistentReactor(id_of(g.to_handle()));
  }
  if (record.xdictionary != 0) {
    // Linked under the file's handle; the dictionary record usually comes later in OBJECTS.
    const ZcDbObjectId dict = id_of(record.xdictionary);
    if (dict.isNull() || xdict_owners_.count(record.xdictionary) ||
        Db_Set_Extension_Dictionary(obj, dict) != Zcad::eOk)
      warn(record.line, "extension dictionary " + Handle_Text(record.xdictionary) + " names no dictionary or is shared; dropped");
    else
      xdict_owners_[record.xdictionary] = {obj->objectId(), record.line};
  }
  DxfSpan xdata = record.xdata();
  if (!xdata.empty()) {
    resbuf* chain = to_chain(xdata);
    if (chain) {
      obj->setXData(chain);
      zcutRelRb(chain);
    }
  }
}

void DxfReadContext::finish_extension_dictionaries() {
  for (const auto& [handle, xdict] : xdict_owners_) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, xdict.owner, ZcDb::kForWrite) != Zcad::eOk) continue;
    ZcDbObjectId dict = id_of(handle);
    if (dict.objectClass() == nullptr) {
      // The file lacks the dictionary record: an empty one stands under its handle.
      auto* made = new ZcDbDictionary();
      made->setTreatElementsAsHard(true);
      ZcDbObjectId added;
      if (Db_Add_Object_With_Handle(db_, made, ZcDbHandle(handle), added) == Zcad::eOk)
        made->close();
      else
        delete made;
    }
    if (Db_Set_Extension_Dictionary(owner, dict) != Zcad::eOk) {
      warn(xdict.line, "extension dictionary " + Handle_Text(handle) + " is no dictionary; dropped");
      Db_Set_Extension_Dictionary(owner, ZcDbObjectId::kNull);
    }
    owner->close();
  }
  xdict_owners_.clear();
}

}  // namespace platform

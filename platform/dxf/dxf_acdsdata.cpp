#include "dxf/dxf_acdsdata.h"

#include "db/acis_convert.h"
#include "db/raw_record_extents.h"
#include "db/unkept_bodies.h"
#include "dxf/dxf_read_proxy.h"
#include "dxf/dxf_write_context.h"
#include "script/utf8.h"

namespace platform {

void DxfAcdsdataReader::record(const DxfRecord& record) {
  if (record.type != "ACDSRECORD") return;
  // Parts: "2 AcDbDs::ID ... 320 handle", "2 ASM_Data ... 94 size, 310 chunks".
  std::string_view part;
  uint64_t handle = 0;
  std::string sab;
  bool data = false;
  for (const DxfGroup& g : record.groups) {
    if (g.code == 2) part = g.trimmed();
    else if (g.code == 320 && part == "AcDbDs::ID") handle = g.to_handle();
    else if (g.code == 310 && part == "ASM_Data") sab += Hex_Bytes(g.trimmed()), data = true;
  }
  if (!data) return;  // thumbnails and other data are not kept
  bodies_.emplace_back(handle, std::move(sab));
  lines_.push_back(record.line);
}

void DxfAcdsdataReader::finish() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    auto& [handle, sab] = bodies_[i];
    ZcDbObjectId id;
    ZcDbProxyEntity* entity = nullptr;
    if (handle != 0 && ctx_.db()->getZcDbObjectId(id, false, ZcDbHandle(handle)) == Zcad::eOk && !id.isNull() &&
        zcdbOpenObject(entity, id, ZcDb::kForWrite) == Zcad::eOk) {
      const bool body = entity->isModelerGeometry();
      if (body) entity->setModelerData(std::move(sab));
      entity->close();
      if (body) continue;
    }
    ctx_.warn(lines_[i], "ACDSDATA: modeller data for handle " + Handle_Text(handle) +
                             ", which names no 3DSOLID, REGION, BODY or surface; dropped");
  }
  bodies_.clear();
  lines_.clear();
}

bool Write_Modeler_Groups(DxfWriteContext& ctx, const ZcDbProxyEntity* entity) {
  if (!entity->isModelerGeometry()) return false;
  const uint64_t handle = DxfWriteContext::handle(entity->objectId());
  std::string sab = entity->modelerData();
  if (sab.empty()) {
    const std::string sat = Modeler_Sat_Text(entity->rawGroups());
    if (sat.empty()) return false;
    std::string error;
    if (!Sat_To_Sab(sat, sab, error)) {
      const std::string kind = To_Utf8(entity->classInfo().recordName);
      ctx.warn(Unkept_Body_Text(kind + " " + Handle_Text(handle), error));
      Note_Unkept_Body(kind, error, sat);
      return false;
    }
  }
  // The SAT text (groups 1 and 3 of the modeller subclass) stays out of the record.
  DxfOutput& out = ctx.out();
  bool modeler = false;
  for (const ZcDbRawGroup& g : entity->rawGroups()) {
    if (g.code == 100) modeler = g.value == "AcDbModelerGeometry";
    if (modeler && (g.code == 1 || g.code == 3)) continue;
    out.raw(g.code, g.value);
  }
  ctx.modeler_bodies().emplace_back(handle, std::move(sab));
  return true;
}

namespace {

// The schema of modeller data and those of the attributes its records name (by number).
void Schemas(DxfOutput& out) {
  auto attribute = [&](int schema, const char* owner, int number, const char* name, int type, int flag_code) {
    out.raw(101, "ACDSRECORD");
    if (owner) out.raw(1, owner);
    else out.integer(95, schema);
    out.integer(90, number);
    out.raw(2, name);
    out.integer(280, type);
    out.integer(flag_code, 1);
  };
  out.raw(0, "ACDSSCHEMA");
  out.integer(90, 0);
  out.raw(1, "AcDb3DSolid_ASM_Data");
  out.raw(2, "AcDbDs::ID");
  out.integer(280, 10);
  out.integer(91, 8);
  out.raw(2, "ASM_Data");
  out.integer(280, 15);
  out.integer(91, 0);
  attribute(0, nullptr, 1, "AcDbDs::TreatedAsObjectData", 1, 291);
  attribute(0, nullptr, 2, "AcDbDs::Legacy", 1, 291);
  attribute(0, "AcDbDs::ID", 3, "AcDs:Indexable", 1, 291);
  attribute(0, "AcDbDs::ID", 4, "AcDbDs::HandleAttribute", 7, 282);
  const struct {
    const char* schema;
    const char* name;
    int type;
  } attributes[] = {
      {"AcDbDs::TreatedAsObjectDataSchema", "AcDbDs::TreatedAsObjectData", 1},
      {"AcDbDs::LegacySchema", "AcDbDs::Legacy", 1},
      {"AcDbDs::IndexedPropertySchema", "AcDs:Indexable", 1},
      {"AcDbDs::HandleAttributeSchema", "AcDbDs::HandleAttribute", 7},
  };
  int number = 1;
  for (const auto& a : attributes) {
    out.raw(0, "ACDSSCHEMA");
    out.integer(90, number++);
    out.raw(1, a.schema);
    out.raw(2, a.name);
    out.integer(280, a.type);
    const bool handle = a.type == 7;
    out.integer(91, handle ? 1 : 0);
    if (handle) out.integer(284, 1);
  }
}

}  // namespace

void Write_Acdsdata(DxfOutput& out, const std::vector<std::pair<uint64_t, std::string>>& bodies) {
  if (bodies.empty()) return;
  out.raw(0, "SECTION");
  out.raw(2, "ACDSDATA");
  out.integer(70, 2);
  out.integer(71, 2);
  Schemas(out);
  for (const auto& [handle, sab] : bodies) {
    out.raw(0, "ACDSRECORD");
    out.integer(90, 0);
    out.raw(2, "AcDbDs::ID");
    out.integer(280, 10);
    out.raw(320, Handle_Text(handle));
    out.raw(2, "ASM_Data");
    out.integer(280, 15);
    out.integer(94, static_cast<int64_t>(sab.size()));
    out.binary(310, sab);
  }
  out.raw(0, "ENDSEC");
}

}  // namespace platform

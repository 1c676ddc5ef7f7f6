/*
 * Turns DXF entity records into leaders, multilines, xlines or rays, 3D faces and polyface meshes.
 * Each reader merges the record's subclass groups into one span and reads values by group code,
 * using defaults when a group is missing. Points are read from one group plus the groups at
 * code+10 and code+20 that directly follow it. Readers build the entity in a unique_ptr and
 * release it to the caller. Read_Polyface_Vertex instead adds a vertex or face record to a mesh
 * made earlier by Read_Polyface_Mesh.
 */
#include "dxf/dxf_read_kinds.h"

#include <memory>

#include "db/dbface.h"
#include "db/dbleader.h"
#include "db/dbmline.h"
#include "db/dbpolyface.h"
#include "db/dbsymtb.h"
#include "db/dbxline.h"
#include "dxf/dxf_read_annotations.h"

namespace platform {

namespace {

// y is read only when the very next group has code+10, and z only after a y. So 10,20,30 gives a
// full point, while 10 followed by 30 gives (x,0,0).
ZcGePoint3d Group_Point(const DxfGroup* g, const DxfGroup* end) {
  ZcGePoint3d p(g->to_double(), 0, 0);
  if (g + 1 != end && g[1].code == g->code + 10) {
    p.y = g[1].to_double();
    if (g + 2 != end && g[2].code == g->code + 20) p.z = g[2].to_double();
  }
  return p;
}

// Uses the first group with the code, or the fallback when there is none.
ZcGePoint3d Span_Point(DxfSpan s, int code, const ZcGePoint3d& fallback = ZcGePoint3d()) {
  const DxfGroup* g = s.find(code);
  return g ? Group_Point(g, s.end()) : fallback;
}

// A zero-length result, whether read or missing, becomes the fallback, so a normal or direction is
// never zero.
ZcGeVector3d Span_Vector(DxfSpan s, int code, const ZcGeVector3d& fallback) {
  const ZcGePoint3d p = Span_Point(s, code, ZcGePoint3d(fallback.x, fallback.y, fallback.z));
  const ZcGeVector3d v(p.x, p.y, p.z);
  return v.isZeroLength() ? fallback : v;
}

}  // namespace

ZcDbEntity* Read_Leader(DxfReadContext& ctx, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  auto e = std::make_unique<ZcDbLeader>();
  for (const DxfGroup* g = s.begin(); g != s.end(); ++g)
    if (g->code == 10) e->appendVertex(Group_Point(g, s.end()));
  if (s.integer(71, 1) == 0) e->disableArrowHead();
  if (s.integer(72, 0) == 1) e->setToSplineLeader();
  e->setNormal(Span_Vector(s, 210, ZcGeVector3d(0, 0, 1)));
  e->setDimensionStyle(Named_Dim_Style(ctx, s));
  if (s.handle(340)) e->attachAnnotation(ctx.id_of(s.handle(340)));
  ZcDbLeader::Hook_Line hook;
  hook.on = s.integer(75, 0) != 0;
  hook.pointsBack = s.integer(74, 0) == 1;
  hook.horizontal = Span_Vector(s, 211, ZcGeVector3d(1, 0, 0));
  hook.textHeight = s.real(40);
  hook.textWidth = s.real(41);
  const int anno = s.integer(73, 3);
  // A type outside 0..3 becomes 3, the same as when group 73 is missing.
  e->setHookLine(static_cast<ZcDbLeader::AnnoType>(anno >= 0 && anno <= 3 ? anno : 3), hook);
  return e.release();
}

ZcDbEntity* Read_Mline(DxfReadContext& ctx, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  auto e = std::make_unique<ZcDbMline>();
  e->setStyleName(ctx.wide(s.str(2, "STANDARD")).c_str());
  if (s.handle(340)) e->setStyle(ctx.id_of(s.handle(340)));
  e->setScale(s.real(40, 1));
  const int just = s.integer(70, 0);
  e->setJustification(static_cast<Mline::MlineJustification>(just >= 0 && just <= 2 ? just : 0));
  e->setFlags(s.integer(71, 1));
  e->setNormal(Span_Vector(s, 210, ZcGeVector3d(0, 0, 1)));
  // Per vertex: 11 position, 12 direction, 13 miter, then per element 74 + 41s, 75 + 42s.
  ZcDbMline::Vertex v;
  // Groups 12, 13, 74 and 75 that come before the first 11 are ignored; `list` is where the
  // following 41 or 42 values go.
  bool open = false;
  std::vector<double>* list = nullptr;
  for (const DxfGroup* g = s.begin(); g != s.end(); ++g) {
    switch (g->code) {
      case 11:
        // A vertex is complete only when the next 11 starts, so the last vertex is appended after
        // the loop.
        if (open) e->appendVertexData(v);
        v = ZcDbMline::Vertex();
        v.position = Group_Point(g, s.end());
        open = true;
        break;
      case 12: if (open) v.direction = Group_Point(g, s.end()) - ZcGePoint3d::kOrigin; break;
      case 13: if (open) v.miter = Group_Point(g, s.end()) - ZcGePoint3d::kOrigin; break;
      case 74: if (open) v.elementParams.emplace_back(), list = &v.elementParams.back(); break;
      case 75: if (open) v.fillParams.emplace_back(), list = &v.fillParams.back(); break;
      case 41:
      case 42:
        if (open && list) list->push_back(g->to_double());
        break;
      default: break;
    }
  }
  if (open) e->appendVertexData(v);
  return e.release();
}

ZcDbEntity* Read_Xline(DxfReadContext&, const DxfRecord& r) {
  // RAY and XLINE share groups 10 and 11; only the class made differs.
  const bool ray = r.type == "RAY";
  DxfSpan s = r.merged_subclasses();
  std::unique_ptr<ZcDbXline> e(ray ? new ZcDbRay() : new ZcDbXline());
  e->setBasePoint(Span_Point(s, 10));
  e->setUnitDir(Span_Vector(s, 11, ZcGeVector3d(1, 0, 0)));
  return e.release();
}

ZcDbEntity* Read_Face(DxfReadContext&, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  const ZcGePoint3d p2 = Span_Point(s, 12);
  // Bits 1, 2, 4 and 8 of group 70 mark edges 1 to 4 invisible, so each visibility flag is the bit
  // negated.
  const int hidden = s.integer(70, 0);
  // Without a 13 the fourth corner repeats the third, which gives a triangle.
  return new ZcDbFace(Span_Point(s, 10), Span_Point(s, 11), p2, Span_Point(s, 13, p2), !(hidden & 1), !(hidden & 2), !(hidden & 4),
                      !(hidden & 8));
}

ZcDbEntity* Read_Polyface_Mesh(DxfReadContext&, const DxfRecord&) { return new ZcDbPolyFaceMesh(); }

// Returns false only when the complex entity is not a polyface mesh; a vertex matching neither
// flag is accepted and ignored.
bool Read_Polyface_Vertex(ZcDbEntity* complex, const DxfRecord& record) {
  auto* mesh = ZcDbPolyFaceMesh::cast(complex);
  if (mesh == nullptr) return false;
  DxfSpan s = record.all();
  const int flags = s.integer(70, 0);
  // Bit 64 marks a position and bit 128 a face whose 71–74 are vertex numbers narrowed to int16.
  // When both bits are set, the record is read as a position.
  if (flags & 64) {
    mesh->appendVertex(Span_Point(s, 10));
  } else if (flags & 128) {
    auto corner = [&](int code) { return static_cast<int16_t>(s.integer(code, 0)); };
    mesh->appendFaceRecord(corner(71), corner(72), corner(73), corner(74));
  }
  return true;
}

}  // namespace platform

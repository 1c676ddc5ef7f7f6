/*
 * Turns each entity record of a drawing file into a database entity and files it under a block
 * record. DxfEntityReader::record dispatches by record type. VERTEX, ATTRIB and SEQEND go to the
 * block reference or polyline kept open from the INSERT or POLYLINE before them. MTEXT goes
 * through mtext for its column data. Any other type uses its reader from Entity_Readers, then a
 * class a module registered for that name, and otherwise becomes a raw proxy. append reads the
 * common data, finds the owner, keeps that block record open for write across consecutive
 * entities, adds the entity under its file handle and closes it unless it must still take vertices
 * or attributes; end_complex, set_block and finish close what stays open.
 */
#include "dxf/dxf_read_entities.h"

#include <memory>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include "db/dbents.h"
#include "db/dbpoint.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/layout_viewports.h"
#include "dxf/dxf_filer.h"
#include "dxf/dxf_mtext.h"
#include "dxf/dxf_output.h"
#include "dxf/dxf_read_annotations.h"
#include "dxf/dxf_read_kinds.h"
#include "dxf/dxf_read_proxy.h"
#include "rx/rxclass.h"

namespace platform {

namespace {

// Multiplier from the file's degrees to radians: 90 * kDegree is about 1.5708.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Only the x group (code) decides whether the point is there; y and z come from code + 10 and code
// + 20, so group 10 pairs with 20 and 30. When x is absent the whole fallback stands, even if y or
// z are present.
ZcGePoint3d Point(DxfSpan s, int code, const ZcGePoint3d& fallback = ZcGePoint3d(0, 0, 0)) {
  const DxfGroup* x = s.find(code);
  if (!x) return fallback;
  return ZcGePoint3d(x->to_double(), s.real(code + 10), s.real(code + 20));
}

// Extrusion direction from groups 210/220/230, with z read as 1 when 230 is absent. A missing or
// zero-length vector gives world Z; any other is normalised, so (0,0,5) becomes (0,0,1).
ZcGeVector3d Normal(DxfSpan s) {
  const DxfGroup* x = s.find(210);
  if (!x) return ZcGeVector3d(0, 0, 1);
  ZcGeVector3d n(x->to_double(), s.real(220), s.real(230, 1));
  if (n.isZeroLength()) return ZcGeVector3d(0, 0, 1);
  return n.normal();
}

// Exact comparison: true only for a normal along positive Z, which after Normal means exactly
// (0,0,1).
bool Is_Z(const ZcGeVector3d& n) { return n.x == 0 && n.y == 0 && n.z > 0; }

// Object coordinates (the plane of the normal) to world coordinates.
ZcGePoint3d To_World(const ZcGePoint3d& p, const ZcGeVector3d& normal) {
  // World Z needs no transform and keeps the point bit for bit; any other normal goes through the
  // plane-to-world matrix of that normal.
  return Is_Z(normal) ? p : ZcGeMatrix3d::planeToWorld(normal) * p;
}

// Builds "<type> <handle>: <what> (group <code>) is missing; <stands> stands". The handle part
// appears only when the record has a nonzero group 5.
void Warn_Missing(DxfReadContext& ctx, const DxfRecord& r, const char* what, int code, const char* stands) {
  const uint64_t handle = r.all().handle(5);
  // Appended piece by piece: "literal" + a temporary string draws a false -Wrestrict from GCC 12.
  std::string message(r.type);
  if (handle) message.append(" ").append(Handle_Text(handle));
  message.append(": ").append(what).append(" (group ").append(std::to_string(code)).append(") is missing; ");
  // The one-argument warn files the warning under the line of the record being read.
  ctx.warn(message.append(stands).append(" stands"));
}

// A point that gives the entity its place: when the record lacks it, `fallback` stands with a
// warning naming the entity.
ZcGePoint3d Required_Point(DxfReadContext& ctx, const DxfRecord& r, DxfSpan s, int code, const char* what,
                           const ZcGePoint3d& fallback = ZcGePoint3d(0, 0, 0)) {
  // Presence of the code group alone decides; when it is missing the fallback is printed for the
  // warning and returned.
  if (s.has(code)) return Point(s, code);
  char stands[96];
  // %g keeps the text short: a fallback of (1,0,0) prints as "1,0,0"; snprintf truncates rather
  // than overruns the 96 bytes.
  std::snprintf(stands, sizeof stands, "%g,%g,%g", fallback.x, fallback.y, fallback.z);
  Warn_Missing(ctx, r, what, code, stands);
  return fallback;
}

// One that gives the entity its shape likewise.
double Required_Real(DxfReadContext& ctx, const DxfRecord& r, DxfSpan s, int code, const char* what) {
  // A missing value reads as 0 with a warning, so an arc without 50 and 51 gets both angles 0.
  if (s.has(code)) return s.real(code);
  Warn_Missing(ctx, r, what, code, "0");
  return 0;
}

// Start and end points are taken as world coordinates, with no To_World, unlike the centre of a
// circle or arc.
ZcDbEntity* Read_Line(DxfReadContext& ctx, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  auto e = std::make_unique<ZcDbLine>();
  e->setStartPoint(Required_Point(ctx, r, s, 10, "start point"));
  e->setEndPoint(Required_Point(ctx, r, s, 11, "end point"));
  e->setThickness(s.real(39));
  e->setNormal(Normal(s));
  return e.release();
}

// The radius of group 40 as the file gives it. A negative one draws with its magnitude (the
// sign stays for the file; one warning for the drawing); one that is missing, 0 or not finite
// stands as 0 (the entity draws nothing but stays, as other programs keep it) with a warning.
double Radius(DxfReadContext& ctx, DxfSpan s, const char* kind) {
  // Traced cases: -2.5 records a negative radius and returns -2.5; 0 warns that it draws nothing;
  // a missing group warns at the record line; a non-finite value warns with the file's text. Each
  // case other than a finite nonzero value returns 0.
  const DxfGroup* g = s.find(40);
  const double r = g ? g->to_double() : 0;
  const std::string what = std::string(kind) + " radius of group 40 is ";
  // A negative r implies group 40 exists, since a missing one reads as 0, so dereferencing g is
  // sound here.
  if (r < 0 && std::isfinite(r)) ctx.negative_radius(g->line + 1, what + std::string(g->trimmed()));
  // A finite nonzero radius is returned with its sign; the sign is kept for writing back.
  if (r != 0 && std::isfinite(r)) return r;
  if (g == nullptr) ctx.warn(what + "missing; 0 stands");
  else if (r == 0) ctx.warn(g->line + 1, what + "0; it draws nothing");
  else ctx.warn(g->line + 1, what + std::string(g->trimmed()) + "; 0 stands");
  return 0;
}

// The normal is set before the centre, and the centre is mapped from the normal's plane to world
// coordinates.
ZcDbEntity* Read_Circle(DxfReadContext& ctx, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  const ZcGeVector3d n = Normal(s);
  auto e = std::make_unique<ZcDbCircle>();
  e->setNormal(n);
  e->setCenter(To_World(Required_Point(ctx, r, s, 10, "centre"), n));
  // setFileRadius takes the signed value that Radius returns.
  e->setFileRadius(Radius(ctx, s, "circle"));
  e->setThickness(s.real(39));
  return e.release();
}

ZcDbEntity* Read_Arc(DxfReadContext& ctx, const DxfRecord& r) {
  // The circle's groups and the arc's share no code.
  DxfSpan s = r.merged_subclasses();
  const ZcGeVector3d n = Normal(s);
  auto e = std::make_unique<ZcDbArc>();
  e->setNormal(n);
  e->setCenter(To_World(Required_Point(ctx, r, s, 10, "centre"), n));
  e->setFileRadius(Radius(ctx, s, "arc"));
  e->setThickness(s.real(39));
  // The file gives angles in degrees; missing ones stand as 0 with a warning.
  e->setStartAngle(Required_Real(ctx, r, s, 50, "start angle") * kDegree);
  e->setEndAngle(Required_Real(ctx, r, s, 51, "end angle") * kDegree);
  return e.release();
}

// Centre and major axis (group 11, relative to the centre) are world vectors; ratio defaults to 1
// and the parameters to a full turn, 0 to 2 pi.
ZcDbEntity* Read_Ellipse(DxfReadContext& ctx, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  const ZcGePoint3d center = Required_Point(ctx, r, s, 10, "centre");
  const ZcGePoint3d axis = Required_Point(ctx, r, s, 11, "major axis", ZcGePoint3d(1, 0, 0));
  const ZcGeVector3d normal = Normal(s);
  double ratio = s.real(40, 1);
  double start = s.real(41, 0), end = s.real(42, 2 * 3.14159265358979323846);
  ZcGeVector3d major(axis.x, axis.y, axis.z);
  // A zero major axis would leave no orientation, so world X stands.
  if (major.isZeroLength()) major = ZcGeVector3d(1, 0, 0);
  const DxfGroup* g = s.find(40);
  // Warnings about the ratio point at group 40's value, or at the record when it is missing.
  const size_t line = g ? g->line + 1 : ctx.record_line;
  // Worked case: major (2,0,0), normal Z and ratio 1.5 give Z x (2,0,0) = (0,2,0), times 1.5 =
  // (0,3,0), with ratio 0.667, so the minor axis is still 2. g is non-null here because the
  // default of 1 never exceeds 1.
  if (ratio > 1 && std::isfinite(ratio)) {
    // The minor axis is the longer: the same ellipse about that axis, its parameters a
    // quarter turn back.
    ctx.warn(line, "ellipse ratio of group 40 is " + std::string(g->trimmed()) +
                       ", above 1; read as the same ellipse about its longer axis");
    major = normal.crossProduct(major) * ratio;
    ratio = 1 / ratio;
    start -= 3.14159265358979323846 / 2;
    end -= 3.14159265358979323846 / 2;
  } else if (!(ratio > 0 && ratio <= 1)) {
    ctx.warn(line, "ellipse ratio of group 40 is " + (g ? std::string(g->trimmed()) : std::string("missing")) +
                       ", not above 0; 1 stands");
    ratio = 1;
  }
  auto e = std::make_unique<ZcDbEllipse>();
  e->set(center, normal, major, ratio, start, end);
  return e.release();
}

// Each vertex starts with a 10 group; the 20, 40, 41 and 42 groups after it belong to that vertex
// until the next 10.
ZcDbEntity* Read_Lwpolyline(DxfReadContext&, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  // Room for the vertices the record holds (not the count it claims).
  unsigned vertices = 0;
  // The constructor gets the count of 10 groups actually present, whatever group 90 claims.
  for (const DxfGroup& g : s) vertices += g.code == 10 ? 1 : 0;
  auto e = std::make_unique<ZcDbPolyline>(vertices);
  const int flags = s.integer(70, 0);
  const double constant_width = s.real(43, 0);
  unsigned index = 0;
  double x = 0, y = 0, start_width = constant_width, end_width = constant_width, bulge = 0;
  bool pending = false;
  // Adds the pending vertex, then resets the widths to the constant width (group 43, else 0) and
  // the bulge to 0, so a vertex without 40/41/42 takes the defaults.
  auto flush = [&] {
    if (!pending) return;
    e->addVertexAt(index++, ZcGePoint2d(x, y), bulge, start_width, end_width);
    start_width = end_width = constant_width;
    bulge = 0;
    pending = false;
  };
  for (const DxfGroup& g : s) {
    switch (g.code) {
      // The previous vertex must be flushed before x is overwritten by the new one.
      case 10: flush(); x = g.to_double(); pending = true; break;
      case 20: y = g.to_double(); break;
      case 40: start_width = g.to_double(); break;
      case 41: end_width = g.to_double(); break;
      case 42: bulge = g.to_double(); break;
      default: break;
    }
  }
  // The last vertex has no following 10 to flush it.
  flush();
  // Flag 1 closes the polyline; flag 128 turns on linetype generation across vertices.
  e->setClosed((flags & 1) != 0);
  e->setPlinegen((flags & 128) != 0);
  e->setElevation(s.real(38));
  e->setThickness(s.real(39));
  e->setNormal(Normal(s));
  // Only an explicit 43 sets a constant width, so per-vertex widths are not overridden.
  if (s.has(43)) e->setConstantWidth(constant_width);
  return e.release();
}

// Knots come from 40, weights from 41, control points from 10/20/30 and fit points from 11/21/31,
// each list in file order.
ZcDbEntity* Read_Spline(DxfReadContext&, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  const int flags = s.integer(70, 0);
  const int degree = s.integer(71, 3);
  ZcGePoint3dArray control, fit;
  ZcGeDoubleArray knots, weights;
  for (const DxfGroup* g = s.begin(); g != s.end(); ++g) {
    if (g->code == 40) knots.append(g->to_double());
    if (g->code == 41) weights.append(g->to_double());
    if (g->code == 10 || g->code == 11) {
      ZcGePoint3d p(g->to_double(), 0, 0);
      const DxfGroup* y = g + 1;
      // y is taken only from the group right after x with code + 10, and z only from the one after
      // that with code + 20; otherwise they stay 0.
      if (y != s.end() && y->code == g->code + 10) {
        p.y = y->to_double();
        const DxfGroup* z = y + 1;
        if (z != s.end() && z->code == g->code + 20) p.z = z->to_double();
      }
      (g->code == 10 ? control : fit).append(p);
    }
  }
  auto e = std::make_unique<ZcDbSpline>();
  if (control.length() > 0) {
    // Weights count only when there is one per control point: four control points with three
    // weights give a non-rational spline.
    if (weights.length() != control.length()) weights.setLogicalLength(0);
    // Flag 1 closed and flag 2 periodic; the 43 and 42 values go as the last two arguments.
    e->setNurbsData(degree, weights.length() > 0, (flags & 1) != 0, (flags & 2) != 0, control, knots, weights,
                    s.real(43, 0), s.real(42, 0));
  } else if (fit.length() > 0) {
    e->setFitData(fit, degree, s.real(44, 0));
  }
  return e.release();
}

// TEXT and the text part of ATTRIB / ATTDEF.
void Read_Text_Fields(DxfReadContext& ctx, DxfSpan s, ZcDbText* e, int vertical_code) {
  const ZcGeVector3d n = Normal(s);
  e->setNormal(n);
  // Position and alignment point are in the plane of the normal and mapped to world coordinates.
  e->setPosition(To_World(Point(s, 10), n));
  e->setHeight(s.real(40, 0));
  e->setTextString(ctx.wide(s.str(1)).c_str());
  e->setRotation(s.real(50) * kDegree);
  const double width = s.real(41, 1);
  // A zero or negative width factor stands as 1.
  e->setWidthFactor(width > 0 ? width : 1);
  e->setOblique(s.real(51) * kDegree);
  e->setThickness(s.real(39));
  // A style is set only when group 7 is present and resolves to a record.
  if (s.has(7)) {
    ZcDbObjectId style = ctx.text_style(s.str(7));
    if (!style.isNull()) e->setTextStyle(style);
  }
  const int generation = s.integer(71, 0);
  // Generation flag 2 mirrors in X and flag 4 in Y.
  e->mirrorInX((generation & 2) != 0);
  e->mirrorInY((generation & 4) != 0);
  // Out-of-range modes are clamped: a horizontal mode of 9 becomes 5, a vertical one of -1 becomes
  // 0.
  e->setHorizontalMode(static_cast<ZcDb::TextHorzMode>(std::clamp(s.integer(72, 0), 0, 5)));
  e->setVerticalMode(static_cast<ZcDb::TextVertMode>(std::clamp(s.integer(vertical_code, 0), 0, 3)));
  if (s.has(11)) e->setAlignmentPoint(To_World(Point(s, 11), n));
}

// Both subclass parts are merged because TEXT repeats its subclass marker.
ZcDbEntity* Read_Text(DxfReadContext& ctx, const DxfRecord& r) {
  auto e = std::make_unique<ZcDbText>();
  // TEXT repeats its subclass marker: both parts together.
  Read_Text_Fields(ctx, r.merged_subclasses(), e.get(), 73);
  return e.release();
}

// MTEXT, and the multiline text of ATTRIB / ATTDEF.
void Read_Mtext_Fields(DxfReadContext& ctx, DxfSpan s, ZcDbMText* e) {
  const ZcGeVector3d n = Normal(s);
  e->setNormal(n);
  e->setLocation(Point(s, 10));
  e->setTextHeight(s.real(40, 2.5));
  e->setWidth(s.real(41, 0));
  const int attachment = s.integer(71, 1);
  e->setAttachment(static_cast<ZcDbMText::AttachmentPoint>(attachment >= 1 && attachment <= 9 ? attachment : 1));
  // Direction vector 11 wins; otherwise a 50 group counts only if it comes before group 75 (or
  // anywhere when there is no 75); otherwise world X.
  if (s.has(11)) {
    ZcGePoint3d d = Point(s, 11);
    ZcGeVector3d dir(d.x, d.y, d.z);
    if (!dir.isZeroLength()) e->setDirection(dir);
  } else if (const DxfGroup* type = s.find(75); DxfSpan(s.begin(), type ? type : s.end()).has(50)) {
    e->setRotation(s.real(50) * kDegree);  // in the OCS; the 50 groups after 75 are column heights
  } else {
    // Neither: the direction is world X (the OCS X axis is world -X when seen from below).
    e->setDirection(ZcGeVector3d(1, 0, 0));
  }
  // The text: 3 groups (chunks of 250 characters) then the last part in group 1.
  std::string raw;
  // The 3 chunks are joined in file order before the final group 1, then decoded as one string so
  // multi-byte text split across chunks stays whole.
  for (const DxfGroup& g : s)
    if (g.code == 3) raw.append(g.value);
  raw.append(s.str(1));
  e->setContents(ctx.wide(raw).c_str());
  if (s.has(7)) {
    ZcDbObjectId style = ctx.text_style(s.str(7));
    if (!style.isNull()) e->setTextStyle(style);
  }
  // Spacing is set only when its group is present; in 73, only the value 2 means exact spacing,
  // any other means at-least.
  if (s.has(44)) e->setLineSpacingFactor(s.real(44, 1));
  if (s.has(73)) e->setLineSpacingStyle(s.integer(73, 1) == 2 ? ZcDbMText::kExactly : ZcDbMText::kAtLeast);
  Read_Mtext_Background(s, e);
}

// The fields come from the merged subclasses, while the embedded placement and columns also read
// the whole record.
ZcDbEntity* Read_Mtext(DxfReadContext& ctx, const DxfRecord& r) {
  auto e = std::make_unique<ZcDbMText>();
  const DxfSpan s = r.merged_subclasses();
  Read_Mtext_Fields(ctx, s, e.get());
  Read_Mtext_Embedded_Placement(r, s, e.get());
  Read_Mtext_Columns(r, s, e.get());
  return e.release();
}

// The "101 Embedded Object" part of a multi-line attribute (nullptr when single-line).
std::unique_ptr<ZcDbMText> Read_Embedded_Mtext(DxfReadContext& ctx, const DxfRecord& r) {
  // An empty embedded part means a single-line attribute and gives nullptr.
  DxfSpan s = r.embedded_object();
  if (s.empty()) return nullptr;
  auto e = std::make_unique<ZcDbMText>();
  Read_Mtext_Fields(ctx, s, e.get());
  return e;
}

// The lock-position flag of an attribute's subclass: the 280 group after its version (the first
// 280 group).
bool Lock_Position(DxfSpan a) {
  // Worked case: groups "280 0" then "280 1" lock the position; a single 280 is the version alone
  // and gives false.
  bool version_seen = false;
  for (const DxfGroup& g : a) {
    if (g.code != 280) continue;
    if (version_seen) return g.to_int(0) != 0;
    version_seen = true;
  }
  return false;
}

// The groups of an attribute (definition): its text's and its own share no code; those of its
// "AcDbXrecord" part (a multiline one's) do.
DxfSpan Attribute_Groups(const DxfRecord& r) { return r.merged_subclasses("AcDbXrecord"); }

// The tag as the file has it: one of another program may hold blanks, which setTag refuses.
ZcDbEntity* Read_Attribute(DxfReadContext& ctx, const DxfRecord& r) {
  // Tag from group 2 goes into the constructor; the position there is replaced by
  // Read_Text_Fields.
  const DxfSpan a = Attribute_Groups(r);
  auto e = std::make_unique<ZcDbAttribute>(ZcGePoint3d::kOrigin, L"", ctx.wide(a.str(2)).c_str());
  Read_Text_Fields(ctx, a, e.get(), 74);
  // Flag 1 of group 70 hides the attribute; group 73 is the field length, cast to 16 bits.
  e->setInvisible((a.integer(70, 0) & 1) != 0);
  e->setFieldLength(static_cast<uint16_t>(a.integer(73, 0)));
  e->setLockPositionInBlock(Lock_Position(a));
  e->setMTextAttribute(Read_Embedded_Mtext(ctx, r).get());
  return e.release();
}

ZcDbEntity* Read_Attdef(DxfReadContext& ctx, const DxfRecord& r) {
  const DxfSpan a = Attribute_Groups(r);
  // Tag from 2 and prompt from 3 are both decoded before construction.
  auto e = std::make_unique<ZcDbAttributeDefinition>(ZcGePoint3d::kOrigin, L"", ctx.wide(a.str(2)).c_str(),
                                                     ctx.wide(a.str(3)).c_str());
  Read_Text_Fields(ctx, a, e.get(), 74);
  // Flags of 70: 1 invisible, 2 constant, 4 verifiable, 8 preset.
  const int flags = a.integer(70, 0);
  e->setInvisible((flags & 1) != 0);
  e->setConstant((flags & 2) != 0);
  e->setVerifiable((flags & 4) != 0);
  e->setPreset((flags & 8) != 0);
  e->setFieldLength(static_cast<uint16_t>(a.integer(73, 0)));
  e->setLockPositionInBlock(Lock_Position(a));
  e->setMTextAttributeDefinition(Read_Embedded_Mtext(ctx, r).get());
  return e.release();
}

// A block reference's scale factor of group 41, 42 or 43. 2D programs write "43 0.0"; a zero
// factor is taken as 1 (with a warning) so that the others stand.
double Scale_Factor(DxfReadContext& ctx, DxfSpan s, int code) {
  // A missing factor is 1 without a warning; only a present 0 warns, so g is non-null when it is
  // used.
  const DxfGroup* g = s.find(code);
  const double factor = g ? g->to_double(1) : 1;
  if (factor != 0) return factor;
  ctx.warn(g->line + 1, "block reference scale factor of group " + std::to_string(code) + " is 0; 1 stands");
  return 1;
}

ZcDbEntity* Read_Insert(DxfReadContext& ctx, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  // The block record named by group 2, created as an empty placeholder when not yet defined.
  ZcDbObjectId block = ctx.block(s.str(2));
  const int columns = s.integer(70, 1), rows = s.integer(71, 1);
  std::unique_ptr<ZcDbBlockReference> e;
  // Column or row counts above 1 make a multiple insert; counts are clamped to 1..32767 to fit the
  // 16-bit setters.
  if (columns > 1 || rows > 1) {
    auto m = std::make_unique<ZcDbMInsertBlock>();
    m->setColumns(static_cast<uint16_t>(std::clamp(columns, 1, 32767)));
    m->setRows(static_cast<uint16_t>(std::clamp(rows, 1, 32767)));
    m->setColumnSpacing(s.real(44));
    m->setRowSpacing(s.real(45));
    e = std::move(m);
  } else {
    e = std::make_unique<ZcDbBlockReference>();
  }
  const ZcGeVector3d n = Normal(s);
  e->setNormal(n);
  if (!block.isNull()) e->setBlockTableRecord(block);
  // Insertion point is in the plane of the normal and mapped to world coordinates.
  e->setPosition(To_World(Point(s, 10), n));
  // Each factor goes through Scale_Factor, so "43 0.0" becomes (x, y, 1) with a warning.
  e->setScaleFactors(ZcGeScale3d(Scale_Factor(ctx, s, 41), Scale_Factor(ctx, s, 42), Scale_Factor(ctx, s, 43)));
  e->setRotation(s.real(50) * kDegree);
  return e.release();
}

ZcDbEntity* Read_Viewport(DxfReadContext& ctx, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  auto e = std::make_unique<ZcDbViewport>();
  e->setCenterPoint(Point(s, 10));
  e->setWidth(s.real(40));
  e->setHeight(s.real(41));
  // Many programs store 0 for the ids of a layout that was not current: numbered once the
  // layouts are known.
  const int id = s.integer(69, 0);
  // Ids outside 1..INT16_MAX, including 0, are marked lost and numbered later.
  e->setNumber(id > 0 && id <= INT16_MAX ? static_cast<int16_t>(id) : platform::kViewportNumberLost);
  const ZcGePoint3d center = Point(s, 12);
  e->setViewCenter(ZcGePoint2d(center.x, center.y));
  e->setViewTarget(Point(s, 17));
  ZcGePoint3d dir = Point(s, 16, ZcGePoint3d(0, 0, 1));
  ZcGeVector3d direction(dir.x, dir.y, dir.z);
  if (!direction.isZeroLength()) e->setViewDirection(direction);
  if (s.real(45) > 0) e->setViewHeight(s.real(45));
  e->setTwistAngle(s.real(51) * kDegree);
  // Off is the flag 0x20000 of group 90. Group 68 is derived when the file is written, 0 in
  // every layout but the current one for many programs; only files older than the flag
  // (before AC1015) say it there alone (-1: on, off screen).
  const int status = s.integer(90, 0);
  // Group 90, or any file from AC1015 on, decides by bit 0x20000; older files without 90 use 68,
  // where only 0 is off. The version strings compare character by character, so "AC1009" <
  // "AC1015".
  const bool on = s.has(90) || ctx.version() >= "AC1015" ? !(status & 0x20000) : s.integer(68, 1) != 0;
  if (on) e->setOn(); else e->setOff();
  // Bit 0x4000 locks the viewport; bit 0x10000 turns the clip on only when a clip entity (340) is
  // named.
  if (status & 0x4000) e->setLocked();
  ZcDbObjectIdArray frozen;
  for (const DxfGroup& g : s)
    if (g.code == 331 && !g.trimmed().empty()) frozen.append(ctx.id_of(g.to_handle()));
  if (frozen.length() > 0) e->freezeLayersInViewport(frozen);
  if (s.handle(340) != 0) {
    e->setNonRectClipEntityId(ctx.id_of(s.handle(340)));
    if (status & 0x10000) e->setNonRectClipOn();
  }
  return e.release();
}

ZcDbEntity* Read_Polyline(DxfReadContext& ctx, const DxfRecord& r) {
  // Only the header is read here; vertices arrive as later records while this entity stays open.
  DxfSpan s = r.all();
  const int flags = s.integer(70, 0);
  // Flag 64 is a polyface mesh, read elsewhere; flag 16 returns nullptr so create keeps the record
  // as a proxy.
  if (flags & 64) return Read_Polyface_Mesh(ctx, r);
  if (flags & 16) return nullptr;  // polygon meshes stay raw
  if (flags & 8) {
    auto e = std::make_unique<ZcDb3dPolyline>();
    const int curve = s.integer(75, 0);
    // Group 75 value 5 gives a quadratic spline, 6 a cubic one, anything else a simple polyline.
    e->setPolyType(curve == 5 ? ZcDb::k3dQuadSplinePoly : curve == 6 ? ZcDb::k3dCubicSplinePoly : ZcDb::k3dSimplePoly);
    if (flags & 1) e->makeClosed();
    return e.release();
  }
  auto e = std::make_unique<ZcDb2dPolyline>();
  const ZcGeVector3d n = Normal(s);
  e->setNormal(n);
  // The elevation is the z of group 10; its x and y are not used.
  e->setElevation(Point(s, 10).z);
  e->setDefaultStartWidth(s.real(40));
  e->setDefaultEndWidth(s.real(41));
  e->setThickness(s.real(39));
  const int curve = s.integer(75, 0);
  // Same 75 mapping as for 3D, except that flag 2 makes a fit-curve polyline when 75 names no
  // spline.
  e->setPolyType(curve == 5 ? ZcDb::k2dQuadSplinePoly : curve == 6 ? ZcDb::k2dCubicSplinePoly
                 : (flags & 2) ? ZcDb::k2dFitCurvePoly : ZcDb::k2dSimplePoly);
  if (flags & 128) e->setLinetypeGenerationOn();
  if (flags & 1) e->makeClosed();
  return e.release();
}

ZcDbEntity* Read_Point(DxfReadContext&, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  auto e = std::make_unique<ZcDbPoint>(Point(s, 10));
  e->setThickness(s.real(39));
  e->setNormal(Normal(s));
  // Group 50 is in degrees and stored as radians.
  e->setEcsRotation(s.real(50) * kDegree);
  return e.release();
}

ZcDbEntity* Read_Solid(DxfReadContext&, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  const ZcGeVector3d n = Normal(s);
  // A missing fourth corner (13) repeats the third, which makes a triangle.
  const ZcGePoint3d p2 = Point(s, 12);
  auto e = std::make_unique<ZcDbSolid>(To_World(Point(s, 10), n), To_World(Point(s, 11), n), To_World(p2, n),
                          To_World(Point(s, 13, p2), n));
  e->setThickness(s.real(39));
  e->setNormal(n);
  return e.release();
}

using Entity_Reader = ZcDbEntity* (*)(DxfReadContext&, const DxfRecord&);

// Built once on first use; the keys view string literals, so they stay valid. WIPEOUT shares the
// image reader and RAY the construction-line reader.
const std::unordered_map<std::string_view, Entity_Reader>& Entity_Readers() {
  static const std::unordered_map<std::string_view, Entity_Reader> readers = {
      {"LINE", Read_Line},       {"CIRCLE", Read_Circle},     {"ARC", Read_Arc},
      {"ELLIPSE", Read_Ellipse}, {"LWPOLYLINE", Read_Lwpolyline}, {"SPLINE", Read_Spline},
      {"TEXT", Read_Text},       {"MTEXT", Read_Mtext},       {"INSERT", Read_Insert},
      {"ATTDEF", Read_Attdef},   {"VIEWPORT", Read_Viewport}, {"POLYLINE", Read_Polyline},
      {"POINT", Read_Point},     {"SOLID", Read_Solid},       {"HATCH", Read_Hatch},
      {"DIMENSION", Read_Dimension}, {"IMAGE", Read_Image}, {"WIPEOUT", Read_Image},
      {"LEADER", Read_Leader}, {"MLINE", Read_Mline}, {"XLINE", Read_Xline}, {"RAY", Read_Xline}, {"3DFACE", Read_Face},
  };
  return readers;
}

}  // namespace

// Closes whatever is still open if finish was not called.
DxfEntityReader::~DxfEntityReader() { finish(); }

// The open complex entity is closed first so later VERTEX or ATTRIB records cannot attach across
// blocks.
void DxfEntityReader::set_block(ZcDbObjectId block) {
  end_complex();
  block_ = block;
}

// A missing reader or one that returns nullptr leads to a proxy that keeps the record raw, counted
// in raw_count_.
ZcDbEntity* DxfEntityReader::create(const DxfRecord& record, Entity_Reader read) {
  ZcDbEntity* e = read ? read(ctx_, record) : nullptr;
  if (e == nullptr) {
    e = Read_Proxy_Entity(ctx_, record);
    ++raw_count_;
  }
  return e;
}

ZcDbObjectId DxfEntityReader::owner_of(const DxfRecord& record) {
  // Inside a BLOCK section the current block record owns every entity.
  if (!block_.isNull()) return block_;
  // The owner handle names the space's block record (R2000+); R12 files have the flag 67.
  DxfSpan common = record.all();
  uint64_t owner = 0;
  for (const DxfGroup& g : common) {
    // Only the common part before the first subclass marker counts; a 330 after it belongs to the
    // entity's own data.
    if (g.code == 100) break;
    if (g.code == 330) {
      owner = g.trimmed().empty() ? 0 : g.to_handle();
      break;
    }
  }
  // The last resolved owner is cached to skip the id lookup for runs of entities in the same
  // space.
  if (owner != 0 && owner == owner_handle_) return owner_id_;
  if (owner != 0) {
    ZcDbObjectId id = ctx_.id_of(owner);
    // The id must already carry a block record class; a handle not yet read or naming another kind
    // of object falls through to the 67 flag.
    if (id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(ZcDbBlockTableRecord::desc())) {
      owner_handle_ = owner;
      owner_id_ = id;
      return id;
    }
  }
  const DxfGroup* paper = nullptr;
  for (const DxfGroup& g : common)
    if (g.code == 67) paper = &g;
  // Group 67 of 1 means paper space; anything else, including absence, model space.
  return paper && paper->to_int() == 1 ? ctx_.db()->paperSpaceId() : ctx_.db()->modelSpaceId();
}

ZcDbObjectId DxfEntityReader::append(const DxfRecord& record, ZcDbEntity* ent, bool keep_open, bool files_itself) {
  // Owns the entity until the database takes it; every early return deletes it.
  std::unique_ptr<ZcDbEntity> held(ent);  // until the database owns it
  ctx_.read_entity_common(record, ent);
  ZcDbObjectId owner = owner_of(record);
  // The open block record changes only when the owner does; the previous one is closed first. A
  // failed open leaves no record open, so the entity is added without a block.
  if (owner != open_block_id_) {
    if (open_block_) open_block_->close();
    open_block_ = nullptr;
    open_block_id_ = ZcDbObjectId::kNull;
    if (zcdbOpenObject(open_block_, owner, ZcDb::kForWrite) == Zcad::eOk) open_block_id_ = owner;
  }
  ZcDbObjectId id;
  const uint64_t handle = record.all().handle(5);
  // The file handle is reused when free; on failure the entity is deleted by held and a null id
  // returned.
  if (ctx_.add(ent, handle, id) != Zcad::eOk) {
    ctx_.warn(std::string(record.type) + " could not be added to the drawing; dropped");
    return {};
  }
  held.release();
  // A module's class reads its own data through the filer after it is in the database, before it
  // is appended to the block.
  if (files_itself) {
    DxfInFiler filer(ctx_, record);
    if (ent->dxfInFields(&filer) != Zcad::eOk) ctx_.warn(std::string(record.type) + ": its class did not read all of its data");
  }
  if (open_block_) open_block_->appendZcDbEntity(ent);
  ctx_.read_object_common(record, ent);
  // Images and wipeouts name their reactor object by 360, which then gets this entity as owner
  // when it names none.
  if (record.type == "IMAGE" || record.type == "WIPEOUT") ctx_.name_owned(id, record.all().handle(360));
  // INSERT and POLYLINE stay open as complex_ to receive ATTRIB and VERTEX records until SEQEND or
  // another entity.
  if (keep_open)
    complex_ = ent;
  else
    ent->close();
  return id;
}

void DxfEntityReader::record(const DxfRecord& record) {
  const std::string_view type = record.type;
  // A mesh kept as a proxy takes its VERTEX and SEQEND records raw; SEQEND also closes it.
  if (complex_ && (type == "VERTEX" || type == "SEQEND")) {
    if (auto* raw = ZcDbProxyEntity::cast(complex_)) {
      // A mesh kept raw keeps its vertices and end marker as they are.
      Append_Raw_Record(ctx_, raw, record);
      if (type == "SEQEND") end_complex();
      return;
    }
  }
  if (type == "SEQEND") {
    end_complex();
    return;
  }
  // ATTRIB or VERTEX need an open complex entity; without one they are dropped with a warning.
  if (type == "ATTRIB" || type == "VERTEX") {
    if (complex_ == nullptr) {
      ctx_.warn(std::string(type) + " outside a block reference or polyline; dropped");
      return;
    }
    if (type == "ATTRIB") {
      auto* ref = ZcDbBlockReference::cast(complex_);
      // An ATTRIB while a polyline is open is dropped without a warning.
      if (ref == nullptr) return;
      std::unique_ptr<ZcDbAttribute> attr(static_cast<ZcDbAttribute*>(Read_Attribute(ctx_, record)));
      ctx_.read_entity_common(record, attr.get());
      ZcDbObjectId id;
      // A failed append leaves attr owning the attribute, which deletes it.
      if (ref->appendAttribute(id, attr.get()) == Zcad::eOk) {
        ZcDbAttribute* added = attr.release();
        ctx_.read_object_common(record, added);
        added->close();
      }
      return;
    }
    // A polyface mesh takes its vertices and faces here; a true return means the record was used.
    if (Read_Polyface_Vertex(complex_, record)) return;
    DxfSpan s = record.all();
    if (auto* p2 = ZcDb2dPolyline::cast(complex_)) {
      const int flags = s.integer(70, 0);
      // Flag 16 marks spline frame control points, which are not added.
      if (flags & 16) return;  // spline frame control points are derived data
      // Widths default to the polyline's defaults, the bulge is 42, and the position maps from the
      // polyline's plane to world coordinates.
      auto v = std::make_unique<ZcDb2dVertex>(To_World(Point(s, 10), p2->normal()), s.real(42), s.real(40, p2->defaultStartWidth()),
                                 s.real(41, p2->defaultEndWidth()));
      if (s.has(50)) v->setTangent(s.real(50) * kDegree);
      ctx_.read_entity_common(record, v.get());
      ZcDbObjectId id;
      if (p2->appendVertex(id, v.get()) == Zcad::eOk) v.release()->close();
    } else if (auto* p3 = ZcDb3dPolyline::cast(complex_)) {
      // Same as for 2D: frame control points (flag 16) are skipped.
      if (s.integer(70, 0) & 16) return;
      auto v = std::make_unique<ZcDb3dPolylineVertex>(Point(s, 10));
      ctx_.read_entity_common(record, v.get());
      ZcDbObjectId id;
      if (p3->appendVertex(id, v.get()) == Zcad::eOk) v.release()->close();
    }
    return;
  }
  // Any other record closes the open complex entity before it is read.
  end_complex();
  if (type == "MTEXT") {
    mtext(record);
    return;
  }
  const auto found = Entity_Readers().find(type);
  const Entity_Reader read = found != Entity_Readers().end() ? found->second : nullptr;
  // A type with no built-in reader may belong to a module's class; an object of it that is not an
  // entity is deleted and the record falls back to a proxy.
  if (read == nullptr) {
    if (ZcRxClass* cls = ctx_.custom_class(type)) {
      ZcRxObject* made = cls->create();
      if (ZcDbEntity* custom = ZcDbEntity::cast(made)) {
        append(record, custom, false, true);
        return;
      }
      delete made;
    }
  }
  ZcDbEntity* ent = create(record, read);
  // INSERT and POLYLINE are kept open for what follows.
  append(record, ent, type == "INSERT" || type == "POLYLINE");
}

void DxfEntityReader::mtext(const DxfRecord& record) {
  // Read as a proxy if Read_Mtext fails, in which case text is null below.
  std::unique_ptr<ZcDbEntity> ent(create(record, Read_Mtext));
  auto* text = ZcDbMText::cast(ent.get());
  const uint64_t handle = record.all().handle(5);
  // This handle was listed as a later column of an earlier text: its contents are appended there
  // and this entity is deleted. If the first text cannot be opened, the record is read as a text
  // of its own.
  if (const auto main = linked_columns_.find(handle); main != linked_columns_.end()) {
    // A later column of a text before it: its text goes on there (a column's text ends with its
    // own "\N").
    ZcDbObjectPointer<ZcDbMText> first(ctx_.id_of(main->second), ZcDb::kForWrite);
    linked_columns_.erase(main);
    if (text && first.openStatus() == Zcad::eOk) {
      // Column texts join end to end: "A\N" then "B\N" gives "A\NB\N".
      first->setContents((std::wstring(first->contentsConst()) + text->contentsConst()).c_str());
      return;
    }
  }
  // Column data kept per annotation scale counts for an annotative text without its own, for
  // the scale of its own representation, which the objects tell: it waits for them.
  const Mtext_Column_Xdata columns = Read_Mtext_Column_Xdata(record.xdata());
  std::vector<std::string> scales = Mtext_Column_Scales(record.xdata());
  Mtext_Scale_Columns by_scale;
  // Per-scale column data is looked up only for an annotative text that has no plain column data.
  if (!columns.found && Is_Annotative(record.xdata()))
    for (std::string& scale : scales) {
      Mtext_Column_Xdata data = Read_Mtext_Column_Xdata(record.xdata(), scale);
      if (data.found) by_scale.by_scale.emplace_back(std::move(scale), std::move(data));
    }
  // Plain text with no column data at all goes straight in.
  if (!columns.found && scales.empty()) {
    append(record, ent.release(), false);
    return;
  }
  if (text) Apply_Mtext_Column_Xdata(columns, text);
  // Each linked column handle maps to this text's handle, which must be nonzero to be found again.
  if (handle != 0)
    for (uint64_t linked : columns.linked) linked_columns_[linked] = handle;
  // The text is appended with its column extended data removed.
  by_scale.text = append(Without_Mtext_Column_Xdata(record), ent.release(), false);
  // Kept only when the text was read and added and some scale had data; apply_scale_columns
  // handles it.
  if (text && !by_scale.text.isNull() && !by_scale.by_scale.empty()) scale_columns_.push_back(std::move(by_scale));
}

// Cleared after use so a second call does not apply the same data again.
void DxfEntityReader::apply_scale_columns() {
  Apply_Mtext_Scale_Columns(scale_columns_, Current_Annotation_Scale(ctx_.db(), ctx_.annotation_scale()));
  scale_columns_.clear();
}

void DxfEntityReader::end_complex() {
  if (complex_) {
    complex_->close();
    complex_ = nullptr;
  }
}

// Closes the open complex entity and block record; calling it twice is harmless since both are
// reset.
void DxfEntityReader::finish() {
  end_complex();
  if (open_block_) open_block_->close();
  open_block_ = nullptr;
  open_block_id_ = ZcDbObjectId::kNull;
}

}  // namespace platform

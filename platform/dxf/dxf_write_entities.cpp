/*
 * Writes drawing entities as DXF group-code records. Write_Entity picks a writer through a chain
 * of casts on the entity's class. Most writers begin with Common, which writes the shared
 * AcDbEntity groups, then add their own subclass groups and end with ctx.xdata. POLYLINE and
 * INSERT records write their owned vertices or attributes after themselves and close the list with
 * a SEQEND. Hatches, dimensions and proxies read from a file keep their raw groups, and these are
 * written again with block, style, handle and class-number groups brought up to date.
 */
#include "script/utf8.h"
#include "dxf/dxf_write_entities.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbhatch.h"
#include "db/dbimage.h"
#include "db/dbpoint.h"
#include "db/dbpolyface.h"
#include "db/dbobjiter.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/raw_groups.h"
#include "dxf/dxf_acdsdata.h"
#include "dxf/dxf_filer.h"
#include "dxf/dxf_mtext.h"
#include "dxf/dxf_text_codec.h"
#include "dxf/dxf_write_polyface.h"
#include "rx/rxclass.h"

namespace platform {

namespace {

// Radians per degree: dividing a stored angle in radians by it gives degrees, so pi/2 becomes 90.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Only a normal along +Z with no x or y part counts, and its length does not matter, so (0,0,2)
// counts too; such entities need no 210 group and no plane transform.
bool Is_Z(const ZcGeVector3d& n) { return n.x == 0 && n.y == 0 && n.z > 0; }

// For any other normal, the point is mapped from world coordinates into the coordinate system of
// the plane with that normal; plain 2D entities keep their world coordinates unchanged.
ZcGePoint3d To_Plane(const ZcGePoint3d& p, const ZcGeVector3d& normal) {
  return Is_Z(normal) ? p : ZcGeMatrix3d::worldToPlane(normal) * p;
}

void Point(DxfOutput& out, int code, const ZcGePoint3d& p) { out.point(code, p.x, p.y, p.z); }

// The extrusion group is left out for +Z because a DXF reader takes a missing 210 as (0,0,1).
void Normal(DxfOutput& out, const ZcGeVector3d& n) {
  if (!Is_Z(n)) out.point(210, n.x, n.y, n.z);
}

// Writes the header every entity record shares: the record start, the AcDbEntity marker, 67 for
// paper space, the layer (8, with "0" when the layer has no name), the linetype, the color, the
// lineweight, the linetype scale and invisibility. Groups that hold their default values are left
// out.
void Common(DxfWriteContext& ctx, const char* type, const ZcDbEntity* e, bool paper_space) {
  DxfOutput& out = ctx.out();
  ctx.object_start(type, e);
  out.raw(100, "AcDbEntity");
  if (paper_space) out.integer(67, 1);
  std::wstring layer = DxfWriteContext::record_name(e->layerId());
  out.text(8, layer.empty() ? L"0" : layer);
  if (!e->linetypeId().isNull()) {
    std::wstring linetype = DxfWriteContext::record_name(e->linetypeId());
    // A linetype is written only when the entity has one that is not ByLayer, in either spelling;
    // without group 6 a reader falls back to ByLayer.
    if (!linetype.empty() && linetype != L"ByLayer" && linetype != L"BYLAYER") out.text(6, linetype);
  }
  const ZcCmColor color = e->color();
  // A true color writes both an index and the packed RGB value. The index is the stored one when
  // it lies in 1..255, otherwise the nearest one looked up from the RGB values. Group 420 packs
  // the color as 0xRRGGBB, so (255,128,0) gives 16744448. A ByLayer color writes no color groups
  // at all.
  if (color.isByColor()) {
    out.integer(62, color.colorIndex() >= 1 && color.colorIndex() <= 255 ? color.colorIndex()
                                                                         : ZcCmEntityColor::lookUpACI(color.red(), color.green(), color.blue()));
    out.integer(420, (int64_t(color.red()) << 16) | (int64_t(color.green()) << 8) | color.blue());
  } else if (!color.isByLayer()) {
    out.integer(62, color.colorIndex());
  }
  if (e->lineWeight() != ZcDb::kLnWtByLayer) out.integer(370, e->lineWeight());
  if (e->linetypeScale() != 1.0) out.real(48, e->linetypeScale());
  if (e->visibility() == ZcDb::kInvisible) out.integer(60, 1);
}

// Ends the vertex list of a POLYLINE or the attribute list of an INSERT. It gets a new handle from
// ctx, points back to the owner through 330, and copies the owner's paper-space flag and layer.
void Seqend(DxfWriteContext& ctx, const ZcDbEntity* owner, bool paper_space) {
  DxfOutput& out = ctx.out();
  out.raw(0, "SEQEND");
  out.handle(5, ctx.new_handle());
  out.handle(330, DxfWriteContext::handle(owner->objectId()));
  out.raw(100, "AcDbEntity");
  if (paper_space) out.integer(67, 1);
  std::wstring layer = DxfWriteContext::record_name(owner->layerId());
  out.text(8, layer.empty() ? L"0" : layer);
}

// Writes the AcDbText groups that TEXT, ATTRIB and ATTDEF share. The position and the alignment
// point are moved into the text's plane, and the rotation and oblique angles are written in
// degrees.
void Text_Fields(DxfWriteContext& ctx, const ZcDbText* t) {
  DxfOutput& out = ctx.out();
  out.raw(100, "AcDbText");
  if (t->thickness() != 0) out.real(39, t->thickness());
  Point(out, 10, To_Plane(t->position(), t->normal()));
  out.real(40, t->height());
  out.text(1, t->textStringConst());
  if (t->rotation() != 0) out.real(50, t->rotation() / kDegree);
  if (t->widthFactor() != 1) out.real(41, t->widthFactor());
  if (t->oblique() != 0) out.real(51, t->oblique() / kDegree);
  std::wstring style = DxfWriteContext::record_name(t->textStyle());
  if (!style.empty()) out.text(7, style);
  // Mirroring in X sets 2 and mirroring in Y sets 4, so text mirrored both ways writes 71 = 6;
  // unmirrored text writes no 71.
  const int generation = (t->isMirroredInX() ? 2 : 0) | (t->isMirroredInY() ? 4 : 0);
  if (generation) out.integer(71, generation);
  if (t->horizontalMode() != ZcDb::kTextLeft) out.integer(72, t->horizontalMode());
  if (!t->isDefaultAlignment()) Point(out, 11, To_Plane(t->alignmentPoint(), t->normal()));
  Normal(out, t->normal());
}

// The groups of MTEXT, also those of the multiline text of an attribute.
void Mtext_Fields(DxfOutput& out, const ZcDbMText* t) {
  // Unlike TEXT, the location is written in world coordinates, with no plane transform.
  Point(out, 10, t->location());
  out.real(40, t->textHeight());
  out.real(41, t->width());
  if (t->height() > 0) out.real(46, t->height());
  out.integer(71, t->attachment());
  out.integer(72, 1);
  // Long contents go in chunks of 250 characters (3 groups), the rest in group 1.
  std::wstring_view contents = t->contentsConst();
  // A 600-character string gives two 3 groups of 250 characters and a 1 group of 100. A string of
  // exactly 250 characters, or an empty one, gives only the 1 group.
  constexpr size_t kChunk = 250;
  while (contents.size() > kChunk) {
    out.text(3, contents.substr(0, kChunk));
    contents.remove_prefix(kChunk);
  }
  out.text(1, contents);
  std::wstring style = DxfWriteContext::record_name(t->textStyle());
  if (!style.empty()) out.text(7, style);
  Normal(out, t->normal());
  const ZcGeVector3d dir = t->direction();
  out.point(11, dir.x, dir.y, dir.z);
  out.integer(73, t->lineSpacingStyle());
  out.real(44, t->lineSpacingFactor());
  Write_Mtext_Background(out, t);
}

// The multiline text of a multi-line attribute (type 2) or definition (type 4) after its subclass.
void Embedded_Mtext(DxfOutput& out, const ZcDbMText* t, int type) {
  // Single-line attributes and definitions have no multiline text, so they get no 71 or 101
  // groups.
  if (t == nullptr) return;
  out.integer(71, type);
  out.raw(101, "Embedded Object");
  Mtext_Fields(out, t);
}

// Writes an attribute as an ATTRIB record: the common header, the text groups, then AcDbAttribute
// with the tag, flags, field length, vertical mode, lock and any embedded multiline text.
void Write_Attribute(DxfWriteContext& ctx, const ZcDbAttribute* a, bool paper_space) {
  DxfOutput& out = ctx.out();
  Common(ctx, "ATTRIB", a, paper_space);
  Text_Fields(ctx, a);
  out.raw(100, "AcDbAttribute");
  // Group 280 appears twice when the position is locked: first as 0, then as 1 after the flags.
  out.integer(280, 0);
  out.text(2, a->tagConst());
  // The flags are invisible 1, constant 2, verify 4 and preset 8, so an invisible preset attribute
  // writes 9.
  out.integer(70, (a->isInvisible() ? 1 : 0) | (a->isConstant() ? 2 : 0) | (a->isVerifiable() ? 4 : 0) |
                      (a->isPreset() ? 8 : 0));
  if (a->fieldLength()) out.integer(73, a->fieldLength());
  if (a->verticalMode() != ZcDb::kTextBase) out.integer(74, a->verticalMode());
  if (a->lockPositionInBlock()) out.integer(280, 1);
  // The unique_ptr deletes whatever getMTextAttribute returns once it has been written.
  std::unique_ptr<ZcDbMText> mtext(a->getMTextAttribute());
  Embedded_Mtext(out, mtext.get(), 2);
  ctx.xdata(a);
}

// The proxy's own groups; records it carries (the VERTEXes of a mesh) get new handles, the
// size groups of proxy data take their AC1027 codes and a dimension style is named as its
// record reads now.
void Raw_Groups(DxfWriteContext& ctx, const ZcDbProxyEntity* p) {
  DxfOutput& out = ctx.out();
  // Only records named ACAD_PROXY_ENTITY get the class number and the renumbered size codes.
  const bool proxy_record = p->classInfo().recordName == L"ACAD_PROXY_ENTITY";
  bool after_record_start = false;
  std::vector<ZcDbRawGroup> named;
  // The groups walked are those Naming_Dim_Style yields from the proxy's kept groups and its
  // current dimension style, with named passed in for it to use.
  for (const ZcDbRawGroup& g : Naming_Dim_Style(p->rawGroups(), p->dimensionStyle(), named)) {
    int code = g.code;
    // A 5 group directly after a 0 group is the handle of a record the proxy carries; it is
    // replaced by a new handle from ctx instead of the kept value.
    if (code == 5 && after_record_start) {
      out.handle(5, ctx.new_handle());
      after_record_start = false;
      continue;
    }
    // The flag holds only for the single group that follows a 0 group.
    after_record_start = code == 0;
    if (proxy_record) {
      if (code == 91) {
        // The 91 group is replaced by the class number ctx gives for the proxy's DXF name; when
        // that number is 0, the kept value is written.
        const int number = ctx.class_number(p->classInfo().dxfName);
        if (number) {
          out.integer(91, number);
          continue;
        }
      }
      if (code == 92) code = 160;
      else if (code == 93) code = 161;
      else if (code == 96) code = 162;
    }
    out.raw(code, g.value);
  }
}

template <typename Groups>
void Raw(DxfOutput& out, const Groups& groups) {
  for (const auto& g : groups) out.raw(g.code, g.value);
}

// True when the kept groups start with the record's own subclass marker (a file of R13 or
// later); those of an older file have none and are written in the full form.
template <typename Groups>
bool Starts_With_Marker(const Groups& groups) {
  // Only the first group is looked at, and the loop returns on its first pass; no groups at all
  // gives false.
  for (const auto& g : groups) return g.code == 100;
  return false;
}

// From the group 91 on (the boundary paths, style, pattern and seed points) as kept, when they
// hold the style (75), the pattern type (76) and the seed count (98) in that order; false
// writes nothing.
bool Raw_Hatch_Data(DxfOutput& out, const ZcDbPackedRawGroups& raw) {
  // The tail runs from the first 91 group to the end, and takes every later group whatever its
  // code; without a 91 group it stays empty and the check below fails.
  std::vector<ZcDbPackedRawGroups::Group> tail;
  for (const auto& g : raw)
    if (!tail.empty() || g.code == 91) tail.push_back(g);
  size_t next = 0;
  // The search for each code starts where the previous one was found, so the order 75, 76, 98 is
  // required. A 76 that comes before the 75 is not found, and nothing is written.
  for (int code : {75, 76, 98}) {
    while (next < tail.size() && tail[next].code != code) ++next;
    if (next == tail.size()) return false;
  }
  for (const auto& g : tail) out.raw(g.code, g.value);
  return true;
}

// Writes a HATCH in one of three ways. Raw groups that start with a subclass marker are written
// whole after the header. Otherwise the AcDbHatch header is built from the object and followed
// either by the kept tail from 91 on or by data rebuilt from the loops.
void Write_Hatch(DxfWriteContext& ctx, const ZcDbHatch* h, bool paper_space) {
  DxfOutput& out = ctx.out();
  Common(ctx, "HATCH", h, paper_space);
  if (Starts_With_Marker(h->rawGroups())) return Raw(out, h->rawGroups());
  out.raw(100, "AcDbHatch");
  out.point(10, 0, 0, h->elevation());
  const ZcGeVector3d n = h->normal();
  // Unlike Normal, this writes the 210 group even for +Z.
  out.point(210, n.x, n.y, n.z);
  out.text(2, h->patternName());
  out.integer(70, h->isSolidFill() ? 1 : 0);
  out.integer(71, h->associative() ? 1 : 0);
  if (!h->rawGroups().empty() && Raw_Hatch_Data(out, h->rawGroups())) return;
  out.integer(91, h->numLoops());
  for (int i = 0; i < h->numLoops(); ++i) {
    int type = 0;
    ZcGePoint2dArray vertices;
    ZcGeDoubleArray bulges;
    h->getLoopAt(i, type, vertices, bulges);
    bool has_bulge = false;
    // Bulges are written only when some vertex of the loop has a nonzero bulge; then each vertex
    // is followed by its 42, zeros included.
    for (int k = 0; k < bulges.length(); ++k) has_bulge = has_bulge || bulges[k] != 0;
    // Every loop is written as a polyline loop, with the kPolyline bit added to its type and 73 =
    // 1, as closed.
    out.integer(92, type | ZcDbHatch::kPolyline);
    out.integer(72, has_bulge ? 1 : 0);
    out.integer(73, 1);
    out.integer(93, vertices.length());
    for (int k = 0; k < vertices.length(); ++k) {
      out.point2d(10, vertices[k].x, vertices[k].y);
      if (has_bulge) out.real(42, bulges[k]);
    }
    // The rebuilt form writes no source boundary objects (97 = 0), no seed points (98 = 0) and
    // style 75 = 0.
    out.integer(97, 0);
  }
  out.integer(75, 0);
  out.integer(76, h->patternType());
  if (!h->isSolidFill()) {
    // The pattern angle is written in degrees, and the pattern is not double (77 = 0).
    out.real(52, h->patternAngle() / kDegree);
    out.real(41, h->patternScale());
    out.integer(77, 0);
    // The families as the hatch holds them: a moved hatch keeps its pattern where it was.
    out.integer(78, h->numPatternDefinitions());
    for (int i = 0; i < h->numPatternDefinitions(); ++i) {
      double angle = 0, base_x = 0, base_y = 0, offset_x = 0, offset_y = 0;
      ZcGeDoubleArray dashes;
      h->getPatternDefinitionAt(i, angle, base_x, base_y, offset_x, offset_y, dashes);
      out.real(53, angle / kDegree);
      out.real(43, base_x);
      out.real(44, base_y);
      out.real(45, offset_x);
      out.real(46, offset_y);
      out.integer(79, dashes.length());
      for (int k = 0; k < dashes.length(); ++k) out.real(49, dashes[k]);
    }
  }
  out.integer(98, 0);
}

// The subclass of a dimension's own points by its type (group 70, bits 0-2).
const char* Dimension_Subclass(int type) {
  // Types 0 and 7 both fall to AcDbAlignedDimension. For type 0, Marked_Dimension_Groups adds
  // AcDbRotatedDimension after the points.
  switch (type & 7) {
    case 1: return "AcDbAlignedDimension";
    case 2: return "AcDb2LineAngularDimension";
    case 3: return "AcDbDiametricDimension";
    case 4: return "AcDbRadialDimension";
    case 5: return "AcDb3PointAngularDimension";
    case 6: return "AcDbOrdinateDimension";
    default: return "AcDbAlignedDimension";
  }
}

// The groups of a dimension of an older file, which has no subclass markers, under the
// markers of the full form: the definition points 13-16, the leader length (40) and the
// angle (50) go under the subclass of the type, the rest under AcDbDimension.
void Marked_Dimension_Groups(DxfOutput& out, const std::vector<ZcDbRawGroup>& raw) {
  // Selects the x, y and z groups of definition points 13 to 16, with the leader length and the
  // angle.
  auto own = [](int code) {
    return (code >= 13 && code <= 16) || (code >= 23 && code <= 26) || (code >= 33 && code <= 36) || code == 40 ||
           code == 50;
  };
  int type = 0;
  // The last 70 group wins. A value that is not a number reads as 0, and no 70 at all leaves 0.
  for (const ZcDbRawGroup& g : raw)
    if (g.code == 70) type = std::atoi(g.value.c_str());
  // The output order is AcDbDimension, every group not selected by own, the type's subclass, then
  // the selected groups. For example, 70 = 33 (32|1) puts 13 and 14 under AcDbAlignedDimension,
  // while 70 = 32 puts them under Aligned and adds AcDbRotatedDimension at the end.
  out.raw(100, "AcDbDimension");
  for (const ZcDbRawGroup& g : raw)
    if (!own(g.code)) out.raw(g.code, g.value);
  out.raw(100, Dimension_Subclass(type));
  for (const ZcDbRawGroup& g : raw)
    if (own(g.code)) out.raw(g.code, g.value);
  if ((type & 7) == 0) out.raw(100, "AcDbRotatedDimension");
}

// Writes a DIMENSION. Raw groups marked with subclasses are written as kept, and unmarked raw
// groups are sorted under markers by Marked_Dimension_Groups. When the dimension has no raw
// groups, a minimal record is built from the object.
void Write_Dimension(DxfWriteContext& ctx, const ZcDbDimension* d, bool paper_space) {
  DxfOutput& out = ctx.out();
  Common(ctx, "DIMENSION", d, paper_space);
  // The block as the dimension holds it now: a copy's or a moved dimension's block has
  // another name than the one read; without one the dimension names none.
  std::vector<ZcDbRawGroup> raw = d->rawGroups();
  const std::string block = To_Utf8(DxfWriteContext::record_name(d->dimBlockId()));
  // Every group 2 is replaced, not just the first.
  for (ZcDbRawGroup& g : raw)
    if (g.code == 2) g.value = block;
  if (block.empty()) std::erase_if(raw, [](const ZcDbRawGroup& g) { return g.code == 2; });
  // The style as the dimension points at it now: a renamed style and a copy's style read
  // otherwise than the file had it; a file that named none gets it.
  if (!raw.empty()) Set_Dim_Style_Name(raw, To_Utf8(d->dimensionStyleName()));
  if (Starts_With_Marker(raw)) return Raw(out, raw);
  if (!raw.empty()) return Marked_Dimension_Groups(out, raw);
  // Built form: the text position fills both 10 and 11, 12 is the block's position, and the
  // definition points 13 and 14 are written as zeros.
  out.raw(100, "AcDbDimension");
  if (!block.empty()) out.raw(2, block);
  Point(out, 10, d->textPosition());
  Point(out, 11, d->textPosition());
  Point(out, 12, d->dimBlockPosition());
  out.integer(70, 32);
  out.text(1, d->dimensionText());
  out.text(3, d->dimensionStyleName());
  Normal(out, d->normal());
  out.raw(100, "AcDbAlignedDimension");
  out.point(13, 0, 0, 0);
  out.point(14, 0, 0, 0);
  out.raw(100, "AcDbRotatedDimension");
}

void Write_Image(DxfWriteContext& ctx, const ZcDbRasterImage* image, bool paper_space) {
  DxfOutput& out = ctx.out();
  // WIPEOUT and IMAGE share this writer and differ only in record type and subclass marker.
  const bool wipeout = ZcDbWipeout::cast(image) != nullptr;
  Common(ctx, wipeout ? "WIPEOUT" : "IMAGE", image, paper_space);
  out.raw(100, wipeout ? "AcDbWipeout" : "AcDbRasterImage");
  out.integer(90, 0);
  ZcGePoint3d origin;
  ZcGeVector3d u, v;
  image->getOrientation(origin, u, v);
  Point(out, 10, origin);
  // One pixel's vectors.
  const ZcGeVector2d pixels = image->imageSize();
  // u and v span the whole image, so dividing by the pixel count gives one pixel: u = (200,0,0)
  // over 100 pixels gives (2,0,0). A size of 0 keeps the whole vector.
  const ZcGeVector3d pixel_u = pixels.x > 0 ? u / pixels.x : u, pixel_v = pixels.y > 0 ? v / pixels.y : v;
  out.point(11, pixel_u.x, pixel_u.y, pixel_u.z);
  out.point(12, pixel_v.x, pixel_v.y, pixel_v.z);
  out.point2d(13, pixels.x, pixels.y);
  out.handle(340, DxfWriteContext::handle(image->imageDefId()));
  out.integer(70, image->displayOptions());
  out.integer(280, image->isClipped() ? 1 : 0);
  out.integer(281, image->brightness());
  out.integer(282, image->contrast());
  out.integer(283, image->fade());
  // Group 360 is written only when ctx finds an IMAGEDEF_REACTOR record owned by the image (a
  // nonzero handle).
  if (const uint64_t reactor = ctx.owned_record(image->objectId(), L"IMAGEDEF_REACTOR")) out.handle(360, reactor);
  const std::vector<ZcGePoint2d>& clip = image->clipBoundary();
  // A clip boundary of fewer than 2 points writes no 71, 91 or 14 groups.
  if (clip.size() >= 2) {
    out.integer(71, image->clipBoundaryType());
    out.integer(91, static_cast<int64_t>(clip.size()));
    for (const ZcGePoint2d& p : clip) out.point2d(14, p.x, p.y);
  }
}

void Write_Proxy(DxfWriteContext& ctx, const ZcDbProxyEntity* p, bool paper_space) {
  DxfOutput& out = ctx.out();
  // The record type is the record name kept from the file, not a class name.
  const std::string type = To_Utf8(p->classInfo().recordName);
  Common(ctx, type.c_str(), p, paper_space);
  // Proxy graphics are written as a byte count in 160 followed by the binary 310 data;
  // ACAD_PROXY_ENTITY records skip them here.
  if (!p->graphicsData().empty() && p->classInfo().recordName != L"ACAD_PROXY_ENTITY") {
    out.integer(160, static_cast<int64_t>(p->graphicsData().size()));
    out.binary(310, p->graphicsData());
  }
  // Write_Modeler_Groups is tried first, and only when it returns false are the kept raw groups
  // written.
  if (!Write_Modeler_Groups(ctx, p)) Raw_Groups(ctx, p);
  ctx.xdata(p);
}

// Writes a 2D or 3D POLYLINE, then one VERTEX record per vertex, then a SEQEND. The caller passes
// only these two classes, so when p2 is null, p3 is set.
void Write_Polyline(DxfWriteContext& ctx, const ZcDbEntity* e, bool paper_space) {
  DxfOutput& out = ctx.out();
  const auto* p2 = ZcDb2dPolyline::cast(e);
  const auto* p3 = ZcDb3dPolyline::cast(e);
  Common(ctx, "POLYLINE", e, paper_space);
  std::unique_ptr<ZcDbObjectIterator> vertices;
  if (p2) {
    out.raw(100, "AcDb2dPolyline");
    out.integer(66, 1);
    out.point(10, 0, 0, p2->elevation());
    if (p2->thickness() != 0) out.real(39, p2->thickness());
    // Closed sets 1, fit-curve 2, spline-fit 4 and linetype generation 128, so a closed spline-fit
    // polyline writes 5.
    int flags = p2->isClosed() ? 1 : 0;
    if (p2->polyType() == ZcDb::k2dFitCurvePoly) flags |= 2;
    if (p2->isSplineFit()) flags |= 4;
    if (p2->isLinetypeGenerationOn()) flags |= 128;
    out.integer(70, flags);
    if (p2->defaultStartWidth() != 0) out.real(40, p2->defaultStartWidth());
    if (p2->defaultEndWidth() != 0) out.real(41, p2->defaultEndWidth());
    // Group 75 is 5 for a quadratic spline and 6 for a cubic one; other types write no 75.
    if (p2->polyType() == ZcDb::k2dQuadSplinePoly) out.integer(75, 5);
    if (p2->polyType() == ZcDb::k2dCubicSplinePoly) out.integer(75, 6);
    Normal(out, p2->normal());
    vertices.reset(p2->vertexIterator());
  } else {
    out.raw(100, "AcDb3dPolyline");
    out.integer(66, 1);
    out.point(10, 0, 0, 0);
    // Bit 8 marks the polyline as 3D; bit 1 marks it closed.
    out.integer(70, 8 | (p3->isClosed() ? 1 : 0));
    if (p3->polyType() == ZcDb::k3dQuadSplinePoly) out.integer(75, 5);
    if (p3->polyType() == ZcDb::k3dCubicSplinePoly) out.integer(75, 6);
    vertices.reset(p3->vertexIterator());
  }
  // The polyline's xdata must come before the first VERTEX record, because after that point the
  // groups belong to the vertex.
  ctx.xdata(e);
  for (vertices->start(); !vertices->done(); vertices->step()) {
    ZcDbEntity* v = nullptr;
    // A vertex that fails to open is skipped without a record, and the loop moves on.
    if (zcdbOpenObject(v, vertices->objectId(), ZcDb::kForRead) != Zcad::eOk) continue;
    Common(ctx, "VERTEX", v, paper_space);
    out.raw(100, "AcDbVertex");
    if (auto* v2 = ZcDb2dVertex::cast(v)) {
      out.raw(100, "AcDb2dVertex");
      // 2D vertices are moved into their polyline's plane; 3D vertices stay in world coordinates.
      Point(out, 10, To_Plane(v2->position(), p2 ? p2->normal() : ZcGeVector3d(0, 0, 1)));
      if (v2->startWidth() != 0) out.real(40, v2->startWidth());
      if (v2->endWidth() != 0) out.real(41, v2->endWidth());
      if (v2->bulge() != 0) out.real(42, v2->bulge());
      out.integer(70, v2->isTangentUsed() ? 2 : 0);
      if (v2->isTangentUsed()) out.real(50, v2->tangent() / kDegree);
    } else if (auto* v3 = ZcDb3dPolylineVertex::cast(v)) {
      out.raw(100, "AcDb3dPolylineVertex");
      Point(out, 10, v3->position());
      out.integer(70, 32);
    }
    ctx.xdata(v);
    // Each vertex opened here is closed once its record and xdata are written.
    v->close();
  }
  Seqend(ctx, e, paper_space);
}

void Write_Insert(DxfWriteContext& ctx, const ZcDbBlockReference* r, bool paper_space) {
  DxfOutput& out = ctx.out();
  std::unique_ptr<ZcDbObjectIterator> attributes(r->attributeIterator());
  bool has_attributes = false;
  // The first pass over the iterator only finds out whether any attribute exists; start() rewinds
  // it for the writing pass below.
  for (attributes->start(); !attributes->done(); attributes->step()) has_attributes = true;
  Common(ctx, "INSERT", r, paper_space);
  const auto* m = ZcDbMInsertBlock::cast(r);
  out.raw(100, m ? "AcDbMInsertBlock" : "AcDbBlockReference");
  // Group 66 and the closing SEQEND are written only when attributes follow.
  if (has_attributes) out.integer(66, 1);
  out.text(2, DxfWriteContext::record_name(r->blockTableRecord()));
  Point(out, 10, To_Plane(r->position(), r->normal()));
  const ZcGeScale3d scale = r->scaleFactors();
  if (scale.sx != 1) out.real(41, scale.sx);
  if (scale.sy != 1) out.real(42, scale.sy);
  if (scale.sz != 1) out.real(43, scale.sz);
  if (r->rotation() != 0) out.real(50, r->rotation() / kDegree);
  // A MINSERT adds its grid: columns, rows and their spacings.
  if (m) {
    out.integer(70, m->columns());
    out.integer(71, m->rows());
    out.real(44, m->columnSpacing());
    out.real(45, m->rowSpacing());
  }
  Normal(out, r->normal());
  // The INSERT's xdata must come before the ATTRIB records start.
  ctx.xdata(r);
  if (!has_attributes) return;
  for (attributes->start(); !attributes->done(); attributes->step()) {
    ZcDbAttribute* a = nullptr;
    if (zcdbOpenObject(a, attributes->objectId(), ZcDb::kForRead) != Zcad::eOk) continue;
    Write_Attribute(ctx, a, paper_space);
    a->close();
  }
  Seqend(ctx, r, paper_space);
}

void Write_Mtext(DxfWriteContext& ctx, const ZcDbMText* t, bool paper_space) {
  DxfOutput& out = ctx.out();
  Common(ctx, "MTEXT", t, paper_space);
  out.raw(100, "AcDbMText");
  Mtext_Fields(out, t);
  // Write_Mtext_Xdata takes the place of ctx.xdata; Write_Entity returns after this call, so the
  // xdata is not written twice.
  Write_Mtext_Xdata(ctx, t);
}

void Write_Viewport(DxfWriteContext& ctx, const ZcDbViewport* v, bool paper_space) {
  DxfOutput& out = ctx.out();
  Common(ctx, "VIEWPORT", v, paper_space);
  out.raw(100, "AcDbViewport");
  Point(out, 10, v->centerPoint());
  out.real(40, v->width());
  out.real(41, v->height());
  // Status: the stacking order of a viewport that is on (1 for the overall one), 0 when off.
  const int16_t number = ctx.viewport_number(v);
  out.integer(68, v->isOn() ? number : 0);
  out.integer(69, number);
  out.point2d(12, v->viewCenter().x, v->viewCenter().y);
  // Fixed values: snap base 0,0, snap and grid spacing 10, lens length 50, no clipping planes, no
  // snap angle, and 72 = 1000.
  out.point2d(13, 0, 0);
  out.point2d(14, 10, 10);
  out.point2d(15, 10, 10);
  const ZcGeVector3d dir = v->viewDirection();
  out.point(16, dir.x, dir.y, dir.z);
  Point(out, 17, v->viewTarget());
  out.real(42, 50);
  out.real(43, 0);
  out.real(44, 0);
  out.real(45, v->viewHeight());
  out.real(50, 0);
  out.real(51, v->twistAngle() / kDegree);
  out.integer(72, 1000);
  ZcDbObjectIdArray frozen;
  v->getFrozenLayerList(frozen);
  // Each frozen layer is written as its own 331 handle.
  for (int i = 0; i < frozen.length(); ++i) out.handle(331, DxfWriteContext::handle(frozen[i]));
  // The base flags are 32768|96. Locked adds 0x4000, a non-rectangular clip 0x10000 and off
  // 0x20000, so a locked viewport that is off writes 180320.
  int flags = 32768 | 96;
  if (v->isLocked()) flags |= 0x4000;
  if (v->isNonRectClipOn()) flags |= 0x10000;
  if (!v->isOn()) flags |= 0x20000;
  out.integer(90, flags);
  if (!v->nonRectClipEntityId().isNull()) out.handle(340, DxfWriteContext::handle(v->nonRectClipEntityId()));
  out.raw(1, "");
  out.integer(281, 0);
  out.integer(71, 1);
  out.integer(74, 0);
  // The SUN it owns, named after the lighting groups (none written here).
  if (const uint64_t sun = ctx.owned_record(v->objectId(), L"SUN")) out.handle(361, sun);
  ctx.xdata(v);
}

void Write_Spline(DxfWriteContext& ctx, const ZcDbSpline* s, bool paper_space) {
  DxfOutput& out = ctx.out();
  Common(ctx, "SPLINE", s, paper_space);
  out.raw(100, "AcDbSpline");
  // getNurbsData overwrites these defaults; fit_degree starts as the NURBS degree and is used only
  // when there is fit data.
  int degree = 3;
  bool rational = false, closed = false, periodic = false;
  ZcGePoint3dArray control;
  ZcGeDoubleArray knots, weights;
  double control_tol = 0, knot_tol = 0;
  s->getNurbsData(degree, rational, closed, periodic, control, knots, weights, control_tol, knot_tol);
  ZcGePoint3dArray fit;
  int fit_degree = degree;
  double fit_tol = 0;
  if (s->hasFitData()) s->getFitData(fit, fit_degree, fit_tol);
  // Closed sets 1, periodic 2 and rational 4, and bit 8 is set on every spline.
  out.integer(70, (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0) | 8);
  out.integer(71, degree);
  out.integer(72, knots.length());
  out.integer(73, control.length());
  out.integer(74, fit.length());
  // A tolerance of zero or less is written as 1e-10. The fit tolerance is written only when there
  // are fit points.
  out.real(42, knot_tol > 0 ? knot_tol : 1e-10);
  out.real(43, control_tol > 0 ? control_tol : 1e-10);
  if (fit.length() > 0) out.real(44, fit_tol > 0 ? fit_tol : 1e-10);
  // The data follows the counts in a fixed order: knots, weights (only for rational splines),
  // control points, then fit points.
  for (int i = 0; i < knots.length(); ++i) out.real(40, knots[i]);
  if (rational)
    for (int i = 0; i < weights.length(); ++i) out.real(41, weights[i]);
  for (int i = 0; i < control.length(); ++i) Point(out, 10, control[i]);
  for (int i = 0; i < fit.length(); ++i) Point(out, 11, fit[i]);
  ctx.xdata(s);
}

void Write_Lwpolyline(DxfWriteContext& ctx, const ZcDbPolyline* p, bool paper_space) {
  DxfOutput& out = ctx.out();
  Common(ctx, "LWPOLYLINE", p, paper_space);
  out.raw(100, "AcDbPolyline");
  out.integer(90, p->numVerts());
  out.integer(70, (p->isClosed() ? 1 : 0) | (p->hasPlinegen() ? 128 : 0));
  double constant = 0;
  // A constant width is written in 43 only when the polyline reports one and it is nonzero.
  const bool has_constant = p->getConstantWidth(constant) == Zcad::eOk;
  if (has_constant && constant != 0) out.real(43, constant);
  if (p->elevation() != 0) out.real(38, p->elevation());
  if (p->thickness() != 0) out.real(39, p->thickness());
  // Per-vertex widths (40 and 41 for every vertex) are written only when there is no constant
  // width and some vertex has width.
  const bool widths = !has_constant && p->hasWidth();
  for (unsigned i = 0; i < p->numVerts(); ++i) {
    ZcGePoint2d pt;
    p->getPointAt(i, pt);
    out.point2d(10, pt.x, pt.y);
    if (widths) {
      double s = 0, e = 0;
      p->getWidthsAt(i, s, e);
      out.real(40, s);
      out.real(41, e);
    }
    double bulge = 0;
    p->getBulgeAt(i, bulge);
    // Each vertex writes its 42 group only when its bulge is nonzero.
    if (bulge != 0) out.real(42, bulge);
  }
  Normal(out, p->normal());
  ctx.xdata(p);
}

}  // namespace

// Picks the writer by class. Branches that return handle their own xdata, or leave it to their
// writer; every other branch falls through to the single ctx.xdata at the end. ZcDbAttribute and
// ZcDbAttributeDefinition are tested before ZcDbText, because both are passed to Text_Fields as
// text.
void Write_Entity(DxfWriteContext& ctx, const ZcDbEntity* ent, bool paper_space) {
  DxfOutput& out = ctx.out();
  if (auto* p = ZcDbProxyEntity::cast(ent)) return Write_Proxy(ctx, p, paper_space);
  if (auto* mesh = ZcDbPolyFaceMesh::cast(ent)) return Write_Polyface_Mesh(ctx, mesh, paper_space);
  if (auto* h = ZcDbHatch::cast(ent)) {
    Write_Hatch(ctx, h, paper_space);
  } else if (auto* d = ZcDbDimension::cast(ent)) {
    Write_Dimension(ctx, d, paper_space);
  } else if (auto* image = ZcDbRasterImage::cast(ent)) {
    Write_Image(ctx, image, paper_space);
  } else if (auto* l = ZcDbLine::cast(ent)) {
    Common(ctx, "LINE", l, paper_space);
    out.raw(100, "AcDbLine");
    if (l->thickness() != 0) out.real(39, l->thickness());
    Point(out, 10, l->startPoint());
    Point(out, 11, l->endPoint());
    Normal(out, l->normal());
  } else if (auto* a = ZcDbArc::cast(ent)) {
    Common(ctx, "ARC", a, paper_space);
    out.raw(100, "AcDbCircle");
    if (a->thickness() != 0) out.real(39, a->thickness());
    Point(out, 10, To_Plane(a->center(), a->normal()));
    out.real(40, a->fileRadius());
    Normal(out, a->normal());
    out.raw(100, "AcDbArc");
    // Arc angles are written in degrees; ellipse parameters below stay in radians.
    out.real(50, a->startAngle() / kDegree);
    out.real(51, a->endAngle() / kDegree);
  } else if (auto* c = ZcDbCircle::cast(ent)) {
    Common(ctx, "CIRCLE", c, paper_space);
    out.raw(100, "AcDbCircle");
    if (c->thickness() != 0) out.real(39, c->thickness());
    Point(out, 10, To_Plane(c->center(), c->normal()));
    out.real(40, c->fileRadius());
    Normal(out, c->normal());
  } else if (auto* el = ZcDbEllipse::cast(ent)) {
    Common(ctx, "ELLIPSE", el, paper_space);
    out.raw(100, "AcDbEllipse");
    // Ellipse data is written in world coordinates, and its 210 group is written even for +Z.
    Point(out, 10, el->center());
    const ZcGeVector3d major = el->majorAxis();
    out.point(11, major.x, major.y, major.z);
    const ZcGeVector3d n = el->normal();
    out.point(210, n.x, n.y, n.z);
    out.real(40, el->radiusRatio());
    out.real(41, el->startAngle());
    out.real(42, el->endAngle());
  } else if (auto* pl = ZcDbPolyline::cast(ent)) {
    return Write_Lwpolyline(ctx, pl, paper_space);
  } else if (ZcDb2dPolyline::cast(ent) || ZcDb3dPolyline::cast(ent)) {
    return Write_Polyline(ctx, ent, paper_space);
  } else if (auto* s = ZcDbSpline::cast(ent)) {
    return Write_Spline(ctx, s, paper_space);
  } else if (auto* att = ZcDbAttribute::cast(ent)) {
    return Write_Attribute(ctx, att, paper_space);
  } else if (auto* def = ZcDbAttributeDefinition::cast(ent)) {
    Common(ctx, "ATTDEF", def, paper_space);
    Text_Fields(ctx, def);
    out.raw(100, "AcDbAttributeDefinition");
    // As with ATTRIB, a locked position writes a second 280 group with the value 1 after the
    // flags.
    out.integer(280, 0);
    out.text(3, def->promptConst());
    out.text(2, def->tagConst());
    out.integer(70, (def->isInvisible() ? 1 : 0) | (def->isConstant() ? 2 : 0) | (def->isVerifiable() ? 4 : 0) |
                        (def->isPreset() ? 8 : 0));
    if (def->fieldLength()) out.integer(73, def->fieldLength());
    if (def->verticalMode() != ZcDb::kTextBase) out.integer(74, def->verticalMode());
    if (def->lockPositionInBlock()) out.integer(280, 1);
    std::unique_ptr<ZcDbMText> mtext(def->getMTextAttributeDefinition());
    Embedded_Mtext(out, mtext.get(), 4);
  } else if (auto* t = ZcDbText::cast(ent)) {
    Common(ctx, "TEXT", t, paper_space);
    Text_Fields(ctx, t);
    // TEXT repeats the AcDbText marker before its vertical mode, which goes in 73 here rather than
    // 74.
    out.raw(100, "AcDbText");
    if (t->verticalMode() != ZcDb::kTextBase) out.integer(73, t->verticalMode());
  } else if (auto* pt = ZcDbPoint::cast(ent)) {
    Common(ctx, "POINT", pt, paper_space);
    out.raw(100, "AcDbPoint");
    Point(out, 10, pt->position());
    if (pt->thickness() != 0) out.real(39, pt->thickness());
    Normal(out, pt->normal());
    if (pt->ecsRotation() != 0) out.real(50, pt->ecsRotation() / kDegree);
  } else if (auto* so = ZcDbSolid::cast(ent)) {
    Common(ctx, "SOLID", so, paper_space);
    out.raw(100, "AcDbTrace");
    for (uint16_t i = 0; i < 4; ++i) {
      ZcGePoint3d corner;
      so->getPointAt(i, corner);
      // The four corners go in groups 10 to 13, each moved into the solid's plane.
      Point(out, 10 + i, To_Plane(corner, so->normal()));
    }
    if (so->thickness() != 0) out.real(39, so->thickness());
    Normal(out, so->normal());
  } else if (auto* m = ZcDbMText::cast(ent)) {
    return Write_Mtext(ctx, m, paper_space);
  } else if (auto* r = ZcDbBlockReference::cast(ent)) {
    return Write_Insert(ctx, r, paper_space);
  } else if (auto* v = ZcDbViewport::cast(ent)) {
    return Write_Viewport(ctx, v, paper_space);
  } else {
    // A class of a module files itself under its DXF name.
    const wchar_t* dxf_name = ctx.record_type_or_leave_out(ent);
    // A null name writes nothing for the entity, not even its xdata.
    if (dxf_name == nullptr) return;
    ctx.object_start(To_Utf8(dxf_name).c_str(), ent);
    DxfOutFiler filer(ctx);
    // The filer writes the entity's groups into ctx's output.
    ent->dxfOutFields(&filer);
  }
  ctx.xdata(ent);
}

}  // namespace platform

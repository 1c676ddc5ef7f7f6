/*
 * Reads the OBJECTS section: dictionaries, xrecords, layouts, image definitions, spatial filters,
 * plot settings, table styles, objects of the file's custom classes, and proxies for everything
 * else. Each object is added under its handle as soon as its record is read. Links to other
 * objects are queued rather than resolved, because they may name records later in the file: owner
 * handles, dictionary entries, layouts, image definitions and filters. finish() must run after the
 * last record. It fills the dictionaries, adopts owners, places unowned image definitions,
 * restores inverted clips, links layouts and numbers viewports.
 */
#include <cmath>
#include <memory>
#include <vector>
#include "dxf/dxf_read_objects.h"

#include "db/db_loader.h"
#include "db/dbdict.h"
#include "db/dbdictdflt.h"
#include "db/dbimage.h"
#include "db/dblayout.h"
#include "db/dbproxy.h"
#include "db/dbspfilt.h"
#include "db/dbtablestyle.h"
#include "db/layout_viewports.h"
#include "dxf/dxf_filer.h"
#include "dxf/dxf_inverted_clip.h"
#include "dxf/dxf_layout_links.h"
#include "dxf/dxf_read_annotations.h"
#include "dxf/dxf_read_proxy.h"
#include "dxf/dxf_styles.h"
#include "rx/rxclass.h"
#include "script/utf8.h"

namespace platform {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Fills plot-setting groups, which LAYOUT and PLOTSETTINGS share. Enum values out of range fall
// back to units 1, rotation 0, type 5 and shade 0; a bad standard scale type is left unset.
void Read_Plot_Settings(DxfReadContext& ctx, DxfSpan s, ZcDbPlotSettings* p) {
  p->setPlotSettingsName(ctx.wide(s.str(1)).c_str());
  p->setPlotCfgName(ctx.wide(s.str(2, "none_device")).c_str());
  p->setCanonicalMediaName(ctx.wide(s.str(4)).c_str());
  p->setPlotViewName(ctx.wide(s.str(6)).c_str());
  p->setCurrentStyleSheet(ctx.wide(s.str(7)).c_str());
  p->setPlotPaperMargins(s.real(40), s.real(41), s.real(42), s.real(43));
  p->setPlotPaperSize(s.real(44), s.real(45));
  p->setPlotOrigin(s.real(46), s.real(47));
  p->setPlotWindowArea(s.real(48), s.real(49), s.real(140), s.real(141));
  const double numerator = s.real(142, 1), denominator = s.real(143, 1);
  // Both groups default to 1, so a file without them still sets a 1:1 custom scale.
  if (numerator > 0 && denominator > 0) p->setCustomPrintScale(numerator, denominator);
  const int flags = s.integer(70, 0);
  p->setPlotViewportBorders((flags & 1) != 0);
  p->setShowPlotStyles((flags & 2) != 0);
  p->setPlotCentered((flags & 4) != 0);
  p->setPlotHidden((flags & 8) != 0);
  p->setUseStandardScale((flags & 16) != 0);
  p->setPlotPlotStyles((flags & 32) != 0);
  p->setScaleLineweights((flags & 64) != 0);
  p->setPrintLineweights((flags & 128) != 0);
  p->setDrawViewportsFirst((flags & 512) != 0);
  p->setModelType((flags & 1024) != 0);
  p->setPlotTransparency((flags & 32768) != 0);
  const int units = s.integer(72, 1);
  p->setPlotPaperUnits(static_cast<ZcDbPlotSettings::PlotPaperUnits>(units >= 0 && units <= 2 ? units : 1));
  const int rotation = s.integer(73, 0);
  p->setPlotRotation(static_cast<ZcDbPlotSettings::PlotRotation>(rotation >= 0 && rotation <= 3 ? rotation : 0));
  const int type = s.integer(74, 5);
  p->setPlotType(static_cast<ZcDbPlotSettings::PlotType>(type >= 0 && type <= 5 ? type : 5));
  const int scale = s.integer(75, 0);
  if (scale >= 0 && scale <= ZcDbPlotSettings::k1and1_2in_1ft)
    p->setStdScaleType(static_cast<ZcDbPlotSettings::StdScaleType>(scale));
  const int shade = s.integer(76, 0);
  p->setShadePlot(static_cast<ZcDbPlotSettings::ShadePlotType>(shade >= 0 && shade <= 3 ? shade : 0));
}

// Xrecord data begins after the AcDbXrecord marker. `data == end` means no marker has been found.
ZcDbObject* Read_Xrecord(DxfReadContext& ctx, const DxfRecord& r) {
  auto x = std::make_unique<ZcDbXrecord>();
  const DxfGroup* begin = r.groups.data();
  const DxfGroup* end = begin + r.data_end;
  const DxfGroup* data = end;
  for (const DxfGroup* g = begin; g != end; ++g) {
    if (g->code == 100 && g->trimmed() == "AcDbXrecord") {
      data = g + 1;
      break;
    }
  }
  // When markers exist but AcDbXrecord is absent, `data` stays at end and the xrecord gets no
  // data.
  if (data == end && !r.has_subclass_markers()) {
    // Without markers: everything after the handle and owner.
    data = begin;
    while (data != end && (data->code == 5 || data->code == 330)) ++data;
  }
  // An optional leading 280 gives the merge style, with values outside 0..5 becoming 1.
  if (data != end && data->code == 280) {
    const int cloning = data->to_int();
    x->setMergeStyle(static_cast<ZcDb::DuplicateRecordCloning>(cloning >= 0 && cloning <= 5 ? cloning : 1));
    ++data;
  }
  // The remaining groups become a resbuf chain, which is freed here once the xrecord has been set
  // from it.
  resbuf* chain = ctx.to_chain(DxfSpan(data, end));
  if (chain) {
    x->setFromRbChain(*chain);
    zcutRelRb(chain);
  }
  return x.release();
}

// The clip boundary of a block reference: its points, plane, origin and clipping planes.
ZcDbObject* Read_Spatial_Filter(DxfReadContext&, const DxfRecord& r) {
  DxfSpan s = r.merged_subclasses();
  ZcGePoint2dArray points;
  // Group 70 is the declared point count; extra 10/20 pairs are cut off, but fewer points are kept
  // as read.
  const int count = s.integer(70, 0);
  for (const DxfGroup* g = s.begin(); g != s.end(); ++g) {
    // Only a 10 directly followed by a 20 counts as a point, and the 20 is then skipped.
    if (g->code == 10 && g + 1 != s.end() && (g + 1)->code == 20) {
      points.append(ZcGePoint2d(g->to_double(), (g + 1)->to_double()));
      ++g;
    }
  }
  if (count > 0 && points.length() > count) points.setLogicalLength(count);
  ZcGeVector3d normal(s.real(210, 0), s.real(220, 0), s.real(230, 1));
  if (normal.isZeroLength()) normal = ZcGeVector3d(0, 0, 1);
  // The plane's distance is the origin projected on the unit normal. For example, origin (0,0,5)
  // with normal (0,0,2) gives 5.
  const ZcGeVector3d origin(s.real(11, 0), s.real(21, 0), s.real(31, 0));
  // Distances 40/41 come before the two matrices, whose entries are 40 groups as well.
  double front = 0, back = 0;
  for (const DxfGroup* g = s.begin(); g != s.end(); ++g) {
    // The front distance is taken only from a 40 right after a 72 of 1, so matrix entries are not
    // mistaken for it. For the back distance, the last 41 wins.
    if (g->code == 72 && g->to_int() == 1 && g + 1 != s.end() && (g + 1)->code == 40) front = (g + 1)->to_double();
    if (g->code == 41) back = g->to_double();
  }
  auto filter = std::make_unique<ZcDbSpatialFilter>();
  // With fewer than two points the filter keeps no definition.
  if (points.length() >= 2)
    filter->setDefinition(points, normal, origin.dotProduct(normal.normal()), front, back, s.integer(71, 1) != 0);
  // The last 24 of the 40 groups: the original inverse block transform, then the clip
  // transform, each three rows of four.
  std::vector<double> values;
  for (const DxfGroup& g : s)
    if (g.code == 40) values.push_back(g.to_double());
  if (values.size() >= 24) {
    ZcGeMatrix3d matrices[2];
    // For example, 25 values (a front distance plus 24 entries) start the matrices at index 1.
    const double* v = values.data() + values.size() - 24;
    for (ZcGeMatrix3d& m : matrices)
      for (unsigned row = 0; row < 3; ++row)
        for (unsigned col = 0; col < 4; ++col) m(row, col) = *v++;
    filter->setOriginalInverseBlockXform(matrices[0]);
    filter->setClipTransform(matrices[1]);
  }
  return filter.release();
}

// The layout's own groups; without their marker, those from the last name (1) on, the first
// name being the plot settings'.
DxfSpan Layout_Groups(DxfReadContext& ctx, const DxfRecord& r) {
  DxfSpan s = r.subclass("AcDbLayout");
  // Returns the AcDbLayout subclass when it has its marker, or when the record has no markers at
  // all.
  if (r.has_subclass("AcDbLayout") || !r.has_subclass_markers()) return s;
  const DxfGroup* name = nullptr;
  for (const DxfGroup& g : r.all())
    if (g.code == 1) name = &g;
  ctx.warn("LAYOUT without its 100 AcDbLayout marker; its name and block record read from the groups after the plot settings");
  // Without any 1 group the span is empty, so the layout keeps its defaults.
  return name ? DxfSpan(name, r.all().end()) : DxfSpan(s.end(), s.end());
}

ZcDbObject* Read_Layout(DxfReadContext& ctx, const DxfRecord& r) {
  auto layout = std::make_unique<ZcDbLayout>();
  Read_Plot_Settings(ctx, r.subclass("AcDbPlotSettings"), layout.get());
  DxfSpan s = Layout_Groups(ctx, r);
  layout->setLayoutName(ctx.wide(s.str(1)).c_str());
  layout->setTabOrder(s.integer(71, 0));
  auto finite = [](const ZcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
  // Limits (10, 11) and insertion base (12); what a file lacks stays unknown (empty limits).
  const ZcGePoint3d lim_min(s.real(10), s.real(20), 0.0), lim_max(s.real(11), s.real(21), 0.0);
  // Limits need both corners present and finite, and their z is 0; the base is set whenever its
  // values are finite.
  if (s.has(10) && s.has(11) && finite(lim_min) && finite(lim_max))
    layout->setLimits(ZcGePoint2d(lim_min.x, lim_min.y), ZcGePoint2d(lim_max.x, lim_max.y));
  const ZcGePoint3d base(s.real(12), s.real(22), s.real(32));
  if (finite(base)) layout->setInsertionBase(base);
  // Extents (14, 15) as saved, for the copies written from the drawing.
  const ZcGePoint3d ext_min(s.real(14), s.real(24), s.real(34)), ext_max(s.real(15), s.real(25), s.real(35));
  if (s.has(14) && s.has(15) && finite(ext_min) && finite(ext_max)) layout->setSavedExtents(ext_min, ext_max);
  // A block record is linked only when 330 names a nonzero handle.
  if (s.handle(330) != 0) layout->setBlockTableRecordId(ctx.id_of(s.handle(330)));
  return layout.release();
}

// The owner a record names: its first 330 before the subclass data (0 when none).
uint64_t Owner_Handle(const DxfRecord& r) {
  // Stops at the first 100 so a 330 inside subclass data is not taken as the owner; an empty 330
  // gives 0.
  for (const DxfGroup& g : r.all()) {
    if (g.code == 100) break;
    if (g.code == 330) return g.trimmed().empty() ? 0 : g.to_handle();
  }
  return 0;
}

// Enters an image definition in the named-object dictionary's image dictionary (made when
// missing), under its file's name.
Zcad::ErrorStatus Enter_Image_Definition(ZcDbDatabase* db, ZcDbRasterImageDef* def) {
  ZcDbObjectPointer<ZcDbDictionary> nod(db->namedObjectsDictionaryId(), ZcDb::kForWrite);
  if (nod.openStatus() != Zcad::eOk) return nod.openStatus();
  ZcDbObjectId images_id;
  if (nod->getAt(L"ACAD_IMAGE_DICT", images_id) != Zcad::eOk) {
    auto* made = new ZcDbDictionary();
    // If the named-object dictionary refuses the new dictionary, it is deleted here since nothing
    // else holds it.
    made->setTreatElementsAsHard(true);
    if (const Zcad::ErrorStatus es = nod->setAt(L"ACAD_IMAGE_DICT", made, images_id); es != Zcad::eOk) {
      delete made;
      return es;
    }
    made->close();
  }
  ZcDbObjectPointer<ZcDbDictionary> images(images_id, ZcDb::kForWrite);
  if (images.openStatus() != Zcad::eOk) return images.openStatus();
  std::wstring stem = def->sourceFileName();
  // When there is no separator, npos + 1 wraps to 0 and the whole name is kept.
  stem = stem.substr(stem.find_last_of(L"/\\") + 1);
  // `dot > 0` keeps a name such as ".tif" whole. For example, "C:\maps\site.tif" becomes "site".
  if (const size_t dot = stem.rfind(L'.'); dot != std::wstring::npos && dot > 0) stem.resize(dot);
  if (stem.empty()) stem = L"image";
  std::wstring name = stem;
  // Clashing names are numbered from 2: site, site_2, site_3.
  for (int n = 2; images->has(name.c_str()); ++n) name = stem + L"_" + std::to_wstring(n);
  ZcDbObjectId id;
  return images->setAt(name.c_str(), def, id);
}

ZcDbObject* Read_Plot_Settings_Object(DxfReadContext& ctx, const DxfRecord& r) {
  auto settings = std::make_unique<ZcDbPlotSettings>();
  Read_Plot_Settings(ctx, r.merged_subclasses(), settings.get());
  return settings.release();
}

}  // namespace

// Takes ownership of `made`; if the database refuses it, the unique_ptr deletes it and a null id
// is returned.
ZcDbObjectId DxfObjectReader::add(const DxfRecord& record, ZcDbObject* made) {
  std::unique_ptr<ZcDbObject> held(made);
  ZcDbObjectId id;
  if (ctx_.add(made, record.all().handle(5), id) != Zcad::eOk) {
    ctx_.warn(std::string(record.type) + " could not be added to the drawing; dropped");
    return ZcDbObjectId();
  }
  ZcDbObject* obj = held.release();
  ctx_.read_object_common(record, obj);
  obj->close();
  // The owner handle is queued because the owner may appear later in the file; adopt_owners
  // resolves it.
  owners_.emplace_back(id, Owner_Handle(record));
  return id;
}

void DxfObjectReader::dictionary(const DxfRecord& record) {
  DxfSpan s = record.merged_subclasses();
  const uint64_t handle = record.all().handle(5);
  Entries entries;
  std::wstring name;
  // Each 3 name pairs with the next 350 or 360 handle and is then cleared, so one name serves one
  // entry. A handle with no pending name, or an empty value, is skipped.
  for (const DxfGroup& g : s) {
    if (g.code == 3) name = ctx_.wide(g.value);
    if ((g.code == 350 || g.code == 360) && !name.empty() && !g.trimmed().empty())
      entries.entries.push_back({std::move(name), g.to_handle(), g.line + 1}), name.clear();
  }
  std::unique_ptr<ZcDbDictionary> dict;
  if (record.type == "ACDBDICTIONARYWDFLT") {
    auto with_default = std::make_unique<ZcDbDictionaryWithDefault>();
    with_default->setDefaultId(ctx_.id_of(s.handle(340)));
    dict = std::move(with_default);
  } else {
    dict = std::make_unique<ZcDbDictionary>();
  }
  dict->setTreatElementsAsHard(s.integer(280, 0) != 0);
  // The merge style is clamped to 0..5, with 1 when group 281 is missing.
  dict->setMergeStyle(static_cast<ZcDb::DuplicateRecordCloning>(std::clamp(s.integer(281, 1), 0, 5)));
  ZcDbObjectId id;
  if (ctx_.add(dict.get(), handle, id) != Zcad::eOk) {
    ctx_.warn("DICTIONARY could not be added to the drawing; dropped");
    return;
  }
  ZcDbDictionary* added = dict.release();
  // The first dictionary of the section that is no extension dictionary is the named-object one.
  if (ctx_.db()->namedObjectsDictionaryId().isNull() && !ctx_.is_extension_dictionary(handle))
    Db_Set_Root(ctx_.db(), Db_Root::Named_Objects_Dictionary, id);
  ctx_.read_object_common(record, added);
  added->close();
  owners_.emplace_back(id, Owner_Handle(record));
  entries.dictionary = id;
  dictionaries_.push_back(std::move(entries));
}

// Ids of layouts, image definitions and filters are kept for finish(), along with the record's
// line for warnings.
void DxfObjectReader::record(const DxfRecord& record) {
  const std::string_view type = record.type;
  if (type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT") {
    dictionary(record);
  } else if (type == "XRECORD") {
    add(record, Read_Xrecord(ctx_, record));
  } else if (type == "LAYOUT") {
    layouts_.push_back({add(record, Read_Layout(ctx_, record)), record.line});
  } else if (type == "IMAGEDEF") {
    image_defs_.emplace_back(add(record, Read_Image_Def(ctx_, record)), record.line);
  } else if (type == "RASTERVARIABLES") {
    add(record, Read_Raster_Variables(ctx_, record));
  } else if (type == "SORTENTSTABLE") {
    add(record, Read_Sortents(ctx_, record));
  } else if (type == "SPATIAL_FILTER") {
    filters_.push_back(add(record, Read_Spatial_Filter(ctx_, record)));
  } else if (type == "PLOTSETTINGS") {
    add(record, Read_Plot_Settings_Object(ctx_, record));
  } else if (type == "TABLESTYLE") {
    add(record, Read_Table_Style(ctx_, record));
  } else if (ZcRxClass* cls = ctx_.custom_class(type)) {
    // An object made by a registered class reads its own groups through DxfInFiler once added. If
    // that read fails, the object is kept and only a warning is given.
    ZcRxObject* made = cls->create();
    std::unique_ptr<ZcDbObject> held(ZcDbObject::cast(made));
    // A made object that is not a ZcDbObject is deleted, and the record is dropped.
    if (!held) delete made;
    ZcDbObjectId id;
    if (!held || ctx_.add(held.get(), record.all().handle(5), id) != Zcad::eOk) {
      ctx_.warn(std::string(type) + " could not be added to the drawing; dropped");
      return;
    }
    ZcDbObject* obj = held.release();
    DxfInFiler filer(ctx_, record);
    if (obj->dxfInFields(&filer) != Zcad::eOk) ctx_.warn(std::string(type) + ": its class did not read all of its data");
    ctx_.read_object_common(record, obj);
    obj->close();
    owners_.emplace_back(id, Owner_Handle(record));
  } else {
    // Types with no reader and no class are kept as proxy objects.
    add(record, Read_Proxy_Object(ctx_, record));
  }
}

void DxfObjectReader::finish() {
  // Extension dictionaries are finished first; then entries are set, since they may name objects
  // read after their dictionary.
  ctx_.finish_extension_dictionaries();
  for (const Entries& e : dictionaries_) {
    ZcDbDictionary* dict = nullptr;
    if (zcdbOpenObject(dict, e.dictionary, ZcDb::kForWrite) != Zcad::eOk) continue;
    for (const Entry& entry : e.entries) {
      ZcDbObjectId entry_id = ctx_.id_of(entry.handle);
      ZcDbObject* obj = nullptr;
      // An entry naming its own dictionary, or an object that cannot be opened, is dropped.
      if (entry_id == e.dictionary || zcdbOpenObject(obj, entry_id, ZcDb::kForWrite) != Zcad::eOk) {
        ctx_.warn(entry.line, "dictionary entry " + To_Utf8(entry.name) + " names no object of the file; dropped");
        continue;
      }
      ZcDbObjectId id;
      if (dict->setAt(entry.name.c_str(), obj, id) != Zcad::eOk)
        ctx_.warn(entry.line, "dictionary entry " + To_Utf8(entry.name) + " could not be added; dropped");
      obj->close();
    }
    dict->close();
  }
  dictionaries_.clear();
  // Runs after the entries are set; it only fills owners still null, so an owner already set for
  // an object is kept.
  adopt_owners();
  Restore_Inverted_Clips(filters_);
  filters_.clear();
  Link_Layouts(ctx_, layouts_);
  layouts_.clear();
  Number_Viewports(ctx_.db());
}

void DxfObjectReader::adopt_owners() {
  ZcDbDatabase* db = ctx_.db();
  for (const auto& [id, handle] : owners_) {
    ZcDbObjectId owner;
    if (handle == 0 || db->getZcDbObjectId(owner, false, ZcDbHandle(handle)) != Zcad::eOk ||
        owner.objectClass() == nullptr || owner.isErased())
      owner = ctx_.owner_naming(id.handle().value());  // none of its own: the record naming it
    // An object is never made its own owner.
    if (owner.isNull() || owner == id) continue;
    ZcDbObject* obj = nullptr;
    if (zcdbOpenObject(obj, id, ZcDb::kForWrite) != Zcad::eOk) continue;
    if (obj->ownerId().isNull()) obj->setOwnerId(owner);
    obj->close();
  }
  owners_.clear();
  // An image definition of no owner goes where other programs look for it.
  for (const auto& [id, line] : image_defs_) {
    ZcDbRasterImageDef* def = nullptr;
    if (zcdbOpenObject(def, id, ZcDb::kForWrite) != Zcad::eOk) continue;
    if (def->ownerId().isNull()) {
      if (Enter_Image_Definition(db, def) == Zcad::eOk)
        ctx_.warn(line, "image definition " + To_Utf8(def->sourceFileName()) + " has no owner; entered in ACAD_IMAGE_DICT");
    }
    def->close();
  }
  image_defs_.clear();
}

}  // namespace platform

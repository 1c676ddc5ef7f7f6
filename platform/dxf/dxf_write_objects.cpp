/*
 * Writes the non-entity objects of a drawing. Write_Objects starts from the named-object
 * dictionary and from the extension dictionaries of the given owners, writes each object through
 * Write_Object, and queues that object's own extension dictionary and dictionary entries. Objects
 * still unwritten are then tried in handle order, and each is written once its owner is. Some
 * records are followed at once by records made only in the file: a "Normal" placeholder for the
 * plot-style dictionary, and an extension dictionary and round-trip record for an inverted clip.
 */
#include "script/utf8.h"
#include "dxf/dxf_write_objects.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "db/dbdict.h"
#include "db/dbdictdflt.h"
#include "db/dbimage.h"
#include "db/image_paths.h"
#include "db/dbsort.h"
#include "db/dblayout.h"
#include "db/db_internal.h"
#include "db/dbproxy.h"
#include "db/dbspfilt.h"
#include "db/dbsymtb.h"
#include "db/dbtablestyle.h"
#include "dxf/dxf_styles.h"
#include "dxf/dxf_filer.h"
#include "dxf/dxf_inverted_clip.h"
#include "dxf/dxf_text_codec.h"
#include "rx/rxclass.h"

namespace platform {

namespace {

void Plot_Settings(DxfWriteContext& ctx, const ZcDbPlotSettings* p) {
  DxfOutput& out = ctx.out();
  out.raw(100, "AcDbPlotSettings");
  // One pointer serves every string getter, and a null result is written as an empty string.
  const wchar_t* text = L"";
  p->getPlotSettingsName(text);
  out.text(1, text ? text : L"");
  p->getPlotCfgName(text);
  out.text(2, text ? text : L"");
  p->getCanonicalMediaName(text);
  out.text(4, text ? text : L"");
  p->getPlotViewName(text);
  out.text(6, text ? text : L"");
  double a = 0, b = 0, c = 0, d = 0;
  p->getPlotPaperMargins(a, b, c, d);
  // The values follow in a fixed order: margins 40-43, paper size 44-45, origin 46-47, window 48,
  // 49, 140 and 141, then the custom scale in 142-143.
  out.real(40, a), out.real(41, b), out.real(42, c), out.real(43, d);
  p->getPlotPaperSize(a, b);
  out.real(44, a), out.real(45, b);
  p->getPlotOrigin(a, b);
  out.real(46, a), out.real(47, b);
  p->getPlotWindowArea(a, b, c, d);
  out.real(48, a), out.real(49, b), out.real(140, c), out.real(141, d);
  p->getCustomPrintScale(a, b);
  out.real(142, a), out.real(143, b);
  // Each setting is one bit, so a centered plot at a standard scale writes 4 + 16 = 20.
  const int flags = (p->plotViewportBorders() ? 1 : 0) | (p->showPlotStyles() ? 2 : 0) |
                    (p->plotCentered() ? 4 : 0) | (p->plotHidden() ? 8 : 0) | (p->useStandardScale() ? 16 : 0) |
                    (p->plotPlotStyles() ? 32 : 0) | (p->scaleLineweights() ? 64 : 0) |
                    (p->printLineweights() ? 128 : 0) | (p->drawViewportsFirst() ? 512 : 0) |
                    (p->modelType() ? 1024 : 0) | (p->plotTransparency() ? 32768 : 0);
  out.integer(70, flags);
  out.integer(72, p->plotPaperUnits());
  out.integer(73, p->plotRotation());
  out.integer(74, p->plotType());
  p->getCurrentStyleSheet(text);
  out.text(7, text ? text : L"");
  out.integer(75, p->stdScaleType());
  out.integer(76, p->shadePlot());
  // Groups 77, 78, 148 and 149 are fixed at 2, 300, 0 and 0.
  out.integer(77, 2);
  out.integer(78, 300);
  double scale = 1;
  p->getStdScale(scale);
  out.real(147, scale);
  out.real(148, 0), out.real(149, 0);
}

// The plot style dictionary of the named-object dictionary.
ZcDbObjectId Plot_Style_Names(const ZcDbDatabase* db) {
  // A null id is returned when the dictionary cannot be opened or has no ACAD_PLOTSTYLENAME entry.
  ZcDbDictionary* nod = nullptr;
  ZcDbObjectId id;
  if (zcdbOpenObject(nod, db->namedObjectsDictionaryId(), ZcDb::kForRead) == Zcad::eOk) {
    nod->getAt(L"ACAD_PLOTSTYLENAME", id);
    nod->close();
  }
  return id;
}

// The clip boundary of a block reference with its two transforms. An inverted one is written
// with its cut-out polygon; new_xdict names the extension dictionary made for its round-trip
// record when it has none.
void Spatial_Filter(DxfWriteContext& ctx, const ZcDbSpatialFilter* f, uint64_t new_xdict) {
  DxfOutput& out = ctx.out();
  // With a new extension dictionary, the header is written out by hand so that its 102/360 group
  // names the dictionary made in the file.
  if (new_xdict == 0) {
    ctx.object_start("SPATIAL_FILTER", f);
  } else {
    out.raw(0, "SPATIAL_FILTER");
    out.handle(5, DxfWriteContext::handle(f->objectId()));
    out.raw(102, "{ACAD_XDICTIONARY");
    out.handle(360, new_xdict);
    out.raw(102, "}");
    out.handle(330, DxfWriteContext::handle(f->ownerId()));
  }
  out.raw(100, "AcDbFilter");
  out.raw(100, "AcDbSpatialFilter");
  ZcGePoint2dArray points;
  ZcGeVector3d normal;
  double elevation = 0, front = 0, back = 0;
  bool enabled = true;
  f->getDefinition(points, normal, elevation, front, back, enabled);
  if (f->isInverted()) {
    // An inverted filter writes the polygon Inverted_Clip_Polygon gives for it instead of its own
    // points.
    points.removeAll();
    for (const ZcGePoint2d& p : Inverted_Clip_Polygon(f)) points.append(p);
  }
  out.integer(70, points.length());
  for (int i = 0; i < points.length(); ++i) out.point2d(10, points[i].x, points[i].y);
  out.point(210, normal.x, normal.y, normal.z);
  // The origin is the unit normal scaled by the elevation, so normal (0,0,2) with elevation 5
  // gives (0,0,5).
  const ZcGeVector3d origin = normal.normal() * elevation;
  out.point(11, origin.x, origin.y, origin.z);
  out.integer(71, enabled ? 1 : 0);
  // Each clip plane writes an on/off flag, and its distance only when it is on.
  out.integer(72, front != 0 ? 1 : 0);
  if (front != 0) out.real(40, front);
  out.integer(73, back != 0 ? 1 : 0);
  if (back != 0) out.real(41, back);
  // Each matrix is written row by row as 3 rows of 4 values, 12 values in 40 groups per matrix.
  ZcGeMatrix3d matrices[2];
  f->getOriginalInverseBlockXform(matrices[0]);
  f->getClipTransform(matrices[1]);
  for (const ZcGeMatrix3d& m : matrices)
    for (unsigned row = 0; row < 3; ++row)
      for (unsigned col = 0; col < 4; ++col) out.real(40, m(row, col));
}

// The record type an object is written as.
std::string Record_Type(ZcDbObjectId id) {
  // Names an object for warnings: the proxy's record name, otherwise the class's DXF name or class
  // name, and "object" when it cannot be opened or has no class.
  ZcDbObjectPointer<ZcDbObject> obj(id, ZcDb::kForRead);
  if (obj.openStatus() != Zcad::eOk) return "object";
  if (auto* proxy = ZcDbProxyObject::cast(obj.object())) return To_Utf8(proxy->classInfo().recordName);
  const ZcRxClass* cls = obj->isA();
  if (cls == nullptr) return "object";
  const wchar_t* name = cls->dxfName();
  return To_Utf8(name && *name ? name : cls->name());
}

void Write_Object(DxfWriteContext& ctx, const ZcDbObject* obj) {
  DxfOutput& out = ctx.out();
  ZcDbObjectId roundtrip_filter;  // an inverted filter whose record this dictionary gains
  uint64_t roundtrip_record = 0;
  if (auto* dict = ZcDbDictionary::cast(obj)) {
    const auto* with_default = ZcDbDictionaryWithDefault::cast(obj);
    ctx.object_start(with_default ? "ACDBDICTIONARYWDFLT" : "DICTIONARY", obj);
    out.raw(100, "AcDbDictionary");
    if (dict->isHardOwner()) out.integer(280, 1);
    out.integer(281, dict->mergeStyle());
    for (const auto& [name, id] : dict->entries()) {
      if (id.isErased()) continue;
      // Hard-owner dictionaries write their entries with 360, others with 350; erased entries are
      // skipped.
      out.entry(dict->isHardOwner() ? 360 : 350, name, DxfWriteContext::handle(id));
    }
    roundtrip_filter = Filter_Needing_Roundtrip_Entry(dict);
    if (!roundtrip_filter.isNull()) {
      // The entry gets a new handle; the record itself is written after the dictionary's xdata, at
      // the end of this function.
      roundtrip_record = ctx.new_handle();
      out.entry(dict->isHardOwner() ? 360 : 350, kClipRoundtripKey, roundtrip_record);
    }
    // Layers name the plot style "Normal": readers expect its entry (a placeholder object).
    const bool add_normal = obj->objectId() == Plot_Style_Names(ctx.db()) && !dict->has(L"Normal");
    const uint64_t placeholder = add_normal ? ctx.new_handle() : 0;
    if (add_normal) out.entry(350, L"Normal", placeholder);
    // The default is one of the entries (none written when it is not).
    if (with_default && dict->has(with_default->defaultId())) {
      out.raw(100, "AcDbDictionaryWithDefault");
      out.handle(340, DxfWriteContext::handle(with_default->defaultId()));
    }
    // The placeholder record follows the dictionary's xdata, and returning here keeps the final
    // ctx.xdata from writing it a second time.
    if (add_normal) {
      ctx.xdata(obj);
      out.raw(0, "ACDBPLACEHOLDER");
      out.handle(5, placeholder);
      out.handle(330, DxfWriteContext::handle(obj->objectId()));
      return;
    }
  } else if (auto* x = ZcDbXrecord::cast(obj)) {
    ctx.object_start("XRECORD", obj);
    out.raw(100, "AcDbXrecord");
    out.integer(280, x->mergeStyle());
    resbuf* rb = nullptr;
    if (x->rbChain(&rb) == Zcad::eOk && rb) {
      ctx.chain(rb);
      zcutRelRb(rb);
    }
  } else if (auto* layout = ZcDbLayout::cast(obj)) {
    // A layout that its block record does not name is left out, and a warning is given.
    if (!DxfWriteContext::layout_linked(obj->objectId(), layout->getBlockTableRecordId())) {
      const wchar_t* name = L"";
      layout->getLayoutName(name);
      ctx.warn("layout '" + To_Utf8(name ? name : L"") + "' has no block record naming it; not written");
      return;
    }
    ctx.object_start("LAYOUT", obj);
    Plot_Settings(ctx, layout);
    out.raw(100, "AcDbLayout");
    const wchar_t* name = L"";
    layout->getLayoutName(name);
    out.text(1, name ? name : L"");
    // Groups 146, 13, 16, 17 and 76 are written with fixed values: zero elevation, origin at 0,
    // and the world X and Y axes.
    out.integer(70, 1);
    out.integer(71, layout->getTabOrder());
    ZcGePoint2d lim_min, lim_max;
    layout->getLimits(lim_min, lim_max);
    out.point2d(10, lim_min.x, lim_min.y);
    out.point2d(11, lim_max.x, lim_max.y);
    const ZcGePoint3d base = layout->insertionBase();
    out.point(12, base.x, base.y, base.z);
    ZcGePoint3d ext_min, ext_max;
    layout->getSavedExtents(ext_min, ext_max);
    out.point(14, ext_min.x, ext_min.y, ext_min.z);
    out.point(15, ext_max.x, ext_max.y, ext_max.z);
    out.real(146, 0);
    out.point(13, 0, 0, 0);
    out.point(16, 1, 0, 0);
    out.point(17, 0, 1, 0);
    out.integer(76, 0);
    out.handle(330, DxfWriteContext::handle(layout->getBlockTableRecordId()));
  } else if (auto* def = ZcDbRasterImageDef::cast(obj)) {
    ctx.object_start("IMAGEDEF", obj);
    out.raw(100, "AcDbRasterImageDef");
    out.integer(90, 0);
    // The image path goes through Image_Name_For_Drawing together with the file being written.
    out.text(1, Image_Name_For_Drawing(def->sourceFileName(), def->activeFileName(), ctx.file));
    out.point2d(10, def->size().x, def->size().y);
    out.point2d(11, def->resolutionMMPerPixel().x, def->resolutionMMPerPixel().y);
    out.integer(280, def->isLoaded() ? 1 : 0);
    out.integer(281, def->resolutionUnits());
  } else if (auto* vars = ZcDbRasterVariables::cast(obj)) {
    ctx.object_start("RASTERVARIABLES", obj);
    out.raw(100, "AcDbRasterVariables");
    out.integer(90, 0);
    out.integer(70, vars->imageFrame());
    out.integer(71, vars->imageQuality());
    out.integer(72, vars->userScale());
  } else if (auto* sortents = ZcDbSortentsTable::cast(obj)) {
    ctx.object_start("SORTENTSTABLE", obj);
    out.raw(100, "AcDbSortentsTable");
    out.handle(330, DxfWriteContext::handle(sortents->blockId()));
    // By entity handle, so that the same drawing always gives the same file.
    std::vector<std::pair<uint64_t, uint64_t>> pairs;
    // Entries whose entity is erased are dropped.
    for (const auto& [entity, sort] : sortents->sortHandles())
      if (!entity.isErased()) pairs.emplace_back(DxfWriteContext::handle(entity), sort.value());
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [entity, sort] : pairs) {
      out.handle(331, entity);
      out.handle(5, sort);
    }
  } else if (auto* filter = ZcDbSpatialFilter::cast(obj)) {
    // Only an inverted filter without an extension dictionary gets one made in the file.
    const bool new_xdict = filter->isInverted() && filter->extensionDictionary().isNull();
    const uint64_t xdict = new_xdict ? ctx.new_handle() : 0;
    Spatial_Filter(ctx, filter, xdict);
    ctx.xdata(obj);
    // The new dictionary is hard-owning, has the single round-trip entry, and is owned by the
    // filter; the round-trip record it names follows it, owned by the dictionary.
    if (new_xdict) {
      const uint64_t record = ctx.new_handle();
      out.raw(0, "DICTIONARY");
      out.handle(5, xdict);
      out.handle(330, DxfWriteContext::handle(filter->objectId()));
      out.raw(100, "AcDbDictionary");
      out.integer(280, 1);
      out.integer(281, 1);
      out.text(3, kClipRoundtripKey);
      out.handle(360, record);
      Write_Inverted_Clip_Record(ctx, filter, record, xdict);
    }
    // The filter's xdata has already been written above, so this returns before the shared
    // ctx.xdata.
    return;
  } else if (auto* table_style = ZcDbTableStyle::cast(obj)) {
    Write_Table_Style(ctx, table_style);
  } else if (auto* settings = ZcDbPlotSettings::cast(obj)) {
    ctx.object_start("PLOTSETTINGS", obj);
    Plot_Settings(ctx, settings);
  } else if (auto* proxy = ZcDbProxyObject::cast(obj)) {
    const std::string type = To_Utf8(proxy->classInfo().recordName);
    ctx.note_class(proxy->classInfo(), false, true);
    ctx.object_start(type.c_str(), obj);
    for (const ZcDbRawGroup& g : proxy->rawGroups()) out.raw(g.code, g.value);
  } else {
    const wchar_t* dxf_name = ctx.record_type_or_leave_out(obj);
    if (dxf_name == nullptr) return;
    ctx.note_module_class(obj->isA(), false);
    ctx.object_start(To_Utf8(dxf_name).c_str(), obj);
    DxfOutFiler filer(ctx);
    obj->dxfOutFields(&filer);
  }
  ctx.xdata(obj);
  if (roundtrip_record != 0) {
    ZcDbObjectPointer<ZcDbSpatialFilter> filter(roundtrip_filter, ZcDb::kForRead);
    if (filter.openStatus() == Zcad::eOk)
      Write_Inverted_Clip_Record(ctx, filter.object(), roundtrip_record, DxfWriteContext::handle(obj->objectId()));
  }
}

}  // namespace

void Write_Objects(DxfWriteContext& ctx, const std::vector<ZcDbObjectId>& owners) {
  std::deque<ZcDbObjectId> queue;
  std::unordered_set<ZcDbObjectId> seen;
  // Handles the output has already defined count as written, so owners from earlier sections can
  // let their objects in.
  const std::vector<uint64_t> before = ctx.out().defined_handles();
  std::unordered_set<uint64_t> written(before.begin(), before.end());
  // Null, erased and already-seen ids are not queued, so each object is written at most once.
  auto push = [&](ZcDbObjectId id) {
    if (!id.isNull() && !id.isErased() && seen.insert(id).second) queue.push_back(id);
  };
  push(ctx.db()->namedObjectsDictionaryId());
  for (ZcDbObjectId owner : owners) {
    ZcDbObject* obj = nullptr;
    if (zcdbOpenObject(obj, owner, ZcDb::kForRead) != Zcad::eOk) continue;
    push(obj->extensionDictionary());
    obj->close();
  }
  // Breadth-first: each written object queues its extension dictionary and, for a dictionary,
  // every entry.
  auto drain = [&] {
    while (!queue.empty()) {
      ZcDbObjectId id = queue.front();
      queue.pop_front();
      ZcDbObject* obj = nullptr;
      if (zcdbOpenObject(obj, id, ZcDb::kForRead) != Zcad::eOk) continue;
      Write_Object(ctx, obj);
      written.insert(DxfWriteContext::handle(id));
      push(obj->extensionDictionary());
      if (auto* dict = ZcDbDictionary::cast(obj))
        for (const auto& entry : dict->entries()) push(entry.second);
      obj->close();
    }
  };
  drain();
  // Objects no dictionary names are owned by an entity or another object that names them in
  // its data: each is written once its owner is (in handle order). One whose owner is not
  // written, or is an entity that does not name it, would stand alone in the file and is left
  // out.
  std::vector<std::pair<uint64_t, ZcDbObjectId>> rest;
  for (const auto& [handle, stub] : ctx.db()->data().byHandle) {
    ZcDbObjectId id(stub);
    // Skipped: stubs with no object, erased ids, ids already seen, entities, and symbol tables and
    // their records.
    if (stub == nullptr || stub->object == nullptr || id.isErased() || seen.count(id)) continue;
    ZcRxClass* cls = id.objectClass();
    if (cls == nullptr || cls->isDerivedFrom(ZcDbEntity::desc()) || cls->isDerivedFrom(ZcDbSymbolTable::desc()) ||
        cls->isDerivedFrom(ZcDbSymbolTableRecord::desc()))
      continue;
    rest.emplace_back(handle, id);
  }
  std::sort(rest.begin(), rest.end());
  const std::vector<std::pair<uint64_t, uint64_t>> named = ctx.out().named_handles();
  // An owner qualifies when it has been written and either is not an entity, has no class, or is
  // an entity whose output named this object as a pair of (owner, object) handles.
  auto owner_written = [&](ZcDbObjectId id) {
    ZcDbObjectPointer<ZcDbObject> obj(id, ZcDb::kForRead);
    if (obj.openStatus() != Zcad::eOk) return false;
    const ZcDbObjectId owner = obj->ownerId();
    if (!written.count(DxfWriteContext::handle(owner))) return false;
    ZcRxClass* cls = owner.objectClass();
    return cls == nullptr || !cls->isDerivedFrom(ZcDbEntity::desc()) ||
           std::binary_search(named.begin(), named.end(),
                              std::make_pair(DxfWriteContext::handle(owner), DxfWriteContext::handle(id)));
  };
  // Passes repeat until one writes nothing, because writing an object can make it the written
  // owner of an object with an earlier handle; such an object is then taken on the next pass.
  for (bool progress = true; progress;) {
    progress = false;
    for (auto& entry : rest) {
      if (entry.second.isNull() || seen.count(entry.second)) continue;
      if (!owner_written(entry.second)) continue;
      push(entry.second);
      drain();
      progress = true;
    }
  }
  // Whatever is still unseen gets a warning naming its record type and handle.
  for (const auto& [handle, id] : rest) {
    if (seen.count(id)) continue;
    ctx.warn(Record_Type(id) + " " + Handle_Text(handle) + ": its owner is not written or does not name it; left out");
  }
}

}  // namespace platform

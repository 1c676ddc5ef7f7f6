/*
 * Registers the database layer's runtime classes, putting base classes such as ZcRxObject,
 * ZcDbObject and ZcDbEntity ahead of the classes built on them, then installs
 * Keep_Objects_As_Proxies as a class-leaving hook. Register_Db_Classes can be called directly, and
 * it also runs from a file-scope registrar object while this file's static objects are
 * constructed.
 */
#include "db/db_classes.h"

#include "db/copy_filer.h"
#include "db/dbdict.h"
#include "db/dbdictdflt.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbspfilt.h"
#include "db/dbsymtb.h"
#include "db/dbtablestyle.h"
#include "db/leaving_classes.h"
#include "rx/rxclass.h"

namespace platform {

void Register_Db_Classes()
{
    // A repeat call returns at once, so registration happens only once however often the function
    // is called.
    static bool done = false;
    if (done) return;
    // The flag is set before any class is registered, so a call made while registration is still
    // running returns instead of registering twice.
    done = true;
    ZcRxObject::rxInit();
    ZcDbDwgFiler::rxInit();
    ZcDbDxfFiler::rxInit();
    ZcDbCopyFiler::rxInit();
    ZcDbDatabase::rxInit();
    ZcDbDatabaseReactor::rxInit();
    ZcDbObject::rxInit();
    ZcDbSymbolTable::rxInit();
    ZcDbSymbolTableRecord::rxInit();
    ZcDbAbstractViewTableRecord::rxInit();
    ZcDbBlockTable::rxInit();
    ZcDbLayerTable::rxInit();
    ZcDbTextStyleTable::rxInit();
    ZcDbLinetypeTable::rxInit();
    ZcDbViewportTable::rxInit();
    ZcDbRegAppTable::rxInit();
    ZcDbDimStyleTable::rxInit();
    ZcDbViewTable::rxInit();
    ZcDbUCSTable::rxInit();
    ZcDbBlockTableRecord::rxInit();
    ZcDbLayerTableRecord::rxInit();
    ZcDbTextStyleTableRecord::rxInit();
    ZcDbLinetypeTableRecord::rxInit();
    ZcDbViewportTableRecord::rxInit();
    ZcDbRegAppTableRecord::rxInit();
    ZcDbDimStyleTableRecord::rxInit();
    ZcDbViewTableRecord::rxInit();
    ZcDbUCSTableRecord::rxInit();
    ZcDbTableStyle::rxInit();
    ZcDbDictionary::rxInit();
    ZcDbDictionaryWithDefault::rxInit();
    ZcDbXrecord::rxInit();
    ZcDbFilter::rxInit();
    ZcDbSpatialFilter::rxInit();
    ZcDbPlotSettings::rxInit();
    ZcDbLayout::rxInit();
    ZcDbEntity::rxInit();
    ZcDbCurve::rxInit();
    ZcDbLine::rxInit();
    ZcDbCircle::rxInit();
    ZcDbArc::rxInit();
    ZcDbEllipse::rxInit();
    ZcDbPolyline::rxInit();
    ZcDbVertex::rxInit();
    ZcDb2dVertex::rxInit();
    ZcDb3dPolylineVertex::rxInit();
    ZcDb2dPolyline::rxInit();
    ZcDb3dPolyline::rxInit();
    ZcDbSpline::rxInit();
    ZcDbText::rxInit();
    ZcDbAttribute::rxInit();
    ZcDbAttributeDefinition::rxInit();
    ZcDbMText::rxInit();
    ZcDbBlockReference::rxInit();
    ZcDbMInsertBlock::rxInit();
    ZcDbViewport::rxInit();
    Add_Class_Leaving_Hook(&Keep_Objects_As_Proxies);
}

namespace {
// Constructing this object runs the registration, so no caller has to do it.
struct Db_Class_Registrar {
    Db_Class_Registrar() { Register_Db_Classes(); }
} gRegistrar;
}  // namespace

}  // namespace platform

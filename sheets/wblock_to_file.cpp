/*
 * Writes selected entities of the working drawing into a new drawing file. Wblock_Ids_To_File
 * wblocks the ids around the centre of their extents and builds a fresh database. That database
 * takes units, linetype scales, the Standard text style and the image settings from the working
 * drawing. The wblocked database is then inserted as one block, its entities are optionally placed
 * in model space, and the result is saved through Save_Exported_Drawing. The copy helpers use the
 * working database as source and do nothing when the target is null or is that same database.
 */
#include "sheets/wblock_to_file.h"

#include <memory>

#include "core/file_messages.h"
#include "core/file_operations.h"
#include "core/fresh_output.h"
#include "core/host_adapter.h"
#include "core/view_helpers.h"
#include "core/space_helpers.h"
#include "db/dbblkref.h"
#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbimage.h"
#include "ed/command_line.h"
#include "sheets/exact_extents.h"
#include "win/win_error.h"

void Copy_Standard_Text_Style(ZcDbDatabase* target)
{
    ZcDbDatabase* source = zcdbHostApplicationServices()->workingDatabase();
    if (source == nullptr || target == nullptr || source == target)
        return;
    ZcDbObjectId from_id, to_id;
    ZcDbTextStyleTable* table = nullptr;
    if (source->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk)
        return;
    // Each table is closed before the next one is opened. A missing Standard record in either
    // drawing leaves the target untouched.
    table->getAt(L"Standard", from_id);
    table->close();
    if (target->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk)
        return;
    table->getAt(L"Standard", to_id);
    table->close();
    if (from_id.isNull() || to_id.isNull())
        return;
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> from(from_id, ZcDb::kForRead);
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> to(to_id, ZcDb::kForWrite);
    if (from.openStatus() != Zcad::eOk || to.openStatus() != Zcad::eOk)
        return;
    const wchar_t* file = nullptr;
    // Null file names are written as empty strings rather than passed on.
    if (from->fileName(file) == Zcad::eOk)
        to->setFileName(file ? file : L"");
    if (from->bigFontFileName(file) == Zcad::eOk)
        to->setBigFontFileName(file ? file : L"");
    to->setTextSize(from->textSize());
    to->setXScale(from->xScale());
    to->setIsShapeFile(from->isShapeFile());
    to->setIsVertical(from->isVertical());
    to->setObliquingAngle(from->obliquingAngle());
    to->setFlagBits(from->flagBits());
    to->setPriorSize(from->priorSize());
    wchar_t* typeface = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    if (from->font(typeface, bold, italic, charset, pitch) == Zcad::eOk) {
        // The typeface text is copied into the target and then released with delete[]. The final
        // true is passed to setFont as given.
        to->setFont(typeface ? typeface : L"", bold, italic, charset, pitch, true);
        delete[] typeface;
    }
}

void Copy_Drawing_Units(ZcDbDatabase* target)
{
    const ZcDbDatabase* source = zcdbHostApplicationServices()->workingDatabase();
    if (source == nullptr || target == nullptr || source == target)
        return;
    // Insertion units, measurement system, and linear and angular units with their precisions are
    // copied, so values in the new file read as they did in the source.
    target->setInsunits(source->insunits());
    target->setMeasurement(source->measurement());
    target->setLunits(source->lunits());
    target->setLuprec(source->luprec());
    target->setAunits(source->aunits());
    target->setAuprec(source->auprec());
}

void Copy_Image_Settings(ZcDbDatabase* target)
{
    ZcDbDatabase* source = zcdbHostApplicationServices()->workingDatabase();
    if (source == nullptr || target == nullptr || source == target)
        return;
    // Read without making them: a drawing that has none leaves the target without them.
    ZcDbObjectId vars_id;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(source->namedObjectsDictionaryId(), ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk || named->getAt(L"ACAD_IMAGE_VARS", vars_id) != Zcad::eOk)
            return;
    }
    ZcDbObjectPointer<ZcDbRasterVariables> from(vars_id, ZcDb::kForRead);
    if (from.openStatus() != Zcad::eOk)
        return;
    ZcDbRasterVariables* to = nullptr;
    if (ZcDbRasterVariables::openRasterVariables(to, ZcDb::kForWrite, target) != Zcad::eOk)
        return;
    // Only frame, quality and user scale are copied. to is a raw pointer, so it is closed by hand.
    to->setImageFrame(from->imageFrame());
    to->setImageQuality(from->imageQuality());
    to->setUserScale(from->userScale());
    to->close();
}

// Takes ownership of source and deletes it whether or not the insert succeeded. A failed insert
// returns a null id.
ZcDbObjectId Insert_Drawing_As_Block(ZcDbDatabase* target, ZcDbDatabase* source, const wchar_t* name)
{
    ZcDbObjectId block_id;
    if (target->insert(block_id, name, source, true) != Zcad::eOk)
        block_id = ZcDbObjectId();
    delete source;
    return block_id;
}

namespace {

bool Append_Reference(ZcDbBlockTableRecord* record, std::unique_ptr<ZcDbBlockReference> reference)
{
    // On failure, the unique_ptr still owns the reference and deletes it. On success, ownership
    // passes to the database and the reference is closed.
    if (record->appendZcDbEntity(reference.get()) != Zcad::eOk)
        return false;
    reference.release()->close();
    return true;
}

// True when a dimension of any block of the drawing draws its graphics from the block.
bool Block_Shows_Dimension(ZcDbDatabase* db, ZcDbObjectId graphics)
{
    ZcDbBlockTable* table = nullptr;
    ZcDbBlockTableIterator* blocks = nullptr;
    if (db == nullptr || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk)
        return false;
    const bool iterating = table->newIterator(blocks) == Zcad::eOk;
    table->close();
    bool shown = false;
    // Scans every block record and stops at the first dimension whose dimBlockId equals graphics.
    // If newIterator fails, nothing is scanned and the result is false.
    for (; iterating && !blocks->done() && !shown; blocks->step()) {
        ZcDbObjectId block_id;
        blocks->getRecordId(block_id);
        ZcDbObjectIdArray ids;
        Collect_Space_Entity_Ids(ids, block_id, false);
        for (int i = 0; i < ids.length() && !shown; ++i) {
            ZcDbObjectPointer<ZcDbDimension> dimension(ids[i], ZcDb::kForRead);
            shown = dimension.openStatus() == Zcad::eOk && dimension->dimBlockId() == graphics;
        }
    }
    delete blocks;
    return shown;
}

// Erases the entity; a dimension's graphics block goes with it when no other dimension
// draws from it.
void Erase_Block_Entity(ZcDbObjectId id)
{
    ZcDbObjectId graphics;
    {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
        if (entity.openStatus() != Zcad::eOk)
            return;
        if (const ZcDbDimension* dimension = ZcDbDimension::cast(entity.object()))
            graphics = dimension->dimBlockId();
        entity->erase();
    }
    // The entity was closed when its scope ended, before its graphics block is examined. A block
    // still used by some dimension is kept.
    if (graphics.isNull() || Block_Shows_Dimension(id.database(), graphics))
        return;
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(graphics, ZcDb::kForWrite);
    if (block.openStatus() == Zcad::eOk)
        block->erase();
}

// Copies of the block's entities placed by xform appended to the record; placed gets the
// block's entities that were copied, left tells whether any was not.
void Place_Block_Entities(ZcDbBlockTableRecord* record, ZcDbObjectId block_id, const ZcGeMatrix3d& xform,
                          ZcDbObjectIdArray& placed, bool& left)
{
    // Ids are gathered and the source block is closed before any copy is made or appended.
    ZcDbObjectIdArray ids;
    left = false;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(block_id, ZcDb::kForRead);
        ZcDbBlockTableRecordIterator* it = nullptr;
        if (block.openStatus() != Zcad::eOk || block->newIterator(it) != Zcad::eOk)
            return;
        for (it->start(); !it->done(); it->step()) {
            ZcDbObjectId id;
            if (it->getEntityId(id) == Zcad::eOk)
                ids.append(id);
        }
        delete it;
    }
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<ZcDbEntity> entity(ids[i], ZcDb::kForRead);
        ZcDbEntity* copy = nullptr;
        // A failed open, transform or append deletes the copy (a null copy is fine), sets left,
        // and moves on. As a result, placed lists only ids whose copy is now in the record.
        if (entity.openStatus() != Zcad::eOk || entity->getTransformedCopy(xform, copy) != Zcad::eOk ||
            copy == nullptr || record->appendZcDbEntity(copy) != Zcad::eOk) {
            delete copy;
            left = true;
            continue;
        }
        copy->close();
        placed.append(ids[i]);
    }
}

}  // namespace

bool Append_Block_Reference(ZcDbBlockTableRecord* record, ZcDbObjectId block_id, bool explode)
{
    if (record == nullptr || block_id.isNull())
        return false;
    // Placed at the origin, so blockTransform maps block entities to where the inserted reference
    // would show them.
    auto reference = std::make_unique<ZcDbBlockReference>(ZcGePoint3d(0.0, 0.0, 0.0), block_id);
    reference->setDatabaseDefaults(record->database());
    if (!explode)
        return Append_Reference(record, std::move(reference));
    // Placed one by one: the block keeps its entities, as an exploded reference leaves its
    // block. An entity that cannot follow the reference stays in the block, unchanged, the
    // placed ones leave it, and the reference carries the rest to its place.
    ZcDbObjectIdArray placed;
    bool left = false;
    Place_Block_Entities(record, block_id, reference->blockTransform(), placed, left);
    // Every entity was placed, so the copies stand in for the reference and the reference is not
    // appended. The result is false only for a block with no entities.
    if (!left)
        return !placed.isEmpty();
    // Some entities were left. The placed originals are erased from the block so that the
    // reference appended next draws only the rest. The result is true if either the reference or
    // some copies went in.
    for (int i = 0; i < placed.length(); ++i)
        Erase_Block_Entity(placed[i]);
    return Append_Reference(record, std::move(reference)) || !placed.isEmpty();
}

namespace {

// Bodies the written file holds only as SAT, each named once a session.
void Report_Unkept_Bodies(const CString& path)
{
    // Drains the list after each successful save and prints one line per body.
    for (const std::wstring& line : Take_Unkept_Bodies())
        zcutPrintf(L"\n%s 中的实体以 SAT 保留，R2013 格式的读者读不到它 : %s", path.GetString(), line.c_str());
}

}  // namespace

bool Save_Exported_Drawing(ZcDbDatabase* db, const CString& path, bool report_failure)
{
    // The drawing format the export always wrote; the file layer writes its own version of
    // it. An earlier file at the path is replaced only by a whole new one.
    bool saved = false;
    DWORD error = ERROR_SUCCESS;
    {
        Fresh_Output output(path);
        saved = db->saveAs(output.Path(), ZcDb::kDHL_1800) == Zcad::eOk;
        // The error is captured inside this scope, before output is destroyed, so that
        // Fresh_Output's cleanup cannot change it.
        error = saved ? ERROR_SUCCESS : GetLastError();
        if (saved && !output.Replace_Target()) {
            saved = false;
            error = GetLastError();
        }
    }
    if (saved) {
        Report_Unkept_Bodies(path);
        return true;
    }
    if (report_failure)
        Show_Write_Failure(path);
    // The captured error is restored after the message. A failure with no recorded error reports
    // ERROR_WRITE_FAULT, so callers never see a success code.
    SetLastError(error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT);
    return false;
}

bool Wblock_Ids_To_File(ZcDbObjectIdArray& ids, const CString& path, const CString& prefix, bool explode)
{
    ZcDbDatabase* source = zcdbHostApplicationServices()->workingDatabase();
    // measured is a copy, so whatever Get_Ids_Extents does to its array leaves ids as they are
    // passed to wblock.
    ZcDbObjectIdArray measured = ids;
    ZcDbExtents extents;
    Get_Ids_Extents(extents, measured);
    // The wblock base point is the centre of the extents, so the block's origin lies in the middle
    // of the selection.
    const ZcGePoint3d base = Get_Extents_Centre(extents);

    ZcDbDatabase* written = nullptr;
    if (source == nullptr || source->wblock(written, ids, base) != Zcad::eOk || written == nullptr) {
        ids.removeAll();
        // ids is emptied on every path. Failures before saving set ERROR_SUCCESS, while a failed
        // save leaves a nonzero error.
        SetLastError(ERROR_SUCCESS);
        return false;
    }
    ids.removeAll();
    auto drawing = std::make_unique<ZcDbDatabase>(true, true);
    Copy_Drawing_Units(drawing.get());
    drawing->setLtscale(source->ltscale());
    drawing->setCeltscale(source->celtscale());
    Copy_Standard_Text_Style(drawing.get());
    Copy_Image_Settings(drawing.get());
    // The block is named by Make_Unique_Time_Stamp from prefix. A null id means the insert failed,
    // and written has already been deleted.
    const ZcDbObjectId block_id = Insert_Drawing_As_Block(drawing.get(), written, Make_Unique_Time_Stamp(prefix));
    if (block_id.isNull()) {
        SetLastError(ERROR_SUCCESS);
        return false;
    }
    // Without explode, the file holds only the block definition and model space stays empty. With
    // explode, the view spans 105% of the selection extents, so 100 x 50 gives 105 x 52.5. model
    // is closed before the view is set.
    if (explode) {
        ZcDbObjectPointer<ZcDbBlockTableRecord> model(drawing->modelSpaceId(), ZcDb::kForWrite);
        if (model.openStatus() == Zcad::eOk)
            Append_Block_Reference(model.object(), block_id, true);
        const ZcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
        model.close();
        Set_Database_View(drawing.get(), (high.x - low.x) * 1.05, (high.y - low.y) * 1.05, 0.0, 0.0, false);
    }
    // drawing is freed by its unique_ptr after the save, whatever the result.
    return Save_Exported_Drawing(drawing.get(), path);
}

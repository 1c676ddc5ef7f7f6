/*
 * Converts true colours to index colours in a selection: Convert_True_Colors unlocks every locked
 * layer, runs Convert_Selection_Colors while it returns 1, then relocks the layers. Each pass
 * opens the selected entities for write and converts them, collecting the block definitions they
 * reference and the layers of their ByLayer entities. The collected definitions are then walked
 * recursively, which can add more layers, and the layers are converted last. Layer IDs are shared
 * through one list passed by reference down the whole walk.
 */
#include "tools/true_colors.h"

#include "core/command_context.h"
#include "core/command_handlers.h"
#include "core/layer_helpers.h"
#include "core/selection_helpers.h"
#include "db/dbblkref.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"

namespace {

void Append_Color_Target(ZcDbObjectIdArray& list, ZcDbObjectId id)
{
    // Duplicates are skipped, so a definition or layer used by many entities is converted once per
    // pass.
    if (!list.contains(id))
        list.append(id);
}

// Gives the entity the index colour the host reports for it, strips the colour codes of
// an MText, and notes the layer of a ByLayer entity.
void Convert_Entity_Color(ZcDbEntity* entity, ZcDbObjectIdArray& layers)
{
    const uint16_t index = entity->colorIndex();
    // Writing back the reported index replaces a true colour with that index.
    entity->setColorIndex(index, true);
    if (ZcDbMText* mtext = ZcDbMText::cast(entity))
        Strip_MText_True_Colors(mtext);
    // Only ByLayer entities take their colour from the layer, so only their layers are converted.
    if (index == kZcCmByLayer)
        Append_Color_Target(layers, entity->layerId());
}

void Convert_Layer_Color(ZcDbObjectId layer_id)
{
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layer_id, ZcDb::kForWrite);
    if (layer.openStatus() != Zcad::eOk)
        return;
    ZcCmColor color;
    // A fresh colour that holds only the index drops the layer's true colour.
    color.setColorIndex(layer->color().colorIndex());
    layer->setColor(color);
}

}  // namespace

void Locked_Layer_List::Unlock_All()
{
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    ZcDbLayerTable* table = nullptr;
    // Without a working database or layer table nothing is noted, and Relock_All then finds an
    // empty list.
    if (db == nullptr || db->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk)
        return;
    ZcDbSymbolTableIterator* it = nullptr;
    if (table->newIterator(it) == Zcad::eOk) {
        for (it->start(); !it->done(); it->step()) {
            ZcDbSymbolTableRecord* record = nullptr;
            if (it->getRecord(record, ZcDb::kForRead) != Zcad::eOk)
                continue;
            if (ZcDbLayerTableRecord* layer = ZcDbLayerTableRecord::cast(record); layer && layer->isLocked())
                m_Layers.append(layer->objectId());
            record->close();
        }
        delete it;
    }
    table->close();
    // Layers are only noted during iteration and are unlocked after the table is closed.
    for (int i = 0; i < m_Layers.length(); ++i)
        Set_Layer_State(m_Layers[i], Layer_Locked, false);
}

void Locked_Layer_List::Relock_All()
{
    for (int i = 0; i < m_Layers.length(); ++i)
        Set_Layer_State(m_Layers[i], Layer_Locked, true);
    // Clearing the list makes the destructor's later call to Relock_All do nothing, so each layer
    // is relocked once.
    m_Layers.removeAll();
}

void Convert_True_Colors()
{
    Command_Scope scope;
    Locked_Layer_List locked;
    locked.Unlock_All();
    // The condition does all the work: pass 0 lets Enter take the whole drawing, later passes ask
    // for a plain selection, and anything but 1 ends the loop.
    for (int pass = 0; Convert_Selection_Colors(pass) == 1; ++pass) {
    }
    locked.Relock_All();
}

int Convert_Selection_Colors(int pass)
{
    ZcDbObjectIdArray ids;
    int result = Selection_None;
    if (pass == 0)
        result = Select_Or_Whole_Drawing(L"\n选择图形：< 回车全选 >", ids);
    else if (Select_With_Prompt(L"\n选择图形：", ids, false, false))
        result = Selection_By_User;
    if (result == Selection_None || ids.isEmpty())
        return 0;

    ZcDbObjectIdArray blocks;
    ZcDbObjectIdArray layers;
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, ids[i], ZcDb::kForWrite) != Zcad::eOk)
            continue;
        Convert_Entity_Color(entity, layers);
        if (ZcDbBlockReference* ref = ZcDbBlockReference::cast(entity))
            Append_Color_Target(blocks, ref->blockTableRecord());
        entity->close();
    }
    // Layers come after the definitions, so the ByLayer entities found inside definitions add
    // their layers first.
    for (int i = 0; i < blocks.length(); ++i)
        Convert_Block_Colors(blocks[i], layers);
    for (int i = 0; i < layers.length(); ++i)
        Convert_Layer_Color(layers[i]);
    return result;
}

void Convert_Block_Colors(ZcDbObjectId block_id, ZcDbObjectIdArray& layers)
{
    // A definition that is open already (one that holds itself in a damaged drawing)
    // does not open again, which ends the walk.
    ZcDbBlockTableRecord* block = nullptr;
    if (zcdbOpenObject(block, block_id, ZcDb::kForWrite) != Zcad::eOk)
        return;
    ZcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) == Zcad::eOk) {
        for (it->start(); !it->done(); it->step()) {
            ZcDbEntity* entity = nullptr;
            if (it->getEntity(entity, ZcDb::kForWrite) != Zcad::eOk)
                continue;
            Convert_Entity_Color(entity, layers);
            ZcDbObjectId nested;
            if (ZcDbBlockReference* ref = ZcDbBlockReference::cast(entity))
                nested = ref->blockTableRecord();
            // The reference is closed before descending, so only the definitions on the current
            // path stay open.
            entity->close();
            // A definition used by several references is walked once for each of them.
            if (!nested.isNull())
                Convert_Block_Colors(nested, layers);
        }
        delete it;
    }
    block->close();
}

void Strip_MText_True_Colors(ZcDbMText* mtext)
{
    std::wstring contents = mtext->contentsConst();
    // Contents are written only when a code was removed, so an untouched MText is left unmodified.
    if (Strip_True_Color_Codes(contents))
        mtext->setContents(contents.c_str());
}

bool Strip_True_Color_Codes(std::wstring& contents)
{
    // "\c<digits>;" goes whole; any other "\c" stays as it stands.
    bool removed = false;
    size_t at = 0;
    // A backslash needs one character after it to form a code.
    while (at + 1 < contents.size()) {
        if (contents[at] != L'\\') {
            ++at;
            continue;
        }
        if (contents[at + 1] != L'c') {
            // Skipping the pair keeps an escaped backslash followed by "c" from being read as a
            // code.
            at += 2;  // another code or an escaped character
            continue;
        }
        size_t end = at + 2;
        while (end < contents.size() && contents[end] >= L'0' && contents[end] <= L'9')
            ++end;
        // For "A\c255;B": at is 1, end stops at the ";" at 6, and erase(1, 6) leaves "AB"; "\c;"
        // or "\c12" with no ";" stays.
        if (end > at + 2 && end < contents.size() && contents[end] == L';') {
            contents.erase(at, end + 1 - at);
            // The position does not move, so a code that slides into place, as in back-to-back
            // codes, is checked next.
            removed = true;
        } else {
            at += 2;
        }
    }
    return removed;
}

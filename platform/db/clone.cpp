// Copying objects within and between databases: deep clone, wblock and insert.
#include <memory>
#include <string>

#include "db/cloner.h"
#include "db/db_internal.h"
#include "db/dbblkref.h"
#include "db/dbsymtb.h"

using platform::Peek;

namespace {

// Copies the source entities into the block table record ownerId, whose database becomes the
// destination, and records each pair in map. An ownerId that does not open as a block table record
// gives eInvalidInput before anything is copied.
Zcad::ErrorStatus Clone_Entities(ZcDbDatabase* src, const std::vector<ZcDbObjectId>& ids, ZcDbObjectId ownerId,
                                 ZcDbIdMapping& map)
{
    auto* owner = Peek<ZcDbBlockTableRecord>(ownerId);
    if (owner == nullptr) return Zcad::eInvalidInput;
    return platform::Cloner(src, owner->database(), map).cloneEntities(ids, ownerId);
}

// The entities of model space moved into a new anonymous block placed there by a reference
// with the transform. When no reference can carry it (a shear), they are erased and refusal
// is returned.
Zcad::ErrorStatus Place_By_Reference(ZcDbDatabase* db, const ZcDbObjectIdArray& ids, const ZcGeMatrix3d& xform,
                                     Zcad::ErrorStatus refusal)
{
    auto* table = Peek<ZcDbBlockTable>(db->blockTableId());
    auto* space = Peek<ZcDbBlockTableRecord>(db->modelSpaceId());
    if (table == nullptr || space == nullptr) return Zcad::eNoDatabase;
    // A fresh counter is used on each call, so the search for a free "*U" name does not resume
    // from an earlier placement.
    int last = 0;
    const std::wstring name = platform::Free_Anonymous_Name(table, L"*U", last);
    auto* block = new ZcDbBlockTableRecord();
    block->setName(name.c_str());
    ZcDbObjectId blockId;
    {
        // The table is opened for write only for the add. If the add fails, the database never
        // took the record, so it is deleted here.
        platform::Internal_Write_Scope scope(table);
        if (table->add(blockId, block) != Zcad::eOk) {
            delete block;
            return Zcad::eNoDatabase;
        }
    }
    // The reference stays owned by the unique_ptr until model space accepts it, so every failure
    // below deletes it.
    auto reference = std::make_unique<ZcDbBlockReference>(ZcGePoint3d::kOrigin, blockId);
    reference->setDatabaseDefaults(db);
    Zcad::ErrorStatus es = reference->setBlockTransform(xform);
    // The entities pass from model space to the new block only after the transform was accepted. A
    // refused transform leaves them where they are.
    if (es == Zcad::eOk) es = block->assumeOwnershipOf(ids);
    if (es == Zcad::eOk) {
        platform::Internal_Write_Scope scope(space);
        es = space->appendZcDbEntity(reference.get());
    }
    if (es == Zcad::eOk) {
        reference.release()->close();
        block->close();
        return Zcad::eOk;
    }
    // On failure, each entity that opens for write is erased and the others are skipped. The block
    // is then erased too, so no empty anonymous block is left, and the caller's refusal is
    // returned rather than es.
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbEntity* ent = nullptr;
        if (zcdbOpenObject(ent, ids[i], ZcDb::kForWrite, false, true) != Zcad::eOk) continue;
        ent->erase();
        ent->close();
    }
    block->erase();
    block->close();
    return refusal;
}

// A new drawing written from part of another is that drawing's: its default records and styles
// ("0", "Standard"...) take the values of the ones of the same names there.
ZcDbIdMapping New_Drawing_Mapping()
{
    // kDrcReplace means that records of the same name already in the new drawing, such as layer
    // "0", are overwritten with the source values rather than kept.
    ZcDbIdMapping map;
    map.setDuplicateRecordCloning(ZcDb::kDrcReplace);
    return map;
}

std::vector<ZcDbObjectId> To_Vector(const ZcDbObjectIdArray& ids)
{
    std::vector<ZcDbObjectId> v;
    for (int i = 0; i < ids.length(); ++i) v.push_back(ids[i]);
    return v;
}

}  // namespace

// Copies within this database: the owner must belong to it, so source and destination are the
// same. The copies then keep naming the records and objects their originals name. The trailing
// flag is ignored.
Zcad::ErrorStatus ZcDbDatabase::deepCloneObjects(const ZcDbObjectIdArray& objectIds, const ZcDbObjectId& owner,
                                                 ZcDbIdMapping& idMap, bool)
{
    if (owner.database() != this) return Zcad::eWrongDatabase;
    return Clone_Entities(this, To_Vector(objectIds), owner, idMap);
}

// The owner may be in another database. drc is put on the mapping before any copy, so records met
// by name are replaced or kept as asked. The trailing flag is ignored.
Zcad::ErrorStatus ZcDbDatabase::wblockCloneObjects(const ZcDbObjectIdArray& objectIds, const ZcDbObjectId& owner,
                                                   ZcDbIdMapping& idMap, ZcDb::DuplicateRecordCloning drc, bool)
{
    if (owner.database() == nullptr) return Zcad::eNoDatabase;
    idMap.setDuplicateRecordCloning(drc);
    return Clone_Entities(this, To_Vector(objectIds), owner, idMap);
}

Zcad::ErrorStatus ZcDbDatabase::wblock(ZcDbDatabase*& pOutputDb, const ZcDbObjectIdArray& outObjIds,
                                       const ZcGePoint3d& basePoint)
{
    // Set to null first, so the caller sees no database on every failure.
    pOutputDb = nullptr;
    for (int i = 0; i < outObjIds.length(); ++i)
        if (outObjIds[i].database() != this) return Zcad::eWrongDatabase;
    // If the copy fails, the new database is deleted and nothing is returned. On success the
    // caller owns it.
    auto* out = new ZcDbDatabase(true, true);
    ZcDbIdMapping map = New_Drawing_Mapping();
    Zcad::ErrorStatus es = Clone_Entities(this, To_Vector(outObjIds), out->modelSpaceId(), map);
    if (es != Zcad::eOk) {
        delete out;
        return es;
    }
    out->setInsbase(basePoint);
    out->setInsunits(insunits());
    pOutputDb = out;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::wblock(ZcDbDatabase*& pOutputDb, ZcDbObjectId blockId)
{
    pOutputDb = nullptr;
    auto* block = Peek<ZcDbBlockTableRecord>(blockId);
    if (block == nullptr || blockId.database() != this) return Zcad::eInvalidInput;
    auto* out = new ZcDbDatabase(true, true);
    ZcDbIdMapping map = New_Drawing_Mapping();
    Zcad::ErrorStatus es = Clone_Entities(this, block->entityIds(), out->modelSpaceId(), map);
    if (es != Zcad::eOk) {
        delete out;
        return es;
    }
    // The block's origin becomes the insertion base, so a block made from this drawing by insert
    // gets the same origin.
    out->setInsbase(block->origin());
    out->setInsunits(insunits());
    pOutputDb = out;
    return Zcad::eOk;
}

// Writes model space only, through the block form, so the insertion base is model space's origin.
Zcad::ErrorStatus ZcDbDatabase::wblock(ZcDbDatabase*& pOutputDb) { return wblock(pOutputDb, modelSpaceId()); }

Zcad::ErrorStatus ZcDbDatabase::insert(ZcDbObjectId& blockId, const wchar_t* pBlockName, ZcDbDatabase* pDb, bool)
{
    // blockId stays null on every failure, including a failed copy after the block was added.
    blockId.setNull();
    if (pDb == nullptr || pDb == this) return Zcad::eInvalidInput;
    if (!ZcDbSymbolTableRecord::isValidName(pBlockName, false)) return Zcad::eInvalidInput;
    auto* table = Peek<ZcDbBlockTable>(blockTableId());
    auto* srcModel = Peek<ZcDbBlockTableRecord>(pDb->modelSpaceId());
    if (table == nullptr || srcModel == nullptr) return Zcad::eNoDatabase;
    if (table->has(pBlockName)) return Zcad::eDuplicateRecordName;
    auto* block = new ZcDbBlockTableRecord();
    block->setName(pBlockName);
    // The new block takes the source drawing's insertion base as its origin, along with its units.
    block->setOrigin(pDb->insbase());
    block->setBlockInsertUnits(pDb->insunits());
    ZcDbObjectId newId;
    {
        platform::Internal_Write_Scope scope(table);
        if (table->add(newId, block) != Zcad::eOk) {
            delete block;
            return Zcad::eInvalidInput;
        }
    }
    // The block is closed before the copy, and the cloner opens it for write itself. If the copy
    // fails, the block stays in the table, possibly partly filled.
    block->close();
    ZcDbIdMapping map;
    Zcad::ErrorStatus es = Clone_Entities(pDb, srcModel->entityIds(), newId, map);
    if (es != Zcad::eOk) return es;
    blockId = newId;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::insert(const ZcGeMatrix3d& xform, ZcDbDatabase* pDb, bool)
{
    if (pDb == nullptr || pDb == this) return Zcad::eInvalidInput;
    auto* srcModel = Peek<ZcDbBlockTableRecord>(pDb->modelSpaceId());
    if (srcModel == nullptr) return Zcad::eNoDatabase;
    // The source ids are kept so that each copy can be found through the mapping afterwards.
    const std::vector<ZcDbObjectId> sources = srcModel->entityIds();
    ZcDbIdMapping map;
    Zcad::ErrorStatus es = Clone_Entities(pDb, sources, modelSpaceId(), map);
    if (es != Zcad::eOk) return es;
    // An entity that cannot follow the transform (a record kept as read, a non-uniform scaling
    // of a hatch) keeps its data and is placed by a block reference that carries it.
    ZcDbObjectIdArray unmoved;
    // Holds the first refusal met; later ones are not reported.
    Zcad::ErrorStatus refusal = Zcad::eOk;
    for (ZcDbObjectId id : sources) {
        ZcDbIdPair pair(id, ZcDbObjectId(), false);
        ZcDbEntity* ent = nullptr;
        // Sources with no copy in the mapping, and copies that do not open, are left alone.
        if (!map.compute(pair) || zcdbOpenObject(ent, pair.value(), ZcDb::kForWrite, false, true) != Zcad::eOk) continue;
        if (const Zcad::ErrorStatus refused = ent->transformBy(xform); refused != Zcad::eOk) {
            unmoved.append(pair.value());
            if (refusal == Zcad::eOk) refusal = refused;
        }
        ent->close();
    }
    // For example, if two of ten copies refuse, the eight transformed ones stay in model space.
    // The two are moved into a new "*U" block placed by one reference carrying xform. If that
    // reference fails too, the two are erased and the first refusal is returned.
    return unmoved.isEmpty() ? Zcad::eOk : Place_By_Reference(this, unmoved, xform, refusal);
}

/*
 * Keeps symbol tables and their records. Each table holds its record ids in insertion order, plus
 * an index keyed by platform::Upper_Name of each record's name. add checks and attaches a record.
 * rename and dwgInFields keep the index in step through recordRenamed. getAt resolves a name,
 * preferring records that are not erased. Iterators copy the id list when created and walk it by
 * position, optionally skipping erased ids. A macro then gives each concrete table its class
 * registration, its record class and a typed getAt.
 */
#include <cwchar>

#include "db/db_internal.h"
#include "db/dbsymtb.h"

using platform::Names_Equal;

ZCRX_NO_CONS_DEFINE_MEMBERS(ZcDbSymbolTable, ZcDbObject)
ZCRX_NO_CONS_DEFINE_MEMBERS(ZcDbSymbolTableRecord, ZcDbObject)

ZcDbSymbolTable::~ZcDbSymbolTable() = default;

namespace {
// Shape files are loaded as text styles without a name.
bool Is_Unnamed_Shape_Style(const ZcDbSymbolTableRecord* record)
{
    auto* style = ZcDbTextStyleTableRecord::cast(record);
    // Matches only shape-file text styles with an empty name, the one kind of record add accepts
    // unnamed.
    return style != nullptr && style->isShapeFile() && style->name()[0] == 0;
}
}  // namespace

Zcad::ErrorStatus ZcDbSymbolTable::getAt(const wchar_t* entryName, ZcDbObjectId& recordId, bool getErasedRecord) const
{
    // Cleared first, so every failure leaves a null id.
    recordId.setNull();
    if (entryName == nullptr) return Zcad::eInvalidInput;
    ZcDbObjectId erasedMatch;
    // Several ids can share one key, so each candidate's current name is checked again with
    // Names_Equal.
    auto range = mIndex.equal_range(platform::Upper_Name(entryName));
    for (auto it = range.first; it != range.second; ++it) {
        ZcDbObjectId id = it->second;
        auto* rec = platform::Peek<ZcDbSymbolTableRecord>(id);
        if (!rec || !Names_Equal(rec->name(), entryName)) continue;
        // The first live match returns at once. The first erased match is only remembered, so a
        // live record always wins over an erased one.
        if (!id.isErased()) {
            recordId = id;
            return Zcad::eOk;
        }
        if (erasedMatch.isNull()) erasedMatch = id;
    }
    // An erased record is returned only when the caller asks for it.
    if (getErasedRecord && !erasedMatch.isNull()) {
        recordId = erasedMatch;
        return Zcad::eOk;
    }
    return Zcad::eKeyNotFound;
}

Zcad::ErrorStatus ZcDbSymbolTable::getAt(const wchar_t* entryName, ZcDbSymbolTableRecord*& pRec,
                                         ZcDb::OpenMode openMode, bool openErasedRec) const
{
    pRec = nullptr;
    ZcDbObjectId id;
    Zcad::ErrorStatus es = getAt(entryName, id, openErasedRec);
    if (es != Zcad::eOk) return es;
    // The same erased flag governs both the lookup and the open, so an erased id found here can
    // also be opened.
    return zcdbOpenObject(pRec, id, openMode, openErasedRec);
}

bool ZcDbSymbolTable::has(const wchar_t* name) const
{
    ZcDbObjectId id;
    return getAt(name, id) == Zcad::eOk;
}

bool ZcDbSymbolTable::has(ZcDbObjectId id) const
{
    // Erased ids count as absent; otherwise the id list is scanned in order.
    if (id.isErased()) return false;
    for (ZcDbObjectId r : mRecords)
        if (r == id) return true;
    return false;
}

Zcad::ErrorStatus ZcDbSymbolTable::add(ZcDbSymbolTableRecord* pRecord)
{
    ZcDbObjectId id;
    return add(id, pRecord);
}

Zcad::ErrorStatus ZcDbSymbolTable::add(ZcDbObjectId& recordId, ZcDbSymbolTableRecord* pRecord)
{
    // Every check below runs before the table changes, and each failure leaves recordId null.
    recordId.setNull();
    if (pRecord == nullptr) return Zcad::eNullObjectPointer;
    if (!isDatabaseResident()) return Zcad::eNotInDatabase;
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    if (!pRecord->isKindOf(recordClass())) return Zcad::eWrongObjectType;
    const bool unnamed = pRecord->name()[0] == 0;
    if (unnamed && !Is_Unnamed_Shape_Style(pRecord)) return Zcad::eInvalidInput;
    // Duplicate names are rejected using getAt's matching, so names that Names_Equal treats as the
    // same collide.
    if (!unnamed && has(pRecord->name())) return Zcad::eDuplicateRecordName;
    // A record already in a database must be in this table's database and have no owner. It is
    // then only adopted, not added again.
    if (pRecord->isDatabaseResident()) {
        if (pRecord->database() != database()) return Zcad::eWrongDatabase;
        if (!pRecord->ownerId().isNull()) return Zcad::eAlreadyInDb;
        platform::Db_Object_Access::setOwner(pRecord, objectId());
        recordId = pRecord->objectId();
    } else {
        // Otherwise the record is added to the database with this table as its owner, and its new
        // id is returned.
        Zcad::ErrorStatus es = platform::Add_Object(database(), pRecord, objectId(), recordId);
        if (es != Zcad::eOk) return es;
    }
    assertWriteEnabled();
    mRecords.push_back(recordId);
    // Unnamed records are listed but not indexed, so iteration reaches them while getAt never
    // does.
    if (!unnamed) mIndex.emplace(platform::Upper_Name(pRecord->name()), recordId);
    return Zcad::eOk;
}

void ZcDbSymbolTable::recordRenamed(ZcDbObjectId id, const std::wstring& oldName, const std::wstring& newName)
{
    // Only the entry for this id under the old key is removed; other records sharing that key keep
    // theirs.
    auto range = mIndex.equal_range(platform::Upper_Name(oldName));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == id) {
            mIndex.erase(it);
            break;
        }
    // An empty new name leaves the record out of the index, as add does for unnamed records.
    if (!newName.empty()) mIndex.emplace(platform::Upper_Name(newName), id);
}


Zcad::ErrorStatus ZcDbSymbolTable::newIterator(ZcDbSymbolTableIterator*& pIterator, bool atBeginning,
                                               bool skipDeleted) const
{
    // The caller receives a new iterator over a copy of the ids taken now; later additions are not
    // seen.
    pIterator = new ZcDbSymbolTableIterator(this);
    pIterator->start(atBeginning, skipDeleted);
    return Zcad::eOk;
}

int ZcDbSymbolTable::numEntries(bool includeErased) const
{
    int n = 0;
    for (ZcDbObjectId id : mRecords)
        if (includeErased || !id.isErased()) ++n;
    return n;
}

// Iterators.

ZcDbSymbolTableIterator::ZcDbSymbolTableIterator(const ZcDbSymbolTable* table) : mIds(table->recordIds()) {}

void ZcDbSymbolTableIterator::skip(bool forward, bool skipDeleted)
{
    if (!skipDeleted) return;
    while (mIndex >= 0 && mIndex < int(mIds.size()) && mIds[size_t(mIndex)].isErased()) mIndex += forward ? 1 : -1;
}

void ZcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
    // On an empty table this gives -1 or 0, both of which done() treats as finished.
    mIndex = atBeginning ? 0 : int(mIds.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool ZcDbSymbolTableIterator::done() const { return mIndex < 0 || mIndex >= int(mIds.size()); }

void ZcDbSymbolTableIterator::step(bool forward, bool skipDeleted)
{
    // Stepping past either end is a no-op.
    if (done()) return;
    mIndex += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

Zcad::ErrorStatus ZcDbSymbolTableIterator::getRecordId(ZcDbObjectId& id) const
{
    if (done()) return Zcad::eInvalidIndex;
    id = mIds[size_t(mIndex)];
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableIterator::getRecord(ZcDbSymbolTableRecord*& pRecord, ZcDb::OpenMode openMode,
                                                     bool openErasedRec) const
{
    pRecord = nullptr;
    if (done()) return Zcad::eInvalidIndex;
    return zcdbOpenObject(pRecord, mIds[size_t(mIndex)], openMode, openErasedRec);
}

Zcad::ErrorStatus ZcDbSymbolTableIterator::seek(ZcDbObjectId id)
{
    // Finds the first position holding the id, whether it is erased or not.
    for (size_t i = 0; i < mIds.size(); ++i)
        if (mIds[i] == id) {
            mIndex = int(i);
            return Zcad::eOk;
        }
    return Zcad::eKeyNotFound;
}

// Records.

bool ZcDbSymbolTableRecord::isValidName(const wchar_t* name, bool allowStar)
{
    // Null or empty names are invalid.
    if (name == nullptr || *name == 0) return false;
    static const wchar_t kBad[] = L"<>/\\\":;?*|,=`";
    for (const wchar_t* p = name; *p; ++p) {
        // A '*' passes only as the first character and only when allowStar is set. Anywhere else
        // it is rejected by the list below.
        if (*p == L'*' && p == name && allowStar) continue;
        if (std::wcschr(kBad, *p) != nullptr) return false;
        // Control characters below 0x20 are rejected.
        if (*p < 0x20) return false;
    }
    return true;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::getName(wchar_t*& pName) const
{
    pName = platform::Dup_String(mName.c_str());
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::getName(const wchar_t*& pName) const
{
    // Points into mName, so the pointer is valid only until the name changes.
    pName = mName.c_str();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::getName(std::wstring& name) const
{
    name = mName;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::setName(const wchar_t* pName)
{
    // Only block and viewport records may take a leading '*'.
    bool allowStar = isKindOf(ZcDbBlockTableRecord::desc()) || isKindOf(ZcDbViewportTableRecord::desc());
    if (!isValidName(pName, allowStar)) return Zcad::eInvalidInput;
    return rename(pName);
}

Zcad::ErrorStatus platform::Db_Set_Name_As_Read(ZcDbSymbolTableRecord* record, const wchar_t* name)
{
    if (record == nullptr) return Zcad::eNullObjectPointer;
    // Names without a leading '*' go through setName's checks per record type. A null name reaches
    // setName and is rejected there.
    if (name == nullptr || name[0] != L'*') return record->setName(name);
    // A leading '*' is accepted here for any record type, bypassing setName's type check.
    if (!ZcDbSymbolTableRecord::isValidName(name, true)) return Zcad::eInvalidInput;
    return record->rename(name);
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::rename(const wchar_t* pName)
{
    if (auto* table = platform::Peek<ZcDbSymbolTable>(ownerId())) {
        ZcDbObjectId other;
        // The check skips this record itself, so renaming to a name that matches its own is
        // allowed.
        if (table->getAt(pName, other) == Zcad::eOk && other != objectId()) return Zcad::eDuplicateRecordName;
    }
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    std::wstring old = mName;
    mName = pName;
    // The owner's index is updated only after mName changes. A record without an owning table just
    // takes the new name.
    if (auto* table = platform::Peek<ZcDbSymbolTable>(ownerId())) table->recordRenamed(objectId(), old, mName);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::dwgInFields(ZcDbDwgFiler* filer)
{
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::wstring old = mName;
    filer->readString(mName);
    // A name read in that differs from the current one is moved in the owner's index, so lookups
    // follow the filed name.
    if (old != mName)
        if (auto* table = platform::Peek<ZcDbSymbolTable>(ownerId())) table->recordRenamed(objectId(), old, mName);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const
{
    ZcDbObject::dwgOutFields(filer);
    filer->writeString(mName.c_str());
    return filer->filerStatus();
}

// The concrete tables.

#define ZC_DEFINE_TABLE(TABLE, RECORD)                                                                     \
    ZCRX_CONS_DEFINE_MEMBERS(TABLE, ZcDbSymbolTable, 0)                                                    \
    ZcRxClass* TABLE::recordClass() const { return RECORD::desc(); }                                       \
    Zcad::ErrorStatus TABLE::getAt(const wchar_t* entryName, RECORD*& pRec, ZcDb::OpenMode openMode,       \
                                   bool openErasedRec) const                                               \
    {                                                                                                      \
        pRec = nullptr;                                                                                    \
        ZcDbObjectId id;                                                                                   \
        Zcad::ErrorStatus es = ZcDbSymbolTable::getAt(entryName, id, openErasedRec);                       \
        if (es != Zcad::eOk) return es;                                                                    \
        return zcdbOpenObject(pRec, id, openMode, openErasedRec);                                          \
    }

// recordClass supplies the type that add checks each new record against. The typed getAt opens the
// record as that type.
ZC_DEFINE_TABLE(ZcDbBlockTable, ZcDbBlockTableRecord)
ZC_DEFINE_TABLE(ZcDbLayerTable, ZcDbLayerTableRecord)
ZC_DEFINE_TABLE(ZcDbTextStyleTable, ZcDbTextStyleTableRecord)
ZC_DEFINE_TABLE(ZcDbLinetypeTable, ZcDbLinetypeTableRecord)
ZC_DEFINE_TABLE(ZcDbViewportTable, ZcDbViewportTableRecord)
ZC_DEFINE_TABLE(ZcDbRegAppTable, ZcDbRegAppTableRecord)
ZC_DEFINE_TABLE(ZcDbDimStyleTable, ZcDbDimStyleTableRecord)
ZC_DEFINE_TABLE(ZcDbViewTable, ZcDbViewTableRecord)
ZC_DEFINE_TABLE(ZcDbUCSTable, ZcDbUCSTableRecord)
#undef ZC_DEFINE_TABLE

Zcad::ErrorStatus ZcDbBlockTable::newIterator(ZcDbBlockTableIterator*& pIterator, bool atBeginning,
                                              bool skipDeleted) const
{
    pIterator = new ZcDbBlockTableIterator(this);
    pIterator->start(atBeginning, skipDeleted);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockTableIterator::getRecord(ZcDbBlockTableRecord*& pRecord, ZcDb::OpenMode openMode,
                                                    bool openErasedRec) const
{
    pRecord = nullptr;
    if (done()) return Zcad::eInvalidIndex;
    // Same as the base iterator's getRecord, but opens the record as a block table record.
    return zcdbOpenObject(pRecord, mIds[size_t(mIndex)], openMode, openErasedRec);
}

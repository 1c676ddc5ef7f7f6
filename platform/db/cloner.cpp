/*
 * Copies objects from a source database into a destination, which may be the same one, and records
 * each source-to-copy pair in the caller's ZcDbIdMapping. Entities are copied in two passes: blank
 * shells of the same class go into the owner first, then each is filled by writing the source's
 * fields through a copy filer and reading them back with every id passed through translate.
 * Translation reuses mapped copies, keeps ids within one drawing, or follows the object: roots map
 * to counterparts, symbol records match by name or are copied, and other objects go into their
 * owner's copy. Groups and persistent reactors are handled last, using mMade.
 */
#include "db/cloner.h"

#include <memory>
#include <unordered_set>

#include "db/copy_filer.h"
#include "db/db_internal.h"
#include "db/db_loader.h"
#include "db/dbblkref.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbpoly.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/raw_groups.h"

namespace platform {

namespace {

// Model space and the paper spaces: their entities are copied only when asked for.
bool Is_Layout_Block(const ZcDbBlockTableRecord* block)
{
    if (block->isLayout()) return true;
    const std::wstring name = Upper_Name(block->name());
    return name.rfind(L"*MODEL_SPACE", 0) == 0 || name.rfind(L"*PAPER_SPACE", 0) == 0;
}

// A new object of the class of src (null when the class makes none).
ZcDbObject* New_Like(const ZcDbObject* src)
{
    // isA may be null, and create may make something that is not a ZcDbObject. Either way null is
    // returned, and an object of another kind is deleted.
    ZcRxObject* made = src->isA() ? src->isA()->create() : nullptr;
    auto* obj = ZcDbObject::cast(made);
    if (obj == nullptr) delete made;
    return obj;
}

// For the unnamed style of a shape file, the table's style of the same file (null when none).
ZcDbObjectId Same_Shape_Style(const ZcDbSymbolTableRecord* rec, const ZcDbSymbolTable* table)
{
    auto* style = ZcDbTextStyleTableRecord::cast(rec);
    // Only a shape-file style with an empty name is matched. Its file is compared with those of
    // the table's unnamed, unerased shape styles, and a null file name counts as empty.
    if (style == nullptr || !style->isShapeFile() || style->name()[0] != 0) return ZcDbObjectId();
    const wchar_t* file = L"";
    style->fileName(file);
    for (ZcDbObjectId id : table->recordIds()) {
        auto* other = Peek<ZcDbTextStyleTableRecord>(id);
        const wchar_t* other_file = L"";
        if (other == nullptr || id.isErased() || !other->isShapeFile() || other->name()[0] != 0) continue;
        other->fileName(other_file);
        if (Names_Equal(other_file ? other_file : L"", file ? file : L"")) return id;
    }
    return ZcDbObjectId();
}

// A copied group keeps the members that were copied with it.
void Drop_Missing_Members(ZcDbObjectId groupId)
{
    // Code 340 entries whose value is "0" are dropped. The group is opened for write only when
    // something was dropped.
    auto* group = Peek<ZcDbProxyObject>(groupId);
    if (group == nullptr) return;
    std::vector<ZcDbRawGroup> kept;
    for (const ZcDbRawGroup& g : group->rawGroups())
        if (g.code != 340 || g.value != "0") kept.push_back(g);
    if (kept.size() == group->rawGroups().size()) return;
    Internal_Write_Scope scope(group);
    group->setRawGroups(std::move(kept));
}

}  // namespace

// The mapping is held by reference and must outlive the Cloner; its source and destination
// databases are set here.
Cloner::Cloner(ZcDbDatabase* src, ZcDbDatabase* dst, ZcDbIdMapping& map) : mSrc(src), mDst(dst), mMap(map)
{
    mMap.setOrigDb(src);
    mMap.setDestDb(dst);
}

Zcad::ErrorStatus Cloner::cloneEntities(const std::vector<ZcDbObjectId>& ids, ZcDbObjectId ownerId)
{
    auto* owner = Peek<ZcDbBlockTableRecord>(ownerId);
    // The owner must be in the destination and every id in the source. Either failure returns
    // before anything is copied.
    if (owner == nullptr || owner->database() != mDst) return Zcad::eInvalidInput;
    for (ZcDbObjectId id : ids)
        if (id.database() != mSrc) return Zcad::eWrongDatabase;
    // All are in place before any is filled, so that entities naming each other name their copies.
    std::vector<std::pair<const ZcDbEntity*, ZcDbObjectId>> made;
    std::unordered_set<ZcDbObjectId> seen;
    {
        Internal_Write_Scope scope(owner);
        for (ZcDbObjectId id : ids) {
            auto* ent = Peek<ZcDbEntity>(id);
            // Unopenable, erased and repeated ids are skipped, so a list that names one entity
            // twice copies it once. Skipped or uncopiable entities do not make the call fail.
            if (ent == nullptr || id.isErased() || !seen.insert(id).second) continue;
            const ZcDbObjectId copy = shellOf(ent, owner, true);
            if (!copy.isNull()) made.emplace_back(ent, copy);
        }
    }
    // Filling may copy further objects, such as layers, blocks and dictionaries, as translate
    // follows their ids; each is recorded in the mapping.
    for (const auto& [ent, copy] : made) complete(ent, copy);
    // Groups gather entities of spaces, not of block definitions.
    if (Is_Layout_Block(owner)) followGroups();
    // Runs last, once every pair made by this call is in mMade.
    translateReactors();
    return Zcad::eOk;
}

// Example: when a line is copied within one drawing, its layer is not in the mapping, so the copy
// keeps the same layer id. When it is copied to another drawing, follow finds or copies a layer
// there. Ids of any third database become null.
ZcDbObjectId Cloner::translate(ZcDbObjectId id)
{
    if (id.isNull()) return id;
    ZcDbDatabase* db = id.database();
    if (db != mSrc) return db == mDst ? id : ZcDbObjectId();
    ZcDbIdPair pair(id, ZcDbObjectId(), false);
    if (mMap.compute(pair)) return pair.value();
    // Within a drawing a copy names what its original names.
    if (mSrc == mDst) return id;
    return follow(id);
}

// Erased or unopenable objects give null. A root table or the named objects dictionary maps to the
// destination's own and is recorded as not cloned.
ZcDbObjectId Cloner::follow(ZcDbObjectId id)
{
    ZcDbObject* obj = Peek_Object(id);
    if (obj == nullptr || id.isErased()) return ZcDbObjectId();
    if (const ZcDbObjectId root = rootOf(id); !root.isNull()) {
        mMap.assign(ZcDbIdPair(id, root, false));
        return root;
    }
    if (auto* rec = ZcDbSymbolTableRecord::cast(obj)) return translateRecord(rec);
    // A layout comes only with its space, which copies of entities do not bring.
    if (ZcDbLayout::cast(obj)) return ZcDbObjectId();
    if (auto* ent = ZcDbEntity::cast(obj)) {
        // An entity of a block definition comes with its block; one of a space only when asked for.
        auto* block = Peek<ZcDbBlockTableRecord>(ent->ownerId());
        // Translating the owner block copies the whole block through translateRecord, which maps
        // this entity among the block's entities. The mapping is then read again; the result is
        // null when the block was matched by name and its entities were not copied.
        if ((block != nullptr && Is_Layout_Block(block)) || translate(ent->ownerId()).isNull()) return ZcDbObjectId();
        ZcDbIdPair pair(id, ZcDbObjectId(), false);
        return mMap.compute(pair) ? pair.value() : ZcDbObjectId();
    }
    // Any other object is copied, with its dictionary entries, into its owner's copy.
    return cloneObject(obj, true);
}

// Pairs each of the source's nine symbol tables and its named objects dictionary with the
// destination's. Any other id gives null.
ZcDbObjectId Cloner::rootOf(ZcDbObjectId srcRoot) const
{
    const std::pair<ZcDbObjectId, ZcDbObjectId> roots[] = {
        {mSrc->blockTableId(), mDst->blockTableId()},
        {mSrc->layerTableId(), mDst->layerTableId()},
        {mSrc->textStyleTableId(), mDst->textStyleTableId()},
        {mSrc->linetypeTableId(), mDst->linetypeTableId()},
        {mSrc->viewportTableId(), mDst->viewportTableId()},
        {mSrc->regAppTableId(), mDst->regAppTableId()},
        {mSrc->dimStyleTableId(), mDst->dimStyleTableId()},
        {mSrc->viewTableId(), mDst->viewTableId()},
        {mSrc->UCSTableId(), mDst->UCSTableId()},
        {mSrc->namedObjectsDictionaryId(), mDst->namedObjectsDictionaryId()},
    };
    for (const auto& [from, to] : roots)
        if (from == srcRoot) return to;
    return ZcDbObjectId();
}

// Resolves the owner that a copied object goes into. Unlike translate, an unmapped dictionary
// owner is copied without its entries, so copying one entry does not bring its siblings. Roots are
// checked first, so the named objects dictionary maps to the destination's instead of being
// copied.
ZcDbObjectId Cloner::container(ZcDbObjectId ownerId)
{
    if (ownerId.isNull()) return ownerId;
    if (ownerId.database() != mSrc) return ownerId.database() == mDst ? ownerId : ZcDbObjectId();
    ZcDbIdPair pair(ownerId, ZcDbObjectId(), false);
    if (mMap.compute(pair)) return pair.value();
    if (mSrc == mDst) return ownerId;
    if (const ZcDbObjectId root = rootOf(ownerId); !root.isNull()) {
        mMap.assign(ZcDbIdPair(ownerId, root, false));
        return root;
    }
    if (auto* dict = Peek<ZcDbDictionary>(ownerId)) return cloneObject(dict, false);
    return translate(ownerId);
}

// The caller must hold block open for write. The shell is mapped before any field is filled, so
// entities of the same pass that name each other resolve to their copies. primary is passed on to
// the mapping.
ZcDbObjectId Cloner::shellOf(const ZcDbEntity* src, ZcDbBlockTableRecord* block, bool primary)
{
    ZcDbObject* made = New_Like(src);
    auto* copy = ZcDbEntity::cast(made);
    ZcDbObjectId id;
    if (copy == nullptr || block->appendZcDbEntity(id, copy) != Zcad::eOk) {
        delete made;
        return ZcDbObjectId();
    }
    copy->close();
    assign(src, id, true, primary);
    return id;
}

void Cloner::complete(const ZcDbEntity* src, ZcDbObjectId copyId)
{
    auto* copy = Peek<ZcDbEntity>(copyId);
    if (copy == nullptr) return;
    // What the entity owns first: a copy within the drawing owns copies of it, not the originals.
    cloneOwnedObjects(src);
    fill(src, copy);
    // A layer id that translated to null falls back to the destination's current layer.
    if (copy->layerId().isNull()) {
        Internal_Write_Scope scope(copy);
        copy->setLayer(mDst->clayer(), false);
    }
    cloneAttributes(src, copy);
    // Each call does nothing unless both entities are of that polyline class.
    cloneVertices<ZcDb2dPolyline, ZcDb2dVertex>(src, copy);
    cloneVertices<ZcDb3dPolyline, ZcDb3dPolylineVertex>(src, copy);
}

void Cloner::cloneAttributes(const ZcDbEntity* src, ZcDbEntity* copy)
{
    auto* ref = ZcDbBlockReference::cast(src);
    auto* refCopy = ZcDbBlockReference::cast(copy);
    if (!ref || !refCopy) return;
    Internal_Write_Scope scope(refCopy);
    for (ZcDbAttribute* a : ref->attributes())
        cloneSubentity(a, [&](ZcDbObjectId& id, ZcDbAttribute* ac) { return refCopy->appendAttribute(id, ac); });
}

template <class Poly, class Vertex>
void Cloner::cloneVertices(const ZcDbEntity* src, ZcDbEntity* copy)
{
    auto* poly = Poly::cast(src);
    auto* polyCopy = Poly::cast(copy);
    if (!poly || !polyCopy) return;
    Internal_Write_Scope scope(polyCopy);
    std::unique_ptr<ZcDbObjectIterator> it(poly->vertexIterator());
    for (; !it->done(); it->step())
        if (auto* v = Vertex::cast(it->entity()))
            cloneSubentity(v, [&](ZcDbObjectId& id, Vertex* vc) { return polyCopy->appendVertex(id, vc); });
}

template <class Sub, class Append>
void Cloner::cloneSubentity(const Sub* sub, Append append)
{
    // Unlike shells, sub-entities are filled before they have an id. A copy that the owner refuses
    // is deleted and left unmapped.
    auto* copy = Sub::cast(copyOf(sub, true));
    ZcDbObjectId id;
    if (copy && append(id, copy) == Zcad::eOk) {
        assign(sub, id, true);
        copy->close();
    } else {
        delete copy;
    }
}

// entries says whether a dictionary's entries come too. The owner's copy is resolved first, and an
// object whose owner gets no copy is not copied.
ZcDbObjectId Cloner::cloneObject(const ZcDbObject* src, bool entries)
{
    const ZcDbObjectId srcId = src->objectId();
    const ZcDbObjectId ownerId = src->ownerId();
    ZcDbObjectId target;
    if (!ownerId.isNull() && (target = container(ownerId)).isNull()) return ZcDbObjectId();
    // Its owner's copy may have brought it.
    if (ZcDbIdPair pair(srcId, ZcDbObjectId(), false); mMap.compute(pair)) {
        if (entries) cloneEntries(src);
        return pair.value();
    }
    auto* srcDict = Peek<ZcDbDictionary>(ownerId);
    std::wstring name;
    // When the owner is not a dictionary that holds src under a name, src is added as an owned
    // object instead.
    if (srcDict && srcDict->nameAt(srcId, name) != Zcad::eOk) srcDict = nullptr;
    ZcDbObject* copy = nullptr;
    ZcDbObjectId copyId;
    if (srcDict) {
        auto* dict = Peek<ZcDbDictionary>(target);
        if (dict == nullptr) return ZcDbObjectId();
        ZcDbObjectId existing;
        // An unerased entry of the same name in the target dictionary is reused rather than
        // duplicated.
        if (dict->getAt(name.c_str(), existing) == Zcad::eOk && !existing.isErased())
            return mapToExisting(src, existing, entries);
        if ((copy = New_Like(src)) == nullptr) return ZcDbObjectId();
        Internal_Write_Scope scope(dict);
        if (dict->setAt(name.c_str(), copy, copyId) != Zcad::eOk) {
            delete copy;
            return ZcDbObjectId();
        }
    } else {
        if ((copy = New_Like(src)) == nullptr) return ZcDbObjectId();
        if (Add_Object(mDst, copy, target, copyId) != Zcad::eOk) {
            delete copy;
            return ZcDbObjectId();
        }
        ZcDbObject* srcOwner = Peek_Object(ownerId);
        // If src was its owner's extension dictionary, the owner's copy takes the copy as its own.
        if (srcOwner && srcOwner->extensionDictionary() == srcId) {
            ZcDbObject* ownerCopy = Peek_Object(target);
            Internal_Write_Scope scope(ownerCopy);
            Db_Set_Extension_Dictionary(ownerCopy, copyId);
        }
    }
    copy->close();
    // Mapped before its owned objects and fields are copied, so ids that lead back to src resolve
    // to this copy.
    assign(src, copyId, true);
    cloneOwnedObjects(src);
    fill(src, copy);
    if (entries) cloneEntries(src);
    return copyId;
}

// Example: with kDrcReplace, a source layer "A" overwrites the destination's "A" of the same class
// and counts as cloned; otherwise the existing record is only mapped, as not cloned. Two
// dictionaries are never overwritten. They merge instead, with the source entries going into the
// existing one when entries is set.
ZcDbObjectId Cloner::mapToExisting(const ZcDbObject* src, ZcDbObjectId existing, bool entries)
{
    ZcDbObject* target = Peek_Object(existing);
    const bool dictionaries = ZcDbDictionary::cast(src) && ZcDbDictionary::cast(target);
    if (!dictionaries && target && target->isA() == src->isA() &&
        mMap.duplicateRecordCloning() == ZcDb::kDrcReplace) {
        assign(src, existing, true);
        fill(src, target);
        return existing;
    }
    assign(src, existing, false);
    if (dictionaries && entries) cloneEntries(src);
    return existing;
}

// Entry ids are gathered before any copy is made, so the loop does not walk a dictionary while it
// may change. Entities and symbol records are left to their own paths, and entries already mapped
// are skipped.
void Cloner::cloneEntries(const ZcDbObject* srcDictionary)
{
    auto* dict = ZcDbDictionary::cast(srcDictionary);
    if (dict == nullptr) return;
    std::vector<ZcDbObjectId> ids;
    for (const auto& [name, id] : dict->entries()) ids.push_back(id);
    for (ZcDbObjectId id : ids) {
        ZcDbObject* entry = Peek_Object(id);
        if (entry == nullptr || id.isErased() || ZcDbEntity::cast(entry) || ZcDbSymbolTableRecord::cast(entry)) continue;
        if (ZcDbIdPair pair(id, ZcDbObjectId(), false); !mMap.compute(pair)) cloneObject(entry, true);
    }
}

ZcDbObjectId Cloner::translateRecord(const ZcDbSymbolTableRecord* rec)
{
    // Finds the record's table in the destination; a record whose owner is not a root table gives
    // null.
    const ZcDbObjectId tableId = rootOf(rec->ownerId());
    auto* table = Peek<ZcDbSymbolTable>(tableId);
    if (table == nullptr) return ZcDbObjectId();
    auto* block = ZcDbBlockTableRecord::cast(rec);
    ZcDbObjectId existing = Same_Shape_Style(rec, table);
    if (!existing.isNull()) return mapToExisting(rec, existing, false);
    // Anonymous blocks are always copied under a new name. Other records whose name already exists
    // are matched to that record.
    if (!(block && block->isAnonymous()) && table->getAt(rec->name(), existing) == Zcad::eOk) {
        if (block == nullptr) return mapToExisting(rec, existing, false);
        assign(rec, existing, false);  // a block of the name stays as it is
        return existing;
    }
    if (block) return cloneBlock(block, tableId);
    // Named and added before its fields are filled: what they lead to may name it again.
    std::unique_ptr<ZcDbObject> blank(copyOf(rec, false));
    auto* copy = ZcDbSymbolTableRecord::cast(blank.get());
    ZcDbObjectId copyId;
    if (copy == nullptr) return copyId;
    {
        Internal_Write_Scope scope(table);
        // If the add fails, blank still owns the copy and deletes it.
        if (table->add(copyId, copy) != Zcad::eOk) return ZcDbObjectId();
    }
    blank.release();
    copy->close();
    assign(rec, copyId, true);
    cloneOwnedObjects(rec);
    fill(rec, copy);
    return copyId;
}

// The prefix is the name's first two characters, for example "*U" for "*U12". mAnonymousNext keeps
// a counter per uppercase prefix, so later names in the same Cloner continue the search instead of
// restarting it.
std::wstring Cloner::anonymousName(const std::wstring& name, ZcDbObjectId tableId)
{
    auto* table = Peek<ZcDbSymbolTable>(tableId);
    const std::wstring prefix = name.substr(0, 2);
    return Free_Anonymous_Name(table, prefix, mAnonymousNext[Upper_Name(prefix)]);
}

ZcDbObjectId Cloner::cloneBlock(const ZcDbBlockTableRecord* block, ZcDbObjectId tableId)
{
    auto* table = Peek<ZcDbSymbolTable>(tableId);
    auto* copy = new ZcDbBlockTableRecord();
    // The header is set directly, not through the filer, and an anonymous block gets a free name
    // with the same prefix.
    copy->setName(block->isAnonymous() ? anonymousName(block->name(), tableId).c_str() : block->name());
    copy->setOrigin(block->origin());
    const wchar_t* comments = nullptr;
    block->comments(comments);
    copy->setComments(comments);
    copy->setBlockInsertUnits(block->blockInsertUnits());
    copy->setExplodable(block->explodable());
    ZcDbObjectId copyId;
    {
        Internal_Write_Scope scope(table);
        if (table->add(copyId, copy) != Zcad::eOk) {
            delete copy;
            return ZcDbObjectId();
        }
    }
    copy->close();
    // The block is mapped before its entities are made, so entities inside it that name the block
    // resolve to the copy.
    assign(block, copyId, true);
    std::vector<std::pair<const ZcDbEntity*, ZcDbObjectId>> made;
    {
        Internal_Write_Scope scope(copy);
        for (ZcDbObjectId id : block->entityIds()) {
            auto* ent = Peek<ZcDbEntity>(id);
            if (ent == nullptr || id.isErased()) continue;
            // Unlike those of cloneEntities, these shells are not primary. As there, all of them
            // are made before any is filled.
            const ZcDbObjectId entCopy = shellOf(ent, copy, false);
            if (!entCopy.isNull()) made.emplace_back(ent, entCopy);
        }
    }
    for (const auto& [ent, entCopy] : made) complete(ent, entCopy);
    cloneOwnedObjects(block);
    return copyId;
}

void Cloner::cloneOwnedObjects(const ZcDbObject* src)
{
    // Copies the extension dictionary with its entries, then the kept objects that src owns, each
    // into src's copy.
    const ZcDbObjectId xdict = src->extensionDictionary();
    if (ZcDbObject* dict = Peek_Object(xdict); dict && !xdict.isErased()) cloneObject(dict, true);
    for (ZcDbObjectId id : keptObjectsOwnedBy(src->objectId()))
        if (ZcDbObject* kept = Peek_Object(id); kept && !id.isErased()) cloneObject(kept, true);
}

const std::vector<ZcDbObjectId>& Cloner::keptObjectsOwnedBy(ZcDbObjectId owner)
{
    // Objects kept as read that an object owns without naming them in its fields (an image's
    // IMAGEDEF_REACTOR, a viewport's SUN). Dictionary entries are reached otherwise.
    if (!mKeptIndexed) {
        // The index covers the whole source and is built on the first call only, so objects added
        // to the source later are not in it. Only objects whose class is exactly ZcDbProxyObject
        // are indexed, and only when the owner is not a dictionary, symbol table or block and they
        // are not its extension dictionary.
        mKeptIndexed = true;
        for (const auto& [handle, stub] : mSrc->data().byHandle) {
            ZcDbObject* obj = stub ? stub->object : nullptr;
            if (obj == nullptr || stub->erased() || obj->isA() != ZcDbProxyObject::desc()) continue;
            ZcDbObject* objOwner = Peek_Object(obj->ownerId());
            if (objOwner == nullptr || ZcDbDictionary::cast(objOwner) || ZcDbSymbolTable::cast(objOwner) ||
                ZcDbBlockTableRecord::cast(objOwner) || objOwner->extensionDictionary() == obj->objectId())
                continue;
            mKeptOwned[obj->ownerId()].push_back(obj->objectId());
        }
    }
    // An owner with no kept objects gets a shared empty list.
    static const std::vector<ZcDbObjectId> kNone;
    const auto it = mKeptOwned.find(owner);
    return it == mKeptOwned.end() ? kNone : it->second;
}

void Cloner::fill(const ZcDbObject* src, ZcDbObject* copy)
{
    Internal_Write_Scope scope(copy);
    Db_Object_Access::modified(copy) = true;  // its end tells the database's reactors
    fileFields(src, copy, true);
}

// The object returned belongs to no database; the caller appends it or deletes it.
ZcDbObject* Cloner::copyOf(const ZcDbObject* src, bool translateIds)
{
    ZcDbObject* copy = New_Like(src);
    if (copy != nullptr) fileFields(src, copy, translateIds);
    return copy;
}

void Cloner::fileFields(const ZcDbObject* src, ZcDbObject* copy, bool translateIds)
{
    // A deep clone filer is used within one drawing and a wblock clone filer across two. Fields
    // are written from src, the filer is rewound, and they are read into copy.
    ZcDbCopyFiler filer(mSrc == mDst ? ZcDb::kDeepCloneFiler : ZcDb::kWblockCloneFiler, mDst);
    src->dwgOutFields(&filer);
    filer.rewind();
    if (translateIds) filer.setIdTranslation([this](const ZcDbObjectId& id) { return translate(id); });
    else filer.setIdTranslation([](const ZcDbObjectId&) { return ZcDbObjectId(); });
    copy->dwgInFields(&filer);
    if (translateIds) registerApps(copy);
}

void Cloner::assign(const ZcDbObject* src, ZcDbObjectId copyId, bool cloned, bool primary)
{
    // Only pairs that the mapping accepts go into mMade, the list that translateReactors walks.
    if (mMap.assign(ZcDbIdPair(src->objectId(), copyId, cloned, primary)) == Zcad::eOk)
        mMade.emplace_back(src->objectId(), copyId);
}

void Cloner::registerApps(ZcDbObject* copy)
{
    resbuf* xd = copy->xData();
    auto* apps = Peek<ZcDbRegAppTable>(mDst->regAppTableId());
    for (resbuf* rb = xd; rb && apps; rb = rb->rbnext) {
        // Each code 1001 application name in the xdata that is missing from the destination's
        // table gets a record there. The chain from xData is released at the end.
        if (rb->restype != 1001 || !rb->resval.rstring || apps->has(rb->resval.rstring)) continue;
        auto* rec = new ZcDbRegAppTableRecord();
        rec->setName(rb->resval.rstring);
        Internal_Write_Scope scope(apps);
        if (apps->add(rec) == Zcad::eOk) rec->close();
        else delete rec;
    }
    if (xd) zcutRelRb(xd);
}

void Cloner::followGroups()
{
    // Runs only across drawings. A group is copied through translate when at least one of its
    // members was copied as a clone.
    if (mSrc == mDst) return;
    auto* groups = Peek<ZcDbDictionary>(mSrc->groupDictionaryId());
    if (groups == nullptr) return;
    std::vector<ZcDbObjectId> ids;
    for (const auto& [name, id] : groups->entries()) ids.push_back(id);
    for (ZcDbObjectId id : ids) {
        auto* group = Peek<ZcDbProxyObject>(id);
        if (group == nullptr || id.isErased() || !hasCopiedMember(group)) continue;
        translate(id);
        // A group matched to an existing one is not cloned and keeps its members; only a new copy
        // loses the members left behind.
        if (ZcDbIdPair pair(id, ZcDbObjectId(), false); mMap.compute(pair) && pair.isCloned())
            Drop_Missing_Members(pair.value());
    }
}

bool Cloner::hasCopiedMember(const ZcDbProxyObject* group) const
{
    for (const ZcDbRawGroup& g : group->rawGroups()) {
        // Members are found from the handle text of code 340 entries. A member mapped to an
        // existing object rather than cloned does not count.
        ZcDbIdPair pair(Id_Of_Handle_Text(mSrc, g.value), ZcDbObjectId(), false);
        if (g.code == 340 && !pair.key().isNull() && mMap.compute(pair) && pair.isCloned()) return true;
    }
    return false;
}

void Cloner::translateReactors()
{
    // Adds reactor to obj unless it is already there, opening obj for write only in that case.
    auto follows = [](ZcDbObject* obj, ZcDbObjectId reactor) {
        if (obj == nullptr || reactor.isNull() || obj->hasPersistentReactor(reactor)) return;
        Internal_Write_Scope scope(obj);
        obj->addPersistentReactor(reactor);
    };
    for (const auto& [srcId, copyId] : mMade) {
        ZcDbObject* src = Peek_Object(srcId);
        ZcDbObject* copy = Peek_Object(copyId);
        // Pairs that map an object to itself are skipped, and a reactor with no entry in the
        // mapping is not added.
        if (src == nullptr || src == copy) continue;
        for (const ZcDbObjectId& reactor : src->getPersistentReactors())
            if (ZcDbIdPair pair(reactor, ZcDbObjectId(), false); mMap.compute(pair)) follows(copy, pair.value());
    }
    // Within a drawing an object that is not copied follows the copies of its reactors too (an
    // image definition the reactors of its images' copies).
    if (mSrc != mDst) return;
    std::unordered_map<ZcDbObjectId, std::vector<ZcDbObjectId>> followers;
    // Builds an index from each reactor id to the unerased objects that list it, over every stub
    // in the database.
    mSrc->data().stubs.forEach([&](Db_Stub* stub) {
        ZcDbObject* obj = stub->erased() ? nullptr : stub->object;
        if (obj == nullptr) return;
        for (const ZcDbObjectId& reactor : obj->getPersistentReactors()) followers[reactor].push_back(obj->objectId());
    });
    for (const auto& [srcId, copyId] : mMade) {
        const auto it = followers.find(srcId);
        if (it == followers.end() || srcId == copyId) continue;
        for (ZcDbObjectId follower : it->second)
            if (ZcDbIdPair pair(follower, ZcDbObjectId(), false); !mMap.compute(pair)) follows(Peek_Object(follower), copyId);
    }
}

}  // namespace platform

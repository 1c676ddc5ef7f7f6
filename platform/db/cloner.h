// Copies of entities within a database or into another one, with everything they point at, as
// the host's deep clone and wblock clone make them: hard and soft pointers, ownership and the
// handles of kept DXF data and extended data are followed, so that records (layers, linetypes,
// text and dimension styles, named views and UCSs), blocks, dictionaries with the objects they
// hold (image definitions, multiline, table and multileader styles), the objects an entity owns
// (its extension dictionary, an image's reactor) and the groups of the copied entities arrive
// with the copy, their ids translated. A record or dictionary entry of the same name in the
// target is taken as it is (the mapping's kDrcReplace: it takes the source's values), and so is
// the target's unnamed style of the same shape file; an anonymous block gets a new name.
// Entities of model and paper space that are not copied are not followed: what names them
// names nothing in another database.
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/idmap.h"

class ZcDbBlockTableRecord;
class ZcDbEntity;
class ZcDbProxyObject;
class ZcDbSymbolTableRecord;

namespace platform {

class Cloner {
public:
    Cloner(ZcDbDatabase* src, ZcDbDatabase* dst, ZcDbIdMapping& map);

    // Copies the entities (all of src) in their order to the end of the block record (of dst).
    Zcad::ErrorStatus cloneEntities(const std::vector<ZcDbObjectId>& ids, ZcDbObjectId ownerId);

private:
    // The id a copied object names for the id the original names.
    ZcDbObjectId translate(ZcDbObjectId id);
    // The copy of an object of src that is not mapped yet (made now when it can be).
    ZcDbObjectId follow(ZcDbObjectId id);
    // Where a copy of an object owned by ownerId goes: the owner's copy; a dictionary that
    // owns it is made empty in the target (or found there by name) when it has no copy yet.
    ZcDbObjectId container(ZcDbObjectId ownerId);
    // The target's table or named-object dictionary for the source's (null for other ids).
    ZcDbObjectId rootOf(ZcDbObjectId srcRoot) const;

    // An entity appended to the block record (open for write) without its fields (they come
    // with complete), mapped to its original.
    ZcDbObjectId shellOf(const ZcDbEntity* src, ZcDbBlockTableRecord* block, bool primary);
    void complete(const ZcDbEntity* src, ZcDbObjectId copyId);
    // An object that is neither entity nor record, placed under its owner's copy (a
    // dictionary entry under its name); with entries, a dictionary's entries come along.
    ZcDbObjectId cloneObject(const ZcDbObject* src, bool entries);
    ZcDbObjectId mapToExisting(const ZcDbObject* src, ZcDbObjectId existing, bool entries);
    void cloneEntries(const ZcDbObject* srcDictionary);
    ZcDbObjectId translateRecord(const ZcDbSymbolTableRecord* rec);
    ZcDbObjectId cloneBlock(const ZcDbBlockTableRecord* block, ZcDbObjectId tableId);
    std::wstring anonymousName(const std::wstring& name, ZcDbObjectId tableId);
    // The extension dictionary and the kept objects (an image's reactor) the original owns.
    void cloneOwnedObjects(const ZcDbObject* src);
    const std::vector<ZcDbObjectId>& keptObjectsOwnedBy(ZcDbObjectId owner);
    template <class Poly, class Vertex>
    void cloneVertices(const ZcDbEntity* src, ZcDbEntity* copy);
    void cloneAttributes(const ZcDbEntity* src, ZcDbEntity* copy);
    // A copy of an attribute or vertex given to append (its owner's copy), mapped to it.
    template <class Sub, class Append>
    void cloneSubentity(const Sub* sub, Append append);

    // The fields of src filed into copy, ids translated.
    void fill(const ZcDbObject* src, ZcDbObject* copy);
    // A copy not in a database: ids translated, or all null (translateIds false).
    ZcDbObject* copyOf(const ZcDbObject* src, bool translateIds);
    // The fields of src filed into copy through a copy filer: ids translated and the copy's
    // extended-data apps registered, or all ids null (translateIds false).
    void fileFields(const ZcDbObject* src, ZcDbObject* copy, bool translateIds);
    void assign(const ZcDbObject* src, ZcDbObjectId copyId, bool cloned, bool primary = false);
    void registerApps(ZcDbObject* copy);

    // The groups that hold a copied entity (their members that were not copied left out).
    void followGroups();
    bool hasCopiedMember(const ZcDbProxyObject* group) const;
    // The persistent reactors of every copy, as far as they were copied.
    void translateReactors();

    ZcDbDatabase* mSrc;
    ZcDbDatabase* mDst;
    ZcDbIdMapping& mMap;
    std::vector<std::pair<ZcDbObjectId, ZcDbObjectId>> mMade;  // originals and their copies
    std::unordered_map<ZcDbObjectId, std::vector<ZcDbObjectId>> mKeptOwned;
    bool mKeptIndexed = false;
    std::map<std::wstring, int> mAnonymousNext;  // by prefix ("*D")
};

}  // namespace platform

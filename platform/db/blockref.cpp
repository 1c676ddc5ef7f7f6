// Block references and their attributes; MINSERT arrays.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <memory>
#include <vector>

#include "db/block_walk.h"
#include "db/db_internal.h"
#include "db/dbblkref.h"
#include "db/dbcurve.h"
#include "db/dbpoint.h"
#include "db/dbsymtb.h"
#include "db/dbxline.h"
#include "db/geom_util.h"
#include "db/gi.h"
#include "db/gi_extents.h"

ZCRX_DXF_DEFINE_MEMBERS(ZcDbBlockReference, ZcDbEntity, 0, 0, 0, INSERT, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbMInsertBlock, ZcDbBlockReference, 0, 0, 0, INSERT, AutoCAD)

#define ZC_WRITE_OR_FAIL() \
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite

namespace {

// Copies of a piece of a block definition placed by xform. Under non-uniform scaling circles
// and arcs become ellipses, and polylines with arcs go in pieces; empty when the piece cannot
// be placed, with the piece's own refusal in failure.
std::vector<ZcDbEntity*> Placed_Copies(const ZcDbEntity* ent, const ZcGeMatrix3d& xform,
                                       Zcad::ErrorStatus* failure = nullptr)
{
    ZcDbEntity* copy = nullptr;
    const Zcad::ErrorStatus refused = ent->getTransformedCopy(xform, copy);
    if (refused == Zcad::eOk) return {copy};
    if (failure) *failure = refused;
    ZcDbEllipse* ellipse = nullptr;
    if (auto* circle = ZcDbCircle::cast(ent)) {
        ZcGeVector3d x, y;
        platform::Plane_Axes(circle->normal(), x, y);
        ellipse = new ZcDbEllipse(circle->center(), circle->normal(), x * circle->radius(), 1.0);
    } else if (auto* arc = ZcDbArc::cast(ent)) {
        ZcGeVector3d x, y;
        platform::Plane_Axes(arc->normal(), x, y);
        double s = arc->startAngle();
        ellipse = new ZcDbEllipse(arc->center(), arc->normal(), x * arc->radius(), 1.0, s, s + arc->totalAngle());
    }
    if (ellipse != nullptr) {
        ellipse->setPropertiesFrom(ent);
        if (ellipse->transformBy(xform) == Zcad::eOk) return {ellipse};
        delete ellipse;
        return {};
    }
    std::vector<ZcDbEntity*> placed;
    ZcDbVoidPtrArray pieces;
    if (!ZcDbCurve::cast(ent) || ent->explode(pieces) != Zcad::eOk) return {};
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<ZcDbEntity*>(pieces[i]);
        std::vector<ZcDbEntity*> more = Placed_Copies(piece, xform);
        placed.insert(placed.end(), more.begin(), more.end());
        delete piece;
    }
    return placed;
}

// What an attribute or a constant definition shows, as an entity of its own: its multiline
// text, or a single-line text with its value.
ZcDbEntity* Text_Of(const ZcDbText* src)
{
    ZcDbMText* mtext = nullptr;
    if (auto* a = ZcDbAttribute::cast(src)) mtext = a->getMTextAttribute();
    else if (auto* def = ZcDbAttributeDefinition::cast(src)) mtext = def->getMTextAttributeDefinition();
    if (mtext) {
        mtext->setPropertiesFrom(src);
        return mtext;
    }
    auto* text = new ZcDbText();
    text->setPropertiesFrom(src);
    text->setPosition(src->position());
    text->setAlignmentPoint(src->alignmentPoint());
    text->setNormal(src->normal());
    text->setThickness(src->thickness());
    text->setOblique(src->oblique());
    text->setRotation(src->rotation());
    if (src->height() > 0.0) text->setHeight(src->height());
    if (src->widthFactor() > 0.0) text->setWidthFactor(src->widthFactor());
    text->mirrorInX(src->isMirroredInX());
    text->mirrorInY(src->isMirroredInY());
    text->setHorizontalMode(src->horizontalMode());
    text->setVerticalMode(src->verticalMode());
    text->setTextStyle(src->textStyle());
    text->setTextString(src->textStringConst());
    return text;
}
}  // namespace

ZcDbBlockReference::ZcDbBlockReference(const ZcGePoint3d& position, ZcDbObjectId blockTableRec)
    : mBlockId(blockTableRec), mPosition(position)
{
}

ZcDbBlockReference::~ZcDbBlockReference()
{
    for (ZcDbAttribute* a : mPendingAttributes) delete a;
}

Zcad::ErrorStatus ZcDbBlockReference::setBlockTableRecord(ZcDbObjectId id)
{
    // A record read later from a file may still be a placeholder id: only other objects are refused.
    if (id.isNull() || (platform::Peek_Object(id) && !platform::Peek<ZcDbBlockTableRecord>(id)))
        return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mBlockId = id;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::setPosition(const ZcGePoint3d& pt) { ZC_WRITE_OR_FAIL(); mPosition = pt; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbBlockReference::setScaleFactors(const ZcGeScale3d& s)
{
    if (s.sx == 0.0 || s.sy == 0.0 || s.sz == 0.0) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mScale = s;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbBlockReference::setRotation(double a) { ZC_WRITE_OR_FAIL(); mRotation = platform::Normalize_Angle(a); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbBlockReference::setNormal(const ZcGeVector3d& n)
{
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mNormal = n.normal();
    return Zcad::eOk;
}

ZcGeMatrix3d ZcDbBlockReference::blockTransform() const
{
    ZcGePoint3d origin;
    if (auto* btr = platform::Peek<ZcDbBlockTableRecord>(mBlockId)) origin = btr->origin();
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    ZcGeVector3d rx = x * std::cos(mRotation) + y * std::sin(mRotation);
    ZcGeVector3d ry = mNormal.crossProduct(rx);
    ZcGeMatrix3d m;
    m.setCoordSystem(mPosition, rx * mScale.sx, ry * mScale.sy, mNormal * mScale.sz);
    return m * ZcGeMatrix3d::translation(ZcGePoint3d::kOrigin - origin);
}

Zcad::ErrorStatus ZcDbBlockReference::setBlockTransform(const ZcGeMatrix3d& xform)
{
    ZcGePoint3d origin;
    if (auto* btr = platform::Peek<ZcDbBlockTableRecord>(mBlockId)) origin = btr->origin();
    ZcGeVector3d cx = platform::Xform_Vector(xform, ZcGeVector3d::kXAxis);
    ZcGeVector3d cy = platform::Xform_Vector(xform, ZcGeVector3d::kYAxis);
    ZcGeVector3d cz = platform::Xform_Vector(xform, ZcGeVector3d::kZAxis);
    if (cx.isZeroLength() || cy.isZeroLength() || cz.isZeroLength()) return Zcad::eDegenerateGeometry;
    if (std::fabs(cx.normal().dotProduct(cy.normal())) > 1e-9) return Zcad::eNotApplicable;
    ZC_WRITE_OR_FAIL();
    ZcGeVector3d n = cz.normal();
    bool mirrored = cx.crossProduct(cy).dotProduct(n) < 0.0;
    ZcGeVector3d px, py;
    platform::Plane_Axes(n, px, py);
    mNormal = n;
    mRotation = platform::Angle_In_Plane(mirrored ? -cx : cx, px, py);
    mScale.set(mirrored ? -cx.length() : cx.length(), cy.length(), cz.length());
    mPosition = xform * origin;
    return Zcad::eOk;
}

std::vector<ZcDbAttribute*> ZcDbBlockReference::attributes() const
{
    std::vector<ZcDbAttribute*> out;
    for (ZcDbObjectId id : mAttributeIds)
        if (!id.isErased())
            if (auto* a = platform::Peek<ZcDbAttribute>(id)) out.push_back(a);
    for (ZcDbAttribute* a : mPendingAttributes) out.push_back(a);
    return out;
}

Zcad::ErrorStatus ZcDbBlockReference::appendAttribute(ZcDbAttribute* pAttr)
{
    ZcDbObjectId id;
    return appendAttribute(id, pAttr);
}

Zcad::ErrorStatus ZcDbBlockReference::appendAttribute(ZcDbObjectId& id, ZcDbAttribute* pAttr)
{
    id.setNull();
    if (pAttr == nullptr) return Zcad::eNullObjectPointer;
    if (pAttr->isDatabaseResident()) return Zcad::eAlreadyInDb;
    ZC_WRITE_OR_FAIL();
    if (!isDatabaseResident()) {
        mPendingAttributes.push_back(pAttr);
        return Zcad::eOk;
    }
    if (pAttr->layerId().isNull()) pAttr->setPropertiesFrom(this);
    Zcad::ErrorStatus es = platform::Add_Object(database(), pAttr, objectId(), id);
    if (es != Zcad::eOk) return es;
    mAttributeIds.push_back(id);
    return Zcad::eOk;
}

ZcDbObjectIterator* ZcDbBlockReference::attributeIterator() const
{
    return platform::New_Subent_Iterator(mAttributeIds, mPendingAttributes);
}

void ZcDbBlockReference::addedToDatabase(ZcDbDatabase* db)
{
    std::vector<ZcDbAttribute*> pending;
    pending.swap(mPendingAttributes);
    for (ZcDbAttribute* a : pending) {
        if (a->layerId().isNull()) a->setPropertiesFrom(this);
        ZcDbObjectId id;
        if (platform::Add_Object(db, a, objectId(), id) == Zcad::eOk) {
            a->close();
            mAttributeIds.push_back(id);
        } else {
            delete a;
        }
    }
}

void ZcDbBlockReference::getSubentIds(ZcDbObjectIdArray& ids) const
{
    for (ZcDbObjectId id : mAttributeIds) ids.append(id);
}

Zcad::ErrorStatus ZcDbBlockReference::subErase(bool erasing)
{
    for (ZcDbObjectId id : mAttributeIds) {
        ZcDbObject* a = nullptr;
        if (zcdbOpenObject(a, id, ZcDb::kForWrite, true, true) == Zcad::eOk) {
            a->erase(erasing);
            a->close();
        }
    }
    return Zcad::eOk;
}

ZcRxObject* ZcDbBlockReference::clone() const
{
    auto* copy = ZcDbBlockReference::cast(ZcDbEntity::clone());
    if (copy == nullptr) return nullptr;
    for (ZcDbAttribute* a : attributes())
        if (auto* ac = ZcDbAttribute::cast(a->clone())) copy->mPendingAttributes.push_back(ac);
    return copy;
}

Zcad::ErrorStatus ZcDbBlockReference::subTransformBy(const ZcGeMatrix3d& xform)
{
    ZcGeMatrix3d combined = xform * blockTransform();
    ZcGeVector3d cx = platform::Xform_Vector(combined, ZcGeVector3d::kXAxis);
    ZcGeVector3d cy = platform::Xform_Vector(combined, ZcGeVector3d::kYAxis);
    if (std::fabs(cx.normal().dotProduct(cy.normal())) > 1e-9) return Zcad::eNotApplicable;
    Zcad::ErrorStatus es = setBlockTransform(combined);
    if (es != Zcad::eOk) return es;
    for (ZcDbAttribute* a : attributes()) {
        platform::Internal_Write_Scope scope(a);
        a->transformBy(xform);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockReference::subExplode(ZcDbVoidPtrArray& entitySet) const
{
    auto* btr = platform::Peek<ZcDbBlockTableRecord>(mBlockId);
    if (btr == nullptr) return Zcad::eInvalidInput;
    if (!btr->explodable()) return Zcad::eNotApplicable;
    ZcGeMatrix3d xform = blockTransform();
    ZcDbVoidPtrArray pieces;
    Zcad::ErrorStatus firstRefusal = Zcad::eOk;
    for (ZcDbObjectId id : btr->entityIds()) {
        if (id.isErased()) continue;
        auto* ent = platform::Peek<ZcDbEntity>(id);
        if (ent == nullptr) continue;
        if (auto* def = ZcDbAttributeDefinition::cast(ent)) {
            if (!def->isConstant()) continue;
            ZcDbEntity* text = Text_Of(def);
            if (Zcad::ErrorStatus es = text->transformBy(xform); es != Zcad::eOk) {
                delete text;
                if (firstRefusal == Zcad::eOk) firstRefusal = es;
                continue;
            }
            pieces.append(text);
            continue;
        }
        Zcad::ErrorStatus refused = Zcad::eNotApplicable;
        std::vector<ZcDbEntity*> copies = Placed_Copies(ent, xform, &refused);
        if (copies.empty() && firstRefusal == Zcad::eOk) firstRefusal = refused;
        for (ZcDbEntity* copy : copies) pieces.append(copy);
    }
    for (ZcDbAttribute* a : attributes()) {
        if (a->isInvisible()) continue;
        pieces.append(Text_Of(a));
    }
    // An entity that cannot follow the transform does not cost the others: the pieces made are
    // handed over (the caller owns them) and the first entity's refusal is returned.
    entitySet.append(pieces);
    return firstRefusal;
}

Zcad::ErrorStatus ZcDbBlockReference::explodeToOwnerSpace() const
{
    auto* owner = platform::Peek<ZcDbBlockTableRecord>(ownerId());
    if (owner == nullptr) return Zcad::eNotInDatabase;
    ZcDbVoidPtrArray pieces;
    Zcad::ErrorStatus es = explode(pieces);
    if (es != Zcad::eOk) {
        // All or nothing here: the reference stays whole when a piece cannot follow.
        for (int i = 0; i < pieces.length(); ++i) delete static_cast<ZcDbEntity*>(pieces[i]);
        return es;
    }
    platform::Internal_Write_Scope scope(owner);
    for (int i = 0; i < pieces.length(); ++i) {
        auto* ent = static_cast<ZcDbEntity*>(pieces[i]);
        if (owner->appendZcDbEntity(ent) == Zcad::eOk) ent->close();
        else delete ent;
    }
    return Zcad::eOk;
}

namespace {
// The exact walk of a reference measures each definition once under each linear map that
// places it; past this many entities (or nested references) measured so, the definitions
// under it are measured once each and placed as boxes.
constexpr double kMostTightEntities = 10000;
constexpr double kMostTightReferences = 100000;
// Results kept between walks, at most (past it they are dropped and worked out anew).
constexpr size_t kMostKeptResults = 100000;

// What is worked out for a definition: its box in its own coordinates, whether it draws past
// its box, or the extents of what it shows placed by a linear map (the map's 3 x 3 entries).
struct Block_Key {
    enum class Kind { box, past_box, under_map };
    Kind kind;
    int64_t block;
    std::array<double, 9> map{};
    auto operator<=>(const Block_Key&) const = default;
};

struct Block_Result {
    ZcDbExtents extents;
    bool flag = false;
};

using Block_Results = std::map<Block_Key, Block_Result>;

// Boxes of definitions and whether they draw past them, kept for every reference of the block
// while no object of any drawing changes.
Block_Results& Kept_Results()
{
    thread_local Block_Results kept;
    thread_local uint64_t edits = 0;
    const uint64_t now = platform::Drawing_Edits();
    if (edits != now || kept.size() > kMostKeptResults) {
        kept.clear();
        edits = now;
    }
    return kept;
}

// The outermost level of the walk (an index of Block_Walk_Path, -1 for the nesting limit) at
// which a definition was refused since the innermost measuring began: a result that such a cut
// above its own block shaped holds only on the path it was found on.
thread_local int t_Lowest_Cut = INT_MAX;

// One measuring of a reference.
struct Extents_Walk {
    // Results a cut above their block shaped, with the path they hold on.
    std::map<std::pair<Block_Key, std::vector<ZcDbObjectId>>, Block_Result> on_path;
    // Extents under linear maps, which hold for this walk (its budget decides what is exact).
    Block_Results under_maps;
    double entities = 0, references = 0;
    bool over_budget = false;
};

// The result of the key for the block, measured inside the block (compute) on the first
// visit; an empty result for a definition the walk refuses (inside itself, nested too deep).
template <class Compute>
Block_Result Measured(const Block_Key& key, ZcDbObjectId blockId, Extents_Walk& walk, Compute compute)
{
    Block_Results& kept = key.kind == Block_Key::Kind::under_map ? walk.under_maps : Kept_Results();
    if (const auto known = kept.find(key); known != kept.end()) return known->second;
    const std::vector<ZcDbObjectId>& path = platform::Block_Walk_Path();
    auto path_key = std::make_pair(key, path);
    if (const auto known = walk.on_path.find(path_key); known != walk.on_path.end()) return known->second;
    const int level = int(path.size());
    platform::Block_Walk_Guard guard(blockId);
    if (guard.refused()) {
        const auto at = std::find(path.begin(), path.end(), blockId);
        t_Lowest_Cut = std::min(t_Lowest_Cut, at == path.end() ? -1 : int(at - path.begin()));
        return {};
    }
    const int outer_cut = std::exchange(t_Lowest_Cut, INT_MAX);
    const Block_Result result = compute();
    const bool anywhere = t_Lowest_Cut >= level;
    t_Lowest_Cut = std::min(outer_cut, t_Lowest_Cut);
    if (walk.over_budget) return result;  // cut short: not kept
    if (anywhere) kept.emplace(key, result);
    else walk.on_path.emplace(std::move(path_key), result);
    return result;
}

// The nested references that are walked with their definitions (arrays measure themselves).
const ZcDbBlockReference* Walked_Reference(const ZcDbEntity* ent)
{
    auto* nested = ZcDbBlockReference::cast(ent);
    return nested != nullptr && ZcDbMInsertBlock::cast(nested) == nullptr ? nested : nullptr;
}

// The shown entities of the definition, erased and invisible ones left out.
template <class Visit>
void For_Each_Shown(ZcDbObjectId blockId, Visit visit)
{
    auto* btr = platform::Peek<ZcDbBlockTableRecord>(blockId);
    if (btr == nullptr) return;
    for (ZcDbObjectId id : btr->entityIds()) {
        if (id.isErased()) continue;
        auto* ent = platform::Peek<ZcDbEntity>(id);
        if (ent != nullptr && ent->visibility() != ZcDb::kInvisible) visit(ent);
    }
}

// Adds the extents of an entity of a definition (no walked reference) placed by xform.
void Add_Placed_Entity(const ZcDbEntity* ent, const ZcGeMatrix3d& xform, ZcDbExtents& own)
{
    std::unique_ptr<ZcDbEntity> text;
    if (auto* def = ZcDbAttributeDefinition::cast(ent)) {
        if (!def->isConstant() || def->isInvisible()) return;
        text.reset(Text_Of(def));
        ent = text.get();
    }
    if (ZcDbText::cast(ent)) {
        // The corners of the text's box placed as drawn (texts cannot take every transform).
        platform::Extents_Draw draw;
        draw.setDrawNested(true);
        draw.pushModelTransform(xform);
        draw.draw(ent);
        if (draw.any()) own.addExt(draw.extents());
        return;
    }
    ZcDbExtents e;
    std::vector<ZcDbEntity*> copies = Placed_Copies(ent, xform);
    for (ZcDbEntity* copy : copies) {
        if (copy->getGeomExtents(e) == Zcad::eOk) own.addExt(e);
        delete copy;
    }
    if (copies.empty() && ent->getGeomExtents(e) == Zcad::eOk) {
        e.transformBy(xform);
        own.addExt(e);
    }
}

bool Add_Reference_Box(const ZcDbBlockReference* ref, ZcDbExtents& extents, Extents_Walk& walk);

// The definition's box in its own coordinates; invalid when it shows nothing (or holds itself).
ZcDbExtents Definition_Box(ZcDbObjectId blockId, Extents_Walk& walk)
{
    return Measured({Block_Key::Kind::box, blockId.asOldId()}, blockId, walk, [&] {
               Block_Result box;
               For_Each_Shown(blockId, [&](const ZcDbEntity* ent) {
                   if (const ZcDbBlockReference* nested = Walked_Reference(ent))
                       Add_Reference_Box(nested, box.extents, walk);
                   else
                       Add_Placed_Entity(ent, ZcGeMatrix3d(), box.extents);
               });
               return box;
           })
        .extents;
}

// Adds the reference's box, in the coordinates it is placed in: its definition's box placed
// by it (the box of the placed corners), cut by its clip boundary, and its attributes.
bool Add_Reference_Box(const ZcDbBlockReference* ref, ZcDbExtents& extents, Extents_Walk& walk)
{
    ZcDbExtents own;
    ZcDbExtents placed = Definition_Box(ref->blockTableRecord(), walk);
    ZcGiClipBoundary clip;
    if (placed.isValid()) {
        placed.transformBy(ref->blockTransform());
        if (platform::Block_Clip_Boundary(ref, clip) && !clip.inverted) {
            ZcDbExtents bounds;
            for (const ZcGePoint3d& p : clip.points) bounds.addPoint(p);
            const ZcGePoint3d low(std::max(placed.minPoint().x, bounds.minPoint().x),
                                  std::max(placed.minPoint().y, bounds.minPoint().y), placed.minPoint().z);
            const ZcGePoint3d high(std::min(placed.maxPoint().x, bounds.maxPoint().x),
                                   std::min(placed.maxPoint().y, bounds.maxPoint().y), placed.maxPoint().z);
            placed = ZcDbExtents();
            if (low.x <= high.x && low.y <= high.y) placed.set(low, high);
        }
        own.addExt(placed);
    }
    for (ZcDbAttribute* a : ref->attributes()) {
        ZcDbExtents e;
        if (!a->isInvisible() && a->visibility() != ZcDb::kInvisible && a->getGeomExtents(e) == Zcad::eOk)
            own.addExt(e);
    }
    if (!own.isValid()) return false;
    extents.addExt(own);
    return true;
}

bool Add_Reference_Extents(const ZcDbBlockReference* ref, const ZcGeMatrix3d& outer, ZcDbExtents& extents,
                           Extents_Walk& walk);

// The extents of what the definition shows placed by the linear map, nested definitions
// walked; each definition is measured once per map in a walk, within the walk's budget.
ZcDbExtents Contents_Under(ZcDbObjectId blockId, const ZcGeMatrix3d& map, Extents_Walk& walk)
{
    Block_Key key{Block_Key::Kind::under_map, blockId.asOldId()};
    for (int i = 0; i < 9; ++i) key.map[size_t(i)] = map.entry[i / 3][i % 3];
    return Measured(key, blockId, walk, [&] {
               Block_Result contents;
               For_Each_Shown(blockId, [&](const ZcDbEntity* ent) {
                   if (walk.over_budget) return;
                   const ZcDbBlockReference* nested = Walked_Reference(ent);
                   double& spent = nested != nullptr ? walk.references : walk.entities;
                   if (++spent > (nested != nullptr ? kMostTightReferences : kMostTightEntities)) {
                       walk.over_budget = true;
                       return;
                   }
                   if (nested != nullptr)
                       Add_Reference_Extents(nested, map, contents.extents, walk);
                   else
                       Add_Placed_Entity(ent, map, contents.extents);
               });
               return contents;
           })
        .extents;
}

// Adds the extents of the reference placed by outer (the transform of the space it lies in),
// cut by its clip boundary; false when nothing of it could be measured. Nested references
// are walked with their combined transform, so that rotated and mirrored nestings stay tight:
// a definition's extents under the linear part of that transform, moved by its translation.
bool Add_Reference_Extents(const ZcDbBlockReference* ref, const ZcGeMatrix3d& outer, ZcDbExtents& extents,
                           Extents_Walk& walk)
{
    ZcGiClipBoundary clip;
    if (platform::Block_Clip_Boundary(ref, clip) && !clip.inverted) {
        // Clipped: what is drawn inside the boundary (an inverted boundary measures whole).
        platform::Extents_Draw draw;
        draw.setDrawNested(true);
        draw.pushModelTransform(outer);
        draw.draw(ref);
        if (!draw.any()) return false;
        extents.addExt(draw.extents());
        return true;
    }
    const ZcGeMatrix3d xform = outer * ref->blockTransform();
    ZcGeMatrix3d linear = xform;
    const ZcGeVector3d shift(xform.entry[0][3], xform.entry[1][3], xform.entry[2][3]);
    for (int i = 0; i < 3; ++i) linear.entry[i][3] = 0.0;
    ZcDbExtents own = Contents_Under(ref->blockTableRecord(), linear, walk);
    if (own.isValid()) own.set(own.minPoint() + shift, own.maxPoint() + shift);
    const bool placed = outer != ZcGeMatrix3d();
    for (ZcDbAttribute* a : ref->attributes()) {
        if (a->isInvisible() || a->visibility() == ZcDb::kInvisible) continue;
        ZcDbExtents e;
        if (!placed) {
            if (a->getGeomExtents(e) == Zcad::eOk) own.addExt(e);
            continue;
        }
        platform::Extents_Draw draw;
        draw.setDrawNested(true);
        draw.pushModelTransform(outer);
        draw.draw(a);
        if (draw.any()) own.addExt(draw.extents());
    }
    if (!own.isValid()) return false;
    extents.addExt(own);
    return true;
}
}  // namespace

// Exact while the walk measuring each definition once per linear map stays within its budget;
// past that the nested definitions are placed as boxes, each measured once, so that nestings
// cost what their blocks and references do, not what the paths through them do.
Zcad::ErrorStatus ZcDbBlockReference::subGetGeomExtents(ZcDbExtents& extents) const
{
    Extents_Walk walk;
    ZcDbExtents exact;
    bool measured = Add_Reference_Extents(this, ZcGeMatrix3d(), exact, walk);
    if (walk.over_budget) {
        Extents_Walk boxes;
        measured = Add_Reference_Box(this, extents, boxes);
    } else if (measured) {
        extents.addExt(exact);
    }
    return measured ? Zcad::eOk : Zcad::eInvalidExtents;
}

namespace {
// Whether the definition, or one nested in it, shows what draws past its extents: lines
// without end, and points (whose figures take their size from the view).
bool Draws_Past_Box(ZcDbObjectId blockId, Extents_Walk& walk)
{
    return Measured({Block_Key::Kind::past_box, blockId.asOldId()}, blockId, walk, [&] {
               Block_Result past;
               For_Each_Shown(blockId, [&](const ZcDbEntity* ent) {
                   if (past.flag) return;
                   if (auto* nested = ZcDbBlockReference::cast(ent))
                       past.flag = Draws_Past_Box(nested->blockTableRecord(), walk);
                   else
                       past.flag = ZcDbXline::cast(ent) != nullptr || ZcDbPoint::cast(ent) != nullptr;
               });
               return past;
           })
        .flag;
}
}  // namespace

Zcad::ErrorStatus ZcDbBlockReference::getDefinitionExtents(ZcDbExtents& extents) const
{
    Extents_Walk walk;
    extents = Draws_Past_Box(mBlockId, walk) ? ZcDbExtents() : Definition_Box(mBlockId, walk);
    return extents.isValid() ? Zcad::eOk : Zcad::eInvalidExtents;
}

bool ZcDbBlockReference::subWorldDraw(ZcGiWorldDraw* mode)
{
    // Asked before the walk enters the definition, which the context may measure.
    ZcGiWorldGeometry& geometry = mode->geometry();
    if (geometry.drawReferenceWithoutEntities(*this)) return true;
    platform::Block_Walk_Guard guard(mBlockId);
    if (guard.refused()) return true;
    ZcGiClipBoundary clip;
    const bool clipped = platform::Block_Clip_Boundary(this, clip);
    if (clipped) geometry.pushClipBoundary(clip);
    bool stop = false;
    if (auto* btr = platform::Peek<ZcDbBlockTableRecord>(mBlockId)) {
        geometry.pushModelTransform(blockTransform());
        for (ZcDbObjectId id : btr->entityIds()) {
            if (id.isErased()) continue;
            auto* ent = platform::Peek<ZcDbEntity>(id);
            if (ent == nullptr) continue;
            if (auto* def = ZcDbAttributeDefinition::cast(ent)) {
                // Constant attributes show their value; the others come with the reference.
                if (!def->isConstant() || def->isInvisible()) continue;
                std::unique_ptr<ZcDbEntity> text(Text_Of(def));
                stop = geometry.draw(text.get());
            } else {
                stop = geometry.draw(ent);
            }
            if (stop) break;
        }
        geometry.popModelTransform();
    }
    for (ZcDbAttribute* a : attributes())
        if (!stop && !a->isInvisible()) stop = geometry.draw(a);
    if (clipped) geometry.popClipBoundary();
    return true;
}

Zcad::ErrorStatus ZcDbBlockReference::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    ZcDbHardPointerId block;
    f->readHardPointerId(&block);
    mBlockId = block;
    f->readPoint3d(&mPosition);
    f->readScale3d(&mScale);
    f->readDouble(&mRotation);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbBlockReference::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbEntity::dwgOutFields(f);
    f->writeHardPointerId(mBlockId);
    f->writePoint3d(mPosition);
    f->writeScale3d(mScale);
    f->writeDouble(mRotation);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}

// MINSERT.

ZcDbMInsertBlock::ZcDbMInsertBlock(const ZcGePoint3d& position, ZcDbObjectId blockTableRec, uint16_t columns,
                                   uint16_t rows, double colSpacing, double rowSpacing)
    : ZcDbBlockReference(position, blockTableRec), mColumns(columns), mRows(rows), mColumnSpacing(colSpacing),
      mRowSpacing(rowSpacing)
{
}

Zcad::ErrorStatus ZcDbMInsertBlock::setColumns(uint16_t n) { if (n == 0) return Zcad::eInvalidInput; ZC_WRITE_OR_FAIL(); mColumns = n; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbMInsertBlock::setRows(uint16_t n) { if (n == 0) return Zcad::eInvalidInput; ZC_WRITE_OR_FAIL(); mRows = n; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbMInsertBlock::setColumnSpacing(double d) { ZC_WRITE_OR_FAIL(); mColumnSpacing = d; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbMInsertBlock::setRowSpacing(double d) { ZC_WRITE_OR_FAIL(); mRowSpacing = d; return Zcad::eOk; }

namespace {
// An array of more cells is drawn only in part (its first cells, row by row) and not exploded:
// 32767 x 32767 cells would cost hours and gigabytes.
constexpr size_t kMaxArrayCells = 100000;

size_t Cell_Count(const ZcDbMInsertBlock* m) { return size_t{m->rows()} * m->columns(); }

// The directions columns and rows advance in: the reference's plane, rotated.
void Array_Axes(const ZcDbMInsertBlock* m, ZcGeVector3d& along_row, ZcGeVector3d& along_column)
{
    ZcGeVector3d x, y;
    platform::Plane_Axes(m->normal(), x, y);
    along_row = x * std::cos(m->rotation()) + y * std::sin(m->rotation());
    along_column = m->normal().crossProduct(along_row);
}
}  // namespace

std::vector<ZcGeVector3d> ZcDbMInsertBlock::cellOffsets() const
{
    std::vector<ZcGeVector3d> out;
    out.reserve(std::min(Cell_Count(this), kMaxArrayCells));
    for (uint16_t r = 0; r < mRows; ++r)
        for (uint16_t c = 0; c < mColumns && out.size() < kMaxArrayCells; ++c)
            out.push_back(cellOffset(c, r));
    return out;
}

ZcGeVector3d ZcDbMInsertBlock::cellOffset(uint16_t column, uint16_t row) const
{
    ZcGeVector3d along_row, along_column;
    Array_Axes(this, along_row, along_column);
    return along_row * (column * mColumnSpacing) + along_column * (row * mRowSpacing);
}

Zcad::ErrorStatus ZcDbMInsertBlock::getCellExtents(ZcDbExtents& extents) const
{
    ZcGiClipBoundary clip;
    if (platform::Block_Clip_Boundary(this, clip) && !clip.inverted) return Zcad::eNotApplicable;
    return ZcDbBlockReference::subGetGeomExtents(extents);
}

void ZcDbMInsertBlock::worldDrawCell(ZcGiWorldDraw* mode, uint16_t column, uint16_t row)
{
    mode->geometry().pushModelTransform(ZcGeMatrix3d::translation(cellOffset(column, row)));
    ZcDbBlockReference::subWorldDraw(mode);
    mode->geometry().popModelTransform();
}

Zcad::ErrorStatus ZcDbMInsertBlock::subExplode(ZcDbVoidPtrArray& entitySet) const
{
    if (Cell_Count(this) > kMaxArrayCells) return Zcad::eOutOfRange;
    for (const ZcGeVector3d& off : cellOffsets()) {
        auto* ref = new ZcDbBlockReference(position() + off, blockTableRecord());
        ref->setPropertiesFrom(this);
        ref->setScaleFactors(scaleFactors());
        ref->setRotation(rotation());
        ref->setNormal(normal());
        entitySet.append(ref);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbMInsertBlock::subGetGeomExtents(ZcDbExtents& extents) const
{
    // A clipped array is measured by what every cell shows inside the boundary.
    ZcGiClipBoundary clip;
    if (platform::Block_Clip_Boundary(this, clip) && !clip.inverted) return ZcDbBlockReference::subGetGeomExtents(extents);
    ZcDbExtents cell;
    Zcad::ErrorStatus es = ZcDbBlockReference::subGetGeomExtents(cell);
    if (es != Zcad::eOk) return es;
    // The offsets grow linearly along rows and columns: the corner cells bound all others.
    for (uint16_t r : {uint16_t(0), uint16_t(mRows - 1)}) {
        for (uint16_t c : {uint16_t(0), uint16_t(mColumns - 1)}) {
            const ZcGeVector3d off = cellOffset(c, r);
            extents.addPoint(cell.minPoint() + off);
            extents.addPoint(cell.maxPoint() + off);
        }
    }
    return Zcad::eOk;
}

bool ZcDbMInsertBlock::subWorldDraw(ZcGiWorldDraw* mode)
{
    if (mode->geometry().drawArrayCells(*this)) return true;
    for (const ZcGeVector3d& off : cellOffsets()) {
        mode->geometry().pushModelTransform(ZcGeMatrix3d::translation(off));
        ZcDbBlockReference::subWorldDraw(mode);
        mode->geometry().popModelTransform();
    }
    return true;
}

Zcad::ErrorStatus ZcDbMInsertBlock::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbBlockReference::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readUInt16(&mColumns);
    f->readUInt16(&mRows);
    f->readDouble(&mColumnSpacing);
    f->readDouble(&mRowSpacing);
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbMInsertBlock::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbBlockReference::dwgOutFields(f);
    f->writeUInt16(mColumns);
    f->writeUInt16(mRows);
    f->writeDouble(mColumnSpacing);
    f->writeDouble(mRowSpacing);
    return f->filerStatus();
}

#include "describe_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <map>
#include <utility>
#include <memory>
#include <vector>

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbobjiter.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "db/dbmtext.h"
#include "db/dbviewport.h"
#include "db/layout_viewports.h"

namespace {

// A number as a script writes it: at most four decimals, no trailing zeros; one too large for
// four decimals to mean anything, or not finite, in exponent form ("6.02e+61", "inf").
std::wstring Number(double value)
{
    if (std::fabs(value) < 5e-5)
        value = 0;
    const bool fixed = std::fabs(value) < 1e15;
    wchar_t text[64];
    if (std::swprintf(text, 64, fixed ? L"%.4f" : L"%.6g", value) < 0)
        return L"?";
    std::wstring number = text;
    if (!fixed)
        return number;
    while (number.back() == L'0')
        number.pop_back();
    if (number.back() == L'.')
        number.pop_back();
    return number;
}

std::wstring Point(double x, double y) { return Number(x) + L"," + Number(y); }

// 1:100 for a viewport showing 100 model units on one paper unit, 5:1 for the reverse.
std::wstring Scale(double paper_per_model)
{
    if (!(paper_per_model > 0) || !std::isfinite(paper_per_model))
        return L"?";
    return paper_per_model >= 1 ? Number(paper_per_model) + L":1" : L"1:" + Number(1 / paper_per_model);
}

// A name or value in double quotes, written as a script's quoted text reads it back: \" for a
// quote, \\ for a backslash.
std::wstring Quoted(const std::wstring& text)
{
    std::wstring quoted = L"\"";
    for (const wchar_t c : text) {
        if (c == L'"' || c == L'\\')
            quoted += L'\\';
        quoted += c;
    }
    return quoted + L"\"";
}

std::wstring Block_Name(ZcDbObjectId id)
{
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(id, ZcDb::kForRead);
    std::wstring name;
    if (block.openStatus() == Zcad::eOk)
        block->getName(name);
    return name;
}

struct Space {
    std::wstring name;
    int tab = 0;
    bool model = false;
    ZcDbObjectId layout;
    ZcDbObjectId block;
};

// Model space first, then the layouts in tab order.
std::vector<Space> Spaces_Of(ZcDbDatabase* database)
{
    std::vector<Space> spaces;
    ZcDbDictionary* layouts = nullptr;
    if (database->getLayoutDictionary(layouts, ZcDb::kForRead) != Zcad::eOk || layouts == nullptr)
        return spaces;
    std::unique_ptr<ZcDbDictionaryIterator> it(layouts->newIterator());
    for (; it != nullptr && !it->done(); it->next()) {
        ZcDbObjectPointer<ZcDbLayout> layout(it->objectId(), ZcDb::kForRead);
        if (layout.openStatus() != Zcad::eOk)
            continue;
        Space space;
        layout->getName(space.name);
        space.tab = layout->getTabOrder();
        space.layout = it->objectId();
        space.block = layout->getBlockTableRecordId();
        const std::wstring block = Block_Name(space.block);
        space.model = block.size() == 12 && std::equal(block.begin(), block.end(), L"*MODEL_SPACE", [](wchar_t a, wchar_t b) { return std::towupper(a) == static_cast<wint_t>(b); });
        spaces.push_back(space);
    }
    layouts->close();
    std::stable_sort(spaces.begin(), spaces.end(), [](const Space& a, const Space& b) {
        return a.model != b.model ? a.model : a.tab < b.tab;
    });
    return spaces;
}

// The model point on the viewport's centre: its view centre is taken around the view target,
// turned by the twist, as the plot draws it.
ZcGePoint2d Model_Point_Shown(const ZcDbViewport& viewport)
{
    const ZcGePoint2d centre = viewport.viewCenter();
    const ZcGePoint3d target = viewport.viewTarget();
    const double twist = viewport.twistAngle(), c = std::cos(twist), s = std::sin(twist);
    return ZcGePoint2d(target.x + c * centre.x + s * centre.y, target.y - s * centre.x + c * centre.y);
}

void Describe_Layout(const Space& space, std::wstring& text)
{
    ZcDbObjectPointer<ZcDbLayout> layout(space.layout, ZcDb::kForRead);
    if (layout.openStatus() != Zcad::eOk)
        return;
    const bool model = space.model;
    text += L"Layout " + Quoted(space.name) + (model ? L" (model space)" : L" (tab " + std::to_wstring(space.tab) + L")");
    if (!model) {
        double width = 0, height = 0;
        const wchar_t* media = nullptr;
        layout->getPlotPaperSize(width, height);
        layout->getCanonicalMediaName(media);
        text += L": paper " + Number(width) + L" x " + Number(height) + L" mm";
        if (media != nullptr && *media != 0)
            text += L" " + Quoted(media);
        ZcGePoint2d low, high;
        if (layout->getLimits(low, high) == Zcad::eOk && (high.x > low.x || high.y > low.y))
            text += L", limits " + Point(low.x, low.y) + L" .. " + Point(high.x, high.y);
    }
    ZcGePoint3d low, high;
    if (layout->getExtents(low, high) == Zcad::eOk)
        text += (model ? L": extents " : L", extents ") + Point(low.x, low.y) + L" .. " + Point(high.x, high.y);
    else
        text += model ? L": empty" : L", empty";
    text += L"\n";
    if (model)
        return;
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(space.block, ZcDb::kForRead);
    if (block.openStatus() != Zcad::eOk)
        return;
    const ZcDbObjectIdArray viewports = platform::Layout_Viewport_Ids(block.object(), false);
    for (int i = 0; i < viewports.length(); ++i) {
        ZcDbObjectPointer<ZcDbViewport> viewport(viewports[i], ZcDb::kForRead);
        if (viewport.openStatus() != Zcad::eOk)
            continue;
        const ZcGePoint3d centre = viewport->centerPoint();
        const ZcGePoint2d view = Model_Point_Shown(*viewport);
        text += L"  viewport " + std::to_wstring(viewport->number()) + L": centre " + Point(centre.x, centre.y) +
                L", " + Number(viewport->width()) + L" x " + Number(viewport->height()) + L", shows model around " +
                Point(view.x, view.y) + L" at " + Scale(viewport->customScale()) + (viewport->isOn() ? L"" : L", off") +
                L"\n";
    }
}

// The layout and space a script's steps start in, and the drawing's units; a value the file
// does not give is the default taken.
void Describe_Current(ZcDbDatabase* database, const Description_Options& options, std::wstring& text)
{
    std::wstring layout;
    if (zcdbHostApplicationServices()->layoutManager()->getActiveLayoutName(layout, true, database) != Zcad::eOk)
        layout = L"Model";
    text += L"Current layout " + Quoted(layout);
    if (database->tilemode())
        text += L", model space\n";
    else if (database->cvport() > 1)
        text += L", model space through viewport " + std::to_wstring(database->cvport()) + L"\n";
    else
        text += L", paper space\n";
    static const wchar_t* const units[] = {L"unitless",    L"inches", L"feet",   L"miles",
                                           L"millimetres", L"centimetres", L"metres", L"kilometres"};
    const int insunits = database->insunits();
    const bool metric = database->measurement() == ZcDb::kMetric;
    const wchar_t* const taken = L"; a default, not in the file";
    text += L"Units: $INSUNITS " + std::to_wstring(insunits) + L" (" +
            (insunits >= 0 && insunits < 8 ? units[insunits] : L"?") + (options.file_sets_insunits ? L"" : taken) +
            L"), $MEASUREMENT " + (metric ? L"1 (metric" : L"0 (imperial") +
            (options.file_sets_measurement ? L"" : taken) + L")\n";
}

// The block a reference stands for: an anonymous representation of a dynamic block ("*U12")
// stands for the dynamic block.
ZcDbObjectId Block_Meant(ZcDbObjectId reference, ZcDbObjectId inserted)
{
    const ZcDbObjectId dynamic = ZcDbDynBlockReference(reference).dynamicBlockTableRecord();
    return dynamic.isNull() ? inserted : dynamic;
}

bool Near(const ZcGePoint3d& p) { return std::fabs(p.x) < 1e15 && std::fabs(p.y) < 1e15; }

// ", extents X0,Y0 .. X1,Y1" of the entity placed at `at`; nothing beyond 1e15, where a box
// would mean nothing.
std::wstring Extents(const ZcGePoint3d& at, const ZcDbEntity& entity)
{
    ZcDbExtents box;
    if (!Near(at) || entity.getGeomExtents(box) != Zcad::eOk || !box.isValid() || !Near(box.minPoint()) ||
        !Near(box.maxPoint()))
        return L"";
    return L", extents " + Point(box.minPoint().x, box.minPoint().y) + L" .. " + Point(box.maxPoint().x, box.maxPoint().y);
}

// Where a text stands, how high, how turned (degrees, counter-clockwise) and the box it takes.
std::wstring Text_Place(const ZcGePoint3d& at, double height, double rotation, const ZcDbEntity& entity)
{
    double degrees = std::fmod(rotation * 180.0 / 3.14159265358979323846, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return L" at " + Point(at.x, at.y) + L", height " + Number(height) + L", rotation " + Number(degrees) +
           Extents(at, entity);
}

bool Is_Plain_Text(const ZcDbEntity& entity)
{
    return entity.isKindOf(ZcDbMText::desc()) ||
           (entity.isKindOf(ZcDbText::desc()) && !entity.isKindOf(ZcDbAttributeDefinition::desc()));
}

// A line for a plain text (TEXT, MTEXT): its kind, its text and its place.
void Describe_Text(const ZcDbEntity& entity, const wchar_t* indent, std::wstring& text)
{
    if (const ZcDbMText* mtext = ZcDbMText::cast(&entity)) {
        std::wstring plain;
        for (const std::wstring& paragraph : platform::MText_Plain_Paragraphs(mtext->contentsConst()))
            plain += (plain.empty() ? L"" : L" ") + paragraph;
        text += indent + (L"mtext " + Quoted(plain)) +
                Text_Place(mtext->location(), mtext->textHeight(), mtext->rotation(), *mtext) + L"\n";
    } else if (const ZcDbText* single = ZcDbText::cast(&entity)) {
        text += indent + (L"text " + Quoted(single->textStringConst())) +
                Text_Place(single->position(), single->height(), single->rotation(), *single) + L"\n";
    }
}

// The plain texts of the reference's block as the reference places them, a line each.
void Describe_Block_Texts(const ZcDbBlockReference& reference, std::wstring& text)
{
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(reference.blockTableRecord(), ZcDb::kForRead);
    if (block.openStatus() != Zcad::eOk)
        return;
    const ZcGeMatrix3d placed = reference.blockTransform();
    for (const ZcDbObjectId& id : block->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        ZcDbEntity* copy = nullptr;
        if (entity.openStatus() != Zcad::eOk || !Is_Plain_Text(*entity.object()) ||
            entity->getTransformedCopy(placed, copy) != Zcad::eOk || copy == nullptr)
            continue;
        const std::unique_ptr<ZcDbEntity> owned(copy);
        Describe_Text(*copy, L"    ", text);
    }
}

// The reference's block, the block inserted in brackets where it stands for another, and its
// attributes (with block_texts, then its block's texts) a line each below it.
void Describe_Reference(ZcDbObjectId id, size_t of, bool block_texts, std::wstring& text)
{
    ZcDbObjectPointer<ZcDbBlockReference> reference(id, ZcDb::kForRead);
    if (reference.openStatus() != Zcad::eOk)
        return;
    const ZcDbObjectId inserted = reference->blockTableRecord(), meant = Block_Meant(id, inserted);
    const ZcGePoint3d at = reference->position();
    text += L"  block " + Quoted(Block_Name(meant)) + (meant == inserted ? L"" : L" (" + Quoted(Block_Name(inserted)) + L")") +
            L" at " + Point(at.x, at.y) + (of > 1 ? L", the first of " + std::to_wstring(of) + L" references" : L"") +
            Extents(at, *reference.object()) + L"\n";
    std::unique_ptr<ZcDbObjectIterator> attributes(reference->attributeIterator());
    for (; attributes != nullptr && !attributes->done(); attributes->step()) {
        ZcDbObjectPointer<ZcDbAttribute> attribute(attributes->objectId(), ZcDb::kForRead);
        if (attribute.openStatus() != Zcad::eOk)
            continue;
        text += L"    " + std::wstring(attribute->tagConst()) + L" = " + Quoted(attribute->textStringConst()) +
                Text_Place(attribute->position(), attribute->height(), attribute->rotation(), *attribute.object()) +
                (attribute->isInvisible() ? L", invisible" : L"") + L"\n";
    }
    if (block_texts)
        Describe_Block_Texts(*reference.object(), text);
}

struct Space_Description {
    bool whole = true;      // no block was cut short to its first reference
    size_t loose_texts = 0;  // the plain texts of the space itself
};

// The block references of the space's block in its order, frames without attributes too, then
// with block_texts the space's own plain texts. Unless every reference is asked for, each block
// (a dynamic block with all its representations) shows only its first reference and how many
// there are.
Space_Description Describe_Space(const Space& space, const Description_Options& options, std::wstring& text)
{
    Space_Description description;
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(space.block, ZcDb::kForRead);
    if (block.openStatus() != Zcad::eOk)
        return description;
    std::vector<std::pair<ZcDbObjectId, std::wstring>> references;  // a reference, its block's name
    std::vector<ZcDbObjectId> loose_texts;
    std::map<std::wstring, size_t> counts;
    for (const ZcDbObjectId& id : block->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk)
            continue;
        if (const ZcDbBlockReference* reference = ZcDbBlockReference::cast(entity.object())) {
            references.emplace_back(id, Block_Name(Block_Meant(id, reference->blockTableRecord())));
            ++counts[references.back().second];
        } else if (Is_Plain_Text(*entity.object())) {
            loose_texts.push_back(id);
        }
    }
    description.loose_texts = loose_texts.size();
    if (!references.empty())
        text += L"Block references in " + Quoted(space.name) + L":\n";
    for (const auto& [id, name] : references) {
        if (options.every_reference) {
            Describe_Reference(id, 1, options.block_texts, text);
            continue;
        }
        // The first of its block takes the count; the others are left out.
        size_t& count = counts[name];
        if (count == 0)
            continue;
        Describe_Reference(id, count, options.block_texts, text);
        count = 0;
    }
    description.whole = options.every_reference || counts.size() == references.size();
    if (!options.block_texts || loose_texts.empty())
        return description;
    text += L"Texts in " + Quoted(space.name) + L":\n";
    for (const ZcDbObjectId& id : loose_texts) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() == Zcad::eOk)
            Describe_Text(*entity.object(), L"  ", text);
    }
    return description;
}

}  // namespace

std::wstring Describe_Drawing(ZcDbDatabase* database, const Description_Options& options)
{
    std::wstring text;
    if (database == nullptr)
        return text;
    Describe_Current(database, options, text);
    const std::vector<Space> spaces = Spaces_Of(database);
    for (const Space& space : spaces)
        Describe_Layout(space, text);
    bool whole = true;
    size_t loose_texts = 0;
    for (const Space& space : spaces) {
        const Space_Description description = Describe_Space(space, options, text);
        whole = whole && description.whole;
        loose_texts += description.loose_texts;
    }
    if (!whole)
        text += L"(--all-attributes lists every reference)\n";
    if (!options.block_texts && loose_texts > 0)
        text += L"(--block-texts lists the " + std::to_wstring(loose_texts) +
                L" texts of the spaces and those inside the blocks)\n";
    return text;
}

#include "describe_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <memory>
#include <vector>

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbobjiter.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "db/dbviewport.h"
#include "db/layout_viewports.h"

namespace {

// A number as a script writes it: at most four decimals, no trailing zeros.
std::wstring Number(double value)
{
    if (std::fabs(value) < 5e-5)
        value = 0;
    wchar_t text[64];
    std::swprintf(text, 64, L"%.4f", value);
    std::wstring number = text;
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

void Describe_Layout(const Space& space, std::wstring& text)
{
    ZcDbObjectPointer<ZcDbLayout> layout(space.layout, ZcDb::kForRead);
    if (layout.openStatus() != Zcad::eOk)
        return;
    const bool model = space.model;
    text += L"Layout \"" + space.name + L"\"" + (model ? L" (model space)" : L" (tab " + std::to_wstring(space.tab) + L")");
    if (!model) {
        double width = 0, height = 0;
        const wchar_t* media = nullptr;
        layout->getPlotPaperSize(width, height);
        layout->getCanonicalMediaName(media);
        text += L": paper " + Number(width) + L" x " + Number(height) + L" mm";
        if (media != nullptr && *media != 0)
            text += L" \"" + std::wstring(media) + L"\"";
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
        const ZcGePoint2d view = viewport->viewCenter();
        text += L"  viewport " + std::to_wstring(viewport->number()) + L": centre " + Point(centre.x, centre.y) +
                L", " + Number(viewport->width()) + L" x " + Number(viewport->height()) + L", shows model around " +
                Point(view.x, view.y) + L" at " + Scale(viewport->customScale()) + (viewport->isOn() ? L"" : L", off") +
                L"\n";
    }
}

// The references of the space's block that carry attributes, one line each, an attribute a
// line below it.
void Describe_Attributes(const Space& space, std::wstring& text)
{
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(space.block, ZcDb::kForRead);
    if (block.openStatus() != Zcad::eOk)
        return;
    bool first = true;
    for (const ZcDbObjectId& id : block->entityIds()) {
        ZcDbObjectPointer<ZcDbBlockReference> reference(id, ZcDb::kForRead);
        if (reference.openStatus() != Zcad::eOk)
            continue;
        std::unique_ptr<ZcDbObjectIterator> attributes(reference->attributeIterator());
        if (attributes == nullptr || attributes->done())
            continue;
        if (first)
            text += L"Attributes in \"" + space.name + L"\":\n";
        first = false;
        const ZcGePoint3d at = reference->position();
        text += L"  block \"" + Block_Name(reference->blockTableRecord()) + L"\" at " + Point(at.x, at.y) + L"\n";
        for (; !attributes->done(); attributes->step()) {
            ZcDbObjectPointer<ZcDbAttribute> attribute(attributes->objectId(), ZcDb::kForRead);
            if (attribute.openStatus() != Zcad::eOk)
                continue;
            const ZcGePoint3d p = attribute->position();
            text += L"    " + std::wstring(attribute->tagConst()) + L" = \"" + attribute->textStringConst() +
                    L"\" at " + Point(p.x, p.y) + (attribute->isInvisible() ? L", invisible" : L"") + L"\n";
        }
    }
}

}  // namespace

std::wstring Describe_Drawing(ZcDbDatabase* database)
{
    std::wstring text;
    if (database == nullptr)
        return text;
    const std::vector<Space> spaces = Spaces_Of(database);
    for (const Space& space : spaces)
        Describe_Layout(space, text);
    for (const Space& space : spaces)
        Describe_Attributes(space, text);
    return text;
}

#include "db/layout_viewports.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "db/db_internal.h"
#include "db/dbdatabase.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"

namespace platform {

namespace {

constexpr double kMmPerInch = 25.4;
// The overall viewport covers the sheet; it is a little larger where the program saved the
// window it showed the sheet in. A viewport much smaller than the paper is a floating one.
constexpr double kPaperShare = 0.9;

// Equal within what a file written with six significant digits keeps of the values and size.
bool Near(double a, double b, double size)
{
    return std::fabs(a - b) <= 1e-5 * std::max({1.0, size, std::fabs(a), std::fabs(b)});
}

// The paper's sides in the layout's units, the shorter first; false when unknown.
bool Paper_Sides(const ZcDbLayout& layout, double& shorter, double& longer)
{
    double w = 0.0, h = 0.0;
    layout.getPlotPaperSize(w, h);
    if (!(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) return false;
    const double unit = layout.plotPaperUnits() == ZcDbPlotSettings::kInches ? kMmPerInch : 1.0;
    shorter = std::min(w, h) / unit;
    longer = std::max(w, h) / unit;
    return true;
}

// The limits' sides, the shorter first; false when the layout has none (an empty rectangle).
bool Limits_Sides(const ZcDbLayout& layout, double& shorter, double& longer)
{
    ZcGePoint2d low, high;
    layout.getLimits(low, high);
    const double w = high.x - low.x, h = high.y - low.y;
    if (!(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) return false;
    shorter = std::min(w, h);
    longer = std::max(w, h);
    return true;
}

bool Is_Paper_Layout(const ZcDbLayout* layout) { return layout != nullptr && !layout->modelType(); }

}  // namespace

bool Looks_At_Paper(const ZcDbViewport& viewport, const ZcDbLayout* layout)
{
    const double h = viewport.height(), w = viewport.width();
    if (!(h > 0.0) || !(w > 0.0)) return false;
    const ZcGeVector3d direction = viewport.viewDirection();
    const bool plan = direction.isZeroLength() || (std::fabs(direction.x) <= 1e-9 * direction.length() &&
                                                   std::fabs(direction.y) <= 1e-9 * direction.length() && direction.z > 0);
    if (!plan || !Near(viewport.twistAngle(), 0.0, 1.0)) return false;
    const ZcGePoint3d centre = viewport.centerPoint();
    const ZcGePoint2d view = viewport.viewCenter();
    if (!Near(view.x, centre.x, h) || !Near(view.y, centre.y, h) || !Near(viewport.viewHeight(), h, h)) return false;
    if (layout == nullptr) return true;
    // The sheet by the paper's size and by the limits, in the layout's units: the limits need
    // no paper units, which some files get wrong; either unknown where the file lacks it.
    bool known = false, covers = false;
    for (auto sides : {Paper_Sides, Limits_Sides}) {
        double shorter = 0.0, longer = 0.0;
        if (!sides(*layout, shorter, longer)) continue;
        known = true;
        covers = covers || (std::min(w, h) >= kPaperShare * shorter && std::max(w, h) >= kPaperShare * longer);
    }
    return !known || covers;
}

std::vector<ZcDbObjectId> Block_Viewports(const ZcDbBlockTableRecord* block)
{
    std::vector<ZcDbObjectId> ids;
    if (block == nullptr) return ids;
    for (ZcDbObjectId id : block->entityIds())
        if (!id.isErased() && Peek<ZcDbViewport>(id)) ids.push_back(id);
    return ids;
}

std::vector<std::pair<ZcDbObjectId, int16_t>> Viewport_Numbers(const ZcDbBlockTableRecord* block)
{
    const std::vector<ZcDbObjectId> ids = Block_Viewports(block);
    std::vector<const ZcDbViewport*> viewports;
    for (ZcDbObjectId id : ids) viewports.push_back(Peek<ZcDbViewport>(id));
    const ZcDbLayout* layout = block ? Peek<ZcDbLayout>(block->getLayoutId()) : nullptr;

    const size_t n = viewports.size();
    size_t overall = n;
    for (size_t i = 0; i < n && overall == n; ++i)
        if (viewports[i]->number() == 1) overall = i;
    // Numbers lost: the largest that looks at the paper, in a paper layout only.
    if (overall == n && Is_Paper_Layout(layout)) {
        double largest = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double area = viewports[i]->width() * viewports[i]->height();
            if (area > largest && Looks_At_Paper(*viewports[i], layout)) overall = i, largest = area;
        }
    }
    // The others 2.. in the order of their numbers, those without one after them in the block's.
    std::vector<size_t> others;
    for (size_t i = 0; i < n; ++i)
        if (i != overall) others.push_back(i);
    auto rank = [&](size_t i) { return viewports[i]->number() >= 2 ? viewports[i]->number() : INT32_MAX; };
    std::stable_sort(others.begin(), others.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
    std::vector<std::pair<ZcDbObjectId, int16_t>> out;
    for (size_t i = 0; i < n; ++i) out.emplace_back(ids[i], int16_t(1));
    for (size_t k = 0; k < others.size(); ++k) out[others[k]].second = int16_t(std::min<size_t>(k + 2, INT16_MAX));
    return out;
}

ZcDbObjectId Overall_Viewport_Id(const ZcDbBlockTableRecord* block)
{
    for (ZcDbObjectId id : Block_Viewports(block))
        if (Peek<ZcDbViewport>(id)->number() == 1) return id;
    return ZcDbObjectId();
}

ZcDbObjectIdArray Layout_Viewport_Ids(const ZcDbBlockTableRecord* block, bool with_overall)
{
    ZcDbObjectIdArray ids;
    const ZcDbObjectId overall = Overall_Viewport_Id(block);
    if (with_overall && !overall.isNull()) ids.append(overall);
    for (ZcDbObjectId id : Block_Viewports(block))
        if (id != overall) ids.append(id);
    return ids;
}

void Number_Viewports(ZcDbDatabase* db)
{
    auto* table = db ? Peek<ZcDbBlockTable>(db->blockTableId()) : nullptr;
    if (table == nullptr) return;
    for (ZcDbObjectId blockId : table->recordIds())
        for (const auto& [id, number] : Viewport_Numbers(Peek<ZcDbBlockTableRecord>(blockId)))
            Peek<ZcDbViewport>(id)->setNumber(number);
}

}  // namespace platform

ZcDbObjectId ZcDbDatabase::paperSpaceVportId() const
{
    return platform::Overall_Viewport_Id(platform::Peek<ZcDbBlockTableRecord>(paperSpaceId()));
}

Zcad::ErrorStatus ZcDbDatabase::getViewportArray(ZcDbObjectIdArray& vportIds, bool bGetPaperspaceVports) const
{
    vportIds.removeAll();
    if (tilemode()) {
        if (auto* table = platform::Peek<ZcDbViewportTable>(viewportTableId()))
            for (ZcDbObjectId id : table->recordIds()) {
                auto* record = platform::Peek<ZcDbViewportTableRecord>(id);
                if (record && !id.isErased() && platform::Names_Equal(record->name(), L"*Active")) vportIds.append(id);
            }
        return Zcad::eOk;
    }
    vportIds = platform::Layout_Viewport_Ids(platform::Peek<ZcDbBlockTableRecord>(paperSpaceId()), bGetPaperspaceVports);
    return Zcad::eOk;
}

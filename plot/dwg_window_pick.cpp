#include "plot/dwg_window_pick.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/hidden_layers.h"
#include "core/space_helpers.h"
#include "core/ucs_transform.h"
#include "db/dbents.h"
#include "ed/command_line.h"
#include "db/dbpl.h"
#include "db/dbviewport.h"
#include "db/dbxline.h"
#include "sheets/entity_kinds.h"
#include "sheets/exact_extents.h"
#include "sheets/marker_entities.h"

// The paper-space viewport: what the host's viewport array holds with it and not without it.
void Get_Active_Viewport_Ids(ZcDbObjectIdArray& ids)
{
    ids.removeAll();
    if (!Is_Paper_Space())
        return;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    ZcDbObjectIdArray all, floating;
    if (db->getViewportArray(all, true) != Zcad::eOk || db->getViewportArray(floating, false) != Zcad::eOk)
        return;
    for (int i = 0; i < all.length(); ++i)
        if (!floating.contains(all[i]))
            ids.append(all[i]);
}

bool Extents_Overlap(const ZcDbExtents& a, const ZcDbExtents& b, double f)
{
    if (!a.isValid() || !b.isValid())
        return false;
    const double ax1 = std::min(a.minPoint().x, a.maxPoint().x), ax2 = std::max(a.minPoint().x, a.maxPoint().x);
    const double ay1 = std::min(a.minPoint().y, a.maxPoint().y), ay2 = std::max(a.minPoint().y, a.maxPoint().y);
    const double bx1 = std::min(b.minPoint().x, b.maxPoint().x), bx2 = std::max(b.minPoint().x, b.maxPoint().x);
    const double by1 = std::min(b.minPoint().y, b.maxPoint().y), by2 = std::max(b.minPoint().y, b.maxPoint().y);
    const double w = std::min(ax2, bx2) - std::max(ax1, bx1);
    const double h = std::min(ay2, by2) - std::max(ay1, by1);
    if (w < 0.0 || h < 0.0)
        return false;
    const bool a_thin = w < f * (ax2 - ax1) || h < f * (ay2 - ay1);
    const bool b_thin = w < f * (bx2 - bx1) || h < f * (by2 - by1);
    return !(a_thin && b_thin);
}

bool Extents_Inside_Window(const ZcDbExtents& window, const ZcDbExtents& extents)
{
    const ZcGePoint3d& w1 = window.minPoint();
    const ZcGePoint3d& w2 = window.maxPoint();
    const ZcGePoint3d& e1 = extents.minPoint();
    const ZcGePoint3d& e2 = extents.maxPoint();
    return e1.x > w1.x - 1e-6 && e2.x < w2.x + 1e-6 && e1.y > w1.y - 1e-6 && e2.y < w2.y + 1e-6;
}

bool Line_Separates_Rect(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcDbExtents& window)
{
    const double x1 = window.minPoint().x, y1 = window.minPoint().y;
    const double x2 = window.maxPoint().x, y2 = window.maxPoint().y;
    const ZcGePoint2d corners[4] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
    const bool sloped = std::fabs(p2.x - p1.x) >= 1e-6;
    const double k = sloped ? (p2.y - p1.y) / (p2.x - p1.x) : 0.0;
    const double b = sloped ? p1.y - k * p1.x : 0.0;
    const double x0 = (p1.x + p2.x) / 2.0;
    bool below = false, above = false;
    for (const ZcGePoint2d& corner : corners) {
        const double d = sloped ? corner.y - k * corner.x - b : corner.x - x0;
        if (std::fabs(d) < 1e-8)
            continue;
        (d < 0.0 ? below : above) = true;
    }
    return below && above;
}

namespace {

ZcGePoint2d In_Ucs(ZcGePoint3d point)
{
    g_Ucs.World_To_Ucs(point);
    return ZcGePoint2d(point.x, point.y);
}

}  // namespace

bool Curve_Crosses_Window(ZcDbObjectId entity_id, const ZcDbExtents& window)
{
    ZcDbObjectPointer<ZcDbEntity> entity(entity_id, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk)
        return false;
    if (auto* line = ZcDbLine::cast(entity.object()))
        return Line_Separates_Rect(In_Ucs(line->startPoint()), In_Ucs(line->endPoint()), window);
    auto* polyline = ZcDbPolyline::cast(entity.object());
    if (polyline == nullptr)
        return false;
    const int count = static_cast<int>(polyline->numVerts());
    const int segments = polyline->isClosed() ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        ZcGePoint3d from, to;
        polyline->getPointAt(i, from);
        polyline->getPointAt((i + 1) % count, to);
        if (Line_Separates_Rect(In_Ucs(from), In_Ucs(to), window))
            return true;
    }
    return false;
}

bool Unbounded_Line_Meets_Window(const ZcDbEntity* entity, const ZcDbExtents& window)
{
    // (A ray is no kind of construction line in the host: each is asked for itself.)
    const ZcDbRay* ray = ZcDbRay::cast(entity);
    const ZcDbXline* xline = ray == nullptr ? ZcDbXline::cast(entity) : nullptr;
    if (ray == nullptr && xline == nullptr)
        return false;
    const ZcGePoint3d base = ray != nullptr ? ray->basePoint() : xline->basePoint();
    const ZcGeVector3d dir = ray != nullptr ? ray->unitDir() : xline->unitDir();
    const ZcGePoint2d from = In_Ucs(base), to = In_Ucs(base + dir);
    // The stretch of the line's parameter within the window, cut slab by slab.
    double low = ray != nullptr ? 0.0 : -1e300, high = 1e300;
    const double start[2] = {from.x, from.y}, step[2] = {to.x - from.x, to.y - from.y};
    const double lower[2] = {window.minPoint().x, window.minPoint().y};
    const double upper[2] = {window.maxPoint().x, window.maxPoint().y};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(step[k]) < 1e-12) {
            if (start[k] < lower[k] || start[k] > upper[k])
                return false;
            continue;
        }
        double t1 = (lower[k] - start[k]) / step[k], t2 = (upper[k] - start[k]) / step[k];
        if (t1 > t2)
            std::swap(t1, t2);
        low = std::max(low, t1);
        high = std::min(high, t2);
    }
    return low <= high;
}

void Collect_Window_Ids(const ZcGePoint2d& corner1, const ZcGePoint2d& corner2, ZcDbObjectIdArray& ids)
{
    ZcDbExtents window;
    window.addPoint(ZcGePoint3d(corner1.x, corner1.y, 0.0));
    window.addPoint(ZcGePoint3d(corner2.x, corner2.y, 0.0));
    ZcDbObjectIdArray skip;
    Get_Active_Viewport_Ids(skip);
    ZcDbObjectIdArray candidates;
    Collect_Space_Entity_Ids(candidates, ZcDbObjectId(), true);
    for (int i = 0; i < candidates.length(); ++i) {
        const ZcDbObjectId id = candidates[i];
        if (id.isErased())
            continue;
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk)
            continue;
        if ((ZcDbViewport::cast(entity.object()) && skip.contains(id)) || Is_Sheet_Marker(entity.object()) ||
            entity->visibility() == ZcDb::kInvisible ||
            g_Hidden_Layers.Frozen_Layers.contains(entity->layerId()))
            continue;
        if (Unbounded_Line_Meets_Window(entity.object(), window)) {
            ids.append(id);
            continue;
        }
        const ZcDbExtents extents = Get_Entity_Extents(entity.object());
        if (!extents.isValid()) {
            // Nothing tells where it is: the window cannot take it, and says so.
            wchar_t handle[32] = L"";
            id.handle().getIntoAsciiBuffer(handle, 32);
            zcutPrintf(L"\n%s（句柄 %s）的范围无法确定，窗口未取入它。", Entity_Kind_Name(entity.object()).GetString(), handle);
            continue;
        }
        const bool line_like = ZcDbLine::cast(entity.object()) || ZcDbPolyline::cast(entity.object());
        entity.close();
        if (!Extents_Overlap(window, extents, 0.01))
            continue;
        if (line_like && !Curve_Crosses_Window(id, window) && !Extents_Inside_Window(window, extents))
            continue;
        ids.append(id);
    }
}

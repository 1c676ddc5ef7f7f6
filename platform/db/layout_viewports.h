// Which viewport of a layout is its overall viewport, the one that looks at the paper itself,
// and the numbers the viewports of a layout take: 1 for the overall viewport, 2.. for the
// others. A viewport's number says which it is; where the numbers were lost (files that store
// 0 for every viewport of a layout that was not current), the overall viewport is known by
// what it shows, never by its place in the layout or by its status.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "db/dbmain.h"

class ZcDbBlockTableRecord;
class ZcDbLayout;
class ZcDbViewport;

namespace platform {

// No number yet: read from a file that lost it, to be given one once the layouts are known.
inline constexpr int16_t kViewportNumberLost = -1;

// True when the viewport looks at the paper itself: a plan view without twist whose view
// centre is its own centre at 1:1, at least as large as the layout's paper or its limits (when
// the layout is given and has either).
bool Looks_At_Paper(const ZcDbViewport& viewport, const ZcDbLayout* layout);

// The viewports of the block, in its order.
std::vector<ZcDbObjectId> Block_Viewports(const ZcDbBlockTableRecord* block);

// The viewports of the block, in its order, each with the number it takes: the overall
// viewport, the one numbered 1 or else (in a paper layout) the largest that looks at the
// paper, 1; the others 2, 3.. in the order of their numbers, those without one last.
std::vector<std::pair<ZcDbObjectId, int16_t>> Viewport_Numbers(const ZcDbBlockTableRecord* block);

// The layout's overall viewport (by its number); null when it has none.
ZcDbObjectId Overall_Viewport_Id(const ZcDbBlockTableRecord* block);
// The viewports of the block, its overall one first; with_overall false leaves that one out.
ZcDbObjectIdArray Layout_Viewport_Ids(const ZcDbBlockTableRecord* block, bool with_overall);

// Gives the viewports of every block of the database consistent numbers.
void Number_Viewports(ZcDbDatabase* db);

}  // namespace platform

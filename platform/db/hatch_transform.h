// A hatch's kept drawing-file groups moved as the hatch is: its plane, boundary edges (lines,
// arcs, elliptic arcs, splines, polylines with bulges), pattern angle, scale and lines, seed
// points and gradient angle.
#pragma once
#include "db/dbproxy.h"
#include "db/plane_similarity.h"

namespace platform {

ZcDbPackedRawGroups Transformed_Hatch_Groups(const ZcDbPackedRawGroups& raw, const Plane_Similarity& map);

}  // namespace platform

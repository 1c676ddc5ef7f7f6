// The filled outlines of a polyline's wide segments, joined at their corners.
#pragma once
#include <vector>

#include "ge/ge.h"

namespace platform {

struct Wide_Vertex {
    ZcGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0, endWidth = 0.0;  // of the segment starting here
};

// The outlines to fill (in the polyline's plane) for the segments with width. Where two wide
// segments meet, their outer edges meet at their lines' crossing (a mitre, cut square to the
// corner past a limit; an arc's edge along its tangent) and their inner edges where they
// cross; a closed polyline joins its last segment to its first. A run of joined segments is one
// outline, filled even-odd (a closed one as its two loops bridged at the first vertex), so each
// corner is drawn once; a corner too tight for its segments ends a run, and a run whose outline
// would cross itself leaves its bands as outlines of their own. Segments of no length are
// passed over.
std::vector<std::vector<ZcGePoint2d>> Wide_Band_Outlines(const std::vector<Wide_Vertex>& vertices, bool closed);

}  // namespace platform

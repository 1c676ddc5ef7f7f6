// The box of a body of modeller data, measured as the modeller does: its vertices, the circles
// and ellipses of its edges, and the surfaces of faces without edges (a sphere, a torus).
#pragma once
#include "db/acis_data.h"
#include "ge/extents.h"

namespace platform {

// False when the data holds nothing to measure (or only faces on surfaces without bounds).
bool Acis_Extents(const Acis_Data& data, ZcDbExtents& extents);

}  // namespace platform

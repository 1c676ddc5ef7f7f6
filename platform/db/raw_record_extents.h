// Extents of records kept as their DXF groups, measured from the points the groups hold, for
// records that bring no graphics of their own.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/dbproxy.h"
#include "ge/extents.h"

namespace platform {

// The box of the points of the groups: each code of codes followed by code + 10 and code + 20
// (x, y, z). False when none is there.
bool Raw_Point_Extents(const std::vector<ZcDbRawGroup>& groups, std::initializer_list<int> codes,
                       ZcDbExtents& extents);
// The SAT text of modeller data (the groups 1 and 3 of a 3DSOLID, REGION or BODY record),
// decoded as drawing files hold it: one line a group 1, continued by groups 3.
std::string Modeler_Sat_Text(const std::vector<ZcDbRawGroup>& groups);
// The box of a body of modeller data: its SAB bytes, else the SAT text of its groups. False
// when it cannot be read or holds nothing to measure.
bool Modeler_Extents(std::string_view sab, const std::vector<ZcDbRawGroup>& groups, ZcDbExtents& extents);

}  // namespace platform

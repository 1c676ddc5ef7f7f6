// Kinds of entity as drawing files name them, counted for the messages that name what an
// operation could not carry along.
#pragma once

#include <utility>
#include <vector>

#include "db/dbmain.h"
#include "mfc/afxstr.h"

// Kinds, each once in the order met, with how many there are.
using Entity_Kind_Counts = std::vector<std::pair<CString, int>>;

// "HATCH", "MLEADER"...: a kept record by its own name; without an entity, the class of id.
CString Entity_Kind_Name(const ZcDbEntity* entity, ZcDbObjectId id = ZcDbObjectId());

void Count_Entity_Kind(Entity_Kind_Counts& counts, const ZcDbEntity* entity, ZcDbObjectId id = ZcDbObjectId());

int Total_Of(const Entity_Kind_Counts& counts);

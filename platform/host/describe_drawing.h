// What cadhost --describe prints of a drawing, since cadhost shows no screen: its layouts
// with paper and viewports, the extents of each space, and the block references that carry
// attributes, with their tags, values and positions.
#pragma once

#include <string>

class ZcDbDatabase;

// One line a layout (model space first, then the layouts in tab order), its viewports
// indented below it, then the attributes of each space's block references. Points are in
// the space's own coordinates, as a script's `point` and `select window` steps take them.
std::wstring Describe_Drawing(ZcDbDatabase* database);

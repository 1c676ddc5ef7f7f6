// Column data an annotative MTEXT keeps per annotation scale in its "ACAD" extended data
// (R2010 and R2013 writers): it belongs to the representation of the scale its key names, and
// counts only when that is the representation the entity's own groups describe. Which one that
// is, the entity's annotation context data tells, so the data is applied once the objects are
// read.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "db/dbid.h"
#include "dxf/dxf_mtext.h"

class ZcDbMText;

namespace platform {

struct Mtext_Scale_Columns {
    ZcDbObjectId text;
    std::vector<std::pair<std::string, Mtext_Column_Xdata>> by_scale;  // scale name, its data
};

// The name of the annotation scale whose representation the text's own groups describe: that
// of the context data (in its extension dictionary) whose insertion point and width are the
// text's; empty when the context data does not tell.
std::string Mtext_Representation_Scale(const ZcDbMText* text);

// Applies to each text the data of its representation's scale; a text without context data
// takes the data of `fallback` (the drawing's current scale; empty: none).
void Apply_Mtext_Scale_Columns(const std::vector<Mtext_Scale_Columns>& texts, const std::string& fallback);

}  // namespace platform

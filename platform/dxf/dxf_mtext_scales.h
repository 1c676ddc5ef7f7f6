// Column data an annotative MTEXT keeps per annotation scale in its "ACAD" extended data
// (R2010 and R2013 writers): it belongs to the representation of the scale its key names, and
// counts only when that is the representation the entity's own groups describe. Which one that
// is, the entity's annotation context data tells, so the data is applied once the objects are
// read. The data stays in the extended data as read, for the copies.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "db/dbid.h"
#include "dxf/dxf_mtext.h"

class ZcDbDatabase;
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

// The drawing's current annotation scale: the header's ($CANNOSCALE, as the file spells it),
// or else the dictionary variable CANNOSCALE; empty when neither names one.
std::string Current_Annotation_Scale(const ZcDbDatabase* db, const std::string& header);

// The annotation scale whose kept column data counts for the text: its representation's,
// or for a text without context data `current`.
std::string Mtext_Columns_Scale(const ZcDbMText* text, const std::string& current);

// Applies to each text without columns of its own the data of the scale that counts for it
// (`current`: the drawing's current annotation scale).
void Apply_Mtext_Scale_Columns(const std::vector<Mtext_Scale_Columns>& texts, const std::string& current);

}  // namespace platform

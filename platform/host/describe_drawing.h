// What cadhost --describe prints of a drawing, since cadhost shows no screen: the layout and
// space a script starts in and the drawing's units, its layouts with paper and viewports, the
// extents of each space, its block references (frames without attributes too) with their
// extents and attributes, and on demand its plain texts and those inside the blocks.
#pragma once

#include <string>

class ZcDbDatabase;

struct Description_Options {
    bool every_reference = false;  // every reference, not the first of each block
    bool block_texts = false;      // the plain texts (TEXT, MTEXT) of the spaces and inside the blocks
    // Whether the file gave $INSUNITS and $MEASUREMENT; without them the values are defaults.
    bool file_sets_insunits = true;
    bool file_sets_measurement = true;
};

// The current layout and space and the units first; then one line a layout (model space
// first, then the layouts in tab order), its viewports indented below it; then each space's
// block references with their extents and attributes (and with block_texts their blocks'
// texts), of each block name its first reference and their count, or every reference when
// every_reference; with block_texts then the space's own texts. Points and
// extents are in the space's own coordinates, as a script's `point` and `select window` steps
// take them; names and values are quoted as a script's quoted text reads them back.
std::wstring Describe_Drawing(ZcDbDatabase* database, const Description_Options& options);

// The head of a library text file: one value a line (version stamp, count...). Each value is
// read from a line of its own, so that a line left empty or garbled costs its own value only,
// and the next line's value is never taken for it.
#pragma once

#include <cstdint>
#include <istream>

#include "core/record_count.h"

// Reads the next line; true when it holds one whole number and nothing else.
bool Read_Int_Line(std::istream& in, int32_t& value);
// The next line's version stamp (Is_Version_Stamp); 0 when the line holds none.
int32_t Read_Version_Line(std::istream& in);
// The next line's count of records, checked against 0..limit; a line that holds no count
// alone is a garbled count (Record_Count).
Record_Count Read_Count_Line(std::istream& in, int64_t limit);

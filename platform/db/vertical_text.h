// Vertical texts: in a style whose vertical flag is set and whose font is a shape font (SHX), a
// text stands its characters one below the other in its own frame, each centred on the column,
// the top of each a pitch below the top of the one above (a character and half its height of
// space). TrueType fonts are drawn across whatever the flag says.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "db/dbid.h"

namespace platform {

// From one character's top to the next one's, in text heights.
constexpr double kVerticalPitch = 1.5;

// Whether texts in the style stand vertical: the vertical flag with a shape font.
bool Style_Stands_Vertical(ZcDbObjectId style);

struct Vertical_Character {
    size_t begin = 0, count = 0;  // its code units in the text
    double x = 0.0, y = 0.0;      // the left end of its baseline, x across the column, y up
};

// The characters of a column whose axis is x = 0 and whose first character's top is at y = top;
// next_top gets where a following character's top would stand.
std::vector<Vertical_Character> Vertical_Characters(std::wstring_view text, double height, double widthFactor,
                                                    double top, double& next_top);

// From the top of the first of count characters to the baseline of the last.
double Vertical_Column_Length(size_t count, double height);

}  // namespace platform

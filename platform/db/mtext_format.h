// Reading the format codes of multiline text contents into paragraphs of styled pieces.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/color.h"

namespace platform {

// Where characters lower than their line stand in it ("\A0" "\A1" "\A2").
enum class MText_Line_Align { Bottom, Center, Top };

// How characters are drawn, as the codes before them set it.
struct MText_Format {
    double height = 1.0;        // character height ("\H")
    double width_factor = 1.0;  // "\W"
    double oblique = 0.0;       // obliquing angle in degrees ("\Q")
    double tracking = 1.0;      // each character's advance times this ("\T")
    std::optional<ZcCmEntityColor> color;  // "\C" "\c"; none: the entity's colour
    std::wstring font;          // "\f" "\F": the face name; empty: the text style's
    bool bold = false, italic = false;  // "|b1" "|i1" of "\f"
    bool underline = false;
    bool overline = false;
    bool strike = false;        // "\K" "\k"
    MText_Line_Align align = MText_Line_Align::Bottom;
    bool operator==(const MText_Format&) const = default;
};

// Characters of one format, or one stack (a fraction or tolerance).
struct MText_Piece {
    std::wstring text;  // the characters; for a stack its upper part
    std::wstring lower;  // a stack's lower part
    wchar_t stack = 0;   // 0: plain characters; '^' (no bar), '/' (bar) or '#' (slanted): a stack
    MText_Format format;
};

enum class MText_Alignment { ByAttachment, Left, Center, Right };

struct MText_Paragraph {
    MText_Alignment alignment = MText_Alignment::ByAttachment;
    bool column_break = false;  // begun by "\N": starts the next column
    double height = 1.0;        // the character height at its end: an empty paragraph's line height
    std::vector<MText_Piece> pieces;
};

// "\P" breaks paragraphs, "\N" too and begins the next column, "{...}" groups keep their codes inside, "\pxq?;" aligns paragraphs
// ("c" centre, "r" right; "l", "j" and "d" left), "\L \l \O \o" and "%%u %%o" underline and
// overline, "\Sa^b;" "\Sa/b;" "\Sa#b;" stack; "\H \W \Q \T \C \c \K \k \f \F \A" set the format
// of what follows (see MText_Format): "\H2x" and "\W0.8x" are multiples of the value in force,
// other heights, widths and tracking absolute values, and one that gives no positive number is
// left out; tracking is held to 0.75 .. 4, obliquing to -85 .. 85 degrees; "\C" takes 0
// (ByBlock) to 256 (ByLayer), "\c" a true colour with red in its low byte. A code whose
// argument is a number may omit its ';': "\C1abc" reads "abc";
// "\\" "\{" "\}" are characters, "\~" a blank, "\U+XXXX" the character of that code, "%%"
// codes their characters; in caret notation "^J" breaks the paragraph, "^ " is a caret and the
// other control characters show as blanks.
// Characters begin at the height given.
// Each paragraph goes to take as soon as it is read: no more than one is held at a time.
void MText_Parse(const std::wstring& contents, double height,
                 const std::function<void(MText_Paragraph&& paragraph)>& take);

}  // namespace platform

// ZcDbMText: format codes, line layout and the single-line texts it explodes into.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "db/db_internal.h"
#include "db/dbcurve.h"
#include "db/dbmtext.h"
#include "db/dbtext.h"
#include "db/geom_util.h"
#include "db/gi.h"
#include "db/mtext_format.h"
#include "db/text_codes.h"
#include "db/text_metrics.h"
#include "db/vertical_text.h"

ZCRX_DXF_DEFINE_MEMBERS(ZcDbMText, ZcDbEntity, 0, 0, 0, MTEXT, AutoCAD)

#define ZC_WRITE_OR_FAIL() \
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite

namespace {

// Stacks are drawn at this part of the text height, the upper part's baseline and the lower
// part's top this far (in text heights) from the middle of the line.
constexpr double kStackScale = 0.7;
constexpr double kStackGap = 0.1;
// Bold characters are struck twice, the second time this far along (in character heights).
constexpr double kBoldShift = 0.06;
// Italic characters lean as FreeType slants a face that has no italic of its own.
constexpr double kItalicDegrees = 12.0;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// One unit of line layout: a character, or a whole stack.
struct MText_Atom {
    // Points into the paragraph's pieces, so an atom is valid only while that paragraph lives
    // (inside the MText_Parse callback).
    const platform::MText_Piece* piece = nullptr;
    // Stays 0 for a stack atom.
    wchar_t ch = 0;
    double width = 0.0;
    // Only a plain space is blank; a stack atom has a nonzero stack kind and is never blank.
    bool blank() const { return piece->stack == 0 && ch == L' '; }
    const platform::MText_Format& format() const { return piece->format; }
};

double Stack_Part_Width(const std::wstring& part, const platform::MText_Format& f)
{
    // Stack parts are measured at 0.7 of the format's height, the same size Place_Stack draws
    // them.
    return platform::Measure_Text_Line(part, f.height * kStackScale, f.width_factor).width;
}

std::vector<MText_Atom> MText_Atoms(const platform::MText_Paragraph& para)
{
    std::vector<MText_Atom> atoms;
    for (const platform::MText_Piece& piece : para.pieces) {
        const platform::MText_Format& f = piece.format;
        if (piece.stack == 0) {
            for (wchar_t ch : piece.text)
                atoms.push_back({&piece, ch, platform::Char_Advance(ch, f.height) * f.width_factor * f.tracking});
            continue;
        }
        const double upper = Stack_Part_Width(piece.text, f), lower = Stack_Part_Width(piece.lower, f);
        // A '#' stack puts its parts side by side, so its width is their sum. Every other kind
        // puts one part over the other, so its width is the wider part.
        atoms.push_back({&piece, 0, piece.stack == L'#' ? upper + lower : std::max(upper, lower)});
    }
    return atoms;
}

// Chinese, Japanese and Korean characters (and full-width forms): a line may break before or
// after any of them.
bool Breaks_Anywhere(const MText_Atom& atom)
{
    // A stack gives c = 0, which falls in none of the ranges, so a stack never allows a break by
    // itself. The ranges cover the CJK radicals through the unified ideographs, Hangul syllables,
    // compatibility ideographs, compatibility forms, and halfwidth and fullwidth forms.
    const wchar_t c = atom.piece->stack == 0 ? atom.ch : 0;
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool Break_Between(const MText_Atom& before, const MText_Atom& after)
{
    // A break is allowed on either side of a blank and on either side of a CJK character.
    return before.blank() || after.blank() || Breaks_Anywhere(before) || Breaks_Anywhere(after);
}

void Drop_Trailing_Blanks(std::vector<MText_Atom>& line)
{
    while (!line.empty() && line.back().blank()) line.pop_back();
}

// Lines of at most width (0: no wrapping), broken after the last blank, or next to a Chinese
// character, that lets the line fit; a word wider than the column runs past it whole.
std::vector<std::vector<MText_Atom>> Wrap_Atoms(const std::vector<MText_Atom>& atoms, double width)
{
    // The list starts with one empty line so that lines.back() is always valid; an empty text
    // gives one empty line. lastBreak 0 doubles as "no break yet", since a break before the first
    // atom would leave an empty line.
    std::vector<std::vector<MText_Atom>> lines(1);
    double used = 0.0;
    size_t lastBreak = 0;  // the line may break before lines.back()[lastBreak] (0: nowhere yet)
    for (const MText_Atom& atom : atoms) {
        std::vector<MText_Atom>& current = lines.back();
        const bool breakHere = !current.empty() && Break_Between(current.back(), atom);
        // An atom joins the current line in four cases: wrapping is off, the line is empty (so an
        // atom wider than the column still lands), the atom fits within 1e-9, or no break is
        // possible here or earlier in the line, which lets a word overflow whole.
        if (width <= 0.0 || current.empty() || used + atom.width <= width + 1e-9 || (!breakHere && lastBreak == 0)) {
            if (breakHere) lastBreak = current.size();
            current.push_back(atom);
            used += atom.width;
            continue;
        }
        // Example: width 5, every atom 1 wide, text "abc de". The space sets lastBreak = 3 and d
        // sets lastBreak = 4, with used reaching 5. e does not fit and no break is allowed between
        // d and e, so k = 4. The line keeps "abc" once its trailing space is dropped, and "de"
        // moves to the next line.
        const size_t k = breakHere ? current.size() : lastBreak;
        size_t from = k;
        while (from < current.size() && current[from].blank()) ++from;
        std::vector<MText_Atom> rest(current.begin() + std::ptrdiff_t(from), current.end());
        current.resize(k);
        Drop_Trailing_Blanks(current);
        // A blank that overflows ends the line and is dropped.
        if (!atom.blank() || !rest.empty()) rest.push_back(atom);
        used = 0.0;
        lastBreak = 0;
        // Recomputes used and lastBreak for the atoms carried over, so the new line continues from
        // where they already stand.
        for (size_t i = 0; i < rest.size(); ++i) {
            if (i > 0 && Break_Between(rest[i - 1], rest[i])) lastBreak = i;
            used += rest[i].width;
        }
        // Current becomes empty when everything before the break was blank. Reusing it avoids
        // leaving an empty line behind.
        if (current.empty()) current = std::move(rest);  // nothing but blanks before: no empty line
        else lines.push_back(std::move(rest));
    }
    return lines;
}

// The line's height: its tallest character (blanks count only on a line of blanks); `empty`
// for a line without characters.
double Line_Height(const std::vector<MText_Atom>& atoms, double empty)
{
    double tallest = 0.0, blanks = 0.0;
    for (const MText_Atom& atom : atoms) {
        double& h = atom.blank() ? blanks : tallest;
        h = std::max(h, atom.format().height);
    }
    return tallest > 0.0 ? tallest : (blanks > 0.0 ? blanks : empty);
}

// How far up a character of the format stands in a line of the height.
double Rise_In_Line(const platform::MText_Format& f, double lineHeight)
{
    switch (f.align) {
    case platform::MText_Line_Align::Center: return (lineHeight - f.height) / 2.0;
    case platform::MText_Line_Align::Top: return lineHeight - f.height;
    case platform::MText_Line_Align::Bottom: break;
    }
    return 0.0;
}

ZcDbMText::Run Format_Run(const platform::MText_Format& f, double x, double y, double height)
{
    ZcDbMText::Run run;
    run.x = x, run.y = y, run.height = height;
    run.width_factor = f.width_factor;
    // An explicit oblique angle wins. Italic with an oblique of 0 leans by 12°. The angle is taken
    // in degrees and stored in radians.
    run.oblique = (f.oblique != 0.0 || !f.italic ? f.oblique : kItalicDegrees) * kDegree;
    run.color = f.color;
    return run;
}

// Adds the run, and for bold characters its second strike.
void Add_Run(ZcDbMText::Run run, bool bold, ZcDbMText::Line& line)
{
    line.runs.push_back(run);
    if (!bold) return;
    // The second strike is shifted by 0.06 × height (0.15 for height 2.5) and marked ink only.
    // Build_MText_Line relies on this pair being pushed together.
    run.x += kBoldShift * run.height;
    run.ink_only = true;
    line.runs.push_back(std::move(run));
}

// Draws one stack at x, raised by rise, into the line.
void Place_Stack(const platform::MText_Piece& piece, double x, double rise, double width, ZcDbMText::Line& line)
{
    const platform::MText_Format& f = piece.format;
    const double height = f.height;
    const double small = height * kStackScale;
    // Example, height 1: the upper baseline sits at rise + 0.6 and the lower baseline at rise +
    // 0.4 − 0.7 = rise − 0.3, which puts the lower part's top at rise + 0.4.
    const double upperY = rise + height * (0.5 + kStackGap);
    const double lowerY = rise + height * (0.5 - kStackGap) - small;
    const double upper = Stack_Part_Width(piece.text, f);
    const double lower = Stack_Part_Width(piece.lower, f);
    double upperX = x, lowerX = x;
    // A '/' stack centres both parts over a bar at half height that spans the full width. A '#'
    // stack starts the lower part after the upper and adds a slash ±0.15 height around their
    // joint, from the lower part's middle up to the upper part's middle. Any other kind puts both
    // parts at x with no stroke.
    if (piece.stack == L'/') {
        upperX = x + (width - upper) / 2.0;
        lowerX = x + (width - lower) / 2.0;
        line.strokes.push_back({x, rise + height * 0.5, x + width, rise + height * 0.5, f.color});
    } else if (piece.stack == L'#') {
        lowerX = x + upper;
        line.strokes.push_back(
            {lowerX - 0.15 * height, lowerY + small * 0.5, lowerX + 0.15 * height, upperY + small * 0.5, f.color});
    }
    // Empty parts make no run.
    for (const auto& [text, px, py] : {std::tuple{&piece.text, upperX, upperY}, std::tuple{&piece.lower, lowerX, lowerY}}) {
        if (text->empty()) continue;
        ZcDbMText::Run run = Format_Run(f, px, py, small);
        run.text = *text;
        Add_Run(std::move(run), f.bold, line);
    }
    // The line's text records "upper/lower" whatever the stack kind.
    line.text += piece.text + L"/" + piece.lower;
}

// Underlines, overlines and strike-through lines of a line: each runs on while it keeps its
// place and colour.
class Line_Strokes {
public:
    explicit Line_Strokes(ZcDbMText::Line& line) : mLine(line) {}
    void at(double x, const platform::MText_Format& f, double rise)
    {
        // Index 0 is underline, 1 overline, 2 strike-through at half height. A stroke that is open
        // closes at x when its kind turns off or its level or colour changes, and it reopens at
        // once if the kind is still on. A height change therefore splits an underline.
        const bool on[3] = {f.underline, f.overline, f.strike};
        const double y[3] = {platform::kUnderlineRise, platform::kOverlineRise, 0.5};
        for (int k = 0; k < 3; ++k) {
            Open& o = mOpen[k];
            const double level = rise + y[k] * f.height;
            if (o.from.has_value() && (!on[k] || o.y != level || o.color != f.color)) close(o, x);
            if (on[k] && !o.from.has_value()) o = {x, level, f.color};
        }
    }
    // Closes every stroke still open at the line's end.
    void end(double x)
    {
        for (Open& o : mOpen)
            if (o.from.has_value()) close(o, x);
    }

private:
    struct Open {
        std::optional<double> from;
        double y = 0.0;
        std::optional<ZcCmEntityColor> color;
    };
    void close(Open& o, double x)
    {
        mLine.strokes.push_back({*o.from, o.y, x, o.y, o.color});
        o.from.reset();
    }
    ZcDbMText::Line& mLine;
    Open mOpen[3];
};

// Whether characters of the two formats draw as one run (lines along them are drawn apart).
bool Same_Run(const platform::MText_Format& a, const platform::MText_Format& b)
{
    // Exact comparison: any difference starts a new run. Underline, overline and strike are not
    // compared, because Line_Strokes draws them apart from the runs.
    return a.height == b.height && a.width_factor == b.width_factor && a.oblique == b.oblique &&
           a.tracking == b.tracking && a.color == b.color && a.bold == b.bold && a.italic == b.italic &&
           a.align == b.align;
}

ZcDbMText::Line Build_MText_Line(const std::vector<MText_Atom>& atoms, double height)
{
    ZcDbMText::Line line;
    line.height = height;
    double x = 0.0;
    Line_Strokes strokes(line);
    // Reset after a stack so the characters that follow start a new run at their own x.
    const platform::MText_Piece* open = nullptr;  // the piece of the run being filled
    for (const MText_Atom& atom : atoms) {
        const platform::MText_Format& f = atom.format();
        const double rise = Rise_In_Line(f, height);
        strokes.at(x, f, rise);
        if (atom.piece->stack == 0) {
            // Characters spaced out by tracking go one by one.
            if (open == nullptr || !Same_Run(open->format, f) || f.tracking != 1.0) {
                ZcDbMText::Run run = Format_Run(f, x, rise, f.height);
                Add_Run(std::move(run), f.bold, line);
            }
            // When bold, back() is the ink-only second strike and size() − 2 is the first strike;
            // both get the character.
            line.runs.back().text.push_back(atom.ch);
            if (f.bold) line.runs[line.runs.size() - 2].text.push_back(atom.ch);
            line.text.push_back(atom.ch);
            open = atom.piece;
        } else {
            Place_Stack(*atom.piece, x, rise, atom.width, line);
            open = nullptr;
        }
        x += atom.width;
    }
    strokes.end(x);
    line.width = x;
    return line;
}

}  // namespace

namespace platform {

std::vector<std::wstring> MText_Plain_Paragraphs(const std::wstring& s)
{
    std::vector<std::wstring> paragraphs;
    // The height passed in does not affect the plain text. Stacks come out as "upper/lower"
    // whatever their kind.
    MText_Parse(s, 1.0, [&](MText_Paragraph&& para) {
        std::wstring& text = paragraphs.emplace_back();
        for (const MText_Piece& piece : para.pieces) text += piece.stack == 0 ? piece.text : piece.text + L"/" + piece.lower;
    });
    return paragraphs;
}

}  // namespace platform

Zcad::ErrorStatus ZcDbMText::setLocation(const ZcGePoint3d& pt) { ZC_WRITE_OR_FAIL(); mLocation = pt; changed(); return Zcad::eOk; }
// The zero check comes before the write check, so bad input fails with eInvalidInput even on an
// object not open for write. The rotation is read before the normal changes, so the text keeps the
// same angle against the new plane's axes.
Zcad::ErrorStatus ZcDbMText::setNormal(const ZcGeVector3d& n)
{
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    double rot = rotation();
    mNormal = n.normal();
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    mDirection = x * std::cos(rot) + y * std::sin(rot);
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setDirection(const ZcGeVector3d& dir)
{
    // Only the part of dir that lies in the text's plane is kept; a direction along the normal is
    // rejected.
    ZcGeVector3d inPlane = dir - mNormal * dir.dotProduct(mNormal);
    if (inPlane.isZeroLength()) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mDirection = inPlane.normal();
    changed();
    return Zcad::eOk;
}
// The angle of the direction from the x axis that Plane_Axes gives the plane.
double ZcDbMText::rotation() const
{
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    return platform::Angle_In_Plane(mDirection, x, y);
}
Zcad::ErrorStatus ZcDbMText::setRotation(double angle)
{
    ZC_WRITE_OR_FAIL();
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    mDirection = x * std::cos(angle) + y * std::sin(angle);
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setWidth(double w)
{
    // A width of 0 is allowed and means no wrapping (see Wrap_Atoms).
    if (w < 0.0) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mWidth = w;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setHeight(double h)
{
    if (h < 0.0) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mRectHeight = h;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setTextHeight(double h)
{
    // Written as !(h > 0) so that NaN is rejected as well.
    if (!(h > 0.0)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mTextHeight = h;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setAttachment(AttachmentPoint a)
{
    // Attachment_Top and Attachment_Left take the row and column from int(a) − 1, three points to
    // a row.
    if (a < kTopLeft || a > kBottomRight) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mAttachment = a;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setTextStyle(ZcDbObjectId style) { ZC_WRITE_OR_FAIL(); mStyle = style; changed(); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbMText::setLineSpacingFactor(double f)
{
    if (f < 0.25 || f > 4.0) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mLineSpacingFactor = f;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setLineSpacingStyle(LineSpacingStyle s) { ZC_WRITE_OR_FAIL(); mLineSpacingStyle = s; changed(); return Zcad::eOk; }

Zcad::ErrorStatus ZcDbMText::setColumnType(ColumnType type)
{
    if (type < kNoColumns || type > kDynamicColumns) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mColumnType = type;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setColumnAutoHeight(bool autoHeight) { ZC_WRITE_OR_FAIL(); mColumnAutoHeight = autoHeight; changed(); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbMText::setColumnCount(int count)
{
    if (count < 0) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mColumnCount = count;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setColumnWidth(double width)
{
    if (!(width >= 0.0) || !std::isfinite(width)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mColumnWidth = width;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setColumnGutterWidth(double width)
{
    if (!(width >= 0.0) || !std::isfinite(width)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mColumnGutter = width;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setColumnFlowReversed(bool reversed) { ZC_WRITE_OR_FAIL(); mColumnFlowReversed = reversed; changed(); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbMText::setColumnHeights(const std::vector<double>& heights)
{
    for (double h : heights)
        if (!(h >= 0.0) || !std::isfinite(h)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mColumnHeights = heights;
    changed();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbMText::setBackgroundFill(bool on)
{
    ZC_WRITE_OR_FAIL();
    // Turning the fill off clears both the fill flag and the window-colour flag. Turning it on
    // sets the fill flag only when backgroundFillOn() does not already report it on.
    if (!on) mBackgroundFlags &= ~(kFillColorFlag | kWindowColorFlag);
    else if (!backgroundFillOn()) mBackgroundFlags |= kFillColorFlag;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setUseBackgroundColor(bool on)
{
    ZC_WRITE_OR_FAIL();
    mBackgroundFlags = on ? mBackgroundFlags | kWindowColorFlag : mBackgroundFlags & ~kWindowColorFlag;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setBackgroundFillColor(const ZcCmColor& color) { ZC_WRITE_OR_FAIL(); mBackgroundColor = color; changed(); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbMText::setBackgroundScaleFactor(double scale)
{
    // Written as !(…) so that NaN is rejected.
    if (!(scale >= 1.0 && scale <= 5.0)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mBackgroundScale = scale;
    changed();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setBackgroundTransparency(int32_t value) { ZC_WRITE_OR_FAIL(); mBackgroundTransparency = value; changed(); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbMText::setBackgroundFlags(int32_t flags)
{
    if (flags < 0) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mBackgroundFlags = flags;
    changed();
    return Zcad::eOk;
}
wchar_t* ZcDbMText::contents() const { return platform::Dup_String(mContents.c_str()); }
Zcad::ErrorStatus ZcDbMText::setContents(const wchar_t* text)
{
    if (text == nullptr) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mContents = text;
    changed();
    return Zcad::eOk;
}
// Format codes are dropped and paragraphs are joined by "\r\n".
wchar_t* ZcDbMText::text() const
{
    std::wstring joined;
    std::vector<std::wstring> paragraphs = platform::MText_Plain_Paragraphs(mContents);
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i) joined += L"\r\n";
        joined += paragraphs[i];
    }
    return platform::Dup_String(joined.c_str());
}
// Example: text height 2.5 and factor 1 give 2.5 × 5/3 ≈ 4.167.
double ZcDbMText::lineSpacing() const { return mTextHeight * 5.0 / 3.0 * mLineSpacingFactor; }

// Built by layout() and kept in mLayout; later calls return the same object.
struct ZcDbMText::Layout {
    std::vector<Line> lines;
    std::vector<Column_Frame> columns;
    Column_Frame frame;  // the text boundary
    // No line shows a character or a stroke.
    bool blank = true;
    // The geometric extents, measured once when first asked for.
    mutable std::optional<ZcDbExtents> extents;
};

namespace {

constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// The column width and how much each column holds (in laid-out height from its top).
struct Column_Plan {
    // The plan is left without columns when the type is kNoColumns or the column width is not
    // positive.
    bool columns = false;  // without columns: one column as wide as the text's width
    double width = 0.0, gutter = 0.0;
    std::vector<double> heights;  // the first columns; kUnlimited: as the text needs
    double next_height = kUnlimited;  // columns after them
    // Columns beyond the listed ones take next_height. Example: heights [10, ∞] with next_height ∞
    // give 10 for column 0 and ∞ for every later column.
    double height(size_t k) const { return k < heights.size() ? heights[k] : next_height; }
};

// Vertical place of the attachment in a frame of the height: 0 top, h/2 middle, h bottom.
double Attachment_Top(ZcDbMText::AttachmentPoint a, double height)
{
    // Example: int(a) = 5 gives row 1 and column 1, so the attachment stands at height/2 down and
    // −width/2 across.
    const int row = (int(a) - 1) / 3;
    return row == 0 ? 0.0 : (row == 1 ? height / 2.0 : height);
}

double Attachment_Left(ZcDbMText::AttachmentPoint a, double width)
{
    const int col = (int(a) - 1) % 3;
    return col == 0 ? 0.0 : (col == 1 ? -width / 2.0 : -width);
}

}  // namespace

const ZcDbMText::Layout& ZcDbMText::layout() const
{
    // Built once, on first request, and cached.
    if (mLayout) return *mLayout;
    Column_Plan plan;
    if (mColumnType != kNoColumns && mColumnWidth > 0.0) {
        plan.columns = true;
        plan.width = mColumnWidth;
        plan.gutter = mColumnGutter;
        if (mColumnType == kDynamicColumns && !mColumnAutoHeight) {
            // Manual heights: the last column takes the rest; a height of 0 is no height, its
            // column takes the rest as well.
            const size_t count = std::max<size_t>(1, mColumnHeights.size());
            // Example: stored heights [10, 0, 8] give [10, ∞, ∞]. The last stored height is never
            // used, and a 0 stays unlimited.
            plan.heights.assign(count, kUnlimited);
            for (size_t k = 0; k + 1 < mColumnHeights.size(); ++k)
                if (mColumnHeights[k] > 0.0) plan.heights[k] = mColumnHeights[k];
        } else if (mRectHeight > 0.0) {
            // Other column kinds with a rectangle height give mColumnCount (at least 1) columns of
            // that height, and any later column the same. Without a rectangle height the list
            // stays empty and every column is unlimited.
            plan.heights.assign(size_t(std::max(1, mColumnCount)), mRectHeight);
            plan.next_height = mRectHeight;
        }
    }
    auto made = std::make_shared<Layout>();
    std::vector<Line>& lines = made->lines;
    struct Place {
        platform::MText_Alignment alignment;
        uint32_t column;
    };
    std::vector<Place> places;
    // At least: each line's top stands 5/3 of the line above's height (times the factor) below
    // that one's, its baseline its own height below its top. Exactly: every line as if its
    // characters were of the text's height.
    const bool exactly = mLineSpacingStyle == kExactly;
    const double leading = lineSpacing() / mTextHeight;
    std::vector<double> drops;  // of each line's baseline, down from its column's top
    uint32_t column = 0, row = 0;
    double top = 0.0;  // where the next line's top goes in its column
    // Paragraph by paragraph: a long text's paragraphs are not all held beside its lines.
    platform::MText_Parse(mContents, mTextHeight, [&](platform::MText_Paragraph&& para) {
        // A column break is honoured only when columns are planned.
        if (plan.columns && para.column_break) ++column, row = 0, top = 0.0;
        for (const std::vector<MText_Atom>& atoms : Wrap_Atoms(MText_Atoms(para), plan.columns ? plan.width : mWidth)) {
            // A line with no atoms takes the paragraph's height.
            const double height = Line_Height(atoms, para.height);
            const double spaced = exactly ? mTextHeight : height;
            // The row > 0 test keeps at least one line in each column, so a line taller than its
            // column still lands instead of opening empty columns without end.
            if (plan.columns && row > 0 && top + spaced > plan.height(column) + 1e-9) ++column, row = 0, top = 0.0;
            lines.push_back(Build_MText_Line(atoms, height));
            places.push_back({para.alignment, column});
            ++row;
            // The baseline sits one spaced height below the line's top.
            drops.push_back(top + spaced);
            top += spaced * leading;
        }
    });
    // The columns' frames, then the text's: the planned columns up to the first that takes the
    // rest, and those a column break reached.
    size_t planned = 1;
    if (plan.columns)
        while (planned < plan.heights.size() && std::isfinite(plan.heights[planned - 1])) ++planned;
    const size_t count = std::max<size_t>(size_t(column) + 1, planned);
    double widest = 0.0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // The lines' box is the column width with columns; otherwise it is mWidth, or the widest line
    // when the text has no width.
    const double box = plan.columns ? plan.width : (mWidth > 0.0 ? mWidth : widest);
    const double step = box + plan.gutter;
    double frameHeight = 0.0;
    made->columns.resize(count);
    std::vector<double> used(count, 0.0);  // down to the last line's baseline
    // Lines arrive in column order, so each column ends with the drop of its last line.
    for (size_t i = 0; i < lines.size(); ++i) used[places[i].column] = drops[i];
    for (size_t k = 0; k < count; ++k) {
        // A planned finite height wins; otherwise the column is as tall as its last baseline.
        made->columns[k].height = plan.columns && std::isfinite(plan.height(k)) ? plan.height(k) : used[k];
        frameHeight = std::max(frameHeight, made->columns[k].height);
    }
    Column_Frame& frame = made->frame;
    // Example: 3 columns 10 wide with a gutter of 2 give 3 × 12 − 2 = 34. Without columns the
    // frame is the wider of mWidth and the widest line.
    frame.width = plan.columns ? step * double(count) - plan.gutter : std::max(mWidth, widest);
    frame.height = frameHeight;
    frame.top = Attachment_Top(mAttachment, frameHeight);
    frame.left = Attachment_Left(mAttachment, frame.width);
    // Without columns, lines align in a box of width mWidth placed by the attachment, which
    // differs from frame.left when a line runs wider than mWidth.
    const double boxLeft = plan.columns ? frame.left : Attachment_Left(mAttachment, box);
    for (size_t k = 0; k < count; ++k) {
        Column_Frame& c = made->columns[k];
        c.left = plan.columns ? boxLeft + step * double(k) : frame.left;
        c.top = frame.top;
        c.width = plan.columns ? box : frame.width;
    }
    // Paragraphs align within their column, or within the widest line without a width.
    const int attachmentColumn = (int(mAttachment) - 1) % 3;  // 0 left, 1 centre, 2 right
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        const Place& p = places[i];
        l.baseline = frame.top - drops[i];
        int align = attachmentColumn;
        switch (p.alignment) {
        case platform::MText_Alignment::Left: align = 0; break;
        case platform::MText_Alignment::Center: align = 1; break;
        case platform::MText_Alignment::Right: align = 2; break;
        case platform::MText_Alignment::ByAttachment: break;
        }
        l.x = boxLeft + step * double(p.column) + (align == 0 ? 0.0 : (align == 1 ? (box - l.width) / 2.0 : box - l.width));
    }
    // A layout is blank when no run has text and no line has a stroke.
    for (const Line& l : lines)
        for (const Run& run : l.runs) made->blank = made->blank && run.text.empty();
    for (const Line& l : lines) made->blank = made->blank && l.strokes.empty();
    mLayout = std::move(made);
    return *mLayout;
}

const std::vector<ZcDbMText::Line>& ZcDbMText::layoutLines() const { return layout().lines; }
const std::vector<ZcDbMText::Column_Frame>& ZcDbMText::layoutColumns() const { return layout().columns; }

double ZcDbMText::actualHeight() const { return layout().frame.height; }

double ZcDbMText::actualWidth() const
{
    const Layout& l = layout();
    // With columns the width is the frame's. Otherwise it is the widest line, which may be
    // narrower than mWidth.
    if (l.columns.size() > 1 || (mColumnType != kNoColumns && mColumnWidth > 0.0)) return l.frame.width;
    double w = 0.0;
    for (const Line& line : l.lines) w = std::max(w, line.width);
    return w;
}

Zcad::ErrorStatus ZcDbMText::subTransformBy(const ZcGeMatrix3d& xform)
{
    ZcGeVector3d up = mNormal.crossProduct(mDirection);
    ZcGeVector3d ld = platform::Xform_Vector(xform, mDirection), lu = platform::Xform_Vector(xform, up);
    ZcGeVector3d n = platform::Xform_Vector(xform, mNormal);
    // Every vector is checked before anything changes, so a degenerate transform leaves the text
    // as it was.
    if (ld.isZeroLength() || lu.isZeroLength() || n.isZeroLength()) return Zcad::eDegenerateGeometry;
    mLocation.transformBy(xform);
    // The normal is rebuilt from the transformed direction and up vector, so the three stay a
    // right-handed set even under a mirroring transform. Heights scale by the up vector's length
    // and widths by the direction's length.
    mNormal = ld.crossProduct(lu).normal();
    mDirection = ld.normal();
    mTextHeight *= lu.length();
    mWidth *= ld.length();
    mRectHeight *= lu.length();
    mColumnWidth *= ld.length();
    mColumnGutter *= ld.length();
    for (double& h : mColumnHeights) h *= lu.length();
    changed();
    return Zcad::eOk;
}

void ZcDbMText::makePieces(const std::function<bool(ZcDbEntity* piece)>& take) const
{
    // Each run becomes a ZcDbText and each stroke a ZcDbLine, placed through the line's x and
    // baseline. take owns every piece, and returning false stops the loop at once.
    ZcGeVector3d up = mNormal.crossProduct(mDirection).normal();
    double rot = rotation();
    for (const Line& l : layoutLines()) {
        auto at = [&](double x, double y) { return mLocation + mDirection * (l.x + x) + up * (l.baseline + y); };
        for (const Run& run : l.runs) {
            auto* t = new ZcDbText(at(run.x, run.y), run.text.c_str(), mStyle, run.height, rot);
            t->setNormal(mNormal);
            t->setWidthFactor(run.width_factor);
            t->setOblique(run.oblique);
            t->setPropertiesFrom(this);
            if (run.color) t->setColor(*run.color);
            if (!take(t)) return;
        }
        for (const Stroke& s : l.strokes) {
            auto* line = new ZcDbLine(at(s.x0, s.y0), at(s.x1, s.y1));
            line->setPropertiesFrom(this);
            if (s.color) line->setColor(*s.color);
            if (!take(line)) return;
        }
    }
}

void ZcDbMText::explodePieces(const std::function<bool(const ZcDbEntity& piece)>& fn) const
{
    makePieces([&](ZcDbEntity* piece) {
        // Each piece is deleted as soon as fn returns, so fn must not keep a reference to it.
        const std::unique_ptr<ZcDbEntity> owned(piece);
        return fn(*owned);
    });
}

Zcad::ErrorStatus ZcDbMText::subExplode(ZcDbVoidPtrArray& entitySet) const
{
    makePieces([&](ZcDbEntity* piece) {
        // The pieces go to entitySet, so the caller takes ownership of them.
        entitySet.append(piece);
        return true;
    });
    return Zcad::eOk;
}

bool ZcDbMText::standsVertical() const { return platform::Style_Stands_Vertical(mStyle); }

std::vector<ZcDbMText::Vertical_Glyph> ZcDbMText::verticalGlyphs(Column_Frame& block) const
{
    std::vector<Vertical_Glyph> glyphs;
    double left = 0.0, right = 0.0, lowest = 0.0, above = 0.0;
    bool first = true;
    for (const Line& line : layout().lines) {
        const double height = line.height > 0.0 ? line.height : mTextHeight;
        const bool exactly = mLineSpacingStyle == kExactly || !(mTextHeight > 0.0);
        if (!first) left += lineSpacing() * (exactly ? 1.0 : above / mTextHeight);
        first = false;
        above = height;
        const double axis = left + height / 2.0;
        right = std::max(right, left + height);
        double top = 0.0, run_top = 0.0, run_x = 0.0;
        for (const Run& run : line.runs) {
            // A bold character's second strike lands on its first, shifted as the line has it.
            const double start = run.ink_only ? run_top : top;
            const double shift = run.ink_only ? run.x - run_x : 0.0;
            double next = start;
            for (const platform::Vertical_Character& c :
                 platform::Vertical_Characters(run.text, run.height, run.width_factor, start, next)) {
                glyphs.push_back({&run, c.begin, c.count, axis + c.x + shift, c.y});
                lowest = std::min(lowest, c.y);
            }
            if (run.ink_only) continue;
            run_top = top, run_x = run.x, top = next;
        }
    }
    // The block is as wide as the rightmost line reaches and as tall as the lowest glyph lies
    // below 0.
    block.width = right, block.height = -lowest;
    block.left = Attachment_Left(mAttachment, block.width);
    block.top = Attachment_Top(mAttachment, block.height);
    // Moves every glyph by the attachment offset of the finished block.
    for (Vertical_Glyph& g : glyphs) g.x += block.left, g.y += block.top;
    return glyphs;
}

void ZcDbMText::getBoundingPoints(ZcGePoint3dArray& points) const
{
    points.setLogicalLength(0);
    const Layout& l = layout();
    if (l.lines.empty()) return;
    Column_Frame frame = l.frame;
    // Vertical text replaces the frame with its vertical block.
    if (standsVertical()) verticalGlyphs(frame);
    const ZcGeVector3d up = mNormal.crossProduct(mDirection).normal();
    for (double y : {frame.top, frame.top - frame.height})
        for (double x : {frame.left, frame.left + frame.width}) points.append(mLocation + mDirection * x + up * y);
}

namespace {

// A column's background: its frame widened by the margin on every side, in the text's frame.
ZcDbMText::Column_Frame Background_Box(const ZcDbMText::Column_Frame& c, double margin)
{
    // The y axis points up, so the top rises by the margin while the height grows by twice the
    // margin.
    return {c.left - margin, c.top + margin, c.width + 2.0 * margin, c.height + 2.0 * margin};
}

}  // namespace

Zcad::ErrorStatus ZcDbMText::subGetGeomExtents(ZcDbExtents& result) const
{
    const Layout& layout = this->layout();
    // A text that shows no character has no extents, as in the host.
    if (layout.blank) return Zcad::eInvalidExtents;
    if (standsVertical()) {
        result.addExt(verticalExtents());
        return Zcad::eOk;
    }
    // Horizontal extents are cached in the layout; vertical extents are computed again on each
    // call.
    if (layout.extents) {
        result.addExt(*layout.extents);
        return Zcad::eOk;
    }
    ZcDbExtents extents;
    ZcGePoint3dArray corners;
    getBoundingPoints(corners);
    extents.addPoints(corners);
    const ZcGeVector3d up = mNormal.crossProduct(mDirection).normal();
    auto at = [&](double x, double y) { return mLocation + mDirection * x + up * y; };
    if (backgroundFillOn())
        for (const Column_Frame& c : layout.columns) {
            // Example: text height 2.5 with scale 1.5 gives a margin of 1.25 on every side.
            const Column_Frame b = Background_Box(c, mTextHeight * (mBackgroundScale - 1.0));
            extents.addPoint(at(b.left, b.top));
            extents.addPoint(at(b.left + b.width, b.top - b.height));
        }
    // Characters and lines that reach out of the box: stacks, leaning and bold characters.
    for (const Line& l : layout.lines) {
        auto add = [&](double x, double y) { extents.addPoint(at(l.x + x, l.baseline + y)); };
        for (const Run& run : l.runs) {
            const double width = platform::Measure_Text_Line(run.text, run.height, run.width_factor).width;
            // Leaning characters move their top corners by tan(oblique) × height.
            const double lean = std::tan(run.oblique) * run.height;
            for (double x : {0.0, width}) {
                add(run.x + x, run.y);
                add(run.x + x + lean, run.y + run.height);
            }
        }
        for (const Stroke& s : l.strokes) {
            add(s.x0, s.y0);
            add(s.x1, s.y1);
        }
    }
    // Stored in the mutable cache, so a const call can fill it.
    layout.extents = extents;
    result.addExt(extents);
    return Zcad::eOk;
}

ZcDbExtents ZcDbMText::verticalExtents() const
{
    ZcDbExtents extents;
    Column_Frame block;
    const std::vector<Vertical_Glyph> glyphs = verticalGlyphs(block);
    const ZcGeVector3d up = mNormal.crossProduct(mDirection).normal();
    auto at = [&](double x, double y) { return mLocation + mDirection * x + up * y; };
    const Column_Frame box = backgroundFillOn() ? Background_Box(block, mTextHeight * (mBackgroundScale - 1.0)) : block;
    extents.addPoint(at(box.left, box.top));
    extents.addPoint(at(box.left + box.width, box.top - box.height));
    for (const Vertical_Glyph& g : glyphs)
        platform::Add_Text_Line_Extents(extents, at(g.x, g.y), mDirection, up, g.run->height, g.run->width_factor,
                                        g.run->oblique, g.run->text.substr(g.begin, g.count));
    return extents;
}

void ZcDbMText::drawBackground(ZcGiWorldDraw* mode) const
{
    ZcGiSubEntityTraits& traits = mode->subEntityTraits();
    const ZcCmEntityColor own = traits.trueColor();
    // The paper colour is used when the window-colour flag is on or the background colour is none.
    const bool paper = useBackgroundColorOn() || mBackgroundColor.isNone();
    if (paper) traits.setPaperColor(true);
    else traits.setTrueColor(mBackgroundColor);
    traits.setFillType(kZcGiFillAlways);
    const ZcGeVector3d up = mNormal.crossProduct(mDirection).normal();
    std::vector<Column_Frame> frames = layoutColumns();
    // Vertical text draws one background around its vertical block instead of the columns.
    if (standsVertical()) frames.assign(1, {}), verticalGlyphs(frames[0]);
    for (const Column_Frame& c : frames) {
        const Column_Frame b = Background_Box(c, mTextHeight * (mBackgroundScale - 1.0));
        const ZcGePoint3d corners[4] = {
            mLocation + mDirection * b.left + up * b.top,
            mLocation + mDirection * (b.left + b.width) + up * b.top,
            mLocation + mDirection * (b.left + b.width) + up * (b.top - b.height),
            mLocation + mDirection * b.left + up * (b.top - b.height),
        };
        mode->geometry().polygon(4, corners);
    }
    // Resets fill, paper colour and true colour so the characters are drawn with the entity's own
    // traits.
    traits.setFillType(kZcGiFillNever);
    traits.setPaperColor(false);
    traits.setTrueColor(own);
}

bool ZcDbMText::subWorldDraw(ZcGiWorldDraw* mode)
{
    const Layout& layout = this->layout();
    if (layout.blank) return true;
    if (backgroundFillOn()) drawBackground(mode);
    const ZcGeVector3d up = mNormal.crossProduct(mDirection).normal();
    // Characters and lines of a colour of their own in it, the others in the entity's.
    ZcGiSubEntityTraits& traits = mode->subEntityTraits();
    const ZcCmEntityColor own = traits.trueColor();
    std::optional<ZcCmEntityColor> current;
    // The colour is set only when it changes; nullopt returns to the entity's own.
    auto colour = [&](const std::optional<ZcCmEntityColor>& c) {
        if (c == current) return;
        traits.setTrueColor(c ? *c : own);
        current = c;
    };
    // A run's characters at p, as text or as ink only; true when the geometry asks to stop (a
    // hit test that has its answer).
    auto show = [&](const Run& run, const ZcGePoint3d& p, const wchar_t* s) {
        colour(run.color);
        ZcGiWorldGeometry& g = mode->geometry();
        return run.ink_only ? g.textInk(p, mNormal, mDirection, run.height, run.width_factor, run.oblique, s)
                            : g.text(p, mNormal, mDirection, run.height, run.width_factor, run.oblique, s);
    };
    if (standsVertical()) {
        Column_Frame block;
        for (const Vertical_Glyph& glyph : verticalGlyphs(block)) {
            const std::wstring c = glyph.run->text.substr(glyph.begin, glyph.count);
            if (show(*glyph.run, mLocation + mDirection * glyph.x + up * glyph.y, c.c_str())) break;
        }
        colour(std::nullopt);
        return true;
    }
    bool stop = false;
    for (const Line& l : layout.lines) {
        auto at = [&](double x, double y) { return mLocation + mDirection * (l.x + x) + up * (l.baseline + y); };
        // Once stop is true the short-circuit skips every later show and polyline call.
        for (const Run& run : l.runs) stop = stop || show(run, at(run.x, run.y), run.text.c_str());
        for (const Stroke& s : l.strokes) {
            colour(s.color);
            const ZcGePoint3d points[2] = {at(s.x0, s.y0), at(s.x1, s.y1)};
            stop = stop || mode->geometry().polyline(2, points);
        }
        if (stop) break;
    }
    // Restores the entity's own colour before returning.
    colour(std::nullopt);
    return true;
}

Zcad::ErrorStatus ZcDbMText::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint3d(&mLocation);
    f->readVector3d(&mNormal);
    f->readVector3d(&mDirection);
    f->readDouble(&mWidth);
    f->readDouble(&mRectHeight);
    f->readDouble(&mTextHeight);
    // The fields are read in exactly the order dwgOutFields writes them.
    int32_t a = 1, ls = 1;
    f->readInt32(&a);
    mAttachment = AttachmentPoint(a);
    f->readDouble(&mLineSpacingFactor);
    f->readInt32(&ls);
    mLineSpacingStyle = LineSpacingStyle(ls);
    f->readString(mContents);
    ZcDbHardPointerId style;
    f->readHardPointerId(&style);
    mStyle = style;
    int32_t type = 0, count = 0, flags = 0, heights = 0;
    f->readInt32(&type);
    mColumnType = ColumnType(type);
    f->readBool(&mColumnAutoHeight);
    f->readBool(&mColumnFlowReversed);
    f->readInt32(&count);
    mColumnCount = count;
    f->readDouble(&mColumnWidth);
    f->readDouble(&mColumnGutter);
    f->readInt32(&heights);
    // A negative count reads as no heights.
    mColumnHeights.assign(size_t(std::max(0, heights)), 0.0);
    for (double& h : mColumnHeights) f->readDouble(&h);
    f->readInt32(&flags);
    mBackgroundFlags = flags;
    uint32_t method = 0, value = 0;
    f->readUInt32(&method);
    f->readUInt32(&value);
    mBackgroundColor.setColorMethod(ZcCm::Method(method));
    // A true colour is read as red from bits 16–23, green from 8–15 and blue from 0–7. Other
    // methods except none take the low 16 bits as a colour index; for none the value is ignored.
    if (mBackgroundColor.isByColor()) mBackgroundColor.setRGB(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
    else if (!mBackgroundColor.isNone()) mBackgroundColor.setColorIndex(int16_t(value));
    f->readDouble(&mBackgroundScale);
    f->readInt32(&mBackgroundTransparency);
    changed();
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbMText::dwgOutFields(ZcDbDwgFiler* f) const
{
    // The base class's status is not checked; the filer's status is returned at the end.
    ZcDbEntity::dwgOutFields(f);
    f->writePoint3d(mLocation);
    f->writeVector3d(mNormal);
    f->writeVector3d(mDirection);
    f->writeDouble(mWidth);
    f->writeDouble(mRectHeight);
    f->writeDouble(mTextHeight);
    f->writeInt32(int32_t(mAttachment));
    f->writeDouble(mLineSpacingFactor);
    f->writeInt32(int32_t(mLineSpacingStyle));
    f->writeString(mContents.c_str());
    f->writeHardPointerId(mStyle);
    f->writeInt32(int32_t(mColumnType));
    f->writeBool(mColumnAutoHeight);
    f->writeBool(mColumnFlowReversed);
    f->writeInt32(mColumnCount);
    f->writeDouble(mColumnWidth);
    f->writeDouble(mColumnGutter);
    f->writeInt32(int32_t(mColumnHeights.size()));
    for (double h : mColumnHeights) f->writeDouble(h);
    f->writeInt32(mBackgroundFlags);
    f->writeUInt32(uint32_t(mBackgroundColor.colorMethod()));
    // The value field must match what dwgInFields reads: a true colour for a by-colour method,
    // otherwise the colour index in the low 16 bits.
    f->writeUInt32(mBackgroundColor.isByColor() ? mBackgroundColor.trueColor() : uint32_t(uint16_t(mBackgroundColor.colorIndex())));
    f->writeDouble(mBackgroundScale);
    f->writeInt32(mBackgroundTransparency);
    return f->filerStatus();
}

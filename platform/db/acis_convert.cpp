/*
 * Converts solid-model data between SAT text and SAB binary. Each direction first parses its input
 * into Acis_Data records (Read_Sat or Read_Sab), then types every record. Type_Record walks the
 * record's values with a Fields reader against a layout: either slot words from Table_Layouts or a
 * hand-written parser for spline surfaces, interpolated curves, pcurves and generic attributes.
 * The result is a list of tokens of definite kinds, which Sat_To_Sab writes as tagged binary
 * values and Sab_To_Sat as words. A record whose layout is unknown, or whose values do not fit it,
 * stops the whole conversion with a message in error.
 */
#include "db/acis_convert.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <span>
#include <sstream>

#include "db/acis_data.h"

namespace platform {

namespace {

using Kind = Acis_Token::Kind;

// Versions (100 times the modeller's) from which records hold a value.
constexpr int32_t kFileInfoVersion = 200;       // the header's strings and units
constexpr int32_t kDiscontinuityVersion = 200;  // a spline's discontinuities
constexpr int32_t kApproxLevelVersion = 500;    // a spline's approximation level ("full")
constexpr int32_t kCopyActionVersion = 600;     // a generic attribute's action on copy
constexpr int32_t kCountedTextVersion = 700;    // strings written "@12 text"

// Words of an enumeration with the numbers SAB holds for them.
struct Enum_Word {
    std::string_view word;
    int32_t value;
};
// In SAT a word is matched as spelled; in SAB an Enum token is matched by its integer. Either way
// the table's word and value are written out, so both directions go through these tables.
constexpr Enum_Word kClosure[] = {{"open", 0}, {"closed", 1}, {"periodic", 2}};
constexpr Enum_Word kSingularity[] = {{"full", 0}, {"v", 1}, {"none", 2}};
constexpr Enum_Word kApproximation[] = {{"full", 0}};
// A generic attribute's actions when its owner is split, merged, transformed and copied.
constexpr Enum_Word kSplitAction[] = {{"lose", 0}, {"keep", 1}, {"copy", 2}, {"custom", 3}};
constexpr Enum_Word kMergeAction[] = {{"lose", 0}, {"keep_keep", 1}, {"custom", 4}};
constexpr Enum_Word kTransAction[] = {{"lose", 0}, {"ignore", 2}, {"custom", 3}};
constexpr Enum_Word kCopyAction[] = {{"lose", 0}, {"keep", 1}, {"copy", 2}, {"custom", 3}};

// A logical's words: false, true and another spelling of true.
struct Flag {
    // alias_true is accepted only when reading SAT, and it is written back as word_true; an empty
    // alias means there is none.
    std::string word_false, word_true, alias_true;
};

// True for an optional sign followed by 1 to 10 decimal digits, so "-", "12.5" and an 11-digit
// number are not integers here. The 2^31 range check comes later, in integer().
bool Whole_Text(std::string_view w)
{
    if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.remove_prefix(1);
    return !w.empty() && w.size() <= 10 && w.find_first_not_of("0123456789") == std::string_view::npos;
}

// The values of one record read for its layout, from SAT text or from SAB's tagged values:
// each read gives the value the kind its layout holds there (and a word its SAT spelling), or
// fails with the reason. Pointers carry their own kind and pass wherever they stand.
class Fields {
public:
    // In SAT the values come from record.text through mScan. In SAB they come from record.tokens
    // at index mAt.
    Fields(const Acis_Data& data, const Acis_Record& record, bool sat)
        : mData(data), mRecord(record), mSat(sat), mScan(record.text)
    {
    }

    int32_t version() const { return mData.version; }
    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }
    std::vector<Acis_Token>& typed() { return mOut; }

    // Only the first failure is kept; later calls return false without overwriting mError, and
    // each reader returns false through here.
    bool fail(std::string_view what)
    {
        if (!ok()) return false;
        std::string found;
        if (mSat) {
            found = std::string(mScan.peek());
        } else if (mAt < in().size()) {
            // The names are indexed by the token kind's numeric value, so this list follows the
            // order of Acis_Token::Kind.
            static const char* kinds[] = {"a pointer", "an integer", "a real", "a location", "a direction",
                                          "a logical", "a logical", "an enumeration", "a string", "a number",
                                          "a word", "'{'", "'}'"};
            found = kinds[int(in()[mAt].kind)];
            if (!in()[mAt].text.empty() && in()[mAt].kind != Kind::Text) found += " '" + in()[mAt].text + "'";
        }
        // The message names what the layout wanted and what stood there: the next SAT word quoted,
        // or the SAB token's kind with its text (strings excepted), or "missing" when input ran
        // out.
        mError = "record '" + mRecord.name + "' does not hold the values its layout gives (" + std::string(what) +
                 (found.empty() ? " missing" : mSat ? " where '" + found + "' stands" : " where " + found + " stands") + ")";
        return false;
    }

    // Next values.
    bool at_end() { return pass_pointers(), mSat ? mScan.done() : mAt >= in().size(); }
    // The next_is_ checks only look ahead. Through at_end they do consume any pointers standing
    // next, copying them to the output.
    bool next_is_integer()
    {
        if (at_end()) return false;
        return mSat ? Whole_Text(mScan.peek()) : in()[mAt].kind == Kind::Integer;
    }
    bool next_is_real()
    {
        if (at_end()) return false;
        double v = 0.0;
        return mSat ? Sat_Number(mScan.peek(), v) : in()[mAt].kind == Kind::Real;
    }
    bool next_is_logical(const Flag& f)
    {
        if (at_end()) return false;
        if (!mSat) return in()[mAt].kind == Kind::True || in()[mAt].kind == Kind::False;
        const std::string_view w = mScan.peek();
        return w == f.word_false || w == f.word_true || (!f.alias_true.empty() && w == f.alias_true);
    }
    bool next_is_string()
    {
        if (at_end()) return false;
        if (!mSat) return in()[mAt].kind == Kind::Text;
        const std::string_view w = mScan.peek();
        size_t count = 0;
        // A SAT string starts with its count, which Count_Of must accept. From kCountedTextVersion
        // that word must also begin with '@'; before it, a bare count qualifies.
        return Count_Of(w, count) && (w[0] == '@' || version() < kCountedTextVersion);
    }
    // The next word (SAT) or name (SAB), empty when the next value is none.
    std::string next_word()
    {
        if (at_end()) return {};
        if (mSat) {
            const std::string_view w = mScan.peek();
            double v = 0.0;
            // Braces, numbers and '@' counts give an empty word, so callers can compare the result
            // with a name and get a plain mismatch.
            return w == "{" || w == "}" || Sat_Number(w, v) || w[0] == '@' ? std::string() : std::string(w);
        }
        const Acis_Token& t = in()[mAt];
        return t.kind == Kind::Word || t.kind == Kind::Text ? t.text : std::string();
    }

    bool integer(int64_t* value = nullptr)
    {
        if (!next_is_integer()) return fail("an integer");
        Acis_Token t;
        t.kind = Kind::Integer;
        if (mSat) {
            double v = 0.0;
            Sat_Number(mScan.peek(), v);
            // A SAT integer is parsed as a double and refused when its magnitude reaches 2^31,
            // since SAB stores it in four bytes: 3000000000 fails, while 2147483647 passes.
            if (std::fabs(v) >= 2147483648.0) return fail("an integer");
            mScan.word();
            t.integer = int64_t(v);
        } else {
            t.integer = in()[mAt++].integer;
        }
        if (value) *value = t.integer;
        mOut.push_back(t);
        return true;
    }
    bool real()
    {
        if (!next_is_real()) return fail("a real");
        Acis_Token t;
        t.kind = Kind::Real;
        if (mSat) Sat_Number(mScan.word(), t.value[0]);
        else t.value[0] = in()[mAt++].value[0];
        mOut.push_back(t);
        return true;
    }
    bool vector(Kind kind)
    {
        const char* what = kind == Kind::Location ? "a location" : "a direction";
        Acis_Token t;
        t.kind = kind;
        // In SAT three reals fill value one by one, and the first one missing fails. In SAB one
        // token of the same kind is copied whole.
        if (mSat) {
            for (double& v : t.value) {
                if (!next_is_real()) return fail(what);
                Sat_Number(mScan.word(), v);
            }
        } else {
            if (at_end() || in()[mAt].kind != kind) return fail(what);
            t = in()[mAt++];
        }
        mOut.push_back(t);
        return true;
    }
    bool logical(const Flag& f)
    {
        if (!next_is_logical(f)) return fail("'" + f.word_false + "' or '" + f.word_true + "'");
        Acis_Token t;
        if (mSat) {
            // Any word other than word_false means true here; next_is_logical has already allowed
            // only word_true or the alias.
            t.kind = mScan.word() == f.word_false ? Kind::False : Kind::True;
        } else {
            t.kind = in()[mAt++].kind;
        }
        // The stored text is always the canonical word, so an alias read from SAT is written back
        // as word_true.
        t.text = t.kind == Kind::False ? f.word_false : f.word_true;
        mOut.push_back(t);
        return true;
    }
    bool enumeration(std::span<const Enum_Word> words, std::string_view what)
    {
        if (at_end()) return fail(what);
        Acis_Token t;
        t.kind = Kind::Enum;
        for (const Enum_Word& w : words) {
            // The first table entry that matches wins. A word or value in no entry fails with the
            // description given by the caller.
            const bool match = mSat ? mScan.peek() == w.word : in()[mAt].kind == Kind::Enum && in()[mAt].integer == w.value;
            if (!match) continue;
            t.integer = w.value, t.text = std::string(w.word);
            if (mSat) mScan.word();
            else ++mAt;
            mOut.push_back(t);
            return true;
        }
        return fail(what);
    }
    // A word naming a subtype or a kind of data; SAB holds it as a name.
    bool name(std::string_view word)
    {
        // Passes only when the next word equals word exactly; the token keeps the word as a Word,
        // which SAB writes as a name.
        if (next_word() != word) return fail("'" + std::string(word) + "'");
        Acis_Token t;
        t.kind = Kind::Word, t.text = std::string(word);
        if (mSat) mScan.word();
        else ++mAt;
        mOut.push_back(t);
        return true;
    }
    bool string(std::string* text = nullptr)
    {
        if (!next_is_string()) return fail("a string");
        Acis_Token t;
        t.kind = Kind::Text;
        if (mSat) {
            size_t count = 0;
            Count_Of(mScan.word(), count);
            // The count word gives the length, and mScan.counted must then deliver that many
            // characters of text.
            if (!mScan.counted(count, t.text)) return fail("a string");
        } else {
            t.text = in()[mAt++].text;
        }
        if (text) *text = t.text;
        mOut.push_back(std::move(t));
        return true;
    }
    // A parameter bound: "I" (infinite) or "F" and a real.
    bool bound()
    {
        // "I" is the false word, so an infinite bound becomes a False token with no real after it.
        // "F" becomes True and must be followed by a real: "F 0.5" gives True, then Real 0.5.
        if (!next_is_logical({"I", "F", ""})) return fail("a bound ('I' or 'F')");
        logical({"I", "F", ""});
        return mOut.back().kind == Kind::False || real();
    }
    bool brace(Kind kind)
    {
        const char* what = kind == Kind::Open ? "'{'" : "'}'";
        if (at_end()) return fail(what);
        if (mSat ? mScan.peek() != (kind == Kind::Open ? "{" : "}") : in()[mAt].kind != kind) return fail(what);
        if (mSat) mScan.word();
        else ++mAt;
        Acis_Token t;
        t.kind = kind;
        mOut.push_back(t);
        return true;
    }
    // After the layout: nothing may be left.
    bool finish()
    {
        // A failure earlier keeps its own message instead of "the record's end".
        if (!ok()) return false;
        if (!at_end()) return fail("the record's end");
        return true;
    }

private:
    const std::vector<Acis_Token>& in() const { return mRecord.tokens; }
    // SAT pointers are words such as "$12", which gives pointer 12. A '$' word whose rest is not a
    // number ends the run and is left for the layout.
    void pass_pointers()
    {
        if (mSat) {
            for (std::string_view w = mScan.peek(); w.size() > 1 && w[0] == '$'; w = mScan.peek()) {
                double v = 0.0;
                if (!Sat_Number(w.substr(1), v)) return;
                mScan.word();
                Acis_Token t;
                t.kind = Kind::Pointer, t.integer = int64_t(v);
                mOut.push_back(t);
            }
        } else {
            while (mAt < in().size() && in()[mAt].kind == Kind::Pointer) mOut.push_back(in()[mAt++]);
        }
    }

    const Acis_Data& mData;
    const Acis_Record& mRecord;
    const bool mSat;
    Sat_Scanner mScan;
    // Index of the next SAB token; it is not used for SAT.
    size_t mAt = 0;
    std::vector<Acis_Token> mOut;
    std::string mError;
};

// Layouts given as slots, after the attribute pointer (and the number of version 7.0 on):
// "i" an integer, "d" a real, "L" a location, "D" a direction, "s" a string, "R" a parameter
// bound ("I", or "F" and a real), "a/b" a logical written a (false) or b (true), "a/b|c" one
// whose true is also written c; "*i" and "*d" any count of integers or reals; "?" marks a slot
// that may be absent; "*n" a run of named values ending "end_fields".
struct Slot {
    // One value of each kind, except Integers and Reals (a run of any length) and Fields (named
    // values up to "end_fields").
    enum Kind { Integer, Real, Location, Direction, String, Flag, Bound, Integers, Reals, Fields } kind = Integer;
    platform::Flag flag;
    bool optional = false;
};

const std::map<std::string, std::vector<Slot>, std::less<>>& Table_Layouts()
{
    // The table is parsed once, on first use, into one Slot list per record name; an empty layout
    // means the record holds only pointers.
    static const std::map<std::string, std::vector<Slot>, std::less<>> layouts = [] {
        const std::pair<const char*, const char*> table[] = {
            {"asmheader", "s"},
            {"body", ""},
            {"lump", ""},
            {"shell", ""},
            {"subshell", ""},
            {"wire", ""},
            {"loop", ""},
            {"face", "forward/reversed single/double ?out/in"},
            {"coedge", "forward/reversed *i"},
            {"edge", "*d forward/reversed ?s"},
            {"vertex", "*i"},
            {"point", "L"},
            {"transform", "D D D D ?d ?no_rotate/rotate ?no_reflect/reflect ?no_shear/shear"},
            {"straight-curve", "L D R R"},
            {"ellipse-curve", "L D D d R R"},
            {"plane-surface", "L D D forward_v/reverse_v|reversed_v R R R R"},
            {"sphere-surface", "L d D D forward_v/reverse_v|reversed_v R R R R"},
            {"torus-surface", "L D d d D forward_v/reverse_v|reversed_v R R R R"},
            {"cone-surface", "L D D d R R d d ?d forward/reversed R R R R"},
            {"persubent-acadSolidHistory-attrib", "*i"},
            {"color-adesk-attrib", "*i"},
            {"truecolor-adesk-attrib", "*i"},
            {"ref_vt-eye-attrib", ""},
            {"fmesh-eye-attrib", ""},
            {"ptlist-eye-attrib", ""},
            {"eye_refinement", "*n"},
            {"vertex_template", "*i"},
        };
        std::map<std::string, std::vector<Slot>, std::less<>> out;
        for (const auto& [name, text] : table) {
            std::vector<Slot>& list = out[name];
            std::istringstream in(text);
            std::string word;
            while (in >> word) {
                Slot slot;
                // A leading '?' marks the slot optional, and the rest of the word is parsed as
                // usual: "?out/in" is an optional flag.
                if (word[0] == '?') slot.optional = true, word.erase(0, 1);
                if (word == "i") slot.kind = Slot::Integer;
                else if (word == "d") slot.kind = Slot::Real;
                else if (word == "L") slot.kind = Slot::Location;
                else if (word == "D") slot.kind = Slot::Direction;
                else if (word == "s") slot.kind = Slot::String;
                else if (word == "R") slot.kind = Slot::Bound;
                else if (word == "*i") slot.kind = Slot::Integers;
                else if (word == "*d") slot.kind = Slot::Reals;
                else if (word == "*n") slot.kind = Slot::Fields;
                else {
                    // Any word that is not one of the fixed codes is a flag.
                    // "forward_v/reverse_v|reversed_v" gives false "forward_v", true "reverse_v"
                    // and alias "reversed_v".
                    slot.kind = Slot::Flag;
                    const size_t slash = word.find('/'), bar = word.find('|');
                    slot.flag.word_false = word.substr(0, slash);
                    slot.flag.word_true = word.substr(slash + 1, bar == std::string::npos ? std::string::npos : bar - slash - 1);
                    if (bar != std::string::npos) slot.flag.alias_true = word.substr(bar + 1);
                }
                list.push_back(slot);
            }
        }
        return out;
    }();
    return layouts;
}

// The named values of a refinement that are reals (tolerances, sizes); the others count.
bool Real_Field(std::string_view name)
{
    // These names are read as reals; every other name in a run of named values is read as an
    // integer.
    for (std::string_view real : {"stol", "ntol", "dsil", "flatness", "pixarea", "hmax", "gridar"})
        if (name == real) return true;
    return false;
}

bool Named_Values(Fields& f)
{
    // Reads name-value pairs until the name "end_fields". For example, "ntol" 0.5 is followed by a
    // real, and "end_fields" ends the run with no value after it.
    for (;;) {
        std::string name;
        if (!f.string(&name)) return false;
        if (name == "end_fields") return true;
        if (!(Real_Field(name) ? f.real() : f.integer())) return false;
    }
}

bool Table_Layout(Fields& f, const std::vector<Slot>& slots)
{
    // An optional slot is read only when the next value has its kind; a required slot is always
    // read, and it fails when the value is absent. Locations, directions and bounds are never
    // skipped. Reading stops at the first failure.
    for (const Slot& s : slots) {
        switch (s.kind) {
        case Slot::Integer:
            if (!s.optional || f.next_is_integer()) f.integer();
            break;
        case Slot::Real:
            if (!s.optional || f.next_is_real()) f.real();
            break;
        case Slot::Location: f.vector(Kind::Location); break;
        case Slot::Direction: f.vector(Kind::Direction); break;
        case Slot::String:
            if (!s.optional || f.next_is_string()) f.string();
            break;
        case Slot::Flag:
            if (!s.optional || f.next_is_logical(s.flag)) f.logical(s.flag);
            break;
        case Slot::Bound: f.bound(); break;
        case Slot::Integers:
            while (f.ok() && f.next_is_integer()) f.integer();
            break;
        case Slot::Reals:
            while (f.ok() && f.next_is_real()) f.real();
            break;
        case Slot::Fields: Named_Values(f); break;
        }
        if (!f.ok()) return false;
    }
    return true;
}

const Flag kSense = {"forward", "reversed", ""};

// Knots with their multiplicities; the number of control points they give a B-spline of
// that degree.
bool Knots(Fields& f, int64_t count, int64_t degree, int64_t& points)
{
    int64_t multiplicities = 0;
    // Each knot is a real followed by its integer multiplicity. If the real fails, its
    // multiplicity counts as 0 and the loop stops.
    for (int64_t k = 0; k < count && f.ok(); ++k) {
        int64_t multiplicity = 0;
        if (f.real()) f.integer(&multiplicity);
        multiplicities += multiplicity;
    }
    // For example, degree 3 with two knots of multiplicity 4 gives 8 - 3 + 1 = 6 control points. A
    // total of zero or fewer points fails, even when every value was read.
    points = multiplicities - degree + 1;
    return f.ok() && (points > 0 || f.fail("knot multiplicities that give control points"));
}

// B-spline data: "nullbs", or "nubs"/"nurbs" (weighted), degree, closure, knots and control
// points; a curve's points are locations, those of a curve in a surface's parameters pairs.
bool Bspline_Curve(Fields& f, bool planar)
{
    const std::string kind = f.next_word();
    // "nullbs" holds no data after its name.
    if (kind == "nullbs") return f.name(kind);
    if (kind != "nubs" && kind != "nurbs") return f.fail("'nullbs', 'nubs' or 'nurbs'");
    int64_t degree = 0, count = 0, points = 0;
    if (!f.name(kind) || !f.integer(&degree) || !f.enumeration(kClosure, "a closure") || !f.integer(&count) ||
        !Knots(f, count, degree, points))
        return false;
    for (int64_t p = 0; p < points && f.ok(); ++p) {
        // A 3D curve's control point is a location. A curve in a surface's parameters has a pair
        // of reals, the second read only when the first succeeded. "nurbs" adds a weight after
        // each point.
        if (!planar) f.vector(Kind::Location);
        else if (f.real()) f.real();
        if (kind == "nurbs") f.real();
    }
    return f.ok();
}

bool Bspline_Surface(Fields& f)
{
    const std::string kind = f.next_word();
    if (kind == "nullbs") return f.name(kind);
    if (kind != "nubs" && kind != "nurbs") return f.fail("'nullbs', 'nubs' or 'nurbs'");
    int64_t degree_u = 0, degree_v = 0, count_u = 0, count_v = 0, points_u = 0, points_v = 0;
    if (!f.name(kind) || !f.integer(&degree_u) || !f.integer(&degree_v)) return false;
    // Which directions are weighted.
    if (const std::string w = f.next_word(); w == "both" || w == "u" || w == "v") f.name(w);
    if (!f.enumeration(kClosure, "a closure") || !f.enumeration(kClosure, "a closure") ||
        !f.enumeration(kSingularity, "a singularity") || !f.enumeration(kSingularity, "a singularity") ||
        !f.integer(&count_u) || !f.integer(&count_v) || !Knots(f, count_u, degree_u, points_u) ||
        !Knots(f, count_v, degree_v, points_v))
        return false;
    // The surface's control points form a grid of points_u times points_v locations, each followed
    // by a weight for "nurbs".
    for (int64_t p = 0; p < points_u * points_v && f.ok(); ++p) {
        f.vector(Kind::Location);
        if (kind == "nurbs") f.real();
    }
    return f.real();  // the fit tolerance
}

// Discontinuities: runs of reals, each after its count.
bool Discontinuities(Fields& f, int runs)
{
    for (int r = 0; r < runs && f.ok(); ++r) {
        int64_t count = 0;
        if (!f.integer(&count)) return false;
        for (int64_t k = 0; k < count && f.ok(); ++k) f.real();
    }
    return f.ok();
}

// A reference is the name "ref" followed by an integer.
bool Reference(Fields& f) { return f.name("ref") && f.integer(); }

// The approximation level of a spline's data, from the version that writes it: only "full"
// (the B-spline follows) has a known layout.
bool Approximation(Fields& f)
{
    // Before kApproxLevelVersion no level is written, so nothing is read for it.
    return f.version() < kApproxLevelVersion || f.enumeration(kApproximation, "the approximation 'full'");
}

// A spline surface's data between its braces.
bool Spline_Surface_Data(Fields& f)
{
    const std::string kind = f.next_word();
    if (kind == "ref") return Reference(f);
    if (kind != "exactsur") return f.fail("'exactsur' or 'ref'");
    if (!f.name(kind) || !Approximation(f) || !Bspline_Surface(f)) return false;
    // Surfaces hold six runs of discontinuities from kDiscontinuityVersion on; curves hold three
    // (in Intcurve_Data).
    if (f.version() >= kDiscontinuityVersion && !Discontinuities(f, 6)) return false;
    if (f.version() > kDiscontinuityVersion)  // the safe ranges
        for (int b = 0; b < 4 && f.ok(); ++b) f.bound();
    return f.ok();
}

bool Surface_Of(Fields& f);

bool Spline_Surface(Fields& f)
{
    // The sense comes before the braces, and four parameter bounds follow the closing brace.
    if (!f.logical(kSense) || !f.brace(Kind::Open) || !Spline_Surface_Data(f) || !f.brace(Kind::Close)) return false;
    for (int b = 0; b < 4 && f.ok(); ++b) f.bound();
    return f.ok();
}

// A surface a curve lies on, by its kind's word: "null_surface", or a surface's kind and
// the data its record holds.
bool Surface_Of(Fields& f)
{
    const std::string kind = f.next_word();
    if (kind == "null_surface") return f.name(kind);
    if (kind == "spline") return f.name(kind) && Spline_Surface(f);
    // Other surfaces use the table layout of "<kind>-surface": "plane" uses "plane-surface".
    const auto found = Table_Layouts().find(kind + "-surface");
    if (kind.empty() || found == Table_Layouts().end()) return f.fail("a surface");
    return f.name(kind) && Table_Layout(f, found->second);
}

// An interpolated curve's data between its braces: only the exact curve of version 7.0 and
// earlier has a known layout.
bool Intcurve_Data(Fields& f)
{
    const std::string kind = f.next_word();
    if (kind == "ref") return Reference(f);
    if (kind != "exactcur") return f.fail("'exactcur' or 'ref'");
    // Versions past kCountedTextVersion fail here, before anything of the exact curve is read.
    if (f.version() > kCountedTextVersion) return f.fail("'exactcur' of a version whose layout is known");
    if (!f.name(kind) || !Approximation(f) || !Bspline_Curve(f, false) || !f.real()) return false;
    // An exact curve is read as two surfaces, then the curve's parameter curve on each, then two
    // bounds, and from kDiscontinuityVersion three discontinuity runs and two more bounds.
    if (!Surface_Of(f) || !Surface_Of(f) || !Bspline_Curve(f, true) || !Bspline_Curve(f, true)) return false;
    if (!f.bound() || !f.bound()) return false;
    if (f.version() >= kDiscontinuityVersion && (!Discontinuities(f, 3) || !f.bound() || !f.bound())) return false;
    return true;
}

bool Intcurve(Fields& f)
{
    return f.logical(kSense) && f.brace(Kind::Open) && Intcurve_Data(f) && f.brace(Kind::Close) && f.bound() &&
           f.bound();
}

// A curve in a surface's parameters: its own data (type 0) or another's (a pointer), then its
// offset in the parameters.
bool Pcurve(Fields& f)
{
    int64_t type = 0;
    if (!f.integer(&type)) return false;
    // A nonzero type holds no data of its own; the pointer to the other curve passes as the next
    // real is sought.
    if (type == 0) {
        if (!f.logical(kSense) || !f.brace(Kind::Open)) return false;
        const std::string kind = f.next_word();
        if (kind == "ref") {
            if (!Reference(f)) return false;
        } else if (kind == "exppc") {
            if (f.version() > kCountedTextVersion) return f.fail("'exppc' of a version whose layout is known");
            if (!f.name(kind) || !Bspline_Curve(f, true) || !f.real() || !Surface_Of(f)) return false;
        } else {
            return f.fail("'exppc' or 'ref'");
        }
        if (!f.brace(Kind::Close)) return false;
    }
    // Either way, two reals (the offset) end the record.
    return f.real() && f.real();
}

// Generic attributes: the actions on their owner's split, merge, transform and (from 6.0)
// copy, their name and the value of their kind.
enum class Attribute_Value { None, Integer, String };

bool Generic_Attribute(Fields& f, Attribute_Value value)
{
    if (!f.enumeration(kSplitAction, "a split action") || !f.enumeration(kMergeAction, "a merge action") ||
        !f.enumeration(kTransAction, "a transform action"))
        return false;
    // From kCopyActionVersion a fourth action, for copy, follows the other three.
    if (f.version() >= kCopyActionVersion && !f.enumeration(kCopyAction, "a copy action")) return false;
    // The attribute's name comes next; the value of its kind, if any, follows the name.
    if (!f.string()) return false;
    if (value == Attribute_Value::Integer) return f.integer();
    if (value == Attribute_Value::String) return f.string();
    return true;
}

// Gives the record's values the kinds of its layout; false with the reason when the record's
// layout is not known or its values do not fit it.
bool Type_Record(const Acis_Data& data, const Acis_Record& record, bool sat, std::vector<Acis_Token>& typed,
                 std::string& error)
{
    // Records with nested data have parser functions here instead of slot strings. A name in both
    // maps uses the table layout.
    static const std::map<std::string, std::function<bool(Fields&)>, std::less<>> coded = {
        {"spline-surface", Spline_Surface},
        {"intcurve-curve", Intcurve},
        {"pcurve", Pcurve},
        {"name_attrib-gen-attrib", [](Fields& f) { return Generic_Attribute(f, Attribute_Value::None); }},
        {"integer_attrib-name_attrib-gen-attrib", [](Fields& f) { return Generic_Attribute(f, Attribute_Value::Integer); }},
        {"string_attrib-name_attrib-gen-attrib", [](Fields& f) { return Generic_Attribute(f, Attribute_Value::String); }},
    };
    const auto table = Table_Layouts().find(record.name);
    const auto code = coded.find(record.name);
    if (table == Table_Layouts().end() && code == coded.end()) {
        error = "record '" + record.name + "' is not converted (its layout is not known)";
        return false;
    }
    Fields f(data, record, sat);
    // The attribute pointer, then from 7.0 the record's number.
    if (data.has_history_number()) f.integer();
    if (f.ok()) {
        // The layout's own result is not needed here: a failure is kept in the reader, and finish
        // reports it.
        if (table != Table_Layouts().end()) Table_Layout(f, table->second);
        else code->second(f);
    }
    // finish fails both on an earlier error and on values left over after the layout.
    if (!f.finish()) {
        error = f.error();
        return false;
    }
    // The typed tokens replace nothing here; the caller decides whether they take the record's
    // place.
    typed = std::move(f.typed());
    return true;
}

void Put_Bytes(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
// A one-byte tag followed by the value's bytes as they stand in memory: four bytes for an integer,
// eight for a real.
void Put_Int(std::string& out, uint8_t tag, int32_t v) { out += char(tag), Put_Bytes(out, &v, 4); }
void Put_Real(std::string& out, uint8_t tag, double v) { out += char(tag), Put_Bytes(out, &v, 8); }
void Put_Text(std::string& out, const std::string& s)
{
    // Strings shorter than 256 bytes take tag 0x07 and one length byte; those shorter than 65536
    // take 0x08 and two length bytes, low byte first; longer ones take a four-byte count with
    // 0x09. A 300-byte string begins 0x08, 0x2C, 0x01.
    if (s.size() < 256) {
        out += char(0x07), out += char(uint8_t(s.size()));
    } else if (s.size() < 65536) {
        out += char(0x08), out += char(uint8_t(s.size())), out += char(uint8_t(s.size() >> 8));
    } else {
        Put_Int(out, 0x09, int32_t(s.size()));
    }
    out += s;
}
// "plane-surface" as its parts: 0x0E "plane", 0x0D "surface".
void Put_Name(std::string& out, const std::string& name)
{
    // Every part but the last is written with 0x0E, the last with 0x0D, so a name without '-' is a
    // single 0x0D part.
    size_t start = 0;
    for (;;) {
        const size_t dash = name.find('-', start);
        const std::string part = name.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        out += char(dash == std::string::npos ? 0x0D : 0x0E), out += char(uint8_t(part.size())), out += part;
        if (dash == std::string::npos) return;
        start = dash + 1;
    }
}

std::string Now_Text()
{
    // The current time in UTC: abbreviated day and month, day padded with a space, then the time
    // and the year.
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &tm);
    return text;
}

std::string Number_Text(double v)
{
    char buffer[32];
    // to_chars gives the shortest text that reads back as the same double, so 0.1 is written
    // "0.1". The text is "0" only when the conversion reports an error.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The header of data whose version writes no strings: those a later version's would hold.
void Fill_Writer_Strings(Acis_Data& data)
{
    // Version 106 gives a modeller text ending "1.06": 106/100 = 1, 106%100/10 = 0, 106%10 = 6.
    // The product is left empty, and the date is the current time.
    data.product.clear();
    data.modeller = "ACIS " + std::to_string(data.version / 100) + "." + std::to_string(data.version % 100 / 10) +
                    std::to_string(data.version % 10);
    data.date = Now_Text();
    data.has_strings = true;
}

}  // namespace

bool Sat_To_Sab(std::string_view sat, std::string& sab, std::string& error)
{
    Acis_Data data;
    // Without an end marker the conversion fails.
    if (!Read_Sat(sat, data, error) || data.end_marker.empty()) return false;
    // Headers before kFileInfoVersion hold no strings and get writer strings; a header from that
    // version on without them is refused as damaged.
    if (!data.has_strings) {
        if (data.version >= kFileInfoVersion) {
            error = "damaged SAT header";
            return false;
        }
        Fill_Writer_Strings(data);
    }
    // Only markers that begin "End-of-" are accepted; any other marker is taken as a history
    // section.
    if (data.end_marker.rfind("End-of-", 0) != 0) {
        error = "the SAT data holds history (" + data.end_marker + ")";
        return false;
    }
    // Every record is typed before any byte is written, and the first failing record ends the
    // conversion with its message.
    for (Acis_Record& record : data.records) {
        std::vector<Acis_Token> typed;
        if (!Type_Record(data, record, true, typed, error)) return false;
        record.tokens = std::move(typed);
    }
    std::string out;
    // SAB of versions after 21800 starts as the ShapeManager's.
    out += data.version > 21800 ? "ASM BinaryFile4" : "ACIS BinaryFile";
    // The four header integers are written untagged, in the order they were read.
    for (int32_t v : {data.version, data.record_count, data.body_count, data.flags}) Put_Bytes(out, &v, 4);
    Put_Text(out, data.product);
    Put_Text(out, data.modeller);
    // Readers of SAB take the date as a date; files of some writers leave it empty.
    Put_Text(out, data.date.empty() ? Now_Text() : data.date);
    // Units and the two resolutions are written as tagged reals.
    for (double v : {data.units, data.resabs, data.resnor}) Put_Real(out, 0x06, v);
    for (const Acis_Record& record : data.records) {
        Put_Name(out, record.name);
        for (const Acis_Token& t : record.tokens) {
            switch (t.kind) {
            case Kind::Pointer: Put_Int(out, 0x0C, int32_t(t.integer)); break;
            case Kind::Integer: Put_Int(out, 0x04, int32_t(t.integer)); break;
            case Kind::Enum: Put_Int(out, 0x15, int32_t(t.integer)); break;
            case Kind::Real: Put_Real(out, 0x06, t.value[0]); break;
            case Kind::Location:
            case Kind::Direction:
                out += char(t.kind == Kind::Location ? 0x13 : 0x14);
                Put_Bytes(out, t.value, 24);
                break;
            case Kind::True: out += char(0x0A); break;
            case Kind::False: out += char(0x0B); break;
            case Kind::Text: Put_Text(out, t.text); break;
            case Kind::Word: Put_Name(out, t.text); break;
            case Kind::Open: out += char(0x0F); break;
            case Kind::Close: out += char(0x10); break;
            case Kind::Number: break;  // never typed so
            }
        }
        // 0x11 ends each record.
        out += char(0x11);
    }
    // The end marker is written as a name.
    Put_Name(out, data.end_marker);
    sab = std::move(out);
    return true;
}

bool Sab_To_Sat(std::string_view sab, std::string& sat, std::string& error)
{
    Acis_Data data;
    // The SAB input is typed record by record as it is written. On a failure, sat keeps its old
    // content, because the text is built in a local string.
    if (!Read_Sab(sab, data, error)) return false;
    std::string out;
    out += std::to_string(data.version) + ' ' + std::to_string(data.record_count) + ' ' +
           std::to_string(data.body_count) + ' ' + std::to_string(data.flags) + " \n";
    // Strings are counted "@12 text" from 7.0, "12 text" before; the earliest header holds none.
    const std::string at = data.version >= kCountedTextVersion ? "@" : "";
    // Headers before kFileInfoVersion have neither the string line nor the line of units and
    // resolutions.
    if (data.version >= kFileInfoVersion) {
        for (const std::string* s : {&data.product, &data.modeller, &data.date})
            out += at + std::to_string(s->size()) + ' ' + *s + ' ';
        out += '\n' + Number_Text(data.units) + ' ' + Number_Text(data.resabs) + ' ' + Number_Text(data.resnor) + " \n";
    }
    for (const Acis_Record& record : data.records) {
        std::vector<Acis_Token> typed;
        if (!Type_Record(data, record, false, typed, error)) return false;
        out += record.name;
        for (const Acis_Token& t : typed) {
            out += ' ';
            switch (t.kind) {
            case Kind::Pointer: out += '$' + std::to_string(t.integer); break;
            case Kind::Integer: out += std::to_string(t.integer); break;
            case Kind::Real:
            case Kind::Number: out += Number_Text(t.value[0]); break;
            case Kind::Location:
            case Kind::Direction:
                out += Number_Text(t.value[0]) + ' ' + Number_Text(t.value[1]) + ' ' + Number_Text(t.value[2]);
                break;
            case Kind::True:
            case Kind::False:
            case Kind::Enum:
            case Kind::Word: out += t.text; break;
            // A string is written with its count: "abc" becomes "@3 abc" from version 7.0 and "3
            // abc" before it.
            case Kind::Text: out += at + std::to_string(t.text.size()) + ' ' + t.text; break;
            case Kind::Open: out += '{'; break;
            case Kind::Close: out += '}'; break;
            }
        }
        // " #" ends each record's line.
        out += " #\n";
    }
    out += data.end_marker + " \n";
    sat = std::move(out);
    return true;
}

}  // namespace platform

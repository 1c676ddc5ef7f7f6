#include "db/acis_convert.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>
#include <sstream>

#include "db/acis_data.h"

namespace platform {

namespace {

// What one value of a record is: its kind and, for a flag, its two words (false, true).
struct Slot {
    enum Kind { Integer, Real, Location, Direction, Flag, Bound, Integers, Reals, Fields } kind = Integer;
    std::string word_false, word_true, alias_true;
    bool optional = false;
};

// The values of the records this conversion knows, after the attribute pointer (and the
// number of version 7.0 on); pointers and counted strings carry their own kind.
// A flag "forward/reversed" is false/true; "*i" and "*d" are any count of integers or reals;
// "R" is a parameter bound: "I" (infinite) or "F" and a real; "?" marks an optional slot;
// "*n" is a run of named values ("@4 stol 0.02"), reals or integers by their names.
// Values past the last slot (some versions write more) take their kinds as unknown records do.
const std::map<std::string, std::vector<Slot>, std::less<>>& Record_Slots()
{
    static const std::map<std::string, std::vector<Slot>, std::less<>> slots = [] {
        const std::pair<const char*, const char*> table[] = {
            {"asmheader", ""},
            {"body", ""},
            {"lump", ""},
            {"shell", ""},
            {"subshell", ""},
            {"wire", ""},
            {"loop", ""},
            {"face", "forward/reversed single/double ?out/in"},
            {"coedge", "forward/reversed *i"},
            {"edge", "*d forward/reversed"},
            {"vertex", "*i"},
            {"point", "L"},
            {"transform", "D D D D ?d ?no_rotate/rotate ?no_reflect/reflect ?no_shear/shear"},
            {"straight-curve", "L D R R"},
            {"ellipse-curve", "L D D d R R"},
            {"plane-surface", "L D D forward_v/reverse_v|reversed_v R R R R"},
            {"sphere-surface", "L d D D forward_v/reverse_v|reversed_v R R R R"},
            {"torus-surface", "L D d d D forward_v/reverse_v|reversed_v R R R R"},
            {"cone-surface", "L D D d R R d d *d forward/reversed R R R R"},
            {"persubent-acadSolidHistory-attrib", "*i"},
            {"color-adesk-attrib", "*i"},
            {"truecolor-adesk-attrib", "*i"},
            {"ref_vt-eye-attrib", ""},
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
                if (word[0] == '?') slot.optional = true, word.erase(0, 1);
                if (word == "i") slot.kind = Slot::Integer;
                else if (word == "d") slot.kind = Slot::Real;
                else if (word == "L") slot.kind = Slot::Location;
                else if (word == "D") slot.kind = Slot::Direction;
                else if (word == "R") slot.kind = Slot::Bound;
                else if (word == "*i") slot.kind = Slot::Integers;
                else if (word == "*d") slot.kind = Slot::Reals;
                else if (word == "*n") slot.kind = Slot::Fields;
                else {
                    slot.kind = Slot::Flag;
                    const size_t slash = word.find('/'), bar = word.find('|');
                    slot.word_false = word.substr(0, slash);
                    slot.word_true = word.substr(slash + 1, bar == std::string::npos ? std::string::npos : bar - slash - 1);
                    if (bar != std::string::npos) slot.alias_true = word.substr(bar + 1);
                }
                list.push_back(slot);
            }
        }
        return out;
    }();
    return slots;
}

bool Integral(double v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 2147483648.0; }

using Kind = Acis_Token::Kind;

bool Is_Value(Kind k) { return k != Kind::Pointer && k != Kind::Text && k != Kind::Open && k != Kind::Close; }

bool Repeats(const Slot& s) { return s.kind == Slot::Integers || s.kind == Slot::Reals || s.kind == Slot::Fields; }

// The words of logicals: the table's flags and those of other records' data, each with its value.
const std::map<std::string, bool, std::less<>>& Logical_Words()
{
    static const std::map<std::string, bool, std::less<>> words = [] {
        std::map<std::string, bool, std::less<>> out = {
            {"FALSE", false}, {"TRUE", true}, {"ISO", false}, {"UNKNOWN", true}, {"SKIN", false},
            {"PERPENDICULAR", true}, {"non_cross", false}, {"cross", true}, {"uncalibrated", false},
            {"calibrated", true}, {"concave", false}, {"convex", true}, {"rb_snapshot", false}, {"rb_envelope", true},
        };
        for (const auto& [name, slots] : Record_Slots())
            for (const Slot& s : slots)
                if (s.kind == Slot::Flag) {
                    out[s.word_false] = false, out[s.word_true] = true;
                    if (!s.alias_true.empty()) out[s.alias_true] = true;
                }
        return out;
    }();
    return words;
}

// Words of enumerations (a curve's or surface's closure, its singularity) with their numbers.
bool Enum_Word(std::string_view word, int64_t& number)
{
    static const std::pair<std::string_view, int64_t> words[] = {
        {"open", 0}, {"closed", 1}, {"periodic", 2}, {"full", 0}, {"none", 2}};
    for (const auto& [name, value] : words)
        if (word == name) return number = value, true;
    return false;
}

// Words naming the kind of a spline's data: SAB holds them as names.
bool Name_Word(std::string_view word)
{
    return word == "nubs" || word == "nurbs" || word == "nullbs" || word == "summary";
}

// The named values of a refinement that are reals (tolerances, sizes); the others count.
bool Real_Field(std::string_view name)
{
    for (std::string_view real : {"stol", "ntol", "dsil", "flatness", "pixarea", "hmax", "gridar"})
        if (name == real) return true;
    return false;
}

// Types in[i] as SAT and SAB agree without knowing the record: a number written whole is an
// integer, any other a real; "I" and "F" with its real are a bound; a logical's or an
// enumeration's word is that value; a word just after "{" names a subtype, as do the words of a
// spline's kind. False for any other word.
bool Type_Value(const Acis_Record& record, size_t& i, std::vector<Acis_Token>& typed, std::string& error)
{
    const std::vector<Acis_Token>& in = record.tokens;
    const Acis_Token& v = in[i];
    Acis_Token t;
    if (v.kind == Kind::Number) {
        if (v.whole && Integral(v.value[0])) t.kind = Kind::Integer, t.integer = int64_t(v.value[0]);
        else t.kind = Kind::Real, t.value[0] = v.value[0];
    } else if (v.text == "I") {
        t.kind = Kind::False;
    } else if (v.text == "F" && i + 1 < in.size() && in[i + 1].kind == Kind::Number) {
        t.kind = Kind::True;
        typed.push_back(t);
        t.kind = Kind::Real, t.value[0] = in[++i].value[0];
    } else if (const auto word = Logical_Words().find(v.text); word != Logical_Words().end()) {
        t.kind = word->second ? Kind::True : Kind::False;
    } else if (Enum_Word(v.text, t.integer)) {
        t.kind = Kind::Enum;
    } else if ((i > 0 && in[i - 1].kind == Kind::Open) || Name_Word(v.text)) {
        t = v;
    } else {
        error = "record '" + record.name + "' is not converted ('" + v.text + "' is a word of no known kind)";
        return false;
    }
    typed.push_back(t);
    ++i;
    return true;
}

// Gives the SAT record's numbers and words their kinds: those of the table where it knows the
// record, else those SAT and SAB share. False when they do not fit.
bool Type_Record(const Acis_Data& data, Acis_Record& record, std::string& error)
{
    static const std::vector<Slot> unknown;
    const auto found = Record_Slots().find(record.name);
    const std::vector<Slot>& slots = found == Record_Slots().end() ? unknown : found->second;
    std::vector<Acis_Token> typed;
    size_t next = 0;  // slot
    auto fail = [&] {
        error = "record '" + record.name + "' does not hold the values it should";
        return false;
    };
    const std::vector<Acis_Token>& in = record.tokens;
    size_t i = 0;
    // The attribute pointer, then from 7.0 the record's number.
    if (in.empty() || in[0].kind != Kind::Pointer) return fail();
    typed.push_back(in[i++]);
    if (data.has_history_number()) {
        if (i >= in.size() || in[i].kind != Kind::Number || !Integral(in[i].value[0])) return fail();
        Acis_Token t;
        t.kind = Kind::Integer, t.integer = int64_t(in[i++].value[0]);
        typed.push_back(t);
    }
    auto number = [&](size_t at) { return at < in.size() && in[at].kind == Kind::Number; };
    std::string_view name;  // the last string: in a run of named values, the next value's name
    while (i < in.size()) {
        if (!Is_Value(in[i].kind)) {
            if (in[i].kind == Kind::Text) name = in[i].text;
            typed.push_back(in[i++]);
            continue;
        }
        if (next == slots.size()) {
            if (!Type_Value(record, i, typed, error)) return false;
            continue;
        }
        bool placed = false;
        while (!placed && next < slots.size()) {
            const Slot& s = slots[next];
            Acis_Token t;
            switch (s.kind) {
            case Slot::Integer:
            case Slot::Integers:
                if (number(i) && Integral(in[i].value[0])) {
                    t.kind = Kind::Integer, t.integer = int64_t(in[i++].value[0]);
                    placed = true;
                }
                break;
            case Slot::Real:
            case Slot::Reals:
                if (number(i)) {
                    t.kind = Kind::Real, t.value[0] = in[i++].value[0];
                    placed = true;
                }
                break;
            case Slot::Fields:
                if (number(i)) {
                    if (Real_Field(name) || !Integral(in[i].value[0])) t.kind = Kind::Real, t.value[0] = in[i].value[0];
                    else t.kind = Kind::Integer, t.integer = int64_t(in[i].value[0]);
                    ++i, placed = true;
                }
                break;
            case Slot::Location:
            case Slot::Direction:
                if (number(i) && number(i + 1) && number(i + 2)) {
                    t.kind = s.kind == Slot::Location ? Kind::Location : Kind::Direction;
                    for (int k = 0; k < 3; ++k) t.value[k] = in[i++].value[0];
                    placed = true;
                }
                break;
            case Slot::Flag:
                if (in[i].kind == Kind::Word &&
                    (in[i].text == s.word_false || in[i].text == s.word_true || in[i].text == s.alias_true)) {
                    t.kind = in[i].text == s.word_false ? Kind::False : Kind::True;
                    ++i;
                    placed = true;
                }
                break;
            case Slot::Bound:
                if (in[i].kind == Kind::Word && in[i].text == "I") {
                    t.kind = Kind::False, ++i, placed = true;
                } else if (in[i].kind == Kind::Word && in[i].text == "F" && number(i + 1)) {
                    t.kind = Kind::True;
                    typed.push_back(t);
                    t.kind = Kind::Real, t.value[0] = in[i + 1].value[0];
                    i += 2, placed = true;
                }
                break;
            }
            if (placed) typed.push_back(t);
            // A repeated slot stays for the next value; any other slot is used up, or skipped
            // when it may be absent.
            if (placed ? !Repeats(s) : (Repeats(s) || s.optional)) ++next;
            else if (!placed) return fail();
        }
        // Unplaced, every slot left may be absent: the value is one past them.
    }
    for (; next < slots.size(); ++next)
        if (!slots[next].optional && !Repeats(slots[next])) return fail();
    record.tokens = std::move(typed);
    return true;
}

void Put_Bytes(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
void Put_Int(std::string& out, uint8_t tag, int32_t v) { out += char(tag), Put_Bytes(out, &v, 4); }
void Put_Real(std::string& out, uint8_t tag, double v) { out += char(tag), Put_Bytes(out, &v, 8); }
void Put_Text(std::string& out, const std::string& s)
{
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
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The words of the flags of a SAB record, in the order of its values; false when a flag or
// an enumeration cannot be named.
bool Name_Flags(const Acis_Data& data, const Acis_Record& record, std::vector<std::string>& words, std::string& error)
{
    const auto found = Record_Slots().find(record.name);
    size_t next = 0, values = 0;
    const size_t skip = data.has_history_number() ? 1 : 0;  // the record's number
    for (const Acis_Token& t : record.tokens) {
        if (t.kind == Kind::Enum) {
            error = "record '" + record.name + "' holds an enumeration";
            return false;
        }
        if (!Is_Value(t.kind) || t.kind == Kind::Word || values++ < skip) continue;
        static const std::vector<Slot> unknown;
        const std::vector<Slot>& slots = found == Record_Slots().end() ? unknown : found->second;
        const bool flag = t.kind == Kind::True || t.kind == Kind::False;
        // The slot this value fills: flags and bounds take booleans, the others numbers.
        for (; next < slots.size(); ++next) {
            const Slot& s = slots[next];
            const bool takes_flag = s.kind == Slot::Flag || s.kind == Slot::Bound;
            if (flag == takes_flag) break;
            if (Repeats(s) || s.optional) continue;
            if (!flag && slots[next].kind == Slot::Bound) break;  // the real of "F"
            error = "record '" + record.name + "' does not hold the values it should";
            return false;
        }
        // Past the slots numbers stand for themselves; a logical has no word to name it.
        if (next == slots.size()) {
            if (!flag) continue;
            error = "record '" + record.name + "' holds a logical of no known name";
            return false;
        }
        const Slot& s = slots[next];
        if (s.kind == Slot::Flag) {
            words.push_back(t.kind == Kind::True ? s.word_true : s.word_false);
            ++next;
        } else if (s.kind == Slot::Bound) {
            if (t.kind == Kind::True) words.push_back("F");  // its real follows
            else if (t.kind == Kind::False) words.push_back("I"), ++next;
            else ++next;
        } else if (!Repeats(s)) {
            ++next;
        }
    }
    return true;
}

}  // namespace

bool Sat_To_Sab(std::string_view sat, std::string& sab, std::string& error)
{
    Acis_Data data;
    if (!Read_Sat(sat, data, error) || data.end_marker.empty()) return false;
    if (!data.has_strings) {
        error = "damaged SAT header";
        return false;
    }
    if (data.end_marker.rfind("End-of-", 0) != 0) {
        error = "the SAT data holds history (" + data.end_marker + ")";
        return false;
    }
    for (Acis_Record& record : data.records)
        if (!Type_Record(data, record, error)) return false;
    std::string out;
    const bool asm_file = data.end_marker == "End-of-ASM-data";
    out += asm_file ? "ASM BinaryFile4" : "ACIS BinaryFile";
    for (int32_t v : {data.version, data.record_count, data.body_count, data.flags}) Put_Bytes(out, &v, 4);
    Put_Text(out, data.product);
    Put_Text(out, data.modeller);
    // Readers of SAB take the date as a date; files of some writers leave it empty.
    Put_Text(out, data.date.empty() ? Now_Text() : data.date);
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
            case Kind::Number: break;  // typed above
            }
        }
        out += char(0x11);
    }
    Put_Name(out, data.end_marker);
    sab = std::move(out);
    return true;
}

bool Sab_To_Sat(std::string_view sab, std::string& sat, std::string& error)
{
    Acis_Data data;
    if (!Read_Sab(sab, data, error)) return false;
    std::string out;
    out += std::to_string(data.version) + ' ' + std::to_string(data.record_count) + ' ' +
           std::to_string(data.body_count) + ' ' + std::to_string(data.flags) + " \n";
    const std::string at = data.version >= 700 ? "@" : "";
    for (const std::string* s : {&data.product, &data.modeller, &data.date}) out += at + std::to_string(s->size()) + ' ' + *s + ' ';
    out += '\n' + Number_Text(data.units) + ' ' + Number_Text(data.resabs) + ' ' + Number_Text(data.resnor) + " \n";
    for (const Acis_Record& record : data.records) {
        std::vector<std::string> words;
        if (!Name_Flags(data, record, words, error)) return false;
        size_t word = 0;
        out += record.name;
        for (const Acis_Token& t : record.tokens) {
            out += ' ';
            switch (t.kind) {
            case Kind::Pointer: out += '$' + std::to_string(t.integer); break;
            case Kind::Integer:
            case Kind::Enum: out += std::to_string(t.integer); break;
            case Kind::Real:
            case Kind::Number: out += Number_Text(t.value[0]); break;
            case Kind::Location:
            case Kind::Direction:
                out += Number_Text(t.value[0]) + ' ' + Number_Text(t.value[1]) + ' ' + Number_Text(t.value[2]);
                break;
            case Kind::True:
            case Kind::False: out += word < words.size() ? words[word++] : std::string("?"); break;
            case Kind::Text: out += '@' + std::to_string(t.text.size()) + ' ' + t.text; break;
            case Kind::Word: out += t.text; break;
            case Kind::Open: out += '{'; break;
            case Kind::Close: out += '}'; break;
            }
        }
        out += " #\n";
    }
    out += data.end_marker + " \n";
    sat = std::move(out);
    return true;
}

}  // namespace platform

#include "db/acis_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr std::string_view kAcisMagic = "ACIS BinaryFile";
constexpr std::string_view kAsmMagic = "ASM BinaryFile4";

bool Is_End_Marker(std::string_view name)
{
    return name.rfind("End-of-", 0) == 0 || name.rfind("Begin-of-", 0) == 0;
}

std::vector<double> Numbers_Of(std::string_view line)
{
    std::vector<double> numbers;
    Sat_Scanner scan(line);
    while (!scan.done()) {
        double value = 0.0;
        if (!Sat_Number(scan.word(), value)) break;
        numbers.push_back(value);
    }
    return numbers;
}

// Little-endian values of SAB bytes.
class Sab_Reader {
public:
    explicit Sab_Reader(std::string_view bytes) : mBytes(bytes) {}
    bool more() const { return mAt < mBytes.size(); }
    bool byte(uint8_t& b) { return take(&b, 1); }
    bool int32(int32_t& v) { return take(&v, 4); }
    bool real(double& v) { return take(&v, 8); }
    bool text(size_t count, std::string& s)
    {
        if (mAt + count > mBytes.size()) return false;
        s.assign(mBytes.substr(mAt, count));
        mAt += count;
        return true;
    }
    void skip(size_t count) { mAt += count; }
    bool tagged_text(std::string& s)
    {
        uint8_t tag = 0, count = 0;
        return byte(tag) && tag == 0x07 && byte(count) && text(count, s);
    }
    bool tagged_real(double& v)
    {
        uint8_t tag = 0;
        return byte(tag) && tag == 0x06 && real(v);
    }

private:
    bool take(void* out, size_t count)
    {
        if (mAt + count > mBytes.size()) return false;
        std::memcpy(out, mBytes.data() + mAt, count);
        mAt += count;
        return true;
    }
    std::string_view mBytes;
    size_t mAt = 0;
};

}  // namespace

bool Sat_Scanner::done() { return skip_blanks(), mAt >= mText.size(); }

std::string_view Sat_Scanner::word()
{
    skip_blanks();
    const size_t start = mAt;
    if (mAt < mText.size() && (mText[mAt] == '#' || mText[mAt] == '{' || mText[mAt] == '}')) return mText.substr(mAt++, 1);
    while (mAt < mText.size() && !std::isspace(static_cast<unsigned char>(mText[mAt])) && mText[mAt] != '#') ++mAt;
    return mText.substr(start, mAt - start);
}

std::string_view Sat_Scanner::peek()
{
    const size_t at = mAt;
    const std::string_view next = word();
    mAt = at;
    return next;
}

bool Sat_Scanner::counted(size_t count, std::string& text)
{
    if (mAt < mText.size() && mText[mAt] == ' ') ++mAt;
    if (mAt + count > mText.size()) return false;
    text.assign(mText.substr(mAt, count));
    mAt += count;
    return true;
}

std::string_view Sat_Scanner::line()
{
    const size_t end = std::min(mText.find('\n', mAt), mText.size());
    const std::string_view rest = mText.substr(mAt, end - mAt);
    mAt = std::min(end + 1, mText.size());
    return rest;
}

void Sat_Scanner::skip_blanks()
{
    while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt]))) ++mAt;
}

bool Sat_Number(std::string_view text, double& value)
{
    if (text.empty()) return false;
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(value);
}

bool Count_Of(std::string_view word, size_t& count)
{
    if (!word.empty() && word[0] == '@') word.remove_prefix(1);
    if (word.empty() || word.size() > 9) return false;
    count = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + size_t(c - '0');
    }
    return true;
}

bool Is_Sab(std::string_view bytes)
{
    return bytes.substr(0, kAcisMagic.size()) == kAcisMagic || bytes.substr(0, kAsmMagic.size()) == kAsmMagic;
}

bool Read_Sat(std::string_view sat, Acis_Data& data, std::string& error)
{
    data = Acis_Data();
    Sat_Scanner scan(sat);
    const std::vector<double> head = Numbers_Of(scan.line());
    if (head.size() < 4) {
        error = "no SAT header";
        return false;
    }
    data.version = int32_t(head[0]), data.record_count = int32_t(head[1]);
    data.body_count = int32_t(head[2]), data.flags = int32_t(head[3]);
    // Then the writer's strings and the units; data cut down to its records lacks them.
    const size_t strings = scan.position();
    data.has_strings = true;
    for (std::string* s : {&data.product, &data.modeller, &data.date}) {
        size_t count = 0;
        if (!Count_Of(scan.word(), count) || !scan.counted(count, *s)) {
            data.product.clear(), data.modeller.clear(), data.date.clear();
            data.has_strings = false;
            scan.rewind(strings);
            break;
        }
    }
    if (data.has_strings) scan.line();
    const size_t units_line = scan.position();
    const std::vector<double> units = Numbers_Of(scan.line());
    if (units.empty()) scan.rewind(units_line);
    if (units.size() >= 1) data.units = units[0];
    if (units.size() >= 2) data.resabs = units[1];
    if (units.size() >= 3) data.resnor = units[2];
    data.end_marker.clear();
    while (!scan.done()) {
        std::string_view name = scan.word();
        // Records may carry their number ("-12 face ...").
        if (name.size() > 1 && name[0] == '-' && std::isdigit(static_cast<unsigned char>(name[1]))) name = scan.word();
        if (Is_End_Marker(name)) {
            data.end_marker = std::string(name);
            return true;
        }
        Acis_Record record;
        record.name = std::string(name);
        const size_t values = scan.position();
        for (;;) {
            if (scan.done()) {
                error = "record '" + record.name + "' is cut short";
                return !data.records.empty();
            }
            const size_t before = scan.position();
            const std::string_view w = scan.word();
            if (w == "#") {
                record.text.assign(sat.substr(values, before - values));
                break;
            }
            Acis_Token t;
            size_t count = 0;
            if (w == "{") t.kind = Acis_Token::Kind::Open;
            else if (w == "}") t.kind = Acis_Token::Kind::Close;
            else if (w.size() > 1 && w[0] == '$') {
                double v = 0.0;
                if (!Sat_Number(w.substr(1), v)) {
                    error = "bad pointer '" + std::string(w) + "'";
                    return false;
                }
                t.kind = Acis_Token::Kind::Pointer, t.integer = int64_t(v);
            } else if (w.size() > 1 && w[0] == '@' && Count_Of(w, count)) {
                t.kind = Acis_Token::Kind::Text;
                if (!scan.counted(count, t.text)) {
                    error = "string cut short in '" + record.name + "'";
                    return false;
                }
            } else if (Sat_Number(w, t.value[0])) {
                t.kind = Acis_Token::Kind::Number;
            } else {
                t.kind = Acis_Token::Kind::Word, t.text = std::string(w);
            }
            record.tokens.push_back(std::move(t));
        }
        data.records.push_back(std::move(record));
    }
    // Drawing files of some writers leave the end marker out after the last record.
    data.end_marker = "End-of-ACIS-data";
    return true;
}

bool Sat_Header_Checks(std::string_view sat)
{
    Acis_Data data;
    std::string error;
    Read_Sat(sat.substr(0, sat.find('#')), data, error);
    return data.version != 0 && (data.has_strings || data.version < 200);
}

bool Read_Sab(std::string_view sab, Acis_Data& data, std::string& error)
{
    data = Acis_Data();
    if (!Is_Sab(sab)) {
        error = "not SAB";
        return false;
    }
    data.asm_binary = sab.substr(0, kAsmMagic.size()) == kAsmMagic;
    Sab_Reader in(sab);
    in.skip(kAcisMagic.size());
    if (!in.int32(data.version) || !in.int32(data.record_count) || !in.int32(data.body_count) || !in.int32(data.flags) ||
        !in.tagged_text(data.product) || !in.tagged_text(data.modeller) || !in.tagged_text(data.date) ||
        !in.tagged_real(data.units) || !in.tagged_real(data.resabs) || !in.tagged_real(data.resnor)) {
        error = "damaged SAB header";
        return false;
    }
    data.has_strings = true;
    data.end_marker.clear();
    Acis_Record record;
    std::string name;  // parts of a name so far ("plane-")
    bool named = false;
    while (in.more()) {
        uint8_t tag = 0;
        in.byte(tag);
        Acis_Token t;
        bool ok = true, token = true;
        int32_t i32 = 0;
        uint8_t u8 = 0;
        switch (tag) {
        case 0x0E:
        case 0x0D: {
            std::string part;
            ok = in.byte(u8) && in.text(u8, part);
            name += part;
            token = false;
            if (tag == 0x0E) {
                name += '-';
                break;
            }
            if (!named) {
                if (Is_End_Marker(name)) {
                    data.end_marker = name;
                    return true;
                }
                record.name = name, named = true;
            } else {
                t.kind = Acis_Token::Kind::Word, t.text = name, token = true;
            }
            name.clear();
            break;
        }
        case 0x02: ok = in.byte(u8), t.kind = Acis_Token::Kind::Integer, t.integer = u8; break;
        case 0x03: {
            std::string two;
            ok = in.text(2, two), t.kind = Acis_Token::Kind::Integer;
            if (ok) t.integer = int16_t(uint16_t(uint8_t(two[0])) | uint16_t(uint8_t(two[1])) << 8);
            break;
        }
        case 0x04: ok = in.int32(i32), t.kind = Acis_Token::Kind::Integer, t.integer = i32; break;
        case 0x0C: ok = in.int32(i32), t.kind = Acis_Token::Kind::Pointer, t.integer = i32; break;
        case 0x15: ok = in.int32(i32), t.kind = Acis_Token::Kind::Enum, t.integer = i32; break;
        case 0x06:
        case 0x17: ok = in.real(t.value[0]), t.kind = Acis_Token::Kind::Real; break;
        case 0x13:
        case 0x14:
            t.kind = tag == 0x13 ? Acis_Token::Kind::Location : Acis_Token::Kind::Direction;
            ok = in.real(t.value[0]) && in.real(t.value[1]) && in.real(t.value[2]);
            break;
        case 0x07: ok = in.byte(u8) && in.text(u8, t.text), t.kind = Acis_Token::Kind::Text; break;
        case 0x08: {
            std::string two;
            ok = in.text(2, two) && in.text(size_t(uint8_t(two[0])) | size_t(uint8_t(two[1])) << 8, t.text);
            t.kind = Acis_Token::Kind::Text;
            break;
        }
        case 0x09:
        case 0x12: ok = in.int32(i32) && i32 >= 0 && in.text(size_t(i32), t.text), t.kind = Acis_Token::Kind::Text; break;
        case 0x0A: t.kind = Acis_Token::Kind::True; break;
        case 0x0B: t.kind = Acis_Token::Kind::False; break;
        case 0x0F: t.kind = Acis_Token::Kind::Open; break;
        case 0x10: t.kind = Acis_Token::Kind::Close; break;
        case 0x11:
            token = false;
            if (!named) {
                error = "a SAB record without a name";
                return false;
            }
            data.records.push_back(std::move(record));
            record = Acis_Record();
            named = false;
            break;
        default:
            error = "unknown SAB tag " + std::to_string(int(tag)) + " in '" + record.name + "'";
            return false;
        }
        if (!ok || (token && !named)) {
            error = ok ? "a SAB value outside a record" : "SAB data cut short in '" + record.name + "'";
            return false;
        }
        if (token) record.tokens.push_back(std::move(t));
    }
    error = "no end of the SAB data";
    return false;
}

}  // namespace platform

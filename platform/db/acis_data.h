// Modeller (ACIS) data of solids, regions, bodies and surfaces: the records of SAT text and of
// SAB bytes read into one form. Both encodings hold the same records; SAT leaves the kind of a
// number or word to the record, SAB tags each value.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Acis_Token {
    enum class Kind : uint8_t {
        Pointer,    // $n
        Integer,
        Real,
        Location,   // three reals (SAB tag 0x13)
        Direction,  // three reals (SAB tag 0x14)
        True,       // SAB 0x0A: reversed, double, in, rotate, "F" (a finite bound)...
        False,      // SAB 0x0B: forward, single, out, no_rotate, "I" (an infinite bound)...
        Enum,       // SAB 0x15
        Text,       // @n text in SAT, a counted string in SAB
        Number,     // SAT only: a number whose kind the record decides
        Word,       // a word: in SAT whatever the record makes it; in SAB a name (a subtype's, "nubs")
        Open,       // {
        Close,      // }
    };
    Kind kind = Kind::Number;
    int64_t integer = 0;  // Pointer, Integer, Enum
    double value[3] = {0, 0, 0};  // Real (value[0]), Location, Direction, Number
    std::string text;  // Text, Word; typed, the SAT word of a logical or an enumeration
};

struct Acis_Record {
    std::string name;  // "body", "plane-surface", ...
    std::vector<Acis_Token> tokens;
    std::string text;  // SAT only: the values as written, between the name and "#"
};

struct Acis_Data {
    int32_t version = 0;
    int32_t record_count = 0, body_count = 0, flags = 0;
    std::string product, modeller, date;
    bool has_strings = false;  // the header holds its three strings
    double units = 1.0, resabs = 1e-6, resnor = 1e-10;
    std::vector<Acis_Record> records;
    std::string end_marker = "End-of-ACIS-data";
    bool asm_binary = false;  // SAB of the ShapeManager ("ASM BinaryFile4")

    // Records start with their attribute pointer; from version 7.0 an integer follows it.
    bool has_history_number() const { return version >= 700; }
};

// The words and counted strings of SAT text, one after the other.
class Sat_Scanner {
public:
    explicit Sat_Scanner(std::string_view text) : mText(text) {}

    bool done();
    // The next word; '#', '{' and '}' stand alone.
    std::string_view word();
    // The next word, left to be read.
    std::string_view peek();
    // After a count: one blank, then that many characters.
    bool counted(size_t count, std::string& text);
    size_t position() const { return mAt; }
    void rewind(size_t at) { mAt = at; }
    // The rest of the current line; the next read starts on the next line.
    std::string_view line();

private:
    void skip_blanks();
    std::string_view mText;
    size_t mAt = 0;
};

// A number of SAT text ("3", "-1.5e-06"); false for any other word.
bool Sat_Number(std::string_view text, double& value);
// The count of a counted string: "@12" or, before version 7.0, "12".
bool Count_Of(std::string_view word, size_t& count);

// SAT text (lines as the drawing file holds them once unscrambled). False with the reason
// when it is not SAT; records cut short read as far as they go (the reason set, end_marker
// left empty). Text that ends after a whole record ends as "End-of-ACIS-data" would.
bool Read_Sat(std::string_view sat, Acis_Data& data, std::string& error);
// True when the SAT text starts with a whole header: its numbers and, from version 2.0, the
// writer's strings (the earliest versions write none).
bool Sat_Header_Checks(std::string_view sat);
// SAB bytes.
bool Read_Sab(std::string_view sab, Acis_Data& data, std::string& error);
// True when the bytes start as SAB does.
bool Is_Sab(std::string_view bytes);

}  // namespace platform

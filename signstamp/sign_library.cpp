#include "signstamp/sign_library.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "core/checked_file_writer.h"
#include "core/file_lock.h"
#include "core/file_operations.h"
#include "core/file_stream.h"
#include "core/head_lines.h"
#include "core/record_count.h"
#include "core/text_tokens.h"
#include "core/unreadable_file.h"
#include "core/version_stamp.h"
#include "ed/command_line.h"
#include "ed/host_window.h"
#include "mfc/afxwin.h"
#include "core/library_merge.h"
#include "signstamp/dlg_stamp_values.h"
#include "signstamp/library_records.h"

Sign_Library g_Sign_Library;
int32_t g_Sign_Lib_Generation = 0;

namespace {

constexpr int32_t Code_Multiplier = 389;
constexpr int32_t Code_Addend = 1609343;

// Reads a count and checks it against 0..limit.
bool Read_Count(std::istream& in, int32_t limit, int32_t& count)
{
    count = -1;
    return Read_Token_Int(in, count) && Record_Count(count, limit).Fits();
}

bool Skip_Stamp(std::istream& in)
{
    int32_t stamp = 0;
    return Read_Token_Int(in, stamp) && Is_Version_Stamp(stamp);
}

bool Is_Size(double value) { return std::isfinite(value) && value > 0.0; }

}  // namespace

int32_t Encode_Auth_Code(int32_t code)
{
    if (code == 0)
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(code) * Code_Multiplier + Code_Addend);
}

int32_t Decode_Auth_Code(int32_t value)
{
    if (value == 0)
        return 0;
    return static_cast<int32_t>((static_cast<int64_t>(value) - Code_Addend) / Code_Multiplier);
}

// ---- MyShape ----

bool MyShape::Read(std::istream& in)
{
    Xs.clear();
    Ys.clear();
    int32_t count = 0;
    if (!Skip_Stamp(in) || !Read_Token_Int(in, Kind) || (Kind != 0 && Kind != 1) ||
        !Read_Count(in, Sign_Library::Max_Vertices, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0;
        if (!Read_Token_Real(in, x) || !Read_Token_Real(in, y) || !std::isfinite(x) || !std::isfinite(y))
            return false;
        Xs.push_back(x);
        Ys.push_back(y);
    }
    return true;
}

void MyShape::Write(std::ostream& out) const
{
    Write_Int_Line(out, Program_Version_Stamp);
    Write_Int_Line(out, Kind);
    const size_t count = std::min(Xs.size(), Ys.size());
    Write_Int_Line(out, static_cast<int64_t>(count));
    for (size_t i = 0; i < count; ++i)
        out << Xs[i] << "   " << Ys[i] << '\n';
}

// ---- KV_Sign ----

bool KV_Sign::Read(std::istream& in)
{
    Clear_Shapes();
    int32_t count = 0;
    if (!Skip_Stamp(in) || !Read_Count(in, Sign_Library::Max_Shapes, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        auto shape = std::make_unique<MyShape>();
        if (!shape->Read(in))
            return false;
        Shapes.push_back(std::move(shape));
    }
    if (!Read_Token_Real(in, Width) || !Read_Token_Real(in, Height) || !Read_Token_Int(in, Person_No) ||
        !Read_Token_Escaped(in, Name) || !Read_Token_Int(in, Code))
        return false;
    const int32_t encoded = Code;
    Code = Decode_Auth_Code(Code);
    for (int32_t& reserved : Reserved)
        if (!Read_Token_Int(in, reserved))
            return false;
    // Only values the fields can hold: a value out of place is another field's.
    return Read_Token_Int(in, Enabled) && (Enabled == 0 || Enabled == 1) && Is_Size(Width) && Is_Size(Height) &&
           Code >= 0 && Code <= Max_Auth_Code && Encode_Auth_Code(Code) == encoded;
}

void KV_Sign::Write(std::ostream& out) const
{
    Write_Int_Line(out, Program_Version_Stamp);
    Write_Int_Line(out, static_cast<int64_t>(Shapes.size()));
    for (const auto& shape : Shapes)
        shape->Write(out);
    Write_Real_Line(out, Width);
    Write_Real_Line(out, Height);
    Write_Int_Line(out, Person_No);
    Write_Escaped_Line(out, Name);
    Write_Int_Line(out, Encode_Auth_Code(Code));
    for (int32_t reserved : Reserved)
        Write_Int_Line(out, reserved);
    Write_Int_Line(out, Enabled);
}

void KV_Sign::To_Loops(ZcArray<int32_t>& counts, ZcGePoint3dArray& points) const
{
    counts.removeAll();
    points.removeAll();
    for (const auto& shape : Shapes) {
        const size_t n = std::min(shape->Xs.size(), shape->Ys.size());
        if (n == 0)
            continue;
        counts.append(shape->Kind == 1 ? static_cast<int32_t>(n) : -static_cast<int32_t>(n));
        for (size_t i = 0; i < n; ++i)
            points.append(ZcGePoint3d(shape->Xs[i], shape->Ys[i], 0.0));
    }
}

// ---- Sign_Library ----

namespace {

const Library_Limit Sign_Limit{L"签名库", L"签名", Sign_Library::Max_Signatures};

// True when the next token is a version stamp (a record begins there) or nothing is left; the
// stream stays where it was.
bool Record_Or_End_Follows(std::istream& in)
{
    const std::streampos at = in.tellg();
    int32_t stamp = 0;
    const bool follows = Only_White_Space_Left(in) || (Read_Token_Int(in, stamp) && Is_Version_Stamp(stamp));
    in.clear();
    in.seekg(at);
    return follows;
}

// Whether a signature that reads whole, followed by another record or the end, begins at `at`;
// the stream is left at `at`.
bool Sign_Starts(std::istream& in, std::streampos at)
{
    in.clear();
    in.seekg(at);
    KV_Sign sign;
    const bool starts = sign.Read(in) && Record_Or_End_Follows(in);
    in.clear();
    in.seekg(at);
    return starts;
}

// The most lines too many a record is looked at for.
constexpr int Lines_Too_Many = 8;

// Whether a record that read whole up to the stream's place ends inside itself: no record or end
// follows, but a few values on a whole signature begins, or only numbers are left up to the end
// (it holds lines too many and its values are shifted). Anything else there is the damage of
// what follows. The stream stays where it was.
bool Sign_Ends_Inside(std::istream& in)
{
    const std::streampos end = in.tellg();
    bool inside = false;
    if (!Record_Or_End_Follows(in)) {
        in.clear();
        in.seekg(end);
        double number = 0.0;
        for (int i = 0; !inside && i < Lines_Too_Many && Read_Token_Real(in, number); ++i) {
            const std::streampos next = in.tellg();
            inside = Only_White_Space_Left(in) || Sign_Starts(in, next);
            in.clear();
            in.seekg(next);
        }
    }
    in.clear();
    in.seekg(end);
    return inside;
}

// Past a damaged record begun at `from`: the first line after it on which a signature begins
// that reads whole and is followed by another one or the end. False when there is none.
bool Read_Next_Whole_Sign(const std::string& values, std::istream& in, std::streampos from, KV_Sign& sign)
{
    for (size_t line = values.find('\n', static_cast<size_t>(from)); line != std::string::npos;
         line = values.find('\n', line + 1)) {
        if (Sign_Starts(in, static_cast<std::streamoff>(line + 1)))
            return sign.Read(in);
    }
    return false;
}

// The head of a signature library: version stamp, header and count, each on a line of its own.
struct Sign_Head {
    int32_t stamp = 0;
    bool header_read = false;
    int32_t header = 0;
    Record_Count count{-1, Sign_Library::Max_Signatures};
    bool whole = false;  // all three lines there
};

// Reads the head and leaves the stream where the records begin. That is after three lines,
// unless a whole signature begins on one of them (lines of the head are missing): of the lines
// before it, one with a version stamp is the version, the header and the count follow in their
// order, and a lone one of them is the count when it can be one.
Sign_Head Read_Head(const std::string& values, std::istream& in)
{
    size_t starts[4] = {0, 0, 0, 0};
    for (int line = 1; line < 4; ++line) {
        const size_t end = values.find('\n', starts[line - 1]);
        starts[line] = end == std::string::npos ? values.size() : end + 1;
    }
    int lines = 3;
    if (!Sign_Starts(in, static_cast<std::streamoff>(starts[3])))
        for (int held = 2; held >= 0 && lines == 3; --held)
            if (Sign_Starts(in, static_cast<std::streamoff>(starts[held])))
                lines = held;
    Sign_Head head;
    head.whole = lines == 3;
    in.clear();
    in.seekg(0);
    const auto read_header = [&in, &head] { head.header_read = Read_Int_Line(in, head.header); };
    const auto read_count = [&in, &head] { head.count = Read_Count_Line(in, Sign_Library::Max_Signatures); };
    if (head.whole) {
        head.stamp = Read_Version_Line(in);
        read_header();
        read_count();
        return head;
    }
    int left = lines;
    if (left > 0) {
        head.stamp = Read_Version_Line(in);
        if (head.stamp != 0)
            --left;
        else
            in.clear(), in.seekg(0);
    }
    if (left == 2) {
        read_header();
        read_count();
    } else if (left == 1) {
        const std::streampos at = in.tellg();
        read_count();
        if (!head.count.Fits()) {
            in.clear();
            in.seekg(at);
            read_header();
        }
    }
    in.clear();
    in.seekg(static_cast<std::streamoff>(starts[lines]));
    return head;
}

// Reads the records of a file's bytes into the library. A garbled, empty or missing line of the
// version stamp, header or count is damage, yet the records after it are read; so are records
// after the counted ones (a count too low), and a damaged record is skipped to the next whole
// one. Every value ends with a line break: one cut inside at the end of the file is not read.
Library_Read Read_Library_Bytes(Sign_Library& library, const std::string& bytes)
{
    Library_Read read;
    const std::string values = bytes.substr(0, Whole_Values_End(bytes));
    std::istringstream in(values);
    const Sign_Head head = Read_Head(values, in);
    library.From_Newer_Program = head.stamp > Program_Version_Stamp;
    if (head.header_read)
        library.Header = Decode_Auth_Code(head.header);
    std::streampos record_at = 0;
    // What a newer program writes after its counted records is its own. A record ends where
    // the next one or the end begins: one that ends before it has lines too many.
    const bool records_whole = Read_Records(
        head.count, Sign_Library::Max_Signatures, library.Signs,
        [&](KV_Sign& sign) {
            record_at = in.tellg();
            const bool last_counted = read.records + 1 == head.count.To_Read();
            return sign.Read(in) && ((library.From_Newer_Program && last_counted) || !Sign_Ends_Inside(in));
        },
        [&](KV_Sign& sign) { return Read_Next_Whole_Sign(values, in, record_at, sign); },
        [&] { return !library.From_Newer_Program && !Only_White_Space_Left(in); },
        [&library](const KV_Sign& sign) { return library.Find(sign.Person_No) != nullptr; }, read);
    read.whole = records_whole && head.whole && head.stamp != 0 && head.header_read && head.count.Fits() &&
                 read.records == head.count.To_Read() && values.size() == bytes.size() &&
                 (library.From_Newer_Program || Only_White_Space_Left(in));
    return read;
}

std::string Record_Text(const KV_Sign& sign)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    sign.Write(out);
    return out.str();
}

// Whether both hold the same header and the same records, in whatever order.
bool Same_Contents(const Sign_Library& a, const Sign_Library& b)
{
    const auto texts = [](const Sign_Library& library) {
        std::vector<std::string> texts;
        for (const auto& sign : library.Signs)
            texts.push_back(Record_Text(*sign));
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    return a.Header == b.Header && texts(a) == texts(b);
}

}  // namespace

bool Sign_Library::Load(Sign_Library& library, const CString& path, bool offer_keep, std::string* bytes_read)
{
    if (!offer_keep) {
        library.Clear();
    } else if (!library.Signs.empty() &&
               MessageBoxW(adsw_zcadMainWnd(), L"原签名库信息是否保留 ？", L"Korvel",
                           MB_YESNO | MB_ICONQUESTION) != IDYES) {
        library.Clear();
    }
    std::string bytes;
    const bool there = Check_File_Exists(path, false);
    const bool read_file = there && Read_File_Bytes(path, bytes);
    if (bytes_read != nullptr)
        *bytes_read = bytes;
    library.From_Newer_Program = false;
    const Library_Read read = read_file ? Read_Library_Bytes(library, bytes) : Library_Read{};
    if (read.left_out > 0)
        Sign_Limit.Show_Left_Out(path, read.left_out);
    if (!there || read.whole) {
        if (library.From_Newer_Program)
            Report_Newer_File(path, L"签名库文件");
        return true;
    }
    Report_Damaged_File(path, L"签名库文件", read.records, L"个签名", !offer_keep);
    return false;
}

bool Sign_Library::Save_Changes(const CString& path, const std::string& read_bytes)
{
    File_Lock lock(path);
    Sign_Library file;
    std::string now;
    Load(file, path, false, &now);
    Sign_Library read;
    Read_Library_Bytes(read, read_bytes);
    // A library nothing changed in stays as the file holds it, byte for byte; this copy takes
    // what it holds now.
    if (!read_bytes.empty() && Same_Contents(read, *this)) {
        Header = file.Header;
        Signs = std::move(file.Signs);
        return true;
    }
    if (now != read_bytes) {
        if (Header != read.Header)
            file.Header = Header;
        Apply_Window_Changes(
            read.Signs, Signs, file.Signs, [](const KV_Sign& sign) { return sign.Person_No; },
            [](const KV_Sign& a, const KV_Sign& b) { return Record_Text(a) == Record_Text(b); },
            [&file](KV_Sign& sign) {
                while (file.Find(sign.Person_No) != nullptr)
                    ++sign.Person_No;
            });
        Header = file.Header;
        Signs = std::move(file.Signs);
    }
    return Save(path);
}

bool Sign_Library::Has_Room() const
{
    return Sign_Limit.Has_Room(Signs.size());
}

bool Sign_Library::Save(const CString& path)
{
    Sort_By_Name();
    if (!Sign_Limit.May_Write(path, Signs.size()))
        return false;
    Checked_File_Writer writer;
    writer.Open(path);
    std::ostream& out = writer.Stream();
    Write_Int_Line(out, Program_Version_Stamp);
    Write_Int_Line(out, Encode_Auth_Code(Header));
    Write_Int_Line(out, static_cast<int64_t>(Signs.size()));
    for (const auto& sign : Signs)
        sign->Write(out);
    return writer.Close(true);
}

KV_Sign* Sign_Library::Find(int32_t person_no) const
{
    for (const auto& sign : Signs)
        if (sign->Person_No == person_no)
            return sign.get();
    return nullptr;
}

namespace {

bool Name_Less(const KV_Sign& a, const KV_Sign& b)
{
    return std::wstring_view(a.Name.GetString()) < std::wstring_view(b.Name.GetString());
}

}  // namespace

void Sign_Library::Sort_By_Name()
{
    std::stable_sort(Signs.begin(), Signs.end(),
                     [](const std::unique_ptr<KV_Sign>& a, const std::unique_ptr<KV_Sign>& b) { return Name_Less(*a, *b); });
}

void Sort_Signs_By_Name(std::vector<KV_Sign*>& signs)
{
    std::stable_sort(signs.begin(), signs.end(), [](const KV_Sign* a, const KV_Sign* b) { return Name_Less(*a, *b); });
}

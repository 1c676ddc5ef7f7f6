#include "signstamp/stamp_library.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/checked_file_writer.h"
#include "core/file_dialogs.h"
#include "core/file_lock.h"
#include "core/file_messages.h"
#include "core/file_operations.h"
#include "core/host_adapter.h"
#include "core/record_count.h"
#include "core/unreadable_file.h"
#include "core/version_stamp.h"
#include "ed/command_line.h"
#include "ed/host_window.h"
#include "mfc/afxwin.h"
#include "signstamp/dlg_stamp_values.h"
#include "core/library_merge.h"
#include "signstamp/library_records.h"
#include "signstamp/sign_library.h"

Stamp_Library g_Stamp_Library;

namespace {

const Library_Limit Stamp_Limit{L"印章库", L"印章", Stamp_Library::Max_Stamps};

// The most millimetres a stamp's side may measure: no paper is larger.
constexpr double Max_Stamp_Side = 100000.0;

bool Is_Stamp_Side(double value) { return std::isfinite(value) && value > 0.0 && value <= Max_Stamp_Side; }

// Whether the record just read holds only values its fields can hold: sizes, a code
// that is the encoding of one of 0..999999 (the last four fields before the reader's place are
// the code, date, type and flag), a date, a type and a flag in their ranges.
bool Holds_Stamp_Values(const KV_Stamp& record, const Stamp_File_Reader& in)
{
    Stamp_File_Reader code_at = in;
    code_at.Seek(in.Position() - 16);
    int32_t encoded = 0;
    return code_at.Int32(encoded) && Is_Stamp_Side(record.Width) &&
           Is_Stamp_Side(record.Height) && record.Code >= 0 && record.Code <= Max_Auth_Code &&
           Encode_Auth_Code(record.Code) == encoded && Is_Version_Stamp(record.Valid_Date) &&
           record.Type >= Stamp_Reg && record.Type <= Stamp_Any && (record.Enabled == 0 || record.Enabled == 1);
}

// Reads a record that holds only values its fields can hold, followed by another record or the
// end.
bool Read_Stamp_Followed(Stamp_File_Reader& in, KV_Stamp& record)
{
    return in.Left() >= KV_Stamp::Fixed_Record_Bytes && record.Read(in) && Holds_Stamp_Values(record, in) &&
           (in.Left() == 0 || in.Stamp_At(in.Position()));
}

// Whether such a stamp begins at `at`; the reader is left at `at`.
bool Stamp_Starts(Stamp_File_Reader& in, size_t at)
{
    in.Seek(at);
    KV_Stamp record;
    const bool starts = Read_Stamp_Followed(in, record);
    in.Seek(at);
    return starts;
}

// The most bytes too many a record is looked at for: a few fields.
constexpr size_t Bytes_Too_Many = 16;

// Reads a whole record: one that holds only values its fields can hold and ends where the next
// record or the end of the file begins. One followed by neither ends inside itself (it holds
// bytes too many and its values are shifted) when a few bytes on a stamp begins or only a
// field or two are left; anything else there is the damage of what follows.
bool Read_Whole_Stamp(Stamp_File_Reader& in, KV_Stamp& record)
{
    if (in.Left() < KV_Stamp::Fixed_Record_Bytes || !record.Read(in) || !Holds_Stamp_Values(record, in))
        return false;
    const size_t end = in.Position();
    if (in.Left() == 0 || in.Stamp_At(end))
        return true;
    if (in.Left() <= 2 * sizeof(int32_t) && in.Left() % sizeof(int32_t) == 0)
        return false;
    bool inside = false;
    for (size_t at = end + 1; !inside && at <= end + Bytes_Too_Many; ++at)
        inside = Stamp_Starts(in, at);
    in.Seek(end);
    return !inside;
}

// Past a damaged record begun at `from`: the first place after it where a stamp begins that
// reads whole and is followed by another one or the end. False when there is none.
bool Read_Next_Whole_Stamp(Stamp_File_Reader& in, size_t from, KV_Stamp& record)
{
    for (size_t at = from + 1; at + KV_Stamp::Fixed_Record_Bytes <= in.Size(); ++at)
        if (Stamp_Starts(in, at))
            return Read_Whole_Stamp(in, record);
    return false;
}

// The head of a stamp library: version stamp, header and count, four bytes each.
struct Stamp_Head {
    int32_t stamp = 0;
    bool header_read = false;
    int32_t header = 0;
    Record_Count count{-1, Stamp_Library::Max_Stamps};
    bool whole = false;  // all three fields there
};

// Reads the head and leaves the reader where the records begin. That is after three fields,
// unless a whole stamp begins at one of them (fields of the head are missing): of the fields
// before it, one that is a version stamp is the version, the header and the count follow in
// their order, and a lone one of them is the count when it can be one.
Stamp_Head Read_Head(Stamp_File_Reader& in)
{
    int fields = 3;
    if (!Stamp_Starts(in, 12))
        for (int held = 2; held >= 0 && fields == 3; --held)
            if (Stamp_Starts(in, static_cast<size_t>(held) * 4))
                fields = held;
    Stamp_Head head;
    head.whole = fields == 3;
    in.Seek(0);
    int32_t value = 0;
    if (head.whole) {
        head.stamp = in.Int32(value) && Is_Version_Stamp(value) ? value : 0;
        head.header_read = in.Int32(head.header);
        if (head.header_read && in.Int32(value))
            head.count = Record_Count(value, Stamp_Library::Max_Stamps);
        return head;
    }
    int left = fields;
    if (left > 0 && in.Stamp_At(0)) {
        in.Int32(head.stamp);
        --left;
    }
    if (left == 2) {
        head.header_read = in.Int32(head.header);
        in.Int32(value);
        head.count = Record_Count(value, Stamp_Library::Max_Stamps);
    } else if (left == 1 && in.Int32(value)) {
        head.count = Record_Count(value, Stamp_Library::Max_Stamps);
        if (!head.count.Fits()) {
            head.header = value;
            head.header_read = true;
        }
    }
    in.Seek(static_cast<size_t>(fields) * 4);
    return head;
}

// Reads the records of a file's bytes into the library. A garbled or missing version stamp,
// header or count is damage, yet the records after it are read as far as they go whole; so are
// records after the counted ones (a count too low), and a damaged record is skipped to the next
// whole one.
Library_Read Read_Library_Bytes(Stamp_Library& library, const std::string& bytes)
{
    Library_Read read;
    Stamp_File_Reader in(bytes);
    const Stamp_Head head = Read_Head(in);
    if (head.whole && !head.header_read)
        return read;
    if (head.header_read)
        library.Header = Decode_Auth_Code(head.header);
    library.From_Newer_Program = head.stamp > Program_Version_Stamp;
    if (head.whole && in.Position() < 12)
        return read;
    size_t record_at = 0;
    const bool records_whole = Read_Records(
        head.count, Stamp_Library::Max_Stamps, library.Stamps,
        [&in, &record_at](KV_Stamp& record) {
            record_at = in.Position();
            return Read_Whole_Stamp(in, record);
        },
        [&in, &record_at](KV_Stamp& record) { return Read_Next_Whole_Stamp(in, record_at, record); },
        [&in] { return in.Left() > 0; },
        [&library](const KV_Stamp& record) { return library.Find(record.Name) != nullptr; }, read);
    read.whole = records_whole && head.whole && head.stamp != 0 && head.count.Fits() &&
                 read.records == head.count.To_Read() && in.Left() == 0;
    return read;
}

// Names on the command line the stamps from the index `first` on whose pictures do not decode
// (they show and print nothing); once a session for the file as it is.
void Report_Damaged_Pictures(const Stamp_Library& library, size_t first, const CString& path)
{
    if (first >= library.Stamps.size() || Told_Of_File_Before(path, L"pictures"))
        return;
    CString names;
    int damaged = 0;
    for (size_t i = first; i < library.Stamps.size(); ++i) {
        if (library.Stamps[i]->Picture_Decodes())
            continue;
        if (damaged++ > 0)
            names += L"、";
        names += library.Stamps[i]->Name;
    }
    if (damaged > 0)
        zcutPrintf(L"\n印章库文件 < %s > 中以下印章的图片已损坏，无法显示和打印：%s。", path.GetString(), names.GetString());
}

bool Same_Stamp(const KV_Stamp& a, const KV_Stamp& b)
{
    return a.Picture == b.Picture && a.Name == b.Name && a.Width == b.Width && a.Height == b.Height &&
           a.Code == b.Code && a.Valid_Date == b.Valid_Date && a.Type == b.Type && a.Enabled == b.Enabled;
}

// Whether both hold the same header and the same stamps, in whatever order (names are unique).
bool Same_Contents(const Stamp_Library& a, const Stamp_Library& b)
{
    const auto by_name = [](const Stamp_Library& library) {
        std::vector<const KV_Stamp*> stamps;
        for (const auto& record : library.Stamps)
            stamps.push_back(record.get());
        std::stable_sort(stamps.begin(), stamps.end(), [](const KV_Stamp* x, const KV_Stamp* y) {
            return std::wstring_view(x->Name.GetString()) < std::wstring_view(y->Name.GetString());
        });
        return stamps;
    };
    const std::vector<const KV_Stamp*> x = by_name(a), y = by_name(b);
    return a.Header == b.Header && x.size() == y.size() &&
           std::equal(x.begin(), x.end(), y.begin(), [](const KV_Stamp* p, const KV_Stamp* q) { return Same_Stamp(*p, *q); });
}

}  // namespace

bool Stamp_Library::Load(Stamp_Library& library, const CString& path, bool offer_keep, std::string* bytes_read)
{
    if (!offer_keep) {
        library.Clear();
    } else if (!library.Stamps.empty() &&
               MessageBoxW(adsw_zcadMainWnd(), L"原印章库信息是否保留 ？", L"Korvel",
                           MB_YESNO | MB_ICONQUESTION) != IDYES) {
        library.Clear();
    }
    std::string bytes;
    const bool there = Check_File_Exists(path, false);
    const bool read_file = there && Read_File_Bytes(path, bytes);
    if (bytes_read != nullptr)
        *bytes_read = bytes;
    const size_t first = library.Stamps.size();
    library.From_Newer_Program = false;
    const Library_Read read = read_file ? Read_Library_Bytes(library, bytes) : Library_Read{};
    if (read.left_out > 0)
        Stamp_Limit.Show_Left_Out(path, read.left_out);
    const bool whole = !there || read.whole;
    if (!whole)
        Report_Damaged_File(path, L"印章库文件", read.records, L"个印章", !offer_keep);
    else if (library.From_Newer_Program)
        Report_Newer_File(path, L"印章库文件");
    Report_Damaged_Pictures(library, first, path);
    return whole;
}

bool Stamp_Library::Save_Changes(const CString& path, const std::string& read_bytes)
{
    File_Lock lock(path);
    Stamp_Library file;
    std::string now;
    Load(file, path, false, &now);
    Stamp_Library read;
    Read_Library_Bytes(read, read_bytes);
    // A library nothing changed in stays as the file holds it, byte for byte; this copy takes
    // what it holds now.
    if (!read_bytes.empty() && Same_Contents(read, *this)) {
        Header = file.Header;
        Stamps = std::move(file.Stamps);
        return true;
    }
    if (now != read_bytes) {
        if (Header != read.Header)
            file.Header = Header;
        Apply_Window_Changes(
            read.Stamps, Stamps, file.Stamps, [](const KV_Stamp& stamp) { return stamp.Name; }, Same_Stamp,
            [&file](KV_Stamp& stamp) {
                const CString name = stamp.Name;
                for (int n = 2; file.Find_Taken_Name(stamp.Name) != nullptr; ++n)
                    stamp.Name.Format(L"%s(%d)", name.GetString(), n);
            });
        Header = file.Header;
        Stamps = std::move(file.Stamps);
    }
    return Save(path);
}

bool Stamp_Library::Save(const CString& path)
{
    Sort_By_Name();
    if (!Stamp_Limit.May_Write(path, Stamps.size()))
        return false;
    Safe_File_Write out(path.GetString());
    auto put = [&out](int32_t value) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
        out.write(bytes, 4);
    };
    put(Program_Version_Stamp);
    put(Encode_Auth_Code(Header));
    put(static_cast<int32_t>(Stamps.size()));
    for (const auto& record : Stamps)
        record->Write(out);
    if (out.commit())
        return true;
    Show_Write_Failure(path);
    return false;
}

KV_Stamp* Stamp_Library::Find(const CString& name) const
{
    for (const auto& record : Stamps)
        if (record->Name == name)
            return record.get();
    return nullptr;
}

KV_Stamp* Stamp_Library::Find_Taken_Name(const CString& name, const KV_Stamp* except) const
{
    for (const auto& record : Stamps)
        if (record.get() != except && record->Name.CompareNoCase(name) == 0)
            return record.get();
    return nullptr;
}

void Stamp_Library::Sort_By_Name()
{
    std::stable_sort(Stamps.begin(), Stamps.end(), [](const std::unique_ptr<KV_Stamp>& a, const std::unique_ptr<KV_Stamp>& b) {
        return std::wstring_view(a->Name.GetString()) < std::wstring_view(b->Name.GetString());
    });
}

bool Stamp_Library::Has_Room() const
{
    return Stamp_Limit.Has_Room(Stamps.size());
}

bool Stamp_Library::Add_Stamp()
{
    if (!Has_Room())
        return false;
    CString path;
    if (!Open_File_Dialog_Last(L"请选择印章图片...", L"png", path))
        return false;
    auto record = std::make_unique<KV_Stamp>();
    if (!record->Load_Picture(path) || !record->Picture_Decodes()) {
        MessageBoxW(adsw_zcadMainWnd(), L"印章图片读取有误 !", L"增加印章", MB_ICONINFORMATION);
        return false;
    }
    Dlg_Stamp dialog(record.get(), this, CWnd::FromHandle(adsw_zcadMainWnd()));
    if (dialog.DoModal() != IDOK)
        return false;
    Stamps.push_back(std::move(record));
    return true;
}

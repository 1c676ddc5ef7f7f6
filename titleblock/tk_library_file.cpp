// The library file "BPlot_TK.tk": reading, importing, writing and writing back at unload.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "core/checked_file_writer.h"
#include "core/file_dialogs.h"
#include "core/file_lock.h"
#include "core/file_messages.h"
#include "core/file_operations.h"
#include "core/library_merge.h"
#include "core/file_stream.h"
#include "core/head_lines.h"
#include "core/option_fields.h"
#include "core/plot_option.h"
#include "core/program_folders.h"
#include "core/record_count.h"
#include "core/text_tokens.h"
#include "core/unreadable_file.h"
#include "core/version_stamp.h"
#include "core/write_back_guard.h"
#include "core/written_text.h"
#include "ed/command_line.h"
#include "ed/host_window.h"
#include "sheets/paper_table.h"
#include "titleblock/tk_library.h"
#include "win/win_msgbox.h"

namespace {

// The dates from which the file holds its later library-wide fields.
constexpr int32_t Since_Name_Rule = 20210125;
constexpr int32_t Since_Paper_Name_Style = 20210908;
constexpr int32_t Since_Paper_Names = 20241216;

const wchar_t* const Library_File_Kind = L"图框信息配置文件";

// The most items of at least `tokens` tokens each that the file can hold: every token takes
// a byte and the white space after it (the last one may end the file).
int64_t Items_The_File_Holds(int64_t file_bytes, int64_t tokens)
{
    return (std::max<int64_t>(file_bytes, 0) + 1) / (tokens * 2);
}

// A count of items of at least `tokens` tokens each that the file can hold.
bool Read_Bounded_Count(std::istream& in, int64_t file_bytes, int64_t tokens, int32_t& count)
{
    count = 0;
    return Read_Token_Int(in, count) && Record_Count(count, Items_The_File_Holds(file_bytes, tokens)).Fits();
}

bool Read_Number(std::istream& in, int32_t& value) { return Read_Token_Int(in, value); }
bool Read_Number(std::istream& in, double& value) { return Read_Token_Real(in, value); }

// A count, then that many numbers in place of the array's.
template <class Number>
bool Read_Numbers(std::istream& in, int64_t file_bytes, CArray<Number, Number>& values)
{
    int32_t count = 0;
    if (!Read_Bounded_Count(in, file_bytes, 1, count))
        return false;
    values.RemoveAll();
    for (int32_t i = 0; i < count; ++i) {
        Number value{};
        if (!Read_Number(in, value))
            return false;
        values.Add(value);
    }
    return true;
}

template <class Number>
void Write_Numbers(std::ostream& out, const CArray<Number, Number>& values)
{
    Write_Int_Line(out, values.GetSize());
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        out << values[i] << '\n';
}

using Record_List = std::vector<std::unique_ptr<TK_Customization>>;

Record_List Take_Records(TK_Customization_Array& records)
{
    Record_List list;
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        list.emplace_back(records[i]);
    records.RemoveAll();
    return list;
}

void Give_Records(Record_List& list, TK_Customization_Array& records)
{
    for (auto& record : list)
        records.Add(record.release());
    list.clear();
}

CString Record_Key(const TK_Customization& record)
{
    CString key = record.Block_Name;
    key.MakeUpper();
    return key;
}

// What Write puts in the file for the item.
template <class Item>
std::string Text_Of(const Item& item)
{
    return Written_Text([&item](std::ostream& out) { item.Write(out); });
}

// The catalogue's row height and columns as the file holds them.
std::string Catalogue_Text(const TK_Library& library)
{
    return Written_Text([&library](std::ostream& out) {
        Write_Real_Line(out, library.Cat_Row_Height);
        Write_Numbers(out, library.Cat_Col_Widths);
        Write_Numbers(out, library.Cat_Col_Kinds);
    });
}

bool Same_Strings(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A setting this session left as it was read takes the file's value.
template <class Value>
void Take_Unless_Changed(Value& mine, const Value& read, const Value& file)
{
    if (mine == read)
        mine = file;
}

// The numbering settings, the part of the library that lives on in memory until unload.
struct Numbering {
    int in_front;
    CString prefix;
    int start;
    CString suffix;
    int digits;
    bool operator==(const Numbering& other) const
    {
        return in_front == other.in_front && prefix == other.prefix && start == other.start &&
               suffix == other.suffix && digits == other.digits;
    }
};

Numbering Numbering_Of(const TK_Library& library)
{
    return {library.No_In_Front, library.No_Prefix, library.No_Start, library.No_Suffix, library.No_Digits};
}

void Set_Numbering(TK_Library& library, const Numbering& numbering)
{
    library.No_In_Front = numbering.in_front;
    library.No_Prefix = numbering.prefix;
    library.No_Start = numbering.start;
    library.No_Suffix = numbering.suffix;
    library.No_Digits = numbering.digits;
}

// Each numbering setting this session left as read takes the file's value.
void Merge_Numbering(Numbering& mine, const Numbering& read, const Numbering& file)
{
    Take_Unless_Changed(mine.in_front, read.in_front, file.in_front);
    Take_Unless_Changed(mine.prefix, read.prefix, file.prefix);
    Take_Unless_Changed(mine.start, read.start, file.start);
    Take_Unless_Changed(mine.suffix, read.suffix, file.suffix);
    Take_Unless_Changed(mine.digits, read.digits, file.digits);
}

}  // namespace

bool TK_Library::Load(int mode)
{
    const bool whole = Read_Library(mode);
    if (mode == 0)
        Synced_Contents = Contents();
    return whole;
}

bool TK_Library::Read_Library(int mode)
{
    CString path = File_Path();
    if (mode == 1 && !Open_File_Dialog_Last(L"读取图框信息配置文件...", L"tk", path))
        return true;
    if (!Check_File_Exists(path, false))
        return true;
    // An import replaces nothing until the whole file has been read.
    if (mode == 1 && !Is_Whole_File(path)) {
        CString message;
        message.Format(L"文件 < %s > 不是完整的图框信息配置文件，未导入 !", path.GetString());
        MessageBoxW(adsw_zcadMainWnd(), message, L"Korvel", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    std::string text;
    if (!Read_File_Bytes(path, text))
        return false;
    int definitions_read = 0;
    if (Read_File(text, mode == 1, definitions_read)) {
        if (mode == 0 && Is_Newer_File(path))
            Report_Newer_File(path, Library_File_Kind);
        return true;
    }
    Report_Damaged_File(path, Library_File_Kind, definitions_read, L"个图框信息", false);
    return false;
}

bool TK_Library::Is_Whole_File(const CString& path)
{
    std::string text;
    if (!Read_File_Bytes(path, text))
        return false;
    TK_Library scratch;
    scratch.Binds_Sheets = false;
    return scratch.Read_Text(text);
}

bool TK_Library::Is_Newer_File(const CString& path)
{
    Input_File_Stream in(path);
    return in.Is_Open() && Read_Version_Line(in) > Program_Version_Stamp;
}

bool TK_Library::Read_File(const std::string& text, bool import, int& definitions_read)
{
    const size_t values_end = Whole_Values_End(text);
    const std::string values = text.substr(0, values_end);
    const int64_t file_bytes = static_cast<int64_t>(text.size());
    std::istringstream in(values);
    const int32_t stamp = Read_Version_Line(in);
    // A version line without a stamp, or none at all, costs no definition: the file is read as
    // the format that reads the most of it.
    Likeliest_Head head{stamp, true};
    if (stamp == 0) {
        head = Likeliest_Reading(values, file_bytes);
        if (!head.version_line) {
            in.clear();
            in.seekg(0);
        }
    }

    const std::vector<Sheet_Binding> bindings = Sheet_Bindings();
    if (!import ||
        (Records.GetSize() > 0 && MessageBoxW(adsw_zcadMainWnd(), L"原图框信息是否保留 ？", L"Korvel",
                                              MB_YESNO | MB_ICONQUESTION) != IDYES))
        Clear_Contents();
    const Body_Read body =
        Read_Body(in, head.version, file_bytes, stamp != 0 && values_end == text.size(), import);
    Rebind_Sheets(bindings);
    definitions_read = body.definitions;
    return body.whole;
}

TK_Library::Likeliest_Head TK_Library::Likeliest_Reading(const std::string& values, int64_t file_bytes)
{
    // The dates at which the format changed, latest first.
    const int32_t formats[] = {Program_Version_Stamp, Since_Paper_Names - 1, Since_Stamp_Range_4 - 1,
                               Since_Paper_Name_Style - 1, Since_Name_Rule - 1, Since_Is_Dynamic - 1,
                               Since_Plot_Range - 1};
    const auto rank = [](const Body_Read& read) { return std::tuple(read.definitions, read.to_the_end, read.in_order); };
    Likeliest_Head likeliest{formats[0], true};
    Body_Read best;
    for (const bool version_line : {true, false}) {
        for (const int32_t version : formats) {
            std::istringstream in(values);
            std::string line;
            if (version_line)
                std::getline(in, line);
            TK_Library scratch;
            scratch.Binds_Sheets = false;
            const Body_Read read = scratch.Read_Body(in, version, file_bytes, false, false);
            if (rank(read) > rank(best)) {
                best = read;
                likeliest = {version, version_line};
            }
        }
    }
    return likeliest;
}

TK_Library::Body_Read TK_Library::Read_Body(std::istream& in, int32_t version, int64_t file_bytes, bool head_whole,
                                            bool import)
{
    Body_Read body;
    // The counted definitions, then those that read whole after them (a count too low); the
    // settings follow the last whole one.
    const int64_t most = Items_The_File_Holds(file_bytes, TK_Customization::Tokens_Of(0));
    const std::streampos count_at = in.tellg();
    int32_t number = 0;
    const bool number_line = Read_Int_Line(in, number);
    in.clear();
    in.seekg(count_at);
    Record_Count definitions = Read_Count_Line(in, most);
    // A file that lost its count line has its first definition where the count belongs: a line
    // that holds no number, behind which no whole part of the file begins.
    const std::streampos after_count = in.tellg();
    const bool count_lost = !number_line && !Whole_Part_Starts(in, after_count, version, file_bytes) &&
                            Whole_Part_Starts(in, count_at, version, file_bytes);
    if (count_lost)
        definitions = Record_Count(-1, most);
    in.clear();
    in.seekg(count_lost ? count_at : after_count);
    bool skipped = false;
    while (body.definitions < most) {
        const std::streampos at = in.tellg();
        auto record = std::make_unique<TK_Customization>();
        const bool read = record->Read(in, version);
        // One read whole that ends inside itself either holds lines too many or is followed by
        // one that begins damaged: both are passed over, from its end on.
        const bool ends_inside = read && Ends_Inside_Definition(in, version, file_bytes);
        if (!read || ends_inside) {
            // A damaged definition is passed over when a whole one or the settings follow it.
            if (Skip_Damaged_Definition(in, ends_inside ? in.tellg() : at, version, file_bytes)) {
                skipped = true;
                continue;
            }
            break;
        }
        ++body.definitions;
        if (Find(record->Block_Name) == nullptr)
            Records.Add(record.release());
    }
    body.in_order = !skipped && definitions.Fits() && body.definitions == definitions.To_Read();
    const std::streampos settings_at = in.tellg();
    const bool settings_whole = Read_Settings(in, version, file_bytes);
    body.to_the_end = settings_whole && Only_White_Space_Left(in);
    // Anything but blanks after the last field (text, NUL bytes) means the file was not read
    // as it was written; a newer program may write more at the end.
    body.whole =
        head_whole && body.in_order && settings_whole && (version > Program_Version_Stamp || body.to_the_end);
    // Of such a file the settings read whole keep their values, the rest are a new library's.
    // Behind a wrong count of definitions they may be another field's: they count then only
    // when they run to the end of the file.
    if (!body.whole && !import) {
        Reset_Settings();
        if (body.in_order || body.to_the_end) {
            in.clear();
            in.seekg(settings_at);
            Read_Settings(in, version, file_bytes);
        }
    }
    return body;
}

bool TK_Library::Settings_Run_To_The_End(std::istream& in, std::streampos at, int32_t version, int64_t file_bytes)
{
    in.clear();
    in.seekg(at);
    TK_Library scratch;
    scratch.Binds_Sheets = false;
    return scratch.Read_Settings(in, version, file_bytes) &&
           (version > Program_Version_Stamp || Only_White_Space_Left(in));
}

bool TK_Library::Whole_Part_Starts(std::istream& in, std::streampos at, int32_t version, int64_t file_bytes)
{
    bool starts = false;
    if (at != std::streampos(-1)) {
        in.clear();
        in.seekg(at);
        TK_Customization definition;
        if (definition.Read(in, version)) {
            const std::streampos next = in.tellg();
            TK_Customization follower;
            starts = follower.Read(in, version) || Settings_Run_To_The_End(in, next, version, file_bytes);
        } else {
            starts = Settings_Run_To_The_End(in, at, version, file_bytes);
        }
    }
    in.clear();
    in.seekg(at);
    return starts;
}

bool TK_Library::Ends_Inside_Definition(std::istream& in, int32_t version, int64_t file_bytes)
{
    const std::streampos end = in.tellg();
    bool inside = false;
    if (end != std::streampos(-1) && !Whole_Part_Starts(in, end, version, file_bytes)) {
        CString token;
        for (int i = 0; !inside && i < TK_Customization::Tokens_Of(version) / 2 && Read_Token_Plain(in, token); ++i)
            inside = Whole_Part_Starts(in, in.tellg(), version, file_bytes);
    }
    in.clear();
    in.seekg(end);
    return inside;
}

bool TK_Library::Skip_Damaged_Definition(std::istream& in, std::streampos at, int32_t version, int64_t file_bytes)
{
    std::streampos next = at;
    bool found = false;
    // Settings that run to the end are no damaged definition: the definitions end there.
    if (at != std::streampos(-1) && !Settings_Run_To_The_End(in, at, version, file_bytes)) {
        in.clear();
        in.seekg(at);
        // Of the places where a whole part begins, the one nearest a definition's length on:
        // one nearer the damage may begin inside the damaged definition, with its values
        // shifted by the lines it has too many.
        const int tokens = TK_Customization::Tokens_Of(version);
        int nearest = 0;
        CString token;
        for (int i = 1; i <= 2 * tokens && (!found || i - tokens <= nearest) && Read_Token_Plain(in, token); ++i) {
            const std::streampos here = in.tellg();
            if (Whole_Part_Starts(in, here, version, file_bytes) && (!found || std::abs(i - tokens) <= nearest)) {
                found = true;
                next = here;
                nearest = std::abs(i - tokens);
            }
        }
    }
    in.clear();
    in.seekg(found ? next : at);
    return found;
}

bool TK_Library::Read_Settings(std::istream& in, int32_t version, int64_t file_bytes)
{
    if (!Text_Settings.Read(in))
        return false;
    Token_Field_Reader catalogue(in, version, Stamp_Gate::At_Least);
    catalogue.Int(Cat_Border, 0);
    catalogue.Real(Cat_Row_Height, 0);
    // The widths and kinds of the columns go together.
    CArray<double, double> widths;
    CArray<int, int> kinds;
    if (catalogue.Cut_Short() || !Read_Numbers(in, file_bytes, widths) || !Read_Numbers(in, file_bytes, kinds))
        return false;
    Cat_Col_Widths.Copy(widths);
    Cat_Col_Kinds.Copy(kinds);

    Token_Field_Reader settings(in, version, Stamp_Gate::At_Least);
    settings.Int(No_In_Front, 0);
    settings.Text(No_Prefix, 0);
    settings.Int(No_Start, 0);
    settings.Text(No_Suffix, 0);
    settings.Int(No_Digits, 0);
    settings.Ints(Centre_Text, 6, 0);
    settings.Text(Last_Name_Rule, Since_Name_Rule);
    settings.Text(Line_Separator, Since_Name_Rule);
    settings.Int(Paper_Name_Style, Since_Paper_Name_Style);
    settings.Int(Reserved, Since_Paper_Name_Style);
    Keep_In_Range(No_Start, -Max_Start_No, Max_Start_No, 1);
    Keep_In_Range(No_Digits, 1, 5, 2);
    if (settings.Cut_Short())
        return false;
    if (version < Since_Paper_Names)
        return true;
    Reset_Long_Paper_Names(Long_Paper_Names);
    int32_t count = 0;
    if (!Read_Bounded_Count(in, file_bytes, 1, count))
        return false;
    // Names beyond the list's entries have no place and are passed over.
    for (int32_t i = 0; i < count; ++i) {
        CString name;
        if (!Read_Token_Escaped(in, name))
            return false;
        if (i < Long_Paper_Names.GetSize())
            Long_Paper_Names[i] = name;
    }
    return true;
}

void TK_Library::Reset_Settings()
{
    const TK_Library defaults;
    Text_Settings = defaults.Text_Settings;
    Cat_Border = defaults.Cat_Border;
    Cat_Row_Height = defaults.Cat_Row_Height;
    Cat_Col_Widths.Copy(defaults.Cat_Col_Widths);
    Cat_Col_Kinds.Copy(defaults.Cat_Col_Kinds);
    No_In_Front = defaults.No_In_Front;
    No_Prefix = defaults.No_Prefix;
    No_Start = defaults.No_Start;
    No_Suffix = defaults.No_Suffix;
    No_Digits = defaults.No_Digits;
    std::copy(std::begin(defaults.Centre_Text), std::end(defaults.Centre_Text), Centre_Text);
    Last_Name_Rule = defaults.Last_Name_Rule;
    Line_Separator = defaults.Line_Separator;
    Paper_Name_Style = defaults.Paper_Name_Style;
    Reserved = defaults.Reserved;
    Reset_Long_Paper_Names(Long_Paper_Names);
}

CString TK_Library::File_Path()
{
    CString path;
    path.Format(L"%s\\BPlot_TK.tk", g_Config_Folder.GetString());
    return path;
}

bool TK_Library::Save(bool report, bool save_as)
{
    CString path = File_Path();
    if (save_as) {
        if (!Save_File_Dialog(L"保存图框信息配置文件为...", L"图框信息配置文件.tk", L"tk", path))
            return true;
        Checked_File_Writer writer;
        writer.Open(path);
        Write(writer.Stream());
        return writer.Close(report);
    }
    // Read again, merged and written under the lock: sessions saving at once keep each
    // other's definitions and settings.
    File_Lock lock(path);
    const bool there = Check_File_Exists(path, false);
    std::string now;
    TK_Library file;
    file.Binds_Sheets = false;
    const bool whole = !there || (Read_File_Bytes(path, now) && file.Read_Text(now));
    const bool changed = Contents() != Synced_Contents;
    if (whole && !Synced_Contents.empty() && file.Contents() != Synced_Contents)
        Merge_Changes_Into(file);
    // A library nothing changed in since the file was read or written stays as the file
    // holds it, byte for byte (the library now holds what another session wrote meanwhile).
    if (there && whole && !Synced_Contents.empty() && !changed) {
        Synced_Contents = Contents();
        return true;
    }
    // A library file that does not read whole is kept aside before this library is written
    // over it whole.
    if (!whole) {
        const CString kept = Keep_Copy_Of_File(path);
        if (kept.IsEmpty()) {
            zcutPrintf(L"\n图框信息配置文件 < %s > 不完整或已损坏且无法另存，未写入。", path.GetString());
            return false;
        }
        zcutPrintf(L"\n图框信息配置文件 < %s > 不完整或已损坏，写入前原文件另存为 < %s >。", path.GetString(),
                   kept.GetString());
    } else if (there && Is_Newer_File(path) && !Keep_Newer_File_Before_Writing(path, Library_File_Kind)) {
        return false;
    }
    return Write_Library_File(report);
}

bool TK_Library::Write_Library_File(bool report)
{
    Checked_File_Writer writer;
    writer.Open(File_Path());
    Write(writer.Stream());
    if (!writer.Close(false)) {
        if (report)
            Failure_Note.Tell(File_Path(), GetLastError());
        return false;
    }
    if (report)
        writer.Note_Lost_Characters();
    Failure_Note.Written();
    // As a read of the file gives it (values in range), as Load notes it.
    TK_Library written;
    written.Binds_Sheets = false;
    written.Read_Text(Contents());
    Synced_Contents = written.Contents();
    return true;
}

bool TK_Library::Read_Text(const std::string& text)
{
    int definitions_read = 0;
    return Read_File(text, false, definitions_read);
}

void TK_Library::Merge_Changes_Into(TK_Library& file)
{
    TK_Library read;
    read.Binds_Sheets = false;
    read.Read_Text(Synced_Contents);
    Take_Settings_Left_As_Read(read, file);

    const std::vector<Sheet_Binding> bindings = Sheet_Bindings();
    Record_List read_records = Take_Records(read.Records);
    Record_List mine = Take_Records(Records);
    Record_List now = Take_Records(file.Records);
    // A block that both sessions defined since the read keeps this session's definition,
    // the later one.
    for (const auto& record : mine) {
        const CString key = Record_Key(*record);
        const auto same_key = [&key](const auto& other) { return Record_Key(*other) == key; };
        if (std::none_of(read_records.begin(), read_records.end(), same_key))
            std::erase_if(now, same_key);
    }
    Apply_Window_Changes(
        read_records, mine, now, Record_Key,
        [](const TK_Customization& a, const TK_Customization& b) { return Text_Of(a) == Text_Of(b); },
        [](TK_Customization&) {});
    Give_Records(now, Records);
    Rebind_Sheets(bindings);
}

void TK_Library::Take_Settings_Left_As_Read(const TK_Library& read, const TK_Library& file)
{
    if (Text_Of(Text_Settings) == Text_Of(read.Text_Settings))
        Text_Settings = file.Text_Settings;
    Take_Unless_Changed(Cat_Border, read.Cat_Border, file.Cat_Border);
    if (Catalogue_Text(*this) == Catalogue_Text(read)) {
        Cat_Row_Height = file.Cat_Row_Height;
        Cat_Col_Widths.Copy(file.Cat_Col_Widths);
        Cat_Col_Kinds.Copy(file.Cat_Col_Kinds);
    }
    Numbering numbering = Numbering_Of(*this);
    Merge_Numbering(numbering, Numbering_Of(read), Numbering_Of(file));
    Set_Numbering(*this, numbering);
    for (int i = 0; i < 6; ++i)
        Take_Unless_Changed(Centre_Text[i], read.Centre_Text[i], file.Centre_Text[i]);
    Take_Unless_Changed(Last_Name_Rule, read.Last_Name_Rule, file.Last_Name_Rule);
    Take_Unless_Changed(Line_Separator, read.Line_Separator, file.Line_Separator);
    Take_Unless_Changed(Paper_Name_Style, read.Paper_Name_Style, file.Paper_Name_Style);
    Take_Unless_Changed(Reserved, read.Reserved, file.Reserved);
    if (Same_Strings(Long_Paper_Names, read.Long_Paper_Names))
        Long_Paper_Names.Copy(file.Long_Paper_Names);
}

std::string TK_Library::Contents() const
{
    return Written_Text([this](std::ostream& out) { Write(out); });
}

void TK_Library::Write(std::ostream& out) const
{
    Write_Int_Line(out, Program_Version_Stamp);
    Write_Int_Line(out, Records.GetSize());
    for (INT_PTR i = 0; i < Records.GetSize(); ++i)
        Records[i]->Write(out);
    Text_Settings.Write(out);
    Write_Int_Line(out, Cat_Border);
    Write_Real_Line(out, Cat_Row_Height);
    Write_Numbers(out, Cat_Col_Widths);
    Write_Numbers(out, Cat_Col_Kinds);
    Write_Int_Line(out, No_In_Front);
    Write_Escaped_Line(out, No_Prefix);
    Write_Int_Line(out, No_Start);
    Write_Escaped_Line(out, No_Suffix);
    Write_Int_Line(out, No_Digits);
    for (int flag : Centre_Text)
        Write_Int_Line(out, flag);
    Write_Escaped_Line(out, Last_Name_Rule);
    Write_Escaped_Line(out, Line_Separator);
    Write_Int_Line(out, Paper_Name_Style);
    Write_Int_Line(out, Reserved);
    const INT_PTR names = std::min<INT_PTR>(Long_Paper_Names.GetSize(), Long_Paper_Count);
    Write_Int_Line(out, names);
    for (INT_PTR i = 0; i < names; ++i)
        Write_Escaped_Line(out, Long_Paper_Names[i]);
}

bool TK_Library::Resave()
{
    const CString path = File_Path();
    File_Lock lock(path);
    // Of what memory holds, only the numbering outlives the session (the rest was saved or
    // dropped); it is written back where this session changed it.
    Numbering kept = Numbering_Of(*this);
    TK_Library read;
    read.Binds_Sheets = false;
    const bool known = !Synced_Contents.empty() && read.Read_Text(Synced_Contents);
    const bool whole = Load(0);
    const Numbering loaded = Numbering_Of(*this);
    if (known)
        Merge_Numbering(kept, Numbering_Of(read), loaded);
    Set_Numbering(*this, kept);
    // A file of a newer program is written back only when the numbering changed here.
    const bool newer = Is_Newer_File(path);
    if (newer && loaded == kept) {
        Write_Back_Guard guard(Library_File_Kind);
        guard.Read(true, true);
        guard.May_Write(path);  // says why the file stays
        return true;
    }
    if (!whole)
        return true;
    if (newer && !Keep_Newer_File_Before_Writing(path, Library_File_Kind))
        return false;
    if (Write_Library_File(false))
        return true;
    Failure_Note.Print_Unless_Told(path, GetLastError());
    return false;
}

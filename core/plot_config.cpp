/*
 * Holds the program-wide plot settings and moves them to and from a token text file, with a merge
 * for sessions that save at once. Load reads the file through Read_File and Read_Stream and notes
 * the text it held in Synced_Contents. Save locks the file and reads it again into a scratch
 * Plot_Config. When the file changed since Synced_Contents, Save merges it three ways: for each
 * field, this session's text where it differs from Synced_Contents, otherwise the file's. Field
 * order comes from Visit_Config_Fields, which the reader, the writer and the merge all share, so a
 * change there reaches all three together.
 */
#include "core/plot_config.h"

#include <cwchar>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/checked_file_writer.h"
#include "core/command_names.h"
#include "core/file_lock.h"
#include "core/file_messages.h"
#include "core/file_operations.h"
#include "core/file_stream.h"
#include "core/option_fields.h"
#include "core/plot_option_fields.h"
#include "core/program_folders.h"
#include "core/text_tokens.h"
#include "core/unkept_folder_names.h"
#include "core/unreadable_file.h"
#include "core/version_stamp.h"
#include "core/written_text.h"
#include "win/win_error.h"
#include "win/win_files.h"

Plot_Config g_Plot_Config;
// Stays null until the host profile set-up sets it; Load then skips the step.
void (*Plot_Config::After_Load)() = nullptr;

namespace {

const wchar_t* const Sign_Lib_Extension = L".kvlib1";
const wchar_t* const Stamp_Lib_Extension = L".kvlib2";
// The settings file as messages name it.
const wchar_t* const Settings_File_Kind = L"设置文件";

// The program-wide fields in their stored order, each with the date after which the
// settings file holds it.
template <class Visitor, class Config>
void Visit_Config_Fields(Visitor& v, Config& c)
{
    // The reader reads these fields one after another from the stream, so their positions are part
    // of the file's layout: moving a field moves where every later field is read from. Config is
    // const when writing or collecting texts, and not const when reading.
    v.Int(c.Single_Pick_Mode, 0);
    v.Int(c.Merge_Pdf, 0);
    v.Int(c.Ask_File_Name, 20210124);
    v.Int(c.Dwg_As_Block, 20210124);
    v.Text(c.Sign_Lib_Path, 20210212);
    v.Text(c.Stamp_Lib_Path, 20210212);
    v.Int(c.Plot_Lineweights, 20210400);
    v.Int(c.Plot_Transparency, 20210400);
    v.Int(c.Stamp_Jitter, 20210414);
    v.Int(c.Open_Folder, 20211225);
    v.Int(c.Vector_Res, 20211225);
    v.Int(c.Plot_Stamp, 20220409);
    v.Int(c.Text_As_Geometry, 20220409);
    v.Int(c.Line_Overlay, 20220409);
    v.Int(c.Frames_Loose_Lines, 20220409);
    v.Int(c.Frames_All_Blocks, 20220409);
    v.Int(c.Frames_Rect_Blocks, 20220409);
    v.Int(c.Custom_Paper_W, 20220606);
    v.Int(c.Custom_Paper_H, 20220606);
    v.Int(c.Open_Merged_Pdf, 20220606);
    v.Int(c.Plot_Outer_Line, 20220614);
    // Seven values under one date, handled as one field.
    v.Ints(c.Multi_Dwg_Defaults, 7, 20220614);
    v.Int(c.Skip_Empty_Frames, 20220711);
    v.Int(c.Raster_Res, 20220806);
    v.Int(c.Ctb_Mark_1, 20221003);
    v.Int(c.Ctb_Mark_2, 20221003);
    v.Int(c.Stamps_Behind, 20221003);
    v.Int(c.Ctb_Mark_3, 20221026);
    v.Int(c.Raster_Dpi, 20221031);
    v.Int(c.Pdf_Orientation, 20221126);
    v.Int(c.Pdf_Rotate_270, 20221126);
    v.Text(c.Last_Style, 20230509);
    v.Int(c.Outer_Margin_Mode, 20230526);
    v.Real(c.Outer_Margin, 20230526);
    v.Real(c.Outer_Margin_Percent, 20230526);
    v.Int(c.TK_Insert_Mode, 20230526);
    v.Text(c.TK_Folder, 20230612);
    v.Int(c.Outer_Sqrt2, 20230612);
    // Two parallel arrays that are stored and merged as one field of name and value pairs.
    v.Pairs(c.Value_Names, c.Value_Texts, 20231215);
    v.Int(c.Sign_Fill_Style, 20250225);
    v.Text(c.Shx_Font, 20250516);
    v.Text(c.Shx_Big_Font, 20250516);
    v.Int(c.Layer_Info, 20250905);
    v.Int(c.Default_Style_Mode, 20250910);
    v.Text(c.Default_Style_Name, 20250910);
    v.Int(c.TK_Scale_Step, 20251101);
    v.Int(c.TK_Scale_Custom, 20251101);
    v.Int(c.TK_Text_Pos, 20251101);
}

// Each field as the settings file holds it, one text a field, in the stored order.
class Field_Texts {
public:
    // Each call writes its field at once into a text of its own, so the captured reference is used
    // before the call returns. Each text is the exact piece Token_Field_Writer gives for that
    // field, so joining the texts in order gives the fields as Write writes them.
    void Int(const int& value, int32_t since) { Add([&](Token_Field_Writer& w) { w.Int(value, since); }); }
    void Real(const double& value, int32_t since) { Add([&](Token_Field_Writer& w) { w.Real(value, since); }); }
    void Text(const CString& value, int32_t since, int max_chars = 0)
    {
        Add([&](Token_Field_Writer& w) { w.Text(value, since, max_chars); });
    }
    void Ints(const int* values, int count, int32_t since)
    {
        Add([&](Token_Field_Writer& w) { w.Ints(values, count, since); });
    }
    void Pairs(const ZcArray<CString>& names, const ZcArray<CString>& values, int32_t since)
    {
        Add([&](Token_Field_Writer& w) { w.Pairs(names, values, since); });
    }

    // One entry for each visited field, in visit order; Write_Merged_Fields lines up three such
    // lists by index.
    std::vector<std::string> Texts;

private:
    template <class Write>
    void Add(Write write)
    {
        Texts.push_back(Written_Text([&](std::ostream& out) {
            Token_Field_Writer writer(out);
            write(writer);
        }));
    }
};

// Visit is a generic lambda that chooses the fields, either the option block's or the program-wide
// ones, so the same merge code serves both groups.
template <class Record, class Visit>
std::vector<std::string> Texts_Of_Fields(const Record& record, Visit visit)
{
    Field_Texts texts;
    visit(texts, record);
    return texts.Texts;
}

// Field by field: this session's text where it changed since the read, else the file's.
void Write_Merged_Fields(std::ostream& out, const std::vector<std::string>& mine, const std::vector<std::string>& read,
                         const std::vector<std::string>& file)
{
    // The three lists come from the same visit, so they have the same length and order. Example: a
    // field read as 0, set to 1 here and still 0 in the file takes 1; a field read as 0, still 0
    // here and 1 in the file also takes 1.
    for (size_t i = 0; i < mine.size(); ++i)
        out << (mine[i] != read[i] ? mine[i] : file[i]);
}

CString Alias_Of(const Shortcut_Table& shortcuts, int number)
{
    // A number with no entry gives an empty alias, so the merge can compare an alias removed here
    // with the alias that was read.
    const int index = shortcuts.Find(number);
    return index < 0 ? CString() : shortcuts.Name(index);
}

bool Has_Extension(const CString& path, const wchar_t* extension)
{
    const int length = CString::StringLength(extension);
    // The last characters are compared without regard to case; a path of seven characters or fewer
    // never counts, so the extension on its own is refused.
    return path.GetLength() > 7 && path.Right(length).CompareNoCase(extension) == 0;
}

// True when the text can name a file: no control character, none of < > " | ? * (a '?' also
// stands for bytes the code page has no character for), and ':' only after a drive letter.
bool Can_Name_A_File(const CString& path)
{
    for (int i = 0; i < path.GetLength(); ++i) {
        const wchar_t c = path[i];
        // Example: "C:\Plot\Sign.kvlib1" passes because its colon is at index 1; "C:\a:b" fails at
        // its second colon.
        if (c < 0x20 || std::wcschr(L"<>\"|?*", c) != nullptr || (c == L':' && i != 1))
            return false;
    }
    return true;
}

// The two library files sit in the per-user folder, and the title-block folder sits under
// g_App_Folder.
CString Default_Sign_Lib_Path() { return g_Config_Folder + L"\\Sign.kvlib1"; }
CString Default_Stamp_Lib_Path() { return g_Config_Folder + L"\\Stamp.kvlib2"; }
CString Default_TK_Folder() { return g_App_Folder + L"\\Frame"; }

}  // namespace

// The paths under the program folders are set by Load, once the folders are known.
Plot_Config::Plot_Config() = default;

CString Plot_Config::File_Path() { return g_Config_Folder + L"\\BPlot_Cfg_ZCAD.cfg"; }

void Plot_Config::Load()
{
    // Defaults come first, so fields the file lacks, or that a short read leaves unread, keep
    // them.
    Set_Load_Defaults();
    // The default folder is created before the read and still exists when the file names another
    // folder. The call fails when the folder is already there, and its result is not used.
    CreateDirectoryW(TK_Folder.GetString(), nullptr);
    switch (Read_File()) {
    case File_State::Whole:
        Synced_Contents = Contents();
        break;
    case File_State::Newer:
        Report_Newer_File(File_Path(), Settings_File_Kind);
        Synced_Contents = Contents();
        break;
    case File_State::Damaged:
        Set_Aside_Unreadable_File(File_Path());
        // The damaged file is noted as the text of fresh defaults, not as what was partly read. If
        // a later Save finds a file that another session wrote, each field here that differs from
        // its default counts as changed here and wins over the file's field.
        Synced_Contents = Contents_Of_New();
        break;
    case File_State::Missing:
        Synced_Contents = Contents_Of_New();
        break;
    }
    // This runs after the read, so it checks the folder the file named.
    Replace_Lost_Library_Folder(TK_Folder, Default_TK_Folder());
    // It runs last, so the set-up sees the settings as they were read.
    if (After_Load != nullptr)
        After_Load();
}

void Plot_Config::Set_Load_Defaults()
{
    // Only the folder-based paths and the lists are reset here; every other field keeps what it
    // holds.
    Sign_Lib_Path = Default_Sign_Lib_Path();
    Stamp_Lib_Path = Default_Stamp_Lib_Path();
    TK_Folder = Default_TK_Folder();
    Shortcuts.Clear();
    Value_Names.removeAll();
    Value_Texts.removeAll();
}

std::string Plot_Config::Contents_Of_New()
{
    // The config is built with its defaults, so the text matches what Load notes when no file is
    // read.
    Plot_Config config;
    config.Set_Load_Defaults();
    return config.Contents();
}

Plot_Config::File_State Plot_Config::Read_File()
{
    // Missing first (nothing to read), so that a file another session writes meanwhile is
    // never taken for one that is there but cannot be opened.
    if (!Check_File_Exists(File_Path(), false))
        return File_State::Missing;
    Input_File_Stream in(File_Path());
    // A file that exists but will not open counts as damaged, and the caller sets it aside.
    if (!in.Is_Open())
        return File_State::Damaged;
    return Read_Stream(in);
}

Plot_Config::File_State Plot_Config::Read_Stream(std::istream& in)
{
    int32_t stamp = 0;
    // The stamp comes first, then the option block, which Plot_Option reads itself.
    if (!Read_Token_Int(in, stamp) || !Option.Read_Block(in))
        return File_State::Damaged;

    int32_t count = 0;
    // The count is bounded before the loop, so a corrupt count cannot drive a huge read.
    if (!Read_Token_Int(in, count) || count < 0 || count > Max_File_List_Count)
        return File_State::Damaged;
    for (int32_t i = 0; i < count; ++i) {
        int32_t number = 0;
        CString name;
        if (!Read_Token_Int(in, number) || !Read_Token_Plain(in, name))
            return File_State::Damaged;
        // Each pair is read even when it is dropped, so the fields after it stay in place. A
        // number outside 1..Numbered_Command_Count, or one already taken, is dropped; of two
        // entries with the same number, the first is kept.
        if (number >= 1 && number <= Numbered_Command_Count && Shortcuts.Find(number) < 0)
            Shortcuts.Add(number, name);
    }

    // The reader gets the file's stamp and compares it with the date of each field from
    // Visit_Config_Fields.
    Token_Field_Reader reader(in, stamp, Stamp_Gate::Later_Than);
    Visit_Config_Fields(reader, *this);
    // A library path that can name no file was not read as it was written.
    const bool paths_whole = Can_Name_A_File(Sign_Lib_Path) && Can_Name_A_File(Stamp_Lib_Path);
    // The paths are checked before Repair_Paths, which would replace a bad path with its default
    // and hide it.
    Repair_Paths();
    // The range checks run even on a damaged read, so the settings that were read stay usable.
    Keep_In_Range(Single_Pick_Mode, 0, 1, 0);
    Keep_In_Range(Vector_Res, 0, 94, 43);
    Keep_In_Range(Raster_Res, 0, 94, 10);
    Keep_In_Range(Pdf_Orientation, 0, 2, 0);
    Keep_In_Range(Outer_Margin_Mode, 0, 2, 0);
    Keep_In_Range(Default_Style_Mode, 0, 2, 0);
    // A read that was cut short, or a bad path, counts as damaged even when the stamp is newer.
    if (reader.Cut_Short() || !paths_whole)
        return File_State::Damaged;
    // A newer program may write more after the last field; anything else there means the
    // file was not read as it was written.
    if (stamp > Program_Version_Stamp)
        return File_State::Newer;
    return Only_White_Space_Left(in) ? File_State::Whole : File_State::Damaged;
}

void Plot_Config::Repair_Paths()
{
    // A library path with the wrong extension, or one that no file can have, falls back to its
    // default. The title-block folder is only checked for being empty.
    if (!Has_Extension(Sign_Lib_Path, Sign_Lib_Extension) || !Can_Name_A_File(Sign_Lib_Path))
        Sign_Lib_Path = Default_Sign_Lib_Path();
    if (!Has_Extension(Stamp_Lib_Path, Stamp_Lib_Extension) || !Can_Name_A_File(Stamp_Lib_Path))
        Stamp_Lib_Path = Default_Stamp_Lib_Path();
    if (TK_Folder.IsEmpty())
        TK_Folder = Default_TK_Folder();
}

bool Plot_Config::Save(bool report)
{
    DWORD write_error = ERROR_SUCCESS;
    const bool saved = Merge_And_Write(write_error);
    // Told once the lock is let go.
    if (write_error != ERROR_SUCCESS && report)
        Failure_Note.Tell(File_Path(), write_error);
    // A success clears the note, so the next failure of the same cause is shown again.
    if (saved)
        Failure_Note.Written();
    return saved;
}

void Plot_Config::Save_At_Unload()
{
    DWORD write_error = ERROR_SUCCESS;
    // At unload nothing is shown in a window; a failure is only printed, and not when the same
    // failure was told already.
    if (Merge_And_Write(write_error))
        Failure_Note.Written();
    else if (write_error != ERROR_SUCCESS)
        Failure_Note.Print_Unless_Told(File_Path(), write_error);
}

bool Plot_Config::Merge_And_Write(DWORD& write_error)
{
    const CString path = File_Path();
    // Read again, merged and written under the lock: sessions saving at once keep each
    // other's changes.
    File_Lock lock(path);
    // The scratch config gets the same defaults as Load gives, so its Contents can be compared
    // with Synced_Contents.
    Plot_Config file;
    file.Set_Load_Defaults();
    const File_State state = file.Read_File();
    // The damaged file is set aside, and this session's settings are written whole in its place.
    if (state == File_State::Damaged)
        Set_Aside_Unreadable_File(path);
    // A file gone since (deleted, or kept aside by another session) leaves what this session read.
    else if (state != File_State::Missing && !Synced_Contents.empty() && file.Contents() != Synced_Contents)
        Merge_Changes_Into(file);
    if (state == File_State::Newer) {
        // What a newer program wrote stays unless this session changed something.
        if (Contents() == file.Contents())
            return true;
        if (!Keep_Newer_File_Before_Writing(path, Settings_File_Kind))
            return false;
    }
    Checked_File_Writer writer;
    writer.Open(path);
    Write(writer.Stream());
    if (!writer.Close(false)) {
        // The error is taken right after the failed close, before another call can change it.
        write_error = GetLastError();
        return false;
    }
    // Lost_Characters_Told follows the last write: a write that loses characters is named only
    // when the one before it did not lose any, and a write without loss resets the flag.
    const bool lost = Lost_Ansi_Characters(writer.Stream());
    if (lost && !Lost_Characters_Told)
        writer.Note_Lost_Characters();
    Lost_Characters_Told = lost;
    // As a read of the file gives it (paths repaired, values in range), as Load notes it.
    Plot_Config written;
    written.Set_Load_Defaults();
    std::istringstream in(Contents());
    written.Read_Stream(in);
    Synced_Contents = written.Contents();
    return true;
}

void Plot_Config::Merge_Changes_Into(const Plot_Config& file)
{
    // The settings as last synced, rebuilt from Synced_Contents, are the base that each field is
    // compared with.
    Plot_Config read;
    read.Set_Load_Defaults();
    std::istringstream read_in(Synced_Contents);
    read.Read_Stream(read_in);

    std::ostringstream out;
    // Numbers are written with the classic locale, not the user's locale.
    out.imbue(std::locale::classic());
    Write_Int_Line(out, Program_Version_Stamp);
    Write_Int_Line(out, Program_Version_Stamp);
    const auto option_fields = [](auto& visitor, const Plot_Config& config) {
        Visit_Plot_Option_Fields(visitor, config.Option);
    };
    // The option block's fields are merged one by one, in their stored order.
    Write_Merged_Fields(out, Texts_Of_Fields(*this, option_fields), Texts_Of_Fields(read, option_fields),
                        Texts_Of_Fields(file, option_fields));

    // Aliases by command number.
    Shortcut_Table aliases;
    for (int number = 1; number <= Numbered_Command_Count; ++number) {
        const CString alias = Alias_Of(Shortcuts, number);
        // An alias changed here wins even when it became empty, and an empty alias drops the
        // number; otherwise the file's alias stands. Example: read "P", here "Q", file "R" gives
        // "Q"; read "P", here "P", file "R" gives "R".
        const CString taken = alias != Alias_Of(read.Shortcuts, number) ? alias : Alias_Of(file.Shortcuts, number);
        if (!taken.IsEmpty())
            aliases.Add(number, taken);
    }
    Write_Shortcuts(out, aliases);

    const auto config_fields = [](auto& visitor, const Plot_Config& config) { Visit_Config_Fields(visitor, config); };
    // The program-wide fields are merged the same way, which completes a text in the order Write
    // uses.
    Write_Merged_Fields(out, Texts_Of_Fields(*this, config_fields), Texts_Of_Fields(read, config_fields),
                        Texts_Of_Fields(file, config_fields));

    Plot_Config merged;
    merged.Set_Load_Defaults();
    std::istringstream merged_in(out.str());
    // Reading the merged text back repairs paths and ranges the way Load would.
    merged.Read_Stream(merged_in);
    // Named values by name: the file's, with those this session set.
    merged.Value_Names.removeAll();
    merged.Value_Texts.removeAll();
    // Named values are merged by name, not by position; the file's pairs come first.
    for (int i = 0; i < file.Value_Names.length() && i < file.Value_Texts.length(); ++i)
        merged.Set_Value(file.Value_Names[i], file.Value_Texts[i]);
    // Only names this session holds, whose value differs from the value read, are laid over the
    // file's pairs; a value changed to empty here is set empty in the merge.
    for (int i = 0; i < Value_Names.length(); ++i)
        if (Get_Value(Value_Names[i]) != read.Get_Value(Value_Names[i]))
            merged.Set_Value(Value_Names[i], Get_Value(Value_Names[i]));
    // The fields that are never stored carry over. Synced_Contents stays the old base until
    // Merge_And_Write notes the written text.
    merged.Set_Menubar = Set_Menubar;
    merged.Failure_Note = Failure_Note;
    merged.Lost_Characters_Told = Lost_Characters_Told;
    merged.Synced_Contents = Synced_Contents;
    *this = merged;
}

std::string Plot_Config::Contents() const
{
    return Written_Text([this](std::ostream& out) { Write(out); });
}

void Plot_Config::Write(std::ostream& out) const
{
    // The order matches what Read_Stream reads: stamp, option block, aliases, then the
    // program-wide fields.
    Write_Int_Line(out, Program_Version_Stamp);
    Option.Write_Block(out);
    Write_Shortcuts(out, Shortcuts);
    Token_Field_Writer fields(out);
    Visit_Config_Fields(fields, *this);
}

void Plot_Config::Write_Shortcuts(std::ostream& out, const Shortcut_Table& shortcuts)
{
    // Aliases are plain tokens: one that would not read back as itself is left out,
    // so that the fields after it stay in their places.
    int count = 0;
    // The count covers only the aliases that are written, so it matches the pairs that follow.
    for (int i = 0; i < shortcuts.Count(); ++i)
        count += Is_Plain_Token(shortcuts.Name(i)) ? 1 : 0;
    Write_Int_Line(out, count);
    for (int i = 0; i < shortcuts.Count(); ++i) {
        if (!Is_Plain_Token(shortcuts.Name(i)))
            continue;
        Write_Int_Line(out, shortcuts.Number(i));
        Write_Plain_Line(out, shortcuts.Name(i));
    }
}

CString Plot_Config::Get_Value(const CString& name) const
{
    // Only the indices that both arrays have are searched.
    for (int i = 0; i < Value_Names.length() && i < Value_Texts.length(); ++i)
        if (Value_Names[i].CompareNoCase(name) == 0)
            return Value_Texts[i];
    return CString();
}

void Plot_Config::Set_Value(const CString& name, const CString& value)
{
    for (int i = 0; i < Value_Names.length() && i < Value_Texts.length(); ++i)
        if (Value_Names[i].CompareNoCase(name) == 0) {
            Value_Texts[i] = value;
            return;
        }
    // The pair is appended to both arrays, which keeps them paired by index.
    Value_Names.append(name);
    Value_Texts.append(value);
}

int Slider_To_Dpi(int position)
{
    // Piecewise linear, in steps of 10, 20, 50 and 100 dpi. Position 10 gives 200, 11 gives 220,
    // 35 gives 700, 36 gives 750, 71 gives 2500, 72 gives 2600 and 94 gives 4800, so each piece
    // starts just above where the one before it ended.
    if (position <= 0)
        return 100;
    if (position <= 10)
        return 100 + 10 * position;
    if (position <= 35)
        return 20 * position;
    if (position <= 71)
        return 50 * position - 1050;
    if (position <= 94)
        return 100 * position - 4600;
    return 4800;
}

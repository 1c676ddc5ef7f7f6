// Program settings: the settings file "BPlot_Cfg_ZCAD.cfg" round trip, the fields
// each older stamp holds, repairs, and files cut short. Between sessions a save writes
// only what this session changed over what another session wrote meanwhile, and the
// settings and list files with more after their last field (damage, or a newer program's
// fields) are named and kept as "<name>.bad" before anything writes over them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/file_lock.h"
#include "core/ini_lists.h"
#include "core/plot_config.h"
#include "core/version_stamp.h"
#include "ed/command_line.h"
#include "script/utf8.h"
#include "services_fixture.h"

namespace {

// One field or group of fields the tests change away from its default: `since` is the last stamp
// that does not hold it, so a change applies only to stamps strictly greater, and `tokens` is how
// many stored lines it takes in the file.
struct Config_Change {
    int32_t since;
    int tokens;  // values it stores
    std::function<void(Plot_Config&)> set;
};

// Entries stand in the order their values appear in the file, with `since` never falling. The
// stamp test depends on this: it keeps the first lines of a full file, and those must hold exactly
// the fields older stamps know.
const std::vector<Config_Change>& Changes()
{
    // Built once and shared by Make_Changed and the stamp test, so both agree on what each stamp
    // holds.
    static const std::vector<Config_Change> changes = {
        {0, 1, [](Plot_Config& c) { c.Single_Pick_Mode = 1; }},
        {0, 1, [](Plot_Config& c) { c.Merge_Pdf = 1; }},
        {20210124, 1, [](Plot_Config& c) { c.Ask_File_Name = 1; }},
        {20210124, 1, [](Plot_Config& c) { c.Dwg_As_Block = 0; }},
        {20210212, 1, [](Plot_Config& c) { c.Sign_Lib_Path = L"D:\\签名 库\\my.kvlib1"; }},
        {20210212, 1, [](Plot_Config& c) { c.Stamp_Lib_Path = L"D:\\印章.KVLIB2"; }},
        {20210400, 1, [](Plot_Config& c) { c.Plot_Lineweights = 0; }},
        {20210400, 1, [](Plot_Config& c) { c.Plot_Transparency = 1; }},
        {20210414, 1, [](Plot_Config& c) { c.Stamp_Jitter = 1; }},
        {20211225, 1, [](Plot_Config& c) { c.Open_Folder = 0; }},
        {20211225, 1, [](Plot_Config& c) { c.Vector_Res = 90; }},
        {20220409, 1, [](Plot_Config& c) { c.Plot_Stamp = 1; }},
        {20220409, 1, [](Plot_Config& c) { c.Text_As_Geometry = 1; }},
        {20220409, 1, [](Plot_Config& c) { c.Line_Overlay = 0; }},
        {20220409, 1, [](Plot_Config& c) { c.Frames_Loose_Lines = 0; }},
        {20220409, 1, [](Plot_Config& c) { c.Frames_All_Blocks = 0; }},
        {20220409, 1, [](Plot_Config& c) { c.Frames_Rect_Blocks = 1; }},
        {20220606, 1, [](Plot_Config& c) { c.Custom_Paper_W = 1000; }},
        {20220606, 1, [](Plot_Config& c) { c.Custom_Paper_H = 707; }},
        {20220606, 1, [](Plot_Config& c) { c.Open_Merged_Pdf = 0; }},
        {20220614, 1, [](Plot_Config& c) { c.Plot_Outer_Line = 1; }},
        {20220614, 7, [](Plot_Config& c) { for (int i = 0; i < 7; ++i) c.Multi_Dwg_Defaults[i] = 10 + i; }},
        {20220711, 1, [](Plot_Config& c) { c.Skip_Empty_Frames = 0; }},
        {20220806, 1, [](Plot_Config& c) { c.Raster_Res = 30; }},
        {20221003, 1, [](Plot_Config& c) { c.Ctb_Mark_1 = 6; }},
        {20221003, 1, [](Plot_Config& c) { c.Ctb_Mark_2 = 6; }},
        {20221003, 1, [](Plot_Config& c) { c.Stamps_Behind = 1; }},
        {20221026, 1, [](Plot_Config& c) { c.Ctb_Mark_3 = 6; }},
        {20221031, 1, [](Plot_Config& c) { c.Raster_Dpi = 300; }},
        {20221126, 1, [](Plot_Config& c) { c.Pdf_Orientation = 2; }},
        {20221126, 1, [](Plot_Config& c) { c.Pdf_Rotate_270 = 1; }},
        {20230509, 1, [](Plot_Config& c) { c.Last_Style = L"蓝白.ctb"; }},
        {20230526, 1, [](Plot_Config& c) { c.Outer_Margin_Mode = 2; }},
        {20230526, 1, [](Plot_Config& c) { c.Outer_Margin = 12.5; }},
        {20230526, 1, [](Plot_Config& c) { c.Outer_Margin_Percent = 7.25; }},
        {20230526, 1, [](Plot_Config& c) { c.TK_Insert_Mode = 3; }},
        {20230612, 1, [](Plot_Config& c) { c.TK_Folder = L"E:\\图框 库"; }},
        {20230612, 1, [](Plot_Config& c) { c.Outer_Sqrt2 = 1; }},
        {20231215, 5,
         [](Plot_Config& c) {
             // These two named values are counted together as five stored lines in the entry's
             // `tokens`. The name is given in mixed case here and read back in another case in
             // ASecondLoadRestoresEveryField.
             c.Set_Value(L"HP LaserJet.pc5", L"KV_A3");
             c.Set_Value(L"打印机 2", L"KV_A1 加长");
         }},
        {20250225, 1, [](Plot_Config& c) { c.Sign_Fill_Style = 2; }},
        {20250516, 1, [](Plot_Config& c) { c.Shx_Font = L"txt.shx"; }},
        {20250516, 1, [](Plot_Config& c) { c.Shx_Big_Font = L"hztxt.shx"; }},
        {20250905, 1, [](Plot_Config& c) { c.Layer_Info = 0; }},
        {20250910, 1, [](Plot_Config& c) { c.Default_Style_Mode = 2; }},
        {20250910, 1, [](Plot_Config& c) { c.Default_Style_Name = L"黑白.ctb"; }},
        {20251101, 1, [](Plot_Config& c) { c.TK_Scale_Step = 5; }},
        {20251101, 1, [](Plot_Config& c) { c.TK_Scale_Custom = 1; }},
        {20251101, 1, [](Plot_Config& c) { c.TK_Text_Pos = 0; }},
    };
    return changes;
}

class Plot_Config_Test : public Services_Test {
public:
    void SetUp() override
    {
        // The base fixture runs first, so the folders and state it prepares are there before the
        // list file is loaded.
        Services_Test::SetUp();
        // The profile is set up already: loading resets nothing.
        Ini_Lists lists;
        lists.Load();
        // Writes the list file back as loaded, so each test starts with one on disk.
        lists.Save();
    }

    // The settings as loaded from no file, then changed as of the stamp.
    static void Make_Changed(Plot_Config& config, int32_t stamp)
    {
        // Without the file, Load starts from defaults rather than from what an earlier save left.
        std::filesystem::remove(Host(Plot_Config::File_Path()));
        config = Plot_Config();
        config.Load();
        // The option block and the aliases sit before every dated field, so they are set whatever
        // the stamp. They make up the 1 + 45 + 5 header lines the stamp test counts.
        config.Option.Output_Type = 3;
        config.Option.Style_Name = L"彩色.ctb";
        config.Shortcuts.Add(7, L"QM");
        config.Shortcuts.Add(22, L"打印");
        // Strictly greater: a stamp of 0 applies no change at all, and 20210124 leaves out the
        // entries since 20210124.
        for (const Config_Change& change : Changes())
            if (stamp > change.since)
                change.set(config);
    }
    // The file the settings write.
    static std::string Saved(Plot_Config& config)
    {
        // A failed save still returns the file's bytes, so the comparison that follows reports the
        // mismatch instead of ending the test.
        EXPECT_TRUE(config.Save(false));
        return File_Bytes(Plot_Config::File_Path());
    }
    static std::string Saved_Changed(int32_t stamp)
    {
        // Fresh settings, so nothing from an earlier config object carries over.
        Plot_Config config;
        Make_Changed(config, stamp);
        return Saved(config);
    }
    // Loads the settings file into fresh settings and writes them again.
    static std::string Reloaded()
    {
        Plot_Config config;
        // Load then Save with no change: the bytes show what a load keeps and what it fills with
        // defaults.
        config.Load();
        return Saved(config);
    }
    static std::vector<std::string> Lines(const std::string& text)
    {
        // getline splits on '\n' only, so each line of a CR LF file keeps its trailing '\r'.
        // Callers that join lines with "\n" get CR LF endings back.
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(Plot_Config_Test, ASecondLoadRestoresEveryField)
{
    // Stamp 0 applies no Changes entry, only the option block and aliases, so these are the bytes
    // of the field defaults.
    const std::string defaults = Saved_Changed(0);
    Plot_Config config;
    Make_Changed(config, Program_Version_Stamp);
    const std::string saved = Saved(config);
    // Proves the changes reached the file, so the round trip that follows is not passing on
    // defaults.
    EXPECT_NE(saved, defaults);
    EXPECT_EQ(Reloaded(), saved);

    Plot_Config loaded;
    loaded.Load();
    EXPECT_STREQ(loaded.Sign_Lib_Path, L"D:\\签名 库\\my.kvlib1");
    EXPECT_STREQ(loaded.TK_Folder, L"E:\\图框 库");
    // The printer name is looked up in another case than it was stored in, so the lookup ignores
    // case.
    EXPECT_STREQ(loaded.Get_Value(L"hp laserjet.PC5"), L"KV_A3");
    EXPECT_STREQ(loaded.Get_Value(L"打印机 2"), L"KV_A1 加长");
    // A name never stored reads as an empty text.
    EXPECT_STREQ(loaded.Get_Value(L"none"), L"");
    ASSERT_EQ(loaded.Shortcuts.Count(), 2);
    // Aliases come back in the order they were added: 7 first, then 22 at index 1.
    EXPECT_STREQ(loaded.Shortcuts.Name(1), L"打印");
    EXPECT_DOUBLE_EQ(loaded.Outer_Margin_Percent, 7.25);
}

TEST_F(Plot_Config_Test, TheFileIsInTheAnsiCodePageWithCrLfLines)
{
    Plot_Config config;
    Make_Changed(config, Program_Version_Stamp);
    const std::string saved = Saved(config);
    // rfind at position 0 is a prefix test: the file starts with the program's stamp and CR LF.
    EXPECT_EQ(saved.rfind(std::to_string(Program_Version_Stamp) + "\r\n", 0), 0u);
    // The space in the title-block folder is written as "*?*" in the file.
    // ASecondLoadRestoresEveryField reads it back with the space.
    EXPECT_NE(saved.find("\r\n" + platform::To_Ansi(L"E:\\图框*?*库") + "\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\n" + platform::To_Ansi(L"打印") + "\r\n"), std::string::npos);
    // Every line ends in CR LF, so "\n\n" could only come from a bare LF ending a line.
    EXPECT_EQ(saved.find("\n\n"), std::string::npos);
}

TEST_F(Plot_Config_Test, OlderStampsRestoreOnlyTheFieldsOfTheirDate)
{
    // The newest file is the source: an older stamp's file is its first lines, with the stamp line
    // swapped.
    const std::vector<std::string> full = Lines(Saved_Changed(Program_Version_Stamp));
    // Stamp, the option block (stamp and 44 values), the two aliases.
    const size_t header = 1 + 45 + 5;
    // Each date appears both as itself and, for several, one past it, so both sides of every
    // strict `>` boundary are exercised.
    const int32_t stamps[] = {20200101, 20210124, 20210125, 20210212, 20210400, 20210401, 20210414,
                              20211225, 20220409, 20220606, 20220607, 20220614, 20220711, 20220806,
                              20221003, 20221026, 20221031, 20221126, 20230509, 20230526, 20230612,
                              20231215, 20231216, 20250225, 20250516, 20250905, 20250910, 20251101,
                              20251102};
    for (int32_t stamp : stamps) {
        SCOPED_TRACE(stamp);
        // Worked case: 20200101 keeps the 51 header lines plus the two since-0 entries, 53 lines.
        // 20210125 adds the two 20210124 entries, 55 lines.
        size_t kept = header;
        for (const Config_Change& change : Changes())
            kept += stamp > change.since ? change.tokens : 0;
        // The stamp line ends in a bare "\n". The lines after it still carry their '\r' from
        // Lines, so they end in CR LF.
        std::string old_file = std::to_string(stamp) + "\n";
        for (size_t i = 1; i < kept && i < full.size(); ++i)
            old_file += full[i] + "\n";
        Write_File(Plot_Config::File_Path(), old_file);
        const std::string reloaded = Reloaded();
        // Fields the old stamp lacks must come back as defaults, exactly as if only that stamp's
        // changes had ever been made.
        EXPECT_EQ(reloaded, Saved_Changed(stamp));
    }
}

TEST_F(Plot_Config_Test, LibraryPathsAndTheTitleBlockFolderAreRepaired)
{
    const struct {
        const wchar_t* sign;
        const wchar_t* stamp;
        const wchar_t* tk_folder;
        // Sign values must end in .kvlib1 and stamp values in .kvlib2, in any case. An extension
        // alone, a missing dot, a wrong or swapped extension reads back as the default under the
        // config folder.
        const wchar_t* sign_read;   // empty: the default
        const wchar_t* stamp_read;
    } cases[] = {
        {L"D:\\a.kvlib1", L"D:\\a.kvlib2", L"F:\\tk", L"D:\\a.kvlib1", L"D:\\a.kvlib2"},
        {L"x.KVLIB1", L"D:\\a.png", L"", L"x.KVLIB1", L""},
        {L".kvlib1", L"kvlib2", L"F:\\tk", L"", L""},
        {L"D:\\a.kvlib2", L"D:\\a.kvlib1", L"", L"", L""},
    };
    for (const auto& c : cases) {
        Plot_Config config;
        Make_Changed(config, Program_Version_Stamp);
        config.Sign_Lib_Path = c.sign;
        config.Stamp_Lib_Path = c.stamp;
        config.TK_Folder = c.tk_folder;
        Saved(config);
        Plot_Config loaded;
        loaded.Load();
        // An empty title-block folder reads back as the Frame folder under the application folder.
        EXPECT_STREQ(loaded.Sign_Lib_Path, *c.sign_read ? CString(c.sign_read) : g_Config_Folder + L"\\Sign.kvlib1");
        EXPECT_STREQ(loaded.Stamp_Lib_Path,
                     *c.stamp_read ? CString(c.stamp_read) : g_Config_Folder + L"\\Stamp.kvlib2");
        EXPECT_STREQ(loaded.TK_Folder, *c.tk_folder ? CString(c.tk_folder) : g_App_Folder + L"\\Frame");
    }
}

TEST_F(Plot_Config_Test, AliasesThatCannotBeReadBackAreLeftOutSoNothingShifts)
{
    Plot_Config config;
    Make_Changed(config, Program_Version_Stamp);
    const std::string expected = Saved(config);
    // An empty alias and one with a space are left out on save, so the bytes equal the save made
    // before they were added.
    config.Shortcuts.Add(3, L"");
    config.Shortcuts.Add(4, L"two words");
    EXPECT_EQ(Saved(config), expected);
    // A reload of those bytes gives the same file again, so nothing after the aliases shifted.
    EXPECT_EQ(Reloaded(), expected);
}

TEST_F(Plot_Config_Test, StoredAliasesWithoutNameOrCommandAreDropped)
{
    // Index 0 is the stamp and 1..45 the option block, so 46 is the alias count and 47..50 hold 7,
    // QM, 22, 打印.
    std::vector<std::string> lines = Lines(Saved_Changed(Program_Version_Stamp));
    // Aliases: count, 7, QM, 22, 打印 -> 7 with an unknown command, 22 kept.
    lines[46] = "3";
    // Command 99 replaces 7. The load drops it as an unknown command but still reads past its
    // name.
    lines[47] = "99";
    // Index 51 is just after 打印, so this adds a third pair that the count of 3 now covers.
    lines.insert(lines.begin() + 51, {"5", "QM"});
    std::string file;
    for (const std::string& line : lines)
        file += line + "\n";
    Write_File(Plot_Config::File_Path(), file);
    Plot_Config loaded;
    loaded.Load();
    ASSERT_EQ(loaded.Shortcuts.Count(), 2);
    EXPECT_EQ(loaded.Shortcuts.Number(0), 22);
    EXPECT_EQ(loaded.Shortcuts.Number(1), 5);
    EXPECT_STREQ(loaded.Shortcuts.Name(1), L"QM");
    // Single_Pick_Mode was set to 1 by Make_Changed. Reading it right shows the load consumed all
    // three pairs, the dropped one included.
    EXPECT_EQ(loaded.Single_Pick_Mode, 1);  // the fields after the aliases stay in place
}

TEST_F(Plot_Config_Test, FilesCutShortOrWithWildCountsStopCleanly)
{
    const std::string full = Saved_Changed(Program_Version_Stamp);
    // Step 37 cuts at many points within lines and fields. Cut 0 is an empty file.
    for (size_t cut = 0; cut < full.size(); cut += 37) {
        Write_File(Plot_Config::File_Path(), full.substr(0, cut));
        Plot_Config loaded;
        loaded.Load();  // stops where the file ends
        // TK_Text_Pos is the last field written, and Make_Changed sets it to 0. A cut in the first
        // half never reaches it, so it keeps its default of 2.
        if (cut < full.size() / 2) {
            EXPECT_EQ(loaded.TK_Text_Pos, 2) << cut;
        }
    }
    std::vector<std::string> lines = Lines(full);
    // A huge count, a negative one and a non-number each stop the load at the alias count.
    for (const char* count : {"2000000000", "-1", "x"}) {
        lines[46] = count;
        std::string file;
        for (const std::string& line : lines)
            file += line + "\n";
        Write_File(Plot_Config::File_Path(), file);
        Plot_Config loaded;
        loaded.Load();
        EXPECT_EQ(loaded.Shortcuts.Count(), 0) << count;
        // The fields after the aliases keep their defaults: 0 here, though the file holds 1.
        EXPECT_EQ(loaded.Single_Pick_Mode, 0) << count;
        // The option block comes before the count and is still loaded.
        EXPECT_EQ(loaded.Option.Output_Type, 3) << count;
    }
}

// The bytes of lines, each ended by CR LF as the writer ends them.
std::string Crlf_Text(const std::vector<std::string>& lines)
{
    // Lines from Lines still carry '\r', so appending "\n" rebuilds CR LF. Lines that come without
    // '\r' end in a bare LF.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A settings file that is there but cannot be read whole: the load says so on the
// command line and keeps the file as "<name>.bad", so the next save loses nothing.
TEST_F(Plot_Config_Test, AFileThatCannotBeReadWholeIsKeptAsideAndNamed)
{
    const CString path = Plot_Config::File_Path();
    const CString kept = path + L".bad";
    const std::wstring message = L"\n文件 < " + std::wstring(path.GetString()) +
                                 L" > 无法完整读取，未读入的设置取默认值；原文件另存为 < " + kept.GetString() + L" >。";
    // The loaded file's own name and the kept name both appear in the one expected message.
    const std::vector<std::string> full = Lines(Saved_Changed(Program_Version_Stamp));
    std::vector<std::string> damaged;
    for (size_t count = 0; count < full.size(); ++count)  // cut after every line
        damaged.push_back(Crlf_Text(std::vector<std::string>(full.begin(), full.begin() + count)));
    // The stamp line, the first option value, the alias count and the last field, each made
    // unreadable in turn.
    for (const size_t line : {size_t{0}, size_t{1}, size_t{46}, full.size() - 1}) {  // a number unreadable
        std::vector<std::string> lines = full;
        lines[line] = "x";
        damaged.push_back(Crlf_Text(lines));
    }
    // A file of 200 NUL bytes.
    damaged.push_back(std::string(200, '\0'));
    // A library path that can name no file: bytes garbled past the code page (they read as '?'),
    // a character no path holds, a colon inside, a control character.
    const auto library_line = std::find_if(full.begin(), full.end(),
                                           [](const std::string& line) { return line.find(".KVLIB2") != std::string::npos; });
    ASSERT_NE(library_line, full.end());
    for (const char* path : {"C:\\U\xC8\xBA\xC7\xC8\xB1\xC0\xC4\xC7\xCB\xBA\xC1\xB1\x96\xC5\xC5\x99\xB6\xC9\xB6"
                             "\xB1\xA7\xC4\xB6\xC2\xBE\xC3\xBC\xB1\xA0\xC4\xC7\xCB\xBA\xC1\\Stamp.kvlib2\r",
                             "D:\\\xD3\xA1|\xD5\xC2.kvlib2\r", "D:\\a:b.kvlib2\r", "D:\\a\x01.kvlib2\r"}) {
        std::vector<std::string> lines = full;
        // Each replacement ends in "\r" itself, as the line it replaces did.
        lines[library_line - full.begin()] = path;
        damaged.push_back(Crlf_Text(lines));
    }
    // Values after the last field under this program's own stamp: not as it was written.
    std::vector<std::string> longer = full;
    // Two lines past the last field, while the stamp is still this program's own.
    longer.insert(longer.end(), {"1", "later"});
    damaged.push_back(Crlf_Text(longer));

    for (const std::string& bytes : damaged) {
        Write_File(path, bytes);
        // Cleared each round, so Printed holds only this load's message.
        platform::CommandLine::instance().clear();
        Plot_Config loaded;
        loaded.Load();
        EXPECT_EQ(Printed(), message) << bytes;
        // The bytes were moved aside unchanged, and the original path is gone.
        EXPECT_EQ(File_Bytes(kept), bytes);
        EXPECT_FALSE(Exists(path));
        // Removed so the next round's copy is named plain ".bad" rather than ".2.bad".
        std::filesystem::remove(Host(kept));
    }

    // Whole files are no damage: the current one, one of an older stamp, and no file at all.
    std::vector<std::string> older = full;
    older[0] = "20220606";
    // 20220606 holds the header and 17 dated lines: 2 + 2 + 2 + 2 + 1 + 2 + 6 from the entries
    // dated before it. The 20220606 entries themselves are left out, since the comparison is
    // strict.
    older.resize(1 + 45 + 5 + 17);
    // The empty text stands for no file: the file is removed rather than written empty.
    for (const std::string& bytes : {Crlf_Text(full), Crlf_Text(older), std::string()}) {
        if (bytes.empty())
            std::filesystem::remove(Host(path));
        else
            Write_File(path, bytes);
        platform::CommandLine::instance().clear();
        Plot_Config loaded;
        loaded.Load();
        EXPECT_EQ(Printed(), L"") << bytes;
        EXPECT_FALSE(Exists(kept));
        // A whole file is loaded without being rewritten or moved aside.
        EXPECT_EQ(File_Bytes(path), bytes);
    }
}

TEST_F(Plot_Config_Test, AnOlderKeptFileIsNeverReplaced)
{
    const CString path = Plot_Config::File_Path();
    const char* const damaged[] = {"first", "second", "third"};
    for (const char* bytes : damaged) {
        // No file is removed between loads. Each garbled file goes to the next free name, so the
        // first copy is never written over.
        Write_File(path, bytes);
        Plot_Config loaded;
        loaded.Load();
    }
    EXPECT_EQ(File_Bytes(path + L".bad"), "first");
    EXPECT_EQ(File_Bytes(path + L".2.bad"), "second");
    EXPECT_EQ(File_Bytes(path + L".3.bad"), "third");
    // The message names the newest copy, ".3.bad".
    EXPECT_NE(Printed().find(L"原文件另存为 < " + std::wstring(path.GetString()) + L".3.bad >。"), std::wstring::npos);
}

TEST_F(Plot_Config_Test, AFileThatCannotBeKeptAsideStaysAndIsStillNamed)
{
    const CString path = Plot_Config::File_Path();
    Write_File(path, "damaged");
    // A denied folder stops the move aside. The load then tells the shorter message, without the
    // kept name.
    platform::Machine::instance().deny_writes(g_Config_Folder.GetString());
    Plot_Config loaded;
    loaded.Load();
    platform::Machine::instance().allow_writes(g_Config_Folder.GetString());
    EXPECT_EQ(Printed(), L"\n文件 < " + std::wstring(path.GetString()) + L" > 无法完整读取，未读入的设置取默认值。");
    // The damaged file stays as it was.
    EXPECT_EQ(File_Bytes(path), "damaged");
}

TEST_F(Plot_Config_Test, EnumerationsOutOfRangeAreRepaired)
{
    Plot_Config config;
    Make_Changed(config, Program_Version_Stamp);
    // Each value is outside its accepted range. The load gives 0 for the four modes, 43 for
    // Vector_Res and 10 for Raster_Res.
    config.Single_Pick_Mode = 5;
    config.Pdf_Orientation = -1;
    config.Outer_Margin_Mode = 3;
    config.Default_Style_Mode = 7;
    config.Vector_Res = 95;
    config.Raster_Res = -2;
    Saved(config);
    Plot_Config loaded;
    loaded.Load();
    EXPECT_EQ(loaded.Single_Pick_Mode, 0);
    EXPECT_EQ(loaded.Pdf_Orientation, 0);
    EXPECT_EQ(loaded.Outer_Margin_Mode, 0);
    EXPECT_EQ(loaded.Default_Style_Mode, 0);
    EXPECT_EQ(loaded.Vector_Res, 43);
    EXPECT_EQ(loaded.Raster_Res, 10);
}

TEST_F(Plot_Config_Test, ASaveIntoADeniedFolderIsReportedWhenAsked)
{
    platform::Machine::instance().deny_writes(g_Config_Folder.GetString());
    Plot_Config config;
    // Save(false) fails with no box, so it leaves MessageBoxLog empty.
    const bool quiet = config.Save(false);
    // Queues one answer for the box the reported save brings up.
    Answer_Boxes(1);
    const bool reported = config.Save(true);
    platform::Machine::instance().allow_writes(g_Config_Folder.GetString());
    EXPECT_FALSE(quiet);
    EXPECT_FALSE(reported);
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    // The one box names the settings file.
    EXPECT_NE(platform::MessageBoxLog[0].text.find(Plot_Config::File_Path().GetString()), std::wstring::npos);
}

// The same failure is told in one box; again only on the command line until a save succeeds.
// The box comes once the lock is let go, so that no other session waits on it.
TEST_F(Plot_Config_Test, TheSameWriteFailureIsShownOnceUntilASaveSucceeds)
{
    const std::wstring path = Plot_Config::File_Path().GetString();
    Plot_Config config;
    config.Load();
    const auto boxes = [] { return platform::MessageBoxLog.size(); };
    platform::Machine& machine = platform::Machine::instance();
    // A disk with no free space makes each of the three saves fail for the same cause.
    machine.set_disk_free(g_Config_Folder.GetString(), 0);
    Answer_Boxes(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(config.Save(true));
    // Only the first failure gets a box. The box text has no leading newline.
    ASSERT_EQ(boxes(), 1u);
    EXPECT_EQ(platform::MessageBoxLog[0].text.find(L"文件 < " + path + L" > 写入操作有误：磁盘已满!"), 0u);
    const std::wstring full_line = L"\n文件 < " + path + L" > 写入操作有误：磁盘已满!";
    // The second and third failures each add one command-line line starting with a newline.
    EXPECT_EQ(Printed(), full_line + full_line);
    // The lock file is gone even after failed saves.
    EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(Plot_Config::File_Path())));

    // Another cause is a failure of its own; a save that succeeds ends the failure.
    machine.set_disk_free(g_Config_Folder.GetString(), std::nullopt);
    // Denied writes are a different cause, so a new box follows, with the plain write-error text.
    machine.deny_writes(g_Config_Folder.GetString());
    Answer_Boxes(1);
    EXPECT_FALSE(config.Save(true));
    machine.allow_writes(g_Config_Folder.GetString());
    // A save that succeeds ends the failure, so the disk-full failure after it gets a box again,
    // three in all.
    EXPECT_TRUE(config.Save(true));
    machine.set_disk_free(g_Config_Folder.GetString(), 0);
    Answer_Boxes(1);
    EXPECT_FALSE(config.Save(true));
    machine.set_disk_free(g_Config_Folder.GetString(), std::nullopt);
    ASSERT_EQ(boxes(), 3u);
    EXPECT_EQ(platform::MessageBoxLog[1].text.find(L"文件 < " + path + L" > 写入操作有误!"), 0u);
    EXPECT_EQ(platform::MessageBoxLog[2].text.find(L"文件 < " + path + L" > 写入操作有误：磁盘已满!"), 0u);
}

// Another session moved the settings file aside (or it was deleted) after this one read it:
// the save writes what this session read, with its own change, not the defaults.
TEST_F(Plot_Config_Test, ASettingsFileGoneAtSaveTimeKeepsWhatThisSessionRead)
{
    Plot_Config expected;
    Make_Changed(expected, Program_Version_Stamp);
    Saved(expected);
    Plot_Config mine;
    mine.Load();
    // The file vanishes between this session's load and its save.
    std::filesystem::remove(Host(Plot_Config::File_Path()));
    mine.Vector_Res = 12;
    expected.Vector_Res = 12;
    // The save must write what was loaded plus Vector_Res 12, which `expected` mirrors.
    ASSERT_TRUE(mine.Save(false));
    Plot_Config read;
    read.Load();
    EXPECT_EQ(read.Contents(), expected.Contents());
    // The session's own settings also match what it wrote.
    EXPECT_EQ(mine.Contents(), expected.Contents());
}

TEST(Slider_To_Dpi, FollowsTheSliderRule)
{
    // The pairs fit steps of 10 dpi up to slider 10, 20 up to 35, 50 up to 71 and 100 up to 94.
    // For example, 72 gives 2500 + 100 = 2600. Values below 0 or above 94 clamp to 100 and 4800.
    const int cases[][2] = {{-3, 100}, {0, 100}, {1, 110}, {10, 200}, {11, 220}, {35, 700},
                            {36, 750}, {43, 1100}, {71, 2500}, {72, 2600}, {94, 4800}, {95, 4800}};
    for (const auto& c : cases)
        EXPECT_EQ(Slider_To_Dpi(c[0]), c[1]) << c[0];
}

// The fields the cases change, in one line.
std::string Row(const Plot_Config& c)
{
    // Find gives a negative index when no alias exists for the command, and Row shows an empty
    // name then.
    const int alias_9 = c.Shortcuts.Find(9), alias_7 = c.Shortcuts.Find(7);
    // The two printer papers are joined with nothing between them, so one value set per printer
    // reads as "KV_A1/KV_A2".
    return std::string("alias9=") + (alias_9 < 0 ? "" : platform::To_Utf8(c.Shortcuts.Name(alias_9).GetString())) +
           " alias7=" + (alias_7 < 0 ? "" : platform::To_Utf8(c.Shortcuts.Name(alias_7).GetString())) +
           " res=" + std::to_string(c.Vector_Res) + " prefix=" + platform::To_Utf8(c.Option.Prefix.GetString()) +
           " style=" + platform::To_Utf8(c.Last_Style.GetString()) +
           " paper=" + platform::To_Utf8(c.Get_Value(L"打印机").GetString()) +
           platform::To_Utf8(c.Get_Value(L"打印机 2").GetString());
}

TEST_F(Plot_Config_Test, ASaveWritesThisSessionsChangesOverWhatAnotherSessionWrote)
{
    using Change = std::function<void(Plot_Config&)>;
    struct Case {
        const char* what;
        // This runs and saves after `mine` has loaded, so `mine` works from a file that has since
        // changed.
        Change other;  // another session, between this one's load and its save
        Change mine;   // this session's own changes
        std::string row;
    };
    // Where the two sessions touch different fields, both changes survive. Where they touch the
    // same field, the later save, `mine`, wins. A session that changed nothing keeps all of the
    // other's changes.
    const Case cases[] = {
        {"an alias here, the vector resolution there", [](Plot_Config& c) { c.Vector_Res = 80; },
         [](Plot_Config& c) { c.Shortcuts.Add(9, L"快捷"); },
         "alias9=快捷 alias7=QM res=80 prefix=图号 style=黑白.ctb paper=KV_A3"},
        {"both give command 9 an alias: this later save keeps its own",
         [](Plot_Config& c) { c.Shortcuts.Add(9, L"别的"); }, [](Plot_Config& c) { c.Shortcuts.Add(9, L"快捷"); },
         "alias9=快捷 alias7=QM res=43 prefix=图号 style=黑白.ctb paper=KV_A3"},
        {"this drops an alias, the other changes the option block's prefix",
         [](Plot_Config& c) { c.Option.Prefix = L"新 前缀"; }, [](Plot_Config& c) { c.Shortcuts.Clear(); },
         "alias9= alias7= res=43 prefix=新 前缀 style=黑白.ctb paper=KV_A3"},
        {"this changes nothing, the other changes a style and an alias",
         [](Plot_Config& c) {
             c.Last_Style = L"彩色.ctb";
             c.Shortcuts.Clear();
             c.Shortcuts.Add(7, L"QQ");
         },
         [](Plot_Config&) {}, "alias9= alias7=QQ res=43 prefix=图号 style=彩色.ctb paper=KV_A3"},
        {"a named value here, the vector resolution there", [](Plot_Config& c) { c.Vector_Res = 10; },
         [](Plot_Config& c) { c.Set_Value(L"打印机", L"KV_A1"); },
         "alias9= alias7=QM res=10 prefix=图号 style=黑白.ctb paper=KV_A1"},
        {"each remembers the paper of another printer",
         [](Plot_Config& c) { c.Set_Value(L"打印机 2", L"/KV_A2"); },
         [](Plot_Config& c) { c.Set_Value(L"打印机", L"KV_A1"); },
         "alias9= alias7=QM res=43 prefix=图号 style=黑白.ctb paper=KV_A1/KV_A2"},
        {"both move the vector resolution: this later save keeps its own",
         [](Plot_Config& c) { c.Vector_Res = 80; }, [](Plot_Config& c) { c.Vector_Res = 20; },
         "alias9= alias7=QM res=20 prefix=图号 style=黑白.ctb paper=KV_A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Writes the same baseline each round: one alias 7=QM, prefix 图号, style 黑白.ctb,
            // resolution 43 and one named paper.
            Plot_Config first;
            first.Load();
            first.Shortcuts.Clear();
            first.Shortcuts.Add(7, L"QM");
            first.Option.Prefix = L"图号";
            first.Last_Style = L"黑白.ctb";
            first.Vector_Res = 43;
            // Clears the named values left by earlier rounds, so only 打印机 is in the baseline.
            first.Value_Names.removeAll();
            first.Value_Texts.removeAll();
            first.Set_Value(L"打印机", L"KV_A3");
            ASSERT_TRUE(first.Save(false));
        }
        Plot_Config mine;
        // Loaded before `other` saves, so `mine` holds the baseline.
        mine.Load();
        {
            Plot_Config other;
            other.Load();
            c.other(other);
            ASSERT_TRUE(other.Save(false));
        }
        c.mine(mine);
        ASSERT_TRUE(mine.Save(false));

        Plot_Config read;
        read.Load();
        // The file holds the merged result.
        EXPECT_EQ(Row(read), c.row);
        // The saving session's own settings are updated to that same result.
        EXPECT_EQ(Row(mine), c.row);
        // Each round leaves no lock file behind.
        EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(Plot_Config::File_Path())));
    }
}

// The settings file and the list file, each loaded, changed or not, and saved.
struct Settings_File {
    const char* name;
    CString (*path)();
    // Returns the bytes of a whole file the program wrote, for the tests to append to or restamp.
    std::function<std::string()> write_whole;       // writes a whole file, returns its bytes
    // Loads and always saves. `change` alone decides whether a field differs from what was loaded.
    std::function<void(bool change)> load_and_save;  // with change, a field changes in between
};

std::vector<Settings_File> Settings_Files()
{
    return {
        {"settings file", Plot_Config::File_Path,
         [] {
             Plot_Config config;
             config.Load();
             // A changed style, so the saved file differs from the defaults.
             config.Last_Style = L"黑白 样式.ctb";
             EXPECT_TRUE(config.Save(false));
             return Services_Test::File_Bytes(Plot_Config::File_Path());
         },
         [](bool change) {
             Plot_Config config;
             config.Load();
             if (change)
                 config.Vector_Res = 77;
             config.Save(false);
         }},
        {"list file", Ini_Lists::File_Path,
         [] {
             Ini_Lists lists;
             lists.Load();
             // One entry added to List_1, so the list file holds more than defaults.
             lists.List_1.Add(L"列表项");
             EXPECT_TRUE(lists.Save());
             lists.Clear();
             return Services_Test::File_Bytes(Ini_Lists::File_Path());
         },
         [](bool change) {
             Ini_Lists lists;
             lists.Load();
             if (change)
                 lists.Ask_Scale = 1;
             lists.Save();
             lists.Clear();
         }},
    };
}

std::string With_Stamp(const std::string& bytes, const std::string& stamp)
{
    // Keeps everything from the first CR LF, so only the first line changes: "2025…\r\n…"
    // restamped with "99991231" becomes "99991231\r\n…". Bytes without CR LF make find return
    // npos, and substr then throws.
    return stamp + bytes.substr(bytes.find("\r\n"));
}

// Text or a count too low leaves bytes after the last field: the file was not read as it was
// written, and is kept aside and named before the next save writes a whole one.
TEST_F(Plot_Config_Test, BytesAfterTheLastFieldKeepTheFileAsideAndNameIt)
{
    for (const Settings_File& file : Settings_Files()) {
        // Text, a lone number, and a NUL byte, each as one extra CR LF line after the last field.
        for (const std::string& tail : {std::string("多余\r\n"), std::string("7\r\n"), std::string("\0\r\n", 3)}) {
            SCOPED_TRACE(file.name + (" + " + tail));
            const CString path = file.path(), kept = path + L".bad";
            const std::string damaged = file.write_whole() + tail;
            Write_File(path, damaged);
            platform::CommandLine::instance().clear();
            // Even with no change, the load and save keeps the damaged file aside.
            file.load_and_save(false);
            const std::wstring told = L"\n文件 < " + std::wstring(path.GetString()) +
                                      L" > 无法完整读取，未读入的设置取默认值；原文件另存为 < " + kept.GetString() +
                                      L" >。";
            EXPECT_NE(Printed().find(told), std::wstring::npos) << platform::To_Utf8(Printed());
            EXPECT_EQ(File_Bytes(kept), damaged);
            // The file at the path is rewritten with everything but the tail, while `.bad` keeps
            // the damaged bytes.
            EXPECT_EQ(File_Bytes(path) + tail, damaged) << "written again without the tail";
            std::filesystem::remove(Host(kept));
        }
    }
}

// A later stamp is a newer program's file, whose fields after those known here are no damage:
// it is named, stays as it is while nothing changes here, and is kept as "<name>.bad" before a
// change writes over it.
TEST_F(Plot_Config_Test, AFileOfANewerProgramIsNamedAndKeptBeforeItIsWrittenOver)
{
    for (const Settings_File& file : Settings_Files()) {
        SCOPED_TRACE(file.name);
        const CString path = file.path(), kept = path + L".bad";
        // A stamp later than this program's, plus one field and one value that this program does
        // not know.
        const std::string newer = With_Stamp(file.write_whole(), "99991231") + platform::To_Ansi(L"新字段") + "\r\n7\r\n";
        Write_File(path, newer);
        platform::CommandLine::instance().clear();
        file.load_and_save(false);
        EXPECT_NE(Printed().find(L" < " + std::wstring(path.GetString()) +
                                 L" > 由较新版本的程序写入，本程序只读入能识别的内容；未作修改时原文件保持不变。"),
                  std::wstring::npos)
            << platform::To_Utf8(Printed());
        // With no change, the save leaves the newer file byte for byte as it was.
        EXPECT_EQ(File_Bytes(path), newer);
        EXPECT_FALSE(Exists(kept));

        platform::CommandLine::instance().clear();
        // A change makes the save write this program's file, so the newer one is kept first.
        file.load_and_save(true);
        EXPECT_NE(Printed().find(L" < " + std::wstring(path.GetString()) +
                                 L" > 由较新版本的程序写入，写入前原文件另存为 < " + kept.GetString() + L" >。"),
                  std::wstring::npos)
            << platform::To_Utf8(Printed());
        EXPECT_EQ(File_Bytes(kept), newer);
        // The rewritten file carries this program's stamp and none of the unknown field.
        EXPECT_EQ(File_Bytes(path).rfind(std::to_string(Program_Version_Stamp) + "\r\n", 0), 0u);
        EXPECT_EQ(File_Bytes(path).find(platform::To_Ansi(L"新字段")), std::string::npos);
    }
}

}  // namespace

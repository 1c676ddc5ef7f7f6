// The settings file and the list file between sessions: a save writes only what this session
// changed over what another session wrote meanwhile, and a file with more after its last field
// (damage, or a newer program's fields) is named and kept as "<name>.bad" before anything
// writes over it.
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

class Settings_Merge_Test : public Services_Test {
public:
    void SetUp() override
    {
        Services_Test::SetUp();
        // The profile is set up already: loading resets nothing.
        Ini_Lists lists;
        lists.Load();
        lists.Save();
    }
};

// The fields the cases change, in one line.
std::string Row(const Plot_Config& c)
{
    const int alias_9 = c.Shortcuts.Find(9), alias_7 = c.Shortcuts.Find(7);
    return std::string("alias9=") + (alias_9 < 0 ? "" : platform::To_Utf8(c.Shortcuts.Name(alias_9).GetString())) +
           " alias7=" + (alias_7 < 0 ? "" : platform::To_Utf8(c.Shortcuts.Name(alias_7).GetString())) +
           " res=" + std::to_string(c.Vector_Res) + " prefix=" + platform::To_Utf8(c.Option.Prefix.GetString()) +
           " style=" + platform::To_Utf8(c.Last_Style.GetString()) +
           " paper=" + platform::To_Utf8(c.Get_Value(L"打印机").GetString()) +
           platform::To_Utf8(c.Get_Value(L"打印机 2").GetString());
}

TEST_F(Settings_Merge_Test, A_Save_Writes_This_Sessions_Changes_Over_What_Another_Session_Wrote)
{
    using Change = std::function<void(Plot_Config&)>;
    struct Case {
        const char* what;
        Change other;  // another session, between this one's load and its save
        Change mine;   // this session's own changes
        std::string row;
    };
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
            Plot_Config first;
            first.Load();
            first.Shortcuts.Clear();
            first.Shortcuts.Add(7, L"QM");
            first.Option.Prefix = L"图号";
            first.Last_Style = L"黑白.ctb";
            first.Vector_Res = 43;
            first.Value_Names.removeAll();
            first.Value_Texts.removeAll();
            first.Set_Value(L"打印机", L"KV_A3");
            ASSERT_TRUE(first.Save(false));
        }
        Plot_Config mine;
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
        EXPECT_EQ(Row(read), c.row);
        EXPECT_EQ(Row(mine), c.row);
        EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(Plot_Config::File_Path())));
    }
}

// The settings file and the list file, each loaded, changed or not, and saved.
struct Settings_File {
    const char* name;
    CString (*path)();
    std::function<std::string()> write_whole;       // writes a whole file, returns its bytes
    std::function<void(bool change)> load_and_save;  // with change, a field changes in between
};

std::vector<Settings_File> Settings_Files()
{
    return {
        {"settings file", Plot_Config::File_Path,
         [] {
             Plot_Config config;
             config.Load();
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
    return stamp + bytes.substr(bytes.find("\r\n"));
}

// Text or a count too low leaves bytes after the last field: the file was not read as it was
// written, and is kept aside and named before the next save writes a whole one.
TEST_F(Settings_Merge_Test, Bytes_After_The_Last_Field_Keep_The_File_Aside_And_Name_It)
{
    for (const Settings_File& file : Settings_Files()) {
        for (const std::string& tail : {std::string("多余\r\n"), std::string("7\r\n"), std::string("\0\r\n", 3)}) {
            SCOPED_TRACE(file.name + (" + " + tail));
            const CString path = file.path(), kept = path + L".bad";
            const std::string damaged = file.write_whole() + tail;
            Write_File(path, damaged);
            platform::CommandLine::instance().clear();
            file.load_and_save(false);
            const std::wstring told = L"\n文件 < " + std::wstring(path.GetString()) +
                                      L" > 无法完整读取，未读入的设置取默认值；原文件另存为 < " + kept.GetString() +
                                      L" >。";
            EXPECT_NE(Printed().find(told), std::wstring::npos) << platform::To_Utf8(Printed());
            EXPECT_EQ(File_Bytes(kept), damaged);
            EXPECT_EQ(File_Bytes(path) + tail, damaged) << "written again without the tail";
            std::filesystem::remove(Host(kept));
        }
    }
}

// A later stamp is a newer program's file, whose fields after those known here are no damage:
// it is named, stays as it is while nothing changes here, and is kept as "<name>.bad" before a
// change writes over it.
TEST_F(Settings_Merge_Test, A_File_Of_A_Newer_Program_Is_Named_And_Kept_Before_It_Is_Written_Over)
{
    for (const Settings_File& file : Settings_Files()) {
        SCOPED_TRACE(file.name);
        const CString path = file.path(), kept = path + L".bad";
        const std::string newer = With_Stamp(file.write_whole(), "99991231") + platform::To_Ansi(L"新字段") + "\r\n7\r\n";
        Write_File(path, newer);
        platform::CommandLine::instance().clear();
        file.load_and_save(false);
        EXPECT_NE(Printed().find(L" < " + std::wstring(path.GetString()) +
                                 L" > 由较新版本的程序写入，本程序只读入能识别的内容；未作修改时原文件保持不变。"),
                  std::wstring::npos)
            << platform::To_Utf8(Printed());
        EXPECT_EQ(File_Bytes(path), newer);
        EXPECT_FALSE(Exists(kept));

        platform::CommandLine::instance().clear();
        file.load_and_save(true);
        EXPECT_NE(Printed().find(L" < " + std::wstring(path.GetString()) +
                                 L" > 由较新版本的程序写入，写入前原文件另存为 < " + kept.GetString() + L" >。"),
                  std::wstring::npos)
            << platform::To_Utf8(Printed());
        EXPECT_EQ(File_Bytes(kept), newer);
        EXPECT_EQ(File_Bytes(path).rfind(std::to_string(Program_Version_Stamp) + "\r\n", 0), 0u);
        EXPECT_EQ(File_Bytes(path).find(platform::To_Ansi(L"新字段")), std::string::npos);
    }
}

}  // namespace

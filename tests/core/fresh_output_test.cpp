// An output written under a fresh name beside its target replaces the target only once it is
// there; a file is checked for replacing without being touched.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/checked_file_writer.h"
#include "core/file_operations.h"
#include "core/fresh_output.h"
#include "services_fixture.h"
#include "script/utf8.h"
#include "win/host_path_text.h"
#include "win/machine.h"

namespace {

const CString Folder = L"C:\\输出";
const CString Target = L"C:\\输出\\图-01.pdf";

class Fresh_Output_Test : public Services_Test {
protected:
    void SetUp() override
    {
        Services_Test::SetUp();
        std::filesystem::remove_all(Host(Folder));
        Write_File(Target, "earlier");
    }
    void TearDown() override
    {
        platform::Machine::instance().allow_writes(Folder.GetString());
        std::filesystem::remove_all(Host(Folder));
        Services_Test::TearDown();
    }
    static int Entries() { return static_cast<int>(std::distance(std::filesystem::directory_iterator(Host(Folder)), {})); }
};

TEST(Fresh_Output_Path, The_Fresh_Name_Keeps_The_Folder_And_The_Extension)
{
    const struct {
        const wchar_t* target;
        const wchar_t* fresh;
    } cases[] = {
        {L"C:\\输出\\图-01.pdf", L"C:\\输出\\图-01.~new.pdf"},
        {L"C:\\Out\\a.b.plt", L"C:\\Out\\a.b.~new.plt"},
        {L"C:\\Out.d\\name", L"C:\\Out.d\\name.~new"},
        {L"C:\\Out\\.hidden", L"C:\\Out\\.hidden.~new"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fresh_Output_Path(c.target), CString(c.fresh)) << platform::To_Utf8(c.target);
}

TEST_F(Fresh_Output_Test, The_Target_Changes_Only_When_A_Fresh_File_Was_Written)
{
    Write_File(Fresh_Output_Path(Target), "left by an interrupted run");
    {
        Fresh_Output output(Target);
        EXPECT_FALSE(output.Written()) << "a leftover is no new file";
        EXPECT_FALSE(output.Replace_Target());
        EXPECT_EQ(File_Bytes(Target), "earlier");
    }
    {
        // Written but not taken: the fresh file goes, the target stays.
        Fresh_Output output(Target);
        Write_File(output.Path(), "abandoned");
    }
    EXPECT_EQ(File_Bytes(Target), "earlier");
    EXPECT_EQ(Entries(), 1);
    {
        Fresh_Output output(Target);
        Write_File(output.Path(), "new");
        SetFileAttributesW(Target, FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(output.Replace_Target());
    }
    EXPECT_EQ(File_Bytes(Target), "new");
    EXPECT_EQ(Entries(), 1);
}

TEST_F(Fresh_Output_Test, A_File_Is_Checked_For_Replacing_Without_Being_Touched)
{
    EXPECT_TRUE(File_Can_Be_Replaced(Folder + L"\\none.pdf"));
    EXPECT_TRUE(File_Can_Be_Replaced(Target));
    SetFileAttributesW(Target, FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(File_Can_Be_Replaced(Target)) << "its mark is cleared when it is replaced";
    SetFileAttributesW(Target, FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(File_Can_Be_Replaced(Folder)) << "a folder stands there";
    platform::Machine::instance().deny_writes(Folder.GetString());
    EXPECT_FALSE(File_Can_Be_Replaced(Target));
    EXPECT_EQ(File_Bytes(Target), "earlier");
}

// A fresh file that a run which ended left behind goes at the next write into its folder,
// whatever its name; one that a writer of this session holds stays, and so does its claim
// until the writer is done.
TEST_F(Fresh_Output_Test, A_Fresh_File_Left_By_A_Run_That_Ended_Goes_At_The_Next_Write_Into_Its_Folder)
{
    const CString folder = Folder + L"\\清理";
    const CString left = folder + L"\\旧图.~new.pdf";
    Write_File(left, "left by a run that was killed");
    {
        Fresh_Output held(folder + L"\\新图.pdf");
        Write_File(held.Path(), "being written");
        Checked_File_Writer writer;
        writer.Open(folder + L"\\目录.txt");
        writer.Stream() << "list";
        ASSERT_TRUE(writer.Close(false));
        EXPECT_FALSE(Exists(left));
        EXPECT_TRUE(held.Written());
        EXPECT_TRUE(held.Replace_Target());
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(folder)))
        names.push_back(platform::To_Utf8(platform::Text_From_Host_Path(entry.path().filename())));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"新图.pdf", "目录.txt"}));
}

}  // namespace

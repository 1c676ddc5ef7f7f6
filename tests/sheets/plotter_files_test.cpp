// The plotter configuration and paper description files of each output type: their exact
// bytes against golden files, the lines that vary with the options and settings, and what
// happens when a file cannot be written.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/plot_option.h"
#include "db/color.h"
#include "services_fixture.h"
#include "sheets/plotter_files.h"

namespace {

// Each test starts from fixed host, configuration and description folders, and points the global
// current plot option at its own Options so the builder reads the test's option set. TearDown
// undoes all of this.
class Plotter_Files_Test : public Services_Test {
public:
    void SetUp() override
    {
        Services_Test::SetUp();
        g_Host_Folder = L"C:\\PROGRAM FILES\\ZWSOFT\\ZWCAD 2025";
        g_Printer_Config_Folder = L"C:\\Korvel Test\\Plotters";
        g_Printer_Desc_Folder = L"C:\\Korvel Test\\Plotters\\PMP Files";
        // The global points into this fixture, so TearDown must clear it before the fixture goes
        // away.
        g_Cur_Plot_Option = &Options;
    }
    void TearDown() override
    {
        // Cleared before anything else so that nothing run after the test reads the member Options
        // through the global.
        g_Cur_Plot_Option = nullptr;
        // Papers holds MyPaper objects made with new by Use_Papers and the golden test. They are
        // freed here after each test.
        Delete_All_Objects(Papers);
        std::error_code ignored;
        // The error_code overload keeps a test that never created the folder from throwing here.
        // The whole tree under the test folder goes, so no file survives into the next test.
        std::filesystem::remove_all(Host(L"C:\\Korvel Test"), ignored);
        Services_Test::TearDown();
    }

    // Pairs are width and height in order, and that order fixes the entry numbers in the
    // description file. For example, 841 by 594 first gives entries 0 and 1 (the sheet and its
    // turned copy), and 420 by 297 gives 2 and 3.
    void Use_Papers(std::initializer_list<std::pair<int, int>> sizes)
    {
        for (const auto& size : sizes)
            Papers.Add(new MyPaper(size.first, size.second));
    }
    // Both paths follow Options.Output_Type at the moment of the call, so set the type before
    // asking for them.
    CString Pc5_Path() const { return g_Printer_Config_Folder + L"\\" + Get_Pc5_File_Name(Options.Output_Type); }
    CString Pmp_Path() const { return g_Printer_Desc_Folder + L"\\" + Get_Pmp_File_Name(Options.Output_Type); }
    // The file's lines without their CR LF.
    static std::vector<std::string> Lines(const CString& path)
    {
        std::vector<std::string> lines;
        std::istringstream in(File_Bytes(path));
        for (std::string line; std::getline(in, line);) {
            // getline splits on LF only, so each line must still end in CR here. A line without
            // one fails the test but is kept, so the Has_Line checks still report the rest.
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // Only a whole-line match counts. A prefix such as "size_x0=841" does not match
    // "size_x0=841.000000".
    static bool Has_Line(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    Plot_Option Options;
    Paper_Array Papers;
};

// Golden copies live under the source tree, so a golden update lands in the checkout. The name is
// turned into UTF-8 for the path.
std::filesystem::path Golden_Path(const CString& file_name)
{
    return std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/sheets/golden" / platform::To_Utf8(file_name.GetString());
}

// Compares the file with its golden copy; KORVEL_UPDATE_GOLDEN=1 writes the golden copy instead.
void Expect_Golden(const std::string& bytes, const CString& file_name)
{
    const std::filesystem::path golden = Golden_Path(file_name);
    // Only whether the variable exists is checked, not its value. In that mode nothing is
    // compared, so the test passes while it rewrites the golden copy.
    if (std::getenv("KORVEL_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << bytes;
        return;
    }
    std::ifstream in(golden, std::ios::binary);
    // ASSERT inside a void helper returns from the helper only, but still fails the test when the
    // golden copy is missing.
    ASSERT_TRUE(in.good()) << "missing golden file " << golden;
    std::ostringstream expected;
    expected << in.rdbuf();
    // The bytes must match exactly, so line endings and code-page bytes count as much as text.
    if (bytes == expected.str())
        return;
    std::istringstream got_lines(bytes), expected_lines(expected.str());
    std::string got_line, expected_line;
    // Walks both texts in step and reports the first line that differs, which is easier to read
    // than a whole-file mismatch.
    for (int number = 1;; ++number) {
        const bool more_got = static_cast<bool>(std::getline(got_lines, got_line));
        const bool more_expected = static_cast<bool>(std::getline(expected_lines, expected_line));
        if (!more_got && !more_expected)
            break;
        ASSERT_EQ(got_line, expected_line) << golden << " line " << number;
    }
    // Reached when every line pair matched but the bytes did not, for example when only a final
    // line break differs, which getline hides.
    FAIL() << golden << " differs";
}

// One option set per output type, so that together they cover every varying line.
struct Golden_Case {
    int output_type;
    // Runs after Options and g_Plot_Config are reset to defaults. It may change the global
    // configuration as well as the option.
    std::function<void(Plot_Option&)> set_options;
    std::vector<std::pair<int, int>> papers;
};

TEST_F(Plotter_Files_Test, Files_Of_Every_Output_Type_Match_Their_Golden_Copies)
{
    const Golden_Case cases[] = {
        {0, [](Plot_Option&) { g_Plot_Config.Layer_Info = 0; }, {{841, 594}, {420, 297}}},
        {1,
         [](Plot_Option& o) {
             o.Margin = 5;
             g_Plot_Config.Vector_Res = 60;
             g_Plot_Config.Raster_Res = 20;
         },
         {{297, 210}, {500, 500}}},
        {2,
         [](Plot_Option& o) {
             o.Margin = -5;
             o.Back_Red = o.Back_Green = o.Back_Blue = 255;
             g_Plot_Config.Raster_Dpi = 150;
         },
         {{297, 210}}},
        {3,
         [](Plot_Option& o) {
             // The background comes from palette index 250's RGB. Red is bits 16 to 23, green bits
             // 8 to 15 and blue bits 0 to 7.
             const uint32_t rgb = ZcCmEntityColor::lookUpRGB(250);
             o.Back_Red = (rgb >> 16) & 0xFF;
             o.Back_Green = (rgb >> 8) & 0xFF;
             o.Back_Blue = rgb & 0xFF;
             o.Unequal_Margin = 1;
             o.Unequal_Mode = 1;
             o.Port_Top = 10;
             o.Port_Bottom = 300;
             g_Plot_Config.Text_As_Geometry = 1;
         },
         {{297, 210}, {1000, 700}}},
        {4, [](Plot_Option& o) { o.Unequal_Margin = 1; }, {{1261, 594}}},
        {5, [](Plot_Option&) {}, {{817, 420}, {1500, 210}}},
    };
    // Both the global configuration and the options are reset per case, so a value set for one
    // type never leaks into the next.
    for (const Golden_Case& c : cases) {
        SCOPED_TRACE(c.output_type);
        g_Plot_Config = Plot_Config();
        Options = Plot_Option();
        Options.Output_Type = c.output_type;
        c.set_options(Options);
        // Without this, the previous case's papers would add entries to this case's description
        // file.
        Delete_All_Objects(Papers);
        for (const auto& size : c.papers)
            Papers.Add(new MyPaper(size.first, size.second));

        EXPECT_TRUE(Build_Plot_Device_Files(Papers));
        Expect_Golden(File_Bytes(Pc5_Path()), Get_Pc5_File_Name(c.output_type));
        Expect_Golden(File_Bytes(Pmp_Path()), Get_Pmp_File_Name(c.output_type));
    }
    // Checked once after all six types: no write raised a box.
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

TEST_F(Plotter_Files_Test, File_Names_By_Output_Type)
{
    // Indexed by output type 0 to 5. The two files of a type share the stem and differ only in
    // extension.
    const char* const stems[] = {"K_PDF", "K_DWF", "K_JPG", "K_PNG", "K_PLT", "K_SVG"};
    for (int type = 0; type < 6; ++type) {
        EXPECT_EQ(platform::To_Utf8(Get_Pc5_File_Name(type).GetString()), std::string(stems[type]) + ".pc5");
        EXPECT_EQ(platform::To_Utf8(Get_Pmp_File_Name(type).GetString()), std::string(stems[type]) + ".pmp");
    }
    // Types outside 0 to 5 give empty names for both files.
    for (int type : {-1, 6, 7}) {
        EXPECT_TRUE(Get_Pc5_File_Name(type).IsEmpty());
        EXPECT_TRUE(Get_Pmp_File_Name(type).IsEmpty());
    }
}

TEST_F(Plotter_Files_Test, Each_Paper_In_Both_Orientations)
{
    // Each of the two oblong papers gets a turned copy, while the square gives only one entry
    // because turning it changes nothing. That makes five entries, 0 to 4, and no entry 5.
    Use_Papers({{841, 594}, {420, 297}, {500, 500}});
    ASSERT_TRUE(Build_Plot_Device_Files(Papers));
    const auto lines = Lines(Pmp_Path());
    EXPECT_TRUE(Has_Line(lines, "userdef_num=5"));
    EXPECT_TRUE(Has_Line(lines, "paper_local_name0=KV_A1"));
    EXPECT_TRUE(Has_Line(lines, "size_x0=841.000000"));
    EXPECT_TRUE(Has_Line(lines, "paper_local_name1=KV_A1T"));
    EXPECT_TRUE(Has_Line(lines, "size_x1=594.000000"));
    EXPECT_TRUE(Has_Line(lines, "size_y1=841.000000"));
    EXPECT_TRUE(Has_Line(lines, "paper_local_name2=KV_A3"));
    EXPECT_TRUE(Has_Line(lines, "paper_local_name3=KV_A3T"));
    EXPECT_TRUE(Has_Line(lines, "paper_local_name4=KV_B2_Plus_500"));
    EXPECT_FALSE(Has_Line(lines, "paper_local_name5=KV_B2_Plus_500T"));
    EXPECT_TRUE(Has_Line(lines, "llx0=0.000000"));
    EXPECT_TRUE(Has_Line(lines, "urx0=841.000000"));
    // With llx0 at 0 and urx0 at 841, the printable area is the whole sheet: 841 × 594 = 499554.
    EXPECT_TRUE(Has_Line(lines, "area0=499554.000000"));
    EXPECT_TRUE(Has_Line(lines, "Unit4=1"));
    // 毫米 in GBK bytes.
    EXPECT_TRUE(Has_Line(lines, "paper_name0=UserDefinedMetric (841.00 x 594.00 \xba\xc1\xc3\xd7)"));
    // The configuration file names the description file.
    const auto config = Lines(Pc5_Path());
    // The configuration file points at the description file by its full path. The device path is
    // built under the host folder.
    EXPECT_TRUE(Has_Line(config, "pmp_filepath=C:\\Korvel Test\\Plotters\\PMP Files\\K_PDF.pmp"));
    EXPECT_TRUE(
        Has_Line(config, "DevicePath=C:\\PROGRAM FILES\\ZWSOFT\\ZWCAD 2025\\Support\\zh-CN\\drivercfg\\PDF.ini"));
}

TEST_F(Plotter_Files_Test, Printable_Areas)
{
    // Each case gives the sheet, whether the margins enlarge it, the four margins, and the
    // expected area in the order the checks below read it.
    struct Case {
        double width, height;
        bool enlarge;
        double top, bottom, left, right;
        Printable_Area expected;
    };
    // First case: 297 + 5 + 5 = 307 wide and 220 high, with the printable box from 5 to 302 by 5
    // to 215, which leaves the whole 297 × 210. Third case: 210 − 2 − 2 = 206 across and 297 − 10
    // − 200 = 87 up, so the lower edge sits at the bottom margin 200 and the upper at 297 − 10.
    const Case cases[] = {
        // Margin 5 enlarges A4.
        {297, 210, true, 5, 5, 5, 5, {307, 220, 5, 5, 302, 215, 297, 210, 297 * 210}},
        // Margin -5 keeps the paper.
        {297, 210, false, 5, 5, 5, 5, {297, 210, 5, 5, 292, 205, 287, 200, 287 * 200}},
        // Keep the paper, A4 portrait with top 10 and bottom 200: room is left.
        {210, 297, false, 10, 200, 2, 2, {210, 297, 2, 200, 208, 287, 206, 87, 206 * 87}},
        // Bottom 300 leaves nothing: all four margins go.
        {210, 297, false, 10, 300, 2, 2, {210, 297, 0, 0, 210, 297, 210, 297, 210 * 297}},
        {841, 594, false, 0, 0, 0, 0, {841, 594, 0, 0, 841, 594, 841, 594, 499554}},
    };
    // Every expected value is a whole number, so exact comparison of doubles holds.
    for (const Case& c : cases) {
        const Printable_Area a = Compute_Printable_Area(c.width, c.height, c.enlarge, c.top, c.bottom, c.left, c.right);
        const Printable_Area& e = c.expected;
        EXPECT_EQ(a.Width, e.Width);
        EXPECT_EQ(a.Height, e.Height);
        EXPECT_EQ(a.Llx, e.Llx);
        EXPECT_EQ(a.Lly, e.Lly);
        EXPECT_EQ(a.Urx, e.Urx);
        EXPECT_EQ(a.Ury, e.Ury);
        EXPECT_EQ(a.Actual_X, e.Actual_X);
        EXPECT_EQ(a.Actual_Y, e.Actual_Y);
        EXPECT_EQ(a.Area, e.Area);
    }
}

TEST_F(Plotter_Files_Test, Margins_Of_The_Options_Reach_The_Entries)
{
    Use_Papers({{297, 210}});
    // Unequal margins in mode 1: the landscape entry 0 takes the landscape margins and the
    // portrait entry 1 takes the portrait ones, each set on its own.
    Options.Unequal_Margin = 1;
    Options.Unequal_Mode = 1;
    Options.Land_Left = 20;
    Options.Port_Bottom = 300;
    ASSERT_TRUE(Build_Plot_Device_Files(Papers));
    auto lines = Lines(Pmp_Path());
    EXPECT_TRUE(Has_Line(lines, "llx0=20.000000"));    // landscape: its own left margin
    EXPECT_TRUE(Has_Line(lines, "size_x0=297.000000")); // mode 1 keeps the paper
    EXPECT_TRUE(Has_Line(lines, "lly1=0.000000"));     // portrait: bottom 300 leaves nothing
    EXPECT_TRUE(Has_Line(lines, "ury1=297.000000"));

    // The same margins in mode 0 enlarge the paper instead. Papers is reused, so the rebuild
    // overwrites the same two files.
    Options.Unequal_Mode = 0;
    ASSERT_TRUE(Build_Plot_Device_Files(Papers));
    lines = Lines(Pmp_Path());
    EXPECT_TRUE(Has_Line(lines, "size_x0=319.000000")); // 297 + left 20 + right 2
    EXPECT_TRUE(Has_Line(lines, "size_y1=607.000000")); // 297 + top 10 + bottom 300
}

TEST_F(Plotter_Files_Test, Lines_That_Follow_Options_And_Settings)
{
    struct Case {
        int output_type;
        std::function<void(Plot_Option&)> set;
        const char* line;
    };
    // Makes a setter that turns a palette index into the background bytes, split as in the golden
    // case.
    const auto background = [](int index) {
        return [index](Plot_Option& o) {
            const uint32_t rgb = ZcCmEntityColor::lookUpRGB(static_cast<uint8_t>(index));
            o.Back_Red = (rgb >> 16) & 0xFF;
            o.Back_Green = (rgb >> 8) & 0xFF;
            o.Back_Blue = rgb & 0xFF;
        };
    };
    const auto nothing = [](Plot_Option&) {};
    // The Layer_Info case runs under types 0 and 1: the line follows the setting for type 0 but
    // stays 1 for type 1.
    const Case cases[] = {
        {2, background(7), "privatedata=070000006400000000000000"},
        {3, background(250), "privatedata=fa0000006400000000000000"},
        {3, background(1), "privatedata=010000006400000000000000"},
        {0, [](Plot_Option&) { g_Plot_Config.Layer_Info = 0; }, "layerinclude=0"},
        {0, nothing, "layerinclude=1"},
        {1, [](Plot_Option&) { g_Plot_Config.Layer_Info = 0; }, "layerinclude=1"},
        {4, nothing, "PrinterType=0"},
        {5, nothing, "PrinterType=2"},
        {4, nothing, "DeviceName=DesignJet 800"},
        {4, nothing, "privatedata=2c0100000100000000000000"},
        {5, nothing, "resolution_x=300"},
        {2, [](Plot_Option&) { g_Plot_Config.Raster_Dpi = 96; }, "resolution_y=96"},
        {0, [](Plot_Option&) { g_Plot_Config.Vector_Res = 50; }, "resolution_x=1450"},
        {1, [](Plot_Option&) { g_Plot_Config.Raster_Res = 5; }, "raster_resolution_y=150"},
        {1, [](Plot_Option&) { g_Plot_Config.Text_As_Geometry = 1; }, "truetypetext_caps=0"},
        {1, nothing, "truetypetext_caps=1"},
    };
    // One paper serves every case, because only the options and settings change between builds.
    Use_Papers({{297, 210}});
    for (const Case& c : cases) {
        g_Plot_Config = Plot_Config();
        Options = Plot_Option();
        Options.Output_Type = c.output_type;
        c.set(Options);
        ASSERT_TRUE(Build_Plot_Device_Files(Papers));
        EXPECT_TRUE(Has_Line(Lines(Pc5_Path()), c.line)) << "type " << c.output_type << ": " << c.line;
    }
}

TEST_F(Plotter_Files_Test, Only_The_New_Configuration_File_Is_Left)
{
    // Three stale files are set up: the same name at the top, the same name in other letter case
    // two folders down, and another type's file.
    const CString top = g_Printer_Config_Folder + L"\\K_PDF.pc5";
    const CString nested = g_Printer_Config_Folder + L"\\old\\deeper\\k_pdf.PC5";
    const CString other = g_Printer_Config_Folder + L"\\old\\K_DWF.pc5";
    Write_File(top, "old");
    Write_File(nested, "old");
    Write_File(other, "old");
    Use_Papers({{297, 210}});
    ASSERT_TRUE(Build_Plot_Device_Files(Papers));
    // Old copies of this type's file are found in subfolders and whatever their letter case, and
    // removed.
    EXPECT_FALSE(Exists(nested));
    // A file of another output type is left alone.
    EXPECT_TRUE(Exists(other));
    // The top-level copy is rewritten in place, so it now starts with the new header rather than
    // "old".
    EXPECT_EQ(Lines(top).at(0), "[Meta]");
}

TEST_F(Plotter_Files_Test, First_Usable_Folder_Of_Each_List)
{
    // A file stands where the first folder of the list would be.
    Write_File(L"C:\\Korvel Test\\blocked", "a file");
    // The list is split at ';' and may end in a backslash. The first entry cannot be made because
    // a file stands where its parent folder would be, so the builder moves on and creates the
    // second.
    g_Printer_Config_Folder = L"C:\\Korvel Test\\blocked\\sub;C:\\Korvel Test\\made\\";
    g_Printer_Desc_Folder = L"C:\\Korvel Test\\desc";
    Use_Papers({{297, 210}});
    ASSERT_TRUE(Build_Plot_Device_Files(Papers));
    EXPECT_TRUE(Exists(L"C:\\Korvel Test\\made\\K_PDF.pc5"));
    EXPECT_TRUE(Exists(L"C:\\Korvel Test\\desc\\K_PDF.pmp"));
    // The configuration file points at the description file where it was actually written, not at
    // a fixed folder.
    EXPECT_TRUE(Has_Line(Lines(L"C:\\Korvel Test\\made\\K_PDF.pc5"), "pmp_filepath=C:\\Korvel Test\\desc\\K_PDF.pmp"));
}

TEST_F(Plotter_Files_Test, A_Failed_Write_Is_Reported_And_The_Rebuild_Goes_On)
{
    // A folder stands at the description file's path: that write fails, the other goes on.
    std::filesystem::create_directories(Host(Pmp_Path()));
    Use_Papers({{297, 210}});
    // One box is expected, for the description file alone, as checked below.
    Answer_Boxes(1);
    EXPECT_TRUE(Build_Plot_Device_Files(Papers));
    // The configuration file is still written despite the failure of its partner.
    EXPECT_EQ(Lines(Pc5_Path()).at(0), "[Meta]");
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    // The message starts with the failed path in this form, so it names the file first.
    EXPECT_EQ(platform::MessageBoxLog[0].text.find(L"文件 < " + std::wstring(Pmp_Path().GetString()) + L" >"), 0u);
    // Kept for the plots that fail for want of it, until a rebuild writes it.
    EXPECT_EQ(Last_Unwritten_Device_File(Options.Output_Type).Path, Pmp_Path());
    std::filesystem::remove(Host(Pmp_Path()));
    // Once the folder is gone, the rebuild writes the file and the record of an unwritten file is
    // cleared.
    EXPECT_TRUE(Build_Plot_Device_Files(Papers));
    EXPECT_TRUE(Last_Unwritten_Device_File(Options.Output_Type).Path.IsEmpty());
}

TEST_F(Plotter_Files_Test, A_Full_Disk_Is_Kept_As_Why_The_Device_File_Was_Not_Written)
{
    // Zero free space is reported for the configuration folder until it is reset below.
    platform::Machine::instance().set_disk_free(g_Printer_Config_Folder.GetString(), 0);
    Use_Papers({{297, 210}});
    Answer_Boxes(2);
    EXPECT_TRUE(Build_Plot_Device_Files(Papers));
    // Reset right after the build, because TearDown does not undo this and the override would
    // reach later tests.
    platform::Machine::instance().set_disk_free(g_Printer_Config_Folder.GetString(), std::nullopt);
    const Unwritten_Device_File unwritten = Last_Unwritten_Device_File(Options.Output_Type);
    EXPECT_EQ(unwritten.Path, Pc5_Path()) << "the first file not written";
    // Both the path and the system error are kept, and the path is that of the configuration file.
    EXPECT_EQ(unwritten.Error, static_cast<DWORD>(ERROR_DISK_FULL));
}

TEST_F(Plotter_Files_Test, Unusable_Folder_Lists_Write_Nothing_Elsewhere)
{
    Write_File(L"C:\\Korvel Test\\blocked", "a file");
    // Both configuration folders are blocked by the same file, and the description list is empty.
    g_Printer_Config_Folder = L"C:\\Korvel Test\\blocked\\a;C:\\Korvel Test\\blocked\\b";
    g_Printer_Desc_Folder = L"";
    Use_Papers({{297, 210}});
    Answer_Boxes(2);
    EXPECT_TRUE(Build_Plot_Device_Files(Papers)) << "reported, not returned";
    // Each file is reported in its own box, the configuration file first. The build still returns
    // true.
    ASSERT_EQ(platform::MessageBoxLog.size(), 2u);
    EXPECT_NE(platform::MessageBoxLog[0].text.find(L"K_PDF.pc5"), std::wstring::npos);
    EXPECT_NE(platform::MessageBoxLog[1].text.find(L"K_PDF.pmp"), std::wstring::npos);
    // With no usable folder, nothing is written at the drive root instead.
    EXPECT_FALSE(Exists(L"C:\\K_PDF.pmp"));
}

TEST_F(Plotter_Files_Test, No_Files_For_Drawing_Output)
{
    // Type 6 has no file names, so the build writes nothing, makes no folder and reports nothing.
    Options.Output_Type = 6;
    Use_Papers({{297, 210}});
    EXPECT_TRUE(Build_Plot_Device_Files(Papers));
    EXPECT_FALSE(Exists(g_Printer_Config_Folder));
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}


// On a machine whose system code page is not Chinese, the files are still in that code page,
// but the unit of every paper name is the Chinese page's bytes of "毫米".
TEST_F(Plotter_Files_Test, The_Millimetre_Unit_Is_Chinese_Whatever_The_System_Code_Page)
{
    // Sets a Western code page for this test only. The destructor sets 936 back on scope exit,
    // whichever checks fail.
    struct Western_Machine {
        Western_Machine() { platform::Machine::instance().set_ansi_code_page(1252); }
        ~Western_Machine() { platform::Machine::instance().set_ansi_code_page(936); }
    } western;
    Use_Papers({{420, 297}});
    EXPECT_TRUE(Build_Plot_Device_Files(Papers));
    // The same unit bytes as in the orientation test. They are expected even though the system
    // code page is now another.
    const std::string millimetre = "\xBA\xC1\xC3\xD7";
    const std::vector<std::string> pmp = Lines(Pmp_Path());
    EXPECT_TRUE(Has_Line(pmp, "paper_name0=UserDefinedMetric (420.00 x 297.00 " + millimetre + ")"));
    EXPECT_TRUE(Has_Line(pmp, "paper_name1=UserDefinedMetric (297.00 x 420.00 " + millimetre + ")"));
    EXPECT_TRUE(Has_Line(pmp, "paper_local_name0=KV_A3"));
    const std::vector<std::string> pc5 = Lines(Pc5_Path());
    EXPECT_TRUE(Has_Line(pc5, "paper_name=UserDefinedMetric (594.00 x 420.00 " + millimetre + ")"));
    // The rest of the file is in the system code page.
    EXPECT_TRUE(Has_Line(pc5, "pmp_filepath=C:\\Korvel Test\\Plotters\\PMP Files\\K_PDF.pmp"));
    // Called directly with non-ASCII names. The expected line holds the name in the system code
    // page set above, not in UTF-8.
    Write_Pc5_File(L"C:\\Korvel Test\\Größe.pc5", L"C:\\Korvel Test\\Größe.pmp");
    EXPECT_TRUE(Has_Line(Lines(L"C:\\Korvel Test\\Größe.pc5"), "pmp_filepath=C:\\Korvel Test\\Gr\xF6\xDF" "e.pmp"));
}

}  // namespace

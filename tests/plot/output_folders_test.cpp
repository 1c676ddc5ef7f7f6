// Output folders of a plot run and the names of its files.
#include <filesystem>
#include <fstream>

#include "core/plot_option.h"
#include "db/dbdatabase.h"
#include "plot/output_folders.h"
#include "services_fixture.h"

namespace fs = std::filesystem;

// Each test starts with C:\Work\Drawings made through Host, the folder the saved test drawings
// name.
class Output_Folders_Test : public Services_Test {
protected:
    void SetUp() override
    {
        Services_Test::SetUp();
        fs::create_directories(Host(L"C:\\Work\\Drawings"));
    }
    // Makes the current document a saved drawing of that name.
    void Saved_Drawing(const wchar_t* file_name)
    {
        // The folder and title that the output folders and PLT names below derive from come from
        // the path passed here.
        platform::Add_Document(new ZcDbDatabase(), true, file_name);
    }
    static void Touch(const CString& path) { std::ofstream(Host(path)) << "x"; }
};

TEST_F(Output_Folders_Test, UnsavedDrawingUsesTheProfileFolder)
{
    // With no saved drawing there is no drawing folder, so mode 0 falls back to USERPROFILE. The
    // ASSERT keeps an unset variable from passing as an empty match.
    wchar_t profile[260] = {};
    GetEnvironmentVariableW(L"USERPROFILE", profile, 260);
    ASSERT_NE(profile[0], 0);
    CString custom;
    EXPECT_EQ(Get_Output_Folder(0, 0, custom, CString()), CString(profile));
}

TEST_F(Output_Folders_Test, FolderByModeAndType)
{
    Saved_Drawing(L"C:\\Work\\Drawings\\plan.dxf");
    // Mode 0 is the drawing's folder whatever the type. Mode 1 adds a folder per type (0 PDF, 4
    // PLT, 5 SVG, 6 DWG), while 7 and −1 get none.
    struct Case {
        int mode, type;
        const wchar_t* expected;
    } cases[] = {
        {0, 0, L"C:\\Work\\Drawings"},
        {1, 0, L"C:\\Work\\Drawings\\PDF"},
        {1, 4, L"C:\\Work\\Drawings\\PLT"},
        {1, 5, L"C:\\Work\\Drawings\\SVG"},
        {1, 6, L"C:\\Work\\Drawings\\DWG"},
        {1, 7, L"C:\\Work\\Drawings"},
        {1, -1, L"C:\\Work\\Drawings"},
    };
    for (const Case& c : cases) {
        CString custom = L"C:\\Elsewhere";
        EXPECT_EQ(Get_Output_Folder(c.mode, c.type, custom, CString()), CString(c.expected)) << c.mode << "/" << c.type;
        // Modes 0 and 1 leave the custom folder argument untouched.
        EXPECT_EQ(custom, CString(L"C:\\Elsewhere"));
    }
}

TEST_F(Output_Folders_Test, MissingCustomFolderFallsBackToTheDrawingFolderInTheRecord)
{
    Saved_Drawing(L"C:\\Work\\Drawings\\plan.dxf");
    fs::create_directories(Host(L"C:\\Out"));
    // The settings file keeps "𠮷祥 图纸" as "?祥 图纸": no search for a pattern finds the folder.
    fs::create_directories(Host(L"C:\\Out\\𠮷祥 图纸"));
    // Mode 2 takes the custom folder only if it exists as written. A missing folder, a trailing
    // backslash on an existing one and a name holding a question mark all fall back, and the
    // fallback is written back into the argument.
    for (const wchar_t* missing : {L"C:\\Nowhere", L"C:\\Out\\", L"C:\\Out\\?祥 图纸"}) {
        CString custom = missing;
        EXPECT_EQ(Get_Output_Folder(2, 0, custom, CString()), CString(L"C:\\Work\\Drawings")) << missing;
        EXPECT_EQ(custom, CString(L"C:\\Work\\Drawings"));
    }
    CString existing = L"C:\\Out";
    EXPECT_EQ(Get_Output_Folder(2, 0, existing, CString()), CString(L"C:\\Out"));
}

TEST_F(Output_Folders_Test, MergedPdfBatchNumbersItsFilesInTheEmptiedTemporaryFolder)
{
    Saved_Drawing(L"C:\\Work\\Drawings\\plan.dxf");
    Plot_Option option;
    option.Output_Type = 0;
    g_Plot_Config.Merge_Pdf = 1;
    // Merged PDF runs go to the temporary folder, which Prepare_Batch_Folder empties and returns.
    // Each sheet is then named by its number, 1.pdf to 3.pdf, not by its name.
    const CString temp = Get_Temp_Folder();
    Touch(temp + L"\\old.pdf");

    const CString folder = Prepare_Batch_Folder(option);
    EXPECT_EQ(folder, temp);
    EXPECT_FALSE(fs::exists(Host(temp + L"\\old.pdf")));
    // 2.pdf is made after the folder is prepared, so the check below shows that naming a file
    // leaves it in place.
    Touch(temp + L"\\2.pdf");
    const wchar_t* names[] = {L"A-01", L"B-02", L"C-03"};
    for (int i = 0; i < 3; ++i) {
        CString expected;
        expected.Format(L"%s\\%d.pdf", temp.GetString(), i + 1);
        EXPECT_EQ(Batch_Sheet_Path(option, folder, names[i], i + 1), expected);
    }
    // Naming a file deletes nothing: the plot replaces it once its new file is whole.
    EXPECT_TRUE(fs::exists(Host(temp + L"\\2.pdf")));
}

TEST_F(Output_Folders_Test, UnmergedBatchCreatesTheTypeFolderAndNamesBySheet)
{
    Saved_Drawing(L"C:\\Work\\Drawings\\plan.dxf");
    Plot_Option option;
    option.Output_Type = 5;
    option.Folder_Mode = 1;
    g_Plot_Config.Merge_Pdf = 1;  // only PDF runs merge
    // Mode 1 with type 5 creates the SVG folder. Names come from the sheet, with .svg for type 5
    // and no extension for type 6.
    const CString folder = Prepare_Batch_Folder(option);
    EXPECT_EQ(folder, CString(L"C:\\Work\\Drawings\\SVG"));
    EXPECT_TRUE(fs::is_directory(Host(folder)));
    EXPECT_EQ(Batch_Sheet_Path(option, folder, L"A-01", 1), CString(L"C:\\Work\\Drawings\\SVG\\A-01.svg"));
    option.Output_Type = 6;
    EXPECT_EQ(Batch_Sheet_Path(option, folder, L"A-01", 1), CString(L"C:\\Work\\Drawings\\SVG\\A-01"));
}

TEST_F(Output_Folders_Test, PaperBatchPltNames)
{
    Saved_Drawing(L"C:\\Work\\Drawings\\plan.dxf");
    Plot_Option option;
    option.Plt_Output = 1;
    option.Plt_Folder = L"C:\\Plt";
    // The PLT name is the title taken from plan.dxf. (3, 3) adds _3, (1, 1) adds nothing, and
    // Plt_Output 0 gives no path.
    EXPECT_EQ(Paper_Plt_Path(option, 1, 1), CString(L"C:\\Plt\\plan.plt"));
    EXPECT_EQ(Paper_Plt_Path(option, 3, 3), CString(L"C:\\Plt\\plan_3.plt"));
    option.Plt_Output = 0;
    EXPECT_TRUE(Paper_Plt_Path(option, 1, 1).IsEmpty());
}

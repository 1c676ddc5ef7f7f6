// The outputs a run wrote, as the host's closing line counts them: a file once, at the name it
// stands at in the end; a fresh file that never replaced its target, or was removed before it
// did, not at all; sheets merged into one file through it, and those of a failed merge apart.
#include <functional>

#include "machine_fixture.h"
#include "win/written_outputs.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class WrittenOutputsTest : public MachineTest {};

// The output folder of a case, "C:\\出图 目录 N\\": what earlier cases placed stays counted,
// so each case has a folder of its own.
struct Folder {
    std::wstring windows;
    fs::path host;
    std::wstring operator/(const wchar_t* name) const { return windows + name; }
};

// A writer's file in the folder, noted as a plot file.
void Write_Plot_File(const Folder& folder, const wchar_t* name) {
    std::ofstream(To_Host_Path(folder / name), std::ios::binary) << "%PDF";
    Note_Plot_File(folder / name);
}

// Writes "总图01.~new.pdf" and moves it over "总图01.pdf", as a plot of one sheet does.
BOOL Plot_Into_Place(const Folder& folder) {
    Write_Plot_File(folder, L"总图01.~new.pdf");
    return MoveFileExW((folder / L"总图01.~new.pdf").c_str(), (folder / L"总图01.pdf").c_str(), MOVEFILE_REPLACE_EXISTING);
}

TEST_F(WrittenOutputsTest, AFileCountsOnceWhereItStandsAndNeverWhenItDidNotArrive) {
    const struct {
        const char* what;
        std::function<void(const Folder& folder)> run;
        size_t plot_files, drawing_files;
        size_t unmerged = 0;
    } cases[] = {
        {"written at its own name", [](const Folder& f) { Write_Plot_File(f, L"总图01.pdf"); }, 1, 0},
        {"moved over its target", [](const Folder& f) { EXPECT_TRUE(Plot_Into_Place(f)); }, 1, 0},
        {"its target held by a folder, the fresh file removed",
         [](const Folder& f) {
             fs::create_directories(f.host / "总图01.pdf");
             EXPECT_FALSE(Plot_Into_Place(f));
             EXPECT_TRUE(DeleteFileW((f / L"总图01.~new.pdf").c_str()));
         },
         0, 0},
        {"removed before it was placed",
         [](const Folder& f) {
             Write_Plot_File(f, L"总图01.~new.pdf");
             EXPECT_TRUE(DeleteFileW((f / L"总图01.~new.pdf").c_str()));
         },
         0, 0},
        {"a retry of the same target",
         [](const Folder& f) {
             EXPECT_TRUE(Plot_Into_Place(f));
             EXPECT_TRUE(Plot_Into_Place(f));
         },
         1, 0},
        {"placed, then removed by a later run", [](const Folder& f) {
             EXPECT_TRUE(Plot_Into_Place(f));
             EXPECT_TRUE(DeleteFileW((f / L"总图01.pdf").c_str()));
         },
         1, 0},
        {"sheets merged into a file that stands",
         [](const Folder& f) {
             Write_Plot_File(f, L"1.pdf");
             Write_Plot_File(f, L"2.pdf");
             std::ofstream(To_Host_Path(f / L"合并.pdf"), std::ios::binary) << "%PDF";
             Note_Merge({f / L"1.pdf", f / L"2.pdf"}, f / L"合并.pdf");
         },
         1, 0},
        {"sheets whose merge failed",
         [](const Folder& f) {
             Write_Plot_File(f, L"1.pdf");
             EXPECT_TRUE(Plot_Into_Place(f));
             Note_Merge({f / L"1.pdf", f / L"总图01.pdf", f / L"其他.pdf"}, L"");
         },
         0, 0, 2},
        {"a drawing saved over its target",
         [](const Folder& f) {
             std::ofstream(f.host / "总图.~new.dxf") << "0\nEOF\n";
             Note_Drawing_File(f / L"总图.~new.dxf");
             EXPECT_TRUE(MoveFileExW((f / L"总图.~new.dxf").c_str(), (f / L"总图.dxf").c_str(), MOVEFILE_REPLACE_EXISTING));
         },
         0, 1},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring name = L"出图 目录 " + std::to_wstring(++number);
        const Folder folder{L"C:\\" + name + L"\\", To_Host_Path(L"C:\\" + name)};
        fs::create_directories(folder.host);
        const Written_Outputs before = Outputs_Written();
        c.run(folder);
        const Written_Outputs after = Outputs_Written();
        EXPECT_EQ(after.plot_files - before.plot_files, c.plot_files);
        EXPECT_EQ(after.drawing_files - before.drawing_files, c.drawing_files);
        EXPECT_EQ(after.unmerged_plot_files - before.unmerged_plot_files, c.unmerged);
    }
}

}  // namespace
}  // namespace platform

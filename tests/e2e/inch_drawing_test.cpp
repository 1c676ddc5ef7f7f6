// A drawing in inches in the result window of KV_DivezUrez_2: its ANSI B frames (17 x 11
// units) first call for a tiny paper at 10:1; once the default scale says 1 mm = 0.03937
// units (dialog 810), or the scale column does (dialog 713), every sheet gets the 11 x 17 inch
// paper and plots on it. These are the README's steps for a drawing in other units.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"

namespace fs = std::filesystem;

TEST(Inch_Drawing, The_Scale_In_Inches_Gives_Every_Sheet_Its_Paper_And_The_Plot_Is_On_It)
{
    const struct {
        const char* label;
        const char* steps;  // what tells the window the drawing's units
    } cases[] = {
        {"the default scale (810)", "@IDD_DLG_BPLOT1 click IDC_BP1_SCALE_FILTER\n"
                                    "@IDD_DLG_SC_SETW text IDC_SCALE_EDIT \"0.03937\"\n"
                                    "@IDD_DLG_SC_SETW click IDOK\n"},
        {"the scale of every row (713)", "@IDD_DLG_BPLOT1 header IDC_BP1_LIST 5\n"
                                         "@IDD_DLG_SC_SET text IDC_SCALE_EDIT \"0.03937\"\n"
                                         "@IDD_DLG_SC_SET click IDOK\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Cadhost_Runner runner;
        const fs::path drawing = runner.folder() / "英制 图纸" / "house.dxf";
        fs::create_directories(drawing.parent_path());
        fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/inch_frames.dxf", drawing);
        const fs::path script = runner.Write_Script(
            "inch.scr", std::string("command KV_DivezUrez_2\nenter\npick 0\n@IDD_DLG_BPLOT1 rows 1164\n") +
                            c.steps +
                            "@IDD_DLG_BPLOT1 rows 1164\n"
                            "@IDD_DLG_BPLOT1 choose IDC_BP1_FORMAT_COMBO 0\n"
                            "@IDD_DLG_BPLOT1 choose IDC_BP1_FOLDER_MODE_COMBO 1\n"
                            "@IDD_DLG_BPLOT1 check IDC_BP1_MERGE_PDF 0\n"
                            "@IDD_DLG_BPLOT1 click IDOK\nenter\npick 0\nquit\n");
        const Cadhost_Run run = runner.Run({"--root", (runner.folder() / "machine").string(), "--module",
                                            MODULE_2025_PATH, "--script", script.string(), drawing.string()});
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        const std::vector<std::vector<std::string>> rows = Rows(run.out);
        ASSERT_EQ(rows.size(), 4u) << run.out;
        for (size_t row = 0; row < 4; ++row) {
            const auto [long_side, short_side] = Paper_Sides(rows[row][4]);
            const bool inches = row >= 2;
            EXPECT_NEAR(long_side, inches ? 431.8 : 170, 1) << rows[row][4];
            EXPECT_NEAR(short_side, inches ? 279.4 : 110, 1) << rows[row][4];
        }
        const std::vector<fs::path> pdfs = Files_In(drawing.parent_path() / "PDF", ".pdf");
        ASSERT_EQ(pdfs.size(), 2u) << run.out;
        for (const fs::path& pdf : pdfs) {
            const std::vector<std::pair<double, double>> pages = Page_Sides(pdf);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_NEAR(pages[0].first, 431.8, 1) << pdf;
            EXPECT_NEAR(pages[0].second, 279.4, 1) << pdf;
        }
    }
}

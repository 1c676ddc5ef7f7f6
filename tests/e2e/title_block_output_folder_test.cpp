// The title-block window's own output folder and background colour in a host session: on a
// machine that last plotted another project into a folder of its own, the folder picked
// through the window's folder link takes every file of the run, and the background colour
// chosen on the swatch fills the pictures of a JPG run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"
#include "tk_library_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path Samples = KORVEL_SOURCE_DIR "/samples";

class TK_Output_Folder_Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const fs::path& folder : {Other_Project(), This_Project(), Other_Output(), Chosen()})
            fs::create_directories(folder);
        fs::copy_file(Samples / "sample.dxf", Other_Project() / "总图.dxf");
        fs::copy_file(Samples / "sample.dxf", This_Project() / "sample.dxf");
        fs::create_directories(TK_Library_Path(Machine()).parent_path());
        fs::copy_file(Samples / "BPlot_TK.tk", TK_Library_Path(Machine()));
    }
    fs::path Machine() const { return runner.folder() / "machine"; }
    fs::path Other_Project() const { return runner.folder() / "其他项目"; }
    fs::path Other_Output() const { return runner.folder() / "其他项目出图"; }
    fs::path This_Project() const { return runner.folder() / "本项目"; }
    fs::path Chosen() const { return This_Project() / "出图 结构"; }
    Cadhost_Run Run(const std::string& name, const std::string& steps, const fs::path& drawing)
    {
        const fs::path script = runner.Write_Script(name, steps);
        return runner.Run({"--root", Machine().string(), "--module", MODULE_2025_PATH, "--script", script.string(),
                           drawing.string()});
    }
    // Every file with the extension anywhere under the test's folder, but the machine's.
    std::vector<fs::path> All_Files(const std::string& extension) const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(runner.folder()))
            if (entry.is_regular_file() && entry.path().extension() == extension &&
                entry.path().string().rfind(Machine().string(), 0) != 0)
                found.push_back(fs::relative(entry.path(), runner.folder()));
        std::sort(found.begin(), found.end());
        return found;
    }

    Cadhost_Runner runner;
};

TEST_F(TK_Output_Folder_Session, The_Linked_Folder_Takes_The_Files_And_The_Swatch_Colours_The_Pictures)
{
    // Another project plotted into its own folder: the settings keep that folder.
    const Cadhost_Run other =
        Run("other.scr",
            "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 choose IDC_BP1_FOLDER_MODE_COMBO 2\n"
            "@IDD_DLG_BPLOT1 click IDC_BP1_PATH\nfile \"" + Other_Output().string() + "\"\n"
            "@IDD_DLG_BPLOT1 check IDC_BP1_MERGE_PDF 0\n@IDD_DLG_BPLOT1 click IDOK\nenter\npick 2\nquit\n",
            Other_Project() / "总图.dxf");
    ASSERT_EQ(other.status, 0) << other.err << other.out;
    ASSERT_EQ(Files_In(Other_Output(), ".pdf").size(), 4u) << other.out;

    // This project's sheets by title block, into a folder picked through the link; then as
    // JPG on a blue background.
    const Cadhost_Run run = Run(
        "this.scr",
        "command KV_DivezUrez_4\nenter\npick 2\n@IDD_DLG_BPLOT2 choose IDC_BP2_FOLDER_MODE_COMBO 2\n"
        "@IDD_DLG_BPLOT2 click IDC_BP2_PATH\nfile \"" + Chosen().string() + "\"\n"
        "@IDD_DLG_BPLOT2 check IDC_BP2_MERGE_PDF 0\n@IDD_DLG_BPLOT2 click IDOK\nenter\npick 2\n"
        "@IDD_DLG_BPLOT2 choose IDC_BP2_FORMAT_COMBO 2\n@IDD_DLG_BPLOT2 click IDC_BP2_SWATCH\ncolor 0,0,255\n"
        "@IDD_DLG_BPLOT2 click IDOK\nenter\npick 2\nquit\n",
        This_Project() / "sample.dxf");
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    const std::vector<std::string> names = {"KV-001_总平面图", "KV-002_立面图", "KV-003_剖面图", "KV-004_详图"};
    std::vector<fs::path> pdfs, jpgs;
    for (const std::string& name : names) {
        pdfs.push_back(fs::relative(Chosen() / (name + ".pdf"), runner.folder()));
        jpgs.push_back(fs::relative(Chosen() / (name + ".jpg"), runner.folder()));
    }
    for (int sheet = 1; sheet <= 4; ++sheet)
        pdfs.push_back(fs::relative(Other_Output() / ("总图0" + std::to_string(sheet) + ".pdf"), runner.folder()));
    std::sort(pdfs.begin(), pdfs.end());
    EXPECT_EQ(All_Files(".pdf"), pdfs) << run.out;
    EXPECT_EQ(All_Files(".jpg"), jpgs) << run.out;

    // Each picture's most common colour is the chosen background.
    for (const fs::path& jpg : jpgs) {
        const std::string colour = Shell("/usr/bin/python3 -c \"import sys; from PIL import Image; "
                                         "from collections import Counter; "
                                         "c=Counter(Image.open(sys.argv[1]).convert('RGB').getdata()).most_common(1)[0][0]; "
                                         "print(int(c[0] < 20 and c[1] < 20 and c[2] > 235))\" " +
                                         Quoted(runner.folder() / jpg));
        EXPECT_EQ(colour, "1\n") << jpg;
    }
}

}  // namespace

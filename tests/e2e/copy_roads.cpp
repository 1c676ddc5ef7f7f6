#include "copy_roads.h"

#include <filesystem>

#include "session_output.h"
#include "tk_library_file.h"

namespace fs = std::filesystem;

namespace {

// A batch's drawing files of the sheets into folder, "存为图块" on or off.
std::string Drawing_File_Batch(const std::string& command, const std::string& window, const std::string& prefix,
                               const std::string& folder, bool block)
{
    const std::string at = "@" + window + " ";
    return "command " + command + "\nenter\npick 2\n" + at + "choose " + prefix + "_FORMAT_COMBO 6\n" + at + "choose " +
           prefix + "_FOLDER_MODE_COMBO 2\n" + at + "click " + prefix + "_PATH\nfile \"" + folder + "\"\n" + at +
           "check " + prefix + "_DWG_BLOCK " + (block ? "1" : "0") + "\n" + at + "click IDOK\n";
}

std::string Copy_Roads_Script()
{
    const std::string frame = "@IDD_DLG_PUT_TK_SETTING ", single = "@IDD_DLG_SINGLEPLOT_SETTING ";
    return Drawing_File_Batch("KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1", "出图/块", true) +
           Drawing_File_Batch("KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1", "出图/散", false) +
           Drawing_File_Batch("KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2", "出图/签块", true) +
           Drawing_File_Batch("KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2", "出图/签散", false) +
           "command KV_DivezUrez_22\npick 0\n" + frame + "click IDC_PTK_FOLDER\nfile \"图框 库\"\n" + frame +
           "click IDC_PTK_MODE_CENTRE\n" + frame + "choose IDC_PTK_SCALE_COMBO 0\n" + frame +
           "click IDC_PTK_TEXT_POS\npick 0\n" + frame + "click IDOK\npick 2\nkey TAB\npoint 5000,5000\n" +
           "wait pumps 1\nesc\nsave \"出图/放置.dxf\"\n" + "command KV_DivezUrez_1\nkey S\n" + single +
           "choose IDC_FORMAT_COMBO 6\n" + single + "check IDC_ASK_NAME_CHECK 1\n" + single +
           "click IDOK\npoint 490,-10\npoint 930,307\nfile \"出图/单张.dxf\"\n";
}

}  // namespace

Cadhost_Run Run_Copy_Roads(const Cadhost_Runner& runner, const std::string& generator, const std::string& library,
                           const std::string& first)
{
    const fs::path root = runner.folder();
    for (const char* folder : {"图纸", "图框 库", "出图/块", "出图/散", "出图/签块", "出图/签散"})
        fs::create_directories(root / folder);
    const fs::path drawing = root / "图纸" / "样图.dxf";
    Cadhost_Run failed;
    failed.err = Shell(korvel_test::Python_Script("tests/e2e/" + generator) + " " +
                       Quoted(KORVEL_SOURCE_DIR "/samples/sample.dxf") + " " + Quoted(drawing) + " " +
                       Quoted(root / "图框 库" / library) + " 2>&1 | grep -v findfont");
    if (!failed.err.empty())
        return failed;
    const fs::path tk_library = TK_Library_Path(root / "machine");
    fs::create_directories(tk_library.parent_path());
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk", tk_library);
    const fs::path script = runner.Write_Script("copies.scr", first + Copy_Roads_Script());
    return runner.Run_In(root, {"--root", "machine", "--module", MODULE_2025_PATH, "--script", script.string(),
                                drawing.string()});
}

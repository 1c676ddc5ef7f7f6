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

std::string Copy_Roads_Script(const Copy_Roads& roads)
{
    const std::string frame = "@IDD_DLG_PUT_TK_SETTING ", single = "@IDD_DLG_SINGLEPLOT_SETTING ";
    return Drawing_File_Batch("KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1", "出图/块", true) +
           Drawing_File_Batch("KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1", "出图/散", false) +
           Drawing_File_Batch("KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2", "出图/签块", true) +
           Drawing_File_Batch("KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2", "出图/签散", false) +
           "command KV_DivezUrez_22\npick 0\n" + frame + "click IDC_PTK_FOLDER\nfile \"图框 库\"\n" + frame +
           "click IDC_PTK_MODE_CENTRE\n" + frame + "choose IDC_PTK_SCALE_COMBO 0\n" + frame +
           "click IDC_PTK_TEXT_POS\npick 0\n" + frame + "click IDOK\npick 2\n" + (roads.turned ? "key TAB\n" : "") +
           "point 5000,5000\nwait pumps 1\nesc\nsave \"出图/放置.dxf\"\n" + "command KV_DivezUrez_1\nkey S\n" + single +
           "choose IDC_FORMAT_COMBO 6\n" + single + "check IDC_ASK_NAME_CHECK 1\n" + single + "click IDOK\npoint " +
           roads.corner + "\npoint " + roads.opposite + "\nfile \"" + roads.single + "\"\n";
}

}  // namespace

Cadhost_Run Run_Copy_Roads(const Cadhost_Runner& runner, const Copy_Roads& roads)
{
    const fs::path root = runner.folder();
    for (const char* folder : {"图纸", "图框 库", "出图/块", "出图/散", "出图/签块", "出图/签散"})
        fs::create_directories(root / folder);
    const fs::path drawing = root / "图纸" / roads.drawing;
    std::string generator =
        korvel_test::Python_Script("tests/e2e/" + roads.generator) + " " + Quoted(KORVEL_SOURCE_DIR "/samples/sample.dxf");
    for (const std::string& word : roads.generator_words)
        generator += " " + korvel_test::Shell_Quote(word);
    Cadhost_Run failed;
    failed.err = Shell(generator + " " + Quoted(drawing) + " " + Quoted(root / "图框 库" / roads.library) +
                       " 2>&1 | grep -v findfont");
    if (!failed.err.empty())
        return failed;
    const fs::path tk_library = TK_Library_Path(root / "machine");
    fs::create_directories(tk_library.parent_path());
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk", tk_library);
    const fs::path script = runner.Write_Script("copies.scr", roads.first + Copy_Roads_Script(roads));
    std::vector<std::string> args = {"--root", "machine", "--module", MODULE_2025_PATH, "--script", script.string()};
    if (!roads.save.empty())
        args.insert(args.end(), {"--save", (root / roads.save).string()});
    args.push_back(drawing.string());
    return runner.Run_In(root, args);
}

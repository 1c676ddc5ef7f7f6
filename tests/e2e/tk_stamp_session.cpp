/*
 * Sets up a per-test machine folder holding the seal picture and the title-block library, plus a
 * copy of a fixture drawing in a folder whose name has CJK characters and a space. It then runs
 * cadhost scripts against that copy. Add_Seal goes through Run, so every script uses the same
 * root, module and drawing.
 */
#include "tk_stamp_session.h"

#include "tk_library_file.h"

TK_Stamp_Session::TK_Stamp_Session(const Cadhost_Runner& runner, const std::string& fixture,
                                   const std::string& drawing_name)
    : runner(runner), machine(runner.folder() / "machine"), drawings(runner.folder() / "项目 图纸"),
      drawing(drawings / drawing_name)
{
    // The scripts reach this picture as "C:\seal.png", so it goes under the machine's "c" folder.
    std::filesystem::create_directories(machine / "c");
    std::filesystem::create_directories(drawings);
    std::filesystem::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/stamps/seal.png", machine / "c" / "seal.png");
    // With default options copy_file throws if the drawing already exists, so each drawing name is
    // copied once per runner folder.
    std::filesystem::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/" + fixture, drawing);
    Write_TK_Library(TK_Library_Path(machine));
}

Cadhost_Run TK_Stamp_Session::Run(const std::string& name, const std::string& steps) const
{
    const std::filesystem::path script = runner.Write_Script(name, steps);
    return runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(),
                       drawing.string()});
}

Cadhost_Run TK_Stamp_Session::Add_Seal(const std::string& name, const std::string& width_mm) const
{
    // The inner dialog's OK comes before the outer one's, closing them innermost first.
    return Run("library.scr", "command KV_DivezUrez_13\n@824 click 897\nfile \"C:\\seal.png\"\n@819 text 914 \"" + name +
                                  "\"\n@819 text 916 \"" + width_mm +
                                  "\"\n@819 click 877\n@819 text 1004 \"2099-01-01\"\n@819 click IDOK\n@824 click IDOK\n");
}

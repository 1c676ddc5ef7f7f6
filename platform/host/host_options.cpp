/*
 * Turns cadhost's arguments into Host_Options. Flags set booleans, --root, --script, --save and
 * --module take the next argument, and the one bare argument is the drawing. After the loop the
 * code checks that a drawing was given and that --all-attributes and --block-texts come only with
 * --describe. Only then are the relative paths made absolute. Host_Usage and Host_Help are the
 * texts printed for a bad command line and for --help.
 */
#include "host_options.h"

#include <cstring>
#include <filesystem>

namespace {

// Paths on cadhost's command line come from the user's shell: a relative one is relative
// to the folder cadhost was started in, not to the emulated machine's current folder.
// Windows paths ("C:\...") name the emulated machine and stay as written.
void Make_Absolute(std::string& path)
{
    // A ':' at index 1 marks a drive path such as "C:\plans\a.dxf", which is kept as written. An
    // empty path stays empty, so an unset option or a "" drawing is not turned into the start
    // folder.
    if (path.empty() || (path.size() >= 2 && path[1] == ':'))
        return;
    // The error_code overload does not throw. On failure it yields an empty path, and the test
    // below then leaves the argument as it was.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (!absolute.empty())
        path = absolute.string();
}

}  // namespace

const char* const Host_Usage =
    "usage: cadhost [--root DIR] [--module PATH]... [--script FILE] [--save OUT] [--list-warnings]\n"
    "               [--describe [--all-attributes] [--block-texts]]\n"
    "               DRAWING";

const char* const Host_Help =
    "Loads each module with the host's first, empty drawing, opens DRAWING (a DXF file; \"\" keeps\n"
    "the empty drawing), runs the session script, saves to OUT when asked and unloads the modules.\n"
    "A run with a script or OUT ends with \"cadhost: the run wrote N plot files and M drawing files\":\n"
    "the files that reached their folders, a merged PDF as one file; sheets plotted only for a merge\n"
    "that failed are counted after it (\"; K plot files were written only for a merge that failed\").\n"
    "\n"
    "  --root DIR        the emulated Windows machine (default ~/.korvel-machine); C: is DIR/c\n"
    "  --module PATH     a module to load (Brelmor.so), in order; without one no plug-in command exists\n"
    "  --script FILE     the session script: one step a line, # starts a comment\n"
    "  --save OUT        save the drawing to OUT at the end\n"
    "  --list-warnings   list what reading the drawing dropped or repaired\n"
    "  --describe        print the current layout and space, the units, the drawing's layouts\n"
    "                    (paper, viewports), the extents of each space and its block references\n"
    "                    (of a block name its first reference) with their extents and the\n"
    "                    attributes' positions, heights, turns and extents\n"
    "  --all-attributes  with --describe: list every reference with its attributes\n"
    "  --block-texts     with --describe: list the plain texts (TEXT, MTEXT) of each space and\n"
    "                    inside the blocks too\n"
    "  --help, -h        this text\n"
    "\n"
    "Session script steps (relative paths are relative to the folder cadhost started in):\n"
    "  command NAME                 run a command (queued text runs after it)\n"
    "  answer \"TEXT\"                answer a string or keyword prompt\n"
    "  point X,Y[,Z]                pick a point\n"
    "  enter | esc                  press Enter / Esc at the waiting prompt\n"
    "  select all|window|crossing   answer a selection prompt (window and crossing take X1,Y1 X2,Y2)\n"
    "  msgbox YES|NO|OK|CANCEL      answer a message box\n"
    "  msgbox ANSWER when \"TEXT\"    answer every message box whose text holds TEXT, wherever it stands\n"
    "  file \"PATH\" [\"PATH\"...]      answer a file or folder dialog\n"
    "  key NAME [down|up]           press a key (TAB, S, PAGEUP, RETURN, ...)\n"
    "  save \"PATH\"                  save the drawing\n"
    "  quit                         cancel whatever waits and end the run\n"
    "  click ID | check ID 0|1 | text ID \"TEXT\" | choose ID N\n"
    "                               act on a dialog control (check: check boxes and radio buttons)\n"
    "  cell|rclick ID ROW COL | dblclick ID ROW [COL] | header ID COL\n"
    "                               click a list-control cell or column header\n"
    "  menu ITEMID | pick N | color R,G,B\n"
    "                               answer a pop-up menu / a picker / the colour dialog\n"
    "  snapshot \"PATH.png\" | rows ID  save the window's picture / print a list control's rows\n"
    "  drag DX,DY | wait pumps N | wait file \"PATH\" | menubar\n"
    "  @ID step                     send a dialog step to the window of template ID\n"
    "IDs are numbers or symbols (res/resource.h, IDOK, IDCANCEL, ...). README.md tells more.\n";

bool Parse_Host_Options(int argc, const char* const* argv, Host_Options& options,
                        std::string& error)
{
    bool have_drawing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // value points at the string field a value option fills. It stays null for flags and for
        // --module, whose values go into a list.
        std::string* value = nullptr;
        if (arg == "--root")
            value = &options.root;
        else if (arg == "--script")
            value = &options.script;
        else if (arg == "--save")
            value = &options.save;

        // Help returns at once with true and skips the later checks, so "cadhost -h" needs no
        // drawing. Arguments after it are never read.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--list-warnings") {
            options.list_warnings = true;
        } else if (arg == "--describe") {
            options.describe = true;
        } else if (arg == "--all-attributes") {
            options.all_attributes = true;
        } else if (arg == "--block-texts") {
            options.block_texts = true;
        } else if (value != nullptr || arg == "--module") {
            // A value option given as the last argument has nothing to take, so it is an error
            // rather than an empty value.
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            if (value != nullptr)
                *value = argv[++i];
            else
                options.modules.push_back(argv[++i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (have_drawing) {
            error = "more than one drawing: " + options.drawing + ", " + arg;
            return false;
        } else {
            options.drawing = arg;
            have_drawing = true;
        }
    }
    // This is checked only after the loop, so the drawing may stand anywhere among the options.
    if (!have_drawing) {
        error = "no drawing given";
        return false;
    }
    // Each pair holds a flag's name and whether it was given. Since the loop is done, the order of
    // flags on the line does not matter: "--block-texts --describe" passes.
    for (const auto& [flag, given] : {std::pair{"--all-attributes", options.all_attributes},
                                      std::pair{"--block-texts", options.block_texts}})
        if (given && !options.describe) {
            error = std::string(flag) + " goes with --describe";
            return false;
        }
    // Paths are made absolute only after every check has passed. Each --module path is made
    // absolute the same way.
    for (std::string* path : {&options.root, &options.script, &options.save, &options.drawing})
        Make_Absolute(*path);
    for (std::string& module : options.modules)
        Make_Absolute(module);
    return true;
}

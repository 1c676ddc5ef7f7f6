// cadhost: loads modules, opens a drawing, runs the session script, saves, unloads.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "db/unkept_bodies.h"
#include "describe_drawing.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_write_report.h"
#include "ed/docman.h"
#include "ed/command_line.h"
#include "ed/host_session.h"
#include "host_options.h"
#include "scratch_machine.h"
#include "plot/host_programs.h"
#include "script/script_input.h"
#include "script/utf8.h"
#include "win/machine.h"
#include "win/win_files.h"
#include "win/written_outputs.h"

namespace {

void Print_Error(const std::string& message)
{
    platform::CommandLine::instance().end_line();
    std::fflush(stdout);
    std::fprintf(stderr, "cadhost: %s\n", message.c_str());
}

// The drawing as the machine names it: a host path becomes a drive path ("Z:\\..."), so
// that the drawing's folder is one a module can write beside; a relative one is relative to
// the folder cadhost started in.
std::wstring Drawing_Path(const std::string& drawing)
{
    return platform::Script_Answer_Path(platform::From_Utf8(drawing));
}

// A read or a save that dropped details says how many; --list-warnings lists them, a line each.
void Print_Warnings(const Host_Options& options, const std::string& path, const platform::DxfWarnings& warnings,
                    const char* doing)
{
    if (warnings.count() == 0)
        return;
    std::fflush(stdout);
    std::fprintf(stderr, "cadhost: %s: %zu warning%s while %s%s\n", path.c_str(), warnings.count(),
                 warnings.count() == 1 ? "" : "s", doing, options.list_warnings ? ":" : " (--list-warnings lists them)");
    if (!options.list_warnings)
        return;
    for (const platform::DxfWarning& w : warnings.listed()) {
        if (w.line != 0)
            std::fprintf(stderr, "  line %zu: %s\n", w.line, w.reason.c_str());
        else
            std::fprintf(stderr, "  %s\n", w.reason.c_str());
    }
    if (warnings.count() > warnings.listed().size())
        std::fprintf(stderr, "  ... and %zu more\n", warnings.count() - warnings.listed().size());
}

void Print_Description(const Host_Options& options)
{
    platform::CommandLine::instance().end_line();
    Description_Options description;
    description.every_reference = options.all_attributes;
    description.block_texts = options.block_texts;
    if (!options.drawing.empty()) {
        const platform::DxfReadReport read = platform::Dxf_Last_Report();
        description.file_sets_insunits = read.sets_insunits;
        description.file_sets_measurement = read.sets_measurement;
    }
    ZcApDocument* document = zcDocManager->curDocument();
    std::fputs(platform::To_Utf8(Describe_Drawing(document != nullptr ? document->database() : nullptr, description)).c_str(), stdout);
    std::fflush(stdout);
}

// The closing line of a run that opened its drawing and ran a script or saved: how many files
// its plots and its drawing saves wrote, so that a script tells a run that plotted from one
// that plotted nothing.
void Print_Outputs_Written()
{
    const platform::Written_Outputs written = platform::Outputs_Written();
    platform::CommandLine::instance().end_line();
    // Bodies the run's drawing files hold only as SAT, each named once however many copies.
    const std::vector<std::string> unkept = platform::Unkept_Bodies();
    std::fflush(stdout);
    if (!unkept.empty())
        std::fprintf(stderr, "cadhost: %zu bod%s of modeller data kept only as SAT:\n", unkept.size(),
                     unkept.size() == 1 ? "y" : "ies");
    for (const std::string& line : unkept)
        std::fprintf(stderr, "  %s\n", line.c_str());
    std::printf("cadhost: the run wrote %zu plot file%s and %zu drawing file%s", written.plot_files,
                written.plot_files == 1 ? "" : "s", written.drawing_files, written.drawing_files == 1 ? "" : "s");
    if (written.unmerged_plot_files != 0)
        std::printf("; %zu plot file%s written only for a merge that failed", written.unmerged_plot_files,
                    written.unmerged_plot_files == 1 ? " was" : "s were");
    if (written.objects_left_out != 0)
        std::printf("; %zu object%s of its drawings could not be written (the save's warnings name them)",
                    written.objects_left_out, written.objects_left_out == 1 ? "" : "s");
    std::printf("\n");
    std::fflush(stdout);
}

int Run_Session(const Host_Options& options)
{
    platform::HostSession session;
    // As a host with the modules on its start-up list: they load with its first, empty
    // document, so that the drawing is read with their classes known. The host is of the
    // release the first module was built for.
    if (!options.modules.empty())
        session.take_release_of(platform::From_Utf8(options.modules.front()));
    session.start();
    for (const std::string& module : options.modules) {
        if (!session.load_module(platform::From_Utf8(module))) {
            const std::string reason = session.error();
            Print_Error("cannot load the module " + module + (reason.empty() ? "" : " (" + reason + ")"));
            session.unload_modules();
            return 1;
        }
    }
    if (!session.open(Drawing_Path(options.drawing))) {
        // The reader's own reason names the file and the line; without one, the status.
        const std::string reason = platform::Dxf_Last_Error();
        Print_Error(reason.empty() ? session.error() : "cannot open the drawing " + reason);
        session.unload_modules();
        return 1;
    }
    if (!options.drawing.empty())
        Print_Warnings(options, options.drawing, platform::Dxf_Last_Report().warnings, "reading");
    if (options.describe)
        Print_Description(options);
    const int status = session.run_script();
    if (status != 0)
        Print_Error(session.error());
    // Saved while the modules that made its objects are loaded, so that they file themselves.
    int result = status;
    if (status == 0 && !options.save.empty() && !session.save(platform::From_Utf8(options.save))) {
        Print_Error("cannot save the drawing to " + options.save);
        result = 1;
    } else if (status == 0 && !options.save.empty()) {
        Print_Warnings(options, options.save, platform::Dxf_Last_Write_Warnings(), "saving");
    }
    session.unload_modules();
    if (!options.script.empty() || !options.save.empty())
        Print_Outputs_Written();
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    Host_Options options;
    std::string error;
    if (!Parse_Host_Options(argc, argv, options, error)) {
        Print_Error(error);
        std::fprintf(stderr, "%s\n", Host_Usage);
        return 2;
    }
    if (options.help) {
        std::printf("%s\n\n%s", Host_Usage, Host_Help);
        return 0;
    }
    try {
        if (!options.root.empty())
            platform::Machine::instance().set_root(options.root);
        const Scratch_Machine scratch(options);
        // The host's own programs (the plot-style editor) are there to be started.
        platform::Install_Host_Programs();
        if (!options.script.empty() &&
            !platform::ScriptInput::instance().push_file(options.script, error)) {
            Print_Error(error);
            return 2;
        }
        const int status = Run_Session(options);
        std::fflush(stdout);
        return status;
    } catch (const std::exception& failure) {
        Print_Error(failure.what());
        return 1;
    }
}

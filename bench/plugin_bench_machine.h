// The start of a bench that runs the plug-in's commands: a fresh emulated machine under the
// temporary folder, a quiet command line and the module's dialogs.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ed/command_line.h"
#include "mfc/afxdll.h"
#include "mfc/afxwin.h"
#include "mfc/rc/resource_script.h"
#include "res/resource_script.h"
#include "win/machine.h"

// The machine's root folder, "<temp>/korvel_<name>_<pid>"; empty (the reason printed) when
// the dialogs' resource script cannot be read.
inline std::filesystem::path Start_Plugin_Bench_Machine(const std::string& name)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("korvel_" + name + "_" + std::to_string(getpid()));
    platform::Machine::instance().set_root(root);
    platform::CommandLine::instance().set_echo_to_stdout(false);
    std::string error;
    if (!platform::Register_Resource_Script(AfxGetResourceHandle(), Resource_Script_Path(), &error)) {
        std::fprintf(stderr, "resource script: %s\n", error.c_str());
        return {};
    }
    return root;
}

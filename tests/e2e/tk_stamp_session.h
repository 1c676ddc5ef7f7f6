#pragma once

#include <filesystem>
#include <string>

#include "cadhost_runner.h"

// A session with stamps on a copy of a title-block fixture drawing: the drawing in the folder
// "项目 图纸" of the runner's folder, the library file above and the picture "C:\seal.png"
// (40 x 20 pixels of red) on the machine.
struct TK_Stamp_Session {
    TK_Stamp_Session(const Cadhost_Runner& runner, const std::string& fixture, const std::string& drawing_name);
    // Runs the steps on the drawing with the 2025 module.
    Cadhost_Run Run(const std::string& name, const std::string& steps) const;
    // Puts the picture in the stamp library as a stamp of any kind, of that name and width in
    // mm, valid until 2099.
    Cadhost_Run Add_Seal(const std::string& name, const std::string& width_mm) const;

    const Cadhost_Runner& runner;
    std::filesystem::path machine, drawings, drawing;
};

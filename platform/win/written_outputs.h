// How many files the plots and the drawing saves of this process wrote whole, for the host
// program's closing line (a script tells "plotted N" from "plotted none" by it).
#pragma once

#include <cstddef>

namespace platform {

struct Written_Outputs {
    size_t plot_files = 0;     // files of plot jobs: sheets, printer jobs
    size_t drawing_files = 0;  // drawing files saved: exports, saves
};

void Count_Plot_Files(size_t files);
void Count_Drawing_File();
Written_Outputs Outputs_Written();

}  // namespace platform

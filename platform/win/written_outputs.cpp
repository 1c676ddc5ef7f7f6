#include "win/written_outputs.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<size_t> g_Plot_Files{0};
std::atomic<size_t> g_Drawing_Files{0};

}  // namespace

void Count_Plot_Files(size_t files) { g_Plot_Files += files; }

void Count_Drawing_File() { ++g_Drawing_Files; }

Written_Outputs Outputs_Written() { return {g_Plot_Files.load(), g_Drawing_Files.load()}; }

}  // namespace platform

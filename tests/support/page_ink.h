// Runs tests/support/page_ink.py: how much a plot file of any format draws inside boxes of
// its page.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "run_command.h"

namespace korvel_test {

// A box of the page in millimetres from its lower left corner: x0, y0, x1, y1.
using Page_Box = std::array<double, 4>;

// The ink in each box (-1 each when the tool fails; output then holds what it printed). A PDF
// page is read at pdf_dpi.
inline std::vector<long> Page_Ink(const std::string& plot, double page_width_mm, double page_height_mm,
                                  const std::vector<Page_Box>& boxes, std::string* output = nullptr, int pdf_dpi = 50)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.6g,%.6g", page_width_mm, page_height_mm);
    std::string command = "/usr/bin/python3 '" + std::string(KORVEL_SOURCE_DIR) + "/tests/support/page_ink.py' '" +
                          plot + "' --page " + number + " --dpi " + std::to_string(pdf_dpi);
    for (const Page_Box& b : boxes) {
        std::snprintf(number, sizeof number, " %.6g,%.6g,%.6g,%.6g", b[0], b[1], b[2], b[3]);
        command += number;
    }
    std::string text;
    if (Run_Command(command, text) != 0) text += "\n(page_ink.py failed)";
    if (output) *output = text;
    std::vector<long> ink(boxes.size(), -1);
    size_t at = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        at = text.find("ink=", at);
        if (at == std::string::npos) return std::vector<long>(boxes.size(), -1);
        at += 4;
        ink[i] = std::strtol(text.c_str() + at, nullptr, 10);
    }
    return ink;
}

}  // namespace korvel_test

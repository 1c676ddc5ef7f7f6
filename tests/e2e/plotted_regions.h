// A drawing plotted by the single plot in a host session, from a folder with a Chinese name and
// a space, and what its page draws in regions of the drawing (plot_regions.py).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"

// A region of the drawing: x0, y0, x1, y1.
using Drawing_Box = std::array<double, 4>;

struct Region_Ink {
    long ink = -1;
    Drawing_Box box{};  // the ink's bounding box in drawing units
    int rgb[3] = {-1, -1, -1};
};

class Plotted_Regions : public ::testing::Test {
protected:
    // The folder the drawing is copied to and the files beside it are written in.
    std::filesystem::path Drawing_Folder() const { return runner.folder() / "图纸 目录"; }
    std::filesystem::path Drawing() const { return Drawing_Folder() / "图纸 一.dxf"; }
    void Copy_Fixture(const std::string& name)
    {
        std::filesystem::create_directories(Drawing_Folder());
        std::filesystem::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/" + name, Drawing());
    }
    // Plots the window around the drawing's A3 frame (0..420 x 0..297) to the format of the
    // single plot's list (0 PDF, 3 PNG) and returns the file written.
    std::filesystem::path Plot(int format)
    {
        std::string steps = "command KV_DivezUrez_1\n";
        if (format != 0)
            steps += "key S\n" + Settings() + "choose IDC_FORMAT_COMBO " + std::to_string(format) + "\n" + Settings() +
                     "click IDOK\n";
        steps += "point -10,-10\npoint 430,307\n";
        const std::filesystem::path script = runner.Write_Script("session.scr", steps);
        run = runner.Run({"--root", (runner.folder() / "machine").string(), "--module", MODULE_2025_PATH, "--script",
                          script.string(), Drawing().string()});
        EXPECT_EQ(run.status, 0) << run.err << run.out;
        const std::vector<std::filesystem::path> files =
            Files_In(runner.folder() / "machine/c/Users/korvel/Documents/Korvel_Temp", format == 3 ? ".png" : ".pdf");
        EXPECT_EQ(files.size(), 1u) << run.out;
        return files.empty() ? std::filesystem::path() : files.back();
    }
    // What the plot draws in each region (the frame 0..420 x 0..297 found on its page).
    std::vector<Region_Ink> Regions(const std::filesystem::path& plot, const std::vector<Drawing_Box>& boxes)
    {
        std::string command = "/usr/bin/python3 " + Quoted(KORVEL_SOURCE_DIR "/tests/e2e/plot_regions.py") + " " +
                              Quoted(plot) + " 0,0,420,297";
        for (const Drawing_Box& b : boxes) {
            char text[128];
            std::snprintf(text, sizeof text, " %g,%g,%g,%g", b[0], b[1], b[2], b[3]);
            command += text;
        }
        const std::string out = Shell(command + " 2>&1");
        std::vector<Region_Ink> regions(boxes.size());
        const std::vector<std::string> lines = Lines(out, "region ");
        EXPECT_EQ(lines.size(), boxes.size()) << out;
        for (size_t i = 0; i < lines.size() && i < regions.size(); ++i) {
            Region_Ink& r = regions[i];
            int n = 0;
            std::sscanf(lines[i].c_str(), "%d ink=%ld box=%lf,%lf,%lf,%lf rgb=%d,%d,%d", &n, &r.ink, &r.box[0],
                        &r.box[1], &r.box[2], &r.box[3], &r.rgb[0], &r.rgb[1], &r.rgb[2]);
        }
        return regions;
    }

    static std::string Settings() { return "@IDD_DLG_SINGLEPLOT_SETTING "; }

    Cadhost_Runner runner;
    Cadhost_Run run;
};

// Scans placed in a drawing and plotted: black and white PNG scans (a grid of 3-pixel lines every
// 500 pixels, a black block in the top-left corner; a few hundred kilobytes each) of 20000 x
// 20000 and 30000 x 30000 pixels and an A0 sheet at 400 dpi (13244 x 18724), and a colour JPEG
// of 20000 x 20000 (the same drawing on a tinted sheet), each placed 8 units wide in a drawing
// saved as DXF beside it: alone (plotted fitted to an A3 sheet, so the scan fills the page) and
// inside a 420 x 297 frame. Each drawing is read and plotted to PDF and to PNG (300 dpi) in a
// child process; prints wall time, peak memory and the output's size. The JPEG once more,
// progressive, of 16000 x 16000 and 20000 x 20000 pixels: libjpeg holds a progressive image's
// coefficients whole before it gives a row (768 MB and 1.2 GB), past 256 MB in a temporary file
// of the machine's temporary folder (the scan itself is written so too).
//
//   raster_scan_bench [SIDE...]      (default: the six scans; SIDE alone makes a square PNG one,
//                                     SIDEj a JPEG one, SIDEp a progressive JPEG one)
// A child may take at most 4 GB of address space (a run past it shows as failed).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_child_run.h"
#include "db/dbdict.h"
#include "db/dbimage.h"
#include "db/dbpl.h"
#include "db_test_support.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_writer.h"
#include "plot/drivers/jpeg_block_store.h"
#include "plot/render/image_shrink.h"
#include "plot/plot_job.h"
#include "script/utf8.h"
#include "test_jpeg_file.h"
#include "test_png_file.h"
#include "win/host_path_text.h"

namespace fs = std::filesystem;

namespace {

struct Scan {
    int width, height;
    bool jpeg = false;  // a colour JPEG rather than a black and white PNG
    bool progressive = false;
};

// The colour scan as a JPEG: a tinted sheet with the grid and the block.
bool Write_Jpeg_Scan(const fs::path& file, const Scan& scan)
{
    korvel_test::Jpeg_Layout layout{scan.width, scan.height};
    layout.progressive = scan.progressive;
    layout.quality = 75;
    platform::Jpeg_Block_Store store(platform::From_Utf8(file.filename().string()), platform::Image_Shrink::kMaxWholeImageBytes,
                                     64.0 * 1024 * 1024);
    layout.prepare = [&](j_common_ptr info) { store.install(info); };
    return korvel_test::Write_Test_Jpeg(file, layout, [&](int y, JSAMPLE* row) {
        for (int x = 0; x < scan.width; ++x) {
            const bool ink = y % 500 < 3 || x % 500 < 3 || (x < 2000 && y < 2000);
            row[size_t(x) * 3] = ink ? 20 : 250, row[size_t(x) * 3 + 1] = ink ? 20 : 245, row[size_t(x) * 3 + 2] = ink ? 90 : 225;
        }
    });
}

bool Write_Scan(const fs::path& file, const Scan& scan)
{
    if (scan.jpeg) return Write_Jpeg_Scan(file, scan);
    const int bytes = (scan.width + 7) / 8;
    return render_test::Write_Test_Png(file, {scan.width, scan.height, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}},
                                       [&](int y, png_bytep row) {
                                           const bool line_row = y % 500 < 3;
                                           std::memset(row, line_row ? 0x00 : 0xFF, size_t(bytes));
                                           if (!line_row)
                                               for (int x = 0; x < scan.width; x += 500) row[x / 8] = 0x1F;
                                           if (y < 2000) std::memset(row, 0, size_t(std::min(bytes, 250)));
                                       });
}

// The scan (beside the drawing, named relative to it) 8 units wide at the origin, within an A3
// frame when framed.
bool Write_Drawing(const fs::path& dxf, const std::string& scan_name, const Scan& scan, bool framed)
{
    Test_Drawing d;
    ZcDbObjectId defId;
    {
        ZcDbDictionary* named = nullptr;
        if (zcdbOpenObject(named, d.db->namedObjectsDictionaryId(), ZcDb::kForWrite) != Zcad::eOk) return false;
        auto* def = new ZcDbRasterImageDef();
        def->setSourceFileName(platform::From_Utf8(scan_name).c_str());
        def->setSize(ZcGeVector2d(scan.width, scan.height));
        named->setAt(L"SCAN", def, defId);
        def->close();
        named->close();
    }
    auto* image = new ZcDbRasterImage();
    image->setImageDefId(defId);
    const double height = 8.0 * scan.height / scan.width;
    image->setOrientation(ZcGePoint3d(framed ? 100 : 0, framed ? 100 : 0, 0), ZcGeVector3d(8, 0, 0),
                          ZcGeVector3d(0, height, 0));
    d.add(image);
    if (framed) {
        auto* frame = new ZcDbPolyline();
        const double corners[4][2] = {{0, 0}, {420, 0}, {420, 297}, {0, 297}};
        for (unsigned i = 0; i < 4; ++i) frame->addVertexAt(i, ZcGePoint2d(corners[i][0], corners[i][1]));
        frame->setClosed(true);
        d.add(frame);
    }
    return platform::Write_Dxf_File(d.db.get(), platform::Text_From_Host_Path(dxf)) == Zcad::eOk;
}

// The child: reads the drawing and plots its extents fitted to an A3 sheet into the output (PDF
// or PNG by its extension).
int Plot(const fs::path& dxf, const fs::path& output)
{
    ZcDbDatabase db;
    if (platform::Read_Dxf_File(&db, platform::Text_From_Host_Path(dxf)) != Zcad::eOk) return 2;
    db.setFilename(platform::Text_From_Host_Path(dxf).c_str());  // as the host names an open drawing
    platform::PlotJob job;
    job.database = &db;
    job.driver = output.extension() == ".png" ? platform::PlotDriver::Png : platform::PlotDriver::Pdf;
    job.dpi = 300;
    job.paper.width_mm = 297, job.paper.height_mm = 420;
    job.landscape = true;
    job.area = platform::PlotArea::Extents;
    job.output_path = platform::Text_From_Host_Path(output);
    const platform::PlotResult result = platform::Render_Plot(job);
    if (!result.ok) std::printf("%s\n", platform::To_Utf8(result.error).c_str());
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--plot") == 0) return Plot(argv[2], argv[3]);
    std::vector<Scan> scans;
    for (int i = 1; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        const char kind = argv[i][std::strlen(argv[i]) - 1];
        scans.push_back({side, side, kind == 'j' || kind == 'p', kind == 'p'});
    }
    if (scans.empty())
        scans = {{20000, 20000},       {30000, 30000},       {13244, 18724},
                 {20000, 20000, true}, {16000, 16000, true, true}, {20000, 20000, true, true}};
    const fs::path folder = fs::temp_directory_path() / ("korvel_scans_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::printf("%-20s %-8s %-4s %10s %10s %10s\n", "scan", "layout", "out", "seconds", "peak MB", "file KB");
    for (const Scan& scan : scans) {
        const std::string size = std::to_string(scan.width) + " x " + std::to_string(scan.height) +
                                 (scan.progressive ? " JPEG prog" : (scan.jpeg ? " JPEG" : ""));
        const std::string name = "扫描 " + std::to_string(scan.width) + "x" + std::to_string(scan.height) +
                                 (scan.jpeg ? ".jpg" : ".png");
        if (!Write_Scan(folder / name, scan)) {
            std::printf("%s: cannot write the scan\n", size.c_str());
            continue;
        }
        for (const bool framed : {false, true}) {
            const fs::path dxf = folder / (framed ? "图框.dxf" : "扫描.dxf");
            if (!Write_Drawing(dxf, name, scan, framed)) {
                std::printf("%s: cannot write the drawing\n", size.c_str());
                continue;
            }
            for (const char* kind : {"pdf", "png"}) {
                const fs::path output = folder / (std::string("plot.") + kind);
                const Child_Measure m = Run_Child({self, "--plot", dxf.string(), output.string()},
                                                  folder / "child.txt", rlim_t(4) << 30);
                std::error_code ec;
                const double kb = double(fs::file_size(output, ec)) / 1024.0;
                if (m.status != 0)
                    std::printf("%-20s %-8s %-4s failed (%d) after %.2f s\n", size.c_str(), framed ? "framed" : "alone",
                                kind, m.status, m.seconds);
                else
                    std::printf("%-20s %-8s %-4s %10.2f %10.1f %10.0f\n", size.c_str(), framed ? "framed" : "alone",
                                kind, m.seconds, m.peak_mb, ec ? 0.0 : kb);
                fs::remove(output, ec);
                // What the plot said (an image it left out).
                if (FILE* said = std::fopen((folder / "child.txt").c_str(), "r")) {
                    char line[512];
                    while (std::fgets(line, sizeof line, said))
                        std::printf("    %s%s", line, line[std::strlen(line) - 1] == '\n' ? "" : "\n");
                    std::fclose(said);
                }
            }
        }
        std::printf("%-20s scan file %.0f KB\n", size.c_str(), double(fs::file_size(folder / name)) / 1024.0);
        fs::remove(folder / name);
    }
    fs::remove_all(folder);
    return 0;
}

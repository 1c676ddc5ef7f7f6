// The cost of bodies of modeller data on a save: cadhost --save of a drawing of 1,000 3DSOLID
// records whose bodies (SAB, a box of about 5.5 KB each, taken from the fixture
// bodies_r2018.dxf) are in the ACDSDATA section, against the same drawing without that section
// (the same records, no body). Each save runs three times in its own process; the best wall time
// and the peak memory are printed.
//
//   bodies_save_bench [FOLDER]      (default: a new folder under /tmp, removed at the end)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_child_run.h"
#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_output.h"
#include "dxf/dxf_reader.h"
#include "script/utf8.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBodies = 1000;

// The SAB of the fixture's first body.
std::string Box_Sab()
{
    ZcDbDatabase db(false, true);
    if (platform::Read_Dxf_File(&db, platform::From_Utf8(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/bodies_r2018.dxf")) != Zcad::eOk)
        return "";
    ZcDbBlockTableRecord* model = nullptr;
    if (zcdbOpenObject(model, db.modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return "";
    std::string sab;
    for (ZcDbObjectId id : model->entityIds()) {
        ZcDbProxyEntity* body = nullptr;
        if (sab.empty() && zcdbOpenObject(body, id, ZcDb::kForRead) == Zcad::eOk) {
            sab = body->modelerData();
            body->close();
        }
    }
    model->close();
    return sab;
}

// An R2018 drawing of kBodies solids, with their bodies in ACDSDATA or without.
std::string Drawing(const std::string& sab, bool with_bodies)
{
    platform::DxfOutput out;
    out.raw(0, "SECTION"), out.raw(2, "HEADER");
    out.raw(9, "$ACADVER"), out.raw(1, "AC1032");
    out.raw(9, "$HANDSEED"), out.handle(5, 0x100000);
    out.raw(0, "ENDSEC");
    out.raw(0, "SECTION"), out.raw(2, "ENTITIES");
    for (int i = 0; i < kBodies; ++i) {
        out.raw(0, "3DSOLID"), out.handle(5, 0x1000 + uint64_t(i));
        out.raw(100, "AcDbEntity"), out.raw(8, "0");
        out.raw(100, "AcDbModelerGeometry"), out.integer(290, 1), out.raw(2, "{00000000-0000-0000-0000-000000000000}");
        out.raw(100, "AcDb3dSolid");
    }
    out.raw(0, "ENDSEC");
    if (with_bodies) {
        out.raw(0, "SECTION"), out.raw(2, "ACDSDATA"), out.integer(70, 2), out.integer(71, 2);
        for (int i = 0; i < kBodies; ++i) {
            out.raw(0, "ACDSRECORD"), out.integer(90, 0);
            out.raw(2, "AcDbDs::ID"), out.integer(280, 10), out.raw(320, platform::Handle_Text(0x1000 + uint64_t(i)));
            out.raw(2, "ASM_Data"), out.integer(280, 15), out.integer(94, int64_t(sab.size()));
            out.binary(310, sab);
        }
        out.raw(0, "ENDSEC");
    }
    out.raw(0, "EOF");
    return out.data();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool own = argc < 2;
    const fs::path folder = own ? fs::temp_directory_path() / ("bodies_save_bench_" + std::to_string(getpid())) : fs::path(argv[1]);
    fs::create_directories(folder);
    const std::string sab = Box_Sab();
    if (sab.empty()) {
        std::fprintf(stderr, "no body in the fixture\n");
        return 1;
    }
    std::printf("%d solids, a body of %zu bytes each\n", kBodies, sab.size());
    for (bool with_bodies : {false, true}) {
        const fs::path drawing = folder / (with_bodies ? "with_bodies.dxf" : "without_bodies.dxf");
        std::ofstream(drawing, std::ios::binary) << Drawing(sab, with_bodies);
        Child_Measure best;
        for (int run = 0; run < 3; ++run) {
            const Child_Measure m = Run_Child({CADHOST_PATH, "--save", (folder / "saved.dxf").string(), drawing.string()},
                                              folder / "cadhost.out");
            if (m.status != 0) {
                std::fprintf(stderr, "cadhost --save failed (%d)\n", m.status);
                return 1;
            }
            if (run == 0 || m.seconds < best.seconds) best.seconds = m.seconds;
            best.peak_mb = std::max(best.peak_mb, m.peak_mb);
        }
        std::printf("%-15s %7.1f MB drawing: --save %.3f s, peak %.1f MB, saved %.1f MB\n",
                    with_bodies ? "with bodies" : "without bodies", double(fs::file_size(drawing)) / 1e6, best.seconds,
                    best.peak_mb, double(fs::file_size(folder / "saved.dxf")) / 1e6);
    }
    if (own) fs::remove_all(folder);
    return 0;
}

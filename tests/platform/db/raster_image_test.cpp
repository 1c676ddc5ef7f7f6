// Raster images: a definition loads its picture's pixel size, an image takes its
// definition's pixels and holds its whole edges, and DXF keeps the vectors of one pixel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "db/dbdict.h"
#include "db/dbimage.h"
#include "db/gi_recorder.h"
#include "db_test_support.h"
#include "win/host_path_text.h"

namespace {

using platform::Gi_Record;
using platform::GiRecorder;

std::filesystem::path Picture_Folder()
{
    // Each process gets its own folder under the temporary directory, named with its process id,
    // so test processes running side by side do not overwrite each other's pictures;
    // create_directories does not fail when the folder already exists.
    auto dir = std::filesystem::temp_directory_path() / ("korvel_raster_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path Write_Picture(const std::string& name, const std::string& bytes)
{
    const auto path = Picture_Folder() / name;
    // The stream is a temporary, so it flushes and closes at the end of this statement, and the
    // file is complete before load reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Writes the high byte first: 640 gives 0x02 then 0x80.
std::string Big16(int v) { return {char(v >> 8), char(v & 0xFF)}; }
// Writes the high 16 bits first, each half big-endian in turn.
std::string Big32(int v) { return Big16(v >> 16) + Big16(v & 0xFFFF); }
// Writes the low byte first; for −22 the arithmetic shift keeps the sign, giving 0xEA, 0xFF, 0xFF,
// 0xFF.
std::string Little32(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)}; }

}  // namespace

TEST(RasterImageDef, LoadReadsThePixelSizeOfPngJpegAndBmpByTheirBytes)
{
    // After the 8-byte signature come the IHDR chunk length of 13 and its type, then the width 640
    // and the height 480, each big-endian.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR" + Big32(640) + Big32(480) + "....";
    // A JPEG whose frame header follows an application segment.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + Big16(6) + "JFIF" + std::string("\xFF\xC0", 2) +
                             Big16(17) + "\x08" + Big16(300) + Big16(1200) + "\x03";
    // The 2-byte "BM" and 16 zero bytes put the width at offset 18 and the height at offset 22;
    // the negative height −22 must be read as 22 pixels.
    const std::string bmp = "BM" + std::string(16, '\0') + Little32(33) + Little32(-22) + std::string(8, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        Zcad::ErrorStatus status;
        double w, h;
    };
    // The file name does not pick the format: "b.png" holds JPEG bytes and loads as 1200 by 300,
    // because its frame header gives the height 300 before the width 1200; "a" and "c" have no
    // extension at all, and text named ".png" is refused.
    for (const Case& c : {Case{"a", png, Zcad::eOk, 640, 480}, Case{"b.png", jpeg, Zcad::eOk, 1200, 300},
                          Case{"c", bmp, Zcad::eOk, 33, 22}, Case{"d.png", "not a picture at all, just text",
                                                                    Zcad::eInvalidInput, 1, 1}}) {
        SCOPED_TRACE(c.name);
        ZcDbRasterImageDef def;
        def.setSourceFileName(platform::Text_From_Host_Path(Write_Picture(c.name, c.bytes)).c_str());
        EXPECT_EQ(def.load(), c.status);
        // On a refused picture the size stays at 1 by 1.
        EXPECT_EQ(def.size().x, c.w);
        EXPECT_EQ(def.size().y, c.h);
    }
    ZcDbRasterImageDef missing;
    missing.setSourceFileName(platform::Text_From_Host_Path(Picture_Folder() / "none.png").c_str());
    // A missing file gives eFileNotFound, a status of its own, unlike bytes that are not a
    // picture.
    EXPECT_EQ(missing.load(), Zcad::eFileNotFound);
}

TEST(RasterImage, OrientationIsTheWholeEdgesAndClipPointsCountInTheDefinitionsPixels)
{
    Test_Drawing d;
    auto* def = new ZcDbRasterImageDef();
    def->setSourceFileName(L"seal.png");
    def->setSize(ZcGeVector2d(100, 50));
    ZcDbObjectId def_id;
    {
        ZcDbDictionary* named = nullptr;
        ASSERT_EQ(zcdbOpenObject(named, d.db->namedObjectsDictionaryId(), ZcDb::kForWrite), Zcad::eOk);
        // setAt hands the definition to the dictionary; after that the test only closes it.
        ASSERT_EQ(named->setAt(L"SEAL", def, def_id), Zcad::eOk);
        def->close();
        named->close();
    }
    auto* image = new ZcDbRasterImage();
    image->setImageDefId(def_id);
    // The image reads its pixel size from the definition through the id, not from a copy of its
    // own.
    EXPECT_EQ(image->imageSize(), ZcGeVector2d(100, 50));
    // The vectors are whole edges: 62 across 100 pixels and 31 across 50 pixels both give 0.62 per
    // pixel.
    ASSERT_EQ(image->setOrientation(ZcGePoint3d(10, 20, 0), ZcGeVector3d(62, 0, 0), ZcGeVector3d(0, 31, 0)), Zcad::eOk);
    // A zero-length edge vector is refused.
    EXPECT_EQ(image->setOrientation(ZcGePoint3d(), ZcGeVector3d(0, 0, 0), ZcGeVector3d(0, 1, 0)), Zcad::eInvalidInput);
    ZcGePoint3d origin;
    ZcGeVector3d u, v;
    image->getOrientation(origin, u, v);
    EXPECT_EQ(u, ZcGeVector3d(62, 0, 0));
    EXPECT_EQ(v, ZcGeVector3d(0, 31, 0));
    // The right half of the pixels.
    image->setClipBoundary(ZcDbRasterImage::kRect, {ZcGePoint2d(49.5, -0.5), ZcGePoint2d(99.5, 49.5)});
    image->setClipped(true);
    const std::vector<ZcGePoint3d> outline = image->outline();
    ASSERT_EQ(outline.size(), 4u);
    // Across: (49.5 + 0.5) × 0.62 = 31 puts the first corner at x 41, and (99.5 + 0.5) × 0.62 = 62
    // puts the opposite corner at x 72; rows count down from the top edge, so row −0.5 lands at y
    // 51 and row 49.5 at y 20.
    EXPECT_TRUE(outline[0].isEqualTo(ZcGePoint3d(41, 51, 0))) << outline[0].x << "," << outline[0].y;
    EXPECT_TRUE(outline[2].isEqualTo(ZcGePoint3d(72, 20, 0))) << outline[2].x << "," << outline[2].y;
    // The image was never added to a database, so the test owns it and deletes it.
    delete image;
}

TEST(RasterImage, TheFrameIsDrawnAsTheDrawingsImageFrameSaysAndAlwaysWithoutAPicture)
{
    struct Case {
        int image_frame;  // -1: the drawing has no raster variables
        bool loaded;
        // The number of frame polylines expected in the drawing.
        int frames;
    };
    // With no raster variables, or a frame setting of 1, the frame is drawn; settings 0 and 2 hide
    // it while the picture is loaded, but an unloaded definition still gets its frame.
    for (const Case& c : {Case{-1, true, 1}, Case{1, true, 1}, Case{0, true, 0}, Case{2, true, 0}, Case{0, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.image_frame) + (c.loaded ? " loaded" : " unloaded"));
        Test_Drawing d;
        // Raster variables are created only when a case gives a frame setting.
        if (c.image_frame >= 0) {
            ZcDbRasterVariables* vars = nullptr;
            ASSERT_EQ(ZcDbRasterVariables::openRasterVariables(vars, ZcDb::kForWrite, d.db.get()), Zcad::eOk);
            vars->setImageFrame(c.image_frame);
            vars->close();
        }
        auto* def = new ZcDbRasterImageDef();
        def->setSourceFileName(L"seal.png");
        def->setLoaded(c.loaded);
        ZcDbObjectId def_id;
        {
            ZcDbDictionary* named = nullptr;
            ASSERT_EQ(zcdbOpenObject(named, d.db->namedObjectsDictionaryId(), ZcDb::kForWrite), Zcad::eOk);
            ASSERT_EQ(named->setAt(L"SEAL", def, def_id), Zcad::eOk);
            def->close();
            named->close();
        }
        auto* image = new ZcDbRasterImage();
        image->setImageDefId(def_id);
        ZcDbObjectPointer<ZcDbRasterImage> placed(d.add(image));
        GiRecorder rec;
        rec.run(placed.object());
        // The count is cast to int to compare with the signed expected value.
        EXPECT_EQ(static_cast<int>(rec.ofKind(Gi_Record::kPolyline).size()), c.frames);
        // A picture is recorded only when the definition is loaded.
        EXPECT_EQ(rec.ofKind(Gi_Record::kImage).size(), c.loaded ? 1u : 0u);
    }
}

// A host that has not initialised its image classes refuses their new objects until the class's
// rxInit and then the hierarchy build run; other classes are taken meanwhile.
TEST(RasterImageDef, AnUninitialisedClassIsRefusedUntilItsRxInitAndTheHierarchyBuild)
{
    struct Case {
        const char* what;
        bool rx_init, build;
        Zcad::ErrorStatus added;
    };
    const Case cases[] = {
        {"rxInit, then the hierarchy", true, true, Zcad::eOk},
        {"rxInit alone", true, false, Zcad::eNotThatKindOfClass},
        {"the hierarchy alone", false, true, Zcad::eNotThatKindOfClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Test_Drawing d;
        ZcDbDictionary* nod = nullptr;
        ASSERT_EQ(d.db->getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
        // Marks the class as uninitialised; the dictionary is already open before this, and stays
        // open across the calls that follow.
        platform::Uninitialise_Class(L"ZcDbRasterImageDef");
        auto* def = new ZcDbRasterImageDef();
        ZcDbObjectId id;
        // The refused object gets no id, so the id stays null.
        EXPECT_EQ(nod->setAt(L"图章", def, id), Zcad::eNotThatKindOfClass);
        EXPECT_TRUE(id.isNull());
        auto* record = new ZcDbXrecord();
        // An object of another class is accepted while the image class is refused.
        EXPECT_EQ(nod->setAt(L"记录", record, id), Zcad::eOk);
        record->close();
        if (c.rx_init)
            ZcDbRasterImageDef::rxInit();
        if (c.build)
            zcrxBuildClassHierarchy();
        // The same definition is offered again after the case's initialisation steps.
        const Zcad::ErrorStatus added = nod->setAt(L"图章", def, id);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(platform::Class_Initialised(ZcDbRasterImageDef::desc()), c.added == Zcad::eOk);
        // Only an added definition belongs to the dictionary and is closed; a refused one is still
        // the test's, so it is deleted.
        if (added == Zcad::eOk)
            def->close();
        else
            delete def;
        nod->close();
        // Whatever the case did, the class is initialised again and the hierarchy rebuilt, so
        // later cases and tests find it ready.
        ZcDbRasterImageDef::rxInit();
        zcrxBuildClassHierarchy();
    }
}

// Stamps on a plotted sheet: the chosen stamp's picture written for the run, placed at
// the title block's stamp position with the sheet's scale and angle, printed in the PDF,
// and gone from the drawing once erased or when the run ends; the image frames, once
// switched off for stamping, stay off.
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/doc_lock.h"
#include "core/layer_helpers.h"
#include "core/plot_option.h"
#include "core/space_helpers.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbimage.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "mfc/atlimage.h"
#include "plot/plot_sheet.h"
#include "services_fixture.h"
#include "sheets/plot_set.h"
#include "sheets/plotter_files.h"
#include "signstamp/stamp_inserter.h"
#include "signstamp/stamp_library.h"
#include "stamp_test_support.h"
#include "titleblock/tk_sheets.h"
#include "win/host_path_text.h"
#include "win/machine.h"
#include "win/win_error.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// The PDF test accepts this colour through the reddish check: red above 180, green and blue below
// 60.
const COLORREF Stamp_Red = RGB(220, 0, 0);

// SetUp makes Options the current plot option and registers a single stamp named Red from a
// generated PNG, selecting it as the registered stamp.
class Stamp_Inserter_Test : public Services_Test {
protected:
    void SetUp() override
    {
        Services_Test::SetUp();
        g_Cur_Plot_Option = &Options;
        g_Stamp_Library.Clear();
        // A red stamp of 124 x 56 pixels, 62 x 28 mm.
        const CString png = g_Config_Folder + L"\\red.png";
        stamp_test::Write_Png(png, 124, 56, Stamp_Red);
        auto stamp = std::make_unique<KV_Stamp>();
        // ASSERT in SetUp stops the test if the picture cannot be read, since every test relies on
        // Red.
        ASSERT_TRUE(stamp->Load_Picture(png));
        stamp->Name = L"Red";
        g_Stamp_Library.Stamps.push_back(std::move(stamp));
        Options.Use_Reg_Stamp = 1;
        Options.Reg_Stamp_Name = L"Red";
    }
    void TearDown() override
    {
        // The global pointer is reset because it points at Options, which is destroyed with the
        // fixture.
        g_Cur_Plot_Option = nullptr;
        g_Stamp_Library.Clear();
        Services_Test::TearDown();
    }

    // The images of model space.
    static std::vector<ZcDbObjectId> Images()
    {
        std::vector<ZcDbObjectId> found;
        ZcDbObjectIdArray ids;
        Collect_Space_Entity_Ids(ids, zcdbHostApplicationServices()->workingDatabase()->modelSpaceId(), false);
        for (int i = 0; i < ids.length(); ++i)
            if (!ids[i].isErased() && ids[i].objectClass() == ZcDbRasterImage::desc())
                found.push_back(ids[i]);
        return found;
    }

    // getOrientation gives the lower-left corner as origin, u along the width and v along the
    // height.
    static void Orientation(ZcDbObjectId id, ZcGePoint3d& origin, ZcGeVector3d& u, ZcGeVector3d& v)
    {
        ZcDbObjectPointer<ZcDbRasterImage> image(id, ZcDb::kForRead);
        // ASSERT inside a void helper returns only from the helper, not from the calling test.
        ASSERT_EQ(image.openStatus(), Zcad::eOk);
        image->getOrientation(origin, u, v);
    }

    Plot_Option Options;
};

// The command runs through popen and its standard output is collected; if popen fails, the pointer
// is null, the loop never runs and the result is empty.
std::string Shell_Output(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer;
    // fgets reads up to 4095 characters per chunk and stops at each newline.
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
        output += buffer.data();
    return output;
}

TEST_F(Stamp_Inserter_Test, Size_Corner_And_Turn_Follow_The_Stamp_And_The_Sheet)
{
    struct Case {
        double scale, angle_degrees;
        // Sizes are the stamp's millimetres times the scale: 62 x 100 = 6200 and 28 x 100 = 2800.
        // The corner is half the size back from the point, so the image is centred there.
        double width, height;  // drawing units
        double corner_dx, corner_dy;  // lower-left corner from the point before the turn
    };
    const Case cases[] = {
        {100, 0, 6200, 2800, -3100, -1400},
        {1.5, 0, 93, 42, -46.5, -21},
        {1, 90, 62, 28, -31, -14},
        // A drawing in metres: the stamp is a few hundredths of a unit, not cut to nothing.
        {0.001, 0, 0.062, 0.028, -0.031, -0.014},
        {0.37, 30, 22.94, 10.36, -11.47, -5.18},
    };
    Stamp_Inserter inserter;
    // The required order is Prepare_Folder, then Write_Picture, then Insert_Picture for that kind.
    inserter.Prepare_Folder();
    inserter.Write_Picture(1, L"Red");
    const ZcGePoint3d point(500, 300, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        inserter.Insert_Picture(1, L"Red", ZcGePoint2d(point.x, point.y), c.scale, c.angle_degrees * Pi / 180);
        ASSERT_FALSE(inserter.Inserted.isEmpty());
        ZcGePoint3d origin;
        ZcGeVector3d u, v;
        Orientation(inserter.Inserted.last(), origin, u, v);
        // The expected corner and axes are turned about the placement point itself, the same
        // centre as the image.
        const ZcGeMatrix3d turn = ZcGeMatrix3d::rotation(c.angle_degrees * Pi / 180, ZcGeVector3d::kZAxis, point);
        EXPECT_TRUE(origin.isEqualTo(turn * ZcGePoint3d(point.x + c.corner_dx, point.y + c.corner_dy, 0)))
            << origin.x << "," << origin.y;
        EXPECT_TRUE(u.isEqualTo(turn * ZcGeVector3d(c.width, 0, 0))) << u.x << "," << u.y;
        EXPECT_TRUE(v.isEqualTo(turn * ZcGeVector3d(0, c.height, 0))) << v.x << "," << v.y;
    }
    // Every sheet's image uses the one definition of its kind.
    ZcDbDictionary* named = nullptr;
    ASSERT_EQ(zcdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(named, ZcDb::kForRead),
              Zcad::eOk);
    ZcDbObjectId images_id;
    ASSERT_EQ(named->getAt(L"ACAD_IMAGE_DICT", images_id), Zcad::eOk);
    named->close();
    ZcDbObjectPointer<ZcDbDictionary> images(images_id, ZcDb::kForRead);
    EXPECT_EQ(images->numEntries(), 1);
    EXPECT_TRUE(images->has(L"Temp_Pic1"));
}

TEST_F(Stamp_Inserter_Test, The_Random_Turn_Is_A_Whole_Number_Of_Degrees_From_Minus_15_To_14)
{
    // With jitter on, each placement adds a random extra turn on top of the given angle.
    g_Plot_Config.Stamp_Jitter = 1;
    Stamp_Inserter inserter;
    inserter.Prepare_Folder();
    inserter.Write_Picture(1, L"Red");
    Seed_Stamp_Jitter();
    for (int i = 0; i < 40; ++i) {
        inserter.Insert_Picture(1, L"Red", ZcGePoint2d(0, 0), 1, Pi / 2);
        ZcGePoint3d origin;
        ZcGeVector3d u, v;
        Orientation(inserter.Inserted.last(), origin, u, v);
        // The extra turn is the angle of u minus the 90 degrees passed in; it must be a whole
        // degree in -15..14.
        const double extra = std::atan2(u.y, u.x) * 180 / Pi - 90;
        EXPECT_NEAR(extra, std::round(extra), 1e-6);
        EXPECT_GE(std::round(extra), -15);
        EXPECT_LE(std::round(extra), 14);
    }
}

TEST_F(Stamp_Inserter_Test, Nothing_Is_Placed_Without_A_Position_A_Stamp_Or_A_Size)
{
    Stamp_Inserter inserter;
    inserter.Prepare_Folder();
    inserter.Write_Picture(1, L"Red");
    // "Gone" is not in the library, so writing it as kind 2 records no picture path at index 1.
    inserter.Write_Picture(2, L"Gone");
    EXPECT_TRUE(inserter.Picture_Path[1].IsEmpty());
    // Stamp_Pos_Unset means the title block gave no position, so nothing is placed.
    inserter.Insert_Picture(1, L"Red", Stamp_Pos_Unset, 100, 0);
    inserter.Insert_Picture(2, L"Gone", ZcGePoint2d(0, 0), 100, 0);
    EXPECT_TRUE(Images().empty());
    // No size at all: the host refuses it, the message says so and no half-made image is left
    // where the end of the run would not find it.
    EXPECT_FALSE(inserter.Insert_Picture(1, L"Red", ZcGePoint2d(0, 0), 0.0, 0));
    // A refused image is not recorded in Inserted, so Erase_Images never needs to find it.
    EXPECT_TRUE(inserter.Inserted.isEmpty());
    EXPECT_NE(Printed().find(L"Failed，未能修改AcDbRasterImage参数 !"), std::wstring::npos) << Printed();
    EXPECT_TRUE(Images().empty());
}

// A stamp whose picture cannot be written (a full disk, a stamp without a picture) is not
// placed, and the caller hears of it and why; the point without a position and a stamp no
// longer in the library still place nothing without a failure.
TEST_F(Stamp_Inserter_Test, A_Stamp_Whose_Picture_Cannot_Be_Written_Is_Reported_As_Not_Placed)
{
    // A stamp with a name but no picture loaded is the no-picture case.
    auto empty = std::make_unique<KV_Stamp>();
    empty->Name = L"无图 印章";
    g_Stamp_Library.Stamps.push_back(std::move(empty));
    const struct {
        const char* what;
        const wchar_t* stamp;
        bool disk_full;
        DWORD error;
    } cases[] = {
        {"full disk", L"Red", true, ERROR_DISK_FULL},
        {"no picture", L"无图 印章", false, ERROR_INVALID_DATA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stamp_Inserter inserter;
        inserter.Prepare_Folder();
        if (c.disk_full)
            platform::Machine::instance().set_disk_free(inserter.Folder.GetString(), 0);
        const bool written = inserter.Write_Picture(1, c.stamp);
        // The free space is restored before the checks, so a failing EXPECT cannot leave the disk
        // full for the next case.
        platform::Machine::instance().set_disk_free(inserter.Folder.GetString(), std::nullopt);
        EXPECT_FALSE(written);
        EXPECT_EQ(GetLastError(), c.error);
        // The error is cleared so that the next check proves Insert_Picture sets the same error
        // itself.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(inserter.Insert_Picture(1, c.stamp, ZcGePoint2d(0, 0), 1, 0));
        EXPECT_EQ(GetLastError(), c.error);
        // A missing position or an unknown stamp returns true: placing nothing there is not a
        // failure.
        EXPECT_TRUE(inserter.Insert_Picture(1, c.stamp, Stamp_Pos_Unset, 1, 0));
        EXPECT_TRUE(inserter.Insert_Picture(1, L"Gone", ZcGePoint2d(0, 0), 1, 0));
        EXPECT_TRUE(Images().empty());
    }
}

// A host whose image module has not initialised its classes refuses the first definition; the
// stamp goes in once the inserter has initialised them.
TEST_F(Stamp_Inserter_Test, A_Definition_Refused_Before_The_Image_Classes_Are_Initialised_Goes_In_After)
{
    const wchar_t* const image_classes[] = {L"ZcDbRasterImage", L"ZcDbRasterVariables", L"ZcDbRasterImageDef"};
    for (const wchar_t* name : image_classes)
        platform::Uninitialise_Class(name);
    Stamp_Inserter inserter;
    inserter.Prepare_Folder();
    inserter.Write_Picture(1, L"Red");
    inserter.Insert_Picture(1, L"Red", ZcGePoint2d(500, 300), 100, 0);
    std::vector<bool> initialised;
    // The state is recorded before the classes are initialised below, so it shows only what the
    // inserter did.
    for (const wchar_t* name : image_classes)
        initialised.push_back(platform::Class_Initialised(zcrxFindZcRxClass(name)));
    // Whatever happened, the next tests find the classes initialised.
    ZcDbRasterImage::rxInit();
    ZcDbRasterVariables::rxInit();
    ZcDbRasterImageDef::rxInit();
    zcrxBuildClassHierarchy();

    // All three classes must be initialised, nothing printed may contain "Failed", and exactly one
    // image must exist.
    EXPECT_EQ(initialised, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Printed().find(L"Failed"), std::wstring::npos) << platform::To_Utf8(Printed());
    ASSERT_EQ(inserter.Inserted.length(), 1);
    EXPECT_EQ(Images(), (std::vector<ZcDbObjectId>{inserter.Inserted[0]}));
}

TEST_F(Stamp_Inserter_Test, The_Images_Are_Erased_On_A_Locked_Layer_And_The_Image_Frames_Stay_Off)
{
    // Both earlier IMAGEFRAME values, 1 and 2, must be forced to 0.
    for (int earlier : {1, 2}) {
        SCOPED_TRACE(earlier);
        ZcDbObjectId layer_id;
        Ensure_Layer(layer_id, L"KV_Stamp");
        // The stamp layer is locked beforehand to check that images on it can still be erased and
        // that it stays locked.
        Set_Layer_State(layer_id, Layer_Locked, true);
        Set_Var(L"IMAGEFRAME", earlier);
        // Image_Frame_Off is reset so that Settle_Image_Frames must set it again to record that
        // frames were turned off.
        Options.Image_Frame_Off = 0;
        {
            // The inserter lives inside this block, so leaving it must erase the two images still
            // placed.
            Doc_Lock lock;
            Stamp_Inserter inserter;
            inserter.Prepare_Folder();
            Settle_Image_Frames(Options);
            EXPECT_EQ(Var_Int(L"IMAGEFRAME"), 0);
            EXPECT_EQ(Options.Image_Frame_Off, 1);
            inserter.Write_Picture(1, L"Red");
            // One sheet's stamps erased before the next sheet's come.
            inserter.Insert_Picture(1, L"Red", ZcGePoint2d(0, 0), 1, 0);
            EXPECT_EQ(Images().size(), 1u);
            // Erase_Images empties both the drawing and Inserted, ready for the next sheet's
            // stamps.
            inserter.Erase_Images();
            EXPECT_TRUE(Images().empty());
            EXPECT_TRUE(inserter.Inserted.isEmpty());
            EXPECT_TRUE(Get_Layer_State(layer_id, Layer_Locked));
            inserter.Insert_Picture(1, L"Red", ZcGePoint2d(0, 0), 1, 0);
            inserter.Insert_Picture(1, L"Red", ZcGePoint2d(100, 0), 1, 0);
            EXPECT_EQ(Images().size(), 2u);
            EXPECT_TRUE(Get_Layer_State(layer_id, Layer_Locked));
        }
        // The images are gone after the inserter's scope ends, even though they were never erased
        // explicitly.
        EXPECT_TRUE(Images().empty());
        EXPECT_TRUE(Get_Layer_State(layer_id, Layer_Locked));
        // Not put back: a later plot of the stamps (the retry) shows no frames.
        EXPECT_EQ(Var_Int(L"IMAGEFRAME"), 0);
    }
}

TEST_F(Stamp_Inserter_Test, The_Plotted_Pdf_Shows_The_Stamp_At_The_Title_Blocks_Position)
{
    // An A3 sheet at (1000, 0) whose title block puts the stamp of kind 1 at (1100, 100).
    Plot_Drawing2 sheet;
    sheet.Stamp_Pos[0] = ZcGePoint2d(1100, 100);
    sheet.Plot_Scale = 1.0;
    sheet.Angle = 0.0;
    {
        ZcDbObjectId frame_id;
        // The frame is a closed 420 x 297 rectangle starting at x = 1000, matching the A3 paper
        // added below.
        auto* frame = new ZcDbPolyline();
        const double corners[4][2] = {{1000, 0}, {1420, 0}, {1420, 297}, {1000, 297}};
        for (int i = 0; i < 4; ++i)
            frame->addVertexAt(i, ZcGePoint2d(corners[i][0], corners[i][1]));
        frame->setClosed(true);
        Append_Entity(frame_id, frame, Keep_Color, true, ZcDbObjectId(), ZcDbObjectId());
    }
    Options.Output_Type = 0;
    Paper_Array papers;
    papers.Add(new MyPaper(420, 297));
    ASSERT_TRUE(Build_Plot_Device_Files(papers));
    // The papers array holds raw pointers, so they are freed here once the device files are built.
    Delete_All_Objects(papers);
    const CString pdf = L"C:\\Out\\stamped.pdf";
    CreateDirectoryW(L"C:\\Out", nullptr);
    {
        Doc_Lock lock;
        Stamp_Inserter inserter;
        // Image definitions are removed before the folder is prepared and the picture written.
        inserter.Remove_Image_Defs();
        inserter.Prepare_Folder();
        inserter.Write_Picture(1, Options.Reg_Stamp_Name);
        Settle_Image_Frames(Options);
        {
            Plot_Set plot_set;
            ASSERT_TRUE(plot_set.Set_Device(Get_Pc5_File_Name(0)));
            ASSERT_EQ(plot_set.Set_Media(L"KV_A3", false), CString(L"KV_A3"));
            // The window covers the frame at scale 1, so 1 drawing unit plots as 1 mm on the page.
            plot_set.Set_Window(ZcGePoint2d(1000, 0), ZcGePoint2d(1420, 297), 1.0, false);
        }
        inserter.Insert_Picture(1, Options.Reg_Stamp_Name, sheet.Stamp_Pos[0], sheet.Plot_Scale, sheet.Angle);
        // Kind 2 has no position on this sheet, so only kind 1 is placed, as the ASSERT on length
        // 1 checks.
        inserter.Insert_Picture(2, Options.Reg_Stamp_Name, sheet.Stamp_Pos[1], sheet.Plot_Scale, sheet.Angle);
        ASSERT_EQ(inserter.Inserted.length(), 1);
        ASSERT_TRUE(Plot_Sheet_To_File(false, pdf, 1, false, CString())) << platform::To_Utf8(Printed());
    }
    // Leaving the lock scope removed the stamp from the drawing after plotting.
    EXPECT_TRUE(Images().empty());

    // 50 pixels an inch: the page is 827 x 585 pixels, one millimetre about 1.97 pixels.
    const std::string prefix = Host(L"C:\\Out\\page").string();
    // pdftoppm at 50 dpi writes the first page as page-1.png under the prefix.
    Shell_Output("pdftoppm -r 50 -png '" + Host(pdf).string() + "' '" + prefix + "'");
    CImage page;
    ASSERT_EQ(page.Load(platform::Text_From_Host_Path(Host(L"C:\\Out\\page-1.png")).c_str()), S_OK);
    auto pixel_at_mm = [&](double x_mm, double y_mm_from_bottom) {
        // Millimetres become pixels as mm / 25.4 * 50, and y is flipped from the top: (100, 100)
        // maps to pixel (196, 387).
        return page.GetPixel(static_cast<int>(x_mm / 25.4 * 50), static_cast<int>((297 - y_mm_from_bottom) / 25.4 * 50));
    };
    auto reddish = [](COLORREF c) { return GetRValue(c) > 180 && GetGValue(c) < 60 && GetBValue(c) < 60; };
    // The stamp covers 69..131 mm across and 86..114 mm up.
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, {72.0, 88.0}, {128.0, 112.0}})
        EXPECT_TRUE(reddish(pixel_at_mm(x, y))) << x << "," << y << " " << std::hex << pixel_at_mm(x, y);
    // Points 9 to 11 mm outside each edge of the stamp must be pure white.
    for (const auto& [x, y] : {std::pair{60.0, 100.0}, {140.0, 100.0}, {100.0, 80.0}, {100.0, 120.0}})
        EXPECT_EQ(pixel_at_mm(x, y), RGB(255, 255, 255)) << x << "," << y;
}

TEST_F(Stamp_Inserter_Test, Stamps_Go_In_Front_Or_Behind_As_The_Option_Says)
{
    for (int behind : {0, 1}) {
        SCOPED_TRACE(behind);
        // The option picks whether the new image goes to the start or the end of model space's
        // draw order.
        g_Plot_Config.Stamps_Behind = behind;
        ZcDbObjectId line_id;
        // A line is added first so the image has another entity to be ordered against.
        Append_Entity(line_id, new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0)), Keep_Color, true,
                      ZcDbObjectId(), ZcDbObjectId());
        Stamp_Inserter inserter;
        inserter.Prepare_Folder();
        inserter.Write_Picture(1, L"Red");
        inserter.Insert_Picture(1, L"Red", ZcGePoint2d(50, 0), 1, 0);
        ASSERT_EQ(inserter.Inserted.length(), 1);
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(zcdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                                                   ZcDb::kForRead);
        const std::vector<ZcDbObjectId> order = platform::Draw_Order(ms.object());
        ms.close();
        ASSERT_FALSE(order.empty());
        // With the option on, the stamp is drawn first, behind the line; with it off, the stamp is
        // drawn last, in front.
        EXPECT_EQ(behind ? order.front() : order.back(), inserter.Inserted[0]);
        // No "Unknown command" may appear while the draw order is changed.
        EXPECT_EQ(Printed().find(L"Unknown command"), std::wstring::npos) << Printed();
    }
}

}  // namespace

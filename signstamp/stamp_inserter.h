// The stamps of a title-block plot run: the chosen stamps' pictures written to files, put
// on each sheet as raster images on the layer "KV_Stamp" before it plots, and erased once
// that sheet is plotted (and, on every way out, when the run ends). One inserter lives for
// one run of the driver.
#pragma once

#include "db/dbmain.h"
#include "ge/gepnt2d.h"
#include "mfc/afxstr.h"
#include "win/win_types.h"

class Plot_Option;

class Stamp_Inserter {
public:
    Stamp_Inserter() = default;
    // Erases the images still in the drawing.
    ~Stamp_Inserter();
    Stamp_Inserter(const Stamp_Inserter&) = delete;
    Stamp_Inserter& operator=(const Stamp_Inserter&) = delete;

    // Removes the definitions "Temp_Pic1".."Temp_Pic4" of an earlier run.
    void Remove_Image_Defs();
    // The configuration folder's "Korvel_Temp", made and emptied.
    void Prepare_Folder();
    // Writes the picture of the named library stamp for kind 1..4 into the folder; false
    // when it could not be written, the thread's last error telling why.
    bool Write_Picture(int kind, const CString& name);
    // Puts the kind's picture centred on the point, the stamp's size in millimetres times
    // the scale, turned by the angle (radians), in the space (null: the current one); nothing
    // for the unset point or a stamp no longer in the library. False when the stamp could not
    // be placed: its picture was not written (the thread's last error says why) or the image
    // was not made.
    bool Insert_Picture(int kind, const CString& name, const ZcGePoint2d& point, double scale, double angle,
                        ZcDbObjectId space_id = ZcDbObjectId());
    // Erases the images inserted so far (their layer's lock kept), so that the next sheet
    // shows none of them.
    void Erase_Images();

    CString Folder;
    CString Picture_Path[4];
    // Why the kind's picture could not be written; 0 when it was, or none was asked for.
    DWORD Picture_Error[4] = {0, 0, 0, 0};
    ZcDbObjectIdArray Inserted;
};

// Switches the drawing's image frames off for stamping (through 1, so that frames shown
// before are redrawn) and marks that in the options, stored in the drawing; nothing when
// they are off and the options say it was done before. IMAGEFRAME stays off afterwards.
void Settle_Image_Frames(Plot_Option& option);

// Seeds the small random turn of the stamps (the milliseconds since start, modulo 789).
void Seed_Stamp_Jitter();

// Adds one raster image of the picture under the image definition name (made or reused),
// centred on the point, width x height drawing units, turned by the angle, on the layer
// "KV_Stamp" in the space (null: the current one). The id is null on failure, which is
// printed on the command line.
void Insert_Stamp_Image(ZcDbObjectId& id, const wchar_t* image_name, const CString& path, const ZcGePoint3d& centre,
                        double width, double height, double angle, ZcDbObjectId space_id = ZcDbObjectId());

/*
 * Exports windows of the current drawing to separate DWG files. Export_Ids_To_Dwg builds a new
 * database and copies into it the units, linetype scales, standard text and table styles and image
 * settings. It wblocks the chosen ids into a temporary database and inserts that as a block into
 * the new drawing's model or paper space. In paper space it rebuilds the sheet's viewports, then
 * sets the view and saves. Export_Sheet_Windows runs this for each sheet into the output folder
 * between Standard_Style_Rename's Rename and Restore, and shows the failures together at the end;
 * both Export_Sheets_To_Dwg entry points only turn their lists into Dwg_Export_Sheet records.
 */
#include "plot/dwg_export.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/file_messages.h"
#include "core/file_operations.h"
#include "core/host_adapter.h"
#include "core/plot_config.h"
#include "core/plot_option.h"
#include "core/space_helpers.h"
#include "core/view_helpers.h"
#include "db/dblayout.h"
#include "db/dbviewport.h"
#include "ed/docman.h"
#include "ed/host_window.h"
#include "plot/batch_window.h"
#include "plot/dwg_table_style.h"
#include "plot/dwg_viewports.h"
#include "plot/dwg_window_pick.h"
#include "plot/output_failures.h"
#include "plot/output_folders.h"
#include "plot/standard_style_rename.h"
#include "sheets/sheet_records.h"
#include "sheets/wblock_to_file.h"
#include "titleblock/tk_sheets.h"
#include "win/win_error.h"
#include "win/windows.h"

namespace {

void Show_Export_Error()
{
    MessageBoxW(adsw_zcadMainWnd(), L"导出dwg出错，可能文件内含有代理对象等不可操作对象 !", L"错误提醒",
                MB_OK | MB_ICONINFORMATION);
}

// The text between the path's last backslash and its last dot.
CString File_Title(const CString& file)
{
    // For example, "C:\out\A1.dwg" gives slash 6 and dot 9, so Mid(7, 2) is "A1". A dot only
    // before the last backslash gives the rest of the name. With no backslash, slash is -1 and the
    // title starts at 0.
    const int slash = file.ReverseFind(L'\\');
    int dot = file.ReverseFind(L'.');
    if (dot <= slash)
        dot = file.GetLength();
    return file.Mid(slash + 1, dot - slash - 1);
}

// Made current, the new drawing's layout got a floating viewport of its own: the sheet's
// viewports take its place, so that the file shows what the sheet showed.
void Erase_Floating_Viewports(ZcDbDatabase* drawing)
{
    // The drawing's overall paper-space viewport is kept. Entities that do not open as viewports
    // are left alone.
    const ZcDbObjectId overall = drawing->paperSpaceVportId();
    ZcDbObjectIdArray ids;
    Collect_Space_Entity_Ids(ids, drawing->paperSpaceId(), false);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<ZcDbViewport> viewport(ids[i], ZcDb::kForWrite);
        if (ids[i] != overall && viewport.openStatus() == Zcad::eOk)
            viewport->erase();
    }
}

// The new drawing's paper space for a layout sheet (its layout named and made current), or
// its model space.
ZcDbBlockTableRecord* Open_Target_Record(ZcDbDatabase* drawing, bool paper, bool name_layout, const CString& file)
{
    ZcDbBlockTableRecord* record = nullptr;
    if (!paper) {
        // Model space is opened for write with no layout work.
        zcdbOpenObject(record, drawing->modelSpaceId(), ZcDb::kForWrite);
        return record;
    }
    if (zcdbOpenObject(record, drawing->paperSpaceId(), ZcDb::kForRead) != Zcad::eOk)
        return nullptr;
    // The layout id is read and the record closed before the layout is opened for write.
    const ZcDbObjectId layout_id = record->getLayoutId();
    record->close();
    std::wstring name;
    {
        ZcDbObjectPointer<ZcDbLayout> layout(layout_id, ZcDb::kForWrite);
        if (layout.openStatus() == Zcad::eOk) {
            layout->getName(name);
            // Renamed through the layout manager, the layouts' dictionary names it so too.
            if (name_layout &&
                zcdbHostApplicationServices()->layoutManager()->renameLayout(name.c_str(), File_Title(file), drawing) !=
                    Zcad::eOk)
                layout->setLayoutName(File_Title(file));
            // Read again, so that setCurrentLayout gets the name actually in force after either
            // rename.
            layout->getName(name);
        }
    }
    // When the layout did not open, the name stays empty and no layout is made current, but the
    // viewports are still erased.
    if (!name.empty())
        zcdbHostApplicationServices()->layoutManager()->setCurrentLayout(name.c_str(), drawing);
    Erase_Floating_Viewports(drawing);
    if (zcdbOpenObject(record, drawing->paperSpaceId(), ZcDb::kForWrite) != Zcad::eOk)
        return nullptr;
    return record;
}

}  // namespace

void Open_Exported_Dwg(const CString& file)
{
    zcDocManager->appContextOpenDocument(file);
}

bool Export_Ids_To_Dwg(const ZcGePoint2d& corner1, const ZcGePoint2d& corner2, ZcDbObjectIdArray& ids,
                       const CString& file, bool open, bool name_layout, bool report_failure)
{
    ZcDbDatabase* source = zcdbHostApplicationServices()->workingDatabase();
    const bool paper = Is_Paper_Space();
    auto drawing = std::make_unique<ZcDbDatabase>(true, true);
    // The window's midpoint at z 0 serves as the wblock base point and for the viewports: corners
    // (0,0) and (420,297) give (210,148.5).
    const ZcGePoint3d centre((corner1.x + corner2.x) / 2.0, (corner1.y + corner2.y) / 2.0, 0.0);
    ViewPort_Infor_Array viewports;
    // Sheet viewports are gathered only in paper space.
    if (paper)
        Collect_Viewport_Infor(ids, viewports);
    Copy_Drawing_Units(drawing.get());
    drawing->setLtscale(source->ltscale());
    drawing->setCeltscale(source->celtscale());
    Copy_Standard_Text_Style(drawing.get());
    Copy_Standard_Table_Style(drawing.get());
    Copy_Image_Settings(drawing.get());

    bool written = false;
    // The default gives a failure before the save a reason too.
    DWORD error = ERROR_WRITE_FAULT;
    ZcDbDatabase* temporary = nullptr;
    // The model space is copied as a block only when there are viewports. If that copy fails, the
    // wblock is not tried and the error is shown.
    if ((viewports.GetSize() > 0 && !Copy_Model_Space_As_Block(drawing.get())) ||
        source->wblock(temporary, ids, centre) != Zcad::eOk || temporary == nullptr) {
        Show_Export_Error();
    } else {
        const ZcDbObjectId block_id = Insert_Drawing_As_Block(drawing.get(), temporary, Make_Time_Stamp(L"BK"));
        ZcDbBlockTableRecord* record = Open_Target_Record(drawing.get(), paper, name_layout, file);
        if (record != nullptr) {
            // The third argument is true when Dwg_As_Block is 0.
            Append_Block_Reference(record, block_id, g_Plot_Config.Dwg_As_Block == 0);
            Rebuild_Viewports(drawing.get(), record, centre, viewports);
            record->close();
        }
        // A 5% margin on each side of the window: 420 by 297 becomes 441 by 311.85.
        Set_Database_View(drawing.get(), std::fabs(corner2.x - corner1.x) * 1.05,
                          std::fabs(corner2.y - corner1.y) * 1.05, 0.0, 0.0, paper);
        written = Save_Exported_Drawing(drawing.get(), file, report_failure);
        // Read right after the save, before the database is released or the file opened.
        error = GetLastError();
        // The new database is released before the saved file is opened as a document.
        drawing.reset();
        if (written && open)
            Open_Exported_Dwg(file);
    }
    // The sheet's viewport records are freed on both paths, and the caller's `ids` is emptied too.
    for (INT_PTR i = 0; i < viewports.GetSize(); ++i)
        delete viewports[i];
    viewports.RemoveAll();
    ids.removeAll();
    if (!written)
        SetLastError(error);
    return written;
}

bool Export_Window_To_Dwg(const ZcGePoint2d& corner1, const ZcGePoint2d& corner2, const CString& file,
                          bool open, bool name_layout, bool report_failure)
{
    ZcDbObjectIdArray ids;
    Collect_Window_Ids(corner1, corner2, ids);
    return Export_Ids_To_Dwg(corner1, corner2, ids, file, open, name_layout, report_failure);
}

namespace {

// One sheet of an export: its space, window and output name.
struct Dwg_Export_Sheet {
    ZcDbObjectId space_id;
    ZcGePoint2d min_corner;
    ZcGePoint2d max_corner;
    CString name;
};

// Each sheet into "<folder>\\<name>.dwg" of the output folder of the options in force.
bool Export_Sheet_Windows(const std::vector<Dwg_Export_Sheet>& sheets, CString& out_folder, int* written)
{
    if (written != nullptr)
        *written = 0;
    Standard_Style_Rename styles;
    styles.Rename();
    // The options in force are g_Cur_Plot_Option when set, otherwise g_Dwg_Plot_Option.
    Plot_Option& option = g_Cur_Plot_Option != nullptr ? *g_Cur_Plot_Option : g_Dwg_Plot_Option;
    out_folder = Get_Output_Folder(option.Folder_Mode, option.Output_Type, option.Folder, CString());
    // The result is ignored: an existing folder is fine, and the Path_Kind test below decides.
    CreateDirectoryW(out_folder, nullptr);
    if (Path_Kind(out_folder) != 2) {
        // Nothing could be saved there: said once, instead of once per sheet.
        Show_Write_Failure(out_folder);
        // The renamed styles are restored on this early return too.
        styles.Restore();
        return false;
    }
    ZcDbObjectId start_space;
    if (ZcDbBlockTableRecord* space = Get_Current_Space_Record(zcdbHostApplicationServices()->workingDatabase(), false)) {
        start_space = space->objectId();
        space->close();
    }
    Batch_Progress_Begin(static_cast<int>(sheets.size()));
    Output_Failures failures;
    int saved = 0;
    for (const Dwg_Export_Sheet& sheet : sheets) {
        Activate_Layout_Of_Block(sheet.space_id);
        // For example, folder "D:\out" and name "A1" give "D:\out\A1" followed by
        // Drawing_File_Extension.
        const CString file = out_folder + L"\\" + sheet.name + Drawing_File_Extension;
        Batch_Progress_Step();
        // The earlier file stays until the new drawing replaces it whole; a file that cannot
        // be replaced is told with the others at the end.
        if (Export_Window_To_Dwg(sheet.min_corner, sheet.max_corner, file, false, true, false))
            ++saved;
        else
            failures.Add(sheet.name, Write_Failure_Reason(GetLastError()), file);
        // The check comes after each sheet, so the sheet in hand always finishes; breaking out
        // skips the sheets left.
        if (Batch_Take_Stop_Request() &&
            MessageBoxW(adsw_zcadMainWnd(), L"是否中断 ？", L"Korvel", MB_YESNO | MB_ICONINFORMATION) == IDYES)
            break;
    }
    if (!start_space.isNull())
        Activate_Layout_Of_Block(start_space);
    Batch_Progress_End();
    styles.Restore();
    // The total is the sheets tried, which is fewer than the list when the user stopped the
    // export.
    failures.Show(saved + failures.Count());
    if (written != nullptr)
        *written = saved;
    // True when at least one sheet was saved; `written` may be null.
    return saved > 0;
}

}  // namespace

bool Export_Sheets_To_Dwg1(Plot_Sheet_Set& sheet_set, CString& out_folder, int* written)
{
    std::vector<Dwg_Export_Sheet> sheets;
    for (INT_PTR i = 0; i < sheet_set.Plot_List.GetSize(); ++i) {
        const Plot_Drawing1* sheet = sheet_set.Plot_List[i];
        sheets.push_back({sheet->Space_Id, sheet->Min_Corner, sheet->Max_Corner, sheet->Output_Name});
    }
    return Export_Sheet_Windows(sheets, out_folder, written);
}

bool Export_Sheets_To_Dwg2(TK_Sheet_List& sheet_list, CString& out_folder, int* written)
{
    std::vector<Dwg_Export_Sheet> sheets;
    for (INT_PTR i = 0; i < sheet_list.Sheets.GetSize(); ++i) {
        const Plot_Drawing2* sheet = sheet_list.Sheets[i];
        // The file name passes through Join_Line_Breaks before it names the sheet's file.
        sheets.push_back({sheet->Space_Id, sheet->Min_Corner, sheet->Max_Corner, Join_Line_Breaks(sheet->File_Name)});
    }
    return Export_Sheet_Windows(sheets, out_folder, written);
}

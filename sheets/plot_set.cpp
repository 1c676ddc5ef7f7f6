/*
 * Wraps the host's plot-settings API for one sheet. The constructor opens the active layout for
 * write and loads the style, device and media lists. Setters go through the validator, and
 * Set_Device reloads the media only as far as needed. The layout is released by Close_Layout, the
 * destructor or Preview. Preview copies the layout's settings, closes the layout, drives a preview
 * engine through one page and then moves g_Preview_Index by the user's next or previous choice,
 * bounded by the row counter that g_Preview_List_Count points to. Free helpers filter printer
 * names, order plot-style tables and list style files from the host's folders.
 */
#include "sheets/plot_set.h"

#include "core/file_operations.h"
#include "core/plot_config.h"
#include "core/plot_option.h"
#include "core/program_folders.h"
#include "core/string_helpers.h"
#include "core/sysvar_helpers.h"
#include "db/dbdatabase.h"
#include "db/dblayout.h"
#include "ed/docman.h"
#include "ed/editor.h"
#include "ed/host_window.h"
#include "mfc/winuser.h"
#include "plot/dbplotsetval.h"
#include "plot/zcplplotengine.h"
#include "sheets/plotter_files.h"

int g_Preview_Kind = 0;
int g_Preview_Index = -1;

const Sheet_Plot_Answers g_Sheet_Plot_Answers = {true, false, false, false};

const wchar_t* Yes_No_Answer(bool yes) { return yes ? L"Y" : L"N"; }

void Apply_Sheet_Plot_Answers(ZcDbPlotSettings& settings)
{
    const Sheet_Plot_Answers& answers = g_Sheet_Plot_Answers;
    settings.setPlotPlotStyles(answers.Plot_Styles);
    // Model space takes only the plot-style answer and a shade plot as displayed; the answers that
    // apply only to layouts are skipped.
    if (settings.modelType()) {
        settings.setShadePlot(ZcDbPlotSettings::kAsDisplayed);
        return;
    }
    settings.setScaleLineweights(answers.Scale_Lineweights);
    // The answer is negated, so false draws the viewports first.
    settings.setDrawViewportsFirst(!answers.Paper_Space_First);
    settings.setPlotHidden(answers.Hide_Paper_Objects);
}

namespace {

// The initial row counter reports no rows for any kind, so Preview does nothing until a result
// window installs its own counter.
int No_Open_List(int) { return 0; }

// PSTYLEMODE: 1 colour-dependent tables, 0 named ones; -1 when it cannot be read.
int Plot_Style_Mode()
{
    int16_t mode = 0;
    return Get_Var_Int(L"PSTYLEMODE", mode) ? mode : -1;
}

CString Upper(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    return upper;
}

// Moves the candidates containing the text (all when it is null) to the end of the list.
void Move_Group(CStringArray& candidates, const wchar_t* text, CStringArray& list)
{
    // The index advances only when nothing was removed, because RemoveAt shifts the later entries
    // down.
    for (INT_PTR i = 0; i < candidates.GetSize();) {
        if (text == nullptr || candidates[i].Find(text) >= 0) {
            list.Add(candidates[i]);
            candidates.RemoveAt(i);
        } else {
            ++i;
        }
    }
}

// Keeps the first of names equal without regard to case.
void Remove_Later_Duplicates(CStringArray& list)
{
    // The inner loop runs from the end, so removals do not shift entries that are still to be
    // checked; for example, [a.ctb, B.ctb, A.CTB] becomes [a.ctb, B.ctb].
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        for (INT_PTR j = list.GetSize() - 1; j > i; --j)
            if (list[j].CompareNoCase(list[i]) == 0)
                list.RemoveAt(j);
}

}  // namespace

bool Is_Printer_Device(const CString& device)
{
    // The name is uppercased so that the file-device parts match in any case.
    const CString name = Upper(device);
    if (name == L"无" || name == L"FAX")
        return false;
    for (const wchar_t* part : {L"NONE", L"DWF", L"JPG", L"PNG", L"K_EPS", L"SVG", L"MICROSOFT XPS"})
        if (name.Find(part) >= 0)
            return false;
    // Names without PDF count as printers; a PDF device counts only when it also contains FACT or
    // 工厂. For example, "PDFFACTORY" is kept and "DWG TO PDF.PC5" is not.
    return name.Find(L"PDF") < 0 || name.Find(L"FACT") >= 0 || name.Find(L"工厂") >= 0;
}

void Order_Style_Sheets(CStringArray& candidates, const CString& extension, CStringArray& list)
{
    list.RemoveAll();
    // The list runs backwards so removals do not skip entries. Right(4) compares only the last
    // four characters, so the extension is expected in the form ".ctb".
    for (INT_PTR i = candidates.GetSize() - 1; i >= 0; --i)
        if (candidates[i].Right(4).CompareNoCase(extension) != 0)
            candidates.RemoveAt(i);
    // A name in two groups goes with the first. For example, [acad.ctb, 彩色.ctb, 黑白.ctb, x.stb]
    // with ".ctb" gives [黑白.ctb, 彩色.ctb, acad.ctb].
    for (const wchar_t* group : {L"黑白", L"彩色", L"蓝白"})
        Move_Group(candidates, group, list);
    // The null text moves everything left over, which leaves the candidates empty.
    Move_Group(candidates, nullptr, list);
    Remove_Later_Duplicates(list);
}

namespace {

// x and y of the host variable TARGET; (0, 0) when it cannot be read.
void View_Target(double& x, double& y)
{
    x = y = 0.0;
    resbuf rb{};
    // Only point result types are read.
    if (zcedGetVar(L"TARGET", &rb) == RTNORM && (rb.restype == RT3DPOINT || rb.restype == RTPOINT)) {
        x = rb.resval.rpoint[0];
        y = rb.resval.rpoint[1];
    }
}

}  // namespace

int (*g_Preview_List_Count)(int kind) = No_Open_List;

Plot_Set::Plot_Set()
{
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    if (services == nullptr)
        return;
    Layout_Manager = services->layoutManager();
    Validator = services->plotSettingsValidator();
    if (Layout_Manager != nullptr) {
        // Any failure from here on (no active layout name, no id, failed open) leaves Layout null.
        const wchar_t* name = Layout_Manager->findActiveLayout(true, services->workingDatabase());
        const ZcDbObjectId id =
            name != nullptr ? Layout_Manager->findLayoutNamed(name, services->workingDatabase()) : ZcDbObjectId();
        ZcDbObject* object = nullptr;
        // An opened object that is not a layout is closed again, so nothing is held.
        if (!id.isNull() && zcdbOpenObject(object, id, ZcDb::kForWrite) == Zcad::eOk) {
            Layout = ZcDbLayout::cast(object);
            if (Layout == nullptr)
                object->close();
        }
    }
    // Without a layout or validator, the lists stay empty and the names keep their initial values.
    if (Layout == nullptr || Validator == nullptr)
        return;
    // The validator's lists are refreshed for this layout before any of them is read.
    Validator->refreshLists(Layout);
    Load_Style_Sheets();
    Load_Device_Name();
    Load_Media_Names();
}

Plot_Set::~Plot_Set() { Close_Layout(); }

void Plot_Set::Close_Layout()
{
    if (Layout != nullptr)
        Layout->close();
    // Layout is set to null so that a second call, or the destructor after Preview, does nothing.
    Layout = nullptr;
}

CString Plot_Set::Layout_Device() const
{
    const wchar_t* name = nullptr;
    return Layout != nullptr && Layout->getPlotCfgName(name) == Zcad::eOk && name != nullptr ? CString(name)
                                                                                          : CString();
}

void Plot_Set::Load_Device_Name()
{
    const wchar_t* name = nullptr;
    // Device_Name is unchanged when the name cannot be read.
    if (Layout != nullptr && Layout->getPlotCfgName(name) == Zcad::eOk)
        Device_Name = name;
}

void Plot_Set::Load_Media_Names()
{
    Media_Display_Names.RemoveAll();
    Media_Canonical_Names.RemoveAll();
    if (Layout == nullptr || Validator == nullptr)
        return;
    // Media_Device records which device the lists describe, so that Set_Device can tell whether
    // they still apply.
    Media_Device = Layout_Device();
    ZcArray<const wchar_t*> list;
    Validator->canonicalMediaNameList(Layout, list);
    CStringArray canonical_names;
    for (int i = 0; i < list.length(); ++i)
        canonical_names.Add(list[i]);
    for (INT_PTR i = 0; i < canonical_names.GetSize(); ++i) {
        const wchar_t* locale = nullptr;
        Validator->getLocaleMediaName(Layout, canonical_names[i].GetString(), locale);
        const CString display = locale;
        CString canonical_check = canonical_names[i], display_check = display;
        Remove_Blanks(canonical_check);
        Remove_Blanks(display_check);
        // An entry is skipped when either name is blank once spaces are removed, so both arrays
        // stay the same length with matching indices.
        if (canonical_check.IsEmpty() || display_check.IsEmpty())
            continue;
        Media_Display_Names.Add(display);
        Media_Canonical_Names.Add(canonical_names[i]);
    }
    Load_Media_Name();
}

void Plot_Set::Load_Media_Name()
{
    const wchar_t* current_name = nullptr;
    if (Layout == nullptr || Layout->getCanonicalMediaName(current_name) != Zcad::eOk || current_name == nullptr)
        return;
    for (INT_PTR i = 0; i < Media_Canonical_Names.GetSize() && i < Media_Display_Names.GetSize(); ++i)
        if (Media_Canonical_Names[i].CompareNoCase(current_name) == 0)
            Media_Name = Media_Display_Names[i];
}

void Plot_Set::Load_Style_Sheets()
{
    Style_List.RemoveAll();
    if (Layout == nullptr || Validator == nullptr)
        return;
    // A PSTYLEMODE above 0 selects .ctb, while 0 or an unreadable value (-1) selects .stb.
    const CString extension = Plot_Style_Mode() > 0 ? L".ctb" : L".stb";
    const wchar_t* current = nullptr;
    if (Layout->getCurrentStyleSheet(current) == Zcad::eOk)
        Style_Name = current;

    CStringArray candidates;
    ZcArray<const wchar_t*> tables;
    Validator->plotStyleSheetList(tables);
    for (int i = 0; i < tables.length(); ++i)
        candidates.Add(tables[i]);
    if (candidates.IsEmpty())
        List_Style_Folder_Files(candidates);
    Order_Style_Sheets(candidates, extension, Style_List);

    // These are set on the open layout, so constructing a Plot_Set changes them as a side effect.
    Layout->setPrintLineweights(g_Plot_Config.Plot_Lineweights != 0);
    Layout->setPlotTransparency(g_Plot_Config.Plot_Transparency != 0);
    Layout->setPlotPlotStyles(true);
}

bool Plot_Set::Set_Device(const CString& device_name)
{
    if (Layout == nullptr || Validator == nullptr)
        return false;
    const bool accepted = Validator->setPlotCfgName(Layout, device_name.GetString(), nullptr) == Zcad::eOk;
    // The lists are refreshed and reloaded even when the host refused the device.
    Validator->refreshLists(Layout);
    // The device listed already offers the same media; only the current one may have changed.
    if (!Media_Canonical_Names.IsEmpty() && Layout_Device().CompareNoCase(Media_Device) == 0)
        Load_Media_Name();
    else
        Load_Media_Names();
    return accepted;
}

CString Plot_Set::Set_Media(const CString& paper_name, bool rotated_first)
{
    // For example, "A3" with rotated_first tries "A3T" first, then "A3".
    const CString first = rotated_first ? paper_name + L"T" : paper_name;
    const CString second = rotated_first ? paper_name : paper_name + L"T";
    // Without a layout, the first name is returned and nothing is set.
    if (Layout == nullptr || Validator == nullptr)
        return first;
    // Display names are turned into canonical ones, and an unknown name maps to "A1".
    if (Validator->setCanonicalMediaName(Layout, Media_Canonical_Name(first).GetString()) == Zcad::eOk)
        return first;
    // The result of the second attempt is not checked; its name is returned either way.
    Validator->setCanonicalMediaName(Layout, Media_Canonical_Name(second).GetString());
    return second;
}

CString Plot_Set::Select_Style_Sheet(int index)
{
    // Only mode 0 falls back to acad.stb; mode 1 and an unreadable mode fall back to acad.ctb.
    const CString fallback = Plot_Style_Mode() == 0 ? L"acad.stb" : L"acad.ctb";
    if (index < 0 || index >= Style_List.GetSize())
        return fallback;
    const CString name = Style_List[index];
    // The table is set only when it differs from the current one, ignoring case. Without a layout
    // or validator, the name is still returned but not applied.
    if (name.CompareNoCase(Style_Name) != 0 && Layout != nullptr && Validator != nullptr) {
        Validator->setCurrentStyleSheet(Layout, name.GetString());
        Style_Name = name;
    }
    return name;
}

CString Plot_Set::Get_Style_Sheet(int index) const
{
    if (Style_List.IsEmpty())
        return L"acad.ctb";
    return index >= 0 && index < Style_List.GetSize() ? Style_List[index] : Style_List[0];
}

void Plot_Set::Set_Window(const ZcGePoint2d& first, const ZcGePoint2d& second, double scale, bool subtract_target)
{
    if (Layout == nullptr || Validator == nullptr)
        return;
    double grow = 0.0;
    if (g_Cur_Plot_Option != nullptr) {
        const bool margins = g_Cur_Plot_Option->Unequal_Margin != 0 || g_Cur_Plot_Option->Margin != 0 ||
                             g_Plot_Config.Plot_Outer_Line != 0;
        // A tenth of the scale: for example, at scale 100 each side moves out by 10 when margins
        // or an outer line are in use, and in by 10 otherwise. Without options the window is not
        // changed.
        grow = (margins ? 0.1 : -0.1) * scale;
    }
    double target_x = 0.0, target_y = 0.0;
    // The view target is taken off both corners alike.
    if (subtract_target)
        View_Target(target_x, target_y);
    Validator->setPlotWindowArea(Layout, first.x - target_x - grow, first.y - target_y - grow,
                                 second.x - target_x + grow, second.y - target_y + grow);
    Validator->setPlotType(Layout, ZcDbPlotSettings::kWindow);
    Validator->setPlotCentered(Layout, true);
    Validator->setUseStandardScale(Layout, true);
    Validator->setStdScaleType(Layout, ZcDbPlotSettings::kScaleToFit);
}

void Plot_Set::Reset_Rotation()
{
    if (Layout != nullptr && Validator != nullptr)
        Validator->setPlotRotation(Layout, ZcDbPlotSettings::k0degrees);
}

CString Plot_Set::Media_Canonical_Name(const CString& display_name) const
{
    for (INT_PTR i = 0; i < Media_Display_Names.GetSize() && i < Media_Canonical_Names.GetSize(); ++i)
        if (Media_Display_Names[i].CompareNoCase(display_name) == 0)
            return Media_Canonical_Names[i];
    return L"A1";
}

void Plot_Set::Get_Printer_List(CStringArray& printers)
{
    printers.RemoveAll();
    if (Validator == nullptr)
        return;
    ZcArray<const wchar_t*> devices;
    Validator->plotDeviceList(devices);
    for (int i = 0; i < devices.length(); ++i)
        if (devices[i] != nullptr && Is_Printer_Device(devices[i]))
            printers.Add(devices[i]);
}

bool Plot_Set::Is_Paper_Landscape() const
{
    double width = 0.0, height = 0.0;
    // The result is false without a layout or a readable size; a square paper is not landscape.
    return Layout != nullptr && Layout->getPlotPaperSize(width, height) == Zcad::eOk && width > height;
}

void Plot_Set::Preview(int kind, int index)
{
    // The globals are reset first, so every early return leaves no preview in progress.
    g_Preview_Kind = 0;
    g_Preview_Index = -1;
    const int count = kind >= 1 && kind <= 3 ? g_Preview_List_Count(kind) : 0;
    if (count < 1 || index < 0 || index >= count || Layout == nullptr)
        return;
    long flags = ZcPlPlotFactory::kShowPlot;
    // A single sheet gets a plain preview. The first row offers only Next, the last only Previous
    // and any other row both; for example, with 3 rows, row 1 offers both.
    if (count > 1)
        flags = index == 0 ? ZcPlPlotFactory::kShowNextSheet
                : index == count - 1 ? ZcPlPlotFactory::kShowPreviousSheet
                                     : ZcPlPlotFactory::kShowNextSheet | ZcPlPlotFactory::kShowPreviousSheet;

    // The settings as this helper left them, with what the plot answers, travel as the
    // plot's overrides.
    const ZcDbObjectId layout_id = Layout->objectId();
    // The settings are copied while the layout is still open, because the layout is closed before
    // the engine runs and the copy is passed as the plot's overrides.
    ZcDbPlotSettings settings(Layout->modelType());
    settings.copyFrom(Layout);
    Apply_Sheet_Plot_Answers(settings);
    Close_Layout();

    HWND frame = adsw_zcadMainWnd();
    ShowWindow(frame, SW_SHOW);
    SetFocus(frame);

    ZcPlPlotEngine* engine = nullptr;
    // If the engine cannot be created, the globals stay at 0 and -1.
    if (ZcPlPlotFactory::createPreviewEngine(engine, flags) != Zcad::eOk || engine == nullptr)
        return;
    // The preview is marked in progress only once an engine exists.
    g_Preview_Kind = kind;
    g_Preview_Index = index;

    ZcPlPlotPageInfo page;
    ZcPlPlotInfo info;
    info.setLayout(layout_id);
    info.setOverrideSettings(&settings);
    ZcPlPlotInfoValidator validator;
    // The validator completes the plot info, matching media under the custom matching policy.
    validator.setMediaMatchingPolicy(ZcPlPlotInfoValidator::kMatchEnabledCustom);
    validator.validate(info);

    ZcApDocument* document = zcDocManager->curDocument();
    ZcPlPreviewEndPlotInfo end;
    // The engine is driven through a single page in the required begin/end order and then
    // destroyed.
    engine->beginPlot(nullptr);
    engine->beginDocument(info, document != nullptr ? document->fileName() : L"", nullptr, 1, false);
    engine->beginPage(page, info, true);
    engine->beginGenerateGraphics();
    engine->endGenerateGraphics();
    engine->endPage(&end);
    engine->endDocument();
    engine->endPlot();
    engine->destroy();

    // Next or Previous moves the row by one; any other ending leaves it unchanged.
    if (end.mStatus == ZcPlPreviewEndPlotInfo::kNext)
        ++g_Preview_Index;
    else if (end.mStatus == ZcPlPreviewEndPlotInfo::kPrevious)
        --g_Preview_Index;
}

void List_File_Names(const CString& folder, CStringArray& names)
{
    CStringArray paths;
    List_Folder_Files(folder, paths, false);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        names.Add(paths[i].Mid(paths[i].ReverseFind(L'\\') + 1));
}

void List_Style_Folder_Files(CStringArray& names)
{
    CStringArray folders;
    Split_Folder_List(g_Plot_Style_Folder, folders);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i)
        if (Path_Kind(folders[i]) == 2)
            List_File_Names(folders[i], names);
}

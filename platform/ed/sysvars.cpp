/*
 * Keeps a table of system variables and serves zcedGetVar and zcedSetVar from it. Make_Table
 * builds one definition per variable. SysvarStore holds these definitions with a parallel vector
 * of stored values, indexed alike and filled from each definition's initial value. A definition
 * with a getter is computed on every read from the current document, view, UCS or host machine;
 * one with a setter applies a new value to the document instead of storing it. The other variables
 * live in the store, and those marked as profile variables are loaded from the host's registry by
 * Load_Profile_Variables and written back there when set.
 */
#include "ed/sysvars.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ed/command_line.h"
#include "ed/docman.h"
#include "ed/editor.h"
#include "ed/host_reset.h"
#include "ed/names.h"
#include "ed/space.h"
#include "ed/ucs.h"
#include "ed/view.h"
#include "db/dbimage.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/ge.h"
#include "win/machine.h"
#include "win/win_registry.h"

namespace platform {

namespace {

// A value of a system variable.
struct VarValue {
    // The tag selects which of i, r, pt or s holds the value; the other fields keep their
    // defaults.
    short type = RTSHORT;  // RTSHORT, RTREAL, RTSTR, RTPOINT (2D) or RT3DPOINT
    short i = 0;
    double r = 0;
    // A 2D point keeps its third coordinate at 0.
    double pt[3] = {0, 0, 0};
    std::wstring s;
};

VarValue Short(short v) { VarValue x; x.type = RTSHORT; x.i = v; return x; }
VarValue Real(double v) { VarValue x; x.type = RTREAL; x.r = v; return x; }
VarValue Text(const wchar_t* v) { VarValue x; x.type = RTSTR; x.s = v; return x; }
VarValue Point2(double a, double b) { VarValue x; x.type = RTPOINT; x.pt[0] = a; x.pt[1] = b; return x; }
VarValue Point3(double a, double b, double c)
{
    VarValue x;
    x.type = RT3DPOINT;
    x.pt[0] = a;
    x.pt[1] = b;
    x.pt[2] = c;
    return x;
}

struct VarDef {
    std::wstring name;
    VarValue initial;
    bool readOnly = false;
    // The limits are checked only for RTSHORT variables, in To_Value and in
    // Load_Profile_Variables.
    short minimum = 0;  // range of short values
    short maximum = 32767;
    // Variables that follow the document compute their value and apply a new one.
    std::function<VarValue()> get;
    // When a setter exists, its result decides RTNORM or RTERROR, and the value is neither stored
    // in the table nor kept in the profile.
    std::function<bool(const VarValue&)> set;
    bool profile = false;  // kept in the host's profile, so that the next session starts with it
};

std::wstring Document_Title()
{
    ZcApDocument* doc = zcDocManager != nullptr ? zcDocManager->curDocument() : nullptr;
    // With no document the title falls back to a fixed name.
    return doc != nullptr ? doc->docTitle() : L"Drawing1.dxf";
}

std::wstring Document_Prefix()
{
    ZcApDocument* doc = zcDocManager != nullptr ? zcDocManager->curDocument() : nullptr;
    std::wstring path = doc != nullptr ? doc->fileName() : L"";
    // Keeps the folder part up to and including the last slash of either kind: C:\dwg\a.dwg gives
    // C:\dwg\. A path with no slash, or no document, gives an empty prefix.
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

VarValue Point_Value(const ZcGePoint3d& p) { return Point3(p.x, p.y, p.z); }

ZcGeMatrix3d Ucs_To_World()
{
    ZcGeMatrix3d ucs;
    // The current UCS matrix maps UCS coordinates to world; World_To_Ucs inverts it to report
    // world values in the UCS.
    zcedGetCurrentUCS(ucs);
    return ucs;
}

ZcGeMatrix3d World_To_Ucs() { return Ucs_To_World().inverse(); }

ZcDbDatabase* Current_Database()
{
    ZcApDocument* doc = zcDocManager != nullptr ? zcDocManager->curDocument() : nullptr;
    return doc != nullptr ? doc->database() : nullptr;
}

std::wstring Current_Layer_Name()
{
    ZcDbDatabase* db = Current_Database();
    // With no database the layer reads as 0; a layer record that cannot be opened reads as an
    // empty name.
    if (db == nullptr)
        return L"0";
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(db->clayer(), ZcDb::kForRead);
    std::wstring name;
    if (layer.openStatus() == Zcad::eOk)
        layer->getName(name);
    return name;
}

// A layer of that name (without regard to case) that is not frozen becomes current.
bool Set_Current_Layer(const std::wstring& name)
{
    ZcDbDatabase* db = Current_Database();
    ZcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk)
        return false;
    ZcDbObjectId id;
    Zcad::ErrorStatus found = table->getAt(name.c_str(), id);
    // The table is closed as soon as the id is known, before setClayer runs; a name the table does
    // not find fails with nothing changed.
    table->close();
    return found == Zcad::eOk && db->setClayer(id) == Zcad::eOk;
}

bool Set_Image_Frame(short frame)
{
    ZcDbRasterVariables* vars = nullptr;
    // The raster variables are opened for write so that setImageFrame can store the frame in the
    // drawing. Once they are open, they are closed whether or not the set succeeds.
    if (Current_Database() == nullptr ||
        ZcDbRasterVariables::openRasterVariables(vars, ZcDb::kForWrite, Current_Database()) != Zcad::eOk)
        return false;
    const bool set = vars->setImageFrame(frame) == Zcad::eOk;
    vars->close();
    return set;
}

// The support file search path of the host profile, each folder ending in a backslash.
std::wstring Support_Prefix()
{
    Machine& machine = Machine::instance();
    const auto path = Registry::instance().value(machine.host_profile_general_key(), L"ACAD");
    std::wstring prefix;
    if (!path)
        return prefix;
    size_t start = 0;
    while (start <= path->text.size()) {
        size_t end = path->text.find(L';', start);
        if (end == std::wstring::npos)
            end = path->text.size();
        std::wstring folder = path->text.substr(start, end - start);
        if (!folder.empty()) {
            if (folder.back() != L'\\')
                folder += L'\\';
            prefix += (prefix.empty() ? L"" : L";") + folder;
        }
        start = end + 1;
    }
    return prefix;
}

constexpr int kDefaultRelease = 2025;

// The release's version texts: VERNUM "25.00 (2025)", ACADVER "25.0s (LMS Tech)".
std::wstring Release_Digits(int year)
{
    // Pads the year's last two digits: 2025 gives 25, and 2005 gives 5, padded to 05.
    const std::wstring digits = std::to_wstring(year % 100);
    return digits.size() < 2 ? L"0" + digits : digits;
}
std::wstring Vernum_Text(int year) { return Release_Digits(year) + L".00 (" + std::to_wstring(year) + L")"; }
std::wstring Acadver_Text(int year) { return Release_Digits(year) + L".0s (LMS Tech)"; }

std::vector<VarDef> Make_Table()
{
    std::vector<VarDef> t;
    // flag adds a writable short that is stored in the table, with a range from 0 to maximum.
    auto flag = [&](std::wstring name, short value, short maximum = 1) {
        t.push_back({name, Short(value), false, 0, maximum, nullptr, nullptr});
    };
    // readOnly blocks only zcedSetVar; Set_Var_By_Host does not check it, and Set_Host_Release
    // overwrites stored values directly.
    auto readOnly = [&](std::wstring name, VarValue value) {
        t.push_back({name, value, true, 0, 32767, nullptr, nullptr});
    };
    // Kept in the user's profile, as the host keeps them in the registry.
    auto kept = [&](std::wstring name, short value, short maximum = 1) {
        flag(std::move(name), value, maximum);
        t.back().profile = true;
    };
    flag(L"CMDECHO", 1);
    kept(L"FILEDIA", 1);
    kept(L"CMDDIA", 1);
    kept(L"PDFSHX", 1);
    kept(L"EPDFSHX", 1);
    kept(L"BACKGROUNDPLOT", 2, 3);
    flag(L"LWDISPLAY", 0);
    kept(L"PICKFIRST", 1);
    kept(L"OSMODE", 4133, 32767);
    kept(L"SDI", 0);
    kept(L"MENUBAR", 0);
    flag(L"UCSFOLLOW", 0);
    flag(L"MEASUREMENT", 1);
    kept(L"PICKBOX", 3, 50);
    // The trailing true sets profile, so WSCURRENT is kept in the registry as text.
    t.push_back({L"WSCURRENT", Text(L"Drafting & Annotation"), false, 0, 0, nullptr, nullptr, true});
    readOnly(L"PSTYLEMODE", Short(1));
    readOnly(L"UCSNAME", Text(L""));
    readOnly(L"DBMOD", Short(0));
    // Both hold the default release until Set_Host_Release replaces them.
    readOnly(L"VERNUM", Text(Vernum_Text(kDefaultRelease).c_str()));
    readOnly(L"ACADVER", Text(Acadver_Text(kDefaultRelease).c_str()));
    readOnly(L"SCREENSIZE", Point2(1600, 900));
    // Computed variables are read-only and have no setter; since get is present, zcedGetVar never
    // returns their initial value.
    auto computed = [&](std::wstring name, VarValue initial, std::function<VarValue()> get) {
        t.push_back({name, initial, true, 0, 32767, std::move(get), nullptr});
    };
    // The view of the current space; points and directions in the UCS.
    computed(L"VIEWCTR", Point3(0, 0, 0), [] {
        ViewState v = Current_View();
        // The view centre is in display coordinates. It becomes a point at z 0, goes to world
        // through Dcs_To_World and then into the UCS.
        return Point_Value(World_To_Ucs() * (Dcs_To_World(v) * ZcGePoint3d(v.center.x, v.center.y, 0)));
    });
    computed(L"VIEWSIZE", Real(10), [] { return Real(Current_View().height); });
    computed(L"VIEWMODE", Short(0), [] { return Short(short(Current_View().mode)); });
    computed(L"VIEWDIR", Point3(0, 0, 1), [] {
        // A vector transform ignores the matrix's translation, so only the UCS orientation changes
        // the direction.
        ZcGeVector3d d = World_To_Ucs() * Current_View().direction;
        return Point3(d.x, d.y, d.z);
    });
    computed(L"TARGET", Point3(0, 0, 0), [] { return Point_Value(World_To_Ucs() * Current_View().target); });
    computed(L"LENSLENGTH", Real(50), [] { return Real(Current_View().lensLength); });
    computed(L"VIEWTWIST", Real(0), [] { return Real(Current_View().twist); });
    computed(L"FRONTZ", Real(0), [] { return Real(Current_View().front); });
    computed(L"BACKZ", Real(0), [] { return Real(Current_View().back); });
    // The UCS of the current document.
    computed(L"WORLDUCS", Short(1), [] { return Short(Ucs_To_World().isEqualTo(ZcGeMatrix3d::kIdentity) ? 1 : 0); });
    // The UCS origin and axes below are reported in world coordinates, as images under the
    // UCS-to-world matrix.
    computed(L"UCSORG", Point3(0, 0, 0), [] { return Point_Value(Ucs_To_World() * ZcGePoint3d::kOrigin); });
    computed(L"UCSXDIR", Point3(1, 0, 0), [] {
        ZcGeVector3d x = Ucs_To_World() * ZcGeVector3d::kXAxis;
        return Point3(x.x, x.y, x.z);
    });
    computed(L"UCSYDIR", Point3(0, 1, 0), [] {
        ZcGeVector3d y = Ucs_To_World() * ZcGeVector3d::kYAxis;
        return Point3(y.x, y.y, y.z);
    });
    // The host's profile and per-user folder.
    computed(L"CPROFILE", Text(L""), [] { return Text(Machine::instance().host_profile_name().c_str()); });
    computed(L"ROAMABLEROOTPREFIX", Text(L""),
             [] { return Text((Machine::instance().host_roaming_folder() + L"\\").c_str()); });
    computed(L"ACADPREFIX", Text(L""), [] { return Text(Support_Prefix().c_str()); });
    // Adds five each of USERS, USERI and USERR. Only USERI uses its limits, which span the full
    // signed short range; the 0..0 limits of the others are never checked.
    for (int n = 1; n <= 5; ++n) {
        const std::wstring number = std::to_wstring(n);
        t.push_back({L"USERS" + number, Text(L""), false, 0, 0, nullptr, nullptr});
        t.push_back({L"USERI" + number, Short(0), false, -32768, 32767, nullptr, nullptr});
        t.push_back({L"USERR" + number, Real(0), false, 0, 0, nullptr, nullptr});
    }
    t.push_back({L"DWGNAME", Text(L""), true, 0, 0, [] { return Text(Document_Title().c_str()); },
                 nullptr});
    t.push_back({L"DWGPREFIX", Text(L""), true, 0, 0,
                 [] { return Text(Document_Prefix().c_str()); }, nullptr});
    // TILEMODE and CVPORT are stored nowhere: reads and writes go to the space functions, and a
    // refused write becomes RTERROR.
    t.push_back({L"TILEMODE", Short(1), false, 0, 1, [] { return Short(short(Tilemode())); },
                 [](const VarValue& v) { return Set_Tilemode(v.i); }});
    // The range 1 to 32767 is checked first; Set_Cvport then also rejects any number that is not a
    // current floating viewport.
    t.push_back({L"CVPORT", Short(2), false, 1, 32767, [] { return Short(short(Cvport())); },
                 [](const VarValue& v) { return Set_Cvport(v.i); }});
    t.push_back({L"CLAYER", Text(L"0"), false, 0, 0, [] { return Text(Current_Layer_Name().c_str()); },
                 [](const VarValue& v) { return Set_Current_Layer(v.s); }});
    // Kept in the drawing's raster variables.
    t.push_back({L"IMAGEFRAME", Short(1), false, 0, 2,
                 [] { return Short(short(ZcDbRasterVariables::imageFrameOf(Current_Database()))); },
                 [](const VarValue& v) { return Set_Image_Frame(v.i); }});
    t.push_back({L"CTAB", Text(L"Model"), false, 0, 0,
                 [] { return Text(Current_Layout_Name().c_str()); },
                 [](const VarValue& v) { return Set_Current_Layout(v.s); }});
    return t;
}

struct SysvarStore {
    // Members initialise in declaration order, so defs exists before the constructor fills values,
    // one per definition; an index from find therefore addresses both vectors.
    std::vector<VarDef> defs = Make_Table();
    std::vector<VarValue> values;
    SysvarStore() { reset(); }
    void reset()
    {
        values.clear();
        for (const VarDef& def : defs)
            values.push_back(def.initial);
    }
    int find(const wchar_t* name) const
    {
        // A linear search by Same_Name; a null or unknown name gives -1.
        if (name == nullptr)
            return -1;
        for (size_t i = 0; i < defs.size(); ++i)
            if (Same_Name(defs[i].name, name))
                return static_cast<int>(i);
        return -1;
    }
};

SysvarStore& Store()
{
    // Built on first use and shared by every function here.
    static SysvarStore store;
    return store;
}

// Converts a resbuf to the variable's type; false when it does not fit.
bool To_Value(const VarDef& def, const resbuf* rb, VarValue& out)
{
    if (rb == nullptr)
        return false;
    // Starting from the initial value keeps the type tag; only the field of that type is
    // overwritten.
    out = def.initial;
    switch (def.initial.type) {
    case RTSHORT: {
        // Reading into a long lets the limits reject out-of-range values rather than truncating
        // them; for example, an RTLONG 40000 fails OSMODE's maximum of 32767.
        long v = 0;
        if (rb->restype == RTSHORT)
            v = rb->resval.rint;
        else if (rb->restype == RTLONG)
            v = rb->resval.rlong;
        else
            return false;
        if (v < def.minimum || v > def.maximum)
            return false;
        out.i = static_cast<short>(v);
        return true;
    }
    case RTREAL:
        if (rb->restype == RTREAL || rb->restype == RTANG)
            out.r = rb->resval.rreal;
        else if (rb->restype == RTSHORT)
            out.r = rb->resval.rint;
        else
            return false;
        // Infinities and NaN are refused.
        return std::isfinite(out.r);
    case RTSTR:
        if (rb->restype != RTSTR)
            return false;
        // A null string is taken as empty.
        out.s = rb->resval.rstring != nullptr ? rb->resval.rstring : L"";
        return true;
    default:
        // Every other type is a point. Either point form is accepted, and a 2D variable drops z.
        if (rb->restype != RTPOINT && rb->restype != RT3DPOINT)
            return false;
        for (int k = 0; k < 3; ++k)
            out.pt[k] = rb->resval.rpoint[k];
        if (def.initial.type == RTPOINT)
            out.pt[2] = 0;
        return true;
    }
}

void To_Resbuf(const VarValue& value, resbuf* rb)
{
    // The resbuf takes the variable's own type, whatever type was last set.
    rb->restype = value.type;
    switch (value.type) {
    case RTSHORT:
        rb->resval.rint = value.i;
        break;
    case RTREAL:
        rb->resval.rreal = value.r;
        break;
    case RTSTR:
        // The text is copied into a string allocated by zcutNewString and handed out in rstring.
        zcutNewString(value.s.c_str(), rb->resval.rstring);
        break;
    default:
        for (int k = 0; k < 3; ++k)
            rb->resval.rpoint[k] = value.pt[k];
        break;
    }
}

// Writes a profile variable's new value into the host's profile when it changed.
void Keep_In_Profile(const VarDef& def, const VarValue& value)
{
    Registry& registry = Registry::instance();
    const std::wstring key = Machine::instance().host_profile_variables_key();
    const auto kept = registry.value(key, def.name);
    bool stored = true;
    if (value.type == RTSTR) {
        // Writes only when the entry is missing, has another registry type or holds a different
        // value, so an unchanged value causes no write. Shorts are kept as REG_DWORD.
        if (!kept || kept->type != REG_SZ || kept->text != value.s)
            stored = registry.set_value(key, def.name, value.s);
    } else if (!kept || kept->type != REG_DWORD || kept->number != static_cast<DWORD>(value.i)) {
        stored = registry.set_dword(key, def.name, static_cast<DWORD>(value.i));
    }
    // A failed write keeps the session value and only reports on the command line.
    if (!stored)
        CommandLine::instance().write(L"\n" + def.name + L" is set for this session only, not kept in the profile: " +
                                      registry.save_error() + L".");
}

}  // namespace

int Set_Var_By_Host(const wchar_t* sym, const resbuf* val)
{
    SysvarStore& store = Store();
    // Skips the read-only check and reactor notifications that zcedSetVar adds; an unknown name, a
    // value that does not convert or a refused setter gives RTERROR with nothing stored.
    int index = store.find(sym);
    if (index < 0)
        return RTERROR;
    const VarDef& def = store.defs[index];
    VarValue value;
    if (!To_Value(def, val, value))
        return RTERROR;
    if (def.set)
        return def.set(value) ? RTNORM : RTERROR;
    store.values[index] = value;
    if (def.profile)
        Keep_In_Profile(def, value);
    return RTNORM;
}

void Load_Profile_Variables()
{
    SysvarStore& store = Store();
    Registry& registry = Registry::instance();
    const std::wstring key = Machine::instance().host_profile_variables_key();
    for (size_t i = 0; i < store.defs.size(); ++i) {
        const VarDef& def = store.defs[i];
        // Only profile variables are looked up; the others, and any entry that is missing, keep
        // their current value.
        const auto kept = def.profile ? registry.value(key, def.name) : std::nullopt;
        if (!kept)
            continue;
        // A value of the wrong type or out of range leaves the host's default.
        if (def.initial.type == RTSTR && kept->type == REG_SZ) {
            store.values[i].s = kept->text;
        } else if (def.initial.type == RTSHORT && kept->type == REG_DWORD &&
                   static_cast<long>(kept->number) >= def.minimum && static_cast<long>(kept->number) <= def.maximum) {
            store.values[i].i = static_cast<short>(kept->number);
        }
    }
}

void Set_Host_Release(int year)
{
    SysvarStore& store = Store();
    // Both names are always in the table, so find cannot return -1 here.
    store.values[store.find(L"VERNUM")] = Text(Vernum_Text(year).c_str());
    store.values[store.find(L"ACADVER")] = Text(Acadver_Text(year).c_str());
}

std::wstring Sysvar_Names()
{
    std::wstring names;
    for (const VarDef& def : Store().defs)
        names += (names.empty() ? L"" : L" ") + def.name;
    return names;
}

// Restores every initial value; kept profile values come back only when Load_Profile_Variables
// runs again.
void Reset_System_Variables() { Store().reset(); }

}  // namespace platform

int zcedGetVar(const wchar_t* sym, resbuf* result)
{
    using namespace platform;
    SysvarStore& store = Store();
    int index = store.find(sym);
    if (index < 0 || result == nullptr)
        return RTERROR;
    const VarDef& def = store.defs[index];
    // Where a getter exists it takes precedence over the stored value, so computed variables
    // reflect the current document on each read.
    To_Resbuf(def.get ? def.get() : store.values[index], result);
    return RTNORM;
}

int zcedSetVar(const wchar_t* sym, const resbuf* val)
{
    using namespace platform;
    SysvarStore& store = Store();
    int index = store.find(sym);
    // Read-only variables are refused before any reactor hears of the change.
    if (index < 0 || store.defs[index].readOnly)
        return RTERROR;
    const VarDef& def = store.defs[index];
    // The table's own spelling of the name is passed on, not the caller's.
    const wchar_t* name = def.name.c_str();
    // Reactors hear sysVarWillChange before the attempt, and sysVarChanged after it with whether
    // it succeeded, even when it failed.
    Notify_Editor([&](ZcEditorReactor* r) { r->sysVarWillChange(name); });
    int status = Set_Var_By_Host(name, val);
    Notify_Editor([&](ZcEditorReactor* r) { r->sysVarChanged(name, status == RTNORM); });
    return status;
}

// The common-control classes: wrappers over their windows' messages.
#include <algorithm>
#include <map>
#include <memory>

#include "mfc/afxcmn.h"
#include "mfc/afxdc.h"
#include "mfc/afxtime.h"
#include "mfc/control_state.h"

// Each class's runtime type record names the same base class as its DECLARE_DYNAMIC in afxcmn.h,
// so IsKindOf and casts by class walk the same chain the declarations give.
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

// The state behind one image-list handle: the icon size given to Create, and the images in the
// order they were added, so an image's index is the value its Add returned.
struct Image_List {
    int cx = 16, cy = 16;
    std::vector<CImageList::Entry> entries;
};

// Every live list, keyed by its handle; the handle is the address of the Image_List the map owns,
// so a handle is live exactly while its entry is here. A function-local static exists from its
// first call, whatever order other statics are built in.
std::map<HIMAGELIST, std::unique_ptr<Image_List>>& Lists() {
    static std::map<HIMAGELIST, std::unique_ptr<Image_List>> lists;
    return lists;
}

// Null for a null handle, a deleted one, or one no Create made; every CImageList member goes
// through this before touching entries.
Image_List* List_Of(HIMAGELIST h) {
    auto it = Lists().find(h);
    return it == Lists().end() ? nullptr : it->second.get();
}

// Carries an int in a WPARAM through INT_PTR, so a negative value such as -1 arrives with all bits
// set and reads back as -1 when the control casts it to int.
WPARAM W(int v) { return static_cast<WPARAM>(static_cast<INT_PTR>(v)); }

}  // namespace

// ---- CImageList --------------------------------------------------------------------

CImageList::~CImageList() { DeleteImageList(); }

// One wrapper per handle, kept in a static map and never freed, so repeated calls for a handle
// return the same pointer; a handle not in Lists() gives null.
CImageList* CImageList::FromHandle(HIMAGELIST h) {
    static std::map<HIMAGELIST, CImageList*> temporaries;
    if (!List_Of(h)) return nullptr;
    auto& t = temporaries[h];
    if (!t) {
        t = new CImageList();
        t->m_hImageList = h;
    }
    return t;
}

// Fails when this object already holds a list; the flags, initial count and growth are ignored, as
// entries grow as needed.
BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
    if (m_hImageList) return FALSE;
    auto list = std::make_unique<Image_List>();
    list->cx = cx, list->cy = cy;
    m_hImageList = reinterpret_cast<HIMAGELIST>(list.get());
    Lists()[m_hImageList] = std::move(list);
    return TRUE;
}

// Erasing the entry frees the Image_List, after which every wrapper of this handle finds nothing;
// FALSE with nothing to delete lets the destructor call it on an empty object.
BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    Lists().erase(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}

// The icon handle is recorded, not copied; with two images already in the list the new one gets
// index 2.
int CImageList::Add(HICON hIcon) {
    Image_List* l = List_Of(m_hImageList);
    if (!l || !hIcon) return -1;
    l->entries.push_back(Entry{hIcon, nullptr});
    return static_cast<int>(l->entries.size()) - 1;
}

// The mask is ignored; the bitmap's handle is stored, not the bitmap.
int CImageList::Add(CBitmap* pbmImage, CBitmap*) {
    Image_List* l = List_Of(m_hImageList);
    if (!l || !pbmImage) return -1;
    l->entries.push_back(Entry{nullptr, static_cast<HBITMAP>(pbmImage->GetSafeHandle())});
    return static_cast<int>(l->entries.size()) - 1;
}

// The colour mask is ignored too; the call is the bitmap Add with no mask.
int CImageList::Add(CBitmap* pbmImage, COLORREF) { return Add(pbmImage, static_cast<CBitmap*>(nullptr)); }

int CImageList::GetImageCount() const {
    Image_List* l = List_Of(m_hImageList);
    return l ? static_cast<int>(l->entries.size()) : 0;
}

// Bitmap entries and indexes outside 0 to count-1 give null; an icon comes back as a CopyIcon
// copy, for the caller to destroy without touching the stored one.
HICON CImageList::ExtractIcon(int nImage) {
    Image_List* l = List_Of(m_hImageList);
    if (!l || nImage < 0 || nImage >= static_cast<int>(l->entries.size())) return nullptr;
    return l->entries[nImage].icon ? CopyIcon(l->entries[nImage].icon) : nullptr;
}

// Reports the size Create recorded; a null out-pointer is skipped, so a caller can ask for one
// side only.
BOOL CImageList::GetIconSize(int* cx, int* cy) const {
    Image_List* l = List_Of(m_hImageList);
    if (!l) return FALSE;
    if (cx) *cx = l->cx;
    if (cy) *cy = l->cy;
    return TRUE;
}

// The pointer stays usable until the list is deleted, as the vector lives in the Image_List the
// registry owns.
const std::vector<CImageList::Entry>* CImageList::Entries() const {
    Image_List* l = List_Of(m_hImageList);
    return l ? &l->entries : nullptr;
}

// ---- CHeaderCtrl -------------------------------------------------------------------

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
// The index travels in wParam, the rectangle to fill in lParam.
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, W(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

// ---- CListCtrl ---------------------------------------------------------------------

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The list-view's window class; style, placement, parent and id go through CWnd::Create.
    return CWnd::Create(L"SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// A null heading becomes empty text; width and sub-item join the mask only when non-negative, so
// the defaults of -1 leave them to the control. InsertColumn(0, L"Name", LVCFMT_LEFT, 120) sends
// text, format and width 120.
int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.pszText = const_cast<LPWSTR>(heading ? heading : L"");
    c.fmt = nFormat;
    if (nWidth >= 0) c.mask |= LVCF_WIDTH, c.cx = nWidth;
    if (nSubItem >= 0) c.mask |= LVCF_SUBITEM, c.iSubItem = nSubItem;
    return InsertColumn(nCol, &c);
}
// The result is the control's index for the new column, or its failure value.
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, W(nCol), reinterpret_cast<LPARAM>(pColumn)));
}
BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, W(nCol))); }
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, W(nCol), reinterpret_cast<LPARAM>(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, W(nCol))); }
// The width goes in the low word of lParam.
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, W(nCol), MAKELPARAM(cx, 0)));
}
// Text only: the mask holds LVIF_TEXT, so the item gets no image.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    LVITEM it{};
    it.mask = LVIF_TEXT;
    it.iItem = nItem;
    it.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    return InsertItem(&it);
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    LVITEM it{};
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = nItem;
    it.iImage = nImage;
    it.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    return InsertItem(&it);
}
// iItem is only where the item is asked to go; the returned index is where the control put it.
int CListCtrl::InsertItem(const LVITEM* pItem) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::SetItem(const LVITEM* pItem) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::GetItem(LVITEM* pItem) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
// The item index goes in wParam and the sub-item in the LVITEM; the message sets text only, so no
// mask is needed.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEM it{};
    it.iSubItem = nSubItem;
    it.pszText = const_cast<LPWSTR>(lpszText ? lpszText : L"");
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, W(nItem), reinterpret_cast<LPARAM>(&it)));
}
// A fixed buffer of 4096 characters; a longer text comes back cut to what the control copies into
// it, and building the CString from c_str stops at the first null, dropping the unused rest.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    std::wstring buffer(4096, L'\0');
    GetItemText(nItem, nSubItem, buffer.data(), static_cast<int>(buffer.size()));
    return CString(buffer.c_str());
}
// The result is the message's, the count the control copied into lpszText.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
    LVITEM it{};
    it.iSubItem = nSubItem;
    it.pszText = lpszText;
    it.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, W(nItem), reinterpret_cast<LPARAM>(&it)));
}
BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, W(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
// Only the bits in nMask change, each set to its bit in nState.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEM it{};
    it.state = nState;
    it.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, W(nItem), reinterpret_cast<LPARAM>(&it)));
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, W(nItem), nMask));
}
// Only LVIF_PARAM is set, so SetItem leaves the item's text and image as they were.
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEM it{};
    it.mask = LVIF_PARAM;
    it.iItem = nItem;
    it.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&it);
}
// Gives 0 both for an item whose data is 0 and when GetItem fails, as for an index past the end.
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEM it{};
    it.mask = LVIF_PARAM;
    it.iItem = nItem;
    return GetItem(&it) ? static_cast<DWORD_PTR>(it.lParam) : 0;
}
// The state image index sits in bits 12 to 15: 1 is unchecked, 2 checked. A checked item's 0x2000
// shifts to 2, less 1 is 1, TRUE; with no state image, 0 less 1 wraps the UINT and the test is
// FALSE.
BOOL CListCtrl::GetCheck(int nItem) const {
    return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}
// TRUE becomes state image 2 and FALSE 1; the mask limits the change to the state-image bits, so
// selection and focus stay.
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}
// An nItem of -1 starts the search before the first item.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, W(nItem), nFlags));
}
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
// A position is the index plus one, so item 0 gives a non-null position 1 and null can mean no
// selection.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first) + 1);
}
// pos must be non-null. Returns the item pos names and moves pos to the next selected item after
// it, null when none: with items 2 and 5 selected, position 3 returns 2 and becomes 6, then
// returns 5 and becomes null.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int current = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    const int next = GetNextItem(current, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next) + 1);
    return current;
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, W(nItem), bPartialOK));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
int CListCtrl::HitTest(LVHITTESTINFO* pInfo) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}
// Only the point is filled in; the control's hit flags are copied out when pFlags is given.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info{};
    info.pt = pt;
    const int item = HitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return item;
}
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}
// LVM_GETITEMRECT reads the LVIR_ code from the rectangle's left field on entry and overwrites the
// rectangle with its answer, so lpRect must be non-null.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, W(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
// As for GetItemRect, the message reads the sub-item from top and the area code from left before
// filling the rectangle.
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) {
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, W(iItem), reinterpret_cast<LPARAM>(static_cast<RECT*>(&ref))));
}
// With a wParam of 0 the message treats every extended style as masked, so this replaces the whole
// extended style rather than adding to it; it returns the style before.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
// Returns the wrapper of the list the control held before, null when it held none or its handle is
// not a live list from Create.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        LVM_SETIMAGELIST, W(nImageListType), reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}
// dwData goes in wParam and the compare function in lParam; the control passes the function each
// pair of items' data and dwData.
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(dwData), reinterpret_cast<LPARAM>(pfnCompare)));
}
// The header's window handle, wrapped by CWnd::FromHandle.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}
// The handle the message returns for the edit over the label, wrapped by CWnd::FromHandle.
CEdit* CListCtrl::EditLabel(int nItem) {
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, W(nItem)))));
}
CEdit* CListCtrl::GetEditControl() const {
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}
// Does nothing here; an owner-drawn list overrides it to paint rows.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
// When Reflect_Draw_Item takes the reflected message, its result is already in pResult and the
// base class is not asked.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (platform::Reflect_Draw_Item(this, message, lParam, pResult)) return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
// First index in wParam, last in lParam; Update redraws one item by passing the same index as
// both.
BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, W(nFirst), nLast));
}

// ---- CProgressCtrl -----------------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The progress bar's window class.
    return CWnd::Create(L"msctls_progress32", nullptr, dwStyle, rect, pParentWnd, nID);
}
// The 16-bit range packs the lower limit in the low word and the upper in the high word.
void CProgressCtrl::SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, W(nLower), nUpper); }
// Both limits come back in the PBRANGE, so the message's own return is not read.
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    PBRANGE r{};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
    nLower = r.iLow, nUpper = r.iHigh;
}
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, W(nPos))); }
// Moves the bar by nPos; the result is the message's, the position before the move.
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, W(nPos))); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, W(nStep))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, c)); }
COLORREF CProgressCtrl::SetBkColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, c)); }

// ---- CSliderCtrl -------------------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"msctls_trackbar32", nullptr, dwStyle, rect, pParentWnd, nID);
}
// The minimum is sent without a redraw and the maximum with the caller's bRedraw, so the control
// repaints at most once, after both ends are set.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}
void CSliderCtrl::GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(), nMax = GetRangeMax(); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
// Always asks the control to redraw at the new position.
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, W(nFreq)); }

// ---- CTabCtrl ----------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}
// Text only: the mask holds TCIF_TEXT, and a null label becomes empty text.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    TCITEM it{};
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    return InsertItem(nItem, &it);
}
LONG CTabCtrl::InsertItem(int nItem, TCITEM* p) {
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, W(nItem), reinterpret_cast<LPARAM>(p)));
}
BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, W(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, W(nItem))); }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* p) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW, W(nItem), reinterpret_cast<LPARAM>(p)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* p) {
    return static_cast<BOOL>(SendMessage(TCM_SETITEMW, W(nItem), reinterpret_cast<LPARAM>(p)));
}
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, W(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
// With bLarger TRUE the display rectangle becomes the control's window rectangle, with FALSE the
// reverse; the rectangle changes in place.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(lpRect)); }

// ---- CSpinButtonCtrl ---------------------------------------------------------------

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}
// The up-down message packs the upper limit in the low word and the lower in the high word, the
// reverse of the progress bar's SetRange.
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, W(nLower), nUpper); }
void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const {
    // The addresses of the caller's ints go as the two parameters, and the control writes the
    // limits into them.
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
}
// The 32-bit message carries the whole int range; SetPos32 and GetPos32 forward to these.
int CSpinButtonCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
// A null buddy sends a null handle; the result wraps the buddy held before.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

// ---- CToolTipCtrl ------------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    // A popup of empty size owned by the parent; it appears only through the Tooltip_ calls below.
    return CreateEx(0, L"tooltips_class32", nullptr, WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
}
// Records the tool only; the rectangle is ignored and a null text is kept as empty, which
// RelayEvent never shows. Tools with the same window and id are all kept; UpdateTipText changes
// each of them and DelTool removes each.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT, UINT_PTR nIDTool) {
    if (!pWnd) return FALSE;
    m_tools.push_back(Tool{pWnd->m_hWnd, nIDTool, CString(lpszText ? lpszText : L"")});
    return TRUE;
}
// The text is the string resource nIDText; if it does not load, the text stays empty.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    CString text;
    text.LoadString(nIDText);
    return AddTool(pWnd, text, lpRectTool, nIDTool);
}
// Matches on window and id together; a null pWnd matches no tool.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    for (auto& t : m_tools)
        if (pWnd && t.window == pWnd->m_hWnd && t.id == nIDTool) t.text = lpszText ? lpszText : L"";
}
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    std::erase_if(m_tools, [&](const Tool& t) { return pWnd && t.window == pWnd->m_hWnd && t.id == nIDTool; });
}
// Without the tooltip's window, as before Create, or without a message, nothing happens.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
    platform::Window* tip = platform::Find_Window(m_hWnd);
    if (!tip || !lpMsg) return;
    switch (lpMsg->message) {
    case WM_MOUSEMOVE: {
        // Takes the first tool recorded for the window under the mouse, whatever its id; an
        // inactive control, no tool or an empty text hides the tip instead.
        auto tool = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return t.window == lpMsg->hwnd; });
        if (m_active && tool != m_tools.end() && !tool->text.IsEmpty()) platform::Tooltip_Show(tip, tool->window, tool->text.GetString());
        else platform::Tooltip_Hide(tip);
        break;
    }
    case WM_MOUSELEAVE:
        // Hides only when the tip is showing for the window the mouse left, so leaving some other
        // window keeps it.
        if (platform::Tooltip_Tool(tip) == lpMsg->hwnd) platform::Tooltip_Hide(tip);
        break;
    // Any mouse button pressed, or a left double-click, hides the tip.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: platform::Tooltip_Hide(tip); break;
    default: break;
    }
}
// Deactivating hides a tip that is showing at once; activating shows nothing until the next mouse
// move.
void CToolTipCtrl::Activate(BOOL bActivate) {
    m_active = bActivate;
    if (!bActivate)
        if (platform::Window* tip = platform::Find_Window(m_hWnd)) platform::Tooltip_Hide(tip);
}
// -1 when the tooltip's window does not exist.
int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
    platform::Window* tip = platform::Find_Window(m_hWnd);
    return tip ? platform::Tooltip_Set_Max_Width(tip, iWidth) : -1;
}
// Only the initial delay is kept; GetDelayTime derives the other two from it.
void CToolTipCtrl::SetDelayTime(UINT nDelay) { m_initial_delay = nDelay; }
// From 500: reshow 100, autopop 5000, initial 500; TTDT_AUTOMATIC and any other code give -1.
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
    const int initial = static_cast<int>(m_initial_delay);
    switch (dwDuration) {
    case TTDT_RESHOW: return initial / 5;
    case TTDT_AUTOPOP: return initial * 10;
    case TTDT_INITIAL: return initial;
    default: return -1;
    }
}
// The back colour is read from the window first, so only the text colour changes.
void CToolTipCtrl::SetTipTextColor(COLORREF clr) {
    if (platform::Window* tip = platform::Find_Window(m_hWnd)) platform::Tooltip_Set_Colours(tip, clr, GetTipBkColor());
}
void CToolTipCtrl::SetTipBkColor(COLORREF clr) {
    if (platform::Window* tip = platform::Find_Window(m_hWnd)) platform::Tooltip_Set_Colours(tip, GetTipTextColor(), clr);
}
// Before the window exists, the system's tooltip colours.
COLORREF CToolTipCtrl::GetTipTextColor() const {
    platform::Window* tip = platform::Find_Window(m_hWnd);
    return tip ? platform::Tooltip_Text_Colour(tip) : GetSysColor(COLOR_INFOTEXT);
}
COLORREF CToolTipCtrl::GetTipBkColor() const {
    platform::Window* tip = platform::Find_Window(m_hWnd);
    return tip ? platform::Tooltip_Back_Colour(tip) : GetSysColor(COLOR_INFOBK);
}

// ---- CDateTimeCtrl -----------------------------------------------------------------

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The date picker's window class.
    return CWnd::Create(L"SysDateTimePick32", nullptr, dwStyle, rect, pParentWnd, nID);
}
// The result is GDT_VALID, GDT_NONE or GDT_ERROR, and pTimeDest is to be read only for GDT_VALID.
DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const {
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}
// A null time is sent as GDT_NONE, clearing the picker; any other as GDT_VALID.
BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew) {
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(pTimeNew)));
}
// timeDest is assigned only for GDT_VALID; otherwise it keeps its value and the code tells why.
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
    SYSTEMTIME t{};
    const DWORD result = GetTime(&t);
    if (result == GDT_VALID) timeDest = CTime(t);
    return result;
}
// A CTime that will not convert fails before the picker is touched; a null pointer clears it.
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
    SYSTEMTIME t{};
    if (pTimeNew && !pTimeNew->GetAsSystemTime(t)) return FALSE;
    return SetTime(pTimeNew ? &t : nullptr);
}
// GDT_NONE makes the status null and any other failure invalid; TRUE only for a valid time.
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const {
    SYSTEMTIME t{};
    const DWORD result = GetTime(&t);
    if (result == GDT_VALID) timeDest = COleDateTime(t);
    else timeDest.SetStatus(result == GDT_NONE ? COleDateTime::null : COleDateTime::invalid);
    return result == GDT_VALID;
}
// A null date clears the picker; an invalid one fails in GetAsSystemTime and the picker is left as
// it was.
BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew) {
    if (timeNew.GetStatus() == COleDateTime::null) return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    SYSTEMTIME t{};
    return timeNew.GetAsSystemTime(t) && SetTime(&t);
}

// Both ends travel in one two-element array; an end that is null stays zeroed and its GDTR flag
// unset, so the control leaves that side open.
BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange) {
    SYSTEMTIME range[2]{};
    DWORD flags = 0;
    if (pMinRange) range[0] = *pMinRange, flags |= GDTR_MIN;
    if (pMaxRange) range[1] = *pMaxRange, flags |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}

// Returns the GDTR flags of the ends that are set; for a side not set, the caller gets the array's
// zeroed entry.
DWORD CDateTimeCtrl::GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const {
    SYSTEMTIME range[2]{};
    const DWORD flags = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    if (pMinRange) *pMinRange = range[0];
    if (pMaxRange) *pMaxRange = range[1];
    return flags;
}

// The plain look of the standard windows and controls, painted through the GDI layer;
// owner-drawn and custom-drawn parts go to the plug-in (WM_DRAWITEM, NM_CUSTOMDRAW), and
// WM_CTLCOLOR brushes and text colours of the parent are applied.
#include <algorithm>

#include "mfc/afxcmn.h"
#include "mfc/afxdc.h"
#include "mfc/control_state.h"

namespace platform {

namespace {

COLORREF Sys(int index) { return GetSysColor(index); }

// Creates a temporary brush for each call and deletes it after the fill, so callers never own or
// release a brush.
void Fill(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// Selects a temporary solid pen for one segment, then restores the context's previous pen before
// deleting the new one, so the context is left as it was.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width = 1) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The parent's colours for a control (WM_CTLCOLOR...): its brush, or null for the default.
HBRUSH Control_Colour(Window* w, HDC dc, UINT message) {
    // A child asks its parent, while a top-level window asks itself. The handler's reply is taken
    // as the brush, and any text or background colours it sets stay in the context for the drawing
    // that follows.
    Window* parent = (w->style & WS_CHILD) ? w->parent : nullptr;
    Window* target = parent ? parent : w;
    return reinterpret_cast<HBRUSH>(Send(target, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w->handle())));
}

// Text in the window's font, with the colours already set in the context.
void Text(HDC dc, Window* w, const std::wstring& text, RECT r, UINT format) {
    // Falls back to the stock GUI font when the window has none, and restores the previous font so
    // each call leaves the context's selection unchanged.
    HGDIOBJ old = SelectObject(dc, w->font ? static_cast<HGDIOBJ>(w->font) : GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    SelectObject(dc, old);
}

// Drops each '&' that has a character after it and keeps that next character as it is. For
// example, "&Save" gives "Save", "A&&B" gives "A&B", and a final '&' in "Save&" is kept.
std::wstring Without_Prefix(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Fills a DRAWITEMSTRUCT for one whole-item draw and sends WM_DRAWITEM to the parent. The disabled
// and focus flags are added to the caller's state here, and nothing is sent when there is no
// parent.
void Draw_Item(Window* w, HDC dc, UINT type, UINT item, UINT state, RECT r, ULONG_PTR data) {
    DRAWITEMSTRUCT d{};
    d.CtlType = type;
    d.CtlID = static_cast<UINT>(w->id);
    d.itemID = item;
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = state | (w->enabled ? 0 : ODS_DISABLED) | (Focus_Window() == w ? ODS_FOCUS : 0);
    d.hwndItem = w->handle();
    d.hDC = dc;
    d.rcItem = r;
    d.itemData = data;
    if (w->parent) Send(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&d));
}

// Chooses one of four looks from the button type: owner-drawn, push-like, group box, or check box
// and radio button. The first three return early.
void Paint_Button(Window* w, HDC dc, RECT r) {
    auto* s = w->state<Button_State>();
    const UINT type = w->style & BS_TYPEMASK;
    if (type == BS_OWNERDRAW) {
        Draw_Item(w, dc, ODT_BUTTON, 0, s->pushed ? ODS_SELECTED : 0, r, 0);
        return;
    }
    const std::wstring text = Without_Prefix(w->text);
    // BS_PUSHLIKE is a style bit rather than a type, so a check box or radio button with it also
    // gets the push look.
    const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX || (w->style & BS_PUSHLIKE);
    if (push) {
        Control_Colour(w, dc, WM_CTLCOLORBTN);
        Fill(dc, r, Sys(COLOR_BTNFACE));
        RECT edge = r;
        // The default push button gets a one-pixel black frame, and its 3D edge is drawn one pixel
        // further in.
        if (type == BS_DEFPUSHBUTTON) {
            Frame(dc, edge, RGB(0, 0, 0));
            InflateRect(&edge, -1, -1);
        }
        DrawEdge(dc, &edge, s->pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, Sys(w->enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        RECT tr = r;
        // A pushed button's caption shifts one pixel right and down, so it looks pressed into the
        // sunken edge.
        if (s->pushed) OffsetRect(&tr, 1, 1);
        if (HANDLE image = s->image) {
            // The icon is centred for a 32-pixel size using r.right and r.bottom alone, so it is
            // centred only when the client rect starts at zero. It is drawn at the icon's own
            // size.
            if (w->style & BS_ICON) DrawIconEx(dc, (r.right - 32) / 2, (r.bottom - 32) / 2, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        }
        Text(dc, w, text, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    // Check boxes, radio buttons and group boxes take the static colours.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Sys(w->enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HBRUSH brush = Control_Colour(w, dc, WM_CTLCOLORSTATIC);
    if (!w->enabled) SetTextColor(dc, Sys(COLOR_GRAYTEXT));
    // The height of "Ag" gives one line height in the button's font. It places the group box
    // caption and its frame.
    const int text_height = Measure_Text(w->font, L"Ag").cy;
    if (type == BS_GROUPBOX) {
        // The theme draws the caption in its own colour.
        if (w->themed) SetTextColor(dc, Sys(w->enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        RECT frame = r;
        // Moving the frame down half a line makes the etched line run through the middle of the
        // caption.
        frame.top += text_height / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        const SIZE size = Measure_Text(w->font, text);
        // The label starts 8 pixels in and is 4 pixels wider than the text. Filling it erases the
        // etched line behind the caption before the text is drawn 2 pixels inside.
        RECT label{8, 0, 8 + size.cx + 4, text_height};
        if (brush) FillRect(dc, &label, brush);
        else Fill(dc, label, Sys(COLOR_BTNFACE));
        label.left += 2;
        Text(dc, w, text, label, DT_LEFT | DT_TOP | DT_SINGLELINE);
        return;
    }
    if (brush) FillRect(dc, &r, brush);
    const int box = 13;
    // Centres the 13-pixel box using r.bottom alone. For example, a client 23 pixels high gives
    // top 5, so the box spans 5 to 18.
    const int top = (r.bottom - box) / 2;
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    RECT b{r.left, top, r.left + box, top + box};
    // With BS_LEFTTEXT the box moves to the right edge, and the text rectangle below is placed to
    // its left instead of its right.
    if ((w->style & BS_LEFTTEXT)) b = RECT{r.right - box, top, r.right, top + box};
    const COLORREF face = w->enabled ? RGB(255, 255, 255) : Sys(COLOR_BTNFACE);
    if (radio) {
        HBRUSH fill = CreateSolidBrush(face);
        HPEN pen = CreatePen(PS_SOLID, 1, Sys(COLOR_BTNSHADOW));
        HGDIOBJ ob = SelectObject(dc, fill), op = SelectObject(dc, pen);
        Ellipse(dc, b.left, b.top, b.right, b.bottom);
        SelectObject(dc, ob), SelectObject(dc, op);
        DeleteObject(fill), DeleteObject(pen);
        if (s->check == BST_CHECKED) {
            HBRUSH dot = CreateSolidBrush(Sys(COLOR_BTNTEXT));
            HGDIOBJ od = SelectObject(dc, dot);
            HGDIOBJ np = SelectObject(dc, GetStockObject(NULL_PEN));
            // The dot's bounds are inset by 4 at the top-left and 3 at the bottom-right of the
            // 13-pixel circle. The null pen keeps the dot from getting an outline.
            Ellipse(dc, b.left + 4, b.top + 4, b.right - 3, b.bottom - 3);
            SelectObject(dc, od), SelectObject(dc, np);
            DeleteObject(dot);
        }
    } else {
        Fill(dc, b, face);
        DrawEdge(dc, &b, EDGE_SUNKEN, BF_RECT);
        // An indeterminate box uses the same tick as a checked one, drawn in the grey text colour.
        const COLORREF mark = s->check == BST_INDETERMINATE ? Sys(COLOR_GRAYTEXT) : Sys(COLOR_BTNTEXT);
        if (s->check != BST_UNCHECKED) {
            // The tick is two 2-pixel strokes, from (3,6) to (5,9) and then to (10,3), relative to
            // the box's top-left corner.
            Line(dc, b.left + 3, b.top + 6, b.left + 5, b.top + 9, mark, 2);
            Line(dc, b.left + 5, b.top + 9, b.left + 10, b.top + 3, mark, 2);
        }
    }
    RECT tr = r;
    if (w->style & BS_LEFTTEXT) tr.right = b.left - 4;
    else tr.left = b.right + 4;
    Text(dc, w, text, tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// A static's look, with its font already in the context.
void Paint_Static_Content(Window* w, HDC dc, RECT r) {
    // Image, rectangle, frame and etched types draw their shape and return. Only the text types
    // reach the DrawText formatting at the end.
    const DWORD type = w->style & SS_TYPEMASK;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Sys(w->enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    HBRUSH brush = Control_Colour(w, dc, WM_CTLCOLORSTATIC);
    if (!w->enabled) SetTextColor(dc, Sys(COLOR_GRAYTEXT));
    if (brush) FillRect(dc, &r, brush);
    HANDLE image = w->state<Static_State>()->image;
    switch (type) {
    case SS_ICON:
        // Drawn at the origin at the icon's own size, with no scaling to the control.
        if (image) DrawIconEx(dc, 0, 0, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    case SS_BITMAP:
        if (image) {
            BITMAP bm{};
            // Reads the bitmap's size so that it is copied unscaled to the control's top-left
            // corner.
            GetObjectW(image, sizeof(bm), &bm);
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(mem, image);
            BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
        }
        return;
    case SS_BLACKRECT: Fill(dc, r, RGB(0, 0, 0)); return;
    case SS_GRAYRECT: Fill(dc, r, Sys(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: Fill(dc, r, RGB(255, 255, 255)); return;
    case SS_BLACKFRAME: Frame(dc, r, RGB(0, 0, 0)); return;
    case SS_GRAYFRAME: Frame(dc, r, Sys(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: Frame(dc, r, RGB(255, 255, 255)); return;
    case SS_ETCHEDHORZ: DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); return;
    case SS_ETCHEDVERT: DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT); return;
    case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); return;
    default: break;
    }
    // DT_NOPREFIX starts set and is cleared at the end unless SS_NOPREFIX is present, so by
    // default '&' marks an underlined mnemonic.
    UINT format = DT_NOPREFIX;
    if (type == SS_CENTER) format |= DT_CENTER;
    else if (type == SS_RIGHT) format |= DT_RIGHT;
    if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) format |= DT_SINGLELINE;
    else format |= DT_WORDBREAK;
    // SS_CENTERIMAGE turns off word wrap and forces a single, vertically centred line, overriding
    // the wrap choice above.
    if (w->style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (!(w->style & SS_NOPREFIX)) format &= ~DT_NOPREFIX;
    DrawTextW(dc, w->text.c_str(), static_cast<int>(w->text.size()), &r, format);
}

void Paint_Static(Window* w, HDC dc, RECT r) {
    // Owner-drawn statics hand the whole client rect to the parent, and nothing else is drawn.
    if ((w->style & SS_TYPEMASK) == SS_OWNERDRAW) {
        Draw_Item(w, dc, ODT_STATIC, 0, 0, r, 0);
        return;
    }
    // As on Windows, the control's font is in the context when the parent is asked for the
    // colours, so that a font the parent selects there draws the text.
    const HGDIOBJ old_font = SelectObject(dc, w->font ? static_cast<HGDIOBJ>(w->font) : GetStockObject(DEFAULT_GUI_FONT));
    Paint_Static_Content(w, dc, r);
    // Restored after painting so the control's font selection does not outlast this paint.
    SelectObject(dc, old_font);
}

// The sunken white box of edits, combo boxes and lists.
RECT Field(Window* w, HDC dc, RECT r, UINT colour_message) {
    // The opaque mode, text colour and window background are set before the parent is asked, so a
    // WM_CTLCOLOR handler can replace any of them. The mode is switched to transparent only after
    // the fill.
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, Sys(w->enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, Sys(COLOR_WINDOW));
    HBRUSH brush = Control_Colour(w, dc, colour_message);
    if (brush) FillRect(dc, &r, brush);
    else Fill(dc, r, w->enabled && colour_message != WM_CTLCOLORSTATIC ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
    // Combo boxes always get the sunken edge. Other controls get it only with a border or
    // client-edge style, and the returned rect then shrinks by the edge's 2 pixels on each side.
    if ((w->style & WS_BORDER) || (w->ex_style & WS_EX_CLIENTEDGE) || w->class_name == L"ComboBox") {
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        InflateRect(&r, -2, -2);
    }
    SetBkMode(dc, TRANSPARENT);
    return r;
}

void Paint_Edit(Window* w, HDC dc, RECT r) {
    // A disabled edit is treated as read-only and so asks for the static colours, as Windows does.
    const bool read_only = (w->style & ES_READONLY) || !w->enabled;
    RECT inner = Field(w, dc, r, read_only ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    inner.left += 2;
    std::wstring text = w->text;
    // Each character is replaced by one '*', so the masked text has the same length as the real
    // one.
    if (w->style & ES_PASSWORD) text.assign(text.size(), L'*');
    UINT format = DT_NOPREFIX | DT_EDITCONTROL;
    if (w->style & ES_MULTILINE) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE | DT_VCENTER;
    if (w->style & ES_CENTER) format |= DT_CENTER;
    else if (w->style & ES_RIGHT) format |= DT_RIGHT;
    Text(dc, w, text, inner, format);
}

void Arrow_Button(HDC dc, RECT b, bool down) {
    Fill(dc, b, Sys(COLOR_BTNFACE));
    DrawEdge(dc, &b, EDGE_RAISED, BF_RECT);
    const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    POINT tri[3];
    // The triangle is 8 pixels wide and 4 high, centred in the button. It points down when down is
    // set and up otherwise.
    if (down) tri[0] = {cx - 4, cy - 2}, tri[1] = {cx + 4, cy - 2}, tri[2] = {cx, cy + 2};
    else tri[0] = {cx - 4, cy + 2}, tri[1] = {cx + 4, cy + 2}, tri[2] = {cx, cy - 2};
    HBRUSH black = CreateSolidBrush(Sys(COLOR_BTNTEXT));
    HGDIOBJ ob = SelectObject(dc, black), op = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, tri, 3);
    SelectObject(dc, ob), SelectObject(dc, op);
    DeleteObject(black);
}

void Paint_Combo(Window* w, HDC dc, RECT r) {
    auto* s = w->state<List_State>();
    // The low two bits select the combo type. A drop-down list has no edit part and so asks for
    // list box colours.
    RECT inner = Field(w, dc, r, (w->style & 3) == CBS_DROPDOWNLIST ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT);
    // The arrow button is 17 pixels wide, or narrower when the field is shorter than that, which
    // keeps it square on small combos.
    const int button = std::min<int>(17, inner.bottom - inner.top);
    Arrow_Button(dc, RECT{inner.right - button, inner.top, inner.right, inner.bottom}, true);
    inner.right -= button;
    if (w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        // With no selection, cur_sel is -1, so the item data is 0 and the item ID passed is
        // (UINT)-1.
        const ULONG_PTR data = s->cur_sel >= 0 ? s->items[s->cur_sel].data : 0;
        Draw_Item(w, dc, ODT_COMBOBOX, static_cast<UINT>(s->cur_sel), 0, inner, data);
        return;
    }
    inner.left += 2;
    Text(dc, w, w->text, inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void Paint_List_Box(Window* w, HDC dc, RECT r) {
    auto* s = w->state<List_State>();
    RECT inner = Field(w, dc, r, WM_CTLCOLORLISTBOX);
    const bool owner = (w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    int y = inner.top;
    // Drawing starts at the first visible item and stops once the next row would begin at or below
    // the field's bottom.
    for (int i = s->top; i < static_cast<int>(s->items.size()) && y < inner.bottom; ++i) {
        // Each item's height is asked from the control itself, so variable-height owner-drawn
        // lists lay out with the heights the control reports.
        const int h = static_cast<int>(Send(w, LB_GETITEMHEIGHT, i, 0));
        RECT item{inner.left, y, inner.right, y + h};
        const bool selected = s->items[i].selected;
        if (owner) {
            Draw_Item(w, dc, ODT_LISTBOX, static_cast<UINT>(i), selected ? ODS_SELECTED : 0, item, s->items[i].data);
        } else {
            if (selected) Fill(dc, item, Sys(COLOR_HIGHLIGHT));
            // The text colour is set for every row, since a selected row changes it and the next
            // row must not inherit that change.
            SetTextColor(dc, selected ? Sys(COLOR_HIGHLIGHTTEXT) : Sys(w->enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            RECT text = item;
            text.left += 2;
            Text(dc, w, s->items[i].text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        y += h;
    }
}

// NM_CUSTOMDRAW to the parent (the list itself first, by reflection).
LRESULT Custom_Draw(Window* w, NMLVCUSTOMDRAW& cd, DWORD stage, HDC dc, RECT r, int item, int sub) {
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = r;
    // A negative item index, used for the control-wide stages, is sent as item 0.
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item < 0 ? 0 : item);
    cd.iSubItem = sub;
    return Notify_Parent(w, &cd.nmcd.hdr, NM_CUSTOMDRAW);
}

// An item's image from the small image list, vertically centred at `left` of the cell;
// the label's left edge after it (unchanged without an image).
int Paint_Small_Image(HDC dc, HIMAGELIST images, int index, RECT cell, int left) {
    CImageList* list = images ? CImageList::FromHandle(images) : nullptr;
    const auto* entries = list ? list->Entries() : nullptr;
    // Returns left unchanged when there is no image list, no entries, or the index is out of
    // range, so the label stays where it was.
    if (!entries || index < 0 || index >= static_cast<int>(entries->size())) return left;
    // The size starts at 16 by 16 and is then replaced by whatever GetIconSize reports.
    int cx = 16, cy = 16;
    list->GetIconSize(&cx, &cy);
    // The image sits 4 pixels left of the label start. The return value x + cx + 4 equals left +
    // cx, so with left 6 and a 16-pixel image the image is at 2 and the label moves to 22.
    const int x = left - 4, y = cell.top + (cell.bottom - cell.top - cy) / 2;
    const CImageList::Entry& e = (*entries)[index];
    if (e.icon) {
        DrawIconEx(dc, x, y, e.icon, cx, cy, 0, nullptr, DI_NORMAL);
    } else if (e.bitmap) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, e.bitmap);
        BitBlt(dc, x, y, cx, cy, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    return x + cx + 4;
}

void Paint_List_View(Window* w, HDC dc, RECT r) {
    auto* s = w->state<List_View_State>();
    RECT inner = Field(w, dc, r, WM_CTLCOLORLISTBOX);
    const int header = List_View_Header_Height(w), row = List_View_Row_Height(w);
    const POINT org{inner.left, inner.top};
    // Rows and the header are laid out from the client's top-left corner.
    NMLVCUSTOMDRAW cd{};
    // The control-wide prepaint reply decides everything after it. CDRF_SKIPDEFAULT suppresses the
    // rows and grid, but the header is still drawn and a postpaint is still sent if asked for.
    const LRESULT pre = Custom_Draw(w, cd, CDDS_PREPAINT, dc, inner, -1, 0);
    if (!(pre & CDRF_SKIPDEFAULT)) {
        // With LVS_SHOWSELALWAYS, selected rows keep the highlight colours even when the list does
        // not have focus.
        const bool focused = Focus_Window() == w || (w->style & LVS_SHOWSELALWAYS);
        for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
            RECT line = List_View_Sub_Item_Rect(w, i, 0);
            // Sub-item rects are relative to the client's origin, so the org offset is added
            // before testing against the field's bottom.
            if (line.top + org.y >= inner.bottom) break;
            const auto& item = s->items[i];
            const bool selected = (item.state & LVIS_SELECTED) != 0;
            cd.clrText = selected && focused ? Sys(COLOR_HIGHLIGHTTEXT) : Sys(COLOR_WINDOWTEXT);
            cd.clrTextBk = selected && focused ? Sys(COLOR_HIGHLIGHT) : Sys(COLOR_WINDOW);
            cd.nmcd.uItemState = selected ? CDIS_SELECTED : 0;
            cd.nmcd.lItemlParam = item.data;
            RECT whole{line.left + org.x, line.top + org.y, inner.right, line.bottom + org.y};
            if ((w->style & LVS_OWNERDRAWFIXED) && (w->style & LVS_TYPEMASK) == LVS_REPORT) {
                // The owner paints the whole row: the columns' full width from column 0.
                int width = 0;
                for (const auto& c : s->columns) width += c.width;
                RECT bounds{whole.left, whole.top, whole.left + width, whole.bottom};
                Draw_Item(w, dc, ODT_LISTVIEW, static_cast<UINT>(i), selected ? ODS_SELECTED : 0, bounds,
                          static_cast<ULONG_PTR>(item.data));
                // The owner's WM_DRAWITEM handler may have destroyed the list. Painting stops if
                // its handle no longer resolves, because its state would be gone.
                if (!Find_Window(w->handle())) return;
                continue;
            }
            LRESULT item_result = CDRF_DODEFAULT;
            if (pre & CDRF_NOTIFYITEMDRAW) item_result = Custom_Draw(w, cd, CDDS_ITEMPREPAINT, dc, whole, i, 0);
            if (item_result & CDRF_SKIPDEFAULT) continue;
            // The item-level colours are saved and restored before each column. This way a
            // sub-item handler's colour change applies only to its own cell.
            const COLORREF item_text = cd.clrText, item_back = cd.clrTextBk;
            for (int c = 0; c < static_cast<int>(s->columns.size()); ++c) {
                RECT cell = List_View_Sub_Item_Rect(w, i, c);
                OffsetRect(&cell, org.x, org.y);
                cd.clrText = item_text;
                cd.clrTextBk = item_back;
                if (item_result & CDRF_NOTIFYSUBITEMDRAW) {
                    const LRESULT sub = Custom_Draw(w, cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM, dc, cell, i, c);
                    if (sub & CDRF_SKIPDEFAULT) continue;
                }
                // Only column 0 is highlighted unless full-row select is on. Other cells turn any
                // highlight colours back into the plain window colours.
                const bool highlight = selected && focused && (c == 0 || (s->ex_style & LVS_EX_FULLROWSELECT));
                const COLORREF back = highlight ? cd.clrTextBk : (cd.clrTextBk == Sys(COLOR_HIGHLIGHT) ? Sys(COLOR_WINDOW) : cd.clrTextBk);
                Fill(dc, cell, back);
                SetTextColor(dc, highlight ? cd.clrText : (cd.clrText == Sys(COLOR_HIGHLIGHTTEXT) ? Sys(COLOR_WINDOWTEXT) : cd.clrText));
                RECT text = cell;
                text.left += 6;
                text.right -= 6;
                if (c == 0 && (s->ex_style & LVS_EX_CHECKBOXES)) {
                    RECT box{cell.left + 2, cell.top + (row - 13) / 2, cell.left + 15, cell.top + (row - 13) / 2 + 13};
                    Fill(dc, box, RGB(255, 255, 255));
                    Frame(dc, box, Sys(COLOR_BTNSHADOW));
                    // State image 2 counts as checked. Any other state image draws an empty box.
                    if ((item.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2)) {
                        Line(dc, box.left + 3, box.top + 6, box.left + 5, box.top + 9, RGB(0, 0, 0), 2);
                        Line(dc, box.left + 5, box.top + 9, box.left + 10, box.top + 3, RGB(0, 0, 0), 2);
                    }
                    text.left = box.right + 2;
                }
                // The image goes after the check box when there is one, and the label starts where
                // the image ends.
                if (c == 0) text.left = Paint_Small_Image(dc, s->images[LVSIL_SMALL], item.image, cell, text.left);
                // Rows with fewer texts than columns show empty cells for the missing ones.
                const std::wstring& t = c < static_cast<int>(item.texts.size()) ? item.texts[c] : std::wstring();
                const int fmt = s->columns[c].fmt & 3;
                Text(dc, w, t, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                                         (fmt == LVCFMT_CENTER ? DT_CENTER : fmt == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT));
            }
            if (item_result & CDRF_NOTIFYPOSTPAINT) Custom_Draw(w, cd, CDDS_ITEMPOSTPAINT, dc, whole, i, 0);
        }
        // Vertical grid lines run one pixel left of each column's right edge, below the header.
        // Horizontal lines fall on the last pixel of each row height, counted from the header's
        // bottom.
        if (s->ex_style & LVS_EX_GRIDLINES) {
            const COLORREF grid = RGB(240, 240, 240);
            int x = org.x;
            for (const auto& c : s->columns) {
                x += c.width;
                Line(dc, x - 1, org.y + header, x - 1, inner.bottom, grid);
            }
            for (int y = org.y + header + row - 1; y < inner.bottom; y += row) Line(dc, inner.left, y, inner.right, y, grid);
        }
    }
    // The header is drawn after the rows, so it covers anything painted in the header band.
    if (header > 0) {
        RECT bar{inner.left, inner.top, inner.right, inner.top + header};
        Fill(dc, bar, Sys(COLOR_BTNFACE));
        int x = org.x;
        SetTextColor(dc, Sys(COLOR_BTNTEXT));
        for (const auto& c : s->columns) {
            RECT cell{x, bar.top, x + c.width, bar.bottom};
            DrawEdge(dc, &cell, EDGE_RAISED, BF_RECT);
            RECT text = cell;
            text.left += 6, text.right -= 6;
            const int fmt = c.fmt & 3;
            Text(dc, w, c.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                                          (fmt == LVCFMT_CENTER ? DT_CENTER : fmt == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT));
            x += c.width;
        }
    }
    if (pre & CDRF_NOTIFYPOSTPAINT) Custom_Draw(w, cd, CDDS_POSTPAINT, dc, inner, -1, 0);
}

void Paint_Progress(Window* w, HDC dc, RECT r) {
    auto* s = w->state<Range_State>();
    // CLR_INVALID means no colour was set, so the button face is used.
    Fill(dc, r, s->back != CLR_INVALID ? s->back : Sys(COLOR_BTNFACE));
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&r, -1, -1);
    const int range = s->high - s->low;
    // An empty or reversed range draws only the frame and background, which also avoids dividing
    // by zero.
    if (range <= 0) return;
    RECT bar = r;
    // The product is taken in 64 bits to avoid int overflow. For example, a width of 200 with low
    // 0, high 100 and pos 30 gives a bar 60 pixels wide.
    bar.right = r.left + static_cast<int>(static_cast<long long>(r.right - r.left) * (s->pos - s->low) / range);
    Fill(dc, bar, s->bar != CLR_INVALID ? s->bar : RGB(6, 176, 37));
}

void Paint_Trackbar(Window* w, HDC dc, RECT r) {
    auto* s = w->state<Range_State>();
    HBRUSH brush = Control_Colour(w, dc, WM_CTLCOLORSTATIC);
    if (brush) FillRect(dc, &r, brush);
    const int mid = (r.top + r.bottom) / 2;
    RECT channel{r.left + 8, mid - 2, r.right - 8, mid + 2};
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    // A range of zero or less is treated as 1, so the division never fails.
    const int range = std::max(1, s->high - s->low);
    const int x = channel.left + (channel.right - channel.left) * (s->pos - s->low) / range;
    // The thumb is 9 pixels wide, from x-4 to x+5, and runs the control's height less 2 pixels at
    // the top and bottom.
    RECT thumb{x - 4, r.top + 2, x + 5, r.bottom - 2};
    Fill(dc, thumb, Sys(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
}

void Paint_Tab(Window* w, HDC dc, RECT r) {
    auto* s = w->state<Tab_State>();
    HBRUSH brush = Control_Colour(w, dc, WM_CTLCOLORDLG);
    if (brush) FillRect(dc, &r, brush);
    RECT body = r;
    // TCM_ADJUSTRECT with FALSE shrinks the window rect to the display area. Growing it by 2 lets
    // the raised edge surround that area.
    Send(w, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&body));
    InflateRect(&body, 2, 2);
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Sys(COLOR_BTNTEXT));
    for (int i = 0; i < static_cast<int>(s->items.size()); ++i) {
        RECT tab{};
        Send(w, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&tab));
        // The selected tab is grown by 2 pixels so it stands out from its neighbours. Its edges
        // leave out the bottom so it opens onto the body.
        if (i == s->cur_sel) InflateRect(&tab, 2, 2);
        Fill(dc, tab, Sys(COLOR_BTNFACE));
        DrawEdge(dc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        Text(dc, w, s->items[i].text, tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void Paint_Date(Window* w, HDC dc, RECT r) {
    auto* s = w->state<Date_State>();
    RECT inner = Field(w, dc, r, WM_CTLCOLOREDIT);
    const int button = std::min<int>(17, inner.bottom - inner.top);
    Arrow_Button(dc, RECT{inner.right - button, inner.top, inner.right, inner.bottom}, true);
    inner.right -= button;
    inner.left += 2;
    // When no date is set the text is empty. Otherwise the year, month and day are joined with '/'
    // and have no zero padding.
    const std::wstring text = s->none ? L"" : std::to_wstring(s->time.wYear) + L"/" + std::to_wstring(s->time.wMonth) + L"/" +
                                                   std::to_wstring(s->time.wDay);
    Text(dc, w, text, inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void Paint_Up_Down(HDC dc, RECT r) {
    const int mid = (r.top + r.bottom) / 2;
    // The upper half gets the up arrow and the lower half the down arrow. When the height is odd,
    // the extra pixel goes to the lower half.
    Arrow_Button(dc, RECT{r.left, r.top, r.right, mid}, false);
    Arrow_Button(dc, RECT{r.left, mid, r.right, r.bottom}, true);
}

// The background of a dialog or plain window: the brush its WM_CTLCOLORDLG gives, else the face.
void Erase(Window* w, HDC dc) {
    RECT r = Client_Rect(w);
    // A dialog asks itself for WM_CTLCOLORDLG, not its parent. Every other window, and a dialog
    // whose handler returns no brush, is filled with the button face.
    if (w->class_name == L"#32770") {
        HBRUSH brush = reinterpret_cast<HBRUSH>(Send(w, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w->handle())));
        if (brush) {
            FillRect(dc, &r, brush);
            return;
        }
    }
    Fill(dc, r, Sys(COLOR_BTNFACE));
}

}  // namespace

LRESULT Paint_Standard(Window* w, UINT message, WPARAM wParam) {
    // Background erasing is reported as done for every class, but only dialogs and AfxWnd windows
    // are filled here. The controls paint their own background during WM_PAINT.
    if (message == WM_ERASEBKGND) {
        if (w->class_name == L"#32770" || w->class_name == L"AfxWnd") Erase(w, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w->handle(), &ps);
    if (!dc) return 0;
    // SaveDC and RestoreDC undo every mode, colour and object that the painters and the parent's
    // handlers set on the context.
    const int saved = SaveDC(dc);
    const RECT r = Client_Rect(w);
    const std::wstring& c = w->class_name;
    if (c == L"Button") Paint_Button(w, dc, r);
    else if (c == L"Static") Paint_Static(w, dc, r);
    else if (c == L"Edit") Paint_Edit(w, dc, r);
    else if (c == L"ComboBox") Paint_Combo(w, dc, r);
    else if (c == L"ListBox") Paint_List_Box(w, dc, r);
    else if (c == L"SysListView32") Paint_List_View(w, dc, r);
    else if (c == L"msctls_progress32") Paint_Progress(w, dc, r);
    else if (c == L"msctls_trackbar32") Paint_Trackbar(w, dc, r);
    else if (c == L"SysTabControl32") Paint_Tab(w, dc, r);
    else if (c == L"SysDateTimePick32") Paint_Date(w, dc, r);
    else if (c == L"msctls_updown32") Paint_Up_Down(dc, r);
    // An unlisted class still goes through BeginPaint and EndPaint, which validates its update
    // region without drawing anything.
    RestoreDC(dc, saved);
    EndPaint(w->handle(), &ps);
    return 0;
}

}  // namespace platform

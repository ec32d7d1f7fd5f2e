/*
 * A window class that shows and edits texts too large for the EDIT control, answering the same
 * messages. The text is a UTF-16 string cut into blocks by block_at; each block is measured with
 * GDI, wrapped by wrap_block and cached by its start, so a layout never covers more than a block.
 * A Place, a block and a row in it, names a screen row; top_ is the text position of the top row's
 * start, and stepping Places up or down drives scrolling, caret moves and painting. Every change
 * ends in refresh. The object lives in GWLP_USERDATA from WM_NCCREATE and is deleted after
 * WM_NCDESTROY once none of its messages is still running.
 */
#include "platform/win32/win32_large_text_view.h"

// imm.h and windowsx.h after windows.h, which they need.
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fatal.h"

namespace zurvane::win32 {

namespace {

// Between the border and the text, at 100 %, as the EDIT control leaves it.
constexpr int kMarginLayoutPixels = 2;
// Layouts kept: more than a screen's blocks, few enough to stay small.
constexpr std::size_t kKeptLayouts = 64;

// The EDIT control's context menu, worded as a Chinese Windows words it; each item's command is
// the message that carries it out (EM_SETSEL: select all).
struct MenuItem {
    UINT command;  // 0: a separator
    const wchar_t* caption;
};
constexpr MenuItem kContextMenu[] = {
    {WM_UNDO, L"撤销(&U)"},
    {0, nullptr},
    {WM_CUT, L"剪切(&T)"},
    {WM_COPY, L"复制(&C)"},
    {WM_PASTE, L"粘贴(&P)"},
    {WM_CLEAR, L"删除(&D)"},
    {0, nullptr},
    {EM_SETSEL, L"全选(&A)"},
};

// GetKeyState's state is negative while the key is down.
bool key_held(int key) {
    return GetKeyState(key) < 0;
}

// Only space and tab divide words; every other character is part of one.
bool is_space(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// The characters as drawn: a tab as a space (GDI draws no tab stops).
std::wstring drawn_characters(std::wstring_view chars) {
    // Same length as chars, so widths measured on it fall one to one on text positions.
    std::wstring drawn(chars);
    std::replace(drawn.begin(), drawn.end(), L'\t', L' ');
    return drawn;
}

}  // namespace

bool LargeTextView::register_class(HINSTANCE instance) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32513));  // IDC_IBEAM
    window_class.lpszClassName = large_text_view_class_name;
    // A class already registered counts as success, so a second registration is harmless.
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

LargeTextView* LargeTextView::of(HWND window) {
    wchar_t name[32] = {};
    // The class name is checked before the user data is read, so another window's user data is not
    // taken for a view.
    if (!window || !GetClassNameW(window, name, 32) ||
        std::wstring_view(name) != large_text_view_class_name)
        return nullptr;
    return reinterpret_cast<LargeTextView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK LargeTextView::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The first message where the view can be made; messages before it find no view and go to
    // DefWindowProcW.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(new LargeTextView(window)));
    }
    auto* view = reinterpret_cast<LargeTextView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!view) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        // Cleared first, so messages after this one find no view.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // Destroyed from inside one of its own messages (its context menu's loop runs others):
        // it goes once that message is done.
        view->destroyed_ = true;
        if (view->messages_running_ == 0) delete view;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // The count keeps the view alive through nested messages, as in the context menu's loop; the
    // last one to finish deletes it if WM_NCDESTROY came meanwhile.
    ++view->messages_running_;
    // An exception ends the process here instead of unwinding through Windows' frames.
    const LRESULT result =
        fatal_on_exception([&] { return view->handle_message(message, wparam, lparam); });
    if (--view->messages_running_ == 0 && view->destroyed_) delete view;
    return result;
}

LRESULT LargeTextView::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        // The text stays here: DefWindowProc would hand it to the window manager as a title.
        case WM_SETTEXT:
            // A null text empties the view; set_text also resets caret, selection and scroll.
            set_text(lparam ? std::wstring(reinterpret_cast<const wchar_t*>(lparam)) : L"");
            return TRUE;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(text_.size());
        case WM_GETTEXT: {
            if (wparam == 0) return 0;
            // At most wparam - 1 characters, leaving room for the NUL: a buffer of 5 and a text of
            // 8 give 4 characters.
            const std::size_t count = std::min<std::size_t>(text_.size(), wparam - 1);
            auto* buffer = reinterpret_cast<wchar_t*>(lparam);
            text_.copy(buffer, count);
            buffer[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        case EM_GETSEL: {
            const auto start = static_cast<DWORD>(selection_start());
            const auto end = static_cast<DWORD>(selection_end());
            if (wparam) *reinterpret_cast<DWORD*>(wparam) = start;
            if (lparam) *reinterpret_cast<DWORD*>(lparam) = end;
            // The packed result has 16 bits a half, so positions past 65535 read as 65535; the
            // pointers carry the full values.
            return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
        }
        case EM_SETSEL: {
            // As the EDIT control: start -1 only drops the selection; end -1 is the text's end.
            const auto start = static_cast<int>(wparam);
            const auto end = static_cast<int>(lparam);
            if (start < 0) {
                anchor_ = caret_;
            } else {
                // Both ends move back to a character start, so a selection never splits CR LF or a
                // surrogate pair.
                anchor_ = character_start(text_, static_cast<std::size_t>(start));
                caret_ =
                    end < 0 ? text_.size() : character_start(text_, static_cast<std::size_t>(end));
            }
            // A position set this way shows at the start of its row, not at the end of the row
            // above.
            caret_at_row_end_ = false;
            refresh();
            return 0;
        }
        case EM_SCROLLCARET:
            ensure_caret_visible();
            refresh();
            return TRUE;
        case EM_REPLACESEL:
            replace_selection(lparam ? reinterpret_cast<const wchar_t*>(lparam) : L"");
            return 0;
        case WM_CUT:
            cut_selection();
            return 0;
        case WM_COPY:
            copy_selection();
            return 0;
        case WM_PASTE:
            paste();
            return 0;
        case WM_CLEAR:
            replace_selection(L"");
            return 0;
        case WM_UNDO:
        case EM_UNDO:
        case EM_CANUNDO:
            // No undo: EM_CANUNDO says so, and WM_UNDO and EM_UNDO do nothing.
            return FALSE;
        case WM_SETFONT:
            set_font(reinterpret_cast<HFONT>(wparam));
            // The low word of lparam is WM_SETFONT's redraw flag.
            if (LOWORD(lparam)) InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_SIZE:
            // A new width changes every wrap: all layouts go, and the top is moved onto a row
            // start of the new layout.
            forget_layouts();
            set_top(place_of(top_));
            refresh();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint fills the background
        case WM_PAINT:
            paint();
            return 0;
        case WM_SETFOCUS:
            make_caret();
            InvalidateRect(hwnd_, nullptr, FALSE);  // the selection shows only with the focus
            return 0;
        case WM_KILLFOCUS:
            // The caret exists only with the focus; update_caret checks GetFocus before placing
            // it.
            DestroyCaret();
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_KEYDOWN:
            // Keys key_down leaves alone go on to DefWindowProcW.
            if (key_down(static_cast<UINT>(wparam))) return 0;
            break;
        case WM_CHAR:
            typed(static_cast<wchar_t>(wparam));
            return 0;
        case WM_VSCROLL:
            on_scroll(LOWORD(wparam));
            return 0;
        case WM_MOUSEWHEEL: {
            // 3 stays if SystemParametersInfoW fails.
            UINT lines_per_notch = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines_per_notch, 0);
            // Deltas add up, so wheels that send less than WHEEL_DELTA a message still scroll once
            // enough has come; the rest carries over: 200 gives 1 notch and keeps 80.
            wheel_delta_ += GET_WHEEL_DELTA_WPARAM(wparam);
            const int notches = wheel_delta_ / WHEEL_DELTA;
            wheel_delta_ %= WHEEL_DELTA;
            // A positive delta turns the wheel away from the user and scrolls up, hence the minus.
            const int rows = lines_per_notch == WHEEL_PAGESCROLL
                                 ? notches * visible_rows()
                                 : notches * static_cast<int>(lines_per_notch);
            scroll_rows(-rows);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            // The capture keeps moves coming while the drag leaves the window.
            SetFocus(hwnd_);
            SetCapture(hwnd_);
            selecting_ = true;
            bool at_end = false;
            const std::size_t pos =
                position_at({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}, &at_end);
            // Shift extends the selection; at_end keeps the caret at the end of a wrapped row when
            // the click was past it.
            move_caret(pos, (wparam & MK_SHIFT) != 0, at_end);
            return 0;
        }
        case WM_MOUSEMOVE: {
            if (!selecting_) return 0;
            POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            RECT client{};
            GetClientRect(hwnd_, &client);
            // Dragging past the top or the bottom scrolls a line with each move.
            if (point.y < 0) scroll_rows(-1);
            if (point.y >= client.bottom) scroll_rows(1);
            // Kept on a row shown, after the scroll above has brought the next row in.
            point.y = std::clamp<LONG>(point.y, 0, std::max<LONG>(0, client.bottom - 1));
            bool at_end = false;
            const std::size_t pos = position_at(point, &at_end);
            move_caret(pos, true, at_end);
            return 0;
        }
        case WM_LBUTTONUP:
            if (selecting_) ReleaseCapture();
            selecting_ = false;
            return 0;
        case WM_CAPTURECHANGED:
            // Capture taken away some other way also ends the drag.
            selecting_ = false;
            return 0;
        case WM_LBUTTONDBLCLK: {
            bool at_end = false;
            const std::size_t pos =
                position_at({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}, &at_end);
            // The word under the point, its end past the spaces that follow it.
            anchor_ = word_start(pos);
            caret_ = word_end(pos);
            caret_at_row_end_ = false;
            refresh();
            return 0;
        }
        case WM_CONTEXTMENU:
            // lparam holds the screen point, or -1 from the keyboard.
            show_context_menu(lparam);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

// --- The text and its layout --------------------------------------------------------------

void LargeTextView::set_text(std::wstring text) {
    // Swapped: the old text's memory goes with the argument (an assignment of a short text
    // may keep it).
    text_.swap(text);
    // Every position referred to the old text, so all go to 0 and the layouts go too.
    caret_ = anchor_ = top_ = 0;
    caret_at_row_end_ = false;
    sticky_x_.reset();
    forget_layouts();
    refresh();
}

void LargeTextView::select(std::size_t anchor, std::size_t caret) {
    // Both ends move back to a character start; the view then scrolls to the caret.
    anchor_ = character_start(text_, anchor);
    caret_ = character_start(text_, caret);
    caret_at_row_end_ = false;
    ensure_caret_visible();
    refresh();
}

int LargeTextView::text_width() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    // At least 1, so wrap_block gets a positive width even in a window narrower than its margins.
    return std::max(1, static_cast<int>(client.right) - 2 * margin_);
}

int LargeTextView::visible_rows() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    // At least 1, so paging moves even in a window lower than a row.
    return std::max(1, static_cast<int>(client.bottom) / row_height_);
}

std::shared_ptr<const LargeTextView::Layout> LargeTextView::layout_of(
    const TextBlock& block) const {
    // Cached by block start; when full the cache is emptied whole, and the shared_ptr keeps a
    // layout alive for a caller holding it meanwhile.
    if (auto found = layouts_.find(block.start); found != layouts_.end()) return found->second;
    if (layouts_.size() >= kKeptLayouts) layouts_.clear();
    auto layout = std::make_shared<Layout>();
    const std::wstring_view chars =
        std::wstring_view(text_).substr(block.start, block.end - block.start);
    // With no maximum width, GetTextExtentExPointW fills ends[i] with the width of characters
    // 0..i, as wrap_block and x_of read them; tabs are measured as the spaces drawn.
    layout->ends.resize(chars.size());
    if (!chars.empty()) {
        const std::wstring drawn = drawn_characters(chars);
        HDC dc = GetDC(hwnd_);
        // Without a font set, the stock GUI font, the one paint draws with.
        HGDIOBJ old_font = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        GetTextExtentExPointW(dc, drawn.data(), static_cast<int>(drawn.size()), 0, nullptr,
                              layout->ends.data(), &size);
        SelectObject(dc, old_font);
        ReleaseDC(hwnd_, dc);
    }
    // An empty block still gets its one row, at 0.
    layout->rows = wrap_block(chars, layout->ends, text_width());
    layouts_.emplace(block.start, layout);
    return layout;
}

std::size_t LargeTextView::row_start(const Place& place) const {
    // Row offsets count from the block's start.
    return place.block.start + layout_of(place.block)->rows[place.row];
}

std::size_t LargeTextView::row_end(const Place& place) const {
    const auto layout = layout_of(place.block);
    // The last row ends where the block ends; the others where the next row starts.
    return place.row + 1 < layout->rows.size() ? place.block.start + layout->rows[place.row + 1]
                                               : place.block.end;
}

bool LargeTextView::is_last_row_of_block(const Place& place) const {
    return place.row + 1 >= layout_of(place.block)->rows.size();
}

bool LargeTextView::wraps_after(const Place& place) const {
    if (!is_last_row_of_block(place)) return true;
    // A last row wraps when another block follows and does not start with a line end: that block
    // goes on with the same line.
    return !is_last_block(text_, place.block) && !is_line_end(text_[place.block.end]);
}

LargeTextView::Place LargeTextView::place_of(std::size_t pos) const {
    const TextBlock block = block_at(text_, pos);
    const auto layout = layout_of(block);
    // A position in a line end lies past block.end and is pulled back to it.
    const std::size_t offset = std::min(pos, block.end) - block.start;
    // The first row starting after offset; the row before holds it. With rows {0, 40, 80}, offset
    // 40 gives row 1 and offset 39 row 0.
    const auto row = std::upper_bound(layout->rows.begin(), layout->rows.end(), offset);
    return {block, static_cast<std::size_t>(row - layout->rows.begin()) - 1};
}

LargeTextView::Place LargeTextView::caret_place() const {
    Place place = place_of(caret_);
    // A wrap point starts the next row for place_of; caret_at_row_end_ shows it at the end of the
    // row above instead, as after End or a click past a row's end.
    if (caret_at_row_end_ && row_start(place) == caret_) step_up(place);
    return place;
}

LargeTextView::Place LargeTextView::last_place() const {
    // The block at the text's end, and its last row.
    const TextBlock block = block_at(text_, text_.size());
    return {block, layout_of(block)->rows.size() - 1};
}

// The next screen row, across blocks; false at the text's last row, leaving place as it was.
bool LargeTextView::step_down(Place& place) const {
    if (!is_last_row_of_block(place)) {
        ++place.row;
        return true;
    }
    if (is_last_block(text_, place.block)) return false;
    place = {next_block(text_, place.block), 0};
    return true;
}

bool LargeTextView::step_up(Place& place) const {
    if (place.row > 0) {
        --place.row;
        return true;
    }
    if (place.block.start == 0) return false;
    const TextBlock block = previous_block(text_, place.block);
    // Entering a block from below lands on its last row, which needs its layout.
    place = {block, layout_of(block)->rows.size() - 1};
    return true;
}

// Steps rows down (positive) or up, stopping early at either end of the text; returns how many
// were made.
int LargeTextView::steps(Place& place, int rows) const {
    int made = 0;
    while (made < std::abs(rows) && (rows > 0 ? step_down(place) : step_up(place))) ++made;
    return made;
}

int LargeTextView::x_of(const Place& place, std::size_t pos) const {
    const auto layout = layout_of(place.block);
    auto end_before = [&](std::size_t p) {
        // end_before(p) is the width of the block's characters before p; x is the width from the
        // row's start to pos, a pos past the block's end counting as its end.
        return p > place.block.start ? layout->ends[p - place.block.start - 1] : 0;
    };
    return end_before(std::min(pos, place.block.end)) - end_before(row_start(place));
}

// The caret goes before the first character whose middle lies past x: with edges 0, 8, 16 and x
// 11, the first middle 4 is passed and the second middle 12 is not, so the caret goes between the
// two.
std::size_t LargeTextView::position_on_row(const Place& place, int x, bool* at_end) const {
    const auto layout = layout_of(place.block);
    const std::size_t start = row_start(place);
    const std::size_t end = row_end(place);
    const std::size_t first = start - place.block.start;
    const int base = first > 0 ? layout->ends[first - 1] : 0;
    *at_end = false;
    for (std::size_t pos = start; pos < end; ++pos) {
        const std::size_t i = pos - place.block.start;
        const int left = (i > 0 ? layout->ends[i - 1] : 0) - base;
        const int right = layout->ends[i] - base;
        // A click on the second unit of a surrogate pair puts the caret before the pair.
        if (x < (left + right) / 2) return character_start(text_, pos);
    }
    // Past a wrapped line's end: the caret stays on this line, before the next one's start.
    *at_end = wraps_after(place);
    return end;
}

std::size_t LargeTextView::position_at(POINT point, bool* at_end) const {
    Place place = place_of(top_);
    // Points below the text's last row land on it, as steps stops there; negative y counts as the
    // top row.
    steps(place, std::max(0, static_cast<int>(point.y) / row_height_));
    // x from the text's left edge, inside the margin.
    return position_on_row(place, point.x - margin_, at_end);
}

// --- Scrolling ---------------------------------------------------------------------------

// The top that shows the text's last line at the bottom.
std::size_t LargeTextView::max_top() const {
    // A screen less one row back from the last row; a text shorter than the screen gives 0.
    Place place = last_place();
    steps(place, -(visible_rows() - 1));
    return row_start(place);
}

void LargeTextView::set_top(const Place& place) {
    // Capped so the view never scrolls past showing the last line at the bottom; top_ ends on a
    // row start either way.
    top_ = std::min(row_start(place), max_top());
    top_ = row_start(place_of(top_));
}

void LargeTextView::scroll_rows(int rows) {
    Place place = place_of(top_);
    // steps stops at the text's ends, so over-scrolling stays in range.
    steps(place, rows);
    set_top(place);
    refresh();
}

void LargeTextView::ensure_caret_visible() {
    const Place caret = caret_place();
    const std::size_t caret_row = row_start(caret);
    // Above the top: the caret's row becomes the top.
    if (caret_row < top_) {
        set_top(caret);
        return;
    }
    Place bottom = place_of(top_);
    // The last row on screen; a caret at or above it is visible.
    steps(bottom, visible_rows() - 1);
    if (caret_row <= row_start(bottom)) return;
    Place top = caret;
    // Below it: counted back so the caret's row ends up the last on screen.
    steps(top, -(visible_rows() - 1));
    set_top(top);
}

std::optional<int> LargeTextView::screen_row_of(const Place& place) const {
    const std::size_t start = row_start(place);
    if (start < top_) return std::nullopt;
    Place row = place_of(top_);
    // At most visible_rows() + 1 rows, which takes in a row partly shown at the bottom; rows
    // farther down give nullopt.
    for (int i = 0; i <= visible_rows(); ++i) {
        if (row_start(row) == start) return i;
        if (!step_down(row)) break;
    }
    return std::nullopt;
}

void LargeTextView::update_scroll_bar() {
    Place bottom = place_of(top_);
    steps(bottom, visible_rows() - 1);
    // The scroll bar counts UTF-16 positions, not rows: the page is the positions on screen and
    // the position top_, so the thumb follows how much text shows.
    const std::size_t shown = std::max<std::size_t>(1, row_end(bottom) - top_);
    const std::size_t highest = max_top();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // Capped at half of INT_MAX so that nMax, the page added to the highest top, stays within int.
    info.nPage = static_cast<UINT>(std::min<std::size_t>(shown, INT_MAX / 2));
    // The highest thumb position, nMax - nPage + 1, is then max_top.
    info.nMax = static_cast<int>(std::min<std::size_t>(highest + info.nPage - 1, INT_MAX));
    info.nPos = static_cast<int>(std::min<std::size_t>(top_, INT_MAX));
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

void LargeTextView::on_scroll(int action) {
    switch (action) {
        case SB_LINEUP:
            scroll_rows(-1);
            break;
        case SB_LINEDOWN:
            scroll_rows(1);
            break;
        case SB_PAGEUP:
            scroll_rows(-std::max(1, visible_rows() - 1));
            break;
        case SB_PAGEDOWN:
            scroll_rows(std::max(1, visible_rows() - 1));
            break;
        case SB_TOP:
            set_top(place_of(0));
            refresh();
            break;
        case SB_BOTTOM:
            set_top(place_of(max_top()));
            refresh();
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            // Read through GetScrollInfo because the message carries only 16 bits of it; place_of
            // and set_top turn the text position into its row's start.
            GetScrollInfo(hwnd_, SB_VERT, &info);
            set_top(place_of(static_cast<std::size_t>(std::max(0, info.nTrackPos))));
            refresh();
            break;
        }
        default:
            break;
    }
}

// Every change ends here: the scroll bar first, then a full repaint, then the caret, whose place
// depends on top_.
void LargeTextView::refresh() {
    update_scroll_bar();
    InvalidateRect(hwnd_, nullptr, FALSE);
    update_caret();
}

// --- Caret and selection -------------------------------------------------------------------

std::size_t LargeTextView::next_position(std::size_t pos) const {
    // The end stays the end; a line end is passed whole, CR LF as one.
    if (pos >= text_.size()) return text_.size();
    if (is_line_end(text_[pos])) return after_line_end(text_, pos);
    // character_start(pos + 1) == pos means pos + 1 lies inside a surrogate pair, so both units
    // are passed.
    return character_start(text_, pos + 1) == pos ? pos + 2 : pos + 1;  // a pair as one
}

std::size_t LargeTextView::previous_position(std::size_t pos) const {
    // Back one unit, then to the start of its character, over a pair or a CR LF.
    return pos == 0 ? 0 : character_start(text_, pos - 1);
}

// Ctrl+Right: past the word and the spaces after it; a line end is a stop of its own.
std::size_t LargeTextView::word_end(std::size_t pos) const {
    // Words end before a line end, so the next press passes it alone.
    if (pos < text_.size() && is_line_end(text_[pos])) return next_position(pos);
    while (pos < text_.size() && !is_space(text_[pos]) && !is_line_end(text_[pos])) ++pos;
    while (pos < text_.size() && is_space(text_[pos])) ++pos;
    return character_start(text_, pos);
}

// Ctrl+Left: back over spaces to the start of the word before them.
std::size_t LargeTextView::word_start(std::size_t pos) const {
    // A line end just before pos is passed alone.
    if (pos > 0 && is_line_end(text_[pos - 1])) return previous_position(pos);
    while (pos > 0 && is_space(text_[pos - 1])) --pos;
    while (pos > 0 && !is_space(text_[pos - 1]) && !is_line_end(text_[pos - 1])) --pos;
    return character_start(text_, pos);
}

// Any move by position forgets the remembered x; move_vertically sets it again after the call.
void LargeTextView::move_caret(std::size_t pos, bool keep_anchor, bool at_row_end) {
    caret_ = pos;
    if (!keep_anchor) anchor_ = pos;
    caret_at_row_end_ = at_row_end;
    sticky_x_.reset();
    ensure_caret_visible();
    refresh();
}

void LargeTextView::move_vertically(int rows, bool keep_anchor) {
    Place place = caret_place();
    // The x remembered from the last Up or Down, so passing through short rows comes back to the
    // same x on long ones.
    const int x = sticky_x_ ? *sticky_x_ : x_of(place, caret_);
    steps(place, rows);
    bool at_end = false;
    const std::size_t pos = position_on_row(place, x, &at_end);
    move_caret(pos, keep_anchor, at_end);
    sticky_x_ = x;
}

std::wstring_view LargeTextView::selected_text() const {
    // A view into the text, valid until the text changes.
    return std::wstring_view(text_).substr(selection_start(), selection_end() - selection_start());
}

void LargeTextView::make_caret() {
    // One device pixel wide at the window's DPI, at least 1, and a row high.
    CreateCaret(hwnd_, nullptr, std::max(1, device_pixels(1, window_dpi(hwnd_))), row_height_);
    update_caret();
    ShowCaret(hwnd_);
}

void LargeTextView::update_caret() {
    if (GetFocus() != hwnd_) return;
    const Place place = caret_place();
    // nullopt when the caret's row is off screen.
    const std::optional<int> row = screen_row_of(place);
    // Off screen the caret goes out of sight rather than away.
    const POINT at = row ? POINT{margin_ + x_of(place, caret_), *row * row_height_}
                         : POINT{-row_height_, -row_height_};
    SetCaretPos(at.x, at.y);
    // An input method shows what is being composed at the caret, as in the EDIT control.
    if (HIMC context = ImmGetContext(hwnd_)) {
        COMPOSITIONFORM form{};
        form.dwStyle = CFS_POINT;
        form.ptCurrentPos = at;
        ImmSetCompositionWindow(context, &form);
        ImmReleaseContext(hwnd_, context);
    }
}

// --- Editing -------------------------------------------------------------------------------

void LargeTextView::replace_selection(std::wstring_view with) {
    const std::size_t start = selection_start();
    // With no selection this inserts at the caret; with an empty with it deletes. Caret and anchor
    // go after what was put in.
    text_.replace(start, selection_end() - start, with);
    caret_ = anchor_ = start + with.size();
    caret_at_row_end_ = false;
    sticky_x_.reset();
    // Layouts of the old text are void; the top is clamped to the new length, which may now lie
    // below it.
    forget_layouts();
    set_top(place_of(std::min(top_, text_.size())));
    ensure_caret_visible();
    refresh();
}

void LargeTextView::copy_selection() const {
    // An empty selection leaves the clipboard as it was.
    if (has_selection()) write_clipboard_wide_text(hwnd_, std::wstring(selected_text()));
}

void LargeTextView::cut_selection() {
    if (!has_selection()) return;
    copy_selection();
    replace_selection(L"");
}

void LargeTextView::paste() {
    // When the clipboard gives no text, the text stays as it is.
    if (const std::optional<std::wstring> pasted = read_clipboard_wide_text(hwnd_))
        replace_selection(*pasted);
}

// The keys that move, select and edit; false for the others.
bool LargeTextView::key_down(UINT key) {
    const bool ctrl = key_held(VK_CONTROL);
    const bool shift = key_held(VK_SHIFT);
    switch (key) {
        case VK_LEFT:
            // With a selection and no Shift, the caret goes to its edge and no further.
            if (has_selection() && !shift)
                move_caret(selection_start(), false);
            else
                move_caret(ctrl ? word_start(caret_) : previous_position(caret_), shift);
            return true;
        case VK_RIGHT:
            if (has_selection() && !shift)
                move_caret(selection_end(), false);
            else
                move_caret(ctrl ? word_end(caret_) : next_position(caret_), shift);
            return true;
        case VK_UP:
            move_vertically(-1, shift);
            return true;
        case VK_DOWN:
            move_vertically(1, shift);
            return true;
        case VK_PRIOR:
            move_vertically(-std::max(1, visible_rows() - 1), shift);
            return true;
        case VK_NEXT:
            move_vertically(std::max(1, visible_rows() - 1), shift);
            return true;
        case VK_HOME:
            // Home goes to the start of the screen row, Ctrl+Home to the text's start.
            move_caret(ctrl ? 0 : row_start(caret_place()), shift);
            return true;
        case VK_END:
            if (ctrl) {
                move_caret(text_.size(), shift);
            } else {
                const Place place = caret_place();
                // The end of a wrapped row keeps the caret on that row rather than the next row's
                // start.
                move_caret(row_end(place), shift, wraps_after(place));
            }
            return true;
        case VK_DELETE:
            if (shift) {
                cut_selection();
            } else {
                // Nothing selected: the next character, a pair or a CR LF as one, becomes the
                // selection and goes.
                if (!has_selection()) caret_ = next_position(caret_);
                replace_selection(L"");
            }
            return true;
        case VK_INSERT:
            if (ctrl) copy_selection();
            if (shift && !ctrl) paste();
            // Ctrl+Insert copies, Shift+Insert pastes, Ctrl+Shift+Insert only copies.
            return ctrl || shift;
        // Letter keys' virtual codes are their capital ASCII codes.
        case 'A':
            if (!ctrl) return false;
            select(0, text_.size());
            return true;
        case 'C':
            if (ctrl) copy_selection();
            return ctrl;
        case 'X':
            if (ctrl) cut_selection();
            return ctrl;
        case 'V':
            if (ctrl) paste();
            return ctrl;
        default:
            return false;
    }
}

void LargeTextView::typed(wchar_t c) {
    constexpr wchar_t kBackspace = 0x08;
    constexpr wchar_t kDeleteCharacter = 0x7F;  // Ctrl+Backspace
    if (c == kBackspace) {
        // Nothing selected: the character before the caret becomes the selection and goes.
        if (!has_selection()) anchor_ = previous_position(caret_);
        replace_selection(L"");
    } else if (c == L'\r') {
        // Enter puts in CR LF.
        replace_selection(L"\r\n");
    } else if (c == L'\t' || (c >= 0x20 && c != kDeleteCharacter)) {
        replace_selection(std::wstring_view(&c, 1));
    }
    // Other control characters come with Ctrl and a letter, which key_down has handled.
}

void LargeTextView::show_context_menu(LPARAM at) {
    SetFocus(hwnd_);
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) {  // from the keyboard: at the caret
        GetCaretPos(&point);
        // Below the caret's row, so the menu leaves it in sight.
        point.y += row_height_;
        ClientToScreen(hwnd_, &point);
    }
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const MenuItem& item : kContextMenu) {
        bool enabled = false;
        switch (item.command) {
            case WM_CUT:
            case WM_COPY:
            case WM_CLEAR:
                enabled = has_selection();
                break;
            case WM_PASTE:
                enabled = IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
                break;
            case EM_SETSEL:
                // Offered unless everything is selected already; an empty text never offers it.
                enabled = selection_end() - selection_start() < text_.size();
                break;
            default:  // no undo
                break;
        }
        if (item.command == 0)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), item.command, item.caption);
    }
    // TPM_RETURNCMD returns the chosen command instead of posting it; 0 when nothing was chosen.
    const UINT command = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, 0, hwnd_, nullptr));
    DestroyMenu(menu);
    // The menu's loop runs other messages; a view destroyed meanwhile does nothing more.
    if (destroyed_) return;
    // Select all is done directly: EM_SETSEL sent with 0 and 0 would select nothing.
    if (command == EM_SETSEL)
        select(0, text_.size());
    else if (command != 0)
        SendMessageW(hwnd_, command, 0, 0);
}

// --- Drawing -------------------------------------------------------------------------------

void LargeTextView::set_font(HFONT font) {
    // Only the handle is kept; the view never deletes the font.
    font_ = font;
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old_font = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old_font);
    ReleaseDC(hwnd_, dc);
    // Rows are the font's full height, at least 1.
    row_height_ = std::max(1, static_cast<int>(metrics.tmHeight));
    // The margin scales with the DPI: 2 layout pixels are 3 at 144 DPI.
    margin_ = device_pixels(kMarginLayoutPixels, window_dpi(hwnd_));
    forget_layouts();
    if (GetFocus() == hwnd_) {  // a caret of the new height
        DestroyCaret();
        make_caret();
    }
    // Other widths and heights change every wrap, so the top moves onto a row start of the new
    // layout.
    set_top(place_of(top_));
    update_scroll_bar();
}

// Into a bitmap first, then onto the screen at once: no flicker while scrolling.
void LargeTextView::paint() {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(hwnd_, &paint);
    RECT client{};
    GetClientRect(hwnd_, &client);
    HDC dc = CreateCompatibleDC(screen);
    // At least 1 by 1 even when the client area is empty.
    HBITMAP bitmap =
        CreateCompatibleBitmap(screen, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old_font = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    // Text drawn transparent keeps the selection's fill under it.
    SetBkMode(dc, TRANSPARENT);
    Place place = place_of(top_);
    // Rows from top_ until the area is full or the text ends; a row cut off by the bottom is still
    // drawn and clipped.
    for (int y = 0; y < client.bottom; y += row_height_) {
        draw_row(dc, place, y);
        if (!step_down(place)) break;
    }
    BitBlt(screen, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EndPaint(hwnd_, &paint);
}

void LargeTextView::draw_row(HDC dc, const Place& place, int y) const {
    const auto layout = layout_of(place.block);
    const std::size_t start = row_start(place);
    const std::size_t end = row_end(place);
    // An empty row, as of an empty line, has nothing to draw.
    if (start == end) return;
    const std::size_t block_start = place.block.start;
    auto end_before = [&](std::size_t pos) {
        return pos > block_start ? layout->ends[pos - block_start - 1] : 0;
    };
    const int base = end_before(start);
    const std::wstring drawn =
        drawn_characters(std::wstring_view(text_).substr(start, end - start));
    std::vector<int> advances(drawn.size());
    for (std::size_t pos = start; pos < end; ++pos)
        advances[pos - start] = layout->ends[pos - block_start] - end_before(pos);
    // The row in up to three runs: before, inside and after the selection (shown only while the
    // view has the focus, as the EDIT control shows it).
    const bool selection_shown = has_selection() && GetFocus() == hwnd_;
    const std::size_t selected_from =
        selection_shown ? std::clamp(selection_start(), start, end) : end;
    const std::size_t selected_to = selection_shown ? std::clamp(selection_end(), start, end) : end;
    auto draw_run = [&](std::size_t from, std::size_t to, bool selected) {
        if (from >= to) return;
        // Each run starts at its measured x, so the three runs join without a gap.
        const int left = margin_ + end_before(from) - base;
        if (selected) {
            const RECT area{left, y, margin_ + end_before(to) - base, y + row_height_};
            FillRect(dc, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ExtTextOutW(dc, left, y, 0, nullptr, drawn.data() + (from - start),
                    static_cast<UINT>(to - from), advances.data() + (from - start));
    };
    draw_run(start, selected_from, false);
    draw_run(selected_from, selected_to, true);
    draw_run(selected_to, end, false);
}

}  // namespace zurvane::win32

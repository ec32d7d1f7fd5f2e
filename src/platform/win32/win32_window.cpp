/*
 * Realises a WindowDefinition as a Win32 top-level window whose controls are child windows of a
 * page window, and turns their messages into calls on the core's WindowEvents. register_classes
 * must have run before create, which makes the window (window_procedure ties the HWND to this
 * object through GWLP_USERDATA at WM_NCCREATE), then the page, the fonts and each control in
 * definition order. The page forwards button and colour messages to handle_message. controls_
 * holds the part shown for each index, and a multi-line edit box swaps between its EDIT control
 * and a large-text view as is_large_text decides. At WM_NCDESTROY, destroyed() frees the fonts,
 * clears every handle and tells the core of the close once, unless the destructor or a failed
 * create took the window down.
 */
#include "platform/win32/win32_window.h"

// commctrl.h after windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>

#include "platform/win32/large_text_shape.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_control_styles.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fatal.h"
#include "platform/win32/win32_large_text_view.h"
#include "platform/win32/win32_resources.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window_system.h"
#include "ui/window/keyboard_rules.h"

namespace zurvane::win32 {

namespace {

// Registered by register_classes: the top-level window's class and the class of the page that
// parents the controls.
constexpr const wchar_t* kWindowClass = L"ZurvaneWindow";
constexpr const wchar_t* kPageClass = L"ZurvanePage";
// Child window ids and timer ids: this plus the control's index in the definition.
constexpr UINT_PTR kFirstControlId = 100;
// An edit box takes as much text as the system allows.
constexpr LPARAM kMaximumEditText = 0x7FFFFFFE;

// The answer to WM_CTLCOLORSTATIC and WM_CTLCOLORBTN: black text on the button-face colour. The
// brush comes from GetSysColorBrush, a system brush that nobody deletes.
LRESULT button_face_colours(HDC dc) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// Asks for the length first and allocates one more for the terminating null GetWindowTextW writes,
// then shrinks to the count actually copied. An empty text gives a one-character buffer and a
// result of size 0.
std::wstring window_text(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A class that is already registered counts as success, so a second register_classes call in the
// same process also returns true.
bool register_class(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HICON icon,
                    HICON small_icon, HBRUSH background) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = icon;
    window_class.hIconSm = small_icon;
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.hbrBackground = background;
    window_class.lpszClassName = name;
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The icon resource at the size the system metrics give. LoadImageW yields null when the resource
// is absent, and the class then has no icon of its own.
HICON load_icon(HINSTANCE instance, int width_metric, int height_metric) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ZURVANE_ICON_ID), IMAGE_ICON,
                                         GetSystemMetrics(width_metric),
                                         GetSystemMetrics(height_metric), LR_DEFAULTCOLOR));
}

}  // namespace

// The system hears of the window before create makes any HWND; window_gone in the destructor is
// its counterpart.
Win32Window::Win32Window(Win32WindowSystem& system, const WindowDefinition& definition,
                         WindowEvents& events)
    : system_(system), definition_(definition), events_(events) {
    system_.window_made(*this);
}

Win32Window::~Win32Window() {
    // Taken down by the core, which has heard of the close already or needs to hear no more.
    reports_closed_ = false;
    // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so destroyed() runs here
    // with reports_closed_ already false. A window closed earlier has a null hwnd_, and only
    // window_gone runs.
    if (hwnd_) DestroyWindow(hwnd_);
    system_.window_gone(*this);
}

bool Win32Window::register_classes(HINSTANCE instance) {
    // The program carries its icon as a resource; a test program without it gets the default.
    HICON icon = load_icon(instance, SM_CXICON, SM_CYICON);
    HICON small_icon = load_icon(instance, SM_CXSMICON, SM_CYSMICON);
    // By Win32 convention, a class background may be a system colour index plus one in place of a
    // brush handle.
    auto button_face = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    // Stops at the first class that fails, because of &&; the classes registered before it stay
    // registered.
    return register_class(instance, kWindowClass, window_procedure, icon, small_icon,
                          button_face) &&
           register_class(instance, label_class_name, label_procedure, nullptr, nullptr, nullptr) &&
           register_class(instance, canvas_class_name, canvas_procedure, nullptr, nullptr,
                          nullptr) &&
           register_class(instance, kPageClass, page_procedure, nullptr, nullptr, button_face) &&
           LargeTextView::register_class(instance);
}

bool Win32Window::create(HINSTANCE instance) {
    const WindowProperties& properties = definition_.properties;
    const ControlStyle style = window_style(properties);
    // Sized to the definition, all null, before anything exists, so that index lookups work while
    // controls are being made and after a failed create.
    controls_.assign(definition_.controls.size(), nullptr);
    edit_box_parts_.assign(definition_.controls.size(), {});
    outer_height_ = properties.outer_height;
    // Centred on the primary screen in its physical pixels, for the defined outer size at its
    // DPI; CreateWindowEx takes the outer size itself.
    dpi_ = primary_screen_dpi();
    const RECT screen = primary_screen();
    const int width = device_pixels(properties.outer_width, dpi_);
    const int height = device_pixels(properties.outer_height, dpi_);
    // Centring: on a screen from 0 to 1920 with a window 800 wide, left = 0 + (1920 - 800) / 2 =
    // 560. A window wider than the screen gets a left edge before the screen's.
    const int left = screen.left + (screen.right - screen.left - width) / 2;
    const int top = screen.top + (screen.bottom - screen.top - height) / 2;
    const std::wstring caption = wide_from_text(properties.caption);
    // this goes in as lpCreateParams; window_procedure stores it and sets hwnd_ at WM_NCCREATE, so
    // hwnd_ is already valid when the call returns and the DPI check below can use it.
    if (!CreateWindowExW(style.ex_style, kWindowClass, caption.c_str(), style.style, left, top,
                         width, height, nullptr, nullptr, instance, this)) {
        return false;
    }
    // A window that came up at another DPI after all takes its size for that one.
    if (const UINT dpi = window_dpi(hwnd_); dpi != dpi_) {
        dpi_ = dpi;
        SetWindowPos(hwnd_, nullptr, 0, 0, device_pixels(properties.outer_width, dpi_),
                     device_pixels(outer_height_, dpi_),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The controls' parent: the client area down to where the layout's ends (fit_page).
    page_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                            hwnd_, nullptr, instance, nullptr);
    if (!page_) {
        DestroyWindow(hwnd_);
        return false;
    }
    // owner_of_control finds the window through the page's user data, because the page is every
    // control's parent.
    SetWindowLongPtrW(page_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The page is sized and the fonts made before the controls, since create_control asks font_of
    // for each control's font.
    fit_page();
    make_fonts();
    for (ControlIndex i = 0; i < definition_.controls.size(); ++i) {
        if (!create_control(instance, i)) {
            // Destroying the window also runs destroyed() for cleanup. reports_closed_ is still
            // false, so the core is not told of a close for a window that never came into being.
            DestroyWindow(hwnd_);
            return false;
        }
    }
    // From here on, a destruction that the destructor did not start reports the close to the core.
    reports_closed_ = true;
    return true;
}

bool Win32Window::create_control(HINSTANCE instance, ControlIndex index) {
    const ControlSpec& control = definition_.controls[index];
    const UINT_PTR control_id = kFirstControlId + index;
    // Timers have no child window, so controls_ keeps null at their index. An interval of zero or
    // less makes no timer and still succeeds.
    if (control.kind == ControlKind::timer) {
        return control.interval_ms <= 0 ||
               SetTimer(hwnd_, control_id, static_cast<UINT>(control.interval_ms), nullptr) != 0;
    }
    // Only the earliest radio button in the definition gets true. With radio buttons at indexes 2
    // and 5, index 2 finds none before it, and index 5 finds index 2.
    bool first_radio_button = control.kind == ControlKind::radio_button;
    for (ControlIndex i = 0; i < index && first_radio_button; ++i)
        if (is_kind(i, ControlKind::radio_button)) first_radio_button = false;

    const ControlStyle style = control_style(control, first_radio_button);
    const std::wstring text = wide_from_text(control.text);
    const RECT box = device_rect(control.box, dpi_);
    // Child of the page, with id kFirstControlId + index, which owner_of_control and WM_TIMER turn
    // back into the index.
    HWND handle = CreateWindowExW(style.ex_style, style.class_name, text.c_str(), style.style,
                                  box.left, box.top, box.right - box.left, box.bottom - box.top,
                                  page_, reinterpret_cast<HMENU>(control_id), instance, nullptr);
    if (!handle) return false;
    controls_[index] = handle;

    // FALSE: no redraw, since the window is not shown yet.
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(index)), FALSE);
    if (control.kind == ControlKind::edit_box)
        SendMessageW(handle, EM_SETLIMITTEXT, kMaximumEditText, 0);
    const bool checkable =
        control.kind == ControlKind::radio_button || control.kind == ControlKind::check_box;
    if (checkable && control.checked) SendMessageW(handle, BM_SETCHECK, BST_CHECKED, 0);
    // A multi-line edit box also needs its large view, and if that fails, the whole create fails.
    if (control.kind == ControlKind::edit_box && control.multi_line)
        return create_large_view(instance, index);
    return true;
}

// The edit box's large view, hidden in the same place, and the EDIT control's pastes watched.
bool Win32Window::create_large_view(HINSTANCE instance, ControlIndex index) {
    // The view copies the EDIT control's extended style and its WS_TABSTOP and WS_GROUP bits, so
    // keyboard navigation treats both parts alike. It lacks WS_VISIBLE and so starts hidden. It
    // has the same id, so owner_of_control maps either part to the index.
    HWND edit = controls_[index];
    const auto edit_style = static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE));
    const DWORD style = WS_CHILD | WS_VSCROLL | (edit_style & (WS_TABSTOP | WS_GROUP));
    const RECT box = device_rect(definition_.controls[index].box, dpi_);
    HWND large = CreateWindowExW(
        static_cast<DWORD>(GetWindowLongW(edit, GWL_EXSTYLE)), large_text_view_class_name, L"",
        style, box.left, box.top, box.right - box.left, box.bottom - box.top, page_,
        reinterpret_cast<HMENU>(kFirstControlId + index), instance, nullptr);
    if (!large) return false;
    SendMessageW(large, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(index)), FALSE);
    edit_box_parts_[index] = {edit, large};
    // The subclass id is the control index and its reference data this, and edit_box_procedure
    // receives both back.
    SetWindowSubclass(edit, edit_box_procedure, index, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

// The default GUI font and the controls' own fonts, at the window's DPI. A font that cannot be
// made leaves the control with the stock default GUI font (font_of).
void Win32Window::make_fonts() {
    // Overwrites default_font_ and own_fonts_ without deleting the old handles; a caller replacing
    // them, as lay_out_for_dpi does, must keep and delete the old set itself.
    default_font_ = make_default_gui_font(dpi_);
    own_fonts_.assign(definition_.controls.size(), nullptr);
    for (ControlIndex i = 0; i < definition_.controls.size(); ++i) {
        const int height = definition_.controls[i].font_height;
        // A font_height of zero or less leaves null, and font_of then falls back to the default
        // GUI font.
        if (height > 0) own_fonts_[i] = make_font_of_height(height, dpi_);
    }
}

// Static and given the handles explicitly, so lay_out_for_dpi can delete the old set after
// make_fonts has replaced the members.
void Win32Window::delete_fonts(HFONT default_font, const std::vector<HFONT>& own_fonts) {
    for (HFONT font : own_fonts)
        if (font) DeleteObject(font);
    if (default_font) DeleteObject(default_font);
}

void Win32Window::lay_out_for_dpi(UINT dpi) {
    dpi_ = dpi;
    // The pen's device position was worked out at the old DPI, so writing cannot continue from it.
    pen_.reset();
    // The controls take the new fonts before the old ones go.
    const HFONT old_default_font = default_font_;
    const std::vector<HFONT> old_own_fonts = own_fonts_;
    make_fonts();
    for (ControlIndex i = 0; i < controls_.size(); ++i) {
        // An edit box's hidden part too.
        const EditBoxParts& parts = edit_box_parts_[i];
        // For a multi-line edit box, the part not shown. For any other control, both parts are
        // null, so hidden_part is null and is skipped.
        HWND hidden_part = controls_[i] == parts.edit ? parts.large : parts.edit;
        for (HWND part : {controls_[i], hidden_part}) {
            if (!part) continue;
            const RECT box = device_rect(definition_.controls[i].box, dpi_);
            SetWindowPos(part, nullptr, box.left, box.top, box.right - box.left,
                         box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
            // TRUE redraws the part with its new font at once.
            SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(i)), TRUE);
        }
    }
    delete_fonts(old_default_font, old_own_fonts);
}

// --- Controls ------------------------------------------------------------------------------------

bool Win32Window::is_kind(ControlIndex control, ControlKind kind) const {
    // Bounds-checked, so an index from a message, such as a timer id, that lies past the
    // definition simply gives false.
    return control < definition_.controls.size() && definition_.controls[control].kind == kind;
}

HWND Win32Window::control_handle(ControlIndex control) const {
    // Null for timers, for an index out of range, and after destroyed() has cleared controls_.
    return control < controls_.size() ? controls_[control] : nullptr;
}

std::optional<ControlIndex> Win32Window::control_index(HWND control) const {
    if (!control) return std::nullopt;
    // Linear search over the parts shown; a hidden edit box part is never found.
    for (ControlIndex i = 0; i < controls_.size(); ++i)
        if (controls_[i] == control) return i;
    return std::nullopt;
}

// The control's own font first, then the default GUI font at the window's DPI, then the stock font
// if neither could be made.
HFONT Win32Window::font_of(ControlIndex index) const {
    if (index < own_fonts_.size() && own_fonts_[index]) return own_fonts_[index];
    if (default_font_) return default_font_;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

Text Win32Window::text(ControlIndex control) const {
    HWND handle = control_handle(control);
    // A non-null handle means the index is within controls_, which has the same length as
    // edit_box_parts_. When the shown part is the large view, its text is read instead of the
    // window text.
    if (handle && handle == edit_box_parts_[control].large)
        return text_from_wide(LargeTextView::of(handle)->text());
    return handle ? text_from_wide(window_text(handle)) : Text();
}

void Win32Window::set_text(ControlIndex control, std::string_view text) {
    HWND handle = control_handle(control);
    if (!handle) return;
    // A multi-line edit box goes through set_edit_box_text, which chooses which part holds the
    // text.
    if (edit_box_parts_[control].large) {
        set_edit_box_text(control, text);
        return;
    }
    SetWindowTextW(handle, wide_from_text(text).c_str());
    if (is_kind(control, ControlKind::edit_box)) {
        // The caret goes to the start and is scrolled into view, so the beginning of the new text
        // shows.
        SendMessageW(handle, EM_SETSEL, 0, 0);
        SendMessageW(handle, EM_SCROLLCARET, 0, 0);
    }
}

void Win32Window::set_edit_box_text(ControlIndex index, std::string_view text) {
    const EditBoxParts& parts = edit_box_parts_[index];
    LargeTextView& large = *LargeTextView::of(parts.large);
    std::wstring wide = wide_from_text(text);
    // Only one part ever holds the text: the part not chosen is emptied, so switching parts later
    // shows no stale text.
    if (is_large_text(wide)) {
        large.set_text(std::move(wide));
        SetWindowTextW(parts.edit, L"");
        show_part(index, parts.large);
    } else {
        SetWindowTextW(parts.edit, wide.c_str());
        SendMessageW(parts.edit, EM_SETSEL, 0, 0);
        SendMessageW(parts.edit, EM_SCROLLCARET, 0, 0);
        large.set_text({});
        show_part(index, parts.edit);
    }
}

// Nothing happens when the part is already shown. The new part is shown without activation, and
// only if the definition marks the control shown.
void Win32Window::show_part(ControlIndex index, HWND part) {
    HWND shown = controls_[index];
    if (part == shown) return;
    controls_[index] = part;
    if (definition_.controls[index].shown) ShowWindow(part, SW_SHOWNA);
    // Focus, and the focus saved for reactivation, move to the new part before the old part is
    // hidden.
    if (GetFocus() == shown) SetFocus(part);
    if (focus_on_activation_ == shown) focus_on_activation_ = part;
    ShowWindow(shown, SW_HIDE);
}

bool Win32Window::paste_into_large_view(ControlIndex index) {
    const EditBoxParts& parts = edit_box_parts_[index];
    // No text on the clipboard gives false, and the EDIT control's own paste then runs.
    const std::optional<std::wstring> pasted = read_clipboard_wide_text(parts.edit);
    if (!pasted) return false;
    std::wstring text = window_text(parts.edit);
    DWORD start = 0, end = 0;
    SendMessageW(parts.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // Builds the text as the EDIT control would after the paste, with the selection replaced. The
    // clamps keep the range inside the text: a start past the end becomes the end, and an end
    // before the start selects nothing.
    const std::size_t from = std::min<std::size_t>(start, text.size());
    const std::size_t to = std::clamp<std::size_t>(end, from, text.size());
    // Example: "abcdef" with selection 2 to 4 and "XYZ" pasted gives "abXYZef", with the caret at
    // 2 + 3 = 5, just after the pasted text.
    text.replace(from, to - from, *pasted);
    // A result small enough for the EDIT control is left to the EDIT control's own paste.
    if (!is_large_text(text)) return false;
    LargeTextView& large = *LargeTextView::of(parts.large);
    large.set_text(std::move(text));
    large.select(from + pasted->size(), from + pasted->size());
    SetWindowTextW(parts.edit, L"");
    show_part(index, parts.large);
    return true;
}

// Every way of pasting into the EDIT control comes here as WM_PASTE (Shift+Insert, which it
// would handle by itself, is made one).
LRESULT CALLBACK Win32Window::edit_box_procedure(HWND edit, UINT message, WPARAM wparam,
                                                 LPARAM lparam, UINT_PTR index, DWORD_PTR window) {
    auto* self = reinterpret_cast<Win32Window*>(window);
    switch (message) {
        case WM_KEYDOWN:
            // Shift+Insert without Ctrl (a negative GetKeyState means the key is down) becomes
            // WM_PASTE, so it reaches the check below.
            if (wparam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
                SendMessageW(edit, WM_PASTE, 0, 0);
                return 0;
            }
            break;
        case WM_PASTE:
            // When the large view took the paste, the EDIT control must not paste as well. On
            // false, DefSubclassProc does the ordinary paste.
            if (fatal_on_exception([&] { return self->paste_into_large_view(index); })) return 0;
            break;
        case WM_NCDESTROY:
            // Removed with the same id, the index, that SetWindowSubclass was given.
            RemoveWindowSubclass(edit, edit_box_procedure, index);
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wparam, lparam);
}

bool Win32Window::is_checked(ControlIndex control) const {
    HWND handle = control_handle(control);
    // A closed window or a timer has no handle and reads as unchecked.
    return handle && SendMessageW(handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Every radio button in the window is treated as one group: the given one is checked and each
// other one unchecked. An index that is not a radio button unchecks them all.
void Win32Window::check(ControlIndex radio_button) {
    for (ControlIndex i = 0; i < controls_.size(); ++i) {
        if (is_kind(i, ControlKind::radio_button) && controls_[i])
            SendMessageW(controls_[i], BM_SETCHECK, i == radio_button ? BST_CHECKED : BST_UNCHECKED,
                         0);
    }
}

void Win32Window::focus(ControlIndex control) {
    HWND handle = control_handle(control);
    if (!handle) return;
    // A window that is not active yet gets the focus there when it is activated; SetFocus now
    // would activate it before it is shown.
    focus_on_activation_ = handle;
    // With the window active, the focus moves now; otherwise only focus_on_activation_ is set, and
    // WM_ACTIVATE applies it.
    if (GetActiveWindow() == hwnd_) set_focus_keeping_checks(handle);
}

// Records each radio button's check state, moves the focus, then sets back only those whose state
// changed.
void Win32Window::set_focus_keeping_checks(HWND control) {
    // Windows checks an automatic radio button that gets the focus other than by a click;
    // moving the focus must not change the setting, so the checks are put back.
    std::vector<std::pair<HWND, LRESULT>> checks;
    for (ControlIndex i = 0; i < controls_.size(); ++i) {
        if (is_kind(i, ControlKind::radio_button) && controls_[i])
            checks.emplace_back(controls_[i], SendMessageW(controls_[i], BM_GETCHECK, 0, 0));
    }
    SetFocus(control);
    for (const auto& [radio, state] : checks) {
        if (SendMessageW(radio, BM_GETCHECK, 0, 0) != state)
            SendMessageW(radio, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    }
}

void Win32Window::set_outer_height(int height) {
    if (!hwnd_) return;
    // Kept in layout pixels, so fit_page and WM_GETDPISCALEDSIZE use the new height at any DPI.
    // The current outer width is kept. The resize sends WM_SIZE, which refits the page.
    outer_height_ = height;
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, device_pixels(height, dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::fill_canvas(ControlIndex canvas) {
    HWND handle = control_handle(canvas);
    if (!handle) return;
    // After the clear, the next writing starts from its own x rather than continuing a pen.
    pen_.reset();
    HDC dc = GetDC(handle);
    RECT area{};
    GetClientRect(handle, &area);
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(handle, dc);
}

// Returns the width written in layout pixels, and 0 for empty text or a canvas without a handle.
int Win32Window::draw_on_canvas(ControlIndex canvas, int x, int y, Colour colour,
                                std::string_view text) {
    HWND handle = control_handle(canvas);
    if (!handle || text.empty()) return 0;
    const std::wstring wide = wide_from_text(text);
    const int length = static_cast<int>(wide.size());
    // Writing that starts exactly where the last one on this canvas ended, same x and y, begins at
    // the stored device pixel. A run that ended at device pixel 46 goes on at 46, whatever
    // device_pixels of the layout end would give.
    const bool goes_on = pen_ && pen_->canvas == canvas && pen_->x == x && pen_->y == y;
    const int device_x = goes_on ? pen_->device_x : device_pixels(x, dpi_);
    // Straight onto the screen: the canvas keeps no image of what it shows.
    HDC dc = GetDC(handle);
    HGDIOBJ old_font = SelectObject(dc, font_of(canvas));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(colour));
    TextOutW(dc, device_x, device_pixels(y, dpi_), wide.data(), length);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.data(), length, &extent);
    SelectObject(dc, old_font);
    ReleaseDC(handle, dc);
    const int device_end = device_x + extent.cx;
    // max keeps the returned width from going negative when converting back to layout pixels
    // rounds below x.
    const int end = std::max(x, layout_pixels(device_end, dpi_));
    pen_ = CanvasPen{canvas, end, y, device_end};
    return end - x;
}

// The page shows what the client area at 100 % shows, scaled. Where the frame at this DPI is
// thinner than the frame at 100 % scaled (Wine scales the title bar but not the borders), the
// client area is taller than that: the page ends where the layout's client area ends, so that
// the settings row stays out of sight while the main window is collapsed.
void Win32Window::fit_page() {
    // Example: an outer height of 400 and a layout frame of 39 give a layout client height of 361.
    // When the real client area at 96 DPI is 365, the page is 361 high. A negative result becomes
    // 0.
    if (!page_) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    const ControlStyle style = window_style(definition_.properties);
    const int layout_client_height =
        outer_height_ - layout_frame_height(style.style, style.ex_style);
    const int height =
        std::min(static_cast<int>(client.bottom), device_pixels(layout_client_height, dpi_));
    SetWindowPos(page_, nullptr, 0, 0, client.right, std::max(0, height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- The window ----------------------------------------------------------------------------------

void Win32Window::show(WindowMode mode) {
    if (!hwnd_) return;
    // A modal window keeps the list of windows it disabled, so close() or destroyed() can enable
    // them again.
    if (mode == WindowMode::modal) disabled_while_open_ = system_.disable_other_windows(*this);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    // Paints at once rather than waiting for the message loop.
    UpdateWindow(hwnd_);
}

bool Win32Window::is_minimised() const {
    return hwnd_ && IsIconic(hwnd_);
}

void Win32Window::restore() {
    if (hwnd_) ShowWindow(hwnd_, SW_RESTORE);
}

void Win32Window::activate() {
    if (!hwnd_) return;
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
}

void Win32Window::close() {
    if (!hwnd_) return;
    // The windows a modal window disabled come back before it goes, so that the activation
    // returns to them.
    enable_disabled_windows();
    DestroyWindow(hwnd_);
}

// IsWindow skips windows destroyed in the meantime. The list is cleared, so the second call, which
// destroyed() makes after close(), does nothing.
void Win32Window::enable_disabled_windows() {
    for (HWND window : disabled_while_open_)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    disabled_while_open_.clear();
}

KeyOutcome Win32Window::key_down(int key_code, Modifiers modifiers) {
    // The focused control's index, or none when the focus is on no control of this window.
    return events_.key_down(control_index(GetFocus()), key_code, modifiers);
}

// As a dialog does: the focus leaves with the window and comes back with it, to the control that
// had it, else to the first control that takes it. False if there is none.
bool Win32Window::restore_focus() {
    // The saved handle can belong to a window destroyed since, so it is checked first.
    if (focus_on_activation_ && IsWindow(focus_on_activation_)) {
        set_focus_keeping_checks(focus_on_activation_);
        return true;
    }
    const std::optional<ControlIndex> first = next_focus(definition_, std::nullopt, true);
    // No control takes the focus, or the one chosen has no handle: false, and WM_ACTIVATE leaves
    // the focus to the default handling.
    if (!first || !controls_[*first]) return false;
    set_focus_keeping_checks(controls_[*first]);
    return true;
}

// Runs at WM_NCDESTROY, after the child windows are gone, so their handles are only cleared here.
// Clearing the user data makes later messages go straight to DefWindowProcW.
void Win32Window::destroyed() {
    enable_disabled_windows();  // also when destroyed other than by close()
    delete_fonts(default_font_, own_fonts_);
    default_font_ = nullptr;
    own_fonts_.clear();
    controls_.assign(controls_.size(), nullptr);
    edit_box_parts_.assign(edit_box_parts_.size(), {});
    page_ = nullptr;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    focus_on_activation_ = nullptr;
    if (reports_closed_) {
        // Cleared before the call, so the core hears of the close only once.
        reports_closed_ = false;
        events_.closed();
    }
}

LRESULT CALLBACK Win32Window::window_procedure(HWND hwnd, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
    // WM_NCCREATE is where the object from CreateWindowExW is tied to the HWND. Messages before
    // it, and after destroyed() clears the user data, find no object and get default handling.
    if (message == WM_NCCREATE) {
        auto* window =
            static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        window->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        scale_non_client_area(hwnd);
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window) return DefWindowProcW(hwnd, message, wparam, lparam);
    // The handler runs inside fatal_on_exception, which passes its result back to Windows.
    return fatal_on_exception([&] { return window->handle_message(message, wparam, lparam); });
}

LRESULT Win32Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // hwnd_ is copied first because close() and destroyed() null it while a message is being
    // handled.
    HWND self = hwnd_;
    switch (message) {
        case WM_COMMAND:
            // The control's handle arrives in lparam. Only push buttons report clicks; a click on
            // any other button is still answered with 0.
            if (HIWORD(wparam) == BN_CLICKED && lparam) {
                const auto index = control_index(reinterpret_cast<HWND>(lparam));
                if (index && is_kind(*index, ControlKind::push_button)) events_.clicked(*index);
                return 0;
            }
            break;
        case WM_TIMER: {
            // The difference is used only when wparam is at least kFirstControlId, and is_kind
            // rejects an index past the definition.
            const auto index = static_cast<ControlIndex>(wparam - kFirstControlId);
            if (wparam >= kFirstControlId && is_kind(index, ControlKind::timer))
                events_.tick(index);
            return 0;
        }
        case WM_HOTKEY:
            system_.hotkey_pressed(id(), static_cast<int>(wparam));
            break;               // then the ordinary handling, which ignores it
        case WM_CTLCOLORSTATIC:  // radio buttons and check boxes
        case WM_CTLCOLORBTN:
            return button_face_colours(reinterpret_cast<HDC>(wparam));
        case WM_ACTIVATE:
            // Going inactive saves the focused child window. Coming active, with the minimised
            // flag in HIWORD clear, restores that focus and returns 0, so the default handling
            // does not move it; if nothing takes the focus, the default handling runs.
            if (LOWORD(wparam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(self, focus)) focus_on_activation_ = focus;
            } else if (!HIWORD(wparam) && restore_focus()) {
                return 0;
            }
            break;
        case WM_SIZE:
            fit_page();
            break;
        case WM_GETDPISCALEDSIZE: {
            // Moving to a screen of another DPI: the outer size for that DPI, which the
            // rectangle of WM_DPICHANGED then has.
            auto* size = reinterpret_cast<SIZE*>(lparam);
            const auto dpi = static_cast<UINT>(wparam);
            size->cx = device_pixels(definition_.properties.outer_width, dpi);
            size->cy = device_pixels(outer_height_, dpi);
            return TRUE;
        }
        case WM_DPICHANGED: {
            // HIWORD holds the new DPI. The controls and fonts are remade first, then the window
            // takes the rectangle Windows suggests.
            lay_out_for_dpi(HIWORD(wparam));
            const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(self, nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_CLOSE:
            // Goes through close(), so a modal window's disabled windows come back before it is
            // destroyed.
            close();
            return 0;
        case WM_DESTROY:
            // Timers are killed while the window handle is still valid.
            for (ControlIndex i = 0; i < definition_.controls.size(); ++i)
                if (is_kind(i, ControlKind::timer)) KillTimer(self, kFirstControlId + i);
            break;
        case WM_NCDESTROY: {
            // Default handling first, then destroyed() lets go of the window; self stays usable
            // because destroyed() nulls hwnd_.
            const LRESULT result = DefWindowProcW(self, message, wparam, lparam);
            destroyed();
            return result;
        }
        default:
            break;
    }
    return DefWindowProcW(self, message, wparam, lparam);
}

// --- Labels and canvases ----------------------------------------------------------------------

Win32Window* Win32Window::owner_of_control(HWND control, ControlIndex* index) {
    auto* window =
        reinterpret_cast<Win32Window*>(GetWindowLongPtrW(GetParent(control), GWLP_USERDATA));
    if (!window) return nullptr;
    const auto id = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    if (id < kFirstControlId || id - kFirstControlId >= window->definition_.controls.size())
        return nullptr;
    *index = id - kFirstControlId;
    return window;
}

// The whole client area is filled, which is why WM_ERASEBKGND can skip erasing. The text is drawn
// with the flags label_draw_flags gives for the control's label_text, and the old font is put back
// before EndPaint.
void Win32Window::paint_label(HWND label, ControlIndex index) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(label, &paint);
    RECT area{};
    GetClientRect(label, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ old_font = SelectObject(dc, font_of(index));
    const std::wstring text = window_text(label);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              label_draw_flags(definition_.controls[index].label_text));
    SelectObject(dc, old_font);
    EndPaint(label, &paint);
}

LRESULT CALLBACK Win32Window::label_procedure(HWND label, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    ControlIndex index = 0;
    switch (message) {
        case WM_PAINT:
            if (Win32Window* window = owner_of_control(label, &index)) {
                window->paint_label(label, index);
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            return 1;  // the paint fills the background
        case WM_SETTEXT: {
            // Default handling stores the text, then the label is invalidated without erasing,
            // since the paint fills the background anyway.
            const LRESULT result = DefWindowProcW(label, message, wparam, lparam);
            InvalidateRect(label, nullptr, FALSE);
            return result;
        }
        case feedback_message: {
            // No window owns the label: the result is 0.
            Win32Window* window = owner_of_control(label, &index);
            if (!window) return 0;
            return fatal_on_exception([&] {
                return static_cast<LRESULT>(window->events_.feedback(
                    index, static_cast<int>(wparam), static_cast<int>(lparam)));
            });
        }
        default:
            break;
    }
    return DefWindowProcW(label, message, wparam, lparam);
}

// The page passes what its controls tell their parent on to the window.
LRESULT CALLBACK Win32Window::page_procedure(HWND page, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return SendMessageW(GetParent(page), message, wparam, lparam);
        default:
            return DefWindowProcW(page, message, wparam, lparam);
    }
}

// A canvas repaints only its background, so anything draw_on_canvas wrote there is gone after a
// repaint.
LRESULT CALLBACK Win32Window::canvas_procedure(HWND canvas, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            // Whatever the window system asks to repaint gets the background and nothing else.
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(canvas, &paint);
            FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
            EndPaint(canvas, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // The paint fills the area, so erasing is skipped.
            return 1;
        default:
            return DefWindowProcW(canvas, message, wparam, lparam);
    }
}

}  // namespace zurvane::win32

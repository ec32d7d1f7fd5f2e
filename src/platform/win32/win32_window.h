// One window of the tool on Win32: a top-level window realising a WindowDefinition, with its
// controls as child windows (EDIT, BUTTON and the tool's own label and canvas classes) of a page
// in its client area, and its timers; sizes, positions and fonts at the window's DPI. Its window
// procedures only translate: each user event goes to the window core's WindowEvents in portable
// terms. A multi-line edit box shows a text too big for the EDIT control in the tool's large-text
// view instead (win32_large_text_view.h), and a small text in the EDIT control again.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

#include "ui/window/native_window.h"
#include "ui/window/window_definition.h"

namespace zurvane::win32 {

class Win32WindowSystem;

// The feedback message of a label, from any sender: its two parameters are the feedback event's,
// its result the handler's.
inline constexpr UINT feedback_message = 0x8075;

class Win32Window final : public NativeWindow {
public:
    // definition is the window core's, which outlives this window.
    Win32Window(Win32WindowSystem& system, const WindowDefinition& definition,
                WindowEvents& events);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // The window procedures' classes; once per process.
    static bool register_classes(HINSTANCE instance);

    // Creates the window hidden, centred on the primary screen at that screen's DPI, with every
    // control and timer. False if the window or a control cannot be made (nothing is left over
    // then).
    bool create(HINSTANCE instance);

    // NativeWindow
    Text text(ControlIndex control) const override;
    void set_text(ControlIndex control, std::string_view text) override;
    bool is_checked(ControlIndex control) const override;
    void check(ControlIndex radio_button) override;
    void focus(ControlIndex control) override;
    void set_outer_height(int height) override;
    void fill_canvas(ControlIndex canvas) override;
    int draw_on_canvas(ControlIndex canvas, int x, int y, Colour colour,
                       std::string_view text) override;
    void show(WindowMode mode) override;
    bool is_minimised() const override;
    void restore() override;
    void activate() override;
    void close() override;

    WindowId id() const { return events_.id(); }
    const WindowDefinition& definition() const { return definition_; }
    // The top-level window; null once closed.
    HWND handle() const { return hwnd_; }
    // A control's child window; null for timers and once the window is closed.
    HWND control_handle(ControlIndex control) const;
    std::optional<ControlIndex> control_index(HWND control) const;
    // Closed by the core, the user or anyone else (or never made).
    bool is_closed() const { return hwnd_ == nullptr; }

    // A key going down while the window is active, with the focused control, to the core.
    KeyOutcome key_down(int key_code, Modifiers modifiers);

private:
    static LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK label_procedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK canvas_procedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK page_procedure(HWND, UINT, WPARAM, LPARAM);
    // The window a control's child window belongs to, and the control's index.
    static Win32Window* owner_of_control(HWND control, ControlIndex* index);

    static LRESULT CALLBACK edit_box_procedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR index,
                                               DWORD_PTR window);

    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    void paint_label(HWND label, ControlIndex index);
    bool create_control(HINSTANCE instance, ControlIndex index);
    bool create_large_view(HINSTANCE instance, ControlIndex index);
    void set_edit_box_text(ControlIndex index, std::string_view text);
    // Shows one part of a multi-line edit box in place of the other; the focus goes with it.
    void show_part(ControlIndex index, HWND part);
    // A paste into the EDIT control that would make its text too big for it goes to the large
    // view instead, with the caret after what was pasted. False: the EDIT control pastes.
    bool paste_into_large_view(ControlIndex index);
    void make_fonts();
    static void delete_fonts(HFONT default_font, const std::vector<HFONT>& own_fonts);
    // Places the controls and remakes the fonts for the window's DPI.
    void lay_out_for_dpi(UINT dpi);
    void fit_page();
    bool restore_focus();
    void destroyed();

    bool is_kind(ControlIndex control, ControlKind kind) const;
    HFONT font_of(ControlIndex index) const;
    void set_focus_keeping_checks(HWND control);
    void enable_disabled_windows();

    Win32WindowSystem& system_;
    const WindowDefinition& definition_;
    WindowEvents& events_;
    HWND hwnd_ = nullptr;
    HWND page_ = nullptr;         // the controls' parent, in the client area
    std::vector<HWND> controls_;  // by index in the definition; null for timers
    // A multi-line edit box's two parts, of which controls_ holds the one shown.
    struct EditBoxParts {
        HWND edit = nullptr;
        HWND large = nullptr;
    };
    std::vector<EditBoxParts> edit_box_parts_;  // by index; null for other controls
    UINT dpi_ = 96;                 // what the window's sizes, positions and fonts are made for
    int outer_height_ = 0;          // in layout pixels
    HFONT default_font_ = nullptr;  // the default GUI font at the window's DPI
    std::vector<HFONT> own_fonts_;  // by index; null where the control uses the default GUI font
    // Where the last writing on a canvas ended, in layout and in device pixels: writing that
    // goes on from there starts at that device pixel, so that rounding opens no gaps.
    struct CanvasPen {
        ControlIndex canvas;
        int x, y, device_x;
    };
    std::optional<CanvasPen> pen_;
    HWND focus_on_activation_ = nullptr;
    std::vector<HWND> disabled_while_open_;  // for a modal window: enabled again when it closes
    bool reports_closed_ = false;            // made, and not being taken down by its owner
};

}  // namespace zurvane::win32

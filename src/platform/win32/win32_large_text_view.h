// A multi-line text view for texts too big for the EDIT control (large_text_shape.h says which):
// it keeps the text as one string and lays out only the blocks on screen, so that writing and
// reading a text cost about its size whatever its shape. Word wrap at the view's width, a
// vertical scroll bar, a caret, selection with keys and mouse, typing, cut, copy and paste, and
// the EDIT control's context menu. It answers the EDIT messages the tool and its tests send
// (WM_SETTEXT, WM_GETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL, EM_SCROLLCARET, WM_CUT, WM_COPY,
// WM_PASTE, WM_CLEAR). It has no undo. Tabs show as spaces.
//
// The scroll bar follows positions in the text rather than screen lines, which are only known
// where they have been laid out.
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/large_text_shape.h"

namespace zurvane::win32 {

inline constexpr const wchar_t* large_text_view_class_name = L"ZurvaneLargeText";

class LargeTextView {
public:
    static bool register_class(HINSTANCE instance);
    // The view a window of the class holds; null for any other window.
    static LargeTextView* of(HWND window);

    const std::wstring& text() const { return text_; }
    // Replaces the text: the caret at the start, nothing selected, scrolled to the top.
    void set_text(std::wstring text);
    // Selects from anchor to caret (clamped into the text) and scrolls the caret into view.
    void select(std::size_t anchor, std::size_t caret);
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    // Where the top screen line starts in the text.
    std::size_t top_position() const { return top_; }

private:
    explicit LargeTextView(HWND window) : hwnd_(window) {}
    static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

    // A block as laid out: where each character ends (x from the block's start) and where each
    // of its screen lines starts (from the block's start).
    struct Layout {
        std::vector<int> ends;
        std::vector<std::size_t> rows;
    };
    // One screen line: a block and a line of its layout.
    struct Place {
        TextBlock block;
        std::size_t row = 0;
    };

    // Layouts, kept until the text, the font or the width changes.
    std::shared_ptr<const Layout> layout_of(const TextBlock& block) const;
    void forget_layouts() const { layouts_.clear(); }
    std::size_t row_start(const Place& place) const;
    std::size_t row_end(const Place& place) const;
    bool is_last_row_of_block(const Place& place) const;
    // Whether the next screen line goes on with the same line of the text.
    bool wraps_after(const Place& place) const;
    Place place_of(std::size_t pos) const;
    // The caret's screen line: at a wrap, the end of the line above when it was put there.
    Place caret_place() const;
    Place last_place() const;
    bool step_down(Place& place) const;
    bool step_up(Place& place) const;
    int steps(Place& place, int rows) const;  // down (rows > 0) or up; returns the steps made
    int x_of(const Place& place, std::size_t pos) const;
    // The position nearest to x on the screen line; at_end: past a wrapped line's last character.
    std::size_t position_on_row(const Place& place, int x, bool* at_end) const;
    std::size_t position_at(POINT point, bool* at_end) const;

    // Scrolling.
    int text_width() const;
    int visible_rows() const;
    std::size_t max_top() const;
    void set_top(const Place& place);
    void scroll_rows(int rows);
    void ensure_caret_visible();
    std::optional<int> screen_row_of(const Place& place) const;
    void update_scroll_bar();
    void on_scroll(int action);
    void refresh();

    // Caret and selection.
    std::size_t next_position(std::size_t pos) const;
    std::size_t previous_position(std::size_t pos) const;
    std::size_t word_end(std::size_t pos) const;
    std::size_t word_start(std::size_t pos) const;
    void move_caret(std::size_t pos, bool keep_anchor, bool at_row_end = false);
    void move_vertically(int rows, bool keep_anchor);
    bool has_selection() const { return caret_ != anchor_; }
    std::size_t selection_start() const { return std::min(caret_, anchor_); }
    std::size_t selection_end() const { return std::max(caret_, anchor_); }
    std::wstring_view selected_text() const;
    void make_caret();  // with the focus
    void update_caret();

    // Editing.
    void replace_selection(std::wstring_view with);
    void copy_selection() const;
    void cut_selection();
    void paste();
    bool key_down(UINT key);
    void typed(wchar_t c);
    void show_context_menu(LPARAM at);

    // Drawing.
    void set_font(HFONT font);
    void paint();
    void draw_row(HDC dc, const Place& place, int y) const;

    HWND hwnd_;
    std::wstring text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    bool caret_at_row_end_ = false;
    std::size_t top_ = 0;          // where the top screen line starts
    std::optional<int> sticky_x_;  // kept while the caret moves up and down
    HFONT font_ = nullptr;
    int row_height_ = 16;
    int margin_ = 2;
    bool selecting_ = false;  // the mouse button is held
    int messages_running_ = 0;
    bool destroyed_ = false;
    int wheel_delta_ = 0;
    // By the start of their block; a few screens' worth.
    mutable std::map<std::size_t, std::shared_ptr<const Layout>> layouts_;
};

}  // namespace zurvane::win32

// An open window as its handlers see it. Controls are addressed by their stored names; a name
// the window does not have is a programming error (std::logic_error), which the window core
// treats like any exception escaping a handler.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/text.h"

namespace zurvane {

// Identifies one open window for the whole run; never reused. 0 is no window.
using WindowId = std::uint64_t;

// Colour as 0x00BBGGRR: red + 256 × green + 65536 × blue.
using Colour = std::uint32_t;

class Window {
public:
    virtual ~Window() = default;
    virtual WindowId id() const = 0;

    // Edit box contents, button and label captions. Writing an edit box puts its caret at the
    // start.
    virtual Text text(std::string_view control) const = 0;
    virtual void set_text(std::string_view control, std::string_view text) = 0;
    virtual bool is_checked(std::string_view control) const = 0;
    // Changes only the outer height: the width and the top-left corner stay, no activation.
    virtual void set_outer_height(int height) = 0;
    virtual void focus(std::string_view control) = 0;
    // Asks the window to close; it closes once the running handler has returned.
    virtual void close() = 0;

    // Canvas drawing goes straight to the screen; the canvas keeps no image.
    virtual void fill_canvas(std::string_view canvas) = 0;  // with the button-face colour
    // Draws text with its cell's top-left corner at (x, y), transparent background, in the
    // canvas's own font; returns the width of the text in that font.
    virtual int draw_on_canvas(std::string_view canvas, int x, int y, Colour colour,
                               std::string_view text) = 0;
};

}  // namespace zurvane

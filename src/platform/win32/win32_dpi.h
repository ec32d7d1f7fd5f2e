// The layouts are in pixels at 100 % (96 DPI); the program is per-monitor DPI aware (its
// manifest says so), so every size, position and font height is scaled here by the DPI of the
// window it belongs to. The DPI calls newer than Windows 7 are looked up at run time, with the
// older ones as fallbacks.
#pragma once

#include <windows.h>

#include "ui/window/window_definition.h"

namespace zurvane::win32 {

inline constexpr UINT layout_dpi = 96;

// Layout pixels to device pixels at dpi, rounded as Windows rounds its own scaling (MulDiv:
// halves away from zero).
int device_pixels(int layout_pixels, UINT dpi);
// Device pixels back to layout pixels, rounded alike.
int layout_pixels(int device_pixels, UINT dpi);
// A box's edges in device pixels: boxes that meet at 100 % still meet at any DPI.
RECT device_rect(const Box& box, UINT dpi);

// The DPI of the system as a whole (the one fonts of the stock objects were made at).
UINT system_dpi();
// The DPI a window is shown at.
UINT window_dpi(HWND window);
// The primary screen: its rectangle in physical pixels (its top-left corner is 0, 0) and its DPI.
RECT primary_screen();
UINT primary_screen_dpi();

// The height of the title bar and frame of a window with these styles at 100 %.
int layout_frame_height(DWORD style, DWORD ex_style);

// For a window made under per-monitor awareness v1, where the title bar would not scale by
// itself; call it on WM_NCCREATE. Harmless elsewhere.
void scale_non_client_area(HWND window);

// The system's default GUI font made at dpi: the stock font's face and style with its height
// scaled from the system DPI, so that it is drawn sharp rather than stretched. The caller owns it.
HFONT make_default_gui_font(UINT dpi);
// A font of its own: character height in layout pixels, weight 400, no face named (the system
// picks the face for the height), made at dpi. The caller owns it.
HFONT make_font_of_height(int layout_height, UINT dpi);

}  // namespace zurvane::win32

// The layouts are in pixels at 100 %. Qt shows a window at its screen's device pixel ratio
// (from QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS or the X server's Xft.dpi), so widget sizes and
// positions in layout pixels come out scaled by themselves. Device pixels are needed only where
// the desktop counts in them: the window manager's frame around a window.
#pragma once

namespace zurvane {

// Before the QApplication is made: screens at fractional factors keep them (see the .cpp).
void choose_scale_factor_rounding();

// Layout pixels in device pixels at a device pixel ratio, rounded as Qt rounds a window's size
// and position (qRound: to the nearest device pixel, halves away from zero).
int device_pixels(int layout_pixels, double ratio);
// The length in layout pixels that comes out nearest to a length in device pixels (the shorter
// one when two come out as near).
int layout_pixels_nearest(int device_pixels, double ratio);

}  // namespace zurvane

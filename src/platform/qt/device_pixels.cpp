#include "platform/qt/device_pixels.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cmath>
#include <cstdlib>

namespace zurvane {

void choose_scale_factor_rounding() {
    // PassThrough: a screen at 150 % shows the layouts at 150 %. Rounding the factor to a whole
    // number, as Qt 5 did, would show them at 200 % or at 100 %, a third too large or too small
    // for what the user set. The cost of fractional factors is small: a line may fall between
    // device pixels, and sizes and positions come within a device pixel of the exact ones.
    // (A QT_SCALE_FACTOR_ROUNDING_POLICY in the environment still has the last word.)
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

int device_pixels(int layout_pixels, double ratio) {
    return qRound(layout_pixels * ratio);
}

int layout_pixels_nearest(int device_pixels_wanted, double ratio) {
    if (ratio <= 0) return device_pixels_wanted;
    const int shorter = static_cast<int>(std::floor(device_pixels_wanted / ratio));
    const int longer = shorter + 1;
    const int miss_shorter = std::abs(device_pixels(shorter, ratio) - device_pixels_wanted);
    const int miss_longer = std::abs(device_pixels(longer, ratio) - device_pixels_wanted);
    return miss_longer < miss_shorter ? longer : shorter;
}

}  // namespace zurvane

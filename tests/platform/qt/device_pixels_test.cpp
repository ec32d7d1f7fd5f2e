// Layout pixels and device pixels on the Qt backend, where the window manager's frame (device
// pixels) meets the layouts (pixels at 100 %).
#include "platform/qt/device_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zurvane {
namespace {

TEST(DevicePixels, ScaleAndRoundAsQtDoes) {
    struct Case {
        int layout;
        double ratio;
        int device;
    };
    const Case cases[] = {
        {539, 1.0, 539}, {539, 1.25, 674}, {539, 1.5, 809}, {539, 2.0, 1078}, {267, 1.5, 401},
        {240, 1.5, 360}, {21, 1.5, 32},    {1, 1.5, 2},     {-3, 1.5, -5},    {0, 2.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device_pixels(c.layout, c.ratio), c.device) << c.layout << " at " << c.ratio;
    }
}

TEST(DevicePixels, TheLayoutLengthNearestToADeviceLength) {
    struct Case {
        int device;
        double ratio;
        int layout;
    };
    const Case cases[] = {
        {539, 1.0, 539}, {1076, 2.0, 538},  // 1078 less a frame of 1 + 1
        {459, 2.0, 229},                    // 458 and 460 are as near: the shorter
        {807, 1.5, 538},                    // exactly 538 × 1.5
        {808, 1.5, 538},                    // 807 and 809 are as near
        {339, 1.5, 226}, {674, 1.25, 539}, {672, 1.25, 537},  // 671 and 673 are as near
        {0, 1.5, 0},     {-5, 1.5, -3},
    };
    for (const Case& c : cases) {
        const int layout = layout_pixels_nearest(c.device, c.ratio);
        EXPECT_EQ(layout, c.layout) << c.device << " at " << c.ratio;
        EXPECT_LE(std::abs(device_pixels(layout, c.ratio) - c.device), 1);
    }
}

}  // namespace
}  // namespace zurvane

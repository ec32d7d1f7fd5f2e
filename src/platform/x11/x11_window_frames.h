// The window manager's frame around a top-level window on X11 (_NET_FRAME_EXTENTS), asked for
// before the window is mapped where the window manager supports _NET_REQUEST_FRAME_EXTENTS.
// Works on Qt's own X connection; construct it once Qt runs on xcb.
#pragma once

#include "platform/qt/window_frames.h"

namespace zurvane {

class X11WindowFrames final : public WindowFrames {
public:
    // Waits a short while for the window manager's answer.
    std::optional<FrameExtents> predict(WId window) override;
    bool viewable(WId window) override;
    std::optional<FrameExtents> current(WId window) override;
};

}  // namespace zurvane

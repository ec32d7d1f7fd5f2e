// The window manager's frame around a top-level window, where the desktop tells it, so that a
// window gets its exact outer size (frame and title bar included) when it is first shown. The
// desktop's own source is injected into the window system.
#pragma once

#include <QtGui/qwindowdefs.h>

#include <optional>

namespace zurvane {

// In device pixels, as the window manager counts them.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

class WindowFrames {
public:
    virtual ~WindowFrames() = default;
    // The frame the window manager will put around the window, made but not yet shown. No window
    // manager: no frame (all 0). nullopt: the window manager does not tell before it shows it.
    virtual std::optional<FrameExtents> predict(WId window) = 0;
    // Whether the window manager has shown the window (mapped, its parents too).
    virtual bool viewable(WId window) = 0;
    // The frame around the shown window, if the window manager has told it.
    virtual std::optional<FrameExtents> current(WId window) = 0;
};

// For a desktop that tells no frames: windows are placed by their client area.
class NoWindowFrames final : public WindowFrames {
public:
    std::optional<FrameExtents> predict(WId) override { return FrameExtents{}; }
    bool viewable(WId) override { return true; }
    std::optional<FrameExtents> current(WId) override { return FrameExtents{}; }
};

}  // namespace zurvane

// The window system of the Linux backend: Qt 6 Widgets. It makes the windows, runs Qt's event
// loops, shows the message boxes and ends the tool after a failure. Construct it after the
// QApplication; it runs on the GUI thread only. The desktop's frame source and native key table
// are injected.
#pragma once

#include <memory>
#include <optional>

#include "platform/qt/window_frames.h"
#include "ui/window/native_key_table.h"
#include "ui/window/window_system.h"

class QEventLoop;
class QObject;

namespace zurvane {

class QtWindowSystem : public WindowSystem {
public:
    // frames and keys must outlive the window system.
    QtWindowSystem(WindowFrames& frames, const NativeKeyTable& keys);
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    std::unique_ptr<NativeWindow> create_window(const WindowDefinition& definition,
                                                WindowEvents& events) override;
    void run_event_loop() override;
    void quit_event_loop() override;
    // window must be one that this window system made.
    void run_modal_loop(NativeWindow& window) override;
    void post(std::function<void()> task) override;
    void show_message_box(std::string_view text, std::string_view title) override;
    // The error box, then the process ends with exit code -1 (255).
    void fail(std::string_view what) override;

    // The native window of one of the tool's windows (or of a message box) was destroyed by
    // another program: it counts as closed, as if the user had closed it.
    void native_window_destroyed(WId window);

    // For the windows.
    WindowFrames& frames() { return frames_; }
    const NativeKeyTable& key_table() const { return keys_; }
    // The frame last seen around a window of this kind, for a window manager that tells the
    // frame only once a window is mapped.
    std::optional<FrameExtents> known_frame(bool tool_window) const;
    void remember_frame(bool tool_window, FrameExtents frame);

private:
    WindowFrames& frames_;
    const NativeKeyTable& keys_;
    QEventLoop* main_loop_ = nullptr;
    std::optional<FrameExtents> frames_seen_[2];  // normal, tool window
    // Context of the posted tasks: they are dropped if the window system goes first.
    std::unique_ptr<QObject> posted_;
};

}  // namespace zurvane

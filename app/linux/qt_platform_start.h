// Qt ends the process with abort() (or crashes later) when the platform named for it cannot
// start: QT_QPA_PLATFORM=wayland without a Wayland display, eglfs without a screen device, a
// plugin that is not installed. These turn that into the tool's message on standard error and
// exit code 255 (-1), as for an X display that cannot be reached.
#pragma once

namespace zurvane {

// Before the QApplication is made: a fatal message of Qt's ends the tool so.
void end_cleanly_if_qt_platform_fails();
// Once the QApplication is made: when the platform has no screen to show windows on, the message
// and the end at once (a platform that did not start cannot be taken down cleanly). Qt's
// messages go back to their usual handler.
void end_unless_qt_platform_started();

}  // namespace zurvane

/*
 * Catches a Qt platform that fails to start and ends the tool with its own message and exit code
 * 255. end_cleanly_if_qt_platform_fails installs on_message before the QApplication is made,
 * keeping Qt's previous handler. end_unless_qt_platform_started must follow construction; it puts
 * that handler back and ends the tool when there is no primary screen.
 */
#include "qt_platform_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace zurvane {

namespace {

QtMessageHandler usual_handler = nullptr;

[[noreturn]] void end_without_display() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::fprintf(stderr,
                 "zurvane: Qt could not start the platform \"%s\" (no display it can use, or no "
                 "such platform); the tool needs a desktop: DISPLAY for X11, WAYLAND_DISPLAY for "
                 "Wayland.\n",
                 platform.constData());
    // _Exit ends at once, running no atexit handlers or static destructors.
    std::_Exit(255);
}

void on_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (usual_handler != nullptr) usual_handler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    end_without_display();
}

}  // namespace

void end_cleanly_if_qt_platform_fails() {
    usual_handler = qInstallMessageHandler(on_message);
}

void end_unless_qt_platform_started() {
    qInstallMessageHandler(usual_handler);
    if (QGuiApplication::primaryScreen() == nullptr) end_without_display();
}

}  // namespace zurvane

// The main of the Qt test programs that need a display: Qt runs on the X display if one answers;
// without one the cases skip themselves (they find no application).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/x11/x11_display.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> application;
    std::string error;
    if (zurvane::x11_display_reachable(error)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        std::fprintf(stderr, "no X display (%s): the cases are skipped\n", error.c_str());
    }
    return RUN_ALL_TESTS();
}

// Another program that puts text on the Wayland clipboard and then stops answering: it never
// runs an event loop, so a paste from it waits in vain. Prints "ready" once the text is set.
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>

#include "platform/wayland/data_control_clipboard.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    auto clipboard = zurvane::DataControlClipboard::connect();
    if (!clipboard || !clipboard->write_text("stuck")) return 1;
    std::puts("ready");
    std::fflush(stdout);
    sleep(60);
    return 0;
}

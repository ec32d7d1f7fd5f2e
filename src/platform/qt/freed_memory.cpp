/*
 * Several calls before the current event ends share one zero-delay timer, which on glibc then
 * trims the heap with malloc_trim.
 */
#include "platform/qt/freed_memory.h"

#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zurvane {

void return_freed_memory_later() {
    static bool pending = false;
    if (pending) return;
    pending = true;
    QTimer::singleShot(0, [] {
        pending = false;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

}  // namespace zurvane

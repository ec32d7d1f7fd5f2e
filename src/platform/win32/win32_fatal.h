// The end of the process after a failure it cannot survive.
#pragma once

#include <new>
#include <string_view>

#include "ui/window/window_system.h"

namespace zurvane::win32 {

inline constexpr int fatal_exit_code = -1;

// Shows the error message box (one of its own for the core's out_of_memory), then ends the
// process with the fatal exit code.
[[noreturn]] void exit_after_failure(std::string_view what);

// Runs f; an exception it throws ends the process as above. Also keeps exceptions from unwinding
// through Windows' frames: window procedures run their C++ inside it.
template <typename F>
decltype(auto) fatal_on_exception(F&& f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        exit_after_failure(out_of_memory);
    } catch (...) {
        exit_after_failure({});
    }
}

}  // namespace zurvane::win32

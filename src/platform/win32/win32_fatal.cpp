/*
 * Ends the process after a failure it cannot survive: a task-modal error box, with a message of
 * its own for out_of_memory, then ExitProcess with the fatal exit code.
 */
#include "platform/win32/win32_fatal.h"

#include <windows.h>

namespace zurvane::win32 {

void exit_after_failure(std::string_view what) {
    const wchar_t* message =
        what == out_of_memory ? L"内存不足，程序将退出。" : L"程序遇到无法继续的错误，将退出。";
    MessageBoxW(nullptr, message, L"Zurvane", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(static_cast<UINT>(fatal_exit_code));
}

}  // namespace zurvane::win32

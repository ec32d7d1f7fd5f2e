#include "platform/win32/win32_window_system.h"

#include <algorithm>

#include "platform/win32/win32_fatal.h"
#include "platform/win32/win32_text.h"

namespace zurvane::win32 {

namespace {

constexpr const wchar_t* kTaskWindowClass = L"ZurvaneTasks";
// Sent to the task window: run the next posted task.
constexpr UINT kRunTaskMessage = WM_APP + 1;

}  // namespace

Win32WindowSystem::Win32WindowSystem(HINSTANCE instance) : instance_(instance) {
    Win32Window::register_classes(instance);
    WNDCLASSEXW task_class{};
    task_class.cbSize = sizeof task_class;
    task_class.lpfnWndProc = task_window_procedure;
    task_class.hInstance = instance;
    task_class.lpszClassName = kTaskWindowClass;
    RegisterClassExW(&task_class);  // refused harmlessly when an earlier system registered it
    // A hidden message-only window whose procedure runs the posted tasks: every loop of the
    // thread dispatches its messages, a message box's too.
    task_window_ = CreateWindowExW(0, kTaskWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   instance, this);
}

Win32WindowSystem::~Win32WindowSystem() {
    if (task_window_) DestroyWindow(task_window_);
}

std::unique_ptr<NativeWindow> Win32WindowSystem::create_window(const WindowDefinition& definition,
                                                               WindowEvents& events) {
    // Without the task window no posted work would run, a window's close included.
    if (!task_window_) return nullptr;
    auto window = std::make_unique<Win32Window>(*this, definition, events);
    if (!window->create(instance_)) return nullptr;
    return window;
}

// --- Loops -------------------------------------------------------------------------------------

void Win32WindowSystem::process_message(const MSG& message) {
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        if (Win32Window* window = this->window(GetAncestor(message.hwnd, GA_ROOT))) {
            const int key = key_table_.key_code(static_cast<std::uint32_t>(message.wParam));
            const KeyOutcome outcome = fatal_on_exception(
                [&] { return window->key_down(key, without_own_modifier(key, held_modifiers())); });
            // Before TranslateMessage: a key the window takes or a handler swallows makes no
            // character.
            if (outcome != KeyOutcome::passed) return;
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Win32WindowSystem::run_event_loop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) process_message(message);
}

void Win32WindowSystem::quit_event_loop() {
    PostQuitMessage(0);
}

void Win32WindowSystem::run_modal_loop(NativeWindow& native) {
    const auto& modal = static_cast<const Win32Window&>(native);
    MSG message;
    while (!modal.is_closed()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The outer loop must see the quit request too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got < 0) return;
        process_message(message);
    }
}

// --- Posted work -------------------------------------------------------------------------------

void Win32WindowSystem::post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    wake_task_window();
}

// One message in the queue at a time, for the task at the front.
void Win32WindowSystem::wake_task_window() {
    if (task_message_pending_ || tasks_.empty() || !task_window_) return;
    task_message_pending_ = PostMessageW(task_window_, kRunTaskMessage, 0, 0) != 0;
}

void Win32WindowSystem::run_next_task() {
    task_message_pending_ = false;
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // The next one is asked for first, so that a loop the task runs also runs the rest.
    wake_task_window();
    task();
}

LRESULT CALLBACK Win32WindowSystem::task_window_procedure(HWND window, UINT message, WPARAM wparam,
                                                          LPARAM lparam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
    }
    auto* system = reinterpret_cast<Win32WindowSystem*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != kRunTaskMessage || !system)
        return DefWindowProcW(window, message, wparam, lparam);
    fatal_on_exception([system] { system->run_next_task(); });
    return 0;
}

// --- Boxes -------------------------------------------------------------------------------------

void Win32WindowSystem::show_message_box(std::string_view text, std::string_view title) {
    MessageBoxW(nullptr, wide_from_text(text).c_str(), wide_from_text(title).c_str(),
                MB_OK | MB_TASKMODAL);
}

void Win32WindowSystem::fail(std::string_view what) {
    exit_after_failure(what);
}

// --- The tool's windows ------------------------------------------------------------------------

Win32Window* Win32WindowSystem::window(WindowId id) const {
    for (Win32Window* window : windows_)
        if (!window->is_closed() && window->id() == id) return window;
    return nullptr;
}

Win32Window* Win32WindowSystem::window(HWND top_level) const {
    if (!top_level) return nullptr;
    for (Win32Window* window : windows_)
        if (window->handle() == top_level) return window;
    return nullptr;
}

std::size_t Win32WindowSystem::open_window_count() const {
    return static_cast<std::size_t>(std::count_if(
        windows_.begin(), windows_.end(), [](const Win32Window* w) { return !w->is_closed(); }));
}

void Win32WindowSystem::window_gone(Win32Window& window) {
    std::erase(windows_, &window);
}

void Win32WindowSystem::hotkey_pressed(WindowId window, int id) {
    // A copy: the handler may be replaced while it runs.
    GlobalKeyPress handler = hotkey_handler_;
    if (handler) handler(window, id);
}

std::vector<HWND> Win32WindowSystem::disable_other_windows(const Win32Window& modal) {
    std::vector<HWND> disabled;
    for (Win32Window* window : windows_) {
        if (window == &modal || window->is_closed()) continue;
        if (IsWindowEnabled(window->handle())) {
            EnableWindow(window->handle(), FALSE);
            disabled.push_back(window->handle());
        }
    }
    return disabled;
}

}  // namespace zurvane::win32

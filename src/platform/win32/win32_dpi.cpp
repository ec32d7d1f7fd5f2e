/*
 * Converts sizes between layout pixels at 96 DPI and device pixels, finds the DPI of the system, a
 * window or the primary monitor, and makes fonts scaled to a DPI. The user32 and shcore functions
 * that newer Windows adds are each looked up once, into a function-local static on the first call.
 * Each query falls back step by step: window_dpi tries the window's own DPI, then its monitor's,
 * then system_dpi, which tries GetDpiForSystem and then the screen's LOGPIXELSY. Every DPI used as
 * a divisor passes through usable first, so a failed query never divides by zero.
 */
#include "platform/win32/win32_dpi.h"

namespace zurvane::win32 {

namespace {

// A function of a system library, or null where this Windows (or Wine) lacks it.
template <typename Function>
Function system_function(const wchar_t* library, const char* name) {
    // GetModuleHandleW finds a library already in the process without adding a reference; only
    // when that fails is it loaded.
    HMODULE module = GetModuleHandleW(library);
    if (!module) module = LoadLibraryW(library);  // kept loaded: the process uses it to the end
    if (!module) return nullptr;
    // Through the generic function type, which every function pointer converts to and from.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

using GetDpiForSystemFunction = UINT(WINAPI*)();
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// A DPI of 0 (a failed query) stands for 96, so that scaling by it leaves sizes as they are.
UINT usable(UINT dpi) {
    return dpi > 0 ? dpi : layout_dpi;
}

// Windows 8.1 and later: the DPI the monitor's scale factor gives; 0 if unknown.
UINT monitor_dpi(HMONITOR monitor) {
    // Looked up at the first call only; without shcore.dll or its export, every call answers 0 and
    // the caller falls back.
    static const auto get_dpi =
        system_function<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    if (!get_dpi || !monitor || FAILED(get_dpi(monitor, kEffectiveDpi, &x, &y))) return 0;
    return y;
}

// The primary monitor holds the point (0, 0), so MONITOR_DEFAULTTOPRIMARY only backs that up.
HMONITOR primary_monitor() {
    return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

}  // namespace

int device_pixels(int layout_pixels, UINT dpi) {
    return MulDiv(layout_pixels, static_cast<int>(usable(dpi)), layout_dpi);
}

// The inverse: 15 device pixels at 144 DPI give 10.
int layout_pixels(int device_pixels, UINT dpi) {
    return MulDiv(device_pixels, layout_dpi, static_cast<int>(usable(dpi)));
}

RECT device_rect(const Box& box, UINT dpi) {
    return RECT{device_pixels(box.left, dpi), device_pixels(box.top, dpi),
                device_pixels(box.left + box.width, dpi), device_pixels(box.top + box.height, dpi)};
}

UINT system_dpi() {
    static const auto get_dpi =
        system_function<GetDpiForSystemFunction>(L"user32.dll", "GetDpiForSystem");
    if (get_dpi) return usable(get_dpi());
    // Without GetDpiForSystem the screen DC's vertical DPI stands for the system DPI; a failed
    // GetDC gives 0 and so 96.
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return usable(dpi > 0 ? static_cast<UINT>(dpi) : 0);
}

UINT window_dpi(HWND window) {
    static const auto get_dpi =
        system_function<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    // GetDpiForWindow answers 0 for a window it cannot judge, which falls through to the monitor.
    if (get_dpi && window) {
        if (const UINT dpi = get_dpi(window)) return dpi;
    }
    if (const UINT dpi = monitor_dpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)))
        return dpi;
    return system_dpi();
}

RECT primary_screen() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Without monitor information, the screen size from the system metrics, placed at the origin.
    if (GetMonitorInfoW(primary_monitor(), &info)) return info.rcMonitor;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

UINT primary_screen_dpi() {
    if (const UINT dpi = monitor_dpi(primary_monitor())) return dpi;
    return system_dpi();
}

int layout_frame_height(DWORD style, DWORD ex_style) {
    static const auto adjust_for_dpi = system_function<AdjustWindowRectExForDpiFunction>(
        L"user32.dll", "AdjustWindowRectExForDpi");
    // An empty client rectangle grown by the frame leaves the frame's own height: title bar plus
    // top and bottom borders.
    RECT frame{0, 0, 0, 0};
    if (adjust_for_dpi && adjust_for_dpi(&frame, style, FALSE, ex_style, layout_dpi))
        return frame.bottom - frame.top;
    // Before Windows 10: the frame at the system's DPI.
    frame = RECT{0, 0, 0, 0};
    // AdjustWindowRectEx measures at the system DPI; dividing back gives layout pixels, e.g. 45
    // device pixels at 144 DPI give 30.
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    return layout_pixels(frame.bottom - frame.top, system_dpi());
}

void scale_non_client_area(HWND window) {
    static const auto enable = system_function<EnableNonClientDpiScalingFunction>(
        L"user32.dll", "EnableNonClientDpiScaling");
    if (enable) enable(window);  // refused under per-monitor v2, which scales it anyway
}

HFONT make_default_gui_font(UINT dpi) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    // The stock font was made at the system DPI, so its height is scaled by dpi over that: -11 at
    // 96 becomes -17 at 144 (-16.5 rounds away from zero). A width of 0 lets the font mapper match
    // the new height.
    font.lfHeight =
        MulDiv(font.lfHeight, static_cast<int>(usable(dpi)), static_cast<int>(system_dpi()));
    font.lfWidth = 0;
    return CreateFontIndirectW(&font);
}

HFONT make_font_of_height(int layout_height, UINT dpi) {
    LOGFONTW font{};  // no face name: the system picks the face for the height
    // A negative height asks for the character height, without the internal leading.
    font.lfHeight = -device_pixels(layout_height, dpi);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    return CreateFontIndirectW(&font);
}

}  // namespace zurvane::win32

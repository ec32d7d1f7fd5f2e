/*
 * Builds the About window as data: a tool-window caption, three labels, a hidden timer and a
 * canvas, with the timer's tick bound to repainting the marquee on that canvas. AboutWindow
 * remembers the id of the window it last opened. A click either brings that window forward or
 * opens a new definition modeless, so each opening gets its own canvas state and draws on the
 * generator given at construction.
 */
#include "about/about_window.h"

#include <memory>

#include "about/marquee.h"
#include "ui/window/ui_text.h"

namespace zurvane {

namespace {

// The timer and the canvas take their names from marquee_timer and marquee_canvas, because the
// tick binding and paint_marquee look the controls up by those names; the timer is not shown and
// fires every marquee_interval_ms.
std::vector<ControlSpec> about_window_controls() {
    using K = ControlKind;
    // Nothing takes the focus.
    return {
        {.name = "标签1",
         .kind = K::label,
         .text = ui_text("我为这个程序能帮到你而开心\r\n"
                         "如果在使用中你有什么好的建议可以联系我\r\n"
                         "我会试着添加的。\r\n"
                         "由于马上就大学毕业了，工作和软件无关。我尽力吧。\r\n"
                         "或者把源码共享出来。大家自己改也可以。\r\n"),
         .box = {8, 72, 376, 64},
         .label_text = LabelText::wrapped_centred},
        {.name = marquee_timer,
         .kind = K::timer,
         .box = {24, 8, 24, 32},
         .shown = false,
         .interval_ms = marquee_interval_ms},
        {.name = marquee_canvas, .kind = K::canvas, .box = {120, 136, 200, 24}, .font_height = 21},
        {.name = "标签2",
         .kind = K::label,
         .text = ui_text("1.加入了快捷键来完成“一键操作”。\r\n"
                         "2.可以自定义快捷键。\r\n"
                         "3.加入了转换中英文标点。"),
         .box = {104, 8, 256, 40},
         .label_text = LabelText::wrapped},
        {.name = "标签3", .kind = K::label, .text = ui_text("更新说明："), .box = {48, 8, 56, 16}},
    };
}

}  // namespace

WindowDefinition about_window_definition(RandomGenerator& random) {
    WindowDefinition window;
    window.properties = {.caption = ui_text("关于"),
                         .outer_width = about_window_width,
                         .outer_height = about_window_height,
                         .tool_window = true,
                         .enter_moves_focus = true};
    window.controls = about_window_controls();

    // The canvas's writing state lives as long as this window's definition does.
    auto canvas = std::make_shared<CanvasState>();
    // The lambda keeps only a pointer to random, so the generator must outlive every window built
    // from this definition, while the shared_ptr copy keeps the canvas state alive for as long as
    // the binding is.
    RandomGenerator* generator = &random;
    window.bindings.on_tick(marquee_timer, [canvas, generator](Window& w) {
        // On each tick, a Canvas is assembled from the live window, the canvas name and the shared
        // state, and the whole contact line is redrawn.
        paint_marquee(Canvas{w, marquee_canvas, *canvas}, *generator);
    });
    return window;
}

AboutWindow::AboutWindow(Platform& platform) : AboutWindow(platform, random_state()) {}

AboutWindow::AboutWindow(Platform& platform, RandomGenerator& random)
    : platform_(platform), random_(random) {}

void AboutWindow::open_about_window() {
    WindowCore& windows = platform_.windows;
    // A window_ of 0 means no window was ever opened or the last attempt failed; window_exists
    // catches a window closed since, and in that case a new one is opened below.
    if (window_ != 0 && windows.window_exists(window_)) {
        // A minimised window is restored instead of only activated, so that it becomes visible
        // again.
        if (windows.is_minimised(window_))
            windows.restore(window_);
        else
            windows.activate(window_);
        return;
    }
    // 0 when the window cannot be made; the next click tries again.
    window_ = windows.open_window(about_window_definition(random_), WindowMode::modeless);
}

}  // namespace zurvane

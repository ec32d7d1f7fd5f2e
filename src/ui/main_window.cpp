/*
 * Builds the main window's definition: its controls, its event bindings, and the join and settings
 * actions those bindings call. main_window_definition wires each button to an action. Clipboard
 * actions that may open a message box go through one shared gate, so only one runs at a time, and
 * global-key presses that arrive meanwhile are turned into later one-clicks. The window is defined
 * at the expanded height and is shrunk to the collapsed height by its created handler, which also
 * passes the hidden label to links for the global key. joined_text reads the option controls on
 * every call, so a changed setting applies to the next join.
 */
#include "ui/main_window.h"

#include <memory>

#include "text/line_joining.h"
#include "text/punctuation.h"
#include "ui/clipboard_actions.h"
#include "ui/window/ui_text.h"

namespace zurvane {

using namespace main_window_control;

namespace {

// The list order is the creation order, which sets the Tab order. "按钮1" is created hidden but
// keeps its click binding, and the hidden hotkey_receiver label exists only to receive feedback.
std::vector<ControlSpec> main_window_controls() {
    using K = ControlKind;
    return {
        {.name = source_box,
         .kind = K::edit_box,
         .text = ui_text("这里输入将要转换的文本"),
         .box = {6, 19, 214, 181},
         .tab_stop = true,
         .multi_line = true},
        {.name = "按钮2",
         .kind = K::push_button,
         .text = ui_text("转换"),
         .box = {224, 20, 80, 32},
         .tab_stop = true},
        {.name = result_box,
         .kind = K::edit_box,
         .box = {310, 18, 214, 182},
         .tab_stop = true,
         .multi_line = true},
        {.name = "按钮1",
         .kind = K::push_button,
         .text = ui_text("粘贴文本"),
         .box = {224, 0, 80, 16},
         .shown = false,
         .tab_stop = true},
        {.name = "按钮4",
         .kind = K::push_button,
         .text = ui_text("一键操作"),
         .box = {224, 168, 80, 32},
         .tab_stop = true},
        {.name = "按钮3",
         .kind = K::push_button,
         .text = ui_text("复制右侧文本"),
         .box = {224, 56, 80, 32},
         .tab_stop = true},
        {.name = keep_spaces_option,
         .kind = K::radio_button,
         .text = ui_text("否"),
         .box = {48, 216, 32, 16},
         .tab_stop = true},
        {.name = "标签1", .kind = K::label, .text = ui_text("去空格"), .box = {8, 216, 40, 13}},
        {.name = remove_spaces_option,
         .kind = K::radio_button,
         .text = ui_text("是"),
         .box = {80, 216, 32, 16},
         .tab_stop = true,
         .checked = true},
        {.name = settings_button,
         .kind = K::push_button,
         .text = ui_text("设置"),
         .box = {224, 120, 80, 32},
         .tab_stop = true,
         .font_height = 12},
        {.name = "标签2",
         .kind = K::label,
         .text = ui_text("替换标点为"),
         .box = {384, 216, 64, 16}},
        {.name = "按钮8",
         .kind = K::push_button,
         .text = ui_text("中文"),
         .box = {456, 216, 32, 17},
         .tab_stop = true},
        {.name = "按钮9",
         .kind = K::push_button,
         .text = ui_text("英文"),
         .box = {496, 216, 32, 17},
         .tab_stop = true},
        {.name = "按钮6",
         .kind = K::push_button,
         .text = ui_text("关于"),
         .box = {240, 216, 48, 17},
         .tab_stop = true},
        {.name = hotkey_receiver,
         .kind = K::label,
         .text = ui_text("标签"),
         .box = {184, 0, 16, 16},
         .shown = false},
        {.name = "按钮5",
         .kind = K::push_button,
         .text = ui_text("更改快捷键"),
         .box = {136, 216, 80, 17},
         .tab_stop = true},
        // Created last, so that the Tab order of the other controls stays as it was.
        {.name = smart_join_option,
         .kind = K::check_box,
         .text = ui_text("智能合并"),
         .box = {296, 216, 80, 16},
         .tab_stop = true},
    };
}

}  // namespace

Text joined_text(const Window& main_window, std::string_view source) {
    // Derived from the "否" button rather than the checked "是": whenever keep_spaces_option is
    // unchecked, remove_spaces is true, so spaces are removed, including when neither radio button
    // is checked.
    const bool remove_spaces = !main_window.is_checked(keep_spaces_option);
    // The smart option only picks the joining function; both functions get the same remove_spaces
    // flag.
    return main_window.is_checked(smart_join_option) ? join_lines_smart(source, remove_spaces)
                                                     : join_lines(source, remove_spaces);
}

void convert_action(Window& main_window) {
    // The clipboard is not touched here, and the action is not gated because it opens no box.
    main_window.set_text(result_box, joined_text(main_window, main_window.text(source_box)));
}

void toggle_settings_panel(Window& main_window) {
    // The panel state lives only in the button's caption. A caption equal to "设置" means collapsed,
    // so expand; any other caption, "收起" included, collapses.
    if (compare_bytes(main_window.text(settings_button), ui_text("设置")) == 0) {
        main_window.set_text(settings_button, ui_text("收起"));
        main_window.set_outer_height(expanded_height);
    } else {
        main_window.set_text(settings_button, ui_text("设置"));
        main_window.set_outer_height(collapsed_height);
    }
}

WindowDefinition main_window_definition(Platform& platform, MainWindowLinks links) {
    WindowDefinition window;
    window.properties = {.caption = ui_text("Zurvane——Kelvoth"),
                         .outer_width = main_window_width,
                         .outer_height = expanded_height,  // as defined; collapsed at creation
                         .minimise_button = true,
                         .esc_closes = true};
    window.controls = main_window_controls();

    // Every handler keeps this raw pointer, so platform must outlive the window's handlers.
    Platform* p = &platform;
    // The clipboard actions run one at a time, so that no box opens while another is open. A
    // press of the global key that comes while one of them runs (it waits in its message box,
    // say) is remembered, and such presses make one more one-click once it has ended.
    struct Gate {
        bool running = false;
        bool press_waiting = false;
    };
    // Shared through shared_ptr by every gated handler and by hotkey_press, so it lives as long as
    // any of them.
    auto gate = std::make_shared<Gate>();
    auto gated = [p, gate](ActionHandler action) {
        return [p, gate, action](Window& w) {
            // A click on a gated button during a running action is dropped; only global-key
            // presses are remembered.
            if (gate->running) return;
            gate->running = true;
            action(w);
            // Several presses during one action set the same flag, so they cause a single
            // one-click. A press that lands during that one-click sets it again. Example: three
            // presses while a paste box is open give one one-click, then the loop ends.
            while (gate->press_waiting) {
                gate->press_waiting = false;
                // one_click is called directly, because gated_one_click would return at once while
                // running is still true.
                one_click(*p, w);
            }
            gate->running = false;
        };
    };
    auto punctuation = [p, gated](Conversion conversion) {
        return gated(
            [p, conversion](Window& w) { convert_clipboard_punctuation(*p, w, conversion); });
    };
    const ActionHandler gated_one_click = gated([p](Window& w) { one_click(*p, w); });
    // The two feedback values are ignored; the handler always returns 0.
    auto hotkey_press = [gate, gated_one_click](Window& w, int, int) {
        if (gate->running)
            gate->press_waiting = true;
        else
            gated_one_click(w);
        return 0;
    };

    // Only actions that can show a box are gated; "转换", "复制右侧文本", "设置" and the window openers run
    // directly.
    window.bindings
        .on_created([links](Window& w) {
            // Starts collapsed, which matches the initial "设置" caption that toggle_settings_panel
            // expects.
            w.set_outer_height(collapsed_height);
            // With an empty register_hotkey, no global key is registered and hotkey_press never
            // fires.
            if (links.register_hotkey) links.register_hotkey(w.id(), hotkey_receiver);
        })
        .on_click("按钮2", convert_action)
        .on_click("按钮1", gated([p](Window& w) { paste_text(*p, w); }))
        .on_click("按钮3", [p](Window& w) { copy_result(*p, w); })
        .on_click("按钮4", gated_one_click)
        .on_click(settings_button, toggle_settings_panel)
        .on_click("按钮5",
                  [links](Window&) {
                      if (links.open_hotkey_window) links.open_hotkey_window();
                  })
        .on_click("按钮6",
                  [links](Window&) {
                      if (links.open_about_window) links.open_about_window();
                  })
        .on_click("按钮8", punctuation(to_chinese_punctuation))
        .on_click("按钮9", punctuation(to_english_punctuation))
        .on_feedback(hotkey_receiver, hotkey_press);
    return window;
}

}  // namespace zurvane

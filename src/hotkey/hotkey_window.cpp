#include "hotkey/hotkey_window.h"

#include "hotkey/key_names.h"
#include "ui/window/ui_text.h"

namespace zurvane {

using namespace hotkey_window_control;

namespace {

std::vector<ControlSpec> hotkey_window_controls() {
    using K = ControlKind;
    return {
        {.name = current_key_label, .kind = K::label, .box = {112, 16, 56, 16}},
        {.name = current_key_caption,
         .kind = K::label,
         .text = ui_text("当前快捷键为："),
         .box = {32, 16, 80, 16}},
        {.name = key_box, .kind = K::edit_box, .box = {112, 40, 56, 16}, .tab_stop = true},
        {.name = save_button,
         .kind = K::push_button,
         .text = ui_text("保存"),
         .box = {72, 64, 48, 32},
         .tab_stop = true},
        {.name = "标签1",
         .kind = K::label,
         .text = ui_text("你输入的快捷键为："),
         .box = {8, 40, 104, 16}},
    };
}

}  // namespace

void hotkey_window_created(Window& window, const HotkeyState& state, const HotkeyService& service) {
    if (!service.in_force(state.main_window_handle, state.hotkey_registration_id))
        window.set_text(current_key_caption, ui_text("快捷键未生效："));
    window.set_text(current_key_label, key_name(state.current_hotkey_key));
    window.focus(key_box);
}

bool hotkey_window_key_pressed(Window& window, HotkeyState& state, HotkeyService& service,
                               HotkeyWindowOpening& opening, int key_code) {
    // Releasing lets the old key itself be captured; after the first key it fails harmlessly.
    service.unregister_hotkey(state.main_window_handle, state.hotkey_registration_id);
    opening.key_pressed = true;
    state.pending_hotkey_key = key_code;  // modifiers are never part of the hotkey
    window.set_text(key_box, key_name(key_code));
    return true;  // the key goes on to the box as ordinary input
}

void hotkey_window_save(Window& window, HotkeyState& state, HotkeyService& service,
                        HotkeyWindowOpening& opening) {
    // Without a key pressed now, the registration in force was never released: saving would
    // put a second registration beside it while the window names only one.
    if (opening.key_pressed) {
        state.current_hotkey_key = state.pending_hotkey_key;
        register_current_hotkey(service, state);
        opening.saved = true;
    }
    window.close();
}

WindowDefinition hotkey_window_definition(HotkeyState& state, HotkeyService& service,
                                          std::shared_ptr<HotkeyWindowOpening> opening) {
    WindowDefinition window;
    window.properties = {.caption = ui_text("定义快捷键"),
                         .outer_width = hotkey_window_width,
                         .outer_height = hotkey_window_height,
                         .esc_closes = true};
    window.controls = hotkey_window_controls();

    HotkeyState* s = &state;
    HotkeyService* h = &service;
    window.bindings.on_created([s, h](Window& w) { hotkey_window_created(w, *s, *h); })
        .on_key(key_box,
                [s, h, opening](Window& w, int key_code, Modifiers) {
                    return hotkey_window_key_pressed(w, *s, *h, *opening, key_code);
                })
        .on_click(save_button,
                  [s, h, opening](Window& w) { hotkey_window_save(w, *s, *h, *opening); });
    return window;
}

}  // namespace zurvane

// The main window: source box, result box, the command buttons between them and the
// settings row that "设置" shows and hides by changing the window's height.
#pragma once

#include <functional>
#include <string_view>

#include "ui/window/platform.h"

namespace zurvane {

inline constexpr int main_window_width = 539;
inline constexpr int collapsed_height = 240;
inline constexpr int expanded_height = 267;

// The controls that code refers to by their role.
namespace main_window_control {
inline constexpr char source_box[] = "编辑框1";
inline constexpr char result_box[] = "编辑框2";
inline constexpr char keep_spaces_option[] = "单选框1";    // "否": spaces are not removed
inline constexpr char remove_spaces_option[] = "单选框2";  // "是", checked at start
inline constexpr char settings_button[] = "按钮7";         // "设置" / "收起"
inline constexpr char hotkey_receiver[] = "标签3";         // hidden; the global key's presses
inline constexpr char smart_join_option[] = "选择框1";     // "智能合并", unchecked at start
}  // namespace main_window_control

// What the main window reaches beyond its own controls.
struct MainWindowLinks {
    // Part of the created event, with the control that receives the global key's presses.
    std::function<void(WindowId main_window, std::string_view receiver_control)> register_hotkey;
    std::function<void()> open_hotkey_window;  // modal
    std::function<void()> open_about_window;
};

WindowDefinition main_window_definition(Platform& platform, MainWindowLinks links);

// The join the window's settings ask for: join_lines, spaces removed unless "单选框1" ("否")
// is checked; join_lines_smart instead while "选择框1" ("智能合并") is checked.
Text joined_text(const Window& main_window, std::string_view source);
// The action of "转换": joined_text of "编辑框1" into "编辑框2".
void convert_action(Window& main_window);
// "设置" / "收起": between the collapsed and the expanded height.
void toggle_settings_panel(Window& main_window);

}  // namespace zurvane

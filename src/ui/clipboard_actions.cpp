#include "ui/clipboard_actions.h"

#include "ui/clipboard.h"
#include "ui/main_window.h"
#include "ui/window/ui_text.h"

namespace zurvane {

namespace {

void show_no_text_box(Platform& platform) {
    platform.windows.show_message_box(ui_text("没有可用文本"), ui_text("╮(╯▽╰)╭认真点嘛"));
}

// The clipboard's text, or the box when it offers none or cannot be read.
std::optional<Text> clipboard_text_or_box(Platform& platform) {
    std::optional<Text> text;
    if (clipboard_offers_text(platform)) text = fetch_clipboard_text(platform);
    if (!text) show_no_text_box(platform);
    return text;
}

// The result goes onto the clipboard first, the moment it is made: the user waits for the
// clipboard, and a box may take a while to show a big text.
void copy_result_then_fill_boxes(Platform& platform, Window& main_window, std::string_view source,
                                 std::string_view result) {
    put_clipboard_text(platform, result);
    main_window.set_text(main_window_control::source_box, source);
    main_window.set_text(main_window_control::result_box, result);
}

}  // namespace

bool paste_text(Platform& platform, Window& main_window) {
    std::optional<Text> text = clipboard_text_or_box(platform);
    if (!text) return false;
    main_window.set_text(main_window_control::source_box, *text);
    return true;
}

std::optional<Text> text_to_paste(Platform& platform) {
    return clipboard_text_or_box(platform);
}

void copy_result(Platform& platform, Window& main_window) {
    put_clipboard_text(platform, main_window.text(main_window_control::result_box));
}

void one_click(Platform& platform, Window& main_window) {
    std::optional<Text> text = clipboard_text_or_box(platform);
    if (!text) return;
    copy_result_then_fill_boxes(platform, main_window, *text, joined_text(main_window, *text));
}

void convert_clipboard_punctuation(Platform& platform, Window& main_window, Conversion conversion) {
    std::optional<Text> text = clipboard_text_or_box(platform);
    if (!text) return;
    copy_result_then_fill_boxes(platform, main_window, *text, conversion(*text));
}

}  // namespace zurvane

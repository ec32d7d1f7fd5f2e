/*
 * Turns Qt key events into the window core's key codes and modifier sets. A native virtual key is
 * looked up in the platform's table; without one, only letters, digits and F-keys are mapped from
 * Qt's key.
 */
#include "platform/qt/qt_keys.h"

#include <QKeyEvent>

namespace zurvane {

namespace {

// Qt's own key, for events that carry no native key: letters, digits and F-keys.
int key_code_from_qt_key(int key) {
    // Qt numbers these keys consecutively, so offsets carry over: Qt::Key_C is Key_A + 2 and gives
    // letter_a + 2, and Key_F3 gives function_key(3).
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key_code::letter_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key_code::digit_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return key_code::function_key(1 + key - Qt::Key_F1);
    return key_code::none;
}

}  // namespace

int key_code_of(const QKeyEvent& event, const NativeKeyTable& table) {
    // A nonzero native key is always judged by the table, even when the table has no code for it;
    // Qt's key is not tried then.
    if (event.nativeVirtualKey() != 0) return table.key_code(event.nativeVirtualKey());
    return key_code_from_qt_key(event.key());
}

Modifiers modifiers_of(const QKeyEvent& event, int key_code) {
    const Qt::KeyboardModifiers held = event.modifiers();
    Modifiers modifiers = modifier::none;
    // Only Ctrl, Shift and Alt are counted; Meta and keypad flags are dropped.
    if (held.testFlag(Qt::ControlModifier)) modifiers = modifiers | modifier::ctrl;
    if (held.testFlag(Qt::ShiftModifier)) modifiers = modifiers | modifier::shift;
    if (held.testFlag(Qt::AltModifier)) modifiers = modifiers | modifier::alt;
    return without_own_modifier(key_code, modifiers);
}

}  // namespace zurvane

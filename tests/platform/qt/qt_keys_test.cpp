// Qt's key events in the window core's terms: the native key through the injected table, Qt's
// key where there is none, and the modifiers without the modifier key's own.
#include "platform/qt/qt_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace zurvane {
namespace {

// Native keys 1000 + code stand for code.
class OffsetKeyTable final : public NativeKeyTable {
public:
    // Native keys from 1000 up map back to code by subtracting 1000, and lower ones give none:
    // 1000 + esc gives esc, 7 gives none.
    int key_code(std::uint32_t native_key) const override {
        return native_key >= 1000 ? static_cast<int>(native_key) - 1000 : key_code::none;
    }
    // The inverse of key_code: code k has the one native key 1000 + k.
    std::vector<std::uint32_t> native_keys(int key_code) const override {
        return {static_cast<std::uint32_t>(1000 + key_code)};
    }
};

TEST(QtKeys, ANativeKeyIsLookedUpInTheTable) {
    const OffsetKeyTable table;
    // Qt's key says A but the native key is 1000 + esc, so expecting esc shows that the native key
    // outranks Qt's key.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 1000 + key_code::esc, 0);
    EXPECT_EQ(key_code_of(event, table), key_code::esc) << "the table, not Qt's key";
    // Native key 7 is below 1000, so the table answers none, and the result stays none rather than
    // falling back to Qt's A.
    QKeyEvent unknown(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 7, 0);
    EXPECT_EQ(key_code_of(unknown, table), key_code::none) << "a native key the table lacks";
}

TEST(QtKeys, AnEventWithoutANativeKeyIsJudgedByQtsKey) {
    const OffsetKeyTable table;
    struct Case {
        int qt_key;
        int code;
    };
    // Letters and digits give their character codes, F keys give function key codes, and a key
    // with no code, such as VolumeUp, gives none.
    for (Case c :
         {Case{Qt::Key_A, 'A'}, Case{Qt::Key_Z, 'Z'}, Case{Qt::Key_0, '0'}, Case{Qt::Key_9, '9'},
          Case{Qt::Key_F1, key_code::f1}, Case{Qt::Key_F24, key_code::function_key(24)},
          Case{Qt::Key_VolumeUp, key_code::none}}) {
        // The event is built with no native key, so key_code_of has only Qt's key to go on.
        QKeyEvent event(QEvent::KeyPress, c.qt_key, Qt::NoModifier);
        EXPECT_EQ(key_code_of(event, table), c.code) << "Qt key 0x" << std::hex << c.qt_key;
    }
}

TEST(QtKeys, ModifiersCountCtrlShiftAltButNotTheKeyItselfNorTheOthers) {
    struct Case {
        Qt::KeyboardModifiers held;
        int code;
        Modifiers expected;
    };
    const Modifiers none = modifier::none, ctrl = modifier::ctrl, shift = modifier::shift,
                    alt = modifier::alt;
    // The pressed key's own modifier is dropped while the others stay: Shift with Ctrl on the ctrl
    // key gives shift. Keypad, Meta and group switch count in no row.
    for (Case c : {
             Case{Qt::NoModifier, 'A', none},
             Case{Qt::ControlModifier | Qt::ShiftModifier, 'A', ctrl | shift},
             Case{Qt::AltModifier, 'A', alt},
             Case{Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, key_code::f1,
                  ctrl | shift | alt},
             Case{Qt::ControlModifier, key_code::ctrl, none},
             Case{Qt::ShiftModifier | Qt::ControlModifier, key_code::ctrl, shift},
             Case{Qt::AltModifier, key_code::alt, none},
             Case{Qt::ShiftModifier, key_code::shift, none},
             Case{Qt::ControlModifier | Qt::AltModifier, key_code::shift, ctrl | alt},
             Case{Qt::KeypadModifier | Qt::MetaModifier | Qt::GroupSwitchModifier, 'A', none},
             Case{Qt::ShiftModifier | Qt::KeypadModifier, key_code::esc, shift},
         }) {
        // Qt's key is unknown, so only the held flags and the given code decide the result.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, c.held);
        EXPECT_EQ(modifiers_of(event, c.code), c.expected)
            << "Qt modifiers 0x" << std::hex << c.held.toInt() << " code " << std::dec << c.code;
    }
}

}  // namespace
}  // namespace zurvane

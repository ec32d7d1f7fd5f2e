// Keys as the portable windows see them: Windows virtual-key codes (the keypad's digits, minus,
// point and divide folded onto the main keyboard) and the modifier state Ctrl 1 + Shift 2 + Alt 4.
// Every backend translates its own key events into these.
#pragma once

namespace zurvane {

namespace key_code {
inline constexpr int none = 0;
inline constexpr int cancel = 3;  // Ctrl+Pause, the Break key
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int clear = 12;  // keypad 5 with Num Lock off
inline constexpr int enter = 13;
inline constexpr int shift = 16;
inline constexpr int ctrl = 17;
inline constexpr int alt = 18;
inline constexpr int pause = 19;
inline constexpr int caps_lock = 20;
inline constexpr int esc = 27;
inline constexpr int space = 32;
inline constexpr int page_up = 33;
inline constexpr int page_down = 34;
inline constexpr int end = 35;
inline constexpr int home = 36;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int print_screen = 44;
inline constexpr int insert = 45;
inline constexpr int del = 46;
inline constexpr int digit_0 = '0';   // '0'..'9' are 48..57
inline constexpr int letter_a = 'A';  // 'A'..'Z' are 65..90
inline constexpr int left_windows = 91;
inline constexpr int right_windows = 92;
inline constexpr int menu = 93;      // the application key
inline constexpr int keypad_0 = 96;  // keypad 0..9 are 96..105
inline constexpr int keypad_multiply = 106;
inline constexpr int keypad_plus = 107;
inline constexpr int keypad_separator = 108;
inline constexpr int keypad_minus = 109;
inline constexpr int keypad_point = 110;
inline constexpr int keypad_divide = 111;
inline constexpr int f1 = 112;  // F1..F24 are 112..135
inline constexpr int num_lock = 144;
inline constexpr int scroll_lock = 145;
// The punctuation keys, named for what they carry on the US layout.
inline constexpr int semicolon = 186;
inline constexpr int equals = 187;
inline constexpr int comma = 188;
inline constexpr int minus = 189;
inline constexpr int point = 190;
inline constexpr int slash = 191;
inline constexpr int grave = 192;
inline constexpr int left_bracket = 219;
inline constexpr int backslash = 220;
inline constexpr int right_bracket = 221;
inline constexpr int apostrophe = 222;

// Fn for n from 1 to 24.
constexpr int function_key(int n) {
    return f1 - 1 + n;
}
}  // namespace key_code

// The modifier keys held with a key, as the flags the key-pressed event carries.
class Modifiers {
public:
    constexpr Modifiers() = default;
    // From the event's integer: Ctrl 1 + Shift 2 + Alt 4.
    static constexpr Modifiers from_bits(int bits) { return Modifiers(bits); }

    constexpr int bits() const { return bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool has(Modifiers other) const { return (bits_ & other.bits_) == other.bits_; }
    constexpr Modifiers without(Modifiers other) const { return Modifiers(bits_ & ~other.bits_); }
    constexpr Modifiers operator|(Modifiers other) const { return Modifiers(bits_ | other.bits_); }
    constexpr bool operator==(const Modifiers&) const = default;

private:
    constexpr explicit Modifiers(int bits) : bits_(bits) {}
    int bits_ = 0;
};

namespace modifier {
inline constexpr Modifiers none = Modifiers::from_bits(0);
inline constexpr Modifiers ctrl = Modifiers::from_bits(1);
inline constexpr Modifiers shift = Modifiers::from_bits(2);
inline constexpr Modifiers alt = Modifiers::from_bits(4);
}  // namespace modifier

// A modifier key pressed by itself does not count itself: Ctrl alone is key 17 with no modifier.
constexpr Modifiers without_own_modifier(int key, Modifiers modifiers) {
    if (key == key_code::ctrl) return modifiers.without(modifier::ctrl);
    if (key == key_code::shift) return modifiers.without(modifier::shift);
    if (key == key_code::alt) return modifiers.without(modifier::alt);
    return modifiers;
}

}  // namespace zurvane

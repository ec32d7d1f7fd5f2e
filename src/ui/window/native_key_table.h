// A platform's key codes against the portable ones (virtual-key codes, keypad folded).
#pragma once

#include <cstdint>
#include <vector>

namespace zurvane {

class NativeKeyTable {
public:
    virtual ~NativeKeyTable() = default;
    // The virtual-key code of a native key as a key event delivers it; 0 for none.
    virtual int key_code(std::uint32_t native_key) const = 0;
    // The native keys that a registration of key_code stands for, most common first; empty for
    // a code without a key.
    virtual std::vector<std::uint32_t> native_keys(int key_code) const = 0;
};

}  // namespace zurvane

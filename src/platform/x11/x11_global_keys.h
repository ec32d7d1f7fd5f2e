// System-wide keys on X11: a key grabbed on the root window, its presses handed to the press
// handler as (window, id) from the event loop. Works on Qt's own X connection; construct it once
// Qt runs on xcb.
#pragma once

#include <memory>

#include "ui/window/global_keys.h"

namespace zurvane {

class X11KeyTable;

class X11GlobalKeys final : public GlobalKeys {
public:
    // keys must outlive the global keys.
    explicit X11GlobalKeys(const X11KeyTable& keys);
    ~X11GlobalKeys() override;
    X11GlobalKeys(const X11GlobalKeys&) = delete;
    X11GlobalKeys& operator=(const X11GlobalKeys&) = delete;

    bool grab(WindowId window, int id, int key_code, Modifiers modifiers) override;
    bool release(WindowId window, int id) override;
    void set_press_handler(GlobalKeyPress handler) override;
    KeyRefusal last_refusal() const override;

private:
    struct State;
    const X11KeyTable& keys_;
    std::unique_ptr<State> state_;
};

}  // namespace zurvane

// A registration grabs its key on the root window for every keycode that produces the key's
// keysym, once bare and once with each combination of the lock modifiers (Caps Lock, Num Lock,
// Scroll Lock where mapped), so that the key works whatever lock is on. X grabs belong to the
// connection, so the X server drops them when the tool ends.
#include "platform/x11/x11_global_keys.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_key_table.h"

namespace zurvane {

namespace {

// The modifier bits a key event's state compares on; the rest are buttons and the XKB group.
constexpr std::uint16_t modifier_bits = 0xff;

// The keyboard's virtual modifiers of the lock keys, by their XKB names.
constexpr char num_lock[] = "NumLock";
constexpr char scroll_lock[] = "ScrollLock";

struct KeyGrab {
    xcb_keycode_t keycode;
    std::uint16_t modifiers;
    bool operator==(const KeyGrab&) const = default;
};

// The keyboard as the X server has it now.
using Keymap = std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)>;

Keymap read_keymap(xkb_context* context, xcb_connection_t* connection) {
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device == -1) return {nullptr, xkb_keymap_unref};
    return {
        xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS),
        xkb_keymap_unref};
}

// The keycodes whose unmodified press gives keysym; failing that, those that give it with
// Shift (a layout whose digits are shifted still has the digit keys). First layout only.
std::vector<xcb_keycode_t> keycodes_for(xkb_keymap* keymap, xkb_keysym_t keysym) {
    std::vector<xcb_keycode_t> keycodes;
    const xkb_keycode_t last = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap), 255);
    for (xkb_level_index_t levels = 1; levels <= 2 && keycodes.empty(); ++levels) {
        for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= last; ++key) {
            for (xkb_level_index_t level = 0; level < levels; ++level) {
                const xkb_keysym_t* keysyms = nullptr;
                const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &keysyms);
                if (std::find(keysyms, keysyms + count, keysym) != keysyms + count) {
                    keycodes.push_back(static_cast<xcb_keycode_t>(key));
                    break;
                }
            }
        }
    }
    return keycodes;
}

// The real modifier bits that a virtual modifier ("NumLock", "ScrollLock") stands for on this
// keymap; 0 where it is not mapped.
std::uint16_t real_modifiers_of(xkb_keymap* keymap, const char* virtual_modifier) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, virtual_modifier);
    if (index == XKB_MOD_INVALID) return 0;
    xkb_state* state = xkb_state_new(keymap);
    if (state == nullptr) return 0;
    // The library resolves the virtual modifier to the real ones it is mapped to.
    xkb_state_update_mask(state, xkb_mod_mask_t(1) << index, 0, 0, 0, 0, 0);
    const xkb_mod_mask_t effective = xkb_state_serialize_mods(state, XKB_STATE_MODS_EFFECTIVE);
    xkb_state_unref(state);
    return std::uint16_t(effective & modifier_bits);
}

// Every combination of the lock modifiers that are mapped, the empty one first.
std::vector<std::uint16_t> lock_combinations(std::uint16_t num_lock, std::uint16_t scroll_lock) {
    std::vector<std::uint16_t> locks = {XCB_MOD_MASK_LOCK};
    for (std::uint16_t lock : {num_lock, scroll_lock})
        if (lock != 0 && std::find(locks.begin(), locks.end(), lock) == locks.end())
            locks.push_back(lock);
    std::vector<std::uint16_t> combinations;
    for (unsigned subset = 0; subset < (1u << locks.size()); ++subset) {
        std::uint16_t mask = 0;
        for (std::size_t i = 0; i < locks.size(); ++i)
            if (subset & (1u << i)) mask |= locks[i];
        combinations.push_back(mask);
    }
    return combinations;
}

}  // namespace

struct X11GlobalKeys::State : QAbstractNativeEventFilter {
    struct Registration {
        WindowId window;
        int id;
        std::vector<KeyGrab> grabs;
    };

    ~State() override {
        if (filter_installed && QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // Presses are handed on from the event loop, not from inside Qt's processing of X events:
    // the handler runs the one-click operation, which may open a message box with its own loop.
    // The event goes on to Qt (which has no window for the root and does nothing with it) so
    // that Qt records its time: Qt takes the clipboard with the time of the last event it saw,
    // and the X server refuses a time earlier than the copy another program made just before
    // the key was pressed.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        std::uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (key->event != root) return false;
        const Registration* registration =
            find(KeyGrab{key->detail, std::uint16_t(key->state & modifier_bits)});
        if (registration == nullptr) return false;
        if (kind == XCB_KEY_PRESS) {
            WindowId window = registration->window;
            int id = registration->id;
            QMetaObject::invokeMethod(
                &context,
                [this, window, id] {
                    GlobalKeyPress deliver = handler;  // it may be replaced while it runs
                    if (deliver) deliver(window, id);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

    const Registration* find(KeyGrab grab) const {
        for (const auto& registration : registrations)
            if (std::find(registration.grabs.begin(), registration.grabs.end(), grab) !=
                registration.grabs.end())
                return &registration;
        return nullptr;
    }

    void install_filter() {
        if (filter_installed || QCoreApplication::instance() == nullptr) return;
        QCoreApplication::instance()->installNativeEventFilter(this);
        filter_installed = true;
    }

    bool refuse(KeyRefusal why) {
        last_refusal = why;
        return false;
    }

    void ungrab(const std::vector<KeyGrab>& grabs) {
        for (const KeyGrab& grab : grabs)
            xcb_ungrab_key(connection, grab.keycode, root, grab.modifiers);
        xcb_flush(connection);
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> xkb{nullptr, xkb_context_unref};
    KeyRefusal last_refusal = KeyRefusal::no_service;
    GlobalKeyPress handler;
    std::vector<Registration> registrations;
    bool filter_installed = false;
    QObject context;  // queued presses die with it
};

X11GlobalKeys::X11GlobalKeys(const X11KeyTable& keys)
    : keys_(keys), state_(std::make_unique<State>()) {
    state_->connection = qt_xcb_connection();
    state_->root = state_->connection ? qt_xcb_root_window() : 0;
    // The keymap comes from the X server's keyboard extension, which every server of today has.
    if (state_->root != 0 &&
        xkb_x11_setup_xkb_extension(
            state_->connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        state_->xkb.reset(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    if (state_->root == 0 || !state_->xkb) state_->connection = nullptr;
}

X11GlobalKeys::~X11GlobalKeys() {
    if (state_->connection != nullptr && !xcb_connection_has_error(state_->connection))
        for (const auto& registration : state_->registrations) state_->ungrab(registration.grabs);
}

bool X11GlobalKeys::grab(WindowId window, int id, int key_code, Modifiers modifiers) {
    xcb_connection_t* connection = state_->connection;
    if (connection == nullptr || xcb_connection_has_error(connection))
        return state_->refuse(KeyRefusal::no_service);

    Keymap keymap = read_keymap(state_->xkb.get(), connection);
    if (!keymap) return state_->refuse(KeyRefusal::no_service);
    std::vector<xcb_keycode_t> keycodes;
    for (xcb_keysym_t keysym : keys_.native_keys(key_code))
        for (xcb_keycode_t keycode : keycodes_for(keymap.get(), keysym))
            if (std::find(keycodes.begin(), keycodes.end(), keycode) == keycodes.end())
                keycodes.push_back(keycode);
    if (keycodes.empty()) return state_->refuse(KeyRefusal::no_such_key);

    const std::uint16_t base = x_modifier_mask(modifiers);
    std::vector<KeyGrab> wanted;
    for (std::uint16_t locks : lock_combinations(real_modifiers_of(keymap.get(), num_lock),
                                                 real_modifiers_of(keymap.get(), scroll_lock)))
        for (xcb_keycode_t keycode : keycodes)
            wanted.push_back({keycode, std::uint16_t((base | locks) & modifier_bits)});
    // X lets a client grab its own key again without complaint; the tool's own earlier
    // registration of the key is a refusal, as another program's would be.
    for (const KeyGrab& grab : wanted)
        if (state_->find(grab) != nullptr) return state_->refuse(KeyRefusal::taken);

    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(wanted.size());
    for (const KeyGrab& grab : wanted)
        cookies.push_back(xcb_grab_key_checked(connection, /*owner_events=*/0, state_->root,
                                               grab.modifiers, grab.keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    std::vector<KeyGrab> held;
    bool refused = false;
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookies[i])) {
            refused = true;  // BadAccess: another client holds this combination
            std::free(error);
        } else {
            held.push_back(wanted[i]);
        }
    }
    if (refused) {
        state_->ungrab(held);
        return state_->refuse(KeyRefusal::taken);
    }
    state_->registrations.push_back({window, id, std::move(held)});
    state_->install_filter();
    return true;
}

bool X11GlobalKeys::release(WindowId window, int id) {
    auto& registrations = state_->registrations;
    auto it = std::find_if(
        registrations.begin(), registrations.end(),
        [&](const State::Registration& r) { return r.window == window && r.id == id; });
    if (it == registrations.end()) return false;
    if (!xcb_connection_has_error(state_->connection)) state_->ungrab(it->grabs);
    registrations.erase(it);
    return true;
}

void X11GlobalKeys::set_press_handler(GlobalKeyPress handler) {
    state_->handler = std::move(handler);
}

KeyRefusal X11GlobalKeys::last_refusal() const {
    return state_->last_refusal;
}

}  // namespace zurvane

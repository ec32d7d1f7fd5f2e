#include "platform/wayland/data_control_clipboard.h"

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QObject>
#include <QSocketNotifier>
#include <algorithm>
#include <cctype>
#include <list>
#include <string>
#include <vector>

#include "platform/encoding/encoding.h"
#include "platform/wayland/pipe_transfer.h"
#include "platform/wayland/wayland_connection.h"
#include "wlr-data-control-client.h"

namespace zurvane {

namespace {

// The MIME types of text that the tool reads and offers, best first. All of them carry UTF-8
// (plain "text/plain" too, as Wayland clients use it).
constexpr std::string_view text_types[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};

bool same_type(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Another program's clipboard data as offered to us.
struct Offer {
    explicit Offer(zwlr_data_control_offer_v1* p) : proxy(p) {}
    ~Offer() { zwlr_data_control_offer_v1_destroy(proxy); }
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

    // The best text type offered; empty when the data is no text.
    std::string_view text_type() const {
        for (std::string_view wanted : text_types) {
            for (const std::string& type : types)
                if (same_type(type, wanted)) return type;
        }
        return {};
    }

    zwlr_data_control_offer_v1* proxy;
    std::vector<std::string> types;
};

}  // namespace

struct DataControlClipboard::State {
    // Text the tool put on the clipboard; served until another selection replaces it.
    struct Source {
        State* state;
        zwlr_data_control_source_v1* proxy;
        std::shared_ptr<const std::string> utf8;
    };

    ~State() {
        events.reset();
        for (Source& source : sources) zwlr_data_control_source_v1_destroy(source.proxy);
        introduced.clear();
        selection.reset();
        if (device != nullptr) zwlr_data_control_device_v1_destroy(device);
        if (manager != nullptr) zwlr_data_control_manager_v1_destroy(manager);
        if (seat != nullptr) wl_seat_destroy(seat);
        if (registry != nullptr) wl_registry_destroy(registry);
    }

    bool usable() const { return device != nullptr && !device_finished && connection.usable(); }
    // Brings the selection up to date: every event the compositor sent so far is handled.
    bool catch_up() { return usable() && connection.sync(limits.patience) && usable(); }

    ClipboardReadLimits limits;
    WaylandConnection connection;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    zwlr_data_control_device_v1* device = nullptr;
    bool device_finished = false;
    std::vector<std::unique_ptr<Offer>> introduced;  // announced, not yet the selection
    std::unique_ptr<Offer> selection;                // null while the clipboard is empty
    std::list<Source> sources;                       // ours, not yet cancelled
    Source* selected_source = nullptr;               // ours while it is the selection
    QObject transfers;                               // parent of the writes in progress
    std::unique_ptr<QSocketNotifier> events;
};

namespace {

using State = DataControlClipboard::State;

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    auto* state = static_cast<State*>(data);
    std::string_view offered(interface);
    if (offered == wl_seat_interface.name && state->seat == nullptr) {
        state->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (offered == zwlr_data_control_manager_v1_interface.name) {
        state->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    }
}
void on_global_remove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener registry_listener = {.global = on_global,
                                                    .global_remove = on_global_remove};

void on_offer_type(void* data, zwlr_data_control_offer_v1*, const char* mime_type) {
    static_cast<Offer*>(data)->types.emplace_back(mime_type);
}
constexpr zwlr_data_control_offer_v1_listener offer_listener = {.offer = on_offer_type};

void on_data_offer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* proxy) {
    auto offer = std::make_unique<Offer>(proxy);
    zwlr_data_control_offer_v1_add_listener(proxy, &offer_listener, offer.get());
    static_cast<State*>(data)->introduced.push_back(std::move(offer));
}

void on_selection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* proxy) {
    auto* state = static_cast<State*>(data);
    state->selection.reset();
    for (auto& offer : state->introduced) {
        if (offer->proxy == proxy) state->selection = std::move(offer);
    }
    state->introduced.clear();  // an offer not selected now never will be
}

void on_finished(void* data, zwlr_data_control_device_v1*) {
    static_cast<State*>(data)->device_finished = true;
}
constexpr zwlr_data_control_device_v1_listener device_listener = {
    .data_offer = on_data_offer, .selection = on_selection, .finished = on_finished};

void on_send(void* data, zwlr_data_control_source_v1*, const char*, int fd) {
    auto* source = static_cast<State::Source*>(data);
    State& state = *source->state;
    write_pipe_in_background(fd, source->utf8, state.limits.patience, &state.transfers);
}

void on_cancelled(void* data, zwlr_data_control_source_v1* proxy) {
    auto* source = static_cast<State::Source*>(data);
    State& state = *source->state;
    if (state.selected_source == source) state.selected_source = nullptr;
    zwlr_data_control_source_v1_destroy(proxy);
    state.sources.remove_if([source](const State::Source& s) { return &s == source; });
}
constexpr zwlr_data_control_source_v1_listener source_listener = {.send = on_send,
                                                                  .cancelled = on_cancelled};

}  // namespace

std::unique_ptr<DataControlClipboard> DataControlClipboard::connect(ClipboardReadLimits limits) {
    auto state = std::make_unique<State>();
    state->limits = limits;
    if (!state->connection.connected()) return nullptr;
    state->registry = wl_display_get_registry(state->connection.display());
    wl_registry_add_listener(state->registry, &registry_listener, state.get());
    if (!state->connection.sync(limits.patience)) return nullptr;
    if (state->manager == nullptr || state->seat == nullptr) return nullptr;

    state->device = zwlr_data_control_manager_v1_get_data_device(state->manager, state->seat);
    zwlr_data_control_device_v1_add_listener(state->device, &device_listener, state.get());
    if (!state->catch_up()) return nullptr;

    ignore_broken_pipes();
    // Between the tool's own calls, the event loop serves pastes of our text and notes when
    // another program takes the clipboard.
    State* s = state.get();
    state->events = std::make_unique<QSocketNotifier>(s->connection.fd(), QSocketNotifier::Read);
    QObject::connect(s->events.get(), &QSocketNotifier::activated, [s] {
        s->connection.dispatch_ready();
        s->connection.flush();
        // A failed connection's socket stays readable: watching it further would spin.
        if (!s->connection.usable()) s->events->setEnabled(false);
    });
    return std::unique_ptr<DataControlClipboard>(new DataControlClipboard(std::move(state)));
}

DataControlClipboard::DataControlClipboard(std::unique_ptr<State> state)
    : state_(std::move(state)) {}

DataControlClipboard::~DataControlClipboard() = default;

bool DataControlClipboard::has_text() {
    State& s = *state_;
    if (!s.catch_up()) return false;
    if (s.selected_source != nullptr) return true;
    return s.selection != nullptr && !s.selection->text_type().empty();
}

std::optional<Text> DataControlClipboard::read_text() {
    State& s = *state_;
    if (!s.catch_up()) return std::nullopt;
    // Our own text is read from memory: asking the compositor for it would have it ask us, and
    // we would be waiting instead of answering.
    if (s.selected_source != nullptr) return text_from_utf8(*s.selected_source->utf8);
    if (s.selection == nullptr) return Text();
    std::string type(s.selection->text_type());
    if (type.empty()) return Text();

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    // libwayland sends a copy of the write end; ours is closed so that the end of the data shows.
    zwlr_data_control_offer_v1_receive(s.selection->proxy, type.c_str(), ends[1]);
    s.connection.flush();
    close(ends[1]);
    std::optional<std::string> utf8 = read_pipe_to_end(
        ends[0], s.limits.patience, std::chrono::steady_clock::now() + s.limits.whole_read,
        s.limits.largest_text);
    if (!utf8) return std::nullopt;
    return text_from_utf8(*utf8);
}

bool DataControlClipboard::write_text(std::string_view text) {
    State& s = *state_;
    if (!s.usable()) return false;
    // The new data is complete before the compositor is asked to replace the old.
    auto utf8 = std::make_shared<const std::string>(text_to_utf8(text));
    zwlr_data_control_source_v1* proxy = zwlr_data_control_manager_v1_create_data_source(s.manager);
    State::Source& source = s.sources.emplace_back(State::Source{&s, proxy, std::move(utf8)});
    zwlr_data_control_source_v1_add_listener(proxy, &source_listener, &source);
    for (std::string_view type : text_types)
        zwlr_data_control_source_v1_offer(proxy, std::string(type).c_str());
    zwlr_data_control_device_v1_set_selection(s.device, proxy);
    s.selected_source = &source;
    // Still ours once the compositor has handled it: the text is on the clipboard.
    return s.catch_up() && s.selected_source == &source;
}

}  // namespace zurvane

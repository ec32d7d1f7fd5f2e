#include "platform/wayland/data_control_clipboard.h"

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QObject>
#include <QSocketNotifier>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <list>
#include <string>
#include <thread>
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

// Pastes of our text written at the same time; more are refused.
constexpr qsizetype most_writes_at_once = 8;
// A reader that takes none of our text for this long is given up. A slow one (a pipeline that
// waits before it reads) gets the whole text, however long it takes.
constexpr std::chrono::seconds idle_reader_limit{30};
// How long after the end of another program's data the tool looks whether that program is still
// the clipboard's owner.
constexpr std::chrono::milliseconds owner_end_settles{20};

bool same_type(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// How well a MIME type serves as text: the index in text_types, or text_types' size for no text.
std::size_t text_rank(std::string_view type) {
    std::size_t rank = 0;
    while (rank < std::size(text_types) && !same_type(type, text_types[rank])) ++rank;
    return rank;
}

// Another program's clipboard data as offered to us. Only its best text type is kept: an owner
// may list any number of types, none of which the tool needs.
struct Offer {
    explicit Offer(zwlr_data_control_offer_v1* p) : proxy(p) {}
    ~Offer() { zwlr_data_control_offer_v1_destroy(proxy); }
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

    bool is_text() const { return best_rank < std::size(text_types); }
    // The best text type offered, in the owner's spelling; empty when the data is no text.
    std::string text_type;

    zwlr_data_control_offer_v1* proxy;
    std::size_t best_rank = std::size(text_types);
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

    // A new connection, with the selection as it is now; null if the compositor offers no data
    // control or does not answer.
    static std::shared_ptr<State> open(ClipboardReadLimits limits, QObject* transfers);

    bool usable() const { return device != nullptr && !device_finished && connection.usable(); }
    // Brings the selection up to date: every event the compositor sent so far is handled.
    bool catch_up() { return usable() && connection.sync(limits.patience) && usable(); }

    ClipboardReadLimits limits;
    QObject* transfers = nullptr;  // parent of the writes in progress
    WaylandConnection connection;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    zwlr_data_control_device_v1* device = nullptr;
    bool device_finished = false;
    std::vector<std::unique_ptr<Offer>> introduced;  // announced, not yet the selection
    std::unique_ptr<Offer> selection;                // null while the clipboard is empty
    std::uint64_t selection_changes = 0;             // tells one selection from the next
    std::list<Source> sources;                       // ours, not yet cancelled
    Source* selected_source = nullptr;               // ours while it is the selection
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
    auto* offer = static_cast<Offer*>(data);
    const std::size_t rank = text_rank(mime_type);
    if (rank < offer->best_rank) {
        offer->best_rank = rank;
        offer->text_type = mime_type;
    }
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
    ++state->selection_changes;
}

void on_finished(void* data, zwlr_data_control_device_v1*) {
    static_cast<State*>(data)->device_finished = true;
}
constexpr zwlr_data_control_device_v1_listener device_listener = {
    .data_offer = on_data_offer, .selection = on_selection, .finished = on_finished};

void on_send(void* data, zwlr_data_control_source_v1*, const char*, int fd) {
    auto* source = static_cast<State::Source*>(data);
    State& state = *source->state;
    // A burst of pastes that nobody reads would hold a descriptor each until the process has
    // none left, and libwayland then drops the connection. Beyond a few at once, a paste is
    // refused: its reader gets nothing.
    if (state.transfers->children().size() >= most_writes_at_once) {
        close(fd);
        return;
    }
    write_pipe_in_background(fd, source->utf8, idle_reader_limit, state.transfers);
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

std::shared_ptr<State> State::open(ClipboardReadLimits limits, QObject* transfers) {
    auto state = std::make_shared<State>();
    state->limits = limits;
    state->transfers = transfers;
    if (!state->connection.connected()) return nullptr;
    state->registry = wl_display_get_registry(state->connection.display());
    wl_registry_add_listener(state->registry, &registry_listener, state.get());
    if (!state->connection.sync(limits.patience)) return nullptr;
    if (state->manager == nullptr || state->seat == nullptr) return nullptr;

    state->device = zwlr_data_control_manager_v1_get_data_device(state->manager, state->seat);
    zwlr_data_control_device_v1_add_listener(state->device, &device_listener, state.get());
    if (!state->catch_up()) return nullptr;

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
    return state;
}

std::unique_ptr<DataControlClipboard> DataControlClipboard::connect(ClipboardReadLimits limits,
                                                                    ReconnectPause pause) {
    std::unique_ptr<DataControlClipboard> clipboard(new DataControlClipboard(limits, pause));
    clipboard->state_ = State::open(limits, &clipboard->transfers_);
    if (!clipboard->state_) return nullptr;
    clipboard->connected_at_ = Clock::now();
    ignore_broken_pipes();
    return clipboard;
}

DataControlClipboard::DataControlClipboard(ClipboardReadLimits limits, ReconnectPause pause)
    : limits_(limits), pause_(pause) {}

DataControlClipboard::~DataControlClipboard() = default;

void DataControlClipboard::schedule_next_try(Clock::time_point now) {
    if (quick_failures_ == 0) {
        next_try_ = now;
    } else {
        auto wait = pause_.first;
        for (int i = 1; i < quick_failures_ && wait < pause_.longest; ++i) wait *= 2;
        next_try_ = now + std::min(wait, pause_.longest);
    }
    ++quick_failures_;
}

bool DataControlClipboard::available() {
    if (state_ && state_->usable()) return true;
    const Clock::time_point now = Clock::now();
    if (state_) {
        if (now - connected_at_ >= pause_.served_long) quick_failures_ = 0;
        state_.reset();
        schedule_next_try(now);
    }
    if (now < next_try_) return false;
    state_ = State::open(limits_, &transfers_);
    if (state_) {
        connected_at_ = now;
        return true;
    }
    schedule_next_try(now);
    return false;
}

bool DataControlClipboard::connected() const {
    return state_ && state_->usable();
}

bool DataControlClipboard::has_text() {
    if (!available()) return false;
    State& s = *state_;
    if (!s.catch_up()) return false;
    if (s.selected_source != nullptr) return true;
    return s.selection != nullptr && s.selection->is_text();
}

std::optional<Text> DataControlClipboard::read_text() {
    if (!available()) return std::nullopt;
    // Kept alive through the waits below, in which another call may find the connection dropped.
    const std::shared_ptr<State> state = state_;
    State& s = *state;
    if (!s.catch_up()) return std::nullopt;
    // Our own text is read from memory: asking the compositor for it would have it ask us, and
    // we would be waiting instead of answering.
    if (s.selected_source != nullptr) return text_from_utf8(*s.selected_source->utf8);
    // Gone, or replaced by something that is no text, since has_text said yes: nothing to read.
    if (s.selection == nullptr || !s.selection->is_text()) return std::nullopt;
    const std::uint64_t read_from = s.selection_changes;

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    // libwayland sends a copy of the write end; ours is closed so that the end of the data shows.
    zwlr_data_control_offer_v1_receive(s.selection->proxy, s.selection->text_type.c_str(), ends[1]);
    s.connection.flush();
    close(ends[1]);
    std::optional<std::string> utf8 = read_pipe_to_end(
        ends[0], s.limits.patience, std::chrono::steady_clock::now() + s.limits.whole_read,
        s.limits.largest_text);
    if (!utf8) return std::nullopt;
    // The end of the pipe alone is no proof of a whole text: an owner that dies mid-way ends it
    // too. The text counts only if its offer is still the selection a moment later, once the
    // compositor has handled everything before our request. The moment: the compositor learns
    // of the owner's end a little after we see the pipe's (on sway, in one try of five even
    // after three round trips; in none of thirty after a few milliseconds).
    std::this_thread::sleep_for(owner_end_settles);
    if (!s.catch_up() || !s.catch_up() || s.selection_changes != read_from) return std::nullopt;
    return text_from_utf8(*utf8);
}

bool DataControlClipboard::write_text(std::string_view text) {
    if (!available()) return false;
    State& s = *state_;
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

#include "platform/x11/x11_selection_reader.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qt/event_loop_wait.h"
#include "platform/x11/x11_compound_text.h"

namespace zurvane {

namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// failed: no answer in time (or the display failed).
enum class Transfer { ok, refused, failed, too_large };

// Atoms, in the order of kAtomNames.
enum AtomIndex {
    clipboard,
    targets,
    utf8_string,
    text_plain_utf8,
    compound_text,
    string,
    text,
    text_plain,
    incr,
    atom,
    atom_count
};
constexpr std::array<const char*, atom_count> kAtomNames = {
    "CLIPBOARD",     "TARGETS", "UTF8_STRING", "text/plain;charset=utf-8",
    "COMPOUND_TEXT", "STRING",  "TEXT",        "text/plain",
    "INCR",          "ATOM",
};
// Each transfer lands in the next of these properties, so that a late answer to an earlier
// request that timed out is not taken for the answer to this one.
constexpr int kTransferProperties = 8;

// Text targets, best first: those that carry every character, then COMPOUND_TEXT (what older
// programs offer; it carries Chinese), then Latin-1 and the ones whose encoding is not said.
constexpr std::array<AtomIndex, 6> kTextTargets = {
    utf8_string, text_plain_utf8, compound_text, string, text, text_plain};
// What is asked for from an owner that does not list its targets.
constexpr std::array<AtomIndex, 3> kUnlistedTries = {utf8_string, compound_text, string};

// A list of targets is a few dozen atoms; anything near this size is not one.
constexpr std::size_t kMaxTargetsBytes = 64 * 1024;

// What one read may still spend.
struct Budget {
    Clock::time_point deadline;
    std::size_t max_bytes;
};

// The data of one transfer as the X server's replies hold it, joined once it is complete: a
// large transfer is held once while it grows, not copied at every piece.
class Pieces {
public:
    std::size_t size() const { return size_; }
    void add(XcbPtr<xcb_get_property_reply_t> reply) {
        size_ += static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
        replies_.push_back(std::move(reply));
    }
    // Each reply is freed once copied, so the whole is held about once.
    std::string join() {
        std::string data;
        data.reserve(size_);
        for (XcbPtr<xcb_get_property_reply_t>& reply : replies_) {
            data.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
            reply.reset();
        }
        replies_.clear();
        size_ = 0;
        return data;
    }

private:
    std::vector<XcbPtr<xcb_get_property_reply_t>> replies_;
    std::size_t size_ = 0;
};

// What an owner delivered for one target.
struct Delivery {
    std::string data;
    xcb_atom_t type = XCB_NONE;
    int format = 0;
};

std::string latin1_to_utf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

// A connection of our own with an unmapped window that receives the transfers. It lives as long
// as the reader, so that an owner answering late finds the window still there (xclip, for one,
// dies of a BadWindow error otherwise).
class X11SelectionReader::Session {
public:
    explicit Session(const ClipboardReadLimits& limits) : limits_(limits) {
        int screen_number = 0;
        connection_ = xcb_connect(nullptr, &screen_number);
        if (xcb_connection_has_error(connection_)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screen_number && it.rem > 0; ++i) xcb_screen_next(&it);
        if (it.rem == 0) return;
        std::array<xcb_intern_atom_cookie_t, atom_count> cookies{};
        for (int i = 0; i < atom_count; ++i) {
            cookies[i] = xcb_intern_atom(connection_, 0, std::strlen(kAtomNames[i]), kAtomNames[i]);
        }
        std::array<xcb_intern_atom_cookie_t, kTransferProperties> property_cookies{};
        for (int i = 0; i < kTransferProperties; ++i) {
            const std::string name = "ZURVANE_SELECTION_" + std::to_string(i);
            property_cookies[i] = xcb_intern_atom(connection_, 0, name.size(), name.c_str());
        }
        for (int i = 0; i < atom_count; ++i) {
            XcbPtr<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection_, cookies[i], nullptr));
            if (!reply) return;
            atoms_[i] = reply->atom;
        }
        for (int i = 0; i < kTransferProperties; ++i) {
            XcbPtr<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection_, property_cookies[i], nullptr));
            if (!reply) return;
            properties_[i] = reply->atom;
        }
        window_ = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, it.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        usable_ = true;
    }
    ~Session() {
        if (usable_) xcb_destroy_window(connection_, window_);
        xcb_disconnect(connection_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool usable() const { return usable_ && !xcb_connection_has_error(connection_); }
    xcb_atom_t atom(AtomIndex index) const { return atoms_[index]; }

    xcb_window_t owner() {
        XcbPtr<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, atoms_[clipboard]), nullptr));
        return reply ? reply->owner : XCB_NONE;
    }

    // Asks the owner for the selection in target and collects the data, INCR transfers included,
    // within the budget. A transfer given up leaves nothing behind here.
    Transfer convert(xcb_atom_t target, const Budget& budget, Delivery& delivery) {
        property_ = properties_[next_property_];
        next_property_ = (next_property_ + 1) % kTransferProperties;
        const xcb_atom_t property = property_;
        drop_queued_events();
        xcb_delete_property(connection_, window_, property);
        xcb_convert_selection(connection_, window_, atoms_[clipboard], target, property,
                              XCB_CURRENT_TIME);
        XcbPtr<xcb_generic_event_t> event = wait_for(budget, [&](xcb_generic_event_t* e) {
            if ((e->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
            auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            return notify->requestor == window_ && notify->selection == atoms_[clipboard] &&
                   notify->target == target &&
                   (notify->property == property || notify->property == XCB_NONE);
        });
        if (!event) return Transfer::failed;
        auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
        if (notify->property == XCB_NONE) return Transfer::refused;

        Pieces pieces;
        const Transfer first = take_property(pieces, budget, delivery);
        // An owner that names a property it did not write has delivered nothing.
        if (first == Transfer::ok && delivery.type == XCB_NONE) return Transfer::refused;
        if (first != Transfer::ok || delivery.type != atoms_[incr]) {
            if (first == Transfer::ok) delivery.data = pieces.join();
            return first;
        }
        return take_incremental(pieces, budget, delivery);
    }

private:
    // INCR: the property held a lower bound of the size; the owner now sends pieces, each once
    // we have deleted the one before (take_property did), and an empty piece ends the transfer.
    Transfer take_incremental(Pieces& announcement, const Budget& budget, Delivery& delivery) {
        const std::string bound = announcement.join();
        if (bound.size() >= 4) {
            uint32_t at_least = 0;
            std::memcpy(&at_least, bound.data(), sizeof at_least);
            if (at_least > budget.max_bytes) return Transfer::too_large;
        }
        Pieces pieces;
        xcb_atom_t type = XCB_NONE;
        int format = 0;
        for (;;) {
            XcbPtr<xcb_generic_event_t> piece = wait_for(budget, [&](xcb_generic_event_t* e) {
                if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
                auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                return p->window == window_ && p->atom == property_ &&
                       p->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!piece) return Transfer::failed;
            const std::size_t before = pieces.size();
            const Transfer taken = take_property(pieces, budget, delivery);
            if (taken != Transfer::ok) return taken;
            if (type == XCB_NONE) {
                type = delivery.type;
                format = delivery.format;
            }
            if (pieces.size() == before) break;
        }
        delivery.type = type;
        delivery.format = format;
        delivery.data = pieces.join();
        return Transfer::ok;
    }

    // Answers to earlier requests, and the notices of our own property changes.
    void drop_queued_events() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) std::free(e);
    }

    // Reads the transfer property into pieces and deletes it. Past the budget's size the rest is
    // not fetched and the property is deleted all the same.
    Transfer take_property(Pieces& pieces, const Budget& budget, Delivery& delivery) {
        constexpr uint32_t kPieceLongs = 1u << 20;  // 4 MiB per request
        uint32_t offset = 0;
        for (;;) {
            xcb_get_property_cookie_t cookie = xcb_get_property(
                connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, offset, kPieceLongs);
            XcbPtr<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(connection_, cookie, nullptr));
            if (!reply) return Transfer::failed;
            delivery.type = reply->type;
            delivery.format = reply->format;
            const auto length =
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
            const std::size_t after = reply->bytes_after;
            if (pieces.size() + length + after > budget.max_bytes) {
                xcb_delete_property(connection_, window_, property_);
                xcb_flush(connection_);
                return Transfer::too_large;
            }
            pieces.add(std::move(reply));
            if (after == 0) return Transfer::ok;
            offset += static_cast<uint32_t>(length / 4);
        }
    }

    // The first event that match accepts, or null once the owner has let one answer wait longer
    // than the patience allows, the read's deadline has come, or the connection has failed.
    template <typename Match>
    XcbPtr<xcb_generic_event_t> wait_for(const Budget& budget, Match match) {
        xcb_flush(connection_);
        const Clock::time_point until = std::min(budget.deadline, Clock::now() + limits_.patience);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                XcbPtr<xcb_generic_event_t> event(e);
                if (match(e)) return event;
            }
            if (xcb_connection_has_error(connection_) || Clock::now() >= until) return nullptr;
            wait_in_event_loop(xcb_get_file_descriptor(connection_), until);
        }
    }

    const ClipboardReadLimits& limits_;
    xcb_connection_t* connection_ = nullptr;
    std::array<xcb_atom_t, atom_count> atoms_{};
    std::array<xcb_atom_t, kTransferProperties> properties_{};
    xcb_atom_t property_ = XCB_NONE;  // of the transfer under way
    int next_property_ = 0;
    xcb_window_t window_ = 0;
    bool usable_ = false;
};

namespace {

enum class TargetList { listed, not_listed, unreadable };

TargetList read_targets(X11SelectionReader::Session& session, Clock::time_point deadline,
                        std::vector<xcb_atom_t>& targets) {
    Delivery delivery;
    switch (
        session.convert(session.atom(AtomIndex::targets), {deadline, kMaxTargetsBytes}, delivery)) {
        case Transfer::failed:
        case Transfer::too_large:
            return TargetList::unreadable;
        case Transfer::refused:
            return TargetList::not_listed;
        case Transfer::ok:
            break;
    }
    // A list of atoms; anything else is no list.
    if (delivery.format != 32) return TargetList::not_listed;
    targets.resize(delivery.data.size() / sizeof(xcb_atom_t));
    std::memcpy(targets.data(), delivery.data.data(), targets.size() * sizeof(xcb_atom_t));
    return TargetList::listed;
}

bool contains(const std::vector<xcb_atom_t>& list, xcb_atom_t atom) {
    return std::find(list.begin(), list.end(), atom) != list.end();
}

// Ends the reader's busy time when a read returns.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

}  // namespace

X11SelectionReader::X11SelectionReader(ClipboardReadLimits limits) : limits_(limits) {}
X11SelectionReader::~X11SelectionReader() = default;

X11SelectionReader::Session* X11SelectionReader::session() {
    // A connection that broke (the server went away, say) is made anew at the next use.
    if (!session_ || !session_->usable()) {
        session_.reset();
        session_ = std::make_unique<Session>(limits_);
    }
    return session_->usable() ? session_.get() : nullptr;
}

unsigned int X11SelectionReader::clipboard_owner() {
    if (busy_) return 0;
    Session* s = session();
    return s ? s->owner() : 0;
}

SelectionOffer X11SelectionReader::clipboard_offer() {
    if (busy_) return SelectionOffer::unreadable;
    BusyScope busy(busy_);
    Session* s = session();
    if (s == nullptr) return SelectionOffer::unreadable;
    Session& session = *s;
    if (session.owner() == XCB_NONE) return SelectionOffer::no_text;
    std::vector<xcb_atom_t> targets;
    switch (read_targets(session, Clock::now() + limits_.whole_read, targets)) {
        case TargetList::unreadable:
            return SelectionOffer::unreadable;
        case TargetList::not_listed:
            return SelectionOffer::text;  // the read will find out
        case TargetList::listed:
            break;
    }
    for (AtomIndex t : kTextTargets) {
        if (contains(targets, session.atom(t))) return SelectionOffer::text;
    }
    return SelectionOffer::no_text;
}

std::optional<std::string> X11SelectionReader::clipboard_utf8() {
    if (busy_) return std::nullopt;
    BusyScope busy(busy_);
    Session* s = session();
    if (s == nullptr) return std::nullopt;
    Session& session = *s;
    if (session.owner() == XCB_NONE) return std::nullopt;  // nothing on the clipboard

    // One deadline for the whole read: the list of targets and every conversion tried.
    const Budget budget{Clock::now() + limits_.whole_read, limits_.largest_text};
    std::vector<xcb_atom_t> targets;
    std::vector<xcb_atom_t> tries;
    switch (read_targets(session, budget.deadline, targets)) {
        case TargetList::unreadable:
            return std::nullopt;
        case TargetList::not_listed:
            for (AtomIndex t : kUnlistedTries) tries.push_back(session.atom(t));
            break;
        case TargetList::listed:
            for (AtomIndex t : kTextTargets)
                if (contains(targets, session.atom(t))) tries.push_back(session.atom(t));
            break;
    }
    if (tries.empty()) return std::nullopt;  // the clipboard holds no text

    for (xcb_atom_t target : tries) {
        Delivery delivery;
        switch (session.convert(target, budget, delivery)) {
            case Transfer::failed:
            case Transfer::too_large:
                return std::nullopt;
            case Transfer::refused:
                continue;
            case Transfer::ok:
                break;
        }
        // The type says the encoding: TEXT may come back as any of them. Types not named here
        // (text/plain, say) are taken as UTF-8.
        if (delivery.type == session.atom(string)) return latin1_to_utf8(delivery.data);
        if (delivery.type == session.atom(compound_text)) {
            std::optional<std::string> utf8 = compound_text_to_utf8(delivery.data);
            if (utf8) return utf8;
            continue;  // not convertible: as if refused
        }
        return std::move(delivery.data);
    }
    // Text was offered, and none of it handed over: not an empty text.
    return std::nullopt;
}

}  // namespace zurvane

// A clipboard owner that misbehaves on purpose, for the tool to be tried against. It takes the
// CLIPBOARD selection, prints "owned" and serves requests by its mode until killed; should
// another program take the selection it prints "lost". It prints "sending" as it starts an
// incremental transfer.
//   lie            lists text targets and refuses every conversion
//   phantom        lists text and answers that it has written a property it never writes
//   incr-forever   starts an incremental transfer and sends 1 MiB pieces without end
//   incr-trickle   starts an incremental transfer and sends 100 bytes every half second
//   die            sends a few pieces of an incremental transfer, then exits
//   garbage        answers TARGETS with random atoms and refuses every conversion
//   compound-text  offers only COMPOUND_TEXT, with the bytes of FILE
// Usage: hostile_owner MODE [FILE]
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum class Mode { lie, phantom, incr_forever, incr_trickle, die, garbage, compound_text };

struct ModeName {
    const char* name;
    Mode mode;
};
constexpr ModeName kModes[] = {
    {"lie", Mode::lie},
    {"phantom", Mode::phantom},
    {"incr-forever", Mode::incr_forever},
    {"incr-trickle", Mode::incr_trickle},
    {"die", Mode::die},
    {"garbage", Mode::garbage},
    {"compound-text", Mode::compound_text},
};

constexpr std::size_t kForeverPiece = 1 << 20;
constexpr std::size_t kTricklePiece = 100;
// Well inside the reader's patience for one piece (1.5 s), so that on a loaded machine too the
// read ends at its deadline, while it trickles, and not for a piece that came late.
constexpr auto kTrickleInterval = std::chrono::milliseconds(500);
constexpr int kPiecesBeforeDying = 3;

// An incremental transfer under way: the requestor deletes the property, we write the next.
struct Incremental {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    int pieces_sent = 0;
    bool waiting_for_delete = true;
    Clock::time_point next_piece{};
};

struct Owner {
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
    Mode mode = Mode::lie;
    std::string compound_text;
    xcb_atom_t clipboard = 0, targets = 0, utf8 = 0, string = 0, text = 0, ctext = 0, incr = 0;
    std::vector<Incremental> transfers;
    std::mt19937 random{12345};
};

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

void notify(Owner& o, const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(o.c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
}

void put(Owner& o, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format,
         const void* data, std::size_t bytes) {
    xcb_change_property(o.c, XCB_PROP_MODE_REPLACE, window, property, type, format,
                        static_cast<uint32_t>(bytes / (format / 8)), data);
}

void answer_targets(Owner& o, const xcb_selection_request_event_t& request, xcb_atom_t property) {
    std::vector<xcb_atom_t> list;
    if (o.mode == Mode::garbage) {
        list.resize(1 + o.random() % 64);
        for (xcb_atom_t& a : list) a = o.random();
    } else if (o.mode == Mode::compound_text) {
        list = {o.targets, o.ctext};
    } else {
        list = {o.targets, o.utf8, o.string, o.text};
    }
    put(o, request.requestor, property, XCB_ATOM_ATOM, 32, list.data(),
        list.size() * sizeof(xcb_atom_t));
    notify(o, request, property);
}

void start_incremental(Owner& o, const xcb_selection_request_event_t& request,
                       xcb_atom_t property) {
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(o.c, request.requestor, XCB_CW_EVENT_MASK, &events);
    const uint32_t size_at_least = 1000;
    put(o, request.requestor, property, o.incr, 32, &size_at_least, sizeof size_at_least);
    notify(o, request, property);
    o.transfers.push_back({request.requestor, property, request.target});
    std::printf("sending\n");
    std::fflush(stdout);
}

void on_request(Owner& o, const xcb_selection_request_event_t& request) {
    // Obsolete requestors name no property; the target is used then.
    const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    if (request.target == o.targets) return answer_targets(o, request, property);
    switch (o.mode) {
        case Mode::lie:
        case Mode::garbage:
            return notify(o, request, XCB_NONE);
        case Mode::phantom:
            return notify(o, request, property);
        case Mode::compound_text:
            if (request.target != o.ctext) return notify(o, request, XCB_NONE);
            put(o, request.requestor, property, o.ctext, 8, o.compound_text.data(),
                o.compound_text.size());
            return notify(o, request, property);
        case Mode::incr_forever:
        case Mode::incr_trickle:
        case Mode::die:
            if (request.target != o.utf8 && request.target != o.string && request.target != o.text)
                return notify(o, request, XCB_NONE);
            return start_incremental(o, request, property);
    }
}

void send_piece(Owner& o, Incremental& transfer) {
    const std::size_t size = o.mode == Mode::incr_forever ? kForeverPiece : kTricklePiece;
    const std::string piece(size, 'x');
    put(o, transfer.requestor, transfer.property, transfer.type, 8, piece.data(), piece.size());
    ++transfer.pieces_sent;
    transfer.waiting_for_delete = true;
    if (o.mode == Mode::die && transfer.pieces_sent == kPiecesBeforeDying) {
        xcb_flush(o.c);
        std::printf("dying\n");
        std::fflush(stdout);
        _exit(0);
    }
}

void on_property(Owner& o, const xcb_property_notify_event_t& event) {
    if (event.state != XCB_PROPERTY_DELETE) return;
    for (Incremental& transfer : o.transfers) {
        if (transfer.requestor != event.window || transfer.property != event.atom ||
            !transfer.waiting_for_delete)
            continue;
        transfer.waiting_for_delete = false;
        if (o.mode == Mode::incr_trickle)
            transfer.next_piece = Clock::now() + kTrickleInterval;
        else
            send_piece(o, transfer);
    }
}

// Trickled pieces whose time has come.
void send_due_pieces(Owner& o) {
    for (Incremental& transfer : o.transfers)
        if (!transfer.waiting_for_delete && Clock::now() >= transfer.next_piece)
            send_piece(o, transfer);
}

int fail(const char* why) {
    std::fprintf(stderr, "hostile_owner: %s\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fail("usage: hostile_owner MODE [FILE]");
    Owner o;
    bool known = false;
    for (const ModeName& m : kModes) {
        if (std::strcmp(argv[1], m.name) == 0) {
            o.mode = m.mode;
            known = true;
        }
    }
    if (!known) return fail("unknown mode");
    if (o.mode == Mode::compound_text) {
        if (argc < 3) return fail("compound-text needs a FILE");
        std::ifstream file(argv[2], std::ios::binary);
        o.compound_text.assign(std::istreambuf_iterator<char>(file), {});
    }

    o.c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(o.c)) return fail("no X display");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(o.c)).data;
    o.window = xcb_generate_id(o.c);
    xcb_create_window(o.c, XCB_COPY_FROM_PARENT, o.window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    o.clipboard = atom(o.c, "CLIPBOARD");
    o.targets = atom(o.c, "TARGETS");
    o.utf8 = atom(o.c, "UTF8_STRING");
    o.string = XCB_ATOM_STRING;
    o.text = atom(o.c, "TEXT");
    o.ctext = atom(o.c, "COMPOUND_TEXT");
    o.incr = atom(o.c, "INCR");
    xcb_set_selection_owner(o.c, o.window, o.clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(o.c, xcb_get_selection_owner(o.c, o.clipboard), nullptr);
    const bool owned = owner != nullptr && owner->owner == o.window;
    std::free(owner);
    if (!owned) return fail("could not take the clipboard");
    std::printf("owned\n");
    std::fflush(stdout);

    for (;;) {
        xcb_flush(o.c);
        pollfd socket{xcb_get_file_descriptor(o.c), POLLIN, 0};
        poll(&socket, 1, o.mode == Mode::incr_trickle ? 50 : -1);
        while (xcb_generic_event_t* event = xcb_poll_for_event(o.c)) {
            switch (event->response_type & 0x7f) {
                case XCB_SELECTION_REQUEST:
                    on_request(o, *reinterpret_cast<xcb_selection_request_event_t*>(event));
                    break;
                case XCB_PROPERTY_NOTIFY:
                    on_property(o, *reinterpret_cast<xcb_property_notify_event_t*>(event));
                    break;
                case XCB_SELECTION_CLEAR:
                    std::printf("lost\n");
                    std::fflush(stdout);
                    break;
                default:
                    break;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(o.c)) return fail("the display connection broke");
        send_due_pieces(o);
    }
}

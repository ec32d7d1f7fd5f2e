// Reads the CLIPBOARD selection of another X client on a connection of its own, within a time
// and a size limit, so that an owner that does not answer, refuses or never stops sending is told
// apart from one that offers empty text. (Qt's clipboard gives an empty text in all these
// cases.) Not for a selection this process owns: its owner is served by Qt's event loop.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zurvane {

// A whole read (the list of targets and the text, every piece of a large transfer included)
// ends after this long, whatever the owner does: long enough for the largest text allowed from
// an owner that sends at once (256 MiB take about a second), short enough that a user waiting
// on an owner that stalls or trickles sees the box after a few seconds.
inline constexpr std::chrono::milliseconds kSelectionReadDeadline{5000};
// A read that would transfer more is given up: no text a person joins is that large, and an
// owner that never stops sending must not fill the memory.
inline constexpr std::size_t kSelectionMaxBytes = std::size_t{256} << 20;

enum class SelectionOffer {
    no_text,     // no owner, or an owner that offers no text target
    text,        // a text target is offered (or the owner does not list its targets)
    unreadable,  // the owner did not answer in time, or the display failed
};

struct SelectionLimits {
    // How long one answer (the owner's reply, or the next piece of a large transfer) may take.
    std::chrono::milliseconds patience{1500};
    std::chrono::milliseconds deadline = kSelectionReadDeadline;
    std::size_t max_bytes = kSelectionMaxBytes;
};

// Waits until the socket fd can be read or the time has come, whichever is first.
using SocketWait = std::function<void(int fd, std::chrono::steady_clock::time_point until)>;
// The reader's wait unless it is given another: blocks the thread in poll().
void poll_socket(int fd, std::chrono::steady_clock::time_point until);
// COMPOUND_TEXT bytes as UTF-8; nullopt if they cannot be converted.
using CompoundTextDecoder = std::function<std::optional<std::string>(std::string_view)>;

class X11SelectionReader {
public:
    // Without a decoder, COMPOUND_TEXT is not asked for.
    explicit X11SelectionReader(SelectionLimits limits = {}, SocketWait wait = {},
                                CompoundTextDecoder compound_text = {});
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // The X window that owns CLIPBOARD now, 0 if none or the display cannot be reached.
    unsigned int clipboard_owner();
    SelectionOffer clipboard_offer();
    // The clipboard's text as UTF-8; empty only for an empty text the owner delivered; nullopt
    // when it cannot be read (no answer in time, too large, every text conversion refused).
    // A call made while another waits (from an event handled meanwhile) finds it unreadable.
    std::optional<std::string> clipboard_utf8();

    class Session;

private:
    Session* session();  // connected on first use; null if the display cannot be reached

    SelectionLimits limits_;
    SocketWait wait_;
    CompoundTextDecoder compound_text_;
    std::unique_ptr<Session> session_;
    bool busy_ = false;
};

}  // namespace zurvane

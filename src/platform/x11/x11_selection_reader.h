// Reads the CLIPBOARD selection of another X client on a connection of its own, within a time
// and a size limit, so that an owner that does not answer, refuses or never stops sending is told
// apart from one that offers empty text. (Qt's clipboard gives an empty text in all these
// cases.) Not for a selection this process owns: its owner is served by Qt's event loop.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/qt/clipboard_read_limits.h"

namespace zurvane {

enum class SelectionOffer {
    no_text,     // no owner, or an owner that offers no text target
    text,        // a text target is offered (or the owner does not list its targets)
    unreadable,  // the owner did not answer in time, or the display failed
};

// Waits for the owner in the event loop (wait_in_event_loop), so the windows go on painting.
class X11SelectionReader {
public:
    explicit X11SelectionReader(ClipboardReadLimits limits = {});
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // The X window that owns CLIPBOARD now, 0 if none or the display cannot be reached.
    unsigned int clipboard_owner();
    SelectionOffer clipboard_offer();
    // The clipboard's text as UTF-8; empty only for an empty text the owner delivered; nullopt
    // when it holds no text (nothing, or a picture, say) or cannot be read (no answer in time,
    // too large, every text conversion refused).
    // A call made while another waits (from an event handled meanwhile) finds it unreadable.
    std::optional<std::string> clipboard_utf8();

    class Session;

private:
    Session* session();  // connected on first use; null if the display cannot be reached

    ClipboardReadLimits limits_;
    std::unique_ptr<Session> session_;
    bool busy_ = false;
};

}  // namespace zurvane

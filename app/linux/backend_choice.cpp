/*
 * Decides the clipboard and the source of global keys for a run in two steps that start-up takes
 * in order. read_backend_choice turns the two environment values into named sources, taking an
 * unknown value as automatic and keeping a complaint line for it. plan_sources then weighs those
 * names against the SessionFacts: a named source the facts cannot serve adds a line and falls back
 * to the automatic pick, and all lines gather in that order for standard error.
 * may_use_data_control and may_use_session_bus tell start-up beforehand which facts are worth
 * finding out by connecting.
 */
#include "backend_choice.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace zurvane {

namespace {

// An environment spelling and its source; the tables are searched in order and the first equal
// name wins.
template <typename Source>
struct Named {
    std::string_view name;
    Source source;
};

constexpr Named<ClipboardSource> clipboard_names[] = {
    {"x11", ClipboardSource::x11},
    {"wayland", ClipboardSource::wayland},
    {"qt", ClipboardSource::qt},
};
constexpr Named<GlobalKeySource> global_key_names[] = {
    {"x11", GlobalKeySource::x11},
    {"portal", GlobalKeySource::portal},
    {"trigger", GlobalKeySource::trigger},
    {"none", GlobalKeySource::none},
};

// The same six characters isspace takes in the "C" locale, without depending on the locale.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The value as the names are written: ASCII letters in lower case, without surrounding spaces.
std::string plain(std::string_view value) {
    while (!value.empty() && is_space(value.front())) value.remove_prefix(1);
    while (!value.empty() && is_space(value.back())) value.remove_suffix(1);
    // Only ASCII A to Z are lowered; every other byte, UTF-8 included, stays and so never matches
    // a name.
    std::string lower(value);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The value in double quotes, with control bytes (a line end, say) and backslashes written out,
// so that the line stays one line and shows a stray character.
std::string quoted(std::string_view value) {
    std::string text = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped too, so the quotes bound the value unmistakably: a
        // value ending in a line feed shows as "x11\x0a".
        if (byte < 0x20 || byte == 0x7f || c == '\\' || c == '"') {
            char escaped[5];
            // Five bytes hold the backslash, the x, two hex digits and the terminator; each
            // escaped byte is at most 0x7f, so two digits always suffice.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

template <typename Source, std::size_t count>
std::optional<Source> source_named(std::string_view value, const Named<Source> (&names)[count]) {
    for (const auto& named : names)
        if (named.name == value) return named.source;
    return std::nullopt;
}

template <typename Source, std::size_t count>
std::string known_values(const Named<Source> (&names)[count]) {
    std::string list;
    for (const auto& named : names) {
        if (!list.empty()) list += ", ";
        list += named.name;
    }
    return list;
}

// The source a variable names; automatic, with a complaint, for a value the tool does not know.
template <typename Source, std::size_t count>
Source read_source(const char* variable, const char* value, const Named<Source> (&names)[count],
                   std::vector<std::string>& complaints) {
    if (value == nullptr) return Source::automatic;
    const std::string name = plain(value);
    // A value of spaces only plains to empty and counts as unset, with no complaint.
    if (name.empty()) return Source::automatic;
    if (std::optional<Source> source = source_named(name, names)) return *source;
    // The raw value is quoted, not the plained one, so the user sees what was typed: " X12 " gives
    // ZURVANE_CLIPBOARD=" X12 " is not one of x11, wayland, qt; choosing automatically.
    complaints.push_back(std::string("zurvane: ") + variable + "=" + quoted(value) +
                         " is not one of " + known_values(names) + "; choosing automatically");
    return Source::automatic;
}

// The line saying that a source the user named cannot serve this run, and why.
std::string cannot_serve(std::string_view variable, std::string_view value, std::string_view why) {
    return "zurvane: " + std::string(variable) + "=" + std::string(value) +
           " cannot serve: " + std::string(why) + "; choosing automatically";
}

std::string no_session_bus(const SessionFacts& facts) {
    return "no D-Bus session bus (" + facts.why_no_session_bus + ")";
}

// Data control needs a Wayland compositor that answers and offers it; otherwise the X11 clipboard
// where Qt's windows are on X11, and Qt's own last.
ClipboardToMake automatic_clipboard(const SessionFacts& facts) {
    if (facts.wayland == WaylandDisplay::answering && facts.data_control)
        return ClipboardToMake::data_control;
    return facts.windows_on_x11 ? ClipboardToMake::x11 : ClipboardToMake::qt;
}

std::string_view why_no_data_control(WaylandDisplay wayland) {
    switch (wayland) {
        case WaylandDisplay::unset:
            return "WAYLAND_DISPLAY is not set";
        case WaylandDisplay::silent:
            return "no Wayland compositor answers";
        case WaylandDisplay::answering:
            break;
    }
    // Reached only for an answering compositor, so the lack is its data control.
    return "the Wayland compositor offers no data control";
}

ClipboardToMake plan_clipboard(ClipboardSource named, const SessionFacts& facts,
                               std::vector<std::string>& lines) {
    switch (named) {
        case ClipboardSource::automatic:
            break;
        case ClipboardSource::x11:
            if (facts.windows_on_x11) return ClipboardToMake::x11;
            // The automatic pick follows: on an answering Wayland with data control, a refused x11
            // gives data_control.
            lines.push_back(cannot_serve(clipboard_variable, "x11", "the windows are not on X11"));
            break;
        case ClipboardSource::wayland:
            if (facts.wayland == WaylandDisplay::answering && facts.data_control)
                return ClipboardToMake::data_control;
            lines.push_back(
                cannot_serve(clipboard_variable, "wayland", why_no_data_control(facts.wayland)));
            break;
        case ClipboardSource::qt:
            // Qt's clipboard needs no fact and is always served.
            return ClipboardToMake::qt;
    }
    return automatic_clipboard(facts);
}

// bus_said: a line has said already that the session bus is missing.
GlobalKeysToMake automatic_global_keys(const SessionFacts& facts, bool bus_said,
                                       std::vector<std::string>& lines) {
    if (facts.wayland == WaylandDisplay::answering) {
        // A key grab on XWayland sees only the keys meant for X11 windows.
        if (facts.session_bus) return GlobalKeysToMake::portal;
        // bus_said keeps a second line about the missing bus from following the one cannot_serve
        // already gave.
        if (!bus_said)
            lines.push_back("zurvane: no global key on this Wayland desktop: " +
                            no_session_bus(facts));
        return GlobalKeysToMake::none_serves;
    }
    // Without an answering Wayland compositor, only a grab on X11 can serve.
    return facts.windows_on_x11 ? GlobalKeysToMake::x11_grab : GlobalKeysToMake::none_serves;
}

GlobalKeysToMake plan_global_keys(GlobalKeySource named, const SessionFacts& facts,
                                  std::vector<std::string>& lines) {
    switch (named) {
        case GlobalKeySource::automatic:
            break;
        case GlobalKeySource::x11:
            if (facts.windows_on_x11) return GlobalKeysToMake::x11_grab;
            lines.push_back(
                cannot_serve(global_keys_variable, "x11", "the windows are not on X11"));
            break;
        case GlobalKeySource::portal:
        case GlobalKeySource::trigger: {
            // Both need only the session bus; they differ in whether the portal client is made.
            const bool portal = named == GlobalKeySource::portal;
            if (facts.session_bus)
                return portal ? GlobalKeysToMake::portal : GlobalKeysToMake::trigger;
            lines.push_back(cannot_serve(global_keys_variable, portal ? "portal" : "trigger",
                                         no_session_bus(facts)));
            // true, because the line just added already names the missing bus.
            return automatic_global_keys(facts, true, lines);
        }
        case GlobalKeySource::none:
            // none never falls back: off even where a source could serve.
            return GlobalKeysToMake::off;
    }
    return automatic_global_keys(facts, false, lines);
}

}  // namespace

BackendChoice read_backend_choice(const char* clipboard, const char* global_keys) {
    BackendChoice choice;
    choice.clipboard =
        read_source(clipboard_variable, clipboard, clipboard_names, choice.complaints);
    choice.global_keys =
        read_source(global_keys_variable, global_keys, global_key_names, choice.complaints);
    return choice;
}

SourcePlan plan_sources(const BackendChoice& named, const SessionFacts& facts) {
    SourcePlan plan;
    // The complaints come first, so the lines read in the order the choice was made.
    plan.lines = named.complaints;
    // A silent display gets one line; the automatic picks then go as if it were unset, since they
    // test only for answering.
    if (facts.wayland == WaylandDisplay::silent)
        plan.lines.push_back("zurvane: no Wayland compositor answers on WAYLAND_DISPLAY=" +
                             quoted(facts.wayland_display) + "; choosing as without it");
    plan.clipboard = plan_clipboard(named.clipboard, facts, plan.lines);
    plan.global_keys = plan_global_keys(named.global_keys, facts, plan.lines);
    return plan;
}

bool may_use_data_control(const BackendChoice& named, WaylandDisplay wayland) {
    // Only automatic and wayland can end in data_control in plan_clipboard, and only on an
    // answering compositor, so data control is asked only then.
    return wayland == WaylandDisplay::answering && (named.clipboard == ClipboardSource::automatic ||
                                                    named.clipboard == ClipboardSource::wayland);
}

bool may_use_session_bus(const BackendChoice& named, WaylandDisplay wayland) {
    switch (named.global_keys) {
        case GlobalKeySource::portal:
        case GlobalKeySource::trigger:
            return true;
        case GlobalKeySource::automatic:
        case GlobalKeySource::x11:  // falls back to the automatic choice off X11
            // The automatic pick, which x11 also falls back to off X11, takes the bus only on an
            // answering Wayland.
            return wayland == WaylandDisplay::answering;
        case GlobalKeySource::none:
            break;
    }
    // none is off at once and needs no bus.
    return false;
}

}  // namespace zurvane

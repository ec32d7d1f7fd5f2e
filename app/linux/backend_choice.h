// Which clipboard and which source of global keys serve a run, as the user may name them in the
// environment (ZURVANE_CLIPBOARD, ZURVANE_GLOBAL_KEYS) for a desktop the tool detects wrongly.
// Read without Qt, so that the tests can check it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zurvane {

enum class ClipboardSource { automatic, x11, wayland, qt };
enum class GlobalKeySource { automatic, x11, portal, trigger, none };

inline constexpr char clipboard_variable[] = "ZURVANE_CLIPBOARD";
inline constexpr char global_keys_variable[] = "ZURVANE_GLOBAL_KEYS";

struct BackendChoice {
    ClipboardSource clipboard = ClipboardSource::automatic;
    GlobalKeySource global_keys = GlobalKeySource::automatic;
    // One line each for standard error: a value the tool does not know, taken as automatic.
    std::vector<std::string> complaints;
};

// From the two variables' values; null or empty is the automatic choice.
BackendChoice read_backend_choice(const char* clipboard, const char* global_keys);

// The line saying that a source the user named cannot serve this run, and why.
std::string unusable_source_message(std::string_view variable, std::string_view value,
                                    std::string_view why);

}  // namespace zurvane

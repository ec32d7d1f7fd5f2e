#include "backend_choice.h"

#include <optional>
#include <utility>

namespace zurvane {

namespace {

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
    if (value == nullptr || *value == '\0') return Source::automatic;
    if (std::optional<Source> source = source_named(value, names)) return *source;
    complaints.push_back(std::string("zurvane: ") + variable + "=" + value + " is not one of " +
                         known_values(names) + "; choosing automatically");
    return Source::automatic;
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

std::string unusable_source_message(std::string_view variable, std::string_view value,
                                    std::string_view why) {
    return "zurvane: " + std::string(variable) + "=" + std::string(value) +
           " cannot serve: " + std::string(why) + "; choosing automatically";
}

}  // namespace zurvane

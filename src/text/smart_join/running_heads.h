// Lines shaped as a running head with its page number that do not read as one: a running head
// comes back on every page, a sentence does not. Gathered once while the passage is read, then
// asked.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/gbk.h"
#include "text/line_shapes.h"
#include "text/smart_join/marks.h"
#include "text/smart_join/thresholds.h"

namespace zurvane::smart_join {

class RunningHeads {
public:
    // Notes a line that the reader takes for page furniture, where it is neither a page number
    // alone nor reads as a running head: whether it is one, only its coming back can tell.
    void note(std::string_view line) {
        if (heads_.size() >= thresholds::kMostHeadsInQuestion) return;
        if (line_shapes::is_page_number_only(line) || line_shapes::reads_as_running_head(line)) {
            return;
        }
        if (const std::optional<Head> head = numbered_head(line)) heads_.push_back(*head);
    }

    // Once every line is noted.
    void sort() { std::sort(heads_.begin(), heads_.end()); }

    // Whether the line's words stand with a page number on the same side on another line of the
    // passage, numbered as a page or two before or after it.
    bool comes_back(std::string_view line) const {
        const std::optional<Head> head = numbered_head(line);
        if (!head) return false;
        for (const std::uint32_t pages : {1u, 2u}) {
            for (const std::uint32_t number : {head->number + pages, head->number - pages}) {
                Head other = *head;
                other.number = number;
                if (std::binary_search(heads_.begin(), heads_.end(), other)) return true;
            }
        }
        return false;
    }

private:
    // A line's words, the side its number is on, and the number.
    struct Head {
        std::string_view words;
        bool number_first = false;
        std::uint32_t number = 0;

        auto operator<=>(const Head&) const = default;
    };

    // The line's words and its page number: the digits before the words, or the first after
    // them ("12 / 233").
    static std::optional<Head> numbered_head(std::string_view line) {
        const std::string_view words = line_shapes::head_words(line);
        if (words.empty()) return std::nullopt;
        Head head{words, words.data() != line.data(), 0};
        const auto digit = [&line](std::size_t at) {
            return marks::is_digit(gbk::byte_at(line, at));
        };
        std::size_t at = head.number_first
                             ? 0
                             : static_cast<std::size_t>(words.data() - line.data()) + words.size();
        while (at < line.size() && !digit(at)) ++at;
        for (; at < line.size() && digit(at); ++at) {
            head.number = head.number * 10 + (gbk::byte_at(line, at) - '0');
        }
        return head;
    }

    std::vector<Head> heads_;  // sorted once noted
};

}  // namespace zurvane::smart_join

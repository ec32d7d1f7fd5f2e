// The lines of a passage, read once and kept for the decisions (24 bytes a line), while the
// records take no more bytes than the text; past that (a text of very short lines), the
// decisions read the rest again, a window at a time, from where the records stop.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "text/smart_join/line_reader.h"
#include "text/smart_join/thresholds.h"

namespace zurvane::smart_join {

class LineStore {
public:
    explicit LineStore(std::string_view s)
        : capacity_(std::max(thresholds::kLinesKeptAtLeast, s.size() / sizeof(Line))), rest_(s) {
        lines_.reserve(std::min(capacity_, s.size() / thresholds::kBytesPerLineReserved + 16));
    }

    // Keeps the line read by reader, or notes that there are lines after those kept.
    void keep(const Line& line, const LineReader& reader) {
        if (lines_.size() < capacity_) {
            lines_.push_back(line);
            if (lines_.size() == capacity_) rest_ = reader;
        } else {
            rest_unread_ = true;
        }
    }

    // Makes the lines from at on a whole window where the first reading did not keep them:
    // the lines before at are let go, and at becomes 0.
    void fill_window(std::size_t& at) {
        if (!rest_unread_ || lines_.size() - at >= thresholds::kWindowLines) return;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(at));
        at = 0;
        Line line;
        while (lines_.size() < capacity_) {
            if (!rest_.next(line)) {
                rest_unread_ = false;
                return;
            }
            lines_.push_back(line);
        }
    }

    // The lines are not needed again (the passage is joined from another text).
    void let_go() { std::vector<Line>().swap(lines_); }

    std::vector<Line>& lines() { return lines_; }
    const std::vector<Line>& lines() const { return lines_; }
    bool rest_unread() const { return rest_unread_; }

private:
    std::vector<Line> lines_;
    std::size_t capacity_;
    LineReader rest_;           // where the lines not kept go on
    bool rest_unread_ = false;  // there are lines after those kept
};

}  // namespace zurvane::smart_join

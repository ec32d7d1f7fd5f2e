// Bytes in a heap block of exactly their size, for tests of code that reads several bytes at a
// time: a std::string has a NUL byte and often more after its bytes, which hides a read past
// the end; here the sanitizer build catches it.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace zurvane::testing {

class ExactBytes {
public:
    explicit ExactBytes(std::string_view bytes)
        : data_(std::make_unique<char[]>(bytes.size())), size_(bytes.size()) {
        if (size_ != 0) std::memcpy(data_.get(), bytes.data(), size_);
    }
    std::string_view view() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_;
};

}  // namespace zurvane::testing

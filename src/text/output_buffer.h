// A text that a transformation writes piece by piece, as fast as copying: its Text grows a
// kilobyte at a time within the capacity reserved at the start, and each piece is copied
// through a pointer. Appending to a std::string costs a call and its checks for every piece,
// which for the smart line joiner's short lines is more than the copy itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "text/text.h"

namespace zurvane {

class OutputBuffer {
public:
    // Room for `expected` bytes is reserved; the text grows past it if it must.
    explicit OutputBuffer(std::size_t expected) { text_.reserve(expected); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char back() const { return text_[size_ - 1]; }
    void pop_back() { --size_; }
    // Only ever shortens the text.
    void resize(std::size_t size) { size_ = std::min(size, size_); }

    void append(const char* p, std::size_t n) {
        if (text_.size() - size_ < n) grow(n);
        std::memcpy(text_.data() + size_, p, n);
        size_ += n;
    }
    void append(std::string_view s) { append(s.data(), s.size()); }

    // The same where the text at p has `readable` bytes to read: a piece of up to 128 bytes is
    // copied as a block of 64 or 128, cheaper than a copy of its exact length, which takes a
    // call and branches by the length that a processor cannot predict for pieces of text.
    [[gnu::always_inline]] void append(const char* p, std::size_t n, std::size_t readable) {
        if (n <= 64 && readable >= 64) {
            append_block<64>(p, n);
        } else if (n <= 128 && readable >= 128) {
            append_block<128>(p, n);
        } else {
            append(p, n);
        }
    }
    OutputBuffer& operator+=(std::string_view s) {
        append(s);
        return *this;
    }
    OutputBuffer& operator+=(char c) {
        if (text_.size() == size_) grow(1);
        text_[size_++] = c;
        return *this;
    }

    // c where put is true: written either way and counted only then, without a branch on put.
    void append_if(char c, bool put) {
        if (text_.size() == size_) grow(1);
        text_[size_] = c;
        size_ += put ? 1 : 0;
    }

    operator std::string_view() const { return {text_.data(), size_}; }

    // The text written.
    Text take() && {
        text_.resize(size_);
        return std::move(text_);
    }

private:
    // The text's bytes past size_ are room to write in, made (and filled with zeros, which
    // std::string cannot skip) a small step at a time: the zeros go to the cache, where the
    // pieces soon overwrite them.
    static constexpr std::size_t kStep = 1024;

    template <std::size_t kBlock>
    [[gnu::always_inline]] void append_block(const char* p, std::size_t n) {
        if (text_.size() - size_ < kBlock) grow(kBlock);
        // Sixteen bytes a copy: one memcpy of the whole block is compiled, where the compiler
        // takes the path for a rare one, as a string instruction that costs more to start than
        // the copy.
        char* const to = text_.data() + size_;
        for (std::size_t i = 0; i < kBlock; i += 16) std::memcpy(to + i, p + i, 16);
        size_ += n;
    }

    // Kept out of line: appending is the more often inlined for it.
    [[gnu::noinline]] void grow(std::size_t n) { text_.resize(text_.size() + std::max(n, kStep)); }

    Text text_;
    std::size_t size_ = 0;
};

}  // namespace zurvane

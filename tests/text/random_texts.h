// Seeded random byte strings made of pieces that hit the character-boundary and space rules.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>

namespace zurvane::testing {

// Pieces where the smart line joiner has something to decide: hyphens, indents, wide and
// ambiguous characters, four-byte sequences whole and cut short.
inline constexpr const char* kJointPieces[] = {
    "-",
    "a-",
    "a-\r\nb",
    "x y",
    "A",
    "b",
    "5",
    "\r\n  ",
    "\r\n\xA1\xA1",
    "\r\n \r\n",
    "  ",
    "\xD6\xD0",
    "\xCE\xC4",
    "\x81\x40",
    "\xA4\xA1",
    "\xA1\xB1",
    "\xA1\xAD",
    "\xA1\xAA",
    "\xA1\xA4",
    "\xA1\xDC",
    "\xA6\xC1",
    "\x95\x32\x82\x36",
    "\x94\x39\xFC\x36",
    "\x82\x38\x84\x37",
    "\x81\x30",
    "\x81\x30\x81",
    "\x30",
};

class RandomTexts {
public:
    explicit RandomTexts(std::uint32_t seed) : engine_(seed) {}
    // Besides the usual pieces, these in one piece of three.
    RandomTexts(std::uint32_t seed, std::span<const char* const> extra_pieces)
        : engine_(seed), extra_pieces_(extra_pieces) {}

    // A text of about max_pieces pieces; long runs of one piece now and then, so that runs of
    // spaces and clean stretches cross the 64-byte blocks of the fast paths.
    std::string next(int max_pieces) {
        std::string text;
        const int pieces = below(max_pieces + 1);
        for (int i = 0; i < pieces; ++i) {
            const std::string piece = next_piece();
            const int repeat = below(8) == 0 ? 1 + below(80) : 1;
            for (int r = 0; r < repeat; ++r) text += piece;
        }
        if (below(6) == 0) text += static_cast<char>(0x80 + below(0x80));  // lone lead byte
        return text;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    char byte(int value) { return static_cast<char>(value); }

    std::string next_piece() {
        if (!extra_pieces_.empty() && below(3) == 0) {
            return extra_pieces_[below(static_cast<int>(extra_pieces_.size()))];
        }
        static const char* const kFixed[] = {
            " ",        "\xA1\xA1", "\r",       "\n",       "\t",       "\r\n",     "\r\n\r\n",
            ".",        ",",        "!",        "~",        "\"",       "'",        "$",
            "a",        "Z",        "0",        "9",        "\x7F",     "\xA1\xA3", "\xA1\xAB",
            "\xA1\xEE", "\xA1\xEF", "\xA3\xFE", "\xA3\xAC", "\xA3\xAE", "\xA3\xB0", "\xA3\xC1",
            "\xA3\xFA", "\xA3\xDA", "\xB0\xA1", "\xA1\xB0", "\xA1",     "\xA3",     "\xD6\xD0",
        };
        constexpr int kFixedCount = sizeof kFixed / sizeof kFixed[0];
        switch (below(4)) {
            case 0: {  // a lead byte with a second byte that looks like something else
                static const int kSeconds[] = {0x20, 0x0D, 0x0A, 0x2E, 0xA1, 0xA3, 0x41};
                std::string pair(1, byte(0x80 + below(0x80)));
                pair += byte(kSeconds[below(7)]);
                return pair;
            }
            case 1: {  // A3 with any second byte, or any ASCII byte
                if (below(2) == 0) return std::string{byte(0xA3), byte(0x80 + below(0x80))};
                return std::string(1, byte(1 + below(0x7F)));
            }
            default:
                return kFixed[below(kFixedCount)];
        }
    }

    std::mt19937 engine_;
    std::span<const char* const> extra_pieces_;
};

}  // namespace zurvane::testing

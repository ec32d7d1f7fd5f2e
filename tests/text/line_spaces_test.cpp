// Where the smart line joiner finds the spaces of a short line: the AVX2 build, which processors
// that have it run, against the SSE2 build, which the others run.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "support/hex.h"
#include "text/block_kernels.h"
#include "text/line_space_masks.h"

namespace zurvane {
namespace {

// Lines of spaces (20, A1 A1), A1 beside other bytes, Chinese characters, ASCII, a lone lead
// byte and a GBK character with an ASCII second byte, at every place of the 64 bytes.
TEST(LineSpaces, ShortLineMasksAlikeOnSse2AndAvx2) {
    const line_spaces::detail::SpaceMaskKernel avx2 =
        detail::processor_runs_avx2_kernels() ? line_spaces::detail::avx2_space_mask() : nullptr;
    if (avx2 == nullptr) GTEST_SKIP() << "this build or processor has no AVX2";
    const std::string pieces[] = {
        " ", "  ",  "\xA1\xA1", "\xA1",     "\xB0\xA1", "\xD6\xD0",     "\xA1\xA3",
        "a", "ab,", "\x81",     "\x81\x40", "\xA1 ",    " \xA1\xA1\xB0"};
    std::mt19937 random(17);
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        while (line.size() < 64) line += pieces[random() % std::size(pieces)];
        line.resize(64);
        for (std::size_t size = 1; size <= 64; ++size) {
            SCOPED_TRACE(testing::hex(line.substr(0, size)));
            ASSERT_EQ(avx2(line.data(), size),
                      line_spaces::detail::space_mask_by_sse2(line.data(), size));
        }
    }
}

}  // namespace
}  // namespace zurvane

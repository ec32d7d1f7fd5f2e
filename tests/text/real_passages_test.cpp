// Passages copied out of real PDFs (with poppler, pdf.js, MuPDF and PDFium, and read by OCR)
// and what their authors wrote: the smart line joiner must give the author's text, and give it
// again when it joins its own result. They are checked in under real_passages/ as UTF-8 with CR
// LF line ends, and the build converts them to Text (GB18030), so that the test gives the joiner
// the same bytes on every platform, without the platform's converter. They are a fixed draw from
// the benchmark's corpus (bench/smart_join/score.py --export-fixture real_passages 42 20261213),
// 042 to 066 the same draw from its PDFium copies (score.py --copiers pdfium-raw,pdfium-chrome
// --export-fixture DIR 25 20261213, numbered on from 042), and 067 to 074 from its OCR copies
// (score.py --copiers ocr --export-fixture DIR 8 20261213, numbered on from 067), not picked by
// hand; the passages it still gets wrong are listed below with what comes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "smart_join_trace_check.h"
#include "text/line_joining.h"
#include "text/smart_join/fast_path_check.h"
#include "text/smart_join/trace.h"

namespace zurvane {
namespace {

namespace fs = std::filesystem;

// Known failures (9 of 75), by name. A paragraph that ends in a full line, which the line
// widths cannot tell from a sentence that ends at a line end, so the two paragraphs come out as
// one, joined by a space ("... maintainer. Let's ..."; in PDFium's copies "... installiert. The
// upstream ...", and an item as wide as the one line after it). Of the OCR passages: an empty
// line that tesseract put inside a paragraph, kept as a paragraph break ("...以便使用该命令\n\n
// (参见 Section 5.6.2..."); a page turn where empty lines stand around the page number and the
// running head, which stay as a paragraph of their own ("\n\n32 CHAPTER 5. BASICS ...\n\n");
// "doc-base +" and "册", where OCR read "手" as "+", joined by a space as Latin and Chinese; and
// "dpkg-deb --" and "extract" joined by a space. A passage that starts to pass fails the test,
// so that it is taken off the list.
const std::set<std::string> kKnownFailures = {
    "015-pdflatex-twocolumn.en-mupdf",
    "017-pdflatex-twocolumn.en-poppler",
    "044-debmake-doc.de-pdfium-chrome",
    "056-debmake-doc.ja-pdfium-raw",
    "062-debmake-doc.zh-tw-pdfium-raw",
    "068-libreoffice-writer.zh-cn-ocr",
    "072-debmake-doc.en-ocr",
    "073-chromium-print.zh-cn-ocr",
    "074-chromium-print.en-ocr",
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> sources() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(ZURVANE_REAL_PASSAGES)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".source.txt")) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string stem_of(const fs::path& source) {
    const std::string name = source.filename().string();
    return name.substr(0, name.size() - std::string(".source.txt").size());
}

TEST(RealPassages, JoinAsTheirAuthorsWroteThem) {
    const std::vector<fs::path> passages = sources();
    ASSERT_EQ(passages.size(), 75u);
    for (const fs::path& source : passages) {
        const std::string stem = stem_of(source);
        const Text expected = read_file(source.parent_path() / (stem + ".expected.txt"));
        const Text joined = join_lines_smart(read_file(source), false);
        if (kKnownFailures.count(stem)) {
            EXPECT_NE(joined, expected) << stem << " is listed as failing but now passes";
        } else {
            EXPECT_EQ(joined, expected) << stem;
        }
    }
}

TEST(RealPassages, JoiningTheResultAgainChangesNothing) {
    for (const fs::path& source : sources()) {
        const Text once = join_lines_smart(read_file(source), false);
        EXPECT_EQ(join_lines_smart(once, false), once) << stem_of(source);
    }
}

// The trace of each passage's join holds together (see smart_join_trace_check.h).
TEST(RealPassages, TraceOfTheJoinHoldsTogether) {
    for (const fs::path& source : sources()) {
        for (bool remove_spaces : {true, false}) {
            smart_join::Trace trace;
            EXPECT_TRUE(testing::trace_holds(read_file(source), remove_spaces, trace))
                << stem_of(source) << (remove_spaces ? ", spaces removed" : "");
        }
    }
}

// The fast path for plain lines of prose writes what the full decision would have written, on
// every joint of every passage where it is taken (see smart_join_fast_path_test.cpp).
TEST(RealPassages, FastPathAgreesWithTheFullDecision) {
    std::size_t plain_joints = 0;
    for (const fs::path& source : sources()) {
        for (bool remove_spaces : {false, true}) {
            const smart_join::FastPathCheck check =
                smart_join::check_fast_path(read_file(source), remove_spaces);
            EXPECT_EQ(check.disagreements, 0u)
                << stem_of(source) << ", remove_spaces " << remove_spaces;
            plain_joints += check.plain_joints;
        }
    }
    EXPECT_GT(plain_joints, 0u);
    ::testing::Test::RecordProperty("plain_joints", std::to_string(plain_joints));
}

}  // namespace
}  // namespace zurvane

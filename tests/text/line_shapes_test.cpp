// What a single line looks like to the smart line joiner, each question on its own: how a line
// ends and starts, whether it is page furniture, a path or a URL that goes on. Most rows are
// lines of the benchmark's corpus (PDFs copied with poppler, pdf.js and MuPDF), written here in
// UTF-8 and read as the joiner reads them, in GB18030.
#include "text/line_shapes.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <string_view>

#include "support/hex.h"
#include "text/gb18030_conversion.h"

namespace zurvane {
namespace {

using testing::hex;

// A line written in UTF-8, as the joiner reads it: GBK, with four-byte sequences for what GBK
// lacks.
std::string gbk(std::string_view utf8) {
    return gb18030::from_utf8(utf8);
}

TEST(LineShapes, HeadWordsAreTheLineWithoutItsPageNumber) {
    struct Case {
        std::string line;
        std::string words;
    };
    const Case cases[] = {
        {"User Guide 12 / 233", "User Guide"},
        {"41 Chapter 3", "Chapter"},  // a number at both ends: either may be the page's
        {"Debian \xB3\xA3\xBC\xFB\xCE\xCA\xCC\xE2 12", "Debian \xB3\xA3\xBC\xFB\xCE\xCA\xCC\xE2"},
        {"12", ""},
        {"12 / 233", ""},
        {"Chapter three", ""},
        {"Chapter 12345", ""},  // too many digits for a page
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(line_shapes::head_words(c.line)), hex(c.words)) << c.line;
    }
}

// Titles, as running heads give them, against pieces of sentences that happen to start or end
// in a number.
TEST(LineShapes, TellsTheWordsOfARunningHeadFromThoseOfASentence) {
    struct Case {
        std::string words;
        bool running_text;
    };
    const Case cases[] = {
        {"The Debian FAQ and Guide for Debian Maintainers", false},
        {"CHAPTER 6. THE DEBIAN ARCHIVES", false},
        {"Step 2: Generate Template Files", false},
        {"Debian \xB3\xA3\xBC\xFB\xCE\xCA\xCC\xE2", false},  // Debian 常见问题
        {"Intel machines reached a throughput of about", true},
        {"December 24 to January", true},  // a number between words
        {"to January", true},              // a small word first
        {"The meeting is scheduled for Monday, March", true},
        {"It was done. The Debian", true},
        {"DESTDIR=debian/debhello", true},                 // a name in lower case after a mark
        {"2014-2021). March", true},                       // a full stop after a bracket
        {"Debian GNU/Linux Maintainers' Make-up", false},  // a full stop after a word in lower case
        // 年的新版，这些: a clause mark
        {"\xC4\xEA\xB5\xC4\xD0\xC2\xB0\xE6\xA3\xAC\xD5\xE2\xD0\xA9", true},
        // 缩短到了现在: 了 and 在 are what sentences are made with
        {"\xCB\xF5\xB6\xCC\xB5\xBD\xC1\xCB\xCF\xD6\xD4\xDA", true},
        // 中华人民共和国国家标准信息技术: more Chinese than a title holds
        {"\xD6\xD0\xBB\xAA\xC8\xCB\xC3\xF1\xB9\xB2\xBA\xCD\xB9\xFA"
         "\xB9\xFA\xBC\xD2\xB1\xEA\xD7\xBC\xD0\xC5\xCF\xA2\xBC\xBC\xCA\xF5",
         true},
        // Руководство для: a Cyrillic word in lower case
        {"\xA7\xB2\xA7\xE5\xA7\xDC\xA7\xE0\xA7\xD3\xA7\xE0\xA7\xD5\xA7\xE3\xA7\xE4\xA7\xD3\xA7\xE0 "
         "\xA7\xD5\xA7\xDD\xA7\xF1",
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_shapes::reads_as_running_text(c.words), c.running_text) << hex(c.words);
    }
}

TEST(LineShapes, ARunningHeadInCapitalsHasAWordOfTwoCapitals) {
    EXPECT_TRUE(line_shapes::is_running_head("CHAPTER 5. \xBB\xF9\xB1\xBE"));  // 基本
    EXPECT_TRUE(line_shapes::is_running_head("5.6. DEBIAN/RULES"));
    EXPECT_TRUE(line_shapes::is_running_head("2.9. \xA7\xB0\xA7\xB1\xA7\xB2"));  // Cyrillic
    EXPECT_FALSE(line_shapes::is_running_head("A.5. \xB0\xEF\xD6\xFA"));         // A.5. 帮助
    EXPECT_FALSE(line_shapes::is_running_head("CHAPTER 5. Basics"));
    EXPECT_FALSE(line_shapes::is_running_head("\x81\x36\xA6\x31 USB"));  // • USB
    // GUI（图形）: Chinese with a name in capitals, which only a chapter's head may hold
    EXPECT_FALSE(line_shapes::is_running_head("GUI\xA3\xA8\xCD\xBC\xD0\xCE\xA3\xA9"));
    EXPECT_TRUE(line_shapes::is_running_head("CHAPTER 3. \xB9\xA4\xBE\xDF"));  // 工具
}

struct LineCase {
    std::string line;  // UTF-8
    bool holds;
};

// What question answers of each line of a table, against the table's answer.
void expect_answers(bool (*question)(std::string_view), std::span<const LineCase> cases) {
    for (const LineCase& c : cases) EXPECT_EQ(question(gbk(c.line)), c.holds) << c.line;
}

TEST(LineShapes, EndsSentenceWithAStopAndTheClosersAfterIt) {
    const LineCase cases[] = {
        {"See dh_installdirs(1).", true},
        {"– 用户界面语言的自由选择。", true},
        {"It can be customized to offer following features:", true},
        {"12.2. 有没有可以讨论 Debian 的在线资源？", true},
        {"从指定 file 读取可选参数。（这个选项不适合日常使用。）", true},  // 。 and a bracket
        {"参见“这是什么？”", true},                                        // ？ and a quote
        {"install path of shared libraries as /usr/lib/<triplet>/, etc..", true},
        {"it is the canonical way to access the currently available", false},
        {"向後 ABI 相容性（backward ABI compatibility）", false},  // a bracket, no stop
        {"– debian/binarypackage.prerm", false},                   // a full stop inside a name
        {"• master 分支", false},
        {"done.))))", false},  // more closers than a sentence has
    };
    for (const LineCase& c : cases) {
        const std::string line = gbk(c.line);
        EXPECT_EQ(line_shapes::ends_sentence(line), c.holds) << c.line;
        // The reader asks may_end_sentence first: it must let every sentence's end through.
        if (c.holds) {
            EXPECT_TRUE(line_shapes::may_end_sentence(line)) << c.line;
        }
    }
    // 81 5D: a character whose second byte is "]", which closes nothing.
    EXPECT_FALSE(line_shapes::ends_sentence(gbk("完成。") + "\x81\x5D"));
}

TEST(LineShapes, OnlyClosingBracketsAreAtMostThreeOfThem) {
    const LineCase cases[] = {
        {"）", true},        {"）」", true}, {")", true},     {"）））", true},
        {"））））", false}, {"”", false},   {"）。", false}, {"", false},
    };
    expect_answers(line_shapes::only_closing_brackets, cases);
}

TEST(LineShapes, StartOfTellsListItemsHeadingsAndOptions) {
    using Start = line_shapes::Start;
    struct Case {
        std::string line;  // UTF-8
        Start start;
    };
    const Case cases[] = {
        {"• All binary package entries specified in the debian/binarypackage.install file are",
         Start::kBullet},
        {"● 上游源码", Start::kBullet},
        {"一、准备工作", Start::kBullet},
        {"（一）准备工作", Start::kBullet},
        {"① 准备工作", Start::kBullet},
        {"4. The Debian packaging files are added to the upstream source under",
         Start::kNumberedItem},
        {"– 在 debian/control 中的二進位制包節中新增 Build-Profiles 欄位", Start::kNumberedItem},
        {"* Повторно соберите двоичный пакет.", Start::kNumberedItem},
        {"(a) the first case", Start::kNumberedItem},
        {"a) the first case", Start::kNumberedItem},
        {"16.3. 获取途径", Start::kHeading},
        {"4.9.1. 使用 diff -u 处理补丁", Start::kHeading},
        {"第  14 章  在商业产品中重新分发 Debian GNU/Linux", Start::kHeading},
        {"A.6. CAVEAT", Start::kHeading},
        {"Chapter 5. Basics", Start::kHeading},
        {"7.12.2. uscan", Start::kHeading},  // closed by a full stop: a section named in lower case
        {"-L, --local", Start::kOptions},
        {"-u 上游版本号, --upstreamversion 版本号", Start::kOptions},
        {"-e foo@example.org, --email foo@example.org", Start::kOptions},
        {"7.12 uscan", Start::kText},  // not closed: a number in a sentence
        {"2023 年的新版编译器", Start::kText},
        {"1.5 million packages", Start::kText},
        {"-pedantic is an option of the compiler", Start::kText},
        {"Debian 政策（Debian Policy）要求这类符号链接", Start::kText},
        {"The upstream changelog is automatically found by the dh_installchangelogs", Start::kText},
        {"第三方的软件包", Start::kText},  // 第 with no numeral after it
    };
    for (const Case& c : cases) {
        const std::string line = gbk(c.line);
        EXPECT_EQ(static_cast<int>(line_shapes::start_of(line)), static_cast<int>(c.start))
            << c.line;
        // The reader asks may_start_other_than_text first: it must let every other start
        // through, by the first byte and by the first two.
        if (c.start != Start::kText) {
            EXPECT_TRUE(line_shapes::may_start_other_than_text(line)) << c.line;
            if (static_cast<unsigned char>(line[0]) < 0xB0) {
                EXPECT_TRUE(
                    line_shapes::may_start_other_than_text(static_cast<unsigned char>(line[0])))
                    << c.line;
            }
        }
    }
}

TEST(LineShapes, PageNumbersAndRunningHeads) {
    struct Case {
        std::string line;  // UTF-8
        bool page_number_only;
        bool ends_with_page_number;
        bool looks_like_page_furniture;
        bool reads_as_running_head;
    };
    const Case cases[] = {
        {"10", true, false, true, false},
        {"- 12 -", true, false, true, false},
        {"12 / 233", true, true, true, false},
        {"第 12 页", true, false, true, false},
        {"Page 7 of 20", true, true, true, false},
        {"Debian 常见问题 33", false, true, true, true},
        {"The Debian FAQ and Guide for Debian Maintainers 14", false, true, true, true},
        {"12345", false, false, false, false},    // too many digits for a page
        {"prerm 15", false, true, false, false},  // a word in lower case: a line of a sentence
        {"March 12", false, true, true, false},   // a date
        {"Chapter 9", false, true, true, false},  // one word: a heading, or a line cut short
        {"CHAPTER 5. BASICS", false, false, false, false},
        {"it is the canonical way to access the currently available", false, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string line = gbk(c.line);
        EXPECT_EQ(line_shapes::is_page_number_only(line), c.page_number_only) << c.line;
        EXPECT_EQ(line_shapes::ends_with_page_number(line), c.ends_with_page_number) << c.line;
        EXPECT_EQ(line_shapes::looks_like_page_furniture(line), c.looks_like_page_furniture)
            << c.line;
        EXPECT_EQ(line_shapes::reads_as_running_head(line), c.reads_as_running_head) << c.line;
        // The reader asks may_be_page_furniture first: it must let all page furniture through.
        if (c.looks_like_page_furniture) {
            EXPECT_TRUE(line_shapes::may_be_page_furniture(static_cast<unsigned char>(line.front()),
                                                           static_cast<unsigned char>(line.back())))
                << c.line;
        }
    }
}

TEST(LineShapes, StartsInsideSentenceWithPunctuationThatNoParagraphStartsWith) {
    const LineCase cases[] = {
        {"）", true},
        {"，可從 debmake-doc（當前版本：1.17-7）套件取得。", true},
        {"、gnome、kde 等等）", true},
        {"…) generate the -p1 patch file debian/patches/debian-changes automatically.", true},
        {"“Debian 软件包”目录中的内容", false},  // an opening quote
        {"《Debian 政策手册》", false},
        {"Debian 政策", false},
        {"中文", false},
    };
    expect_answers(line_shapes::starts_inside_sentence, cases);
}

TEST(LineShapes, APathTermIsAPathAndAColonAlone) {
    const LineCase cases[] = {
        {"/tools/:", true},
        {"/project/：", true},
        {"autoconf/automake:", true},
        {"GNU/Linux:", true},
        {"debian/rules snippet example:", false},  // words after the path
        {"following to understand the social dynamics of Debian:", false},
        {"/usr/share/doc/", false},  // no colon
        {"tools:", false},           // no path
        {":", false},
    };
    expect_answers(line_shapes::is_path_term, cases);
}

TEST(LineShapes, AUrlOrPathGoesOnInTheNextLine) {
    struct Case {
        std::string line;  // UTF-8
        std::string next;
        bool goes_on;
    };
    const Case cases[] = {
        {"/srv/chroot/dist-amd64-sbuild http://deb.debian.org/-", "debian", true},
        {"• 在任何安装了 doc-debian 软件包的系统中。指引位于文件 /usr/share/doc/debian/bug-",
         "reporting.txt 中。", true},
        {"It is also available for download in plain text, HTML, and PDF formats at "
         "https://www.debian.",
         "org/doc/user-manuals#faq. Also, there are several translations there.", true},
        {"Get it from the debian-policy package, or at https://www.debian.org/doc/devel-manuals#",
         "policy.", true},
        {"aptitude logs the package installations, removals, and upgrades that it intends to "
         "perform to /var/",
         "log/aptitude. Note that the results of those actions are not recorded", true},
        {"/etc/modprobe.d/", "directory.", false},  // an English word after the path: a sentence
        {"see https://www.example.", "The next sentence.", false},
        {"see /usr/share/doc", "for the details.", false},  // ends in a letter: the path is whole
        {"it is the canonical way to access the currently available",
         "Debian releases (and pre-releases).", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_shapes::url_or_path_goes_on(gbk(c.line), gbk(c.next)), c.goes_on)
            << c.line << " | " << c.next;
    }
}

TEST(LineShapes, StartsWithFileNameInLowerCase) {
    const LineCase cases[] = {
        {"debian/rules snippet example:", true},
        {"source/format -x1", true},
        {"key.asc 文件中。", true},
        {"binarypackage.cron.daily -x3", true},
        {"po/LINGUAS", true},
        {"hello-0.9.12.tar.gz,", true},
        {"e.g. the package", false},  // an abbreviation
        {"debian/ directory", false},
        {"Let’s edit the upstream source.", false},
        {"the master, upstream, and pristine-tar branches.", false},
    };
    expect_answers(line_shapes::starts_with_file_name, cases);
}

TEST(LineShapes, StartsWithConnectiveThatGoesOnFromTheSentenceBefore) {
    const LineCase cases[] = {
        {"It is desirable to keep the build system simple and clean by not using the", true},
        {"Also, the upstream package may be more focused on feature enhancements and may be", true},
        {"Then create a dedicated version of your own build (so that you won’t get confused", true},
        {"That’s debug.", true},
        {"Typically, Git is used as the VCS to record the Debian packaging activity", true},
        {"但如果第三个字段为“bookworm”，那么您就将跟踪 stable（因为 bookworm 将成为新的稳", true},
        {"Italic text", false},
        {"Theory of operation", false},
        {"No. If you have downloaded the files to your disk", false},
        {"Essentially the same", false},  // an adverb in -ly without its comma
        {"Debian GNU/Linux adheres to the Linux Filesystem", false},
    };
    expect_answers(line_shapes::starts_with_connective, cases);
}

TEST(LineShapes, StartsWithSentenceOpenerThatSeldomStandsInsideOne) {
    const LineCase cases[] = {
        {"The package maintainer needs to take care of steps 2 to 4 at least. This is", true},
        {"Please make yourself ready to read the pertinent part of the latest Debian", true},
        {"Let’s create the configuration file ~/.sbuildrc in line with recent Debian practice",
         true},
        {"Most com-", true},
        {"Debian GNU/Linux adheres to the Linux Filesystem", false},  // a name
        {"A single link is insufficient to support full use of an alternative", false},
        {"I think", false},
        {"Which program is invoked is determined by a", false},  // titles start so as often
        {"Theory of operation", false},
        {"Команда debmake предлагает 2 опции", false},
        {"the package maintainer", false},
    };
    expect_answers(line_shapes::starts_with_sentence_opener, cases);
}

// ends_with_stop takes any script's full stops and a stop after a bracket or a file name;
// ends_with_full_stop only one after an ASCII word.
TEST(LineShapes, EndsWithStopAndEndsWithFullStop) {
    struct Case {
        std::string line;  // UTF-8
        bool stop;
        bool full_stop;
    };
    const Case cases[] = {
        {"files in the step 10.", true, true},
        {"• debhello_0.0-1_amd64.deb — двоичный пакет Debian.", true, true},
        {"See dh_installdirs(1).", true, false},
        {"这里给出针对上面列表中信息的一些额外提醒。", true, false},
        {"• Путь $(DESTDIR) зависит от типа сборки.", true, false},
        {"Let’s make a translation template file, debhello.pot.", true, false},
        {"install path of shared libraries as /usr/lib/<triplet>/, etc..", true, false},
        {"参见“这是什么？”", true, false},
        {"e.g.", false, false},
        {"z.B.", false, false},
        {"It can be customized to offer following features:", false, false},
        {"（较旧）", false, false},
    };
    for (const Case& c : cases) {
        const std::string line = gbk(c.line);
        EXPECT_EQ(line_shapes::ends_with_stop(line), c.stop) << c.line;
        EXPECT_EQ(line_shapes::ends_with_full_stop(line), c.full_stop) << c.line;
    }
}

TEST(LineShapes, ChapterOfARunningHeadAndItsSections) {
    struct Case {
        std::string line;  // UTF-8
        std::string chapter;
    };
    const Case heads[] = {
        {"CHAPTER 5. BASICS 5.3. FUTURE PERSPECTIVE ON DEBIAN …", "5"},
        {"CHAPTER 3. 工具的配置", "3"},
        {"APPENDIX A. DEBMAKE(1) MANPAGE", "A"},
        {"CHAPTER 11. CUSTOMIZING YOUR DEBIAN …", "11"},
        {"Chapter 5. Basics", ""},  // a heading of the text, not a running head
        {"CHAPTER 11", ""},
        {"5.6. DEBIAN/RULES", ""},
    };
    for (const Case& c : heads) {
        EXPECT_EQ(line_shapes::chapter_of_running_head(gbk(c.line)), c.chapter) << c.line;
    }
    struct Section {
        std::string line;  // UTF-8
        std::string chapter;
        bool holds;
    };
    const Section sections[] = {
        {"7.21. 除錯", "7", true},
        {"A.6. CAVEAT", "A", true},
        {"11.10. HOW CAN I HAVE MY LOCALLY-BUILT …", "11", true},
        {"17.2. Notes", "7", false},
        {"71.2. Notes", "7", false},
        {"7.1234. Notes", "7", false},  // more digits than a section's number
        {"7. Notes", "7", false},
        {"7.21. 除錯", "", false},
    };
    for (const Section& c : sections) {
        EXPECT_EQ(line_shapes::is_section_of(gbk(c.line), c.chapter), c.holds)
            << c.line << " of " << c.chapter;
    }
}

TEST(LineShapes, LastCharacterStart) {
    struct Case {
        std::string line;
        std::size_t start;
    };
    const Case cases[] = {
        {"", 0},
        {"x", 0},
        {"\xD6\xD0\xCE\xC4", 2},          // 中文
        {"\xD6\xD0\xCE\xC4x", 4},         // 中文x
        {"\xD6\xD0\xB0", 2},              // a lead byte alone at the end
        {"\xB0\x41", 0},                  // a two-byte character with an ASCII second byte
        {"x\x95\x32\x82\x36", 1},         // a four-byte sequence
        {"\x95\x32\x82\x36\x84\x30", 4},  // one, and then a pair that looks like its start
        {"\xB0\xA1\x95\x32\x82\x36", 2},  // 啊 and a four-byte sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_shapes::last_character_start(c.line), c.start) << hex(c.line);
    }
}

// high_run reads 16 and 8 bytes at a time: held to a plain loop back from end, on random
// strings of high and ASCII bytes and every from and end in them.
TEST(LineShapes, HighRunMatchesAPlainLoop) {
    std::mt19937 engine(20260321);
    for (int round = 0; round < 300; ++round) {
        std::string s(engine() % 70, 'x');
        const unsigned ascii_share = engine() % 4;  // none, or a byte in 8, 4 or 2
        for (char& b : s) {
            const bool ascii = ascii_share != 0 && engine() % (1u << (4 - ascii_share)) == 0;
            b = static_cast<char>(ascii ? 'a' + engine() % 26 : 0x80 + engine() % 0x80);
        }
        for (std::size_t end = 0; end <= s.size(); ++end) {
            for (std::size_t from = 0; from <= end; ++from) {
                std::size_t plain = 0;
                while (end - plain > from &&
                       static_cast<unsigned char>(s[end - plain - 1]) >= 0x80) {
                    ++plain;
                }
                ASSERT_EQ(line_shapes::high_run(s, from, end), plain)
                    << "from " << from << " to " << end << " of " << hex(s);
            }
        }
    }
}

}  // namespace
}  // namespace zurvane

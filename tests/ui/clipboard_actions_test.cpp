#include "ui/clipboard_actions.h"

#include <functional>
#include <set>

#include "main_window_fixture.h"
#include "support/hex.h"
#include "text/punctuation.h"

namespace zurvane::testing {
namespace {

class ClipboardActionsTest : public MainWindowTest {
protected:
    void expect_no_text_box(std::size_t count = 1) {
        ASSERT_EQ(platform.message_boxes.size(), count);
        EXPECT_EQ(hex(platform.message_boxes.back().text), hex(ui_text("没有可用文本")));
        EXPECT_EQ(hex(platform.message_boxes.back().title), hex(ui_text("╮(╯▽╰)╭认真点嘛")));
    }
    const Text initial_source = ui_text("这里输入将要转换的文本");
};

TEST_F(ClipboardActionsTest, OneClickPastesJoinsAndCopiesInThatOrder) {
    platform.clipboard = "a\r\nb\r\n";
    main().click("按钮4");
    EXPECT_EQ(box("编辑框1"), "a\r\nb\r\n");
    EXPECT_EQ(box("编辑框2"), "ab");
    EXPECT_EQ(platform.clipboard, "ab");
    EXPECT_EQ(platform.log, (std::vector<std::string>{"has_text", "read", "write"}));
    EXPECT_TRUE(platform.message_boxes.empty());
}

// Filling a box with a big text may take a while (an edit control under Wine, say): the user's
// clipboard must not wait for it, whichever way the action started.
TEST_F(ClipboardActionsTest, TheResultIsOnTheClipboardBeforeEitherBoxIsFilled) {
    platform.log_edit_box_writes = true;
    const std::vector<std::string> order = {"has_text", "read", "write", "set_text 编辑框1",
                                            "set_text 编辑框2"};
    struct Case {
        const char* way;
        std::function<void()> start;
        Text expected;
    };
    const Case cases[] = {
        {"一键操作", [&] { main().click("按钮4"); }, "ab"},
        {"the global key", [&] { platform.raise_feedback(id, "标签3", 33001, 0); }, "ab"},
        {"中文", [&] { main().click("按钮8"); }, "a\r\nb"},
        {"英文", [&] { main().click("按钮9"); }, "a\r\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        platform.log.clear();
        platform.clipboard = "a\r\nb";
        c.start();
        EXPECT_EQ(platform.log, order);
        EXPECT_EQ(platform.clipboard, c.expected);
        EXPECT_EQ(box("编辑框1"), "a\r\nb");
        EXPECT_EQ(box("编辑框2"), c.expected);
    }
}

// One-click joins the clipboard's text itself, not the box: it must join as "转换" joins, with
// every combination of the settings.
TEST_F(ClipboardActionsTest, OneClickJoinsAsConvertDoesWithEverySetting) {
    const Text source = "See the  manual.\r\nIt has infor-\r\nmation.\r\n\r\nNext one.";
    std::set<Text> results;
    for (const bool keep_spaces : {false, true}) {
        for (const bool smart : {false, true}) {
            SCOPED_TRACE(std::string(keep_spaces ? "keep spaces" : "remove spaces") +
                         (smart ? ", smart" : ", plain"));
            main().check(keep_spaces ? "单选框1" : "单选框2");
            if (main().is_checked("选择框1") != smart) main().click("选择框1");
            platform.clipboard = source;
            main().click("按钮4");
            const Text result = box("编辑框2");
            EXPECT_EQ(platform.clipboard, result);
            main().click("按钮2");
            EXPECT_EQ(hex(box("编辑框2")), hex(result));
            results.insert(result);
        }
    }
    EXPECT_EQ(results.size(), 4u) << "the settings should each give another result";
}

TEST_F(ClipboardActionsTest, OneClickKeepsSpacesInsideLinesWhenNoIsChecked) {
    main().check("单选框1");
    platform.clipboard = "  Hello world \r\n again";
    main().click("按钮4");
    EXPECT_EQ(platform.clipboard, "Hello worldagain");
}

// Without text on the clipboard, one-click stops after the box: the user's picture stays on
// the clipboard instead of being replaced by the joined placeholder.
TEST_F(ClipboardActionsTest, OneClickWithoutClipboardTextShowsTheBoxAndChangesNothing) {
    main().type_text("编辑框2", "earlier result");
    main().click("按钮4");
    expect_no_text_box();
    EXPECT_EQ(box("编辑框1"), initial_source);
    EXPECT_EQ(box("编辑框2"), "earlier result");
    EXPECT_FALSE(platform.clipboard.has_value());
    EXPECT_EQ(platform.log, (std::vector<std::string>{"has_text", "message_box"}));
}

// A clipboard that offers text but cannot be read is not the empty text.
TEST_F(ClipboardActionsTest, UnreadableClipboardIsTreatedAsNoText) {
    platform.clipboard = "the user's text";
    platform.clipboard_unreadable = true;
    main().click("按钮4");
    expect_no_text_box();
    EXPECT_EQ(box("编辑框1"), initial_source);
    EXPECT_EQ(box("编辑框2"), "");
    EXPECT_EQ(platform.clipboard, "the user's text");

    main().click("按钮8");
    expect_no_text_box(2);
    EXPECT_EQ(box("编辑框1"), initial_source);
    EXPECT_EQ(platform.clipboard, "the user's text");
}

// A picture replacing the text between the test and the read: no text, so the box, and the
// picture is not overwritten with an empty text.
TEST_F(ClipboardActionsTest, TextReplacedByAPictureAfterTheTestIsNoText) {
    main().type_text("编辑框2", "earlier result");
    platform.clipboard = "the user's text";
    platform.clipboard_becomes_picture_after_offer = true;
    for (const char* button : {"按钮4", "按钮8", "按钮9"}) {
        SCOPED_TRACE(button);
        platform.log.clear();
        platform.message_boxes.clear();
        main().click(button);
        expect_no_text_box();
        EXPECT_EQ(box("编辑框1"), initial_source);
        EXPECT_EQ(box("编辑框2"), "earlier result");
        EXPECT_EQ(platform.log, (std::vector<std::string>{"has_text", "read", "message_box"}));
        EXPECT_FALSE(platform.clipboard.has_value()) << "the picture was overwritten";
        platform.clipboard = "the user's text";
    }
}

// A paste into an edit box reads as the paste button does, without touching either box.
TEST_F(ClipboardActionsTest, EditBoxPasteGivesTheTextOrTheBox) {
    struct Case {
        const char* name;
        std::optional<Text> clipboard;
        bool unreadable;
        std::optional<Text> pasted;
    };
    const Case cases[] = {
        {"text", Text("a\r\nb"), false, Text("a\r\nb")},
        {"an empty text", Text(), false, Text()},
        {"no text", std::nullopt, false, std::nullopt},
        {"text that cannot be read", Text("the user's text"), true, std::nullopt},
    };
    std::size_t boxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clipboard = c.clipboard;
        platform.clipboard_unreadable = c.unreadable;
        EXPECT_EQ(text_to_paste(platform), c.pasted);
        if (!c.pasted) expect_no_text_box(++boxes);
        EXPECT_EQ(platform.message_boxes.size(), boxes);
        EXPECT_EQ(platform.clipboard, c.clipboard);
        EXPECT_EQ(box("编辑框1"), initial_source);
    }
}

TEST_F(ClipboardActionsTest, PasteButtonFillsTheLeftBoxOnly) {
    platform.clipboard = "x\r\ny";
    main().click("按钮1");
    EXPECT_EQ(box("编辑框1"), "x\r\ny");
    EXPECT_EQ(box("编辑框2"), "");
    EXPECT_EQ(platform.clipboard, "x\r\ny");
}

TEST_F(ClipboardActionsTest, CopyingAnEmptyResultLeavesAnEmptyTextThatPasteThenTakes) {
    platform.clipboard = std::nullopt;
    main().click("按钮3");
    EXPECT_EQ(platform.clipboard, "");
    main().click("按钮1");
    EXPECT_TRUE(platform.message_boxes.empty());
    EXPECT_EQ(box("编辑框1"), "");
}

TEST_F(ClipboardActionsTest, ClipboardTextEndsAtItsFirstZeroByte) {
    platform.clipboard = Text("ab\0cd", 5);
    main().click("按钮1");
    EXPECT_EQ(hex(box("编辑框1")), hex("ab"));
}

TEST_F(ClipboardActionsTest, PunctuationButtonsConvertTheClipboardIntoBothBoxes) {
    struct Case {
        const char* button;
        Text source, expected;
    };
    for (const Case& c :
         {Case{"按钮8", "3.14, ok",
               "3\xA1\xA3"
               "14\xA3\xAC\xA1\xA1ok"},
          Case{"按钮9", "\xC4\xE3\xBA\xC3\xA3\xAC\xA1\xA3", "\xC4\xE3\xBA\xC3,."}}) {
        platform.clipboard = c.source;
        main().click(c.button);
        EXPECT_EQ(hex(box("编辑框1")), hex(c.source)) << c.button;
        EXPECT_EQ(hex(box("编辑框2")), hex(c.expected)) << c.button;
        EXPECT_EQ(hex(*platform.clipboard), hex(c.expected)) << c.button;
    }
    EXPECT_TRUE(platform.message_boxes.empty());
}

TEST_F(ClipboardActionsTest, ChineseThenEnglishWorksOnWhatTheFirstPutOnTheClipboard) {
    platform.clipboard = "a.b";
    main().click("按钮8");
    main().type_text("编辑框1", "typed by the user");
    main().click("按钮9");
    EXPECT_EQ(platform.clipboard, "a.b");
    EXPECT_EQ(hex(box("编辑框1")), hex("a\xA1\xA3"
                                       "b"));
}

TEST_F(ClipboardActionsTest, PunctuationOfAnEmptyClipboardTextEmptiesBothBoxes) {
    main().type_text("编辑框2", "old");
    platform.clipboard = "";
    main().click("按钮9");
    EXPECT_EQ(box("编辑框1"), "");
    EXPECT_EQ(box("编辑框2"), "");
    EXPECT_EQ(platform.clipboard, "");
    EXPECT_TRUE(platform.message_boxes.empty());
}

TEST_F(ClipboardActionsTest, PunctuationWithoutClipboardTextShowsTheBoxAndChangesNothing) {
    for (const char* button : {"按钮8", "按钮9"}) {
        main().click(button);
        EXPECT_EQ(box("编辑框1"), initial_source) << button;
        EXPECT_EQ(box("编辑框2"), "") << button;
        EXPECT_FALSE(platform.clipboard.has_value()) << button;
    }
    expect_no_text_box(2);
}

// The label "标签3" receives the global hotkey's presses. A press while a one-click still
// waits in its message box is kept for one more one-click after it, so boxes never stack.
TEST_F(ClipboardActionsTest, HotkeyPressRunsOneClickAndOneMoreAfterARunningOne) {
    platform.clipboard = "p\r\nq";
    EXPECT_EQ(platform.raise_feedback(id, "标签3", 33001, 0), 0);
    EXPECT_EQ(platform.clipboard, "pq");

    platform.clipboard = std::nullopt;
    int boxes = 0;
    platform.during_message_box = [&] {
        if (++boxes > 1) return;
        platform.raise_feedback(id, "标签3", 33001, 0);
        platform.raise_feedback(id, "标签3", 33001, 0);
    };
    platform.raise_feedback(id, "标签3", 33001, 0);
    expect_no_text_box(2);
    EXPECT_EQ(platform.most_boxes_open, 1);

    platform.during_message_box = nullptr;
    platform.clipboard = "r\r\ns";
    platform.raise_feedback(id, "标签3", 33002, 0);
    EXPECT_EQ(platform.clipboard, "rs");
}

// A press of the global key while the box of "中文" is open runs its one-click after that box.
TEST_F(ClipboardActionsTest, NoActionOpensABoxWhileAnotherIsOpen) {
    int boxes = 0;
    platform.during_message_box = [&] {
        if (++boxes == 1) platform.raise_feedback(id, "标签3", 33001, 0);
    };
    main().click("按钮8");
    expect_no_text_box(2);
    EXPECT_EQ(platform.most_boxes_open, 1);
}

}  // namespace
}  // namespace zurvane::testing

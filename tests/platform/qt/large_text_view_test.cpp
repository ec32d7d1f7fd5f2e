// The view for big texts and the multi-line edit box that switches to it, on real widgets on an
// X display (run_on_desktop.sh starts one): what the text is after writing, moving, selecting,
// editing and copying, and where the view stands after scrolling. Without a display the cases
// are skipped (on_display_main.cpp).
#include "platform/qt/large_text_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/qt/multi_line_edit_box.h"
#include "platform/qt/qt_controls.h"

namespace zurvane {
namespace {

constexpr qsizetype kPiece = LargeTextView::kPieceLength;

// A line of words, n characters long.
QString words(qsizetype n) {
    QString line;
    while (line.size() < n) line += QStringLiteral("word ");
    line.truncate(n);
    return line;
}

QString lines(int count, const QString& line) {
    QString text;
    for (int i = 0; i < count; ++i) text += line + QLatin1Char('\n');
    return text;
}

// Every odd shape at once: each kind of line end, an empty line, a surrogate pair where a long
// line is cut into pieces, a line of several pieces.
QString odd_text() {
    return QStringLiteral("ab\r\ncd\re\n\nf") + QChar(0x2028) + QStringLiteral("g") +
           QChar(0x2029) + words(kPiece - 1) + QString::fromUtf8("😀") + words(kPiece + 10) +
           QStringLiteral("\r\n");
}

// The positions a caret can stop at: not inside CR LF, not inside a surrogate pair.
std::vector<qsizetype> caret_stops(const QString& text) {
    std::vector<qsizetype> stops;
    for (qsizetype pos = 0; pos <= text.size(); ++pos) {
        const bool in_crlf =
            pos > 0 && pos < text.size() && text[pos - 1] == u'\r' && text[pos] == u'\n';
        const bool in_pair = pos < text.size() && text[pos].isLowSurrogate();
        if (!in_crlf && !in_pair) stops.push_back(pos);
    }
    return stops;
}

class LargeTextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qApp == nullptr) GTEST_SKIP() << "no X display";
        window_ = std::make_unique<QWidget>();
        window_->resize(300, 220);
        view_ = new LargeTextView(window_.get());
        view_->setGeometry(6, 19, 214, 181);  // as the main window's boxes
        other_ = new QPushButton(QStringLiteral("other"), window_.get());
        other_->setGeometry(230, 19, 60, 30);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        view_->setFocus();
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view_, key, modifiers);
    }

    std::unique_ptr<QWidget> window_;
    LargeTextView* view_ = nullptr;
    QPushButton* other_ = nullptr;
};

TEST_F(LargeTextViewTest, ReadingGivesExactlyTheTextWritten) {
    const QString texts[] = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("a\nb\r\nc\rd\n"),
        QString(100'000, QLatin1Char('\n')),
        words(300'000),
        odd_text(),
    };
    for (const QString& text : texts) {
        view_->select(1, 2);
        view_->set_text(text);
        EXPECT_EQ(view_->text(), text);
        EXPECT_EQ(view_->caret(), 0);
        EXPECT_EQ(view_->anchor(), 0);
        EXPECT_EQ(view_->top_position(), 0);
    }
}

TEST_F(LargeTextViewTest, RightStopsAtEveryCharacterAndLeftComesBack) {
    const QString text = odd_text();
    view_->set_text(text);
    const std::vector<qsizetype> stops = caret_stops(text);
    std::vector<qsizetype> seen{view_->caret()};
    for (std::size_t i = 1; i < stops.size(); ++i) {
        key(Qt::Key_Right);
        seen.push_back(view_->caret());
    }
    EXPECT_EQ(seen, stops);
    EXPECT_TRUE(view_->shows_end());
    std::vector<qsizetype> back{view_->caret()};
    for (std::size_t i = 1; i < stops.size(); ++i) {
        key(Qt::Key_Left);
        back.push_back(view_->caret());
    }
    EXPECT_EQ(back, std::vector<qsizetype>(stops.rbegin(), stops.rend()));
    EXPECT_EQ(view_->top_position(), 0);
}

// At the left edge Down visits the start of every screen line in turn, and Up the same ones back.
TEST_F(LargeTextViewTest, DownWalksEveryScreenLineToTheEndAndUpComesBack) {
    const QString text = odd_text() + lines(5, words(30)) + words(3 * kPiece);
    view_->set_text(text);
    std::vector<qsizetype> down{view_->caret()};
    for (;;) {
        key(Qt::Key_Down);
        if (view_->caret() == down.back()) break;
        ASSERT_GT(view_->caret(), down.back()) << "after " << down.size() << " steps";
        down.push_back(view_->caret());
    }
    EXPECT_EQ(down.back(), text.size()) << "Down on the last line goes to its end";
    EXPECT_TRUE(view_->shows_end());
    EXPECT_GT(down.size(), std::size_t(5 * kPiece / 60)) << "screen lines are short";
    down.pop_back();
    key(Qt::Key_Home);
    std::vector<qsizetype> up{view_->caret()};
    for (;;) {
        key(Qt::Key_Up);
        if (view_->caret() == up.back()) break;
        up.push_back(view_->caret());
    }
    EXPECT_EQ(up, std::vector<qsizetype>(down.rbegin(), down.rend()));
    EXPECT_EQ(view_->top_position(), 0);
}

TEST_F(LargeTextViewTest, ScrollingToTheEndShowsTheLastLine) {
    const QString texts[] = {
        QString(1'000'000, QLatin1Char('\n')),
        words(1'000'000),
        lines(50'000, QString::fromUtf8("这是从扫描书中复制出来的一行文字")),
    };
    QScrollBar* bar = view_->verticalScrollBar();
    for (const QString& text : texts) {
        view_->set_text(text);
        EXPECT_FALSE(view_->shows_end());
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_TRUE(view_->shows_end());
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_GT(view_->top_position(), text.size() - 1000);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(view_->top_position(), 0);
        // Halfway by the slider, then line by line: each step moves the top on.
        bar->setValue(bar->maximum() / 2);
        const qsizetype middle = view_->top_position();
        EXPECT_NEAR(double(middle), double(text.size()) / 2, 1000.0);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_GT(view_->top_position(), middle);
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(view_->caret(), text.size());
        EXPECT_TRUE(view_->shows_end());
    }
}

TEST_F(LargeTextViewTest, CopyGivesExactlyTheSelection) {
    const QString text = odd_text();
    view_->set_text(text);
    QClipboard* clipboard = QGuiApplication::clipboard();
    view_->select(1, kPiece + 30);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), text.mid(1, kPiece + 29));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), text);
    view_->select(0, 0);
    for (int i = 0; i < 3; ++i) key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view_->selected_text(), QStringLiteral("ab\r\n"));
}

TEST_F(LargeTextViewTest, EditingChangesTheTextAtTheCaret) {
    struct Case {
        QString text;
        qsizetype anchor, caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString clipboard;
        QString expected;
        qsizetype expected_caret;
    };
    const QString pair = QString::fromUtf8("😀");
    const Case cases[] = {
        {"ab", 1, 1, Qt::Key_X, Qt::NoModifier, {}, "axb", 2},
        {"a\r\nb", 3, 3, Qt::Key_Backspace, Qt::NoModifier, {}, "ab", 1},
        {"a\r\nb", 1, 1, Qt::Key_Delete, Qt::NoModifier, {}, "ab", 1},
        {"a" + pair + "b", 3, 3, Qt::Key_Backspace, Qt::NoModifier, {}, "ab", 1},
        {"abcd", 1, 3, Qt::Key_Return, Qt::NoModifier, {}, "a\nd", 2},
        {"abc", 1, 2, Qt::Key_V, Qt::ControlModifier, "P\r\nQ", "aP\r\nQc", 5},
        {"\rx\n", 1, 1, Qt::Key_Delete, Qt::NoModifier, {}, "\r\n", 0},
        {"abc", 2, 0, Qt::Key_X, Qt::ControlModifier, {}, "c", 0},
    };
    for (const Case& c : cases) {
        QGuiApplication::clipboard()->setText(c.clipboard);
        view_->set_text(c.text);
        view_->select(c.anchor, c.caret);
        key(c.key, c.modifiers);
        EXPECT_EQ(view_->text(), c.expected) << c.text.toStdString();
        EXPECT_EQ(view_->caret(), c.expected_caret) << c.text.toStdString();
        EXPECT_EQ(view_->anchor(), c.expected_caret) << c.text.toStdString();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab")) << "what Ctrl+X cut";
}

TEST_F(LargeTextViewTest, TypingAtTheEndOfABigTextKeepsTheEndInView) {
    const QString text = lines(100'000, words(50));
    view_->set_text(text);
    key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(view_, QStringLiteral("end"));
    EXPECT_EQ(view_->text(), text + QStringLiteral("end"));
    EXPECT_TRUE(view_->shows_end());
}

TEST_F(LargeTextViewTest, TheMouseSetsTheCaretAndSelects) {
    view_->set_text(lines(1000, words(100)));
    QWidget* area = view_->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_EQ(view_->caret(), 0);
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(3, 5));
    const QPoint middle_right(area->width() - 5, area->height() / 2);
    QTest::mouseMove(area, middle_right);
    QTest::mouseRelease(area, Qt::LeftButton, {}, middle_right);
    EXPECT_EQ(view_->anchor(), 0);
    EXPECT_GT(view_->caret(), 100) << "half the screen selected";
    EXPECT_EQ(view_->top_position(), 0);
}

// The selection shows while the view has the focus, and not otherwise: an edit box's palette
// paints it as the unselected text then.
TEST(MultiLineEditBoxLook, TheSelectionShowsOnlyWithTheFocus) {
    if (qApp == nullptr) GTEST_SKIP() << "no X display";
    QWidget window;
    window.resize(300, 220);
    const ControlSpec row{.name = "box",
                          .kind = ControlKind::edit_box,
                          .box = {6, 19, 214, 181},
                          .tab_stop = true,
                          .multi_line = true};
    auto* box = dynamic_cast<MultiLineEditBox*>(make_control_widget(row, &window));
    ASSERT_NE(box, nullptr);
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    other->setGeometry(230, 19, 60, 30);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->set_text(lines(30'000, QStringLiteral("text")));
    ASSERT_TRUE(box->shows_large_text());
    LargeTextView& view = box->large_view();

    other->setFocus();
    const QImage unselected = view.viewport()->grab().toImage();
    view.select(0, 12);
    EXPECT_EQ(view.viewport()->grab().toImage(), unselected);
    view.setFocus();
    view.select(0, 12);
    EXPECT_NE(view.viewport()->grab().toImage(), unselected);
}

TEST(MultiLineEditBox, BigTextsGoToTheLargeViewAndSmallOnesBack) {
    if (qApp == nullptr) GTEST_SKIP() << "no X display";
    MultiLineEditBox box;
    box.resize(214, 181);
    struct Case {
        QString text;
        bool large;
    };
    const Case cases[] = {
        {QStringLiteral("a\nb"), false},
        {QString(20'001, QLatin1Char('\n')), true},
        {lines(2, QString::fromUtf8("中文")), false},
        {words(20'001), true},
        {lines(1000, words(999)) + words(19'000), false},
        {QString((1 << 20) + 1, QLatin1Char('x')), true},
        {QString(), false},
    };
    for (const Case& c : cases) {
        box.set_text(c.text);
        EXPECT_EQ(box.shows_large_text(), c.large) << c.text.size();
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(box.caret_position(), 0);
    }
}

TEST(MultiLineEditBox, APasteThatMakesTheTextBigGoesToTheLargeView) {
    if (qApp == nullptr) GTEST_SKIP() << "no X display";
    QWidget window;
    auto* box = new MultiLineEditBox(&window);
    box->resize(214, 181);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->set_text(QString::fromUtf8("前后"));
    box->setFocus();
    QTextCursor cursor = box->small_view().textCursor();
    cursor.setPosition(1);
    box->small_view().setTextCursor(cursor);
    const QString pasted = lines(30'000, QStringLiteral("line"));
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(box->shows_large_text());
    EXPECT_EQ(box->text(), QString::fromUtf8("前") + pasted + QString::fromUtf8("后"));
    EXPECT_EQ(box->caret_position(), 1 + pasted.size());
    EXPECT_EQ(QApplication::focusWidget(), &box->large_view());
}

}  // namespace
}  // namespace zurvane

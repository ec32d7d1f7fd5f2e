#include "platform/qt/multi_line_edit_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QTextBlock>

#include "platform/qt/edit_box_paste.h"
#include "platform/qt/freed_memory.h"
#include "platform/qt/large_text_view.h"

namespace zurvane {

namespace {

// Beyond these QPlainTextEdit gets slow and big: it keeps a layout for every line (about half a
// kilobyte and a few microseconds each) and shapes a whole line at once (about three
// microseconds a character). At these limits it takes a few tenths of a second at most.
constexpr qsizetype kLargeLength = 1 << 20;
constexpr qsizetype kLargeLineCount = 20'000;
constexpr qsizetype kLongLineLength = 20'000;
// A box that dropped at least this much hands the freed memory back.
constexpr qsizetype kReturnMemoryLength = 1 << 18;

// The box's text with every line break as LF, nothing else changed (toPlainText would also turn
// non-breaking spaces into spaces).
QString plain_text_of(const QPlainTextEdit& edit) {
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Whether source is the clipboard's data, as Qt hands it to a paste (keys or menu).
bool is_clipboard_data(const QMimeData* source) {
    return source != nullptr && source == QGuiApplication::clipboard()->mimeData();
}

}  // namespace

bool is_large_text(const QString& text) {
    if (text.size() > kLargeLength) return true;
    qsizetype lines = 1;
    qsizetype line_length = 0;
    for (const QChar c : text) {
        if (is_line_end(c)) {
            if (++lines > kLargeLineCount) return true;
            line_length = 0;
        } else if (++line_length > kLongLineLength) {
            return true;
        }
    }
    return false;
}

// Pastes from the clipboard are read through the edit boxes' bounded reads; pastes that would
// make its text large go to the large view.
class MultiLineEditBox::SmallEdit final : public QPlainTextEdit {
public:
    explicit SmallEdit(MultiLineEditBox& box) : QPlainTextEdit(&box), box_(box) {}

protected:
    // Qt would read all of the clipboard's text to see that it is not empty.
    bool canInsertFromMimeData(const QMimeData* source) const override {
        if (is_clipboard_data(source)) return clipboard_offers_text_to_paste();
        return QPlainTextEdit::canInsertFromMimeData(source);
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (is_clipboard_data(source)) {
            // The read may wait in the event loop: the box may be gone when it ends.
            const QPointer<SmallEdit> alive(this);
            const std::optional<QString> pasted = clipboard_text_to_paste();
            if (!alive || !pasted || pasted->isEmpty()) return;
            QMimeData data;
            data.setText(*pasted);
            insertFromMimeData(&data);
            return;
        }
        if (source->hasText()) {
            const QString pasted = source->text();
            const QTextCursor cursor = textCursor();
            QString result = plain_text_of(*this);
            result.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                           pasted);
            if (is_large_text(result)) {
                box_.take_over(std::move(result), cursor.selectionStart() + pasted.size());
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    MultiLineEditBox& box_;
};

MultiLineEditBox::MultiLineEditBox(QWidget* parent)
    : QWidget(parent),
      small_(new SmallEdit(*this)),
      large_(new LargeTextView(this)),
      stack_(new QStackedLayout(this)) {
    small_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    small_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    small_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    small_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    small_->setTabChangesFocus(true);
    small_->document()->setDocumentMargin(2);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(small_);
    stack_->addWidget(large_);
    show_part(small_);
}

QString MultiLineEditBox::text() const {
    return shows_large_text() ? large_->text() : plain_text_of(*small_);
}

void MultiLineEditBox::set_text(const QString& text) {
    const qsizetype dropped =
        shows_large_text() ? large_->text().size() : small_->document()->characterCount();
    if (is_large_text(text)) {
        large_->set_text(text);
        small_->clear();
        show_part(large_);
    } else {
        small_->setPlainText(text);
        small_->moveCursor(QTextCursor::Start);
        large_->set_text(QString());
        show_part(small_);
    }
    if (dropped >= kReturnMemoryLength) return_freed_memory_later();
}

void MultiLineEditBox::take_over(QString text, qsizetype caret) {
    large_->set_text(std::move(text));
    large_->select(caret, caret);
    small_->clear();
    show_part(large_);
}

qsizetype MultiLineEditBox::caret_position() const {
    return shows_large_text() ? large_->caret() : small_->textCursor().position();
}

bool MultiLineEditBox::shows_large_text() const {
    return stack_->currentWidget() == large_;
}

std::array<QFrame*, 2> MultiLineEditBox::parts() const {
    return {small_, large_};
}

QPlainTextEdit& MultiLineEditBox::small_view() const {
    return *small_;
}

void MultiLineEditBox::set_parts_focus_policy(Qt::FocusPolicy policy) {
    small_->setFocusPolicy(policy);
    large_->setFocusPolicy(policy);
}

// The part shown takes the focus over, if the box had it.
void MultiLineEditBox::show_part(QWidget* part) {
    QWidget* shown = stack_->currentWidget();
    const bool had_focus = shown != nullptr && shown->hasFocus();
    stack_->setCurrentWidget(part);
    setFocusProxy(part);
    if (had_focus && part != shown) part->setFocus(Qt::OtherFocusReason);
}

}  // namespace zurvane

// A multi-line edit box. Ordinary texts are shown by a QPlainTextEdit, with everything users know
// of it (undo, input methods, its menu); a text too big for it (it lays out every line at once:
// ten million empty lines take gigabytes, a line of megabytes takes seconds) is shown by a
// LargeTextView in its place, which lays out only what is on screen. Writing a small text brings
// the QPlainTextEdit back; pasting a big text into it hands over to the large view.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QFrame;
class QPlainTextEdit;
class QStackedLayout;

namespace zurvane {

class LargeTextView;

// Whether a text is too big for QPlainTextEdit: long, or with many lines or a long line.
bool is_large_text(const QString& text);

class MultiLineEditBox final : public QWidget {
public:
    explicit MultiLineEditBox(QWidget* parent = nullptr);

    // The text with every line end as it was written or typed (a paragraph break as LF).
    QString text() const;
    // Replaces the text: the caret at the start, nothing selected, scrolled to the top.
    void set_text(const QString& text);
    qsizetype caret_position() const;
    bool shows_large_text() const;

    // The two views, for their look; the box gives both the same focus policy.
    std::array<QFrame*, 2> parts() const;
    void set_parts_focus_policy(Qt::FocusPolicy policy);
    QPlainTextEdit& small_view() const;
    LargeTextView& large_view() const { return *large_; }

private:
    class SmallEdit;

    void show_part(QWidget* part);
    // A paste that made the small view's text large: the large view shows the result instead,
    // with the caret after what was pasted.
    void take_over(QString text, qsizetype caret);

    SmallEdit* small_;
    LargeTextView* large_;
    QStackedLayout* stack_;
};

}  // namespace zurvane

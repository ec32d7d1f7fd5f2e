// A multi-line text view for texts too big for QPlainTextEdit (millions of lines, lines of
// megabytes): it keeps the text as one string and lays out only the lines on screen, so that
// writing and reading a text cost about its size whatever its shape. Word wrap at the view's
// width, a vertical scroll bar, a caret, selection with keys and mouse, typing, cut, copy and
// paste. Lines end at LF, CR LF, a lone CR, U+2028 and U+2029, as in the encoding bridge.
//
// A line longer than kPieceLength is laid out in pieces of that length, each wrapped on its own,
// so that no layout grows with the line: the scroll bar follows positions in the text rather
// than screen lines, which are only known where they have been laid out.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <unordered_map>

namespace zurvane {

// LF, CR (alone or before LF), U+2028 and U+2029 end lines.
bool is_line_end(QChar c);

class LargeTextView final : public QAbstractScrollArea {
public:
    static constexpr qsizetype kPieceLength = 4096;

    explicit LargeTextView(QWidget* parent = nullptr);
    ~LargeTextView() override;

    const QString& text() const { return text_; }
    // Replaces the text; the caret goes to the start, with nothing selected, scrolled to the top.
    void set_text(QString text);

    qsizetype caret() const { return caret_; }
    qsizetype anchor() const { return anchor_; }
    // Selects from anchor to caret (positions are clamped into the text) and scrolls the caret
    // into view.
    void select(qsizetype anchor, qsizetype caret);
    QString selected_text() const;
    // Where the top screen line starts in the text.
    qsizetype top_position() const { return top_; }
    // Whether the text's last line is on screen.
    bool shows_end() const { return screen().reaches_end; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A piece of one line: [start, end) holds no line end; line_start is where its line starts.
    struct Block {
        qsizetype line_start = 0;
        qsizetype start = 0;
        qsizetype end = 0;
    };
    // One screen line: a block and a line of its layout.
    struct Place {
        Block block;
        int line = 0;
    };
    // What the screen shows from the top line down.
    struct Screen {
        qsizetype last_line_start = 0;
        qreal filled = 0;  // height of the lines shown
        bool reaches_end = false;
    };

    // The text's structure.
    bool is_line_end_at(qsizetype pos) const;
    qsizetype after_line_end(qsizetype pos) const;
    qsizetype without_crlf_split(qsizetype pos) const;
    qsizetype line_start_of(qsizetype pos) const;
    qsizetype piece_start(qsizetype line_start, qsizetype index) const;
    Block make_block(qsizetype line_start, qsizetype index) const;
    Block block_at(qsizetype pos) const;
    std::optional<Block> next_block(const Block& block) const;
    std::optional<Block> previous_block(const Block& block) const;

    // Layouts of the blocks on screen, kept until the text or the width changes.
    QTextLayout& layout_of(const Block& block) const;
    void forget_layouts() const;
    int line_count(const Block& block) const { return layout_of(block).lineCount(); }
    QTextLine text_line(const Place& place) const {
        return layout_of(place.block).lineAt(place.line);
    }
    Place place_of(qsizetype pos) const;
    qsizetype start_of(const Place& place) const;
    bool step_down(Place& place) const;
    bool step_up(Place& place) const;
    Screen screen() const;

    // Scrolling.
    void scroll_lines(int count);
    void scroll_to_position(qsizetype pos);
    void scroll_to_end();
    void keep_end_at_bottom();
    qsizetype top_above(Place bottom, qreal filled) const;
    void ensure_caret_visible();
    int visible_line_count() const;
    void update_scroll_bar();
    void on_scroll_action(int action);

    // Caret and selection.
    qsizetype next_position(qsizetype pos) const;
    qsizetype previous_position(qsizetype pos) const;
    qsizetype position_on_line(const Place& place, qreal x) const;
    qreal caret_x() const;
    QRect caret_rect() const;
    qsizetype position_at(QPoint point) const;
    bool move_by_key(QKeyEvent* event);
    void move_caret(qsizetype pos, bool keep_anchor);
    bool has_selection() const { return caret_ != anchor_; }
    qsizetype selection_start() const { return std::min(caret_, anchor_); }
    qsizetype selection_end() const { return std::max(caret_, anchor_); }
    void select_word_at(qsizetype pos);

    // Editing.
    void replace_selection(const QString& with);
    void copy_selection() const;
    void paste();
    void restart_blink();

    QString text_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    qsizetype top_ = 0;              // where the top screen line starts
    std::optional<qreal> sticky_x_;  // kept while the caret moves up and down
    bool caret_shown_ = true;
    bool selecting_ = false;
    QBasicTimer blink_;
    QBasicTimer auto_scroll_;
    QPoint last_mouse_;
    int wheel_delta_ = 0;
    int scroll_value_ = 0;  // the scroll bar's value as this view last set it
    int scroll_unit_ = 1;   // text positions per step of the scroll bar
    bool updating_bar_ = false;
    // By the start of their block. Only ever used at once: adding one may drop the others.
    mutable std::unordered_map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
    mutable qsizetype layout_length_ = 0;
    // A line start and how far after it no line end comes.
    struct KnownLine {
        qsizetype start = 0;
        qsizetype clear_to = 0;
    };
    mutable KnownLine known_line_;
};

}  // namespace zurvane

/*
 * Lays out only what is near the screen: each line is cut into blocks of at most kPieceLength
 * characters, and each block gets its own QTextLayout, kept in layouts_ by the block's start. A
 * screen line is a Place, a block plus one line of its layout. Scrolling walks Places with
 * step_down and step_up, and stores the result in top_ as a text position. The scroll bar counts
 * text positions divided by scroll_unit_. Every edit goes through replace_selection, which drops
 * the kept layouts and known_line_ before the text changes, then snaps top_, the caret and the
 * scroll bar again.
 */
#include "platform/qt/large_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/edit_box_paste.h"

namespace zurvane {

namespace {

// Space between the frame and the text, as an edit box leaves it.
constexpr int kMargin = 2;
// Laid-out characters kept for the lines on screen and near it; more are dropped.
constexpr qsizetype kKeptLayoutLength = 16 * LargeTextView::kPieceLength;
// Interval of the timer that scrolls one screen line per tick while a drag holds the mouse above
// or below the viewport.
constexpr int kAutoScrollMs = 50;

// Lines are stacked from y = 0 in layout_of, so the bottom of the last line is the block's height.
qreal height_of(const QTextLayout& layout) {
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return last.y() + last.height();
}

// Each motion is reached through a move key and a select key in kKeyMotions.
enum class Motion {
    next_char,
    previous_char,
    next_line,
    previous_line,
    next_page,
    previous_page,
    line_start,
    line_end,
    text_start,
    text_end
};

struct KeyMotion {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Motion motion;
};

// move_by_key takes the first entry whose select or move key matches. The select key keeps the
// anchor, so the selection grows.
constexpr KeyMotion kKeyMotions[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::next_char},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::previous_char},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::next_line},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::previous_line},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::next_page},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::previous_page},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::line_start},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::line_end},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::text_start},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::text_end},
};

}  // namespace

// A CR counts on its own; after_line_end and without_crlf_split join a CR LF pair into one line
// end.
bool is_line_end(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

LargeTextView::LargeTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    // Lines wrap at the viewport's width, so no horizontal bar is needed.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // Arrow and page clicks reach on_scroll_action before the bar's value changes, so they can
    // move by screen lines rather than by text positions.
    QObject::connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
                     [this](int action) { on_scroll_action(action); });
    update_scroll_bar();
}

LargeTextView::~LargeTextView() = default;

void LargeTextView::set_text(QString text) {
    // Both caches hold positions in the old text, so they go before the new text comes in.
    forget_layouts();
    known_line_ = {};
    text_ = std::move(text);
    caret_ = anchor_ = top_ = 0;
    sticky_x_.reset();
    update_scroll_bar();
    restart_blink();
    viewport()->update();
}

void LargeTextView::select(qsizetype anchor, qsizetype caret) {
    // The anchor is set here, and move_caret keeps it because keep_anchor is true; the caret is
    // then scrolled into view.
    anchor_ = without_crlf_split(std::clamp<qsizetype>(anchor, 0, text_.size()));
    move_caret(without_crlf_split(std::clamp<qsizetype>(caret, 0, text_.size())), true);
}

QString LargeTextView::selected_text() const {
    return text_.mid(selection_start(), selection_end() - selection_start());
}

// ---- The text's structure -------------------------------------------------------------------

bool LargeTextView::is_line_end_at(qsizetype pos) const {
    // The bounds check lets callers pass -1 or the text's end and get false.
    return pos >= 0 && pos < text_.size() && is_line_end(text_[pos]);
}

// Where the line after the line end at pos starts (CR LF is one line end).
qsizetype LargeTextView::after_line_end(qsizetype pos) const {
    // pos must be a line end. For "a\r\nb" and pos 1, the result is 3.
    if (text_[pos] == u'\r' && pos + 1 < text_.size() && text_[pos + 1] == u'\n') return pos + 2;
    return pos + 1;
}

// No position lies between the CR and the LF of one line end: such a one means the CR's.
qsizetype LargeTextView::without_crlf_split(qsizetype pos) const {
    // For "a\r\nb", pos 2 lies between CR and LF and becomes 1.
    if (pos > 0 && pos < text_.size() && text_[pos] == u'\n' && text_[pos - 1] == u'\r')
        return pos - 1;
    return pos;
}

// Lines may be hundreds of megabytes long: the last answer is kept, so that the next one in
// the same line looks back only as far as that.
qsizetype LargeTextView::line_start_of(qsizetype pos) const {
    // known_line_ records that no line end lies in [start, clear_to), so every position up to
    // clear_to has start as its line start. The default {0, 0} holds for any text.
    qsizetype stop = 0;  // no need to look further back
    // A position before the known start cannot use the cache, so it scans back to 0.
    if (known_line_.start <= pos) {
        if (pos <= known_line_.clear_to) return known_line_.start;
        stop = known_line_.clear_to;
    }
    const QChar* data = text_.constData();
    qsizetype start = pos;
    while (start > stop && !is_line_end(data[start - 1])) --start;
    // Reaching the stop without a line end means the line began at the known start. With {100,
    // 5000} and pos 9000, only 9000 down to 5000 is scanned, the answer is 100, and the cache
    // becomes {100, 9000}.
    if (start == stop && stop > 0) start = known_line_.start;
    known_line_ = {start, pos};
    return start;
}

// Pieces start every kPieceLength characters of a line, a step later where that would split a
// surrogate pair.
qsizetype LargeTextView::piece_start(qsizetype line_start, qsizetype index) const {
    // With line_start 0 and index 1 this gives 4096, or 4097 when 4096 holds the low half of a
    // pair, which then stays in piece 0.
    qsizetype pos = line_start + index * kPieceLength;
    if (pos < text_.size() && text_[pos].isLowSurrogate()) ++pos;
    return pos;
}

LargeTextView::Block LargeTextView::make_block(qsizetype line_start, qsizetype index) const {
    // A block ends at the first line end before the next piece's start, or at the text's end, so
    // it never holds a line end.
    const qsizetype start = piece_start(line_start, index);
    const qsizetype limit = std::min(text_.size(), piece_start(line_start, index + 1));
    const QChar* data = text_.constData();
    qsizetype end = start;
    while (end < limit && !is_line_end(data[end])) ++end;
    return {line_start, start, end};
}

LargeTextView::Block LargeTextView::block_at(qsizetype pos) const {
    pos = without_crlf_split(std::clamp<qsizetype>(pos, 0, text_.size()));
    const qsizetype line_start = line_start_of(pos);
    // The offset gives the piece index. A boundary moved by a surrogate can leave pos in the piece
    // before: pos 4096 with piece 1 starting at 4097 belongs to piece 0.
    qsizetype index = (pos - line_start) / kPieceLength;
    if (index > 0 && pos < piece_start(line_start, index)) --index;
    // The end of a line belongs to its last piece.
    if (index > 0 && pos == piece_start(line_start, index) &&
        (pos == text_.size() || is_line_end_at(pos)))
        --index;
    return make_block(line_start, index);
}

std::optional<LargeTextView::Block> LargeTextView::next_block(const Block& block) const {
    // A text that ends in a line end gets an empty last block at text_.size(), where the caret can
    // stand after that line end.
    if (block.end >= text_.size()) return std::nullopt;
    if (is_line_end_at(block.end)) {
        const qsizetype next_line = after_line_end(block.end);
        return make_block(next_line, 0);
    }
    return make_block(block.line_start, (block.start - block.line_start) / kPieceLength + 1);
}

std::optional<LargeTextView::Block> LargeTextView::previous_block(const Block& block) const {
    // Later pieces step back within the line. A line's first piece steps to the block holding the
    // previous line end, which block_at gives as that line's last piece.
    if (block.start > block.line_start)
        return make_block(block.line_start, (block.start - block.line_start) / kPieceLength - 1);
    if (block.start == 0) return std::nullopt;
    return block_at(without_crlf_split(block.start - 1));
}

// ---- Layouts and screen lines -------------------------------------------------------------

QTextLayout& LargeTextView::layout_of(const Block& block) const {
    // Any reference returned earlier stops being valid once a later call lays out a new block,
    // because the clearing below may drop its layout.
    if (auto it = layouts_.find(block.start); it != layouts_.end()) return *it->second;
    if (layout_length_ > kKeptLayoutLength) forget_layouts();
    auto layout =
        std::make_unique<QTextLayout>(text_.mid(block.start, block.end - block.start), font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    // At least 1 wide, so a viewport with no room yet still gets a layout.
    const qreal width = std::max(1, viewport()->width() - 2 * kMargin);
    qreal y = 0;
    layout->beginLayout();
    // Creates lines until the whole block is placed, each at the full width, under the one before.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    // The +1 counts an empty block too, so a run of empty lines also reaches kKeptLayoutLength.
    layout_length_ += block.end - block.start + 1;
    return *layouts_.emplace(block.start, std::move(layout)).first->second;
}

void LargeTextView::forget_layouts() const {
    layouts_.clear();
    layout_length_ = 0;
}

LargeTextView::Place LargeTextView::place_of(qsizetype pos) const {
    const Block block = block_at(pos);
    const QTextLayout& layout = layout_of(block);
    // When the layout names no line for the offset, its last line is taken.
    const QTextLine line = layout.lineForTextPosition(static_cast<int>(pos - block.start));
    return {block, line.isValid() ? line.lineNumber() : layout.lineCount() - 1};
}

qsizetype LargeTextView::start_of(const Place& place) const {
    return place.block.start + text_line(place).textStart();
}

bool LargeTextView::step_down(Place& place) const {
    // Crossing into the next block starts at its first layout line. At the text's last screen
    // line, the place stays and the result is false.
    if (place.line + 1 < line_count(place.block)) {
        ++place.line;
        return true;
    }
    std::optional<Block> next = next_block(place.block);
    if (!next) return false;
    place = {*next, 0};
    return true;
}

bool LargeTextView::step_up(Place& place) const {
    // Going up into the previous block lands on its last layout line, which needs that block's
    // layout.
    if (place.line > 0) {
        --place.line;
        return true;
    }
    std::optional<Block> previous = previous_block(place.block);
    if (!previous) return false;
    place = {*previous, line_count(*previous) - 1};
    return true;
}

LargeTextView::Screen LargeTextView::screen() const {
    // Adds lines under the top one while the height is not filled. The last line counted may stick
    // out: with a height of 100 and lines of 18, six lines give a filled height of 108.
    // reaches_end tells whether any line comes after that sixth one.
    const qreal height = viewport()->height() - 2 * kMargin;
    Place place = place_of(top_);
    qreal filled = text_line(place).height();
    Place next = place;
    while (filled < height && step_down(next)) {
        place = next;
        filled += text_line(place).height();
    }
    Place after = place;
    return {start_of(place), filled, !step_down(after)};
}

int LargeTextView::visible_line_count() const {
    // Estimated from the font's line spacing, not from laid-out lines; at least 1.
    return std::max(1, (viewport()->height() - 2 * kMargin) / fontMetrics().lineSpacing());
}

// ---- Scrolling --------------------------------------------------------------------------------

void LargeTextView::scroll_lines(int count) {
    // Walks count screen lines from the top line, downward when count is positive and upward when
    // negative, and stops early at either end of the text.
    Place place = place_of(top_);
    for (; count > 0 && step_down(place); --count) {
    }
    for (; count < 0 && step_up(place); ++count) {
    }
    top_ = start_of(place);
    // Scrolling down near the end can leave empty space; this pulls the top back up.
    keep_end_at_bottom();
    update_scroll_bar();
    viewport()->update();
}

void LargeTextView::scroll_to_position(qsizetype pos) {
    // The screen line holding pos becomes the top line.
    top_ = start_of(place_of(pos));
    keep_end_at_bottom();
    update_scroll_bar();
    viewport()->update();
}

void LargeTextView::scroll_to_end() {
    scroll_to_position(text_.size());
}

// No empty space below the text's last line while earlier lines could fill it.
void LargeTextView::keep_end_at_bottom() {
    // Runs only when the last line is shown and space is left below it. Example: a height of 100
    // with 40 filled lets top_above add lines above until one would overflow.
    const Screen shown = screen();
    if (!shown.reaches_end || shown.filled >= viewport()->height() - 2 * kMargin) return;
    top_ = top_above(place_of(top_), shown.filled);
}

// The highest line from which the screen shows everything down to `bottom`, when `filled` is the
// height that `bottom` and the lines below it take.
qsizetype LargeTextView::top_above(Place bottom, qreal filled) const {
    // Only whole lines are added: a line that would push the total past the height stops the walk,
    // and bottom stays the highest line that fits.
    const qreal height = viewport()->height() - 2 * kMargin;
    Place earlier = bottom;
    while (step_up(earlier)) {
        const qreal line_height = text_line(earlier).height();
        if (filled + line_height > height) break;
        filled += line_height;
        bottom = earlier;
    }
    return start_of(bottom);
}

void LargeTextView::ensure_caret_visible() {
    // A caret line above the top becomes the top. Otherwise the walk goes down from the top until
    // it reaches the caret's line or runs past the height.
    const Place caret_place = place_of(caret_);
    const qsizetype caret_line = start_of(caret_place);
    if (caret_line < top_) {
        top_ = caret_line;
    } else {
        const qreal height = viewport()->height() - 2 * kMargin;
        Place place = place_of(top_);
        qreal bottom = text_line(place).height();
        while (start_of(place) != caret_line && bottom <= height && step_down(place))
            bottom += text_line(place).height();
        // The view stays when the caret's line fits wholly. It also stays when that line is the
        // top line itself, for example one taller than the screen.
        if (start_of(place) == caret_line && (bottom <= height || start_of(place) == top_)) return;
        // The caret's line becomes the bottom one.
        top_ = top_above(caret_place, text_line(caret_place).height());
    }
    update_scroll_bar();
    viewport()->update();
}

// The scroll bar stands for positions in the text; at its end the text's end is on screen.
void LargeTextView::update_scroll_bar() {
    // scroll_unit_ keeps the maximum within an int. Below 2^30 characters it is 1; with 3·2^30
    // characters it is 4, and the maximum becomes 805306368.
    QScrollBar* bar = verticalScrollBar();
    const Screen shown = screen();
    scroll_unit_ = static_cast<int>(text_.size() / (qsizetype(1) << 30) + 1);
    // A bar with maximum 0 means everything fits, so no scrolling is possible.
    const bool all_shown = top_ == 0 && shown.reaches_end;
    const int maximum = all_shown ? 0 : static_cast<int>(text_.size() / scroll_unit_);
    const int page = static_cast<int>((shown.last_line_start - top_) / scroll_unit_ + 1);
    // Once the end is shown, the slider sits at the maximum, wherever top_ is.
    const int value = shown.reaches_end ? maximum : static_cast<int>(top_ / scroll_unit_);
    // updating_bar_ makes scrollContentsBy ignore the value changes caused by these calls.
    updating_bar_ = true;
    bar->setRange(0, maximum);
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(1);
    // The slider is not moved while the user holds it.
    if (!bar->isSliderDown()) bar->setValue(std::min(value, maximum));
    scroll_value_ = bar->value();
    updating_bar_ = false;
}

// The scroll bar's arrows and page clicks move by screen lines; the slider jumps.
void LargeTextView::on_scroll_action(int action) {
    // The bar applies its slider position only after this signal. Setting it to scroll_value_
    // afterwards makes the bar end at the value that scroll_lines chose, so scrollContentsBy then
    // sees no change.
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            scroll_lines(1);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            scroll_lines(-1);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            scroll_lines(std::max(1, visible_line_count() - 1));
            break;
        case QAbstractSlider::SliderPageStepSub:
            scroll_lines(-std::max(1, visible_line_count() - 1));
            break;
        case QAbstractSlider::SliderToMinimum:
            scroll_to_position(0);
            break;
        case QAbstractSlider::SliderToMaximum:
            scroll_to_end();
            break;
        default:
            return;  // the slider dragged: scrollContentsBy follows the value
    }
    verticalScrollBar()->setSliderPosition(scroll_value_);
}

void LargeTextView::scrollContentsBy(int, int) {
    QScrollBar* bar = verticalScrollBar();
    // Only slider drags and value changes made outside this view get past this check.
    if (updating_bar_ || bar->value() == scroll_value_) return;
    // The maximum means the end. Any other value maps to a position: with unit 4, value 1000
    // becomes position 4000, which scroll_to_position then snaps to the start of its screen line.
    if (bar->value() >= bar->maximum())
        scroll_to_end();
    else
        scroll_to_position(qsizetype(bar->value()) * scroll_unit_);
}

void LargeTextView::wheelEvent(QWheelEvent* event) {
    // angleDelta counts 120 per notch. Partial deltas, such as those from touchpads, add up until
    // they make a whole line.
    wheel_delta_ += event->angleDelta().y();
    // With 3 lines per notch, a delta of 40 gives 1 line and leaves 0. A positive delta (away from
    // the user) scrolls up.
    const int lines = wheel_delta_ * QApplication::wheelScrollLines() / 120;
    if (lines != 0) {
        wheel_delta_ -= lines * 120 / QApplication::wheelScrollLines();
        scroll_lines(-lines);
    }
    event->accept();
}

// ---- Painting ---------------------------------------------------------------------------------

void LargeTextView::paintEvent(QPaintEvent* event) {
    // Paints whole blocks from the top line's block down to the viewport's bottom.
    QPainter painter(viewport());
    const QRectF clip = event->rect();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    painter.setPen(palette().color(group, QPalette::Text));
    // A caret at a piece boundary belongs to one block only, the one block_at names, so it is
    // drawn once.
    const qsizetype caret_block = block_at(caret_).start;

    const Place top = place_of(top_);
    // Starting above the margin by the top line's offset puts that block's earlier lines above the
    // viewport.
    qreal y = kMargin - text_line(top).y();
    for (std::optional<Block> block = top.block; block && y < viewport()->height();
         block = next_block(*block)) {
        QTextLayout& layout = layout_of(*block);
        QList<QTextLayout::FormatRange> selections;
        // The selection range is cut to this block and given in offsets from the block's start.
        if (has_selection() && selection_start() < block->end && selection_end() > block->start) {
            const qsizetype from = std::max(selection_start(), block->start);
            const qsizetype to = std::min(selection_end(), block->end);
            selections.append(
                {static_cast<int>(from - block->start), static_cast<int>(to - from), selected});
        }
        const QPointF origin(kMargin, y);
        layout.draw(&painter, origin, selections, clip);
        if (block->start == caret_block && hasFocus() && caret_shown_)
            layout.drawCursor(&painter, origin, static_cast<int>(caret_ - block->start), 1);
        y += height_of(layout);
    }
}

void LargeTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes the wrapping, so the layouts go. top_ then snaps to the start of the
    // screen line that now holds it.
    forget_layouts();
    top_ = start_of(place_of(top_));
    keep_end_at_bottom();
    update_scroll_bar();
}

// ---- Caret and selection ----------------------------------------------------------------------

qsizetype LargeTextView::next_position(qsizetype pos) const {
    // A line end is stepped over whole, CR LF included. Elsewhere the layout's next cursor
    // position keeps grapheme clusters together. At a block's end that position is the block's
    // end, which is the next piece's start.
    if (pos >= text_.size()) return text_.size();
    if (is_line_end_at(pos)) return after_line_end(pos);
    const Block block = block_at(pos);
    return block.start + layout_of(block).nextCursorPosition(static_cast<int>(pos - block.start));
}

qsizetype LargeTextView::previous_position(qsizetype pos) const {
    // Inside a block, the layout gives the cursor position before pos.
    if (pos <= 0) return 0;
    const Block block = block_at(pos);
    if (pos > block.start)
        return block.start +
               layout_of(block).previousCursorPosition(static_cast<int>(pos - block.start));
    // At a line's start the step lands on the previous line end, and on the CR of a CR LF.
    if (block.start == block.line_start) return without_crlf_split(pos - 1);
    // At a later piece's start, the step goes to the last cursor position before the previous
    // piece's end.
    const Block before = *previous_block(block);
    return before.start +
           layout_of(before).previousCursorPosition(static_cast<int>(before.end - before.start));
}

qsizetype LargeTextView::position_on_line(const Place& place, qreal x) const {
    // x is in viewport coordinates; xToCursor gives the nearest cursor offset within that layout
    // line.
    return place.block.start + text_line(place).xToCursor(x - kMargin);
}

qreal LargeTextView::caret_x() const {
    const Place place = place_of(caret_);
    return kMargin + text_line(place).cursorToX(static_cast<int>(caret_ - place.block.start));
}

// The caret's rectangle in the viewport, empty when it is off screen.
QRect LargeTextView::caret_rect() const {
    // Walks down from the top line to the caret's line, adding heights. It gives up once past the
    // viewport's bottom or at the text's last line.
    const Place caret_place = place_of(caret_);
    const qsizetype caret_line = start_of(caret_place);
    if (caret_line < top_) return {};
    Place place = place_of(top_);
    qreal y = kMargin;
    while (start_of(place) != caret_line) {
        y += text_line(place).height();
        if (y > viewport()->height() || !step_down(place)) return {};
    }
    const int height = static_cast<int>(text_line(caret_place).height());
    return QRect(static_cast<int>(caret_x()), static_cast<int>(y), 1, height);
}

qsizetype LargeTextView::position_at(QPoint point) const {
    // y is clamped into the viewport, so a drag above or below it picks a line at the top or the
    // bottom.
    const qreal target = std::clamp(point.y(), 0, std::max(0, viewport()->height() - 1));
    Place place = place_of(top_);
    qreal y = kMargin;
    for (;;) {
        y += text_line(place).height();
        Place next = place;
        // A point below the text's last line lands on that line.
        if (target < y || !step_down(next)) return position_on_line(place, point.x());
        place = next;
    }
}

void LargeTextView::move_caret(qsizetype pos, bool keep_anchor) {
    // Every caret move shows the caret at once, restarts the blink and scrolls the caret into
    // view.
    caret_ = pos;
    if (!keep_anchor) anchor_ = pos;
    restart_blink();
    ensure_caret_visible();
    viewport()->update();
}

bool LargeTextView::move_by_key(QKeyEvent* event) {
    for (const KeyMotion& key : kKeyMotions) {
        const bool select = event->matches(key.select);
        // The select key is checked first, so select is true only when the select key matched.
        if (!select && !event->matches(key.move)) continue;
        const bool vertical =
            key.motion == Motion::next_line || key.motion == Motion::previous_line ||
            key.motion == Motion::next_page || key.motion == Motion::previous_page;
        // Up and down moves keep the x of the first vertical move, so passing short lines does not
        // drag the caret left.
        const qreal x = sticky_x_.value_or(caret_x());
        qsizetype target = caret_;
        Place place = place_of(caret_);
        const int page = std::max(1, visible_line_count() - 1);
        switch (key.motion) {
            case Motion::next_char:
                // Without Shift, an existing selection collapses to its end instead of moving on;
                // left arrow likewise collapses to its start.
                target = has_selection() && !select ? selection_end() : next_position(caret_);
                break;
            case Motion::previous_char:
                target = has_selection() && !select ? selection_start() : previous_position(caret_);
                break;
            case Motion::next_line:
                // At the last screen line, down goes to the text's end; at the first, up goes to
                // 0.
                target = step_down(place) ? position_on_line(place, x) : text_.size();
                break;
            case Motion::previous_line:
                target = step_up(place) ? position_on_line(place, x) : 0;
                break;
            case Motion::next_page: {
                int moved = 0;
                while (moved < page && step_down(place)) ++moved;
                scroll_lines(moved);
                target = moved > 0 ? position_on_line(place, x) : text_.size();
                break;
            }
            case Motion::previous_page: {
                int moved = 0;
                while (moved < page && step_up(place)) ++moved;
                scroll_lines(-moved);
                target = moved > 0 ? position_on_line(place, x) : 0;
                break;
            }
            case Motion::line_start:
                target = start_of(place);
                break;
            case Motion::line_end: {
                const QTextLayout& layout = layout_of(place.block);
                const QTextLine line = layout.lineAt(place.line);
                int end = line.textStart() + line.textLength();
                // A wrapped line's end is the next line's start: stay before it.
                if (place.line + 1 < layout.lineCount()) end = layout.previousCursorPosition(end);
                target = place.block.start + end;
                break;
            }
            case Motion::text_start:
                target = 0;
                break;
            case Motion::text_end:
                target = text_.size();
                break;
        }
        if (vertical)
            sticky_x_ = x;
        else
            sticky_x_.reset();
        move_caret(target, select);
        return true;
    }
    return false;
}

void LargeTextView::select_word_at(qsizetype pos) {
    // Boundaries are looked for within the block only, so a selected word never reaches past its
    // piece.
    const Block block = block_at(pos);
    const QString piece = text_.mid(block.start, block.end - block.start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, piece);
    const qsizetype offset = pos - block.start;
    finder.setPosition(offset);
    // toNextBoundary gives -1 when no boundary follows, so the end becomes the piece's end.
    qsizetype end = finder.toNextBoundary();
    if (end < 0) end = piece.size();
    finder.setPosition(offset);
    // A click right at a boundary selects from there to the next boundary.
    qsizetype start = finder.isAtBoundary() ? offset : finder.toPreviousBoundary();
    if (start < 0) start = 0;
    anchor_ = block.start + start;
    move_caret(block.start + end, true);
}

// ---- Keys, mouse, input methods ---------------------------------------------------------------

void LargeTextView::keyPressEvent(QKeyEvent* event) {
    // Shortcuts are checked before motion keys and typing, so the platform's Copy, Paste and
    // Select All keys win over any text they would produce.
    if (event->matches(QKeySequence::SelectAll)) {
        select(0, text_.size());
    } else if (event->matches(QKeySequence::Copy)) {
        copy_selection();
    } else if (event->matches(QKeySequence::Cut)) {
        copy_selection();
        replace_selection({});
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (move_by_key(event)) {
    } else if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        // With nothing selected, selecting the previous cursor position makes Backspace remove one
        // whole cluster, or one whole CR LF.
        if (!has_selection()) anchor_ = previous_position(caret_);
        replace_selection({});
    } else if (event->matches(QKeySequence::Delete)) {
        if (!has_selection()) anchor_ = next_position(caret_);
        replace_selection({});
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        replace_selection(QStringLiteral("\n"));
    } else if (const QString typed = event->text(); !typed.isEmpty() && typed.front().isPrint()) {
        replace_selection(typed);
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void LargeTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    sticky_x_.reset();
    selecting_ = true;
    last_mouse_ = event->position().toPoint();
    // Shift extends the selection from the current anchor.
    move_caret(position_at(last_mouse_), event->modifiers().testFlag(Qt::ShiftModifier));
}

void LargeTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) return;
    last_mouse_ = event->position().toPoint();
    const bool outside = last_mouse_.y() < 0 || last_mouse_.y() >= viewport()->height();
    // The timer keeps scrolling while the mouse stays outside, even with no further mouse moves.
    if (outside && !auto_scroll_.isActive()) auto_scroll_.start(kAutoScrollMs, this);
    if (!outside) auto_scroll_.stop();
    move_caret(position_at(last_mouse_), true);
}

void LargeTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    selecting_ = false;
    auto_scroll_.stop();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Platforms with a primary selection get the selected text when the drag ends.
    if (has_selection() && clipboard->supportsSelection())
        clipboard->setText(selected_text(), QClipboard::Selection);
}

void LargeTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    select_word_at(position_at(event->position().toPoint()));
}

void LargeTextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caret_shown_ = !caret_shown_;
        viewport()->update();
    } else if (event->timerId() == auto_scroll_.timerId()) {
        // Each tick scrolls one line toward the mouse and extends the selection to the line now
        // under it.
        scroll_lines(last_mouse_.y() < 0 ? -1 : 1);
        move_caret(position_at(last_mouse_), true);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void LargeTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restart_blink();
    viewport()->update();
}

void LargeTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

void LargeTextView::restart_blink() {
    caret_shown_ = true;
    // The caret shows at once, and each phase of the blink lasts half the flash time. A flash time
    // of 0 or less means no blinking.
    const int flash_ms = QApplication::cursorFlashTime();
    if (hasFocus() && flash_ms > 0)
        blink_.start(flash_ms / 2, this);
    else
        blink_.stop();
}

// The same entries and words as a QPlainTextEdit's menu (Qt's own translations).
void LargeTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Labels go through the QWidgetTextControl context, so Qt's own translations of these words
    // apply.
    auto entry = [&menu](const char* label, bool enabled) {
        QAction* action = menu.addAction(QCoreApplication::translate("QWidgetTextControl", label));
        action->setEnabled(enabled);
        return action;
    };
    QAction* cut = entry("Cu&t", has_selection());
    QAction* copy = entry("&Copy", has_selection());
    // Whether text is offered, without reading another program's text (of any size) for it.
    QAction* paste_here = entry("&Paste", clipboard_offers_text_to_paste());
    QAction* remove = entry("Delete", has_selection());
    menu.addSeparator();
    QAction* select_all = entry("Select All", !text_.isEmpty());
    // exec returns null when the menu is closed without a choice. Null matches none of the
    // actions, so nothing happens.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == cut || chosen == copy) copy_selection();
    if (chosen == cut || chosen == remove) replace_selection({});
    if (chosen == paste_here) paste();
    if (chosen == select_all) select(0, text_.size());
}

void LargeTextView::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is inserted; it replaces the selection as typing does.
    if (!event->commitString().isEmpty()) replace_selection(event->commitString());
    event->accept();
}

QVariant LargeTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle:
            // caret_rect is in viewport coordinates; the viewport's offset turns it into widget
            // coordinates.
            return caret_rect().translated(viewport()->pos());
        case Qt::ImFont:
            return font();
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- Editing ----------------------------------------------------------------------------------

void LargeTextView::replace_selection(const QString& with) {
    const qsizetype start = selection_start();
    const qsizetype end = selection_end();
    // The caches hold positions in the old text, so they go before the text changes.
    forget_layouts();
    known_line_ = {};
    text_.replace(start, end - start, with);
    // The caret ends after the inserted text, with nothing selected.
    caret_ = anchor_ = without_crlf_split(start + with.size());
    // The top line keeps its place in the text around the change.
    if (top_ >= end)
        top_ += with.size() - (end - start);
    else if (top_ > start)
        top_ = start;
    top_ = start_of(place_of(top_));
    sticky_x_.reset();
    keep_end_at_bottom();
    restart_blink();
    ensure_caret_visible();
    update_scroll_bar();
    viewport()->update();
}

void LargeTextView::copy_selection() const {
    if (has_selection()) QGuiApplication::clipboard()->setText(selected_text());
}

void LargeTextView::paste() {
    // The read may wait in the event loop: the view may be gone when it ends.
    const QPointer<LargeTextView> alive(this);
    const std::optional<QString> pasted = clipboard_text_to_paste();
    // An empty or failed read leaves the text as it is.
    if (alive && pasted && !pasted->isEmpty()) replace_selection(*pasted);
}

}  // namespace zurvane

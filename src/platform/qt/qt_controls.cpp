/*
 * Builds the Qt widget for each portable control row and reads and writes the widgets' texts.
 * make_control_widget has make_widget pick the widget by kind, then gives it its name, place,
 * font, focus policy, initial text and visibility, in that order. A multi-line edit box is a
 * wrapper whose two views are what the user sees and focuses, so the palette, frame and focus
 * policy are also set on each of its parts. control_text and set_control_text try the same widget
 * types in the same order, so what one writes the other reads back. Timer rows give no widget:
 * both makers return nullptr for them.
 */
#include "platform/qt/qt_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/canvas_widget.h"
#include "platform/qt/label_widget.h"
#include "platform/qt/multi_line_edit_box.h"
#include "platform/qt/qt_text.h"

namespace zurvane {

namespace {

// The application's font at a pixel height, made plain whatever weight, slant or lines the
// application font has.
QFont font_of_height(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// A button's caption may mark an access key with "&"; the window core handles it, so Qt must
// not make a shortcut of its own from it.
void set_button_caption(QAbstractButton* button, const QString& caption) {
    button->setText(caption);
    // Must follow setText: setText makes a mnemonic shortcut from an "&", and this clears it
    // again.
    button->setShortcut(QKeySequence());
}

// Black on white, the selection shown only while the box has the focus.
void set_edit_palette(QWidget* edit) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    edit->setPalette(palette);
}

QWidget* make_edit_box(const ControlSpec& row, QWidget* parent) {
    if (row.multi_line) {
        auto* box = new MultiLineEditBox(parent);
        // The box is only the holder of its two views, so each view gets the palette and the
        // sunken edge, and it looks the same whichever one is shown.
        for (QFrame* part : box->parts()) {
            set_edit_palette(part);
            part->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // a thin sunken edge
            part->setLineWidth(1);
        }
        return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setTextMargins(0, 0, 0, 0);
    set_edit_palette(edit);
    return edit;
}

QWidget* make_widget(const ControlSpec& row, QWidget* parent) {
    switch (row.kind) {
        case ControlKind::edit_box:
            return make_edit_box(row, parent);
        case ControlKind::push_button: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);  // Enter clicks no button anywhere
            button->setDefault(false);
            return button;
        }
        case ControlKind::radio_button:
            return new QRadioButton(parent);
        case ControlKind::check_box: {
            auto* check_box = new QCheckBox(parent);
            check_box->setChecked(row.checked);
            return check_box;
        }
        case ControlKind::label:
            return new LabelWidget(parent, row.label_text);
        case ControlKind::canvas:
            // A canvas takes its font when it is made, which is why make_control_widget leaves its
            // font alone.
            return new CanvasWidget(parent, row.font_height > 0 ? font_of_height(row.font_height)
                                                                : QApplication::font());
        case ControlKind::timer:
            // No widget, so make_control_widget returns nullptr before it sets anything.
            return nullptr;
    }
    // Reached only for a kind value outside the listed ones.
    return nullptr;
}

}  // namespace

QWidget* make_control_widget(const ControlSpec& row, QWidget* parent) {
    QWidget* widget = make_widget(row, parent);
    if (widget == nullptr) return nullptr;
    widget->setObjectName(name_to_qstring(row.name));
    widget->setGeometry(row.box.left, row.box.top, row.box.width, row.box.height);
    if (row.font_height > 0 && row.kind != ControlKind::canvas)
        widget->setFont(font_of_height(row.font_height));
    // Labels and canvases never take the focus; tab stops take it by Tab and click (StrongFocus),
    // other controls only by click.
    const bool takes_focus = row.kind != ControlKind::label && row.kind != ControlKind::canvas;
    widget->setFocusPolicy(!takes_focus   ? Qt::NoFocus
                           : row.tab_stop ? Qt::StrongFocus
                                          : Qt::ClickFocus);
    // The box passes the focus on to the view it shows, so the views must have the box's policy or
    // Tab would stop at them differently.
    if (auto* box = dynamic_cast<MultiLineEditBox*>(widget))
        box->set_parts_focus_policy(widget->focusPolicy());
    set_control_text(*widget, row.text);
    if (!row.shown) widget->hide();
    return widget;
}

Text control_text(const QWidget& widget) {
    // The box is found by dynamic_cast, since it declares no Q_OBJECT and so is not known to
    // qobject_cast.
    if (auto* box = dynamic_cast<const MultiLineEditBox*>(&widget))
        return from_qstring(box->text());
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) return from_qstring(edit->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return from_qstring(button->text());
    if (auto* label = dynamic_cast<const LabelWidget*>(&widget)) return from_qstring(label->text());
    return Text();
}

void set_control_text(QWidget& widget, std::string_view text) {
    const QString value = to_qstring(text);
    if (auto* box = dynamic_cast<MultiLineEditBox*>(&widget)) {
        box->set_text(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setText(value);
        // Puts the caret at the start, so a text longer than the field shows its beginning.
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        set_button_caption(button, value);
    } else if (auto* label = dynamic_cast<LabelWidget*>(&widget)) {
        label->set_text(value);
    }
}

QColor colour_of(Colour c) {
    // Colour packs red in the lowest byte, green in the next and blue in the third; for example
    // 0x00FF00 gives green, and anything above the third byte is ignored.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace zurvane

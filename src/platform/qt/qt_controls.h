// The Qt widgets of the portable controls: made from their layout rows, and their texts read and
// written. Timers are no widgets; the window makes them.
#pragma once

#include <QColor>
#include <string_view>

#include "text/text.h"
#include "ui/window/window.h"
#include "ui/window/window_definition.h"

class QWidget;

namespace zurvane {

// The control's widget, placed, with its font, focus policy and initial text; checked radio
// buttons are left to the window, which groups them.
QWidget* make_control_widget(const ControlSpec& row, QWidget* parent);

// An edit box's contents, a button's or a label's caption; empty for other widgets.
Text control_text(const QWidget& widget);
// Writes what control_text reads; an edit box gets its caret at the start, scrolled to the top.
void set_control_text(QWidget& widget, std::string_view text);

QColor colour_of(Colour colour);

}  // namespace zurvane

#include "platform/qt/qt_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/qt/canvas_widget.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window_system.h"

namespace zurvane {

namespace {

// The title bar and frame of a fixed window on Windows at 100 % (19 + 3 pixels above, 3 below):
// the layouts' outer heights count them, and whatever lies below the client area they leave is
// meant to be out of sight.
constexpr int kLayoutFrameHeight = 25;

Qt::WindowFlags window_flags(const WindowProperties& properties) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (properties.tool_window) return flags | Qt::Tool;
    if (properties.minimise_button) flags |= Qt::WindowMinimizeButtonHint;
    return flags | Qt::Window;
}

// A focus move made for this key: Tab and Enter move like Tab, Shift+Tab backwards, Alt with an
// access key like a shortcut.
Qt::FocusReason focus_reason_for(const QKeyEvent& event) {
    const int key = event.key();
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift)) return Qt::BacktabFocusReason;
    if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter)
        return Qt::TabFocusReason;
    if (event.modifiers().testFlag(Qt::AltModifier)) return Qt::ShortcutFocusReason;
    return Qt::OtherFocusReason;
}

}  // namespace

// The top-level widget; its closing is the window's.
class QtWindow::TopLevel : public QWidget {
public:
    explicit TopLevel(QtWindow& owner) : owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        owner_.on_closed();
    }

private:
    QtWindow& owner_;
};

// Sees every key press of the window's widgets before they do.
class QtWindow::KeyFilter : public QObject {
public:
    explicit KeyFilter(QtWindow& owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        return owner_.on_key(watched, static_cast<QKeyEvent*>(event));
    }

private:
    QtWindow& owner_;
};

QtWindow::QtWindow(QtWindowSystem& system, const WindowDefinition& definition, WindowEvents& events)
    : system_(system),
      definition_(definition),
      events_(events),
      widget_(std::make_unique<TopLevel>(*this)),
      key_filter_(std::make_unique<KeyFilter>(*this)) {
    const WindowProperties& properties = definition_.properties;
    widget_->setWindowFlags(window_flags(properties));
    widget_->setWindowTitle(to_qstring(properties.caption));
    widget_->setWindowIcon(QApplication::windowIcon());
    widget_->setFont(QApplication::font());
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));  // button face
    palette.setColor(QPalette::WindowText, Qt::black);
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
    widget_->setFocusPolicy(Qt::NoFocus);
    page_ = new QWidget(widget_.get());
    page_->setFocusPolicy(Qt::NoFocus);

    controls_.reserve(definition_.controls.size());
    for (ControlIndex index = 0; index < definition_.controls.size(); ++index)
        create_control(index);

    widget_->installEventFilter(key_filter_.get());
    for (QWidget* child : widget_->findChildren<QWidget*>())
        child->installEventFilter(key_filter_.get());
    outer_height_ = properties.outer_height;
    place_on_screen();
    for (QTimer* timer : timers_) timer->start();
}

QtWindow::~QtWindow() {
    for (QTimer* timer : timers_) timer->stop();
    // The widgets go with widget_; the filter must outlive them.
    widget_.reset();
    // The style keeps pictures of painted buttons in Qt's pixmap cache, under keys that no later
    // window shares (each widget's palette has its own): without this every window opened would
    // leave its pictures behind, some 7 KB, until the cache is full (10 MB).
    QPixmapCache::clear();
}

QWidget& QtWindow::widget() {
    return *widget_;
}

void QtWindow::create_control(ControlIndex index) {
    const ControlSpec& row = definition_.controls[index];
    if (row.kind == ControlKind::timer) {
        auto* timer = new QTimer(widget_.get());
        timer->setInterval(std::max(1, row.interval_ms));
        QObject::connect(timer, &QTimer::timeout, widget_.get(),
                         [this, index] { events_.tick(index); });
        timers_.push_back(timer);
        controls_.push_back(nullptr);
        return;
    }
    QWidget* widget = make_control_widget(row, page_);
    if (row.kind == ControlKind::push_button) {
        QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked,
                         widget_.get(), [this, index] { events_.clicked(index); });
    } else if (row.kind == ControlKind::radio_button) {
        // The window's radio buttons form one group, which clears the others when one is checked.
        if (radio_group_ == nullptr) radio_group_ = new QButtonGroup(widget_.get());
        radio_group_->addButton(static_cast<QAbstractButton*>(widget));
        static_cast<QAbstractButton*>(widget)->setChecked(row.checked);
    }
    controls_.push_back(widget);
}

std::optional<ControlIndex> QtWindow::control_holding(const QWidget* widget) const {
    for (; widget != nullptr && widget != widget_.get(); widget = widget->parentWidget()) {
        auto it = std::find(controls_.begin(), controls_.end(), widget);
        if (it != controls_.end()) return static_cast<ControlIndex>(it - controls_.begin());
    }
    return std::nullopt;
}

double QtWindow::device_pixel_ratio() const {
    if (const QWindow* window = widget_->windowHandle()) return window->devicePixelRatio();
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// Centred on the primary screen for the defined outer size; the frame is learnt before the
// window is mapped where the window manager tells it, so the first showing is exact. The frame
// is in device pixels, so the outer size and place are worked out in device pixels too.
void QtWindow::place_on_screen() {
    const WindowProperties& properties = definition_.properties;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen->devicePixelRatio();
    // Qt scales about the screen's top-left corner: the same point in both kinds of pixels.
    const QRect area = screen->geometry();
    screen_origin_ = area.topLeft();
    outer_origin_ = QPoint(
        (device_pixels(area.width(), ratio) - device_pixels(properties.outer_width, ratio)) / 2,
        (device_pixels(area.height(), ratio) - device_pixels(properties.outer_height, ratio)) / 2);
    // The window manager judges the frame by the size hints: fix the size first.
    apply_size();
    std::optional<FrameExtents> frame = system_.frames().predict(widget_->winId());
    if (!frame) frame = system_.known_frame(properties.tool_window);
    frame_ = frame.value_or(FrameExtents{});
    apply_size();
    move_client();
}

// Qt places a top-level window by its client area.
void QtWindow::move_client() {
    const double ratio = device_pixel_ratio();
    const QPoint client = outer_origin_ + QPoint(frame_.left, frame_.top);
    widget_->move(screen_origin_ + QPoint(layout_pixels_nearest(client.x(), ratio),
                                          layout_pixels_nearest(client.y(), ratio)));
}

// The client area is the outer size in device pixels less the frame. The page of the controls
// ends where the client area at 100 % on Windows ends: under a thinner frame the settings row
// stays out of sight while the main window is collapsed.
void QtWindow::apply_size() {
    const double ratio = device_pixel_ratio();
    auto client = [ratio](int outer, int frame) {
        return std::max(1, layout_pixels_nearest(device_pixels(outer, ratio) - frame, ratio));
    };
    const int width = client(definition_.properties.outer_width, frame_.left + frame_.right);
    const int height = client(outer_height_, frame_.top + frame_.bottom);
    widget_->setFixedSize(width, height);
    page_->setFixedSize(width, std::clamp(outer_height_ - kLayoutFrameHeight, 1, height));
}

void QtWindow::set_outer_height(int height) {
    outer_height_ = height;
    apply_size();
}

// The frame a window manager puts around a mapped window may differ from the one it told
// before (or it told none): then fix the size and the position.
void QtWindow::check_frame_after_show(int tries_left) {
    if (closed_) return;
    WindowFrames& frames = system_.frames();
    const WId native = widget_->winId();
    // The frame is final once the window manager has mapped the window.
    std::optional<FrameExtents> frame;
    if (frames.viewable(native)) frame = frames.current(native);
    if (frame || (tries_left == 0 && frames.viewable(native))) {
        const FrameExtents found = frame.value_or(FrameExtents{});
        system_.remember_frame(definition_.properties.tool_window, found);
        if (found != frame_) {
            frame_ = found;
            apply_size();
            move_client();
        }
        return;
    }
    if (tries_left > 0) {
        QTimer::singleShot(20, widget_.get(),
                           [this, tries_left] { check_frame_after_show(tries_left - 1); });
    }
}

void QtWindow::show(WindowMode mode) {
    if (closed_) return;
    if (mode == WindowMode::modal) widget_->setWindowModality(Qt::ApplicationModal);
    widget_->show();
    activate();
    check_frame_after_show(50);
}

void QtWindow::activate() {
    widget_->raise();
    widget_->activateWindow();
}

void QtWindow::restore() {
    widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
    widget_->show();
    activate();
}

bool QtWindow::is_minimised() const {
    return widget_->isMinimized();
}

Text QtWindow::text(ControlIndex control) const {
    const QWidget* widget = widget_of(control);
    return widget != nullptr ? control_text(*widget) : Text();
}

void QtWindow::set_text(ControlIndex control, std::string_view text) {
    if (QWidget* widget = widget_of(control)) set_control_text(*widget, text);
}

bool QtWindow::is_checked(ControlIndex control) const {
    auto* button = qobject_cast<QAbstractButton*>(widget_of(control));
    return button != nullptr && button->isChecked();
}

void QtWindow::check(ControlIndex radio_button) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget_of(radio_button)))
        button->setChecked(true);
}

void QtWindow::focus(ControlIndex control) {
    if (QWidget* widget = widget_of(control)) widget->setFocus(focus_reason_);
}

void QtWindow::fill_canvas(ControlIndex canvas) {
    if (auto* widget = dynamic_cast<CanvasWidget*>(widget_of(canvas))) widget->clear();
}

int QtWindow::draw_on_canvas(ControlIndex canvas, int x, int y, Colour colour,
                             std::string_view text) {
    auto* widget = dynamic_cast<CanvasWidget*>(widget_of(canvas));
    return widget != nullptr ? widget->draw(x, y, colour_of(colour), to_qstring(text)) : 0;
}

void QtWindow::close() {
    if (closed_) return;
    widget_->close();
    // Qt sends the close event even to a hidden window; should it not come, the window is
    // closed all the same.
    if (!closed_) {
        widget_->hide();
        on_closed();
    }
}

void QtWindow::run_until_closed() {
    if (closed_) return;
    QEventLoop loop;
    modal_loop_ = &loop;
    loop.exec();
    modal_loop_ = nullptr;
}

void QtWindow::on_closed() {
    if (closed_) return;
    closed_ = true;
    for (QTimer* timer : timers_) timer->stop();
    if (modal_loop_ != nullptr) modal_loop_->quit();
    events_.closed();
}

bool QtWindow::on_key(QObject* watched, QKeyEvent* event) {
    if (closed_) return false;
    // A press the focused widget did not take goes on to its parents: report it only once.
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused->window() != widget_.get()) focused = nullptr;
    if (watched != (focused ? static_cast<QObject*>(focused) : widget_.get())) return false;
    const int key_code = key_code_of(*event, system_.key_table());
    const Modifiers modifiers = modifiers_of(*event, key_code);
    focus_reason_ = focus_reason_for(*event);
    const KeyOutcome outcome = events_.key_down(control_holding(focused), key_code, modifiers);
    focus_reason_ = Qt::OtherFocusReason;
    return outcome != KeyOutcome::passed;
}

}  // namespace zurvane

// One window of the tool as a top-level QWidget made from its definition: it carries out what
// the window core decides and reports the user's doing as WindowEvents, nothing more.
#pragma once

#include <QPoint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/window_frames.h"
#include "ui/window/native_window.h"
#include "ui/window/window_definition.h"

class QButtonGroup;
class QEventLoop;
class QKeyEvent;
class QObject;
class QTimer;
class QWidget;

namespace zurvane {

class QtWindowSystem;

class QtWindow final : public NativeWindow {
public:
    // Creates the window and its controls, hidden, centred for the defined outer size; its
    // timers start now. definition and events must outlive the window.
    QtWindow(QtWindowSystem& system, const WindowDefinition& definition, WindowEvents& events);
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    Text text(ControlIndex control) const override;
    void set_text(ControlIndex control, std::string_view text) override;
    bool is_checked(ControlIndex control) const override;
    void check(ControlIndex radio_button) override;
    void focus(ControlIndex control) override;
    void set_outer_height(int height) override;
    void fill_canvas(ControlIndex canvas) override;
    int draw_on_canvas(ControlIndex canvas, int x, int y, Colour colour,
                       std::string_view text) override;
    void show(WindowMode mode) override;
    bool is_minimised() const override;
    void restore() override;
    void activate() override;
    void close() override;

    // Runs a nested event loop until the window has closed.
    void run_until_closed();
    // The top-level widget, for tests that drive the window as a user would.
    QWidget& widget();

private:
    class TopLevel;
    class KeyFilter;

    void create_control(ControlIndex index);
    QWidget* widget_of(ControlIndex control) const { return controls_.at(control); }
    std::optional<ControlIndex> control_holding(const QWidget* widget) const;
    double device_pixel_ratio() const;
    void place_on_screen();
    void apply_size();
    void move_client();
    void check_frame_after_show(int tries_left);
    bool on_key(QObject* watched, QKeyEvent* event);
    void on_closed();

    QtWindowSystem& system_;
    const WindowDefinition& definition_;
    WindowEvents& events_;
    std::unique_ptr<TopLevel> widget_;
    std::unique_ptr<KeyFilter> key_filter_;
    QWidget* page_ = nullptr;         // the controls' parent, at the client area's top-left
    std::vector<QWidget*> controls_;  // creation order; null for a timer
    std::vector<QTimer*> timers_;
    QButtonGroup* radio_group_ = nullptr;
    FrameExtents frame_;    // device pixels
    QPoint screen_origin_;  // the primary screen's top-left corner
    QPoint outer_origin_;   // where the frame's top-left corner was put, device pixels from there
    int outer_height_ = 0;
    QEventLoop* modal_loop_ = nullptr;
    // Qt shows keyboard focus (and a line edit selects its text) by the reason it is moved for:
    // the key being handled, while the core handles one.
    Qt::FocusReason focus_reason_ = Qt::OtherFocusReason;
    bool closed_ = false;
};

}  // namespace zurvane

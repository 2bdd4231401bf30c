#pragma once
// Private Qt adapter: the widget our own controls draw in, and the filter that forwards a
// held widget's input and resizes to its control.

#include <QObject>
#include <QWidget>

#include <functional>

namespace vcl {
class TControl;
class TCustomControl;
class TGraphicControl;
} // namespace vcl

namespace vcl::qt {

// Marks a timer's tick: frames that controls on windows of their own draw while it runs
// are shown when it ends, all of them at once, with one hand-over to the display.
class TickScope {
public:
    TickScope();
    ~TickScope();
    TickScope(const TickScope &) = delete;
    TickScope &operator=(const TickScope &) = delete;
};


// Runs `f`; an exception it throws goes to the application's error report instead of
// unwinding through Qt's event loop. Every entry from Qt into our code goes through it.
void Guard(const std::function<void()> &f) noexcept;

class ControlWidget : public QWidget {
    Q_OBJECT
public:
    explicit ControlWidget(QWidget *parent = nullptr);
    // The widget a drawn control holds, or nullptr in a program without widgets (one with a
    // QGuiApplication only, such as a Qt Quick program): such a control draws off screen
    // and its host shows what it draws.
    static ControlWidget *ForControl();
    vcl::TControl *control = nullptr; // the control shown; cleared when it goes
    vcl::TCustomControl *custom = nullptr;
    vcl::TGraphicControl *graphic = nullptr;
    std::function<bool()> onClose; // false keeps the window open
    // A key that no control inside took (Enter, Escape ...); true when it was used.
    std::function<bool(int key)> onKey;

    // Set while the control shows its frames on the widget's own window itself: Qt then
    // paints nothing of the widget (but for grabs, which paint it the usual way).
    bool ownsScreen = false;
    QPaintEngine *paintEngine() const override { return ownsScreen ? nullptr : QWidget::paintEngine(); }
    // Shows the control's buffer on its own window once the current event is done, as an
    // update would, but without Qt's repaint manager: that manager takes an update request
    // sent to a widget painting on its own window for the whole window's, and would then send
    // none for the other widgets of the window (a label beside the panel would stay as it
    // was first painted).
    void ShowFrameLater();
    // The same, for a frame drawn during a timer's tick: shown as soon as the tick's handler
    // returns, with the frames of every other control drawn in it, straight rather than
    // through an event (see TickScope); outside a tick, as ShowFrameLater.
    void ShowFrameAtTickEnd();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    friend class TickScope;
    bool framePosted_ = false;
};

// Watches the widget of a control, or a widget inside it that handles the mouse itself (a
// memo's text area, a spin edit's field), and hands the mouse to the control: OnMouseDown,
// OnMouseMove, OnMouseUp and OnDblClick in the control's coordinates, and the start of a
// drag. On such an inner widget a press that begins a drag is the drag's: with DragMode
// dmAutomatic the widget sees neither the press nor the moves and release that follow it; a
// drag begun from OnMouseDown leaves it the press (the caret moves there) but not the moves
// (no text is selected), and the release once the drag has not started. A combo box with
// dmAutomatic opens its list on the release of a press that started no drag, not on the press.
class ControlEventFilter : public QObject {
    Q_OBJECT
public:
    // The filter lives as long as the widget it watches.
    ControlEventFilter(vcl::TControl *c, QObject *watched) : QObject(watched), control_(c) {}
    bool eventFilter(QObject *watched, QEvent *event) override;
    vcl::TControl *Control() const { return control_; }

private:
    bool InnerMouse(QWidget *inner, QEvent *event);
    vcl::TControl *control_;
    // What the watched widget is kept from while the left button stays down.
    enum class Held : unsigned char { none, moves, all } held_ = Held::none;
};

} // namespace vcl::qt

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

protected:
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

class ControlEventFilter : public QObject {
    Q_OBJECT
public:
    // The filter lives as long as the widget it watches.
    ControlEventFilter(vcl::TControl *c, QObject *watched) : QObject(watched), control_(c) {}
    bool eventFilter(QObject *watched, QEvent *event) override;
    vcl::TControl *Control() const { return control_; }

private:
    vcl::TControl *control_;
};

} // namespace vcl::qt

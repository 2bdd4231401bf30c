#pragma once
// The timer and the panel.

#include "vcl/controls.h"

#include <memory>

class QTimer;

namespace vcl {

// Calls OnTimer on the GUI thread every Interval milliseconds while Enabled is True,
// Interval is not 0 and a handler is bound. Each change of one of the three stops and
// re-arms the system timer; writing the value a property already holds does nothing.
// When the system has no timer left to give, arming raises EOutOfResources ("Not enough
// timers available").
class TTimer : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_CLASSINFO("Interval.default", "1000")
    Q_PROPERTY(vcl::TNotifyEvent OnTimer READ OnTimer WRITE SetOnTimer)
public:
    explicit TTimer(TComponent *owner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    Word Interval() const { return interval_; }
    // 0..65535 milliseconds; anything else is refused (see Refuse).
    void SetInterval(int ms);
    TNotifyEvent OnTimer() const { return onTimer_; }
    void SetOnTimer(const TNotifyEvent &e);
    // Whether the system timer is armed now.
    bool Armed() const;
    // How many times the system timer has been (re-)armed (for tests).
    int ArmCount() const { return armCount_; }

    // The number of timers the system gives out at once, across the process; -1 (the
    // default) is no limit beyond the system's own. Mirrors the small fixed timer supply of
    // older window systems; tests use it to see a refused timer handled.
    static void SetSystemTimerLimit(int limit);
    static int SystemTimerLimit();
    static int ArmedTimerCount();

private:
    void UpdateTimer();
    void Stop();
    bool enabled_ = true;
    Word interval_ = 1000;
    TNotifyEvent onTimer_;
    std::unique_ptr<QTimer> timer_;
    int armCount_ = 0;
    bool armed_ = false;
};

// The panel base: a windowed control with a raised bevel and a centred caption, 185 x 41.
class TCustomPanel : public TCustomControl {
    Q_OBJECT
public:
    explicit TCustomPanel(TComponent *owner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    void Paint() override;
    TAccessibleRole AccessibleRole() const override { return arPanel; }
    // A panel that answers clicks is a button to its user.
    bool ActsAsButton() const override { return AccessiblePressable() && AccessibleRole() == arPanel; }

protected:
    QString AccessibleOwnName() const override { return StripAccelChars(Caption()).simplified(); }
    void TextChanged() override { Invalidate(); }
    void ColorChanged() override;
    void FontChanged() override;

private:
    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone, bevelOuter_ = bvRaised;
    int bevelWidth_ = 1, borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
};

class TPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Align.default", "alNone")
    Q_PROPERTY(vcl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_CLASSINFO("Alignment.default", "taCenter")
    Q_PROPERTY(vcl::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_CLASSINFO("BevelInner.default", "bvNone")
    Q_PROPERTY(vcl::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_CLASSINFO("BevelOuter.default", "bvRaised")
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_CLASSINFO("BevelWidth.default", "1")
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("BorderWidth.default", "0")
    Q_PROPERTY(vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_CLASSINFO("BorderStyle.default", "bsNone")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clBtnFace")
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "False")
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_CLASSINFO("ParentCtl3D.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "False")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
    Q_PROPERTY(vcl::TNotifyEvent OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
    Q_PROPERTY(vcl::TMouseEvent OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(vcl::TMouseMoveEvent OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(vcl::TMouseEvent OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
public:
    explicit TPanel(TComponent *owner) : TCustomPanel(owner) {}
    // A panel without a caption shows nothing but its colour, so its name ends with the
    // colour's name ("Color From: red").
    QString AccessibleName() const override;
};

} // namespace vcl

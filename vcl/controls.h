#pragma once
// Controls: positioned, parented visual components over Qt widgets.
//
// A control is not itself a widget: it holds one, the way the old controls held a window.
// Parent places the widget; Left/Top/Width/Height are its geometry in the parent's client
// coordinates; Align is applied when the parent's client area changes size. Ownership (who
// frees whom) is the component tree alone: a control destroys the controls placed on it
// before its own widget goes, and never holds a widget that Qt has already freed.

#include "vcl/classes.h"
#include "vcl/graphics.h"
#include "vcl/types.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
class QImage;
class QRect;

namespace vcl {

class TWinControl;
namespace qt {
class ControlWidget;
class ControlEventFilter;
class DragTracker;
class WindowPresenter;
class TickScope;
struct Surface;
class ControlAccessible;
} // namespace qt

// What a control is to assistive technology (a screen reader). arDefault leaves it to the
// platform widget that shows the control (a button says it is a button).
enum TAccessibleRole : std::uint8_t { arDefault, arWindow, arStaticText, arAnimation, arPanel };

class TControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(vcl::TCursor Cursor READ Cursor WRITE SetCursor)
    Q_CLASSINFO("Cursor.default", "crDefault")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_CLASSINFO("Hint.default", "")
public:
    ~TControl() override;

    TWinControl *Parent() const { return parent_; }
    virtual void SetParent(TWinControl *parent);
    // Places the control inside a plain Qt widget of a host program.
    void SetParentWidget(QWidget *host);
    void SetParentComponent(TComponent *parent) override;
    TComponent *GetParentComponent() const override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    // Sizes below 0 become 0; an unchanged rectangle does nothing.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect ClientRect() const { return Rect(0, 0, width_, height_); }
    TRect BoundsRect() const { return Rect(left_, top_, left_ + width_, top_ + height_); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    QString Caption() const { return caption_; }
    void SetCaption(const QString &c);
    QString Hint() const { return hint_; }
    void SetHint(const QString &h);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool s);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool p);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor c) {
        if (AcceptEnum(this, "DragCursor", c)) dragCursor_ = c;
    }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode m) {
        if (AcceptEnum(this, "DragMode", m)) dragMode_ = m;
    }
    // Dragging the control onto others. With DragMode dmAutomatic a left-button press starts
    // it; with dmManual code calls BeginDrag, usually from OnMouseDown. `immediate` starts the
    // drag at once; otherwise it starts once the mouse has moved the platform's drag distance
    // with the button held, and a release before that is an ordinary click. While dragging,
    // each control under the mouse gets OnDragOver (dsDragEnter, dsDragMove, dsDragLeave, in
    // its own client coordinates); Accept starts true when the control has an OnDragOver and
    // false when not. The cursor is DragCursor over a control that accepts and crNoDrop
    // elsewhere. Releasing the left button over a control that accepts fires its OnDragDrop;
    // then this control's OnEndDrag fires with that control, or with no target (0, 0) when
    // the drop went nowhere or Escape cancelled. Nothing happens while a drag is running.
    void BeginDrag(bool immediate);
    // Ends this control's drag: dropped where the mouse is when `drop`, else cancelled.
    void EndDrag(bool drop);
    bool Dragging() const;

    // The font. Writing any attribute gives the control a font of its own (ParentFont False);
    // while ParentFont is True the control follows its parent's font.
    TFont *Font() const { return font_.get(); }
    void SetFont(TFont *f);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool p);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool p);

    // Scales the control by m/d: its place and size and, when it has a font of its own, the
    // font's height (a windowed control scales the controls on it as well).
    virtual void ChangeScale(int m, int d);

    // Asks the platform to repaint the control.
    virtual void Invalidate();
    void Repaint();
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    TNotifyEvent OnClick, OnDblClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    // Event properties are reached through these accessors by published declarations.
    TNotifyEvent GetOnClick() const { return OnClick; }
    void SetOnClick(const TNotifyEvent &e) {
        OnClick = e;
        ClickBindingChanged();
    }
    TNotifyEvent GetOnDblClick() const { return OnDblClick; }
    void SetOnDblClick(const TNotifyEvent &e) { OnDblClick = e; }
    TMouseEvent GetOnMouseDown() const { return OnMouseDown; }
    void SetOnMouseDown(const TMouseEvent &e) { OnMouseDown = e; }
    TMouseEvent GetOnMouseUp() const { return OnMouseUp; }
    void SetOnMouseUp(const TMouseEvent &e) { OnMouseUp = e; }
    TMouseMoveEvent GetOnMouseMove() const { return OnMouseMove; }
    void SetOnMouseMove(const TMouseMoveEvent &e) { OnMouseMove = e; }
    TDragDropEvent GetOnDragDrop() const { return OnDragDrop; }
    void SetOnDragDrop(const TDragDropEvent &e) { OnDragDrop = e; }
    TDragOverEvent GetOnDragOver() const { return OnDragOver; }
    void SetOnDragOver(const TDragOverEvent &e) { OnDragOver = e; }
    TEndDragEvent GetOnEndDrag() const { return OnEndDrag; }
    void SetOnEndDrag(const TEndDragEvent &e) { OnEndDrag = e; }

    // Assistive technology ------------------------------------------------------------
    // The name a screen reader speaks for the control: the name given with
    // SetAccessibleName if there is one, else the texts of the controls that label it
    // (SetAccessibleLabels) joined with spaces, else the control's own (a label's caption, the
    // credits panel's first line ...). Empty leaves the name to the platform widget.
    virtual QString AccessibleName() const;
    void SetAccessibleName(const QString &name);
    // The controls whose text names this one (the label beside a spin edit, a group box's
    // caption for the memo inside it). Their text is read afresh, so a label whose caption
    // changes renames the control it labels.
    void SetAccessibleLabels(const std::vector<TControl *> &labels);
    std::vector<TControl *> AccessibleLabels() const;
    // The controls this one labels.
    std::vector<TControl *> AccessibleLabelFor() const;
    // The text this control lends to a control it labels: its caption as shown.
    virtual QString AccessibleLabelText() const;
    virtual TAccessibleRole AccessibleRole() const { return arDefault; }
    // A longer account than the name; empty when there is none.
    virtual QString AccessibleDescription() const { return {}; }
    // The text the control shows, as a reader reads it out (lines separated by line breaks).
    virtual QString AccessibleText() const { return {}; }
    // Where the character at `offset` of AccessibleText is drawn now, in the control's
    // coordinates and inside it; an empty rectangle for a character not shown.
    virtual TRect AccessibleCharacterRect(int offset) const;
    // The offset in AccessibleText of the character drawn at (x, y), or -1 where none is.
    virtual int AccessibleOffsetAt(int x, int y) const;
    // True while the control animates by itself.
    virtual bool AccessibleAnimated() const { return false; }
    // What a screen reader's "press" does: a click, for a control that answers clicks.
    bool AccessiblePressable() const { return static_cast<bool>(OnClick); }
    void AccessiblePress();
    // True for a control drawn by us that acts on a click and is shown as a button (a panel
    // with OnClick): Tab stops at it whatever TabStop says, it shows a focus rectangle while
    // it has the focus, and Space and Enter click it, so that what it does can be reached
    // from the keyboard.
    virtual bool ActsAsButton() const { return false; }
    // The role assistive technology is told, in Qt's terms, for every face that shows the
    // control (its widget, a Qt Quick item): QAccessible::Role's value, or 0 (NoRole) for a
    // control with no role of its own, which its face describes as it would any other.
    int AccessibleQtRole() const;
    // Tells assistive technology that what the accessors above return may have changed.
    // Cheap, and safe to call often: the changes of one burst (a list rebuilt line by line)
    // are compared with what was last reported once the current event is done, and only what
    // really differs is announced, once.
    void AccessibleChanged();

    // Platform: the widget that shows this control (nullptr once it is gone).
    QWidget *Widget() const;
    // What the control shows now.
    virtual QImage Capture() const;

protected:
    // `widget` becomes the control's widget; the control deletes it.
    TControl(TComponent *owner, QWidget *widget);
    virtual void FontChanged();
    virtual void ColorChanged() {}
    // Shows or hides the hint as ShowHint says (a windowed control also hands ShowHint to
    // the controls on it that take their parent's).
    virtual void ShowHintChanged();
    virtual void TextChanged() {}
    virtual void BoundsChanged() {}
    // OnClick was bound or unbound through its property.
    virtual void ClickBindingChanged() {}
    // The control's own accessible name, used when it has neither a given name nor labels.
    virtual QString AccessibleOwnName() const { return {}; }
    // Hands a changed accessible name to a platform widget that keeps its own (a Qt edit
    // field); controls drawn by us are asked by the platform instead.
    virtual void ApplyAccessibleName(const QString &name);
    // Called each time the control reports that what the accessible accessors return may
    // have changed, after its own widget has been told: a face that shows the control in
    // another way (a Qt Quick item) tells assistive technology from here.
    virtual void AccessibleChangeReported() {}
    // Input from the widget (the event filter calls these).
    virtual void MouseDown(TMouseButton b, TShiftState s, int x, int y);
    virtual void MouseUp(TMouseButton b, TShiftState s, int x, int y);
    virtual void MouseMove(TShiftState s, int x, int y);
    virtual void Click();
    virtual void DblClick();
    // Dragging: fire OnDragOver (Accept as above), OnDragDrop and OnEndDrag.
    virtual void DragOver(TObject *source, int x, int y, TDragState state, bool &accept);
    virtual void DragDrop(TObject *source, int x, int y);
    virtual void DoEndDrag(TObject *target, int x, int y);
    // Takes the parent's font (colour, hint switch) when ParentFont (ParentColor,
    // ParentShowHint) is set.
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentShowHintChanged();
    // Applies the geometry to the widget.
    virtual void UpdateWidgetGeometry();
    // Hands the mouse input of `inner`, a widget inside the control's that handles the mouse
    // itself (a memo's text area), to the control as its own: the mouse events and dragging.
    void TakeMouseOf(QWidget *inner);

private:
    friend class TWinControl;
    friend class qt::ControlEventFilter;
    friend class qt::ControlAccessible;
    friend class qt::DragTracker;
    void OwnFontChanged();
    void ReportAccessibleChange();

    QPointer<QObject> widgetGuard_; // turns null once Qt has freed the widget
    QWidget *widget_ = nullptr;
    TWinControl *parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true, enabled_ = true, showHint_ = false, parentShowHint_ = true;
    bool parentFont_ = true, parentColor_ = true, takingParentFont_ = false;
    QString caption_, hint_;
    TCursor cursor_ = crDefault, dragCursor_ = crDrag;
    TDragMode dragMode_ = dmManual;
    TColor color_ = clWindow;
    std::unique_ptr<TFont> font_;
    bool pressed_ = false;
    // Assistive technology: the given name, the labels both ways, and what was last reported.
    QString accessibleName_;
    std::vector<QPointer<TControl>> accessibleLabels_, accessibleLabelFor_;
    struct AccessibleReport {
        QString name, description, text;
        bool animated = false, queued = false, known = false;
    } reported_;
};

// An edit of a control's text as assistive technology is told of it: from Start, Removed gave
// way to Inserted. Only the part that differs: the common beginning and end stay, and a
// character outside the basic plane is never cut in two.
struct TAccessibleTextEdit {
    int Start = 0;
    QString Removed, Inserted;
};
TAccessibleTextEdit AccessibleTextEdit(const QString &before, const QString &after);

// A control with a window of its own that can hold other controls. It destroys the controls
// placed on it before its widget goes.
class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_CLASSINFO("HelpContext.default", "0")
public:
    ~TWinControl() override;
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl *Controls(int index) const; // EListError outside 0..ControlCount-1
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int h) { helpContext_ = h; }
    // The 3-D look. With Ctl3D the control is drawn with the style's 3-D frames and marks
    // (sunken edit fields, memos and lists, shaded check and radio marks, etched group
    // frames); without it a single black line frames a field, check and radio marks are flat
    // black outlines (a cross for a check) and a group's frame is one plain line. Writing
    // Ctl3D gives the control a look of its own (ParentCtl3D False); while ParentCtl3D is True
    // the control takes its parent's Ctl3D and follows it. A control of its own look writes
    // Ctl3D to a form description whatever its value; one that takes its parent's writes none.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool c);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool p);
    // The control's place in its parent's tab order, 0 first (-1 on no parent). Writing it
    // moves the control to that place and the controls from there on one place down; a place
    // beyond the last (or below 0) puts it last. While a form is read the stored places are
    // kept and put into force once everything has been read.
    int TabOrder() const;
    void SetTabOrder(int t);
    // Whether Tab stops at the control. Without it the control still takes the focus when
    // clicked, if it takes the focus at all.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool t);
    // The first widget Tab stops at on this control or a control on it that can take the
    // focus now (shown within its window and enabled), or nullptr.
    QWidget *FirstTabStop();
    // The windowed controls placed on this one, in tab order.
    const std::vector<TWinControl *> &TabList() const { return tabList_; }
    bool Focused() const;
    void SetFocus();
    void Loaded() override;
    // A dialog key (Enter, Escape, as a Qt::Key value) that no control took, offered by the
    // form: first to the control with the focus (`focused` true), then to every control.
    // True when the control used it. The base uses none.
    virtual bool DialogKey(int key, bool focused);

    // The widget child controls are placed in (a group box's inside, a notebook's page).
    virtual QWidget *ClientWidget() const;
    // Places the children that have an Align, in the order they were inserted, inside
    // AlignRect.
    void AlignControls();
    // The area aligned children share, in ClientWidget coordinates: all of it by default;
    // a group box leaves out its frame and caption band.
    virtual TRect AlignRect() const;
    void ChangeScale(int m, int d) override;

protected:
    TWinControl(TComponent *owner, QWidget *widget);
    void FontChanged() override;
    void ColorChanged() override;
    void ShowHintChanged() override;
    // Shows the control's Ctl3D on its widgets and hands it to the controls on it that take
    // their parent's.
    virtual void Ctl3DChanged();
    // Takes the parent's Ctl3D when ParentCtl3D is set.
    void ParentCtl3DChanged();
    // The widgets at which Tab can stop for this control, in order: by default the one that
    // takes the focus for its widget. A control made of several widgets names the ones that
    // take the focus (a spin edit's field, a notebook's tab row); its outer widget then has
    // no focus proxy, which would put the outer widget's place in the window's chain in
    // the way of the field's.
    virtual std::vector<QWidget *> TabWidgets() const;
    // Gives those widgets their focus policy from TabStop: Tab and click when it is set,
    // click alone (for a widget that takes the focus at all) when not.
    virtual void ApplyFocusPolicy();
    // Whether Tab stops at the control: TabStop, or a control that acts as a button.
    bool TakesTab() const { return tabStop_ || ActsAsButton(); }
    void ClickBindingChanged() override;
    // The focus policy the widget's kind has on its own, as a Qt::FocusPolicy value.
    int NaturalFocusPolicy(QWidget *target);
    // Puts the window's Tab chain in line with the tab orders and tab stops of the controls
    // on it (nothing while the window is being read: its Loaded does it).
    void TabChainChanged();

private:
    friend class TControl;
    friend class qt::ControlEventFilter;
    void InsertControl(TControl *c);
    void RemoveControl(TControl *c);
    void CollectTabWidgets(std::vector<QWidget *> &out);
    std::vector<TControl *> controls_;
    std::vector<TWinControl *> tabList_;
    int helpContext_ = 0, tabOrder_ = -1, naturalFocus_ = -1;
    bool tabStop_ = false, aligning_ = false, ctl3D_ = true, parentCtl3D_ = true;
};

// A windowed control that draws itself in Paint on its Canvas.
//
// The canvas draws into a back buffer. When the platform asks for a repaint (exposure,
// Invalidate) the paint event runs Paint once and shows the buffer. When code calls Paint
// itself (or draws on Canvas outside a paint event), the buffer is shown at once, without
// calling Paint again. The buffer is made when the control is first drawn, painted or
// captured, not when the size is set: a stored size costs no memory until the control is
// used. A control placed on a surface has a buffer for the part of it that can be shown (the
// part inside its parent and every ancestor up to the window, and never more than a screen);
// drawing beyond that part is cut off, and a capture is that part. A control on no surface
// draws into a buffer of its whole size, for captures; a size whose buffer can't be held
// (over a gigabyte) raises EOutOfMemory.
class TCustomControl : public TWinControl {
    Q_OBJECT
public:
    ~TCustomControl() override;
    TCanvas &Canvas();
    virtual void Paint() {}
    QImage Capture() const override;
    // The frame the control drew last, where it lies, without a copy: for a host that shows
    // what the control draws itself rather than through its widget (a scene graph). It stays
    // valid until the control draws again or changes size. Reading it takes no copy; holding
    // a copy of it past the control's next drawing costs one, as the drawing then goes to
    // memory of its own.
    const QImage &ShownFrame();
    void Invalidate() override;
    // How many times the platform has shown the buffer (for tests and benchmarks).
    int ShownCount() const { return shown_; }
    // A control that shows a new frame many times a second can have a window of its own
    // on which its buffer is shown straight, each frame with one copy and one request to the
    // display, where the display offers that (a local X display with shared images);
    // elsewhere, and for grabs, it is shown as every control is. Asked for, it takes effect
    // when the control is shown inside a window. Switched off, the control is shown as every
    // control is from its next paint on (for a host in which a window of its own does not
    // belong, such as a graphics scene).
    void SetOwnScreen(bool own);
    bool WantsOwnScreen() const { return wantsScreen_; }
    // Whether it has that window now.
    bool HasOwnScreen() const { return screen_ != nullptr; }
    // Device pixels per unit the buffer is made at, so that Paint draws at the resolution
    // of the screen it shows on: the device pixel ratio of the control's widget, or, for a
    // control whose host shows what it draws (no widget of its own on a surface), the ratio
    // that host gives with SetPixelRatio (1 unless given). Ratios below 1 count as 1.
    qreal PixelRatio() const;
    void SetPixelRatio(qreal ratio);

protected:
    explicit TCustomControl(TComponent *owner);
    void BoundsChanged() override;

private:
    friend class qt::ControlWidget;
    friend class qt::TickScope;
    // The buffer with the frame a paint event shows (drawn first when the platform asked
    // for the paint), or nullptr for a control with nothing to show.
    const QImage *FrameToShow();
    void PaintEvent(QPainter &p);
    // Shows the buffer on the control's own window (drawing a frame first when the platform
    // asked for the paint); `flush` sends it to the display at once, else the caller sends
    // the frames of a whole tick together.
    void ScreenPaintEvent(bool flush = true);
    void Shown();
    void LeaveOwnScreen();
    void EnsureBuffer();
    // The part of the control its buffer covers, in the control's coordinates; kept, with
    // what it was worked out for, until a widget's geometry or a screen changes.
    QRect BufferRect();
    TRect bufferRect_{};
    TPoint bufferRectSize_{};
    const QWidget *bufferRectFor_ = nullptr;
    std::uint64_t bufferRectAt_ = 0;
    std::unique_ptr<qt::Surface> buffer_;
    std::unique_ptr<qt::WindowPresenter> screen_;
    bool wantsScreen_ = false;
    qreal hostRatio_ = 1;
    TCanvas canvas_;
    bool inPaintEvent_ = false, showPending_ = false, invalidatePending_ = false;
    int shown_ = 0;
};

// A control without a window of its own: a transparent child widget painted in its paint
// event, with Canvas bound to that paint. A size it sets inside Paint is applied when the
// paint returns.
//
// Drawing on Canvas outside a paint goes to a layer that lies under every later paint, as
// drawing straight on the screen would, until the control's size or place changes, or until
// a control that lets its parent show through (not Opaque) is invalidated: the parent's
// background is then drawn again beneath it, and what was drawn outside a paint is gone. The
// layer is made only when something is drawn outside a paint, and only for the part of the
// control that can be shown: the part inside its parent and every ancestor up to the window,
// and never more than a screen. Whatever falls outside that part is lost, as it would be on
// the screen. Measuring text on Canvas makes no layer.
class TGraphicControl : public TControl {
    Q_OBJECT
public:
    ~TGraphicControl() override;
    TCanvas &Canvas();
    virtual void Paint() {}
    QImage Capture() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;
    int PaintCount() const { return paints_; }
    // Paints the control onto `target` (its area at the target's top-left corner) as the
    // platform's paint would, for a host that shows the control itself rather than through
    // a widget. A size that Paint sets holds at once.
    void PaintTo(QImage &target);
    // The part of the control (in its own coordinates) that the layer covers, empty while
    // there is no layer (for tests).
    TRect LayerRect() const;

protected:
    explicit TGraphicControl(TComponent *owner);
    void UpdateWidgetGeometry() override;
    // True when the control covers its whole area itself, so the parent's background is not
    // drawn again beneath it when it is invalidated.
    virtual bool Opaque() const { return false; }
    // Forgets what was drawn outside a paint.
    void DropLayer();

private:
    friend class qt::ControlWidget;
    void PaintEvent(QPainter &p);
    void BindLayer();
    TCanvas canvas_;
    std::unique_ptr<qt::Surface> layer_;
    bool inPaintEvent_ = false, geometryPending_ = false, emptyPaintQueued_ = false;
    int paints_ = 0;
};

// A caption as shown: "&&" is an ampersand, a single "&" marks the mnemonic and is dropped.
QString StripAccelChars(const QString &caption);

// What a control shows now: for a windowed control its last shown frame (no new frame is
// drawn); for a graphic control its area of the parent as painted now.
QImage CaptureControl(const TControl &control);

} // namespace vcl

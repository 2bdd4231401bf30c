#pragma once
// What the components' widgets share: a QWidget that owns one control, shows it inside
// itself, and keeps the control's font, text colour and enabled state in step with its own.
//
// The control is the widget's: made with it and destroyed with it. Whoever destroys the
// control first (through component()) leaves a widget that shows nothing and ignores
// writes; nothing dangles either way.

#include "vcl/controls.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

/// What the Qt faces share: the widgets' base, the translation between Qt's types and the
/// components' (`widgets/qttypes.h`), the Designer plugin.
namespace zelqt {

/// The base of the components' widgets: a QWidget that owns one control, shows it inside
/// itself, and keeps the control's font, text colour and enabled state in step with its
/// own (QWidget::font, #textColor, QWidget::enabled).
class ComponentWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    /// \cond
    // The earlier name, for .ui files written then.
    Q_PROPERTY(QColor FontColor READ textColor WRITE setTextColor NOTIFY textColorChanged DESIGNABLE false STORED false)
    /// \endcond
public:
    /// Where a dragged component is over the component that dragOver() asks: the drag has
    /// come onto it, moves over it, or leaves it (for the drop too, just before dragDropped()).
    enum DragState { DragEnter, DragLeave, DragMove };
    Q_ENUM(DragState)

    ~ComponentWidget() override;

    /// The component's text colour.
    QColor textColor() const;
    /// The earlier name of setTextColor(), for `.ui` files written then.
    void setFontColor(const QColor &c) { setTextColor(c); }

public slots:
    /// Sets #textColor.
    void setTextColor(const QColor &c);

signals:
    /// #textColor changed to `c`.
    void textColorChanged(QColor c);
    // The component's events, as Qt signals (in the widget's coordinates). The component
    // hears of them only once something is connected to them, so a component with no one
    // listening behaves as one without handlers (a control with a click handler is one a
    // screen reader can press).
    /// The component was clicked (pressed and released with the left button).
    void clicked();
    /// The component was double-clicked.
    void doubleClicked();
    /// A mouse button went down over the component, at `position` in the widget.
    void mousePressed(Qt::MouseButton button, QPoint position);
    /// A mouse button came up, at `position` in the widget.
    void mouseReleased(Qt::MouseButton button, QPoint position);
    /// The mouse moved over the component (or with a button held), to `position`.
    void mouseMoved(QPoint position);
    // Dragging, as the components drag one another: with the component's DragMode dmAutomatic
    // a left-button press and move starts a drag, or code calls its BeginDrag. The other side
    // of a drag is a widget of these when it shows the dragged or the taking component, else
    // that component itself.
    /// Something is dragged over the component, at `position`: a slot sets `*accept` to true
    /// to take a drop there (connected directly, as by default within one thread; it starts
    /// false). A component nobody connected to this signal takes no drops.
    void dragOver(QObject *source, QPoint position, zelqt::ComponentWidget::DragState state, bool *accept);
    /// `source` was dropped on the component, at `position` (where dragOver() accepted it).
    void dragDropped(QObject *source, QPoint position);
    /// A drag of this component ended: dropped on `target` at `position` in the target's
    /// coordinates, or cancelled (`target` nullptr, `position` (0, 0)).
    void dragEnded(QObject *target, QPoint position);

protected:
    /// Makes the widget; a subclass then gives it its control with Adopt().
    explicit ComponentWidget(QWidget *parent);
    /// Takes `control` (made without an owner) as the widget's own: shows it inside the
    /// widget and gives the widget the control's font.
    void Adopt(vcl::TControl *control);
    /// The control; nullptr once someone has destroyed it.
    vcl::TControl *Control() const { return control_.data(); }
    /// A new font or enabled state of the widget reaches the control.
    void changeEvent(QEvent *e) override;
    /// After the control's font changed through the widget.
    virtual void ControlFontChanged() {}
    /// After a setting changed through the widget.
    virtual void SettingChanged() {}
    /// The control hears of an event once something is connected to its signal.
    void connectNotify(const QMetaMethod &signal) override;

    /// Writes a value through the component's setter, so the setter's own checks decide,
    /// and tells whether the property's value changed.
    template <typename C, typename Getter, typename Setter, typename V>
    static bool Write(C *component, Getter get, Setter set, const V &value) {
        if (!component) return false;
        const auto before = (component->*get)();
        (component->*set)(value);
        return !((component->*get)() == before);
    }

private:
    // The other side of a drag as a Qt program knows it: the widget of ours that shows it,
    // when there is one, else the component itself.
    static QObject *FaceOf(QObject *component);
    QPointer<vcl::TControl> control_;
};

/// \property ComponentWidget::textColor
/// The colour of the component's text (the credit lines, the caption): its font's colour,
/// while the rest of its font is the widget's QWidget::font. Drawn opaque; an invalid QColor
/// is refused with a warning. Default black.

} // namespace zelqt

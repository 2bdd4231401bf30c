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

namespace zelqt {

class ComponentWidget : public QWidget {
    Q_OBJECT
    // The component's font colour (the text colour); the rest of its font is QWidget::font.
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    // The earlier name, for .ui files written then.
    Q_PROPERTY(QColor FontColor READ textColor WRITE setTextColor NOTIFY textColorChanged DESIGNABLE false STORED false)
public:
    ~ComponentWidget() override;

    QColor textColor() const;
    void setFontColor(const QColor &c) { setTextColor(c); } // the earlier name

public slots:
    void setTextColor(const QColor &c);

signals:
    void textColorChanged(QColor c);
    // The component's events, as Qt signals (in the widget's coordinates). The component
    // hears of them only once something is connected to them, so a component with no one
    // listening behaves as one without handlers (a control with a click handler is one a
    // screen reader can press).
    void clicked();
    void doubleClicked();
    void mousePressed(Qt::MouseButton button, QPoint position);
    void mouseReleased(Qt::MouseButton button, QPoint position);
    void mouseMoved(QPoint position);

protected:
    explicit ComponentWidget(QWidget *parent);
    // Takes `control` (made without an owner) as the widget's own: shows it inside the widget
    // and gives the widget the control's font.
    void Adopt(vcl::TControl *control);
    vcl::TControl *Control() const { return control_.data(); }
    void changeEvent(QEvent *e) override;
    // After the control's font changed through the widget.
    virtual void ControlFontChanged() {}
    // After a setting changed through the widget.
    virtual void SettingChanged() {}
    void connectNotify(const QMetaMethod &signal) override;

    // Writes a value through the component's setter, so the setter's own checks decide,
    // and tells whether the property's value changed.
    template <typename C, typename Getter, typename Setter, typename V>
    static bool Write(C *component, Getter get, Setter set, const V &value) {
        if (!component) return false;
        const auto before = (component->*get)();
        (component->*set)(value);
        return !((component->*get)() == before);
    }

private:
    QPointer<vcl::TControl> control_;
};

} // namespace zelqt

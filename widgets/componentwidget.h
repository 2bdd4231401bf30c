#pragma once
// What the components' widgets share: a QWidget that owns one control, shows it inside
// itself, and keeps the control's font, text colour and enabled state in step with its own.
//
// The control is the widget's: made with it and destroyed with it. Whoever destroys the
// control first (through component()) leaves a widget that shows nothing and ignores
// writes; nothing dangles either way.

#include "vcl/controls.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace zelqt {

class ComponentWidget : public QWidget {
    Q_OBJECT
    // The component's font colour (the text colour); the rest of its font is QWidget::font.
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor NOTIFY FontColorChanged)
public:
    ~ComponentWidget() override;

    QColor FontColor() const;

public slots:
    void setFontColor(const QColor &c);

signals:
    void FontColorChanged(const QColor &c);

protected:
    explicit ComponentWidget(QWidget *parent);
    // Takes `control` (made without an owner) as the widget's own: shows it inside the widget
    // and gives the widget the control's font.
    void Adopt(vcl::TControl *control);
    vcl::TControl *Control() const { return control_.data(); }
    void changeEvent(QEvent *e) override;
    // After the control's font changed through the widget.
    virtual void ControlFontChanged() {}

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

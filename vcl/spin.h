#pragma once
// The spin edit: a number field with up and down buttons.

#include "vcl/controls.h"

#include <QObject>

#include <cstdint>
#include <optional>

class QLineEdit;
class QToolButton;

namespace vcl {

namespace qt {
class SpinLineEdit;
}

// An edit field for a whole number with up and down buttons beside it.
//
// Value is the number the text shows, read as the user types it: a number outside
// MinValue..MaxValue reads as itself, one beyond the 32-bit range as the nearest 32-bit value,
// and a text that is no number (empty, "abc", "-") as MinValue. A value written from code is
// kept within MinValue..MaxValue; MinValue = MaxValue means no limit. The user types digits
// only, with one minus sign in front where the limits take a negative value (code may set
// any text). When the field loses the focus to another control, a text that is no number or
// lies outside the limits goes back to the last value the field held within them (or, when
// it never held one, to its value brought into range). The buttons and the Up and Down keys
// step the value by Increment within the limits.
//
// OnChange fires whenever the text changes, and only then: on each keystroke, and when the
// text is set from code (Value, Text, a step, the correction on leaving). A handler that
// writes Value from inside OnChange fires OnChange again, nested, when that changes the text;
// writing the text already shown fires nothing.
class TSpinEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clWindow")
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_CLASSINFO("Increment.default", "1")
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_CLASSINFO("MaxValue.default", "0")
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_CLASSINFO("MinValue.default", "0")
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "False")
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_CLASSINFO("ParentCtl3D.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("ReadOnly.default", "False")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "True")
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_CLASSINFO("Value.default", "0")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnChange READ GetOnChange WRITE SetOnChange)
public:
    explicit TSpinEdit(TComponent *owner);
    ~TSpinEdit() override;

    std::int32_t Value() const;
    void SetValue(std::int32_t v);
    std::int32_t MinValue() const { return minValue_; }
    void SetMinValue(std::int32_t v) { minValue_ = v; }
    std::int32_t MaxValue() const { return maxValue_; }
    void SetMaxValue(std::int32_t v) { maxValue_ = v; }
    std::int32_t Increment() const { return increment_; }
    void SetIncrement(std::int32_t v) { increment_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r);

    // The text the field shows; writing it fires OnChange when it differs.
    QString Text() const;
    void SetText(const QString &text);
    // `v` brought within MinValue..MaxValue (unchanged while there is no limit).
    std::int32_t CheckValue(std::int64_t v) const;
    // One step up (+1) or down (-1) by Increment, as the buttons and arrow keys do.
    void Step(int direction);
    // Whether the limits take a negative value, so that the user may type a minus sign.
    bool TakesNegative() const;

    // Platform: the edit field and the buttons (for tests).
    QLineEdit *Editor() const;
    QToolButton *UpButton() const;
    QToolButton *DownButton() const;

    TNotifyEvent OnChange;
    TNotifyEvent GetOnChange() const { return OnChange; }
    void SetOnChange(const TNotifyEvent &e) { OnChange = e; }

protected:
    virtual void Change();
    void FontChanged() override;
    void ColorChanged() override;
    // The field takes the focus.
    std::vector<QWidget *> TabWidgets() const override;
    // The name goes to the field, where a screen reader lands, and to the whole control.
    void ApplyAccessibleName(const QString &name) override;

private:
    friend class qt::SpinLineEdit;
    // The edit field lost the focus to another control.
    void Exited();
    // The value the text shows when it is a number within the limits.
    std::optional<std::int32_t> GoodValue() const;
    QObject links_; // context of the connections to the widgets; gone before they are
    qt::SpinLineEdit *edit_ = nullptr;
    QToolButton *up_ = nullptr, *down_ = nullptr;
    std::int32_t minValue_ = 0, maxValue_ = 0, increment_ = 1;
    bool readOnly_ = false;
    std::optional<std::int32_t> lastGood_ = 0; // the field starts showing 0
};

} // namespace vcl

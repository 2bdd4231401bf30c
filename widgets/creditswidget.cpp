// The credits panel as a Qt widget.

#include "widgets/creditswidget.h"

#include "widgets/qttypes.h"

#include <QResizeEvent>

namespace zelcredit {

using zelqt::ToQColor;
using zelqt::ToTColor;

// The panel is made without an owner because Adopt makes this widget its owner; the base
// destructor deletes it.
CreditsWidget::CreditsWidget(QWidget *parent) : ComponentWidget(parent) {
    auto *p = new TZelCredits(nullptr);
    Adopt(p);
    // Qt holds back the resize event of a widget that is not yet shown, so the panel is given its
    // first size here rather than waiting for resizeEvent.
    p->SetBounds(0, 0, width(), height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

CreditsWidget::~CreditsWidget() = default;

TZelCredits *CreditsWidget::component() const { return panel(); }

// The cast is unchecked. It holds because the constructor adopts a TZelCredits and nothing else
// here replaces it. Once the panel is destroyed, the QPointer behind Control() reads null and so
// does this, which is why every caller tests the result.
TZelCredits *CreditsWidget::panel() const { return static_cast<TZelCredits *>(Control()); }

// Room for a few credit lines in the default font and the shapes bouncing between them.
QSize CreditsWidget::sizeHint() const { return {320, 180}; }
// Far below the size hint, so a crowded layout can still squeeze the panel down.
QSize CreditsWidget::minimumSizeHint() const { return {40, 20}; }

void CreditsWidget::resizeEvent(QResizeEvent *e) {
    ComponentWidget::resizeEvent(e);
    // The panel reads its size afresh at every frame; the next one is drawn at this size.
    if (TZelCredits *p = panel()) p->SetBounds(0, 0, width(), height());
}

bool CreditsWidget::ZelActive() const { return panel() && panel()->ZelActive(); }
// Write returns false for a null panel, so setters built on it need no test of their own. It also
// compares the getter before and after the call, so setting the value already held sends no
// signal.
void CreditsWidget::setZelActive(bool on) {
    if (Write(panel(), &TZelCredits::ZelActive, &TZelCredits::SetZelActive, on))
        emit ZelActiveChanged(on);
}

int CreditsWidget::ZelInterval() const { return panel() ? panel()->ZelInterval() : 0; }
void CreditsWidget::setZelInterval(int ms) {
    // The range check comes before the narrowing to 16 bits: 70000 gives nullopt and is dropped,
    // where a bare cast would store 4464.
    const auto v = zelqt::ToWord(ms);
    if (v && Write(panel(), &TZelCredits::ZelInterval, &TZelCredits::SetZelInterval, *v))
        emit ZelIntervalChanged(ZelInterval());
}

QString CreditsWidget::About() const { return panel() ? panel()->About() : QString(); }
void CreditsWidget::setAbout(const QString &text) {
    if (Write(panel(), &TZelCredits::About, &TZelCredits::SetAbout, text))
        emit AboutChanged(About());
}

int CreditsWidget::ZelNumber() const { return panel() ? panel()->ZelNumber() : 0; }
void CreditsWidget::setZelNumber(int n) {
    // The signal carries the value read back from the panel, not the argument, so listeners hear
    // what was really stored.
    if (Write(panel(), &TZelCredits::ZelNumber, &TZelCredits::SetZelNumber, n))
        emit ZelNumberChanged(ZelNumber());
}

QStringList CreditsWidget::ZelCredits() const {
    return panel() ? zelqt::ToQStringList(*panel()->ZelCredits()) : QStringList();
}
// Write does not fit here: the panel's getter returns a pointer to its list, and comparing
// pointers says nothing about the lines. The texts are compared as QStringLists instead.
void CreditsWidget::setZelCredits(const QStringList &lines) {
    if (!panel()) return;
    // Must be taken before SetZelCredits, as a copy in Qt's type that the write cannot alter.
    const QStringList before = ZelCredits();
    // This list lives only until the function returns, so the panel's setter has to copy the lines
    // and must not keep the pointer.
    const auto list = zelqt::ToTStringList(lines);
    panel()->SetZelCredits(list.get());
    if (ZelCredits() != before) emit ZelCreditsChanged(ZelCredits());
}

bool CreditsWidget::ZelCreditsOn() const { return panel() && panel()->ZelCreditsOn(); }
void CreditsWidget::setZelCreditsOn(bool on) {
    if (Write(panel(), &TZelCredits::ZelCreditsOn, &TZelCredits::SetZelCreditsOn, on))
        emit ZelCreditsOnChanged(on);
}

TZelShape CreditsWidget::ZelShape() const { return panel() ? panel()->ZelShape() : shPolygon; }
void CreditsWidget::setZelShape(TZelShape shape) {
    // Tests whether ToEnum found an enumerator, not the enumerator's value, so one equal to 0
    // still passes. A number cast to the type without a matching name stops here, before the panel
    // sees it.
    if (zelqt::ToEnum<TZelShape>(shape) &&
        Write(panel(), &TZelCredits::ZelShape, &TZelCredits::SetZelShape, shape))
        emit ZelShapeChanged(shape);
}

QColor CreditsWidget::ZelFromColor() const {
    // A system colour comes out as the RGB it shows as, so the result does not tell which kind was
    // stored. An invalid QColor means the panel is gone.
    return panel() ? ToQColor(panel()->ZelFromColor()) : QColor();
}
void CreditsWidget::setZelFromColor(const QColor &c) {
    const auto color = ToTColor(c);
    // An invalid QColor leaves the optional empty and changes nothing; black is a held value and
    // goes through.
    if (color && Write(panel(), &TZelCredits::ZelFromColor, &TZelCredits::SetZelFromColor, *color))
        emit ZelFromColorChanged(ZelFromColor());
}

QColor CreditsWidget::ZelToColor() const {
    return panel() ? ToQColor(panel()->ZelToColor()) : QColor();
}
void CreditsWidget::setZelToColor(const QColor &c) {
    const auto color = ToTColor(c);
    if (color && Write(panel(), &TZelCredits::ZelToColor, &TZelCredits::SetZelToColor, *color))
        emit ZelToColorChanged(ZelToColor());
}

int CreditsWidget::ZelShiftStay() const { return panel() ? panel()->ZelShiftStay() : 0; }
void CreditsWidget::setZelShiftStay(int frames) {
    if (Write(panel(), &TZelCredits::ZelShiftStay, &TZelCredits::SetZelShiftStay, frames))
        emit ZelShiftStayChanged(ZelShiftStay());
}

int CreditsWidget::ZelMaxGradBands() const { return panel() ? panel()->ZelMaxGradBands() : 0; }
void CreditsWidget::setZelMaxGradBands(int bands) {
    if (Write(panel(), &TZelCredits::ZelMaxGradBands, &TZelCredits::SetZelMaxGradBands, bands))
        emit ZelMaxGradBandsChanged(ZelMaxGradBands());
}

TZelCreditStyle CreditsWidget::ZelCreditStyle() const {
    // The fallback only gives the property some valid enumerator once the panel is gone; it is not
    // a stored setting.
    return panel() ? panel()->ZelCreditStyle() : csShrink;
}
void CreditsWidget::setZelCreditStyle(TZelCreditStyle style) {
    if (zelqt::ToEnum<TZelCreditStyle>(style) &&
        Write(panel(), &TZelCredits::ZelCreditStyle, &TZelCredits::SetZelCreditStyle, style))
        emit ZelCreditStyleChanged(style);
}

int CreditsWidget::ZelFromSize() const { return panel() ? panel()->ZelFromSize() : 0; }
// The two sizes limit each other, so the order of writes matters. Going from 20 and 10 to 8 and 4,
// writing 8 here first is refused because it is below 10; write ZelToSize 4 first, then this. When
// both grow, write this one first.
void CreditsWidget::setZelFromSize(int size) {
    if (Write(panel(), &TZelCredits::ZelFromSize, &TZelCredits::SetZelFromSize, size))
        emit ZelFromSizeChanged(ZelFromSize());
}

int CreditsWidget::ZelToSize() const { return panel() ? panel()->ZelToSize() : 0; }
void CreditsWidget::setZelToSize(int size) {
    if (Write(panel(), &TZelCredits::ZelToSize, &TZelCredits::SetZelToSize, size))
        emit ZelToSizeChanged(ZelToSize());
}

TZelGradStyle CreditsWidget::ZelGradStyle() const {
    return panel() ? panel()->ZelGradStyle() : gsUpDown;
}
void CreditsWidget::setZelGradStyle(TZelGradStyle style) {
    if (zelqt::ToEnum<TZelGradStyle>(style) &&
        Write(panel(), &TZelCredits::ZelGradStyle, &TZelCredits::SetZelGradStyle, style))
        emit ZelGradStyleChanged(style);
}

} // namespace zelcredit

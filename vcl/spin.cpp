#include "vcl/spin.h"

#include "vcl/qt/accessible.h"
#include "vcl/qt/stdwidgets.h"
#include "vcl/qt/style.h"
#include "vcl/qt/widgets.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QValidator>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace vcl {

namespace qt {

// What the user may type into the field: digits, and one minus sign in front where the
// limits take a negative value. A text set from code is taken as it is.
class SpinDigits : public QValidator {
public:
    SpinDigits(QObject *parent, std::function<bool()> takesNegative)
        : QValidator(parent), takesNegative_(std::move(takesNegative)) {}
    State validate(QString &input, int &) const override {
        qsizetype i = 0;
        if (!input.isEmpty() && input[0] == QLatin1Char('-')) {
            if (!takesNegative_()) return Invalid;
            i = 1;
        }
        for (qsizetype k = i; k < input.size(); ++k)
            if (input[k] < QLatin1Char('0') || input[k] > QLatin1Char('9')) return Invalid;
        return input.size() > i ? Acceptable : Intermediate;
    }

private:
    std::function<bool()> takesNegative_;
};

// The edit field: the Up and Down keys step the value, and leaving it corrects the value.
// A number wider than the field is drawn condensed until it fits, so a narrow field still
// shows its largest value whole.
class SpinLineEdit : public QLineEdit {
public:
    explicit SpinLineEdit(QWidget *parent) : QLineEdit(parent) {
        setValidator(new SpinDigits(this, [this] { return spin && spin->TakesNegative(); }));
        QObject::connect(this, &QLineEdit::textChanged, this, [this] { FitText(); });
    }
    vcl::TSpinEdit *spin = nullptr; // cleared before the control goes

    void FitText() {
        QWidget *outer = parentWidget();
        if (!outer) return;
        QFont font = outer->font();
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
        // The field keeps a margin of two pixels each side and a pixel for the caret.
        const int room = inside.width() - 2 * 2 - 1;
        const int need = QFontMetrics(font).horizontalAdvance(text());
        if (room > 0 && need > room) {
            int stretch = std::max(50, room * 100 / need);
            font.setStretch(stretch);
            while (stretch > 50 && QFontMetrics(font).horizontalAdvance(text()) > room) font.setStretch(--stretch);
        }
        if (font != this->font()) setFont(font);
    }

protected:
    void resizeEvent(QResizeEvent *e) override {
        QLineEdit::resizeEvent(e);
        FitText();
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (spin && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !(e->modifiers() & Qt::AltModifier)) {
            const int direction = e->key() == Qt::Key_Up ? 1 : -1;
            Guard([&] { spin->Step(direction); });
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent *e) override {
        QLineEdit::focusOutEvent(e);
        // The window losing activation or a popup opening leaves the focus with the field.
        if (spin && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
            Guard([this] { spin->Exited(); });
    }
};

namespace {

// The control's widget: the field, with the two buttons stacked at its right.
class SpinWidget : public QWidget {
public:
    SpinLineEdit *edit = nullptr;
    QToolButton *up = nullptr, *down = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override {
        QWidget::resizeEvent(e);
        const int w = width(), h = height();
        // At a width of 121 the buttons take 16 and the field 105; at 20 they share it, 10 each.
        // With an odd height the lower button gets the extra pixel.
        const int bw = std::min(16, w / 2);
        edit->setGeometry(0, 0, w - bw, h);
        up->setGeometry(w - bw, 0, bw, h / 2);
        down->setGeometry(w - bw, h / 2, bw, h - h / 2);
    }
};

} // namespace
} // namespace qt

namespace {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

std::int32_t Clamp32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kMin32, kMax32)); }

// A decimal whole number with an optional sign and blanks around it; its value saturates far
// beyond the 32-bit range. Nothing for any other text.
struct Parsed {
    std::int64_t value;
    bool fits; // within the 32-bit range
};
std::optional<Parsed> ParseNumber(const QString &text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) negative = t[i++] == QLatin1Char('-');
    // Nothing is left after the blanks and the sign: an empty text, or a lone "+" or "-".
    if (i == t.size()) return std::nullopt;
    constexpr std::int64_t kCap = std::int64_t(1) << 40; // far beyond 32 bits, far below 64
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        // Capped at each digit, so the product can't overflow however long the text is. The loop
        // still runs to the end, so that a letter after many digits makes the text no number.
        v = std::min(kCap, v * 10 + (c - u'0'));
    }
    if (negative) v = -v;
    return Parsed{v, v >= kMin32 && v <= kMax32};
}

} // namespace

TSpinEdit::TSpinEdit(TComponent *owner) : TWinControl(owner, new qt::SpinWidget) {
    auto *w = static_cast<qt::SpinWidget *>(Widget());
    edit_ = new qt::SpinLineEdit(w);
    qt::UseClassicStyle(edit_);
    TakeMouseOf(edit_);
    up_ = new QToolButton(w);
    down_ = new QToolButton(w);
    w->edit = edit_;
    w->up = up_;
    w->down = down_;
    up_->setAccessibleName(QStringLiteral("Up"));
    down_->setAccessibleName(QStringLiteral("Down"));
    for (QToolButton *b : {up_, down_}) {
        qt::UseClassicStyle(b);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    edit_->setText(QStringLiteral("0"));
    edit_->spin = this;
    QObject::connect(edit_, &QLineEdit::textChanged, &links_, [this](const QString &) { qt::Guard([this] { Change(); }); });
    qt::ReportValueChanges(edit_);
    QObject::connect(up_, &QToolButton::clicked, &links_, [this] { qt::Guard([this] { Step(1); }); });
    QObject::connect(down_, &QToolButton::clicked, &links_, [this] { qt::Guard([this] { Step(-1); }); });
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 26);
}

TSpinEdit::~TSpinEdit() {
    if (Widget()) edit_->spin = nullptr;
}

std::vector<QWidget *> TSpinEdit::TabWidgets() const {
    if (!Widget()) return {};
    return {edit_};
}

QLineEdit *TSpinEdit::Editor() const { return Widget() ? edit_ : nullptr; }
QToolButton *TSpinEdit::UpButton() const { return Widget() ? up_ : nullptr; }
QToolButton *TSpinEdit::DownButton() const { return Widget() ? down_ : nullptr; }

QString TSpinEdit::Text() const { return Widget() ? edit_->text() : QString(); }

void TSpinEdit::SetText(const QString &text) {
    // The comparison also keeps the cursor and selection in place when the text is already there.
    if (Widget() && text != edit_->text()) edit_->setText(text); // fires OnChange
}

std::int32_t TSpinEdit::Value() const {
    const auto parsed = ParseNumber(Text());
    return parsed ? Clamp32(parsed->value) : minValue_;
}

std::int32_t TSpinEdit::CheckValue(std::int64_t v) const {
    if (minValue_ != maxValue_) {
        if (v < minValue_) v = minValue_;
        else if (v > maxValue_) v = maxValue_;
    }
    return Clamp32(v);
}

bool TSpinEdit::TakesNegative() const { return minValue_ == maxValue_ || minValue_ < 0; }

void TSpinEdit::SetValue(std::int32_t v) { SetText(QString::number(CheckValue(v))); }

void TSpinEdit::Step(int direction) {
    if (readOnly_) return;
    // Added in 64 bits, so 2147483647 plus 1 is limited to 2147483647 instead of wrapping. With
    // limits 0 to 10 and an increment of 3, a step up from 9 gives 12 and then 10.
    SetValue(CheckValue(std::int64_t(Value()) + std::int64_t(direction) * increment_));
}

std::optional<std::int32_t> TSpinEdit::GoodValue() const {
    const auto parsed = ParseNumber(Text());
    if (!parsed || !parsed->fits || CheckValue(parsed->value) != parsed->value) return std::nullopt;
    return static_cast<std::int32_t>(parsed->value);
}

void TSpinEdit::Exited() {
    if (GoodValue()) return;
    // Back to the last value the field held within its limits (the limits may have moved
    // since); a field that never held one takes its value brought into range.
    if (lastGood_ && CheckValue(*lastGood_) == *lastGood_) SetValue(*lastGood_);
    else SetValue(CheckValue(Value()));
}

void TSpinEdit::SetReadOnly(bool r) {
    if (r == readOnly_) return;
    readOnly_ = r;
    if (Widget()) edit_->setReadOnly(r);
}

void TSpinEdit::Change() {
    if (const auto good = GoodValue()) lastGood_ = good;
    if ((ComponentState() & csLoading) == 0 && OnChange) OnChange(this);
}

void TSpinEdit::FontChanged() {
    TWinControl::FontChanged();
    if (!Widget()) return;
    edit_->FitText();
    qt::SetTextColor(edit_, Font()->Color());
}

void TSpinEdit::ColorChanged() {
    TWinControl::ColorChanged();
    if (Widget()) qt::SetPaletteColor(edit_, {QPalette::Base}, Color());
}

void TSpinEdit::ApplyAccessibleName(const QString &name) {
    TWinControl::ApplyAccessibleName(name);
    if (edit_ && edit_->accessibleName() != name) edit_->setAccessibleName(name);
}

} // namespace vcl

#include "vcl/qt/colordialog.h"

#include "vcl/qt/frames3d.h"
#include "vcl/qt/stdwidgets.h"
#include "vcl/qt/style.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace vcl::qt {

// Colour arithmetic ---------------------------------------------------------------------------

namespace {

constexpr int HueSteps = 240; // hue runs 0 .. 239
constexpr int HlsMax = 240;   // saturation and luminance run 0 .. 240
constexpr int RgbMax = 255;

// One of red, green, blue from the two luminance bounds at `hue` (in sixths of the circle:
// rising for the first, full for the next two, falling for the fourth).
int HueToRgb(int low, int high, int hue) {
    hue = ((hue % HueSteps) + HueSteps) % HueSteps;
    if (hue < HueSteps / 6) return low + ((high - low) * hue + HueSteps / 12) / (HueSteps / 6);
    if (hue < HueSteps / 2) return high;
    if (hue < HueSteps * 2 / 3) return low + ((high - low) * (HueSteps * 2 / 3 - hue) + HueSteps / 12) / (HueSteps / 6);
    return low;
}

} // namespace

Hls RgbToHls(QRgb rgb) {
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const int sum = hi + lo, span = hi - lo;
    Hls out;
    out.lum = (sum * HlsMax + RgbMax) / (2 * RgbMax);
    if (span == 0) {
        out.hue = HueSteps * 2 / 3; // a grey: no hue of its own
        return out;
    }
    out.sat = out.lum <= HlsMax / 2 ? (span * HlsMax + sum / 2) / sum
                                    : (span * HlsMax + (2 * RgbMax - sum) / 2) / (2 * RgbMax - sum);
    // How far each component is below the largest, in sixths of the circle.
    const auto below = [&](int c) { return ((hi - c) * (HueSteps / 6) + span / 2) / span; };
    int hue = 0;
    if (r == hi) hue = below(b) - below(g);
    else if (g == hi) hue = HueSteps / 3 + below(r) - below(b);
    else hue = HueSteps * 2 / 3 + below(g) - below(r);
    out.hue = ((hue % HueSteps) + HueSteps) % HueSteps;
    return out;
}

QRgb HlsToRgb(const Hls &hls) {
    const int lum = std::clamp(hls.lum, 0, HlsMax), sat = std::clamp(hls.sat, 0, HlsMax);
    if (sat == 0) {
        const int grey = (lum * RgbMax + HlsMax / 2) / HlsMax;
        return qRgb(grey, grey, grey);
    }
    const int high = lum <= HlsMax / 2 ? (lum * (HlsMax + sat) + HlsMax / 2) / HlsMax
                                       : lum + sat - (lum * sat + HlsMax / 2) / HlsMax;
    const int low = 2 * lum - high;
    const auto component = [&](int hue) {
        return std::clamp((HueToRgb(low, high, hue) * RgbMax + HlsMax / 2) / HlsMax, 0, RgbMax);
    };
    return qRgb(component(hls.hue + HueSteps / 3), component(hls.hue), component(hls.hue - HueSteps / 3));
}

namespace {

// The basic colours, row by row, eight to a row.
constexpr std::array<QRgb, ColorDialogWidget::BasicCount> kBasic = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF, //
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF, //
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080, //
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF, //
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080, //
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF};
constexpr int Columns = 8;
constexpr QSize SwatchSize(20, 18);
constexpr QSize SpectrumInside(180, 180);
constexpr int Edge = 2;        // the sunken edge around the spectrum and the bar
constexpr int BarWidth = 10;   // the luminance bar inside its edge
constexpr int PointerRoom = 9; // the pointer beside the bar

QRgb Opaque(QRgb c) { return c & 0xFFFFFF; }

// How a screen reader names a colour.
QString Spoken(QRgb c) {
    return QStringLiteral("Red %1, green %2, blue %3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

int FromY(int y, int height) { // a row of the spectrum or the bar: 240 at the top, 0 at the bottom
    return std::clamp(HlsMax - (y * HlsMax + (height - 1) / 2) / std::max(1, height - 1), 0, HlsMax);
}
int ToY(int value, int height) { return ((HlsMax - value) * (height - 1) + HlsMax / 2) / HlsMax; }

} // namespace

// The grids of boxes --------------------------------------------------------------------------

class Swatch : public QAbstractButton {
public:
    Swatch(SwatchGrid *grid, int index);
    QRgb Rgb() const { return rgb_; }
    void SetRgb(QRgb rgb);
    QSize sizeHint() const override { return SwatchSize; }
    QSize minimumSizeHint() const override { return SwatchSize; }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    SwatchGrid *grid_;
    int index_;
    QRgb rgb_ = 0xFFFFFF;
};

class SwatchGrid : public QWidget {
public:
    SwatchGrid(ColorDialogWidget *dialog, const char *name, const QString &spoken, const QString &each, int count);
    int Count() const { return static_cast<int>(boxes_.size()); }
    Swatch *Box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    // The box chosen, or -1.
    int ChosenIndex() const;
    void Choose(int i); // without telling the dialog
    void ClearChoice();
    // The box Tab stops at: the chosen one, else the first.
    Swatch *TabStop() const { return Box(std::max(0, ChosenIndex())); }
    void Clicked(int i);
    void Step(int from, int key);
    // The label whose mnemonic leads to the grid.
    void SetLabel(QLabel *label) {
        label_ = label;
        UpdateTabStop();
    }

private:
    void UpdateTabStop();
    ColorDialogWidget *dialog_;
    std::vector<Swatch *> boxes_;
    QLabel *label_ = nullptr;
};

Swatch::Swatch(SwatchGrid *grid, int index) : QAbstractButton(grid), grid_(grid), index_(index) {
    setCheckable(true);
    setAutoExclusive(true); // one chosen box in a grid: a radio button to screen readers
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { grid_->Clicked(index_); });
}

void Swatch::SetRgb(QRgb rgb) {
    rgb_ = Opaque(rgb);
    setAccessibleName(Spoken(rgb_));
    update();
}

void Swatch::paintEvent(QPaintEvent *) {
    // The colour in a sunken box; the chosen box framed in black, the focus rectangle around
    // the box that has the focus.
    QPainter p(this);
    const FrameColors c = ClassicColors();
    const QRect r = rect();
    p.fillRect(r, c.face);
    const QRect box = r.adjusted(3, 3, -3, -3);
    SunkenEdge(&p, box, c);
    p.fillRect(box.adjusted(Edge, Edge, -Edge, -Edge), QColor::fromRgb(rgb_));
    if (isChecked()) {
        p.setPen(c.dkShadow);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
    if (hasFocus()) FocusRect(&p, r);
}

void Swatch::keyPressEvent(QKeyEvent *e) {
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (e->modifiers() & ~Qt::KeypadModifier) break;
        grid_->Step(index_, e->key());
        return;
    default: break;
    }
    QAbstractButton::keyPressEvent(e);
}

SwatchGrid::SwatchGrid(ColorDialogWidget *dialog, const char *name, const QString &spoken, const QString &each,
                       int count)
    : QWidget(dialog), dialog_(dialog) {
    setObjectName(QString::fromLatin1(name));
    setAccessibleName(spoken);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto *box = new Swatch(this, i);
        box->setObjectName(QString::fromLatin1(name) + QString::number(i));
        box->setAccessibleDescription(each.arg(i + 1).arg(count));
        boxes_.push_back(box);
        grid->addWidget(box, i / Columns, i % Columns);
    }
    UpdateTabStop();
}

int SwatchGrid::ChosenIndex() const {
    for (int i = 0; i < Count(); ++i)
        if (Box(i)->isChecked()) return i;
    return -1;
}

void SwatchGrid::Choose(int i) {
    if (i < 0 || i >= Count()) ClearChoice();
    else Box(i)->setChecked(true); // the grid's other boxes let go by themselves
    UpdateTabStop();
}

void SwatchGrid::ClearChoice() {
    // A chosen box of an exclusive set does not let go on its own.
    for (Swatch *b : boxes_)
        if (b->isChecked()) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    UpdateTabStop();
}

void SwatchGrid::UpdateTabStop() {
    // Tab stops at a grid once, on its chosen box; the arrow keys move within it. A mnemonic
    // that names the grid lands there too.
    Swatch *stop = TabStop();
    for (Swatch *b : boxes_) b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
    if (label_) label_->setBuddy(stop);
}

void SwatchGrid::Clicked(int i) {
    Box(i)->setChecked(true); // a click on the chosen box keeps it chosen
    UpdateTabStop();
    dialog_->Chosen(this, i);
}

void SwatchGrid::Step(int from, int key) {
    int to = from;
    switch (key) {
    case Qt::Key_Left: to = from - 1; break;
    case Qt::Key_Right: to = from + 1; break;
    case Qt::Key_Up: to = from - Columns; break;
    case Qt::Key_Down: to = from + Columns; break;
    case Qt::Key_Home: to = from - from % Columns; break;
    case Qt::Key_End: to = std::min(Count() - 1, from - from % Columns + Columns - 1); break;
    default: break;
    }
    if (to < 0 || to >= Count() || to == from) return;
    Box(to)->setFocus(Qt::OtherFocusReason);
    Clicked(to);
}

// The spectrum, the luminance bar and the sample ------------------------------------------------

// The spectrum and the luminance bar: each changes part of the colour where it is clicked or
// dragged, and steps it with the keys it takes.
class HlsPad : public QWidget {
public:
    HlsPad(ColorDialogWidget *dialog, QWidget *parent) : QWidget(parent), dialog_(dialog) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // `hls` with the part this pad shows taken from the point `at`.
    virtual Hls At(QPoint at, Hls hls) const = 0;
    // `hls` stepped by `key`; false for a key this pad does not take.
    virtual bool Stepped(int key, Hls &hls) const = 0;
    void mousePressEvent(QMouseEvent *e) override { Pick(e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (e->buttons() & Qt::LeftButton) Pick(e->position().toPoint());
    }
    void keyPressEvent(QKeyEvent *e) override {
        Hls hls = dialog_->ColorHls();
        if (!Stepped(e->key(), hls)) return QWidget::keyPressEvent(e);
        dialog_->SetHls(hls, nullptr);
    }
    void Pick(QPoint at) { dialog_->SetHls(At(at, dialog_->ColorHls()), nullptr); }
    ColorDialogWidget *dialog_;
};

class SpectrumBox : public HlsPad {
public:
    SpectrumBox(ColorDialogWidget *dialog, QWidget *parent) : HlsPad(dialog, parent) {
        setObjectName(QStringLiteral("spectrum"));
        setAccessibleName(QStringLiteral("Hue and saturation"));
        setFixedSize(SpectrumInside + QSize(2 * Edge, 2 * Edge));
        // Every hue across, every saturation upwards, at the middle luminance.
        image_ = QImage(SpectrumInside, QImage::Format_RGB32);
        for (int y = 0; y < SpectrumInside.height(); ++y)
            for (int x = 0; x < SpectrumInside.width(); ++x)
                image_.setPixel(x, y, HlsToRgb({HueAt(x), HlsMax / 2, FromY(y, SpectrumInside.height())}));
    }
    static int HueAt(int x) { return std::clamp(x * HueSteps / SpectrumInside.width(), 0, HueSteps - 1); }
    static int XOf(int hue) { return (hue * SpectrumInside.width() + HueSteps / 2) / HueSteps; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const FrameColors c = ClassicColors();
        SunkenEdge(&p, rect(), c);
        p.drawImage(Edge, Edge, image_);
        // The cross hair: four black arms with a gap where they meet.
        const Hls hls = dialog_->ColorHls();
        const int cx = Edge + std::min(XOf(hls.hue), SpectrumInside.width() - 1);
        const int cy = Edge + ToY(hls.sat, SpectrumInside.height());
        p.setClipRect(rect().adjusted(Edge, Edge, -Edge, -Edge));
        for (int side : {-1, 1}) {
            p.fillRect(side < 0 ? QRect(cx - 10, cy - 1, 7, 3) : QRect(cx + 4, cy - 1, 7, 3), c.dkShadow);
            p.fillRect(side < 0 ? QRect(cx - 1, cy - 10, 3, 7) : QRect(cx - 1, cy + 4, 3, 7), c.dkShadow);
        }
        p.setClipping(false);
        if (hasFocus()) FocusRect(&p, rect().adjusted(Edge, Edge, -Edge, -Edge));
    }
    Hls At(QPoint at, Hls hls) const override {
        hls.hue = HueAt(at.x() - Edge);
        hls.sat = FromY(at.y() - Edge, SpectrumInside.height());
        return hls;
    }
    bool Stepped(int key, Hls &hls) const override {
        switch (key) {
        case Qt::Key_Left: hls.hue = std::max(0, hls.hue - 1); return true;
        case Qt::Key_Right: hls.hue = std::min(HueSteps - 1, hls.hue + 1); return true;
        case Qt::Key_Up: hls.sat = std::min(HlsMax, hls.sat + 1); return true;
        case Qt::Key_Down: hls.sat = std::max(0, hls.sat - 1); return true;
        default: return false;
        }
    }

private:
    QImage image_;
};

class LuminanceBar : public HlsPad {
public:
    LuminanceBar(ColorDialogWidget *dialog, QWidget *parent) : HlsPad(dialog, parent) {
        setObjectName(QStringLiteral("luminance"));
        setAccessibleName(QStringLiteral("Luminance"));
        setFixedSize(BarWidth + 2 * Edge + PointerRoom, SpectrumInside.height() + 2 * Edge);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        // Every luminance of the colour's hue and saturation, white at the top, black at the
        // bottom, and a black pointer at the colour's own.
        QPainter p(this);
        const FrameColors c = ClassicColors();
        p.fillRect(rect(), c.face);
        const QRect bar(0, 0, BarWidth + 2 * Edge, height());
        SunkenEdge(&p, bar, c);
        const Hls hls = dialog_->ColorHls();
        const int inside = SpectrumInside.height();
        for (int y = 0; y < inside; ++y)
            p.fillRect(QRect(Edge, Edge + y, BarWidth, 1), QColor::fromRgb(HlsToRgb({hls.hue, FromY(y, inside), hls.sat})));
        const int py = Edge + ToY(hls.lum, inside);
        for (int i = -4; i <= 4; ++i)
            p.fillRect(QRect(bar.right() + 2 + std::abs(i), py + i, PointerRoom - 2 - std::abs(i), 1), c.dkShadow);
        if (hasFocus()) FocusRect(&p, bar.adjusted(Edge, Edge, -Edge, -Edge));
    }
    Hls At(QPoint at, Hls hls) const override {
        hls.lum = FromY(at.y() - Edge, SpectrumInside.height());
        return hls;
    }
    bool Stepped(int key, Hls &hls) const override {
        const int step = key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : key == Qt::Key_PageUp ? 10
                         : key == Qt::Key_PageDown ? -10 : 0;
        hls.lum = std::clamp(hls.lum + step, 0, HlsMax);
        return step != 0;
    }
};

// The colour beside its nearest solid colour. Every colour is solid on a screen of true
// colour, so both halves show it.
class SampleBox : public QWidget {
public:
    explicit SampleBox(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("sample"));
        setAccessibleName(QStringLiteral("Color"));
        setFixedSize(60, 40);
    }
    void SetRgb(QRgb rgb) {
        rgb_ = rgb;
        setAccessibleDescription(Spoken(rgb));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const FrameColors c = ClassicColors();
        p.setPen(c.dkShadow);
        p.setBrush(QColor::fromRgb(rgb_));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QRgb rgb_ = 0;
};

// The dialog ----------------------------------------------------------------------------------

const std::array<QRgb, ColorDialogWidget::BasicCount> &ColorDialogWidget::BasicColors() { return kBasic; }

ColorDialogWidget::ColorDialogWidget(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ColorDialog"));
    setWindowTitle(QStringLiteral("Color"));
    Busy busy(settingUp_);

    // Made in the order Tab visits them: the left column, then the part "Define" shows.
    auto *basicLabel = new QLabel(QStringLiteral("&Basic colors:"), this);
    basic_ = new SwatchGrid(this, "basic", QStringLiteral("Basic colors"), QStringLiteral("Basic color %1 of %2"),
                            BasicCount);
    for (int i = 0; i < BasicCount; ++i) basic_->Box(i)->SetRgb(kBasic[static_cast<std::size_t>(i)]);
    basic_->SetLabel(basicLabel);
    auto *customLabel = new QLabel(QStringLiteral("&Custom colors:"), this);
    custom_ = new SwatchGrid(this, "custom", QStringLiteral("Custom colors"), QStringLiteral("Custom color %1 of %2"),
                             CustomCount);
    for (int i = 0; i < CustomCount; ++i) custom_->Box(i)->SetRgb(0xFFFFFF);
    custom_->SetLabel(customLabel);
    define_ = new QPushButton(QStringLiteral("&Define Custom Colors >>"), this);
    define_->setObjectName(QStringLiteral("define"));
    connect(define_, &QPushButton::clicked, this, &ColorDialogWidget::Expand);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    right_ = new QWidget(this);
    spectrum_ = new SpectrumBox(this, right_);
    luminance_ = new LuminanceBar(this, right_);
    sample_ = new SampleBox(right_);
    auto *solidLabel = new QLabel(QStringLiteral("Color|Solid"), right_);
    solidLabel->setAlignment(Qt::AlignCenter);
    auto *fields = new QGridLayout;
    const auto field = [&](const char *caption, const char *name, const char *spoken, int max, int row, int col) {
        auto *edit = new QLineEdit(right_);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(QString::fromLatin1(spoken));
        edit->setValidator(new QIntValidator(0, max, edit));
        edit->setMaxLength(3);
        edit->setFixedWidth(34);
        auto *label = new QLabel(QString::fromLatin1(caption), right_);
        label->setBuddy(edit);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(label, row, col);
        fields->addWidget(edit, row, col + 1);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { FieldTyped(edit); });
        // Leaving a field shows the value it stands for (a number past the range is taken as
        // the largest).
        connect(edit, &QLineEdit::editingFinished, this, [this] { Show(nullptr); });
        return edit;
    };
    hue_ = field("Hu&e:", "hue", "Hue", HueSteps - 1, 0, 0);
    sat_ = field("&Sat:", "sat", "Saturation", HlsMax, 1, 0);
    lum_ = field("&Lum:", "lum", "Luminance", HlsMax, 2, 0);
    red_ = field("&Red:", "red", "Red", RgbMax, 0, 2);
    green_ = field("&Green:", "green", "Green", RgbMax, 1, 2);
    blue_ = field("Bl&ue:", "blue", "Blue", RgbMax, 2, 2);
    add_ = new QPushButton(QStringLiteral("&Add to Custom Colors"), right_);
    add_->setObjectName(QStringLiteral("add"));
    connect(add_, &QPushButton::clicked, this, &ColorDialogWidget::AddCustom);

    auto *left = new QVBoxLayout;
    left->addWidget(basicLabel);
    left->addWidget(basic_);
    left->addSpacing(6);
    left->addWidget(customLabel);
    left->addWidget(custom_);
    left->addStretch(1);
    left->addWidget(define_);
    auto *okRow = new QHBoxLayout;
    okRow->addWidget(ok_);
    okRow->addWidget(cancel);
    left->addLayout(okRow);

    auto *picture = new QHBoxLayout;
    picture->setSpacing(4);
    picture->addWidget(spectrum_);
    picture->addWidget(luminance_);
    auto *sampleColumn = new QVBoxLayout;
    sampleColumn->addWidget(sample_, 0, Qt::AlignHCenter);
    sampleColumn->addWidget(solidLabel);
    auto *below = new QHBoxLayout;
    below->addLayout(sampleColumn);
    below->addLayout(fields);
    auto *rightLayout = new QVBoxLayout(right_);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(picture);
    rightLayout->addLayout(below);
    rightLayout->addStretch(1);
    rightLayout->addWidget(add_);

    auto *whole = new QHBoxLayout(this);
    whole->setSizeConstraint(QLayout::SetFixedSize); // hiding the right part narrows the dialog
    whole->addLayout(left);
    whole->addWidget(right_);
    right_->hide();
    UseClassicLook(this);
}

bool ColorDialogWidget::Expanded() const { return !right_->isHidden(); }

QRgb ColorDialogWidget::CustomColor(int i) const {
    return i >= 0 && i < CustomCount ? custom_->Box(i)->Rgb() : 0xFFFFFF;
}

void ColorDialogWidget::SetCustomColor(int i, QRgb rgb) {
    if (i >= 0 && i < CustomCount) custom_->Box(i)->SetRgb(rgb);
}

void ColorDialogWidget::OpenOn(QRgb rgb) {
    right_->hide();
    define_->setEnabled(true);
    rgb = Opaque(rgb);
    const auto find = [rgb](SwatchGrid *grid) {
        for (int i = 0; i < grid->Count(); ++i)
            if (grid->Box(i)->Rgb() == rgb) return i;
        return -1;
    };
    const int inBasic = find(basic_);
    const int inCustom = inBasic < 0 ? find(custom_) : -1;
    basic_->Choose(inBasic);
    custom_->Choose(inCustom);
    SetRgb(rgb, nullptr);
    (inCustom >= 0 ? custom_ : basic_)->TabStop()->setFocus(Qt::OtherFocusReason);
}

void ColorDialogWidget::Expand() {
    right_->show();
    spectrum_->setFocus(Qt::OtherFocusReason);
    define_->setEnabled(false);
}

void ColorDialogWidget::Chosen(SwatchGrid *grid, int index) {
    (grid == basic_ ? custom_ : basic_)->ClearChoice();
    if (grid == custom_) nextCustom_ = index;
    SetRgb(grid->Box(index)->Rgb(), grid);
}

void ColorDialogWidget::SetRgb(QRgb rgb, const QObject *from) {
    rgb_ = Opaque(rgb);
    hls_ = RgbToHls(rgb_);
    Show(from);
}

void ColorDialogWidget::SetHls(const Hls &hls, const QObject *from) {
    hls_ = hls;
    rgb_ = HlsToRgb(hls);
    Show(from);
}

void ColorDialogWidget::Show(const QObject *from) {
    Busy busy(settingUp_);
    // The field being typed in keeps what was typed.
    const auto put = [from](QLineEdit *edit, int value) {
        if (edit != from && edit->text() != QString::number(value)) edit->setText(QString::number(value));
    };
    put(hue_, hls_.hue);
    put(sat_, hls_.sat);
    put(lum_, hls_.lum);
    put(red_, qRed(rgb_));
    put(green_, qGreen(rgb_));
    put(blue_, qBlue(rgb_));
    sample_->SetRgb(rgb_);
    spectrum_->update();
    luminance_->update();
}

void ColorDialogWidget::FieldTyped(QLineEdit *field) {
    if (settingUp_) return;
    bool ok = false;
    const int typed = field->text().toInt(&ok);
    if (!ok) return;
    const auto *validator = static_cast<const QIntValidator *>(field->validator());
    const int value = std::clamp(typed, validator->bottom(), validator->top());
    if (field == hue_ || field == sat_ || field == lum_) {
        Hls hls = hls_;
        (field == hue_ ? hls.hue : field == sat_ ? hls.sat : hls.lum) = value;
        SetHls(hls, field);
    } else {
        const int r = field == red_ ? value : qRed(rgb_), g = field == green_ ? value : qGreen(rgb_),
                  b = field == blue_ ? value : qBlue(rgb_);
        SetRgb(qRgb(r, g, b), field);
    }
}

void ColorDialogWidget::AddCustom() {
    // Into the chosen custom box, or the next one in turn; the one after it is next.
    const int chosen = custom_->ChosenIndex();
    const int at = chosen >= 0 ? chosen : nextCustom_;
    custom_->Box(at)->SetRgb(rgb_);
    nextCustom_ = (at + 1) % CustomCount;
}

} // namespace vcl::qt

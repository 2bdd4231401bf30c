#include "qml/credititem.h"

#include "qml/values.h"

#include "vcl/classes.h"
#include "vcl/controls.h"
#include "widgets/qttypes.h"
#include "zelcredit/zelcredit.h"


#include <algorithm>
#include <vector>

namespace zelquick {

// The panel behind an item: each frame it draws (on a tick or a repaint) goes to the item.
class CreditsPanel final : public zelcredit::TZelCredits {
public:
    explicit CreditsPanel(CreditsItem *item) : TZelCredits(nullptr), item_(item) {
        SetOnTimerFired(vcl::TNotifyEvent([this](vcl::TObject *) { emit item_->timerFired(); }));
    }
    void Paint() override {
        TZelCredits::Paint();
        item_->FrameDrawn();
    }
    // A repaint the panel asks for (a new gradient style) is one frame more, drawn before
    // the window's next frame, as the platform's repaint of a widget would draw it.
    void Invalidate() override {
        TZelCredits::Invalidate();
        item_->RequestRepaint();
    }
    // Changed lines, a timer started or stopped: the item tells assistive technology.
    void AccessibleChangeReported() override { item_->AccessibleChanged(); }

private:
    CreditsItem *item_;
};

namespace {

// Every item of the process, so a change of the shared timer's switch or interval through one
// of them is signalled by all.
std::vector<CreditsItem *> &Items() {
    static std::vector<CreditsItem *> items;
    return items;
}

} // namespace

CreditsItem::CreditsItem(QQuickItem *parent) : FrameItem(parent), panel_(std::make_unique<CreditsPanel>(this)) {
    setImplicitSize(panel_->Width(), panel_->Height());
    Items().push_back(this);
}

CreditsItem::~CreditsItem() {
    Retire();
    auto &items = Items();
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

zelcredit::TZelCredits &CreditsItem::Panel() const { return *panel_; }

void CreditsItem::FrameDrawn() {
    FrameReady();
    emit frameDrawn();
}

const QImage &CreditsItem::FrameImage() { return panel_->ShownFrame(); }

void CreditsItem::Repaint() {
    panel_->SetPixelRatio(PixelRatio());
    panel_->Paint();
}

void CreditsItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    FrameItem::geometryChange(newGeometry, oldGeometry);
    // A control is at most 32767 pixels a side; an item may be given any length.
    const int w = zelqt::RoundClamped(newGeometry.width(), 0, 32767);
    const int h = zelqt::RoundClamped(newGeometry.height(), 0, 32767);
    if (w == panel_->Width() && h == panel_->Height()) return;
    panel_->SetBounds(0, 0, w, h);
    // A scene sets the text on before anchors or a layout give the item its size: until the
    // first frame the text starts from the bottom edge of the size the item has then, as it
    // does in a form, where the panel's size is read before its text is switched on.
    if (FrameCount() == 0 && panel_->ZelCreditsOn()) panel_->TextTop = h;
    // A widget is repainted when its size changes; so is the item.
    RequestRepaint();
}

const vcl::TControl &CreditsItem::Control() const { return *panel_; }

// The shared timer --------------------------------------------------------------------------

bool CreditsItem::active() const { return panel_->ZelActive(); }

void CreditsItem::setActive(bool v) {
    if (v == panel_->ZelActive()) return;
    panel_->SetZelActive(v);
    for (CreditsItem *item : Items()) emit item->activeChanged();
}

int CreditsItem::interval() const { return panel_->ZelInterval(); }

void CreditsItem::setInterval(int v) {
    const auto word = zelqt::ToWord(v);
    if (!word) {
        qmlWarning(this) << "interval " << v << " is not a number of milliseconds from 0 to 65535";
        return;
    }
    if (*word == panel_->ZelInterval()) return;
    panel_->SetZelInterval(*word);
    for (CreditsItem *item : Items()) emit item->intervalChanged();
}

// The panel's own properties ------------------------------------------------------------------

QString CreditsItem::about() const { return panel_->About(); }
void CreditsItem::setAbout(const QString &v) {
    Apply(this, [&] { return panel_->About(); }, [&] { panel_->SetAbout(v); }, &CreditsItem::aboutChanged);
}

int CreditsItem::number() const { return panel_->ZelNumber(); }
void CreditsItem::setNumber(int v) {
    if (const auto s = SmallInt(this, "number", v))
        Apply(this, [&] { return panel_->ZelNumber(); }, [&] { panel_->SetZelNumber(*s); }, &CreditsItem::numberChanged);
}

QStringList CreditsItem::credits() const { return zelqt::ToQStringList(*panel_->ZelCredits()); }
void CreditsItem::setCredits(const QStringList &v) {
    const auto lines = zelqt::ToTStringList(v);
    Apply(this, [&] { return credits(); }, [&] { panel_->SetZelCredits(lines.get()); }, &CreditsItem::creditsChanged);
    AccessibleChanged();
}

bool CreditsItem::creditsOn() const { return panel_->ZelCreditsOn(); }
void CreditsItem::setCreditsOn(bool v) {
    Apply(this, [&] { return panel_->ZelCreditsOn(); }, [&] { panel_->SetZelCreditsOn(v); }, &CreditsItem::creditsOnChanged);
}

CreditsItem::Shape CreditsItem::shape() const { return static_cast<Shape>(panel_->ZelShape()); }
void CreditsItem::setShape(Shape v) {
    if (const auto e = Enumerator<zelcredit::TZelShape>(this, "shape", v))
        Apply(this, [&] { return panel_->ZelShape(); }, [&] { panel_->SetZelShape(*e); }, &CreditsItem::shapeChanged);
}

QColor CreditsItem::fromColor() const { return zelqt::ToQColor(panel_->ZelFromColor()); }
void CreditsItem::setFromColor(const QColor &v) {
    if (const auto c = Colour(this, "fromColor", v))
        Apply(this, [&] { return panel_->ZelFromColor().Value; }, [&] { panel_->SetZelFromColor(*c); },
              &CreditsItem::fromColorChanged);
}

QColor CreditsItem::toColor() const { return zelqt::ToQColor(panel_->ZelToColor()); }
void CreditsItem::setToColor(const QColor &v) {
    if (const auto c = Colour(this, "toColor", v))
        Apply(this, [&] { return panel_->ZelToColor().Value; }, [&] { panel_->SetZelToColor(*c); },
              &CreditsItem::toColorChanged);
}

int CreditsItem::shiftStay() const { return panel_->ZelShiftStay(); }
void CreditsItem::setShiftStay(int v) {
    if (const auto s = SmallInt(this, "shiftStay", v))
        Apply(this, [&] { return panel_->ZelShiftStay(); }, [&] { panel_->SetZelShiftStay(*s); },
              &CreditsItem::shiftStayChanged);
}

int CreditsItem::maxGradBands() const { return panel_->ZelMaxGradBands(); }
void CreditsItem::setMaxGradBands(int v) {
    if (const auto s = SmallInt(this, "maxGradBands", v))
        Apply(this, [&] { return panel_->ZelMaxGradBands(); }, [&] { panel_->SetZelMaxGradBands(*s); },
              &CreditsItem::maxGradBandsChanged);
}

CreditsItem::CreditStyle CreditsItem::creditStyle() const { return static_cast<CreditStyle>(panel_->ZelCreditStyle()); }
void CreditsItem::setCreditStyle(CreditStyle v) {
    if (const auto e = Enumerator<zelcredit::TZelCreditStyle>(this, "creditStyle", v))
        Apply(this, [&] { return panel_->ZelCreditStyle(); }, [&] { panel_->SetZelCreditStyle(*e); },
              &CreditsItem::creditStyleChanged);
}

int CreditsItem::fromSize() const { return panel_->ZelFromSize(); }
void CreditsItem::setFromSize(int v) {
    if (const auto s = SmallInt(this, "fromSize", v))
        Apply(this, [&] { return panel_->ZelFromSize(); }, [&] { panel_->SetZelFromSize(*s); }, &CreditsItem::fromSizeChanged);
}

int CreditsItem::toSize() const { return panel_->ZelToSize(); }
void CreditsItem::setToSize(int v) {
    if (const auto s = SmallInt(this, "toSize", v))
        Apply(this, [&] { return panel_->ZelToSize(); }, [&] { panel_->SetZelToSize(*s); }, &CreditsItem::toSizeChanged);
}

CreditsItem::GradStyle CreditsItem::gradStyle() const { return static_cast<GradStyle>(panel_->ZelGradStyle()); }
void CreditsItem::setGradStyle(GradStyle v) {
    if (const auto e = Enumerator<zelcredit::TZelGradStyle>(this, "gradStyle", v))
        Apply(this, [&] { return panel_->ZelGradStyle(); }, [&] { panel_->SetZelGradStyle(*e); },
              &CreditsItem::gradStyleChanged);
}

QFont CreditsItem::font() const { return QmlFont(*panel_->Font()); }
void CreditsItem::setFont(const QFont &v) {
    if (zelqt::SameFont(*panel_->Font(), v)) return;
    zelqt::AssignFont(*panel_->Font(), v);
    emit fontChanged();
}

QColor CreditsItem::textColor() const { return zelqt::ToQColor(panel_->Font()->Color()); }
void CreditsItem::setTextColor(const QColor &v) {
    if (const auto c = Colour(this, "textColor", v))
        Apply(this, [&] { return panel_->Font()->Color().Value; }, [&] { panel_->Font()->SetColor(*c); },
              &CreditsItem::textColorChanged);
}

} // namespace zelquick

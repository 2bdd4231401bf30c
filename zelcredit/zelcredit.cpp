// The shared tick timer, the ticking panel and the credits panel's life cycle and frame
// cycle. The gradient and the credit text painters live in gradient.cpp and
// credits_text.cpp.

#include "zelcredit/zelcredit.h"

#include "vcl/system.h"

#include <QPointer>

#include <limits>
#include <memory>

namespace zelcredit {

TZelPolyTimer *PolyTimer = nullptr;

namespace {

// Integer-typed properties hold 16-bit values; anything beyond that range is refused.
bool FitsSmallInt(int v) {
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

} // namespace

// TZelPolyTimer ------------------------------------------------------------------------------

TZelPolyTimer::TZelPolyTimer() {
    // Arming the timer may be refused (no system timer left); the half-made timer must then
    // go again before the error leaves.
    auto timer = std::make_unique<vcl::TTimer>(nullptr);
    timer->SetEnabled(true);
    timer->SetOnTimer(vcl::TNotifyEvent([this](vcl::TObject *sender) { DispatchTick(sender); }));
    timer->SetInterval(50);
    auto clients = std::make_unique<vcl::TList>();
    Timer = timer.release();
    Clients = clients.release();
}

TZelPolyTimer::~TZelPolyTimer() {
    delete Timer;
    Timer = nullptr;
    delete Clients;
    Clients = nullptr;
}

void TZelPolyTimer::DispatchTick(vcl::TObject * /*sender*/) {
    // A handler may destroy any panel, this one included, or create new ones. The cursor is
    // kept on the panels not yet called (RemoveClient moves it), so each panel registered when
    // the tick began is called once while it lives, in order, and a panel that joins during
    // the tick (even one that takes a freed panel's address) lies beyond End.
    DispatchCursor cursor;
    cursor.End = Clients->Count();
    cursor.Outer = cursors_;

    // Leaves the dispatch in order whether the loop ends or a handler throws; when the last
    // panel went during the tick, the timer object is freed here, once nothing runs on it.
    struct Scope {
        TZelPolyTimer *self;
        DispatchCursor *cursor;
        Scope(TZelPolyTimer *s, DispatchCursor *c) : self(s), cursor(c) {
            self->cursors_ = cursor;
            ++self->dispatchDepth_;
        }
        ~Scope() {
            self->cursors_ = cursor->Outer;
            if (--self->dispatchDepth_ == 0 && self->freeWhenIdle_) delete self;
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    } scope(this, &cursor);

    while (cursor.Next < cursor.End) {
        auto *panel = static_cast<TZelPolyTimerStatus *>(Clients->Items(cursor.Next));
        ++cursor.Next;
        panel->TimerFired();
    }
}

void TZelPolyTimer::RemoveClient(int index) {
    Clients->Delete(index);
    for (DispatchCursor *c = cursors_; c; c = c->Outer) {
        if (index < c->Next) --c->Next;
        if (index < c->End) --c->End;
    }
}

// TZelPolyTimerStatus ------------------------------------------------------------------------

TZelPolyTimerStatus::TZelPolyTimerStatus(vcl::TComponent *owner) : vcl::TCustomPanel(owner) {
    bool created = false;
    if (!PolyTimer) {
        PolyTimer = new TZelPolyTimer;
        created = true;
    }
    try {
        PolyTimer->Clients->Add(this);
    } catch (...) {
        if (created) {
            delete PolyTimer;
            PolyTimer = nullptr;
        }
        throw;
    }
    registered_ = true;
}

TZelPolyTimerStatus::~TZelPolyTimerStatus() {
    // A panel that never joined (its construction failed first) leaves the timer alone.
    if (!registered_ || !PolyTimer) return;
    const int i = PolyTimer->Clients->IndexOf(this);
    if (i < 0) return;
    PolyTimer->RemoveClient(i);
    registered_ = false;
    if (PolyTimer->Clients->Count() != 0) return;
    TZelPolyTimer *last = PolyTimer;
    PolyTimer = nullptr;
    if (last->dispatchDepth_ > 0) {
        // The last panel went from inside a tick: the dispatch still runs on this object, so
        // it stops ticking now and is freed when the dispatch returns.
        last->freeWhenIdle_ = true;
        last->Timer->SetEnabled(false);
    } else {
        delete last;
    }
}

bool TZelPolyTimerStatus::ZelActive() const { return PolyTimer && PolyTimer->Timer->Enabled(); }

bool TZelPolyTimerStatus::Ticking() const { return registered_ && ZelActive() && ZelInterval() != 0; }

namespace {
// The shared timer was switched or re-timed: every panel may have started or stopped ticking.
void AnnounceTicking() {
    if (!PolyTimer) return;
    for (int i = 0; i < PolyTimer->Clients->Count(); ++i)
        static_cast<TZelPolyTimerStatus *>(PolyTimer->Clients->Items(i))->AccessibleChanged();
}
} // namespace

void TZelPolyTimerStatus::SetZelActive(bool value) {
    if (!PolyTimer || value == PolyTimer->Timer->Enabled()) return;
    PolyTimer->Timer->SetEnabled(value);
    AnnounceTicking();
}

vcl::Word TZelPolyTimerStatus::ZelInterval() const { return PolyTimer ? PolyTimer->Timer->Interval() : 0; }

void TZelPolyTimerStatus::SetZelInterval(int value) {
    if (!vcl::AcceptWord(this, "ZelInterval", value)) return;
    if (!PolyTimer || value == PolyTimer->Timer->Interval()) return;
    PolyTimer->Timer->SetInterval(value);
    AnnounceTicking();
}

void TZelPolyTimerStatus::TimerFired() {
    // A copy, so the handler stays alive even if it destroys this panel.
    const vcl::TNotifyEvent handler = onTimerFired_;
    if (handler) handler(this);
}

// TZelCredits: life cycle and properties -----------------------------------------------------

TZelCredits::TZelCredits(vcl::TComponent *owner) : TZelPolyTimerStatus(owner) {
    vcl::Randomize();
    Font()->SetName(QStringLiteral("Arial")); // the panel keeps a font of its own from here on
    ShapesPending = true;
    // A new frame many times a second: shown straight on a window of its own where the
    // display allows it (one copy and one request per frame, no waiting on the display).
    SetOwnScreen(true);
    SetColor(vcl::clBlack);
    fZelNumber_ = 3;
    fZelShape_ = shPolygon;
    fZelShiftStay_ = 100;
    ShiftCount = 0;
    fZelFromColor_ = vcl::clSilver;
    fZelToColor_ = vcl::clBlack;
    fZelFromSize_ = 20;
    fZelToSize_ = 5;
    fZelMaxGradBands_ = 40;
    fZelCreditStyle_ = csShrink;
    // Both owned objects are made before either is stored, so a failure leaves neither behind.
    auto credits = std::make_unique<vcl::TStringList>();
    auto bitmap = std::make_unique<vcl::TBitmap>();
    fZelCredits_ = credits.release();
    FrameBitmap = bitmap.release();
    fZelGradStyle_ = gsUpDown;
    // A screen reader hears of changed lines once they are all in, never of frames.
    QObject::connect(fZelCredits_, &vcl::TStrings::linesChanged, this, [this] {
        drawnLines_.clear(); // drawn from the lines as they were; the next frame draws these
        AccessibleChanged();
    });
}

QString TZelCredits::AccessibleOwnName() const {
    if (!fZelCredits_) return {};
    for (int i = 0; i < fZelCredits_->Count(); ++i) {
        const QString line = fZelCredits_->Strings(i).simplified();
        if (!line.isEmpty()) return line;
    }
    return {};
}

QString TZelCredits::AccessibleText() const {
    return fZelCredits_ ? fZelCredits_->Lines().join(QLatin1Char('\n')) : QString();
}

TZelCredits::~TZelCredits() {
    delete FrameBitmap;
    FrameBitmap = nullptr;
    delete fZelCredits_;
    fZelCredits_ = nullptr;
}

void TZelCredits::SetZelNumber(int value) {
    if (value == fZelNumber_ || value < 0 || value > 5) return;
    fZelNumber_ = static_cast<std::int16_t>(value);
}

void TZelCredits::SetZelCredits(vcl::TStrings *lines) {
    if (!lines || lines == fZelCredits_) return;
    fZelCredits_->Assign(*lines);
}

void TZelCredits::SetZelCreditsOn(bool value) {
    if (value == fZelCreditsOn_) return;
    fZelCreditsOn_ = value;
    if (!value) return;
    TextTop = Height(); // the text starts again from the bottom edge
    // As after a whole rise: the layouts not used since the last start are given back, also
    // when the credits are switched off and on again more often than the block can rise.
    FrameBitmap->Canvas().DropUnusedTextLayouts();
}

void TZelCredits::SetZelShape(TZelShape value) {
    if (value == fZelShape_ || value > shRandomShift) return;
    fZelShape_ = value;
    if (value == shRandom || value == shRandomShift) {
        ShuffleShapeKinds();
    } else {
        for (TZelShapeRec &s : Shapes) s.Kind = value;
    }
}

void TZelCredits::SetZelShiftStay(int value) {
    if (value == fZelShiftStay_ || !FitsSmallInt(value)) return;
    fZelShiftStay_ = static_cast<std::int16_t>(value);
}

void TZelCredits::SetZelMaxGradBands(int value) {
    if (value == fZelMaxGradBands_ || value <= 1 || !FitsSmallInt(value)) return;
    fZelMaxGradBands_ = static_cast<std::int16_t>(value);
}

void TZelCredits::SetZelCreditStyle(TZelCreditStyle value) {
    if (value == fZelCreditStyle_ || value > csNormal) return;
    fZelCreditStyle_ = value;
}

void TZelCredits::SetZelFromSize(int value) {
    if (value == fZelFromSize_ || value <= fZelToSize_ || !FitsSmallInt(value)) return;
    fZelFromSize_ = static_cast<std::int16_t>(value);
}

void TZelCredits::SetZelToSize(int value) {
    if (value == fZelToSize_ || value >= fZelFromSize_ || !FitsSmallInt(value)) return;
    fZelToSize_ = static_cast<std::int16_t>(value);
}

void TZelCredits::SetZelGradStyle(TZelGradStyle value) {
    if (value == fZelGradStyle_ || value > gsDiag2Middle) return;
    fZelGradStyle_ = value;
    Invalidate(); // the new style shows at once, with one frame more
}

// TZelCredits: the frame cycle ---------------------------------------------------------------

void TZelCredits::TimerFired() {
    // The event's handler may destroy the panel; then there is no frame to draw.
    const QPointer<TZelCredits> alive(this);
    TZelPolyTimerStatus::TimerFired();
    if (alive) Paint();
}

void TZelCredits::Paint() {
    // The panel base's bevel and caption are never drawn: every frame covers the whole panel.
    if (ShapesPending) InitShapes();
    if (fZelShape_ == shRandomShift && ShiftCount > fZelShiftStay_) ShuffleShapeKinds();
    ShiftCount = vcl::Low16(std::int32_t{ShiftCount} + 1);

    vcl::TCanvas &canvas = FrameBitmap->Canvas();
    // The frame is drawn at the density of the screen it is shown on (its figures and text at
    // the device's resolution); everything the painters compute stays in the panel's units.
    FrameBitmap->SetPixelRatio(PixelRatio());
    FrameBitmap->SetWidth(Width());
    FrameBitmap->SetHeight(Height());

    PaintGradient();

    const int n = fZelNumber_;
    for (int i = 0; i < n; ++i) {
        TZelShapeRec &s = Shapes[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < 4; ++k) {
            BounceCoord(s.X[k], s.XIncreasing[k], true);
            BounceCoord(s.Y[k], s.YIncreasing[k], false);
        }
        canvas.Pen().SetColor(s.Color);
        canvas.Brush().SetStyle(vcl::bsClear);
        DrawShape(canvas, s);
    }

    drawnLines_.clear();
    if (fZelCreditsOn_) PaintCredits();

    const vcl::TRect r = ClientRect();
    Canvas().CopyRect(r, canvas, r);
}

// TZelCredits: the bouncing shapes -----------------------------------------------------------

void TZelCredits::DrawShape(vcl::TCanvas &canvas, const TZelShapeRec &s) {
    switch (s.Kind) {
    case shEllipse: canvas.Ellipse(s.X[0], s.Y[0], s.X[1], s.Y[1]); break;
    case shPie: canvas.Pie(s.X[0], s.Y[0], s.X[1], s.Y[1], s.X[2], s.Y[2], s.X[3], s.Y[3]); break;
    case shPolygon: {
        const std::array<vcl::TPoint, 4> points{vcl::Point(s.X[0], s.Y[0]), vcl::Point(s.X[1], s.Y[1]),
                                                vcl::Point(s.X[2], s.Y[2]), vcl::Point(s.X[3], s.Y[3])};
        canvas.Polygon(points);
        break;
    }
    case shRndRectangle: canvas.RoundRect(s.X[0], s.Y[0], s.X[1], s.Y[1], s.X[2], s.Y[2]); break;
    case shRectangle: canvas.Rectangle(s.X[0], s.Y[0], s.X[1], s.Y[1]); break;
    default: break; // a shape's kind is always one of the five figures
    }
}


void TZelCredits::InitShapes() {
    static constexpr std::array<vcl::TColor, 5> colors{vcl::clRed, vcl::clBlue, vcl::clLime, vcl::clYellow,
                                                       vcl::clSilver};
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        TZelShapeRec &s = Shapes[i];
        s.Kind = shPolygon;
        s.Color = colors[i];
        for (std::size_t k = 0; k < 4; ++k) {
            s.X[k] = vcl::Low16(vcl::Random(static_cast<vcl::Word>(Width())));
            s.Y[k] = vcl::Low16(vcl::Random(static_cast<vcl::Word>(Height())));
            s.XIncreasing[k] = vcl::Random(2) == 0;
            s.YIncreasing[k] = vcl::Random(2) == 0;
        }
    }
    ShapesPending = false;
}

void TZelCredits::ShuffleShapeKinds() {
    static constexpr std::array<TZelShape, 6> kinds{shPolygon, shEllipse, shPie, shPolygon, shRndRectangle,
                                                    shRectangle};
    for (TZelShapeRec &s : Shapes) {
        s.Kind = shPolygon;
        s.Kind = kinds[vcl::Random(6)];
    }
    ShiftCount = 0;
}

void TZelCredits::BounceCoord(std::int16_t &coord, bool &increasing, bool isX) {
    const int limit = isX ? Width() : Height();
    int c = coord;
    if (increasing) {
        c += 3;
        if (c > limit) {
            c = limit;
            increasing = false;
        }
    } else {
        c -= 3;
        if (c < 0) {
            c = 0;
            increasing = true;
        }
    }
    coord = vcl::Low16(c);
}

// Registration -------------------------------------------------------------------------------

void Register() {
    vcl::RegisterClass<TZelPolyTimerStatus>();
    vcl::RegisterClass<TZelCredits>();
}

} // namespace zelcredit

/*
 * Drives a periodic callback through a QTimer and draws a bevelled panel. The timer's property
 * setters store the new value and then go through one routine that disarms the timer and arms it
 * again if its conditions hold. A count of armed timers, shared by the whole process, is checked
 * against an optional limit at each arming. The panel's setters store a value and invalidate, and
 * painting then works from the outer edge inwards on one shrinking rectangle, with the caption
 * last.
 */
#include "vcl/extctrls.h"

#include "vcl/qt/widgets.h"

#include <QColor>
#include <QTimer>

namespace vcl {

// TTimer -----------------------------------------------------------------------------------

namespace {
int timerLimit = -1;
int armedTimers = 0;
} // namespace

// A new limit is checked only when a timer is next armed; timers already running keep going even
// if they now exceed it.
void TTimer::SetSystemTimerLimit(int limit) { timerLimit = limit; }
int TTimer::SystemTimerLimit() { return timerLimit; }
int TTimer::ArmedTimerCount() { return armedTimers; }

TTimer::TTimer(TComponent *owner) : TComponent(owner) {}

// Destroying the QTimer alone would leave this timer in the process-wide count, so Stop gives its
// place back first.
TTimer::~TTimer() { Stop(); }

void TTimer::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    UpdateTimer();
}

void TTimer::SetInterval(int ms) {
    const auto checked = AcceptWord(this, "Interval", ms);
    if (!checked || *checked == interval_) return;
    interval_ = *checked;
    UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent &e) {
    if (e == onTimer_) return;
    onTimer_ = e;
    UpdateTimer();
}

bool TTimer::Armed() const { return armed_; }

// Can be called repeatedly: armed_ lets the shared count drop only once for each successful
// arming.
void TTimer::Stop() {
    if (timer_) timer_->stop();
    if (armed_) {
        armed_ = false;
        --armedTimers;
    }
}

void TTimer::UpdateTimer() {
    // Stopping first frees this timer's own place before the limit check. With a limit of 1 and
    // this timer armed, the count goes from 1 to 0 and re-arming passes.
    Stop();
    if (!enabled_ || interval_ == 0 || !onTimer_) return;
    // On this throw the property that was just set keeps its new value and the timer stays
    // disarmed.
    if (timerLimit >= 0 && armedTimers >= timerLimit) throw EOutOfResources();
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setTimerType(Qt::PreciseTimer);
        // Connected once, when the QTimer is made. The handler is read at each tick, so rebinding
        // OnTimer needs no new connection.
        QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
            const TNotifyEvent handler = onTimer_; // the handler may rebind or free the timer
            const qt::TickScope tick; // the frames it draws are shown when it returns
            qt::Guard([&] { handler(this); });
        });
    }
    timer_->start(interval_);
    // The count is raised only after the start is known to have worked, so a failed start leaves
    // nothing to undo.
    if (!timer_->isActive()) throw EOutOfResources();
    armed_ = true;
    ++armedTimers;
    ++armCount_;
}

// TCustomPanel ---------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent *owner) : TCustomControl(owner) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetAlignment(TAlignment a) {
    if (!AcceptEnum(this, "Alignment", a)) return;
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}
void TCustomPanel::SetBevelInner(TBevelCut b) {
    if (!AcceptEnum(this, "BevelInner", b)) return;
    if (b == bevelInner_) return;
    bevelInner_ = b;
    Invalidate();
}
void TCustomPanel::SetBevelOuter(TBevelCut b) {
    if (!AcceptEnum(this, "BevelOuter", b)) return;
    if (b == bevelOuter_) return;
    bevelOuter_ = b;
    Invalidate();
}
void TCustomPanel::SetBevelWidth(int w) {
    // Widths below 1 are ignored without a report, and the old width stays.
    if (w == bevelWidth_ || w < 1) return;
    bevelWidth_ = w;
    Invalidate();
}
void TCustomPanel::SetBorderWidth(int w) {
    if (w == borderWidth_ || w < 0) return;
    borderWidth_ = w;
    Invalidate();
}
void TCustomPanel::SetBorderStyle(TBorderStyle b) {
    if (!AcceptEnum(this, "BorderStyle", b)) return;
    if (b == borderStyle_) return;
    borderStyle_ = b;
    Invalidate();
}

void TCustomPanel::ColorChanged() {
    TCustomControl::ColorChanged();
    Invalidate();
    // A panel without a caption is announced by its colour, so a new colour can change its
    // accessible name.
    AccessibleChanged();
}

QString TPanel::AccessibleName() const {
    const QString name = TCustomPanel::AccessibleName();
    if (!Caption().isEmpty()) return name;
    const QString color = ColorToSpokenText(Color());
    return name.isEmpty() ? color : name + QLatin1Char(' ') + color;
}

void TCustomPanel::FontChanged() {
    TCustomControl::FontChanged();
    Invalidate();
}

namespace {
// The dotted frame of a control with the focus, one pixel inside `r`: every other pixel, in
// black on a light face and white on a dark one, so it shows on any colour.
void DrawFocusFrame(TCanvas &c, const TRect &r, TColor face) {
    const QColor q = QColor::fromRgb(ColorToRgb(face));
    c.Brush().SetColor(q.lightness() >= 128 ? clBlack : clWhite);
    // These are the first and last pixels drawn, both inclusive: for a span of 0 to 10, l is 1 and
    // rt is 8, leaving pixels 0 and 9 free.
    const int l = r.Left + 1, t = r.Top + 1, rt = r.Right - 2, b = r.Bottom - 2;
    if (rt < l || b < t) return;
    auto dot = [&](int x, int y) {
        // Testing the sum of both coordinates keeps the dots alternating round the corners: (1, 1)
        // is drawn, (2, 1) and (1, 2) are not.
        if (((x + y) & 1) == 0) c.FillRect(Rect(x, y, x + 1, y + 1));
    };
    for (int x = l; x <= rt; ++x) {
        dot(x, t);
        dot(x, b);
    }
    for (int y = t + 1; y < b; ++y) {
        dot(l, y);
        dot(rt, y);
    }
}
} // namespace

void TCustomPanel::Paint() {
    TCanvas &c = Canvas();
    TRect r = ClientRect();
    c.Pen().SetStyle(psSolid);
    // Draws one bevel just inside r and shrinks r by a pixel on each side per step, so whatever is
    // drawn next falls within it. A default 185 x 41 panel leaves (1, 1, 184, 40) after its outer
    // bevel.
    auto frame = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        const TColor topLeft = cut == bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor bottomRight = cut == bvRaised ? clBtnShadow : clBtnHighlight;
        for (int i = 0; i < bevelWidth_; ++i) {
            c.Brush().SetColor(topLeft);
            c.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
            c.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
            c.Brush().SetColor(bottomRight);
            c.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
            c.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
            r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        }
    };
    if (borderStyle_ == bsSingle) {
        c.Brush().SetColor(clBlack);
        c.FillRect(ClientRect());
        r = Rect(1, 1, Width() - 1, Height() - 1);
    }
    c.Brush().SetColor(Color());
    // This fill also colours the band that BorderWidth leaves between the two bevels.
    c.FillRect(r);
    frame(bevelOuter_);
    r = Rect(r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_, r.Bottom - borderWidth_);
    frame(bevelInner_);
    c.Brush().SetColor(Color());
    c.FillRect(r);
    if (ActsAsButton() && Focused()) DrawFocusFrame(c, r, Color());
    if (!Caption().isEmpty()) {
        c.Font().Assign(*Font());
        c.Brush().SetStyle(bsClear);
        const int tw = c.TextWidth(Caption()), th = c.TextHeight(Caption());
        // With r from 1 to 184 and a text 83 wide, x is 1 + (183 - 83) / 2 = 51. A text wider than
        // r gives a negative offset and overhangs on both sides.
        int x = r.Left + (r.Width() - tw) / 2;
        if (alignment_ == taLeftJustify) x = r.Left;
        else if (alignment_ == taRightJustify) x = r.Right - tw;
        c.TextOut(x, r.Top + (r.Height() - th) / 2, Caption());
    }
}

} // namespace vcl

// Windowed and graphic controls on real widgets: frames shown from code and from repaints,
// captures, self-sizing graphic controls, alignment, hosting in a plain Qt widget, and mouse
// input.
#include "support/peak_memory.h"
#include "support/shown_form.h"
#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>


#include <functional>
#include <ostream>
#include <string>

using namespace vcl;

namespace {

// A windowed control that counts its frames and paints each in a new colour.
class TCountingControl : public TCustomControl {
public:
    explicit TCountingControl(TComponent *owner) : TCustomControl(owner) { SetBounds(0, 0, 40, 30); }
    void Paint() override {
        ++paints;
        Canvas().Brush().SetColor(TColor(0x000010 * paints));
        Canvas().FillRect(ClientRect());
    }
    int paints = 0;
};

// A graphic control that sets its own size in every Paint, from a size it is told.
class TSizingControl : public TGraphicControl {
public:
    explicit TSizingControl(TComponent *owner) : TGraphicControl(owner) {}
    void Paint() override {
        Canvas().Brush().SetColor(clRed);
        Canvas().FillRect(ClientRect());
        if (separateSetters) {
            SetWidth(wanted.X);
            SetHeight(wanted.Y);
        } else {
            SetBounds(Left(), Top(), wanted.X, wanted.Y);
        }
    }
    TPoint wanted{50, 20};
    bool separateSetters = false;
};

using zeltest::Settle;

using zeltest::ShownForm;

} // namespace

TEST(CustomControl, PaintCalledFromCodeIsShownAtOnceWithoutAnotherPaint) {
    ShownForm f;
    auto *c = new TCountingControl(f.form);
    c->SetParent(f.form);
    Settle();
    const int paintsAfterShow = c->paints;
    const int shownAfterShow = c->ShownCount();
    ASSERT_GE(paintsAfterShow, 1) << "showing the control is a platform repaint";

    c->Paint(); // a frame drawn by code, as a tick does
    Settle();
    EXPECT_EQ(c->paints, paintsAfterShow + 1) << "showing the frame must not draw another";
    EXPECT_EQ(c->ShownCount(), shownAfterShow + 1);

    // What the control shows now is the frame just drawn.
    const QImage shot = CaptureControl(*c);
    EXPECT_EQ(shot.pixel(5, 5), ColorToRgb(TColor(0x000010 * c->paints)));
    EXPECT_EQ(c->paints, paintsAfterShow + 1) << "a capture draws no frame";
}

TEST(CustomControl, PlatformRepaintDrawsExactlyOneFrame) {
    ShownForm f;
    auto *c = new TCountingControl(f.form);
    c->SetParent(f.form);
    Settle();
    const int before = c->paints;
    c->Invalidate();
    c->Invalidate(); // requests before the repaint merge into one
    Settle();
    EXPECT_EQ(c->paints, before + 1);
}

TEST(CustomControl, HiddenControlDrawsIntoItsBufferForCaptures) {
    TCountingControl c(nullptr);
    c.Paint();
    EXPECT_EQ(c.ShownCount(), 0);
    EXPECT_EQ(CaptureControl(c).size(), QSize(40, 30));
    EXPECT_EQ(CaptureControl(c).pixel(1, 1), ColorToRgb(TColor(0x000010)));
}

TEST(GraphicControl, SizeSetInsidePaintSettlesAfterOneMorePaint) {
    ShownForm f;
    auto *g = new TSizingControl(f.form);
    g->SetBounds(5, 6, 10, 10);
    g->SetParent(f.form);
    Settle(10);
    EXPECT_EQ(g->Width(), 50);
    EXPECT_EQ(g->Height(), 20);
    EXPECT_EQ(g->Left(), 5);
    EXPECT_EQ(g->Top(), 6);
    const int paints = g->PaintCount();
    EXPECT_LE(paints, 3) << "the first paint, the paint after the new size, and no more";
    Settle(10);
    EXPECT_EQ(g->PaintCount(), paints) << "a stable size asks for no further paints";

    g->wanted = {30, 40};
    g->Invalidate();
    Settle(10);
    EXPECT_EQ(g->Width(), 30);
    EXPECT_EQ(g->Height(), 40);
    EXPECT_LE(g->PaintCount() - paints, 2);
}

TEST(GraphicControl, WidthThenHeightSetInsidePaintBothHold) {
    ShownForm f;
    auto *g = new TSizingControl(f.form);
    g->separateSetters = true;
    g->SetBounds(5, 6, 10, 10);
    g->SetParent(f.form);
    Settle(10);
    EXPECT_EQ(g->BoundsRect(), Rect(5, 6, 55, 26));
    EXPECT_EQ(g->Widget()->geometry(), QRect(5, 6, 50, 20));
}

TEST(GraphicControl, ControlShrunkToNothingGrowsAgainWhenInvalidated) {
    ShownForm f;
    auto *g = new TSizingControl(f.form);
    g->SetBounds(5, 6, 10, 10);
    g->SetParent(f.form);
    g->wanted = {0, 20};
    Settle(10);
    ASSERT_EQ(g->Width(), 0);
    g->wanted = {30, 40};
    g->Invalidate();
    Settle(10);
    EXPECT_EQ(g->BoundsRect(), Rect(5, 6, 35, 46));
    EXPECT_EQ(g->Widget()->geometry(), QRect(5, 6, 30, 40));
}

TEST(GraphicControl, CaptureShowsWhatItPaintedOverItsParent) {
    ShownForm f;
    auto *g = new TSizingControl(f.form);
    g->SetBounds(0, 0, 10, 10); // an empty control is never painted, as on any window system
    g->SetParent(f.form);
    Settle(10);
    const QImage shot = CaptureControl(*g);
    ASSERT_EQ(shot.size(), QSize(50, 20));
    EXPECT_EQ(shot.pixel(25, 10) & 0xFFFFFF, ColorToRgb(clRed) & 0xFFFFFF);
}

TEST(Align, ClientFollowsParentResizes) {
    ShownForm f;
    auto *panel = new TPanel(f.form);
    panel->SetParent(f.form);
    panel->SetBounds(0, 0, 200, 150);
    auto *top = new TPanel(f.form);
    top->SetParent(panel);
    top->SetHeight(20);
    top->SetAlign(alTop);
    auto *client = new TPanel(f.form);
    client->SetParent(panel);
    client->SetAlign(alClient);
    Settle();
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20));
    EXPECT_EQ(client->BoundsRect(), Rect(0, 20, 200, 150));

    panel->SetBounds(0, 0, 120, 90);
    Settle();
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 120, 20));
    EXPECT_EQ(client->BoundsRect(), Rect(0, 20, 120, 90));
}

TEST(Host, ControlPlacedInPlainQtWidgetPaintsThere) {
    QWidget host;
    host.resize(200, 100);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    TCountingControl c(nullptr);
    c.SetParentWidget(&host);
    c.SetBounds(10, 10, 60, 40);
    Settle();
    EXPECT_GE(c.paints, 1);
    EXPECT_EQ(c.Widget()->parentWidget(), &host);
    const QImage shot = host.grab().toImage();
    EXPECT_EQ(shot.pixel(30, 30), ColorToRgb(TColor(0x000010 * c.paints)));
}

TEST(Mouse, RealClicksFireDownUpAndClick) {
    ShownForm f;
    auto *p = new TPanel(f.form);
    p->SetParent(f.form);
    p->SetBounds(10, 10, 100, 50);
    std::vector<QString> log;
    p->OnMouseDown = TMouseEvent([&](TObject *, TMouseButton b, TShiftState, int x, int y) {
        log.push_back(QStringLiteral("down %1 %2,%3").arg(int(b)).arg(x).arg(y));
    });
    p->OnMouseUp = TMouseEvent([&](TObject *, TMouseButton b, TShiftState, int x, int y) {
        log.push_back(QStringLiteral("up %1 %2,%3").arg(int(b)).arg(x).arg(y));
    });
    p->OnClick = TNotifyEvent([&](TObject *s) {
        EXPECT_EQ(s, p);
        log.push_back(QStringLiteral("click"));
    });
    Settle();
    QTest::mouseClick(p->Widget(), Qt::LeftButton, {}, QPoint(7, 9));
    QTest::mouseClick(p->Widget(), Qt::RightButton, {}, QPoint(3, 4));
    const std::vector<QString> want = {"down 0 7,9", "up 0 7,9", "click", "down 1 3,4", "up 1 3,4"};
    EXPECT_EQ(log, want);
}

TEST(Ownership, OwnerFreesControlsPlacedOnOtherOwnedControls) {
    // The form owns every control; some stand on a panel that the form also owns. Freeing the
    // form must free each once, whatever order the trees give.
    auto *form = new TForm(nullptr);
    auto *panel = new TPanel(form);
    panel->SetParent(form);
    QPointer<QObject> inner = new TPanel(form);
    static_cast<TPanel *>(inner.data())->SetParent(panel);
    QPointer<QWidget> innerWidget = static_cast<TPanel *>(inner.data())->Widget();
    delete form;
    EXPECT_TRUE(inner.isNull());
    EXPECT_TRUE(innerWidget.isNull());
}

TEST(Ownership, ControlOnADestroyedParentGoesWithIt) {
    TForm form(nullptr);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    QPointer<QObject> child = new TPanel(nullptr); // owned by nobody, placed on the panel
    static_cast<TPanel *>(child.data())->SetParent(panel);
    delete panel;
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(form.ControlCount(), 0);
}

// Drawing outside a paint ------------------------------------------------------------------

namespace {
// A graphic control whose Paint draws nothing, so only what is drawn outside a paint shows.
class TBlankGraphic : public TGraphicControl {
public:
    explicit TBlankGraphic(TComponent *owner) : TGraphicControl(owner) {}
};

QRgb Rgb(TColor c) { return ColorToRgb(c) & 0xFFFFFF; }
} // namespace

// The layer that keeps what is drawn outside a paint covers only the part of the control that
// can be shown: a control far bigger than its window costs no more than the window.
// The client area of ShownForm's 300 x 250 form.
constexpr int kCw = 300 - 2 * TForm::FrameBorder, kCh = 250 - 2 * TForm::FrameBorder - TForm::CaptionBar;

struct LayerRow {
    const char *name;
    TRect bounds;   // the control's bounds on the form
    TRect expected; // the layer, in the control's coordinates
};
void PrintTo(const LayerRow &r, std::ostream *os) { *os << r.name; }

class GraphicLayer : public ::testing::TestWithParam<LayerRow> {};

TEST_P(GraphicLayer, CoversOnlyWhatCanBeShown) {
    const LayerRow row = GetParam();
    ShownForm f;
    auto *g = new TBlankGraphic(f.form);
    g->SetParent(f.form);
    g->SetBounds(row.bounds.Left, row.bounds.Top, row.bounds.Right - row.bounds.Left, row.bounds.Bottom - row.bounds.Top);
    Settle();
    EXPECT_EQ(g->LayerRect(), Rect(0, 0, 0, 0)) << "no layer before anything is drawn outside a paint";
    g->Canvas().Brush().SetColor(clLime);
    g->Canvas().FillRect(g->ClientRect());
    const int cw = kCw, ch = kCh;
    ASSERT_EQ(QSize(cw, ch), f.form->Widget()->size());
    EXPECT_EQ(g->LayerRect(), row.expected);
    Settle();
    // What was drawn shows wherever the control lies inside the form.
    const QImage form = f.form->Widget()->grab().toImage();
    const QRect inside = QRect(row.bounds.Left, row.bounds.Top, row.bounds.Right - row.bounds.Left,
                               row.bounds.Bottom - row.bounds.Top).intersected(QRect(0, 0, cw, ch));
    ASSERT_FALSE(inside.isEmpty());
    for (const QPoint p : {inside.topLeft(), inside.bottomRight(), inside.center()})
        EXPECT_EQ(form.pixel(p) & 0xFFFFFF, Rgb(clLime)) << p.x() << "," << p.y();
}

INSTANTIATE_TEST_SUITE_P(
    Places, GraphicLayer,
    ::testing::Values(LayerRow{"Inside", Rect(10, 20, 60, 50), Rect(0, 0, 50, 30)},
                      LayerRow{"Huge", Rect(0, 0, 32767, 32767), Rect(0, 0, kCw, kCh)},
                      LayerRow{"HugeFromAboveLeft", Rect(-32000, -32000, 767, 767),
                               Rect(32000, 32000, 32000 + kCw, 32000 + kCh)},
                      LayerRow{"PartlyLeftAndAbove", Rect(-20, -10, 30, 40), Rect(20, 10, 50, 50)},
                      LayerRow{"PartlyRightAndBelow", Rect(kCw - 20, kCh - 10, kCw + 80, kCh + 40),
                               Rect(0, 0, 20, 10)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GraphicLayer, ControlOnNoSurfaceDrawsNowhere) {
    TBlankGraphic g(nullptr);
    g.SetBounds(0, 0, 32767, 32767);
    g.Canvas().Brush().SetColor(clLime);
    g.Canvas().FillRect(g.ClientRect());
    EXPECT_EQ(g.LayerRect(), Rect(0, 0, 0, 0));
}

TEST(GraphicLayer, ControlInsideABigPanelIsCutToTheWindow) {
    ShownForm f;
    auto *panel = new TPanel(f.form);
    panel->SetParent(f.form);
    panel->SetBounds(-100, -50, 32767, 32767);
    auto *g = new TBlankGraphic(f.form);
    g->SetParent(panel);
    g->SetBounds(60, 20, 32767, 32767);
    Settle();
    g->Canvas().FillRect(g->ClientRect());
    // The panel's part in the window starts at (100, 50) of the panel, (40, 30) of the control.
    EXPECT_EQ(g->LayerRect(), Rect(40, 30, 40 + kCw, 30 + kCh));
}

// The layer lasts while nothing draws the parent again beneath the control: through repaints
// of a control that covers its area, not through a move or a repaint of one the parent shows
// through.
TEST(GraphicLayer, LastsUntilTheParentIsDrawnAgainBeneath) {
    ShownForm f;
    f.form->SetColor(clWhite);
    auto *g = new TBlankGraphic(f.form);
    g->SetParent(f.form);
    g->SetBounds(10, 10, 40, 30);
    Settle();
    const auto shows = [&](TColor c) {
        Settle();
        return (CaptureControl(*g).pixel(20, 15) & 0xFFFFFF) == Rgb(c);
    };
    g->Canvas().Brush().SetColor(clRed);
    g->Canvas().FillRect(g->ClientRect());
    EXPECT_TRUE(shows(clRed));
    g->Repaint(); // a control that lets its parent show through: the parent is drawn again
    EXPECT_TRUE(shows(clWhite));

    g->Canvas().FillRect(g->ClientRect());
    EXPECT_TRUE(shows(clRed));
    g->SetLeft(12);
    EXPECT_TRUE(shows(clWhite)) << "moved: the drawing stayed where it was on the screen";
}

// A windowed control far bigger than its window has a buffer of the part that can be shown:
// painting it costs no more than the window, and a capture is that part.
TEST(CustomControl, BufferCoversOnlyWhatCanBeShown) {
    ShownForm f;
    const long before = zeltest::PeakRssMb();
    auto *c = new TCountingControl(f.form);
    c->SetParent(f.form);
    c->SetBounds(-10, -20, 32767, 32767);
    Settle();
    ASSERT_GE(c->paints, 1);
    const QImage shot = CaptureControl(*c);
    EXPECT_EQ(shot.size(), QSize(kCw, kCh)) << "the part inside the window";
    EXPECT_EQ(shot.pixel(30, 30), ColorToRgb(TColor(0x000010 * c->paints)));
    const QImage form = f.form->Widget()->grab().toImage();
    EXPECT_EQ(form.pixel(kCw - 1, kCh - 1), ColorToRgb(TColor(0x000010 * c->paints)));
    EXPECT_LT(zeltest::PeakRssMb() - before, 100) << "the buffer was made at the control's full size";
}

// The part of a control that can be shown follows every change of its ancestors, though the
// control itself keeps its bounds: a parent made smaller or moved, a move to another parent.
TEST(CustomControl, BufferFollowsWhatCanBeShownAsItsAncestorsChange) {
    ShownForm f;
    auto *panel = new TPanel(f.form);
    panel->SetParent(f.form);
    panel->SetBounds(0, 0, 200, 100);
    auto *c = new TCountingControl(f.form);
    c->SetParent(panel);
    c->SetBounds(50, 20, 300, 200);
    Settle();
    struct Step {
        const char *what;
        std::function<void()> change;
        QSize shown;
    };
    const std::vector<Step> steps = {
        {"inside the panel", [] {}, QSize(150, 80)},
        {"the panel made smaller", [&] { panel->SetBounds(0, 0, 100, 60); }, QSize(50, 40)},
        {"the panel moved to the form's right edge", [&] { panel->SetBounds(kCw - 80, 0, 200, 100); },
         QSize(30, 80)},
        {"the panel made larger again", [&] { panel->SetBounds(0, 0, 400, 300); },
         QSize(std::min(300, kCw - 50), std::min(200, kCh - 20))},
        {"moved onto the form", [&] { c->SetParent(f.form); }, QSize(std::min(300, kCw - 50), std::min(200, kCh - 20))},
    };
    for (const Step &step : steps) {
        step.change();
        Settle();
        c->Canvas().Brush().SetColor(clLime);
        c->Canvas().FillRect(c->ClientRect());
        EXPECT_EQ(CaptureControl(*c).size(), step.shown) << step.what;
    }
}

// On no surface a control draws into a buffer of its whole size, for captures; one that
// can't be held is refused with a clear error instead of an allocation of gigabytes.
TEST(CustomControl, BufferTooBigToHoldIsAClearError) {
    TCountingControl c(nullptr);
    c.SetBounds(0, 0, 32767, 32767);
    const long before = zeltest::PeakRssMb();
    try {
        (void)CaptureControl(c);
        FAIL() << "a buffer of 32767 x 32767 pixels was made";
    } catch (const EOutOfMemory &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("32767 x 32767"))) << e.Message().toStdString();
    }
    EXPECT_LT(zeltest::PeakRssMb() - before, 100);
    c.SetBounds(0, 0, 40, 30);
    c.Paint();
    EXPECT_EQ(CaptureControl(c).size(), QSize(40, 30)) << "the control works again at a size that fits";
}

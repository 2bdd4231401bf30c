// Windowed and graphic controls on real widgets: frames shown from code and from repaints,
// captures, self-sizing graphic controls, alignment, hosting in a plain Qt widget, and mouse
// input.
#include "support/settle.h"
#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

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

struct ShownForm {
    ShownForm() : form(new TForm(nullptr)) {
        form->SetBounds(10, 10, 300, 250);
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        Settle();
    }
    ~ShownForm() { delete form; }
    TForm *form;
};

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

// A control with a window of its own on a real X display: what the display shows where it
// stands is its buffer, pixel for pixel, frame after frame, at every size and when only part
// of it can be seen; grabs still paint it; switched off, it is shown as every control is.
#include "support/shown_form.h"

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

using namespace vcl;
using zeltest::Settle;

namespace {

// A control that draws a new, different frame at every paint and every Step: bands whose
// colours move with the frame number, and a box at a place that moves too.
class TFrames : public TCustomControl {
public:
    explicit TFrames(TComponent *owner) : TCustomControl(owner) { SetOwnScreen(true); }
    void Paint() override { Step(); }
    void Step() {
        ++frames;
        TCanvas &c = Canvas();
        for (int y = 0; y < Height(); y += 3) {
            c.Brush().SetColor(TColor(((y * 5 + frames * 11) & 0xFF) | (((frames * 3) & 0xFF) << 8) | 0x400000));
            c.FillRect(Rect(0, y, Width(), y + 3));
        }
        c.Brush().SetColor(clYellow);
        c.FillRect(Rect(frames % 37, 5, frames % 37 + 20, 25));
    }
    int frames = 0;
};

using zeltest::ShownForm;

// A frames control placed on the form, shown, with its window of its own.
TFrames *Place(ShownForm &f, QRect bounds) {
    auto *c = new TFrames(f.form);
    c->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    c->SetParent(f.form);
    Settle();
    EXPECT_TRUE(c->HasOwnScreen());
    return c;
}

// What the display shows of the control's widget, in the control's coordinates.
QImage OnScreen(const TControl &c) {
    QWidget *w = c.Widget();
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

std::string FirstDifference(const QImage &a, const QImage &b, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

// Steps a frame, lets the display show it, and compares.
void ExpectShown(TFrames &c, QRect area, const char *what) {
    const int shown = c.ShownCount();
    c.Step();
    for (int i = 0; i < 50 && c.ShownCount() == shown; ++i) QTest::qWait(10);
    EXPECT_GT(c.ShownCount(), shown) << what;
    QTest::qWait(30);
    EXPECT_EQ(FirstDifference(OnScreen(c), CaptureControl(c), area), "") << what;
}

} // namespace

TEST(OwnScreen, EachFrameOnTheDisplayIsTheBufferAtEverySize) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X display";
    ShownForm f(320, 260);
    TFrames *c = Place(f, QRect(12, 9, 201, 133));
    for (int i = 0; i < 3; ++i) ExpectShown(*c, QRect(0, 0, 201, 133), "frame after frame");
    c->SetBounds(12, 9, 257, 71);
    Settle();
    ExpectShown(*c, QRect(0, 0, 257, 71), "resized");
    // Partly past its parent's right and bottom edges: the part that can be seen.
    const QRect client = f.form->Widget()->rect();
    c->SetBounds(client.width() - 90, client.height() - 40, 200, 100);
    Settle();
    ExpectShown(*c, QRect(0, 0, 90, 40), "partly outside its parent");
}

// The display refuses a frame when the control's window has gone behind the program's back:
// the frame's refusal stands for the word that it was read, so nothing waits for a word that
// never comes; the control warns and is shown as every control is from then on.
TEST(OwnScreen, AFrameTheDisplayRefusesTurnsItsWindowOffWithoutWaiting) {
    ShownForm f(320, 260);
    TFrames *c = Place(f, QRect(12, 9, 201, 133));
    ExpectShown(*c, QRect(0, 0, 201, 133), "first");
    QStringList warned;
    static QStringList *said = nullptr;
    said = &warned;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (said) *said << m;
    });
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    xcb_destroy_window(other, static_cast<xcb_window_t>(c->Widget()->winId()));
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr)); // done
    xcb_disconnect(other);
    for (int i = 0; i < 5; ++i) {
        const int shown = c->ShownCount();
        c->Step();
        for (int k = 0; k < 50 && c->ShownCount() == shown && c->HasOwnScreen(); ++k) QTest::qWait(10);
    }
    qInstallMessageHandler(before);
    said = nullptr;
    EXPECT_FALSE(c->HasOwnScreen());
    EXPECT_TRUE(warned.filter(QStringLiteral("refused a frame")).size() >= 1) << warned.join('\n').toStdString();
}

TEST(OwnScreen, GrabsPaintItAndSwitchedOffItIsShownAsEveryControl) {
    ShownForm f(320, 260);
    TFrames *c = Place(f, QRect(5, 6, 150, 90));
    c->Step();
    Settle();
    const QImage grabbed = c->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A grab paints the control as the platform does, a new frame included.
    EXPECT_EQ(FirstDifference(grabbed, CaptureControl(*c), QRect(0, 0, 150, 90)), "") << "grab";

    c->SetOwnScreen(false);
    EXPECT_FALSE(c->HasOwnScreen());
    Settle();
    ExpectShown(*c, QRect(0, 0, 150, 90), "through the window's backing store");
    c->SetOwnScreen(true);
    EXPECT_TRUE(c->HasOwnScreen());
    ExpectShown(*c, QRect(0, 0, 150, 90), "on its own window again");
}

// In a graphics scene, which draws its widgets itself, the control is drawn as every control.
TEST(OwnScreen, NoneInAGraphicsScene) {
    auto *form = new TForm(nullptr);
    form->SetBounds(0, 0, 200, 150);
    QGraphicsScene scene;
    scene.addWidget(form->Widget());
    QGraphicsView view(&scene);
    view.resize(260, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto *c = new TFrames(form);
    c->SetBounds(4, 4, 120, 80);
    c->SetParent(form);
    form->Show();
    Settle();
    EXPECT_TRUE(c->WantsOwnScreen());
    EXPECT_FALSE(c->HasOwnScreen());
    const int shown = c->ShownCount();
    c->Step();
    for (int i = 0; i < 50 && c->ShownCount() == shown; ++i) QTest::qWait(10);
    EXPECT_GT(c->ShownCount(), shown) << "the scene shows its frames";
    scene.removeItem(form->Widget()->graphicsProxyWidget());
    delete form;
}

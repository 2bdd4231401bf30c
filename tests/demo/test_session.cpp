// A user's session with the demo on a real X display: each control changed once through its
// widget, and the screen under the credits panel looked at after each change.
#include "demo_fixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <set>

using namespace zelcredit;

namespace {

// What the screen shows where the panel stands, after the running timer has drawn a few
// more frames.
QImage ScreenOfPanel(TForm1 *f, int waitMs = 200) {
    QTest::qWait(waitMs);
    QWidget *w = f->ZelCredits->Widget();
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

double MeanRed(const QImage &img, QRect r) {
    double sum = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++n) sum += qRed(img.pixel(x, y));
    return n ? sum / n : 0;
}

int CountPixels(const QImage &img, const std::function<bool(QRgb)> &match, QRect r = {}) {
    if (r.isNull()) r = img.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += match(img.pixel(x, y)) ? 1 : 0;
    return n;
}

bool IsShapeColour(QRgb c) {
    const QRgb rgb = c & 0xFFFFFF;
    return rgb == 0x0000FF || rgb == 0x00FF00 || rgb == 0xFFFF00; // blue, lime, yellow outlines
}

bool IsTextColour(QRgb c) { return qRed(c) < 90 && qGreen(c) > 170 && qBlue(c) > 170; }

QRadioButton *Button(vcl::TRadioGroup *g, const QString &text) {
    for (auto *b : g->Widget()->findChildren<QRadioButton *>())
        if (b->text() == text) return b;
    return nullptr;
}

} // namespace

TEST(UserSession, PanelFollowsEachControl) {
    DemoForm d;
    TForm1 *f = d.form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f->Widget()));
    QTest::qWait(1500); // let the credit lines rise into view

    QImage img = ScreenOfPanel(f);
    const int w = img.width(), h = img.height();
    ASSERT_GT(w, 400);
    const QRect topBand(0, 0, w, 8), bottomBand(0, h - 8, w, 8);
    const QRect leftBand(0, 0, 8, h), rightBand(w - 8, 0, 8, h);
    EXPECT_GT(MeanRed(img, topBand), MeanRed(img, bottomBand) + 100) << "red at the top, black at the bottom";
    EXPECT_GT(CountPixels(img, IsShapeColour), 0) << "five outline shapes";
    EXPECT_GT(CountPixels(img, IsTextColour), 0) << "aqua credit lines";

    // Gradient style: the list's "gsRightLeft" turns the bands to run from left to right.
    auto *combo = qobject_cast<QComboBox *>(f->cbxGradStyle->Widget());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < 3; ++i) QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), QStringLiteral("gsRightLeft"));
    img = ScreenOfPanel(f);
    EXPECT_GT(MeanRed(img, leftBand), MeanRed(img, rightBand) + 100) << "red at the left, black at the right";

    // Band count: two bands leave only a few distinct colours along the gradient.
    auto distinctAlongRow = [](const QImage &im, int y) {
        std::set<QRgb> seen;
        for (int x = 0; x < im.width(); ++x) seen.insert(im.pixel(x, y) & 0xFFFFFF);
        return seen.size();
    };
    const std::size_t before = distinctAlongRow(img, 2);
    DemoForm::TypeInto(f->speGradBands, QStringLiteral("2"));
    img = ScreenOfPanel(f);
    EXPECT_GT(before, 20u);
    EXPECT_LE(distinctAlongRow(img, 2), 8u) << "two bands, plus any outline or text crossing the row";

    // Shapes off: 0 in "Number of:".
    DemoForm::TypeInto(f->speNumber, QStringLiteral("0"));
    img = ScreenOfPanel(f);
    EXPECT_EQ(CountPixels(img, IsShapeColour), 0);

    // Text style: shrinking lines vanish one fifth below the top edge.
    QTest::mouseClick(Button(f->rgbCreditStyle, QStringLiteral("Shrink")), Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_EQ(f->ZelCredits->ZelCreditStyle(), csShrink);
    int below = 0;
    for (int i = 0; i < 5; ++i) {
        img = ScreenOfPanel(f, 150);
        EXPECT_EQ(CountPixels(img, IsTextColour, QRect(0, 0, w, h / 5 - 2)), 0) << "nothing above the vanishing line";
        below += CountPixels(img, IsTextColour, QRect(0, h / 5, w, h - h / 5));
    }
    EXPECT_GT(below, 0) << "the lines below it are drawn";

    // Text off.
    QTest::mouseClick(f->cbxOn->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    img = ScreenOfPanel(f);
    EXPECT_EQ(CountPixels(img, IsTextColour), 0);
}

TEST(UserSession, UncoveringThePanelDrawsItsNextFrame) {
    DemoForm d;
    TForm1 *f = d.form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f->Widget()));
    f->ZelCredits->SetZelActive(false); // no ticks: only the window system draws frames now
    QTest::qWait(300);
    QWidget *panel = f->ZelCredits->Widget();

    // A window of another program passes over part of the screen, then goes away.
    auto passOver = [](QRect where) {
        QWidget cover(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        cover.setGeometry(where);
        cover.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&cover));
        QTest::qWait(100);
        cover.hide();
        QTest::qWait(300);
    };

    const int shown = f->ZelCredits->ShownCount();
    const std::int32_t top = f->ZelCredits->TextTop;
    passOver(QRect(panel->mapToGlobal(QPoint(100, 50)), QSize(120, 80)));
    EXPECT_GT(f->ZelCredits->ShownCount(), shown) << "the uncovered panel is painted";
    EXPECT_NE(f->ZelCredits->TextTop, top) << "and that paint is the next frame";

    // Uncovering another part of the window leaves the panel as it is.
    const int after = f->ZelCredits->ShownCount();
    const std::int32_t topAfter = f->ZelCredits->TextTop;
    QWidget *list = f->cbxGradStyle->Widget();
    passOver(QRect(list->mapToGlobal(QPoint(0, 0)), list->size()));
    EXPECT_EQ(f->ZelCredits->ShownCount(), after);
    EXPECT_EQ(f->ZelCredits->TextTop, topAfter);
    f->ZelCredits->SetZelActive(true);
}

namespace {

// The pixels of `w` on the screen that the dotted focus rectangle has inverted on the button
// face.
int FocusDots(QWidget *w) {
    QTest::qWait(100);
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    const QImage img = w->screen()->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
    return CountPixels(img.convertToFormat(QImage::Format_RGB32), [](QRgb c) { return (c & 0xFFFFFF) == 0x3F3F3F; });
}

} // namespace

TEST(UserSession, TheWindowOpensActiveWithItsFirstTabStopShowingTheFocus) {
    // No window manager runs on this display: the form takes the keyboard itself when it
    // opens, and the first control in its tab order, the notebook's tabs, has the focus.
    DemoForm d;
    TForm1 *f = d.form;
    QWidget *tabs = static_cast<QTabWidget *>(f->TabbedNotebook1->Widget())->tabBar();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f->Widget(), 5000)) << "the window was never activated";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tabs; }, 3000))
        << "the focus is on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
    // On the screen, the chosen tab's caption stands in the dotted focus rectangle; once Tab
    // has moved the focus on, the dots are gone.
    EXPECT_GT(FocusDots(tabs), 20);
    QTest::keyClick(tabs, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == DemoForm::EditOf(f->speNumber); }, 2000));
    EXPECT_EQ(FocusDots(tabs), 0);
}

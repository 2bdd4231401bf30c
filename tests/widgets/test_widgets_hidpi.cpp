// The credits widget on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): the
// panel draws its frames at the device's resolution, and the window shows them pixel for
// pixel, through Qt's backing store and, on an X display, on the panel's own window.
#include "support/pixel_ratio.h"
#include "support/settle.h"
#include "widgets/creditswidget.h"

#include "vcl/controls.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using zelcredit::CreditsWidget;

namespace {

constexpr int kFrames = 120; // enough for the text to rise into view

// The first device pixel where `shown` (at ratio 2) differs from the frame `frame` inside the
// panel's area, "" when none does.
std::string FirstDifference(const QImage &shown, QPoint panelAt, const QImage &frame) {
    const QImage s = shown.convertToFormat(QImage::Format_RGB32), f = frame.convertToFormat(QImage::Format_RGB32);
    const QPoint at = panelAt * 2;
    if (s.width() < at.x() + f.width() || s.height() < at.y() + f.height()) return "the window is too small";
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x)
            if ((s.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != (f.pixel(x, y) & 0xFFFFFF))
                return "device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

class AtRatioTwo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "runs with QT_SCALE_FACTOR=2";
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(3, 5, 3, 5);
        credits = new CreditsWidget;
        row->addWidget(credits);
        window.resize(400, 180);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        zeltest::Settle();
        panel = credits->component();
        zeltest::SetUpForRatios(*panel);
    }
    // The frames the panel draws, and the same frames of a panel drawn at ratio 1.
    void Draw(QImage &two, QImage &one) {
        two = zeltest::DrawFrames(*panel, kFrames);
        zelcredit::TZelCredits plain(nullptr); // on no surface: drawn at its host's ratio, 1
        plain.SetBounds(0, 0, panel->Width(), panel->Height());
        zeltest::SetUpForRatios(plain);
        one = zeltest::DrawFrames(plain, kFrames);
    }
    QWidget window;
    CreditsWidget *credits = nullptr;
    zelcredit::TZelCredits *panel = nullptr;
};

TEST_F(AtRatioTwo, FramesHaveDevicePixelDetail) {
    EXPECT_EQ(panel->PixelRatio(), 2.0);
    QImage two, one;
    Draw(two, one);
    EXPECT_EQ(one.devicePixelRatio(), 1.0);
    EXPECT_EQ(one.size(), QSize(panel->Width(), panel->Height()));
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    zeltest::ExpectDeviceDetail(one, two);
}

// Through the backing store: a grab of the window paints the panel as an exposure does (one
// frame more), and shows that frame's device pixels one to one.
TEST_F(AtRatioTwo, WindowShowsTheDevicePixels) {
    panel->SetOwnScreen(false);
    QImage two, one;
    Draw(two, one);
    const QImage grabbed = window.grab().toImage();
    EXPECT_EQ(grabbed.size(), window.size() * 2);
    EXPECT_EQ(FirstDifference(grabbed, credits->mapTo(&window, QPoint(0, 0)), vcl::CaptureControl(*panel)), "");
}

// On the panel's own window of an X display: the display shows the frame's device pixels.
TEST_F(AtRatioTwo, OwnWindowShowsTheDevicePixels) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X display";
#if !defined(ZEL_WITH_X11)
    GTEST_SKIP() << "a build without the X11 presenter";
#endif
    ASSERT_TRUE(panel->HasOwnScreen());
    QImage two, one;
    Draw(two, one);
    zeltest::Settle();
    QTest::qWait(100);
    ASSERT_TRUE(panel->HasOwnScreen()) << "the display took the frames at ratio 2";
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    EXPECT_EQ(shown.size(), window.size() * 2);
    // The frame shown last (the repaint the settings asked for may have come after `two`).
    EXPECT_EQ(FirstDifference(shown, credits->mapTo(&window, QPoint(0, 0)), vcl::CaptureControl(*panel)), "");
    zeltest::ExpectDeviceDetail(one, two);
}

} // namespace

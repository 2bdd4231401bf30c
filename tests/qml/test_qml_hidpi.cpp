// The Qt Quick items in a window of device pixel ratio 2 (run with QT_SCALE_FACTOR=2), on Qt
// Quick's software renderer: the credits item's frames are drawn at the device's resolution
// and put on the window pixel for pixel; the label's caption is drawn at the device's size.
#include "qml/credititem.h"
#include "qml/labelitem.h"
#include "support/pixel_ratio.h"
#include "support/settle.h"

#include "vcl/controls.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kFrames = 120;

class QuickAtRatioTwo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "runs with QT_SCALE_FACTOR=2";
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral(ZEL_QML_IMPORT_DIR));
        const QString path = dir.filePath(QStringLiteral("scene.qml"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("import QtQuick\nimport Zel.Components\n"
                "Item { width: 420; height: 200\n"
                "  ZelVertLabel { objectName: 'label'; x: 2; y: 3; caption: 'Zel Credits'; transparent: true; font.pixelSize: 19 }\n"
                "  ZelCredits { objectName: 'credits'; x: 40; y: 7; width: 360; height: 180 }\n"
                "}\n");
        f.close();
        view->setSource(QUrl::fromLocalFile(path));
        ASSERT_TRUE(view->errors().isEmpty());
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        zeltest::Settle();
        credits = view->rootObject()->findChild<zelquick::CreditsItem *>(QStringLiteral("credits"));
        label = view->rootObject()->findChild<zelquick::VertLabelItem *>(QStringLiteral("label"));
        ASSERT_TRUE(credits && label);
    }
    void TearDown() override { view.reset(); }
    QTemporaryDir dir;
    std::unique_ptr<QQuickView> view;
    zelquick::CreditsItem *credits = nullptr;
    zelquick::VertLabelItem *label = nullptr;
};

TEST_F(QuickAtRatioTwo, CreditsFramesAtTheDeviceResolution) {
    zelcredit::TZelCredits &panel = credits->Panel();
    EXPECT_EQ(panel.PixelRatio(), 2.0) << "the item gives its panel the window's ratio";
    zeltest::SetUpForRatios(panel);
    const QImage two = zeltest::DrawFrames(panel, kFrames);
    EXPECT_EQ(credits->Frame(), two);
    EXPECT_EQ(credits->Frame().devicePixelRatio(), 2.0);
    zelcredit::TZelCredits plain(nullptr);
    plain.SetBounds(0, 0, panel.Width(), panel.Height());
    zeltest::SetUpForRatios(plain);
    const QImage one = zeltest::DrawFrames(plain, kFrames);
    zeltest::ExpectDeviceDetail(one, two);

    // The window shows the frame's device pixels one to one, at the item's place (the frame
    // of the repaint the settings asked for, drawn as the window renders).
    const QImage shown = view->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), view->size() * 2);
    const QImage frame = credits->Frame().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), two.size());
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            differing += (shown.pixel(80 + x, 14 + y) & 0xFFFFFF) != (frame.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

// The label's frame has the window's device pixels, its size in units as at ratio 1, and its
// caption drawn at the device's size: runs of the caption's pixels of odd lengths.
TEST_F(QuickAtRatioTwo, LabelCaptionAtTheDeviceSize) {
    const QImage frame = label->Frame();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.devicePixelRatio(), 2.0);
    EXPECT_EQ(frame.size(), QSize(qRound(label->implicitWidth()) * 2, qRound(label->implicitHeight()) * 2));
    const QImage img = frame.convertToFormat(QImage::Format_ARGB32);
    bool odd = false;
    int inked = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool on = qAlpha(img.pixel(x, y)) > 128;
            inked += on;
            if (on && (x == 0 || qAlpha(img.pixel(x - 1, y)) <= 128)) {
                int end = x;
                while (end < img.width() && qAlpha(img.pixel(end, y)) > 128) ++end;
                odd = odd || (x % 2 == 1 && (end - x) % 2 == 1);
            }
        }
    EXPECT_GT(inked, 0);
    EXPECT_TRUE(odd) << "glyph edges on odd device pixels: drawn at the device's size, not doubled";
}

} // namespace

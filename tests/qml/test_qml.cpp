// The Qt Quick items, in real scenes on Qt Quick's software renderer: the credits item gives
// the widget-hosted panel's frames pixel for pixel, bindings reach the next frame, the label's
// implicit size is the size it gives itself, bad values are refused, both items carry an
// accessible name, and the credits item ticks from the one shared timer.
#include "qml/credititem.h"
#include "qml/labelitem.h"
#include "support/settle.h"

#include "vcl/classes.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/system.h"
#include "Zelverlbl/Zelverlbl.h"
#include "zelcredit/zelcredit.h"

#include <QAccessible>
#include <QExposeEvent>
#include <QFile>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using zeltest::Settle;

// A scene in a window of its own. The software renderer puts each item's texture on the
// window pixel for pixel, and needs no graphics hardware.
class Scene {
public:
    explicit Scene(const QString &body) {
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        (void)software;
        view_ = std::make_unique<QQuickView>();
        view_->engine()->addImportPath(QStringLiteral(ZEL_QML_IMPORT_DIR));
        QObject::connect(view_->engine(), &QQmlEngine::warnings, [this](const QList<QQmlError> &w) {
            for (const QQmlError &e : w) warnings << e.description();
        });
        const QString path = dir_.filePath(QStringLiteral("scene.qml"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("import QtQuick\nimport QtQuick.Layouts\nimport Zel.Components\n" + body).toUtf8());
        f.close();
        view_->setSource(QUrl::fromLocalFile(path));
        for (const QQmlError &e : view_->errors()) ADD_FAILURE() << e.toString().toStdString();
    }
    ~Scene() { view_.reset(); }

    void Show() {
        view_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        Settle();
    }
    // What the window shows now (rendering it, after the repaints that are due).
    QImage Grab() { return view_->grabWindow().convertToFormat(QImage::Format_RGB32); }
    QQuickItem *Root() const { return view_->rootObject(); }
    // What the window system sends when the window is uncovered.
    void Expose() {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QExposeEvent e(QRegion(0, 0, view_->width(), view_->height()));
        QT_WARNING_POP
        QCoreApplication::sendEvent(view_.get(), &e);
    }
    template <class T> T *Find(const char *name) const {
        T *found = Root() ? Root()->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QStringList warnings;

private:
    QTemporaryDir dir_;
    std::unique_ptr<QQuickView> view_;
};

// Every test starts and ends without a shared timer, so no test sees another's panels.
class QuickItems : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(zelcredit::PolyTimer, nullptr); }
    void TearDown() override { EXPECT_EQ(zelcredit::PolyTimer, nullptr); }
};

void Tick() { zelcredit::PolyTimer->DispatchTick(nullptr); }

const QStringList kDemoLines = {
    "Zel Credits", "", "A demonstration of", "animated credits", "", "Gradient, shapes and text",
    "drawn off screen", "and shown in one copy", "", "Written in C++", "on Qt 6", "", "Thanks for watching",
    "", "Change anything", "with the controls below", "Enjoy!"};

// The demo form's credits panel, as its stored description sets it.
QString DemoPanelDescription() {
    QString lines;
    for (const QString &l : kDemoLines) lines += QStringLiteral("    '%1'\n").arg(l);
    return QStringLiteral("object TZelCredits\n"
                          "  Width = 549\n  Height = 202\n  ZelInterval = 20\n"
                          "  Font.Color = clAqua\n  Font.Height = -19\n  Font.Name = 'Arial'\n  Font.Style = [fsItalic]\n"
                          "  ZelNumber = 5\n  ZelCredits.Strings = (\n") +
           lines +
           QStringLiteral("  )\n  ZelCreditsOn = True\n  ZelShape = shRandomShift\n  ZelFromColor = clRed\n"
                          "  ZelToColor = clBlack\n  ZelShiftStay = 75\n  ZelMaxGradBands = 45\n"
                          "  ZelCreditStyle = csNormal\n  ZelToSize = 8\nend\n");
}

// The same settings in QML; three of them bound to properties of the scene's root, so the
// test changes them through bindings.
QString DemoScene() {
    QStringList quoted;
    for (const QString &l : kDemoLines) quoted << QStringLiteral("\"%1\"").arg(l);
    return QStringLiteral(
               "Item {\n"
               "  width: 549; height: 202\n"
               "  property int style: ZelCredits.UpDown\n"
               "  property int shapes: 5\n"
               "  property color from: \"red\"\n"
               "  ZelCredits {\n"
               "    objectName: \"credits\"\n"
               "    anchors.fill: parent\n"
               "    active: false\n"
               "    interval: 20\n"
               "    font { family: \"Arial\"; pixelSize: 19; italic: true }\n"
               "    textColor: \"aqua\"\n"
               "    number: parent.shapes\n"
               "    credits: [%1]\n"
               "    creditsOn: true\n"
               "    shape: ZelCredits.RandomShift\n"
               "    fromColor: parent.from\n"
               "    toColor: \"black\"\n"
               "    shiftStay: 75\n"
               "    maxGradBands: 45\n"
               "    creditStyle: ZelCredits.Normal\n"
               "    toSize: 8\n"
               "    gradStyle: parent.style\n"
               "  }\n"
               "}\n")
        .arg(quoted.join(QStringLiteral(", ")));
}

constexpr std::uint32_t kSeed = 20261222;
constexpr int kTicks = 100; // the random shift of the shape kinds comes at the 77th frame

// A change made half-way, through a setter on the widget's panel and through a binding in
// the scene.
struct Change {
    int atTick;
    const char *rootProperty;
    QVariant value;
};
const std::vector<Change> kChanges = {
    {30, "style", static_cast<int>(zelcredit::gsDiag1Middle)}, // one frame more for the repaint
    {50, "shapes", 2},
    {60, "from", QColor(Qt::blue)},
};

void ApplyToPanel(zelcredit::TZelCredits &p, const Change &c) {
    const QByteArray name(c.rootProperty);
    if (name == "style") p.SetZelGradStyle(static_cast<zelcredit::TZelGradStyle>(c.value.toInt()));
    else if (name == "shapes") p.SetZelNumber(c.value.toInt());
    else if (name == "from") p.SetZelFromColor(vcl::clBlue);
}

TEST_F(QuickItems, CreditsSceneGivesTheWidgetPanelsFramesFrameForFrame) {
    // The widget: a panel placed in a shown QWidget of the program's own.
    std::vector<QImage> expected;
    {
        QWidget host;
        host.resize(549, 202);
        auto panel = std::make_unique<zelcredit::TZelCredits>(nullptr);
        vcl::ReadComponent(DemoPanelDescription(), panel.get());
        panel->SetZelActive(false); // only the test's ticks draw frames
        vcl::RandSeed = kSeed;
        panel->SetParentWidget(&host);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        Settle();
        ASSERT_GE(panel->ShownCount(), 1);
        expected.push_back(vcl::CaptureControl(*panel).convertToFormat(QImage::Format_RGB32));
        for (int t = 1; t <= kTicks; ++t) {
            for (const Change &c : kChanges)
                if (c.atTick == t) {
                    ApplyToPanel(*panel, c);
                    Settle();
                }
            Tick();
            Settle();
            expected.push_back(vcl::CaptureControl(*panel).convertToFormat(QImage::Format_RGB32));
        }
    }
    ASSERT_EQ(zelcredit::PolyTimer, nullptr);

    Scene scene(DemoScene());
    auto *item = scene.Find<zelquick::CreditsItem>("credits");
    ASSERT_NE(item, nullptr);
    vcl::RandSeed = kSeed;
    scene.Show();
    const QRect area(0, 0, 549, 202);
    ASSERT_EQ(item->size(), QSizeF(549, 202));
    ASSERT_EQ(scene.Grab().copy(area), expected[0]) << "the first frame";
    int differing = 0;
    for (int t = 1; t <= kTicks; ++t) {
        for (const Change &c : kChanges)
            if (c.atTick == t) {
                scene.Root()->setProperty(c.rootProperty, c.value);
                scene.Grab();
            }
        Tick();
        const QImage shown = scene.Grab().copy(area);
        if (shown != expected[static_cast<std::size_t>(t)]) ++differing;
        EXPECT_EQ(shown, expected[static_cast<std::size_t>(t)]) << "frame of tick " << t;
        if (differing > 3) break;
    }
    // The frames really moved (so equal pictures are not a picture that stood still).
    EXPECT_NE(expected[1], expected[2]);
    EXPECT_TRUE(scene.warnings.isEmpty()) << scene.warnings.join('\n').toStdString();
}

// A scene with a plain panel: no shapes, no text, so its pixels are the gradient's alone.
const char *kGradientScene = R"(
Item {
  width: 200; height: 100
  property color from: "red"
  property int style: ZelCredits.UpDown
  ZelCredits {
    objectName: "credits"
    anchors.fill: parent
    active: false
    number: 0
    fromColor: parent.from
    toColor: "black"
    gradStyle: parent.style
  }
}
)";

// The gradient's bands step from the start colour, so a band near it is that colour's hue
// at nearly full strength.
bool NearlyRed(const QColor &c) { return c.red() > 200 && c.green() == 0 && c.blue() == 0; }
bool NearlyBlue(const QColor &c) { return c.blue() > 200 && c.red() == 0 && c.green() == 0; }

TEST_F(QuickItems, BindingChangesThePanelAtTheNextFrame) {
    Scene scene(QString::fromLatin1(kGradientScene));
    auto *item = scene.Find<zelquick::CreditsItem>("credits");
    ASSERT_NE(item, nullptr);
    scene.Show();
    Tick();
    QImage shown = scene.Grab();
    EXPECT_TRUE(NearlyRed(shown.pixelColor(5, 1))) << "the top band is the start colour";
    EXPECT_TRUE(NearlyRed(shown.pixelColor(195, 1)));

    // A colour: no frame of its own; it shows in the frame of the next tick.
    const int frames = item->frameCount();
    QSignalSpy changed(item, &zelquick::CreditsItem::fromColorChanged);
    scene.Root()->setProperty("from", QColor(Qt::blue));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(item->fromColor(), QColor(Qt::blue));
    shown = scene.Grab();
    EXPECT_EQ(item->frameCount(), frames);
    EXPECT_TRUE(NearlyRed(shown.pixelColor(5, 1))) << "no frame has been drawn since";
    Tick();
    shown = scene.Grab();
    EXPECT_EQ(item->frameCount(), frames + 1);
    EXPECT_TRUE(NearlyBlue(shown.pixelColor(5, 1)));

    // A gradient layout: the panel asks for a repaint, which draws one frame more at once.
    scene.Root()->setProperty("style", static_cast<int>(zelquick::CreditsItem::RightLeft));
    EXPECT_EQ(item->gradStyle(), zelquick::CreditsItem::RightLeft);
    shown = scene.Grab();
    EXPECT_EQ(item->frameCount(), frames + 2);
    // The bands now run across: one column is one colour, the two sides differ.
    EXPECT_EQ(shown.pixelColor(100, 1), shown.pixelColor(100, 98));
    EXPECT_NE(shown.pixelColor(1, 50), shown.pixelColor(198, 50));
    EXPECT_TRUE(NearlyBlue(shown.pixelColor(1, 50)) || NearlyBlue(shown.pixelColor(198, 50)));

    // Uncovering the window repaints the panel, one frame more, as it repaints a widget;
    // rendering the scene again by itself draws none.
    scene.Grab();
    EXPECT_EQ(item->frameCount(), frames + 2);
    scene.Expose();
    scene.Grab();
    EXPECT_EQ(item->frameCount(), frames + 3);
}

TEST_F(QuickItems, WhatATimerFiredHandlerWritesShowsInThatTicksFrame) {
    Scene scene(QStringLiteral(R"(
Item {
  width: 200; height: 100
  property int fired: 0
  ZelCredits {
    objectName: "credits"
    anchors.fill: parent
    active: false
    number: 0
    fromColor: "red"
    onTimerFired: { parent.fired++; fromColor = "blue" }
  }
}
)"));
    auto *item = scene.Find<zelquick::CreditsItem>("credits");
    ASSERT_NE(item, nullptr);
    scene.Show();
    EXPECT_TRUE(NearlyRed(scene.Grab().pixelColor(5, 1))) << "the repaint that showed the window fired nothing";
    EXPECT_EQ(scene.Root()->property("fired").toInt(), 0);
    const int frames = item->frameCount();
    Tick();
    EXPECT_EQ(scene.Root()->property("fired").toInt(), 1);
    EXPECT_EQ(item->frameCount(), frames + 1);
    EXPECT_TRUE(NearlyBlue(scene.Grab().pixelColor(5, 1)));
}

// The frame goes onto the window from where the panel drew it: frame after frame the panel
// draws into the same memory (a copy held anywhere would send its next frame elsewhere), an
// item stacked above the panel stays above it, and a translucent panel lets what lies under it
// show through.
TEST_F(QuickItems, CreditsItemShowsThePanelsFrameWhereItLies) {
    Scene scene(QStringLiteral(R"(
Rectangle {
  width: 200; height: 200
  color: "white"
  ZelCredits {
    objectName: "credits"
    x: 0; y: 0; width: 200; height: 100
    active: false
    number: 0
    fromColor: "red"; toColor: "red"
  }
  Rectangle { x: 150; y: 0; width: 50; height: 50; color: "lime" }
  ZelCredits {
    objectName: "translucent"
    x: 0; y: 100; width: 200; height: 100
    opacity: 0.5
    number: 0
    fromColor: "red"; toColor: "red"
  }
}
)"));
    auto *item = scene.Find<zelquick::CreditsItem>("credits");
    auto *translucent = scene.Find<zelquick::CreditsItem>("translucent");
    ASSERT_TRUE(item && translucent);
    scene.Show();
    Tick();
    scene.Grab();
    const uchar *memory = item->Panel().ShownFrame().constBits();
    for (int t = 0; t < 5; ++t) {
        const int frames = item->frameCount();
        Tick();
        ASSERT_EQ(item->frameCount(), frames + 1);
        const QImage shown = scene.Grab();
        EXPECT_EQ(item->Panel().ShownFrame().constBits(), memory) << "tick " << t;
        EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::red)) << "tick " << t;
        EXPECT_EQ(shown.pixelColor(149, 49), QColor(Qt::red)) << "tick " << t;
        EXPECT_EQ(shown.pixelColor(175, 25), QColor(Qt::green)) << "the item above stays above, tick " << t;
        EXPECT_EQ(shown.pixelColor(175, 75), QColor(Qt::red)) << "tick " << t;
        // Half red over white.
        const QColor mixed = shown.pixelColor(100, 150);
        EXPECT_EQ(mixed.red(), 255) << "tick " << t;
        EXPECT_NEAR(mixed.green(), 128, 2) << "tick " << t;
        EXPECT_NEAR(mixed.blue(), 128, 2) << "tick " << t;
    }
    EXPECT_TRUE(scene.warnings.isEmpty()) << scene.warnings.join('\n').toStdString();
}

TEST_F(QuickItems, CreditsItemFollowsItsLayoutAndStartsTheTextAtItsBottomEdge) {
    Scene scene(QStringLiteral(R"(
RowLayout {
  width: 400; height: 150
  Rectangle { Layout.preferredWidth: 100; Layout.fillHeight: true; color: "white" }
  ZelCredits {
    objectName: "credits"
    Layout.fillWidth: true; Layout.fillHeight: true
    active: false
    creditsOn: true
    credits: ["one line"]
  }
}
)"));
    auto *item = scene.Find<zelquick::CreditsItem>("credits");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->implicitWidth(), 185) << "the panel's own size when nothing sizes it";
    EXPECT_EQ(item->implicitHeight(), 41);
    scene.Show();
    scene.Grab();
    EXPECT_EQ(item->height(), 150);
    EXPECT_EQ(item->Panel().Width(), qRound(item->width()));
    EXPECT_EQ(item->Panel().Height(), 150);
    // The first frame moved the text up one pixel from the item's bottom edge, not from the
    // height the item had when the scene switched the text on.
    EXPECT_EQ(item->Panel().TextTop, 149);
    EXPECT_EQ(scene.Grab().size().width(), 400);
}

// Any length a scene gives the item (past int's range, infinite) is a size the panel can
// take, never a double rounded outside int's range (the sanitizer build stops on that).
TEST_F(QuickItems, CreditsItemTakesAnyLengthAsASizeInItsRange) {
    Scene scene(QStringLiteral("Item { ZelCredits { objectName: \"credits\"; active: false; width: 10; height: 10 } }\n"));
    auto *item = scene.Find<zelquick::CreditsItem>("credits");
    ASSERT_NE(item, nullptr);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double length;
        int size;
    };
    for (const Case c : {Case{1e10, 32767}, Case{20.6, 21}, Case{-1e10, 0}, Case{inf, 32767}, Case{12.0, 12},
                         Case{-inf, 0}, Case{40000.0, 32767}}) {
        item->setSize(QSizeF(c.length, 5));
        EXPECT_EQ(item->Panel().Width(), c.size) << c.length;
        EXPECT_EQ(item->Panel().Height(), 5) << c.length;
    }
}

// The widget label's own size for a caption: a label on a shown form, painted until its
// size holds.
QSize WidgetLabelSize(const QString &caption, Zelverlbl::TZelDirection direction) {
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 500, 700);
    auto *label = new Zelverlbl::TZelVertLabel(&form);
    label->SetParent(&form);
    label->Font()->SetName(QStringLiteral("Arial"));
    label->Font()->SetHeight(-27);
    label->Font()->SetStyle(vcl::fsBold | vcl::fsItalic);
    label->SetCaption(caption);
    label->SetZelDirection(direction);
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    for (int i = 0; i < 20; ++i) Settle();
    EXPECT_GT(label->PaintCount(), 0);
    return QSize(label->Width(), label->Height());
}

TEST_F(QuickItems, LabelsImplicitSizeIsItsOwnSizeAndFollowsItsCaption) {
    const QSize downShort = WidgetLabelSize(QStringLiteral("Zel"), Zelverlbl::drDown);
    const QSize downLong = WidgetLabelSize(QStringLiteral("Zel Credits"), Zelverlbl::drDown);
    const QSize forwardLong = WidgetLabelSize(QStringLiteral("Zel Credits"), Zelverlbl::drForward);
    ASSERT_LT(downShort.height(), downLong.height());

    Scene scene(QStringLiteral(R"(
Item {
  width: 500; height: 700
  property string caption: "Zel"
  ColumnLayout {
    ZelVertLabel {
      objectName: "label"
      caption: parent.parent.caption
      font { family: "Arial"; pixelSize: 27; bold: true; italic: true }
      direction: ZelVertLabel.Down
    }
  }
}
)"));
    auto *label = scene.Find<zelquick::VertLabelItem>("label");
    ASSERT_NE(label, nullptr);
    scene.Show();
    scene.Grab();
    EXPECT_EQ(QSize(label->implicitWidth(), label->implicitHeight()), downShort);
    EXPECT_EQ(label->size(), QSizeF(downShort)) << "the layout gives it its implicit size";

    QSignalSpy grew(label, &QQuickItem::implicitHeightChanged);
    scene.Root()->setProperty("caption", QStringLiteral("Zel Credits"));
    scene.Grab();
    EXPECT_GE(grew.count(), 1);
    EXPECT_EQ(QSize(label->implicitWidth(), label->implicitHeight()), downLong);
    EXPECT_EQ(label->size(), QSizeF(downLong));
    EXPECT_EQ(label->Frame().size(), downLong) << "the frame is drawn at the label's own size";

    label->setDirection(zelquick::VertLabelItem::Forward);
    scene.Grab();
    EXPECT_EQ(QSize(label->implicitWidth(), label->implicitHeight()), forwardLong);

    // Something was drawn: the frame holds glyph pixels.
    const QImage frame = label->Frame();
    bool inked = false;
    for (int y = 0; y < frame.height() && !inked; ++y)
        for (int x = 0; x < frame.width() && !inked; ++x) inked = qAlpha(frame.pixel(x, y)) > 0;
    EXPECT_TRUE(inked);
}

// As a Text item's: reading the implicit size right after setting the caption, in the same
// piece of script, gives the new size; no frame has to be drawn first.
TEST_F(QuickItems, LabelsImplicitSizeFollowsTheCaptionAtOnce) {
    Scene scene(QStringLiteral(R"(
Item {
  ZelVertLabel { id: label; font.pixelSize: 20 }
  function widthFor(text) { label.caption = text; return label.implicitWidth }
  function heightFor(text) { label.caption = text; label.direction = ZelVertLabel.Down; return label.implicitHeight }
}
)"));
    const auto call = [&](const char *function, const char *text) {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(scene.Root(), function, Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, QString::fromLatin1(text))));
        return result.toDouble();
    };
    const double shortWidth = call("widthFor", "Zel");
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(call("widthFor", "Zel Credits"), shortWidth);
    const double shortHeight = call("heightFor", "Zel");
    EXPECT_GT(call("heightFor", "Zel Credits"), shortHeight);
}

// A value written to an item's property, and whether the item refuses it.
struct Write {
    const char *object; // "credits" or "label"
    const char *property;
    QVariant value;
    bool accepted;
    bool warns; // a value that does not fit the property's type at all
};

void PrintTo(const Write &w, std::ostream *os) {
    *os << w.object << '.' << w.property << " = " << w.value.toString().toStdString();
}

class BadValues : public QuickItems, public ::testing::WithParamInterface<Write> {};

TEST_P(BadValues, AreRefusedAsTheSettersRefuseThem) {
    const Write w = GetParam();
    Scene scene(QStringLiteral(R"(
Item {
  ZelCredits { objectName: "credits"; active: false }
  ZelVertLabel { objectName: "label"; caption: "Zel" }
}
)"));
    QObject *target = scene.Find<QObject>(w.object);
    ASSERT_NE(target, nullptr);
    const QMetaProperty prop = target->metaObject()->property(target->metaObject()->indexOfProperty(w.property));
    ASSERT_TRUE(prop.isValid()) << w.property;
    QSignalSpy changed(target, prop.notifySignal());
    const QVariant before = target->property(w.property);
    target->setProperty(w.property, w.value);
    const QVariant after = target->property(w.property);
    if (w.accepted) {
        EXPECT_NE(after, before);
        EXPECT_EQ(changed.count(), 1);
    } else {
        EXPECT_EQ(after, before);
        EXPECT_EQ(changed.count(), 0);
    }
    const bool warned = std::any_of(scene.warnings.begin(), scene.warnings.end(),
                                    [&](const QString &m) { return m.contains(QLatin1String(w.property)); });
    EXPECT_EQ(warned, w.warns) << scene.warnings.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    QuickItems, BadValues,
    ::testing::Values(
        // The panel's own rules: refused silently, as its setters do.
        Write{"credits", "number", 6, false, false}, Write{"credits", "number", -1, false, false},
        Write{"credits", "number", 0, true, false}, Write{"credits", "number", 5, true, false},
        Write{"credits", "maxGradBands", 1, false, false}, Write{"credits", "maxGradBands", 2, true, false},
        Write{"credits", "toSize", 20, false, false}, Write{"credits", "toSize", 19, true, false},
        Write{"credits", "fromSize", 5, false, false}, Write{"credits", "fromSize", 25, true, false},
        Write{"credits", "shiftStay", -5, true, false},
        // Values outside the property's type: refused with a warning naming the property.
        Write{"credits", "number", 70000, false, true}, Write{"credits", "shiftStay", 32768, false, true},
        Write{"credits", "interval", -1, false, true}, Write{"credits", "interval", 65536, false, true},
        Write{"credits", "interval", 65535, true, false}, Write{"credits", "shape", 7, false, true},
        Write{"credits", "gradStyle", 8, false, true}, Write{"credits", "creditStyle", 2, false, true},
        Write{"credits", "fromColor", QColor(), false, true}, Write{"credits", "textColor", QColor(), false, true},
        Write{"label", "direction", 4, false, true}, Write{"label", "effect3D", 3, false, true},
        Write{"label", "shadowDirection", 2, false, true}, Write{"label", "squeeze", 32768, false, true},
        Write{"label", "shadowOffset", -32769, false, true}, Write{"label", "shadowColor", QColor(), false, true},
        // The label limits nothing else: any 16-bit squeeze or offset is taken.
        Write{"label", "squeeze", -32768, true, false}, Write{"label", "shadowOffset", -3, true, false},
        Write{"label", "direction", 3, true, false}),
    [](const ::testing::TestParamInfo<Write> &info) {
        const Write &w = info.param;
        QString value = w.value.typeId() == QMetaType::QColor ? QStringLiteral("invalidColour") : w.value.toString();
        value.replace(QLatin1Char('-'), QLatin1String("minus"));
        return QStringLiteral("%1_%2_%3_%4").arg(QLatin1String(w.object), QLatin1String(w.property), value).arg(info.index).toStdString();
    });

TEST_F(QuickItems, BothItemsHaveAnAccessibleName) {
    Scene scene(QStringLiteral(R"(
Item {
  width: 300; height: 200
  ZelCredits { objectName: "credits"; active: false; credits: ["", "  Zel Credits ", "more"] }
  ZelVertLabel { objectName: "label"; caption: "Zel Credits"; direction: ZelVertLabel.Up }
  ZelVertLabel { objectName: "named"; caption: "Zel"; Accessible.name: "Left edge" }
}
)"));
    auto *credits = scene.Find<zelquick::CreditsItem>("credits");
    auto *label = scene.Find<zelquick::VertLabelItem>("label");
    auto *named = scene.Find<zelquick::VertLabelItem>("named");
    ASSERT_TRUE(credits && label && named);
    scene.Show();
    auto nameOf = [](QObject *o) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
        return a ? a->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
    };
    auto roleOf = [](QObject *o) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
        return a ? a->role() : QAccessible::NoRole;
    };
    EXPECT_EQ(nameOf(credits), QStringLiteral("Zel Credits")) << "the first line with text";
    QAccessibleInterface *creditsAccessible = QAccessible::queryAccessibleInterface(credits);
    ASSERT_NE(creditsAccessible, nullptr);
    EXPECT_EQ(creditsAccessible->text(QAccessible::Description), QStringLiteral("\n  Zel Credits \nmore"))
        << "the panel's lines, as a reader reads them out";
    EXPECT_EQ(roleOf(credits), QAccessible::Animation);
    EXPECT_EQ(nameOf(label), QStringLiteral("Zel Credits")) << "the caption as written, not as stacked";
    EXPECT_EQ(roleOf(label), QAccessible::StaticText);
    EXPECT_EQ(nameOf(named), QStringLiteral("Left edge")) << "a name the scene gives is kept";

    label->setCaption(QStringLiteral("Credits"));
    EXPECT_EQ(nameOf(label), QStringLiteral("Credits"));
    credits->setCredits({QStringLiteral("Thanks")});
    EXPECT_EQ(nameOf(credits), QStringLiteral("Thanks"));
    EXPECT_EQ(creditsAccessible->text(QAccessible::Description), QStringLiteral("Thanks"));
    named->setCaption(QStringLiteral("Other"));
    EXPECT_EQ(nameOf(named), QStringLiteral("Left edge"));
}

TEST_F(QuickItems, CreditsItemTicksFromTheSharedTimerOfEveryPanel) {
    QWidget host;
    host.resize(200, 100);
    auto panel = std::make_unique<zelcredit::TZelCredits>(nullptr);
    panel->SetParentWidget(&host);
    panel->SetBounds(0, 0, 200, 100);
    panel->SetZelActive(false);
    {
        Scene scene(QStringLiteral(R"(
Item {
  width: 200; height: 100
  ZelCredits { objectName: "a"; anchors.fill: parent }
}
)"));
        auto *item = scene.Find<zelquick::CreditsItem>("a");
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(zelcredit::PolyTimer->Clients->Count(), 2) << "one timer for the widget's panel and the item's";
        EXPECT_FALSE(item->active()) << "the widget's panel switched the shared timer off";

        QSignalSpy interval(item, &zelquick::CreditsItem::intervalChanged);
        item->setInterval(120);
        EXPECT_EQ(panel->ZelInterval(), 120);
        EXPECT_EQ(interval.count(), 1);
        panel->SetZelInterval(90);
        EXPECT_EQ(item->interval(), 90);

        scene.Show();
        scene.Grab();
        const int frames = item->frameCount();
        const auto widgetFrames = panel->ShiftCount;
        QSignalSpy fired(item, &zelquick::CreditsItem::timerFired);
        Tick();
        EXPECT_EQ(fired.count(), 1);
        EXPECT_EQ(item->frameCount(), frames + 1) << "one frame per tick";
        EXPECT_EQ(panel->ShiftCount, widgetFrames + 1);

        // Running for real: the shared timer's ticks reach the item.
        item->setInterval(10);
        item->setActive(true);
        EXPECT_TRUE(panel->ZelActive());
        QTRY_VERIFY_WITH_TIMEOUT(item->frameCount() >= frames + 4, 5000);
        item->setActive(false);
    }
    EXPECT_EQ(zelcredit::PolyTimer->Clients->Count(), 1) << "the item's panel left the timer with the item";
}

// To assistive technology each item is what the component's widget is: the label reads its
// caption; the panel reads its lines, each character where the current frame drew it, exactly
// where the widget's panel tells of it; the panel is animated while it ticks; and an item is
// focusable only where Tab reaches it.
TEST_F(QuickItems, ItemsTellAssistiveTechnologyWhatTheWidgetsTell) {
    QWidget host;
    host.resize(549, 202);
    auto panel = std::make_unique<zelcredit::TZelCredits>(nullptr);
    vcl::ReadComponent(DemoPanelDescription(), panel.get());
    panel->SetZelActive(false); // only the test's ticks draw frames
    panel->SetParentWidget(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    QString body = DemoScene();
    body.insert(body.lastIndexOf(QLatin1Char('}')), QStringLiteral(R"(
  ZelVertLabel { objectName: "label"; caption: "Zel Credits"; direction: ZelVertLabel.Up }
  ZelVertLabel { objectName: "stop"; caption: "Stop"; activeFocusOnTab: true }
)"));
    Scene scene(body);
    auto *credits = scene.Find<zelquick::CreditsItem>("credits");
    auto *label = scene.Find<zelquick::VertLabelItem>("label");
    auto *stop = scene.Find<zelquick::VertLabelItem>("stop");
    ASSERT_TRUE(credits && label && stop);
    scene.Show();
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(credits);
    QAccessibleInterface *widget = QAccessible::queryAccessibleInterface(panel->Widget());
    ASSERT_TRUE(item && widget);
    ASSERT_TRUE(item->textInterface() && widget->textInterface());

    // The same lines, with the same frame drawn: from the same place, one tick.
    const QString lines = kDemoLines.join(QLatin1Char('\n'));
    EXPECT_EQ(item->textInterface()->text(0, item->textInterface()->characterCount()), lines);
    for (const int top : {150, 60, -20}) {
        panel->TextTop = top;
        credits->Panel().TextTop = top;
        Tick();
        Settle();
        int shown = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const QRect fromItem = item->textInterface()->characterRect(i);
            const QRect fromWidget = widget->textInterface()->characterRect(i);
            ASSERT_EQ(fromItem.isEmpty(), fromWidget.isEmpty()) << "offset " << i << " at " << top;
            if (fromItem.isEmpty()) continue;
            ++shown;
            EXPECT_EQ(fromItem.translated(-item->rect().topLeft()), fromWidget.translated(-widget->rect().topLeft()))
                << "offset " << i << " at " << top;
            EXPECT_TRUE(item->rect().contains(fromItem)) << "offset " << i;
            EXPECT_EQ(item->textInterface()->offsetAtPoint(fromItem.center()), i);
        }
        EXPECT_GT(shown, 0) << top;
        EXPECT_LT(shown, lines.size() - (kDemoLines.size() - 1)) << "some lines are outside the panel at " << top;
    }
    EXPECT_EQ(item->textInterface()->offsetAtPoint(item->rect().topLeft() - QPoint(5, 5)), -1);

    // The label reads its caption as written; neither it nor the panel is a Tab stop.
    QAccessibleInterface *caption = QAccessible::queryAccessibleInterface(label);
    ASSERT_TRUE(caption && caption->textInterface());
    EXPECT_EQ(caption->textInterface()->text(0, caption->textInterface()->characterCount()), QStringLiteral("Zel Credits"));
    EXPECT_FALSE(caption->state().focusable);
    EXPECT_FALSE(item->state().focusable);
    EXPECT_TRUE(caption->actionInterface()->actionNames().isEmpty());
    // A label the scene makes a Tab stop is focusable, and focused once it has the focus.
    QAccessibleInterface *tabStop = QAccessible::queryAccessibleInterface(stop);
    ASSERT_NE(tabStop, nullptr);
    EXPECT_TRUE(tabStop->state().focusable);
    EXPECT_FALSE(tabStop->state().focused);
    tabStop->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(stop->hasActiveFocus());
    EXPECT_TRUE(tabStop->state().focused);
    credits->forceActiveFocus();
    EXPECT_FALSE(tabStop->state().focused);
    stop->setActiveFocusOnTab(false);
    EXPECT_FALSE(tabStop->state().focusable);

    // Animated while the shared timer runs. (That the change and new lines are told is seen
    // through a real screen reader's client: here the platform passes no events on.)
    EXPECT_FALSE(item->state().animated);
    credits->setActive(true);
    EXPECT_TRUE(item->state().animated);
    EXPECT_EQ(item->state().animated, widget->state().animated);
    credits->setActive(false);
    EXPECT_FALSE(item->state().animated);

    // Both stand in the scene's tree under the window.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(scene.Root()->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(caption->parent()->object(), window->object());
    EXPECT_GE(window->indexOfChild(caption), 0);
}

} // namespace

// The components as Qt widgets: placed by layouts and following their size, properties in
// Qt's types reaching the components (and refused where the components refuse them), the
// label's size hint following its text, style sheets, and either side destroyed first.
#include "support/settle.h"
#include "support/warnings.h"
#include "widgets/creditswidget.h"
#include "widgets/vertlabelwidget.h"

#include "vcl/graphics.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>


using zelcredit::CreditsWidget;
using Zelverlbl::VertLabelWidget;
using zeltest::Settle;

namespace {

// With no margins the layout gives the credits widget the whole window, so one size can be
// compared all the way down: window, widget, component, frame bitmap and captured image.
TEST(CreditsWidgetLayout, FollowsTheWindowAndDrawsFramesAtTheNewSize) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *credits = new CreditsWidget;
    layout->addWidget(credits);
    window.resize(300, 200);
    window.show();
    Settle();

    // From 300x200 the window grows, shrinks both ways and grows past every earlier size, so a
    // frame bitmap that followed in one direction alone would be noticed.
    for (const QSize size : {QSize(420, 260), QSize(200, 90), QSize(640, 480)}) {
        window.resize(size);
        Settle();
        ASSERT_EQ(credits->size(), size);
        zelcredit::TZelCredits *panel = credits->component();
        EXPECT_EQ(panel->Width(), size.width());
        EXPECT_EQ(panel->Height(), size.height());
        // Called directly, so a frame is drawn at the new size now and the bitmap checks below
        // need not wait for a tick of the timer.
        panel->TimerFired();
        EXPECT_EQ(panel->FrameBitmap->Width(), size.width());
        EXPECT_EQ(panel->FrameBitmap->Height(), size.height());
        const QImage shown = vcl::CaptureControl(*panel);
        EXPECT_EQ(shown.size(), size);
        // The panel fills the widget.
        EXPECT_EQ(credits->childrenRect(), QRect(QPoint(0, 0), size));
    }
}

// The widget is neither shown nor placed here: the policy and both hints have to hold before any
// layout asks for them.
TEST(CreditsWidgetLayout, SizeHintAndPolicySuitALayout) {
    CreditsWidget credits;
    EXPECT_EQ(credits.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(credits.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_TRUE(credits.sizeHint().isValid());
    EXPECT_GE(credits.sizeHint().width(), credits.minimumSizeHint().width());
    EXPECT_GT(credits.minimumSizeHint().height(), 0);
}

TEST(CreditsWidgetProperties, ColourThroughSetPropertyReachesTheComponent) {
    CreditsWidget credits;
    QSignalSpy spy(&credits, &CreditsWidget::fromColorChanged);
    // setProperty returns true for a declared property that took the value. For an unknown name it
    // would add a dynamic property and return false, so the assertion also catches a misspelt
    // name.
    ASSERT_TRUE(credits.setProperty("ZelFromColor", QColor(255, 0, 0)));
    // Red here and blue further down: if the conversion swapped the channels, each would arrive as
    // the other.
    EXPECT_EQ(credits.component()->ZelFromColor().Value, vcl::clRed.Value);
    ASSERT_EQ(spy.count(), 1);
    // The first index picks the emission, the second its argument: the signal carries the new
    // colour as a QColor.
    EXPECT_EQ(spy.at(0).at(0).value<QColor>(), QColor(255, 0, 0));
    // The same value again changes nothing and says nothing.
    credits.setProperty("ZelFromColor", QColor(255, 0, 0));
    EXPECT_EQ(spy.count(), 1);
    // Colour names, as .ui files and scripts give them, work too.
    ASSERT_TRUE(credits.setProperty("ZelToColor", QStringLiteral("#0000ff")));
    EXPECT_EQ(credits.component()->ZelToColor().Value, vcl::clBlue.Value);
    EXPECT_EQ(credits.property("ZelToColor").value<QColor>(), QColor(0, 0, 255));
}

TEST(CreditsWidgetProperties, EveryKindOfValueArrivesInTheComponentsType) {
    CreditsWidget credits;
    zelcredit::TZelCredits *p = credits.component();
    // The empty line in the middle has to survive the trip. The lists are compared entry by entry,
    // so dropping it would leave two lines and fail.
    const QStringList lines{QStringLiteral("First"), QString(), QStringLiteral("Last")};
    QSignalSpy linesSpy(&credits, &CreditsWidget::creditsChanged);
    credits.setProperty("ZelCredits", lines);
    EXPECT_EQ(p->ZelCredits()->Lines(), lines);
    EXPECT_EQ(linesSpy.count(), 1);
    // An equal list is no change, so the count stays at the one signal sent by the first write.
    credits.setProperty("ZelCredits", lines);
    EXPECT_EQ(linesSpy.count(), 1);

    // Three ways to hand over an enum value, each tried on a property of its own: the enumerator's
    // name, a plain int, and the enum type itself inside a QVariant.
    credits.setProperty("ZelGradStyle", QStringLiteral("gsDiag1Middle"));
    EXPECT_EQ(p->ZelGradStyle(), zelcredit::gsDiag1Middle);
    credits.setProperty("ZelShape", int(zelcredit::shEllipse));
    EXPECT_EQ(p->ZelShape(), zelcredit::shEllipse);
    credits.setProperty("ZelCreditStyle", QVariant::fromValue(zelcredit::csNormal));
    EXPECT_EQ(p->ZelCreditStyle(), zelcredit::csNormal);
    credits.setProperty("ZelNumber", 5);
    EXPECT_EQ(p->ZelNumber(), 5);
    credits.setProperty("ZelCreditsOn", true);
    EXPECT_TRUE(p->ZelCreditsOn());
    credits.setProperty("About", QStringLiteral("made here"));
    EXPECT_EQ(p->About(), QStringLiteral("made here"));
    credits.setProperty("ZelInterval", 35);
    EXPECT_EQ(p->ZelInterval(), 35);
    credits.setProperty("ZelInterval", 50);

    QFont big(QStringLiteral("Liberation Serif"));
    big.setPointSize(18); // 24 pixels
    big.setBold(true);
    credits.setFont(big);
    EXPECT_EQ(p->Font()->Name(), QStringLiteral("Liberation Serif"));
    // A negative height is the VCL's way to give the character height in pixels. At 96 dots per
    // inch, 18 points are 18 * 96 / 72 = 24 pixels, hence -24.
    EXPECT_EQ(p->Font()->Height(), -24);
    EXPECT_EQ(p->Font()->Style(), vcl::TFontStyles(vcl::fsBold));
    // A QFont has no colour, so setFont cannot carry one; the component's font colour has a
    // property of its own.
    credits.setProperty("FontColor", QColor(Qt::yellow));
    EXPECT_EQ(p->Font()->Color().Value, vcl::clYellow.Value);
    // The component's own font is what the widget starts with.
    CreditsWidget fresh;
    EXPECT_EQ(fresh.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(fresh.component()->Font()->Name(), QStringLiteral("Arial"));

    // Tried in both directions, as a component stuck in either state would pass one of the two
    // checks.
    credits.setEnabled(false);
    EXPECT_FALSE(p->Enabled());
    credits.setEnabled(true);
    EXPECT_TRUE(p->Enabled());
}

TEST(CreditsWidgetProperties, StyleSheetsSetThem) {
    QWidget window;
    auto *credits = new CreditsWidget(&window);
    // In a style sheet's type selector "--" stands for the "::" of a C++ name. The properties go
    // by their lower-case names here, which reach the same component settings as ZelFromColor and
    // ZelNumber.
    window.setStyleSheet(QStringLiteral(
        "zelcredit--CreditsWidget { qproperty-fromColor: #00ff00; qproperty-number: 1; }"));
    // Qt applies qproperty- values when it polishes the widget, at the latest when it is first
    // shown, so the checks come after show().
    window.show();
    Settle();
    EXPECT_EQ(credits->component()->ZelFromColor().Value, vcl::clLime.Value);
    EXPECT_EQ(credits->component()->ZelNumber(), 1);
}

// A value the component's setter refuses: the old value stays and no signal is sent.
struct Refusal {
    // Holds just the pointer, so the text must outlive the test run; the string literals below do.
    const char *Property;
    // A QVariant, so that numbers and colours fit in one table of cases.
    QVariant Value;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a case.
// It must stay in Refusal's namespace, or the raw bytes are printed instead.
void PrintTo(const Refusal &r, std::ostream *os) {
    *os << r.Property << " = " << r.Value.toString().toStdString();
}

class CreditsWidgetRefuses : public ::testing::TestWithParam<Refusal> {};

// One body serves every property: the signal to watch is looked up from the property's own
// declaration, so a new case needs no more than a name and a value.
TEST_P(CreditsWidgetRefuses, AsTheComponentDoes) {
    CreditsWidget credits;
    const Refusal &r = GetParam();
    const QVariant before = credits.property(r.Property);
    const int signal = credits.metaObject()
                           ->property(credits.metaObject()->indexOfProperty(r.Property))
                           .notifySignalIndex();
    // The index is -1 when the property has no notify signal, and also when no property of that
    // name exists. Stopping here keeps a misspelt case from passing because nothing happened.
    ASSERT_GE(signal, 0);
    QSignalSpy spy(&credits, credits.metaObject()->method(signal));
    credits.setProperty(r.Property, r.Value);
    EXPECT_EQ(credits.property(r.Property), before) << r.Property;
    EXPECT_EQ(spy.count(), 0) << r.Property;
}

// Several values lie just past a limit: 5 is accepted for ZelNumber in the test above and 6 is
// not, and 65536 is one more than 16 bits hold. ZelToSize is refused at 20 on a new widget, while
// the next test sets it to 19. QColor() is an invalid colour.
INSTANTIATE_TEST_SUITE_P(
    BadValues, CreditsWidgetRefuses,
    ::testing::Values(Refusal{"ZelNumber", 6}, Refusal{"ZelNumber", -1},
                      Refusal{"ZelMaxGradBands", 1}, Refusal{"ZelMaxGradBands", 70000},
                      Refusal{"ZelToSize", 20}, Refusal{"ZelFromSize", 5},
                      Refusal{"ZelShiftStay", 40000}, Refusal{"ZelInterval", 65536},
                      Refusal{"ZelInterval", -1}, Refusal{"ZelGradStyle", 8},
                      Refusal{"ZelShape", 7}, Refusal{"ZelCreditStyle", 2},
                      Refusal{"ZelFromColor", QColor()}, Refusal{"FontColor", QColor()}));

// ZelFromSize has to stay above ZelToSize. With ZelToSize at 19, writing 19 to ZelFromSize would
// make them equal, so it reads 20 afterwards; 25 lies above 19 and is taken.
TEST(CreditsWidgetProperties, TheOrderRuleOfTheTextSizesHoldsThroughTheWidget) {
    CreditsWidget credits;
    credits.setProperty("ZelToSize", 19);
    EXPECT_EQ(credits.component()->ZelToSize(), 19);
    credits.setProperty("ZelFromSize", 19);
    EXPECT_EQ(credits.component()->ZelFromSize(), 20);
    credits.setProperty("ZelFromSize", 25);
    EXPECT_EQ(credits.property("ZelFromSize").toInt(), 25);
}

TEST(VertLabelWidgetSize, SizeHintIsTheSelfSizedSizeAndFollowsTheCaption) {
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *label = new VertLabelWidget;
    // Aligned, a layout gives a widget its size hint, whatever its size policy.
    layout->addWidget(label, 0, Qt::AlignLeft | Qt::AlignTop);
    // Takes up the width the label leaves over, so the row has somewhere to put it.
    layout->addStretch();
    label->setCaption(QStringLiteral("AB"));
    window.show();
    Settle();
    const QSize shortHint = label->sizeHint();
    EXPECT_GT(shortHint.width(), 0);
    EXPECT_GT(shortHint.height(), 0);
    // The label painted itself to the same size, and the layout gave the widget exactly that.
    EXPECT_EQ(QSize(label->component()->Width(), label->component()->Height()), shortHint);
    EXPECT_EQ(label->size(), shortHint);

    label->setCaption(QStringLiteral("ABCDEFGH"));
    Settle();
    const QSize longHint = label->sizeHint();
    // Still one line of text, so eight letters instead of two widen the label and leave its height
    // alone.
    EXPECT_GT(longHint.width(), shortHint.width());
    EXPECT_EQ(longHint.height(), shortHint.height());
    EXPECT_EQ(label->size(), longHint);
    EXPECT_EQ(QSize(label->component()->Width(), label->component()->Height()), longHint);

    // Stacked, the caption grows downwards; a bigger font makes everything bigger.
    label->setProperty("ZelDirection", QStringLiteral("drDown"));
    Settle();
    const QSize stacked = label->sizeHint();
    EXPECT_GT(stacked.height(), longHint.height());
    EXPECT_LT(stacked.width(), longHint.width());
    EXPECT_EQ(label->size(), stacked);
    QFont big = label->font();
    // Needs a font sized in points: for one sized in pixels pointSizeF() returns -1, and doubling
    // that gives no usable size.
    big.setPointSizeF(big.pointSizeF() * 2);
    label->setFont(big);
    Settle();
    EXPECT_GT(label->sizeHint().height(), stacked.height());
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(QSize(label->component()->Width(), label->component()->Height()), label->sizeHint());

    // A change made on the component itself reaches the layout too, once the label has
    // sized itself to it.
    label->component()->SetCaption(QStringLiteral("ABCDEFGHIJKLMNOP"));
    Settle();
    // Compared with `stacked`, there are twice as many letters at twice the font size, so about
    // four times the height. Asking for more than twice leaves room for rounding and spacing.
    EXPECT_GT(label->sizeHint().height(), stacked.height() * 2);
    EXPECT_EQ(label->size(), label->sizeHint());
}

// As a QLabel: a row or a splitter with the label in it lets the label's neighbours grow both
// ways, and the label gets at least its size hint.
TEST(VertLabelWidgetSize, NeighboursGrowAsBesideAQLabel) {
    // Compared with a real QLabel rather than with written-out policies, so the label is held to
    // whatever Qt gives its own.
    EXPECT_EQ(VertLabelWidget().sizePolicy().horizontalPolicy(), QLabel().sizePolicy().horizontalPolicy());
    EXPECT_EQ(VertLabelWidget().sizePolicy().verticalPolicy(), QLabel().sizePolicy().verticalPolicy());
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *label = new VertLabelWidget;
    label->setCaption(QStringLiteral("Zel Credits"));
    label->setProperty("ZelDirection", QStringLiteral("drDown"));
    auto *credits = new CreditsWidget;
    row->addWidget(label);
    row->addWidget(credits);
    window.resize(600, 500);
    window.show();
    Settle();
    const QMargins m = row->contentsMargins();
    // The margins come from the style, so they are read rather than assumed; what is left of the
    // window's 500 pixels must all go to the panel.
    EXPECT_EQ(credits->height(), 500 - m.top() - m.bottom());
    EXPECT_GE(label->height(), label->sizeHint().height());
    EXPECT_GE(label->width(), label->sizeHint().width());

    QSplitter splitter(Qt::Vertical);
    auto *top = new VertLabelWidget;
    top->setCaption(QStringLiteral("Zel Credits"));
    splitter.addWidget(top);
    splitter.addWidget(new CreditsWidget);
    splitter.resize(400, 500);
    splitter.show();
    Settle();
    // The sum of the panes, without the handle between them. If the handle took 5 of the 500
    // pixels, the total would be 495 and the label would be asked to take 395. Sizes that did not
    // add up to this sum would be redistributed by the splitter and could not be compared exactly.
    const int total = splitter.sizes()[0] + splitter.sizes()[1];
    splitter.setSizes({total - 100, 100});
    Settle();
    EXPECT_EQ(splitter.sizes(), QList<int>({total - 100, 100})) << "the label's pane grows past its size hint";
    // Makes sure the pane really was larger than the hint; otherwise the check above would say
    // nothing about growing past it.
    EXPECT_GT(total - 100, top->sizeHint().height());
}

// A label that no layout places takes the size it gives itself as soon as its caption,
// direction or font changes, as the component does.
TEST(VertLabelWidgetSize, WithoutALayoutItResizesItself) {
    QWidget window;
    // A child of the window but in no layout, so nothing else sets its size.
    auto *label = new VertLabelWidget(&window);
    label->setCaption(QStringLiteral("He"));
    window.resize(300, 300);
    window.show();
    Settle();
    // Checks twice: before any event is processed, which shows that the setter itself resized the
    // widget, and after settling, which shows that the size stays and the component agrees with
    // it.
    const auto expectSelfSized = [&](const char *what) {
        EXPECT_EQ(label->size(), label->sizeHint()) << what << ", at once";
        Settle();
        EXPECT_EQ(label->size(), label->sizeHint()) << what;
        EXPECT_EQ(QSize(label->component()->Width(), label->component()->Height()), label->size()) << what;
    };
    expectSelfSized("shown");
    const QSize small = label->size();
    label->setCaption(QStringLiteral("Hello, world"));
    expectSelfSized("new caption");
    EXPECT_GT(label->width(), small.width());
    // Through the typed setter this time; the layout tests above set the same property by name.
    label->setZelDirection(Zelverlbl::drDown);
    expectSelfSized("stacked");
    EXPECT_GT(label->height(), label->width());
    QFont big = label->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    // Taken before the font changes, since setFont resizes the label at once.
    const QSize before = label->size();
    label->setFont(big);
    expectSelfSized("a bigger font");
    EXPECT_GT(label->height(), before.height());
}

// The components' events are the widgets' Qt signals; a component hears of an event only once
// something listens, so an unconnected panel offers screen readers nothing to press.
TEST(WidgetSignals, EventsArriveAsQtSignals) {
    QWidget window;
    auto *credits = new CreditsWidget(&window);
    credits->resize(200, 100);
    window.resize(220, 120);
    window.show();
    Settle();
    // Must come before the spies below: creating a QSignalSpy connects to the signal, and that
    // connection is what makes the panel pressable.
    EXPECT_FALSE(credits->component()->AccessiblePressable());
    QSignalSpy clicked(credits, &CreditsWidget::clicked);
    QSignalSpy pressed(credits, &CreditsWidget::mousePressed);
    QSignalSpy fired(credits, &CreditsWidget::timerFired);
    EXPECT_TRUE(credits->component()->AccessiblePressable()) << "a panel that answers clicks";
    // The component has a widget of its own inside the CreditsWidget, and the mouse events have to
    // be sent to that one.
    QWidget *shown = credits->component()->Widget();
    // A click is a press and a release, so this one call accounts for both the pressed and the
    // clicked signal.
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_EQ(clicked.count(), 1);
    // An assertion, as the lines below index the first emission and would read past the end of an
    // empty list.
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    // The panel starts at the widget's top left corner, so a point in the component's widget is
    // the same point in the CreditsWidget.
    EXPECT_EQ(pressed[0][1].toPoint(), QPoint(30, 40));
    credits->component()->TimerFired();
    EXPECT_EQ(fired.count(), 1);

    auto *label = new VertLabelWidget(&window);
    label->setCaption(QStringLiteral("Click"));
    Settle();
    QSignalSpy labelClicked(label, &VertLabelWidget::doubleClicked);
    // Close to the top left corner, so that the point lies on the label whatever size its font
    // gives it.
    QTest::mouseDClick(label->component()->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(labelClicked.count(), 1);
}

// Dragging one panel onto another: the drag's events are the widgets' Qt signals, the other
// side named by its widget. A panel nobody asked about drops takes none.
TEST(WidgetSignals, DragEventsArriveAsQtSignals) {
    QWidget window;
    auto *source = new CreditsWidget(&window);
    auto *target = new CreditsWidget(&window);
    source->setGeometry(0, 0, 150, 100);
    target->setGeometry(200, 0, 150, 100);
    window.resize(360, 110);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    // In automatic mode a press on the panel begins the drag, so the test needs no call to start
    // one.
    source->component()->SetDragMode(vcl::dmAutomatic);
    QStringList log;
    // Turns the other side of a drag into text for the log; "nil" stands for a drag that ended on
    // no target.
    auto name = [&](QObject *o) {
        return o == source ? QStringLiteral("source") : o == target ? QStringLiteral("target") : QStringLiteral("nil");
    };
    QObject::connect(source, &CreditsWidget::dragEnded, [&](QObject *to, QPoint at) {
        log << QStringLiteral("end %1 %2,%3").arg(name(to)).arg(at.x()).arg(at.y());
    });
    // All the mouse events go to this widget, even those over the target, because the widget that
    // was pressed keeps the mouse until the release.
    QWidget *held = source->component()->Widget();
    // Presses on the source and lets it go over the target at (x, y) in the target.
    auto drag = [&](int x, int y) {
        // The point in the target, seen from the source: the target lies 200 pixels to the right,
        // so (30, 40) there is (230, 40) here.
        const QPoint over = held->mapFromGlobal(target->mapToGlobal(QPoint(x, y)));
        QTest::mousePress(held, Qt::LeftButton, {}, QPoint(5, 5));
        // Two moves, because the first one onto the target is reported as "enter" and the next as
        // "move". Stopping 2 left and 1 up of the goal gives the two different coordinates in the
        // log.
        QTest::mouseMove(held, over - QPoint(2, 1));
        QTest::mouseMove(held, over);
        QTest::mouseRelease(held, Qt::LeftButton, {}, over);
        Settle();
    };
    // Nothing is connected to the target's dragOver yet, so there is nobody to accept the drag.
    drag(30, 40);
    EXPECT_EQ(log, QStringList{"end nil 0,0"}) << "a panel nobody connected takes no drop";

    log.clear();
    // Captured by reference below, so changing it later changes the target's answer without a new
    // connection.
    bool take = true;
    QObject::connect(target, &CreditsWidget::dragOver,
                     [&](QObject *from, QPoint at, zelqt::ComponentWidget::DragState state, bool *accept) {
                         // Indexed by the drag state, so the order of the names must follow the
                         // values of DragState.
                         const char *states[] = {"enter", "leave", "move"};
                         log << QStringLiteral("over %1 %2 %3,%4").arg(name(from), states[state]).arg(at.x()).arg(at.y());
                         *accept = take;
                     });
    QObject::connect(target, &CreditsWidget::dragDropped, [&](QObject *from, QPoint at) {
        log << QStringLiteral("drop %1 %2,%3").arg(name(from)).arg(at.x()).arg(at.y());
    });
    drag(30, 40);
    // The order counts: the target hears "leave" before the drop, and the source hears of the end
    // last. The end names the target and gives the point in the target's coordinates, as the drop
    // does.
    EXPECT_EQ(log, (QStringList{"over source enter 28,39", "over source move 30,40", "over source leave 30,40",
                                "drop source 30,40", "end target 30,40"}));

    log.clear();
    take = false;
    drag(31, 41);
    // With the goal at (31, 41) the first move arrives at (29, 40). After the refusal there is no
    // "drop" line, and the source sees the same end as with an unconnected target.
    EXPECT_EQ(log, (QStringList{"over source enter 29,40", "over source move 31,41", "over source leave 31,41",
                                "end nil 0,0"}))
        << "a drop the target refuses";
}

// A value its type cannot hold, through the meta-object system: the old value and a warning
// naming the setting and the value, no signal.
TEST(WidgetSignals, ARefusedValueWarnsAndKeepsTheOldOne) {
    CreditsWidget credits;
    QSignalSpy changed(&credits, &CreditsWidget::intervalChanged);
    // Created before the writes, so that it is there to collect what they say.
    zeltest::Warnings warnings;
    // Both spellings of the property are tried, one with a value below the range and one above it;
    // the warnings call the setting "interval" either way.
    EXPECT_NO_THROW(credits.setProperty("interval", -1));
    EXPECT_NO_THROW(credits.setProperty("ZelInterval", 70000));
    // 50 is what a new widget starts with, and neither write has moved it.
    EXPECT_EQ(credits.interval(), 50);
    EXPECT_EQ(changed.count(), 0);
    const QStringList said = warnings.Take();
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains(QLatin1String("interval -1 refused"))) << said[0].toStdString();
    EXPECT_TRUE(said[1].contains(QLatin1String("interval 70000 refused"))) << said[1].toStdString();
}

TEST(VertLabelWidgetProperties, ValuesArriveAndBadOnesAreRefused) {
    VertLabelWidget label;
    Zelverlbl::TZelVertLabel *l = label.component();
    EXPECT_TRUE(label.transparent());
    label.setProperty("ZelShadowColor", QColor(255, 0, 0));
    EXPECT_EQ(l->ZelShadowColor().Value, vcl::clRed.Value);
    label.setProperty("Color", QColor(Qt::yellow));
    EXPECT_EQ(l->Color().Value, vcl::clYellow.Value);
    label.setProperty("ZelShadowOffset", -4);
    EXPECT_EQ(l->ZelShadowOffset(), -4); // negative offsets are the label's to take
    label.setProperty("ZelSqueeze", -2);
    EXPECT_EQ(l->ZelSqueeze(), -2);
    label.setProperty("Zel3DEffect", QStringLiteral("efRaised"));
    EXPECT_EQ(l->Zel3DEffect(), Zelverlbl::efRaised);
    label.setProperty("ZelShadowDirection", int(Zelverlbl::sdLeft));
    EXPECT_EQ(l->ZelShadowDirection(), Zelverlbl::sdLeft);
    label.setProperty("ZelShadow", true);
    EXPECT_TRUE(l->ZelShadow());

    QSignalSpy spy(&label, &VertLabelWidget::squeezeChanged);
    // Cut to a signed 16-bit number, 40000 would become 40000 - 65536 = -25536.
    label.setProperty("ZelSqueeze", 40000); // beyond 16 bits: refused, not wrapped
    // One below the smallest signed 16-bit number, -32768; wrapped, it would turn up as 32767.
    label.setProperty("ZelShadowOffset", -32769);
    label.setProperty("ZelDirection", 4);
    label.setProperty("Zel3DEffect", 3);
    label.setProperty("ZelShadowColor", QColor());
    // The values expected here were set above, so a refusal that reset a setting instead of
    // keeping it would show. ZelDirection was not set before, and drForward is its starting value.
    EXPECT_EQ(l->ZelSqueeze(), -2);
    EXPECT_EQ(l->ZelShadowOffset(), -4);
    EXPECT_EQ(l->ZelDirection(), Zelverlbl::drForward);
    EXPECT_EQ(l->Zel3DEffect(), Zelverlbl::efRaised);
    EXPECT_EQ(l->ZelShadowColor().Value, vcl::clRed.Value);
    EXPECT_EQ(spy.count(), 0);
}

// Either side may go first.
TEST(WidgetLifetime, ComponentDestroyedBeforeItsWidget) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *credits = new CreditsWidget;
    auto *label = new VertLabelWidget;
    layout->addWidget(credits);
    layout->addWidget(label);
    label->setCaption(QStringLiteral("Gone soon"));
    window.show();
    Settle();

    // Deleted directly, while the widgets and their layout live on; from here component() must
    // return null rather than a stale pointer.
    delete credits->component();
    delete label->component();
    EXPECT_EQ(credits->component(), nullptr);
    EXPECT_EQ(label->component(), nullptr);
    EXPECT_EQ(zelcredit::PolyTimer, nullptr); // the last panel freed the shared timer
    // The widgets stay usable: writes are ignored, reads are empty, layouts go on.
    credits->setProperty("ZelFromColor", QColor(Qt::red));
    credits->setZelCredits({QStringLiteral("x")});
    credits->setFont(QFont(QStringLiteral("Arial"), 30));
    credits->setFontColor(Qt::red);
    label->setCaption(QStringLiteral("still here"));
    label->setEnabled(false);
    EXPECT_FALSE(credits->fromColor().isValid());
    EXPECT_TRUE(label->caption().isEmpty());
    // Without a component there is nothing to measure, so the hint is an empty size that the
    // layout can still work with.
    EXPECT_EQ(label->sizeHint(), QSize(0, 0));
    window.resize(500, 400);
    Settle();
    // Paints at once instead of queuing a paint event, so painting without the components happens
    // within the test.
    window.repaint();
}

TEST(WidgetLifetime, WidgetTakesItsComponentWithIt) {
    // A QPointer turns null when its object is destroyed. These two are declared outside the block
    // below so that they can be asked after the window is gone.
    QPointer<zelcredit::TZelCredits> panel;
    QPointer<Zelverlbl::TZelVertLabel> label;
    {
        QWidget window;
        auto *credits = new CreditsWidget(&window);
        auto *vert = new VertLabelWidget(&window);
        panel = credits->component();
        label = vert->component();
        window.show();
        Settle();
        credits->component()->TimerFired();
        ASSERT_TRUE(panel && label);
        // The timer has to exist at this point, or finding it null after the block would prove
        // nothing about its being freed.
        ASSERT_NE(zelcredit::PolyTimer, nullptr);
    } // the window deletes its child widgets, and each its component
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(label.isNull());
    EXPECT_EQ(zelcredit::PolyTimer, nullptr);
    Settle(); // nothing queued for the gone components runs into freed memory
}

} // namespace

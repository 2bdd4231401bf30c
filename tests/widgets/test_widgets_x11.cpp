// The widgets on a real X display, where the credits panel shows its frames on a window of
// its own: every other widget of the window (a label beside the panel, a Qt label, a child
// laid over the panel) is shown on the display as a grab paints it, pixel for pixel, also
// after it changed while the panel went on ticking.
#include "support/settle.h"
#include "widgets/creditswidget.h"
#include "widgets/vertlabelwidget.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using zelcredit::CreditsWidget;
using Zelverlbl::VertLabelWidget;

namespace {

// The first pixel where the display and a grab of the window differ inside `area` (window
// coordinates), or "" when they are the same.
std::string FirstDifference(QWidget &window, QRect area) {
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (area.isEmpty()) return "nothing to compare";
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != (grabbed.pixel(x, y) & 0xFFFFFF))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

// Lets the panel tick and the display catch up.
void Tick(int ms = 300) {
    QTest::qWait(ms);
    zeltest::Settle();
}

struct Case {
    const char *name;
    // Places the widget under test in `window` beside or over `credits`, and returns it.
    std::function<QWidget *(QWidget &window, QHBoxLayout &row, CreditsWidget &credits)> place;
    // Changes it after it was first shown.
    std::function<void(QWidget &w)> change;
};

class BesidePanel : public ::testing::TestWithParam<Case> {};

TEST_P(BesidePanel, ShownWholeOnTheDisplay) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X display";
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *credits = new CreditsWidget;
    credits->setZelInterval(20);
    QWidget *w = GetParam().place(window, *row, *credits);
    window.resize(520, 320);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
#if defined(ZEL_WITH_X11)
    ASSERT_TRUE(credits->component()->HasOwnScreen()) << "the panel shows its frames on a window of its own";
#else
    ASSERT_FALSE(credits->component()->HasOwnScreen()) << "without the X11 presenter every control is painted alike";
#endif
    Tick();
    const auto area = [&] { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    EXPECT_EQ(FirstDifference(window, area()), "") << "first shown";
    GetParam().change(*w);
    Tick();
    EXPECT_EQ(FirstDifference(window, area()), "") << "changed while the panel ticks";
}

QWidget *LabelBeside(QWidget &, QHBoxLayout &row, CreditsWidget &credits) {
    auto *label = new VertLabelWidget;
    label->setCaption(QStringLiteral("Zel Credits"));
    label->setProperty("ZelDirection", "drDown");
    row.addWidget(label);
    row.addWidget(&credits);
    return label;
}

QWidget *QtLabelBeside(QWidget &, QHBoxLayout &row, CreditsWidget &credits) {
    row.addWidget(&credits);
    auto *label = new QLabel(QStringLiteral("Frames"));
    row.addWidget(label);
    return label;
}

QWidget *ChildOverPanel(QWidget &, QHBoxLayout &row, CreditsWidget &credits) {
    row.addWidget(&credits);
    auto *label = new QLabel(QStringLiteral("Over the panel"), &credits);
    label->setAutoFillBackground(true);
    label->move(30, 40);
    return label;
}

// A new text colour: a repaint in place, no new size.
void Recolour(QWidget &w) {
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, Qt::red);
    w.setPalette(p);
}

VertLabelWidget &Vert(QWidget &w) { return static_cast<VertLabelWidget &>(w); }

const Case kCases[] = {
    {"VertLabelBesideNewCaption", LabelBeside, [](QWidget &w) { Vert(w).setCaption(QStringLiteral("Thanks for watching")); }},
    {"VertLabelBesideNewShadow", LabelBeside,
     [](QWidget &w) {
         Vert(w).setZelShadow(true);
         Vert(w).setZelShadowColor(Qt::red);
     }},
    {"QtLabelBesideNewText", QtLabelBeside, [](QWidget &w) { static_cast<QLabel &>(w).setText(QStringLiteral("Frames shown")); }},
    {"QtLabelBesideNewColour", QtLabelBeside, Recolour},
    {"ChildOverPanelNewColour", ChildOverPanel, Recolour},
};

INSTANTIATE_TEST_SUITE_P(Widgets, BesidePanel, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

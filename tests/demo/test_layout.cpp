// The demo's main form on a real X display, measured against its stored description: every
// control stands where the description puts it and is as large as it says, read from the
// description itself (never from the port's own font metrics).
#include "demo_fixture.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <vector>

// Rectangles in failure messages as left, top, width x height.
inline void PrintTo(const QRect &r, std::ostream *os) {
    *os << r.left() << ", " << r.top() << ", " << r.width() << " x " << r.height();
}

namespace {

// A stored object's place and size, as far as the description gives them.
struct Stored {
    QString name, cls;
    std::optional<int> left, top, width, height;
};

// The objects of a description in the order they stand, with their Left/Top/Width/Height.
// Only an object's own values count: those of the objects nested in it belong to them.
std::vector<Stored> ReadPlaces(const QString &text) {
    static const QRegularExpression object(QStringLiteral(R"(^\s*object\s+(?:(\w+)\s*:\s*)?(\w+)\s*$)"));
    static const QRegularExpression value(QStringLiteral(R"(^\s*(Left|Top|Width|Height)\s*=\s*(-?\d+)\s*$)"));
    static const QRegularExpression end(QStringLiteral(R"(^\s*end\s*$)"));
    std::vector<Stored> all;
    std::vector<std::size_t> open;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (const auto m = object.match(line); m.hasMatch()) {
            all.push_back({m.captured(1), m.captured(2), {}, {}, {}, {}});
            open.push_back(all.size() - 1);
        } else if (end.match(line).hasMatch()) {
            if (!open.empty()) open.pop_back();
        } else if (const auto v = value.match(line); v.hasMatch() && !open.empty()) {
            Stored &s = all[open.back()];
            const int n = v.captured(2).toInt();
            const QString key = v.captured(1);
            (key == QLatin1String("Left") ? s.left : key == QLatin1String("Top") ? s.top
             : key == QLatin1String("Width")                                      ? s.width
                                                                                  : s.height) = n;
        }
    }
    return all;
}

QString StoredForm() {
    QFile f(QStringLiteral(":/forms/TFORM1"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Where a control stands on the screen, in its parent's client coordinates: its widget's
// place as Qt shows it, not the numbers the control holds.
QRect Shown(const vcl::TControl *c) {
    const QWidget *w = c->Widget();
    const QWidget *client = c->Parent() ? c->Parent()->ClientWidget() : nullptr;
    if (!w) return {};
    const QPoint at = client ? w->mapTo(client->window(), QPoint()) - client->mapTo(client->window(), QPoint())
                             : w->pos();
    return {at, w->size()};
}

} // namespace

TEST(DemoLayout, EveryControlStandsWhereTheStoredFormSays) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a real display";
    const std::vector<Stored> stored = ReadPlaces(StoredForm());
    ASSERT_GT(stored.size(), 30u);
    DemoForm d;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.form->Widget()));
    DemoForm::Settle(10);
    int checked = 0;
    for (const Stored &s : stored) {
        if (s.cls == QLatin1String("TForm1")) continue;
        vcl::TControl *c = nullptr;
        if (s.name.isEmpty()) {
            // The notebook's page: only its place is stored.
            c = d.form->TabbedNotebook1->Controls(0);
        } else {
            c = qobject_cast<vcl::TControl *>(d.form->FindComponent(s.name));
        }
        if (!c) continue; // a dialog: no place on the screen
        const QRect shown = Shown(c);
        SCOPED_TRACE((s.name.isEmpty() ? s.cls : s.name).toStdString());
        const bool selfSizing = s.cls == QLatin1String("TZelVertLabel");
        const QRect want(s.left.value_or(shown.left()), s.top.value_or(shown.top()),
                         selfSizing ? 32 : s.width.value_or(shown.width()),
                         // The label's own worked example: eleven characters 31 high, "W" 25
                         // wide, so 32 x 346 whatever size was stored.
                         selfSizing ? 346 : s.height.value_or(shown.height()));
        EXPECT_EQ(shown, want);
        ++checked;
    }
    EXPECT_EQ(checked, 32) << "every control of the description was measured";
    EXPECT_EQ(Shown(d.form->ZelCredits), QRect(2, 21, 549, 202));
}

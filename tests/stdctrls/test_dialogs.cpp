// The font and colour dialogs, driven as a user would: the real dialog opens modally, is set
// and accepted or cancelled from inside its own event loop.
#include "fixture.h"

#include "support/color_dialog.h"
#include "support/font_dialog.h"
#include "vcl/qt/colordialog.h"
#include "vcl/dialogs.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QPushButton>
#include <QFontInfo>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vcl;

namespace {

// Once the modal dialog of type D is open, runs `act` on it (which accepts or rejects it).
// The returned timer watches for the dialog; keep it until the dialog has closed.
template <class D> [[nodiscard]] std::unique_ptr<QTimer> WhenOpen(std::function<void(D &)> act) {
    // The caller is about to block in the dialog's modal loop, so the work has to be started from
    // inside that loop. A timer can do that, because the modal loop goes on delivering its
    // timeouts.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    // The lambda takes a plain pointer, since ownership goes to the caller. Destroying the timer
    // also ends the connection, so the pointer is not used after that.
    QTimer *t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, act] {
        // Looks through all top-level widgets on each tick and passes by those of another type or
        // not yet visible; if none fits, the next tick tries again.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<D *>(w); d && d->isVisible()) {
                // Stopped before `act` runs: `act` handles events itself, and a timeout among them
                // would start it a second time on the same dialog.
                t->stop();
                act(*d);
                return;
            }
    });
    timer->start();
    return timer;
}

// Drives a TColorDialog owned by the form. Each test hands Run a piece of work that is done while
// Execute is blocked, and checks afterwards what Execute returned and which colour the component
// holds.
class ColorDialog : public stdtest::ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        dlg = new TColorDialog(form);
    }
    // Opens the dialog on `c`, runs `work` on it (which closes it, or leaves it open to be
    // cancelled) and returns what Execute returned.
    bool Run(TColor c, const std::function<void(QDialog &)> &work) {
        dlg->SetColor(c);
        // Held in a named variable so that the timer lives until Execute returns. The lambda's
        // references stay valid for the same reason: it runs while this call is still waiting
        // below.
        const auto watch = WhenOpen<QDialog>([&](QDialog &d) {
            // The watch matches any QDialog. One with another name is rejected without running
            // `work`, so its modal loop ends instead of blocking the test.
            if (d.objectName() != QLatin1String("ColorDialog")) return d.reject();
            zeltest::Settle(2);
            work(d);
            // Work that just looks at the dialog need not close it; it is cancelled here and Run
            // returns false.
            if (d.isVisible()) d.reject();
        });
        return dlg->Execute();
    }
    static void Click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static void Press(QDialog &d, const char *button) { Click(zeltest::ColorButton(d, button)); }
    static void Type(QLineEdit *e, int value) {
        zeltest::ReplaceText(e, QString::number(value));
    }
    TColorDialog *dlg = nullptr;
};

using zeltest::ChosenBox;
using zeltest::ColorBox;
using zeltest::ColorField;
constexpr int Basic = qt::ColorDialogWidget::BasicCount, Custom = qt::ColorDialogWidget::CustomCount;

} // namespace

TEST_F(ColorDialog, OpensNarrowWithTheBoxOfItsColourChosenAndFocused) {
    EXPECT_EQ(dlg->Color(), clBlack) << "the default colour";
    // The boxes are numbered along rows of eight, so red, 8, begins the second row and white, 47,
    // ends the sixth. clBtnFace is matched by the colour it stands for and lands on silver's box
    // 45, but after cancelling, Color still gives clBtnFace itself.
    struct Row {
        TColor color;
        int basic; // the box chosen in the basic grid, -1 for none
    };
    const Row rows[] = {{clRed, 8}, {clBlack, 40}, {clWhite, 47}, {clLime, 18}, {clGray, 43}, {clSilver, 45},
                        {TColor(0x1E140A), -1}, {clBtnFace, 45}};
    for (const Row &r : rows) {
        // -2 is neither a box nor "none", and the two flags start opposite to what is expected, so
        // the checks fail if the work did not run.
        int chosen = -2, custom = -2;
        bool focused = false, expanded = true;
        EXPECT_FALSE(Run(r.color, [&](QDialog &d) {
            chosen = ChosenBox(d, "basic", Basic);
            custom = ChosenBox(d, "custom", Custom);
            // With no basic box chosen, r.basic is -1 and the focus is expected on box 0.
            focused = QApplication::focusWidget() == ColorBox(d, "basic", std::max(0, r.basic));
            expanded = ColorField(d, "red")->isVisible();
        }));
        const QString c = ColorToString(r.color);
        EXPECT_EQ(chosen, r.basic) << c.toStdString();
        EXPECT_EQ(custom, -1) << c.toStdString();
        EXPECT_TRUE(focused) << c.toStdString() << ": the chosen box (or the first) has the focus";
        EXPECT_FALSE(expanded) << c.toStdString();
        EXPECT_EQ(dlg->Color(), r.color) << c.toStdString() << ": cancelled";
    }
}

TEST_F(ColorDialog, ABoxClickedGivesItsColourAndCancelLeavesTheColour) {
    const auto &basic = qt::ColorDialogWidget::BasicColors();
    // Among them are the first and last boxes of the grid, and 7 and 8 on either side of a row's
    // end.
    for (int i : {0, 7, 8, 18, 28, 40, 47}) {
        // The grid holds QRgb values, with red in the high byte of the three; a TColor has blue
        // there, so the expected colour must be converted.
        const TColor want = RgbToColor(basic[static_cast<std::size_t>(i)]);
        // Chosen, then cancelled: the colour stays; chosen and accepted: it is taken.
        EXPECT_FALSE(Run(clTeal, [&](QDialog &d) {
            Click(ColorBox(d, "basic", i));
            Press(d, "cancel");
        }));
        EXPECT_EQ(dlg->Color(), clTeal) << i;
        EXPECT_TRUE(Run(clTeal, [&](QDialog &d) {
            Click(ColorBox(d, "basic", i));
            EXPECT_EQ(ChosenBox(d, "basic", Basic), i);
            Press(d, "ok");
        }));
        EXPECT_EQ(dlg->Color(), want) << i;
    }
    // Escape cancels too.
    EXPECT_FALSE(Run(clNavy, [&](QDialog &d) {
        // A different box is chosen first, so that Escape has a real change to throw away.
        Click(ColorBox(d, "basic", 0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }));
    EXPECT_EQ(dlg->Color(), clNavy);
}

TEST_F(ColorDialog, ArrowKeysMoveTheChoiceAndTabStopsAtEachGridOnce) {
    // Starting from 8, Left crosses the row's end to 7 and two Downs add 16 to give 24. Two Ups
    // reach 0 and stay there, and End goes to 15, the last box of the row. Five Downs pass 16, 24
    // and 32 to 40, where the fifth has no effect. Right and then Home return to 8.
    struct Row {
        std::vector<Qt::Key> keys;
        int chosen;
    };
    // From red, the first box of the second row.
    const Row rows[] = {{{Qt::Key_Right}, 9},
                        {{Qt::Key_Left}, 7},
                        {{Qt::Key_Down, Qt::Key_Down}, 24},
                        {{Qt::Key_Up, Qt::Key_Up}, 0},
                        {{Qt::Key_End}, 15},
                        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 40},
                        {{Qt::Key_Right, Qt::Key_Home}, 8}};
    const auto &basic = qt::ColorDialogWidget::BasicColors();
    for (const Row &r : rows) {
        int chosen = -2;
        ASSERT_TRUE(Run(clRed, [&](QDialog &d) {
            // The focused widget is asked for again for each key, because the previous key moved
            // the focus to another box.
            for (Qt::Key k : r.keys) QTest::keyClick(QApplication::focusWidget(), k);
            chosen = ChosenBox(d, "basic", Basic);
            EXPECT_EQ(QApplication::focusWidget(), ColorBox(d, "basic", chosen)) << "the focus goes with the choice";
            // Return accepts the dialog from the focused box, which is why Run must give true
            // here.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }));
        EXPECT_EQ(chosen, r.chosen);
        EXPECT_EQ(dlg->Color(), RgbToColor(basic[static_cast<std::size_t>(r.chosen)]));
    }

    // Tab: the basic grid, the custom grid, then the buttons; the grids' other boxes are
    // passed by.
    QStringList order;
    EXPECT_FALSE(Run(clRed, [&](QDialog &d) {
        // Presses a key and notes where the focus went, by object name, so the whole walk can be
        // compared as one list.
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
            order << QApplication::focusWidget()->objectName();
        };
        order << QApplication::focusWidget()->objectName();
        // Five Tabs go once round: custom grid, define, ok, cancel, and back to the chosen basic
        // box. The sixth goes on to the custom grid for the arrow key.
        for (int i = 0; i < 5; ++i) key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        // In the custom grid the arrows choose a custom box; the basic grid lets its box go,
        // and Tab comes back to it on its first box.
        key(Qt::Key_Right);
        order << QString::number(ChosenBox(d, "custom", Custom)) << QString::number(ChosenBox(d, "basic", Basic));
        key(Qt::Key_Tab, Qt::ShiftModifier);
    }));
    // The first name is the focus on opening. "1" and "-1" are the chosen custom and basic boxes
    // after Right. The closing "basic0" shows that Shift+Tab enters a grid without a choice at its
    // first box, not at the box chosen earlier.
    EXPECT_EQ(order, QStringList({"basic8", "custom0", "define", "ok", "cancel", "basic8", "custom0", "custom1", "1", "-1",
                                  "basic0"}));
}

TEST_F(ColorDialog, DefineCustomColorsWidensItWithTheSpectrumAndTheFields) {
    int narrow = 0, wide = 0;
    QStringList shown;
    QRgb customAfterAdd = 0;
    ASSERT_TRUE(Run(clRed, [&](QDialog &d) {
        // Measured before the button is pressed, to compare with the width after it.
        narrow = d.width();
        EXPECT_FALSE(d.findChild<QWidget *>(QStringLiteral("spectrum"))->isVisible());
        Press(d, "define");
        zeltest::Settle();
        wide = d.width();
        EXPECT_FALSE(zeltest::ColorButton(d, "define")->isEnabled());
        for (const char *name : {"spectrum", "luminance", "sample", "hue", "sat", "lum", "red", "green", "blue", "add"})
            EXPECT_TRUE(d.findChild<QWidget *>(QString::fromLatin1(name))->isVisible()) << name;
        // Takes the six fields as they stand for red before anything is typed; the three computed
        // ones are added after the typing.
        for (const char *name : {"hue", "sat", "lum", "red", "green", "blue"}) shown << ColorField(d, name)->text();
        // Red, green and blue typed in; hue, saturation and luminance follow.
        Type(ColorField(d, "red"), 0);
        Type(ColorField(d, "green"), 100);
        Type(ColorField(d, "blue"), 200);
        for (const char *name : {"hue", "sat", "lum"}) shown << ColorField(d, name)->text();
        Press(d, "add");
        // Read while the dialog is still open, before OK closes it.
        customAfterAdd = qobject_cast<qt::ColorDialogWidget *>(&d)->CustomColor(0);
        Press(d, "ok");
    }));
    EXPECT_GT(wide, narrow + 150);
    // The first six are pure red. For 0, 100, 200 the hue is 210 degrees of 360, which is 140 of
    // 240. The luminance is the mean of the largest and smallest part, 100 of 255, which is 94 of
    // 240. With the smallest part at zero the saturation is full.
    EXPECT_EQ(shown, QStringList({"0", "240", "120", "255", "0", "0", "140", "240", "94"}));
    // The same colour in both byte orders: blue 200 is C8 and green 100 is 64, so TColor has
    // C86400 where QRgb has 0064C8.
    EXPECT_EQ(dlg->Color(), TColor(0xC86400));
    EXPECT_EQ(customAfterAdd, QRgb(0x0064C8)) << "added into the first custom box";

    // It opens narrow again, on the custom box that holds the colour; hue, saturation and
    // luminance typed in give the colour they name.
    int custom = -2, basic = -2;
    // A second run of the same component: the custom box filled in the first run must still hold
    // its colour for the dialog to open on it.
    ASSERT_TRUE(Run(TColor(0xC86400), [&](QDialog &d) {
        custom = ChosenBox(d, "custom", Custom);
        basic = ChosenBox(d, "basic", Basic);
        EXPECT_FALSE(ColorField(d, "hue")->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), ColorBox(d, "custom", 0));
        // The mnemonics lead to the grids' chosen (or first) boxes and press the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        // No basic box is chosen at this point, so the mnemonic leads to the grid's first box.
        EXPECT_EQ(QApplication::focusWidget(), ColorBox(d, "basic", 0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), ColorBox(d, "custom", 0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        // Waits up to two seconds, since a button pressed by its mnemonic gives its click a moment
        // later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ColorField(d, "hue")->isVisible(); }, 2000))
            << "widened by the button's mnemonic";
        // Hue 80 of 240 is a third of the circle, green. At full saturation, luminance 60 of 240
        // gives green twice a quarter of 255, which rounds to 128, with no red or blue.
        Type(ColorField(d, "hue"), 80);
        Type(ColorField(d, "sat"), 240);
        Type(ColorField(d, "lum"), 60);
        // Assigned, not added to, so the values of the first run are gone from the list.
        shown = {ColorField(d, "red")->text(), ColorField(d, "green")->text(), ColorField(d, "blue")->text()};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    EXPECT_EQ(custom, 0);
    EXPECT_EQ(basic, -1);
    EXPECT_EQ(shown, QStringList({"0", "128", "0"}));
    EXPECT_EQ(dlg->Color(), TColor(0x008000));
}

TEST_F(ColorDialog, TheSpectrumAndTheLuminanceBarPickWhereTheyAreClicked) {
    QStringList shown;
    // Grey is 128 in each part and has luminance 120, the value at which a fully saturated hue is
    // at its purest; the first click therefore gives plain red.
    ASSERT_TRUE(Run(clGray, [&](QDialog &d) {
        Press(d, "define");
        zeltest::Settle();
        auto *spectrum = d.findChild<QWidget *>(QStringLiteral("spectrum"));
        auto *bar = d.findChild<QWidget *>(QStringLiteral("luminance"));
        // The top left corner inside the edge: hue 0, full saturation, at the grey's luminance.
        QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(2, 2));
        shown << ColorField(d, "hue")->text() << ColorField(d, "sat")->text() << ColorField(d, "lum")->text()
              << ColorField(d, "red")->text() << ColorField(d, "green")->text() << ColorField(d, "blue")->text();
        // The bar's top: white; a step down; the spectrum a step right; the bar's bottom: black.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 2));
        shown << ColorField(d, "lum")->text() << ColorField(d, "red")->text() << ColorField(d, "green")->text();
        // One key step is one unit of luminance, from 240 to 239. The Right key on the spectrum
        // likewise moves the hue from 0 to 1.
        QTest::keyClick(bar, Qt::Key_Down);
        shown << ColorField(d, "lum")->text();
        QTest::keyClick(spectrum, Qt::Key_Right);
        shown << ColorField(d, "hue")->text();
        // Three pixels up from the height is the last row inside the two-pixel edge, matching the
        // 2 used at the top.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, bar->height() - 3));
        shown << ColorField(d, "lum")->text() << ColorField(d, "red")->text();
        Press(d, "ok");
    }));
    EXPECT_EQ(shown, QStringList({"0", "240", "120", "255", "0", "0", "240", "255", "255", "239", "1", "0", "0"}));
    // At luminance 0 the colour is black whatever hue and saturation the fields still hold.
    EXPECT_EQ(dlg->Color(), clBlack);
}

TEST_F(ColorDialog, BoxesAreRadioButtonsNamedByTheirColourInTheButtonFaceLook) {
    ASSERT_FALSE(Run(clRed, [&](QDialog &d) {
        QAccessibleInterface *red = QAccessible::queryAccessibleInterface(ColorBox(d, "basic", 8));
        // A failed assertion here leaves just this lambda; Run then finds the dialog still open
        // and cancels it, so the test does not hang.
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->role(), QAccessible::RadioButton);
        EXPECT_EQ(red->text(QAccessible::Name), QStringLiteral("Red 255, green 0, blue 0"));
        EXPECT_TRUE(red->state().checked);
        // The description counts from one, so box 8 is the ninth.
        EXPECT_EQ(red->text(QAccessible::Description), QStringLiteral("Basic color 9 of 48"));
        QAccessibleInterface *other = QAccessible::queryAccessibleInterface(ColorBox(d, "custom", 3));
        // Custom box 3 has had no colour added to it here, and such a box counts as white.
        EXPECT_EQ(other->text(QAccessible::Name), QStringLiteral("Red 255, green 255, blue 255"));
        EXPECT_FALSE(other->state().checked);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(d.findChild<QWidget *>(QStringLiteral("basic")))
                      ->text(QAccessible::Name),
                  QStringLiteral("Basic colors"));
        for (const char *name : {"hue", "sat", "lum", "red", "green", "blue", "spectrum", "luminance"})
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(d.findChild<QWidget *>(QString::fromLatin1(name)))
                             ->text(QAccessible::Name)
                             .isEmpty())
                << name;
        EXPECT_EQ(d.palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
        for (auto *b : d.findChildren<QPushButton *>()) EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
        // Each box shows its colour inside its sunken edge.
        const QImage shot = ColorBox(d, "basic", 28)->grab().toImage();
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 0, 255));
    }));
}

TEST(ColorArithmetic, HueSaturationAndLuminanceOnTheScaleOf240) {
    // The three numbers stand in the order hue, luminance, saturation, not in the order of the
    // dialog's fields. Greys have no hue of their own and are given 160 with saturation 0. For
    // 0x408080 the parts are 64 and 128: luminance 192 of 510 is 90, saturation 64 of 192 is 80,
    // and the hue, 180 degrees, is 120.
    struct Row {
        QRgb rgb;
        qt::Hls hls;
    };
    const Row rows[] = {{0xFF0000, {0, 120, 240}},   {0x00FF00, {80, 120, 240}}, {0x0000FF, {160, 120, 240}},
                        {0xFFFFFF, {160, 240, 0}},   {0x000000, {160, 0, 0}},    {0x808080, {160, 120, 0}},
                        {0xC0C0C0, {160, 181, 0}},   {0x008000, {80, 60, 240}},  {0xFF8080, {0, 180, 240}},
                        {0x800040, {220, 60, 240}},  {0x408080, {120, 90, 80}}};
    for (const Row &r : rows) {
        const qt::Hls got = qt::RgbToHls(r.rgb);
        EXPECT_EQ(got.hue, r.hls.hue) << std::hex << r.rgb;
        EXPECT_EQ(got.lum, r.hls.lum) << std::hex << r.rgb;
        EXPECT_EQ(got.sat, r.hls.sat) << std::hex << r.rgb;
    }
    // Every basic colour comes back from its hue, saturation and luminance as near as 240
    // steps allow: within two of each of red, green and blue.
    for (QRgb c : qt::ColorDialogWidget::BasicColors()) {
        const QRgb back = qt::HlsToRgb(qt::RgbToHls(c));
        // One of 240 steps is a little more than one of 255 levels, and three rounded values take
        // part in the way back, so an exact match cannot be asked for.
        EXPECT_LE(std::abs(qRed(back) - qRed(c)), 2) << std::hex << c;
        EXPECT_LE(std::abs(qGreen(back) - qGreen(c)), 2) << std::hex << c;
        EXPECT_LE(std::abs(qBlue(back) - qBlue(c)), 2) << std::hex << c;
    }
}

namespace {

using zeltest::FontChoice;

// Drives a TFontDialog that opens on Arial, italic, aqua, 19 pixels high. These values differ from
// what the tests choose, so a test can tell a taken choice from one left as it was.
class FontDialog : public stdtest::ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        dlg = new TFontDialog(form);
        dlg->Font()->SetColor(clAqua);
        dlg->Font()->SetHeight(-19);
        dlg->Font()->SetName(QStringLiteral("Arial"));
        dlg->Font()->SetStyle(fsItalic);
    }
    // Opens the dialog, runs `look` on it, makes the choices in it and presses OK or Cancel.
    bool Choose(const FontChoice &choice, bool accept = true, const std::function<void(QDialog &)> &look = {}) {
        // Kept in a variable until Execute returns, as the timer must outlive the dialog.
        const auto watch = WhenOpen<QDialog>([&](QDialog &d) {
            if (d.objectName() != QLatin1String("FontDialog")) return d.reject();
            // Comes before the choices are made, so `look` sees the dialog as it opened. It may
            // also change the dialog, and what it sets stands unless `choice` sets it again.
            if (look) look(d);
            zeltest::WorkFontDialog(d, choice, accept);
        });
        return dlg->Execute();
    }
    TFontDialog *dlg = nullptr;
};

// `field` must be the object name of a QLineEdit in the dialog, because the result of the search
// is used directly.
QString Shown(QDialog &d, const char *field) { return d.findChild<QLineEdit *>(QString::fromLatin1(field))->text(); }

} // namespace

TEST_F(FontDialog, AcceptedFontIsTakenWithItsEffectsAndColour) {
    const FontChoice c{.family = QStringLiteral("Liberation Serif"), .points = 12, .style = QStringLiteral("Bold"),
                       .underline = true, .strikeout = true, .color = QStringLiteral("Lime")};
    ASSERT_TRUE(Choose(c));
    EXPECT_EQ(dlg->Font()->Name(), QStringLiteral("Liberation Serif"));
    // 12 * 96 / 72 is 16; the minus sign marks a character height in pixels.
    EXPECT_EQ(dlg->Font()->Height(), -16) << "12 points at 96 pixels per inch";
    // The italic that the fixture set is gone: the chosen style "Bold" replaces the old one, and
    // the two effects are added to it.
    EXPECT_EQ(dlg->Font()->Style(), TFontStyles(fsBold) | fsUnderline | fsStrikeOut);
    EXPECT_EQ(dlg->Font()->Color(), clLime);

    // It opens on what was accepted; taking the effects off again.
    FontChoice off;
    off.underline = false;
    off.strikeout = false;
    off.style = QStringLiteral("Bold Italic");
    off.color = QStringLiteral("Navy");
    QString family, size;
    ASSERT_TRUE(Choose(off, true, [&](QDialog &d) {
        family = Shown(d, "familyEdit");
        size = Shown(d, "sizeEdit");
    }));
    EXPECT_EQ(family, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(size, QStringLiteral("12"));
    EXPECT_EQ(dlg->Font()->Style(), TFontStyles(fsBold) | fsItalic);
    EXPECT_EQ(dlg->Font()->Color(), clNavy);
}

TEST_F(FontDialog, TheSampleShowsTheChoice) {
    FontChoice c;
    c.color = QStringLiteral("Red");
    c.underline = true;
    c.points = 20;
    c.family = QStringLiteral("Liberation Mono");
    QFont sampleFont;
    QColor sampleColour;
    // The outer choice is empty and ends in Cancel. The choices under test are made inside `look`,
    // without a closing button, so that the sample can be read while the dialog is open.
    EXPECT_FALSE(Choose({}, false, [&](QDialog &d) {
        zeltest::WorkFontDialog(d, c, std::nullopt);
        auto *sample = d.findChild<QLabel *>(QStringLiteral("sample"));
        sampleFont = sample->font();
        sampleColour = sample->palette().color(QPalette::WindowText);
    }));
    // QFontInfo tells which family is really drawn, where the QFont would just repeat the name
    // asked for.
    EXPECT_EQ(QFontInfo(sampleFont).family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(sampleFont.pointSize(), 20);
    EXPECT_TRUE(sampleFont.underline());
    EXPECT_TRUE(sampleFont.italic()) << "the style it opened on";
    EXPECT_EQ(sampleColour, QColor(Qt::red));
    EXPECT_EQ(dlg->Font()->Color(), clAqua) << "cancelled";
}

TEST_F(FontDialog, AcceptingWhatItOpenedOnChangesNothing) {
    // The height -18 is the telling one: no whole point size gives it, as 13 points make 17 pixels
    // and 14 make 19. It survives just if an untouched size leaves the height alone instead of
    // being converted back from the points shown.
    for (int height : {-19, -18, -13, -11}) {
        dlg->Font()->SetHeight(height);
        QString family, listed;
        QString style;
        ASSERT_TRUE(Choose({}, true, [&](QDialog &d) {
            family = Shown(d, "familyEdit");
            listed = d.findChild<QListWidget *>(QStringLiteral("family"))->currentItem()->text();
            style = d.findChild<QListWidget *>(QStringLiteral("style"))->currentItem()->text();
        }));
        EXPECT_EQ(family, QStringLiteral("Arial")) << "the name the font was given";
        EXPECT_EQ(listed, QStringLiteral("Arial")) << "chosen in the list under that name";
        EXPECT_EQ(style, QStringLiteral("Italic"));
        EXPECT_EQ(dlg->Font()->Name(), QStringLiteral("Arial")) << "the name stays for the family it stands for";
        EXPECT_EQ(dlg->Font()->Height(), height);
        EXPECT_EQ(dlg->Font()->Style(), TFontStyles(fsItalic));
        EXPECT_EQ(dlg->Font()->Color(), clAqua);
    }
    // A colour that is not among the sixteen stays when it is not changed.
    dlg->Font()->SetColor(clWindowText);
    ASSERT_TRUE(Choose({}));
    EXPECT_EQ(dlg->Font()->Color(), clWindowText);
}

TEST_F(FontDialog, ListsEachFamilyOnceInTheButtonFaceLookWithoutIcons) {
    ASSERT_TRUE(Choose({}, true, [&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("family"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        // A set drops duplicates, so equal sizes mean that each name is there once.
        EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << "no family twice";
        // Qt puts the foundry in brackets after a family that several foundries supply, and such
        // names must not reach the list.
        for (const QString &n : names) EXPECT_FALSE(n.endsWith(QLatin1Char(']'))) << n.toStdString();
        EXPECT_EQ(d.palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
        for (auto *b : d.findChildren<QPushButton *>()) EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
    }));
}

TEST_F(FontDialog, CancellingKeepsTheFont) {
    // Makes changes to the family, size, underline and colour, so that Cancel has something to
    // discard in each of the properties checked below.
    const FontChoice c{.family = QStringLiteral("Liberation Mono"), .points = 30, .style = {}, .underline = true,
                       .strikeout = {}, .color = QStringLiteral("Red")};
    EXPECT_FALSE(Choose(c, false));
    EXPECT_EQ(dlg->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(dlg->Font()->Height(), -19);
    EXPECT_EQ(dlg->Font()->Style(), TFontStyles(fsItalic));
    EXPECT_EQ(dlg->Font()->Color(), clAqua);
}

TEST_F(FontDialog, OkWaitsForASize) {
    // Both start as the opposite of what is expected, so the checks fail if `look` did not run.
    bool okWithoutSize = true, okWithSize = false;
    FontChoice c;
    // The choice is empty, so the 9 typed in `look` is what OK accepts: 9 * 96 / 72 is 12, hence
    // the height of -12.
    ASSERT_TRUE(Choose(c, true, [&](QDialog &d) {
        auto *ok = d.findChild<QPushButton *>(QStringLiteral("ok"));
        zeltest::ReplaceText(d.findChild<QLineEdit *>(QStringLiteral("sizeEdit")), QString());
        okWithoutSize = ok->isEnabled();
        QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("sizeEdit")), QStringLiteral("9"));
        okWithSize = ok->isEnabled();
    }));
    EXPECT_FALSE(okWithoutSize);
    EXPECT_TRUE(okWithSize);
    EXPECT_EQ(dlg->Font()->Height(), -12);
}

TEST_F(FontDialog, SizesOutsideTheLimitsGoToTheNearestLimit) {
    // A limit of 0 means none, so 30 points give 40 pixels in the first row. With a maximum of 10,
    // 30 becomes 10 points, 13 pixels. With a minimum of 14, 8 becomes 14 points, 19 pixels. In
    // the last row 12 lies between the limits and stays, 16 pixels.
    struct Row {
        int minSize, maxSize, chosen, height;
    };
    const Row rows[] = {{0, 0, 30, -40}, {0, 10, 30, -13}, {14, 0, 8, -19}, {8, 20, 12, -16}};
    for (const Row &r : rows) {
        // Both limits are written for each row, zeros too, so that none is left over from the row
        // before.
        dlg->SetMinFontSize(r.minSize);
        dlg->SetMaxFontSize(r.maxSize);
        FontChoice c;
        c.family = QStringLiteral("Liberation Sans");
        c.points = r.chosen;
        ASSERT_TRUE(Choose(c));
        EXPECT_EQ(dlg->Font()->Height(), r.height) << r.minSize << ".." << r.maxSize << " chosen " << r.chosen;
    }
}

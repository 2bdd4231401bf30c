// The font and colour dialogs, driven as a user would: the real dialog opens modally, is set
// and accepted or cancelled from inside its own event loop.
#include "fixture.h"

#include "support/font_dialog.h"
#include "vcl/dialogs.h"

#include <QColorDialog>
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
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer *t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<D *>(w); d && d->isVisible()) {
                t->stop();
                act(*d);
                return;
            }
    });
    timer->start();
    return timer;
}

using Dialogs = stdtest::ShownForm;

} // namespace

TEST_F(Dialogs, ColorDialogOpensOnItsColourAndTakesTheAcceptedOne) {
    TColorDialog dlg(form);
    EXPECT_EQ(dlg.Color(), clBlack);
    dlg.SetColor(clRed);
    QColor opened;
    const auto watch = WhenOpen<QColorDialog>([&](QColorDialog &d) {
        opened = d.currentColor();
        d.setCurrentColor(QColor(10, 20, 30));
        d.accept();
    });
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(opened.rgb(), ColorToRgb(clRed));
    EXPECT_EQ(dlg.Color(), TColor(0x1E140A)) << "red in the low byte";
}

TEST_F(Dialogs, CancellingTheColorDialogKeepsTheColour) {
    TColorDialog dlg(form);
    dlg.SetColor(clAqua);
    const auto watch = WhenOpen<QColorDialog>([](QColorDialog &d) {
        d.setCurrentColor(QColor(1, 2, 3));
        d.reject();
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), clAqua);
}

namespace {

using zeltest::FontChoice;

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
        const auto watch = WhenOpen<QDialog>([&](QDialog &d) {
            if (d.objectName() != QLatin1String("FontDialog")) return d.reject();
            if (look) look(d);
            zeltest::WorkFontDialog(d, choice, accept);
        });
        return dlg->Execute();
    }
    TFontDialog *dlg = nullptr;
};

QString Shown(QDialog &d, const char *field) { return d.findChild<QLineEdit *>(QString::fromLatin1(field))->text(); }

} // namespace

TEST_F(FontDialog, AcceptedFontIsTakenWithItsEffectsAndColour) {
    const FontChoice c{.family = QStringLiteral("Liberation Serif"), .points = 12, .style = QStringLiteral("Bold"),
                       .underline = true, .strikeout = true, .color = QStringLiteral("Lime")};
    ASSERT_TRUE(Choose(c));
    EXPECT_EQ(dlg->Font()->Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(dlg->Font()->Height(), -16) << "12 points at 96 pixels per inch";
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
    EXPECT_FALSE(Choose({}, false, [&](QDialog &d) {
        zeltest::WorkFontDialog(d, c, std::nullopt);
        auto *sample = d.findChild<QLabel *>(QStringLiteral("sample"));
        sampleFont = sample->font();
        sampleColour = sample->palette().color(QPalette::WindowText);
    }));
    EXPECT_EQ(QFontInfo(sampleFont).family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(sampleFont.pointSize(), 20);
    EXPECT_TRUE(sampleFont.underline());
    EXPECT_TRUE(sampleFont.italic()) << "the style it opened on";
    EXPECT_EQ(sampleColour, QColor(Qt::red));
    EXPECT_EQ(dlg->Font()->Color(), clAqua) << "cancelled";
}

TEST_F(FontDialog, AcceptingWhatItOpenedOnChangesNothing) {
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
        EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << "no family twice";
        for (const QString &n : names) EXPECT_FALSE(n.endsWith(QLatin1Char(']'))) << n.toStdString();
        EXPECT_EQ(d.palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
        for (auto *b : d.findChildren<QPushButton *>()) EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
    }));
}

TEST_F(FontDialog, CancellingKeepsTheFont) {
    const FontChoice c{.family = QStringLiteral("Liberation Mono"), .points = 30, .style = {}, .underline = true,
                       .strikeout = {}, .color = QStringLiteral("Red")};
    EXPECT_FALSE(Choose(c, false));
    EXPECT_EQ(dlg->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(dlg->Font()->Height(), -19);
    EXPECT_EQ(dlg->Font()->Style(), TFontStyles(fsItalic));
    EXPECT_EQ(dlg->Font()->Color(), clAqua);
}

TEST_F(FontDialog, OkWaitsForASize) {
    bool okWithoutSize = true, okWithSize = false;
    FontChoice c;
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
    struct Row {
        int minSize, maxSize, chosen, height;
    };
    const Row rows[] = {{0, 0, 30, -40}, {0, 10, 30, -13}, {14, 0, 8, -19}, {8, 20, 12, -16}};
    for (const Row &r : rows) {
        dlg->SetMinFontSize(r.minSize);
        dlg->SetMaxFontSize(r.maxSize);
        FontChoice c;
        c.family = QStringLiteral("Liberation Sans");
        c.points = r.chosen;
        ASSERT_TRUE(Choose(c));
        EXPECT_EQ(dlg->Font()->Height(), r.height) << r.minSize << ".." << r.maxSize << " chosen " << r.chosen;
    }
}

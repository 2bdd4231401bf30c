// The font and colour dialogs, driven as a user would: the real dialog opens modally, is set
// and accepted or cancelled from inside its own event loop.
#include "fixture.h"

#include "vcl/dialogs.h"

#include <QColorDialog>
#include <QFontDialog>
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
    // Opens the dialog, picks `font` in it and accepts.
    bool Choose(const QFont &font) {
        const auto watch = WhenOpen<QFontDialog>([font](QFontDialog &d) {
            d.setCurrentFont(font);
            d.accept();
        });
        return dlg->Execute();
    }
    TFontDialog *dlg = nullptr;
};

} // namespace

TEST_F(FontDialog, AcceptedFontIsTakenAndTheColourKept) {
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPointSize(12);
    serif.setBold(true);
    ASSERT_TRUE(Choose(serif));
    EXPECT_EQ(dlg->Font()->Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(dlg->Font()->Height(), -16) << "12 points at 96 pixels per inch";
    EXPECT_EQ(dlg->Font()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(dlg->Font()->Color(), clAqua);
}

TEST_F(FontDialog, AcceptingWhatItOpenedOnChangesNothing) {
    for (int height : {-19, -18, -13, -11}) {
        dlg->Font()->SetHeight(height);
        QFont opened;
        const auto watch = WhenOpen<QFontDialog>([&](QFontDialog &d) {
            opened = d.currentFont();
            d.accept();
        });
        ASSERT_TRUE(dlg->Execute());
        EXPECT_EQ(opened.family(), QFontInfo(dlg->Font()->QtFont()).family()) << "the family the name stands for";
        EXPECT_TRUE(opened.italic());
        EXPECT_EQ(dlg->Font()->Name(), QStringLiteral("Arial")) << "the name stays for the family it stands for";
        EXPECT_EQ(dlg->Font()->Height(), height);
        EXPECT_EQ(dlg->Font()->Style(), TFontStyles(fsItalic));
        EXPECT_EQ(dlg->Font()->Color(), clAqua);
    }
}

TEST_F(FontDialog, CancellingKeepsTheFont) {
    const auto watch = WhenOpen<QFontDialog>([](QFontDialog &d) {
        d.setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 30));
        d.reject();
    });
    EXPECT_FALSE(dlg->Execute());
    EXPECT_EQ(dlg->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(dlg->Font()->Height(), -19);
    EXPECT_EQ(dlg->Font()->Style(), TFontStyles(fsItalic));
}

TEST_F(FontDialog, SizesOutsideTheLimitsGoToTheNearestLimit) {
    struct Row {
        int minSize, maxSize, chosen, height;
    };
    const Row rows[] = {{0, 0, 30, -40}, {0, 10, 30, -13}, {14, 0, 8, -19}, {8, 20, 12, -16}};
    for (const Row &r : rows) {
        dlg->SetMinFontSize(r.minSize);
        dlg->SetMaxFontSize(r.maxSize);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSize(r.chosen);
        ASSERT_TRUE(Choose(f));
        EXPECT_EQ(dlg->Font()->Height(), r.height) << r.minSize << ".." << r.maxSize << " chosen " << r.chosen;
    }
}

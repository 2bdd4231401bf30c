// Extreme values through the real vertical label on a shown offscreen form: shadow offsets
// and squeezes at the ends of 16 bits, captions of 255 characters and of many grapheme
// clusters (cut to 255), fonts of no size, a negative size and a huge one. Each row paints
// until the label's size settles; the size must follow the sizing rule, measured with the
// label's own font, and stay within 0..32767.
#include "support/peak_memory.h"
#include "Zelverlbl/Zelverlbl.h"

#include "vcl/classes.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/graphics.h"
#include "vcl/system.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>


#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

using namespace Zelverlbl;

namespace {

QString Repeat(const QString &piece, int times) {
    QString s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

int Cap(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 32767)); }

struct LabelRow {
    const char *name;
    std::function<void(TZelVertLabel &)> setup;
    int clusters; // user-perceived characters the caption must hold after the setup
    std::function<void(const TZelVertLabel &)> check; // beyond the size rule; may be nullptr
};

std::ostream &operator<<(std::ostream &os, const LabelRow &r) { return os << r.name; }

void Shadowed(TZelVertLabel &l, std::int16_t offset, TZelShadowDirection side, TZelDirection dir) {
    l.SetCaption(QStringLiteral("Shadow"));
    l.SetZelDirection(dir);
    l.SetZelShadow(true);
    l.SetZelShadowDirection(side);
    l.SetZelShadowOffset(offset);
    l.SetZel3DEffect(efRaised);
}

void Squeezed(TZelVertLabel &l, std::int16_t squeeze, TZelDirection dir) {
    l.SetCaption(QStringLiteral("Squeeze"));
    l.SetZelDirection(dir);
    l.SetZelSqueeze(squeeze);
}

const LabelRow kLabelRows[] = {
    {"ShadowOffsetPlus32767", [](TZelVertLabel &l) { Shadowed(l, 32767, sdRight, drForward); }, 6,
     [](const TZelVertLabel &l) { EXPECT_EQ(l.ZelShadowOffset(), 32767); }},
    {"ShadowOffsetMinus32767Left", [](TZelVertLabel &l) { Shadowed(l, -32767, sdLeft, drBackward); }, 6,
     [](const TZelVertLabel &l) { EXPECT_EQ(l.ZelShadowOffset(), -32767); }},
    {"ShadowOffsetMinus32768LeftStacked", [](TZelVertLabel &l) { Shadowed(l, -32768, sdLeft, drDown); }, 6,
     [](const TZelVertLabel &l) { EXPECT_EQ(l.ZelShadowOffset(), -32768); }},
    {"ShadowOffsetPlus32767Stacked", [](TZelVertLabel &l) { Shadowed(l, 32767, sdRight, drUp); }, 6, nullptr},
    {"SqueezePlus32767Stacked", [](TZelVertLabel &l) { Squeezed(l, 32767, drDown); }, 7,
     [](const TZelVertLabel &l) { EXPECT_EQ(l.ZelSqueeze(), 32767); }},
    {"SqueezeMinus32767Stacked", [](TZelVertLabel &l) { Squeezed(l, -32767, drUp); }, 7,
     [](const TZelVertLabel &l) { EXPECT_EQ(l.ZelSqueeze(), -32767); }},
    {"SqueezeMinus32768Horizontal", [](TZelVertLabel &l) { Squeezed(l, -32768, drForward); }, 7, nullptr},
    {"Caption255Characters", [](TZelVertLabel &l) { l.SetCaption(Repeat(QStringLiteral("W"), 255)); }, 255, nullptr},
    {"Caption400CharactersCutTo255",
     [](TZelVertLabel &l) { l.SetCaption(Repeat(QStringLiteral("ab"), 200)); }, 255,
     [](const TZelVertLabel &l) { EXPECT_EQ(l.Caption(), Repeat(QStringLiteral("ab"), 128).left(255)); }},
    {"Caption300EmojiStackedCutTo255",
     [](TZelVertLabel &l) {
         l.SetZelDirection(drDown);
         l.SetCaption(Repeat(QStringLiteral("\U0001F44D\U0001F3FD"), 300));
     },
     255, [](const TZelVertLabel &l) { EXPECT_EQ(l.Caption(), Repeat(QStringLiteral("\U0001F44D\U0001F3FD"), 255)); }},
    {"Caption300AccentedReversedCutTo255",
     [](TZelVertLabel &l) {
         l.SetZelDirection(drUp);
         l.SetZelShadow(true);
         l.SetCaption(Repeat(QStringLiteral("a\u0301\u0328"), 300));
     },
     255, [](const TZelVertLabel &l) { EXPECT_EQ(l.Caption(), Repeat(QStringLiteral("a\u0301\u0328"), 255)); }},
    {"CaptionOfFamiliesHorizontal",
     [](TZelVertLabel &l) { l.SetCaption(Repeat(QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 270)); },
     255, nullptr},
    {"FontSize0",
     [](TZelVertLabel &l) {
         l.SetCaption(QStringLiteral("Zero"));
         l.Font()->SetSize(0);
     },
     4, [](const TZelVertLabel &l) { EXPECT_EQ(l.Font()->Size(), 0); }},
    {"FontSizeNegativeStacked",
     [](TZelVertLabel &l) {
         l.SetZelDirection(drDown);
         l.SetCaption(QStringLiteral("Neg"));
         l.Font()->SetSize(-20);
     },
     3, [](const TZelVertLabel &l) { EXPECT_EQ(l.Font()->Size(), -20); }},
    {"FontSize1000",
     [](TZelVertLabel &l) {
         l.SetCaption(QStringLiteral("Ab"));
         l.Font()->SetSize(1000);
     },
     2, [](const TZelVertLabel &l) { EXPECT_EQ(l.Font()->Size(), 1000); }},
    {"FontSize1000Stacked",
     [](TZelVertLabel &l) {
         l.SetZelDirection(drUp);
         l.SetCaption(QStringLiteral("Ab"));
         l.Font()->SetSize(1000);
     },
     2, nullptr},
    {"StackedHeightCappedAt32767",
     [](TZelVertLabel &l) {
         l.SetZelDirection(drDown);
         l.Font()->SetSize(200);
         l.SetCaption(Repeat(QStringLiteral("H"), 255));
     },
     255, [](const TZelVertLabel &l) { EXPECT_EQ(l.Height(), 32767); }},
    {"CaptionEmptiedStacked",
     [](TZelVertLabel &l) {
         // Shown with text first, and with the platform label's own sizing off: that one
         // sizes an empty caption to no width, and a label without area is never painted.
         l.SetZelDirection(drDown);
         l.SetCaption(QStringLiteral("Text"));
         for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
         l.SetAutoSize(false);
         l.SetCaption(QString());
     },
     0, nullptr},
};

class LabelExtremes : public ::testing::TestWithParam<LabelRow> {
protected:
    void SetUp() override {
        form = std::make_unique<vcl::TForm>(nullptr);
        form->SetBounds(0, 0, 640, 480);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        label = new TZelVertLabel(form.get());
        label->SetParent(form.get());
        label->SetLeft(4);
        label->SetTop(4);
        label->Font()->SetName(QStringLiteral("Arial"));
        label->Font()->SetHeight(-20);
    }

    // Paints until the label's size stays the same for two rounds; false if it never does.
    bool Settle() {
        int stable = 0, lastW = -1, lastH = -1;
        for (int round = 0; round < 60; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (label->Width() == lastW && label->Height() == lastH && label->PaintCount() > 0) {
                if (++stable >= 2) return true;
            } else {
                stable = 0;
            }
            lastW = label->Width();
            lastH = label->Height();
        }
        return false;
    }

    std::unique_ptr<vcl::TForm> form;
    TZelVertLabel *label = nullptr; // owned by the form
};

TEST_P(LabelExtremes, PaintsAndSizesWithinRange) {
    const LabelRow &row = GetParam();
    row.setup(*label);
    ASSERT_TRUE(Settle()) << "the label's size never settled";
    EXPECT_GT(label->PaintCount(), 0);

    const QString caption = label->Caption();
    EXPECT_EQ(vcl::GraphemeCount(caption), row.clusters);
    EXPECT_LE(vcl::GraphemeCount(caption), vcl::MaxShortString);

    // The size rule, measured with the label's font on a canvas of our own.
    vcl::TCanvas measure;
    measure.Font().Assign(*label->Font());
    const bool stacked = label->ZelDirection() == drUp || label->ZelDirection() == drDown;
    const int wantW = stacked ? Cap(vcl::Trunc13(measure.TextWidth(QStringLiteral("W"))))
                              : Cap(vcl::Trunc13(measure.TextWidth(caption)));
    const int wantH = stacked ? Cap(std::int64_t(vcl::GraphemeCount(caption)) * measure.TextHeight(caption) + 5)
                              : Cap(vcl::Trunc13(measure.TextHeight(caption)));
    EXPECT_EQ(label->Width(), wantW);
    EXPECT_EQ(label->Height(), wantH);
    EXPECT_GE(label->Width(), 0);
    EXPECT_LE(label->Width(), 32767);
    EXPECT_GE(label->Height(), 0);
    EXPECT_LE(label->Height(), 32767);
    EXPECT_EQ(label->Left(), 4) << "sizing keeps the position";
    EXPECT_EQ(label->Top(), 4);

    // What the label shows can be taken, and is no larger than the label.
    if (label->Width() > 0 && label->Height() > 0) {
        const QImage shown = vcl::CaptureControl(*label);
        ASSERT_FALSE(shown.isNull());
        EXPECT_LE(shown.width(), label->Width());
        EXPECT_LE(shown.height(), label->Height());
    }
    if (row.check) row.check(*label);
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelExtremes, ::testing::ValuesIn(kLabelRows),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Labels stored at the largest size a description can give them, on a small shown form:
// reading, showing and painting them costs no more image memory than the form can show. The
// platform label sizes itself to its text when it is read; the vertical label at its first
// paint; an opaque vertical label given a direction fills its area while it is being read.
struct BigLabelRow {
    const char *name;
    const char *className;
    const char *values; // stored after Width and Height
};
void PrintTo(const BigLabelRow &r, std::ostream *os) { *os << r.name; }

class BigLabel : public ::testing::TestWithParam<BigLabelRow> {};

TEST_P(BigLabel, LoadsAndPaintsInLittleMemory) {
    const BigLabelRow row = GetParam();
    static const bool registered = [] {
        vcl::RegisterClass<vcl::TLabel>();
        Zelverlbl::Register();
        return true;
    }();
    (void)registered;
    const QString text = QStringLiteral("object Form1: TForm\n"
                                        "  Width = 400\n"
                                        "  Height = 300\n"
                                        "  object Big: %1\n"
                                        "    Caption = 'Big'\n"
                                        "    Width = 32767\n"
                                        "    Height = 32767\n"
                                        "%2"
                                        "  end\n"
                                        "end\n")
                             .arg(QLatin1String(row.className), QLatin1String(row.values));
    const long before = zeltest::PeakRssMb();
    QElapsedTimer clock;
    clock.start();
    auto form = std::make_unique<vcl::TForm>(nullptr);
    vcl::ReadComponent(text, form.get());
    auto *label = qobject_cast<vcl::TCustomLabel *>(form->FindComponent(QStringLiteral("Big")));
    ASSERT_NE(label, nullptr);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(label->PaintCount(), 0);
    // Whatever was drawn outside a paint lies within what the form shows.
    const vcl::TRect layer = label->LayerRect();
    EXPECT_GE(label->Left() + layer.Left, 0);
    EXPECT_GE(label->Top() + layer.Top, 0);
    EXPECT_LE(label->Left() + layer.Right, form->ClientWidth());
    EXPECT_LE(label->Top() + layer.Bottom, form->ClientHeight());
    EXPECT_LT(zeltest::PeakRssMb() - before, 100) << "an image of the label's stored size was made";
    EXPECT_LT(clock.elapsed(), 10000) << "a generous guard; it takes milliseconds";
}

INSTANTIATE_TEST_SUITE_P(
    Stored, BigLabel,
    ::testing::Values(BigLabelRow{"PlatformLabel", "TLabel", ""},
                      BigLabelRow{"PlatformLabelOpaque", "TLabel", "    Transparent = False\n"},
                      BigLabelRow{"VertLabel", "TZelVertLabel", ""},
                      BigLabelRow{"VertLabelOpaqueStacked", "TZelVertLabel",
                                  "    Transparent = False\n    ZelDirection = drDown\n"},
                      BigLabelRow{"VertLabelOpaqueSqueezed", "TZelVertLabel",
                                  "    Transparent = False\n    Autosize = False\n    ZelSqueeze = 9\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

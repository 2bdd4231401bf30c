// The frames and marks of the standard controls, pixel by pixel, in the 3-D look and the
// flat one: what the real widgets draw, as tables of the system colours. The 3-D check
// mark and the sunken and raised edges are the old graphics interface's own (its frame
// control and edge calls draw the same pixels); the push button is its older frame with
// the two-step bevel.
#include "fixture.h"

#include "vcl/qt/frames3d.h"
#include "vcl/stdctrls.h"

#include <QPainter>

#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

using namespace vcl;
using stdtest::Settle;

namespace {

// The colours by letter: g shadow, # black, s silver (face and 3-D light), W white (the
// highlight and the window), o anything else.
char Letter(QRgb c) {
    switch (c & 0xFFFFFF) {
    case 0x808080: return 'g';
    case 0x000000: return '#';
    case 0xC0C0C0: return 's';
    case 0xFFFFFF: return 'W';
    default: return 'o';
    }
}

std::vector<std::string> Table(QWidget *w, const QRect &part) {
    Settle();
    w->repaint();
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<std::string> rows;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        std::string row;
        for (int x = part.left(); x <= part.right(); ++x) row += img.rect().contains(x, y) ? Letter(img.pixel(x, y)) : '-';
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

// A table written as its rows separated by blanks.
Rows RowsOf(const char *text) {
    Rows rows;
    for (const QString &r : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rows.push_back(r.toStdString());
    return rows;
}

class Frames : public stdtest::ShownForm {};

} // namespace

TEST_F(Frames, PushButtonHasABlackFrameAndATwoStepBevelThickerWhenDefault) {
    auto *b = Make<TButton>(10, 10, 12, 10);
    const QRect all(0, 0, 12, 10);
    EXPECT_EQ(Table(b->Widget(), all), RowsOf(
                  "s##########s "
                  "#WWWWWWWWWs# "
                  "#WWWWWWWWsg# "
                  "#WWssssssgg# "
                  "#WWssssssgg# "
                  "#WWssssssgg# "
                  "#WWssssssgg# "
                  "#Wsgggggggg# "
                  "#sggggggggg# "
                  "s##########s ")) << "normal";
    b->SetDefault(true);
    EXPECT_EQ(Table(b->Widget(), all), RowsOf(
                  "s##########s "
                  "############ "
                  "##WWWWWWWs## "
                  "##WWWWWWsg## "
                  "##WWssssgg## "
                  "##WWssssgg## "
                  "##Wsgggggg## "
                  "##sggggggg## "
                  "############ "
                  "s##########s ")) << "default";
    b->SetDefault(false);
    ASSERT_TRUE(stdtest::Focus(b->Widget()));
    EXPECT_EQ(Table(b->Widget(), all), RowsOf(
                  "s##########s "
                  "############ "
                  "##WWWWWWWs## "
                  "##WWWWWWsg## "
                  "##WWssssgg## "
                  "##WWssssgg## "
                  "##Wsgggggg## "
                  "##sggggggg## "
                  "############ "
                  "s##########s ")) << "focused";
    static_cast<QPushButton *>(b->Widget())->setDown(true);
    EXPECT_EQ(Table(b->Widget(), all), RowsOf(
                  "s##########s "
                  "#gggggggggg# "
                  "#gsssssssss# "
                  "#gsssssssss# "
                  "#gsssssssss# "
                  "#gsssssssss# "
                  "#gsssssssss# "
                  "#gsssssssss# "
                  "#gsssssssss# "
                  "s##########s ")) << "pressed";
}

TEST_F(Frames, FieldsHaveATwoPixelSunkenEdgeOrOneBlackLine) {
    auto *memo = Make<TMemo>(10, 10, 10, 8);
    const QRect all(0, 0, 10, 8);
    EXPECT_EQ(Table(memo->Widget(), all), RowsOf(
                  "gggggggggW "
                  "g#######sW "
                  "g#WWWWWWsW "
                  "g#WWWWWWsW "
                  "g#WWWWWWsW "
                  "g#WWWWWWsW "
                  "gssssssssW "
                  "WWWWWWWWWW ")) << "3-D";
    memo->SetCtl3D(false);
    EXPECT_EQ(Table(memo->Widget(), all), RowsOf(
                  "########## "
                  "#WWWWWWWW# "
                  "#WWWWWWWW# "
                  "#WWWWWWWW# "
                  "#WWWWWWWW# "
                  "#WWWWWWWW# "
                  "#WWWWWWWW# "
                  "########## ")) << "flat";
}

TEST_F(Frames, CheckMarks) {
    auto *box = Make<TCheckBox>(10, 10, 13, 13);
    const QRect mark(0, 0, 13, 13);
    EXPECT_EQ(Table(box->Widget(), mark), RowsOf(
                  "ggggggggggggW "
                  "g##########sW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWWWWsW "
                  "gsssssssssssW "
                  "WWWWWWWWWWWWW ")) << "3-D";
    box->SetChecked(true);
    EXPECT_EQ(Table(box->Widget(), mark), RowsOf(
                  "ggggggggggggW "
                  "g##########sW "
                  "g#WWWWWWWWWsW "
                  "g#WWWWWWW#WsW "
                  "g#WWWWWW##WsW "
                  "g#WWWWW###WsW "
                  "g#W#WW###WWsW "
                  "g#W#####WWWsW "
                  "g#W####WWWWsW "
                  "g#WW##WWWWWsW "
                  "g#WWWWWWWWWsW "
                  "gsssssssssssW "
                  "WWWWWWWWWWWWW ")) << "3-D checked";
    box->SetCtl3D(false);
    EXPECT_EQ(Table(box->Widget(), mark), RowsOf(
                  "############# "
                  "#WWWWWWWWWWW# "
                  "#W#WWWWWW#WW# "
                  "#WW#WWWW#WWW# "
                  "#WWW#WW#WWWW# "
                  "#WWWW##WWWWW# "
                  "#WWWW##WWWWW# "
                  "#WWW#WW#WWWW# "
                  "#WW#WWWW#WWW# "
                  "#W#WWWWWW#WW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "############# ")) << "flat checked";
    box->SetChecked(false);
    EXPECT_EQ(Table(box->Widget(), mark), RowsOf(
                  "############# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "#WWWWWWWWWWW# "
                  "############# ")) << "flat";
}

TEST_F(Frames, RadioMarks) {
    auto *group = Make<TRadioGroup>(10, 10, 100, 60);
    group->Items()->Add(QStringLiteral("A"));
    Settle();
    QRadioButton *b = group->Button(0);
    const QRect mark(0, (b->height() - 12) / 2, 12, 12);
    EXPECT_EQ(Table(b, mark), RowsOf(
                  "ssssggggssss "
                  "ssgg####ggss "
                  "sg##WWWW#sWs "
                  "sg#WWWWWWsWs "
                  "g#WWWWWWWWsW "
                  "g#WWWWWWWWsW "
                  "g#WWWWWWWWsW "
                  "g#WWWWWWWWsW "
                  "sg#WWWWWWsWs "
                  "sgssWWWWssWs "
                  "ssWWssssWWss "
                  "ssssWWWWssss ")) << "3-D";
    group->SetItemIndex(0);
    EXPECT_EQ(Table(b, mark), RowsOf(
                  "ssssggggssss "
                  "ssgg####ggss "
                  "sg##WWWW#sWs "
                  "sg#WWWWWWsWs "
                  "g#WWW##WWWsW "
                  "g#WW####WWsW "
                  "g#WW####WWsW "
                  "g#WWW##WWWsW "
                  "sg#WWWWWWsWs "
                  "sgssWWWWssWs "
                  "ssWWssssWWss "
                  "ssssWWWWssss ")) << "3-D checked";
    group->SetCtl3D(false);
    EXPECT_EQ(Table(b, mark), RowsOf(
                  "sss######sss "
                  "ss#WWWWWW#ss "
                  "s#WWWWWWWW#s "
                  "#WWWWWWWWWW# "
                  "#WWWWWWWWWW# "
                  "#WWW####WWW# "
                  "#WWW####WWW# "
                  "#WWW####WWW# "
                  "#WWWWWWWWWW# "
                  "s#WWWWWWWW#s "
                  "ss#WWWWWW#ss "
                  "sss######sss ")) << "flat checked";
    group->SetItemIndex(-1);
    EXPECT_EQ(Table(b, mark), RowsOf(
                  "sss######sss "
                  "ss#WWWWWW#ss "
                  "s#WWWWWWWW#s "
                  "#WWWWWWWWWW# "
                  "#WWWWWWWWWW# "
                  "#WWWWWWWWWW# "
                  "#WWWWWWWWWW# "
                  "#WWWWWWWWWW# "
                  "#WWWWWWWWWW# "
                  "s#WWWWWWWW#s "
                  "ss#WWWWWW#ss "
                  "sss######sss ")) << "flat";
}

// The dotted focus rectangle inverts every other pixel of its outline, counted from its
// top-right corner: on button face a dot is the face's inverse (o here). These are the old
// interface's own focus rectangles, pixel for pixel.
struct FocusCase {
    QSize canvas;
    QRect rect;
    Rows rows;
};

TEST(FocusRectangle, DotsCountFromTheTopRightCorner) {
    const FocusCase cases[] = {
        {QSize(10, 6), QRect(0, 0, 10, 6), {"sososososo", "osssssssss", "ssssssssso", "osssssssss", "ssssssssso", "ososososos"}},
        {QSize(14, 10), QRect(1, 1, 11, 7), {"ssssssssssssss", "sososososososs", "ssssssssssssss", "sosssssssssoss", "ssssssssssssss", "sosssssssssoss", "ssssssssssssss", "sososososososs", "ssssssssssssss", "ssssssssssssss"}},
        {QSize(14, 10), QRect(2, 1, 7, 8), {"ssssssssssssss", "ssososososssss", "ssssssssssssss", "ssosssssosssss", "ssssssssssssss", "ssosssssosssss", "ssssssssssssss", "ssosssssosssss", "sssososossssss", "ssssssssssssss"}},
        {QSize(14, 10), QRect(0, 0, 7, 7), {"ososososssssss", "ssssssssssssss", "osssssosssssss", "ssssssssssssss", "osssssosssssss", "ssssssssssssss", "ososososssssss", "ssssssssssssss", "ssssssssssssss", "ssssssssssssss"}},
    };
    for (const FocusCase &c : cases) {
        QImage img(c.canvas, QImage::Format_RGB32);
        img.fill(qRgb(0xC0, 0xC0, 0xC0));
        {
            QPainter p(&img);
            vcl::qt::FocusRect(&p, c.rect);
        }
        Rows got;
        for (int y = 0; y < img.height(); ++y) {
            std::string row;
            for (int x = 0; x < img.width(); ++x)
                row += (img.pixel(x, y) & 0xFFFFFF) == 0x3F3F3F ? 'o' : Letter(img.pixel(x, y));
            got.push_back(row);
        }
        EXPECT_EQ(got, c.rows) << c.rect.x() << ", " << c.rect.y() << ", " << c.rect.width() << " x " << c.rect.height();
    }
}

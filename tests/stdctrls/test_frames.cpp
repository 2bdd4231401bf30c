// The frames and marks of the standard controls, pixel by pixel, in the 3-D look and the
// flat one: what the real widgets draw, as tables of the system colours. The 3-D check
// mark and the sunken and raised edges are the old graphics interface's own (its frame
// control and edge calls draw the same pixels); the push button is its older frame with
// the two-step bevel.
#include "fixture.h"

#include "vcl/qt/frames3d.h"
#include "vcl/qt/style.h"
#include "vcl/stdctrls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <string>
#include <vector>

using namespace vcl;
using stdtest::Settle;

namespace {

// The colours by letter: g shadow, # black, s silver (face and 3-D light), W white (the
// highlight and the window), o anything else.
char Letter(QRgb c) {
    // A QRgb carries alpha in its top byte; masking it off lets the cases be plain RGB values
    // whatever alpha the image holds.
    switch (c & 0xFFFFFF) {
    case 0x808080: return 'g';
    case 0x000000: return '#';
    case 0xC0C0C0: return 's';
    case 0xFFFFFF: return 'W';
    default: return 'o';
    }
}

// Renders the widget off screen and turns the part into one string per row. The settling and the
// repaint come before the grab, so a state set just before the call, such as a default button or a
// checked box, is in the picture.
std::vector<std::string> Table(QWidget *w, const QRect &part) {
    Settle();
    w->repaint();
    // RGB32 gives one known pixel layout whatever format the grabbed pixmap had.
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<std::string> rows;
    // QRect's bottom and right are the last row and column inside, so the loops include them: a
    // part of (0, 0, 12, 10) gives ten strings of twelve letters.
    for (int y = part.top(); y <= part.bottom(); ++y) {
        std::string row;
        // A part that reaches past the widget yields '-' there, so a widget of the wrong size
        // shows as a readable difference in the table instead of a pixel read outside the image.
        for (int x = part.left(); x <= part.right(); ++x) row += img.rect().contains(x, y) ? Letter(img.pixel(x, y)) : '-';
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

// A table written as its rows separated by blanks.
Rows RowsOf(const char *text) {
    // The rows in the literals end in a blank so that adjacent string pieces stay apart; skipping
    // empty parts keeps the last blank from adding an empty row that would make the comparison
    // fail.
    Rows rows;
    for (const QString &r : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rows.push_back(r.toStdString());
    return rows;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class Frames : public stdtest::ShownForm {};

} // namespace

// One button goes through its states in turn, each check starting from what the one before left.
// The default and the focused tables are the same picture: a second black line inside the first,
// with the bevel moved in by one pixel.
TEST_F(Frames, PushButtonHasABlackFrameAndATwoStepBevelThickerWhenDefault) {
    // At 12 by 10 the whole button fits in one table, so every corner and both steps of the bevel
    // are compared.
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
    // The default state is taken off first, so the second black line in the next table can come
    // from the focus alone.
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
    // setDown changes the look without any mouse event. The focus set above has not been taken
    // away, so this table also holds that a pressed button has one black line and a single shadow
    // line, not the thick frame of the focused one.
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

// Of the 10 by 8 pixels, the sunken edge takes two on each side and leaves a white field of 6 by
// 4; the flat line takes one and leaves 8 by 6.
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
    // The same memo is switched while shown, so the change of the setting itself has to redraw the
    // frame.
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

// The box is exactly as large as its mark, so the table covers the widget from corner to corner.
// The calls go round unchecked, checked, flat checked, flat, changing one setting at a time, so a
// wrong table points to the last change.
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
    // Going flat changes the mark as well as the edge: the tick becomes a cross of 8 by 8 pixels.
    // In the 11 by 11 field it stands one pixel from the top and left but two from the bottom and
    // right, so it is not centred.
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

// A radio group makes its own buttons, one for each item, so the test adds an item and reads the
// QRadioButton behind it. The silver corners in the tables are the face showing around the round
// mark.
TEST_F(Frames, RadioMarks) {
    auto *group = Make<TRadioGroup>(10, 10, 100, 60);
    group->Items()->Add(QStringLiteral("A"));
    // The button's height is read once, just below, and the rectangle made from it serves all four
    // tables, so pending work has to be done before.
    Settle();
    QRadioButton *b = group->Button(0);
    // The mark is 12 pixels square at the left edge, centred by height with the remainder dropped:
    // a button 17 high would have it from row (17 - 12) / 2 = 2.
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
    // Choosing the item in the group is what checks its button. The 3-D dot is four pixels across
    // with its corners cut off, on rows 4 to 7.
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
    // The flat dot is a plain block, four pixels wide and three high, on rows 5 to 7 of the
    // twelve.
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
    // An index of -1 means no item is chosen, which clears the one button there is.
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
    // The rows describe the whole canvas, not just the rectangle, so a dot drawn outside the
    // rectangle fails the comparison too.
    QSize canvas;
    QRect rect;
    Rows rows;
};

// By these tables a pixel of the outline at (x, y) is a dot when (right - x) + (y - top) is even.
// For the rectangle (1, 1, 11, 7) the right column is 11, so the top row has its dots at x = 11,
// 9, 7, 5, 3 and 1.
TEST(FocusRectangle, DotsCountFromTheTopRightCorner) {
    // The sizes mix even and odd sides: 10 by 6, 11 by 7, 7 by 8 and 7 by 7. With both sides odd
    // every corner holds a dot; with an even side some corners stay plain, which shows from which
    // corner the dots are counted.
    const FocusCase cases[] = {
        {QSize(10, 6), QRect(0, 0, 10, 6), {"sososososo", "osssssssss", "ssssssssso", "osssssssss", "ssssssssso", "ososososos"}},
        {QSize(14, 10), QRect(1, 1, 11, 7), {"ssssssssssssss", "sososososososs", "ssssssssssssss", "sosssssssssoss", "ssssssssssssss", "sosssssssssoss", "ssssssssssssss", "sososososososs", "ssssssssssssss", "ssssssssssssss"}},
        {QSize(14, 10), QRect(2, 1, 7, 8), {"ssssssssssssss", "ssososososssss", "ssssssssssssss", "ssosssssosssss", "ssssssssssssss", "ssosssssosssss", "ssssssssssssss", "ssosssssosssss", "sssososossssss", "ssssssssssssss"}},
        {QSize(14, 10), QRect(0, 0, 7, 7), {"ososososssssss", "ssssssssssssss", "osssssosssssss", "ssssssssssssss", "osssssosssssss", "ssssssssssssss", "ososososssssss", "ssssssssssssss", "ssssssssssssss", "ssssssssssssss"}},
    };
    for (const FocusCase &c : cases) {
        QImage img(c.canvas, QImage::Format_RGB32);
        // The canvas is filled with the silver of the button face, as the inverse of a dot depends
        // on what lies under it.
        img.fill(qRgb(0xC0, 0xC0, 0xC0));
        {
            // The inner braces end the painter, and with it the drawing, before the pixels are
            // read back.
            QPainter p(&img);
            vcl::qt::FocusRect(&p, c.rect);
        }
        Rows got;
        for (int y = 0; y < img.height(); ++y) {
            std::string row;
            // Inverting each channel of the silver gives 0xFF - 0xC0 = 0x3F, so a dot is 3F3F3F.
            for (int x = 0; x < img.width(); ++x)
                row += (img.pixel(x, y) & 0xFFFFFF) == 0x3F3F3F ? 'o' : Letter(img.pixel(x, y));
            got.push_back(row);
        }
        EXPECT_EQ(got, c.rows) << c.rect.x() << ", " << c.rect.y() << ", " << c.rect.width() << " x " << c.rect.height();
    }
}

namespace {

// A scroll bar of the platform's look on the form, `length` long.
QScrollBar *MakeBar(QWidget *parent, Qt::Orientation o, int length, int maximum, int page) {
    // The parent owns the bar, so the tests don't delete it. The share of the track that the thumb
    // takes is page / (maximum + page), and a maximum of 0 leaves nothing to scroll.
    auto *bar = new QScrollBar(o, parent);
    vcl::qt::UseClassicStyle(bar);
    bar->setRange(0, maximum);
    bar->setPageStep(page);
    bar->setGeometry(o == Qt::Vertical ? QRect(10, 10, 16, length) : QRect(10, 10, length, 16));
    // Qt keeps a child hidden when it is added to a parent already on screen, so the bar has to be
    // shown by itself.
    bar->show();
    return bar;
}

// A row of the track: white and silver by turns, white where x + y is even counted from the
// bar's corner.
std::string TrackRow(int y, int width, char light = 'W', char face = 's') {
    // Row 16 starts with white because 0 + 16 is even, row 45 with silver. The caller passes y in
    // the bar's own coordinates, not counted from the piece of track it looks at.
    std::string row;
    for (int x = 0; x < width; ++x) row += (x + y) % 2 == 0 ? light : face;
    return row;
}

// The arrow buttons of the old interface's scroll bar, 16 pixels square, as its frame control
// call draws them (observed on a faithful implementation of it, with the classic colours).
const char *const kUpButton = "sssssssssssssss# sWWWWWWWWWWWWWg# sWssssssssssssg# sWssssssssssssg# sWssssssssssssg# "
                              "sWsssss#ssssssg# sWssss###sssssg# sWsss#####ssssg# sWss#######sssg# sWssssssssssssg# "
                              "sWssssssssssssg# sWssssssssssssg# sWssssssssssssg# sWssssssssssssg# sgggggggggggggg# "
                              "################";
// The down arrow is not the up arrow turned over in place: it covers rows 6 to 9 where the up
// arrow covers 5 to 8, both on columns 4 to 10.
const char *const kDownButton = "sssssssssssssss# sWWWWWWWWWWWWWg# sWssssssssssssg# sWssssssssssssg# sWssssssssssssg# "
                                "sWssssssssssssg# sWss#######sssg# sWsss#####ssssg# sWssss###sssssg# sWsssss#ssssssg# "
                                "sWssssssssssssg# sWssssssssssssg# sWssssssssssssg# sWssssssssssssg# sgggggggggggggg# "
                                "################";
// The right arrow has its long side at column 6 and its tip at column 9, over rows 4 to 10.
const char *const kRightButton = "sssssssssssssss# sWWWWWWWWWWWWWg# sWssssssssssssg# sWssssssssssssg# sWssss#sssssssg# "
                                 "sWssss##ssssssg# sWssss###sssssg# sWssss####ssssg# sWssss###sssssg# sWssss##ssssssg# "
                                 "sWssss#sssssssg# sWssssssssssssg# sWssssssssssssg# sWssssssssssssg# sgggggggggggggg# "
                                 "################";
// Pressed, the flat look the old scroll bar shows: one shadow line, the arrow a pixel down
// and right.
const char *const kUpPressed = "gggggggggggggggg gssssssssssssssg gssssssssssssssg gssssssssssssssg gssssssssssssssg "
                               "gssssssssssssssg gsssssss#ssssssg gssssss###sssssg gsssss#####ssssg gssss#######sssg "
                               "gssssssssssssssg gssssssssssssssg gssssssssssssssg gssssssssssssssg gssssssssssssssg "
                               "gggggggggggggggg";

} // namespace

TEST_F(Frames, ScrollBarsHaveRaisedArrowButtonsACheckeredTrackAndARaisedThumb) {
    // 120 long: two 16-pixel buttons and an 88-pixel track; a page of 30 in a range of 60
    // is a third of the whole, so the thumb is 88 * 30 / 90 = 29 long.
    QScrollBar *bar = MakeBar(form->Widget(), Qt::Vertical, 120, 60, 30);
    // From here the bar's rows are fixed: the up button on 0 to 15, the track on 16 to 103 and the
    // down button on 104 to 119.
    Settle();
    EXPECT_EQ(Table(bar, QRect(0, 0, 16, 16)), RowsOf(kUpButton));
    EXPECT_EQ(Table(bar, QRect(0, 104, 16, 16)), RowsOf(kDownButton));
    // Checks the 29 rows of a thumb expected to start at the given row: two rows of raised edge at
    // the top, two at the bottom (27 and 28), and plain face between them. A thumb one pixel
    // longer or shorter has its bottom edge on another row and fails.
    const auto thumbAt = [&](int top) {
        const Rows rows = Table(bar, QRect(0, top, 16, 29));
        EXPECT_EQ(rows.front(), "sssssssssssssss#") << top;
        EXPECT_EQ(rows[1], "sWWWWWWWWWWWWWg#") << top;
        for (std::size_t i = 2; i + 2 < rows.size(); ++i) EXPECT_EQ(rows[i], "sWssssssssssssg#") << top << " + " << i;
        EXPECT_EQ(rows[27], "sgggggggggggggg#") << top;
        EXPECT_EQ(rows.back(), "################") << top;
    };
    // Both ends are included. Each row is compared with the pattern for its place in the bar, so
    // the checkering has to stay fixed while the thumb moves over it.
    const auto trackFrom = [&](int top, int bottom) {
        const Rows rows = Table(bar, QRect(0, top, 16, bottom - top + 1));
        for (int y = top; y <= bottom; ++y)
            EXPECT_EQ(rows[static_cast<std::size_t>(y - top)], TrackRow(y, 16)) << "track row " << y;
    };
    // At value 0 the thumb takes rows 16 to 44, which leaves 45 to 103 as track.
    thumbAt(16);
    trackFrom(45, 103);
    bar->setValue(60); // the far end: the thumb on the down button
    // At the maximum the thumb ends at row 103, just above the down button, so it starts at 104 -
    // 29 = 75.
    thumbAt(75);
    trackFrom(16, 74);

    // Pressed: the arrow button goes flat, a pressed stretch of track shows inverted.
    bar->setValue(0);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Table(bar, QRect(0, 0, 16, 16)), RowsOf(kUpPressed));
    // The release has to bring the raised button back; it also frees the mouse for the press on
    // the track.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Table(bar, QRect(0, 0, 16, 16)), RowsOf(kUpButton));
    // Row 100 is track below the thumb. Even when the press moves the value on by a page of 30,
    // the thumb only goes to about row 45, so the pixels read below are still track.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 100));
    // The picture is taken while the button is held, as the inverted stretch belongs to the press.
    const QImage pressed = bar->grab().toImage();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 100));
    // At (8, 100) the sum is even, so the track is white there and its inverse black; one pixel to
    // the right it is silver, with the inverse 3F3F3F.
    EXPECT_EQ(pressed.pixel(8, 100) & 0xFFFFFF, 0x000000u) << "white inverted";
    EXPECT_EQ(pressed.pixel(9, 100) & 0xFFFFFF, 0x3F3F3Fu) << "silver inverted";

    // Across: the right button at the far end.
    QScrollBar *across = MakeBar(form->Widget(), Qt::Horizontal, 100, 10, 5);
    Settle();
    // The bar is 100 long, so its last 16 columns start at 84.
    EXPECT_EQ(Table(across, QRect(84, 0, 16, 16)), RowsOf(kRightButton));
}

// With a maximum of 0 the bar has one position. The expected button is worked out from the normal
// one instead of being written as another table.
TEST_F(Frames, AScrollBarWithNothingToScrollHasGreyArrowsAndNoThumb) {
    QScrollBar *bar = MakeBar(form->Widget(), Qt::Vertical, 80, 0, 10);
    Settle();
    const Rows up = Table(bar, QRect(0, 0, 16, 16)), normal = RowsOf(kUpButton);
    for (std::size_t y = 0; y < 16; ++y)
        for (std::size_t x = 0; x < 16; ++x) {
            // The button's right column and bottom row are black too, but they belong to its edge;
            // leaving out x = 15 and y = 15 keeps them from being taken for arrow pixels.
            const bool arrow = normal[y][x] == '#' && x < 15 && y < 15;
            // The highlight is the arrow's shape moved one pixel down and right, seen where the
            // arrow itself doesn't cover it. The arrow's lowest row, row 8 on columns 4 to 10,
            // thus leaves white on row 9, columns 5 to 11.
            const bool under = !arrow && x > 0 && y > 0 && normal[y - 1][x - 1] == '#' && x < 15 && y < 15;
            const char want = arrow ? 'g' : under ? 'W' : normal[y][x];
            EXPECT_EQ(up[y][x], want) << x << ", " << y;
        }
    // Between the two buttons lie 80 - 32 = 48 rows, 16 to 63, and each has to be bare track,
    // since a thumb would break the pattern.
    const Rows track = Table(bar, QRect(0, 16, 16, 48));
    for (int y = 16; y < 64; ++y) EXPECT_EQ(track[static_cast<std::size_t>(y - 16)], TrackRow(y, 16)) << y;
}

// Here the bars are the ones the memo's editor makes for itself, so the test shows that the look
// reaches them without a call from the test.
TEST_F(Frames, TheMemosScrollBarsDrawInTheOldLook) {
    auto *memo = Make<TMemo>(10, 10, 120, 80);
    memo->SetScrollBars(ssBoth);
    Settle();
    // The editor has a bar for each direction, so the vertical one is picked by its orientation.
    QScrollBar *vertical = nullptr;
    for (QScrollBar *b : memo->Widget()->findChildren<QScrollBar *>())
        if (b->orientation() == Qt::Vertical) vertical = b;
    // An assertion, not an expectation: the lines after it use the pointer.
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->width(), 16);
    const Rows up = Table(vertical, QRect(0, 0, 16, 16)), normal = RowsOf(kUpButton);
    // Nothing to scroll yet: the button's edge as always, its arrow grey on its highlight.
    EXPECT_EQ(up[0], normal[0]);
    EXPECT_EQ(up[1], normal[1]);
    EXPECT_EQ(up[15], normal[15]);
    // Row 8 is the arrow's widest, seven pixels, and the row below shows the seven of its
    // highlight one column further right.
    EXPECT_EQ(up[8], "sWssgggggggsssg#");
    EXPECT_EQ(up[9], "sWsssWWWWWWWssg#");
}

TEST_F(Frames, ADropDownListsScrollBarDrawsInTheOldLook) {
    auto *combo = Make<TComboBox>(10, 10, 120, 24);
    // Forty items are meant to be more than the list shows at once, so its bar has something to
    // scroll and its arrow is black, as in the table of the normal button.
    for (int i = 0; i < 40; ++i) combo->Items()->Add(QStringLiteral("Item %1").arg(i));
    auto *box = static_cast<QComboBox *>(combo->Widget());
    box->showPopup();
    Settle();
    QScrollBar *bar = box->view()->verticalScrollBar();
    // The popup and its bar come up through the event loop, so the test waits up to two seconds
    // for the bar before it looks at it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 2000));
    EXPECT_EQ(bar->width(), 16);
    EXPECT_EQ(Table(bar, QRect(0, 0, 16, 16)), RowsOf(kUpButton));
    // The list is a window of its own, so it is closed before the form goes away.
    box->hidePopup();
}

namespace {

// Where the old interface puts a scroll arrow in a button of each size: the columns and rows
// its pixels span, as its frame control call draws it.
struct GlyphCase {
    // The four bounds are the first and last column and row that hold an arrow pixel, both
    // included.
    int width, height;
    vcl::qt::ScrollArrow arrow;
    int left, right, top, bottom;
};

} // namespace

TEST(ScrollGlyph, ArrowsScaleWithTheirButtonAsTheOldInterfaceDrawsThem) {
    using A = vcl::qt::ScrollArrow;
    // Across its direction an arrow is one pixel short of twice its depth: 5 by 3, 7 by 4 or 9 by
    // 5. The shorter side of the button sets the size, so 16 by 30 and 30 by 16 both hold a 7 by 4
    // arrow, only at different places.
    const GlyphCase cases[] = {
        {8, 8, A::Up, 1, 5, 2, 4},       {12, 12, A::Up, 3, 7, 4, 6},     {14, 14, A::Up, 4, 8, 4, 6},
        {16, 16, A::Up, 4, 10, 5, 8},    {17, 17, A::Up, 5, 11, 5, 8},    {20, 20, A::Up, 5, 13, 6, 10},
        {16, 30, A::Up, 4, 10, 12, 15},  {30, 16, A::Up, 11, 17, 5, 8},   {8, 20, A::Up, 1, 5, 8, 10},
        {24, 16, A::Up, 8, 14, 5, 8},    {16, 18, A::Up, 4, 10, 6, 9},    {8, 8, A::Down, 1, 5, 2, 4},
        {11, 11, A::Down, 3, 7, 4, 6},   {14, 14, A::Down, 4, 8, 6, 8},   {16, 16, A::Down, 4, 10, 6, 9},
        {20, 20, A::Down, 5, 13, 8, 12}, {9, 9, A::Left, 3, 5, 2, 6},     {16, 16, A::Left, 5, 8, 4, 10},
        {18, 18, A::Left, 6, 9, 5, 11},  {20, 20, A::Left, 6, 10, 5, 13}, {18, 16, A::Left, 6, 9, 4, 10},
        {10, 10, A::Right, 3, 5, 2, 6},  {14, 14, A::Right, 6, 8, 4, 8},  {16, 16, A::Right, 6, 9, 4, 10},
        {17, 17, A::Right, 7, 10, 5, 11}, {20, 20, A::Right, 8, 12, 5, 13},
    };
    const vcl::qt::FrameColors colors = vcl::qt::ClassicColors();
    for (const GlyphCase &c : cases) {
        QImage img(c.width, c.height, QImage::Format_RGB32);
        // Red is neither black nor one of the colours in the tables, so a spot the drawing leaves
        // out is not counted as arrow.
        img.fill(Qt::red);
        {
            QPainter p(&img);
            vcl::qt::ScrollButton(&p, img.rect(), c.arrow, false, true, colors);
        }
        // The arrow's black pixels, inside the edge's black bottom and right lines.
        QRect span;
        // The loops stop before the last two rows and columns; in a 16 by 16 button they cover 1
        // to 13. A null QRect united with a pixel gives just that pixel, so the span grows into
        // the box around the black pixels and stays null if there are none.
        for (int y = 1; y < c.height - 2; ++y)
            for (int x = 1; x < c.width - 2; ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0) span |= QRect(x, y, 1, 1);
        // A QRect made from two points includes both of them, which matches the bounds in the
        // table.
        EXPECT_EQ(span, QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom)))
            << c.width << " x " << c.height << " arrow " << static_cast<int>(c.arrow);
    }
}

// The tabbed notebook and its pages on a shown form, and the group box's client area.
#include "fixture.h"

#include "vcl/extctrls.h"
#include "vcl/qt/tabrows.h"
#include "vcl/stdctrls.h"
#include "vcl/tabnotbk.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vcl;
using stdtest::Settle;

namespace {

// A notebook of 400 by 300 on a shown form, with a handler that records the chosen page at each
// OnClick. The tests compare three things: the notebook's own page list, the Qt tabs behind it,
// and the recorded clicks.
class Notebook : public stdtest::ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        book = Make<TTabbedNotebook>(10, 10, 400, 300);
        book->OnClick = [this](TObject *sender) {
            EXPECT_EQ(sender, book);
            clicks.push_back(book->PageIndex());
        };
    }
    // The Qt widget behind the notebook, read to see whether the pages really arrived as tabs.
    QTabWidget *Tabs() const { return static_cast<QTabWidget *>(book->Widget()); }
    QStringList TabTexts() const {
        QStringList out;
        for (int i = 0; i < Tabs()->count(); ++i) out << Tabs()->tabText(i);
        return out;
    }
    TTabbedNotebook *book = nullptr;
    // Stays empty as long as the pages are changed from code, so it tells a user's choice from a
    // program's.
    std::vector<int> clicks; // PageIndex as each OnClick saw it
};

} // namespace

TEST_F(Notebook, PagesPlacedOnItBecomeTabsInOrder) {
    // With no pages there is no current one either, which the index reports as -1.
    EXPECT_EQ(book->PageCount(), 0);
    EXPECT_EQ(book->PageIndex(), -1);
    // The first page gets its caption before it is placed, the second one after. Both orders have
    // to end with the caption on the tab.
    auto *first = new TTabPage(form);
    first->SetCaption(QStringLiteral("&Demo Area"));
    first->SetParent(book);
    auto *second = new TTabPage(form);
    second->SetParent(book);
    second->SetCaption(QStringLiteral("Second"));
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("&Demo Area"), QStringLiteral("Second")}));
    EXPECT_EQ(second->PageIndex(), 1);
    EXPECT_EQ(book->PageIndex(), 0);
    EXPECT_TRUE(clicks.empty()) << "placing pages is no user's choice";

    // Deleting a page takes its tab away too, and the pages after it move up: the second one goes
    // from index 1 to 0.
    delete first;
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Second")});
    EXPECT_EQ(second->PageIndex(), 0);
    // A page can also leave by getting another parent. It lives on, its widget moves to the form,
    // and it no longer knows a notebook.
    second->SetParent(form);
    EXPECT_EQ(book->PageCount(), 0);
    EXPECT_EQ(second->Notebook(), nullptr);
    EXPECT_EQ(second->Widget()->parentWidget(), form->Widget());
}

TEST_F(Notebook, PagesListRenamesAddsAndFreesPages) {
    book->Pages()->SetLines({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ASSERT_EQ(book->PageCount(), 3);
    EXPECT_EQ(book->Page(0)->Owner(), form) << "pages belong to the notebook's owner";
    // Kept as a pointer so that the test can tell a renamed page from a new one with the same
    // caption.
    TTabPage *kept = book->Page(0);
    auto *onKept = new TPanel(form);
    onKept->SetParent(kept);
    // A QPointer turns null when its object is destroyed, so it can be asked about the page after
    // the notebook has freed it.
    QPointer<TTabPage> freed = book->Page(2);

    QStringList fewer{QStringLiteral("X"), QStringLiteral("B")};
    TStringList list;
    list.SetLines(fewer);
    // Three pages meet a list of two. The pages already there are kept in their places and take
    // the new names, and the one left over at the end is freed, so controls on kept pages survive
    // a change of the list.
    book->SetPages(&list);
    EXPECT_EQ(TabTexts(), fewer);
    EXPECT_EQ(book->Page(0), kept);
    EXPECT_EQ(onKept->Parent(), kept) << "what stands on a kept page stays";
    EXPECT_TRUE(freed.isNull());
    EXPECT_EQ(book->Pages()->Lines(), fewer);
    EXPECT_THROW(book->Page(2), EListError);

    // Inserting through the list makes a new page in the middle, and its tab has to appear there
    // and not at the end.
    book->Pages()->Insert(1, QStringLiteral("between"));
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("X"), QStringLiteral("between"), QStringLiteral("B")}));
    book->Pages()->Clear();
    EXPECT_EQ(book->PageCount(), 0);
    EXPECT_EQ(Tabs()->count(), 0);
}

TEST_F(Notebook, TabClicksFireOnClickAndPageIndexFromCodeDoesNot) {
    book->Pages()->SetLines({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The tabs have to be laid out first, as the click below aims at the middle of a tab's
    // rectangle.
    Settle();
    QTabBar *bar = Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(book->PageIndex(), 2);
    EXPECT_EQ(clicks, std::vector<int>{2});
    book->SetPageIndex(1);
    EXPECT_EQ(book->PageIndex(), 1);
    // Three pages allow 0 to 2. An index on either side is dropped without an error, and the page
    // chosen before stays.
    book->SetPageIndex(3);
    book->SetPageIndex(-1);
    EXPECT_EQ(book->PageIndex(), 1) << "outside the pages: refused";
    EXPECT_EQ(clicks, std::vector<int>{2});
    // Choosing a page from code still brings it to the front; only the event is left out.
    EXPECT_TRUE(book->Page(1)->Widget()->isVisible());
    EXPECT_FALSE(book->Page(2)->Widget()->isVisible());
}

TEST_F(Notebook, APageReportsWhereItStandsAndCannotBeMoved) {
    book->Pages()->Add(QStringLiteral("Only"));
    Settle();
    TTabPage *page = book->Page(0);
    QWidget *w = page->Widget();
    ASSERT_TRUE(w->isVisible());
    // The page sits deeper in Qt's widget tree than directly on the notebook, so its place is
    // mapped up to the notebook before it is compared.
    const QPoint at = w->mapTo(book->Widget(), QPoint(0, 0));
    // The right and bottom of a Rect are left plus width and top plus height, one past the last
    // pixel, unlike those of a QRect.
    EXPECT_EQ(page->BoundsRect(), Rect(at.x(), at.y(), at.x() + w->width(), at.y() + w->height()));
    EXPECT_GT(at.y(), 0) << "below the tabs";
    const QRect before = w->geometry();
    // The notebook decides where its pages stand and which one shows, so both calls must have no
    // effect on the widget.
    page->SetLeft(200);
    page->SetVisible(false);
    EXPECT_EQ(w->geometry(), before);
    EXPECT_TRUE(w->isVisible());

    // The page follows the notebook's size, and so do the controls aligned on it.
    auto *panel = new TPanel(form);
    panel->SetParent(page);
    panel->SetAlign(alClient);
    book->SetBounds(10, 10, 300, 200);
    Settle();
    EXPECT_EQ(page->Width(), w->width());
    EXPECT_LT(page->Width(), 300);
    // The panel's bounds count from the page's own corner, so a panel that fills the page starts
    // at (0, 0).
    EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, page->Width(), page->Height()));
}

TEST_F(Notebook, FontsReachTabsAndPagesSeparately) {
    book->Pages()->Add(QStringLiteral("P"));
    // A negative height is the size of the characters in pixels, so -16 arrives in Qt as a pixel
    // size of 16.
    book->Font()->SetHeight(-16);
    book->TabFont()->SetHeight(-11);
    book->TabFont()->SetColor(clRed);
    EXPECT_EQ(Tabs()->tabBar()->font().pixelSize(), 11);
    EXPECT_EQ(Tabs()->tabBar()->palette().color(QPalette::WindowText).rgb(), ColorToRgb(clRed));
    // The page was given no font, so it takes the notebook's and not that of the tabs.
    EXPECT_EQ(book->Page(0)->Font()->Height(), -16);
    EXPECT_EQ(book->Page(0)->Widget()->font().pixelSize(), 16);
    // Changed after TabFont was set, to show that a new notebook font does not overwrite the tabs'
    // own.
    book->Font()->SetHeight(-20);
    EXPECT_EQ(Tabs()->tabBar()->font().pixelSize(), 11) << "the tabs keep TabFont";
}

TEST_F(Notebook, FreeingTheNotebookFreesItsPagesAndWhatStandsOnThem) {
    book->Pages()->SetLines({QStringLiteral("A"), QStringLiteral("B")});
    // The form owns the box, but it stands on a page of the notebook. Freeing goes by where a
    // control stands, so it has to go together with the notebook.
    auto *box = new TGroupBox(form);
    box->SetParent(book->Page(1));
    QPointer<TGroupBox> watch = box;
    QPointer<TTabPage> page = book->Page(0);
    delete book;
    // The fixture's pointer would otherwise still point to the freed notebook.
    book = nullptr;
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(page.isNull());
    // The form must have let go of the notebook too, and not keep an entry for it.
    EXPECT_EQ(form->ControlCount(), 0);
}

// Group box --------------------------------------------------------------------------------------

using GroupBox = stdtest::ShownForm;

TEST_F(GroupBox, ChildrenStandFromTheTopLeftCornerAndAlignedOnesBelowTheCaption) {
    auto *box = Make<TGroupBox>(8, 8, 205, 181);
    box->SetCaption(QStringLiteral("Shapes"));
    EXPECT_EQ(static_cast<QGroupBox *>(box->Widget())->title(), QStringLiteral("Shapes"));
    auto *placed = new TPanel(form);
    placed->SetParent(box);
    // Placed by hand, the panel's coordinates count from the box's own corner, and the caption
    // does not push it down.
    placed->SetBounds(128, 16, 41, 26);
    EXPECT_EQ(placed->Widget()->parentWidget(), box->Widget());
    EXPECT_EQ(placed->Widget()->geometry(), QRect(128, 16, 41, 26));

    auto *filler = new TPanel(form);
    filler->SetParent(box);
    filler->SetAlign(alClient);
    // Two font sizes on the same box, so the room for aligned controls has to be worked out again
    // when the font changes.
    for (int height : {-13, -27}) {
        box->Font()->SetHeight(height);
        // The band is measured with the box's font instead of being written as a number, as text
        // heights depend on the fonts installed.
        TCanvas measure;
        measure.Font().Assign(*box->Font());
        const int band = measure.TextHeight(QStringLiteral("0")) + 2;
        // Two pixels are kept free at the left, right and bottom: 205 - 2 = 203 and 181 - 2 = 179.
        EXPECT_EQ(box->AlignRect(), Rect(2, band, 203, 179)) << height;
        EXPECT_EQ(filler->BoundsRect(), box->AlignRect()) << "the caption band follows the font";
    }
    box->SetBounds(8, 8, 300, 100);
    Settle();
    // Two pixels on each side of the new width: 300 - 4 = 296.
    EXPECT_EQ(filler->Width(), 296);
}

TEST_F(GroupBox, TakesItsParentsColourUntilGivenItsOwn) {
    auto *box = Make<TGroupBox>(8, 8, 100, 100);
    EXPECT_TRUE(box->ParentColor());
    EXPECT_EQ(box->Color(), form->Color());
    form->SetColor(clTeal);
    EXPECT_EQ(box->Color(), clTeal);
    // Giving the box a colour of its own ends the link to the parent, so the later change of the
    // form's colour passes it by.
    box->SetColor(clYellow);
    EXPECT_FALSE(box->ParentColor());
    EXPECT_EQ(box->Widget()->palette().color(QPalette::Window).rgb(), ColorToRgb(clYellow));
    form->SetColor(clWhite);
    EXPECT_EQ(box->Color(), clYellow);
}

// The old system's look --------------------------------------------------------------------------

TEST_F(Notebook, APageStandsFiveInsideTheFrameAndBelowTabsAsTallAsTheirTextAndEight) {
    // The stored (5, 26) of a page under tabs of an 11-pixel font, and where its controls stand.
    book->TabFont()->SetName(QStringLiteral("MS Sans Serif"));
    book->TabFont()->SetHeight(-11);
    book->Pages()->Add(QStringLiteral("&Demo Area"));
    auto *box = new TGroupBox(form);
    box->SetParent(book->Page(0));
    box->SetBounds(0, 228, 205, 60);
    Settle();
    const int tabs = 21; // the old interface's 13-pixel cell of that font, and eight
    TTabPage *page = book->Page(0);
    // The top is 21 for the tabs plus 5. The other sides are 400 - 5 = 395 and 300 - 5 = 295,
    // which leaves a page of 390 by 269.
    EXPECT_EQ(page->BoundsRect(), Rect(5, 26, 395, 295)) << "five in from the sides and the bottom";
    EXPECT_EQ(Tabs()->tabBar()->height(), tabs);
    // The box keeps its stored place on the page, so in the notebook it stands 21 + 5 + 228 = 254
    // down.
    EXPECT_EQ(box->Widget()->mapTo(book->Widget(), QPoint(0, 0)), QPoint(5, tabs + 5 + 228));

    book->TabFont()->SetHeight(-20);
    Settle();
    TCanvas measure;
    measure.Font().Assign(*book->TabFont());
    // For the larger font the text is measured, since no fixed cell height is given for it here.
    EXPECT_EQ(page->Top(), measure.TextHeight(QStringLiteral("0")) + 8 + 5) << "the tab row follows its font";
}

TEST_F(Notebook, ThePageAndItsFrameAreButtonFaceAroundWhatStandsOnIt) {
    book->Pages()->Add(QStringLiteral("P"));
    auto *white = new TPanel(form);
    white->SetParent(book->Page(0));
    white->SetBounds(40, 40, 50, 50);
    white->SetColor(clWhite);
    Settle();
    const QImage shot = book->Widget()->grab().toImage();
    const QPoint page = book->Page(0)->Widget()->mapTo(book->Widget(), QPoint(0, 0));
    const QRgb face = ColorToRgb(clBtnFace) & 0xFFFFFF;
    // The panel covers 40 to 89 of the page both ways, so (10, 10) and (100, 100) are bare page.
    // The other three lie in the five-pixel margin around it: just left of the page, near the
    // notebook's left edge and near its bottom.
    for (const QPoint at : {page + QPoint(10, 10), page + QPoint(100, 100), page + QPoint(-2, 20),
                            QPoint(3, 150), QPoint(200, book->Height() - 3)})
        EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, face) << at.x() << "," << at.y();
    EXPECT_EQ(shot.pixel(page + QPoint(60, 60)) & 0xFFFFFF, 0xFFFFFFu) << "the panel itself";
    // A raised edge: light at the left of the frame, dark at its right.
    const int mid = book->Height() / 2;
    EXPECT_EQ(shot.pixel(0, mid) & 0xFFFFFF, ColorToRgb(clBtnHighlight) & 0xFFFFFF);
    // The right edge has two lines, the darkest outermost and the shadow just inside it.
    EXPECT_EQ(shot.pixel(book->Width() - 1, mid) & 0xFFFFFF, ColorToRgb(cl3DDkShadow) & 0xFFFFFF);
    EXPECT_EQ(shot.pixel(book->Width() - 2, mid) & 0xFFFFFF, ColorToRgb(clBtnShadow) & 0xFFFFFF);
}

TEST_F(GroupBox, EtchedFrameFromHalfTheCaptionDownWithTheCaptionIndentedOnIt) {
    auto *box = Make<TGroupBox>(8, 8, 205, 120);
    box->SetCaption(QStringLiteral("Shapes"));
    box->Font()->SetName(QStringLiteral("Arial"));
    box->Font()->SetHeight(-13);
    box->Font()->SetStyle(fsBold);
    box->Font()->SetColor(clBlack);
    Settle();
    const QImage shot = box->Widget()->grab().toImage();
    // The caption band of Arial -13 bold is 16 high, as the old interface measured it.
    const int th = 16;
    // With a band 16 high the frame's top line is on row 8, and its light line on row 9.
    const int top = th / 2;
    const QRgb shadow = ColorToRgb(clBtnShadow) & 0xFFFFFF, light = ColorToRgb(clBtnHighlight) & 0xFFFFFF;
    auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
    // Dark line, then light line, on every side.
    EXPECT_EQ(at(0, 60), shadow);
    EXPECT_EQ(at(1, 60), light);
    EXPECT_EQ(at(203, 60), shadow);
    EXPECT_EQ(at(204, 60), light);
    EXPECT_EQ(at(100, 118), shadow);
    EXPECT_EQ(at(100, 119), light);
    EXPECT_EQ(at(3, top), shadow) << "the frame's top runs at half the caption's height";
    EXPECT_EQ(at(3, top + 1), light);
    EXPECT_EQ(at(3, top - 1) , ColorToRgb(clBtnFace) & 0xFFFFFF);
    // The caption covers the frame from eight pixels in, and its text starts there.
    const int textWidth = QFontMetrics(box->Widget()->font()).horizontalAdvance(QStringLiteral("Shapes"));
    // Going column by column, the first dark pixel found is the leftmost and the last one the
    // rightmost. Dark means a grey below 80, which the shadow's 128 does not reach, so the frame's
    // own lines are not taken for text.
    int firstInk = -1, lastInk = -1;
    for (int x = 0; x < 205; ++x)
        for (int y = 0; y < th; ++y)
            if (qGray(shot.pixel(x, y)) < 80) {
                if (firstInk < 0) firstInk = x;
                lastInk = x;
            }
    // Two pixels are allowed beyond the eight, as a letter's ink may start a little inside its
    // cell.
    EXPECT_GE(firstInk, 8);
    EXPECT_LE(firstInk, 10);
    EXPECT_LE(lastInk, 8 + textWidth);
    EXPECT_NE(at(8 + textWidth / 2, top), shadow) << "no frame line through the caption";
    // Four pixels past the end of the text the shadow line has to be back, so the gap is no wider
    // than the caption needs.
    EXPECT_EQ(at(8 + textWidth + 4, top), shadow) << "the frame goes on after it";
}

// Tabs in rows ------------------------------------------------------------------------------------

namespace {

// Whether any pixel of the picture inside the rectangle is as dark as text.
bool HasDarkPixel(const QImage &shot, const QRect &r) {
    // Every pixel of the rectangle is read without a check of its bounds, so it has to lie inside
    // the picture.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 80) return true;
    return false;
}

} // namespace

TEST_F(Notebook, MorePagesThanTabsPerRowStandInRowsWithTheChosenRowNextToThePages) {
    book->Pages()->SetLines({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
                             QStringLiteral("Four"), QStringLiteral("Five"), QStringLiteral("Six"),
                             QStringLiteral("Seven")});
    Settle();
    // The notebook puts its own kind of tab bar into the Qt widget; the cast gives access to its
    // rows, which QTabBar knows nothing of.
    auto *bar = static_cast<qt::RowTabBar *>(Tabs()->tabBar());
    ASSERT_TRUE(bar->InRows());
    ASSERT_EQ(bar->RowCount(), 3) << "seven tabs, three to a row";
    const int h = bar->TabPlace(0).height();
    EXPECT_EQ(bar->height(), 3 * h);
    EXPECT_EQ(bar->width(), 400) << "the rows span the notebook";
    EXPECT_EQ(book->Page(0)->Top(), 3 * h + 5) << "the page stands below all three rows";

    // Columns of equal shares of the width; the selected tab's row at the bottom, the rows
    // after it from the top.
    const std::vector<QRect> expected = {{0, 2 * h, 133, h}, {133, 2 * h, 133, h}, {266, 2 * h, 134, h},
                                         {0, 0, 133, h},     {133, 0, 133, h},     {266, 0, 134, h},
                                         {0, h, 133, h}};
    // The columns start at 0, 133 and 266, and the last one takes the pixel left over: 400 - 266 =
    // 134. The single tab of the third row keeps its column's width and is not stretched over the
    // row.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(bar->TabPlace(i), expected[static_cast<std::size_t>(i)]) << "tab " << i;
    const QImage shot = bar->grab().toImage();
    // Four pixels are cut off on each side so that the tab's dark edge lines are not mistaken for
    // its caption.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(HasDarkPixel(shot, bar->TabPlace(i).adjusted(4, 4, -4, -4))) << "caption of tab " << i;

    // A click on a tab of the top row shows its page and brings its row down to the pages.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->TabPlace(4).center());
    EXPECT_EQ(book->PageIndex(), 4);
    EXPECT_EQ(clicks, std::vector<int>{4});
    // The rows turn round as a ring. With the second row chosen the order from the top is third,
    // first, second; the tabs keep their columns.
    EXPECT_EQ(bar->TabPlace(4), QRect(133, 2 * h, 133, h));
    EXPECT_EQ(bar->TabPlace(6).top(), 0) << "the row after it moves to the top";
    EXPECT_EQ(bar->TabPlace(0).top(), h);
    // Finding the tab under a point has to use the moved rows: the first row now starts at h, so
    // (10, h + 2) is tab 0.
    EXPECT_EQ(bar->TabUnder(QPoint(10, h + 2)), 0);
    EXPECT_TRUE(book->Page(4)->Widget()->isVisible());

    // The keys walk the tabs in their order, across rows.
    bar->setFocus();
    // From tab 4 the two presses go to 5 and then 6, which starts the next row. Each counts as the
    // user's choice, so each fires OnClick and brings the row of the new tab down.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(book->PageIndex(), 6);
    EXPECT_EQ(bar->TabPlace(6).top(), 2 * h);
    EXPECT_EQ(clicks, (std::vector<int>{4, 5, 6}));
}

TEST_F(Notebook, TabsPerRowRearrangesTheTabsAndMovesThePageLive) {
    book->Pages()->SetLines({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Settle();
    auto *bar = static_cast<qt::RowTabBar *>(Tabs()->tabBar());
    EXPECT_FALSE(bar->InRows()) << "three pages fit the default three to a row";
    EXPECT_EQ(bar->TabPlace(1), bar->tabRect(1)) << "one row of tabs as wide as their captions";
    EXPECT_LT(bar->TabPlace(2).right(), 200);
    // The page's place under a single row, to which it has to return each time the tabs fit one
    // row again.
    const int oneRow = book->Page(0)->Top();

    book->SetTabsPerRow(2);
    Settle();
    EXPECT_TRUE(bar->InRows());
    const int h = bar->TabPlace(0).height();
    EXPECT_EQ(book->Page(0)->Top(), oneRow + h) << "a second row pushes the page down";
    // Two columns of 400 / 2 = 200. Tab 0 is chosen, so its row, with tab 1 in it, is at the
    // bottom, and tab 2 stands alone in the row above.
    EXPECT_EQ(bar->TabPlace(1), QRect(200, h, 200, h));
    EXPECT_EQ(bar->TabPlace(2), QRect(0, 0, 200, h));

    book->SetTabsPerRow(0);
    EXPECT_EQ(book->TabsPerRow(), 2) << "fewer than one tab to a row is ignored";
    // Five to a row leaves room for all three tabs, so the rows go away.
    book->SetTabsPerRow(5);
    Settle();
    EXPECT_FALSE(bar->InRows());
    EXPECT_EQ(book->Page(0)->Top(), oneRow);

    // Freeing pages until they fit one row goes back to Qt's own row, and so does the page.
    book->SetTabsPerRow(1);
    Settle();
    EXPECT_EQ(bar->RowCount(), 3);
    // Freed from the end, so that the index of the other page to be freed does not shift in
    // between. The one page left fits even a limit of one tab to a row.
    delete book->Page(2);
    delete book->Page(1);
    Settle();
    EXPECT_FALSE(bar->InRows());
    EXPECT_EQ(book->Page(0)->Top(), oneRow);
}

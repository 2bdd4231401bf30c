/*
 * Shows a notebook's tabs in several rows while InRows() holds, and leaves the work to QTabBar
 * otherwise. TabPlace() is the shared geometry: painting and mouse presses both go by it, so a
 * click lands on the tab drawn there. Changing the tabs or their number per row ends in
 * Relayout(), which makes the parent place its pages anew.
 */
#include "vcl/qt/tabrows.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace vcl::qt {

RowTabBar::RowTabBar(QWidget *parent) : QTabBar(parent) { setUsesScrollButtons(true); }

void RowTabBar::SetTabsPerRow(int n) {
    // perRow_ is a divisor below, so it must never drop under 1.
    if (n < 1 || n == perRow_) return;
    perRow_ = n;
    Relayout();
}

int RowTabBar::RowCount() const {
    if (count() == 0) return 0;
    // Rounds up: seven tabs at three a row need three rows.
    return InRows() ? (count() + perRow_ - 1) / perRow_ : 1;
}

int RowTabBar::RowHeight() const {
    int h = 0;
    for (int i = 0; i < count(); ++i) h = std::max(h, QTabBar::tabSizeHint(i).height());
    return h;
}

int RowTabBar::RowOnScreen(int index) const {
    const int rows = RowCount();
    // Rotates the rows so that the selected tab's row is at the bottom. With nine tabs, three a
    // row and tab 4 selected, rows 0, 1 and 2 land at 1, 2 and 0. No selection counts as row 0,
    // and 2 * rows keeps the dividend from going negative. An empty bar would divide by zero;
    // TabPlace() rules that out by checking the index first.
    const int selected = std::max(0, currentIndex()) / perRow_;
    return (index / perRow_ - selected - 1 + 2 * rows) % rows;
}

QRect RowTabBar::TabPlace(int index) const {
    if (index < 0 || index >= count()) return {};
    if (!InRows()) return tabRect(index);
    const int w = width(), column = index % perRow_, h = RowHeight();
    // A column's right edge is the next one's left, so rounding leaves no gaps: 100 pixels for
    // three tabs split at 33 and 66.
    const int left = column * w / perRow_, right = (column + 1) * w / perRow_;
    return {left, RowOnScreen(index) * h, right - left, h};
}

int RowTabBar::TabUnder(const QPoint &p) const {
    for (int i = 0; i < count(); ++i)
        if (TabPlace(i).contains(p)) return i;
    return -1;
}

QSize RowTabBar::sizeHint() const {
    if (!InRows()) return QTabBar::sizeHint();
    // As wide as the notebook: the rows share out its whole width.
    const int w = parentWidget() ? parentWidget()->width() : QTabBar::sizeHint().width();
    return {w, RowCount() * RowHeight()};
}

QSize RowTabBar::minimumSizeHint() const { return InRows() ? sizeHint() : QTabBar::minimumSizeHint(); }

void RowTabBar::paintEvent(QPaintEvent *event) {
    if (!InRows()) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    const int current = currentIndex();
    auto draw = [&](int i) {
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        opt.rect = TabPlace(i);
        opt.text = tabText(i);
        opt.state &= ~QStyle::State_MouseOver;
        const int column = i % perRow_, rowStart = i - column;
        // The last row may be short: of seven tabs at three a row, tab 6 gets last = 0 and is
        // drawn as an only tab.
        const int last = std::min(perRow_, count() - rowStart) - 1;
        opt.position = last == 0        ? QStyleOptionTab::OnlyOneTab
                       : column == 0    ? QStyleOptionTab::Beginning
                       : column == last ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        opt.selectedPosition = QStyleOptionTab::NotAdjacent;
        // Neighbours count within a row only: with tab 2 selected at three a row, tab 3 starts the
        // next row and stays NotAdjacent.
        if (current >= rowStart && current <= rowStart + last) {
            if (current == i - 1) opt.selectedPosition = QStyleOptionTab::PreviousIsSelected;
            if (current == i + 1) opt.selectedPosition = QStyleOptionTab::NextIsSelected;
        }
        p.drawControl(QStyle::CE_TabBarTab, opt);
    };
    // The selected tab last, over its neighbours' edges.
    for (int i = 0; i < count(); ++i)
        if (i != current) draw(i);
    if (current >= 0) draw(current);
}

void RowTabBar::mousePressEvent(QMouseEvent *event) {
    if (!InRows()) {
        QTabBar::mousePressEvent(event);
        return;
    }
    // Accepted before the button is checked, so other buttons are swallowed here too.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const int i = TabUnder(event->position().toPoint());
    if (i >= 0 && isTabEnabled(i)) setCurrentIndex(i);
}

// Qt's own handling of a moving or released mouse goes by its one-row places.
void RowTabBar::mouseMoveEvent(QMouseEvent *event) {
    if (InRows()) event->accept();
    else QTabBar::mouseMoveEvent(event);
}

void RowTabBar::mouseReleaseEvent(QMouseEvent *event) {
    if (InRows()) event->accept();
    else QTabBar::mouseReleaseEvent(event);
}

void RowTabBar::tabInserted(int index) {
    QTabBar::tabInserted(index);
    Relayout();
}

void RowTabBar::tabRemoved(int index) {
    QTabBar::tabRemoved(index);
    Relayout();
}

void RowTabBar::Relayout() {
    // In rows every tab is shown, so there is nothing to scroll to.
    setUsesScrollButtons(!InRows());
    updateGeometry();
    update();
    // The tab widget places its pages below the bar's height: have it lay itself out again
    // now, shown or not.
    if (QWidget *tabs = parentWidget()) {
        // Sent rather than posted, so the new layout is done before Relayout() returns.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(tabs, &request);
    }
}

// setTabBar() takes ownership of the bar, and Qt requires the call before any page is added.
NotebookWidget::NotebookWidget(QWidget *parent) : QTabWidget(parent), bar_(new RowTabBar) { setTabBar(bar_); }

} // namespace vcl::qt

#pragma once
// Private Qt adapter: the notebook's tab widget, whose tabs stand in several rows when there
// are more of them than a row holds.

#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace vcl::qt {

// A tab bar that holds at most TabsPerRow tabs in a row. While every tab fits in one row it
// is Qt's own bar (tabs as wide as their captions, scroll buttons when the row is too
// narrow). With more tabs than a row holds, the tabs stand in rows of TabsPerRow, every tab a
// row's equal share of the bar's width, the tabs of one column under each other. The row of
// the selected tab stands next to the pages; the rows after it follow from the top, as on a
// ring, so choosing a tab in another row brings that row down to the pages.
class RowTabBar : public QTabBar {
public:
    explicit RowTabBar(QWidget *parent = nullptr);

    int TabsPerRow() const { return perRow_; }
    void SetTabsPerRow(int n); // n >= 1
    // True while the tabs stand in more than one row.
    bool InRows() const { return perRow_ >= 1 && count() > perRow_; }
    int RowCount() const;
    // Where the tab stands in the bar, in rows or in Qt's one row alike; empty for no tab.
    QRect TabPlace(int index) const;
    // The tab under a point of the bar, or -1.
    int TabUnder(const QPoint &p) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    int RowHeight() const;
    // The row a tab stands in counted from the top, with the selected tab's row the last.
    int RowOnScreen(int index) const;
    void Relayout();
    int perRow_ = 3;
};

// The notebook's QTabWidget, with a RowTabBar as its tab bar.
class NotebookWidget : public QTabWidget {
public:
    explicit NotebookWidget(QWidget *parent = nullptr);
    RowTabBar *Bar() const { return bar_; }

private:
    RowTabBar *bar_;
};

} // namespace vcl::qt

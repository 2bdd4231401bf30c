/*
 * Implements a notebook by keeping a list of page controls and the tabs of a QTabWidget in the
 * same order, so that an index into one is also an index into the other. A page joins or leaves
 * through its SetParent or destructor, which call the notebook's InsertPage and RemovePage; edits
 * made through the caption list take the same path. Geometry flows the other way: the tab widget
 * places a page, an event filter notices, and the page copies the result into its bounds. The
 * internal_ counter separates tab changes made by code from those made by the user, and only the
 * latter raise Click.
 */
#include "vcl/tabnotbk.h"

#include "vcl/qt/stdwidgets.h"
#include "vcl/qt/style.h"
#include "vcl/qt/tabrows.h"
#include "vcl/qt/widgets.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace vcl {

// Keeps a page's bounds in step with the place the notebook gives it.
class TabPageFilter : public QObject {
public:
    explicit TabPageFilter(TTabPage *page) : page_(page) {}
    // Set to null by ~TTabPage, because the filter belongs to the widget and must not reach a page
    // that is being destroyed.
    TTabPage *page_;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (page_ && watched == page_->Widget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            qt::Guard([this] { page_->SyncBounds(); });
        return false;
    }
};

// The notebook's Pages: the captions of its pages, in their order.
class TTabPageList : public TStrings {
public:
    explicit TTabPageList(TTabbedNotebook *nb) : nb_(nb) {}
    int Add(const QString &s) override {
        const int n = Count();
        Insert(n, s);
        return n;
    }
    // Each deleted page takes itself out of pages_ in its destructor, which is what makes
    // PageCount fall and the loop end.
    void Clear() override {
        while (nb_->PageCount() > 0) delete nb_->Page(nb_->PageCount() - 1);
    }
    void Delete(int index) override { delete nb_->Page(index); }
    void Insert(int index, const QString &s) override {
        // An index equal to Count() is valid and appends. The check comes before the page is
        // created, so a refused index leaves nothing behind.
        if (index < 0 || index > Count()) throw EListError();
        TComponent *owner = nb_->Owner() ? nb_->Owner() : nb_;
        auto *page = new TTabPage(owner);
        page->SetCaption(s);
        // SetParent has no index argument, so the wanted place travels in insertAt_; -1 means
        // append.
        nb_->insertAt_ = index;
        page->SetParent(nb_);
        nb_->insertAt_ = -1;
    }
    int Count() const override { return nb_->PageCount(); }
    QString Strings(int index) const override { return nb_->Page(index)->Caption(); }
    void Put(int index, const QString &s) override { nb_->Page(index)->SetCaption(s); }

private:
    TTabbedNotebook *nb_;
};

// TTabPage -------------------------------------------------------------------------------------

TTabPage::TTabPage(TComponent *owner) : TWinControl(owner, new QWidget) {
    auto *filter = new TabPageFilter(this);
    filter->setParent(Widget()); // goes with the widget
    Widget()->installEventFilter(filter);
    Widget()->setAutoFillBackground(true); // a page is button face through, gutters included
    SetColor(clBtnFace);
    SetBounds(0, 0, 100, 100);
}

void TTabPage::ColorChanged() {
    TWinControl::ColorChanged();
    // The automatic background fill paints with the palette's Window role, so the colour has to go
    // there.
    qt::SetPaletteColor(Widget(), {QPalette::Window}, Color());
}

TTabPage::~TTabPage() {
    if (QWidget *w = Widget())
        for (QObject *child : w->children())
            if (auto *f = dynamic_cast<TabPageFilter *>(child)) f->page_ = nullptr;
    if (notebook_) {
        TTabbedNotebook *nb = notebook_;
        // Cleared before RemovePage, so that anything the tab removal sets off finds the page
        // already detached.
        notebook_ = nullptr;
        nb->RemovePage(this);
    }
}

int TTabPage::PageIndex() const {
    if (!notebook_) return -1;
    const auto &pages = notebook_->pages_;
    const auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TTabPage::SetParent(TWinControl *parent) {
    // Setting the same parent again returns here, so it does not move the page to the end of the
    // tabs.
    if (parent == Parent() || parent == this) return;
    if (notebook_) {
        TTabbedNotebook *nb = notebook_;
        notebook_ = nullptr;
        nb->RemovePage(this);
    }
    TWinControl::SetParent(parent);
    if (auto *nb = qobject_cast<TTabbedNotebook *>(parent))
        nb->InsertPage(this, nb->insertAt_ >= 0 ? nb->insertAt_ : nb->PageCount());
}

void TTabPage::SetVisible(bool v) {
    if (notebook_) return; // the notebook shows the page of the selected tab
    TWinControl::SetVisible(v);
}

void TTabPage::TextChanged() {
    if (!notebook_ || !notebook_->Widget()) return;
    const int index = PageIndex();
    if (index >= 0) static_cast<QTabWidget *>(notebook_->Widget())->setTabText(index, Caption());
}

void TTabPage::UpdateWidgetGeometry() {
    // On a notebook the tab widget decides the geometry; pushing the stored bounds to the widget
    // would work against its layout.
    if (!notebook_) TWinControl::UpdateWidgetGeometry();
}

void TTabPage::SyncBounds() {
    QWidget *w = Widget();
    if (!notebook_ || !w || !notebook_->Widget() || syncing_) return;
    // mapTo needs an ancestor, and a page can get events while its widget is not yet, or no
    // longer, inside the notebook.
    if (!notebook_->Widget()->isAncestorOf(w)) return;
    // The page's widget sits in an inner container, so its own position is not relative to the
    // notebook. With the container at (2, 24) and the page at (0, 0) in it, this gives (2, 24).
    const QPoint at = w->mapTo(notebook_->Widget(), QPoint(0, 0));
    // Stops a second pass if setting the bounds leads to another Move or Resize event.
    syncing_ = true;
    TControl::SetBounds(at.x(), at.y(), w->width(), w->height());
    syncing_ = false;
}

// TTabbedNotebook ------------------------------------------------------------------------------

TTabbedNotebook::TTabbedNotebook(TComponent *owner)
    : TWinControl(owner, new qt::NotebookWidget), pageList_(std::make_unique<TTabPageList>(this)),
      tabFont_(std::make_unique<TFont>()) {
    auto *tw = static_cast<QTabWidget *>(Widget());
    qt::UseClassicStyle(tw);
    qt::UseClassicStyle(tw->tabBar());
    // The tab row takes the focus itself (see TabWidgets).
    tw->setFocusProxy(nullptr);
    tw->setFocusPolicy(Qt::NoFocus);
    SetTabStop(true);
    static_cast<qt::NotebookWidget *>(tw)->Bar()->SetTabsPerRow(tabsPerRow_);
    // With links_ as context, the connection ends when that member is destroyed, before the base
    // class part of the notebook goes.
    QObject::connect(tw, &QTabWidget::currentChanged, &links_, [this](int) {
        if (!internal_) qt::Guard([this] { Click(); });
    });
    tabFont_->OnChange = TNotifyEvent([this](TObject *) { ApplyTabFont(); });
    ApplyTabFont();
    SetBounds(0, 0, 300, 250);
}

TTabbedNotebook::~TTabbedNotebook() {
    tabFont_->OnChange = TNotifyEvent();
    // The pages are not freed here. Without a notebook_ pointer, their own destructors will not
    // call RemovePage on a notebook that is gone.
    for (TTabPage *p : pages_) p->notebook_ = nullptr;
    pages_.clear();
}

TTabPage *TTabbedNotebook::Page(int index) const {
    if (index < 0 || index >= PageCount()) throw EListError();
    return pages_[static_cast<std::size_t>(index)];
}

int TTabbedNotebook::PageIndex() const {
    if (ComponentState() & csLoading) return pendingPageIndex_;
    auto *tw = static_cast<QTabWidget *>(Widget());
    return tw ? tw->currentIndex() : -1;
}

void TTabbedNotebook::SetPageIndex(int index) {
    if (ComponentState() & csLoading) {
        pendingPageIndex_ = index; // the pages follow; Loaded shows it
        return;
    }
    auto *tw = static_cast<QTabWidget *>(Widget());
    if (!tw || index < 0 || index >= PageCount()) return;
    qt::Busy busy(internal_);
    tw->setCurrentIndex(index);
}

std::vector<QWidget *> TTabbedNotebook::TabWidgets() const {
    if (!Widget()) return {};
    return {static_cast<QTabWidget *>(Widget())->tabBar()};
}

void TTabbedNotebook::Loaded() {
    TWinControl::Loaded();
    // Must follow the base call: while csLoading is set, SetPageIndex only stores the number
    // again. A pending index beyond the pages, such as 5 with 3 pages, leaves the current tab as
    // it is.
    SetPageIndex(pendingPageIndex_);
}

TStrings *TTabbedNotebook::Pages() const { return pageList_.get(); }

void TTabbedNotebook::SetPages(TStrings *pages) {
    if (!pages || pages == pageList_.get()) return;
    // Keep the pages that stay (and what stands on them), rename them, add or free the rest.
    const QStringList lines = pages->Lines();
    // Pages are matched by position, not by caption: with A, B, C and the new lines X, Y, page C
    // is freed and A and B become X and Y.
    const int want = static_cast<int>(lines.size());
    while (PageCount() > want) delete Page(PageCount() - 1);
    for (int i = 0; i < want; ++i) {
        if (i < PageCount()) Page(i)->SetCaption(lines[i]);
        else pageList_->Add(lines[i]);
    }
}

void TTabbedNotebook::SetTabFont(TFont *f) {
    if (f && f != tabFont_.get()) tabFont_->Assign(*f);
}

void TTabbedNotebook::SetTabsPerRow(int n) {
    if (n < 1) return;
    tabsPerRow_ = n;
    if (auto *tw = static_cast<qt::NotebookWidget *>(Widget())) tw->Bar()->SetTabsPerRow(n);
}

void TTabbedNotebook::InsertPage(TTabPage *page, int index) {
    auto *tw = static_cast<QTabWidget *>(Widget());
    if (!tw || !page->Widget()) return;
    // PageCount() is still the count before insertion, so the upper bound means after the last
    // page.
    index = std::clamp(index, 0, PageCount());
    pages_.insert(pages_.begin() + index, page);
    page->notebook_ = this;
    {
        // The first tab added becomes current and emits currentChanged, which must not count as a
        // click.
        qt::Busy busy(internal_);
        tw->insertTab(index, page->Widget(), page->Caption());
    }
    page->SyncBounds();
}

void TTabbedNotebook::RemovePage(TTabPage *page) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    // Taken before the erase, which invalidates the iterator; the same index then names the tab to
    // remove.
    const int index = static_cast<int>(it - pages_.begin());
    pages_.erase(it);
    if (auto *tw = static_cast<QTabWidget *>(Widget())) {
        // Removing the selected tab makes another one current, again without a click.
        qt::Busy busy(internal_);
        tw->removeTab(index);
    }
}

void TTabbedNotebook::FontChanged() {
    TWinControl::FontChanged();
    ApplyTabFont(); // the tabs keep their own font
}

void TTabbedNotebook::ApplyTabFont() {
    auto *tw = static_cast<QTabWidget *>(Widget());
    if (!tw) return;
    tw->tabBar()->setFont(tabFont_->QtFont());
    qt::SetTextColor(tw->tabBar(), tabFont_->Color());
}

} // namespace vcl

#pragma once
// The tabbed notebook and its pages.

#include "vcl/controls.h"

#include <QObject>

#include <memory>
#include <vector>

namespace vcl {

class TTabbedNotebook;

// One page of a tabbed notebook. Its Caption is the text of its tab ("&" marks the mnemonic,
// "&&" is an ampersand). On a notebook the page fills the notebook's page area and shows
// while its tab is selected: Left, Top, Width and Height then report where the page stands in
// the notebook, and writing them does not move it; Visible stays as it is. The page takes the
// notebook's font and colour unless given its own.
class TTabPage : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Caption.default", "")
public:
    explicit TTabPage(TComponent *owner);
    ~TTabPage() override;
    void SetParent(TWinControl *parent) override;
    void SetVisible(bool v) override;
    // The notebook the page stands on, and its place there (-1 when on none).
    TTabbedNotebook *Notebook() const { return notebook_; }
    int PageIndex() const;

protected:
    void TextChanged() override;
    void ColorChanged() override;
    QString AccessibleOwnName() const override { return StripAccelChars(Caption()); }
    void UpdateWidgetGeometry() override;

private:
    friend class TTabbedNotebook;
    friend class TabPageFilter;
    // Takes the place the notebook gives the page as its bounds.
    void SyncBounds();
    TTabbedNotebook *notebook_ = nullptr;
    bool syncing_ = false;
};

// A notebook of pages with a row of tabs above them; a click on a tab shows its page. The
// pages are TTabPage controls placed on the notebook (in a form description: nested page
// objects, named or not), in the order they were placed. Pages is the list of their captions,
// and editing it edits the pages: Add and Insert make a page (owned by the notebook's owner),
// Put renames one, Delete and Clear free pages with everything on them. Assigning another
// list to Pages (SetPages) keeps the pages it still needs: it renames them, adds pages for
// further lines and frees the pages beyond its end. PageIndex is the page shown (-1 while
// there is none); writing an index outside the pages is refused. The tabs are drawn in
// TabFont; the pages take Font. OnClick fires when the user selects another page. With more
// pages than TabsPerRow the tabs stand in rows of TabsPerRow, each tab a row's equal share
// of the width, the row of the selected tab next to the pages (choosing a tab in another row
// brings that row down there); TabsPerRow below 1 is ignored.
class TTabbedNotebook : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Align.default", "alNone")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(int PageIndex READ PageIndex WRITE SetPageIndex)
    Q_CLASSINFO("PageIndex.default", "0")
    Q_PROPERTY(vcl::TStrings *Pages READ Pages WRITE SetPages STORED false)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(vcl::TFont *TabFont READ TabFont WRITE SetTabFont)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(int TabsPerRow READ TabsPerRow WRITE SetTabsPerRow)
    Q_CLASSINFO("TabsPerRow.default", "3")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
public:
    explicit TTabbedNotebook(TComponent *owner);
    ~TTabbedNotebook() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabPage *Page(int index) const; // EListError outside 0..PageCount-1
    int PageIndex() const;
    void SetPageIndex(int index);
    TStrings *Pages() const;
    void SetPages(TStrings *pages);
    TFont *TabFont() const { return tabFont_.get(); }
    void SetTabFont(TFont *f);
    int TabsPerRow() const { return tabsPerRow_; }
    void SetTabsPerRow(int n);
    void Loaded() override;

protected:
    void FontChanged() override;
    // The tab row takes the focus.
    std::vector<QWidget *> TabWidgets() const override;

private:
    friend class TTabPage;
    friend class TTabPageList;
    void InsertPage(TTabPage *page, int index);
    void RemovePage(TTabPage *page);
    void ApplyTabFont();
    QObject links_; // context of the connections to the widget; gone before it is
    std::vector<TTabPage *> pages_;
    std::unique_ptr<TStrings> pageList_;
    std::unique_ptr<TFont> tabFont_;
    int pendingPageIndex_ = 0, tabsPerRow_ = 3, internal_ = 0, insertAt_ = -1;
};

} // namespace vcl

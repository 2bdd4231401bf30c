/*
 * Puts a set of standard controls on top of Qt: a label that paints itself, and a group box, radio
 * group, memo, check box, button and combo box that wrap a Qt widget. Setters drop values that
 * change nothing, store the new one and push it into the widget, while user actions come back
 * through Qt signals and end in Click or Change. Qt sends many of those signals for changes made
 * by code too, so showing_, editing_ and internal_ are held by qt::Busy during such changes and
 * the handlers stay quiet. The radio group and combo box rebuild their widgets from a string list,
 * whereas the memo's lines are a view of the editor's own text. Widget() is tested for null before
 * the widget is used in most methods.
 */
#include "vcl/stdctrls.h"

#include "vcl/forms.h"
#include "vcl/qt/stdwidgets.h"
#include "vcl/qt/style.h"
#include "vcl/qt/widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vcl {

TCustomLabel::TCustomLabel(TComponent *owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment a) {
    if (!AcceptEnum(this, "Alignment", a)) return;
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

// Turning AutoSize off leaves the label at its last size, since AdjustBounds returns at once in
// that case.
void TCustomLabel::SetAutoSize(bool a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool s) {
    if (s == showAccelChar_) return;
    showAccelChar_ = s;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
    Invalidate();
}

QString TCustomLabel::DisplayText() const { return showAccelChar_ ? StripAccelChars(Caption()) : Caption(); }

// Breaks text greedily: a word joins the current line while the result still fits the width. With
// room for 7 equal characters, "aaa bbb ccc" becomes "aaa bbb" and "ccc". Runs of spaces shrink to
// one, because empty parts are skipped and words are rejoined with a single space.
QStringList TCustomLabel::WrappedLines(TCanvas &c, const QString &text, int width) {
    QStringList lines;
    QString norm = text;
    // The pair goes first; replacing lone carriage returns before it would turn one Windows line
    // break into two.
    norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    norm.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : norm.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word wider than the label stands on a line of its own, cut at the edge.
            if (line.isEmpty() || c.TextWidth(longer) <= width) {
                line = longer;
                continue;
            }
            lines << line;
            line = word;
        }
        // Also reached by a paragraph without words, so blank lines survive: "a\n\nb" gives three
        // lines, and an empty text gives one empty line.
        lines << line;
    }
    return lines;
}

// AdjustBounds and Paint both get their lines here, so the measured height and the painted rows
// agree. Without word wrap the whole text is a single entry, even if it holds line breaks.
QStringList TCustomLabel::Lines(TCanvas &c) const {
    const QString text = DisplayText();
    return wordWrap_ ? WrappedLines(c, text, Width()) : QStringList{text};
}

// Fits the label to its text, keeping the top left corner. It measures on measure_ rather than on
// the painting canvas, and first copies the label's font there, as the widths depend on it.
// Nothing is resized while the component is loading.
void TCustomLabel::AdjustBounds() {
    if (!autoSize_ || (ComponentState() & csLoading)) return;
    TCanvas &c = measure_;
    c.Font().Assign(*Font());
    if (wordWrap_) {
        // The width stays; the height takes every wrapped line.
        const int lines = static_cast<int>(Lines(c).size());
        SetBounds(Left(), Top(), Width(), lines * c.TextHeight(QStringLiteral("W")));
        return;
    }
    const QString text = DisplayText();
    const int w = text.isEmpty() ? 0 : c.TextWidth(text);
    // An empty caption is measured as "W", so the label shrinks to zero width but keeps the height
    // of one line.
    const int h = c.TextHeight(text.isEmpty() ? QStringLiteral("W") : text);
    SetBounds(Left(), Top(), w, h);
}

void TCustomLabel::Paint() {
    TCanvas &c = Canvas();
    if (!transparent_) {
        c.Brush().SetColor(Color());
        c.Brush().SetStyle(bsSolid);
        c.FillRect(ClientRect());
    }
    c.Brush().SetStyle(bsClear);
    c.Font().Assign(*Font());
    const QStringList lines = Lines(c);
    // A label that doesn't wrap has one entry, drawn at the top, so it needs no line pitch. The
    // wrapped pitch is measured from "W" just as in AdjustBounds; the two must stay alike or the
    // last line would be cut off or leave a gap.
    const int pitch = wordWrap_ ? c.TextHeight(QStringLiteral("W")) : 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int tw = c.TextWidth(lines[i]);
        int x = 0;
        // Each line is centred by itself: a 25 pixel line in a label 65 wide starts at 20. A line
        // wider than the label gets a negative start, so 85 pixels start at -10 and are cut on
        // both sides.
        if (alignment_ == taCenter) x = (Width() - tw) / 2;
        else if (alignment_ == taRightJustify) x = Width() - tw;
        c.TextOut(x, static_cast<int>(i) * pitch, lines[i]);
    }
}



namespace {

bool Loading(const TComponent *c) { return (c->ComponentState() & csLoading) != 0; }

// A check box whose click order follows AllowGrayed.
class CheckBoxWidget : public QCheckBox {
public:
    bool allowGrayed = false;

protected:
    // Qt calls this for a click to choose the next state. With allowGrayed the cycle is unchecked,
    // grayed, checked, unchecked; without it the gray step is left out. A box that code has grayed
    // still leaves that state for checked.
    void nextCheckState() override {
        switch (checkState()) {
        case Qt::Unchecked: setCheckState(allowGrayed ? Qt::PartiallyChecked : Qt::Checked); break;
        case Qt::PartiallyChecked: setCheckState(Qt::Checked); break;
        default: setCheckState(Qt::Unchecked); break;
        }
    }
};

} // namespace

// TCustomGroupBox ------------------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent *owner) : TWinControl(owner, new QGroupBox) {
    qt::UseClassicStyle(Widget());
    SetColor(clBtnFace);
    SetParentColor(true);
    SetBounds(0, 0, 185, 105);
}

TCustomGroupBox::~TCustomGroupBox() = default;

// Measures a fixed digit instead of the caption, so the band keeps its height when the caption is
// empty.
int TCustomGroupBox::CaptionHeight() const {
    TCanvas c;
    c.Font().Assign(*Font());
    return c.TextHeight(QStringLiteral("0"));
}

TRect TCustomGroupBox::AlignRect() const {
    // The area for children lies 2 pixels inside the box and below the caption. With a caption
    // height of 13, a box of 185 by 105 gives 2, 15, 183, 103. The max calls stop the right and
    // bottom edges from crossing the left and top ones in a tiny box, which then has an empty
    // area.
    return Rect(2, CaptionHeight() + 2, std::max(2, Width() - 2), std::max(CaptionHeight() + 2, Height() - 2));
}

void TCustomGroupBox::TextChanged() {
    if (auto *w = static_cast<QGroupBox *>(Widget())) w->setTitle(Caption());
}

void TCustomGroupBox::FontChanged() {
    TWinControl::FontChanged();
    qt::SetTextColor(Widget(), Font()->Color());
    AlignControls(); // the caption band follows the font
}

void TCustomGroupBox::ColorChanged() {
    TWinControl::ColorChanged();
    if (QWidget *w = Widget()) {
        qt::SetPaletteColor(w, {QPalette::Window}, Color());
        w->setAutoFillBackground(true);
    }
}

// TCustomRadioGroup ----------------------------------------------------------------------------

TCustomRadioGroup::TCustomRadioGroup(TComponent *owner)
    : TCustomGroupBox(owner), items_(std::make_unique<TStringList>()) {
    SetTabStop(true);
    // The widget is the parent of the button group and deletes it, so there is no delete for it
    // here.
    group_ = new QButtonGroup(Widget());
    group_->setExclusive(true);
    // Every way a button becomes checked selects its item: a click, an arrow key, and a
    // screen reader's Toggle, which checks the button without clicking it.
    QObject::connect(group_, &QButtonGroup::idToggled, &links_, [this](int id, bool checked) {
        if (checked) qt::Guard([&] { ButtonClicked(id); });
    });
    items_->OnChange = TNotifyEvent([this](TObject *) { BuildButtons(); });
}

// The handler captures this and rebuilds buttons, so it is taken off before the list and the rest
// of the control are torn down.
TCustomRadioGroup::~TCustomRadioGroup() { items_->OnChange = TNotifyEvent(); }

TStrings *TCustomRadioGroup::Items() const { return items_.get(); }

// Null and the group's own list are ignored; assigning a list to itself could empty it before it
// is read.
void TCustomRadioGroup::SetItems(TStrings *items) {
    if (items && items != items_.get()) items_->Assign(*items);
}

// The buttons are children of the widget and die with it, so once the widget is gone the pointers
// in buttons_ must not be handed out. A bad index gives null rather than an error.
QRadioButton *TCustomRadioGroup::Button(int index) const {
    if (!Widget() || index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

// Selects an item from code and raises Click as a user's choice would. -1 means no selection, and
// an index outside the list counts as -1: with 3 items, 5 clears the selection.
void TCustomRadioGroup::SetItemIndex(int index) {
    if (Loading(this)) {
        itemIndex_ = index; // the items may still be on their way; Loaded checks it
        return;
    }
    if (index < -1 || index >= items_->Count()) index = -1;
    if (index == itemIndex_) return;
    // Stored before the buttons are updated, because ShowSelection reads it and a Click handler
    // must see the new index.
    itemIndex_ = index;
    ShowSelection();
    // As for a click: an error in the handler goes to the error report.
    qt::Guard([this] { Click(); });
}

// Values outside 1 to 16 are ignored without an error. The lower limit keeps zero out of the
// divisions in ArrangeButtons.
void TCustomRadioGroup::SetColumns(int columns) {
    if (columns == columns_ || columns < 1 || columns > 16) return;
    columns_ = columns;
    ArrangeButtons();
}

void TCustomRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    // An index that doesn't fit the loaded items is dropped here, and the selection is shown
    // without raising Click.
    if (itemIndex_ < -1 || itemIndex_ >= items_->Count()) itemIndex_ = -1;
    ShowSelection();
}

// Takes over a selection made in the widget. The showing_ test drops the signals that
// ShowSelection causes itself, and the comparison drops a button that is already the selected one.
// The focus policy is updated before Click so the Tab stop has moved by the time a handler runs.
void TCustomRadioGroup::ButtonClicked(int index) {
    if (showing_ || index == itemIndex_ || index < 0 || index >= items_->Count()) return;
    itemIndex_ = index;
    ApplyFocusPolicy();
    Click();
}

std::vector<QWidget *> TCustomRadioGroup::TabWidgets() const {
    if (!Widget()) return {};
    return {buttons_.begin(), buttons_.end()};
}

void TCustomRadioGroup::ApplyFocusPolicy() {
    if (QWidget *box = Widget()) box->setFocusPolicy(Qt::NoFocus);
    const int n = static_cast<int>(buttons_.size());
    // The group is one Tab stop: the selected button, or the first when nothing is selected. The
    // others take focus by click but are passed over by Tab, so this must run again after each
    // change of itemIndex_ or of the buttons.
    const int stop = itemIndex_ >= 0 && itemIndex_ < n ? itemIndex_ : 0;
    for (int i = 0; i < n; ++i)
        buttons_[static_cast<std::size_t>(i)]->setFocusPolicy(TabStop() && i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Throws away the buttons and makes new ones from the items. No pointer from Button or TabWidgets
// outlives a change of the list, which is why the Tab chain is told at the end.
void TCustomRadioGroup::BuildButtons() {
    auto *box = static_cast<QGroupBox *>(Widget());
    if (!box) return;
    for (QRadioButton *b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    const int n = items_->Count();
    for (int i = 0; i < n; ++i) {
        auto *b = new QRadioButton(items_->Strings(i), box);
        qt::UseClassicStyle(b);
        // The button's id is its item index, which is what idToggled hands to ButtonClicked.
        group_->addButton(b, i);
        buttons_.push_back(b);
        // Qt doesn't show a child that is added to a parent already on screen, so it has to be
        // shown explicitly.
        b->show();
    }
    // A list that became too short loses its selection, for example index 4 with 3 items left, and
    // no Click is raised. During loading the index is kept, as more items may follow.
    if (!Loading(this) && itemIndex_ >= n) itemIndex_ = -1;
    ArrangeButtons();
    ShowSelection();
    TabChainChanged(); // the new buttons take their place in the window's Tab chain
}

void TCustomRadioGroup::ArrangeButtons() {
    if (!Widget() || buttons_.empty()) return;
    // The buttons share the area inside the frame and below the caption, in columns filled
    // one after the other, each button as tall as its share of the column.
    const TRect area = AlignRect();
    const int n = static_cast<int>(buttons_.size());
    // Rounds up so that no item is left without a column. Five items in 2 columns give (5 + 2 - 1)
    // / 2 = 3 per column: items 0 to 2 go in the first, 3 and 4 in the second. Item 4 gets column
    // 4 / 3 = 1 and row 4 % 3 = 1.
    const int perColumn = (n + columns_ - 1) / columns_;
    const int colWidth = std::max(0, area.Width() / columns_);
    const int rowHeight = std::max(1, area.Height() / perColumn);
    for (int i = 0; i < n; ++i) {
        const int col = i / perColumn, row = i % perColumn;
        buttons_[static_cast<std::size_t>(i)]->setGeometry(area.Left + 2 + col * colWidth, area.Top + row * rowHeight,
                                                           std::max(0, colWidth - 2), rowHeight);
    }
}

void TCustomRadioGroup::ShowSelection() {
    if (!Widget()) return;
    // Checking a button by code sends idToggled as well; while showing_ is held, ButtonClicked
    // ignores it, so no Click comes from here.
    qt::Busy busy(showing_);
    ApplyFocusPolicy();
    if (itemIndex_ >= 0 && itemIndex_ < static_cast<int>(buttons_.size())) {
        buttons_[static_cast<std::size_t>(itemIndex_)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; to show none it lets go for a moment.
    group_->setExclusive(false);
    for (QRadioButton *b : buttons_) b->setChecked(false);
    group_->setExclusive(true);
}

void TCustomRadioGroup::FontChanged() {
    TCustomGroupBox::FontChanged();
    // The caption height has changed with the font, and with it the area that AlignRect leaves for
    // the buttons.
    ArrangeButtons();
}

void TCustomRadioGroup::BoundsChanged() {
    TCustomGroupBox::BoundsChanged();
    ArrangeButtons();
}

// TCustomMemo ------------------------------------------------------------------------------------

// The memo's lines, read from and written into its text. Each line written is followed by a
// line break; the lines are the text's blocks less a final empty one.
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TCustomMemo *memo) : memo_(memo) {}

    // The count is taken before the insertion, so the result is the index of the new line. If the
    // string holds line breaks it is the index of the first of the lines it makes.
    int Add(const QString &s) override {
        const int n = Count();
        Insert(n, s);
        return n;
    }
    void Clear() override {
        if (QPlainTextEdit *e = Editor()) Edit([&] { e->clear(); });
    }
    void Delete(int index) override {
        Check(index, Count());
        QTextDocument *doc = Document();
        const QTextBlock block = doc->findBlockByNumber(index);
        int start = block.position();
        const QTextBlock next = block.next();
        const int end = next.isValid() ? next.position() : EndPosition();
        if (!next.isValid() && index > 0) --start; // the last line had no break: take the one before
        Replace(start, end, QString());
    }
    // An index equal to Count appends; a greater one raises EListError. Inserting before a line
    // writes the new text and its break at that line's start, which pushes the old line down.
    void Insert(int index, const QString &s) override {
        const int n = Count();
        Check(index, n + 1);
        const QString line = Normalized(s);
        if (index < n) {
            const int at = Document()->findBlockByNumber(index).position();
            Replace(at, at, line + QLatin1Char('\n'));
            return;
        }
        // At the end: after a closing line break, or after a break of our own when the last
        // line has none.
        const int end = EndPosition();
        // An empty last block means the text is empty or ends in a break. Appending "b" to "a\n"
        // writes "b\n", while appending it to "a" writes "\nb\n"; both end as "a\nb\n".
        const bool closed = n == 0 || Document()->lastBlock().text().isEmpty();
        Replace(end, end, (closed ? QString() : QStringLiteral("\n")) + line + QLatin1Char('\n'));
    }
    // A final empty block is what follows a closing break, not a line: "a\nb" and "a\nb\n" both
    // count 2, and an empty document, which has one block, counts 0. Without an editor the count
    // is 0, so reads and deletes fail in Check with EListError.
    int Count() const override {
        if (!Editor()) return 0;
        const QTextDocument *doc = Document();
        return doc->blockCount() - (doc->lastBlock().text().isEmpty() ? 1 : 0);
    }
    QString Strings(int index) const override {
        Check(index, Count());
        return Document()->findBlockByNumber(index).text();
    }
    void Put(int index, const QString &s) override {
        Check(index, Count());
        const QTextBlock block = Document()->findBlockByNumber(index);
        // A block's length includes its separator; the -1 keeps that break in place so the next
        // line isn't joined to this one.
        Replace(block.position(), block.position() + block.length() - 1, Normalized(s));
    }

    using TStrings::Changed;

private:
    // The limit itself is out of range, which is why Insert passes one more than the count to
    // allow appending.
    static void Check(int index, int limit) {
        if (index < 0 || index >= limit) throw EListError();
    }
    // Line breaks inside a written line stay line breaks, in the editor's own form.
    static QString Normalized(QString s) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return s;
    }
    QPlainTextEdit *Editor() const { return static_cast<QPlainTextEdit *>(memo_->Widget()); }
    QTextDocument *Document() const {
        QPlainTextEdit *e = Editor();
        if (!e) throw EInvalidOperation(QStringLiteral("The memo's editor is gone"));
        return e->document();
    }
    // The character count includes the separator that ends the last block, so the last cursor
    // position is one less; it is 0 in an empty document.
    int EndPosition() const { return Document()->characterCount() - 1; }
    template <class F> void Edit(F &&f) {
        {
            // Inside this scope the textChanged handler stays quiet. The scope must end before
            // TextMaybeChanged, so that the edit is reported once and changes made by a handler
            // are noticed in their turn.
            qt::Busy busy(memo_->editing_);
            f();
        }
        memo_->TextMaybeChanged();
    }
    // The one way lines are written: equal positions insert, an empty text deletes, and otherwise
    // the range is replaced. A line feed in the text starts a new block.
    void Replace(int from, int to, const QString &text) {
        Edit([&] {
            QTextCursor cur(Document());
            cur.setPosition(from);
            cur.setPosition(to, QTextCursor::KeepAnchor);
            cur.insertText(text);
        });
    }
    TCustomMemo *memo_;
};

TCustomMemo::TCustomMemo(TComponent *owner) : TWinControl(owner, new QPlainTextEdit) {
    lines_ = std::make_unique<TMemoStrings>(this);
    SetTabStop(true);
    SetColor(clWindow);
    auto *e = static_cast<QPlainTextEdit *>(Widget());
    qt::UseClassicStyle(e);
    // In a Qt scroll area the mouse events go to the viewport, not to the editor widget around it.
    TakeMouseOf(e->viewport());
    // Handles changes that come from the user; code that edits the text holds editing_ and calls
    // TextMaybeChanged itself.
    QObject::connect(e, &QPlainTextEdit::textChanged, &links_, [this] {
        if (!editing_) qt::Guard([this] { TextMaybeChanged(); });
    });
    // Told of each change before the editor lays it out, whoever made it (code, typing, a paste).
    QObject::connect(e->document(), &QTextDocument::contentsChange, &links_,
                     [this](int from, int, int added) { CheckLongRuns(from, added); });
    UpdateWrapAndBars();
    e->setTabChangesFocus(true);
    // No edit history: the text document would keep every edit ever made for its undo, and
    // never give back the text it replaced while it does, so a memo that is typed in for
    // long would grow without end.
    e->setUndoRedoEnabled(false);
    SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::Loaded() {
    TWinControl::Loaded();
    // The lines read put the caret after the last one, out of sight in a memo that shows a
    // few: it starts at the beginning, where the user sees it when the memo takes the focus.
    if (auto *e = static_cast<QPlainTextEdit *>(Widget())) {
        e->moveCursor(QTextCursor::Start);
        e->ensureCursorVisible();
    }
}

TStrings *TCustomMemo::Lines() const { return lines_.get(); }

void TCustomMemo::SetLines(TStrings *lines) {
    if (lines && lines != lines_.get()) lines_->Assign(*lines);
}

// Joins the lines into one and reduces runs of white space to single spaces.
QString TCustomMemo::AccessibleLabelText() const { return Lines()->Lines().join(QLatin1Char(' ')).simplified(); }

QString TCustomMemo::Text() const {
    auto *e = static_cast<QPlainTextEdit *>(Widget());
    return e ? e->toPlainText() : QString();
}

void TCustomMemo::SetText(const QString &text) {
    auto *e = static_cast<QPlainTextEdit *>(Widget());
    // Setting the same text again returns early and so leaves the caret where it is; setPlainText
    // would put it back at the start.
    if (!e || text == e->toPlainText()) return;
    {
        qt::Busy busy(editing_);
        e->setPlainText(text);
    }
    TextMaybeChanged();
}

// Reports a change when the text really differs from the last one reported, as an edit can leave
// the text as it was. lastText_ is updated before the handlers run, so a handler that changes the
// text comes back here and is compared with the current text, not an old one. While loading, the
// line list is notified but Change is held back.
void TCustomMemo::TextMaybeChanged() {
    const QString now = Text();
    if (now == lastText_) return;
    lastText_ = now;
    // As for typing: an error in a handler goes to the error report, also when code changed
    // the text.
    qt::Guard([this] {
        static_cast<TMemoStrings *>(lines_.get())->Changed();
        if (!Loading(this)) Change();
    });
}

void TCustomMemo::Change() {
    if (OnChange) OnChange(this);
}

void TCustomMemo::SetBorderStyle(TBorderStyle b) {
    if (!AcceptEnum(this, "BorderStyle", b)) return;
    if (b == borderStyle_) return;
    borderStyle_ = b;
    if (auto *e = static_cast<QPlainTextEdit *>(Widget()))
        e->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TCustomMemo::SetScrollBars(TScrollStyle s) {
    if (!AcceptEnum(this, "ScrollBars", s)) return;
    if (s == scrollBars_) return;
    scrollBars_ = s;
    UpdateWrapAndBars();
}

void TCustomMemo::SetWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    UpdateWrapAndBars();
}

namespace {

constexpr int kLongRun = 1024;

// Tells whether more than kLongRun characters stand together without white space: 1024 letters are
// still accepted, 1025 are a long run.
bool HasLongRun(const QString &text) {
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongRun) return true;
    }
    return false;
}

} // namespace

// Keeps longRuns_ in step with the text, and through it the wrap mode. Pasting a word of 1500
// letters turns it on; splitting or deleting that word turns it off once no other block has one.
// The wrap mode is updated when the answer changes, not on each edit.
void TCustomMemo::CheckLongRuns(int from, int added) {
    auto *e = static_cast<QPlainTextEdit *>(Widget());
    if (!e) return;
    const QTextDocument *doc = e->document();
    bool found = false;
    if (longRuns_) {
        // Back to wrapping at spaces only when no block holds a long run any more.
        for (QTextBlock b = doc->begin(); b.isValid() && !found; b = b.next())
            found = b.length() > kLongRun && HasLongRun(b.text());
    } else {
        // Only the blocks the change touched can have gained one.
        const QTextBlock last = doc->findBlock(from + added);
        for (QTextBlock b = doc->findBlock(from); b.isValid() && !found; b = b.next()) {
            found = b.length() > kLongRun && HasLongRun(b.text());
            if (b == last) break;
        }
    }
    if (found == longRuns_) return;
    longRuns_ = found;
    UpdateWrapAndBars();
}

// Applies scrollBars_, wordWrap_ and longRuns_ together, since they depend on each other. A
// horizontal scroll bar switches wrapping off even when wordWrap_ is true; the property keeps its
// value and takes effect again when the bar goes. The line wrap mode decides whether lines wrap,
// the word wrap mode where they may break.
void TCustomMemo::UpdateWrapAndBars() {
    auto *e = static_cast<QPlainTextEdit *>(Widget());
    if (!e) return;
    const bool horz = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    const bool vert = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    e->setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode(wordWrap_ && !horz ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    const QTextOption::WrapMode mode = longRuns_ ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (e->wordWrapMode() != mode) e->setWordWrapMode(mode);
}

void TCustomMemo::SetReadOnly(bool r) {
    if (r == readOnly_) return;
    readOnly_ = r;
    if (auto *e = static_cast<QPlainTextEdit *>(Widget())) e->setReadOnly(r);
}

void TCustomMemo::SetWantTabs(bool w) {
    if (w == wantTabs_) return;
    wantTabs_ = w;
    // The editor's setting is the reverse: while it is on, Tab leaves the memo instead of being
    // typed.
    if (auto *e = static_cast<QPlainTextEdit *>(Widget())) e->setTabChangesFocus(!w);
}

void TCustomMemo::FontChanged() {
    TWinControl::FontChanged();
    qt::SetTextColor(Widget(), Font()->Color());
}

void TCustomMemo::ColorChanged() {
    TWinControl::ColorChanged();
    qt::SetPaletteColor(Widget(), {QPalette::Base}, Color());
}

// TCustomCheckBox ------------------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent *owner) : TWinControl(owner, new CheckBoxWidget) {
    SetTabStop(true);
    SetColor(clBtnFace);
    SetParentColor(true);
    auto *b = static_cast<QCheckBox *>(Widget());
    qt::UseClassicStyle(b);
    // This signal comes for clicks and for setCheckState alike, so both ways of changing the box
    // meet in StateFromWidget.
    QObject::connect(b, &QCheckBox::stateChanged, &links_, [this](int) { qt::Guard([this] { StateFromWidget(); }); });
    SetBounds(0, 0, 97, 17);
}

TCustomCheckBox::~TCustomCheckBox() = default;

// With a widget, the new state takes a round trip: setCheckState sends stateChanged, and
// StateFromWidget stores state_ and raises Click before the call returns. Setting state_ here
// first would make StateFromWidget see no change and skip the Click.
void TCustomCheckBox::SetState(TCheckBoxState s) {
    if (!AcceptEnum(this, "State", s)) return;
    if (s == state_) return;
    auto *b = static_cast<QCheckBox *>(Widget());
    if (b) {
        if (s == cbGrayed) b->setTristate(true); // a grayed box must be able to show it
        b->setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
        // Once the gray state is left, a box that doesn't allow it goes back to two states.
        if (!allowGrayed_ && s != cbGrayed) b->setTristate(false);
    }
    if (state_ != s) { // no widget to report it
        state_ = s;
        if (!Loading(this)) Click();
    }
}

void TCustomCheckBox::StateFromWidget() {
    auto *b = static_cast<QCheckBox *>(Widget());
    if (!b) return;
    const Qt::CheckState q = b->checkState();
    const TCheckBoxState s = q == Qt::Checked ? cbChecked : q == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
    if (s == state_) return;
    state_ = s;
    if (!Loading(this)) Click();
}

void TCustomCheckBox::SetAllowGrayed(bool a) {
    if (a == allowGrayed_) return;
    allowGrayed_ = a;
    if (auto *b = static_cast<CheckBoxWidget *>(Widget())) {
        b->allowGrayed = a;
        // A box that is gray when AllowGrayed is turned off stays gray until it is next changed.
        b->setTristate(a || state_ == cbGrayed);
    }
}

void TCustomCheckBox::TextChanged() {
    if (auto *b = static_cast<QCheckBox *>(Widget())) b->setText(Caption());
}

void TCustomCheckBox::FontChanged() {
    TWinControl::FontChanged();
    qt::SetTextColor(Widget(), Font()->Color());
}

void TCustomCheckBox::ColorChanged() {
    TWinControl::ColorChanged();
    if (QWidget *w = Widget()) {
        // A check box fills its background with the button role, not the window's.
        qt::SetPaletteColor(w, {QPalette::Window, QPalette::Button}, Color());
        w->setAutoFillBackground(true);
    }
}

// TButton ----------------------------------------------------------------------------------------

TButton::TButton(TComponent *owner) : TWinControl(owner, new QPushButton) {
    SetTabStop(true);
    auto *b = static_cast<QPushButton *>(Widget());
    qt::UseClassicStyle(b);
    // Qt makes push buttons in a dialog react to Enter by themselves; here Default and DialogKey
    // decide that.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, &links_, [this] { qt::Guard([this] { Click(); }); });
    SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

void TButton::Click() {
    // The result is set before the inherited Click, so code that runs in there can still replace
    // it.
    if (TForm *form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

// Offers the button a key pressed in the form and returns true when the button has used it. The
// widget's own isVisible is asked too, because it is false when a parent is hidden although the
// button's Visible is true.
bool TButton::DialogKey(int key, bool focused) {
    if (!Visible() || !Enabled() || !Widget() || !Widget()->isVisible()) return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The focused button takes Enter itself; otherwise Enter is the default button's and
    // Escape the cancel button's.
    const bool mine = focused ? enter : (enter && default_) || (key == Qt::Key_Escape && cancel_);
    if (!mine) return false;
    Click();
    return true;
}

void TButton::SetDefault(bool d) {
    if (d == default_) return;
    default_ = d;
    if (auto *b = static_cast<QPushButton *>(Widget())) b->setDefault(d);
}

void TButton::TextChanged() {
    if (auto *b = static_cast<QPushButton *>(Widget())) b->setText(Caption());
}

void TButton::FontChanged() {
    TWinControl::FontChanged();
    qt::SetTextColor(Widget(), Font()->Color());
}

// TCustomComboBox --------------------------------------------------------------------------------

namespace {
// Draws the rows of a combo box's list ItemHeight pixels tall.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // Keeps the width the item needs and replaces its height, whatever the font would ask for.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};
} // namespace

TCustomComboBox::TCustomComboBox(TComponent *owner)
    : TWinControl(owner, new QComboBox), items_(std::make_unique<TStringList>()) {
    SetTabStop(true);
    SetColor(clWindow);
    auto *c = static_cast<QComboBox *>(Widget());
    qt::UseClassicStyle(c);
    c->setEditable(true);
    // The edit field is a child widget that receives its own mouse events. It exists only while
    // the combo is editable, so this must come after setEditable.
    TakeMouseOf(c->lineEdit());
    // Otherwise Enter would add the typed text to the Qt list, which would then differ from
    // items_.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(dropDownCount_);
    // Qt doesn't take ownership of a delegate; the combo as parent deletes it and lets
    // SetItemHeight recognise it as its own.
    c->setItemDelegate(new ItemHeightDelegate(itemHeight_, c));
    // Only the user changes the selection while `internal_` is 0.
    QObject::connect(c, &QComboBox::currentIndexChanged, &links_, [this](int) {
        if (!internal_) qt::Guard([this] { Change(); });
    });
    QObject::connect(c, &QComboBox::editTextChanged, &links_, [this](const QString &) {
        auto *cb = static_cast<QComboBox *>(Widget());
        // Typing in the edit field, not the text that a picked item brings along.
        if (!internal_ && cb && cb->lineEdit() && cb->lineEdit()->isModified()) qt::Guard([this] { Change(); });
    });
    items_->OnChange = TNotifyEvent([this](TObject *) { ItemsChanged(); });
    SetBounds(0, 0, 145, 24);
}

// As in the radio group, the handler captures this and must not be called during destruction.
TCustomComboBox::~TCustomComboBox() { items_->OnChange = TNotifyEvent(); }

TStrings *TCustomComboBox::Items() const { return items_.get(); }

void TCustomComboBox::SetItems(TStrings *items) {
    if (items && items != items_.get()) items_->Assign(*items);
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
    if (!AcceptEnum(this, "Style", s)) return;
    if (s == style_) return;
    style_ = s;
    auto *c = static_cast<QComboBox *>(Widget());
    if (!c) return;
    qt::Busy busy(internal_);
    const int index = c->currentIndex();
    c->setEditable(s == csDropDown || s == csSimple);
    // Making the combo editable creates a new edit field, so the mouse has to be hooked up again
    // each time.
    if (c->isEditable()) {
        c->setInsertPolicy(QComboBox::NoInsert);
        TakeMouseOf(c->lineEdit());
    }
    // Switching the style shouldn't lose the selection, so the index saved above is put back.
    c->setCurrentIndex(index);
}

int TCustomComboBox::ItemIndex() const {
    auto *c = static_cast<QComboBox *>(Widget());
    return c ? c->currentIndex() : -1;
}

// Selects a row without raising Change, unlike the radio group, whose setter raises Click. An
// index outside the list clears the selection.
void TCustomComboBox::SetItemIndex(int index) {
    auto *c = static_cast<QComboBox *>(Widget());
    if (!c) return;
    if (index < -1 || index >= c->count()) index = -1;
    qt::Busy busy(internal_);
    c->setCurrentIndex(index);
}

QString TCustomComboBox::Text() const {
    auto *c = static_cast<QComboBox *>(Widget());
    if (!c) return {};
    return c->isEditable() ? c->currentText() : (c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString());
}

// In an editable combo a text that equals an item also selects it, and the field shows the given
// text either way. In a fixed list the text can only pick an item; when IndexOf returns -1 nothing
// is selected.
void TCustomComboBox::SetText(const QString &text) {
    auto *c = static_cast<QComboBox *>(Widget());
    if (!c) return;
    qt::Busy busy(internal_);
    if (c->isEditable()) {
        const int match = c->findText(text, Qt::MatchExactly);
        if (match >= 0) c->setCurrentIndex(match);
        c->setEditText(text);
    } else {
        c->setCurrentIndex(items_->IndexOf(text));
    }
}

void TCustomComboBox::SetItemHeight(int h) {
    if (h <= 0) return;
    itemHeight_ = h;
    auto *c = static_cast<QComboBox *>(Widget());
    if (!c) return;
    QAbstractItemDelegate *old = c->itemDelegate();
    // The new delegate is in place before the old one is deleted, so the combo doesn't point to a
    // freed object in between. The parent test spares a delegate that belongs to something else.
    c->setItemDelegate(new ItemHeightDelegate(h, c));
    if (old && old->parent() == c) delete old;
}

void TCustomComboBox::SetDropDownCount(int n) {
    if (n < 1 || n == dropDownCount_) return;
    dropDownCount_ = n;
    if (auto *c = static_cast<QComboBox *>(Widget())) c->setMaxVisibleItems(n);
}

// Refills the widget from items_ without raising Change. The selection is kept by position, not by
// text, so an item inserted above the selected one shifts which item is selected.
void TCustomComboBox::ItemsChanged() {
    auto *c = static_cast<QComboBox *>(Widget());
    if (!c) return;
    qt::Busy busy(internal_);
    const int index = c->currentIndex();
    // Saved before clear, which also empties the edit field.
    const QString text = c->isEditable() ? c->currentText() : QString();
    c->clear();
    c->addItems(items_->Lines());
    // Set even when it is -1, because Qt can select the first row by itself when rows are added to
    // an empty combo. With index 2 and two items left, the selection is dropped and the text in
    // the field is restored below.
    c->setCurrentIndex(index < c->count() ? index : -1);
    if (c->isEditable() && c->currentIndex() < 0) c->setEditText(text);
    FitListWidth();
}

void TCustomComboBox::FitListWidth() {
    // The open list is wide enough for its longest item, however narrow the field.
    auto *c = static_cast<QComboBox *>(Widget());
    if (!c || !c->view()) return;
    const QFontMetrics metrics(c->font());
    int widest = 0;
    for (const QString &item : items_->Lines()) widest = std::max(widest, metrics.horizontalAdvance(item));
    // A widest item of 200 pixels and a frame of 1 give 200 + 16 + 2 = 218. The scroll bar's width
    // is added when there are more rows than the list shows at once, as it would otherwise cover
    // the ends of the items.
    int width = widest + 16 + 2 * c->view()->frameWidth(); // the items' own margins
    if (c->count() > c->maxVisibleItems()) width += c->view()->verticalScrollBar()->sizeHint().width();
    c->view()->setMinimumWidth(width);
}

void TCustomComboBox::ApplyAccessibleName(const QString &name) {
    TWinControl::ApplyAccessibleName(name);
    if (QWidget *w = Widget(); w && w->accessibleDescription() != name) w->setAccessibleDescription(name);
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::FontChanged() {
    TWinControl::FontChanged();
    qt::SetTextColor(Widget(), Font()->Color());
    // The item widths were measured in the old font.
    FitListWidth();
}

void TCustomComboBox::ColorChanged() {
    TWinControl::ColorChanged();
    qt::SetPaletteColor(Widget(), {QPalette::Base}, Color());
}

} // namespace vcl

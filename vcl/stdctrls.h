#pragma once
// Standard controls: the label, the group box and radio group, the memo, the check box, the
// button and the combo box.
//
// The controls over Qt's own widgets fire their events as the widget reports a change, also
// when code made the change; an error raised in a handler then goes to the application's
// error report (Application->HandleException) and the control goes on. Only a direct call of
// a button's Click lets the error reach its caller.

#include "vcl/controls.h"

#include <QObject>

#include <memory>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace vcl {

// A graphic control that shows a caption. It is opaque by default (its Paint fills its area
// with Color); Transparent lets the parent show through wherever the label draws nothing.
// With Autosize it takes the size of its one line of text whenever the caption or the
// font changes. With WordWrap the caption is broken into lines at spaces and line breaks to
// fit the label's width (a word wider than the label stands alone on its line), one under
// the other; Autosize then keeps the width and takes the height of all the lines. New labels
// are 65 x 17.
class TCustomLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TCustomLabel(TComponent *owner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool s);
    void Paint() override;
    // To a screen reader a label is static text: its caption as shown.
    TAccessibleRole AccessibleRole() const override { return arStaticText; }
    QString AccessibleText() const override { return DisplayText(); }
    QString AccessibleLabelText() const override { return DisplayText(); }

protected:
    QString AccessibleOwnName() const override { return DisplayText().simplified(); }
    void TextChanged() override;
    void FontChanged() override;
    void ColorChanged() override { Invalidate(); }
    bool Opaque() const override { return !transparent_; }
    // Sizes the label to its text when AutoSize is on.
    virtual void AdjustBounds();

    // `text` broken into lines that fit `width` in the canvas's font.
    static QStringList WrappedLines(TCanvas &c, const QString &text, int width);

private:
    QString DisplayText() const;
    // Measures text in the label's font without drawing anything (Canvas outside a paint
    // would make a drawing layer).
    TCanvas measure_;
    // The lines Paint draws: the caption, wrapped to the width with WordWrap.
    QStringList Lines(TCanvas &c) const;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true, transparent_ = false, wordWrap_ = false, showAccelChar_ = true;
};

class TLabel : public TCustomLabel {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Align.default", "alNone")
    Q_PROPERTY(vcl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_CLASSINFO("Alignment.default", "taLeftJustify")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("AutoSize.default", "True")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor STORED false)
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont STORED false)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_CLASSINFO("ShowAccelChar.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_CLASSINFO("Transparent.default", "False")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("WordWrap.default", "False")
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
    Q_PROPERTY(vcl::TNotifyEvent OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
    Q_PROPERTY(vcl::TMouseEvent OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(vcl::TMouseMoveEvent OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(vcl::TMouseEvent OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
public:
    // A label read from a form description keeps the size it was stored with: the designer
    // may have narrowed it to show only part of its caption. It fits its text again when its
    // caption or font changes.
    explicit TLabel(TComponent *owner) : TCustomLabel(owner) {}
};

// Group box ---------------------------------------------------------------------------------

// A frame with a caption over its top edge that holds other controls. Controls placed on it
// take positions relative to the box's top-left corner, caption band included. Aligned
// children share the area inside the frame and below the caption: 2 pixels in from the left,
// right and bottom edges, and the caption font's text height + 2 from the top.
class TCustomGroupBox : public TWinControl {
    Q_OBJECT
public:
    explicit TCustomGroupBox(TComponent *owner);
    ~TCustomGroupBox() override;
    TRect AlignRect() const override;
    // Named by its own caption (Qt would name a box inside another box by the outer one's).
    QString AccessibleOwnName() const override { return StripAccelChars(Caption()); }

protected:
    void TextChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    // The height of the caption band: the text height of the box's font.
    int CaptionHeight() const;
    // The context of every connection to the widget's signals. It goes with this object's
    // members, so no signal reaches a half-destroyed control while the widget is torn down.
    QObject links_;
};

class TGroupBox : public TCustomGroupBox {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Align.default", "alNone")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Caption.default", "")
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clBtnFace")
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "True")
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_CLASSINFO("ParentCtl3D.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "False")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(vcl::TMouseEvent OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(vcl::TMouseMoveEvent OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(vcl::TMouseEvent OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
public:
    explicit TGroupBox(TComponent *owner) : TCustomGroupBox(owner) {}
};

// Radio group -------------------------------------------------------------------------------

// A group box with one radio button per line of Items, in Columns columns filled one column
// after the other. ItemIndex is the selected item, -1 while none is; writing an index outside
// the items selects none. OnClick fires whenever ItemIndex changes: when the user clicks
// another button, and when code writes a new index (a form being loaded fires nothing). A
// click on the button already selected changes nothing and fires nothing. A change of Items
// makes the buttons anew; the selection stays when its index still exists and otherwise
// becomes -1, without OnClick.
class TCustomRadioGroup : public TCustomGroupBox {
    Q_OBJECT
public:
    explicit TCustomRadioGroup(TComponent *owner);
    ~TCustomRadioGroup() override;
    TStrings *Items() const;
    void SetItems(TStrings *items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns); // 1..16; other values are refused
    void Loaded() override;
    // The radio button of an item (nullptr outside the items); for tests.
    QRadioButton *Button(int index) const;

protected:
    void FontChanged() override;
    void BoundsChanged() override;
    // Tab stops at one button of the group: the checked one, or the first while none is.
    // The arrow keys move between the buttons and check the one they reach.
    std::vector<QWidget *> TabWidgets() const override;
    void ApplyFocusPolicy() override;

private:
    void BuildButtons();
    void ArrangeButtons();
    void ShowSelection();
    void ButtonClicked(int index);
    std::unique_ptr<TStringList> items_;
    std::vector<QRadioButton *> buttons_;
    QButtonGroup *group_ = nullptr;
    int itemIndex_ = -1, columns_ = 1, showing_ = 0;
};

class TRadioGroup : public TCustomRadioGroup {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Align.default", "alNone")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Caption.default", "")
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clBtnFace")
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_CLASSINFO("Columns.default", "1")
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("ItemIndex.default", "-1")
    Q_PROPERTY(vcl::TStrings *Items READ Items WRITE SetItems)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "True")
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_CLASSINFO("ParentCtl3D.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
public:
    explicit TRadioGroup(TComponent *owner) : TCustomRadioGroup(owner) {}
};

// Memo --------------------------------------------------------------------------------------

// A multi-line text editor. Lines are the lines of its text: a final empty line after a
// closing line break is not a line, and lines are kept whole (an edit control holds long
// lines; whoever takes them may cut them). Writing Lines edits the text, each line followed
// by a line break. OnChange fires on every change of the text: each keystroke, cut and paste,
// and each change from code through Lines or Text (not while a form is loaded). Writing the
// text it already holds fires nothing.
class TCustomMemo : public TWinControl {
    Q_OBJECT
public:
    void Loaded() override;
    explicit TCustomMemo(TComponent *owner);
    ~TCustomMemo() override;
    TStrings *Lines() const;
    void SetLines(TStrings *lines);
    QString Text() const;
    void SetText(const QString &text);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    // Long lines wrap at the right edge, at spaces where a line has them; a horizontal
    // scroll bar turns wrapping off. While the text holds a run of more than 1024 characters
    // without a space (wider than any memo, so it is broken anywhere either way), every line
    // is wrapped at the edge, anywhere: the text engine's search for word ends takes a time
    // that grows with the square of such a run (seconds for 65 536 characters), and
    // wrapping anywhere lays it out in a few milliseconds.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r);
    // With WantTabs the Tab key types a tab instead of moving the focus on.
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool w);
    // A memo that labels another control lends it its lines, read as one line.
    QString AccessibleLabelText() const override;

    TNotifyEvent OnChange;
    TNotifyEvent GetOnChange() const { return OnChange; }
    void SetOnChange(const TNotifyEvent &e) { OnChange = e; }

protected:
    virtual void Change();
    void FontChanged() override;
    void ColorChanged() override;
    QObject links_;

private:
    friend class TMemoStrings;
    // Fires OnChange when the text differs from the one last reported.
    void TextMaybeChanged();
    void UpdateWrapAndBars();
    // Switches to wrapping anywhere before a change that brings a long run is laid out, and
    // back once no block holds one.
    void CheckLongRuns(int from, int added);
    std::unique_ptr<TStrings> lines_;
    QString lastText_;
    int editing_ = 0;
    TBorderStyle borderStyle_ = bsSingle;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true, readOnly_ = false, wantTabs_ = false, longRuns_ = false;
};

class TMemo : public TCustomMemo {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Align.default", "alNone")
    Q_PROPERTY(vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_CLASSINFO("BorderStyle.default", "bsSingle")
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clWindow")
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(vcl::TStrings *Lines READ Lines WRITE SetLines)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "False")
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_CLASSINFO("ParentCtl3D.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("ReadOnly.default", "False")
    Q_PROPERTY(vcl::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_CLASSINFO("ScrollBars.default", "ssNone")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(bool WantTabs READ WantTabs WRITE SetWantTabs)
    Q_CLASSINFO("WantTabs.default", "False")
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("WordWrap.default", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnChange READ GetOnChange WRITE SetOnChange)
public:
    explicit TMemo(TComponent *owner) : TCustomMemo(owner) {}
};

// Check box ---------------------------------------------------------------------------------

// A box with a caption that is ticked, not ticked or grayed. Checked is State = cbChecked;
// writing Checked False makes it cbUnchecked. A click moves unchecked to checked, checked to
// unchecked, and grayed to checked; with AllowGrayed it goes unchecked, grayed, checked.
// OnClick fires whenever the state changes: by the user (mouse or space bar) and from code
// (not while a form is loaded).
class TCustomCheckBox : public TWinControl {
    Q_OBJECT
public:
    explicit TCustomCheckBox(TComponent *owner);
    ~TCustomCheckBox() override;
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState s);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool c) { SetState(c ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool a);

protected:
    void TextChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    QObject links_;

private:
    void StateFromWidget();
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
};

class TCheckBox : public TCustomCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_CLASSINFO("AllowGrayed.default", "False")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Caption.default", "")
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked STORED false)
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clBtnFace")
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "True")
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_CLASSINFO("ParentCtl3D.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(vcl::TCheckBoxState State READ State WRITE SetState)
    Q_CLASSINFO("State.default", "cbUnchecked")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
public:
    explicit TCheckBox(TComponent *owner) : TCustomCheckBox(owner) {}
};

// Button ------------------------------------------------------------------------------------

// A push button; "&" in the caption marks its mnemonic. OnClick fires when the user presses
// it (mouse, space bar, mnemonic, Enter while it has the focus) and when code calls Click.
// On a form, Enter presses the Default button unless the focus is on another button or on a
// control that takes Enter itself (a memo), and Escape presses the Cancel button; a hidden
// or disabled button is not pressed. A click gives the form the button's ModalResult
// before OnClick runs, and a value other than mrNone ends the form's ShowModal with it.
class TButton : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_CLASSINFO("Cancel.default", "False")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Caption.default", "")
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_CLASSINFO("Default.default", "False")
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_CLASSINFO("ModalResult.default", "0")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
public:
    explicit TButton(TComponent *owner);
    ~TButton() override;
    // The cancel button is the one Escape presses.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool c) { cancel_ = c; }
    // The default button is the one Enter presses.
    bool Default() const { return default_; }
    void SetDefault(bool d);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int m) { modalResult_ = m; }
    // Gives the form the button's ModalResult, then fires OnClick, as a press does.
    void Click() override;
    bool DialogKey(int key, bool focused) override;

protected:
    void TextChanged() override;
    void FontChanged() override;
    QObject links_;

private:
    bool cancel_ = false, default_ = false;
    int modalResult_ = 0;
};

// Combo box ---------------------------------------------------------------------------------

// An edit field with a drop-down list of Items (csDropDown, csSimple), or a drop-down list
// alone (csDropDownList and the owner-draw styles, drawn as a plain list). ItemIndex is the
// selected item, -1 while none is; writing it from code (or Text, or Items) fires nothing.
// OnChange fires when the user picks another item (mouse or keys) and, in the styles with an
// edit field, when the user edits the text. When Items change, the selection stays when its
// index still exists, otherwise it becomes -1.
class TCustomComboBox : public TWinControl {
    Q_OBJECT
public:
    explicit TCustomComboBox(TComponent *owner);
    ~TCustomComboBox() override;
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    TStrings *Items() const;
    void SetItems(TStrings *items);
    int ItemIndex() const;
    void SetItemIndex(int index); // outside the items: none selected
    // The edit field's text; for a list alone the selected item's text, and writing it
    // selects the item with that text (none when no item has it).
    QString Text() const;
    void SetText(const QString &text);
    // The height of each row of the drop-down list, in pixels (values below 1 are refused).
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n);

    TNotifyEvent OnChange;
    TNotifyEvent GetOnChange() const { return OnChange; }
    void SetOnChange(const TNotifyEvent &e) { OnChange = e; }

protected:
    virtual void Change();
    void FontChanged() override;
    void ColorChanged() override;
    // Qt names a list by its current item on this desktop, so the name is also given as the
    // list's description, which a screen reader reads with it.
    void ApplyAccessibleName(const QString &name) override;
    QObject links_;

private:
    void ItemsChanged();
    void FitListWidth();
    std::unique_ptr<TStringList> items_;
    TComboBoxStyle style_ = csDropDown;
    int itemHeight_ = 16, dropDownCount_ = 8, internal_ = 0;
};

class TComboBox : public TCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(vcl::TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Style.default", "csDropDown")
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clWindow")
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("DragMode.default", "dmManual")
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_CLASSINFO("DropDownCount.default", "8")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_CLASSINFO("ItemHeight.default", "16")
    Q_PROPERTY(vcl::TStrings *Items READ Items WRITE SetItems)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "False")
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_CLASSINFO("ParentCtl3D.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("ShowHint.default", "False")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("TabOrder.default", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("TabStop.default", "True")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_CLASSINFO("Text.default", "")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnChange READ GetOnChange WRITE SetOnChange)
public:
    explicit TComboBox(TComponent *owner) : TCustomComboBox(owner) {}
};

// Registers the platform's standard component classes (label, panel, timer, group box, radio
// group, memo, check box, button, combo box, spin edit, tabbed notebook and its pages, font and
// colour dialogs) for form descriptions. Calling it again does no harm.
void RegisterStandardClasses();

} // namespace vcl

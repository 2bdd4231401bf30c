#pragma once
// Standard controls: the label (more standard controls stand beside it).

#include "vcl/controls.h"

namespace vcl {

// A graphic control that shows a caption. It is opaque by default (its Paint fills its area
// with Color); Transparent lets the parent show through wherever the label draws nothing.
// With Autosize it takes the size of its one line of text whenever the caption or the
// font changes. New labels are 65 x 17.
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

protected:
    void TextChanged() override;
    void FontChanged() override;
    void ColorChanged() override { Invalidate(); }
    // Sizes the label to its text when AutoSize is on.
    virtual void AdjustBounds();

private:
    QString DisplayText() const;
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
    explicit TLabel(TComponent *owner) : TCustomLabel(owner) {}
};

} // namespace vcl

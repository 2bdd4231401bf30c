#pragma once
// The vertical label: a label that shows its caption horizontally, reversed, or one
// character under the other (read downwards or upwards), optionally with a drop shadow and a
// raised or lowered 3-D look, and that sizes itself to its text at every paint.
//
// A "character" here is a user-perceived character: a letter with its combining accents or
// an emoji sequence is stacked, reversed and counted as one.

#include "vcl/classes.h"
#include "vcl/graphics.h"
#include "vcl/stdctrls.h"
#include "vcl/system.h"
#include "vcl/types.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace Zelverlbl {
Q_NAMESPACE

/// How the caption is laid out.
enum TZelDirection : std::uint8_t {
    drForward,  ///< one line, as written
    drBackward, ///< one line, the characters from the last to the first
    drUp,       ///< one character per line, the last at the top (reads upwards)
    drDown      ///< one character per line, the first at the top (reads downwards)
};
Q_ENUM_NS(TZelDirection)

enum TZel3DEffect : std::uint8_t { efNormal, efRaised, efLowered };
Q_ENUM_NS(TZel3DEffect)

/// The side every displaced copy (shadow and 3-D copies) goes to.
enum TZelShadowDirection : std::uint8_t { sdRight, sdLeft };
Q_ENUM_NS(TZelShadowDirection)

/// The vertical label: a graphic control that draws its caption horizontally, reversed or one
/// character under the other, with an optional drop shadow and a raised or lowered 3-D look,
/// and sets its own size from its text at every paint. Its published properties are the
/// stored form's (ZelDirection, ZelShadow ...); Zelverlbl::VertLabelWidget and the QML item
/// offer them in Qt's names.
class TZelVertLabel : public vcl::TCustomLabel {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Align.default", "alNone")
    /// A new label starts with Autosize and Transparent on, so that is what a stored form
    /// leaves out; a label with either switched off stores False and reads back so.
    Q_PROPERTY(bool Autosize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("Autosize.default", "True")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clWindow")
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode Dragmode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("Dragmode.default", "dmManual")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("ParentColor.default", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("ParentFont.default", "True")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("ParentShowHint.default", "True")
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_CLASSINFO("Transparent.default", "True")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("WordWrap.default", "False")
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
    Q_PROPERTY(vcl::TNotifyEvent OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(vcl::TMouseEvent OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(vcl::TMouseMoveEvent OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(vcl::TMouseEvent OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(Zelverlbl::TZelDirection ZelDirection READ ZelDirection WRITE SetZelDirection)
    Q_CLASSINFO("ZelDirection.default", "drForward")
    Q_PROPERTY(std::int16_t ZelSqueeze READ ZelSqueeze WRITE SetZelSqueeze)
    Q_CLASSINFO("ZelSqueeze.default", "2")
    Q_PROPERTY(bool ZelShadow READ ZelShadow WRITE SetZelShadow)
    Q_CLASSINFO("ZelShadow.default", "False")
    Q_PROPERTY(std::int16_t ZelShadowOffset READ ZelShadowOffset WRITE SetZelShadowOffset)
    Q_CLASSINFO("ZelShadowOffset.default", "3")
    Q_PROPERTY(vcl::TColor ZelShadowColor READ ZelShadowColor WRITE SetZelShadowColor)
    Q_CLASSINFO("ZelShadowColor.default", "clGray")
    Q_PROPERTY(Zelverlbl::TZel3DEffect Zel3DEffect READ Zel3DEffect WRITE SetZel3DEffect)
    Q_CLASSINFO("Zel3DEffect.default", "efNormal")
    Q_PROPERTY(Zelverlbl::TZelShadowDirection ZelShadowDirection READ ZelShadowDirection WRITE
                   SetZelShadowDirection)
    Q_CLASSINFO("ZelShadowDirection.default", "sdRight")
public:
    /// A transparent label, read forwards, squeeze 2, no shadow (offset 3, grey), no 3-D look.
    explicit TZelVertLabel(vcl::TComponent *owner);
    ~TZelVertLabel() override;

    /// Free text kept with the label (at most 255 characters); it changes nothing on screen.
    QString About() const { return FAbout; }
    void SetAbout(const QString &s) { FAbout = vcl::CutToShortString(s); }

    /// These two change the label's size at its next paint: on an opaque label they first
    /// fill its present rectangle with Color.
    TZelDirection ZelDirection() const { return FDirection; }
    void SetZelDirection(TZelDirection value);
    /// Pixels by which each stacked character moves up against the one before (negative
    /// spreads them apart).
    std::int16_t ZelSqueeze() const { return FSqueeze; }
    void SetZelSqueeze(std::int16_t value);

    /// These only repaint.
    bool ZelShadow() const { return FShadow; }
    void SetZelShadow(bool value);
    /// The shadow's distance, down and sideways (negative: up and to the other side).
    std::int16_t ZelShadowOffset() const { return FShadowOffset; }
    void SetZelShadowOffset(std::int16_t value);
    vcl::TColor ZelShadowColor() const { return FShadowColor; }
    void SetZelShadowColor(vcl::TColor value);
    TZel3DEffect Zel3DEffect() const { return F3DEffect; }
    void SetZel3DEffect(TZel3DEffect value);
    TZelShadowDirection ZelShadowDirection() const { return FShadowDirection; }
    void SetZelShadowDirection(TZelShadowDirection value);

    /// Draws the passes (shadow, dark and light 3-D copies, the text) and then sets the
    /// label's size from the measured text.
    void Paint() override;
    /// Draws `Text` once, displaced by `Offset` pixels down and to the ShadowDirection side.
    void DrawTextAt(std::int16_t Offset, const QString &Text);
    /// On an opaque label, fills the label's rectangle with Color at once.
    void FillBackground();
    /// The size the label gives itself when it is next painted (X the width, Y the height),
    /// measured in its font now.
    vcl::TPoint SelfSize() const;

    /// To a screen reader the label is static text that reads its caption as written, as
    /// words, whichever way it is drawn (stacked or reversed); its bounds are the size it
    /// gave itself.
    QString AccessibleText() const override { return Caption(); }
    QString AccessibleLabelText() const override { return Caption(); }

protected:
    QString AccessibleOwnName() const override { return Caption().simplified(); }

private:
    /// Finishes a change of direction or squeeze: the background fill, then the repaint.
    void LayoutChanged();
    /// The label's size for its caption and direction, measured in the canvas's font.
    vcl::TPoint MeasureSize(vcl::TCanvas &c) const;
    bool Stacked() const { return FDirection == drUp || FDirection == drDown; }

    TZelDirection FDirection = drForward;
    std::int16_t FSqueeze = 2;
    bool FShadow = false;
    std::int16_t FShadowOffset = 3;
    vcl::TColor FShadowColor = vcl::clGray;
    QString FAbout;
    TZel3DEffect F3DEffect = efNormal;
    TZelShadowDirection FShadowDirection = sdRight;
};

/// Registers the unit's component classes for form descriptions.
void Register();

} // namespace Zelverlbl

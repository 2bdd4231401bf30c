#pragma once
// The font and colour dialogs.

#include "vcl/classes.h"
#include "vcl/graphics.h"

#include <QPointer>

#include <memory>

namespace vcl::qt {
class ColorDialogWidget;
class FontDialogWidget;
}

namespace vcl {

// Shows a font dialog that offers the family, the style, the size in points, underline,
// strikeout and the colour (one of sixteen, or the font's own), with a sample. Execute opens
// it modally on Font; when the user accepts, Font takes the chosen name, size (as a pixel
// Height; the size it opened on keeps the exact Height), style and colour, and Execute
// returns True. Cancelling returns False and leaves Font as it was. MinFontSize and
// MaxFontSize (points, 0 for no limit) bound the sizes the dialog takes: a size chosen
// outside them is brought to the nearest limit.
class TFontDialog : public TComponent {
    Q_OBJECT
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(int MinFontSize READ MinFontSize WRITE SetMinFontSize)
    Q_CLASSINFO("MinFontSize.default", "0")
    Q_PROPERTY(int MaxFontSize READ MaxFontSize WRITE SetMaxFontSize)
    Q_CLASSINFO("MaxFontSize.default", "0")
public:
    explicit TFontDialog(TComponent *owner);
    ~TFontDialog() override;
    TFont *Font() const { return font_.get(); }
    void SetFont(TFont *f);
    int MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(int s) { minFontSize_ = s; }
    int MaxFontSize() const { return maxFontSize_; }
    void SetMaxFontSize(int s) { maxFontSize_ = s; }
    bool Execute();

private:
    std::unique_ptr<TFont> font_;
    int minFontSize_ = 0, maxFontSize_ = 0;
    QPointer<qt::FontDialogWidget> dialog_; // made at the first Execute, kept for the next ones
};

// Shows a colour dialog: 48 basic colours and 16 custom ones to choose from, and a button that
// widens it with a spectrum and fields to define any colour and keep it among the custom ones.
// Execute opens it modally on Color, with the box that holds Color chosen; when the user
// accepts, Color takes the chosen colour and Execute returns True; cancelling returns False
// and leaves Color as it was. The custom colours stay for the component's life.
class TColorDialog : public TComponent {
    Q_OBJECT
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clBlack")
public:
    explicit TColorDialog(TComponent *owner);
    ~TColorDialog() override;
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    bool Execute();

private:
    TColor color_ = clBlack;
    QPointer<qt::ColorDialogWidget> dialog_; // made at the first Execute, kept for the next ones
};

} // namespace vcl

#include "vcl/dialogs.h"

#include "vcl/qt/stdwidgets.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// Dialogs open over the window the user works in. Qt's own dialogs are used on every
// platform, so the program looks and behaves the same everywhere.
QWidget *DialogParent() { return QApplication::activeWindow(); }

} // namespace

// TFontDialog --------------------------------------------------------------------------------

TFontDialog::TFontDialog(TComponent *owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    RegisterGraphicsTypes();
}

TFontDialog::~TFontDialog() = default;

void TFontDialog::SetFont(TFont *f) {
    if (f && f != font_.get()) font_->Assign(*f);
}

bool TFontDialog::Execute() {
    QFontDialog dlg(font_->QtFont(), DialogParent());
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    dlg.setObjectName(QStringLiteral("FontDialog"));
    if (dlg.exec() != QDialog::Accepted) return false;
    const QFont chosen = dlg.selectedFont();

    TFont result;
    result.Assign(*font_); // the colour stays
    // A family the current name already stands for keeps that name ("Arial" for the family
    // that fontconfig gives in its place).
    if (chosen.family() != QFontInfo(font_->QtFont()).family() && chosen.family() != font_->QtFont().family())
        result.SetName(chosen.family());
    double points = chosen.pointSizeF();
    if (points <= 0 && chosen.pixelSize() > 0) points = chosen.pixelSize() * 72.0 / 96.0;
    if (points > 0) {
        int height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
        const int size = static_cast<int>(std::lround(points));
        if (minFontSize_ > 0 && size < minFontSize_) height = -MulDiv(minFontSize_, 96, 72);
        else if (maxFontSize_ > 0 && size > maxFontSize_) height = -MulDiv(maxFontSize_, 96, 72);
        result.SetHeight(height);
    }
    TFontStyles style;
    if (chosen.bold()) style |= fsBold;
    if (chosen.italic()) style |= fsItalic;
    if (chosen.underline()) style |= fsUnderline;
    if (chosen.strikeOut()) style |= fsStrikeOut;
    result.SetStyle(style);
    font_->Assign(result);
    return true;
}

// TColorDialog -------------------------------------------------------------------------------

TColorDialog::TColorDialog(TComponent *owner) : TComponent(owner) { RegisterGraphicsTypes(); }

bool TColorDialog::Execute() {
    QColorDialog dlg(qt::ToQColor(color_), DialogParent());
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    dlg.setObjectName(QStringLiteral("ColorDialog"));
    if (dlg.exec() != QDialog::Accepted) return false;
    color_ = RgbToColor(dlg.selectedColor().rgb());
    return true;
}

} // namespace vcl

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

// Each component keeps one Qt dialog for its life and shows it again at every Execute. A
// new dialog for each use would make its button icons anew each time, and Qt's pixmap
// cache keeps the pixmaps of every icon it has drawn: memory would grow with every use.
template <class D> D &DialogFor(QPointer<D> &dialog, const QString &name) {
    QWidget *parent = DialogParent();
    // Right after it closed, the dialog itself can still be the active window.
    if (dialog && parent && (parent == dialog.data() || dialog->isAncestorOf(parent))) parent = dialog->parentWidget();
    if (!dialog) {
        dialog = new D(parent);
        dialog->setOption(D::DontUseNativeDialog);
        dialog->setObjectName(name);
    } else if (dialog->parentWidget() != parent) {
        dialog->setParent(parent, dialog->windowFlags());
    }
    return *dialog;
}

} // namespace

// TFontDialog --------------------------------------------------------------------------------

TFontDialog::TFontDialog(TComponent *owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    RegisterGraphicsTypes();
}

TFontDialog::~TFontDialog() { delete dialog_; }

void TFontDialog::SetFont(TFont *f) {
    if (f && f != font_.get()) font_->Assign(*f);
}

bool TFontDialog::Execute() {
    // The dialog lists the families and point sizes that exist: open it on the family the
    // name stands for, at the font's size in points.
    QFont current = font_->QtFont();
    const QFontInfo info(current);
    current.setFamilies({info.family()});
    const double currentPoints = font_->Height() < 0 ? -font_->Height() * 72.0 / 96.0 : info.pointSizeF();
    if (currentPoints > 0) current.setPointSizeF(currentPoints);
    QFontDialog &dlg = DialogFor(dialog_, QStringLiteral("FontDialog"));
    dlg.setCurrentFont(current);
    if (dlg.exec() != QDialog::Accepted) return false;
    const QFont chosen = dlg.selectedFont();

    TFont result;
    result.Assign(*font_); // the colour stays
    // The family the name stands for keeps the name ("Arial" for the family that fontconfig
    // gives in its place).
    if (chosen.family() != info.family()) result.SetName(chosen.family());
    double points = chosen.pointSizeF();
    if (points <= 0 && chosen.pixelSize() > 0) points = chosen.pixelSize() * 72.0 / 96.0;
    if (points > 0) {
        // The size the dialog opened on (whole points) keeps the exact height.
        int height = font_->Height();
        if (std::lround(points) != std::lround(currentPoints)) height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
        const long size = std::lround(points);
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

TColorDialog::~TColorDialog() { delete dialog_; }

bool TColorDialog::Execute() {
    QColorDialog &dlg = DialogFor(dialog_, QStringLiteral("ColorDialog"));
    dlg.setCurrentColor(qt::ToQColor(color_));
    if (dlg.exec() != QDialog::Accepted) return false;
    color_ = RgbToColor(dlg.selectedColor().rgb());
    return true;
}

} // namespace vcl

#include "vcl/dialogs.h"

#include "vcl/qt/colordialog.h"
#include "vcl/qt/fontdialog.h"
#include "vcl/qt/stdwidgets.h"
#include "vcl/qt/style.h"

#include <QApplication>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// Dialogs open over the window the user works in. The font and colour dialogs are our own,
// on every platform, so the program looks and behaves the same everywhere.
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
    // The dialog lists the families that exist: open it on the family the name stands for,
    // at the font's size in whole points.
    const QFontInfo info(font_->QtFont());
    const double currentPoints = font_->Height() < 0 ? -font_->Height() * 72.0 / 96.0 : info.pointSizeF();
    const int openedPoints = static_cast<int>(std::lround(currentPoints));
    const TFontStyles opened = font_->Style();
    qt::FontDialogWidget &dlg = DialogFor(dialog_, QStringLiteral("FontDialog"));
    // The dialog opens on the name the font was given ("Arial"), not on the family that
    // stands in for it.
    const QString opensOn = font_->Name().trimmed().isEmpty() ? info.family() : font_->Name();
    dlg.SetChoice(opensOn, openedPoints, opened.testFlag(fsBold), opened.testFlag(fsItalic),
                  opened.testFlag(fsUnderline), opened.testFlag(fsStrikeOut), font_->Color());
    if (dlg.exec() != QDialog::Accepted) return false;

    TFont result;
    result.Assign(*font_);
    // The family the name stands for keeps the name ("Arial" for the family that fontconfig
    // gives in its place).
    if (dlg.Family() != info.family() && dlg.Family() != opensOn) result.SetName(dlg.Family());
    if (const int points = dlg.Points(); points > 0) {
        // The size the dialog opened on keeps the exact height.
        int height = font_->Height();
        if (points != openedPoints) height = -MulDiv(points, 96, 72);
        if (minFontSize_ > 0 && points < minFontSize_) height = -MulDiv(minFontSize_, 96, 72);
        else if (maxFontSize_ > 0 && points > maxFontSize_) height = -MulDiv(maxFontSize_, 96, 72);
        result.SetHeight(height);
    }
    TFontStyles style;
    if (dlg.Bold()) style |= fsBold;
    if (dlg.Italic()) style |= fsItalic;
    if (dlg.Underline()) style |= fsUnderline;
    if (dlg.StrikeOut()) style |= fsStrikeOut;
    result.SetStyle(style);
    result.SetColor(dlg.Color());
    font_->Assign(result);
    return true;
}

// TColorDialog -------------------------------------------------------------------------------

TColorDialog::TColorDialog(TComponent *owner) : TComponent(owner) { RegisterGraphicsTypes(); }

TColorDialog::~TColorDialog() { delete dialog_; }

bool TColorDialog::Execute() {
    qt::ColorDialogWidget &dlg = DialogFor(dialog_, QStringLiteral("ColorDialog"));
    dlg.OpenOn(ColorToRgb(color_));
    if (dlg.exec() != QDialog::Accepted) return false;
    color_ = RgbToColor(dlg.Color());
    return true;
}

} // namespace vcl

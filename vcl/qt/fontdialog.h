#pragma once
// Private Qt adapter: the font dialog that TFontDialog shows. It offers what the old
// platform's font dialog offered: the family, the style (regular, italic, bold, bold italic),
// the size in points, the effects underline and strikeout, and the colour, with a sample
// of the text as it will look.
//
// Its parts carry object names, so that a program (or a test) can find and work them:
// "family" (the list of families) with "familyEdit" above it, "style", "size" (the list)
// with "sizeEdit" above it, "underline", "strikeout", "color", "sample", and the dialog's
// buttons "ok" and "cancel".

#include "vcl/graphics.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vcl::qt {

class FontDialogWidget : public QDialog {
    Q_OBJECT
public:
    explicit FontDialogWidget(QWidget *parent = nullptr);

    // What the dialog opens on.
    void SetChoice(const QString &family, int points, bool bold, bool italic, bool underline, bool strikeout,
                   TColor color);
    // What the user chose; Points is 0 while the size field holds no size.
    QString Family() const;
    int Points() const;
    bool Bold() const;
    bool Italic() const;
    bool Underline() const;
    bool StrikeOut() const;
    TColor Color() const;

private:
    void FamilyTyped(const QString &text);
    void SizeTyped(const QString &text);
    void UpdateSample();
    QLineEdit *familyEdit_ = nullptr, *sizeEdit_ = nullptr;
    QListWidget *families_ = nullptr, *styles_ = nullptr, *sizes_ = nullptr;
    QCheckBox *underline_ = nullptr, *strikeOut_ = nullptr;
    QComboBox *colors_ = nullptr;
    QLabel *sample_ = nullptr;
    QPushButton *ok_ = nullptr;
    int settingUp_ = 0;
};

} // namespace vcl::qt

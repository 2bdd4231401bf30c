#pragma once
// Finds the platform's colour dialog and its parts the way a test works them: by the object
// names the dialog gives them.
#include "support/settle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace zeltest {

// The colour dialog when it is shown, else nullptr.
inline QDialog *OpenColorDialog() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->objectName() == QLatin1String("ColorDialog"))
            return d;
    return nullptr;
}

// Box `i` (row by row from 0) of the grid "basic" or "custom".
inline QAbstractButton *ColorBox(QDialog &d, const char *grid, int i) {
    return d.findChild<QAbstractButton *>(QString::fromLatin1(grid) + QString::number(i));
}

// The index of the grid's chosen box, or -1.
inline int ChosenBox(QDialog &d, const char *grid, int count) {
    for (int i = 0; i < count; ++i)
        if (QAbstractButton *b = ColorBox(d, grid, i); b && b->isChecked()) return i;
    return -1;
}

inline QLineEdit *ColorField(QDialog &d, const char *name) { return d.findChild<QLineEdit *>(QString::fromLatin1(name)); }
inline QPushButton *ColorButton(QDialog &d, const char *name) {
    return d.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace zeltest

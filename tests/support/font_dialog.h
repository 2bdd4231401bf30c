#pragma once
// Works the platform's font dialog the way a user does: typing into its family and size
// fields, clicking a style, ticking the effects, stepping through the colour list with the
// arrow keys, and pressing OK or Cancel.
#include "support/settle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace zeltest {

// The font dialog when it is shown, else nullptr.
inline QDialog *OpenFontDialog() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->objectName() == QLatin1String("FontDialog"))
            return d;
    return nullptr;
}

struct FontChoice {
    std::optional<QString> family;
    std::optional<int> points;
    std::optional<QString> style; // "Regular", "Italic", "Bold", "Bold Italic"
    std::optional<bool> underline, strikeout;
    std::optional<QString> color; // a name the colour list shows ("Lime")
};

inline void ReplaceText(QLineEdit *e, const QString &text) {
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

inline void SetTicked(QCheckBox *box, bool on) {
    if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Makes the choices in the open dialog `d`; then presses OK (`accept` true) or Cancel
// (false), or neither.
inline void WorkFontDialog(QDialog &d, const FontChoice &c, std::optional<bool> accept) {
    if (c.family) ReplaceText(d.findChild<QLineEdit *>(QStringLiteral("familyEdit")), *c.family);
    if (c.points) ReplaceText(d.findChild<QLineEdit *>(QStringLiteral("sizeEdit")), QString::number(*c.points));
    if (c.style) {
        auto *styles = d.findChild<QListWidget *>(QStringLiteral("style"));
        const QList<QListWidgetItem *> found = styles->findItems(*c.style, Qt::MatchExactly);
        if (!found.isEmpty())
            QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, styles->visualItemRect(found.front()).center());
    }
    if (c.underline) SetTicked(d.findChild<QCheckBox *>(QStringLiteral("underline")), *c.underline);
    if (c.strikeout) SetTicked(d.findChild<QCheckBox *>(QStringLiteral("strikeout")), *c.strikeout);
    if (c.color) {
        // The arrow keys step through the list to the colour.
        auto *colors = d.findChild<QComboBox *>(QStringLiteral("color"));
        const int to = colors->findText(*c.color);
        for (int guard = 0; to >= 0 && colors->currentIndex() != to && guard < 64; ++guard)
            QTest::keyClick(colors, colors->currentIndex() < to ? Qt::Key_Down : Qt::Key_Up);
    }
    Settle(2);
    if (accept)
        QTest::mouseClick(d.findChild<QPushButton *>(*accept ? QStringLiteral("ok") : QStringLiteral("cancel")), Qt::LeftButton);
}

} // namespace zeltest

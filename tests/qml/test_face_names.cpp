// One name per setting in every face: each setting the Qt Quick items offer is a property of
// the same name and kind on the widget, and each property a widget offers under Qt's names is
// the item's too, but for the few that only a widget has.
#include "qml/credititem.h"
#include "qml/labelitem.h"
#include "widgets/creditswidget.h"
#include "widgets/vertlabelwidget.h"

#include <QMetaProperty>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// Name -> whether it is an enumeration, for the properties a class adds to `base`; only the
// designable ones (the earlier names are hidden from Designer and stored nowhere).
QMap<QString, bool> Settings(const QMetaObject &mo, const QMetaObject &base) {
    QMap<QString, bool> out;
    for (int i = base.propertyCount(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        if (p.isDesignable() && p.isStored()) out.insert(QString::fromLatin1(p.name()), p.isEnumType());
    }
    return out;
}

struct Face {
    const char *name;
    const QMetaObject *widget, *item;
    QSet<QString> widgetOnly, itemOnly;
};

class FaceNames : public ::testing::TestWithParam<Face> {};

TEST_P(FaceNames, AreTheSameInWidgetsAndQml) {
    const Face &f = GetParam();
    QMap<QString, bool> widget = Settings(*f.widget, QWidget::staticMetaObject);
    QMap<QString, bool> item = Settings(*f.item, QQuickItem::staticMetaObject);
    for (const QString &n : f.widgetOnly) EXPECT_TRUE(widget.remove(n)) << n.toStdString();
    for (const QString &n : f.itemOnly) EXPECT_TRUE(item.remove(n)) << n.toStdString();
    EXPECT_EQ(widget.keys(), item.keys());
    for (auto it = widget.cbegin(); it != widget.cend(); ++it)
        EXPECT_EQ(it.value(), item.value(it.key())) << it.key().toStdString() << ": an enumeration in one face only";
    // Qt's style: lower camel case, with a change signal of the same name.
    for (const QString &n : widget.keys()) {
        EXPECT_TRUE(n[0].isLower()) << n.toStdString();
        const int i = f.widget->indexOfProperty(n.toLatin1().constData());
        ASSERT_GE(i, 0);
        EXPECT_EQ(QString::fromLatin1(f.widget->property(i).notifySignal().name()), n + QStringLiteral("Changed"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FaceNames,
    ::testing::Values(Face{"Credits", &zelcredit::CreditsWidget::staticMetaObject, &zelquick::CreditsItem::staticMetaObject,
                           {}, {QStringLiteral("font"), QStringLiteral("frameCount")}},
                      // A widget has QWidget's font; autoSize and wordWrap have no meaning in a scene, whose
                      // layouts size the item from its implicit size.
                      Face{"VertLabel", &Zelverlbl::VertLabelWidget::staticMetaObject, &zelquick::VertLabelItem::staticMetaObject,
                           {QStringLiteral("autoSize"), QStringLiteral("wordWrap")}, {QStringLiteral("font")}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// The widgets in Qt Designer's world: the plugin offers both in the "Zel components" group,
// and a .ui file (the example window's) compiled by uic and the same file loaded at run time
// by QUiLoader through the plugin give widgets with the same property values.
#include "support/settle.h"
#include "ui_earlier_names.h"
#include "ui_zel_window.h"
#include "widgets/creditswidget.h"
#include "widgets/vertlabelwidget.h"

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QUiLoader>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using zelcredit::CreditsWidget;
using Zelverlbl::VertLabelWidget;

namespace {

// QStringLiteral joins a prefix onto its argument, so both macros must expand to quoted string
// literals; a bare path would not compile.
const QString kPluginDir = QStringLiteral(ZEL_DESIGNER_PLUGIN_DIR);
const QString kUiFile = QStringLiteral(ZEL_EXAMPLE_UI);

// Gives the full path only when the directory holds exactly one .so file. None and several both
// give an empty string, so a second library left there stops the test instead of letting it load
// either one.
QString PluginFile() {
    const QStringList found = QDir(kPluginDir).entryList({QStringLiteral("*.so")}, QDir::Files);
    return found.size() == 1 ? QDir(kPluginDir).filePath(found.first()) : QString();
}

// The plugin's widget classes, or none when it does not load.
QList<QDesignerCustomWidgetInterface *> Plugins() {
    QPluginLoader loader(PluginFile());
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    return collection ? collection->customWidgets() : QList<QDesignerCustomWidgetInterface *>();
}

TEST(DesignerPlugin, OffersBothWidgetsInTheZelGroup) {
    ASSERT_FALSE(PluginFile().isEmpty()) << kPluginDir.toStdString();
    const auto widgets = Plugins();
    ASSERT_EQ(widgets.size(), 2);

    struct Expected {
        QString Name, Header;
        const QMetaObject *Meta;
    };
    const Expected expected[] = {
        {QStringLiteral("zelcredit::CreditsWidget"), QStringLiteral("widgets/creditswidget.h"),
         &CreditsWidget::staticMetaObject},
        {QStringLiteral("Zelverlbl::VertLabelWidget"), QStringLiteral("widgets/vertlabelwidget.h"),
         &VertLabelWidget::staticMetaObject}};
    for (int i = 0; i < 2; ++i) {
        QDesignerCustomWidgetInterface *w = widgets[i];
        SCOPED_TRACE(expected[i].Name.toStdString());
        EXPECT_EQ(w->name(), expected[i].Name);
        EXPECT_EQ(w->group(), QStringLiteral("Zel components"));
        EXPECT_EQ(w->includeFile(), expected[i].Header);
        EXPECT_FALSE(w->icon().isNull());
        EXPECT_FALSE(w->toolTip().isEmpty());
        EXPECT_FALSE(w->isContainer());
        // The class name is the meta-object's, so .ui files, uic and Designer agree.
        EXPECT_EQ(QString::fromLatin1(expected[i].Meta->className()), w->name());
        // domXml is well-formed and names the class and its header.
        QXmlStreamReader xml(w->domXml());
        bool namesClass = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("widget"))
                namesClass = xml.attributes().value(QLatin1String("class")) == w->name();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(namesClass);
        EXPECT_TRUE(w->domXml().contains(w->includeFile()));

        QWidget parent;
        QWidget *made = w->createWidget(&parent);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->inherits(expected[i].Meta->className()));
        EXPECT_EQ(made->parentWidget(), &parent);
        if (auto *credits = qobject_cast<zelcredit::CreditsWidget *>(made)) {
            EXPECT_FALSE(credits->component()->WantsOwnScreen()) << "Designer's handles stay visible over it";
        }
    }
}

// What Designer drops on a form is what domXml describes: the label starts with a caption and
// so with a size to see.
TEST(DesignerPlugin, ADroppedLabelShowsACaption) {
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    for (QDesignerCustomWidgetInterface *w : Plugins()) {
        SCOPED_TRACE(w->name().toStdString());
        QByteArray xml = w->domXml().toUtf8();
        QBuffer buffer(&xml);
        QWidget parent;
        std::unique_ptr<QWidget> made(loader.load(&buffer, &parent));
        ASSERT_NE(made, nullptr) << loader.errorString().toStdString();
        EXPECT_GT(made->sizeHint().width(), 0);
        EXPECT_GT(made->sizeHint().height(), 0);
        if (auto *label = qobject_cast<Zelverlbl::VertLabelWidget *>(made.get())) {
            EXPECT_FALSE(label->caption().isEmpty());
        }
    }
}

TEST(DesignerPlugin, QUiLoaderListsBothWidgets) {
    QUiLoader loader;
    // Dropping the default search paths leaves kPluginDir as the only directory to look in, so a
    // copy installed elsewhere cannot make the test pass.
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    const QStringList available = loader.availableWidgets();
    EXPECT_TRUE(available.contains(QStringLiteral("zelcredit::CreditsWidget")));
    EXPECT_TRUE(available.contains(QStringLiteral("Zelverlbl::VertLabelWidget")));
}

// Every property a widget class adds to QWidget's, and QWidget's font, as name = value.
QVariantMap OwnProperties(const QWidget *w) {
    // QVariantMap keeps its keys sorted, so the key lists of two widgets can be compared directly.
    QVariantMap out;
    const QMetaObject *mo = w->metaObject();
    // Property indexes count the inherited ones first, so starting at QWidget's own count skips
    // everything from QObject and QWidget. That also skips "font", which is why it is added by
    // hand afterwards.
    for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        out.insert(QString::fromLatin1(p.name()), p.read(w));
    }
    out.insert(QStringLiteral("font"), w->font());
    return out;
}

// The example's file, compiled by uic and loaded by QUiLoader; the same values arrive both
// ways, in the components' types.
template <class Form> void ExpectSameValuesBothWays(const QString &uiFile) {
    QWidget compiled;
    Form ui;
    ui.setupUi(&compiled);

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    QFile file(uiFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> loaded(loader.load(&file));
    ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();

    // One copy of the widgets' code in the process: qobject_cast finds what the plugin made.
    auto *credits = loaded->findChild<CreditsWidget *>(QStringLiteral("credits"));
    auto *left = loaded->findChild<VertLabelWidget *>(QStringLiteral("leftLabel"));
    auto *right = loaded->findChild<VertLabelWidget *>(QStringLiteral("rightLabel"));
    ASSERT_TRUE(credits && left && right);

    // The file's values arrived, in the components' types...
    EXPECT_EQ(credits->component()->ZelGradStyle(), zelcredit::gsDiag1Middle);
    EXPECT_EQ(credits->component()->ZelShape(), zelcredit::shRandomShift);
    EXPECT_EQ(credits->component()->ZelFromColor().Value, vcl::clBlue.Value);
    EXPECT_EQ(credits->component()->Font()->Color().Value, vcl::clWhite.Value);
    EXPECT_EQ(credits->component()->Font()->Height(), -16);
    EXPECT_EQ(credits->component()->ZelNumber(), 5);
    EXPECT_EQ(credits->component()->ZelToSize(), 8);
    EXPECT_EQ(credits->component()->ZelCredits()->Count(), 7);
    EXPECT_TRUE(credits->component()->ZelCreditsOn());
    EXPECT_EQ(right->component()->ZelDirection(), Zelverlbl::drUp);
    EXPECT_EQ(right->component()->ZelShadowDirection(), Zelverlbl::sdLeft);
    EXPECT_EQ(left->component()->Caption(), QStringLiteral("Zel Credits"));
    EXPECT_EQ(left->component()->Font()->Style(),
              vcl::TFontStyles(vcl::fsBold) | vcl::fsItalic);

    // ...and both ways give the same values, property by property.
    const std::pair<QWidget *, QWidget *> pairs[] = {
        {ui.credits, credits}, {ui.leftLabel, left}, {ui.rightLabel, right}};
    for (const auto &[a, b] : pairs) {
        const QVariantMap pa = OwnProperties(a), pb = OwnProperties(b);
        ASSERT_EQ(pa.keys(), pb.keys());
        for (auto it = pa.cbegin(); it != pa.cend(); ++it)
            EXPECT_EQ(it.value(), pb.value(it.key()))
                << a->objectName().toStdString() << "." << it.key().toStdString();
    }
    // One shared timer drives the panels of both sides.
    ASSERT_NE(zelcredit::PolyTimer, nullptr);
    EXPECT_EQ(zelcredit::PolyTimer->Clients->Count(), 2);

    // The file's connection reaches the setter both ways.
    auto *textOn = loaded->findChild<QCheckBox *>(QStringLiteral("textOn"));
    ASSERT_NE(textOn, nullptr);
    for (QCheckBox *box : {ui.textOn, textOn}) {
        CreditsWidget *panel = box == textOn ? credits : ui.credits;
        box->setChecked(false);
        EXPECT_FALSE(panel->component()->ZelCreditsOn());
        box->setChecked(true);
        EXPECT_TRUE(panel->component()->ZelCreditsOn());
    }
}

TEST(UiFile, UicAndQUiLoaderGiveTheSameValues) { ExpectSameValuesBothWays<Ui::ZelWindow>(kUiFile); }

// A file written with the names of earlier versions of the widgets (ZelFromColor, FontColor,
// Caption, the slot setZelCreditsOn) reads as before, through uic and QUiLoader alike.
TEST(UiFile, AFileWithTheEarlierNamesReadsTheSame) {
    ExpectSameValuesBothWays<Ui::EarlierWindow>(QStringLiteral(ZEL_EARLIER_UI));
}

} // namespace

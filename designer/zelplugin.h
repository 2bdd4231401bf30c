#pragma once
// The Qt Designer plugin: both components' widgets in a "Zel components" group of the widget
// box, with their properties in the property editor; QUiLoader finds the same widgets
// through it when it loads a .ui file.

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>

namespace zelqt {

// One widget class as Designer sees it.
class ComponentWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    struct Description {
        QString ClassName;   // with its namespace, as .ui files name it
        QString ObjectName;  // what Designer calls a new one
        QString Header;      // the header a uic-compiled form includes
        QString Icon;        // resource path
        QString ToolTip;
        QString WhatsThis;
        std::function<QWidget *(QWidget *)> Create;
        // What a new one starts with, as .ui property elements (a label's caption).
        QString Properties = {};
    };
    ComponentWidgetPlugin(Description d, QObject *parent);

    QString name() const override { return d_.ClassName; }
    QString group() const override;
    QString toolTip() const override { return d_.ToolTip; }
    QString whatsThis() const override { return d_.WhatsThis; }
    QString includeFile() const override { return d_.Header; }
    QIcon icon() const override { return QIcon(d_.Icon); }
    bool isContainer() const override { return false; }
    QWidget *createWidget(QWidget *parent) override { return d_.Create(parent); }
    bool isInitialized() const override { return initialized_; }
    void initialize(QDesignerFormEditorInterface *) override { initialized_ = true; }
    QString domXml() const override;

private:
    Description d_;
    bool initialized_ = false;
};

class ZelComponentsPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit ZelComponentsPlugin(QObject *parent = nullptr);
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return widgets_; }

private:
    QList<QDesignerCustomWidgetInterface *> widgets_;
};

} // namespace zelqt

// The Qt Designer plugin of the components' widgets.

#include "designer/zelplugin.h"

#include "widgets/creditswidget.h"
#include "widgets/vertlabelwidget.h"

namespace zelqt {

ComponentWidgetPlugin::ComponentWidgetPlugin(Description d, QObject *parent)
    : QObject(parent), d_(std::move(d)) {}

QString ComponentWidgetPlugin::group() const { return QStringLiteral("Zel components"); }

QString ComponentWidgetPlugin::domXml() const {
    // A new widget in a form: its class, name and first values; Designer takes its size from
    // sizeHint.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">%4</widget>\n"
                          " <customwidgets>\n"
                          "  <customwidget>\n"
                          "   <class>%1</class>\n"
                          "   <extends>QWidget</extends>\n"
                          "   <header>%3</header>\n"
                          "  </customwidget>\n"
                          " </customwidgets>\n"
                          "</ui>\n")
        .arg(d_.ClassName, d_.ObjectName, d_.Header, d_.Properties);
}

ZelComponentsPlugin::ZelComponentsPlugin(QObject *parent) : QObject(parent) {
    widgets_.append(new ComponentWidgetPlugin(
        {QStringLiteral("zelcredit::CreditsWidget"), QStringLiteral("creditsWidget"),
         QStringLiteral("widgets/creditswidget.h"), QStringLiteral(":/zel/designer/credits.png"),
         QStringLiteral("Animated credits panel"),
         QStringLiteral("A panel that draws a stepped colour gradient, bouncing outline shapes "
                        "and rising credit lines, many frames a second."),
         [](QWidget *parent) {
             auto *w = new zelcredit::CreditsWidget(parent);
             // Designer draws its selection and handles over a form's widgets as widgets of
             // the form: a window of the panel's own would hide them.
             w->component()->SetOwnScreen(false);
             return w;
         }},
        this));
    widgets_.append(new ComponentWidgetPlugin(
        {QStringLiteral("Zelverlbl::VertLabelWidget"), QStringLiteral("vertLabelWidget"),
         QStringLiteral("widgets/vertlabelwidget.h"),
         QStringLiteral(":/zel/designer/vertlabel.png"),
         QStringLiteral("Vertical label"),
         QStringLiteral("A self-sizing label that shows its caption forwards, backwards or one "
                        "character under the other, with a drop shadow and a 3-D look."),
         [](QWidget *parent) { return new Zelverlbl::VertLabelWidget(parent); },
         // A label dropped on a form shows a caption at once, as Designer's own label does
         // ("TextLabel"); an empty one would be an invisible box.
         QStringLiteral("<property name=\"caption\"><string>VertLabel</string></property>")},
        this));
}

} // namespace zelqt

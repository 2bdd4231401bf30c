// Loads a .ui file with QUiLoader, as a program that builds its forms at run time does, and
// succeeds when the installed Designer plugin made the components' widgets from it.
// Usage: ui_check <file.ui>  (with QT_PLUGIN_PATH naming the installed plugin folder)
#include <widgets/creditswidget.h>
#include <widgets/vertlabelwidget.h>

#include <QApplication>
#include <QFile>
#include <QUiLoader>

#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    QUiLoader loader;
    std::unique_ptr<QWidget> form(loader.load(&file));
    if (!form) {
        std::fprintf(stderr, "%s\n", qPrintable(loader.errorString()));
        return 1;
    }
    auto *credits = form->findChild<zelcredit::CreditsWidget *>();
    const auto labels = form->findChildren<Zelverlbl::VertLabelWidget *>();
    if (!credits || labels.size() != 2 || credits->gradStyle() != zelcredit::gsDiag1Middle) {
        std::fprintf(stderr, "the plugin did not make the widgets (available: %s)\n",
                     qPrintable(loader.availableWidgets().join(QLatin1Char(' '))));
        return 1;
    }
    std::printf("loaded a credits panel and %d labels through the installed plugin\n",
                int(labels.size()));
    return 0;
}

// A plain Qt program that places the components with Qt layouts from a .ui file: the credits
// panel with a vertical label at each side, and a row of ordinary Qt controls below that
// change the panel live. Everything resizes with the window; no code of its own sizes a
// component.
#include "ui_zel_window.h"

#include <QApplication>
#include <QMainWindow>
#include <QMetaEnum>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // The form goes into a main window, so the desktop (and a screen reader) sees an
    // application's window, named by its title, rather than a bare widget.
    QMainWindow window;
    auto *form = new QWidget;
    Ui::ZelWindow ui;
    ui.setupUi(form);
    window.setCentralWidget(form);
    window.setWindowTitle(form->windowTitle());
    window.resize(form->size());

    // Each click shows the next of the eight gradient layouts.
    QObject::connect(ui.nextGradient, &QPushButton::clicked, ui.credits, [&ui] {
        const int count = QMetaEnum::fromType<zelcredit::TZelGradStyle>().keyCount();
        ui.credits->setGradStyle(
            static_cast<zelcredit::TZelGradStyle>((ui.credits->gradStyle() + 1) % count));
    });

    window.show();
    return app.exec();
}

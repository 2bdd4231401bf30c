// The demo program: the application, its main form from the stored description, the loop.
#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv) {
    vcl::Application->Initialize(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON")));
    RegisterDemoClasses();
    vcl::Application->CreateForm(Form1);
    const int rc = vcl::Application->Run();
    Form1 = nullptr;
    return rc;
}

// A plain Qt program hosting a credits panel: no forms, no form descriptions, just a
// QWidget of the program's own with the panel filling it.
#include "zelcredit/zelcredit.h"

#include <QApplication>
#include <QResizeEvent>
#include <QWidget>

#include <memory>

namespace {

// The host window keeps the panel as large as its own client area.
class HostWindow : public QWidget {
public:
    HostWindow() {
        setWindowTitle(QStringLiteral("Credits panel in a Qt window"));
        resize(480, 240);
    }
    void SetPanel(zelcredit::TZelCredits *p) {
        panel_ = p;
        FitPanel();
    }

protected:
    void resizeEvent(QResizeEvent *e) override {
        QWidget::resizeEvent(e);
        FitPanel();
    }

private:
    void FitPanel() {
        if (panel_) panel_->SetBounds(0, 0, width(), height());
    }
    zelcredit::TZelCredits *panel_ = nullptr;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);

    HostWindow host;
    // Declared after the host, so the panel (and the widget it holds) goes first.
    auto panel = std::make_unique<zelcredit::TZelCredits>(nullptr);
    panel->SetParentWidget(&host);
    host.SetPanel(panel.get());

    vcl::TStringList lines;
    for (const char *line : {"Credits panel", "", "Gradient, shapes and text", "drawn off-screen,",
                             "one frame per tick", "", "Hosted by a plain QWidget"})
        lines.Add(QString::fromUtf8(line));
    panel->SetZelCredits(&lines);
    panel->SetZelNumber(5);
    panel->SetZelShape(zelcredit::shRandomShift);
    panel->setProperty("ZelGradStyle", "gsDiag1Middle");
    panel->SetZelFromColor(vcl::clBlue);
    panel->Font()->SetColor(vcl::clWhite);
    panel->Font()->SetSize(12);
    panel->SetZelCreditsOn(true);

    host.show();
    const int rc = app.exec();
    panel.reset();
    return rc;
}

#pragma once
// The form that fuzzed descriptions are read into, and one read as the fuzzer and the
// replaying tests do it.

#include "vcl/classes.h"
#include "vcl/forms.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace zelfuzz {

// A registered form class whose handlers a description may bind: the demo form's names,
// plus one of each other event shape, so event binding is reached with every kind.
class TForm1 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm1(vcl::TComponent *owner) : vcl::TForm(owner) {}

    Q_INVOKABLE void FormCreate(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void speNumberChange(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void grbStyleClick(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void speStayChange(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void cbxOnClick(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void memCreditsChange(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void rgbCreditStyleClick(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void speFromSizeChange(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void speToSizeChange(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void btnFontClick(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void pnlFromColorClick(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void pnlToColorClick(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void speGradBandsChange(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void cbxGradStyleChange(vcl::TObject *) { ++HandlerCalls; }
    Q_INVOKABLE void AnyMouseDown(vcl::TObject *, vcl::TMouseButton, vcl::TShiftState, int, int) { ++HandlerCalls; }
    Q_INVOKABLE void AnyMouseMove(vcl::TObject *, vcl::TShiftState, int, int) { ++HandlerCalls; }
    Q_INVOKABLE void AnyDragDrop(vcl::TObject *, vcl::TObject *, int, int) { ++HandlerCalls; }
    Q_INVOKABLE void AnyDragOver(vcl::TObject *, vcl::TObject *, int, int, vcl::TDragState, bool &accept) {
        accept = true;
        ++HandlerCalls;
    }
    // Not an event shape: binding an event to it must be refused.
    Q_INVOKABLE void TakesAnInt(int) { ++HandlerCalls; }

    int HandlerCalls = 0;
};

// Registers every component class a form description may name (once per process).
void RegisterFuzzClasses();

struct ReadOutcome {
    bool read = false;    // the description was read without error
    QString error;        // the platform error's message otherwise
    QString written;      // what the writer made of the form after a successful read
    int components = 0;   // components the form owned after the read
    int handlerCalls = 0; // handlers the read ran (OnCreate)
    int painted = 0;      // controls painted after a successful read
    QStringList paintErrors; // errors their paints reported (a size that cannot be held)
};

// Reads `text` into a fresh TForm1, writes it back when it read, paints every control the
// form holds once, destroys the form and everything it owns, and says how it went. Platform errors (vcl::Exception) are the
// expected way to refuse a description; anything else propagates.
ReadOutcome ReadOne(const QString &text);

} // namespace zelfuzz

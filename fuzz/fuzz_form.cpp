#include "fuzz_form.h"

#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#ifdef ZEL_HAVE_ZELCREDIT
#include "zelcredit/zelcredit.h"
#endif
#ifdef ZEL_HAVE_ZELVERLBL
#include "Zelverlbl/Zelverlbl.h"
#endif

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace zelfuzz {

void RegisterFuzzClasses() {
    static const bool once = [] {
#ifdef ZEL_HAVE_STANDARD_CLASSES
        vcl::RegisterStandardClasses();
#else
        vcl::RegisterClass<vcl::TPanel>();
        vcl::RegisterClass<vcl::TLabel>();
#endif
#ifdef ZEL_HAVE_ZELCREDIT
        zelcredit::Register();
#endif
#ifdef ZEL_HAVE_ZELVERLBL
        Zelverlbl::Register();
#endif
        vcl::RegisterClass<TForm1>();
        return true;
    }();
    (void)once;
}

ReadOutcome ReadOne(const QString &text) {
    RegisterFuzzClasses();
    ReadOutcome out;
    {
        auto form = std::make_unique<TForm1>(nullptr);
        try {
            vcl::ReadComponent(text, form.get());
            out.read = true;
            out.components = form->ComponentCount();
            out.written = vcl::WriteComponent(form.get());
        } catch (const vcl::Exception &e) {
            out.error = e.Message();
            out.components = form->ComponentCount();
        }
        out.handlerCalls = form->HandlerCalls;
    }
    // Whatever a component handed to deleteLater goes now, so nothing outlives the input;
    // then whatever else is pending runs with the form gone (a stray queued call into a
    // destroyed component would show here), and Qt's own timers get to trim its caches.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return out;
}

} // namespace zelfuzz

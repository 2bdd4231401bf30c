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
#include <QImage>
#include <QRegion>
#include <QSet>
#include <QWidget>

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

namespace {

// The largest side painted of any one widget: a control stored far larger than a screen is
// painted as a screen would show its corner.
constexpr int kPaintSide = 1024;

void PaintWidget(QWidget *w, QWidget::RenderFlags flags) {
    const QSize size = w->size().boundedTo(QSize(kPaintSide, kPaintSide));
    if (size.isEmpty()) return;
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    w->render(&target, QPoint(), QRegion(QRect(QPoint(), size)), flags);
}

// Paints every control `form` owns, and the form itself, once: each control's own widget
// together with the Qt widgets it is made of (a spin edit's field and buttons), but not the
// controls placed on it, which take their own turn. Errors the paints report go to `errors`.
int PaintEachControl(TForm1 &form, QStringList &errors) {
    std::vector<vcl::TControl *> controls{&form};
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto *c = qobject_cast<vcl::TControl *>(form.Components(i))) controls.push_back(c);
    QSet<QWidget *> controlWidgets;
    for (vcl::TControl *c : controls)
        if (QWidget *w = c->Widget()) controlWidgets.insert(w);

    const auto saved = vcl::Application->OnException;
    vcl::Application->OnException = [&errors](vcl::TObject *, const vcl::Exception &e) { errors << e.Message(); };
    struct Restore {
        decltype(vcl::Application->OnException) handler;
        ~Restore() { vcl::Application->OnException = handler; }
    } restore{saved};

    int painted = 0;
    for (vcl::TControl *c : controls) {
        QWidget *w = c->Widget();
        if (!w) continue;
        PaintWidget(w, QWidget::DrawWindowBackground);
        for (QObject *o : w->children()) {
            auto *part = qobject_cast<QWidget *>(o);
            if (part && !part->isWindow() && !controlWidgets.contains(part))
                PaintWidget(part, QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        ++painted;
    }
    return painted;
}

} // namespace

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
            out.painted = PaintEachControl(*form, out.paintErrors);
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

#include "render.h"

#include "output.h"
#include "progress.h"

#include "vcl/classes.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/system.h"
#include "zelcredit/zelcredit.h"

#ifdef ZELRENDER_HAVE_LABEL
#include "Zelverlbl/Zelverlbl.h"
#endif
#ifdef ZELRENDER_HAVE_FORM
#include "Unit1.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

namespace zelrender {

namespace {

// Errors that reach the application's error report while events are processed (a paint
// that fails). The tool has no one to show a message box to: it keeps the first one.
QString &PendingError() {
    static QString e;
    return e;
}

void CatchApplicationErrors() {
    vcl::Application->OnException = [](vcl::TObject *, const vcl::Exception &e) {
        if (PendingError().isEmpty()) PendingError() = e.Message();
    };
}

void ProcessEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (!PendingError().isEmpty()) throw RunError{PendingError()};
}

// Shows the host window and waits (at most a few seconds) until the platform has exposed it,
// so its first paint is on its way.
void ShowAndWaitExposed(vcl::TForm &form) {
    form.Show();
    QWidget *w = form.Widget();
    QElapsedTimer clock;
    clock.start();
    while (w && !(w->windowHandle() && w->windowHandle()->isExposed()) && clock.elapsed() < 5000) {
        ProcessEvents();
        QThread::msleep(1);
    }
    ProcessEvents();
}

QString ClassName(const QObject *o) {
    return QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1);
}

bool Names(const Setting &s, QLatin1String name) { return s.name.compare(name, Qt::CaseInsensitive) == 0; }

bool SetsCreditLines(const std::vector<Setting> &settings) {
    for (const Setting &s : settings)
        if (Names(s, QLatin1String("ZelCredits")) || s.name.startsWith(QLatin1String("ZelCredits."), Qt::CaseInsensitive))
            return true;
    return false;
}

// The reader's message without its line number (each setting is read on its own line 2),
// in the words of the command line.
QString Reword(QString message) {
    static const QRegularExpression line(QStringLiteral("^Line [0-9]+: "));
    message.remove(line);
    message.replace(QStringLiteral("unknown enumerator"), QStringLiteral("unknown value"));
    return message;
}

// Each setting goes through the form reader into the constructed component, one at a time
// and in the order given, so the value syntax and the property writers are exactly a stored
// form's.
void ApplySettings(vcl::TComponent *component, const std::vector<Setting> &settings) {
    const QString header = QStringLiteral("object ") + ClassName(component) + QLatin1Char('\n');
    for (const Setting &s : settings) {
        const QString text = header + QStringLiteral("  ") + s.name + QStringLiteral(" = ") + s.value +
                             QStringLiteral("\nend\n");
        try {
            vcl::ReadComponent(text, component);
        } catch (const vcl::EReadError &e) {
            throw UsageError{QStringLiteral("--set %1: %2").arg(s.argument, Reword(e.Message()))};
        }
    }
}

QStringList ReadLinesFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw UsageError{QStringLiteral("cannot read --lines '%1': %2").arg(path, f.errorString())};
    // At most one byte past the limit is read, so an endless source (a device, a pipe that
    // never closes) is refused as soon as it passes it.
    QByteArray bytes;
    while (bytes.size() <= kMaxLinesBytes) {
        const QByteArray chunk = f.read(kMaxLinesBytes + 1 - bytes.size());
        if (chunk.isEmpty()) break;
        bytes += chunk;
    }
    if (f.error() != QFileDevice::NoError)
        throw UsageError{QStringLiteral("cannot read --lines '%1': %2").arg(path, f.errorString())};
    if (bytes.size() > kMaxLinesBytes)
        throw UsageError{QStringLiteral("--lines '%1' is larger than %2 MiB").arg(path).arg(kMaxLinesBytes >> 20)};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) throw UsageError{QStringLiteral("--lines '%1' is not UTF-8 text").arg(path)};
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    vcl::TStringList lines;
    lines.SetText(text);
    return lines.Lines();
}

// Runs `frames` ticks, handing each frame (or only the last) to the sink.
void RunFrames(int frames, FrameSink &sink, const std::function<void()> &tick,
               const std::function<QImage()> &capture) {
    Progress progress(frames);
    for (int i = 0; i < frames; ++i) {
        try {
            tick();
        } catch (const vcl::Exception &e) {
            throw RunError{QStringLiteral("frame %1: %2").arg(i + 1).arg(e.Message())};
        }
        if (sink.WantsEveryFrame() || i + 1 == frames) sink.Add(capture());
        progress.Step(i + 1);
    }
}

} // namespace

QStringList SampleCreditLines() {
    return {QStringLiteral("Zel Credits"),
            QString(),
            QStringLiteral("a stepped gradient,"),
            QStringLiteral("bouncing shapes"),
            QStringLiteral("and rising lines"),
            QString(),
            QStringLiteral("drawn off screen"),
            QStringLiteral("by zelrender")};
}

QString RenderCredits(const Options &o) {
    CatchApplicationErrors();
    zelcredit::Register();
    auto panel = std::make_unique<zelcredit::TZelCredits>(nullptr);
    // The constructor seeds the generator from the clock; a given seed replaces that.
    if (o.seed) vcl::RandSeed = *o.seed;
    panel->SetBounds(0, 0, o.size.width(), o.size.height());
    // Place the shapes now, for this size, so a ZelShape among the settings applies to them
    // (the first frame would otherwise place them as polygons).
    panel->InitShapes();

    vcl::TStringList lines;
    if (o.linesFile) lines.SetLines(ReadLinesFile(*o.linesFile));
    else if (!SetsCreditLines(o.settings)) lines.SetLines(SampleCreditLines());
    if (lines.Count() > 0) panel->SetZelCredits(&lines);

    ApplySettings(panel.get(), o.settings);
    bool setsOn = false;
    for (const Setting &s : o.settings) setsOn = setsOn || Names(s, QLatin1String("ZelCreditsOn"));
    if (!setsOn) panel->SetZelCreditsOn(true);

    auto sink = MakeSink(o.format, o.outputName, o.output, o.fps);
    RunFrames(o.frames, *sink, [&] { panel->TimerFired(); }, [&] { return vcl::CaptureControl(*panel); });
    sink->Finish();
    return sink->Note();
}

QString RenderLabel(const Options &o) {
#ifdef ZELRENDER_HAVE_LABEL
    CatchApplicationErrors();
    Zelverlbl::Register();
    auto host = std::make_unique<vcl::TForm>(nullptr);
    host->SetBounds(0, 0, 400, 300);
    auto *label = new Zelverlbl::TZelVertLabel(host.get());
    label->SetParent(host.get());

    std::vector<Setting> settings;
    for (const char *d : {"Caption='Zel Credits'", "Font.Name='Arial'", "Font.Height=-27", "Font.Style=[fsBold, fsItalic]"}) {
        const QString s = QString::fromLatin1(d);
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        settings.push_back({s.left(eq), s.mid(eq + 1), s});
    }
    settings.insert(settings.end(), o.settings.begin(), o.settings.end());
    ApplySettings(label, settings);
    // A label with an empty area is never painted and so never sizes itself (the platform
    // label sized the empty caption it had before the settings): give it a pixel to start.
    if (label->Width() <= 0 || label->Height() <= 0)
        label->SetBounds(label->Left(), label->Top(), std::max(label->Width(), 1), std::max(label->Height(), 1));

    ShowAndWaitExposed(*host);
    // The label sizes itself at every paint and is painted again after a change of size:
    // wait until a few rounds pass without a new size, with the host grown to hold it.
    vcl::TRect last = label->BoundsRect();
    int quiet = 0;
    for (int round = 0; round < 200 && quiet < 3; ++round) {
        ProcessEvents();
        const vcl::TRect r = label->BoundsRect();
        const int needW = r.Right + vcl::TForm::FrameBorder * 2, needH = r.Bottom + vcl::TForm::FrameBorder * 2 + vcl::TForm::CaptionBar;
        if (needW > host->Width() || needH > host->Height()) {
            host->SetBounds(0, 0, std::max(needW, host->Width()), std::max(needH, host->Height()));
            quiet = 0;
            continue;
        }
        const bool same = r.Left == last.Left && r.Top == last.Top && r.Right == last.Right && r.Bottom == last.Bottom;
        quiet = same && label->PaintCount() > 0 ? quiet + 1 : 0;
        last = r;
    }
    if (label->PaintCount() == 0) throw RunError{QStringLiteral("the label was never painted (is it visible?)")};
    if (label->Width() <= 0 || label->Height() <= 0)
        throw RunError{QStringLiteral("the label has no size (is its caption empty?)")};
    auto sink = MakeSink(o.format, o.outputName, o.output, o.fps);
    sink->Add(vcl::CaptureControl(*label));
    ProcessEvents();
    sink->Finish();
    return {};
#else
    (void)o;
    throw RunError{QStringLiteral("this zelrender was built without the vertical label")};
#endif
}

QString RenderForm(const Options &o) {
#ifdef ZELRENDER_HAVE_FORM
    CatchApplicationErrors();
    RegisterDemoClasses();
    try {
        vcl::Application->CreateForm(Form1);
    } catch (const vcl::Exception &e) {
        throw RunError{QStringLiteral("loading the demo form: %1").arg(e.Message())};
    }
    std::unique_ptr<TForm1> form(Form1);
    struct ClearGlobal {
        ~ClearGlobal() { Form1 = nullptr; }
    } clearGlobal;
    if (o.seed) vcl::RandSeed = *o.seed;
    // Only the ticks below draw frames (and the repaints that showing the form asks for).
    form->ZelCredits->SetZelActive(false);
    ShowAndWaitExposed(*form);

    auto sink = MakeSink(o.format, o.outputName, o.output, o.fps);
    RunFrames(
        o.frames, *sink,
        [&] {
            form->ZelCredits->TimerFired();
            ProcessEvents();
        },
        [&] { return form->Widget()->grab().toImage(); });
    sink->Finish();
    return sink->Note();
#else
    (void)o;
    throw RunError{QStringLiteral("this zelrender was built without the demo form")};
#endif
}

} // namespace zelrender

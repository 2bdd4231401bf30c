#include "vcl/forms.h"

#include "vcl/qt/style.h"

#include "vcl/qt/widgets.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QFileInfo>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>

#include <cstdio>

namespace vcl {

// Only the visible flag is copied; a source of another class is left to the base class.
void TControlScrollBar::Assign(const TPersistent &source) {
    if (auto *s = qobject_cast<const TControlScrollBar *>(&source)) {
        visible_ = s->visible_;
        return;
    }
    TPersistent::Assign(source);
}

// TForm -------------------------------------------------------------------------------------

TForm::TForm(TComponent *owner)
    : TWinControl(owner, new qt::ControlWidget), horz_(std::make_unique<TControlScrollBar>()),
      vert_(std::make_unique<TControlScrollBar>()) {
    auto *w = static_cast<qt::ControlWidget *>(Widget());
    w->setAutoFillBackground(true);
    w->onClose = [this] {
        if (modalLoop_) {
            // Closing a modal form ends it as cancelled.
            if (modalResult_ == mrNone) SetModalResult(mrCancel);
            // Hiding is left to ShowModal, which does it once its loop has returned.
            return true;
        }
        if (Application->MainForm() == this) Application->Terminate();
        // The base setter records the hidden state without the setVisible call that
        // TForm::SetVisible would make on a widget already being closed.
        TControl::SetVisible(false);
        return true;
    };
    w->onKey = [this](int key) { return DialogKeyPressed(key); };
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    // ShowModal is still on the stack here. Its loop returns mrCancel, and it must then leave
    // without touching this object.
    if (modalLoop_) modalLoop_->exit(mrCancel); // a form freed while shown modally
    if (auto *w = static_cast<qt::ControlWidget *>(Widget())) {
        // Both callbacks capture this, so they are dropped before the base class is torn down.
        w->onClose = nullptr;
        w->onKey = nullptr;
    }
}

void TForm::BeforeDestruction() {
    TWinControl::BeforeDestruction();
    if (destroyFired_) return;
    // Set before the handler runs, so OnDestroy fires once even if destruction is entered again
    // from inside it.
    destroyFired_ = true;
    if (OnDestroy) qt::Guard([this] { OnDestroy(this); });
}

// Climbs to the topmost parent. The result is null for a null control, or when that topmost
// control is not a TForm.
TForm *GetParentForm(const TControl *control) {
    const TControl *c = control;
    while (c && c->Parent()) c = c->Parent();
    return qobject_cast<TForm *>(const_cast<TControl *>(c));
}

namespace {
// The windowed controls on `c`, depth first in tab order.
void EachWinControl(TWinControl *c, const std::function<bool(TWinControl *)> &f, bool &done) {
    for (TWinControl *child : c->TabList()) {
        if (done) return;
        if (f(child)) {
            done = true;
            return;
        }
        EachWinControl(child, f, done);
    }
}
} // namespace

TWinControl *TForm::FocusedControl() {
    TWinControl *focused = nullptr;
    bool done = false;
    // The assignment inside the condition records the match, and its non-null value ends the walk.
    // The form itself is not visited.
    EachWinControl(this, [&](TWinControl *c) { return c->Focused() && (focused = c); }, done);
    return focused;
}

bool TForm::DialogKeyPressed(int key) {
    if (key == Qt::Key_F1) {
        // The nearest non-zero context wins: with 0 on a focused edit and 12 on the panel around
        // it, the panel's 12 is used. The climb includes the form.
        for (TWinControl *c = FocusedControl(); c; c = c->Parent())
            if (c->HelpContext() != 0) {
                Application->HelpContext(c->HelpContext());
                return true;
            }
        return false;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    // The control that has the focus first (a focused button takes Enter itself) ...
    TWinControl *focused = FocusedControl();
    if (focused && focused->DialogKey(key, true)) return true;
    // ... then every control: Enter presses the default button, Escape the cancel button.
    bool done = false;
    // The focused control is asked again here, this time with false as the second argument.
    EachWinControl(this, [&](TWinControl *c) { return c->DialogKey(key, false); }, done);
    return done;
}

// mrNone is stored but does not end the loop, so a modal form stays open until another value is
// set.
void TForm::SetModalResult(int r) {
    modalResult_ = r;
    if (modalLoop_ && r != mrNone) modalLoop_->exit(r);
}

int TForm::ShowModal() {
    QWidget *w = Widget();
    if (modalLoop_) throw EInvalidOperation(QStringLiteral("The form is already shown modally"));
    if (!w) throw EInvalidOperation(QStringLiteral("The form has no window"));
    // Clears the result of an earlier showing. The close callback replaces only mrNone with
    // mrCancel, so an old value would otherwise survive.
    modalResult_ = mrNone;
    w->setWindowModality(Qt::ApplicationModal);
    Show();
    w->activateWindow();
    QEventLoop loop;
    // Points to a local object, so it has to be cleared before this method returns. A non-null
    // value is also what marks the form as modal.
    modalLoop_ = &loop;
    QPointer<QWidget> alive(w);
    const int rc = loop.exec(QEventLoop::DialogExec);
    // No member may be used on this path, not even to clear modalLoop_.
    if (!alive) return rc; // the form was freed while shown: its destructor ended the loop
    modalLoop_ = nullptr;
    SetVisible(false);
    w->setWindowModality(Qt::NonModal);
    return modalResult_;
}

// Width and Height include the frame and the caption bar; a form smaller than these has a client
// size of 0, not a negative one.
int TForm::ClientWidth() const { return std::max(0, Width() - 2 * FrameBorder); }
int TForm::ClientHeight() const { return std::max(0, Height() - 2 * FrameBorder - CaptionBar); }

// The widget covers the client area only, so its origin is moved in from the form's Left and Top
// by the border and the caption bar.
void TForm::UpdateWidgetGeometry() {
    if (QWidget *w = Widget())
        w->setGeometry(Left() + FrameBorder, Top() + FrameBorder + CaptionBar, ClientWidth(), ClientHeight());
}

void TForm::TextChanged() {
    if (QWidget *w = Widget()) w->setWindowTitle(Caption());
}

void TForm::ColorChanged() {
    TWinControl::ColorChanged();
    if (QWidget *w = Widget()) {
        // The old system's colours for everything on the form, its own colour behind it.
        QPalette pal = qt::ClassicPalette(w->palette());
        pal.setColor(QPalette::Window, QColor::fromRgb(ColorToRgb(Color())));
        w->setPalette(pal);
    }
}

void TForm::SetVisible(bool v) {
    QWidget *w = Widget();
    const bool opening = v && w && !w->isVisible();
    TControl::SetVisible(v);
    if (!w) return;
    w->setVisible(v);
    // A form shown by its description is opened once all of it has been read.
    if (opening && !(ComponentState() & csLoading)) Opened();
}

void TForm::Opened() {
    // A window opens with the focus on its first control and active, as the old system
    // showed one: under a window manager this asks it to activate the window; on a display
    // without one the window takes the keyboard itself, so it shows its focus at once.
    FocusFirst();
    if (QWidget *w = Widget()) w->activateWindow();
}

void TForm::SetActiveControl(TWinControl *c) {
    activeControl_ = c;
    if (c && !(ComponentState() & csLoading) && Widget() && Widget()->isVisible()) FocusFirst();
}

void TForm::FocusFirst() {
    QWidget *target = nullptr;
    if (activeControl_ && GetParentForm(activeControl_) == this) target = activeControl_->FirstTabStop();
    if (!target) target = FirstTabStop();
    if (target) target->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::Show() { SetVisible(true); }

void TForm::Close() {
    if (QWidget *w = Widget()) w->close();
}

void TForm::SetPixelsPerInch(int p) {
    if (p < MinPixelsPerInch || p > MaxPixelsPerInch) {
        Refuse(this, "PixelsPerInch", QString::number(p),
               ERangeError(QStringLiteral("PixelsPerInch must be %1 to %2, not %3").arg(MinPixelsPerInch).arg(MaxPixelsPerInch).arg(p)));
        return;
    }
    pixelsPerInch_ = p;
}

int TForm::ScreenPixelsPerInch() {
    // A plain QCoreApplication, or none at all, has no screen to ask, so 96 is used.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    const int ppi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
    return ppi > 0 ? ppi : 96;
}

void TForm::ChangeScale(int m, int d) {
    if (d == 0 || m == d) return;
    // The form keeps its place on the screen; its client area and all on it are scaled.
    const int left = Left(), top = Top();
    // Taken before the base class scales, and without the frame, which keeps its size. From 96 to
    // 120, a client width of 400 becomes 500 and the frame is added unscaled.
    const int cw = MulDiv(ClientWidth(), m, d), ch = MulDiv(ClientHeight(), m, d);
    TWinControl::ChangeScale(m, d);
    SetBounds(left, top, cw + 2 * FrameBorder, ch + 2 * FrameBorder + CaptionBar);
}

void TForm::Loaded() {
    TWinControl::Loaded();
    const int screen = ScreenPixelsPerInch();
    if (pixelsPerInch_ > 0 && pixelsPerInch_ != screen) {
        ChangeScale(screen, pixelsPerInch_);
        pixelsPerInch_ = screen;
    }
    if (OnCreate) OnCreate(this);
    if (Widget() && Widget()->isVisible()) Opened();
}

// TApplication -----------------------------------------------------------------------------

namespace {
TApplication &TheApplication() {
    // Created at the first call and never deleted, so the object outlasts static destruction. It
    // exists before any QApplication does, and its constructor must not need one.
    static TApplication *app = new TApplication; // lives as long as the process
    return *app;
}
} // namespace

TApplication *const Application = &TheApplication();

TApplication::TApplication() : TComponent(nullptr) { setObjectName(QStringLiteral("Application")); }
TApplication::~TApplication() = default;

bool TApplication::HelpCommand(std::uint16_t command, std::int32_t data) {
    bool callHelp = true;
    return OnHelp ? OnHelp(command, data, callHelp) : false;
}

void TApplication::Initialize() {
    if (QCoreApplication::instance()) return;
    // QApplication keeps referring to argc and argv for its whole life, so they are static here.
    // Callers of the other overload must keep theirs alive as well.
    static int argc = 1;
    static char name[] = "application";
    static char *argv[] = {name, nullptr};
    Initialize(argc, argv);
}

void TApplication::Initialize(int &argc, char **argv) {
    // An application object that the host has already made is used as it is, and ownsQtApp_ stays
    // unset.
    if (QCoreApplication::instance()) return;
    new QApplication(argc, argv);
    ownsQtApp_ = true;
}

QString TApplication::Title() const {
    if (!title_.isEmpty()) return title_;
    if (QCoreApplication::instance()) {
        const QString name = QCoreApplication::applicationName();
        if (!name.isEmpty()) return name;
        // Only the last suffix is removed: "my.tool.exe" gives "my.tool".
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    }
    return QString();
}

void TApplication::LoadForm(TForm *form) {
    // The plain form class has no description of its own: it makes an empty form. A class
    // derived from it is made to read one, and one without a stored description is an
    // error, not an empty form.
    if (form->metaObject() != &TForm::staticMetaObject) {
        const QString cls = QString::fromLatin1(form->metaObject()->className()).section(QStringLiteral("::"), -1);
        form->SetComponentStateFlag(csLoading, true);
        ReadComponentResource(cls.toUpper(), form);
    }
    if (!mainForm_) mainForm_ = form;
}

int TApplication::Run() {
    Initialize();
    if (mainForm_) mainForm_->Show();
    // Without a main form there would be no window to close, so the event loop is not started and
    // the result is 0.
    const int rc = mainForm_ ? QApplication::exec() : 0;
    // Cleared before the owned components are destroyed, so the pointer never refers to a freed
    // form.
    mainForm_ = nullptr;
    DestroyComponents();
    return rc;
}

void TApplication::Terminate() {
    if (QCoreApplication::instance()) QCoreApplication::quit();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::Guard(const std::function<void()> &f) noexcept { qt::Guard(f); }

// A bound handler replaces the standard report completely, even when it throws.
void TApplication::HandleException(const Exception &e) {
    if (OnException) {
        try {
            OnException(this, e);
        } catch (...) {
            // An error handler that fails itself has nowhere left to report to.
        }
        return;
    }
    ShowException(e);
}

void TApplication::ShowException(const Exception &e) {
    QString text = e.Message();
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning("%s", qPrintable(text));
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nobody can answer a box on the offscreen platform (a renderer, a test, a server):
        // the message goes to standard error and the box is shown without waiting. There is
        // one box at most; a later error replaces its text.
        std::fprintf(stderr, "%s: %s\n", qPrintable(Title()), qPrintable(text));
        std::fflush(stderr);
        static QPointer<QMessageBox> shown;
        if (!shown) {
            shown = new QMessageBox(QMessageBox::Critical, Title(), text, QMessageBox::Ok);
            shown->setObjectName(QStringLiteral("ExceptionBox"));
            shown->setAttribute(Qt::WA_DeleteOnClose);
            qt::UseClassicLook(shown);
        }
        shown->setWindowTitle(Title());
        shown->setText(text);
        shown->show();
        return;
    }
    QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ExceptionBox"));
    qt::UseClassicLook(&box);
    box.exec();
}

} // namespace vcl

#pragma once
// Forms and the application object.

#include "vcl/controls.h"
#include "vcl/export.h"

#include <QPointer>
#include <QString>

#include <functional>

class QEventLoop;
class QWidget;

namespace vcl {

class TForm;

// The results a modal form ends with (a button's ModalResult, the form's ModalResult).
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8 };

// A form's scroll bar setting (the form never shows scroll bars unless asked to).
class TControlScrollBar : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "True")
public:
    explicit TControlScrollBar(QObject *parent = nullptr) : TPersistent(parent) {}
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    void Assign(const TPersistent &source) override;

private:
    bool visible_ = true;
};

// A top-level window. Left/Top/Width/Height are the outer frame's; the client area is the
// frame less its borders and caption bar.
class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::TWinControl *ActiveControl READ ActiveControl WRITE SetActiveControl)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clBtnFace")
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_CLASSINFO("Ctl3D.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(vcl::TControlScrollBar *HorzScrollBar READ HorzScrollBar WRITE SetHorzScrollBar)
    Q_PROPERTY(vcl::TControlScrollBar *VertScrollBar READ VertScrollBar WRITE SetVertScrollBar)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_CLASSINFO("PixelsPerInch.default", "96")
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)
    Q_CLASSINFO("TextHeight.default", "0")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Visible.default", "False")
    Q_PROPERTY(vcl::TNotifyEvent OnCreate READ GetOnCreate WRITE SetOnCreate)
    Q_PROPERTY(vcl::TNotifyEvent OnDestroy READ GetOnDestroy WRITE SetOnDestroy)
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
public:
    explicit TForm(TComponent *owner);
    ~TForm() override;
    TAccessibleRole AccessibleRole() const override { return arWindow; }

    // Border and caption bar of the frame around the client area, in pixels.
    static constexpr int FrameBorder = 4, CaptionBar = 20;
    int ClientWidth() const;
    int ClientHeight() const;

    // The control that has the focus when the form opens; when none is set, or it cannot
    // take the focus then, the first control that Tab stops at has it. Setting it while the
    // form is shown gives it the focus.
    TWinControl *ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl *c);

    TControlScrollBar *HorzScrollBar() const { return horz_.get(); }
    void SetHorzScrollBar(TControlScrollBar *s) { if (s) horz_->Assign(*s); }
    TControlScrollBar *VertScrollBar() const { return vert_.get(); }
    void SetVertScrollBar(TControlScrollBar *s) { if (s) vert_->Assign(*s); }
    // The screen's pixels per inch the form was designed at. A form read from a description
    // whose value differs from the screen's is scaled to the screen (its client area, every
    // control's place and size, and the fonts of their own), and then holds the screen's.
    // Only what a screen of the old system could report is taken, 72 to 480 (five times
    // the usual 96); a value outside is refused (ERangeError): a description giving 1 would
    // otherwise ask for the form and all on it at 96 times their size.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int p);
    static constexpr int MinPixelsPerInch = 72, MaxPixelsPerInch = 480;
    // The text height of the form's font at design time; kept and written back.
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int h) { textHeight_ = h; }
    // The screen's logical pixels per inch (96 without a screen).
    static int ScreenPixelsPerInch();
    void ChangeScale(int m, int d) override;

    TNotifyEvent OnCreate, OnDestroy;
    TNotifyEvent GetOnCreate() const { return OnCreate; }
    void SetOnCreate(const TNotifyEvent &e) { OnCreate = e; }
    TNotifyEvent GetOnDestroy() const { return OnDestroy; }
    void SetOnDestroy(const TNotifyEvent &e) { OnDestroy = e; }

    void Show();
    void Close();
    void SetVisible(bool v) override;
    // Shows the form modally (the program's other windows take no input) and returns once
    // ModalResult has been given a value other than mrNone, by code or by a button with a
    // ModalResult, or the form has been closed (mrCancel). The form is then hidden and
    // ModalResult keeps the value returned. Raises EInvalidOperation on a form that is
    // already shown modally.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r);
    // Runs OnCreate once everything has been read.
    void Loaded() override;
    // Runs OnDestroy, while every component of the form still stands.
    void BeforeDestruction() override;

protected:
    void TextChanged() override;
    void ColorChanged() override;
    void UpdateWidgetGeometry() override;

private:
    // Enter and Escape that no control took: the focused control, then the form's buttons;
    // F1: the help context of the focused control or the nearest one around it.
    bool DialogKeyPressed(int key);
    TWinControl *FocusedControl();
    // Gives the focus to ActiveControl, or else to the first control Tab stops at.
    void FocusFirst();
    // The form has just been shown: it takes the focus and asks to be activated.
    void Opened();
    std::unique_ptr<TControlScrollBar> horz_, vert_;
    QPointer<TWinControl> activeControl_;
    int pixelsPerInch_ = 96, textHeight_ = 0, modalResult_ = mrNone;
    QEventLoop *modalLoop_ = nullptr;
    bool destroyFired_ = false;
};

// The form a control stands on (nullptr when it stands on none).
TForm *GetParentForm(const TControl *control);

// The application: attaches to the program's QApplication (or makes one in Initialize),
// creates forms, runs the event loop until the main form closes, and reports errors.
class TApplication : public TComponent {
    Q_OBJECT
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    void Initialize(int &argc, char **argv);
    // The window title of error boxes: the program's name unless set.
    QString Title() const;
    void SetTitle(const QString &t) { title_ = t; }
    TForm *MainForm() const { return mainForm_; }

    // Creates a form of class T owned by the application and reads its stored description
    // (the resource named after the class in capitals, "TFORM1" for TForm1). TForm itself
    // reads nothing and makes an empty form. A derived class with no stored description, or
    // one that doesn't read, raises EReadError and leaves no form. The first form created
    // becomes the main form.
    template <class T> void CreateForm(T *&ref) {
        auto *form = new T(this);
        ref = form;
        try {
            LoadForm(form);
        } catch (...) {
            ref = nullptr;
            delete form;
            throw;
        }
    }
    // Shows the main form and runs the event loop until it closes; then frees the forms.
    int Run();
    void Terminate();

    // Reports an error: OnException if assigned, else ShowException.
    void HandleException(const Exception &e);
    // Runs `f`; an error it raises goes to HandleException instead of on to the caller. For
    // hosts that call into the components from their own event handling (a Qt Quick item).
    void Guard(const std::function<void()> &f) noexcept;
    // A message box with the stop icon, titled with Title, showing the message followed by
    // a full stop. It waits for the user to close it, except on the offscreen platform, where
    // no user is: there the message is written to standard error ("Title: message.") and the
    // box is shown without waiting (one box at most, showing the latest message).
    void ShowException(const Exception &e);
    std::function<void(TObject *sender, const Exception &e)> OnException;

    // Processes pending events once.
    void ProcessMessages();

    // Help. HelpCommand hands `command` with its `data` to OnHelp and returns what OnHelp
    // returns (false without one); HelpContext(c) is HelpCommand(HELP_CONTEXT, c). F1 on a
    // form calls HelpContext with the HelpContext of the focused control, or of the nearest
    // control around it that has one. There is no help viewer behind OnHelp: a handler that
    // leaves CallHelp true gets nothing more.
    bool HelpCommand(std::uint16_t command, std::int32_t data);
    bool HelpContext(std::int32_t context) { return HelpCommand(HELP_CONTEXT, context); }
    static constexpr std::uint16_t HELP_CONTEXT = 0x0001;
    std::function<bool(std::uint16_t command, std::int32_t data, bool &callHelp)> OnHelp;

private:
    void LoadForm(TForm *form);
    QString title_;
    QPointer<TForm> mainForm_; // cleared when the main form is freed
    bool ownsQtApp_ = false;
};

extern VCL_DATA TApplication *const Application;

} // namespace vcl


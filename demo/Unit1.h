/*
 * Connects a form's controls to one running credits panel: a control's handler reads its value and
 * passes it straight to a setter of ZelCredits. The component pointers start null and Loaded()
 * fills them by looking up components named exactly like the fields, so renaming a field means
 * renaming the component in the stored description too. The handlers use these pointers unchecked
 * and must not run before that.
 */
#pragma once
// The demo's main form: a running credits panel and the controls that change it live.

#include "Zelverlbl/Zelverlbl.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/tabnotbk.h"
#include "zelcredit/zelcredit.h"

class TForm1 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm1(vcl::TComponent *owner);

    // The form's components, bound by name once the stored description has been read.
    Zelverlbl::TZelVertLabel *ZelVertLabel1 = nullptr;
    Zelverlbl::TZelVertLabel *ZelVertLabel2 = nullptr;
    vcl::TTabbedNotebook *TabbedNotebook1 = nullptr;
    vcl::TGroupBox *GroupBox1 = nullptr;
    zelcredit::TZelCredits *ZelCredits = nullptr;
    vcl::TGroupBox *GroupBox2 = nullptr;
    vcl::TLabel *Label1 = nullptr;
    vcl::TSpinEdit *speNumber = nullptr;
    // The entries are alphabetical, so the item index goes through a table to reach the shape's
    // enumeration value.
    vcl::TRadioGroup *grbStyle = nullptr;
    vcl::TMemo *Memo1 = nullptr;
    vcl::TSpinEdit *speStay = nullptr;
    vcl::TGroupBox *GroupBox3 = nullptr;
    vcl::TLabel *Label2 = nullptr;
    vcl::TLabel *Label3 = nullptr;
    vcl::TLabel *Label4 = nullptr;
    vcl::TCheckBox *cbxOn = nullptr;
    vcl::TMemo *memCredits = nullptr;
    vcl::TRadioGroup *rgbCreditStyle = nullptr;
    // Each size handler compares with the panel's other size: with an end size of 8, entering 5
    // here is pushed up to 9.
    vcl::TSpinEdit *speFromSize = nullptr;
    vcl::TSpinEdit *speToSize = nullptr;
    vcl::TButton *btnFont = nullptr;
    vcl::TGroupBox *GroupBox4 = nullptr;
    vcl::TLabel *Label5 = nullptr;
    vcl::TLabel *Label6 = nullptr;
    vcl::TLabel *Label7 = nullptr;
    vcl::TLabel *Label8 = nullptr;
    vcl::TLabel *Label23 = nullptr;
    vcl::TPanel *pnlFromColor = nullptr;
    vcl::TPanel *pnlToColor = nullptr;
    vcl::TSpinEdit *speGradBands = nullptr;
    vcl::TComboBox *cbxGradStyle = nullptr;
    vcl::TFontDialog *fdgFont = nullptr;
    vcl::TColorDialog *cdgFromColor = nullptr;
    vcl::TColorDialog *cdgToColor = nullptr;

    // Handlers, bound by name from the stored description.
    Q_INVOKABLE void FormCreate(vcl::TObject *Sender);
    Q_INVOKABLE void speNumberChange(vcl::TObject *Sender);
    Q_INVOKABLE void grbStyleClick(vcl::TObject *Sender);
    Q_INVOKABLE void speStayChange(vcl::TObject *Sender);
    Q_INVOKABLE void cbxOnClick(vcl::TObject *Sender);
    Q_INVOKABLE void memCreditsChange(vcl::TObject *Sender);
    Q_INVOKABLE void rgbCreditStyleClick(vcl::TObject *Sender);
    Q_INVOKABLE void speFromSizeChange(vcl::TObject *Sender);
    Q_INVOKABLE void speToSizeChange(vcl::TObject *Sender);
    Q_INVOKABLE void btnFontClick(vcl::TObject *Sender);
    Q_INVOKABLE void pnlFromColorClick(vcl::TObject *Sender);
    Q_INVOKABLE void pnlToColorClick(vcl::TObject *Sender);
    Q_INVOKABLE void speGradBandsChange(vcl::TObject *Sender);
    Q_INVOKABLE void cbxGradStyleChange(vcl::TObject *Sender);

    // Throws EReadError at the first component that is absent or of another type. The base call
    // comes last because it runs OnCreate, and FormCreate already needs cbxGradStyle.
    void Loaded() override;

private:
    // Dereferences the bound fields, so it has to follow the last binding.
    void NameControlsForScreenReaders();
};

// Registers the classes the demo's stored form uses.
void RegisterDemoClasses();

// Null until the form is created; main() sets it back to null after the loop ends.
extern TForm1 *Form1;

#include "Unit1.h"

#include <array>
#include <optional>

TForm1 *Form1 = nullptr;

namespace {

using zelcredit::TZelCreditStyle;
using zelcredit::TZelGradStyle;
using zelcredit::TZelShape;

// The lists show their entries alphabetically; the enumerations have another order.
constexpr std::array<TZelShape, 7> ShapeByItem = {
    zelcredit::shEllipse, zelcredit::shPie,       zelcredit::shPolygon,     zelcredit::shRandom,
    zelcredit::shRandomShift, zelcredit::shRectangle, zelcredit::shRndRectangle};
constexpr std::array<TZelCreditStyle, 2> CreditStyleByItem = {zelcredit::csNormal, zelcredit::csShrink};
constexpr std::array<TZelGradStyle, 8> GradStyleByItem = {
    zelcredit::gsDiag1Middle,     zelcredit::gsDiag2Middle,     zelcredit::gsHorizMiddle,
    zelcredit::gsRightLeft,       zelcredit::gsUpDown,          zelcredit::gsUpLeftDownRight,
    zelcredit::gsUpRightDownLeft, zelcredit::gsVertMiddle};

// The entry for a list index; nothing for -1 (no selection) or an index beyond the table.
template <class T, std::size_t N> std::optional<T> ByIndex(const std::array<T, N> &table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

template <class T> void Bind(const vcl::TComponent *form, T *&field, const char *name) {
    field = qobject_cast<T *>(form->FindComponent(QString::fromLatin1(name)));
    if (!field) throw vcl::EReadError(QStringLiteral("The form has no component %1").arg(QLatin1String(name)));
}

} // namespace

TForm1::TForm1(vcl::TComponent *owner) : vcl::TForm(owner) {}

void TForm1::Loaded() {
#define ZEL_BIND(f) Bind(this, f, #f)
    ZEL_BIND(ZelVertLabel1);
    ZEL_BIND(ZelVertLabel2);
    ZEL_BIND(TabbedNotebook1);
    ZEL_BIND(GroupBox1);
    ZEL_BIND(ZelCredits);
    ZEL_BIND(GroupBox2);
    ZEL_BIND(Label1);
    ZEL_BIND(speNumber);
    ZEL_BIND(grbStyle);
    ZEL_BIND(Memo1);
    ZEL_BIND(speStay);
    ZEL_BIND(GroupBox3);
    ZEL_BIND(Label2);
    ZEL_BIND(Label3);
    ZEL_BIND(Label4);
    ZEL_BIND(cbxOn);
    ZEL_BIND(memCredits);
    ZEL_BIND(rgbCreditStyle);
    ZEL_BIND(speFromSize);
    ZEL_BIND(speToSize);
    ZEL_BIND(btnFont);
    ZEL_BIND(GroupBox4);
    ZEL_BIND(Label5);
    ZEL_BIND(Label6);
    ZEL_BIND(Label7);
    ZEL_BIND(Label8);
    ZEL_BIND(Label23);
    ZEL_BIND(pnlFromColor);
    ZEL_BIND(pnlToColor);
    ZEL_BIND(speGradBands);
    ZEL_BIND(cbxGradStyle);
    ZEL_BIND(fdgFont);
    ZEL_BIND(cdgFromColor);
    ZEL_BIND(cdgToColor);
#undef ZEL_BIND
    NameControlsForScreenReaders();
    vcl::TForm::Loaded(); // runs OnCreate
}

void TForm1::NameControlsForScreenReaders() {
    // Each control is named by the texts that stand for it on the form, read afresh when
    // they change. "Grad" between "Max Grad" and "Bands:" only repeats a word.
    speNumber->SetAccessibleLabels({Label1});
    speStay->SetAccessibleLabels({Memo1});
    speFromSize->SetAccessibleLabels({Label2, Label4});
    speToSize->SetAccessibleLabels({Label2, Label3});
    speGradBands->SetAccessibleLabels({Label7, Label8});
    pnlFromColor->SetAccessibleLabels({Label5}); // the panels add their colour's name
    pnlToColor->SetAccessibleLabels({Label6});
    memCredits->SetAccessibleLabels({GroupBox3});
    // The memo above speStay only shows its label's words; it is read as that text.
    Memo1->SetAccessibleName(Memo1->AccessibleLabelText());
    cbxGradStyle->SetAccessibleName(QStringLiteral("Gradient style"));
    // Both radio groups are captioned "Style": each is named for whose style it is.
    grbStyle->SetAccessibleName(GroupBox2->Caption() + QLatin1Char(' ') + grbStyle->Caption().toLower());
    rgbCreditStyle->SetAccessibleName(GroupBox3->Caption() + QLatin1Char(' ') + rgbCreditStyle->Caption().toLower());
}

void TForm1::FormCreate(vcl::TObject *) {
    // Show the panel's starting gradient style; selecting from code fires no change.
    cbxGradStyle->SetItemIndex(4);
}

void TForm1::speNumberChange(vcl::TObject *) {
    ZelCredits->SetZelNumber(vcl::NarrowToSmallInt(speNumber->Value()));
}

void TForm1::grbStyleClick(vcl::TObject *) {
    if (auto shape = ByIndex(ShapeByItem, grbStyle->ItemIndex())) ZelCredits->SetZelShape(*shape);
}

void TForm1::speStayChange(vcl::TObject *) {
    ZelCredits->SetZelShiftStay(vcl::NarrowToSmallInt(speStay->Value()));
}

void TForm1::cbxOnClick(vcl::TObject *) { ZelCredits->SetZelCreditsOn(cbxOn->Checked()); }

void TForm1::memCreditsChange(vcl::TObject *) {
    // Rebuild the whole list with the shared timer off, so no frame sees half of it; the
    // timer then starts a fresh interval.
    ZelCredits->SetZelActive(false);
    vcl::TStringList *list = ZelCredits->ZelCredits();
    list->Clear();
    vcl::TStrings *lines = memCredits->Lines();
    for (int i = 0; i < lines->Count(); ++i) list->Add(lines->Strings(i));
    ZelCredits->SetZelActive(true);
}

void TForm1::rgbCreditStyleClick(vcl::TObject *) {
    if (auto style = ByIndex(CreditStyleByItem, rgbCreditStyle->ItemIndex())) ZelCredits->SetZelCreditStyle(*style);
}

void TForm1::speFromSizeChange(vcl::TObject *) {
    // Keep the start size above the panel's end size; the push fires this handler again.
    if (speFromSize->Value() <= ZelCredits->ZelToSize()) speFromSize->SetValue(ZelCredits->ZelToSize() + 1);
    ZelCredits->SetZelFromSize(vcl::NarrowToSmallInt(speFromSize->Value()));
}

void TForm1::speToSizeChange(vcl::TObject *) {
    if (speToSize->Value() >= ZelCredits->ZelFromSize()) speToSize->SetValue(ZelCredits->ZelFromSize() - 1);
    ZelCredits->SetZelToSize(vcl::NarrowToSmallInt(speToSize->Value()));
}

void TForm1::btnFontClick(vcl::TObject *) {
    if (fdgFont->Execute()) ZelCredits->Font()->Assign(*fdgFont->Font());
}

void TForm1::pnlFromColorClick(vcl::TObject *) {
    if (!cdgFromColor->Execute()) return;
    pnlFromColor->SetColor(cdgFromColor->Color());
    ZelCredits->SetZelFromColor(cdgFromColor->Color());
}

void TForm1::pnlToColorClick(vcl::TObject *) {
    if (!cdgToColor->Execute()) return;
    pnlToColor->SetColor(cdgToColor->Color());
    ZelCredits->SetZelToColor(cdgToColor->Color());
}

void TForm1::speGradBandsChange(vcl::TObject *) {
    ZelCredits->SetZelMaxGradBands(vcl::NarrowToSmallInt(speGradBands->Value()));
}

void TForm1::cbxGradStyleChange(vcl::TObject *) {
    if (auto style = ByIndex(GradStyleByItem, cbxGradStyle->ItemIndex())) ZelCredits->SetZelGradStyle(*style);
}

void RegisterDemoClasses() {
    vcl::RegisterStandardClasses();
    zelcredit::Register();
    Zelverlbl::Register();
    vcl::RegisterClass<TForm1>();
}

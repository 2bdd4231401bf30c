// The demo's main form as it starts: its components, their stored values, and the controls
// beside the panel's state.
#include "demo_fixture.h"

#include <gtest/gtest.h>

using namespace zelcredit;

TEST(DemoForm, CreatesEveryComponentInOrderOfTheDescription) {
    DemoForm d;
    const QStringList expected = {
        "ZelVertLabel1", "ZelVertLabel2", "TabbedNotebook1", "", "GroupBox1", "ZelCredits",
        "GroupBox2", "Label1", "speNumber", "grbStyle", "Memo1", "speStay", "GroupBox3", "Label2",
        "Label3", "Label4", "cbxOn", "memCredits", "rgbCreditStyle", "speFromSize", "speToSize",
        "btnFont", "GroupBox4", "Label5", "Label6", "Label7", "Label8", "Label23", "pnlFromColor",
        "pnlToColor", "speGradBands", "cbxGradStyle", "fdgFont", "cdgFromColor", "cdgToColor"};
    QStringList names;
    for (int i = 0; i < d.form->ComponentCount(); ++i) names << d.form->Components(i)->Name();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(d.form->Caption(), QStringLiteral("Form1"));
    EXPECT_EQ(d.form->BoundsRect(), vcl::Rect(242, 137, 242 + 645, 137 + 469));
    EXPECT_FALSE(d.form->HorzScrollBar()->Visible());
    EXPECT_FALSE(d.form->VertScrollBar()->Visible());
}

TEST(DemoForm, PanelHoldsItsStoredValues) {
    DemoForm d;
    TZelCredits *p = d.form->ZelCredits;
    ASSERT_NE(PolyTimer, nullptr);
    EXPECT_EQ(p->ZelInterval(), 20) << "the stored interval sets the shared timer";
    EXPECT_TRUE(p->ZelActive());
    EXPECT_EQ(p->Align(), vcl::alClient);
    EXPECT_EQ(p->Font()->Color(), vcl::clAqua);
    EXPECT_EQ(p->Font()->Height(), -19);
    EXPECT_EQ(p->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(p->Font()->Style(), vcl::TFontStyles(vcl::fsItalic));
    EXPECT_EQ(p->ZelNumber(), 5);
    EXPECT_EQ(p->ZelCredits()->Count(), 17);
    EXPECT_TRUE(p->ZelCredits()->Lines().contains(QString())) << "blank lines among the credits";
    EXPECT_TRUE(p->ZelCreditsOn());
    EXPECT_EQ(p->ZelShape(), shRandomShift);
    EXPECT_EQ(p->ZelFromColor(), vcl::clRed);
    EXPECT_EQ(p->ZelToColor(), vcl::clBlack);
    EXPECT_EQ(p->ZelShiftStay(), 75);
    EXPECT_EQ(p->ZelMaxGradBands(), 45);
    EXPECT_EQ(p->ZelCreditStyle(), csNormal);
    EXPECT_EQ(p->ZelToSize(), 8);
    EXPECT_EQ(p->ZelFromSize(), 20);
    EXPECT_EQ(p->ZelGradStyle(), gsUpDown);
    // alClient fills the group box's inside, below its caption band.
    EXPECT_EQ(p->Parent(), d.form->GroupBox1);
    EXPECT_GT(p->Width(), 500);
    EXPECT_GT(p->Top(), 0);
}

TEST(DemoForm, ControlsStartAsStoredAndTwoDisagreeWithThePanel) {
    DemoForm d;
    TForm1 *f = d.form;
    EXPECT_EQ(f->speNumber->Value(), 5);
    EXPECT_EQ(f->grbStyle->ItemIndex(), 4);
    EXPECT_EQ(f->speStay->Value(), 75);
    EXPECT_TRUE(f->cbxOn->Checked());
    EXPECT_EQ(f->memCredits->Lines()->Lines(), f->ZelCredits->ZelCredits()->Lines());
    EXPECT_EQ(f->rgbCreditStyle->ItemIndex(), 0);
    EXPECT_EQ(f->pnlFromColor->Color(), vcl::clRed);
    EXPECT_EQ(f->cdgFromColor->Color(), vcl::clRed);
    EXPECT_EQ(f->pnlToColor->Color(), vcl::clBlack);
    EXPECT_EQ(f->cdgToColor->Color(), vcl::clBlack);
    EXPECT_EQ(f->fdgFont->Font()->Height(), -19);
    EXPECT_EQ(f->fdgFont->Font()->Color(), vcl::clAqua);
    // No handler ran while loading: these spin edits show other values than the panel holds.
    EXPECT_EQ(f->speFromSize->Value(), 30);
    EXPECT_EQ(f->ZelCredits->ZelFromSize(), 20);
    EXPECT_EQ(f->speGradBands->Value(), 20);
    EXPECT_EQ(f->ZelCredits->ZelMaxGradBands(), 45);
    EXPECT_EQ(f->speToSize->Value(), 8);
}

TEST(DemoForm, FormCreateSelectsTheStartingGradientStyle) {
    DemoForm d;
    EXPECT_EQ(d.form->cbxGradStyle->ItemIndex(), 4);
    EXPECT_EQ(d.form->cbxGradStyle->Text(), QStringLiteral("gsUpDown"));
    EXPECT_EQ(d.form->ZelCredits->ZelGradStyle(), gsUpDown);
}

TEST(DemoForm, VerticalLabelsReadDownAndUpWithRedShadows) {
    DemoForm d;
    DemoForm::Settle(10);
    for (auto *l : {d.form->ZelVertLabel1, d.form->ZelVertLabel2}) {
        EXPECT_EQ(l->Caption(), QStringLiteral("Zel Credits"));
        EXPECT_TRUE(l->ZelShadow());
        EXPECT_EQ(l->ZelShadowColor(), vcl::clRed);
        EXPECT_TRUE(l->Transparent());
        EXPECT_EQ(l->Font()->Height(), -27);
    }
    EXPECT_EQ(d.form->ZelVertLabel1->ZelDirection(), Zelverlbl::drDown);
    EXPECT_EQ(d.form->ZelVertLabel1->ZelShadowDirection(), Zelverlbl::sdRight);
    EXPECT_EQ(d.form->ZelVertLabel2->ZelDirection(), Zelverlbl::drUp);
    EXPECT_EQ(d.form->ZelVertLabel2->ZelShadowDirection(), Zelverlbl::sdLeft);
    // Each label has sized itself to its stacked text at its first paint, keeping its place.
    EXPECT_EQ(d.form->ZelVertLabel1->Left(), -4);
    EXPECT_EQ(d.form->ZelVertLabel2->Top(), 96);
    EXPECT_NE(d.form->ZelVertLabel1->Height(), 357);
}

TEST(DemoForm, TicksAnimateThePanel) {
    DemoForm d;
    TZelCredits *p = d.form->ZelCredits;
    // The shared timer is stopped, so that only this test's tick draws a frame, however
    // slowly the events below are handled.
    p->SetZelActive(false);
    DemoForm::Settle();
    const QImage before = vcl::CaptureControl(*p);
    const int top = p->TextTop;
    p->TimerFired();
    DemoForm::Settle();
    EXPECT_EQ(p->TextTop, top - 1);
    EXPECT_NE(vcl::CaptureControl(*p), before);
    p->SetZelActive(true);
}

// The form's 3-D look as stored: the form and every control drawn in 3-D but the borderless
// memo of its own flat look, and written back that way.
TEST(DemoForm, LooksAreThreeDButTheBorderlessMemosOwnFlatLook) {
    DemoForm d;
    EXPECT_TRUE(d.form->Ctl3D());
    for (int i = 0; i < d.form->ComponentCount(); ++i) {
        auto *c = qobject_cast<vcl::TWinControl *>(d.form->Components(i));
        if (!c || c == d.form->Memo1) continue;
        EXPECT_TRUE(c->Ctl3D()) << c->Name().toStdString();
        EXPECT_TRUE(c->ParentCtl3D()) << c->Name().toStdString();
    }
    EXPECT_FALSE(d.form->Memo1->Ctl3D());
    EXPECT_FALSE(d.form->Memo1->ParentCtl3D());
    const QString written = vcl::WriteComponent(d.form);
    EXPECT_EQ(written.count(QStringLiteral(" Ctl3D = ")), 1);
    EXPECT_EQ(written.count(QStringLiteral("ParentCtl3D = ")), 1);
    EXPECT_TRUE(written.contains(QStringLiteral("      Color = clBtnFace\n          Ctl3D = False\n"))) << "in the memo's block";
    // Read back, the form writes the same again.
    TForm1 again(nullptr);
    vcl::ReadComponent(written, &again);
    EXPECT_EQ(vcl::WriteComponent(&again), written);
}

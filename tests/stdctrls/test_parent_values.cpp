// A font, colour or hint switch a control has made its own survives writing and reading back
// its form, even where it equals the class's default while the parent's differs.
#include "fixture.h"

#include "vcl/stdctrls.h"

using namespace vcl;

class TParentValuesForm : public TForm {
    Q_OBJECT
public:
    explicit TParentValuesForm(TComponent *owner) : TForm(owner) {}
};

TEST(ParentValuesStored, ValuesMadeOwnAtTheClassDefaultAreReadBackAsTheyWere) {
    RegisterStandardClasses();
    RegisterClass<TParentValuesForm>();
    TParentValuesForm form(nullptr);
    auto *box = new TGroupBox(&form);
    box->SetName(QStringLiteral("Box"));
    box->SetParent(&form);
    box->SetColor(clRed);
    box->Font()->SetStyle({fsBold});
    box->Font()->SetHeight(-20);
    box->SetShowHint(true);
    auto *own = new TCheckBox(&form);
    own->SetName(QStringLiteral("Own"));
    own->SetParent(box);
    auto *follows = new TCheckBox(&form);
    follows->SetName(QStringLiteral("Follows"));
    follows->SetParent(box);
    ASSERT_EQ(own->Color(), clRed) << "placed, it takes the box's colour";
    // Own colour, font and hint switch, each equal to what a new check box has.
    const TCheckBox fresh(nullptr);
    own->SetColor(fresh.Color());
    own->Font()->Assign(*fresh.Font());
    own->SetShowHint(fresh.ShowHint());
    ASSERT_FALSE(own->ParentColor());
    ASSERT_FALSE(own->ParentFont());
    ASSERT_FALSE(own->ParentShowHint());

    const QString text = WriteComponent(&form);
    TParentValuesForm back(nullptr);
    ReadComponent(text, &back);
    auto *own2 = qobject_cast<TCheckBox *>(back.FindComponent(QStringLiteral("Own")));
    auto *follows2 = qobject_cast<TCheckBox *>(back.FindComponent(QStringLiteral("Follows")));
    ASSERT_NE(own2, nullptr);
    ASSERT_NE(follows2, nullptr);
    EXPECT_EQ(own2->Color(), fresh.Color()) << text.toStdString();
    EXPECT_EQ(own2->Font()->Style(), fresh.Font()->Style()) << text.toStdString();
    EXPECT_EQ(own2->Font()->Height(), fresh.Font()->Height()) << text.toStdString();
    EXPECT_EQ(own2->ShowHint(), fresh.ShowHint()) << text.toStdString();
    EXPECT_FALSE(own2->ParentColor());
    // What follows the parent still writes nothing of its own, and takes the box's again.
    EXPECT_EQ(follows2->Color(), clRed);
    EXPECT_EQ(follows2->Font()->Height(), -20);
    EXPECT_TRUE(follows2->ShowHint());
    EXPECT_EQ(WriteComponent(&back), text);
    const QString followsPart = text.mid(text.indexOf(QStringLiteral("object Follows")));
    EXPECT_FALSE(followsPart.contains(QStringLiteral("Color"))) << followsPart.toStdString();
}

#include "test_parent_values.moc"

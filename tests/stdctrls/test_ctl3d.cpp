// The 3-D look: Ctl3D draws a control's frames and marks in 3-D or flat, ParentCtl3D makes a
// control follow its parent's, and a form description keeps both as they were read. The
// looks are told apart by the pixels of the real widgets' frames.
#include "fixture.h"

#include "vcl/spin.h"
#include "vcl/stdctrls.h"

#include <QLineEdit>
#include <QRadioButton>

#include <functional>

using namespace vcl;
using stdtest::Settle;

class TCtl3DForm : public TForm {
    Q_OBJECT
public:
    explicit TCtl3DForm(TComponent *owner) : TForm(owner) {}
};

namespace {

QImage Grab(QWidget *w) {
    Settle();
    w->repaint();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool Black(const QImage &img, int x, int y) { return img.pixel(x, y) == qRgb(0, 0, 0); }

// Pure black pixels of the left edge's middle half: where the flat look's line stands.
int BlackOnLeftEdge(QWidget *w) {
    const QImage img = Grab(w);
    int n = 0;
    for (int y = img.height() / 4; y < img.height() * 3 / 4; ++y) n += Black(img, 0, y);
    return n;
}

// Pure black pixels on the right-hand side of the mark of a check box or radio button
// (columns 11 and 12: a 13-pixel box ends at 12, a 12-pixel circle at 11): where the flat
// look's outline stands and the 3-D mark shows its light and white edge.
int BlackInMark(QWidget *w) {
    const QImage img = Grab(w);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 11; x < 13 && x < img.width(); ++x) n += Black(img, x, y);
    return n;
}

class Ctl3D : public stdtest::ShownForm {
public:
    template <class T> T *Add(int left, int top, int width, int height) { return Make<T>(left, top, width, height); }
};

struct LookCase {
    const char *name;
    std::function<TWinControl *(Ctl3D &)> make;
    // The widget that shows the frame or mark, and how many black pixels stand on it.
    std::function<QWidget *(TWinControl *)> face;
    std::function<int(QWidget *)> black;
    int flatAtLeast; // black pixels the flat look shows at least; the 3-D look shows none
};

} // namespace

// Each control drawn flat shows the single black line (or the flat black mark) that its 3-D
// look does not, and turned back to 3-D it looks exactly as it did at first.
TEST_F(Ctl3D, FlatLooksShowABlackLineWhereTheThreeDLookHasNone) {
    auto whole = [](TWinControl *c) { return c->Widget(); };
    const LookCase cases[] = {
        {"memo", [](Ctl3D &t) { return t.Add<TMemo>(10, 10, 120, 60); }, whole, BlackOnLeftEdge, 25},
        {"spin edit field",
         [](Ctl3D &t) { return t.Add<TSpinEdit>(10, 10, 80, 26); },
         [](TWinControl *c) -> QWidget * { return static_cast<TSpinEdit *>(c)->Editor(); }, BlackOnLeftEdge, 12},
        {"drop-down list",
         [](Ctl3D &t) {
             auto *c = t.Add<TComboBox>(10, 10, 120, 24);
             c->SetStyle(csDropDownList);
             return c;
         },
         whole, BlackOnLeftEdge, 12},
        {"edit field with a list",
         [](Ctl3D &t) { return t.Add<TComboBox>(10, 10, 120, 24); }, whole, BlackOnLeftEdge, 12},
        {"group box",
         [](Ctl3D &t) {
             auto *c = t.Add<TGroupBox>(10, 10, 150, 100);
             c->SetCaption(QStringLiteral("Box"));
             return c;
         },
         whole, BlackOnLeftEdge, 50},
        {"check box",
         [](Ctl3D &t) {
             auto *c = t.Add<TCheckBox>(10, 10, 120, 20);
             c->SetCaption(QStringLiteral("Check"));
             return c;
         },
         whole, BlackInMark, 9},
        {"radio group's button",
         [](Ctl3D &t) {
             auto *c = t.Add<TRadioGroup>(10, 10, 150, 100);
             c->Items()->Add(QStringLiteral("One"));
             c->Items()->Add(QStringLiteral("Two"));
             return c;
         },
         [](TWinControl *c) -> QWidget * { return static_cast<TRadioGroup *>(c)->Button(0); }, BlackInMark, 2},
    };
    for (const LookCase &lc : cases) {
        SCOPED_TRACE(lc.name);
        TWinControl *c = lc.make(*this);
        QWidget *face = lc.face(c);
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(c->Ctl3D());
        const QImage threeD = Grab(face);
        EXPECT_EQ(lc.black(face), 0) << "the 3-D look has no black line";
        c->SetCtl3D(false);
        EXPECT_GE(lc.black(face), lc.flatAtLeast) << "the flat look's line";
        EXPECT_NE(Grab(face), threeD);
        c->SetCtl3D(true);
        EXPECT_EQ(Grab(face), threeD) << "back to 3-D looks as before";
        delete c;
    }
}

// A flat edit field is one black line with the field's own colour right inside it.
TEST_F(Ctl3D, AFlatMemoIsFramedByOneBlackLineAroundItsColour) {
    auto *memo = Make<TMemo>(10, 10, 120, 60);
    memo->SetColor(clYellow);
    memo->SetCtl3D(false);
    const QImage img = Grab(memo->Widget());
    const int w = img.width(), h = img.height();
    for (const QPoint p : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        EXPECT_TRUE(Black(img, p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(img.pixel(1, h / 2), qRgb(255, 255, 0)) << "the field's colour right inside the line";
    EXPECT_EQ(img.pixel(w / 2, 1), qRgb(255, 255, 0));
}

// A control takes its parent's Ctl3D while ParentCtl3D is set, and follows it when it
// changes; one with a Ctl3D of its own keeps it. Writing Ctl3D makes the look its own.
TEST_F(Ctl3D, ParentsChangeReachesTheControlsThatTakeIt) {
    auto *box = Make<TGroupBox>(10, 10, 300, 200);
    auto *following = new TMemo(form);
    following->SetParent(box);
    following->SetBounds(10, 20, 100, 60);
    auto *own = new TMemo(form);
    own->SetParent(box);
    own->SetBounds(150, 20, 100, 60);
    own->SetCtl3D(true);
    EXPECT_FALSE(own->ParentCtl3D()) << "writing Ctl3D, even its current value, makes it the control's own";
    EXPECT_TRUE(following->ParentCtl3D());

    form->SetCtl3D(false);
    EXPECT_FALSE(box->Ctl3D());
    EXPECT_FALSE(following->Ctl3D()) << "through the group box";
    EXPECT_TRUE(own->Ctl3D());
    EXPECT_GT(BlackOnLeftEdge(following->Widget()), 0) << "the follower is drawn flat";
    EXPECT_EQ(BlackOnLeftEdge(own->Widget()), 0) << "the one with its own look is not";

    // A control placed on a flat parent takes its look there.
    auto *later = new TCheckBox(form);
    EXPECT_TRUE(later->Ctl3D());
    later->SetParent(box);
    EXPECT_FALSE(later->Ctl3D());

    // Taking the parent's again follows it at once, and from then on.
    own->SetParentCtl3D(true);
    EXPECT_FALSE(own->Ctl3D());
    form->SetCtl3D(true);
    for (TWinControl *c : std::initializer_list<TWinControl *>{box, following, own, later}) EXPECT_TRUE(c->Ctl3D()) << c;

    // A box of its own look stops its parent's change, and its children follow the box.
    box->SetCtl3D(false);
    form->SetCtl3D(true);
    EXPECT_FALSE(following->Ctl3D());
    EXPECT_FALSE(box->ParentCtl3D());
}

namespace {

// As the writer writes it: a form drawn flat; a box that follows it with a memo that follows
// the box; a memo of its own 3-D look and one of its own flat look (Ctl3D written whatever
// its value); a check box that follows.
const char *const kFlatForm = R"(object Flat: TCtl3DForm
  Left = 10
  Top = 10
  Width = 400
  Height = 300
  Caption = ''
  Ctl3D = False
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  object Box: TGroupBox
    Left = 8
    Top = 8
    Width = 300
    Height = 200
    Caption = 'Box'
    TabOrder = 0
    object Follows: TMemo
      Left = 8
      Top = 20
      Width = 100
      Height = 50
      Lines.Strings = ()
      TabOrder = 0
    end
    object Raised: TMemo
      Left = 120
      Top = 20
      Width = 100
      Height = 50
      Ctl3D = True
      Lines.Strings = ()
      ParentCtl3D = False
      TabOrder = 1
    end
    object Sunk: TMemo
      Left = 8
      Top = 100
      Width = 100
      Height = 50
      Ctl3D = False
      Lines.Strings = ()
      ParentCtl3D = False
      TabOrder = 2
    end
  end
  object Check: TCheckBox
    Left = 8
    Top = 220
    Width = 100
    Height = 17
    Caption = 'Check'
    TabOrder = 1
  end
end
)";

} // namespace

TEST(Ctl3DStored, AFormDescriptionReadsTheLooksAndWritesThemBackUnchanged) {
    RegisterStandardClasses();
    RegisterClass<TCtl3DForm>();
    TCtl3DForm form(nullptr);
    ReadComponent(QString::fromUtf8(kFlatForm), &form);
    auto find = [&](const char *name) { return qobject_cast<TWinControl *>(form.FindComponent(QString::fromLatin1(name))); };
    EXPECT_FALSE(form.Ctl3D());
    const struct {
        const char *name;
        bool ctl3D, parent;
    } expected[] = {{"Box", false, true}, {"Follows", false, true}, {"Raised", true, false}, {"Sunk", false, false}, {"Check", false, true}};
    for (const auto &e : expected) {
        TWinControl *c = find(e.name);
        ASSERT_NE(c, nullptr) << e.name;
        EXPECT_EQ(c->Ctl3D(), e.ctl3D) << e.name;
        EXPECT_EQ(c->ParentCtl3D(), e.parent) << e.name;
    }
    EXPECT_EQ(WriteComponent(&form), QString::fromUtf8(kFlatForm));

    // Back to 3-D: only the controls of their own look write Ctl3D.
    form.SetCtl3D(true);
    const QString written = WriteComponent(&form);
    EXPECT_FALSE(written.contains(QStringLiteral("  Ctl3D = False\n  object")));
    EXPECT_EQ(written.count(QStringLiteral(" Ctl3D = True")), 1);
    EXPECT_EQ(written.count(QStringLiteral(" Ctl3D = False")), 1);
}

// A description that sets Ctl3D without ParentCtl3D gives the control its own look, so the
// written form says both.
TEST(Ctl3DStored, Ctl3DReadAloneMakesTheLookTheControlsOwn) {
    RegisterStandardClasses();
    RegisterClass<TCtl3DForm>();
    TCtl3DForm form(nullptr);
    ReadComponent(QStringLiteral("object F: TCtl3DForm\n  object M: TMemo\n    Ctl3D = False\n  end\nend\n"), &form);
    auto *m = qobject_cast<TMemo *>(form.FindComponent(QStringLiteral("M")));
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->Ctl3D());
    EXPECT_FALSE(m->ParentCtl3D());
    form.SetCtl3D(false);
    form.SetCtl3D(true);
    EXPECT_FALSE(m->Ctl3D()) << "its own look does not follow the form";
    const QString written = WriteComponent(&form);
    EXPECT_TRUE(written.contains(QStringLiteral("Ctl3D = False\n"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("ParentCtl3D = False\n"))) << written.toStdString();
}

#include "test_ctl3d.moc"

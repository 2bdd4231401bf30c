// Reading and writing form descriptions with small components of the tests' own.
#include "vcl/classes.h"
#include "vcl/graphics.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace testns {
// Q_NAMESPACE gives the namespace its own meta-object, which Q_ENUM_NS needs to register the
// enumerator names. Form text such as "Shape = shPolygon" relies on looking those names up at run
// time.
Q_NAMESPACE
enum TTestShape : std::uint8_t { shCircle, shSquare, shPolygon };
Q_ENUM_NS(TTestShape)
} // namespace testns

namespace {

using namespace vcl;
using testns::TTestShape;

// What happened, in order: "Loaded Thing1", "FormCreate", "ThingChange" ...
std::vector<QString> &Log() {
    // One list is shared by the whole test program and created on first use. Entries pile up
    // across tests unless they are cleared, so the fixture empties it before each test, and some
    // tests clear it again halfway.
    static std::vector<QString> log;
    return log;
}

// A plain sub-object with its own streaming defaults.
class TTestBorder : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("Width.default", "1")
    Q_PROPERTY(vcl::TPenStyle Pen READ Pen WRITE SetPen)
    Q_CLASSINFO("Pen.default", "psSolid")
    Q_PROPERTY(QString Label READ Label WRITE SetLabel)
    Q_CLASSINFO("Label.default", "")
public:
    using TPersistent::TPersistent;
    int Width() const { return width_; }
    void SetWidth(int w) { width_ = w; }
    TPenStyle Pen() const { return pen_; }
    void SetPen(TPenStyle p) { pen_ = p; }
    QString Label() const { return label_; }
    void SetLabel(const QString &l) { label_ = l; }

private:
    // These starting values must agree with the ".default" class infos above. The writer leaves
    // out a value equal to its default, so a reader gets it back only if the constructor sets the
    // same one.
    int width_ = 1;
    TPenStyle pen_ = psSolid;
    QString label_;
};

// Publishes one property of each kind the streaming has to handle: integer, bool, string,
// enumeration, set, colour, double, sub-object, string list, component reference and events.
// Border and Lines have no setter, so their contents are filled in on the objects the constructor
// made. Caption and Lines declare no default and are therefore written even when empty, while
// Secret is marked as not stored.
class TTestThing : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int ZelInterval READ ZelInterval WRITE SetZelInterval)
    Q_CLASSINFO("ZelInterval.default", "10")
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("Active.default", "True")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(testns::TTestShape Shape READ Shape WRITE SetShape)
    Q_CLASSINFO("Shape.default", "shCircle")
    Q_PROPERTY(vcl::TFontStyles Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Style.default", "[]")
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Color.default", "clGray")
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_CLASSINFO("Ratio.default", "1.5")
    Q_PROPERTY(TTestBorder *Border READ Border)
    Q_CLASSINFO("Border.Width.default", "2") // this class starts its border at 2, not 1
    Q_PROPERTY(vcl::TStringList *Lines READ Lines)
    Q_PROPERTY(TTestThing *Buddy READ Buddy WRITE SetBuddy)
    Q_PROPERTY(int Secret READ Secret WRITE SetSecret STORED false)
    Q_PROPERTY(vcl::TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(vcl::TNotifyEvent OnChange MEMBER OnChange)
    Q_PROPERTY(vcl::TMouseEvent OnMouseDown MEMBER OnMouseDown)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver MEMBER OnDragOver)
public:
    explicit TTestThing(TComponent *owner) : TComponent(owner), border_(new TTestBorder(this)), lines_(new TStringList(this)) {
        // The border's own class starts at 1. This line makes the real starting width match
        // "Border.Width.default" = 2 above; without it, a thing written with the width left out
        // would come back with 1.
        border_->SetWidth(2);
    }
    int ZelInterval() const { return interval_; }
    void SetZelInterval(int v) {
        // The check stands before the assignment, so a refused value leaves the old interval in
        // place. The "setter raises" case below feeds -5 through here and expects the exception's
        // text back in a read error with its line.
        if (v < 0) throw ERangeError();
        interval_ = v;
        // Keeps the component state as it was during the latest accepted call, so that a test can
        // see afterwards which flags were set while the reader was applying the value.
        stateWhileSetting = ComponentState();
        OnChange(this);
    }
    bool Active() const { return active_; }
    void SetActive(bool a) { active_ = a; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString &c) { caption_ = c; }
    TTestShape Shape() const { return shape_; }
    void SetShape(TTestShape s) { shape_ = s; }
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles s) { style_ = s; }
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    double Ratio() const { return ratio_; }
    void SetRatio(double r) { ratio_ = r; }
    TTestBorder *Border() const { return border_; }
    TStringList *Lines() const { return lines_; }
    TTestThing *Buddy() const { return buddy_; }
    void SetBuddy(TTestThing *b) { buddy_ = b; }
    int Secret() const { return secret_; }
    void SetSecret(int s) { secret_ = s; }

    // Records the parent only; the owner does not change. A nested component can thus be owned by
    // the root and still have the object around it as its parent.
    void SetParentComponent(TComponent *p) override { parent_ = p; }
    TComponent *GetParentComponent() const override { return parent_; }
    void Loaded() override {
        TComponent::Loaded();
        // The name is part of the entry, so it must already be set by the time Loaded runs. The
        // tests compare these entries to check the order in which components finish loading.
        Log().push_back("Loaded " + Name());
    }

    TNotifyEvent OnClick, OnChange;
    TMouseEvent OnMouseDown;
    TDragOverEvent OnDragOver;
    TComponentState stateWhileSetting = 0;

private:
    TTestBorder *border_;
    TStringList *lines_;
    // QPointer turns null by itself when its target is destroyed, so neither the buddy nor the
    // parent can dangle if it is deleted before this thing.
    QPointer<TTestThing> buddy_;
    QPointer<TComponent> parent_;
    // From here down, the members whose properties declare a default must start at that same
    // value: 10, True, shCircle, [], clGray and 1.5. Change one side and a value left out by the
    // writer would read back differently.
    int interval_ = 10, secret_ = 0;
    bool active_ = true;
    QString caption_;
    TTestShape shape_ = testns::shCircle;
    TFontStyles style_;
    TColor color_ = clGray;
    double ratio_ = 1.5;
};

// Declares Active again, with another default.
class TTestQuietThing : public TTestThing {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("Active.default", "False")
public:
    // The base constructor leaves Active at true, so it is switched off here to match the "False"
    // default this class declares.
    explicit TTestQuietThing(TComponent *owner) : TTestThing(owner) { SetActive(false); }
};

// FromSize must stay above ToSize and ToSize below FromSize; a setter refuses anything else.
class TTestRange : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int FromSize READ FromSize WRITE SetFromSize)
    Q_CLASSINFO("FromSize.default", "20")
    Q_PROPERTY(int ToSize READ ToSize WRITE SetToSize)
    Q_CLASSINFO("ToSize.default", "5")
public:
    using TComponent::TComponent;
    int FromSize() const { return from_; }
    void SetFromSize(int v) {
        // A refused value is dropped silently, with no exception. The final sizes therefore depend
        // on the order of the two setter calls, which is what the order test relies on.
        if (v > to_) from_ = v;
    }
    int ToSize() const { return to_; }
    void SetToSize(int v) {
        if (v < from_) to_ = v;
    }

private:
    int from_ = 20, to_ = 5;
};

// The object that descriptions are read into. It carries the handlers that events in the text
// name; Q_INVOKABLE puts them in the meta-object, where they can be found by name. A test that
// needs to see a handler's effect looks at the public members below or at the log.
class TTestRoot : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_CLASSINFO("Left.default", "0")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TFont *Font READ Font)
    Q_PROPERTY(vcl::TNotifyEvent OnCreate MEMBER OnCreate)
public:
    explicit TTestRoot(TComponent *owner = nullptr) : TComponent(owner), font_(new TFont(this)) {}
    int Left() const { return left_; }
    void SetLeft(int l) { left_ = l; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString &c) { caption_ = c; }
    TFont *Font() const { return font_; }

    Q_INVOKABLE void FormCreate(vcl::TObject *Sender) {
        Log().push_back("FormCreate");
        createSender = Sender;
    }
    Q_INVOKABLE void ThingClick(vcl::TObject *Sender) {
        ++clicks;
        clickSender = Sender;
    }
    Q_INVOKABLE void ThingChange(vcl::TObject *) { Log().push_back("ThingChange"); }
    Q_INVOKABLE void ThingMouseDown(vcl::TObject *, vcl::TMouseButton b, vcl::TShiftState s, int x, int y) {
        // Enumerators and flags are stored as plain ints, so the whole call can be compared with
        // one vector.
        mouse = {int(b), int(s), x, y};
    }
    Q_INVOKABLE void ThingDragOver(vcl::TObject *, vcl::TObject *, int, int, vcl::TDragState, bool &accept) {
        accept = true;
    }
    Q_INVOKABLE void TakesAnInt(int) {}

    void Loaded() override {
        TComponent::Loaded();
        Log().push_back("Loaded root");
        // Fired last, after the base class and the log entry, so "FormCreate" follows "Loaded
        // root" in the log. OnCreate must be bound by then for the handler to run.
        OnCreate(this); // as a form fires its OnCreate
    }

    TNotifyEvent OnCreate;
    int clicks = 0;
    TObject *clickSender = nullptr, *createSender = nullptr;
    std::vector<int> mouse;

private:
    int left_ = 0;
    QString caption_;
    TFont *font_;
};

class Streaming : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once before the first test of the suite. The reader creates nested objects by class
        // name and rejects an unregistered one. TTestRoot is not needed here because each test
        // makes its own root, and TTestQuietThing is only written, never read.
        RegisterClass<TTestThing>();
        RegisterClass<TTestRange>();
    }
    void SetUp() override { Log().clear(); }

    TTestThing *Thing(TComponent &root, const char *name) {
        auto *t = qobject_cast<TTestThing *>(root.FindComponent(name));
        // ASSERT_NE cannot be used in a function that returns a value, so a missing component is
        // recorded as a failure and null is returned. Callers must check the result before using
        // it.
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
};

// The shared sample form. Inner stands inside Thing1 and refers to Thing2, which comes later, so
// the reference cannot be resolved on the spot. Its OnMouseDown handler is spelled in lower case
// on purpose. Several tests depend on these exact names, values and their order.
const char *const kForm = R"(object Root1: TTestRoot
  Left = 242
  Caption = 'Form1'
  Font.Style = [fsItalic]
  Font.Height = -19
  OnCreate = FormCreate
  object Thing1: TTestThing
    ZelInterval = 20
    Style = [fsBold, fsItalic]
    Color = clRed
    Shape = shPolygon
    Border.Width = 7
    Border.Pen = psDot
    Lines.Strings = (
      'First line'
      'It''s'#13#10'x'
      '')
    OnClick = ThingClick
    OnChange = ThingChange
    object Inner: TTestThing
      Caption = 'in' + 'side'#33
      Active = False
      Buddy = Thing2
      OnMouseDown = thingmousedown
      OnDragOver = ThingDragOver
    end
  end
  object Thing2: TTestThing
    Ratio = 0.25
    Tag = -7
  end
end
)";

} // namespace

TEST_F(Streaming, ReadsValuesSubPropertiesSetsListsAndNestedComponents) {
    TTestRoot root;
    ReadComponent(kForm, &root);
    EXPECT_EQ(root.Name(), QStringLiteral("Root1"));
    EXPECT_EQ(root.Left(), 242);
    EXPECT_EQ(root.Caption(), QStringLiteral("Form1"));
    EXPECT_EQ(root.Font()->Style(), TFontStyles(fsItalic));
    EXPECT_EQ(root.Font()->Height(), -19);

    ASSERT_EQ(root.ComponentCount(), 3); // all owned by the root, in the order they stand
    TTestThing *t1 = Thing(root, "Thing1"), *inner = Thing(root, "Inner"), *t2 = Thing(root, "Thing2");
    ASSERT_TRUE(t1 && inner && t2);
    EXPECT_EQ(root.Components(0), t1);
    EXPECT_EQ(root.Components(1), inner);
    EXPECT_EQ(root.Components(2), t2);
    EXPECT_EQ(t1->Owner(), &root);
    // Owner and parent differ for a nested object: Inner belongs to the root, which is why
    // FindComponent on the root finds it, but its parent is Thing1.
    EXPECT_EQ(inner->Owner(), &root);
    // placed on the object they stand in
    EXPECT_EQ(t1->GetParentComponent(), &root);
    EXPECT_EQ(inner->GetParentComponent(), t1);
    EXPECT_EQ(t2->GetParentComponent(), &root);

    EXPECT_EQ(t1->ZelInterval(), 20);
    EXPECT_EQ(t1->Style(), fsBold | fsItalic);
    EXPECT_EQ(t1->Color().Value, clRed.Value);
    EXPECT_EQ(t1->Shape(), testns::shPolygon);
    EXPECT_EQ(t1->Border()->Width(), 7);
    EXPECT_EQ(t1->Border()->Pen(), psDot);
    // In the second string the doubled quote stands for one quote and #13#10 for a carriage return
    // and line feed inside the same item. The last item is empty and must still count as a line.
    EXPECT_EQ(t1->Lines()->Lines(), (QStringList{"First line", "It's\r\nx", ""}));
    // The pieces 'in' and 'side' are joined by the plus sign, and #33 adds the exclamation mark.
    EXPECT_EQ(inner->Caption(), QStringLiteral("inside!"));
    EXPECT_FALSE(inner->Active());
    EXPECT_EQ(inner->Buddy(), t2); // a reference to a component that stands later
    EXPECT_DOUBLE_EQ(t2->Ratio(), 0.25);
    EXPECT_EQ(t2->Tag(), -7);
    EXPECT_EQ(t2->ZelInterval(), 10); // untouched values keep the constructor's
    // The loading and reading flags must be gone from every component once the read is over.
    for (TTestThing *t : {t1, inner, t2}) EXPECT_EQ(t->ComponentState(), 0) << t->Name().toStdString();
    EXPECT_EQ(root.ComponentState(), 0);
}

TEST_F(Streaming, EventsAreBoundAfterAllValuesAndNoHandlerRunsWhileLoading) {
    TTestRoot root;
    ReadComponent(kForm, &root);
    // Thing1's ZelInterval setter fires OnChange, but OnChange was bound only after every
    // value was in; OnCreate fires from the root's Loaded, after every other Loaded.
    const std::vector<QString> expected = {"Loaded Thing1", "Loaded Inner", "Loaded Thing2", "Loaded root", "FormCreate"};
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(root.createSender, &root);

    TTestThing *t1 = Thing(root, "Thing1"), *inner = Thing(root, "Inner");
    ASSERT_TRUE(t1 && inner);
    // Thing1 got its interval of 20 during the read, so the state saved by the setter must show
    // both flags. This also proves the value went through the setter.
    EXPECT_EQ(t1->stateWhileSetting, csLoading | csReading);
    EXPECT_EQ(root.OnCreate.Name(), QStringLiteral("FormCreate"));
    EXPECT_EQ(t1->OnClick.Name(), QStringLiteral("ThingClick"));
    EXPECT_EQ(inner->OnMouseDown.Name(), QStringLiteral("ThingMouseDown")); // the method's own spelling
    EXPECT_FALSE(inner->OnClick);

    t1->OnClick(t1);
    t1->OnClick(t1);
    EXPECT_EQ(root.clicks, 2);
    EXPECT_EQ(root.clickSender, t1);
    // The entries from loading are removed, so that only what the next setter call causes is
    // compared.
    Log().clear();
    // The same setter that left no "ThingChange" during loading must now produce one, because
    // OnChange is bound.
    t1->SetZelInterval(30);
    EXPECT_EQ(Log(), std::vector<QString>{"ThingChange"});
    inner->OnMouseDown(inner, mbRight, ssShift | ssCtrl, 12, -3);
    EXPECT_EQ(root.mouse, (std::vector<int>{mbRight, ssShift | ssCtrl, 12, -3}));
    bool accept = false;
    inner->OnDragOver(inner, t1, 1, 2, dsDragMove, accept);
    EXPECT_TRUE(accept); // the handler's reference parameter reaches the caller's variable
}

// Uses the refusing setters of TTestRange to make the order visible. In the last case 40 > 5 is
// accepted first and then 30 < 40; the other way round, 30 < 20 would fail and ToSize would stay
// at 5.
TEST_F(Streaming, ValuesAreAppliedInTheOrderTheyStand) {
    struct Case {
        const char *values;
        int from, to;
    } cases[] = {
        {"FromSize = 4\n    ToSize = 2", 20, 2}, // 4 is refused while ToSize is still 5
        {"ToSize = 2\n    FromSize = 4", 4, 2},
        {"FromSize = 40\n    ToSize = 30", 40, 30},
    };
    for (const Case &c : cases) {
        TTestRoot root;
        // The placeholder receives two lines. The template indents the first one and the case text
        // brings the indent of the second.
        ReadComponent(QStringLiteral("object R: TTestRoot\n  object Range1: TTestRange\n    %1\n  end\nend\n")
                          .arg(QLatin1String(c.values)),
                      &root);
        // Looked up in lower case although the text says Range1, so the name search must ignore
        // case.
        auto *range = qobject_cast<TTestRange *>(root.FindComponent("range1"));
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->FromSize(), c.from) << c.values;
        EXPECT_EQ(range->ToSize(), c.to) << c.values;
    }
}

TEST_F(Streaming, NamesMatchWithoutRegardToCaseAndNumbersComeInEveryForm) {
    TTestRoot root;
    ReadComponent(R"(OBJECT r: ttestroot
  left = $7F
  CAPTION = #65'b'#$43 +
    'd'
  object T: TTESTTHING
    zelinterval = +15
    COLOR = $00FF8000
    style = [FSBOLD]
    Shape = SHSQUARE
    border.WIDTH = 0
    ratio = -2.5e-1
    tag = -2147483648
    lines = ('x' 'y'
      'z')
  end
end)",
                  &root);
    EXPECT_EQ(root.Left(), 127);
    // #65 is A, then comes the quoted b, #$43 is hexadecimal for C, and the plus sign carries the
    // string on to the next line for the d.
    EXPECT_EQ(root.Caption(), QStringLiteral("AbCd"));
    TTestThing *t = Thing(root, "t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ZelInterval(), 15);
    EXPECT_EQ(t->Color().Value, 0x00FF8000);
    EXPECT_EQ(t->Style(), TFontStyles(fsBold));
    EXPECT_EQ(t->Shape(), testns::shSquare);
    EXPECT_EQ(t->Border()->Width(), 0);
    EXPECT_DOUBLE_EQ(t->Ratio(), -0.25);
    // The lowest 32-bit integer. Its positive counterpart does not fit in 32 bits, so the sign has
    // to be handled without first storing the number as a positive int.
    EXPECT_EQ(t->Tag(), INT32_MIN);
    EXPECT_EQ(t->Lines()->Lines(), (QStringList{"x", "y", "z"})); // a list given to the string list itself
}

// Covers both sides of the rule: Plain keeps its defaults and is nearly empty in the text, while
// Busy differs almost everywhere. The order of the lines follows the property declarations, with
// the inherited Tag first.
TEST_F(Streaming, WriterLeavesOutDefaultsAndWritesTheRestInPublishedOrder) {
    TTestRoot root;
    root.SetName("Root1");
    root.Font()->SetName("Arial");
    // Plain is given no parent component, yet the expected text has it directly inside the root,
    // which owns it.
    auto *plain = new TTestThing(&root);
    plain->SetName("Plain");
    plain->SetSecret(99); // not stored
    auto *busy = new TTestThing(&root);
    busy->SetName("Busy");
    // Both things are owned by the root, but the parent decides the nesting, so Busy is written
    // inside Plain.
    busy->SetParentComponent(plain);
    busy->SetTag(3);
    busy->SetZelInterval(0);
    busy->SetActive(false);
    busy->SetCaption(QStringLiteral("It's\tdone"));
    busy->SetShape(testns::shPolygon);
    busy->SetStyle(fsBold | fsStrikeOut);
    busy->SetColor(clRed);
    busy->SetRatio(0.1);
    busy->Border()->SetWidth(1); // the class's own default, but not this component's
    busy->Border()->SetLabel("x");
    busy->Lines()->SetLines({"a", "b'c"});
    busy->SetBuddy(plain);
    // The second argument is the handler name that the writer puts after the equals sign. The
    // function itself does nothing and is not called here.
    busy->OnClick = TNotifyEvent([](TObject *) {}, "ThingClick");
    busy->OnChange = [](TObject *) {}; // unnamed: set from code, not written

    // Left is missing because 0 is its default, while both empty captions appear because Caption
    // declares none. The tab in Busy's caption ends the quoted part, becomes #9 and opens a new
    // one. The font's colour and height are filled in from the font itself rather than fixed here.
    const QString expected = QStringLiteral(
        "object Root1: TTestRoot\n"
        "  Caption = ''\n"
        "  Font.Color = %1\n"
        "  Font.Height = %2\n"
        "  Font.Name = 'Arial'\n"
        "  Font.Style = []\n"
        "  object Plain: TTestThing\n"
        "    Caption = ''\n"
        "    Lines.Strings = ()\n"
        "    object Busy: TTestThing\n"
        "      Tag = 3\n"
        "      ZelInterval = 0\n"
        "      Active = False\n"
        "      Caption = 'It''s'#9'done'\n"
        "      Shape = shPolygon\n"
        "      Style = [fsBold, fsStrikeOut]\n"
        "      Color = clRed\n"
        "      Ratio = 0.1\n"
        "      Border.Width = 1\n"
        "      Border.Label = 'x'\n"
        "      Lines.Strings = (\n"
        "        'a'\n"
        "        'b''c')\n"
        "      Buddy = Plain\n"
        "      OnClick = ThingClick\n"
        "    end\n"
        "  end\n"
        "end\n")
                                 .arg(ColorToString(root.Font()->Color()))
                                 .arg(root.Font()->Height());
    EXPECT_EQ(WriteComponent(&root), expected);
}

// Both the base class and TTestQuietThing declare Active, with opposite defaults. Off must leave
// no line, and on must give exactly one; by the base default of True that line would have been
// left out.
TEST_F(Streaming, APropertyDeclaredAgainIsWrittenOnceWithTheLaterDefault) {
    TTestRoot root;
    auto *quiet = new TTestQuietThing(&root);
    quiet->SetName("Q");
    EXPECT_FALSE(WriteComponent(&root).contains("Active"));
    quiet->SetActive(true);
    EXPECT_EQ(WriteComponent(&root).count("Active"), 1);
    EXPECT_TRUE(WriteComponent(&root).contains("    Active = True\n"));
}

TEST_F(Streaming, WriteReadWriteGivesTheSameText) {
    TTestRoot first;
    ReadComponent(kForm, &first);
    const QString text = WriteComponent(&first);
    TTestRoot second;
    ReadComponent(text, &second);
    // Comparing text with text would also succeed if both passes lost the same value, so the
    // checks below look at the second set of objects and at particular lines too.
    EXPECT_EQ(WriteComponent(&second), text);
    // and what the writer keeps is what was read
    TTestThing *t1 = Thing(second, "Thing1"), *inner = Thing(second, "Inner");
    ASSERT_TRUE(t1 && inner);
    EXPECT_EQ(t1->Lines()->Lines(), (QStringList{"First line", "It's\r\nx", ""}));
    EXPECT_EQ(inner->GetParentComponent(), t1);
    EXPECT_EQ(inner->Buddy(), Thing(second, "Thing2"));
    EXPECT_EQ(second.Font()->Height(), -19);
    for (const char *line : {"  Left = 242\n", "    ZelInterval = 20\n", "    Style = [fsBold, fsItalic]\n",
                             "    OnClick = ThingClick\n", "      OnMouseDown = ThingMouseDown\n", "    Border.Pen = psDot\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    for (const char *absent : {"Ratio = 1.5", "Active = True", "Secret", "objectName"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    // Only a line that begins with "Name =" counts, so a "Font.Name =" line does not trip the
    // check.
    for (const QString &line : text.split('\n')) EXPECT_FALSE(line.trimmed().startsWith("Name =")) << line.toStdString(); // in the headers
}

TEST_F(Streaming, ReadsAFormCompiledInAsAResource) {
    // The resource is found by class name in either case as well as by its full resource path.
    for (const char *name : {"TTESTROOT", "ttestroot", ":/forms/TTESTROOT"}) {
        Log().clear();
        TTestRoot root;
        ReadComponentResource(QString::fromLatin1(name), &root);
        EXPECT_EQ(root.Caption(), QStringLiteral("From a resource")) << name;
        TTestThing *t = Thing(root, "StoredThing");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->ZelInterval(), 33);
        // The last entry must be FormCreate, since the root's Loaded comes after the others and
        // fires OnCreate at its end.
        EXPECT_EQ(Log().back(), QStringLiteral("FormCreate"));
    }
    TTestRoot root;
    try {
        ReadComponentResource("TNOSUCHFORM", &root);
        // Reached only when no exception came. It records the failure without throwing, so the
        // handler below is not entered by it.
        ADD_FAILURE() << "no error";
    } catch (const EReadError &e) {
        EXPECT_TRUE(e.Message().contains("TNOSUCHFORM")) << e.what();
    }
}

namespace {

QString Nested(int levels) {
    QString s = "object R: TTestRoot\n";
    for (int i = 1; i < levels; ++i) s += QStringLiteral("object T%1: TTestThing\n").arg(i);
    for (int i = 0; i < levels; ++i) s += "end\n";
    return s;
}

// `count` sibling objects inside the root, two lines each.
QString Siblings(int count) {
    QString s = "object R: TTestRoot\n";
    for (int i = 0; i < count; ++i) s += QStringLiteral("object T%1: TTestThing\nend\n").arg(i);
    return s + "end\n";
}

// One broken description and the error it must give. The line counts from 1, and the word is
// looked for without regard to case.
struct BadCase {
    const char *what;
    QString text;
    int line;
    const char *word; // a word of the message about the problem
};

std::vector<BadCase> BadCases() {
    const QString head = "object R: TTestRoot\n  object T1: TTestThing\n"; // lines 1-2
    return {
        {"unknown property", head + "    Foo = 1\n  end\nend\n", 3, "unknown property 'Foo' of TTestThing"},
        {"unknown sub-property", head + "    Border.Foo = 1\n  end\nend\n", 3, "unknown property 'Border.Foo'"},
        {"sub-property of a plain value", head + "    ZelInterval.X = 1\n  end\nend\n", 3, "no sub-properties"},
        {"unterminated string", head + "    Caption = 'abc\n  end\nend\n", 3, "unterminated string"},
        {"unknown enumerator", head + "    Shape = shFoo\n  end\nend\n", 3, "unknown enumerator 'shFoo' for Shape"},
        {"unknown set element", head + "    Style = [fsBold, fsFoo]\n  end\nend\n", 3, "unknown enumerator 'fsFoo'"},
        {"set not closed", head + "    Style = [fsBold\n  end\nend\n", 4, "set"},
        {"unknown colour", head + "    Color = clNotAColour\n  end\nend\n", 3, "colour"},
        {"class not registered", "object R: TTestRoot\n  object W: TWhatever\n  end\nend\n", 2, "class 'TWhatever' is not registered"},
        {"string for an integer", head + "    ZelInterval = 'ten'\n  end\nend\n", 3, "expected integer for ZelInterval"},
        {"integer out of range", head + "    ZelInterval = 99999999999\n  end\nend\n", 3, "out of range"},
        {"integer beyond 64 bits", head + "    ZelInterval = 99999999999999999999999\n  end\nend\n", 3, "out of range"},
        {"bad boolean", head + "    Active = Yes\n  end\nend\n", 3, "True or False"},
        {"truncated", head + "    ZelInterval = 3\n", 3, "unexpected end of text, 'end' expected"},
        {"truncated after =", head + "    ZelInterval =", 3, "unexpected end of text"},
        {"string list not closed", head + "    Lines.Strings = (\n      'a'\n  end\nend\n", 5, "string list not closed"},
        {"string list cut off", head + "    Lines.Strings = (\n      'a'\n", 4, "string list not closed"},
        {"unknown handler", head + "    OnClick = NoSuchHandler\n  end\nend\n", 3, "unknown handler 'NoSuchHandler'"},
        {"handler of another shape", head + "    OnClick = ThingMouseDown\n  end\nend\n", 3, "wrong parameters"},
        {"handler that is an integer", head + "    OnClick = 5\n  end\nend\n", 3, "handler name"},
        {"unknown component reference", head + "    Buddy = Nobody\n  end\nend\n", 3, "unknown component 'Nobody'"},
        {"reference of the wrong class", "object R: TTestRoot\n  object G: TTestRange\n  end\n  object T: TTestThing\n    Buddy = G\n  end\nend\n", 5, "not suitable"},
        {"duplicate name", head + "  end\n  object t1: TTestThing\n  end\nend\n", 4, "already exists"},
        {"setter raises", head + "    ZelInterval = -5\n  end\nend\n", 3, "Range check error"},
        {"root of another class", "object R: TForm1\nend\n", 1, "TForm1"},
        {"no object", "Left = 3\n", 1, "'object' expected"},
        {"text after the end", "object R: TTestRoot\nend\nobject X: TTestRoot\nend\n", 3, "after the final 'end'"},
        {"stray character", head + "    ZelInterval = @\n  end\nend\n", 3, "unexpected character"},
        {"missing =", head + "    ZelInterval 5\n  end\nend\n", 3, "'=' expected"},
        {"binary data", head + "    Caption = {0011}\n  end\nend\n", 3, "binary data"},
        {"bad character code", head + "    Caption = #99999999\n  end\nend\n", 3, "character code"},
        {"list for a string", head + "    Caption = ('a')\n  end\nend\n", 3, "expected string for Caption"},
        {"list for a plain sub-object", head + "    Border = ('a')\n  end\nend\n", 3, "not a string list"},
        {"nesting too deep", Nested(64), 33, "nesting too deep"},
        {"nesting far too deep", Nested(100000), 33, "nesting too deep"},
        {"a 1 MB string", head + "    Caption = '" + QString(1 << 20, 'x') + "'\n  end\nend\n", 3, "string too long"},
        {"a 1 MB string of pieces", head + "    Caption = " + QString("'xxxxxxxx' + ").repeated(1 << 17) + "'x'\n  end\nend\n", 3, "string too long"},
        {"too many components", Siblings(10001), 2 + 2 * 10000, "too many components"},
        {"a 1 MB name", "object R: TTestRoot\n  " + QString(1 << 20, 'N') + " = 1\nend\n", 2, "unknown property"},
        {"error after children were made", head + "  end\n  object T2: TTestThing\n    object T3: TTestThing\n      OnClick = Missing\n    end\n  end\nend\n", 6, "unknown handler"},
    };
}

} // namespace

TEST_F(Streaming, BrokenDescriptionsRaiseReadErrorNamingTheLineAndLeaveNothingBehind) {
    for (const BadCase &c : BadCases()) {
        Log().clear();
        TTestRoot root;
        root.SetName("Before");
        try {
            // Only EReadError is caught below, so an error of another type, such as the setter's
            // ERangeError, would fail the test if it came through unchanged.
            ReadComponent(c.text, &root);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EReadError &e) {
            const QString expectedStart = QStringLiteral("Line %1: ").arg(c.line);
            EXPECT_TRUE(e.Message().startsWith(expectedStart)) << c.what << ": " << e.what();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.word), Qt::CaseInsensitive)) << c.what << ": " << e.what();
            // Matters for the cases with a 1 MB name or string, where quoting the text in full
            // would make the message just as long.
            EXPECT_LT(e.Message().size(), 1000) << c.what; // quotes of the text stay short
        }
        EXPECT_EQ(root.ComponentCount(), 0) << c.what;
        EXPECT_EQ(root.ComponentState(), 0) << c.what;
        EXPECT_TRUE(Log().empty()) << c.what; // no Loaded, no handler
    }
}

TEST_F(Streaming, OnErrorTheRootKeepsValuesAlreadyWrittenAndCanBeReadAgain) {
    TTestRoot root;
    EXPECT_THROW(ReadComponent("object R: TTestRoot\n  Left = 9\n  Caption = 5\nend\n", &root), EReadError);
    EXPECT_EQ(root.Left(), 9); // values before the error stay; nothing created stays
    ReadComponent(kForm, &root);
    // Three and no more: the failed attempt left nothing behind that would add to the count or
    // clash with a name.
    EXPECT_EQ(root.ComponentCount(), 3);
    EXPECT_EQ(root.Caption(), QStringLiteral("Form1"));
}

TEST(Registry, ClassesAreFoundByNameWithoutRegardToCase) {
    // This test is outside the Streaming suite and does not get its set-up, so it registers the
    // class itself. If that suite ran earlier, the class is registered a second time, which must
    // be harmless.
    RegisterClass<TTestRange>();
    EXPECT_TRUE(IsClassRegistered("TTestRange"));
    EXPECT_TRUE(IsClassRegistered("ttestrange"));
    EXPECT_FALSE(IsClassRegistered("TNeverRegistered"));
    TComponent owner(nullptr);
    TComponent *c = CreateComponent("TTESTRANGE", &owner);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(qobject_cast<TTestRange *>(c));
    EXPECT_EQ(c->Owner(), &owner);
    // An unknown class gives null rather than an exception, and the count below shows that the
    // owner gained nothing from the attempt.
    EXPECT_EQ(CreateComponent("TNeverRegistered", &owner), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);

    // This form takes any name with a function that makes the component, so the registered name
    // need not be the class's own. Here "TAlias" yields a TTestThing, and the lookup ignores case
    // as before.
    RegisterClass("TAlias", [](TComponent *o) -> TComponent * { return new TTestThing(o); });
    TComponent *alias = CreateComponent("talias", &owner);
    EXPECT_TRUE(qobject_cast<TTestThing *>(alias));
}

#include "test_streaming.moc"

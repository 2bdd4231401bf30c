// Dragging controls onto one another: DragMode dmAutomatic starts a drag with a left-button
// press and move, BeginDrag starts one from code, each control under the mouse is asked
// whether it takes the drop, and the drop and the end of the drag reach their handlers.
// Driven with real mouse and key events on the real widgets of a shown form.
#include "fixture.h"

#include "vcl/extctrls.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

#include <QCursor>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace vcl;
using stdtest::Settle;

class TDragForm : public TForm {
    Q_OBJECT
public:
    explicit TDragForm(TComponent *owner) : TForm(owner) {}
    Q_INVOKABLE void BinDragOver(vcl::TObject *, vcl::TObject *source, int, int, vcl::TDragState, bool &accept) {
        accept = source != nullptr;
    }
    Q_INVOKABLE void BinDragDrop(vcl::TObject *sender, vcl::TObject *source, int x, int y) {
        log << QStringLiteral("drop %1 <- %2 at %3,%4").arg(sender->objectName(), source->objectName()).arg(x).arg(y);
    }
    QStringList log;
};

namespace {

QString StateName(TDragState s) {
    switch (s) {
    case dsDragEnter: return QStringLiteral("enter");
    case dsDragMove: return QStringLiteral("move");
    default: return QStringLiteral("leave");
    }
}

// The cursor shown now for the application: the drag's, or none.
int OverrideShape() { return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1; }

class Dragging : public stdtest::ShownForm {
protected:
    void SetUp() override {
        stdtest::ShownForm::SetUp();
        source = Make<TButton>(10, 10, 80, 25);
        source->SetName(QStringLiteral("Source"));
        source->SetCaption(QStringLiteral("Drag me"));
        source->OnClick = [this](TObject *) { log << QStringLiteral("click"); };
        source->OnEndDrag = [this](TObject *sender, TObject *target, int x, int y) {
            log << QStringLiteral("end %1 -> %2 at %3,%4")
                       .arg(sender->objectName(), target ? target->objectName() : QStringLiteral("nil"))
                       .arg(x)
                       .arg(y);
        };
        taker = MakeTarget(QStringLiteral("Taker"), 200, 100, true);
        refuser = MakeTarget(QStringLiteral("Refuser"), 200, 220, false);
    }
    TPanel *MakeTarget(const QString &name, int left, int top, bool accept) {
        auto *p = Make<TPanel>(left, top, 120, 80);
        p->SetName(name);
        p->OnDragOver = [this, accept](TObject *sender, TObject *src, int x, int y, TDragState state, bool &a) {
            log << QStringLiteral("over %1 %2 %3,%4 from %5").arg(sender->objectName(), StateName(state)).arg(x).arg(y).arg(src->objectName());
            a = accept;
        };
        p->OnDragDrop = [this](TObject *sender, TObject *src, int x, int y) {
            log << QStringLiteral("drop %1 <- %2 at %3,%4").arg(sender->objectName(), src->objectName()).arg(x).arg(y);
        };
        return p;
    }
    // A point given in `c`'s client coordinates, as the source widget (which holds the mouse)
    // sees it.
    QPoint At(TControl *c, int x, int y) const { return source->Widget()->mapFromGlobal(c->Widget()->mapToGlobal(QPoint(x, y))); }
    void Press() { QTest::mousePress(source->Widget(), Qt::LeftButton, {}, QPoint(5, 5)); }
    void MoveTo(QPoint p) { QTest::mouseMove(source->Widget(), p); }
    void Release(QPoint p) {
        QTest::mouseRelease(source->Widget(), Qt::LeftButton, {}, p);
        Settle();
    }

    TButton *source = nullptr;
    TPanel *taker = nullptr, *refuser = nullptr;
    QStringList log;
};

} // namespace

TEST_F(Dragging, AutomaticDragOntoAControlThatAcceptsDropsThere) {
    source->SetDragMode(dmAutomatic);
    source->SetDragCursor(crHandPoint);
    Press();
    MoveTo(QPoint(7, 6));
    EXPECT_TRUE(log.isEmpty()) << "a move shorter than the drag distance starts nothing";
    EXPECT_EQ(OverrideShape(), -1);
    EXPECT_TRUE(source->Dragging()) << "waiting for the mouse to move far enough";

    MoveTo(At(taker, 30, 40));
    MoveTo(At(taker, 31, 42));
    EXPECT_EQ(OverrideShape(), Qt::PointingHandCursor) << "the source's DragCursor over a control that accepts";
    Release(At(taker, 33, 44));
    EXPECT_EQ(log, (QStringList{"over Taker enter 30,40 from Source", "over Taker move 31,42 from Source",
                                "over Taker leave 33,44 from Source", "drop Taker <- Source at 33,44",
                                "end Source -> Taker at 33,44"}));
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(OverrideShape(), -1) << "the cursor is given back";
    EXPECT_FALSE(qobject_cast<QPushButton *>(source->Widget())->isDown());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(Dragging, ADropWhereNothingAcceptsEndsWithNoTarget) {
    source->SetDragMode(dmAutomatic);
    struct Case {
        const char *what;
        std::function<QPoint()> at;
        QStringList overs;
    };
    const Case cases[] = {
        {"a control whose OnDragOver refuses", [this] { return At(refuser, 10, 10); },
         {"over Refuser enter 10,10 from Source", "over Refuser leave 10,10 from Source"}},
        {"a control without OnDragOver (the form)", [this] { return At(form, 400, 20); }, {}},
    };
    for (const Case &c : cases) {
        log.clear();
        Press();
        MoveTo(c.at());
        EXPECT_EQ(OverrideShape(), Qt::ForbiddenCursor) << c.what << ": the no-drop cursor";
        Release(c.at());
        QStringList expected = c.overs;
        expected << QStringLiteral("end Source -> nil at 0,0");
        EXPECT_EQ(log, expected) << c.what;
    }

    // Over a control that takes the drop and on to one that refuses: the first is left, and
    // the drop goes nowhere.
    log.clear();
    Press();
    MoveTo(At(taker, 5, 5));
    MoveTo(At(refuser, 6, 7));
    Release(At(refuser, 6, 7));
    EXPECT_EQ(log, (QStringList{"over Taker enter 5,5 from Source", "over Taker leave 6,127 from Source",
                                "over Refuser enter 6,7 from Source", "over Refuser leave 6,7 from Source",
                                "end Source -> nil at 0,0"}));
    EXPECT_EQ(OverrideShape(), -1);
}

TEST_F(Dragging, AManualControlStartsNoDragAndAnAutomaticClickStaysAClick) {
    // dmManual: a press and a move far across the form start nothing; the release is the
    // button's.
    Press();
    MoveTo(At(taker, 30, 40));
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(OverrideShape(), -1);
    MoveTo(QPoint(5, 5));
    Release(QPoint(5, 5));
    EXPECT_EQ(log, QStringList{"click"}) << "back on the button, the release clicks it";

    // dmAutomatic: a press and release without moving far enough is an ordinary click.
    log.clear();
    source->SetDragMode(dmAutomatic);
    Press();
    MoveTo(QPoint(6, 6));
    Release(QPoint(6, 6));
    EXPECT_EQ(log, QStringList{"click"});
    EXPECT_FALSE(source->Dragging());
}

TEST_F(Dragging, EscapeCancelsTheDrag) {
    source->SetDragMode(dmAutomatic);
    Press();
    MoveTo(At(taker, 30, 40));
    ASSERT_EQ(OverrideShape(), Qt::DragMoveCursor) << "crDrag, the default DragCursor";
    QTest::keyClick(source->Widget(), Qt::Key_Escape);
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(OverrideShape(), -1);
    Release(At(taker, 30, 40));
    EXPECT_EQ(log, (QStringList{"over Taker enter 30,40 from Source", "over Taker leave 30,40 from Source",
                                "end Source -> nil at 0,0"}));
}

TEST_F(Dragging, BeginDragAndEndDragFromCode) {
    // BeginDrag(True) in OnMouseDown starts the drag at the press, over the source itself.
    source->OnMouseDown = [this](TObject *, TMouseButton b, TShiftState, int, int) {
        if (b == mbLeft) source->BeginDrag(true);
    };
    Press();
    EXPECT_TRUE(source->Dragging());
    EXPECT_EQ(OverrideShape(), Qt::ForbiddenCursor) << "the button has no OnDragOver";
    MoveTo(At(taker, 1, 2));
    Release(At(taker, 3, 4));
    EXPECT_EQ(log, (QStringList{"over Taker enter 1,2 from Source", "over Taker leave 3,4 from Source",
                                "drop Taker <- Source at 3,4", "end Source -> Taker at 3,4"}));

    // BeginDrag(False) waits for the drag distance; EndDrag(True) drops where the mouse is,
    // EndDrag(False) cancels.
    for (const bool drop : {true, false}) {
        log.clear();
        source->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int, int) { source->BeginDrag(false); };
        Press();
        EXPECT_EQ(OverrideShape(), -1);
        MoveTo(At(taker, 10, 11));
        source->EndDrag(drop);
        EXPECT_FALSE(source->Dragging());
        QStringList expected{"over Taker enter 10,11 from Source", "over Taker leave 10,11 from Source"};
        if (drop) expected << "drop Taker <- Source at 10,11" << "end Source -> Taker at 10,11";
        else expected << "end Source -> nil at 0,0";
        EXPECT_EQ(log, expected) << (drop ? "EndDrag(True)" : "EndDrag(False)");
        Release(At(taker, 10, 11));
        EXPECT_EQ(log, expected) << "the release after the end does nothing more";
    }
}

namespace {

// Controls whose inner widget handles the mouse itself: a memo's text area, a spin edit's
// field, the edit field of a combo box. Each holds a line of text, with the caret at its start.
class InnerDragging : public Dragging {
protected:
    struct Inner {
        const char *what;
        TWinControl *control;
        QWidget *inner;
        std::function<int()> caret;         // the caret's place in the text
        std::function<QString()> selection; // the text selected
    };
    std::vector<Inner> MakeInners() {
        const QString text = QStringLiteral("Drag this text along");
        auto *memo = Make<TMemo>(10, 60, 170, 60);
        memo->SetText(text);
        auto *memoEdit = qobject_cast<QPlainTextEdit *>(memo->Widget());
        memoEdit->moveCursor(QTextCursor::Start);
        auto *spin = Make<TSpinEdit>(10, 130, 170, 26);
        spin->SetText(text);
        spin->Editor()->setCursorPosition(0);
        auto *combo = Make<TComboBox>(10, 170, 170, 24);
        combo->SetText(text);
        QLineEdit *comboEdit = qobject_cast<QComboBox *>(combo->Widget())->lineEdit();
        comboEdit->setCursorPosition(0);
        const std::vector<Inner> inners = {
            {"memo's text area", memo, memoEdit->viewport(), [=] { return memoEdit->textCursor().position(); },
             [=] { return memoEdit->textCursor().selectedText(); }},
            {"spin edit's field", spin, spin->Editor(), [=] { return spin->Editor()->cursorPosition(); },
             [=] { return spin->Editor()->selectedText(); }},
            {"combo box's edit field", combo, comboEdit, [=] { return comboEdit->cursorPosition(); },
             [=] { return comboEdit->selectedText(); }},
        };
        memo->SetName(QStringLiteral("Memo"));
        spin->SetName(QStringLiteral("Spin"));
        combo->SetName(QStringLiteral("Combo"));
        for (const Inner &i : inners) {
            i.control->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int x, int y) {
                log << QStringLiteral("down %1,%2").arg(x).arg(y);
            };
            i.control->OnMouseUp = [this](TObject *, TMouseButton, TShiftState, int x, int y) {
                log << QStringLiteral("up %1,%2").arg(x).arg(y);
            };
            i.control->OnEndDrag = source->OnEndDrag;
        }
        Settle();
        return inners;
    }
    // `c`'s client point (x, y) as `inner`, which holds the mouse, sees it.
    static QPoint Into(QWidget *inner, TControl *c, int x, int y) {
        return inner->mapFromGlobal(c->Widget()->mapToGlobal(QPoint(x, y)));
    }
    // The inner widget's point (x, y) in its control's client coordinates, as the log shows it.
    static QString Client(const Inner &i, int x, int y) {
        const QPoint p = i.inner->mapTo(i.control->Widget(), QPoint(x, y));
        return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    }
};

} // namespace

// With DragMode dmAutomatic a press on the inner widget and a move drag the control; the
// inner widget sees none of it: its caret stays and no text is selected.
TEST_F(InnerDragging, AutomaticDragStartsOnTheInnerWidget) {
    for (const Inner &i : MakeInners()) {
        SCOPED_TRACE(i.what);
        log.clear();
        const QString name = i.control->Name();
        i.control->SetDragMode(dmAutomatic);
        QTest::mousePress(i.inner, Qt::LeftButton, {}, QPoint(40, 8));
        EXPECT_TRUE(i.control->Dragging());
        QTest::mouseMove(i.inner, QPoint(60, 9));
        QTest::mouseMove(i.inner, Into(i.inner, taker, 30, 40));
        QTest::mouseRelease(i.inner, Qt::LeftButton, {}, Into(i.inner, taker, 30, 40));
        Settle();
        EXPECT_EQ(log, (QStringList{"down " + Client(i, 40, 8), "over Taker enter 30,40 from " + name,
                                    "over Taker leave 30,40 from " + name, "drop Taker <- " + name + " at 30,40",
                                    "end " + name + " -> Taker at 30,40"}));
        EXPECT_FALSE(i.control->Dragging());
        EXPECT_EQ(i.caret(), 0) << "the press was the drag's";
        EXPECT_EQ(i.selection(), QString());

        // A click that moves less than the drag distance starts and drops nothing, and is
        // still no press for the inner widget.
        log.clear();
        QTest::mouseClick(i.inner, Qt::LeftButton, {}, QPoint(50, 8));
        Settle();
        EXPECT_EQ(log, (QStringList{"down " + Client(i, 50, 8), "up " + Client(i, 50, 8)}));
        EXPECT_EQ(i.caret(), 0);
        EXPECT_FALSE(i.control->Dragging());
        i.control->SetDragMode(dmManual);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A drag begun from OnMouseDown on the inner widget: the press still places the caret
// there, the moves select nothing, and the drop reaches its target. Without BeginDrag the
// inner widget keeps its own handling: a press and move select text.
TEST_F(InnerDragging, BeginDragFromOnMouseDownAndAManualControlsOwnSelection) {
    for (const Inner &i : MakeInners()) {
        SCOPED_TRACE(i.what);
        const QString name = i.control->Name();
        TWinControl *c = i.control;
        c->OnMouseDown = [c](TObject *, TMouseButton b, TShiftState, int, int) {
            if (b == mbLeft) c->BeginDrag(false);
        };
        log.clear();
        QTest::mousePress(i.inner, Qt::LeftButton, {}, QPoint(60, 8));
        const int caret = i.caret();
        EXPECT_GT(caret, 0) << "the press placed the caret";
        QTest::mouseMove(i.inner, QPoint(61, 9));
        QTest::mouseMove(i.inner, Into(i.inner, taker, 5, 6));
        QTest::mouseRelease(i.inner, Qt::LeftButton, {}, Into(i.inner, taker, 5, 6));
        Settle();
        EXPECT_EQ(log, (QStringList{"over Taker enter 5,6 from " + name, "over Taker leave 5,6 from " + name,
                                    "drop Taker <- " + name + " at 5,6", "end " + name + " -> Taker at 5,6"}));
        EXPECT_EQ(i.selection(), QString()) << "the drag's moves selected nothing";
        EXPECT_EQ(i.caret(), caret);

        // dmManual without BeginDrag: the inner widget's own press and move select text.
        c->OnMouseDown = TMouseEvent();
        log.clear();
        QTest::mousePress(i.inner, Qt::LeftButton, {}, QPoint(5, 8));
        QTest::mouseMove(i.inner, QPoint(80, 8));
        QTest::mouseRelease(i.inner, Qt::LeftButton, {}, QPoint(80, 8));
        Settle();
        EXPECT_FALSE(i.selection().isEmpty()) << "the text area's own selection";
        EXPECT_EQ(log, QStringList{"up " + Client(i, 80, 8)}) << "no drag, and the handlers still hear the mouse";

        // A button the inner widget leaves to its parent reaches the handlers once.
        c->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int x, int y) {
            log << QStringLiteral("down %1,%2").arg(x).arg(y);
        };
        log.clear();
        QTest::mouseClick(i.inner, Qt::RightButton, {}, QPoint(20, 8));
        Settle();
        EXPECT_EQ(log, (QStringList{"down " + Client(i, 20, 8), "up " + Client(i, 20, 8)}));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A list with dmAutomatic is dragged without opening: it opens on the release of a press
// that started no drag, as a click opens it.
TEST_F(Dragging, AnAutomaticListOpensOnAClickAndNotUnderADrag) {
    auto *list = Make<TComboBox>(10, 60, 120, 24);
    list->SetName(QStringLiteral("List"));
    list->SetStyle(csDropDownList);
    list->Items()->Add(QStringLiteral("one"));
    list->Items()->Add(QStringLiteral("two"));
    list->SetDragMode(dmAutomatic);
    list->OnEndDrag = source->OnEndDrag;
    QWidget *w = list->Widget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(10, 10));
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the press opens nothing";
    const QPoint into = w->mapFromGlobal(taker->Widget()->mapToGlobal(QPoint(20, 30)));
    QTest::mouseMove(w, QPoint(14, 12));
    QTest::mouseMove(w, into);
    QTest::mouseRelease(w, Qt::LeftButton, {}, into);
    Settle();
    EXPECT_EQ(log, (QStringList{"over Taker enter 20,30 from List", "over Taker leave 20,30 from List",
                                "drop Taker <- List at 20,30", "end List -> Taker at 20,30"}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no list stands open after the drop";

    log.clear();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10));
    Settle();
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "a click opens the list";
    EXPECT_TRUE(log.isEmpty());
    qobject_cast<QComboBox *>(w)->hidePopup();
    Settle();
}

namespace {

const char *const kDragForm = R"(object DragForm: TDragForm
  Left = 10
  Top = 10
  Width = 400
  Height = 300
  object Item: TLabel
    Left = 8
    Top = 8
    Width = 60
    Height = 17
    Caption = 'Item'
    DragMode = dmAutomatic
    DragCursor = crCross
  end
  object Bin: TPanel
    Left = 150
    Top = 100
    Width = 150
    Height = 100
    OnDragDrop = BinDragDrop
    OnDragOver = BinDragOver
  end
end
)";

} // namespace

TEST(DraggingStored, ADescriptionsDragModeAndHandlersWork) {
    RegisterStandardClasses();
    RegisterClass<TDragForm>();
    auto *form = new TDragForm(nullptr);
    ReadComponent(QString::fromUtf8(kDragForm), form);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    auto *item = qobject_cast<TLabel *>(form->FindComponent(QStringLiteral("Item")));
    auto *bin = qobject_cast<TPanel *>(form->FindComponent(QStringLiteral("Bin")));
    ASSERT_TRUE(item && bin);
    EXPECT_EQ(item->DragMode(), dmAutomatic);
    QWidget *w = item->Widget();
    const QPoint into = w->mapFromGlobal(bin->Widget()->mapToGlobal(QPoint(20, 30)));
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseMove(w, into);
    EXPECT_EQ(OverrideShape(), Qt::CrossCursor);
    QTest::mouseRelease(w, Qt::LeftButton, {}, into);
    Settle();
    EXPECT_EQ(form->log, QStringList{"drop Bin <- Item at 20,30"});
    delete form;
    Settle();
}

#include "test_drag.moc"

// The error report: every entry from Qt into our code hands an exception to
// Application->HandleException, which shows the stop box unless OnException is set.
#include "support/settle.h"
#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

// While it lives, an instance diverts reported exceptions into messages, so no stop box opens.
// Tests declare it before their forms and timers: locals die in reverse order, so an error raised
// while those are torn down still finds the handler.
struct CaptureErrors {
    CaptureErrors() {
        // The handler keeps a pointer to this object, so the instance must stay where it was
        // built; a copy would leave the handler writing to the first one.
        Application->OnException = [this](TObject *, const Exception &e) { messages << e.Message(); };
    }
    // This sets the handler to empty rather than to an earlier one, so instances must not be
    // nested. The tests without a handler depend on it being empty.
    ~CaptureErrors() { Application->OnException = nullptr; }
    QStringList messages;
};

class TThrowingControl : public TCustomControl {
public:
    // The size must not be empty, because an area of nothing gets no paint and Paint would never
    // throw.
    explicit TThrowingControl(TComponent *owner) : TCustomControl(owner) { SetBounds(0, 0, 30, 30); }
    void Paint() override { throw ERangeError(); }
};

using zeltest::Settle;

} // namespace

TEST(ErrorReport, TimerHandlerErrorReachesHandleException) {
    CaptureErrors errors;
    TTimer t(nullptr);
    t.SetInterval(5);
    int ticks = 0;
    // The count goes up before the throw, so a tick that fails is still counted. Reaching two
    // therefore means the timer fired again after its first error.
    t.SetOnTimer(TNotifyEvent([&](TObject *) {
        ++ticks;
        throw ERangeError();
    }));
    (void)QTest::qWaitFor([&] { return ticks >= 2; }, 2000);
    EXPECT_GE(ticks, 2) << "the timer goes on after an error";
    // Fatal on a short list, because the next check reads element 0.
    ASSERT_GE(errors.messages.size(), 2);
    EXPECT_EQ(errors.messages[0], QStringLiteral("Range check error"));
}

TEST(ErrorReport, PaintErrorReachesHandleException) {
    CaptureErrors errors;
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    auto *c = new TThrowingControl(&form);
    c->SetParent(&form);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    Settle();
    // Only the presence of a message is required, since the window system decides how often the
    // control is painted, and each paint throws again.
    ASSERT_FALSE(errors.messages.isEmpty());
    EXPECT_EQ(errors.messages[0], QStringLiteral("Range check error"));
}

TEST(ErrorReport, InputHandlerErrorReachesHandleException) {
    CaptureErrors errors;
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    auto *p = new TPanel(&form);
    p->SetParent(&form);
    p->OnClick = TNotifyEvent([](TObject *) { throw EListError(); });
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    // The press and release are delivered before this call returns, so no Settle is needed.
    // Exactly one message shows that the click handler's error is reported once.
    QTest::mouseClick(p->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages[0], QStringLiteral("List index out of bounds"));
}

TEST(ErrorReport, WithoutHandlerShowsStopBoxTitledWithApplicationTitle) {
    // A handler left by an earlier test would swallow the error, and no box would appear.
    ASSERT_FALSE(Application->OnException);
    Application->SetTitle(QStringLiteral("Zel test"));
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
    // The box is modal: look at it from a timer while it runs, then close it.
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible()) continue;
            seen = true;
            // The box's properties are copied out before accept, since the box may be gone by the
            // time the test checks them.
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        }
    });
    probe.start();
    TTimer t(nullptr);
    t.SetInterval(5);
    int ticks = 0;
    t.SetOnTimer(TNotifyEvent([&](TObject *) {
        // Only the first tick throws, so a single box is expected and the later ticks just count
        // up to 3.
        if (++ticks == 1) throw ERangeError();
    }));
    (void)QTest::qWaitFor([&] { return ticks >= 3; }, 5000);
    probe.stop();
    Application->SetTitle(QString());
    EXPECT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("Zel test"));
    // The box adds a full stop to the exception's message: "Range check error" becomes "Range
    // check error."
    EXPECT_EQ(text, QStringLiteral("Range check error."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_GE(ticks, 3) << "the program goes on after the box";
}

// On the offscreen platform no user can answer the box: the report returns at once with the
// message on standard error, and the box stays up without waiting, one box for any number
// of errors.
TEST(ErrorReport, WithoutHandlerOnTheOffscreenPlatformNothingWaits) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "a platform with a user";
    ASSERT_FALSE(Application->OnException);
    Application->SetTitle(QStringLiteral("Zel test"));
    // Should the box wait after all, this closes it, so the test fails rather than hangs.
    bool hadToClose = false;
    QTimer watchdog;
    watchdog.setInterval(2000);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            hadToClose = true;
            box->accept();
        }
    });
    watchdog.start();
    ::testing::internal::CaptureStderr();
    // Two different errors are reported directly, with no event loop run by the test in between,
    // so the text of the remaining box tells which report it shows.
    Application->HandleException(ERangeError());
    Application->HandleException(EListError());
    const std::string err = ::testing::internal::GetCapturedStderr();
    watchdog.stop();
    Application->SetTitle(QString());
    EXPECT_FALSE(hadToClose) << "the box waited for an answer";
    EXPECT_NE(err.find("Zel test: Range check error.\n"), std::string::npos) << err;
    EXPECT_NE(err.find("Zel test: List index out of bounds.\n"), std::string::npos) << err;
    std::vector<QMessageBox *> boxes;
    // Top-level widgets can include boxes that were closed but not yet freed, so only visible ones
    // count.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 1u);
    // The second report's text is expected: the one box shows the latest error, while standard
    // error keeps both.
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("List index out of bounds."));
    EXPECT_EQ(boxes[0]->icon(), QMessageBox::Critical);
    ASSERT_NE(boxes[0]->button(QMessageBox::Ok), nullptr);
    EXPECT_TRUE(boxes[0]->button(QMessageBox::Ok)->icon().isNull()) << "OK carries its word only";
    EXPECT_EQ(boxes[0]->palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0)) << "the button face";
    // Accepting may free the box during Settle, so a guarded pointer is used; it turns null on
    // deletion, and a box that is merely hidden passes too.
    const QPointer<QMessageBox> box(boxes[0]);
    box->accept();
    Settle();
    EXPECT_TRUE(box.isNull() || !box->isVisible());
}

TEST(Application, TitleDefaultsToTheProgramName) {
    // An empty title selects the fallback, which is also how the tests above undo their own title.
    Application->SetTitle(QString());
    EXPECT_FALSE(Application->Title().isEmpty());
    EXPECT_TRUE(Application->Title().startsWith(QStringLiteral("test_controls")) ||
                Application->Title() == QCoreApplication::applicationName());
}

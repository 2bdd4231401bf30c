#pragma once
// The demo's main form loaded from its stored description and shown on the test platform,
// with helpers that work its controls as a user does.
#include "support/settle.h"
#include "Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class DemoForm {
public:
    DemoForm() {
        static const bool registered = [] {
            RegisterDemoClasses();
            return true;
        }();
        (void)registered;
        form = new TForm1(nullptr);
        vcl::ReadComponentResource(QStringLiteral("TFORM1"), form);
        form->Show();
        (void)QTest::qWaitForWindowExposed(form->Widget());
        Settle();
    }
    ~DemoForm() { delete form; }
    DemoForm(const DemoForm &) = delete;
    DemoForm &operator=(const DemoForm &) = delete;

    static void Settle(int rounds = 5) { zeltest::Settle(rounds); }

    static QLineEdit *EditOf(vcl::TSpinEdit *s) { return s->Widget()->findChild<QLineEdit *>(); }

    // Replaces a spin edit's text the way a user does it in one step: select all, paste.
    static void PasteInto(vcl::TSpinEdit *s, const QString &text) {
        QLineEdit *e = EditOf(s);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }

    // Types into a spin edit key by key after selecting its text.
    static void TypeInto(vcl::TSpinEdit *s, const QString &text) {
        QLineEdit *e = EditOf(s);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
    }

    TForm1 *form = nullptr;
};

// Watches for the error box while a user action runs: records its title, text and icon,
// and closes it.
// Records every error box as it is shown (its title, text and icon) and closes it once the
// event loop next runs: a modal box waits in its own loop, and on the offscreen platform
// the box does not wait at all.
class ErrorBoxWatch : public QObject {
public:
    ErrorBoxWatch() { QApplication::instance()->installEventFilter(this); }
    ~ErrorBoxWatch() override { QApplication::instance()->removeEventFilter(this); }
    QStringList titles, texts;
    bool critical = true;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        auto *box = qobject_cast<QMessageBox *>(o);
        if (box && e->type() == QEvent::Show) {
            titles << box->windowTitle();
            texts << box->text();
            critical = critical && box->icon() == QMessageBox::Critical;
            QTimer::singleShot(0, box, [box] { box->accept(); });
        }
        return false;
    }
};

// Runs `action`, which opens a modal dialog of type D; `onDialog` then works the dialog.
template <class D> bool WithDialog(const std::function<void()> &action, const std::function<void(D *)> &onDialog) {
    bool seen = false;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<D *>(w);
            if (!d || !d->isVisible()) continue;
            seen = true;
            probe.stop();
            onDialog(d);
            return;
        }
    });
    probe.start();
    action();
    probe.stop();
    return seen;
}

#pragma once
// A shown, active form for driving the standard controls with real input, and a capture of
// the errors that reach the application's error report.

#include "support/settle.h"
#include "vcl/forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable strings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace stdtest {

using zeltest::Settle;

// Gives `w` the keyboard focus in its active window.
inline bool Focus(QWidget *w) {
    w->setFocus(Qt::TabFocusReason);
    Settle();
    return QTest::qWaitFor([w] { return w->hasFocus(); }, 2000);
}

class ShownForm : public ::testing::Test {
protected:
    void SetUp() override {
        form = new vcl::TForm(nullptr);
        form->SetBounds(10, 10, 480, 360);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        form->Widget()->activateWindow();
        QApplication::setActiveWindow(form->Widget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        vcl::Application->OnException = [this](vcl::TObject *, const vcl::Exception &e) { errors << e.Message(); };
    }
    void TearDown() override {
        vcl::Application->OnException = nullptr;
        delete form;
        Settle();
    }
    // Creates a control of class T on the form at the given place.
    template <class T> T *Make(int left, int top, int width, int height) {
        auto *c = new T(form);
        c->SetParent(form);
        c->SetBounds(left, top, width, height);
        Settle();
        return c;
    }

    vcl::TForm *form = nullptr;
    QStringList errors; // messages that reached the error report
};

} // namespace stdtest

#pragma once
// A form of the given bounds, shown and exposed on the display, destroyed with the fixture.
#include "support/settle.h"
#include "vcl/forms.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zeltest {

struct ShownForm {
    explicit ShownForm(int width = 300, int height = 250) : form(new vcl::TForm(nullptr)) {
        form->SetBounds(10, 10, width, height);
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        Settle();
    }
    ~ShownForm() { delete form; }
    ShownForm(const ShownForm &) = delete;
    ShownForm &operator=(const ShownForm &) = delete;
    vcl::TForm *form;
};

} // namespace zeltest

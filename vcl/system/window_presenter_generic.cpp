#include "vcl/system/window_presenter.h"

// The build without a presenter of a control's own window: every control is painted through
// Qt's backing store.

namespace vcl::qt {

std::unique_ptr<WindowPresenter> WindowPresenter::For(QWidget *) { return nullptr; }

void WindowPresenter::Settle() {}

void WindowPresenter::Flush() {}

} // namespace vcl::qt

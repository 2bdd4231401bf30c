#include "vcl/system/x11_screen.h"

// The generic build of the own-window screen: there is none, and every control is painted
// through Qt's backing store (the build has no X11 presenter, or the system is not X11).

namespace vcl::qt {

struct X11Screen::Impl {};

X11Screen::X11Screen(std::unique_ptr<Impl> d) : d_(std::move(d)) {}

X11Screen::~X11Screen() = default;

std::unique_ptr<X11Screen> X11Screen::For(QWidget *) { return nullptr; }

QImage X11Screen::SharedImage(QSize, QImage::Format) { return {}; }

void X11Screen::Settle() {}

void X11Screen::Flush() {}

bool X11Screen::Show(const QImage &, QPoint) { return false; }

} // namespace vcl::qt

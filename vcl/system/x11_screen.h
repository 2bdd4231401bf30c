#pragma once
// A control's back buffer shown straight on the control's own window of an X display,
// through an image in memory shared with the display (private to vcl/).
//
// Shown through the window's backing store, a frame is copied into the store, and before
// every paint the store waits for the display to have read the last one: a round trip to the
// display per frame. Here the frame is copied into the shared image and handed over with one
// request; the display's answer to a question asked right after that request tells when it
// has read the image, and by the next frame that answer has long arrived, so nothing waits.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>

class QWidget;

namespace vcl::qt {

class X11Screen {
public:
    // A screen for `widget`'s own window (it is given one), or nullptr where the program
    // does not run on an X display that offers shared images, or the window can't have one.
    static std::unique_ptr<X11Screen> For(QWidget *widget);
    ~X11Screen();
    X11Screen(const X11Screen &) = delete;
    X11Screen &operator=(const X11Screen &) = delete;

    // Shows `image`, whose top-left corner lies at `origin` in the window, where the window
    // is. False when it could not (the image can't be shared): the caller paints it itself.
    bool Show(const QImage &image, QPoint origin);

private:
    struct Impl;
    explicit X11Screen(std::unique_ptr<Impl> d);
    std::unique_ptr<Impl> d_;
};

} // namespace vcl::qt

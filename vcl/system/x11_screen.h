#pragma once
// A control's back buffer shown straight on the control's own window of an X display,
// through an image in memory shared with the display (private to vcl/). This is the system
// layer's presenter of a control's own window: x11_screen.cpp where the build has X11
// (ZEL_WITH_X11), x11_screen_generic.cpp elsewhere, which has no screen, so every control is
// painted through Qt's backing store.
//
// Shown through the window's backing store, a frame is copied into the store, and before
// every paint the store waits for the display to have read the last one: a round trip to the
// display per frame. Here the control's back buffer itself is an image shared with the
// display: a frame drawn into it is handed over with one request and no copy. The screens
// of a process speak to the display over a connection of their own, so that nothing of
// theirs wakes the thread that reads Qt's connection: after the frames of a tick (one
// request each) one question goes out, and its answer tells that the display has read them
// all. By the next frame that answer has long arrived and waits in the connection, so taking
// it before the buffers are written again neither waits nor wakes anyone. An error the
// display reports for a screen's window turns that screen off, with a warning.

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

    // A w x h 32-bit image in memory shared with the display, for the control's back
    // buffer: Show hands it over without a copy. Null where no such memory can be had. The
    // memory stays valid while the image lives, also after the screen has gone.
    QImage SharedImage(QSize size, QImage::Format format);
    // Returns once the display has read every image handed to it so far (at once, normally:
    // its answer came long ago), so that they may be written again.
    static void Settle();
    // Hands `image`, whose top-left corner lies at `origin` in the window, to the display, to
    // be shown where the window is once Flush sends it. An image from SharedImage goes as it
    // is; another one is copied into memory shared with the display first. False when it
    // could not be (the image can't be shared, or the display refused the window): the
    // caller shows it itself.
    bool Show(const QImage &image, QPoint origin);
    // Sends what the screens were handed since the last flush, and one question after it.
    static void Flush();

private:
    struct Impl;
    explicit X11Screen(std::unique_ptr<Impl> d);
    std::unique_ptr<Impl> d_;
};

} // namespace vcl::qt

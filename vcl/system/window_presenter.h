#pragma once
// The presenter of a control's own window (private to vcl/): it shows the control's back
// buffer on a window of the control's own, past Qt's backing store, where the system offers a
// faster way than the store's copy per frame. This header is the whole interface; each
// system's presenter lives in a file of its own (window_presenter_x11.cpp: shared images on an
// X display, built with ZEL_WITH_X11), and window_presenter_generic.cpp, for builds with none,
// has no presenter at all, so every control is painted through the backing store.
//
// A frame goes in three steps: the control draws into its back buffer (SharedImage gives one
// the system can read without a copy; Settle before writing it again), Show hands it over,
// and Flush sends what the presenters of a tick were handed, all at once.

#include <QImage>
#include <QPoint>

#include <memory>

class QWidget;

namespace vcl::qt {

class WindowPresenter {
public:
    // A presenter for `widget`'s own window (it is given one), or nullptr where the system the
    // program runs on has no presenter of this build, or the window can't have one: the
    // control is then painted through its window's backing store.
    static std::unique_ptr<WindowPresenter> For(QWidget *widget);
    virtual ~WindowPresenter() = default;
    WindowPresenter(const WindowPresenter &) = delete;
    WindowPresenter &operator=(const WindowPresenter &) = delete;

    // A w x h 32-bit image for the control's back buffer, in memory the system reads from
    // directly, so that Show hands it over without a copy. Null where no such memory can be
    // had (a plain image serves then). The memory stays valid while the image lives, also
    // after the presenter has gone.
    virtual QImage SharedImage(QSize size, QImage::Format format) = 0;
    // Hands `image`, whose top-left corner lies at `origin` in the window, to the system, to
    // be shown once Flush sends it. An image from SharedImage goes as it is; another one is
    // copied first. False when it could not be (the system refused the window or the image):
    // the caller shows it itself, through the backing store.
    virtual bool Show(const QImage &image, QPoint origin) = 0;

    // Returns once the system has read every image handed to it so far, so that they may be
    // written again (at once, normally: it read them long ago).
    static void Settle();
    // Sends what every presenter was handed since the last flush.
    static void Flush();

protected:
    WindowPresenter() = default;
};

} // namespace vcl::qt

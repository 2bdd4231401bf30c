#include "vcl/system/window_presenter.h"

// The presenter on an X display: a control's back buffer shown straight on its own window
// through an image in memory shared with the display.
//
// Shown through the window's backing store, a frame is copied into the store, and before
// every paint the store waits for the display to have read the last one: a round trip to the
// display per frame. Here the control's back buffer itself is an image shared with the
// display: a frame drawn into it is handed over with one request and no copy. The presenters
// of a process speak to the display over a connection of their own, so that nothing of
// theirs wakes the thread that reads Qt's connection. The frames of a tick go out together,
// one request each, and the last of them asks the display to say when it has read it: the
// display reads requests in order, so that word covers every frame before it too. Nothing is
// asked and nothing is waited for: by the next frame the word has long arrived and lies in
// the connection, and taking it before the buffers are written again is one read, with no
// one woken. Only a display that has fallen a whole frame behind is waited for. An error the
// display reports for a presenter's window turns that presenter off, with a warning.

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vcl::qt {

namespace {

// The process's line to the display for every screen, and what is owed on it.
struct Link {
    xcb_connection_t *c = nullptr;
    bool own = false; // a connection of its own (else Qt's, where no other could be had)
    // The frames handed over since the last flush, sent with it.
    struct Put {
        xcb_window_t window;
        xcb_gcontext_t gc;
        std::uint16_t width, height;
        std::int16_t x, y;
        std::uint8_t depth;
        xcb_shm_seg_t segment;
    };
    std::vector<Put> puts;
    // The display's word that it has read the frames up to a request, on a connection of the
    // presenters' own: the requests whose word is owed. On Qt's connection, whose events are
    // Qt's to take, a question after the frames, whose answer says the same.
    std::vector<std::uint32_t> owed;
    std::uint8_t readWord = 0; // the event kind of that word
    bool asked = false;
    xcb_get_input_focus_cookie_t answer{};
    // Windows and graphics contexts the display reported an error for; an error for another
    // resource (or none) refuses every screen.
    std::vector<std::uint32_t> refused;
    bool refusedAll = false;

    // Qt's connection, when the program runs on X.
    static xcb_connection_t *QtConnection() {
        if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }

    // The connection in use, made on first use: one of its own to the display Qt shows on
    // (the display in the environment; a window of Qt's is looked up on it to be sure it is
    // the same display), else Qt's.
    static Link *For(std::uint32_t window) {
        static Link link;
        if (link.c) return &link;
        xcb_connection_t *qt = QtConnection();
        if (!qt) return nullptr;
        xcb_connection_t *own = xcb_connect(nullptr, nullptr);
        if (own && !xcb_connection_has_error(own)) {
            const xcb_query_extension_reply_t *shm = xcb_get_extension_data(own, &xcb_shm_id);
            xcb_get_geometry_reply_t *ours = shm && shm->present ? xcb_get_geometry_reply(own, xcb_get_geometry(own, window), nullptr) : nullptr;
            xcb_get_geometry_reply_t *theirs = ours ? xcb_get_geometry_reply(qt, xcb_get_geometry(qt, window), nullptr) : nullptr;
            const bool same = ours && theirs && ours->root == theirs->root && ours->width == theirs->width &&
                              ours->height == theirs->height && ours->depth == theirs->depth;
            std::free(ours);
            std::free(theirs);
            if (same) {
                link.c = own;
                link.own = true;
                link.readWord = static_cast<std::uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
                return &link;
            }
        }
        if (own) xcb_disconnect(own);
        link.c = qt;
        return &link;
    }

    // Whether the connection may still be spoken on (Qt's goes with the application).
    bool open() const { return c && (own || qGuiApp); }

    void settle() {
        if (asked) {
            std::free(xcb_get_input_focus_reply(c, answer, nullptr));
            asked = false;
        }
        if (owed.empty()) return;
        // What the display has said already, then, only if it is behind, what it says next.
        while (!owed.empty())
            if (xcb_generic_event_t *e = xcb_poll_for_event(c)) take(e);
            else break;
        while (!owed.empty())
            if (xcb_generic_event_t *e = xcb_wait_for_event(c)) take(e);
            else owed.clear(); // the connection is gone: nothing will be read any more
    }

    void flush() {
        if (puts.empty() || !open()) return;
        settle();
        for (std::size_t i = 0; i < puts.size(); ++i) {
            const Put &p = puts[i];
            const bool last = i + 1 == puts.size();
            const std::uint8_t word = last && own ? 1 : 0;
            const xcb_void_cookie_t sent =
                xcb_shm_put_image(c, p.window, p.gc, p.width, p.height, 0, 0, p.width, p.height, p.x, p.y, p.depth,
                                  XCB_IMAGE_FORMAT_Z_PIXMAP, word, p.segment, 0);
            if (word) owed.push_back(sent.sequence);
        }
        puts.clear();
        if (!own) {
            answer = xcb_get_input_focus(c);
            asked = true;
        }
        xcb_flush(c);
    }

    // One event or error from the display, on a connection of the presenters' own: the word
    // that it has read a frame (or the error that stands for it, for a frame it refused) pays
    // what is owed up to that request; an error refuses the presenters whose window or
    // graphics context it names.
    void take(xcb_generic_event_t *e) {
        const std::uint32_t upTo = e->full_sequence;
        const bool error = e->response_type == 0;
        // Request numbers wrap around: a request at or before `upTo` lies less than half the
        // range behind it.
        if (error || (e->response_type & 0x7f) == readWord)
            owed.erase(std::remove_if(owed.begin(), owed.end(),
                                      [upTo](std::uint32_t s) { return static_cast<std::int32_t>(s - upTo) <= 0; }),
                       owed.end());
        if (error) {
            const auto *refusal = reinterpret_cast<const xcb_generic_error_t *>(e);
            qWarning("vcl: the X display refused a frame of a control's own window (error %d, resource 0x%x); "
                     "the control is shown through its window's backing store from now on",
                     int(refusal->error_code), unsigned(refusal->resource_id));
            if (refusal->resource_id) refused.push_back(refusal->resource_id);
            else refusedAll = true;
        }
        std::free(e);
    }
};

Link *TheLink = nullptr;

// A segment of memory shared with the display, owned by the images made on it.
struct Segment {
    Link *link = nullptr;
    xcb_shm_seg_t id = 0;
    uchar *memory = nullptr;
    std::size_t bytes = 0;
};
std::vector<Segment *> Segments; // live segments, to find an image's

Segment *ShareMemory(Link &link, std::size_t bytes) {
    if (bytes == 0 || !link.open()) return nullptr;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void *m = shmat(id, nullptr, 0);
    if (m == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return nullptr;
    }
    const xcb_shm_seg_t seg = xcb_generate_id(link.c);
    xcb_generic_error_t *error = xcb_request_check(link.c, xcb_shm_attach_checked(link.c, seg, static_cast<std::uint32_t>(id), 1));
    shmctl(id, IPC_RMID, nullptr); // goes once both sides have let go of it
    if (error) {
        std::free(error);
        shmdt(m);
        return nullptr;
    }
    auto *s = new Segment{&link, seg, static_cast<uchar *>(m), bytes};
    Segments.push_back(s);
    return s;
}

void ReleaseMemory(void *info) {
    auto *s = static_cast<Segment *>(info);
    Segments.erase(std::remove(Segments.begin(), Segments.end(), s), Segments.end());
    // The display reads requests in order: a detach after the last image that used the
    // segment (sent first, if it still waits for the tick's end) comes after that image is read.
    if (s->link->open()) {
        s->link->flush();
        xcb_shm_detach(s->link->c, s->id);
        xcb_flush(s->link->c);
    }
    shmdt(s->memory);
    delete s;
}

Segment *SegmentOf(const QImage &image) {
    const uchar *bits = image.constBits();
    const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
    for (Segment *s : Segments)
        if (s->memory == bits && s->bytes >= bytes) return s;
    return nullptr;
}

class X11Presenter final : public WindowPresenter {
public:
    QImage SharedImage(QSize size, QImage::Format format) override;
    bool Show(const QImage &image, QPoint origin) override;

    // The window's widget, the line to its display and what the display knows it by.
    QWidget *widget = nullptr;
    Link *link = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    std::uint8_t depth = 0;
    QImage staging; // for images of another's memory

    ~X11Presenter() override {
        if (gc && link->open()) {
            link->flush(); // a frame that still waits goes before its graphics context does
            xcb_free_gc(link->c, gc);
            xcb_flush(link->c);
        }
    }

    bool refused() const {
        return link->refusedAll || std::find_if(link->refused.begin(), link->refused.end(), [this](std::uint32_t id) {
                                       return id == window || id == gc;
                                   }) != link->refused.end();
    }

    bool bindWindow() {
        const auto id = static_cast<xcb_window_t>(widget->internalWinId());
        if (!id || !link->open()) return false;
        if (id == window) return true;
        xcb_connection_t *c = link->c;
        if (gc) {
            link->flush(); // frames for the old window go before its graphics context
            xcb_free_gc(c, gc);
        }
        gc = 0;
        window = 0;
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
        if (!geometry) return false;
        depth = geometry->depth;
        std::free(geometry);
        // The image's pixels are 32-bit 0xAARRGGBB in the processor's order: the display must
        // take pixels of that depth as such.
        const xcb_setup_t *setup = xcb_get_setup(c);
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
        bool thirtyTwo = false;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
            if (it.data->depth == depth) thirtyTwo = it.data->bits_per_pixel == 32;
        if (!thirtyTwo || (depth != 24 && depth != 32)) return false;
        gc = xcb_generate_id(c);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(c, gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        window = id;
        return true;
    }
};

} // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::For(QWidget *widget) {
    if (!widget || !Link::QtConnection()) return nullptr;
    xcb_connection_t *qt = Link::QtConnection();
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(qt, &xcb_shm_id);
    if (!shm || !shm->present) return nullptr;
    widget->setAttribute(Qt::WA_NativeWindow);
    widget->setAttribute(Qt::WA_PaintOnScreen);
    widget->winId();
    auto d = std::make_unique<X11Presenter>();
    d->widget = widget;
    d->link = Link::For(static_cast<std::uint32_t>(widget->internalWinId()));
    if (!d->link || !d->bindWindow()) {
        widget->setAttribute(Qt::WA_PaintOnScreen, false);
        return nullptr;
    }
    TheLink = d->link;
    return d;
}

QImage X11Presenter::SharedImage(QSize size, QImage::Format format) {
    if (size.isEmpty()) return {};
    const std::size_t bytes = static_cast<std::size_t>(size.width()) * 4 * static_cast<std::size_t>(size.height());
    Segment *s = ShareMemory(*link, bytes);
    if (!s) return {};
    return QImage(s->memory, size.width(), size.height(), size.width() * 4, format, ReleaseMemory, s);
}

void WindowPresenter::Settle() {
    if (TheLink && TheLink->open()) TheLink->settle();
}

void WindowPresenter::Flush() {
    if (TheLink) TheLink->flush();
}

bool X11Presenter::Show(const QImage &image, QPoint origin) {
    // The window is as many device pixels as the widget's ratio gives: an image made at that
    // ratio goes pixel for pixel; one at another ratio is the backing store's to map.
    const qreal ratio = widget->devicePixelRatio();
    if (image.isNull() || image.depth() != 32 || image.devicePixelRatio() != ratio || !bindWindow() || refused())
        return false;
    if (ratio != 1) origin = QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio));
    Segment *from = image.bytesPerLine() == qsizetype(image.width()) * 4 ? SegmentOf(image) : nullptr;
    if (!from) {
        // Another's memory: copied into a shared image of the presenter's own, once the display
        // has read what that held.
        Settle();
        if (staging.size() != image.size()) staging = SharedImage(image.size(), image.format());
        if (staging.isNull()) return false;
        const qsizetype row = qsizetype(image.width()) * 4;
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(staging.scanLine(y), image.constScanLine(y), static_cast<std::size_t>(row));
        from = SegmentOf(staging);
        if (!from) return false;
    }
    link->puts.push_back({window, gc, static_cast<std::uint16_t>(image.width()), static_cast<std::uint16_t>(image.height()),
                          static_cast<std::int16_t>(origin.x()), static_cast<std::int16_t>(origin.y()), depth, from->id});
    return true;
}

} // namespace vcl::qt

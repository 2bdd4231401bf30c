/*
 * Copies a control's 32-bit image into one memory segment shared with the X display and has the
 * display draw it on the control's own window, over Qt's connection. For checks for the shared
 * memory extension and binds the window. Each Show then rebinds if needed, waits for the answer
 * owed for the last frame, fits the segment to the image, copies, and sends the put followed by a
 * question. That question is what lets the next frame write the same memory.
 */
#include "vcl/system/x11_screen.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

namespace vcl::qt {

// window and gc are set together, so a non-zero window has a usable context. A null memory means
// no segment is attached, and answer counts only while awaiting is true.
struct X11Screen::Impl {
    QWidget *widget = nullptr;
    xcb_connection_t *c = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    std::uint8_t depth = 0;
    xcb_shm_seg_t segment = 0;
    uchar *memory = nullptr;
    QSize size;
    xcb_get_input_focus_cookie_t answer{};
    bool awaiting = false;

    ~Impl() {
        if (!qGuiApp) { // the connection went with the application
            if (memory) shmdt(memory);
            return;
        }
        release();
        if (gc) xcb_free_gc(c, gc);
        xcb_flush(c);
    }

    // Waits for the display's answer to the question asked after the last image: once it
    // has come, the display has read the image, which may then be written again.
    void settle() {
        if (!awaiting) return;
        // Only the arrival of the reply matters, so its content is freed unread.
        std::free(xcb_get_input_focus_reply(c, answer, nullptr));
        awaiting = false;
    }

    void release() {
        settle();
        if (memory) {
            xcb_shm_detach(c, segment);
            shmdt(memory);
            memory = nullptr;
        }
        // An empty size goes with the null memory, so the next share allocates anew.
        size = QSize();
    }

    // Keeps the segment while the size stays the same. Otherwise the old one goes first: 640 x 480
    // needs 640 * 4 * 480 = 1228800 bytes. After a failure memory stays null, so the next frame
    // tries again.
    bool share(QSize want) {
        if (memory && want == size) return true;
        release();
        const std::size_t bytes = static_cast<std::size_t>(want.width()) * 4 * static_cast<std::size_t>(want.height());
        if (bytes == 0) return false;
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return false;
        void *m = shmat(id, nullptr, 0);
        if (m == reinterpret_cast<void *>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        segment = xcb_generate_id(c);
        // Waits for the display's verdict, so the id is marked for removal only after the display
        // has attached or refused. The final 1 attaches it read-only.
        xcb_generic_error_t *error = xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<std::uint32_t>(id), 1));
        shmctl(id, IPC_RMID, nullptr); // goes once both sides have let go of it
        if (error) {
            std::free(error);
            shmdt(m);
            return false;
        }
        memory = static_cast<uchar *>(m);
        size = want;
        return true;
    }

    // Runs before every frame because Qt may give the widget a new native window. window is set
    // last, so a failed attempt is repeated next time.
    bool bindWindow() {
        const auto id = static_cast<xcb_window_t>(widget->internalWinId());
        if (!id) return false;
        if (id == window) return true;
        if (gc) xcb_free_gc(c, gc);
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

X11Screen::X11Screen(std::unique_ptr<Impl> d) : d_(std::move(d)) {}

X11Screen::~X11Screen() = default;

std::unique_ptr<X11Screen> X11Screen::For(QWidget *widget) {
    if (!widget || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return nullptr;
    xcb_connection_t *c = x11->connection();
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return nullptr;
    auto d = std::make_unique<Impl>();
    d->widget = widget;
    d->c = c;
    widget->setAttribute(Qt::WA_NativeWindow);
    widget->setAttribute(Qt::WA_PaintOnScreen);
    // Forces the native window into being, as bindWindow only looks up an existing id.
    widget->winId();
    if (!d->bindWindow()) {
        widget->setAttribute(Qt::WA_PaintOnScreen, false);
        return nullptr;
    }
    return std::unique_ptr<X11Screen>(new X11Screen(std::move(d)));
}

bool X11Screen::Show(const QImage &image, QPoint origin) {
    Impl &d = *d_;
    // Device pixels other than the widget's (a scaled screen) are the backing store's to map.
    if (image.isNull() || image.depth() != 32 || d.widget->devicePixelRatio() != 1 || !d.bindWindow()) return false;
    // share waits only when it replaces the segment, so a frame of unchanged size needs this wait
    // before its pixels are overwritten.
    d.settle();
    if (!d.share(image.size())) return false;
    const qsizetype row = qsizetype(image.width()) * 4;
    if (image.bytesPerLine() == row) {
        std::memcpy(d.memory, image.constBits(), static_cast<std::size_t>(row) * static_cast<std::size_t>(image.height()));
    } else {
        // The segment's rows are packed: at width 100 each takes 400 bytes, so an image with
        // 416-byte lines is copied row by row without its padding.
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(d.memory + y * row, image.constScanLine(y), static_cast<std::size_t>(row));
    }
    const auto w = static_cast<std::uint16_t>(image.width()), h = static_cast<std::uint16_t>(image.height());
    xcb_shm_put_image(d.c, d.window, d.gc, w, h, 0, 0, w, h, static_cast<std::int16_t>(origin.x()),
                      static_cast<std::int16_t>(origin.y()), d.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, d.segment, 0);
    // Requests are handled in order, so the reply to this one proves that the put before it was
    // read.
    d.answer = xcb_get_input_focus(d.c);
    d.awaiting = true;
    xcb_flush(d.c);
    return true;
}

} // namespace vcl::qt

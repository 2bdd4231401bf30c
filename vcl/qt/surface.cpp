#include "vcl/qt/surface.h"

#include "vcl/system/image_memory.h"

#include "vcl/graphics.h"
#include "vcl/system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace vcl::qt {

namespace {
// No control's image is bigger than this (a screen of 16384 x 16384 pixels).
constexpr std::int64_t kMaxSurfaceBytes = std::int64_t(1) << 30;
} // namespace

void Surface::Bind(TCanvas &canvas, int width, int height) {
    if (origin.isNull() && size == QSize(width, height) && !image.isNull()) {
        canvas.BindImage(&image); // the whole control: the canvas paints the image itself
        return;
    }
    if (!painter.isActive() && !image.isNull()) {
        painter.begin(&image);
        painter.translate(-origin);
    }
    canvas.BindPainter(painter.isActive() ? &painter : nullptr, width, height);
}

const QImage &Surface::Finish() {
    if (painter.isActive()) painter.end();
    return image;
}

QRect ShowableRect(const QWidget *w, QSize size) {
    QRect r(QPoint(0, 0), size);
    // A control with no widget is shown by its host, which takes what it draws (at most a
    // screen's worth); a widget with no parent is on no surface.
    if ((w && !w->parentWidget()) || r.isEmpty()) return {};
    QPoint offset(0, 0); // the control's origin in the coordinates of `up`'s parent
    for (const QWidget *up = w; up && up->parentWidget() && !up->isWindow(); up = up->parentWidget()) {
        offset += up->pos();
        r = r.intersected(up->parentWidget()->rect().translated(-offset));
        if (r.isEmpty()) return {};
    }
    const QScreen *screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QSize most = screen ? screen->virtualSize() : QSize(16384, 16384);
    r.setWidth(std::min(r.width(), most.width()));
    r.setHeight(std::min(r.height(), most.height()));
    return r;
}

std::unique_ptr<Surface> MakeSurface(const QRect &part, QImage::Format format, const QColor &fill, Surface *keep,
                                     const MakeImage &make, qreal ratio) {
    auto s = std::make_unique<Surface>();
    if (part.isEmpty()) return s;
    ratio = DrawingRatio(ratio);
    const QSize device = DeviceSize(part.size(), ratio);
    const auto refuse = [&] {
        return EOutOfMemory(QStringLiteral("Out of memory: a control's image of %1 x %2 pixels cannot be made")
                                .arg(device.width())
                                .arg(device.height()));
    };
    if (std::int64_t(device.width()) * device.height() > kMaxSurfaceBytes / 4) throw refuse();
    // On a page boundary, as bitmaps are, so that a frame copied in from a bitmap never meets
    // the slow placement of a row-by-row copy (see image_memory.h).
    if (make) s->image = make(device, format);
    s->shared = !s->image.isNull();
    if (s->image.isNull()) s->image = sys::PageAlignedImage(device.width(), device.height(), format);
    if (s->image.isNull()) s->image = QImage(device, format);
    if (s->image.isNull()) throw refuse();
    s->image.fill(fill);
    // Set while the image is still the surface's alone, so that it stays in the memory made for it.
    if (ratio != 1) s->image.setDevicePixelRatio(ratio);
    s->origin = part.topLeft();
    s->size = part.size();
    if (keep && !keep->image.isNull()) {
        QPainter copy(&s->image);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(keep->origin - s->origin, keep->Finish());
    }
    return s;
}

} // namespace vcl::qt

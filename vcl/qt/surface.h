#pragma once
// The images the platform keeps for a control: a windowed control's back buffer and a
// graphic control's layer of what was drawn outside a paint. Each covers only the part of its
// control that can be shown, so a control far bigger than its window costs no more than the
// window.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class QWidget;

namespace vcl {
class TCanvas;
}

namespace vcl::qt {

struct Surface {
    QImage image; // at the control's pixel ratio: image.size() is `size` in device pixels
    QPoint origin; // the image's top-left corner in the control's coordinates
    QSize size{0, 0}; // what the image covers, in the control's units
    QPainter painter;
    bool shared = false; // the image lies in memory another made (shared with a display)

    QRect Rect() const { return QRect(origin, size); }
    // Binds `canvas` to draw in the control's coordinates, on a control of the given size:
    // on the image itself when it covers the whole control, else through a painter that cuts
    // off what falls outside the image. An empty surface draws nowhere.
    void Bind(TCanvas &canvas, int width, int height);
    // Ends the drawing, so the image is complete. The canvas must be unbound first (and bound
    // again to draw).
    const QImage &Finish();
};

// The part of a control's widget of the given size that can be shown, in the control's
// coordinates: inside its parent and every ancestor up to the window, and no larger than the
// screen. Empty for a widget on no surface; for no widget at all (a control whose host shows
// what it draws), the control's area up to a screen's size.
QRect ShowableRect(const QWidget *w, QSize size);

// A surface for `part` of a control, filled with `fill`, at `ratio` device pixels per unit
// (see vcl::DeviceSize). Where `keep` overlaps it, its pixels are copied over. Its image
// comes from `make` where that gives one (memory shared with a display; asked for the device
// size), else from the platform's own memory. Raises EOutOfMemory for an image that can't be
// held.
using MakeImage = std::function<QImage(QSize, QImage::Format)>;
std::unique_ptr<Surface> MakeSurface(const QRect &part, QImage::Format format, const QColor &fill,
                                     Surface *keep = nullptr, const MakeImage &make = {}, qreal ratio = 1);

} // namespace vcl::qt

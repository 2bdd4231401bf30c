// libFuzzer target: the canvas drawing whatever a program could ask of it. Each input is a
// script of drawing calls read from its bytes: every figure (FillRect, Rectangle, Ellipse, Pie,
// RoundRect, Polygon) with any int coordinates, pens of every colour, style and width, brushes,
// fonts of any height and style, texts of any code units (lone surrogates, marks, controls),
// and copies between the canvases with any rectangles. The calls go to a bitmap, to a second
// bitmap of another size (the source of the copies), and to a painter on a plain image, so
// both paths of the rasteriser run. A finding is a crash, a sanitizer report, a leak, a hang
// or more memory than the limit.
#include "vcl/graphics.h"
#include "vcl/system.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The script's bytes, read in order; past the end every read gives zero.
class Reader {
public:
    Reader(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
    std::uint32_t Long() { return Word() | (static_cast<std::uint32_t>(Word()) << 16); }
    // A coordinate: mostly near the canvases, sometimes anywhere an int reaches.
    int Coord() {
        switch (Byte() & 3) {
        case 0: return static_cast<int>(Byte()) - 64;
        case 1: return static_cast<std::int16_t>(Word());
        case 2: return static_cast<int>(Long());
        default: {
            static const int edges[] = {0, 1, -1, 8191, 8192, 8193, 32767, -32768, 65536, 1 << 22, INT32_MAX, INT32_MIN,
                                        INT32_MAX - 1, INT32_MIN + 1};
            return edges[Byte() % (sizeof edges / sizeof edges[0])];
        }
        }
    }

private:
    const std::uint8_t *data_;
    std::size_t size_, pos_ = 0;
};

// A text of up to 64 code units, any of them (surrogates and marks included).
QString Text(Reader &in) {
    QString s;
    const int n = in.Byte() % 65;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t kind = in.Byte();
        if (kind < 128) s += QChar(static_cast<char16_t>(0x20 + kind % 95));
        else if (kind < 160) s += QChar(static_cast<char16_t>(0x0300 + kind % 0x70)); // combining marks
        else s += QChar(static_cast<char16_t>(in.Word()));
    }
    return s;
}

void Setup(Reader &in, vcl::TCanvas &c) {
    const std::uint8_t what = in.Byte();
    switch (what % 8) {
    case 0: c.Pen().SetColor(vcl::TColor(static_cast<std::int32_t>(in.Long() & 0x80FFFFFFu))); break;
    case 1: c.Pen().SetStyle(static_cast<vcl::TPenStyle>(in.Byte() % 8)); break;
    case 2: c.Pen().SetWidth(static_cast<int>(in.Byte() % 12) - 2); break;
    case 3: c.Brush().SetColor(vcl::TColor(static_cast<std::int32_t>(in.Long() & 0x80FFFFFFu))); break;
    case 4: c.Brush().SetStyle(static_cast<vcl::TBrushStyle>(in.Byte() % 9)); break;
    case 5: c.Font().SetHeight(static_cast<std::int16_t>(in.Word()) % 400); break;
    case 6: c.Font().SetStyle(vcl::TFontStyles::fromInt(in.Byte() & 15)); break;
    default: c.Font().SetName(in.Byte() & 1 ? QStringLiteral("Arial") : QStringLiteral("Liberation Serif")); break;
    }
}

void Draw(Reader &in, vcl::TCanvas &c, vcl::TCanvas &source) {
    switch (in.Byte() % 9) {
    case 0: c.FillRect(vcl::Rect(in.Coord(), in.Coord(), in.Coord(), in.Coord())); break;
    case 1: c.Rectangle(in.Coord(), in.Coord(), in.Coord(), in.Coord()); break;
    case 2: c.Ellipse(in.Coord(), in.Coord(), in.Coord(), in.Coord()); break;
    case 3: {
        const int x1 = in.Coord(), y1 = in.Coord(), x2 = in.Coord(), y2 = in.Coord();
        const int x3 = in.Coord(), y3 = in.Coord(), x4 = in.Coord(), y4 = in.Coord();
        c.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
        break;
    }
    case 4: {
        const int x1 = in.Coord(), y1 = in.Coord(), x2 = in.Coord(), y2 = in.Coord();
        c.RoundRect(x1, y1, x2, y2, in.Coord(), in.Coord());
        break;
    }
    case 5: {
        std::vector<vcl::TPoint> points(in.Byte() % 12);
        for (vcl::TPoint &p : points) p = vcl::Point(in.Coord(), in.Coord());
        c.Polygon(points);
        break;
    }
    case 6: {
        const int x = in.Coord(), y = in.Coord();
        c.TextOut(x, y, Text(in));
        break;
    }
    case 7: {
        const QString t = Text(in);
        (void)c.TextWidth(t);
        (void)c.TextHeight(t);
        break;
    }
    default: {
        const vcl::TRect dest = vcl::Rect(in.Coord(), in.Coord(), in.Coord(), in.Coord());
        const vcl::TRect from = vcl::Rect(in.Coord(), in.Coord(), in.Coord(), in.Coord());
        c.CopyRect(dest, source, from);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    static int argc = 1;
    static char name[] = "fuzz_canvas";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv); // lives as long as the process
    // Refused pen and brush styles warn; a million warnings would only slow the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Reader in(data, size);
    // The canvases' sizes come first: small, so that a run costs little.
    vcl::TBitmap bitmap, source;
    bitmap.SetWidth(1 + in.Byte() % 96);
    bitmap.SetHeight(1 + in.Byte() % 96);
    source.SetWidth(1 + in.Byte() % 48);
    source.SetHeight(1 + in.Byte() % 48);
    QImage plain(1 + in.Byte() % 64, 1 + in.Byte() % 64, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QPainter painter(&plain);
    vcl::TCanvas onPainter;
    onPainter.BindPainter(&painter, plain.width(), plain.height());
    vcl::TCanvas *const canvases[] = {&bitmap.Canvas(), &source.Canvas(), &onPainter};
    for (int step = 0; step < 256 && !in.AtEnd(); ++step) {
        const std::uint8_t op = in.Byte();
        vcl::TCanvas &c = *canvases[op % 3];
        try {
            if (op & 0x80) Setup(in, c);
            else Draw(in, c, op & 0x40 ? source.Canvas() : bitmap.Canvas());
        } catch (const vcl::Exception &) {
            // A refusal (an out-of-range value) is an answer, not a finding.
        }
    }
    onPainter.Unbind();
    painter.end();
    (void)bitmap.Image();
    return 0;
}

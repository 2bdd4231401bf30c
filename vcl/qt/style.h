#pragma once
// Private Qt adapter: the look of the old window system for the standard controls that wrap
// Qt's own widgets. Set on those widgets only, never on the application, so a host program's
// own widgets keep the host's style.

#include <QPalette>
#include <QProxyStyle>

class QWidget;

namespace vcl::qt {

class ClassicStyle : public QProxyStyle {
    Q_OBJECT
public:
    ClassicStyle();

    // A notebook's page stands this far inside the notebook's left, right and bottom edges,
    // and this far below the row of tabs.
    static constexpr int PageInset = 5;
    // A tab is as tall as its caption's cell plus this.
    static constexpr int TabPadding = 8;
    // A group box's caption starts this far from the box's left edge.
    static constexpr int CaptionIndent = 8;

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w = nullptr) const override;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p,
                     const QWidget *w = nullptr) const override;
    QRect subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w = nullptr) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &size,
                           const QWidget *w = nullptr) const override;
    int pixelMetric(PixelMetric m, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *opt = nullptr, const QWidget *w = nullptr,
                  QStyleHintReturn *ret = nullptr) const override;

    // A drop-down list's button is as wide as a scroll bar's arrow.
    static constexpr int DropButtonWidth = 16;
};

// `pal` with the old system's colours: button face silver, the shadows and lights of its 3-D
// edges, white fields, a navy highlight.
QPalette ClassicPalette(QPalette pal);

// The one instance, made when first asked for; it lives as long as the program.
ClassicStyle *Classic();

// Gives `w` the classic look.
void UseClassicStyle(QWidget *w);
// Gives a window of the platform's own (a dialog, the error box) the classic look: the
// system colours, the classic style on it and every widget in it, buttons without icons.
void UseClassicLook(QWidget *top);

// Marks the widget of a windowed control as drawn with the 3-D look (`ctl3D`) or flat, and
// repaints it. The widgets inside it that belong to no control of their own (a memo's text
// area, a spin edit's field, a radio group's buttons) take the look of the nearest marked
// widget around them.
void ShowCtl3D(QWidget *w, bool ctl3D);
// True when `w` is drawn flat (false for a widget with no marked widget around it).
bool IsFlat(const QWidget *w);

} // namespace vcl::qt

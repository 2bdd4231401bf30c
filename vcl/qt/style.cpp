#include "vcl/qt/style.h"

#include "vcl/graphics.h"
#include "vcl/text/font_cell.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace vcl::qt {

namespace {

QColor System(TColor c) { return QColor::fromRgb(ColorToRgb(c)); }

// Two lines of a 3-D edge: `topLeft` along the top and left, `bottomRight` along the bottom
// and right, both inside `r`.
void Edge(QPainter *p, const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p->setPen(topLeft);
    p->drawLine(r.left(), r.top(), r.right(), r.top());
    p->drawLine(r.left(), r.top(), r.left(), r.bottom());
    p->setPen(bottomRight);
    p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p->drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// The height of a line of text in the font `w` shows its text in: the old interface's cell.
int LineHeight(const QWidget *w, const QStyleOption &opt) {
    return w ? CellOf(w->font()).Height() : opt.fontMetrics.height();
}

// The part of a group box's caption row that its caption covers.
QRect CaptionRect(const QStyleOptionGroupBox &box, const QWidget *w) {
    if (box.text.isEmpty()) return {};
    const int room = std::max(0, box.rect.width() - 2 * ClassicStyle::CaptionIndent);
    const int width = std::min(box.fontMetrics.size(Qt::TextShowMnemonic, box.text).width() + 1, room);
    return {box.rect.left() + ClassicStyle::CaptionIndent, box.rect.top(), width, LineHeight(w, box)};
}

int FrameTop(const QStyleOptionGroupBox &box, const QWidget *w) { return box.rect.top() + LineHeight(w, box) / 2; }

// The dynamic property that holds a control widget's Ctl3D.
constexpr char kCtl3D[] = "vclCtl3D";

// The flat look's frame: one line in the window frame colour along the edge of `r`, and the
// rest of a frame `width` pixels wide filled with the field's colour.
void FlatFrame(QPainter *p, const QRect &r, int width, const QBrush &field) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setBrush(Qt::NoBrush);
    for (int i = 1; i < width; ++i) {
        p->setPen(QPen(field, 1));
        p->drawRect(r.adjusted(i, i, -i - 1, -i - 1));
    }
    p->setPen(System(clWindowFrame));
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

// A flat check box or radio button mark: a box or circle in the window frame colour on the
// field's colour, with a cross or a dot while it is checked (grey while grayed or disabled).
void FlatMark(QPainter *p, const QStyleOption *opt, bool radio) {
    const QRect r = opt->rect.adjusted(0, 0, -1, -1);
    const bool enabled = opt->state & QStyle::State_Enabled;
    const QColor line = enabled ? System(clWindowFrame) : System(clBtnShadow);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(line);
    p->setBrush(enabled ? opt->palette.base() : QBrush(System(clBtnFace)));
    if (radio) p->drawEllipse(r);
    else p->drawRect(r);
    const bool grayed = opt->state & QStyle::State_NoChange;
    if ((opt->state & QStyle::State_On) || (grayed && !radio)) {
        const QColor mark = grayed || !enabled ? System(clBtnShadow) : System(clWindowFrame);
        if (radio) {
            p->setPen(Qt::NoPen);
            p->setBrush(mark);
            const int d = std::max(2, (r.width() + 1) / 3);
            p->drawEllipse(QRect(r.left() + (r.width() + 1 - d) / 2, r.top() + (r.height() + 1 - d) / 2, d, d));
        } else {
            // A cross from corner to corner, two pixels inside the box.
            p->setPen(QPen(mark, 1));
            const QRect x = r.adjusted(2, 2, -2, -2);
            p->drawLine(x.topLeft(), x.bottomRight());
            p->drawLine(x.bottomLeft(), x.topRight());
        }
    }
    p->restore();
}

} // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ClassicStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                                      const QWidget *w) const {
    if (cc == CC_ComboBox && IsFlat(w)) {
        // The platform's list with one plain line around it.
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        FlatFrame(p, opt->rect, 1, opt->palette.base());
        return;
    }
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(opt);
    if (cc != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        return;
    }
    // An etched frame from half the caption's height down, the caption standing on it at
    // the left with the box's own colour behind it.
    p->save();
    const QRect r = box->rect;
    const int top = FrameTop(*box, w);
    if ((box->subControls & SC_GroupBoxFrame) && IsFlat(w)) {
        // Flat: one plain line.
        p->setPen(System(clWindowFrame));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRect(r.left(), top, r.width(), r.bottom() - top + 1).adjusted(0, 0, -1, -1));
    } else if (box->subControls & SC_GroupBoxFrame) {
        const QRect frame(r.left(), top, r.width(), r.bottom() - top + 1);
        p->setPen(System(clBtnShadow));
        p->setBrush(Qt::NoBrush);
        p->drawRect(frame.adjusted(0, 0, -2, -2));
        p->setPen(System(clBtnHighlight));
        p->drawRect(frame.adjusted(1, 1, -1, -1));
    }
    const QRect caption = CaptionRect(*box, w);
    if ((box->subControls & SC_GroupBoxLabel) && caption.isValid()) {
        p->fillRect(caption, box->palette.window());
        p->setPen(box->palette.color((box->state & State_Enabled) ? QPalette::Normal : QPalette::Disabled,
                                     QPalette::WindowText));
        p->drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, box->text);
    }
    p->restore();
}

QRect ClassicStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                   const QWidget *w) const {
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(opt);
    if (cc == CC_GroupBox && box && !(box->subControls & SC_GroupBoxCheckBox)) {
        const int top = FrameTop(*box, w);
        switch (sc) {
        case SC_GroupBoxLabel: return CaptionRect(*box, w);
        case SC_GroupBoxFrame: return {box->rect.left(), top, box->rect.width(), box->rect.bottom() - top + 1};
        case SC_GroupBoxContents:
            return box->rect.adjusted(2, LineHeight(w, *box) + 2, -2, -2);
        default: break;
        }
    }
    return QProxyStyle::subControlRect(cc, opt, sc, w);
}

void ClassicStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const {
    if (pe == PE_FrameTabWidget) {
        // A raised two-line border around the button-face area the pages stand on.
        p->save();
        p->fillRect(opt->rect, System(clBtnFace));
        Edge(p, opt->rect, System(clBtnHighlight), System(cl3DDkShadow));
        Edge(p, opt->rect.adjusted(1, 1, -1, -1), System(cl3DLight), System(clBtnShadow));
        p->restore();
        return;
    }
    if (IsFlat(w)) {
        switch (pe) {
        case PE_Frame:
        case PE_FrameLineEdit:
        case PE_PanelLineEdit: {
            // A field (a memo's frame, an edit field's panel) framed by a single line.
            const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
            const int width = frame ? frame->lineWidth : 1;
            if (pe == PE_PanelLineEdit) {
                if (width <= 0) break;
                p->fillRect(opt->rect, opt->palette.base());
            }
            FlatFrame(p, opt->rect, std::max(1, width), opt->palette.base());
            return;
        }
        case PE_IndicatorCheckBox: FlatMark(p, opt, false); return;
        case PE_IndicatorRadioButton: FlatMark(p, opt, true); return;
        default: break;
        }
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void ClassicStyle::drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const {
    const auto *cb = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
    if (ce == CE_ComboBoxLabel && cb && !cb->editable && !cb->currentText.isEmpty()) {
        // A closed list shows the whole of its chosen item: a name wider than the field is
        // drawn condensed to fit instead of cut off.
        const QRect field = subControlRect(CC_ComboBox, cb, SC_ComboBoxEditField, w).adjusted(1, 0, -1, 0);
        QFont font = p->font();
        const int need = QFontMetrics(font).horizontalAdvance(cb->currentText);
        if (need > field.width() && field.width() > 0) {
            font.setStretch(std::max(50, field.width() * 100 / need));
            p->save();
            p->setFont(font);
            QProxyStyle::drawControl(ce, opt, p, w);
            p->restore();
            return;
        }
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

QRect ClassicStyle::subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const {
    const auto *tw = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(opt);
    if (tw && tw->shape == QTabBar::RoundedNorth) {
        const QRect r = tw->rect;
        const int tabs = tw->tabBarSize.height();
        switch (se) {
        case SE_TabWidgetTabPane: return {r.left(), r.top() + tabs, r.width(), std::max(0, r.height() - tabs)};
        case SE_TabWidgetTabContents:
            return {r.left() + PageInset, r.top() + tabs + PageInset, std::max(0, r.width() - 2 * PageInset),
                    std::max(0, r.height() - tabs - 2 * PageInset)};
        case SE_TabWidgetTabBar: {
            const int width = std::min(tw->tabBarSize.width(), r.width());
            return {r.left(), r.top(), width, tabs};
        }
        default: break;
        }
    }
    return QProxyStyle::subElementRect(se, opt, w);
}

QSize ClassicStyle::sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &size,
                                     const QWidget *w) const {
    QSize s = QProxyStyle::sizeFromContents(ct, opt, size, w);
    if (ct == CT_TabBarTab) {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
        if (tab && (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::RoundedSouth))
            s.setHeight(LineHeight(w, *opt) + TabPadding);
    }
    return s;
}

ClassicStyle *Classic() {
    // Never freed: widgets of any lifetime may use it, up to the program's end.
    static ClassicStyle *style = new ClassicStyle;
    return style;
}

void UseClassicStyle(QWidget *w) {
    if (w) w->setStyle(Classic());
}

void ShowCtl3D(QWidget *w, bool ctl3D) {
    if (!w) return;
    const QVariant old = w->property(kCtl3D);
    w->setProperty(kCtl3D, ctl3D);
    if (old.isValid() && old.toBool() == ctl3D) return;
    w->update();
    for (QWidget *child : w->findChildren<QWidget *>()) child->update();
}

bool IsFlat(const QWidget *w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kCtl3D);
        if (v.isValid()) return !v.toBool();
    }
    return false;
}

} // namespace vcl::qt

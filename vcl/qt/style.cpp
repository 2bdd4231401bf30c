#include "vcl/qt/style.h"

#include "vcl/graphics.h"
#include "vcl/qt/frames3d.h"
#include "vcl/text/font_cell.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QIcon>
#include <QFrame>
#include <QPalette>
#include <QScrollBar>
#include <QStyleOptionButton>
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


// A scroll bar's parts: the arrow buttons at its ends, as long as the bar is thick (half the
// bar each when it is shorter than two of them), the track between them and the thumb in
// it, as long as the track's share that the page is of the whole range and at least
// ScrollBarSliderMin long. A bar with nothing to scroll, or too short for a thumb, has none.
struct ScrollParts {
    QRect subLine, addLine, groove, slider, subPage, addPage;
};

ScrollParts PartsOf(const QStyleOptionSlider &sb, int minThumb) {
    const bool across = sb.orientation == Qt::Horizontal;
    const QRect r = sb.rect;
    const int length = across ? r.width() : r.height(), thick = across ? r.height() : r.width();
    const int button = std::max(0, std::min(thick, length / 2));
    const int track = std::max(0, length - 2 * button);
    // A stretch [from, from + len) along the bar, as a rectangle.
    const auto along = [&](int from, int len) {
        return across ? QRect(r.left() + from, r.top(), std::max(0, len), thick)
                      : QRect(r.left(), r.top() + from, thick, std::max(0, len));
    };
    ScrollParts parts;
    parts.subLine = along(0, button);
    parts.addLine = along(length - button, button);
    parts.groove = along(button, track);
    const long long range = static_cast<long long>(sb.maximum) - sb.minimum;
    if (range <= 0 || track < minThumb) {
        parts.subPage = parts.groove;
        return parts;
    }
    const long long page = std::max(0, sb.pageStep);
    const int thumb = static_cast<int>(std::clamp<long long>(track * page / (range + page), minThumb, track));
    const int at = QStyle::sliderPositionFromValue(sb.minimum, sb.maximum, sb.sliderPosition, track - thumb,
                                                   sb.upsideDown);
    parts.slider = along(button + at, thumb);
    parts.subPage = along(button, at);
    parts.addPage = along(button + at + thumb, track - at - thumb);
    return parts;
}

constexpr int ScrollExtent = 16, ScrollThumbMin = 8;

} // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ClassicStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                                      const QWidget *w) const {
    if (const auto *sb = qstyleoption_cast<const QStyleOptionSlider *>(opt); cc == CC_ScrollBar && sb) {
        // Arrow buttons at the ends, the checkered track and the thumb as a raised button.
        const ScrollParts parts = PartsOf(*sb, ScrollThumbMin);
        const FrameColors c = ClassicColors();
        const bool across = sb->orientation == Qt::Horizontal;
        const bool enabled = (sb->state & State_Enabled) && sb->maximum > sb->minimum;
        const auto pressed = [sb](SubControl part) {
            return (sb->activeSubControls & part) && (sb->state & State_Sunken);
        };
        ScrollButton(p, parts.subLine, across ? ScrollArrow::Left : ScrollArrow::Up, pressed(SC_ScrollBarSubLine), enabled, c);
        ScrollButton(p, parts.addLine, across ? ScrollArrow::Right : ScrollArrow::Down, pressed(SC_ScrollBarAddLine), enabled,
                     c);
        ScrollTrack(p, parts.subPage, sb->rect.topLeft(), pressed(SC_ScrollBarSubPage), c);
        ScrollTrack(p, parts.addPage, sb->rect.topLeft(), pressed(SC_ScrollBarAddPage), c);
        ScrollThumb(p, parts.slider, c);
        return;
    }
    if (cc == CC_ComboBox && IsFlat(w)) {
        // The platform's list with one plain line around it.
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        FlatFrame(p, opt->rect, 1, opt->palette.base());
        return;
    }
    if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt); cc == CC_ComboBox && combo) {
        // A sunken field with the drop-down button, a small raised one, at its right.
        const FrameColors c = ClassicColors();
        p->save();
        p->fillRect(opt->rect.adjusted(2, 2, -2, -2), opt->palette.base());
        SunkenEdge(p, opt->rect, c);
        const QRect button = subControlRect(cc, opt, SC_ComboBoxArrow, w);
        p->fillRect(button, c.face);
        const bool down = (opt->activeSubControls & SC_ComboBoxArrow) && (opt->state & State_Sunken);
        if (down) {
            p->setPen(c.shadow);
            p->setBrush(Qt::NoBrush);
            p->drawRect(button.adjusted(0, 0, -1, -1));
        } else {
            RaisedEdge(p, button, c);
        }
        Arrow(p, button.adjusted(2, 2, -2, -2).translated(down ? 1 : 0, down ? 1 : 0), false,
              (opt->state & State_Enabled) ? c.text : c.shadow);
        p->restore();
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
    if (const auto *sb = qstyleoption_cast<const QStyleOptionSlider *>(opt); cc == CC_ScrollBar && sb) {
        const ScrollParts parts = PartsOf(*sb, ScrollThumbMin);
        switch (sc) {
        case SC_ScrollBarSubLine: return parts.subLine;
        case SC_ScrollBarAddLine: return parts.addLine;
        case SC_ScrollBarGroove: return parts.groove;
        case SC_ScrollBarSlider: return parts.slider;
        case SC_ScrollBarSubPage: return parts.subPage;
        case SC_ScrollBarAddPage: return parts.addPage;
        case SC_ScrollBarFirst:
        case SC_ScrollBarLast: return {};
        default: break;
        }
    }
    if (cc == CC_ComboBox && !IsFlat(w)) {
        // Inside the two-pixel sunken edge: the field, and the button as wide as a scroll
        // bar's arrow at the right.
        const QRect inside = opt->rect.adjusted(2, 2, -2, -2);
        const int bw = std::min(DropButtonWidth, std::max(0, inside.width()));
        switch (sc) {
        case SC_ComboBoxArrow: return {inside.right() - bw + 1, inside.top(), bw, inside.height()};
        case SC_ComboBoxEditField: return {inside.left(), inside.top(), std::max(0, inside.width() - bw), inside.height()};
        case SC_ComboBoxFrame: return opt->rect;
        default: break;
        }
    }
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
        // A raised two-line border around the button-face area the pages stand on, open
        // under the chosen tab, which merges into it.
        p->save();
        p->fillRect(opt->rect, System(clBtnFace));
        Edge(p, opt->rect, System(clBtnHighlight), System(cl3DDkShadow));
        Edge(p, opt->rect.adjusted(1, 1, -1, -1), System(cl3DLight), System(clBtnShadow));
        if (const auto *tw = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(opt)) {
            const QRect tab = tw->selectedTabRect;
            if (tab.isValid()) p->fillRect(QRect(tab.left() + 1, opt->rect.top(), std::max(0, tab.width() - 3), 2), System(clBtnFace));
        }
        p->restore();
        return;
    }
    const FrameColors c = ClassicColors();
    switch (pe) {
    case PE_FrameFocusRect: FocusRect(p, opt->rect); return;
    case PE_FrameDefaultButton:
    case PE_FrameTabBarBase: return; // the button's frame and the notebook's border hold them
    case PE_PanelButtonCommand: {
        const auto *b = qstyleoption_cast<const QStyleOptionButton *>(opt);
        const bool pressed = opt->state & (State_Sunken | State_On);
        const bool thick = (b && (b->features & QStyleOptionButton::DefaultButton)) || (opt->state & State_HasFocus);
        PushButtonFrame(p, opt->rect, pressed ? PushState::Pressed : thick ? PushState::Default : PushState::Normal, c);
        return;
    }
    case PE_PanelButtonTool:
    case PE_PanelButtonBevel:
        p->fillRect(opt->rect, c.face);
        if (opt->state & (State_Sunken | State_On)) {
            p->save();
            p->setPen(c.shadow);
            p->setBrush(Qt::NoBrush);
            p->drawRect(opt->rect.adjusted(0, 0, -1, -1));
            p->restore();
        } else {
            RaisedEdge(p, opt->rect, c);
        }
        return;
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
        Arrow(p, opt->rect, pe == PE_IndicatorArrowUp, (opt->state & State_Enabled) ? c.text : c.shadow);
        return;
    default: break;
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
    } else {
        switch (pe) {
        case PE_Frame:
        case PE_FrameLineEdit: SunkenEdge(p, opt->rect, c); return;
        case PE_PanelLineEdit: {
            const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
            p->fillRect(opt->rect, opt->palette.base());
            if (!frame || frame->lineWidth > 0) SunkenEdge(p, opt->rect, c);
            return;
        }
        case PE_IndicatorCheckBox: {
            const QRect r = opt->rect;
            const QPoint at(r.left() + (r.width() - CheckMarkSize) / 2, r.top() + (r.height() - CheckMarkSize) / 2);
            CheckMark3D(p, at, opt->state & State_On, opt->state & State_NoChange, opt->state & State_Enabled, c);
            return;
        }
        case PE_IndicatorRadioButton: {
            const QRect r = opt->rect;
            const QPoint at(r.left() + (r.width() - RadioMarkSize) / 2, r.top() + (r.height() - RadioMarkSize) / 2);
            RadioMark3D(p, at, opt->state & State_On, opt->state & State_Enabled, c);
            return;
        }
        default: break;
        }
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void ClassicStyle::drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const {
    if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
        ce == CE_TabBarTabShape && tab && tab->shape == QTabBar::RoundedNorth) {
        // A tab with a raised edge on three sides; the chosen one stands two pixels higher
        // and has no line below, so it runs into the page.
        const FrameColors c = ClassicColors();
        const bool chosen = opt->state & State_Selected;
        QRect r = opt->rect;
        if (!chosen) r.setTop(r.top() + 2);
        p->save();
        p->fillRect(r, c.face);
        const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
        p->fillRect(QRect(l, t + 2, 1, b - t - 1), c.highlight);
        p->fillRect(QRect(l + 1, t + 1, 1, 1), c.highlight);
        p->fillRect(QRect(l + 2, t, std::max(0, rr - l - 3), 1), c.highlight);
        p->fillRect(QRect(rr - 1, t + 1, 1, 1), c.dkShadow);
        p->fillRect(QRect(rr, t + 2, 1, b - t - 1), c.dkShadow);
        p->fillRect(QRect(rr - 1, t + 2, 1, b - t - 1), c.shadow);
        if (!chosen) p->fillRect(QRect(opt->rect.left(), opt->rect.bottom(), opt->rect.width(), 1), c.highlight);
        p->restore();
        return;
    }
    if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
        ce == CE_TabBarTabLabel && tab && (tab->state & State_HasFocus) && tab->shape == QTabBar::RoundedNorth) {
        // The chosen tab of a focused tab row: its caption in the dotted focus rectangle.
        QStyleOptionTab plain(*tab);
        plain.state &= ~State_HasFocus;
        QProxyStyle::drawControl(ce, &plain, p, w);
        const QRect text = subElementRect(SE_TabBarTabText, tab, w);
        const QSize size = tab->fontMetrics.size(Qt::TextShowMnemonic, tab->text);
        QRect around(QPoint(0, 0), size + QSize(4, 2));
        around.moveCenter(text.center());
        FocusRect(p, around.intersected(tab->rect.adjusted(2, 2, -2, -1)));
        return;
    }
    const auto *cb = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
    if (ce == CE_ComboBoxLabel && cb && !cb->editable && (cb->state & State_HasFocus) && !IsFlat(w)) {
        // A focused closed list shows its item chosen: in the highlight colour, with the
        // focus rectangle around it.
        const QRect field = subControlRect(CC_ComboBox, cb, SC_ComboBoxEditField, w).adjusted(1, 1, -1, -1);
        p->fillRect(field, cb->palette.highlight());
        QStyleOptionComboBox chosen(*cb);
        chosen.palette.setColor(QPalette::ButtonText, cb->palette.color(QPalette::HighlightedText));
        chosen.palette.setColor(QPalette::Text, cb->palette.color(QPalette::HighlightedText));
        chosen.state &= ~State_HasFocus;
        drawControl(ce, &chosen, p, w);
        FocusRect(p, field);
        return;
    }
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

int ClassicStyle::pixelMetric(PixelMetric m, const QStyleOption *opt, const QWidget *w) const {
    switch (m) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return CheckMarkSize;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return RadioMarkSize;
    case PM_DefaultFrameWidth:
    case PM_ComboBoxFrameWidth: return IsFlat(w) ? QProxyStyle::pixelMetric(m, opt, w) : 2;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical: return 1;
    case PM_ButtonDefaultIndicator: return 0;
    case PM_ScrollBarExtent: return ScrollExtent;
    case PM_ScrollBarSliderMin: return ScrollThumbMin;
    default: return QProxyStyle::pixelMetric(m, opt, w);
    }
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *ret) const {
    // A drop-down list opens below its field, not over it; dialog buttons carry no icons.
    if (hint == SH_ComboBox_Popup || hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, opt, w, ret);
}

QPalette ClassicPalette(QPalette pal) {
    const auto set = [&pal](QPalette::ColorRole role, TColor c) { pal.setColor(role, System(c)); };
    set(QPalette::Window, clBtnFace);
    set(QPalette::Button, clBtnFace);
    set(QPalette::Base, clWindow);
    set(QPalette::AlternateBase, clWindow);
    set(QPalette::WindowText, clWindowText);
    set(QPalette::Text, clWindowText);
    set(QPalette::ButtonText, clBtnText);
    set(QPalette::Light, clBtnHighlight);
    set(QPalette::Midlight, cl3DLight);
    set(QPalette::Mid, clBtnShadow);
    set(QPalette::Dark, clBtnShadow);
    set(QPalette::Shadow, cl3DDkShadow);
    set(QPalette::Highlight, clHighlight);
    set(QPalette::HighlightedText, clHighlightText);
    set(QPalette::ToolTipBase, clInfoBk);
    set(QPalette::ToolTipText, clInfoText);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, System(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::Text, System(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, System(clGrayText));
    return pal;
}

ClassicStyle *Classic() {
    // Never freed: widgets of any lifetime may use it, up to the program's end.
    static ClassicStyle *style = new ClassicStyle;
    return style;
}

void UseClassicStyle(QWidget *w) {
    if (!w) return;
    w->setStyle(Classic());
    // A style set on a widget is not its children's: a memo's or a list's scroll bars are
    // given it too.
    for (QScrollBar *bar : w->findChildren<QScrollBar *>()) bar->setStyle(Classic());
}

void UseClassicLook(QWidget *top) {
    if (!top) return;
    top->setPalette(ClassicPalette(top->palette()));
    UseClassicStyle(top);
    for (QWidget *w : top->findChildren<QWidget *>()) UseClassicStyle(w);
    // The old dialogs' buttons carry words only.
    for (QDialogButtonBox *box : top->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : box->buttons()) b->setIcon(QIcon());
}

void ShowCtl3D(QWidget *w, bool ctl3D) {
    if (!w) return;
    const QVariant old = w->property(kCtl3D);
    w->setProperty(kCtl3D, ctl3D);
    if (old.isValid() && old.toBool() == ctl3D) return;
    // A frame's width is the look's (two pixels of sunken edge, or one line): frames work
    // theirs out again.
    const auto refresh = [](QWidget *x) {
        if (auto *frame = qobject_cast<QFrame *>(x)) frame->setFrameStyle(frame->frameStyle());
        x->update();
    };
    refresh(w);
    for (QWidget *child : w->findChildren<QWidget *>()) refresh(child);
}

bool IsFlat(const QWidget *w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kCtl3D);
        if (v.isValid()) return !v.toBool();
    }
    return false;
}

} // namespace vcl::qt

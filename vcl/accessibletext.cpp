/*
 * Answers assistive technology's questions about a control's text by asking the control afresh on
 * each call, so nothing is cached here, and a control that is gone yields empty text, zero, an
 * empty rectangle or -1.
 */
#include "vcl/accessibletext.h"

#include <algorithm>

namespace vcl {

void ControlTextInterface::selection(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString ControlTextInterface::text(int startOffset, int endOffset) const {
    const TControl *c = TextControl();
    if (!c) return {};
    const QString s = c->AccessibleText();
    const qsizetype size = s.size();
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, size);
    // A negative end means the end of the text, and an end before the start is raised to it: with
    // 10 characters, (7, 3) gives nothing and (7, -1) the last three.
    const qsizetype to = endOffset < 0 ? size : std::clamp<qsizetype>(endOffset, from, size);
    return s.mid(from, to - from);
}

int ControlTextInterface::characterCount() const {
    const TControl *c = TextControl();
    return c ? static_cast<int>(c->AccessibleText().size()) : 0;
}

QRect ControlTextInterface::characterRect(int offset) const {
    const TControl *c = TextControl();
    if (!c) return {};
    const TRect r = c->AccessibleCharacterRect(offset);
    if (r.Right <= r.Left || r.Bottom <= r.Top) return {};
    return ControlToScreen(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

int ControlTextInterface::offsetAtPoint(const QPoint &point) const {
    const TControl *c = TextControl();
    if (!c) return -1;
    const QPoint at = ScreenToControl(point);
    return c->AccessibleOffsetAt(at.x(), at.y());
}

// The whole text is reported as one run without attributes.
QString ControlTextInterface::attributes(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace vcl

#pragma once
// Private helpers shared by the standard controls that wrap Qt's own widgets: colours into
// palettes, and a scope that marks changes made by our own code.

#include "vcl/graphics.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <initializer_list>

namespace vcl::qt {

inline QColor ToQColor(TColor c) { return QColor::fromRgb(ColorToRgb(c)); }

// Gives the palette roles of `w` the colour `c`.
inline void SetPaletteColor(QWidget *w, std::initializer_list<QPalette::ColorRole> roles, TColor c) {
    if (!w) return;
    QPalette pal = w->palette();
    const QColor q = ToQColor(c);
    for (QPalette::ColorRole r : roles) pal.setColor(r, q);
    w->setPalette(pal);
}

// The text colour of a control's font: plain text, text on buttons and window text.
inline void SetTextColor(QWidget *w, TColor c) {
    SetPaletteColor(w, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, c);
}

// Raises a counter for the scope's lifetime; nests.
class Busy {
public:
    explicit Busy(int &counter) : counter_(counter) { ++counter_; }
    ~Busy() { --counter_; }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    int &counter_;
};

} // namespace vcl::qt

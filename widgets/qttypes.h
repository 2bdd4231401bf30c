#pragma once
// Translation between Qt's value types and the components' own: colours, fonts, string
// lists, enumerations and the 16-bit integers of the published properties. Every Qt-facing
// face of the components (widgets, Qt Quick items) translates through here, so a QColor, a
// QFont or a QStringList means the same thing to each of them.
//
// Nothing here uses a widget: a Qt Quick module links this library on its own.

#include "vcl/classes.h"
#include "vcl/graphics.h"

#include <QColor>
#include <QFont>
#include <QMetaEnum>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace zelqt {

// Colours ------------------------------------------------------------------------------------

/// The colour a TColor shows as: an RGB colour's red, green and blue; a system colour
/// through the platform's fixed palette. Always opaque.
QColor ToQColor(vcl::TColor c);
/// The RGB colour of a valid QColor (any colour model; alpha is dropped, since the components
/// paint opaque). An invalid QColor has no colour: nullopt.
std::optional<vcl::TColor> ToTColor(const QColor &c);

// Fonts --------------------------------------------------------------------------------------

/// Family, size and style of a component font. The size is a point size at 96 pixels per
/// inch, fractional where the pixel height needs it (a 13-pixel font is 9.75 points), so
/// the conversion back gives the same pixel height. The font's colour is not part of a QFont.
QFont ToQFont(const vcl::TFont &f);
/// Gives `target` the family, size and style of `f` in one change (one OnChange), keeping its
/// colour. A pixel-sized QFont keeps its pixel size; a font with neither size keeps the
/// target's height. An empty family keeps the target's name.
void AssignFont(vcl::TFont &target, const QFont &f);
/// Whether `target` already describes `f` (so assigning it would change nothing).
bool SameFont(const vcl::TFont &target, const QFont &f);

// String lists -------------------------------------------------------------------------------

/// The lines of `lines`, in order.
QStringList ToQStringList(const vcl::TStrings &lines);
/// A new list holding `lines`, for the setters that copy a TStrings (credit lines).
std::unique_ptr<vcl::TStringList> ToTStringList(const QStringList &lines);

// Integers -----------------------------------------------------------------------------------

/// `v` rounded to the nearest integer and cut to lo..hi; not a number gives `lo`. Qt's lengths
/// and font sizes are doubles that may be anything (1e10, infinity), and rounding one outside
/// int's range is undefined, so every double that becomes an int comes through here.
int RoundClamped(double v, int lo, int hi);

/// A value for a signed 16-bit property, or nullopt when it does not fit (it is refused, not
/// cut).
std::optional<std::int16_t> ToSmallInt(qint64 value);
/// A value for an unsigned 16-bit property (the timer's interval), or nullopt when it does not
/// fit.
std::optional<std::uint16_t> ToWord(qint64 value);

// Enumerations -------------------------------------------------------------------------------
// The components' enumerations are registered with Qt's meta-object system (Q_ENUM_NS), so
// they are Qt enums already: property editors, QML and .ui files see their names. These check
// and name values through that registration.

/// `value` as an enumerator of E, or nullopt when E has no enumerator of that value.
template <typename E> std::optional<E> ToEnum(qint64 value) {
    const QMetaEnum me = QMetaEnum::fromType<E>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ||
        !me.valueToKey(static_cast<int>(value)))
        return std::nullopt;
    return static_cast<E>(value);
}

/// The enumerator named `name` ("gsDiag1Middle", or qualified "zelcredit::gsDiag1Middle").
template <typename E> std::optional<E> EnumFromName(const QString &name) {
    bool ok = false;
    const int v = QMetaEnum::fromType<E>().keyToValue(name.toUtf8().constData(), &ok);
    if (!ok) return std::nullopt;
    return static_cast<E>(v);
}

/// The name of an enumerator ("gsDiag1Middle"); empty for a value E does not have.
template <typename E> QString EnumName(E value) {
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
}

} // namespace zelqt

#pragma once
// How the items take a value from QML: through the component's own setter, signalling a
// change only when the setter took the value; a value that does not fit the property's type
// at all (a 16-bit integer, an enumeration, a colour) is refused with a QML warning that
// names the property.

#include "widgets/qttypes.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlInfo>

#include <cstdint>
#include <optional>

namespace zelquick {

// Runs `write` and emits `changed` when the value `read` gives has moved.
template <class Item, class Read, class Write>
void Apply(Item *item, Read read, Write write, void (Item::*changed)()) {
    const auto before = read();
    write();
    if (read() != before) emit(item->*changed)();
}

inline std::optional<std::int16_t> SmallInt(const QObject *item, const char *name, int v) {
    const auto small = zelqt::ToSmallInt(v);
    if (!small) qmlWarning(item) << name << " " << v << " does not fit a 16-bit integer";
    return small;
}

template <typename E> std::optional<E> Enumerator(const QObject *item, const char *name, int v) {
    const auto e = zelqt::ToEnum<E>(v);
    if (!e) qmlWarning(item) << name << " " << v << " is not one of its values";
    return e;
}

inline std::optional<vcl::TColor> Colour(const QObject *item, const char *name, const QColor &c) {
    const auto t = zelqt::ToTColor(c);
    if (!t) qmlWarning(item) << name << " needs a valid colour";
    return t;
}

// A component font as QML reads it. Its size is given but not marked as chosen, so a scene
// that writes either font.pixelSize or font.pointSize replaces it (Qt Quick refuses, or warns
// about, a font that has both sizes chosen).
inline QFont QmlFont(const vcl::TFont &f) {
    QFont q = zelqt::ToQFont(f);
    q.setResolveMask(q.resolveMask() & ~QFont::SizeResolved);
    return q;
}

} // namespace zelquick

#pragma once
// The published settings of the components as their Qt widgets offer them: one list per
// component, from which each widget's properties, getters, setters, change signals and the
// aliases for the earlier names are made, so a setting is named and converted in one place.
//
// Each entry: SETTING(Qt type, qtName, QtName, Kind, component accessor, earlier name)
//  - qtName is the property (camelCase, the name the QML items use too), QtName the part
//    after "set" in its setter and before "Changed" is qtName;
//  - Kind converts between the Qt type and the component's (below);
//  - the component's getter is `accessor()` and its setter `Setaccessor()`;
//  - the earlier name is the one .ui files written by earlier versions of the widgets use: it
//    stays a property (hidden from Designer, not stored) with a setter of its own, so uic and
//    QUiLoader read those files as before. SAME_SETTER entries are those whose earlier name
//    differs only in the first letter's case, whose setter is the same function.

#include "vcl/classes.h"
#include "vcl/graphics.h"
#include "widgets/qttypes.h"

#include <QColor>
#include <QDebug>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

// clang-format off
#define ZEL_CREDITS_SETTINGS(SETTING, SAME_SETTER)                                                    \
    SETTING(bool, active, Active, zelqt::kind::Bool, ZelActive, ZelActive)                            \
    SETTING(int, interval, Interval, zelqt::kind::Word, ZelInterval, ZelInterval)                     \
    SAME_SETTER(QString, about, About, zelqt::kind::Text, About, About)                               \
    SETTING(int, number, Number, zelqt::kind::SmallInt, ZelNumber, ZelNumber)                         \
    SETTING(QStringList, credits, Credits, zelqt::kind::Lines, ZelCredits, ZelCredits)                \
    SETTING(bool, creditsOn, CreditsOn, zelqt::kind::Bool, ZelCreditsOn, ZelCreditsOn)                \
    SETTING(zelcredit::TZelShape, shape, Shape, zelqt::kind::Enum<zelcredit::TZelShape>, ZelShape, ZelShape) \
    SETTING(QColor, fromColor, FromColor, zelqt::kind::Color, ZelFromColor, ZelFromColor)             \
    SETTING(QColor, toColor, ToColor, zelqt::kind::Color, ZelToColor, ZelToColor)                     \
    SETTING(int, shiftStay, ShiftStay, zelqt::kind::SmallInt, ZelShiftStay, ZelShiftStay)             \
    SETTING(int, maxGradBands, MaxGradBands, zelqt::kind::SmallInt, ZelMaxGradBands, ZelMaxGradBands) \
    SETTING(zelcredit::TZelCreditStyle, creditStyle, CreditStyle, zelqt::kind::Enum<zelcredit::TZelCreditStyle>, ZelCreditStyle, ZelCreditStyle) \
    SETTING(int, fromSize, FromSize, zelqt::kind::SmallInt, ZelFromSize, ZelFromSize)                 \
    SETTING(int, toSize, ToSize, zelqt::kind::SmallInt, ZelToSize, ZelToSize)                         \
    SETTING(zelcredit::TZelGradStyle, gradStyle, GradStyle, zelqt::kind::Enum<zelcredit::TZelGradStyle>, ZelGradStyle, ZelGradStyle)

#define ZEL_VERTLABEL_SETTINGS(SETTING, SAME_SETTER)                                                  \
    SAME_SETTER(QString, caption, Caption, zelqt::kind::Text, Caption, Caption)                       \
    SAME_SETTER(QColor, color, Color, zelqt::kind::Color, Color, Color)                               \
    SAME_SETTER(bool, transparent, Transparent, zelqt::kind::Bool, Transparent, Transparent)          \
    SETTING(bool, autoSize, AutoSize, zelqt::kind::Bool, AutoSize, Autosize)                          \
    SAME_SETTER(bool, wordWrap, WordWrap, zelqt::kind::Bool, WordWrap, WordWrap)                      \
    SAME_SETTER(QString, about, About, zelqt::kind::Text, About, About)                               \
    SETTING(Zelverlbl::TZelDirection, direction, Direction, zelqt::kind::Enum<Zelverlbl::TZelDirection>, ZelDirection, ZelDirection) \
    SETTING(int, squeeze, Squeeze, zelqt::kind::SmallInt, ZelSqueeze, ZelSqueeze)                     \
    SETTING(bool, shadow, Shadow, zelqt::kind::Bool, ZelShadow, ZelShadow)                            \
    SETTING(int, shadowOffset, ShadowOffset, zelqt::kind::SmallInt, ZelShadowOffset, ZelShadowOffset) \
    SETTING(QColor, shadowColor, ShadowColor, zelqt::kind::Color, ZelShadowColor, ZelShadowColor)     \
    SETTING(Zelverlbl::TZel3DEffect, effect3D, Effect3D, zelqt::kind::Enum<Zelverlbl::TZel3DEffect>, Zel3DEffect, Zel3DEffect) \
    SETTING(Zelverlbl::TZelShadowDirection, shadowDirection, ShadowDirection, zelqt::kind::Enum<Zelverlbl::TZelShadowDirection>, ZelShadowDirection, ZelShadowDirection)
// clang-format on

// What each entry becomes in the widget's class and source.
#define ZEL_NOTHING(...)
#define ZEL_PROPERTY(T, name, Name, Kind, Acc, Old)                                                 \
    Q_PROPERTY(T name READ name WRITE set##Name NOTIFY name##Changed)                               \
    Q_PROPERTY(T Old READ name WRITE set##Name NOTIFY name##Changed DESIGNABLE false STORED false)
#define ZEL_GETTER(T, name, Name, Kind, Acc, Old) T name() const;
#define ZEL_SETTER(T, name, Name, Kind, Acc, Old) void set##Name(T value);
#define ZEL_EARLIER_SETTER(T, name, Name, Kind, Acc, Old)                                           \
    void set##Old(T value) { set##Name(value); }
#define ZEL_SIGNAL(T, name, Name, Kind, Acc, Old) void name##Changed(T value);
#define ZEL_DEFINE(Widget, Comp, T, name, Name, Kind, Acc, Old)                                     \
    T Widget::name() const {                                                                        \
        const Comp *c = component();                                                                \
        return c ? T(Kind::ToQt(c->Acc())) : T();                                                   \
    }                                                                                               \
    void Widget::set##Name(T value) {                                                               \
        if (!Assign<Kind>(component(), &Comp::Acc, &Comp::Set##Acc, value, #name)) return;         \
        SettingChanged();                                                                           \
        emit name##Changed(name());                                                                 \
    }

namespace zelqt::kind {

// How a setting's value goes between Qt's type and the component's: ToQt reads, FromQt gives
// the component's value or nullopt for a value the type cannot hold (refused with a warning),
// Arg is what the component's setter takes.
struct Bool {
    static bool ToQt(bool v) { return v; }
    static std::optional<bool> FromQt(bool v) { return v; }
    static bool Arg(bool v) { return v; }
};
struct Text {
    static QString ToQt(const QString &v) { return v; }
    static std::optional<QString> FromQt(const QString &v) { return v; }
    static const QString &Arg(const QString &v) { return v; }
};
// A 16-bit unsigned value (the shared timer's interval).
struct Word {
    static int ToQt(int v) { return v; }
    static std::optional<vcl::Word> FromQt(int v) { return ToWord(v); }
    static int Arg(vcl::Word v) { return v; }
};
// A 16-bit signed value.
struct SmallInt {
    static int ToQt(int v) { return v; }
    static std::optional<std::int16_t> FromQt(int v) { return ToSmallInt(v); }
    static std::int16_t Arg(std::int16_t v) { return v; }
};
struct Color {
    static QColor ToQt(vcl::TColor c) { return ToQColor(c); }
    static std::optional<vcl::TColor> FromQt(const QColor &c) { return ToTColor(c); }
    static vcl::TColor Arg(vcl::TColor c) { return c; }
};
// Credit lines: the component copies the lines it is given.
struct Lines {
    static QStringList ToQt(const vcl::TStrings *lines) { return lines ? ToQStringList(*lines) : QStringList(); }
    static std::optional<std::shared_ptr<vcl::TStringList>> FromQt(const QStringList &lines) {
        return std::shared_ptr<vcl::TStringList>(ToTStringList(lines));
    }
    static vcl::TStringList *Arg(const std::shared_ptr<vcl::TStringList> &lines) { return lines.get(); }
};
template <class E> struct Enum {
    static E ToQt(E v) { return v; }
    static std::optional<E> FromQt(E v) { return ToEnum<E>(static_cast<qint64>(v)); }
    static E Arg(E v) { return v; }
};

} // namespace zelqt::kind

namespace zelqt {

// Writes `value` through the component's setter, so the setter's own rules decide, and tells
// whether the setting changed. A value its Qt type holds but the component's type cannot (a
// number beyond 16 bits, no enumerator, an invalid colour) leaves the old value, with a
// warning naming the setting and the value, as Qt's own properties warn.
template <class Kind, class C, class Get, class Set, class V>
bool Assign(C *component, Get get, Set set, const V &value, const char *name) {
    if (!component) return false;
    const auto converted = Kind::FromQt(value);
    if (!converted) {
        qWarning().nospace() << component->metaObject()->className() << " widget: " << name << " " << value
                             << " refused, the old value stays";
        return false;
    }
    const auto before = Kind::ToQt((component->*get)());
    (component->*set)(Kind::Arg(*converted));
    return !(Kind::ToQt((component->*get)()) == before);
}

} // namespace zelqt

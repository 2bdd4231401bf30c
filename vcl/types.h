/*
 * Gives each enumeration a fixed storage width and registers it with Qt's meta-object system, so
 * QMetaEnum can turn its names into values and back. The enumerators are unscoped and all land in
 * namespace vcl, so a name may occur only once across the enumerations, even where two share a
 * prefix, as bsClear and bsNone do.
 */
#pragma once
// The platform's enumerated types that form descriptions store by name. They share one
// meta-object namespace, so they all stand here.

#include <QObject>

#include <cstdint>

namespace vcl {
Q_NAMESPACE

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// Each style is its own bit, so a set is a sum: bold and underline give 1 + 4 = 5.
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
Q_ENUM_NS(TPenStyle)

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
Q_ENUM_NS(TBrushStyle)

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
Q_ENUM_NS(TDragMode)

enum TCursor : std::int16_t {
    // Zero is the default; the named shapes run down from -1, so the storage type must be signed.
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSize = -5,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21
};
Q_ENUM_NS(TCursor)

enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised };
Q_ENUM_NS(TBevelCut)

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
Q_ENUM_NS(TCheckBoxState)

enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
Q_ENUM_NS(TComboBoxStyle)

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

} // namespace vcl

// Without these operators, fsBold | fsItalic would be a plain int.
Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TFontStyles)

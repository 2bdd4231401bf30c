#pragma once
// Numbers, random numbers, errors and string helpers of the component platform.
//
// The animation's pixel edges and colour levels depend on three float formats of the old
// desktop platform, reproduced here exactly:
//  - Extended: a 64-bit significand, rounding to nearest even (vcl/system/extended.h: x86's
//    long double, or a software float of that format elsewhere);
//  - Real: values kept with a 40-bit significand, rounded half away from zero when stored,
//    every operation carried out in Extended;
//  - Single: IEEE float.

// Every header of the components and their platform is written in C++20 (defaulted
// comparisons, std::span, concepts): a program that includes them is compiled as C++20 too.
// The installed CMake targets ask for it themselves; this says so to any other build.
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "The Zel components need C++20: compile with -std=c++20 (CMake: cxx_std_20)"
#endif

#include "vcl/export.h"
#include "vcl/system/extended.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>

namespace vcl {

using Single = float;

using SmallInt = std::int16_t;
using Word = std::uint16_t;
using LongInt = std::int32_t;

// A float value that keeps 40 significant bits. Operations widen both operands to Extended,
// compute there, and the result is rounded back when stored into a Real.
class Real {
public:
    constexpr Real() = default;
    Real(Extended v) : v_(RoundTo40(v)) {} // NOLINT: implicit, as the old type converts freely
    operator Extended() const { return v_; }  // NOLINT
    explicit operator double() const { return static_cast<double>(v_); }
    explicit operator float() const { return static_cast<float>(v_); }

    Real &operator+=(Extended d) { return *this = Real(v_ + d); }
    Real &operator-=(Extended d) { return *this = Real(v_ - d); }

    // Rounds to 40 significant bits: add half a unit in the last place, cut; halfway cases go
    // away from zero. Values below the format's smallest normal (2^-128) become 0; values
    // beyond its largest become infinite.
    static Extended RoundTo40(Extended v);

private:
    Extended v_ = 0;
};

// Round to the nearest integer, ties to even.
std::int64_t Round(Extended v);
// Towards zero.
std::int64_t Trunc(Extended v);

// The low 16 bits as a signed value (the old platform's storing of a result into a 16-bit
// integer). Explicit, so no signed overflow is ever left to the compiler.
constexpr std::int16_t Low16(std::int64_t v) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v) & 0xFFFFu));
}

// t * 1.3 truncated, with 1.3 as the nearest Extended value (just below 1.3).
std::int64_t Trunc13(std::int64_t t);

// The process-wide generator: RandSeed = RandSeed * 134775813 + 1 (mod 2^32), and
// Random(n) = (RandSeed * n) >> 32, a value in 0..n-1 (0 for n = 0).
extern VCL_DATA std::uint32_t RandSeed;
std::uint16_t Random(std::uint16_t n);
void Randomize(); // seeds from the time of day

// Errors ------------------------------------------------------------------------------

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString &Message() const noexcept { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

#define VCL_EXCEPTION(Name, Base, Text)                                                            \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        Name() : Base(QStringLiteral(Text)) {}                                                     \
        explicit Name(QString m) : Base(std::move(m)) {}                                           \
    };

VCL_EXCEPTION(ERangeError, Exception, "Range check error")
VCL_EXCEPTION(EListError, Exception, "List index out of bounds")
VCL_EXCEPTION(EOutOfResources, Exception, "Not enough timers available")
VCL_EXCEPTION(EOutOfMemory, Exception, "Out of memory")
VCL_EXCEPTION(EReadError, Exception, "Error reading form description")
VCL_EXCEPTION(EConvertError, Exception, "Cannot assign")
VCL_EXCEPTION(EInvalidOperation, Exception, "Invalid operation")
VCL_EXCEPTION(EComponentError, Exception, "Component error")
#undef VCL_EXCEPTION

// A 32-bit value narrowed to 16 bits with a range check: outside -32768..32767 it raises
// ERangeError ("Range check error").
std::int16_t NarrowToSmallInt(std::int32_t v);

// Strings ------------------------------------------------------------------------------

// Text is handled in user-perceived characters (grapheme clusters): an accent with its
// letter, or an emoji sequence, is one character and is never split.
QStringList Graphemes(const QString &s);
int GraphemeCount(const QString &s);
QString ReverseGraphemes(const QString &s);

// Strings of the old platform hold at most 255 characters; longer ones are cut to the
// first 255 characters when they enter a component. They are also cut after at most 2048
// code points, at the end of the last character that fits (inside the first character only
// when that one alone is longer): a single character may hold any number of combining marks,
// and laying out one that holds thousands takes the text engine a time that grows with the
// square of their number (a base with 2048 marks about 10 ms, with 60 000 over half a second).
// No real text comes near it: 255 characters of the longest emoji sequences are about 1800.
constexpr int MaxShortString = 255;
constexpr int MaxShortStringCodePoints = 2048;
QString CutToShortString(const QString &s);

} // namespace vcl

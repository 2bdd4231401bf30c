// The class registry and the form-description reader and writer.
//
// Reading runs in two steps. The text is first parsed into a small tree, so a syntax error
// is found before anything is created or set. The tree is then applied to the root: nested
// objects are created through the registry as they stand, values are written in the order
// they stand, and component references and event bindings are collected and resolved once
// every value of the whole form is in. Any error destroys what the reader created (the root
// keeps the values already written to it) and raises EReadError "Line N: what went wrong".
//
// The input is untrusted: nesting is limited (the parser recurses once per object level and
// stops at kMaxDepth), strings are limited to kMaxStringLength characters, a description
// makes at most kMaxComponents components, and every step is linear in the length of the text.

#include "vcl/classes.h"
#include "vcl/graphics.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <variant>

namespace vcl {

namespace {

// The parser counts the root as level 1, so an object on level 33 is refused. Reader::Apply and
// the destruction of the tree go down one call per level as well, so this limit also bounds their
// recursion.
constexpr int kMaxDepth = 32;                // object levels, the root being the first
// Checked against the running result after each piece, in the lexer and again where pieces are
// joined with '+', so splitting a value does not raise the limit. It counts QChar units: a
// character above U+FFFF takes two.
constexpr qsizetype kMaxStringLength = 65536; // characters in one string value
// WriteProperties starts at depth 0 on the component and enters a sub-object only while its depth
// is below this, so a written path names at most eight sub-objects before the property itself.
constexpr int kMaxSubObjectDepth = 8;        // Font.X.Y... when writing
constexpr int kMaxComponents = 10000;        // objects in one description
constexpr qsizetype kMaxMessageLength = 400; // an error quotes at most this much of the text

// className() includes the namespace, which form descriptions leave out: "vcl::TLabel" gives
// "TLabel". The writer puts this name in the header line and the reader compares the root's header
// against it.
QString ShortName(const QMetaObject *mo) {
    return QString::fromLatin1(mo->className()).section(QStringLiteral("::"), -1);
}
QString ShortName(const QObject *o) { return ShortName(o->metaObject()); }

// Raises the one error type the reader and parser use; as it never returns, the code after a call
// can rely on the tested condition. The message goes in by the last arg() call, so a "%1" inside
// quoted form text is not taken for a placeholder.
[[noreturn]] void Fail(int line, const QString &what) {
    const QString shown = what.size() > kMaxMessageLength ? what.left(kMaxMessageLength) + QStringLiteral("...") : what;
    throw EReadError(QStringLiteral("Line %1: %2").arg(line).arg(shown));
}

// Registry ------------------------------------------------------------------------------

struct RegisteredClass {
    // The spelling given at registration. Lookups use the hash key, which is the lower-case form.
    QString name;
    TComponentFactory factory;
};

// A static inside a function is built on the first call, so a class can be registered from another
// static object's constructor, whatever order the program's statics are initialized in.
QHash<QString, RegisteredClass> &Registry() {
    static QHash<QString, RegisteredClass> r;
    return r;
}

// Tokens --------------------------------------------------------------------------------

enum class Tok { End, Ident, Int, Float, String, Symbol };

// Which fields count depends on kind. For Int, text is empty for a decimal number and "$" for a
// hexadecimal one; ParseValue turns that into Value::hex.
struct Token {
    Tok kind = Tok::End;
    int line = 1;
    QString text;       // identifier, string contents, or the symbol
    quint64 magnitude = 0; // Int: the value without sign (hex: the bit pattern)
    double real = 0;    // Float
};

// Identifiers are plain ASCII. A letter outside a-z and A-Z is refused by ScanToken unless it
// stands inside a quoted string.
bool IsIdentStart(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           c == QLatin1Char('_');
}
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsIdentChar(QChar c) { return IsIdentStart(c) || IsDigit(c); }
// Gives -1 for anything but a hexadecimal digit, also for the null character At returns past the
// end; that is what ends the digit loops in Hex and String.
int HexValue(QChar c) {
    if (IsDigit(c)) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// Cuts the text into tokens on demand, with one token of look-ahead. It keeps a reference to the
// text, not a copy, so the string must outlive the lexer and the Parser that holds it.
class Lexer {
public:
    explicit Lexer(const QString &text) : s_(text) {}

    // The result refers to the single look-ahead slot: it stays valid until the token is taken,
    // and the next scan overwrites it. Copy what is needed from it before calling anything that
    // takes tokens.
    const Token &Peek() {
        if (!peeked_) {
            next_ = Scan();
            peeked_ = true;
        }
        return next_;
    }
    // Peek fills the slot if it is empty; the token is then moved out and the slot marked empty,
    // so the next Peek scans on from there.
    Token Take() {
        Peek();
        peeked_ = false;
        return std::move(next_);
    }
    // Scans the next token; the end of the text counts as standing on the last line that
    // holds anything, where a cut-off description shows its last token.
    Token Scan() {
        Token t = ScanToken();
        if (t.kind == Tok::End) t.line = lastLine_;
        lastLine_ = t.line;
        return t;
    }
    int Line() const { return line_; }

private:
    // Past the end this gives the null character, which matches none of the characters tested for,
    // so look-ahead of one or two places needs no bounds check of its own.
    QChar At(qsizetype i) const { return i < s_.size() ? s_[i] : QChar(); }

    void NextLine() {
        // The count stops at the largest int instead of overflowing, which would be undefined
        // behaviour for a signed number.
        if (line_ < std::numeric_limits<int>::max()) ++line_;
    }

    // Counts lines for all three line-ending styles: a CR directly before an LF is passed over and
    // the LF counts, so CR LF is one line, while a lone CR counts by itself. A byte order mark
    // (U+FEFF) is skipped like a blank.
    void SkipSpace() {
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            if (c == QLatin1Char('\n')) {
                NextLine();
            } else if (c == QLatin1Char('\r')) {
                if (At(pos_ + 1) != QLatin1Char('\n')) NextLine();
            } else if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QChar(0xFEFF)) {
                return;
            }
            ++pos_;
        }
    }

    Token ScanToken() {
        SkipSpace();
        Token t;
        t.line = line_;
        if (pos_ >= s_.size()) return t;
        const QChar c = s_[pos_];
        // A dot does not belong to an identifier: "Font.Height" comes out as three tokens, which
        // ParseDotted joins again.
        if (IsIdentStart(c)) {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && IsIdentChar(s_[pos_])) ++pos_;
            t.kind = Tok::Ident;
            t.text = s_.mid(start, pos_ - start);
            return t;
        }
        if (IsDigit(c)) return Number(t);
        if (c == QLatin1Char('$')) return Hex(t);
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) return String(t);
        // Signs are symbols of their own, so a number token never carries one; ParseValue joins
        // sign and number.
        static const QString symbols = QStringLiteral("=:.,[]()+-<>{}");
        if (symbols.contains(c)) {
            ++pos_;
            t.kind = Tok::Symbol;
            t.text = c;
            return t;
        }
        // Control characters are reported by their code, since they would not show in the message.
        if (c.unicode() < 32 || c.unicode() == 127)
            Fail(line_, QStringLiteral("unexpected character #%1").arg(c.unicode()));
        Fail(line_, QStringLiteral("unexpected character '%1'").arg(c));
    }

    // Reads a decimal integer or a real. It is a real once it has a fraction or an exponent; the
    // digits before that are added up in any case, and a sum too large matters only if the number
    // turns out to be an integer.
    Token Number(Token &t) {
        const qsizetype start = pos_;
        quint64 v = 0;
        bool overflow = false;
        while (pos_ < s_.size() && IsDigit(s_[pos_])) {
            const unsigned d = s_[pos_].unicode() - '0';
            // Tests before multiplying, so v never wraps. The largest value is
            // 18446744073709551615: with v = 1844674407370955161 a next digit 5 still fits, as
            // (max - 5) / 10 is that same number, while a 6 gives a limit one lower and sets
            // overflow.
            if (v > (std::numeric_limits<quint64>::max() - d) / 10) overflow = true;
            else v = v * 10 + d;
            ++pos_;
        }
        bool isFloat = false;
        // A dot counts as a decimal point only with a digit after it; otherwise it is left in the
        // text for the next token.
        if (At(pos_) == QLatin1Char('.') && IsDigit(At(pos_ + 1))) {
            isFloat = true;
            ++pos_;
            while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
        }
        if ((At(pos_) == QLatin1Char('e') || At(pos_) == QLatin1Char('E'))) {
            // Looks past the 'e' and an optional sign before committing. Without a digit there,
            // pos_ stays on the 'e' and the test below reports the number as malformed: "2e+"
            // fails, "2e+3" is 2000.
            qsizetype p = pos_ + 1;
            if (At(p) == QLatin1Char('+') || At(p) == QLatin1Char('-')) ++p;
            if (IsDigit(At(p))) {
                isFloat = true;
                pos_ = p;
                while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
            }
        }
        // A letter or underscore directly after the digits, as in "12abc", would otherwise come
        // out as a number followed by an identifier.
        if (pos_ < s_.size() && IsIdentStart(s_[pos_])) Fail(line_, QStringLiteral("malformed number"));
        if (isFloat) {
            bool ok = false;
            t.real = s_.mid(start, pos_ - start).toDouble(&ok);
            if (!ok || !std::isfinite(t.real)) Fail(line_, QStringLiteral("number out of range"));
            t.kind = Tok::Float;
            return t;
        }
        // Reached only without fraction or exponent, so a real with more than twenty digits before
        // its point is still accepted above.
        if (overflow) Fail(line_, QStringLiteral("integer out of range"));
        t.kind = Tok::Int;
        t.magnitude = v;
        return t;
    }

    // Reads the digits after '$' as a 64-bit pattern. The sign question is left to ParseValue and
    // ToVariant, which know where the value is going.
    Token Hex(Token &t) {
        ++pos_; // '$'
        quint64 v = 0;
        int digits = 0;
        int h;
        while ((h = HexValue(At(pos_))) >= 0) {
            // Sixteen digits fill the 64 bits exactly; one more would shift the first out. Leading
            // zeros count as digits too.
            if (++digits > 16) Fail(line_, QStringLiteral("integer out of range"));
            v = (v << 4) | static_cast<unsigned>(h);
            ++pos_;
        }
        if (digits == 0 || IsIdentChar(At(pos_))) Fail(line_, QStringLiteral("malformed hexadecimal number"));
        t.kind = Tok::Int;
        t.magnitude = v;
        // Marks the number as hexadecimal for ParseValue.
        t.text = QStringLiteral("$");
        return t;
    }

    // Quoted pieces and #nn codes standing next to each other make one string.
    Token String(Token &t) {
        // Builds the string from alternating pieces: 'one'#13#10'two' gives one, CR, LF, two. Each
        // turn of the loop handles one quoted piece or one character code.
        QString out;
        for (;;) {
            const QChar c = At(pos_);
            if (c == QLatin1Char('\'')) {
                ++pos_;
                for (;;) {
                    // A quoted piece has to close on its own line. Line breaks in a value are
                    // written as character codes, so a forgotten quote is reported where it
                    // happened and does not swallow the lines after it.
                    if (pos_ >= s_.size() || s_[pos_] == QLatin1Char('\n') || s_[pos_] == QLatin1Char('\r'))
                        Fail(line_, QStringLiteral("unterminated string"));
                    const QChar d = s_[pos_++];
                    if (d == QLatin1Char('\'')) {
                        // Two quotes in a row stand for one quote in the string and the piece goes
                        // on: 'it''s' gives it's. A single one closes the piece.
                        if (At(pos_) != QLatin1Char('\'')) break;
                        ++pos_;
                    }
                    out += d;
                    if (out.size() > kMaxStringLength) Fail(line_, QStringLiteral("string too long"));
                }
            } else if (c == QLatin1Char('#')) {
                ++pos_;
                quint32 code = 0;
                int digits = 0;
                if (At(pos_) == QLatin1Char('$')) {
                    ++pos_;
                    int h;
                    // Stops adding digits once the code is beyond the last Unicode character, so
                    // it cannot overflow 32 bits however many digits follow; the test after the
                    // loops then refuses it.
                    while ((h = HexValue(At(pos_))) >= 0 && code <= 0x10FFFF) {
                        code = code * 16 + static_cast<quint32>(h);
                        ++digits;
                        ++pos_;
                    }
                } else {
                    while (IsDigit(At(pos_)) && code <= 0x10FFFF) {
                        code = code * 10 + (At(pos_).unicode() - '0');
                        ++digits;
                        ++pos_;
                    }
                }
                if (digits == 0 || code > 0x10FFFF) Fail(line_, QStringLiteral("bad character code"));
                // A code above U+FFFF does not fit one QChar and is added as a surrogate pair.
                // QuoteString never writes such codes; it leaves these characters inside the
                // quotes.
                if (code > 0xFFFF) {
                    const char32_t u = code;
                    out += QString::fromUcs4(&u, 1);
                } else {
                    out += QChar(static_cast<char16_t>(code)); // a lone surrogate stays as it was written
                }
                if (out.size() > kMaxStringLength) Fail(line_, QStringLiteral("string too long"));
            } else {
                // Anything else ends the string, a blank included: 'a' 'b' is two tokens. In a
                // list that makes two items; elsewhere '+' is needed to join them.
                break;
            }
        }
        t.kind = Tok::String;
        t.text = std::move(out);
        return t;
    }

    const QString &s_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int lastLine_ = 1;
    Token next_;
    bool peeked_ = false;
};

// The parsed tree -------------------------------------------------------------------------

struct Value {
    // One tagged record for all value forms; only the fields named for its kind hold something.
    // What the property wants is not known yet at parse time, so ToVariant checks the kind against
    // its type later.
    enum Kind { Int, Float, String, Ident, Set, List } kind = Int;
    int line = 0;
    qint64 i = 0;       // Int
    bool wide = false;  // Int: only representable as unsigned 64 bits
    bool hex = false;   // Int: written as $hex
    double f = 0;       // Float
    QString s;          // String, Ident
    QStringList items;  // Set, List
};

struct Node;
struct Assignment {
    // Resolved part by part by Reader::Assign, each part but the last naming a sub-object.
    QString path; // "Font.Height"
    Value value;
    int line = 0;
};
// Properties and nested objects share one sequence, because Reader::Apply must carry them out in
// the order of the text. name is empty when the header gives the class alone.
struct Node {
    QString name, className;
    int line = 0;
    std::vector<std::variant<Assignment, std::unique_ptr<Node>>> items; // in the order they stand
};

// The lexer reserves no words. Keywords are identifiers that the parser recognizes by place, in
// any case: "END" closes an object as "end" does.
bool IsKeyword(const Token &t, const char *kw) {
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
}
bool IsSymbol(const Token &t, char c) { return t.kind == Tok::Symbol && t.text == QLatin1Char(c); }
bool IsObjectKeyword(const Token &t) {
    return IsKeyword(t, "object") || IsKeyword(t, "inherited") || IsKeyword(t, "inline");
}

QString Describe(const Token &t) {
    switch (t.kind) {
    case Tok::End: return QStringLiteral("end of text");
    case Tok::Ident: return QStringLiteral("'%1'").arg(t.text);
    case Tok::Int: return QStringLiteral("a number");
    case Tok::Float: return QStringLiteral("a number");
    case Tok::String: return QStringLiteral("a string");
    case Tok::Symbol: return QStringLiteral("'%1'").arg(t.text);
    }
    return {};
}

// A recursive-descent parser. Each method starts on the first token of its construct and leaves
// the lexer just behind the last, looking at most one token ahead; an error leaves by Fail, so no
// half-built tree reaches a caller.
class Parser {
public:
    explicit Parser(const QString &text) : lex_(text) {}

    // The whole text must be one object: anything after its 'end' is an error.
    std::unique_ptr<Node> ParseDocument() {
        if (!IsObjectKeyword(lex_.Peek())) Fail(lex_.Peek().line, QStringLiteral("'object' expected"));
        auto root = ParseObject(1);
        const Token &t = lex_.Peek();
        if (t.kind != Tok::End) Fail(t.line, QStringLiteral("unexpected %1 after the final 'end'").arg(Describe(t)));
        return root;
    }

    // A value on its own (a streaming default's text).
    Value ParseValueOnly() {
        Value v = ParseValue(QStringLiteral("value"));
        if (lex_.Peek().kind != Tok::End)
            Fail(lex_.Peek().line, QStringLiteral("one value expected, found %1 after it").arg(Describe(lex_.Peek())));
        return v;
    }

private:
    QString ExpectIdent(const char *what) {
        Token t = lex_.Take();
        if (t.kind != Tok::Ident) Fail(t.line, QStringLiteral("%1 expected, found %2").arg(QLatin1String(what), Describe(t)));
        return t.text;
    }

    // Reads one object, header to 'end', and calls itself for each object inside. The tree is held
    // by unique_ptr throughout, so a Fail deep inside frees all that was built on the way out.
    std::unique_ptr<Node> ParseObject(int depth) {
        auto node = std::make_unique<Node>();
        const Token kw = lex_.Take(); // object / inherited / inline
        node->line = kw.line;
        // Tested before anything of the object's body is read, so the recursion goes no further
        // than one level past the limit.
        if (depth > kMaxDepth) Fail(kw.line, QStringLiteral("nesting too deep (more than %1 levels)").arg(kMaxDepth));
        const QString first = ExpectIdent("object name");
        // Two header forms: "object Name: TClass", and "object TClass" for an object without a
        // name. Only the token after the first identifier tells which one it is.
        if (IsSymbol(lex_.Peek(), ':')) {
            lex_.Take();
            node->name = first;
            node->className = ExpectIdent("class name");
        } else {
            node->className = first;
        }
        for (;;) {
            const Token &t = lex_.Peek();
            if (t.kind == Tok::End) Fail(t.line, QStringLiteral("unexpected end of text, 'end' expected"));
            if (IsKeyword(t, "end")) {
                lex_.Take();
                return node;
            }
            if (IsObjectKeyword(t)) {
                node->items.emplace_back(ParseObject(depth + 1));
                continue;
            }
            if (t.kind != Tok::Ident)
                Fail(t.line, QStringLiteral("property name or 'end' expected, found %1").arg(Describe(t)));
            Assignment a;
            // Must be copied before ParseDotted: t refers to the lexer's look-ahead slot, which
            // the next tokens overwrite.
            a.line = t.line;
            a.path = ParseDotted();
            const Token eq = lex_.Take();
            if (!IsSymbol(eq, '=')) Fail(eq.line, QStringLiteral("'=' expected after %1").arg(a.path));
            a.value = ParseValue(a.path);
            node->items.emplace_back(std::move(a));
        }
    }

    // The caller has already seen that the first token is an identifier, so only the parts after a
    // dot are checked here.
    QString ParseDotted() {
        QString path = lex_.Take().text;
        while (IsSymbol(lex_.Peek(), '.')) {
            lex_.Take();
            path += QLatin1Char('.') + ExpectIdent("name");
        }
        return path;
    }

    // A string and any `+ 'more'` continuations.
    QString ParseStringExpr(Token first) {
        // The first piece is already taken by the caller. The limit holds for the joined text, so
        // many short pieces are refused at the piece that goes over it.
        QString s = std::move(first.text);
        while (IsSymbol(lex_.Peek(), '+')) {
            lex_.Take();
            Token t = lex_.Take();
            if (t.kind != Tok::String) Fail(t.line, QStringLiteral("string expected after '+'"));
            s += t.text;
            if (s.size() > kMaxStringLength) Fail(t.line, QStringLiteral("string too long"));
        }
        return s;
    }

    // Reads one value and records its form only. `what` is the property path, used in messages.
    // The line kept is that of the first token, so an error in a list over several lines points to
    // its opening.
    Value ParseValue(const QString &what) {
        Token t = lex_.Take();
        Value v;
        v.line = t.line;
        if (IsSymbol(t, '-') || IsSymbol(t, '+')) {
            const bool negative = t.text == QLatin1Char('-');
            Token n = lex_.Take();
            if (n.kind == Tok::Float) {
                v.kind = Value::Float;
                v.f = negative ? -n.real : n.real;
                return v;
            }
            if (n.kind != Tok::Int) Fail(n.line, QStringLiteral("number expected after '%1'").arg(t.text));
            // The negative side reaches one further: -9223372036854775808 has the magnitude 2^63
            // and passes, while +9223372036854775808 is refused. Negating in unsigned arithmetic
            // gives that smallest value without signed overflow.
            constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
            if (n.magnitude > limit + (negative ? 1 : 0)) Fail(n.line, QStringLiteral("integer out of range"));
            v.kind = Value::Int;
            v.i = negative ? static_cast<qint64>(0 - n.magnitude) : static_cast<qint64>(n.magnitude);
            return v;
        }
        switch (t.kind) {
        case Tok::Int:
            v.kind = Value::Int;
            // Without a sign the full unsigned range is accepted here. ToVariant refuses a wide
            // value for every type, so it ends as a range or type error naming the property.
            v.wide = t.magnitude > quint64(std::numeric_limits<qint64>::max());
            v.hex = !t.text.isEmpty();
            v.i = static_cast<qint64>(t.magnitude); // wide values keep their bit pattern
            return v;
        case Tok::Float:
            v.kind = Value::Float;
            v.f = t.real;
            return v;
        case Tok::String:
            v.kind = Value::String;
            v.s = ParseStringExpr(std::move(t));
            return v;
        case Tok::Ident:
            v.kind = Value::Ident;
            v.s = t.text;
            // A dotted name is kept as one text; whether it names an enumerator, a colour, a
            // component or a handler depends on the property.
            while (IsSymbol(lex_.Peek(), '.')) {
                lex_.Take();
                v.s += QLatin1Char('.') + ExpectIdent("name");
            }
            return v;
        case Tok::Symbol:
            if (t.text == QLatin1Char('[')) return ParseSet(v);
            if (t.text == QLatin1Char('(')) return ParseList(v);
            if (t.text == QLatin1Char('{')) Fail(t.line, QStringLiteral("binary data is not supported (%1)").arg(what));
            if (t.text == QLatin1Char('<')) Fail(t.line, QStringLiteral("collections are not supported (%1)").arg(what));
            break;
        case Tok::End:
            Fail(t.line, QStringLiteral("unexpected end of text, value expected for %1").arg(what));
        }
        Fail(t.line, QStringLiteral("value expected for %1, found %2").arg(what, Describe(t)));
    }

    // Elements are only collected; ToVariant looks them up. An empty set [] is valid, but a comma
    // must be followed by another element, so "[a,]" is refused.
    Value ParseSet(Value &v) {
        v.kind = Value::Set;
        if (IsSymbol(lex_.Peek(), ']')) {
            lex_.Take();
            return v;
        }
        for (;;) {
            Token t = lex_.Take();
            if (t.kind == Tok::End) Fail(t.line, QStringLiteral("unexpected end of text, set not closed"));
            if (t.kind != Tok::Ident) Fail(t.line, QStringLiteral("set element expected, found %1").arg(Describe(t)));
            v.items << t.text;
            Token sep = lex_.Take();
            if (IsSymbol(sep, ']')) return v;
            if (sep.kind == Tok::End) Fail(sep.line, QStringLiteral("unexpected end of text, set not closed"));
            if (!IsSymbol(sep, ',')) Fail(sep.line, QStringLiteral("',' or ']' expected in set, found %1").arg(Describe(sep)));
        }
    }

    // Items stand one after another without commas, and each may itself be joined with '+': ('a'
    // 'b' + 'c') has the two items "a" and "bc". "()" is an empty list.
    Value ParseList(Value &v) {
        v.kind = Value::List;
        for (;;) {
            Token t = lex_.Take();
            if (IsSymbol(t, ')')) return v;
            if (t.kind == Tok::End) Fail(t.line, QStringLiteral("unexpected end of text, string list not closed"));
            if (t.kind != Tok::String)
                Fail(t.line, QStringLiteral("string list not closed: string or ')' expected, found %1").arg(Describe(t)));
            v.items << ParseStringExpr(std::move(t));
        }
    }

    Lexer lex_;
};

// Property kinds --------------------------------------------------------------------------

// Event properties: what the reader needs to bind a handler and the writer to name one.
struct EventKind {
    // Compared with a property's type to tell that it is an event of this kind.
    QMetaType type;
    std::vector<QMetaType> params;
    std::vector<QByteArray> outNames; // "bool&" for an out parameter, empty for the others
    QString (*name)(const QVariant &);
    QVariant (*make)(QObject *target, const QMetaMethod &method, const QString &name);
};

template <class... A> EventKind MakeEventKind() {
    using E = TEvent<A...>;
    // Describes one event signature. The two lambdas capture nothing, so they convert to plain
    // function pointers while still knowing the argument types A.
    EventKind k;
    k.type = QMetaType::fromType<E>();
    k.params = {QMetaType::fromType<std::remove_cvref_t<A>>()...};
    // Only a reference to non-const gets a name here, so for the drag-over signature five entries
    // are empty and the last is "bool&". BindEvents compares these by name and the others by type.
    k.outNames = {(std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>
                       ? QByteArray(QMetaType::fromType<std::remove_cvref_t<A>>().name()) + '&'
                       : QByteArray())...};
    k.name = [](const QVariant &v) { return v.value<E>().Name(); };
    k.make = [](QObject *target, const QMetaMethod &method, const QString &name) {
        // The event may outlive the form whose method it calls. The guard turns null when that
        // object is destroyed, and the call then does nothing.
        QPointer<QObject> guard(target);
        const QList<QByteArray> types = method.parameterTypes();
        auto call = [guard, method, types](A... a) {
            if (!guard) return;
            // For a reference parameter &a is the address of the caller's own variable, so what
            // the handler writes to Accept arrives where the event was fired.
            const void *args[] = {static_cast<const void *>(&a)...};
            // QMetaMethod::invoke takes at most ten arguments; unused ones stay empty. The type
            // names point into `types`, which the lambda keeps, so they last for the call.
            QGenericArgument g[10];
            for (std::size_t i = 0; i < sizeof...(A); ++i) g[i] = QGenericArgument(types[qsizetype(i)].constData(), args[i]);
            method.invoke(guard.data(), Qt::DirectConnection, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9]);
        };
        return QVariant::fromValue(E(std::function<void(A...)>(call), name));
    };
    return k;
}

// The event signatures a form description can bind; a property of another event type is not
// recognized as an event. Pending entries keep pointers into this vector, which holds because it
// is const and lives to the end of the program.
const std::vector<EventKind> &EventKinds() {
    static const std::vector<EventKind> kinds = {
        MakeEventKind<TObject *>(),
        MakeEventKind<TObject *, TMouseButton, TShiftState, int, int>(),
        MakeEventKind<TObject *, TShiftState, int, int>(),
        MakeEventKind<TObject *, TObject *, int, int>(),
        MakeEventKind<TObject *, TObject *, int, int, TDragState, bool &>(),
    };
    return kinds;
}

const EventKind *FindEventKind(QMetaType t) {
    for (const EventKind &k : EventKinds())
        if (k.type == t) return &k;
    return nullptr;
}

bool IsObjectPointer(const QMetaProperty &p) { return p.metaType().flags() & QMetaType::PointerToQObject; }
bool IsColor(const QMetaProperty &p) { return p.metaType() == QMetaType::fromType<TColor>(); }
bool IsEnumOrFlags(const QMetaProperty &p) { return p.isEnumType() || p.isFlagType(); }

// Enumerations and sets are stored in their own sizes; move them through qint64.
qint64 RawInt(const QVariant &v) {
    // Copies the bytes in the type's own width and widens them by its signedness: a one-byte
    // enumeration holding $FF gives -1 when signed and 255 when unsigned. Other sizes give 0.
    const QMetaType t = v.metaType();
    const void *d = v.constData();
    const bool isUnsigned = t.flags() & QMetaType::IsUnsignedEnumeration;
    switch (t.sizeOf()) {
    case 1: { std::int8_t x; std::memcpy(&x, d, 1); return isUnsigned ? qint64(std::uint8_t(x)) : x; }
    case 2: { std::int16_t x; std::memcpy(&x, d, 2); return isUnsigned ? qint64(std::uint16_t(x)) : x; }
    case 4: { std::int32_t x; std::memcpy(&x, d, 4); return isUnsigned ? qint64(std::uint32_t(x)) : x; }
    case 8: { qint64 x; std::memcpy(&x, d, 8); return x; }
    default: return 0;
    }
}

// Accepts the signed and the unsigned range together, for one byte -128 to 255. Whether the value
// survives in the actual type is for the caller to test by reading it back.
bool FitsSize(qint64 x, int size) {
    switch (size) {
    case 1: return x >= -128 && x <= 255;
    case 2: return x >= -32768 && x <= 65535;
    case 4: return x >= std::numeric_limits<std::int32_t>::min() && x <= qint64(std::numeric_limits<std::uint32_t>::max());
    case 8: return true;
    default: return false;
    }
}

// The counterpart of RawInt: makes a variant of the given type and writes the low bytes of x into
// it. An unusual size gives an invalid variant. Larger numbers are cut off, so range checks come
// first.
QVariant MakeRaw(QMetaType t, qint64 x) {
    QVariant v(t, nullptr);
    void *d = v.data();
    switch (t.sizeOf()) {
    case 1: { auto y = static_cast<std::uint8_t>(static_cast<quint64>(x)); std::memcpy(d, &y, 1); break; }
    case 2: { auto y = static_cast<std::uint16_t>(static_cast<quint64>(x)); std::memcpy(d, &y, 2); break; }
    case 4: { auto y = static_cast<std::uint32_t>(static_cast<quint64>(x)); std::memcpy(d, &y, 4); break; }
    case 8: std::memcpy(d, &x, 8); break;
    default: return {};
    }
    return v;
}

// The first key in declaration order that matches in any case; -1 when there is none.
int FindKey(const QMetaEnum &e, const QString &key) {
    for (int i = 0; i < e.keyCount(); ++i)
        if (key.compare(QLatin1String(e.key(i)), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The values a description can give each integer type, and also the test for "is an integer type".
// The 64-bit unsigned types stop at the largest qint64, because Value::i holds nothing greater.
std::optional<std::pair<qint64, qint64>> IntRange(int typeId) {
    using L = std::pair<qint64, qint64>;
    switch (typeId) {
    case QMetaType::Int: return L{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    case QMetaType::UInt: return L{0, std::numeric_limits<unsigned>::max()};
    case QMetaType::Short: return L{std::numeric_limits<short>::min(), std::numeric_limits<short>::max()};
    case QMetaType::UShort: return L{0, std::numeric_limits<unsigned short>::max()};
    case QMetaType::SChar: return L{-128, 127};
    case QMetaType::Char: return L{std::numeric_limits<char>::min(), std::numeric_limits<char>::max()};
    case QMetaType::UChar: return L{0, 255};
    case QMetaType::Long: return L{std::numeric_limits<long>::min(), std::numeric_limits<long>::max()};
    case QMetaType::ULong: return L{0, std::numeric_limits<qint64>::max()};
    case QMetaType::LongLong: return L{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    case QMetaType::ULongLong: return L{0, std::numeric_limits<qint64>::max()};
    default: return std::nullopt;
    }
}

// Turns a parsed value into a value of the property's type. On failure returns an invalid
// variant and says why in `error`. Events and object pointers are not handled here.
QVariant ToVariant(const QMetaProperty &p, const Value &v, const QString &what, QString &error) {
    const QMetaType t = p.metaType();
    // Must come before the test for enumerations: Qt's isEnumType is true for flag types too, and
    // a set would then be asked for a single enumerator.
    if (p.isFlagType()) {
        if (v.kind != Value::Set) {
            error = QStringLiteral("expected a set [...] for %1").arg(what);
            return {};
        }
        const QMetaEnum e = p.enumerator();
        qint64 bits = 0;
        for (const QString &k : v.items) {
            const int i = FindKey(e, k);
            if (i < 0) {
                error = QStringLiteral("unknown enumerator '%1' for %2").arg(k, what);
                return {};
            }
            // Elements are OR-ed together, so their order does not matter and one named twice
            // changes nothing.
            bits |= e.value(i);
        }
        return MakeRaw(t, bits);
    }
    if (p.isEnumType()) {
        if (v.kind == Value::Int) {
            // A number stands for the enumerator of that value; any other number is no value
            // of the type, even where it fits the type's size.
            const QMetaEnum e = p.enumerator();
            // Stores the number and reads it back, so the type's signedness decides: 200 fits one
            // byte, but in a signed one-byte enumeration it comes back as -56 and is refused. What
            // comes back must also be the value of a declared key.
            if (v.wide || !FitsSize(v.i, t.sizeOf()) || !e.valueToKey(static_cast<int>(RawInt(MakeRaw(t, v.i)))) ||
                RawInt(MakeRaw(t, v.i)) != v.i) {
                error = QStringLiteral("%1 is not a value of %2 for %3").arg(v.i).arg(QLatin1String(e.name()), what);
                return {};
            }
            return MakeRaw(t, v.i);
        }
        if (v.kind != Value::Ident) {
            error = QStringLiteral("expected an enumerator for %1").arg(what);
            return {};
        }
        const QMetaEnum e = p.enumerator();
        const int i = FindKey(e, v.s);
        if (i < 0) {
            error = QStringLiteral("unknown enumerator '%1' for %2").arg(v.s, what);
            return {};
        }
        return MakeRaw(t, e.value(i));
    }
    if (IsColor(p)) {
        if (v.kind == Value::Int) {
            // Both ranges of 32 bits are accepted, so a colour with its top bit set may be written
            // as a negative number or as $80000000 and up; the casts below give the same bit
            // pattern.
            if (v.wide || !FitsSize(v.i, 4)) {
                error = QStringLiteral("colour out of range for %1").arg(what);
                return {};
            }
            return QVariant::fromValue(TColor(static_cast<std::int32_t>(static_cast<std::uint32_t>(v.i))));
        }
        if (v.kind == Value::Ident) {
            TColor c;
            if (!StringToColor(v.s, c)) {
                error = QStringLiteral("unknown colour '%1' for %2").arg(v.s, what);
                return {};
            }
            return QVariant::fromValue(c);
        }
        error = QStringLiteral("expected a colour for %1").arg(what);
        return {};
    }
    const int id = t.id();
    if (auto range = IntRange(id)) {
        if (v.kind != Value::Int) {
            error = QStringLiteral("expected integer for %1").arg(what);
            return {};
        }
        // A hexadecimal value may stand for the bit pattern of a 32-bit integer ($FFFFFFFF).
        qint64 x = v.i;
        // $FFFFFFFF is 4294967295, above the largest int, and becomes -1. The same number in
        // decimal is refused, and so is a hexadecimal one above 32 bits.
        if (v.hex && !v.wide && id == QMetaType::Int && x > range->second &&
            x <= qint64(std::numeric_limits<std::uint32_t>::max()))
            x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
        if (v.wide || x < range->first || x > range->second) {
            error = QStringLiteral("integer out of range for %1").arg(what);
            return {};
        }
        // The range is already checked, so this conversion only changes the type the variant
        // holds.
        QVariant out(x);
        if (!out.convert(t)) {
            error = QStringLiteral("cannot convert the value for %1").arg(what);
            return {};
        }
        return out;
    }
    switch (id) {
    // Only the two words count, in any case; 0 and 1 are refused.
    case QMetaType::Bool:
        if (v.kind == Value::Ident && v.s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return QVariant(true);
        if (v.kind == Value::Ident && v.s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return QVariant(false);
        error = QStringLiteral("expected True or False for %1").arg(what);
        return {};
    case QMetaType::Double:
    case QMetaType::Float: {
        double d;
        // A whole number will do for a real property. FormatReal relies on this, as it writes 2.0
        // as "2".
        if (v.kind == Value::Float) d = v.f;
        else if (v.kind == Value::Int && !v.wide) d = static_cast<double>(v.i);
        else {
            error = QStringLiteral("expected a number for %1").arg(what);
            return {};
        }
        if (id == QMetaType::Float) {
            // Checked before the cast, which would not give a usable value beyond float's range:
            // 1e39 is refused here, though a double property takes it.
            if (std::fabs(d) > double(std::numeric_limits<float>::max())) {
                error = QStringLiteral("number out of range for %1").arg(what);
                return {};
            }
            return QVariant(static_cast<float>(d));
        }
        return QVariant(d);
    }
    case QMetaType::QString:
        if (v.kind != Value::String) {
            error = QStringLiteral("expected string for %1").arg(what);
            return {};
        }
        return QVariant(v.s);
    case QMetaType::QStringList:
        if (v.kind != Value::List) {
            error = QStringLiteral("expected a string list ( ... ) for %1").arg(what);
            return {};
        }
        return QVariant(v.items);
    default:
        error = QStringLiteral("%1 has a type (%2) that form descriptions don't hold")
                    .arg(what, QString::fromLatin1(t.name()));
        return {};
    }
}

// Enumerations, sets and colours are compared by their stored number; the rest by QVariant's own
// comparison.
bool SameValue(const QMetaProperty &p, const QVariant &a, const QVariant &b) {
    if (IsEnumOrFlags(p)) return RawInt(a) == RawInt(b);
    if (IsColor(p)) return a.value<TColor>().Value == b.value<TColor>().Value;
    return a == b;
}

// Goes from the last declared property to the first, so one declared again in a derived class
// wins. An exact match ends the search at once; otherwise the most derived match that differs only
// in case is taken.
int FindPropertyIndex(const QMetaObject *mo, const QString &name) {
    const int first = QObject::staticMetaObject.propertyCount(); // not objectName
    int found = -1;
    for (int i = mo->propertyCount() - 1; i >= first; --i) {
        const QLatin1String n(mo->property(i).name());
        if (name == n) return i;
        if (found < 0 && name.compare(n, Qt::CaseInsensitive) == 0) found = i;
    }
    return found;
}

// Reading ---------------------------------------------------------------------------------

class Reader {
public:
    // Applies one parsed description to one root. The collected names, pending entries and created
    // components belong to that one reading, so each description needs a Reader of its own.
    explicit Reader(TComponent *root) : root_(root) {}

    void Run(const Node &doc) {
        // The root may already own components, made by its constructor for example. Their names
        // are taken, and references in the description can point to them.
        for (QObject *o : root_->children())
            if (auto *c = qobject_cast<TComponent *>(o); c && !c->Name().isEmpty()) names_.insert(c->Name().toLower(), c);
        const QString rootClass = ShortName(root_);
        if (doc.className.compare(rootClass, Qt::CaseInsensitive) != 0)
            Fail(doc.line, QStringLiteral("the form is a %1, the description holds a %2").arg(rootClass, doc.className));
        // Kept so that a failed reading puts both flags back as they were, also when the root was
        // already loading as part of something larger.
        const TComponentState before = root_->ComponentState();
        root_->SetComponentStateFlag(csLoading, true);
        root_->SetComponentStateFlag(csReading, true);
        try {
            if (!doc.name.isEmpty()) NameRoot(doc.name);
            // The order matters: references may name components that stand further down, so they
            // are resolved only after the whole tree is applied. Events come last.
            Apply(doc, root_);
            ResolveReferences();
            BindEvents();
        } catch (...) {
            // Newest first, so what was made later goes before what it was placed in. Where
            // deleting one component has destroyed another, its QPointer is null and the delete
            // does nothing.
            for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete it->data();
            created_.clear();
            root_->SetComponentStateFlag(csLoading, before & csLoading);
            root_->SetComponentStateFlag(csReading, before & csReading);
            throw;
        }
        // The flag is cleared on all of them before the first Loaded runs, so a Loaded that looks
        // at another component finds it no longer reading.
        for (const QPointer<TComponent> &c : created_)
            if (c) c->SetComponentStateFlag(csReading, false);
        root_->SetComponentStateFlag(csReading, false);
        // In creation order, an enclosing component before those inside it, and the root last. The
        // null test covers a component that was destroyed in the meantime, for instance by another
        // one's Loaded.
        for (const QPointer<TComponent> &c : created_)
            if (c) c->Loaded();
        root_->Loaded();
    }

private:
    struct Pending {
        // A property whose value is a name, kept until all components exist. The target is guarded
        // because a later assignment may destroy it; such an entry is then skipped.
        QPointer<QObject> target;
        QMetaProperty property;
        QString path, name;
        int line;
        const EventKind *event; // nullptr: a component reference
    };

    // Carries out the items as they stand. A nested object is created, placed and filled
    // completely before the next item of the enclosing one, so a property written after it already
    // finds it there.
    void Apply(const Node &node, TComponent *comp) {
        for (const auto &item : node.items) {
            if (const auto *a = std::get_if<Assignment>(&item)) {
                Assign(comp, *a);
            } else {
                const Node &child = *std::get<std::unique_ptr<Node>>(item);
                Apply(child, Create(child, comp));
            }
        }
    }

    // Makes one component. Its owner is always the root, however deep it stands, so names are
    // unique over the whole form; `enclosing` becomes only its parent component. Checks that need
    // no object come first, so those failures create nothing.
    TComponent *Create(const Node &node, TComponent *enclosing) {
        if (!IsClassRegistered(node.className))
            Fail(node.line, QStringLiteral("class '%1' is not registered").arg(node.className));
        if (!node.name.isEmpty() &&
            (names_.contains(node.name.toLower()) || node.name.compare(root_->Name(), Qt::CaseInsensitive) == 0))
            Fail(node.line, QStringLiteral("a component named '%1' already exists").arg(node.name));
        if (created_.size() >= std::size_t(kMaxComponents))
            Fail(node.line, QStringLiteral("too many components (more than %1)").arg(kMaxComponents));
        TComponent *c = nullptr;
        try {
            c = CreateComponent(node.className, root_);
        } catch (const Exception &e) {
            Fail(node.line, QStringLiteral("creating %1: %2").arg(node.className, e.Message()));
        }
        // Registered, but without a factory or with one that returned null.
        if (!c) Fail(node.line, QStringLiteral("class '%1' could not be created").arg(node.className));
        // Recorded before anything else is done with it, so that a failure in the steps below
        // still has it deleted by Run.
        created_.emplace_back(c);
        // A factory need not pass the owner on. Without this the component would not belong to the
        // root and WriteComponent would not find it.
        if (c->Owner() != root_) c->setParent(root_);
        if (!node.name.isEmpty()) names_.insert(node.name.toLower(), c);
        // Both flags are set before the component is named and placed, so code that these steps
        // trigger already sees it as loading.
        c->SetComponentStateFlag(csLoading, true);
        c->SetComponentStateFlag(csReading, true);
        try {
            // The name is an identifier (the parser took it as one) and no other component of
            // root has it (checked above against the names kept here, in constant time).
            c->setObjectName(node.name);
            c->SetParentComponent(enclosing);
        } catch (const Exception &e) {
            Fail(node.line, QStringLiteral("placing %1: %2").arg(node.name, e.Message()));
        }
        return c;
    }

    // Follows the path from the component to the property. "Font.Height": part 0 finds Font, an
    // object pointer, and obj becomes the font; part 1 is the last and Height is assigned on the
    // font. Each turn moves on, assigns or fails, so the loop needs no end condition.
    void Assign(TComponent *comp, const Assignment &a) {
        const QStringList parts = a.path.split(QLatin1Char('.'));
        QObject *obj = comp;
        for (qsizetype i = 0;; ++i) {
            const int idx = FindPropertyIndex(obj->metaObject(), parts[i]);
            if (idx < 0) {
                if (obj == comp) Fail(a.line, QStringLiteral("unknown property '%1' of %2").arg(a.path, ShortName(comp)));
                Fail(a.line, QStringLiteral("unknown property '%1' of %2 (%3 is a %4)")
                                 .arg(a.path, ShortName(comp), parts.mid(0, i).join(QLatin1Char('.')), ShortName(obj)));
            }
            const QMetaProperty p = obj->metaObject()->property(idx);
            if (i + 1 == parts.size()) {
                AssignValue(obj, p, a);
                // names_ is keyed by name and has to follow a rename. The root is not in names_;
                // it is looked up by its current name.
                if (obj == comp && comp != root_ && QLatin1String(p.name()) == QLatin1String("Name")) Renamed(comp);
                return;
            }
            if (!IsObjectPointer(p))
                Fail(a.line, QStringLiteral("%1 of %2 has no sub-properties").arg(parts.mid(0, i + 1).join(QLatin1Char('.')), ShortName(comp)));
            QObject *sub = p.read(obj).value<QObject *>();
            if (!sub) Fail(a.line, QStringLiteral("%1 of %2 is not set").arg(parts.mid(0, i + 1).join(QLatin1Char('.')), ShortName(comp)));
            obj = sub;
        }
    }

    // Sorts by property type: events and component references are only noted, since their names
    // can be resolved later, while string lists and plain values are written at once.
    void AssignValue(QObject *obj, const QMetaProperty &p, const Assignment &a) {
        const Value &v = a.value;
        if (const EventKind *ek = FindEventKind(p.metaType())) {
            if (v.kind != Value::Ident) Fail(v.line, QStringLiteral("expected a handler name for %1").arg(a.path));
            if (!p.isWritable()) Fail(a.line, QStringLiteral("%1 is read-only").arg(a.path));
            pending_.push_back({obj, p, a.path, v.s, a.line, ek});
            return;
        }
        if (IsObjectPointer(p)) {
            // The lines go into the list object the property already has, so the property itself
            // need not be writable. That is why this stands before the read-only check.
            if (v.kind == Value::List) {
                auto *strings = qobject_cast<TStrings *>(p.read(obj).value<QObject *>());
                if (!strings) Fail(v.line, QStringLiteral("%1 is not a string list").arg(a.path));
                Guarded(a, [&] { strings->SetLines(v.items); });
                return;
            }
            if (v.kind != Value::Ident) Fail(v.line, QStringLiteral("expected a component name for %1").arg(a.path));
            if (!p.isWritable()) Fail(a.line, QStringLiteral("%1 is read-only").arg(a.path));
            pending_.push_back({obj, p, a.path, v.s, a.line, nullptr});
            return;
        }
        if (!p.isWritable()) Fail(a.line, QStringLiteral("%1 is read-only").arg(a.path));
        QString error;
        const QVariant value = ToVariant(p, v, a.path, error);
        if (!value.isValid()) Fail(v.line, error);
        Write(obj, p, value, a);
    }

    // A form read into a second instance under the same owner takes its name with the first
    // free number after an underscore ("Form1_1"), as names are unique among an owner's
    // components.
    void NameRoot(const QString &name) {
        // Tries Form1, then Form1_1, Form1_2 and so on. A name the root itself holds counts as
        // free, so reading into it again does not rename it. Without an owner there is nothing to
        // clash with.
        const TComponent *owner = root_->Owner();
        QString unique = name;
        for (int n = 1; owner && owner->FindComponent(unique) && owner->FindComponent(unique) != root_; ++n)
            unique = name + QLatin1Char('_') + QString::number(n);
        root_->SetName(unique);
    }

    // After a Name assignment: references in the description find the component by its new name.
    void Renamed(TComponent *comp) {
        // The old name is no longer known here, so the entry is found by its component. That walks
        // the whole table, but only for a description that assigns Name as a property.
        for (auto it = names_.begin(); it != names_.end();) {
            if (it->data() == comp) it = names_.erase(it);
            else ++it;
        }
        if (!comp->Name().isEmpty()) names_.insert(comp->Name().toLower(), comp);
    }

    // A value a setter refuses is this line's error.
    template <class F> void Guarded(const Assignment &a, F &&f) {
        try {
            const RefusalsRaise refusals;
            f();
        } catch (const EReadError &) {
            // Passed on unchanged: it already carries a line number, and wrapping it would put a
            // second one in front.
            throw;
        } catch (const Exception &e) {
            Fail(a.line, QStringLiteral("setting %1: %2").arg(a.path, e.Message()));
        }
    }

    void Write(QObject *obj, const QMetaProperty &p, const QVariant &value, const Assignment &a) {
        bool ok = false;
        Guarded(a, [&] { ok = p.write(obj, value); });
        if (!ok) Fail(a.line, QStringLiteral("cannot assign the value to %1").arg(a.path));
    }

    // Writes the component references noted by AssignValue. "nil" gives a null pointer; otherwise
    // the name is compared with the root first and then looked up among its components, in any
    // case.
    void ResolveReferences() {
        for (const Pending &r : pending_) {
            if (r.event || !r.target) continue;
            QObject *target = nullptr;
            if (r.name.compare(QLatin1String("nil"), Qt::CaseInsensitive) != 0) {
                if (r.name.compare(root_->Name(), Qt::CaseInsensitive) == 0) target = root_;
                else if (auto it = names_.constFind(r.name.toLower()); it != names_.constEnd()) target = it->data();
                if (!target) Fail(r.line, QStringLiteral("unknown component '%1' for %2").arg(r.name, r.path));
            }
            // The property's own pointer type takes the object only if it is of that class.
            QVariant value(r.property.metaType(), nullptr);
            if (target) {
                const QMetaObject *want = r.property.metaType().metaObject();
                if (want && !target->metaObject()->inherits(want))
                    Fail(r.line, QStringLiteral("%1 is a %2, not suitable for %3").arg(r.name, ShortName(target), r.path));
                // Puts the pointer into a variant of the property's exact pointer type, as write()
                // expects. Copying the QObject address works because moc requires QObject to come
                // first among a class's bases, so both pointers are equal.
                std::memcpy(value.data(), &target, sizeof target);
            }
            Write(r.target, r.property, value, {r.path, {}, r.line});
        }
    }

    // Handlers are methods of the root, whichever component the event belongs to. A name alone
    // does not decide: the parameters must match the event's signature, and nameMatch is kept only
    // to tell a wrong signature from an unknown name.
    void BindEvents() {
        const QMetaObject *mo = root_->metaObject();
        for (const Pending &b : pending_) {
            if (!b.event || !b.target) continue;
            const EventKind &k = *b.event;
            int nameMatch = -1, match = -1;
            // Covers inherited methods too and stops at the first full match, going on past an
            // overload with other parameters.
            for (int i = 0; i < mo->methodCount() && match < 0; ++i) {
                const QMetaMethod m = mo->method(i);
                // Signals and constructors are not accepted as handlers.
                if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot) continue;
                if (b.name.compare(QLatin1String(m.name()), Qt::CaseInsensitive) != 0) continue;
                nameMatch = i;
                if (m.parameterCount() != static_cast<int>(k.params.size())) continue;
                bool same = true;
                for (int j = 0; j < m.parameterCount() && same; ++j) {
                    // An out parameter (bool &Accept) must be a reference in the handler too.
                    const QByteArray &out = k.outNames[std::size_t(j)];
                    // For the drag-over event the last parameter must read "bool&" after
                    // normalizing. A handler taking a plain bool would get a copy and its answer
                    // would be lost, so it counts as wrong parameters.
                    same = out.isEmpty() ? m.parameterMetaType(j) == k.params[std::size_t(j)]
                                         : QMetaObject::normalizedType(m.parameterTypes()[j].constData()) == out;
                }
                if (same) match = i;
            }
            if (match < 0) {
                if (nameMatch >= 0)
                    Fail(b.line, QStringLiteral("handler '%1' has the wrong parameters for %2").arg(b.name, b.path));
                Fail(b.line, QStringLiteral("unknown handler '%1' for %2 (no such method on %3)").arg(b.name, b.path, ShortName(root_)));
            }
            const QMetaMethod m = mo->method(match);
            // The event gets the method's declared spelling, not the description's, and that is
            // the name the writer puts out later.
            Write(b.target, b.property, k.make(root_, m, QString::fromLatin1(m.name())), {b.path, {}, b.line});
        }
    }

    TComponent *root_;
    // In creation order, which the clean-up, the Loaded calls and the component limit all rely on.
    std::vector<QPointer<TComponent>> created_;
    std::vector<Pending> pending_;
    QHash<QString, QPointer<TComponent>> names_; // lower-case name -> component of root
};

// Writing ---------------------------------------------------------------------------------

QString QuoteString(const QString &s) {
    // The counterpart of Lexer::String. The quote is opened and closed only as needed: a, LF, b
    // gives 'a'#10'b', and it's gives 'it''s'.
    QString out;
    bool inQuote = false;
    auto openQuote = [&] {
        if (!inQuote) out += QLatin1Char('\'');
        inQuote = true;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // A surrogate without its partner is no valid character and would be lost when the text is
        // encoded as UTF-8, so it is written as a code, which the lexer takes back as it is.
        const bool paired = QChar::isHighSurrogate(c) ? i + 1 < s.size() && s[i + 1].isLowSurrogate()
                                                       : QChar::isLowSurrogate(c) ? i > 0 && s[i - 1].isHighSurrogate() : true;
        if (c < 32 || c == 127 || !paired) {
            if (inQuote) out += QLatin1Char('\'');
            inQuote = false;
            out += QLatin1Char('#') + QString::number(c);
        } else {
            openQuote();
            if (c == u'\'') out += QLatin1Char('\'');
            out += QChar(c);
        }
    }
    if (inQuote) out += QLatin1Char('\'');
    // Nothing was written, so the string was empty; the value still needs its quotes to be read as
    // a string.
    if (out.isEmpty()) out = QStringLiteral("''");
    return out;
}

// The shortest digits that read back as the same double. The result may have an exponent ("1e+20")
// or look like an integer; the lexer and ToVariant take both.
QString FormatReal(double d) { return QString::number(d, 'g', QLocale::FloatingPointShortest); }

// The value in form syntax; nullopt for what a description can't hold.
std::optional<QString> FormatValue(const QMetaProperty &p, const QVariant &v, const QString &indent) {
    if (p.isFlagType()) {
        const QMetaEnum e = p.enumerator();
        const qint64 bits = RawInt(v);
        QStringList keys;
        for (int i = 0; i < e.keyCount(); ++i) {
            const qint64 k = e.value(i);
            // A key is listed when all its bits are set, so one that combines several appears
            // beside its parts; OR-ing them on reading gives the same bits. A key of value 0 would
            // match every set and is left out.
            if (k != 0 && (bits & k) == k) keys << QLatin1String(e.key(i));
        }
        return QLatin1Char('[') + keys.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (p.isEnumType()) {
        const qint64 x = RawInt(v);
        const char *key = x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max()
                              ? p.enumerator().valueToKey(static_cast<int>(x)) : nullptr;
        // A value no key stands for is written as its number.
        return key ? QString::fromLatin1(key) : QString::number(x);
    }
    if (IsColor(p)) return ColorToString(v.value<TColor>());
    const int id = p.metaType().id();
    if (IntRange(id)) return QString::number(v.toLongLong());
    switch (id) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // The lexer has no form for infinity or "not a number", so the line is left out.
        if (!std::isfinite(d)) return std::nullopt;
        return FormatReal(d);
    }
    case QMetaType::QString: return QuoteString(v.toString());
    case QMetaType::QStringList: {
        const QStringList l = v.toStringList();
        if (l.isEmpty()) return QStringLiteral("()");
        QString out = QStringLiteral("(");
        // One item per line, two blanks deeper than the property, with the closing bracket right
        // after the last item.
        for (const QString &s : l) out += QLatin1Char('\n') + indent + QStringLiteral("  ") + QuoteString(s);
        return out + QLatin1Char(')');
    }
    default: return std::nullopt;
    }
}

// The streaming default of a property, declared as Q_CLASSINFO("<Name>.default", "<text>"),
// as a value of the property's type; nullopt when none is declared (or it doesn't parse).
std::optional<QVariant> StreamingDefault(const QMetaObject *mo, const QString &key, const QMetaProperty &p) {
    // The search starts at the most derived class and goes up, so a class can declare another
    // default than its base.
    const int ci = mo->indexOfClassInfo((key + QStringLiteral(".default")).toLatin1().constData());
    if (ci < 0) return std::nullopt;
    const QString text = QString::fromUtf8(mo->classInfo(ci).value());
    // A string default may be written bare ("System") as well as quoted ("'System'").
    if (p.metaType().id() == QMetaType::QString && !text.startsWith(QLatin1Char('\'')) && !text.startsWith(QLatin1Char('#')))
        return QVariant(text);
    // A default is read by the same rules as a value in a form: "16" for ItemHeight becomes an
    // int, "-1" for TabOrder passes through the sign rule. A text that fails is reported as a
    // warning and counts as no default, so the property is then written in every case.
    try {
        Parser parser(text);
        const Value v = parser.ParseValueOnly();
        QString error;
        QVariant out = ToVariant(p, v, key, error);
        if (!out.isValid()) {
            qWarning("%s: streaming default of %s can't be used: %s", mo->className(), qPrintable(key), qPrintable(error));
            return std::nullopt;
        }
        return out;
    } catch (const EReadError &e) {
        qWarning("%s: streaming default of %s can't be used: %s", mo->className(), qPrintable(key), qPrintable(e.Message()));
        return std::nullopt;
    }
}

// Writes one root with the components it owns. The constructor works out what stands inside what;
// Run then goes down from the root and appends to out_. It serves one call of Run, as written_ and
// out_ are not reset.
class Writer {
public:
    explicit Writer(const TComponent *root) : root_(root) {
        for (QObject *o : root->children())
            if (auto *c = qobject_cast<const TComponent *>(o)) {
                owned_ << c;
                ownedSet_.insert(c);
            }
        // Each owned component stands inside its parent component, or inside the root when
        // it has none among the written ones.
        for (const TComponent *c : owned_) {
            const TComponent *p = c->GetParentComponent();
            // Covers a component without a parent, one that is its own parent and one whose parent
            // is not written: all stand directly in the root, so none is dropped.
            if (p == c || (p != root_ && !ownedSet_.contains(p))) p = root_;
            nested_[p] << c;
        }
    }

    QString Run() {
        WriteObject(root_, 0);
        return out_;
    }

private:
    // Writes the header, the properties and then the nested objects, so on reading a parent has
    // its values before its children arrive.
    void WriteObject(const TComponent *c, int depth) {
        written_.insert(c);
        const QString indent(depth * 2, QLatin1Char(' '));
        out_ += indent + QStringLiteral("object ");
        if (!c->Name().isEmpty()) out_ += c->Name() + QStringLiteral(": ");
        out_ += ShortName(c) + QLatin1Char('\n');
        QSet<const QObject *> visiting{c};
        WriteProperties(c, c, QString(), indent + QStringLiteral("  "), 0, visiting);
        for (const TComponent *child : nested_.value(c))
            if (!written_.contains(child)) WriteObject(child, depth + 1);
        if (c == root_) {
            // Anything a cycle of parent components kept out still gets written.
            for (const TComponent *child : owned_)
                if (!written_.contains(child)) WriteObject(child, depth + 1);
        }
        out_ += indent + QStringLiteral("end\n");
    }

    void WriteProperties(const QObject *obj, const TComponent *comp, const QString &prefix, const QString &indent,
                         int depth, QSet<const QObject *> &visiting) {
        // Writes the lines for one object, the component itself or a sub-object such as its font,
        // with `prefix` holding the path so far ("Font."). `visiting` holds the objects on the
        // current path and stops a sub-object that leads back to one of them.
        const QMetaObject *mo = obj->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            const QString name = QString::fromLatin1(p.name());
            if (!p.isReadable() || !p.isStored()) continue;
            // A property declared again in a derived class appears once per class; indexOfProperty
            // gives the most derived one, and only that is written.
            if (mo->indexOfProperty(p.name()) != i) continue; // declared again further down
            if (obj == comp && name == QLatin1String("Name")) continue; // in the header line
            // Skipping Font here skips the whole sub-object, so no "Font." line appears either.
            if (obj == comp && TakenFromParent(obj, name)) continue;
            const QString path = prefix + name;
            const QVariant v = p.read(obj);
            if (const EventKind *ek = FindEventKind(p.metaType())) {
                const QString handler = ek->name(v);
                // Only the handler's name can be stored. An event without a name, such as one set
                // to a function in code, leaves no line.
                if (p.isWritable() && !handler.isEmpty()) Line(indent, path, handler);
                continue;
            }
            if (IsObjectPointer(p)) {
                QObject *target = v.value<QObject *>();
                if (!target) continue;
                if (auto *tc = qobject_cast<TComponent *>(target)) {
                    // Only the root and components it owns can be found by name when the text is
                    // read back; a reference to anything else is left out.
                    if (p.isWritable() && !tc->Name().isEmpty() && (tc == root_ || ownedSet_.contains(tc)))
                        Line(indent, path, tc->Name());
                } else if (depth < kMaxSubObjectDepth && !visiting.contains(target)) {
                    visiting.insert(target);
                    WriteProperties(target, comp, path + QLatin1Char('.'), indent, depth + 1, visiting);
                    // Taken out again on the way back, so an object reached through two properties
                    // is written under both; only a true cycle is cut.
                    visiting.remove(target);
                }
                continue;
            }
            // Comes after the sub-objects on purpose: a read-only property that returns an object
            // still has settable properties of its own.
            if (!p.isWritable()) continue;
            // A component's class may declare a default for a sub-object's property
            // ("Font.Height.default"); otherwise the sub-object's class says.
            std::optional<QVariant> dflt;
            if (!prefix.isEmpty()) dflt = StreamingDefault(comp->metaObject(), path, p);
            if (!dflt) dflt = StreamingDefault(mo, name, p);
            // With DropDownCount.default at "8", a value of 8 gives no line and 10 gives
            // "DropDownCount = 10". A property without a usable default is written in every case.
            if (dflt && SameValue(p, v, *dflt) && !DiffersFromWhatReadingTakes(comp, path, p, v)) continue;
            if (auto text = FormatValue(p, v, indent)) Line(indent, path, *text);
        }
    }

    // A control that has made its font, colour, hint switch or 3-D look its own, where its
    // class takes it from the parent (ParentColor and the like default to True), starts with
    // its parent's when read back and keeps what no line changes. So a value at the class's
    // default is written still when it differs from the parent's.
    static bool DiffersFromWhatReadingTakes(const TComponent *comp, const QString &path, const QMetaProperty &p,
                                            const QVariant &v) {
        // Example: a group box in a red parent has ParentColor False and Color clBtnFace, its
        // class's default. Read back without a Color line it would start red and stay so, hence
        // the line is written. The flag goes by the first part of the path, so Font.Height is
        // governed by ParentFont.
        const QString top = path.section(QLatin1Char('.'), 0, 0);
        const char *flag = FlagOfParentValue(top);
        if (!flag) return false;
        const QMetaObject *mo = comp->metaObject();
        const int fi = mo->indexOfProperty(flag);
        // With the flag still on, the value is the parent's and TakenFromParent has already left
        // it out.
        if (fi < 0 || comp->property(flag).toBool()) return false;
        const std::optional<QVariant> flagDefault = StreamingDefault(mo, QString::fromLatin1(flag), mo->property(fi));
        // Where the class's flag defaults to False, as ParentColor does for the memo, the control
        // starts with its own default and the missing line loses nothing.
        if (!flagDefault || !flagDefault->toBool()) return false;
        const TComponent *parent = comp->GetParentComponent();
        if (!parent) return false;
        // The same path on the parent: a property of it, or of its font.
        const QObject *at = parent;
        const QStringList parts = path.split(QLatin1Char('.'));
        for (qsizetype i = 0; i + 1 < parts.size() && at; ++i)
            at = at->property(parts[i].toLatin1().constData()).value<QObject *>();
        if (!at) return false;
        const QVariant there = at->property(parts.last().toLatin1().constData());
        // Not valid when the parent has no such property; there is then nothing to differ from.
        return there.isValid() && !SameValue(p, v, there);
    }

    static const char *FlagOfParentValue(const QString &name) {
        return name == QLatin1String("Font")       ? "ParentFont"
               : name == QLatin1String("Color")    ? "ParentColor"
               : name == QLatin1String("ShowHint") ? "ParentShowHint"
               : name == QLatin1String("Ctl3D")    ? "ParentCtl3D"
                                                   : nullptr;
    }

    // A font, colour, hint switch or 3-D look that a control takes from its parent
    // (ParentFont, ParentColor, ParentShowHint, ParentCtl3D) is not its own: writing it would
    // make it its own when read back.
    static bool TakenFromParent(const QObject *obj, const QString &name) {
        const char *flag = FlagOfParentValue(name);
        if (!flag) return false;
        // Not valid when the class has no such flag; the property then counts as the object's own.
        const QVariant v = obj->property(flag);
        return v.isValid() && v.toBool();
    }

    void Line(const QString &indent, const QString &path, const QString &value) {
        out_ += indent + path + QStringLiteral(" = ") + value + QLatin1Char('\n');
    }

    const TComponent *root_;
    QList<const TComponent *> owned_; // in creation order
    QSet<const TComponent *> ownedSet_;
    // Children by the component they stand in, each list in creation order, so reading the text
    // back creates siblings in the order they had.
    QHash<const TComponent *, QList<const TComponent *>> nested_;
    QSet<const TComponent *> written_;
    QString out_;
};

} // namespace

// Public entry points -------------------------------------------------------------------

void RegisterClass(const QString &className, TComponentFactory factory) {
    // The key is the lower-case name, so lookups work in any case. Registering a name again
    // replaces the earlier factory.
    Registry().insert(className.toLower(), {className, std::move(factory)});
}

// Returns null for an unknown class or an empty factory instead of raising; Reader::Create turns
// that into an error with a line number. What a factory raises passes through.
TComponent *CreateComponent(const QString &className, TComponent *owner) {
    const auto it = Registry().constFind(className.toLower());
    if (it == Registry().constEnd() || !it->factory) return nullptr;
    return it->factory(owner);
}

bool IsClassRegistered(const QString &className) { return Registry().contains(className.toLower()); }

// Checks the syntax only: raises EReadError unless the text is exactly one value, and discards the
// result. Names and ranges are not checked, as no property type is known.
void CheckValueText(const QString &text) { Parser(text).ParseValueOnly(); }

// The whole text is parsed before the Reader starts, so a syntax error anywhere leaves the root
// untouched. Both `text` and `doc` last until Run has finished, as the lexer and the reader refer
// to them without copying.
void ReadComponent(const QString &text, TComponent *root) {
    if (!root) throw EReadError(QStringLiteral("No component to read the form description into"));
    Parser parser(text);
    const std::unique_ptr<Node> doc = parser.ParseDocument();
    Reader(root).Run(*doc);
}

void ReadComponentResource(const QString &resourceName, TComponent *root) {
    QStringList candidates;
    if (resourceName.startsWith(QStringLiteral(":/")) || resourceName.startsWith(QStringLiteral("qrc:/"))) {
        // Dropping "qrc" turns "qrc:/forms/x" into ":/forms/x", the form QFile understands.
        candidates << (resourceName.startsWith(QLatin1Char(':')) ? resourceName : resourceName.mid(3));
    } else {
        candidates << QStringLiteral(":/forms/") + resourceName << QStringLiteral(":/forms/") + resourceName.toUpper();
    }
    // Takes the first candidate that exists: the name as given, then in upper case, since resource
    // paths are case-sensitive. If that one cannot be opened or read, the error is raised at once
    // and the next is not tried.
    for (const QString &path : candidates) {
        QFile f(path);
        if (!f.exists()) continue;
        if (!f.open(QIODevice::ReadOnly))
            throw EReadError(QStringLiteral("Form description '%1' cannot be opened").arg(resourceName));
        ReadComponent(QString::fromUtf8(f.readAll()), root);
        return;
    }
    throw EReadError(QStringLiteral("Form description '%1' not found (looked for %2)").arg(resourceName, candidates.join(QStringLiteral(", "))));
}

QString WriteComponent(const TComponent *root) {
    if (!root) return {};
    return Writer(root).Run();
}

} // namespace vcl

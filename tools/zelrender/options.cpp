/*
 * Turns the command line into a ParsedCommandLine, or throws UsageError with a message for the
 * user. ParseCommandLine picks the command, then walks the options, checking each against that
 * command's bit mask and handing its value to a small parser for numbers, sizes or settings.
 * Checks that need more than one option, such as the output format against the command and the
 * picture size, wait until the walk is over, because options may come in any order. No file is
 * opened here: names are stored as given, and a setting's value is checked as text without being
 * applied to a component.
 */
#include "options.h"

#include "vcl/classes.h"
#include "vcl/system.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace zelrender {

namespace {

// One bit per option, so that the options a command allows and those already seen each fit in one
// unsigned mask and are tested with a single &.
enum Opt : unsigned {
    OptSize = 1u << 0,
    OptSet = 1u << 1,
    OptLines = 1u << 2,
    OptSeed = 1u << 3,
    OptFrames = 1u << 4,
    OptFps = 1u << 5,
    OptOutput = 1u << 6,
};

unsigned AllowedOptions(Command c) {
    switch (c) {
    case Command::Credits: return OptSize | OptSet | OptLines | OptSeed | OptFrames | OptFps | OptOutput;
    case Command::Label: return OptSet | OptOutput;
    case Command::Form: return OptFrames | OptSeed | OptOutput;
    }
    // Reached only by a value outside the enum; an empty mask makes the caller refuse whichever
    // option is given.
    return 0;
}

const char *CommandName(Command c) {
    switch (c) {
    case Command::Credits: return "credits";
    case Command::Label: return "label";
    case Command::Form: return "form";
    }
    return "";
}

// A decimal number without sign, within [lo, hi].
std::optional<std::uint64_t> ParseNumber(const QString &s, std::uint64_t lo, std::uint64_t hi) {
    // Twelve digits stay below 10^12, so v cannot overflow 64 bits before the range test. Leading
    // zeros count towards the twelve.
    if (s.isEmpty() || s.size() > 12) return std::nullopt;
    std::uint64_t v = 0;
    for (QChar c : s) {
        // Compared with ASCII digits rather than by QChar's digit property, so digits of other
        // scripts are refused along with signs, spaces and points.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c.unicode() - '0');
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// lo and hi must not be negative: they are cast to unsigned, where -1 would become a huge bound.
// As hi is an int, the cast back at the end loses nothing.
int ParseInt(const QString &opt, const QString &s, int lo, int hi) {
    const auto v = ParseNumber(s, static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi));
    if (!v)
        throw UsageError{QStringLiteral("bad number '%1' for %2 (expected %3..%4)").arg(s, opt).arg(lo).arg(hi)};
    return static_cast<int>(*v);
}

// Takes "640x480" or "640X480" and gives QSize(640, 480). "0x480" fits the pattern but fails the
// lower bound of 1. A mismatch leaves both sides empty, so bad shape and bad range end in the same
// message.
QSize ParseSize(const QString &s) {
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,6})[xX]([0-9]{1,6})$"));
    const auto m = re.match(s);
    const auto w = m.hasMatch() ? ParseNumber(m.captured(1), 1, kMaxSide) : std::nullopt;
    const auto h = m.hasMatch() ? ParseNumber(m.captured(2), 1, kMaxSide) : std::nullopt;
    if (!w || !h)
        throw UsageError{QStringLiteral("bad size '%1' for --size (expected WxH, each 1..%2)").arg(s).arg(kMaxSide)};
    return QSize(static_cast<int>(*w), static_cast<int>(*h));
}

// Splits at the first '=', since the name pattern cannot contain one: "Font.Size = 14" gives the
// name Font.Size and the value 14, and later '=' signs stay in the value. The dot also matches
// line breaks, so a value with several lines gets past the pattern and meets its own error below.
Setting ParseSetting(const QString &s) {
    // The name is a property path as a form description writes it: Font.Style, ZelNumber.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)*)\\s*=(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(s);
    if (!m.hasMatch()) throw UsageError{QStringLiteral("bad --set '%1' (expected NAME=VALUE)").arg(s)};
    const QString value = m.captured(2).trimmed();
    // Tested after trimming, so a line break at either end is dropped and only one inside the
    // value is refused.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw UsageError{QStringLiteral("bad --set '%1': the value must stand on one line").arg(m.captured(1))};
    if (value.isEmpty()) throw UsageError{QStringLiteral("bad --set '%1': no value after '='").arg(s)};
    // Exactly one value: the setting is read as `NAME = VALUE` alone, so anything after the
    // value (a second value, another property, an object block) is refused here.
    try {
        vcl::CheckValueText(value);
    } catch (const vcl::EReadError &e) {
        // The value is a single line, so a "Line N: " prefix in the reader's message would tell
        // the user nothing and is cut off.
        static const QRegularExpression line(QStringLiteral("^Line [0-9]+: "));
        QString why = e.Message();
        throw UsageError{QStringLiteral("bad --set '%1': %2").arg(s, why.remove(line))};
    }
    return Setting{m.captured(1), value, s};
}

// Chooses the format by the last extension alone, ignoring case: "a.b.GIF" is a GIF. A name ending
// in a dot counts as having no extension. Whether this build can write WebP plays no part here.
Format ParseFormat(const QString &path, Command c) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    Format f;
    if (suffix == QLatin1String("png")) f = Format::Png;
    else if (suffix == QLatin1String("gif")) f = Format::Gif;
    else if (suffix == QLatin1String("webp")) f = Format::Webp;
    else if (suffix.isEmpty())
        throw UsageError{QStringLiteral("the output '%1' has no extension (use .png, .gif or .webp)").arg(path)};
    else
        throw UsageError{QStringLiteral("unknown output extension '.%1' (use .png, .gif or .webp)").arg(suffix)};
    // Comes after the extension tests, so an unknown extension is reported as such for every
    // command.
    if (c != Command::Credits && f != Format::Png)
        throw UsageError{QStringLiteral("the %1 command writes .png only").arg(QLatin1String(CommandName(c)))};
    return f;
}

} // namespace

// native, when given, holds the same arguments as raw bytes, index for index with args; it is used
// only for the output file's name.
ParsedCommandLine ParseCommandLine(const QStringList &args, const std::vector<QByteArray> *native) {
    ParsedCommandLine out;
    // Help wins wherever it stands, even after a wrong command or in the place of an option's
    // value. The options then keep their defaults and the output name is empty.
    for (const QString &a : args)
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            out.help = true;
            return out;
        }
    if (args.isEmpty()) throw UsageError{QStringLiteral("missing command (credits, label or form)")};
    const QString cmd = args.first();
    Options &o = out.options;
    if (cmd == QLatin1String("credits")) o.command = Command::Credits;
    else if (cmd == QLatin1String("label")) o.command = Command::Label;
    else if (cmd == QLatin1String("form")) o.command = Command::Form;
    else if (cmd.startsWith(QLatin1Char('-')))
        throw UsageError{QStringLiteral("missing command (credits, label or form) before '%1'").arg(cmd)};
    else throw UsageError{QStringLiteral("unknown command '%1' (use credits, label or form)").arg(cmd)};
    // Set before the options are read, so that --frames can still replace it.
    if (o.command == Command::Form) o.frames = 50;

    const unsigned allowed = AllowedOptions(o.command);
    unsigned seen = 0;
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString name = args[i];
        std::optional<QString> inlineValue;
        // Only long options may carry their value after '='. The cut is at the first one, so
        // "--set=ZelNumber=3" gives --set and "ZelNumber=3", while "-o=x.png" stays whole and ends
        // as an unknown option.
        if (name.startsWith(QLatin1String("--"))) {
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            if (eq > 0) {
                inlineValue = name.mid(eq + 1);
                name = name.left(eq);
            }
        } else if (!name.startsWith(QLatin1Char('-')) || name == QLatin1String("-")) {
            throw UsageError{QStringLiteral("unexpected argument '%1'").arg(name)};
        }
        unsigned opt = 0;
        if (name == QLatin1String("--size")) opt = OptSize;
        else if (name == QLatin1String("--set")) opt = OptSet;
        else if (name == QLatin1String("--lines")) opt = OptLines;
        else if (name == QLatin1String("--seed")) opt = OptSeed;
        else if (name == QLatin1String("--frames")) opt = OptFrames;
        else if (name == QLatin1String("--fps")) opt = OptFps;
        else if (name == QLatin1String("-o") || name == QLatin1String("--output")) opt = OptOutput;
        else throw UsageError{QStringLiteral("unknown option '%1'").arg(name)};
        // Checked before the value is read, so an option foreign to the command is named as the
        // mistake, whatever its value.
        if (!(allowed & opt))
            throw UsageError{QStringLiteral("the %1 command takes no %2 option").arg(QLatin1String(CommandName(o.command)), name)};
        // Only --set may repeat; its settings are kept in the order given. -o and --output share a
        // bit, so using both also counts as twice.
        if (opt != OptSet && (seen & opt)) throw UsageError{QStringLiteral("%1 given twice").arg(name)};
        seen |= opt;
        QString value;
        QByteArray nativeValue;
        // With differing lengths an index could pair an option with another argument's bytes, so
        // the raw list is then ignored as a whole.
        const bool haveNative = native && native->size() == static_cast<std::size_t>(args.size());
        if (inlineValue) {
            value = *inlineValue;
            if (haveNative) {
                // The first '=' in the bytes matches the one found in the decoded text, because
                // only a known, plain ASCII option name stands before it.
                const QByteArray &arg = (*native)[static_cast<std::size_t>(i)];
                nativeValue = arg.mid(arg.indexOf('=') + 1);
            }
        } else {
            if (i + 1 >= args.size()) throw UsageError{QStringLiteral("%1 needs a value").arg(name)};
            // The next argument is taken as the value even if it starts with a dash: "-o --seed"
            // names a file "--seed". Advancing i here also keeps the loop from reading the value
            // as an option, and the raw bytes below rely on the new i.
            value = args[++i];
            if (haveNative) nativeValue = (*native)[static_cast<std::size_t>(i)];
        }
        switch (opt) {
        case OptSize: o.size = ParseSize(value); break;
        case OptSet: o.settings.push_back(ParseSetting(value)); break;
        case OptLines:
            if (value.isEmpty()) throw UsageError{QStringLiteral("--lines needs a file name")};
            o.linesFile = value;
            break;
        case OptSeed:
            // Does not go through ParseInt, whose int bounds cannot hold the top seed of
            // 4294967295.
            if (const auto v = ParseNumber(value, 0, std::numeric_limits<std::uint32_t>::max()))
                o.seed = static_cast<std::uint32_t>(*v);
            else
                throw UsageError{QStringLiteral("bad number '%1' for --seed (expected 0..4294967295)").arg(value)};
            break;
        case OptFrames: o.frames = ParseInt(name, value, 1, kMaxFrames); break;
        case OptFps: o.fps = ParseInt(name, value, 1, kMaxFps); break;
        case OptOutput:
            if (value.isEmpty()) throw UsageError{QStringLiteral("-o needs a file name")};
            o.output = value;
            // The raw bytes are preferred because decoding a name to QString can lose bytes that
            // are not valid in the locale; encoding the text again is the fallback.
            o.outputName = haveNative ? nativeValue : QFile::encodeName(value);
            break;
        default: break;
        }
    }
    if (!(seen & OptOutput)) throw UsageError{QStringLiteral("missing -o OUT (the file to write)")};
    o.format = ParseFormat(o.output, o.command);
    // Must wait for the end of the loop, since --size may come after -o. It also covers the
    // default size when --size is absent.
    if (o.format == Format::Webp && (o.size.width() > kMaxWebpSide || o.size.height() > kMaxWebpSide))
        throw UsageError{QStringLiteral("a WebP picture is at most %1 pixels a side").arg(kMaxWebpSide)};
    return out;
}

QString UsageText() {
    // The USAGE delimiter is needed because the text itself contains )" in the ZelCredits.Strings
    // example, which would end a plain raw string. The limits and defaults in the text are typed
    // by hand, so a change to kMaxSide, kMaxFrames, kMaxFps or a default must be repeated here.
    static const char text[] = R"USAGE(Usage:
  zelrender credits [--size WxH] [--set NAME=VALUE]... [--lines FILE] [--seed N]
                    [--frames N] [--fps N] -o OUT
  zelrender label   [--set NAME=VALUE]... -o OUT
  zelrender form    [--frames N] [--seed N] -o OUT
  zelrender --help

Draws the components without a screen and writes what they show to a file.

Commands:
  credits   a credits panel (TZelCredits) on its own
  label     a vertical label (TZelVertLabel) on a form's background
  form      the whole demo window as the user sees it

Options:
  -o, --output OUT   the file to write: .png (one picture), or for credits also .gif or
                     .webp (every frame, an animation). It is written whole or not at all:
                     a full disk or a failed write is exit 1 and leaves no file. OUT must be
                     a file or not be there yet (a link to a file writes that file); a
                     folder, a device, a pipe or a link to one is refused.
  --size WxH         the panel's size in pixels, each 1..16384 (default 549x202, the demo's)
  --set NAME=VALUE   sets a published property of the new component, through its writer,
                     in the order given; VALUE is exactly one value as a form description
                     holds it (a second value or anything else after it is refused):
                       --set ZelGradStyle=gsDiag1Middle     --set ZelFromColor=clRed
                       --set 'ZelToColor=$00FF8000'         --set Font.Size=14
                       --set "ZelCredits.Strings=('First line' '' 'Last line')"
                       label: --set "Caption='Zel Credits'"  --set 'Font.Style=[fsBold]'
                     (quote values holding $, spaces, brackets or quotes for the shell)
  --lines FILE       the credit lines from a UTF-8 text file of at most 16 MiB, one credit
                     line a line
  --seed N           seeds the random generator (0..4294967295) once the component is
                     made, so the same command draws the same pictures; without it the
                     shapes differ from run to run
  --frames N         ticks to run, 1..100000 (credits: default 1; form: default 50). A .png
                     gets the last frame, a .gif or .webp every frame.
  --fps N            frames a second of an animation, 1..100 (default 50)
  -h, --help         this text

credits:
  The text is on (ZelCreditsOn=True) unless --set ZelCreditsOn=False is given, and shows a
  few sample lines unless --lines or --set ZelCredits.Strings=(...) gives others. The lines
  enter at the bottom edge and rise one pixel a frame, so a picture of the text needs about
  --frames 100. --lines only sets the lines. The shapes are placed for the panel's size
  before the --set values apply, so --set ZelShape=shEllipse shows ellipses from the first
  frame. The credit text takes the colour, name and size of Font, never its style.
  WebP animations are lossless; GIF holds 256 colours a frame, so a frame with more
  (antialiased text on a gradient) is brought down to 256 colours by median cut.

label:
  The caption is 'Zel Credits' in Arial, height -27, bold italic, unless --set changes
  them. The picture is the label's own rectangle on the form's background colour.

form:
  The demo's main form, shown off screen, after --frames ticks of its credits panel. The
  shared timer is stopped, so only these ticks (and the form's own repaints) draw frames.

Exit status: 0 written; 1 the picture could not be made or written; 2 a wrong command
line, property or value. Nothing is written unless the status is 0.
)USAGE";
#ifdef ZELRENDER_HAVE_WEBP
    return QString::fromUtf8(text);
#else
    return QString::fromUtf8(text) +
           QStringLiteral("\nThis zelrender was built without libwebp: it writes no .webp (PNG and GIF only).\n");
#endif
}

} // namespace zelrender

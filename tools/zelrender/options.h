#pragma once
// The command line of zelrender: one command word, then its options.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelrender {

enum class Command { Credits, Label, Form };
enum class Format { Png, Gif, Webp };

// One --set NAME=VALUE, as given.
struct Setting {
    QString name;
    QString value;
    QString argument; // "NAME=VALUE", for messages
};

struct Options {
    Command command = Command::Credits;
    QSize size{549, 202};
    std::vector<Setting> settings;
    std::optional<QString> linesFile;
    std::optional<std::uint32_t> seed;
    int frames = 1;
    int fps = 50;
    QString output;     // as shown in messages
    QByteArray outputName; // the file name's bytes as given, which need not be valid text
    Format format = Format::Png;
};

// A wrong command line, or a wrong value in it: the message to show and exit code 2.
struct UsageError {
    QString message;
};

// What the command line asks for: options to run, or the usage text.
struct ParsedCommandLine {
    bool help = false;
    Options options;
};

// Reads the arguments after the program name. `native`, when given, holds the same arguments
// as the bytes the program was given, for the output file's name. Throws UsageError.
ParsedCommandLine ParseCommandLine(const QStringList &args, const std::vector<QByteArray> *native = nullptr);

QString UsageText();

// Largest side of a panel the credits command draws.
constexpr int kMaxSide = 16384;
// Largest side of a WebP picture.
constexpr int kMaxWebpSide = 16383;
constexpr int kMaxFrames = 100000;
constexpr int kMaxFps = 100;
// Largest --lines file read (16 MiB); a longer one is refused before it is held whole.
constexpr qint64 kMaxLinesBytes = qint64(16) << 20;

} // namespace zelrender

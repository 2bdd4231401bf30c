/*
 * Turns a count of finished steps and the time since construction into progress text on standard
 * error. Step decides whether output is due, ProgressLine builds the text and TimeLeft supplies
 * its ending. The clock starts in the constructor, so setup time before the first step counts in
 * the mean rate.
 */
#include "progress.h"

#include <cstdio>
#include <unistd.h>

namespace zelrender {

namespace {
constexpr int kBarWidth = 30;
constexpr int kMinFrames = 20;        // shorter runs finish before a bar would be worth reading
constexpr qint64 kLineEveryMs = 10000; // off a terminal: a line every ten seconds
} // namespace

QString TimeLeft(int done, int total, qint64 elapsedMs) {
    if (done <= 0 || total <= done) return {};
    // Adding done / 2 rounds to the nearest millisecond; whole seconds are then cut off: 40 of 100
    // in 43400 ms leaves 65100 ms, shown as 1:05.
    const qint64 left = (elapsedMs * (total - done) + done / 2) / done / 1000; // seconds, at the mean rate
    const qint64 h = left / 3600, m = left / 60 % 60, s = left % 60;
    QString t;
    if (h > 0) t = QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    else if (m > 0) t = QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    else t = QStringLiteral("%1 s").arg(s);
    return QStringLiteral("about %1 left").arg(t);
}

QString ProgressLine(int done, int total, qint64 elapsedMs) {
    // 40 of 100 fills 12 of the 30 cells; a zero total gives an empty bar instead of a division by
    // zero.
    const int filled = total > 0 ? static_cast<int>(static_cast<long long>(kBarWidth) * done / total) : 0;
    QString line = QLatin1Char('[') + QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char(' ')) +
                   QStringLiteral("] %1/%2").arg(done).arg(total);
    const QString left = TimeLeft(done, total, elapsedMs);
    if (!left.isEmpty()) line += QStringLiteral("  ") + left;
    return line;
}

Progress::Progress(int total) : total_(total), terminal_(isatty(STDERR_FILENO)) { clock_.start(); }

Progress::~Progress() {
    // The bar ends without a newline, so later output would otherwise continue on its line.
    if (drawn_ && terminal_) std::fputc('\n', stderr);
}

void Progress::Step(int done) {
    // This also keeps a zero total from reaching the percentage division.
    if (total_ < kMinFrames) return;
    const qint64 now = clock_.elapsed();
    if (terminal_) {
        const int percent = static_cast<int>(100LL * done / total_);
        if (percent == lastPercent_ && done != total_) return;
        lastPercent_ = percent;
        // The trailing blanks wipe what a longer estimate left on the line.
        std::fprintf(stderr, "\r%s   ", qPrintable(ProgressLine(done, total_, now)));
    } else {
        // lastLineMs_ starts at 0, so the first wait runs from construction; the final step writes
        // nothing here.
        if (done == total_ || now - lastLineMs_ < kLineEveryMs) return;
        lastLineMs_ = now;
        std::fprintf(stderr, "%s\n", qPrintable(ProgressLine(done, total_, now)));
    }
    std::fflush(stderr);
    drawn_ = true;
}

} // namespace zelrender

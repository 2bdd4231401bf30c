#pragma once
// Progress of a long run on standard error, with an estimate of the time left. On a terminal
// a bar is redrawn in place ("\r[#####     ] 40/100  about 1:05 left") when its percentage
// changes; otherwise (a log file, a pipe) one such line is written every ten seconds of a
// run that lasts longer than that.

#include <QString>

#include <QElapsedTimer>

namespace zelrender {

// "about 1:05 left" from `done` of `total` steps taken in `elapsedMs`: the time left at the
// mean rate so far, in seconds, m:ss or h:mm:ss; empty before the first step.
QString TimeLeft(int done, int total, qint64 elapsedMs);
// "[#####     ] 40/100  about 1:05 left"
QString ProgressLine(int done, int total, qint64 elapsedMs);

class Progress {
public:
    explicit Progress(int total);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void Step(int done);

private:
    int total_;
    bool terminal_;
    int lastPercent_ = -1;
    qint64 lastLineMs_ = 0;
    bool drawn_ = false;
    QElapsedTimer clock_;
};

} // namespace zelrender

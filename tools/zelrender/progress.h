#pragma once
// A progress bar on standard error for long runs: "\r[#####     ] 40/100", redrawn only
// when the bar or its percentage changes, and only when standard error is a terminal.

namespace zelrender {

class Progress {
public:
    explicit Progress(int total);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void Step(int done);

private:
    int total_;
    bool shown_;
    int lastPercent_ = -1;
    bool drawn_ = false;
};

} // namespace zelrender

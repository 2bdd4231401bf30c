#include "progress.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace zelrender {

namespace {
constexpr int kBarWidth = 30;
constexpr int kMinFrames = 20; // shorter runs finish before a bar would be worth reading
} // namespace

Progress::Progress(int total) : total_(total), shown_(total >= kMinFrames && isatty(STDERR_FILENO)) {}

Progress::~Progress() {
    if (drawn_) std::fputc('\n', stderr);
}

void Progress::Step(int done) {
    if (!shown_) return;
    const int percent = static_cast<int>(100LL * done / total_);
    if (percent == lastPercent_ && done != total_) return;
    lastPercent_ = percent;
    const int filled = static_cast<int>(static_cast<long long>(kBarWidth) * done / total_);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
    std::fprintf(stderr, "\r[%s] %d/%d", bar.c_str(), done, total_);
    std::fflush(stderr);
    drawn_ = true;
}

} // namespace zelrender

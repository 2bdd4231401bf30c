#pragma once
// Lets Qt deliver what is pending (posted updates, paint events, queued calls), a few rounds,
// as the event loop does between a user's actions.
#include <QCoreApplication>

namespace zeltest {

inline void Settle(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace zeltest

#pragma once
// Collects the warnings Qt's message handler gets while it stands, instead of printing them.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zeltest {

class Warnings {
public:
    Warnings() : previous_(qInstallMessageHandler(&Warnings::Collect)) { Current() = this; }
    ~Warnings() {
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    Warnings(const Warnings &) = delete;
    Warnings &operator=(const Warnings &) = delete;

    const QStringList &All() const { return all_; }
    // The warnings so far, and none from now on.
    QStringList Take() {
        QStringList out;
        out.swap(all_);
        return out;
    }

private:
    static Warnings *&Current() {
        static Warnings *current = nullptr;
        return current;
    }
    static void Collect(QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtWarningMsg && Current()) Current()->all_ << message;
    }
    QtMessageHandler previous_;
    QStringList all_;
};

} // namespace zeltest

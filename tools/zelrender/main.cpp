// zelrender: the components drawn without a screen, written to PNG, GIF or WebP files.
#include "options.h"
#include "output.h"
#include "render.h"

#include "vcl/system.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <new>
#include <vector>

namespace {

void Print(std::FILE *to, const QString &s) {
    std::fputs(s.toLocal8Bit().constData(), to);
    std::fflush(to);
}

// Returns the code it was given, so that main can report and leave in one statement. Code 2 means
// a wrong command line and adds the hint about --help.
int Fail(int code, const QString &message) {
    Print(stderr, QStringLiteral("zelrender: %1\n").arg(message));
    if (code == 2) Print(stderr, QStringLiteral("Try 'zelrender --help' for the usage.\n"));
    return code;
}

} // namespace

int main(int argc, char **argv) {
    using namespace zelrender;
    QStringList args;
    std::vector<QByteArray> native;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
        native.emplace_back(argv[i]);
    }
    ParsedCommandLine cl;
    try {
        cl = ParseCommandLine(args, &native);
        // Before anything is drawn: a target that is not a file of its own is refused at once.
        CheckOutputTarget(cl.options.outputName, cl.options.output);
    } catch (const UsageError &e) {
        return Fail(2, e.message);
    }
    if (cl.help) {
        Print(stdout, UsageText());
        return 0;
    }

    // No display is needed: draw on Qt's offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);

    try {
        QString note;
        switch (cl.options.command) {
        case Command::Credits: note = RenderCredits(cl.options); break;
        case Command::Label: note = RenderLabel(cl.options); break;
        case Command::Form: note = RenderForm(cl.options); break;
        }
        if (!note.isEmpty()) Print(stderr, QStringLiteral("zelrender: %1\n").arg(note));
        return 0;
    } catch (const UsageError &e) {
        return Fail(2, e.message);
    } catch (const RunError &e) {
        return Fail(1, e.message);
    } catch (const vcl::Exception &e) {
        return Fail(1, e.Message());
    } catch (const std::bad_alloc &) {
        return Fail(1, QStringLiteral("out of memory"));
    } catch (const std::exception &e) {
        return Fail(1, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return Fail(1, QStringLiteral("unknown error"));
    }
}

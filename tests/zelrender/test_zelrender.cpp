// zelrender run as a subprocess, as a user runs it: the pictures it writes, read back.
#include "vcl/forms.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
// POSIX leaves it to the program to declare this list itself; Spawn copies it to build the child's
// environment.
extern "C" char **environ;
#endif

namespace {

// The command that starts the tool: its path, after the build's emulator in a cross build.
const char *const kZelrenderCommand[] = {ZELRENDER_COMMAND};

// The program to start, and the words before the tool's own arguments.
QString ZelrenderProgram() { return QString::fromLocal8Bit(kZelrenderCommand[0]); }

// Word 0 of the command is the program itself, so the copy starts at 1. When the command is a
// single word the loop adds nothing and the result is just `args`.
QStringList ZelrenderArguments(const QStringList &args) {
    QStringList all;
    for (std::size_t i = 1; i < std::size(kZelrenderCommand); ++i) all << QString::fromLocal8Bit(kZelrenderCommand[i]);
    return all + args;
}

#ifdef Q_OS_UNIX
// One run of a program: whether it started, its exit code (-1 when it did not end by itself),
// what it wrote (when asked for) and its peak resident memory in KiB, from the kernel's
// account of that process alone.
struct Spawned {
    // The starting values are also the answers for a failed run: a program that could not be
    // started keeps false, -1, empty texts and -1.
    bool started = false, timedOut = false;
    // Stays -1 after a signal, after a timeout and when the wait fails, so a test that expects 0,
    // 1 or 2 cannot mistake such a run for an ordinary exit.
    int code = -1;
    std::string out, err;
    // Filled from ru_maxrss, which Linux counts in KiB; -1 until the child has been waited for.
    long peakKiB = -1;
};

// Started through posix_spawn rather than QProcess: Qt asks the kernel for a process file
// descriptor when it starts a child, which qemu-user refuses, and a cross build's tests run
// under qemu-user. `env` holds NAME=value entries that replace or add to this process's
// environment; a program named without a folder is looked up in PATH (a cross build's
// emulator is named so). Without `capture` the output goes to /dev/null.
Spawned Spawn(const std::vector<std::string> &command, const std::vector<std::string> &env, bool capture,
              int seconds = 240) {
    // Gives the name with its equals sign: "PATH=/bin" becomes "PATH=". For an entry without '='
    // find returns npos, and npos + 1 wraps to 0, so the name is empty.
    const auto name = [](const std::string &entry) { return entry.substr(0, entry.find('=') + 1); };
    std::vector<std::string> envStore;
    for (char **e = environ; *e; ++e) {
        const std::string v = *e;
        // An inherited entry whose name also stands in `env` is left out rather than overridden
        // later. The child then sees one value for that name and does not depend on which of two
        // duplicates its getenv finds first.
        bool replaced = false;
        for (const std::string &n : env) replaced = replaced || name(v) == name(n);
        if (!replaced) envStore.push_back(v);
    }
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<std::string> argStore(command);
    // These arrays hold pointers into argStore and envStore, so both stores must be complete
    // before the pointers are taken and must stay unchanged until the spawn call returns. Each
    // array ends with a null pointer, as exec requires.
    std::vector<char *> argv, envp;
    for (std::string &a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string &e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    Spawned r;
    // -1 marks an end that is not open. The read loop and both closing loops go by that mark, so
    // it has to be right for runs without capture and for a pipe that could not be made.
    int pipes[2][2] = {{-1, -1}, {-1, -1}};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int i = 0; i < 2; ++i) {
        // O_CLOEXEC keeps the pipes' original descriptors out of the started program; the copy
        // that dup2 makes does not carry the flag, so it survives as descriptor i + 1 (1 for
        // output, 2 for errors). If pipe2 fails, that output goes to /dev/null and its text stays
        // empty.
        if (capture && ::pipe2(pipes[i], O_CLOEXEC) == 0) {
            posix_spawn_file_actions_adddup2(&files, pipes[i][1], i + 1);
        } else {
            posix_spawn_file_actions_addopen(&files, i + 1, "/dev/null", O_WRONLY, 0);
        }
    }
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno, so 0 alone means success. It
    // searches PATH when argv[0] has no slash.
    r.started = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&files);
    // The parent's copies of the write ends must go before the reading starts. A pipe reports its
    // end only when no writer is left, so with these open the loop below would wait until the
    // deadline.
    for (auto &p : pipes)
        if (p[1] >= 0) ::close(p[1]);
    if (r.started) {
        // Both outputs read as they come, so that neither pipe fills, until both end.
        std::string *sinks[2] = {&r.out, &r.err};
        // One deadline covers the whole reading phase: a program that keeps writing does not win
        // extra time with each piece of output. The steady clock is not moved by changes to the
        // system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            pollfd fds[2];
            nfds_t n = 0;
            // Maps a slot in `fds` back to its output, since closed pipes leave no gap there. Once
            // standard output has ended, errors sit in slot 0 and which[0] is 1.
            int which[2];
            for (int i = 0; i < 2; ++i)
                if (pipes[i][0] >= 0) {
                    fds[n] = pollfd{pipes[i][0], POLLIN, 0};
                    which[n++] = i;
                }
            // Both outputs have ended. Without capture there was no pipe to begin with, so the
            // loop ends on its first pass and wait4 below does the waiting.
            if (n == 0) break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                // The flag is kept besides the kill because the child may have ended by itself
                // just before the signal; the code then still stays -1. The killed child is
                // collected by wait4 like any other.
                r.timedOut = true;
                ::kill(pid, SIGKILL);
                break;
            }
            // A poll interrupted by a signal is no failure. The revents fields were set to 0
            // above, so the pass reads nothing and the loop comes round with the remaining time
            // worked out again.
            if (::poll(fds, n, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
            for (nfds_t k = 0; k < n; ++k) {
                // A writer that is gone with nothing left to read can show up as POLLHUP without
                // POLLIN. It has to lead to the read too: the read returns 0 and the pipe is
                // closed, where skipping it would make poll return at once, over and over.
                if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buf[65536];
                const ssize_t got = ::read(fds[k].fd, buf, sizeof buf);
                if (got > 0) {
                    sinks[which[k]]->append(buf, static_cast<std::size_t>(got));
                } else if (got == 0 || errno != EINTR) {
                    ::close(fds[k].fd);
                    // Takes the pipe out of the next poll and keeps the closing loop at the end
                    // from closing the same number twice.
                    pipes[which[k]][0] = -1;
                }
            }
        }
        int status = 0;
        rusage usage{};
        // wait4 both collects the child and hands over its own resource figures. getrusage for all
        // children would give the largest peak of any child so far, which would spoil a comparison
        // of two runs made one after the other.
        if (wait4(pid, &status, 0, &usage) == pid) {
            // A program ended by a signal has no exit status, so its code remains -1.
            if (WIFEXITED(status) && !r.timedOut) r.code = WEXITSTATUS(status);
            r.peakKiB = usage.ru_maxrss;
        }
    }
    // Read ends are still open here after a timeout, a failed poll or a failed start; on an
    // ordinary end the loop has closed them already.
    for (auto &p : pipes)
        if (p[0] >= 0) ::close(p[0]);
    return r;
}

// The command's own words are passed on as the bytes they were compiled with, while `args` are
// turned into the locale's encoding, the reverse of what Run does with the output.
std::vector<std::string> ZelrenderCommandWith(const QStringList &args) {
    std::vector<std::string> command(std::begin(kZelrenderCommand), std::end(kZelrenderCommand));
    for (const QString &a : args) command.push_back(a.toLocal8Bit().toStdString());
    return command;
}
#endif

// A test name from any text: letters and digits kept, every other run of characters one '_'.
std::string NameFrom(const QString &text) {
    std::string out;
    for (QChar c : text) {
        // GoogleTest accepts only ASCII letters, digits and underscores in a parameter name, and
        // isLetterOrNumber is also true for letters such as 'é', hence the limit of 128. Example:
        // "bad size '12x'" becomes "bad_size_12x"; the blank and the quote after it give one '_',
        // and the one left by the last quote is taken off.
        if (c.isLetterOrNumber() && c.unicode() < 128) out += static_cast<char>(c.unicode());
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    // An empty name would be rejected, so text without a usable character still gets one.
    return out.empty() ? std::string("none") : out;
}

// What a test sees of one run, alike on each platform. When the tool did not start or did not end
// in time, `code` stays -1 and `err` holds a sentence saying so in place of the tool's own text.
struct Result {
    int code = -1;
    QString out, err;
};

// Base of the tests here. Run starts the tool and reports how it ended; Render builds on it for
// runs that must succeed and gives back the picture; Bytes and Frames read what a run left in the
// folder. GoogleTest makes a new fixture object for each test, so no test meets another's files.
class Zelrender : public ::testing::Test {
protected:
    // Removed with everything in it when the fixture is destroyed. Its path is different in each
    // test, which is why parameter lists use a placeholder for it.
    QTemporaryDir dir;

    QString Path(const QString &name) const { return dir.filePath(name); }

    // The offscreen platform lets Qt draw without a display, so the tests also run on a machine
    // that has no screen or window system.
    static Result Run(const QStringList &args) {
#ifdef Q_OS_UNIX
        const Spawned s = Spawn(ZelrenderCommandWith(args), {"QT_QPA_PLATFORM=offscreen"}, true);
        Result r;
        r.code = s.code;
        r.out = QString::fromLocal8Bit(s.out);
        r.err = QString::fromLocal8Bit(s.err);
        // These two sentences replace whatever was captured, so a failed expectation that prints
        // `err` names the real cause rather than an empty or half-written text.
        if (!s.started) r.err = QStringLiteral("zelrender did not start");
        if (s.timedOut) r.err = QStringLiteral("zelrender did not run to its end");
        return r;
#else
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(ZelrenderProgram(), ZelrenderArguments(args));
        Result r;
        // waitForFinished takes in the child's output while it waits, so a full pipe cannot stall
        // the tool. The 240 seconds match the default limit of Spawn.
        if (!p.waitForStarted(30000) || !p.waitForFinished(240000)) {
            p.kill();
            // The killed process is waited for before `p` goes out of scope, since a QProcess
            // should not be destroyed while its program runs.
            p.waitForFinished();
            r.err = QStringLiteral("zelrender did not run to its end");
            return r;
        }
        // exitCode means something only after a normal exit; a crash is turned into -1, as Spawn
        // does.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
#endif
    }

    // Runs the tool with `-o name` after `args` and reads the picture back.
    QImage Render(QStringList args, const QString &name) {
        args << QStringLiteral("-o") << Path(name);
        const Result r = Run(args);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a picture. After a failure the caller goes on, possibly with a
        // null image, which is why several tests check isNull or the size themselves.
        EXPECT_EQ(r.code, 0) << args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
        // One common pixel format makes the comparisons depend on the colours and not on how the
        // file stores them. A missing or unreadable file gives a null image, which stays null
        // here.
        return QImage(Path(name)).convertToFormat(QImage::Format_RGB32);
    }

    // A missing file gives an empty array, just as an empty file does. Two missing files would
    // therefore compare equal, so a test that compares bytes first checks that there are some.
    QByteArray Bytes(const QString &name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // ASSERT_TRUE ends this helper when the file cannot be opened and marks the test as failed,
    // which is possible only because the function returns nothing.
    void WriteFile(const QString &name, const QByteArray &bytes) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Every frame of an animation, composed as a viewer shows it.
    std::vector<QImage> Frames(const QString &name, int *count = nullptr, std::vector<int> *delays = nullptr) const {
        QImageReader r(Path(name));
        // This is the number the reader reports, while `frames` holds what really decodes. Tests
        // compare both with the number they asked for.
        if (count) *count = r.imageCount();
        std::vector<QImage> frames;
        for (;;) {
            const QImage img = r.read();
            // A null image means the end of the animation as well as a frame that cannot be
            // decoded, so a damaged file shows up as too few frames.
            if (img.isNull()) break;
            frames.push_back(img.convertToFormat(QImage::Format_RGB32));
            // Asked for after the read, once for each decoded frame and in milliseconds, so the
            // list is as long as `frames`.
            if (delays) delays->push_back(r.nextImageDelay());
        }
        return frames;
    }
};

// Size --------------------------------------------------------------------------------------

struct SizeCase {
    // Added after the word "credits"; an empty list leaves the size to the tool.
    QStringList args;
    int w, h;
};

class CreditsSize : public Zelrender, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CreditsSize, PictureHasThePanelsSize) {
    const QImage img = Render(QStringList{QStringLiteral("credits")} + GetParam().args, QStringLiteral("size.png"));
    EXPECT_EQ(img.width(), GetParam().w);
    EXPECT_EQ(img.height(), GetParam().h);
}

// The empty case pins the default of 549 x 202. The third case covers the NAME=VALUE spelling, a
// capital X between the numbers and a picture taken after several frames. 1x1 is the lower end,
// since a width of 0 is refused in the cases for bad arguments. Test names come from the expected
// size, for example "64x48", so two cases must not share one.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CreditsSize,
    ::testing::Values(SizeCase{{}, 549, 202}, SizeCase{{QStringLiteral("--size"), QStringLiteral("300x120")}, 300, 120},
                      SizeCase{{QStringLiteral("--size=64X48"), QStringLiteral("--frames"), QStringLiteral("5")}, 64, 48},
                      SizeCase{{QStringLiteral("--size"), QStringLiteral("1x1")}, 1, 1}),
    [](const auto &info) { return NameFrom(QStringLiteral("%1x%2").arg(info.param.w).arg(info.param.h)); });

// Seed ---------------------------------------------------------------------------------------

TEST_F(Zelrender, SameSeedGivesTheSameBytesAnotherSeedOtherShapes) {
    const QStringList args{QStringLiteral("credits"), QStringLiteral("--frames"), QStringLiteral("30")};
    Render(args + QStringList{QStringLiteral("--seed"), QStringLiteral("42")}, QStringLiteral("a.png"));
    Render(args + QStringList{QStringLiteral("--seed"), QStringLiteral("42")}, QStringLiteral("b.png"));
    Render(args + QStringList{QStringLiteral("--seed"), QStringLiteral("43")}, QStringLiteral("c.png"));
    // Without this check three missing files would satisfy the equality below.
    ASSERT_FALSE(Bytes(QStringLiteral("a.png")).isEmpty());
    EXPECT_EQ(Bytes(QStringLiteral("a.png")), Bytes(QStringLiteral("b.png")));
    EXPECT_NE(Bytes(QStringLiteral("a.png")), Bytes(QStringLiteral("c.png")));
}

// --set goes through the property writers ------------------------------------------------

struct GradientCase {
    const char *style;
    bool alongX; // the colour changes from left to right (else from top to bottom)
};

class Gradient : public Zelrender, public ::testing::WithParamInterface<GradientCase> {};

// With no shapes and no text only the gradient is left, so each pixel can be judged. The two
// colours are written in different ways on purpose of coverage: by name, and as a hexadecimal VCL
// colour, whose bytes run blue, green, red, so $00FF0000 is pure blue.
TEST_P(Gradient, RunsFromTheFromColourToTheToColour) {
    const QImage img = Render({QStringLiteral("credits"), QStringLiteral("--size"), QStringLiteral("300x100"),
                               QStringLiteral("--set"), QStringLiteral("ZelNumber=0"), QStringLiteral("--set"),
                               QStringLiteral("ZelCreditsOn=False"), QStringLiteral("--set"), QStringLiteral("ZelFromColor=clRed"),
                               QStringLiteral("--set"), QStringLiteral("ZelToColor=$00FF0000"), QStringLiteral("--set"),
                               QStringLiteral("ZelGradStyle=") + QLatin1String(GetParam().style)},
                              QStringLiteral("grad.png"));
    ASSERT_EQ(img.size(), QSize(300, 100));
    const bool alongX = GetParam().alongX;
    const int n = alongX ? img.width() : img.height();
    // Lets one set of checks serve both directions: `i` runs along the gradient and `across` at
    // right angles to it. at(7, 5) is the pixel x = 7, y = 5 for gsRightLeft and x = 5, y = 7 for
    // gsUpDown.
    auto at = [&](int i, int across) { return alongX ? img.pixel(i, across) : img.pixel(across, i); };
    const QRgb first = at(0, 5), last = at(n - 1, 5);
    // The limits leave room at both ends, since the outermost bands need not have exactly the two
    // colours given.
    EXPECT_GT(qRed(first), 200);
    EXPECT_LT(qBlue(first), 40);
    EXPECT_LT(qRed(last), 40);
    EXPECT_GT(qBlue(last), 200);
    // Neighbouring pixels of one band are equal, so the colour may stand still but must not turn
    // back. The last check compares position 5 with the far edge (99 or 299) to catch bands that
    // slant or stop short.
    for (int i = 1; i < n; ++i) {
        ASSERT_LE(qRed(at(i, 5)), qRed(at(i - 1, 5))) << "red falls along the gradient, at " << i;
        ASSERT_GE(qBlue(at(i, 5)), qBlue(at(i - 1, 5))) << "blue rises along the gradient, at " << i;
        ASSERT_EQ(at(i, 5), at(i, alongX ? img.height() - 1 : img.width() - 1)) << "bands run straight across";
    }
}

// The expected picture for gsRightLeft starts with the From colour at the left edge, whatever the
// name suggests; for gsUpDown it starts at the top.
INSTANTIATE_TEST_SUITE_P(Styles, Gradient,
                         ::testing::Values(GradientCase{"gsRightLeft", true}, GradientCase{"gsUpDown", false}),
                         [](const auto &info) { return std::string(info.param.style); });

// The run with the text off gives the equality its weight: it shows that text is in view at frame
// 120 for this seed. The property name in lower case also checks that names are matched without
// regard to case.
TEST_F(Zelrender, TextIsOnUnlessSwitchedOff) {
    const QStringList args{QStringLiteral("credits"), QStringLiteral("--seed"), QStringLiteral("5"),
                           QStringLiteral("--frames"), QStringLiteral("120")};
    const QImage byDefault = Render(args, QStringLiteral("default.png"));
    const QImage on = Render(args + QStringList{QStringLiteral("--set"), QStringLiteral("ZelCreditsOn=True")}, QStringLiteral("on.png"));
    const QImage off = Render(args + QStringList{QStringLiteral("--set"), QStringLiteral("zelcreditson=False")}, QStringLiteral("off.png"));
    ASSERT_FALSE(byDefault.isNull());
    EXPECT_EQ(byDefault, on);
    EXPECT_NE(byDefault, off);
}

// The text is switched off and the seed is fixed, so a difference between the pictures can come
// only from the kind of shape. Comparing the default with shPolygon pins which kind is drawn when
// none is set.
TEST_F(Zelrender, ShapeKindShowsFromTheFirstFrame) {
    const QStringList args{QStringLiteral("credits"), QStringLiteral("--seed"), QStringLiteral("9"),
                           QStringLiteral("--set"), QStringLiteral("ZelCreditsOn=False")};
    const QImage byDefault = Render(args, QStringLiteral("default.png"));
    const QImage polygons = Render(args + QStringList{QStringLiteral("--set"), QStringLiteral("ZelShape=shPolygon")},
                                   QStringLiteral("polygon.png"));
    const QImage ellipses = Render(args + QStringList{QStringLiteral("--set"), QStringLiteral("ZelShape=shEllipse")},
                                   QStringLiteral("ellipse.png"));
    ASSERT_FALSE(byDefault.isNull());
    EXPECT_EQ(byDefault, polygons);
    EXPECT_NE(polygons, ellipses) << "the same shapes drawn as ellipses";
}

// The byte string is cut after \xBF and \x9F because a hex escape takes in all hex digits that
// follow it; the 'F' of "First" and the last 'e' would otherwise become part of the escape. The
// empty middle line must survive, as the list it is compared with has an empty string there.
TEST_F(Zelrender, LinesFileGivesTheSameLinesAsTheStringList) {
    // UTF-8 with a byte-order mark and CRLF line ends; the last line has no line end.
    WriteFile(QStringLiteral("lines.txt"), QByteArray("\xEF\xBB\xBF" "First\r\n\r\nGr\xC3\xBC\xC3\x9F" "e"));
    const QStringList args{QStringLiteral("credits"), QStringLiteral("--seed"), QStringLiteral("5"),
                           QStringLiteral("--frames"), QStringLiteral("150"), QStringLiteral("--set"),
                           QStringLiteral("ZelCreditStyle=csNormal")};
    const QImage fromFile = Render(args + QStringList{QStringLiteral("--lines"), Path(QStringLiteral("lines.txt"))},
                                   QStringLiteral("file.png"));
    const QImage fromList = Render(args + QStringList{QStringLiteral("--set"),
                                                      QStringLiteral("ZelCredits.Strings=('First' '' 'Grüße')")},
                                   QStringLiteral("list.png"));
    // Drawn with neither source of lines, so the last check proves that the given lines reached
    // the picture; two runs that both ignored them would still agree with each other.
    const QImage sample = Render(args, QStringLiteral("sample.png"));
    ASSERT_FALSE(fromFile.isNull());
    EXPECT_EQ(fromFile, fromList);
    EXPECT_NE(fromFile, sample);
}

// Errors ---------------------------------------------------------------------------------

struct ErrorCase {
    QStringList args; // "{dir}" stands for the test's folder
    // A part of the error text, not the whole of it, so cases can leave out the tool's prefix and
    // paths that change with the folder.
    const char *message;
};

class BadArguments : public Zelrender, public ::testing::WithParamInterface<ErrorCase> {};

// The output file exists beforehand with known content, so the test catches a tool that empties or
// replaces it before the arguments have been checked.
TEST_P(BadArguments, ExitTwoNameTheProblemAndWriteNothing) {
    WriteFile(QStringLiteral("out.png"), "old");
    // A lone \xE9 is 'é' in Latin-1. In UTF-8 it opens a sequence of three bytes, and the line end
    // after it cannot continue one, so the file is not valid UTF-8.
    WriteFile(QStringLiteral("bad.txt"), "caf\xE9\n");
    QStringList args;
    // replace changes the string in place and the parameter is const, so each argument is copied
    // first.
    for (const QString &a : GetParam().args) args << QString(a).replace(QStringLiteral("{dir}"), dir.path());
    const Result r = Run(args);
    EXPECT_EQ(r.code, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String(GetParam().message))) << r.err.toStdString();
    EXPECT_EQ(Bytes(QStringLiteral("out.png")), QByteArray("old"));
    // Hidden files are listed as well, so a temporary file with a leading dot would be found.
    // entryList sorts by name, which gives the fixed order expected below.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, (QStringList{QStringLiteral("bad.txt"), QStringLiteral("out.png")})) << "no new or partial file";
}

// Holds the placeholder because the cases are shared by the whole program, while the folder exists
// only once a test has begun.
const QString kOut = QStringLiteral("{dir}/out.png");

// Several cases sit right at an edge: 0 frames, a seed of -1, and 4294967296, which is 2 to the
// power 32 and so one more than 32 bits can hold. /dev/zero has no end, so it can be refused only
// by a reader that stops at its limit. The case number goes in front of each test name, as in
// "0_unknown_property_ZelFoo", so that messages that shrink to the same letters still give
// different names.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArguments,
    ::testing::Values(
        ErrorCase{{"credits", "--set", "ZelFoo=1", "-o", kOut}, "unknown property 'ZelFoo'"},
        ErrorCase{{"credits", "--set", "ZelGradStyle=gsFoo", "-o", kOut}, "unknown value 'gsFoo' for ZelGradStyle"},
        ErrorCase{{"credits", "--set", "ZelNumber=2", "--set", "ZelFromColor=clNope", "-o", kOut},
                  "--set ZelFromColor=clNope: unknown colour 'clNope'"},
        ErrorCase{{"credits", "--set", "Font.Style=[fsBold, fsFoo]", "-o", kOut}, "unknown value 'fsFoo' for Font.Style"},
        ErrorCase{{"credits", "--set", "ZelNumber", "-o", kOut}, "expected NAME=VALUE"},
        // One --set is one value of one property: nothing may follow the value.
        ErrorCase{{"credits", "--set", "ZelNumber=1 2", "-o", kOut}, "one value expected, found a number after it"},
        ErrorCase{{"credits", "--set", "ZelNumber=1 object X: TZelCredits end", "-o", kOut},
                  "one value expected, found 'object' after it"},
        ErrorCase{{"credits", "--set", "ZelCredits.Strings=('a') ZelNumber=5", "-o", kOut},
                  "one value expected, found 'ZelNumber' after it"},
        ErrorCase{{"credits", "--set", "Font.Style=[fsBold] [fsItalic]", "-o", kOut}, "one value expected, found '[' after it"},
        ErrorCase{{"credits", "--set", "ZelShape=shPie end object X: TZelCredits", "-o", kOut},
                  "one value expected, found 'end' after it"},
        ErrorCase{{"credits", "--set", "ZelCredits.Strings=('a'", "-o", kOut}, "string list not closed"},
        ErrorCase{{"credits", "--lines", "/dev/zero", "-o", kOut}, "--lines '/dev/zero' is larger than 16 MiB"},
        ErrorCase{{"credits", "--set", "ZelNumber=", "-o", kOut}, "no value"},
        ErrorCase{{"credits", "--size", "12x", "-o", kOut}, "bad size '12x'"},
        ErrorCase{{"credits", "--size", "0x10", "-o", kOut}, "bad size '0x10'"},
        ErrorCase{{"credits", "--size", "20000x10", "-o", kOut}, "bad size '20000x10'"},
        ErrorCase{{"credits", "--frames", "abc", "-o", kOut}, "bad number 'abc' for --frames"},
        ErrorCase{{"credits", "--frames", "0", "-o", kOut}, "bad number '0' for --frames"},
        ErrorCase{{"credits", "--fps", "101", "-o", kOut}, "bad number '101' for --fps"},
        ErrorCase{{"credits", "--seed", "-1", "-o", kOut}, "bad number '-1' for --seed"},
        ErrorCase{{"credits", "--seed", "4294967296", "-o", kOut}, "bad number '4294967296' for --seed"},
        ErrorCase{{"credits", "--bogus", "-o", kOut}, "unknown option '--bogus'"},
        ErrorCase{{"credits", "-o", kOut, "stray"}, "unexpected argument 'stray'"},
        ErrorCase{{"credits", "-o", kOut, "-o", kOut}, "-o given twice"},
        ErrorCase{{"credits", "--frames"}, "--frames needs a value"},
        ErrorCase{{"credits", "--seed", "1"}, "missing -o"},
        ErrorCase{{"credits", "-o", "{dir}/out.jpg"}, "unknown output extension '.jpg'"},
        ErrorCase{{"credits", "-o", "{dir}/out"}, "has no extension"},
        ErrorCase{{"credits", "--lines", "{dir}/missing.txt", "-o", kOut}, "cannot read --lines"},
        ErrorCase{{"credits", "--lines", "{dir}/bad.txt", "-o", kOut}, "is not UTF-8"},
        ErrorCase{{"label", "-o", "{dir}/out.gif"}, "writes .png only"},
        ErrorCase{{"label", "--frames", "3", "-o", kOut}, "takes no --frames option"},
        ErrorCase{{"form", "--set", "Caption='x'", "-o", kOut}, "takes no --set option"},
        ErrorCase{{"paint", "-o", kOut}, "unknown command 'paint'"},
        ErrorCase{{}, "missing command"}),
    [](const auto &info) { return NameFrom(QString::number(info.index) + QLatin1Char('_') + QLatin1String(info.param.message)); });

// Marks the line between the two exit codes: the arguments are well formed here and the run itself
// fails, which is 1, while a mistake in the arguments is 2.
TEST_F(Zelrender, AFolderThatIsNotThereFailsWithExitOne) {
    const Result r = Run({QStringLiteral("credits"), QStringLiteral("-o"), Path(QStringLiteral("no/such/out.png"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("cannot write"))) << r.err.toStdString();
}

// A lines file is read up to 16 MiB and refused past it, before it is held whole.
TEST_F(Zelrender, LinesFileOverSixteenMebibytesIsRefused) {
    QFile big(Path(QStringLiteral("big.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 16 << 20 is 16777216, and the one byte more makes this the smallest size that must be
    // refused. Zero bytes are valid UTF-8, so the size is the only ground for refusing the file.
    ASSERT_TRUE(big.resize((qint64(16) << 20) + 1)); // a sparse file of zero bytes
    big.close();
    const Result r = Run({QStringLiteral("credits"), QStringLiteral("--lines"), big.fileName(), QStringLiteral("-o"),
                          Path(QStringLiteral("out.png"))});
    EXPECT_EQ(r.code, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("is larger than 16 MiB"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.png"))));
}

// A frame that cannot be drawn (the panel set far larger than a bitmap may be) ends the run
// with exit 1 and the component's message, and writes nothing; no box waits for an answer.
TEST_F(Zelrender, AFailingTickIsExitOneWithTheMessage) {
    for (const char *ext : {"png", "gif"}) {
        const QString out = Path(QStringLiteral("tick.") + QLatin1String(ext));
        // The size goes in through the properties because --size has a limit of its own: 20000x10
        // is already turned down there with exit 2, and the run would not get as far as drawing a
        // frame.
        const Result r = Run({QStringLiteral("credits"), QStringLiteral("--set"), QStringLiteral("Width=32767"),
                              QStringLiteral("--set"), QStringLiteral("Height=32767"), QStringLiteral("-o"), out});
        EXPECT_EQ(r.code, 1) << ext << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("zelrender: frame 1: Out of memory: a bitmap of 32767 x 32767 pixels")))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << ext;
    }
}

TEST_F(Zelrender, HelpPrintsTheUsage) {
    // Help must work both in place of a command and after one. It counts as success, so it is
    // looked for on standard output with exit 0, not among the errors.
    for (const QStringList &args : {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("credits"), QStringLiteral("-h")}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.contains(QLatin1String("Usage:")));
        for (const char *cmd : {"zelrender credits", "zelrender label", "zelrender form"})
            EXPECT_TRUE(r.out.contains(QLatin1String(cmd))) << cmd;
        // A build without libwebp says so where the formats are listed.
#ifdef ZELRENDER_HAVE_WEBP
        EXPECT_FALSE(r.out.contains(QLatin1String("without libwebp")));
#else
        EXPECT_TRUE(r.out.contains(QLatin1String("without libwebp")));
#endif
    }
}

// Animations ------------------------------------------------------------------------------

struct AnimationCase {
    const char *ext;
    QStringList args;
    int frames;
    // False for a format that has to give up colours; the frames are then compared by their mean
    // difference, and the tool must say that it reduced them.
    bool exact; // every frame as the PNG of that frame
};

class Animation : public Zelrender, public ::testing::WithParamInterface<AnimationCase> {};

// Compares an animation with single pictures from separate runs. With the same seed and arguments,
// a PNG made with --frames k shows frame k, so it can serve as the reference for the k-th frame of
// the file.
TEST_P(Animation, HoldsEveryFrameAsThePngOfThatFrame) {
    const AnimationCase c = GetParam();
#ifndef ZELRENDER_HAVE_WEBP
    if (QLatin1String(c.ext) == QLatin1String("webp")) GTEST_SKIP() << "zelrender was built without WebP";
#endif
    // Holds no --frames yet: the animation and each reference picture add their own number.
    const QStringList args = QStringList{QStringLiteral("credits"), QStringLiteral("--seed"), QStringLiteral("7")} + c.args;
    const QString name = QStringLiteral("anim.") + QLatin1String(c.ext);
    QStringList all = args;
    all << QStringLiteral("--frames") << QString::number(c.frames) << QStringLiteral("-o") << Path(name);
    const Result r = Run(all);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    int count = 0;
    const std::vector<QImage> frames = Frames(name, &count);
    EXPECT_EQ(count, c.frames);
    ASSERT_EQ(static_cast<int>(frames.size()), c.frames);
    // The first, the middle and the last frame stand for the rest, since each reference costs a
    // run of the tool: 1, 3, 6 of six and 1, 20, 40 of forty. Half of a single frame would be 0,
    // which the next line skips.
    for (int k : {1, c.frames / 2, c.frames}) {
        if (k < 1) continue;
        const QImage png = Render(args + QStringList{QStringLiteral("--frames"), QString::number(k)},
                                  QStringLiteral("frame%1.png").arg(k));
        // Frames are counted from 1 on the command line and from 0 in the vector.
        const QImage &got = frames[static_cast<std::size_t>(k - 1)];
        ASSERT_EQ(got.size(), png.size());
        if (c.exact) {
            EXPECT_EQ(got, png) << "frame " << k;
            continue;
        }
        // Sums the differences of red, green and blue over the picture. The mean for one pixel
        // must stay below 4: at 160 x 300 there are 48000 pixels, so the sum must stay below
        // 192000.
        long long diff = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                const QRgb a = got.pixel(x, y), b = png.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        EXPECT_LT(static_cast<double>(diff) / (png.width() * png.height()), 4.0) << "frame " << k;
    }
    // Losing colours is not an error, so the exit code was 0, but the user must be told on the
    // error output.
    if (!c.exact) {
        EXPECT_TRUE(r.err.contains(QLatin1String("reduced to 256"))) << r.err.toStdString();
    }
}

// A gradient of 255 bands with text and shapes over it has more than 256 colours (the text
// alone adds one: it is drawn unsmoothed): WebP keeps them, GIF brings them down.
const QStringList kColourful{QStringLiteral("--size"),  QStringLiteral("160x300"),   QStringLiteral("--set"),
                             QStringLiteral("ZelCreditStyle=csNormal"), QStringLiteral("--set"), QStringLiteral("Font.Size=14"),
                             QStringLiteral("--set"), QStringLiteral("Font.Color=clAqua"), QStringLiteral("--set"),
                             QStringLiteral("ZelFromColor=clRed"), QStringLiteral("--set"), QStringLiteral("ZelMaxGradBands=255")};
// Without the text the frames have few enough colours for a GIF to hold them unchanged, so both
// formats can be compared exactly.
const QStringList kPlain{QStringLiteral("--set"), QStringLiteral("ZelCreditsOn=False")};

INSTANTIATE_TEST_SUITE_P(Formats, Animation,
                         ::testing::Values(AnimationCase{"gif", kPlain, 6, true}, AnimationCase{"webp", kPlain, 6, true},
                                           AnimationCase{"webp", kColourful, 40, true},
                                           AnimationCase{"gif", kColourful, 40, false}),
                         [](const auto &info) {
                             // Gives names such as "gif_6_frames_exact"; format and frame count
                             // together keep the four cases apart.
                             return NameFrom(QStringLiteral("%1_%2_frames_%3")
                                                 .arg(QLatin1String(info.param.ext))
                                                 .arg(info.param.frames)
                                                 .arg(info.param.exact ? QStringLiteral("exact") : QStringLiteral("reduced")));
                         });

#ifdef Q_OS_UNIX
// The tool's memory and its output files are measured and made through the POSIX system
// interface (the process's own resource account, links, devices, pipes, file systems of a
// given size).

// Peak resident memory of one run of the tool with the arguments' bytes as given, in KiB, from
// the kernel's account of that process alone; its output is dropped.
long PeakKiB(const std::vector<std::string> &args, int *code) {
    // Takes plain bytes instead of a QString so that an argument which is not valid text reaches
    // the tool unchanged.
    std::vector<std::string> command(std::begin(kZelrenderCommand), std::end(kZelrenderCommand));
    command.insert(command.end(), args.begin(), args.end());
    // A sanitizer build keeps freed blocks for a while; without that, its memory is the tool's.
    const char *asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept and the new ones are joined to them with a colon:
    // "detect_leaks=0" becomes
    // "detect_leaks=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0". Spawn replaces the
    // inherited variable, so the old value has to be carried over here.
    const Spawned r = Spawn(command,
                            {"QT_QPA_PLATFORM=offscreen",
                             std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : std::string()) +
                                 "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"},
                            false);
    *code = r.code;
    // -1 cannot be a real peak, so a caller can tell a missing figure by asking for more than 0.
    return r.started ? r.peakKiB : -1;
}

long PeakKiB(const QStringList &args, int *code) {
    std::vector<std::string> bytes;
    for (const QString &a : args) bytes.push_back(a.toStdString());
    return PeakKiB(bytes, code);
}

// Each frame goes into the file as it is made: fifteen times the frames take no more memory
// (the WebP frames of this panel come to about 7 KB each, 10 MB for the longer run).
TEST_F(Zelrender, AnAnimationsMemoryDoesNotGrowWithItsFrames) {
    for (const char *ext : {"webp", "gif"}) {
#ifndef ZELRENDER_HAVE_WEBP
        if (QLatin1String(ext) == QLatin1String("webp")) continue;
#endif
        // The list ends with --frames so that each run only has to add its number. Both runs write
        // to the same name, the second over the first.
        const QStringList args{QStringLiteral("credits"), QStringLiteral("--seed"), QStringLiteral("3"),
                               QStringLiteral("--set"), QStringLiteral("ZelNumber=5"), QStringLiteral("--set"),
                               QStringLiteral("ZelMaxGradBands=255"), QStringLiteral("-o"),
                               Path(QStringLiteral("long.") + QLatin1String(ext)), QStringLiteral("--frames")};
        int shortCode = -1, longCode = -1;
        const long shortRun = PeakKiB(args + QStringList{QStringLiteral("100")}, &shortCode);
        const long longRun = PeakKiB(args + QStringList{QStringLiteral("1500")}, &longCode);
        // The exit codes come first: a run that failed early would have a small peak and could
        // make the comparison pass for nothing.
        ASSERT_EQ(shortCode, 0) << ext;
        ASSERT_EQ(longCode, 0) << ext;
        ASSERT_GT(shortRun, 0);
        // 4096 KiB leaves room for chance differences between two runs, yet is well below what the
        // 1400 extra WebP frames would need if they were held: at 7 KB each, about 9.8 MB.
        EXPECT_LT(longRun - shortRun, 4096) << ext << ": " << shortRun << " KiB for 100 frames, " << longRun
                                            << " KiB for 1500";
    }
}

#endif // Q_OS_UNIX

struct RateCase {
    const char *ext;
    int fps;
    // Also sets how many frames are asked for. Each frame's end is rounded, not its length: at 30
    // frames a second the ends fall at 3.33, 6.67, 10 and 13.33 hundredths, rounded 3, 7, 10 and
    // 13, which gives 30, 40, 30, 30 ms. In milliseconds the ends are 33, 67, 100 and 133, hence
    // 33, 34, 33, 33.
    std::vector<int> delaysMs;
};

class FrameRate : public Zelrender, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameRate, DelaysAddUpWithoutDrift) {
    const RateCase c = GetParam();
#ifndef ZELRENDER_HAVE_WEBP
    if (QLatin1String(c.ext) == QLatin1String("webp")) GTEST_SKIP() << "zelrender was built without WebP";
#endif
    const QString name = QStringLiteral("rate.") + QLatin1String(c.ext);
    Render({QStringLiteral("credits"), QStringLiteral("--size"), QStringLiteral("20x10"), QStringLiteral("--frames"),
            QString::number(c.delaysMs.size()), QStringLiteral("--fps"), QString::number(c.fps)},
           name);
    std::vector<int> delays;
    Frames(name, nullptr, &delays);
    // Comparing whole lists also catches a missing or extra frame.
    EXPECT_EQ(delays, c.delaysMs);
}

// GIF counts hundredths of a second, WebP milliseconds.
INSTANTIATE_TEST_SUITE_P(Rates, FrameRate,
                         ::testing::Values(RateCase{"gif", 50, {20, 20, 20}}, RateCase{"gif", 30, {30, 40, 30, 30}},
                                           RateCase{"webp", 30, {33, 34, 33, 33}}, RateCase{"webp", 1, {1000, 1000}}),
                         [](const auto &info) {
                             return NameFrom(QStringLiteral("%1_%2fps").arg(QLatin1String(info.param.ext)).arg(info.param.fps));
                         });

// Label and form ------------------------------------------------------------------------

#ifdef ZELRENDER_HAVE_LABEL
int CountPixels(const QImage &img, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
}
// The limits of this test and the next leave some room around pure black and pure red, and they
// exclude each other: a pixel with red above 200 is not counted as dark.
bool Dark(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }
bool Red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

TEST_F(Zelrender, LabelIsWrittenInItsOwnSize) {
    const QImage across = Render({QStringLiteral("label")}, QStringLiteral("across.png"));
    const QImage down = Render({QStringLiteral("label"), QStringLiteral("--set"), QStringLiteral("ZelDirection=drDown"),
                                QStringLiteral("--set"), QStringLiteral("ZelShadow=True"), QStringLiteral("--set"),
                                QStringLiteral("ZelShadowColor=clRed")},
                               QStringLiteral("down.png"));
    // A null image has width and height 0, so it is ruled out before the sizes are compared.
    ASSERT_FALSE(across.isNull());
    ASSERT_FALSE(down.isNull());
    EXPECT_GT(across.width(), across.height()) << "the caption reads across";
    EXPECT_GT(down.height(), down.width()) << "one character under the other";
    EXPECT_GT(CountPixels(across, Dark), 100) << "black text";
    // The plain label has no red at all, so the red pixels of the second picture can come only
    // from the shadow that was switched on there.
    EXPECT_EQ(CountPixels(across, Red), 0);
    EXPECT_GT(CountPixels(down, Red), 100) << "a red shadow";
}
#endif

#ifdef ZELRENDER_HAVE_FORM
TEST_F(Zelrender, FormIsTheWholeDemoWindow) {
    const QImage img = Render({QStringLiteral("form"), QStringLiteral("--frames"), QStringLiteral("10"),
                               QStringLiteral("--seed"), QStringLiteral("3")},
                              QStringLiteral("form.png"));
    // The stored form is 645 x 469 with its frame; the picture is its client area.
    EXPECT_EQ(img.width(), 645 - 2 * vcl::TForm::FrameBorder);
    // The height loses the border at the top and the bottom and the caption bar as well; the width
    // loses only the two borders.
    EXPECT_EQ(img.height(), 469 - 2 * vcl::TForm::FrameBorder - vcl::TForm::CaptionBar);
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // The conditional binds more loosely than &&, so all three tests together decide
            // whether 1 or 0 is added.
            red += qRed(c) > 180 && qGreen(c) < 40 && qBlue(c) < 40 ? 1 : 0;
        }
    EXPECT_GT(red, 5000) << "the credits panel's gradient starts from red";
}
#endif

} // namespace

// Output files ------------------------------------------------------------------------------
#ifdef Q_OS_UNIX

// Runs the tool in a mount namespace of its own with a file system of `kib` KiB (filled up
// first when `fill`) as the folder it writes into, and returns its exit code and what that
// folder holds afterwards (one name a line); `skip` says why that could not be set up.
struct DiskRun {
    // Stays -1 when the script's output does not begin with the tool's exit line, so the test
    // fails instead of passing on a misread answer.
    int code = -1;
    QString err, listing, skip;
};

DiskRun RunOnSmallDisk(const QString &folder, int kib, bool fill, const QStringList &args) {
    // root mounts in a mount namespace of its own; anyone else in a user namespace as well.
    QStringList unshare;
    // Mounting needs root's rights. Inside a user namespace of its own, --map-root-user gives the
    // caller these rights over the new mount namespace only.
    if (::geteuid() != 0) unshare << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    // The word "sh" after the script becomes $0; folder, size and fill mark are $1 to $3, and
    // shift 3 leaves the tool's whole command in "$@". The folder has to be listed inside the
    // script, because the small file system is seen only in this namespace and is gone when it
    // ends. A failed mount exits with 0 and a marker text, so that it can be told from a failure
    // of unshare.
    unshare << QStringLiteral("--mount") << QStringLiteral("sh") << QStringLiteral("-c")
            << QStringLiteral("dir=$1; kib=$2; fill=$3; shift 3\n"
                              "mount -t tmpfs -o size=${kib}k tmpfs \"$dir\" || { echo 'no mount'; exit 0; }\n"
                              "if [ \"$fill\" = 1 ]; then cat /dev/zero >\"$dir/fill\" 2>/dev/null; fi\n"
                              "\"$@\"; echo \"exit $?\"; ls -A \"$dir\"")
            << QStringLiteral("sh") << folder << QString::number(kib) << QString::number(fill ? 1 : 0)
            << ZelrenderProgram() << ZelrenderArguments(args);
    std::vector<std::string> command{"unshare"};
    for (const QString &a : unshare) command.push_back(a.toLocal8Bit().toStdString());
    const Spawned s = Spawn(command, {"QT_QPA_PLATFORM=offscreen"}, true);
    DiskRun r;
    if (!s.started) {
        r.skip = QStringLiteral("unshare (util-linux) is not there");
        return r;
    }
    const QString out = QString::fromLocal8Bit(s.out);
    r.err = QString::fromLocal8Bit(s.err);
    // The script's own exit code is that of ls, so anything but 0 means that the namespace or the
    // script failed, not the tool. Its error output then gives the reason for skipping.
    if (s.code != 0 || out.startsWith(QLatin1String("no mount"))) {
        r.skip = QStringLiteral("no mount namespace with a small file system can be made here: ") + r.err.trimmed();
        return r;
    }
    // Example: "exit 1\nfill\n" splits into "exit 1" and "fill". mid(5) cuts off "exit " and
    // leaves 1 as the code, and the remaining lines are the listing. An empty folder leaves an
    // empty listing.
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("exit "))) return r;
    r.code = lines.takeFirst().mid(5).toInt();
    r.listing = lines.join(QLatin1Char('\n'));
    return r;
}

struct DiskCase {
    const char *ext;
    int frames;
    int kib;
    // True fills the file system before the tool starts, so the first write can already fail;
    // false lets it run out of space part of the way through.
    bool fill;
};

class FullDisk : public Zelrender, public ::testing::WithParamInterface<DiskCase> {};

// A disk that fills up while the picture is written, or is full before: exit 1 with the
// system's own reason, and no file at all under the name (nor a partial one beside it).
TEST_P(FullDisk, IsExitOneWithTheSystemsReasonAndLeavesNoFile) {
    const DiskCase c = GetParam();
#ifndef ZELRENDER_HAVE_WEBP
    if (QLatin1String(c.ext) == QLatin1String("webp")) GTEST_SKIP() << "zelrender was built without WebP";
#endif
    const QString folder = Path(QStringLiteral("disk"));
    // The folder must exist already, since it is the point where the small file system is mounted.
    ASSERT_TRUE(QDir().mkpath(folder));
    const DiskRun r = RunOnSmallDisk(folder, c.kib, c.fill,
                                     {QStringLiteral("credits"), QStringLiteral("--seed"), QStringLiteral("4"),
                                      QStringLiteral("--set"), QStringLiteral("ZelMaxGradBands=255"),
                                      QStringLiteral("--frames"), QString::number(c.frames), QStringLiteral("-o"),
                                      folder + QStringLiteral("/out.") + QLatin1String(c.ext)});
    if (!r.skip.isEmpty()) GTEST_SKIP() << r.skip.toStdString();
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("cannot write '") + folder + QStringLiteral("/out.") +
                               QLatin1String(c.ext) + QLatin1String("': No space left on device")))
        << r.err.toStdString();
    // Only the filler may be left, or nothing when there was none. The listing comes from ls -A,
    // so a partial file with a leading dot would show up too.
    EXPECT_EQ(r.listing, c.fill ? QStringLiteral("fill") : QString()) << r.listing.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDisk,
                         ::testing::Values(DiskCase{"png", 1, 4, false}, DiskCase{"png", 1, 64, true},
                                           DiskCase{"gif", 20, 16, false}, DiskCase{"gif", 20, 64, true},
                                           DiskCase{"webp", 20, 16, false}),
                         [](const auto &info) {
                             return NameFrom(QStringLiteral("%1_%2_KiB%3")
                                                 .arg(QLatin1String(info.param.ext))
                                                 .arg(info.param.kib)
                                                 .arg(info.param.fill ? QStringLiteral("_full_before") : QString()));
                         });

// What stands under the output name and is not a file of its own is refused before anything
// is drawn, and left as it was: a device, a symbolic link to one, a pipe, a folder.
struct TargetCase {
    // Serves twice: it tells Make what to create, and it is the name the tool is asked to write.
    // It ends in .png so that the run is not refused for its extension.
    const char *name;
    const char *message;
};

class OutputTarget : public Zelrender, public ::testing::WithParamInterface<TargetCase> {
protected:
    // Makes the thing named `name` in the folder; false when this machine cannot. The devices
    // are nodes of the test's own (as /dev/null), never the system's: a tool that got this
    // wrong would replace them. Without the right to make one, a link to the system's null
    // device, which such a user cannot replace.
    bool Make(const std::string &path, const std::string &name) const {
        // Creating a device node needs a privilege that ordinary users lack; mknod then fails, and
        // the test is skipped with the system's reason.
        const auto node = [](const std::string &at) { return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; };
        if (name == "device.png") return node(path);
        if (name == "link-to-device.png") {
            if (::geteuid() != 0) return ::symlink("/dev/null", path.c_str()) == 0;
            // Root gets a node of the test's own beside the link, so the folder holds two entries
            // in this case. The count at the end of the test allows for that.
            return node(path + ".node") && ::symlink((path + ".node").c_str(), path.c_str()) == 0;
        }
        if (name == "pipe.png") return ::mkfifo(path.c_str(), 0600) == 0;
        if (name == "folder.png") return ::mkdir(path.c_str(), 0700) == 0;
        // A relative target is looked up from the link's own folder, where nothing has that name.
        if (name == "dangling-link.png") return ::symlink("nothing-here.png", path.c_str()) == 0;
        return false;
    }
};

TEST_P(OutputTarget, IsRefusedWithExitTwoAndLeftAsItWas) {
    const TargetCase c = GetParam();
    const std::string path = Path(QLatin1String(c.name)).toStdString();
    if (!Make(path, c.name)) GTEST_SKIP() << "cannot make " << c.name << " here: " << std::strerror(errno);
    struct stat before {};
    // lstat describes the link itself and does not follow it, which also makes it work for the
    // link that leads nowhere.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    const Result r = Run({QStringLiteral("credits"), QStringLiteral("-o"), QString::fromStdString(path)});
    EXPECT_EQ(r.code, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("the output '%1' %2").arg(QString::fromStdString(path), QLatin1String(c.message))))
        << r.err.toStdString();
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // The mode alone would not reveal a node that was deleted and made again with the same mode;
    // the inode number shows that it is still the same one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    const bool linkToDevice = std::string(c.name) == "link-to-device.png";
    struct stat target {};
    if (linkToDevice) {
        // Here stat follows the link on purpose, to look at the device behind it.
        ASSERT_EQ(::stat(path.c_str(), &target), 0);
        EXPECT_TRUE(S_ISCHR(target.st_mode)) << "the device the link names was replaced";
    }
    const int made = linkToDevice && ::geteuid() == 0 ? 2 : 1;
    // QDir lists devices, pipes and broken links only when System is asked for, so without it the
    // count would miss the very things under test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), made);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputTarget,
    ::testing::Values(TargetCase{"device.png", "is a character device, not a regular file"},
                      TargetCase{"link-to-device.png", "is a symbolic link to a character device, not a regular file"},
                      TargetCase{"pipe.png", "is a pipe (FIFO), not a regular file"},
                      TargetCase{"folder.png", "is a folder, not a regular file"},
                      TargetCase{"dangling-link.png", "is a symbolic link to nothing"}),
    [](const auto &info) { return NameFrom(QLatin1String(info.param.name)); });

// A symbolic link to a picture writes the picture it names, and stays a link; the file keeps
// its permissions.
TEST_F(Zelrender, ALinkToAFileWritesThatFile) {
    WriteFile(QStringLiteral("real.png"), "old");
    // Set with chmod, so the process's umask has no say in it, and the test can expect exactly
    // 0640 afterwards.
    ASSERT_EQ(::chmod(Path(QStringLiteral("real.png")).toLocal8Bit().constData(), 0640), 0);
    ASSERT_EQ(::symlink("real.png", Path(QStringLiteral("link.png")).toLocal8Bit().constData()), 0);
    const QImage img = Render({QStringLiteral("credits"), QStringLiteral("--size"), QStringLiteral("40x30")},
                              QStringLiteral("link.png"));
    EXPECT_EQ(img.size(), QSize(40, 30));
    struct stat st {};
    ASSERT_EQ(::lstat(Path(QStringLiteral("link.png")).toLocal8Bit().constData(), &st), 0);
    // Writing a new file and renaming it over the output name would have put a regular file where
    // the link was.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(Path(QStringLiteral("real.png")).toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(QImage(Path(QStringLiteral("real.png"))).size(), QSize(40, 30));
    // The picture and the link, and nothing else: no temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 2);
}

// A file name is bytes: one that is not UTF-8 text is written under exactly those bytes.
TEST_F(Zelrender, AFileNameThatIsNotTextKeepsItsBytes) {
    // The bytes \xff and \xfe occur nowhere in valid UTF-8, so a tool that passed the name through
    // text would write to some other name.
    const std::string name = dir.path().toStdString() + "/out-\xff\xfe-\xe9.png";
    int code = -1;
    // Called for its byte arguments, since Run takes QStrings; the peak it returns is not used.
    PeakKiB(std::vector<std::string>{"credits", "--size", "20x10", "-o", name}, &code);
    EXPECT_EQ(code, 0);
    struct stat st {};
    EXPECT_EQ(::stat(name.c_str(), &st), 0) << "no file under the name's own bytes";
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The folder is read with readdir instead of QDir, which would have to turn the name into
    // text. Exactly one entry shows that no second file was made under a converted name.
    DIR *d = ::opendir(dir.path().toLocal8Bit().constData());
    ASSERT_NE(d, nullptr);
    int entries = 0;
    while (const dirent *e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++entries;
    ::closedir(d);
    EXPECT_EQ(entries, 1);
}

#endif // Q_OS_UNIX

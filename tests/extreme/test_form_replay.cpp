// The fuzzer's seed descriptions and the inputs it once failed on, read again on every test
// run through the same entry the fuzzer uses. The file name says what each must do:
//   ok-*, demo-*  read, write back, and read back to the same text;
//   bad-*         are refused with an EReadError that names the line, leaving no component;
//   regress-*     inputs that once crashed, leaked, hung or exhausted memory: they read or
//                 are refused, and the rows below say more where it matters.
#include "fuzz_form.h"
#include "support/peak_memory.h"

#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/types.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The seeds in the source tree. The build names the folder, since the test list is also
// taken when the test environment (ZEL_SOURCE_DIR) is not set; that variable wins when it is.
QString CorpusDir() {
    if (const char *root = std::getenv("ZEL_SOURCE_DIR")) return QString::fromLocal8Bit(root) + QStringLiteral("/fuzz/corpus");
    return QStringLiteral(ZEL_FUZZ_CORPUS_DIR);
}

QString ReadText(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Every description the form can hold needs the standard classes and both units.
constexpr bool kAllClasses =
#if defined(ZEL_HAVE_STANDARD_CLASSES) && defined(ZEL_HAVE_ZELCREDIT) && defined(ZEL_HAVE_ZELVERLBL)
    true;
#else
    false;
#endif

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> names;
    const QDir dir(CorpusDir());
    for (const QString &n : dir.entryList(QDir::Files, QDir::Name)) names.push_back(n.toStdString());
    return names;
}

TEST(FormReplay, CorpusIsThere) {
    const std::vector<std::string> files = CorpusFiles();
    EXPECT_GE(files.size(), 10u) << "seed descriptions missing in " << CorpusDir().toStdString();
}

class CorpusFile : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusFile, ReadsOrIsRefusedAsItsNameSays) {
    const QString name = QString::fromStdString(GetParam());
    const QString text = ReadText(CorpusDir() + QLatin1Char('/') + name);
    ASSERT_FALSE(text.isEmpty()) << "cannot read " << GetParam();
    const zelfuzz::ReadOutcome out = zelfuzz::ReadOne(text);

    if (name.startsWith(QLatin1String("bad-"))) {
        EXPECT_FALSE(out.read) << "a broken description was read";
        EXPECT_TRUE(out.error.startsWith(QLatin1String("Line "))) << out.error.toStdString();
        EXPECT_EQ(out.components, 0) << "a refused description left components behind";
        EXPECT_EQ(out.handlerCalls, 0) << "a handler ran for a refused description";
        return;
    }
    if (name.startsWith(QLatin1String("ok-")) || name.startsWith(QLatin1String("demo-"))) {
        if (!kAllClasses) GTEST_SKIP() << "not every component class is built";
        ASSERT_TRUE(out.read) << out.error.toStdString();
        EXPECT_GT(out.components, 0);
        // The form and each of its controls were painted once, without an error.
        EXPECT_GT(out.painted, 1);
        EXPECT_LE(out.painted, out.components + 1);
        EXPECT_TRUE(out.paintErrors.isEmpty()) << out.paintErrors.join(QLatin1Char('\n')).toStdString();
        // Written back, it reads again into a fresh form with as many components and
        // writes the same text.
        const zelfuzz::ReadOutcome again = zelfuzz::ReadOne(out.written);
        ASSERT_TRUE(again.read) << again.error.toStdString() << "\nwritten:\n" << out.written.toStdString();
        EXPECT_EQ(again.components, out.components);
        EXPECT_EQ(again.written.toStdString(), out.written.toStdString());
        return;
    }
    // regress-* and anything else: either outcome, but a refusal is a proper one.
    if (!out.read) {
        EXPECT_TRUE(out.error.startsWith(QLatin1String("Line "))) << out.error.toStdString();
        EXPECT_EQ(out.components, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CorpusFile, ::testing::ValuesIn(CorpusFiles()), [](const auto &info) {
    std::string s;
    for (char c : info.param) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return s;
});

// The seeds a fuzzing campaign grew (fuzz/corpus/grown, named by their content's hash): each
// reads, writes back and paints, or is refused with an error that names its line, leaving no
// component behind. One test for all of them.
TEST(FormReplay, GrownSeedsReadOrAreRefusedCleanly) {
    const QDir dir(CorpusDir() + QStringLiteral("/grown"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    if (names.isEmpty()) GTEST_SKIP() << "no grown seeds in " << dir.path().toStdString();
    int read = 0, refused = 0;
    for (const QString &name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const zelfuzz::ReadOutcome out =
            zelfuzz::ReadOne(QString::fromUtf8(f.readAll()));
        if (out.read) {
            ++read;
            EXPECT_GE(out.painted, 1) << name.toStdString();
            continue;
        }
        ++refused;
        EXPECT_TRUE(out.error.startsWith(QLatin1String("Line "))) << name.toStdString() << ": " << out.error.toStdString();
        EXPECT_EQ(out.components, 0) << name.toStdString();
    }
    std::printf("%d grown seeds: %d read, %d refused\n", int(names.size()), read, refused);
}

// Controls of the largest size a description can give them: reading them costs no image
// memory, since a control makes its back buffer or layer only when it is first drawn.
// (Each of these once allocated four gigabytes while the description was being read.)
TEST(FormReplayRegression, HugeControlsReadWithoutImageMemory) {
    if (!kAllClasses) GTEST_SKIP() << "not every component class is built";
    const QString text = ReadText(CorpusDir() + QStringLiteral("/regress-huge-controls.dfm"));
    ASSERT_FALSE(text.isEmpty());
    const long before = zeltest::PeakRssMb();
    const zelfuzz::ReadOutcome out = zelfuzz::ReadOne(text);
    ASSERT_TRUE(out.read) << out.error.toStdString();
    EXPECT_EQ(out.components, 4);
    EXPECT_TRUE(out.written.contains(QLatin1String("Width = 32767"))) << out.written.toStdString();
    // Painted too: the form and its four controls, each once.
    EXPECT_EQ(out.painted, 5);
    EXPECT_LT(zeltest::PeakRssMb() - before, 512) << "reading and painting the description took image memory";
    for (const QString &e : out.paintErrors) std::printf("paint error: %s\n", qPrintable(e));
}

// Qt's own controls stored at the largest size: their styles paint each face through a
// picture of the whole face, so painting them once took four gigabytes for each. Their faces
// are cut to what a big screen could show.
TEST(FormReplayRegression, HugeStandardControlsPaintInLittleMemory) {
    if (!kAllClasses) GTEST_SKIP() << "not every component class is built";
    const QString text = ReadText(CorpusDir() + QStringLiteral("/regress-huge-standard-controls.dfm"));
    ASSERT_FALSE(text.isEmpty());
    const long before = zeltest::PeakRssMb();
    const zelfuzz::ReadOutcome out = zelfuzz::ReadOne(text);
    ASSERT_TRUE(out.read) << out.error.toStdString();
    EXPECT_GE(out.painted, 9) << "the form and its eight controls";
    EXPECT_EQ(out.written.count(QLatin1String("Width = 32767")), 9) << "the stored sizes are kept";
    EXPECT_LT(zeltest::PeakRssMb() - before, 512) << "a face was painted at its stored size";
    for (const QString &e : out.paintErrors) std::printf("paint error: %s\n", qPrintable(e));
}

// A control that was sized big and then small before it was ever drawn has a buffer of the
// small size when it is drawn.
TEST(FormReplayRegression, BufferFollowsTheSizeAtFirstDrawing) {
    vcl::TPanel panel(nullptr);
    panel.SetBounds(0, 0, 32767, 32767);
    panel.SetBounds(0, 0, 40, 30);
    const long before = zeltest::PeakRssMb();
    panel.Canvas().FillRect(vcl::Rect(0, 0, 40, 30));
    const QImage shown = vcl::CaptureControl(panel);
    EXPECT_EQ(shown.size(), QSize(40, 30));
    EXPECT_LT(zeltest::PeakRssMb() - before, 512);
    // Resized after drawing, the next drawing and capture have the new size.
    panel.SetBounds(0, 0, 7, 5);
    panel.Canvas().FillRect(vcl::Rect(0, 0, 7, 5));
    EXPECT_EQ(vcl::CaptureControl(panel).size(), QSize(7, 5));
}

} // namespace

/*
 * Makes both faces of each pair in kPairs resolvable through Qt's font database. EnsureFontFaces
 * lets one thread run Resolve, behind an atomic flag and a mutex. Resolve loads font files when a
 * compatible face is absent, then looks again and substitutes whichever half of a pair is still
 * missing.
 */
#include "vcl/system/font_faces.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <atomic>
#include <mutex>

namespace vcl::system {

namespace {

// Metric-compatible pairs: the face a form names and the free face with the same advance
// widths and vertical metrics.
struct FacePair {
    const char *named;
    const char *compatible;
};
constexpr FacePair kPairs[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Arial Narrow", "Liberation Sans Narrow"},
};

// Folders that may hold the shipped faces: those named in ZEL_FONT_DIR (separated as PATH
// is), then fonts/ beside the program.
QStringList FontFolders() {
    QStringList folders;
    const QByteArray env = qgetenv("ZEL_FONT_DIR");
    if (!env.isEmpty())
        folders << QString::fromLocal8Bit(env).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    return folders;
}

void RegisterShippedFaces() {
    for (const QString &folder : FontFolders()) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
        for (const QString &file : files) QFontDatabase::addApplicationFont(dir.filePath(file));
        // The first folder with a matching file ends the search, whether or not Qt could load it,
        // so files in a ZEL_FONT_DIR folder keep fonts/ beside the program from being read.
        if (!files.isEmpty()) return;
    }
}

void Resolve() {
    bool missing = false;
    for (const FacePair &p : kPairs)
        missing = missing || !QFontDatabase::hasFamily(QLatin1String(p.compatible));
    if (missing) RegisterShippedFaces();
    // Looked up afresh, since registration may have added families. A pair with both faces present
    // or both absent gets no substitution.
    for (const FacePair &p : kPairs) {
        const QString named = QLatin1String(p.named), compatible = QLatin1String(p.compatible);
        const bool hasNamed = QFontDatabase::hasFamily(named), hasCompatible = QFontDatabase::hasFamily(compatible);
        if (!hasNamed && hasCompatible) QFont::insertSubstitution(named, compatible);
        if (hasNamed && !hasCompatible) QFont::insertSubstitution(compatible, named);
    }
}

} // namespace

void EnsureFontFaces() {
    static std::atomic<bool> done{false};
    if (done.load(std::memory_order_acquire)) return;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // A thread that waited for the mutex may find the work done. Returning without a
    // QGuiApplication leaves the flag clear, so a later call tries again.
    if (done.load(std::memory_order_relaxed) || !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    Resolve();
    // Set last, so that the unlocked check above can't pass while substitutions are still being
    // added.
    done.store(true, std::memory_order_release);
}

} // namespace vcl::system

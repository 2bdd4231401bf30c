#include "output.h"

#include "gif.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef ZELRENDER_HAVE_WEBP
#include <webp/encode.h>
#endif

namespace zelrender {

namespace {

// The output file, written beside its final name and renamed into place by Commit; dropped
// when the object goes without a Commit. Every write is checked as it is made, and the data
// is on the disk before the rename, so a full disk or an I/O error ends the run with the
// system's own words and leaves nothing under the final name. A buffered file device cannot
// promise that: a write that fails while its buffer is flushed on commit can go unreported.
class AtomicFile {
public:
    AtomicFile(const QByteArray &name, const QString &shown) : shown_(shown) {
#ifdef Q_OS_UNIX
        // Into the file a symbolic link names, as an editor saves through one.
        final_ = name;
        char resolved[PATH_MAX];
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(name.constData(), resolved))
            final_ = QByteArray(resolved);
        const bool existed = ::stat(final_.constData(), &st) == 0;
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            temp_ = final_ + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".part";
            fd_ = ::open(temp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) Fail(errno);
        // A file written again keeps the permissions it had.
        if (existed) (void)::fchmod(fd_, st.st_mode & 07777);
#else
        file_.setFileName(QFile::decodeName(name));
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Throw(file_.errorString());
#endif
    }
    ~AtomicFile() {
#ifdef Q_OS_UNIX
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(temp_.constData());
        }
#endif
    }
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void Write(const QByteArray &bytes) {
        if (!error_.isEmpty()) return;
#ifdef Q_OS_UNIX
        const char *p = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = SystemError(n < 0 ? errno : ENOSPC);
                return;
            }
            p += n;
            left -= n;
        }
#else
        if (file_.write(bytes) != bytes.size()) error_ = file_.errorString();
#endif
    }
    // Writes over bytes already written, then goes on at the end.
    void WriteAt(qint64 pos, const QByteArray &bytes) {
        if (!error_.isEmpty()) return;
#ifdef Q_OS_UNIX
        const char *p = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::pwrite(fd_, p, static_cast<std::size_t>(left), static_cast<off_t>(pos));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = SystemError(n < 0 ? errno : ENOSPC);
                return;
            }
            p += n;
            pos += n;
            left -= n;
        }
#else
        const qint64 end = file_.pos();
        if (!file_.seek(pos) || file_.write(bytes) != bytes.size() || !file_.seek(end)) error_ = file_.errorString();
#endif
    }
    // Puts the file under its final name, or throws RunError and leaves no file.
    void Commit() {
        if (!error_.isEmpty()) Throw(error_);
#ifdef Q_OS_UNIX
        if (::fsync(fd_) != 0 && errno != EINVAL) Fail(errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            const int e = errno;
            ::unlink(temp_.constData());
            Fail(e);
        }
        // Checked again at the last moment: what stands under the name now is replaced, and
        // that must be a file (or nothing).
        struct stat st {};
        if (::lstat(final_.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            ::unlink(temp_.constData());
            Throw(QStringLiteral("it is no longer a regular file"));
        }
        if (::rename(temp_.constData(), final_.constData()) != 0) {
            const int e = errno;
            ::unlink(temp_.constData());
            Fail(e);
        }
#else
        if (file_.error() != QFileDevice::NoError || !file_.commit()) {
            const QString why = file_.errorString();
            file_.cancelWriting();
            Throw(why);
        }
#endif
    }

private:
    [[noreturn]] void Throw(const QString &why) const {
        throw RunError{QStringLiteral("cannot write '%1': %2").arg(shown_, why)};
    }
#ifdef Q_OS_UNIX
    static QString SystemError(int e) { return QString::fromLocal8Bit(std::strerror(e)); }
    [[noreturn]] void Fail(int e) const { Throw(SystemError(e)); }

    QByteArray final_, temp_;
    int fd_ = -1;
#else
    QSaveFile file_;
#endif
    QString shown_;
    QString error_;
};

class PngSink : public FrameSink {
public:
    PngSink(QByteArray name, QString shown) : name_(std::move(name)), shown_(std::move(shown)) {}
    bool WantsEveryFrame() const override { return false; }
    void Add(const QImage &frame) override { last_ = frame; }
    void Finish() override {
        if (last_.isNull()) throw RunError{QStringLiteral("nothing was drawn")};
        // Encoded in memory first (a PNG is far smaller than its frame), then written.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter w(&buffer, "png");
        if (!w.write(last_)) throw RunError{QStringLiteral("cannot write '%1': %2").arg(shown_, w.errorString())};
        AtomicFile f(name_, shown_);
        f.Write(png);
        f.Commit();
    }

private:
    QByteArray name_;
    QString shown_;
    QImage last_;
};

class GifSink : public FrameSink {
public:
    GifSink(QByteArray name, QString shown, int fps) : name_(std::move(name)), shown_(std::move(shown)), fps_(fps) {}
    bool WantsEveryFrame() const override { return true; }
    void Add(const QImage &frame) override {
        if (!encoder_) {
            file_ = std::make_unique<AtomicFile>(name_, shown_);
            encoder_ = std::make_unique<GifEncoder>(frame.width(), frame.height(), true,
                                                    [this](const QByteArray &b) { file_->Write(b); });
        }
        const int delay = FrameStart(count_ + 1, fps_, 100) - FrameStart(count_, fps_, 100);
        encoder_->AddFrame(frame, delay);
        ++count_;
    }
    void Finish() override {
        if (!encoder_) throw RunError{QStringLiteral("nothing was drawn")};
        encoder_->Finish();
        file_->Commit();
    }
    QString Note() const override {
        if (!encoder_ || encoder_->ReducedFrames() == 0) return {};
        return QStringLiteral("%1 of %2 frames had more than 256 colours and were reduced to 256")
            .arg(encoder_->ReducedFrames())
            .arg(count_);
    }

private:
    QByteArray name_;
    QString shown_;
    int fps_;
    int count_ = 0;
    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<GifEncoder> encoder_;
};

#ifdef ZELRENDER_HAVE_WEBP
void PutU16(QByteArray &b, quint32 v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
void PutU24(QByteArray &b, quint32 v) {
    PutU16(b, v & 0xFFFF);
    b.append(static_cast<char>((v >> 16) & 0xFF));
}
void PutU32(QByteArray &b, quint32 v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

// The smallest rectangle holding every pixel in which two images of one size differ; empty
// when they are alike.
QRect ChangedRect(const QImage &a, const QImage &b) {
    const int w = b.width(), h = b.height();
    auto rowDiffers = [&](int y) {
        return std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<std::size_t>(w) * 4) != 0;
    };
    int top = 0, bottom = h - 1;
    while (top < h && !rowDiffers(top)) ++top;
    if (top == h) return {};
    while (bottom > top && !rowDiffers(bottom)) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto *p = reinterpret_cast<const quint32 *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const quint32 *>(b.constScanLine(y));
        for (int x = 0; x < left; ++x)
            if (p[x] != q[x]) {
                left = x;
                break;
            }
        for (int x = w - 1; x > right; --x)
            if (p[x] != q[x]) {
                right = x;
                break;
            }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A lossless WebP animation written frame by frame as the frames come, so its memory does
// not grow with the number of frames: the canvas header, then one frame chunk a frame
// holding the part that changed since the frame before (all of the first), encoded lossless
// and put in place without blending; the file's size is written into its header at the end.
// It holds the frame before and one encoded frame at a time.
class WebpSink : public FrameSink {
public:
    WebpSink(QByteArray name, QString shown, int fps) : name_(std::move(name)), shown_(std::move(shown)), fps_(fps) {
        if (!WebPConfigInit(&config_) || !WebPConfigLosslessPreset(&config_, 1))
            throw RunError{QStringLiteral("the WebP encoder does not match its headers")};
        config_.exact = 1;
    }
    bool WantsEveryFrame() const override { return true; }
    void Add(const QImage &frame) override {
        const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
        if (!file_) Start(argb.width(), argb.height());
        QRect r = previous_.isNull() ? argb.rect() : ChangedRect(previous_, argb);
        // An unchanged frame is still a frame of its own (one pixel drawn again).
        if (r.isEmpty()) r = QRect(0, 0, 1, 1);
        // The format stores a frame's offset halved: it starts at even coordinates.
        r.setLeft(r.left() & ~1);
        r.setTop(r.top() & ~1);
        const QByteArray data = Encode(argb, r);
        const int duration = FrameStart(count_ + 1, fps_, 1000) - FrameStart(count_, fps_, 1000);
        QByteArray chunk("ANMF");
        PutU32(chunk, static_cast<quint32>(16 + data.size()));
        PutU24(chunk, static_cast<quint32>(r.left() / 2));
        PutU24(chunk, static_cast<quint32>(r.top() / 2));
        PutU24(chunk, static_cast<quint32>(r.width() - 1));
        PutU24(chunk, static_cast<quint32>(r.height() - 1));
        PutU24(chunk, static_cast<quint32>(std::min(duration, 0xFFFFFF)));
        chunk.append(static_cast<char>(0x02)); // no blending, no disposal
        chunk += data;
        Write(chunk);
        previous_ = argb;
        ++count_;
    }
    void Finish() override {
        if (!file_) throw RunError{QStringLiteral("nothing was drawn")};
        QByteArray riffSize;
        PutU32(riffSize, static_cast<quint32>(size_ - 8));
        file_->WriteAt(4, riffSize);
        file_->Commit();
    }

private:
    void Start(int width, int height) {
        file_ = std::make_unique<AtomicFile>(name_, shown_);
        QByteArray head("RIFF");
        PutU32(head, 0); // the file's size, written at the end
        head += "WEBP";
        head += "VP8X";
        PutU32(head, 10);
        PutU32(head, 0x02); // an animation; three reserved bytes
        PutU24(head, static_cast<quint32>(width - 1));
        PutU24(head, static_cast<quint32>(height - 1));
        head += "ANIM";
        PutU32(head, 6);
        PutU32(head, 0xFFFFFFFFu); // background: opaque white
        PutU16(head, 0);           // repeat for ever
        Write(head);
    }

    void Write(const QByteArray &bytes) {
        // The header counts the file's size in 32 bits.
        if (size_ + bytes.size() > qint64(0xFFFFFFF0))
            throw RunError{QStringLiteral("the WebP file would pass the format's limit of 4 GiB (use fewer frames "
                                          "or a smaller size)")};
        file_->Write(bytes);
        size_ += bytes.size();
    }

    // The rectangle `r` of the frame as a lossless WebP bitstream: the chunks of a still
    // picture's file without its file header.
    QByteArray Encode(const QImage &argb, const QRect &r) {
        WebPPicture pic;
        if (!WebPPictureInit(&pic)) throw RunError{QStringLiteral("the WebP encoder does not match its headers")};
        pic.use_argb = 1;
        pic.width = r.width();
        pic.height = r.height();
        // Format_ARGB32 lies in memory as B, G, R, A on a little-endian machine, and as
        // A, R, G, B on a big-endian one.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        const uint8_t *first = argb.constScanLine(r.top()) + static_cast<std::size_t>(r.left()) * 4;
        const int ok = WebPPictureImportBGRA(&pic, first, static_cast<int>(argb.bytesPerLine()));
#else
        const QImage rgba = argb.copy(r).convertToFormat(QImage::Format_RGBA8888);
        const int ok = WebPPictureImportRGBA(&pic, rgba.constBits(), static_cast<int>(rgba.bytesPerLine()));
#endif
        if (!ok) {
            WebPPictureFree(&pic);
            throw RunError{QStringLiteral("out of memory for a WebP frame")};
        }
        WebPMemoryWriter writer;
        WebPMemoryWriterInit(&writer);
        pic.writer = WebPMemoryWrite;
        pic.custom_ptr = &writer;
        const int encoded = WebPEncode(&config_, &pic);
        const int error = pic.error_code;
        WebPPictureFree(&pic);
        QByteArray out;
        if (encoded && writer.size > 12)
            out = QByteArray(reinterpret_cast<const char *>(writer.mem) + 12, static_cast<qsizetype>(writer.size - 12));
        WebPMemoryWriterClear(&writer);
        if (!encoded || out.isEmpty()) throw RunError{QStringLiteral("WebP encoder: error %1").arg(error)};
        if (out.startsWith("VP8X")) out.remove(0, 18); // a still picture's own canvas header
        return out;
    }

    QByteArray name_;
    QString shown_;
    int fps_;
    int count_ = 0;
    qint64 size_ = 0;
    WebPConfig config_;
    std::unique_ptr<AtomicFile> file_;
    QImage previous_;
};
#endif

} // namespace

void CheckOutputTarget(const QByteArray &name, const QString &shown) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return; // not there yet: made as a file
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::stat(name.constData(), &st) != 0)
        throw UsageError{QStringLiteral("the output '%1' is a symbolic link to nothing").arg(shown)};
    if (S_ISREG(st.st_mode)) return;
    const char *kind = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a pipe (FIFO)"
                       : S_ISCHR(st.st_mode)  ? "a character device"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "not a regular file";
    throw UsageError{QStringLiteral("the output '%1' %2 %3, not a regular file; zelrender writes only files of its own")
                         .arg(shown, QLatin1String(link ? "is a symbolic link to" : "is"), QLatin1String(kind))};
#else
    const QFileInfo info(QFile::decodeName(name));
    if (info.exists() && !info.isFile())
        throw UsageError{QStringLiteral("the output '%1' is not a regular file; zelrender writes only files of its own").arg(shown)};
#endif
}

int FrameStart(int index, int fps, int unitsPerSecond) {
    const long long num = static_cast<long long>(index) * unitsPerSecond;
    return static_cast<int>((2 * num + fps) / (2LL * fps)); // to nearest, halves up
}

std::unique_ptr<FrameSink> MakeSink(Format format, const QByteArray &name, const QString &shown, int fps) {
    switch (format) {
    case Format::Png: return std::make_unique<PngSink>(name, shown);
    case Format::Gif: return std::make_unique<GifSink>(name, shown, fps);
    case Format::Webp:
#ifdef ZELRENDER_HAVE_WEBP
        return std::make_unique<WebpSink>(name, shown, fps);
#else
        throw RunError{QStringLiteral("this zelrender was built without WebP support")};
#endif
    }
    throw RunError{QStringLiteral("unknown output format")};
}

} // namespace zelrender

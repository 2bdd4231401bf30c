#include "output.h"

#include "gif.h"

#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

#ifdef ZELRENDER_HAVE_WEBP
#include <webp/encode.h>
#include <webp/mux.h>
#endif

namespace zelrender {

namespace {

// The output file, written beside its final name and renamed into place by Commit; dropped
// when the object goes without a Commit.
class AtomicFile {
public:
    explicit AtomicFile(const QString &path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly))
            throw RunError{QStringLiteral("cannot write '%1': %2").arg(path, file_.errorString())};
    }
    QSaveFile &Device() { return file_; }
    void Write(const QByteArray &bytes) {
        if (file_.write(bytes) != bytes.size()) failed_ = true;
    }
    void Commit() {
        if (failed_ || !file_.commit()) {
            const QString why = file_.errorString();
            file_.cancelWriting();
            throw RunError{QStringLiteral("cannot write '%1': %2").arg(file_.fileName(), why)};
        }
    }

private:
    QSaveFile file_;
    bool failed_ = false;
};

class PngSink : public FrameSink {
public:
    explicit PngSink(QString path) : path_(std::move(path)) {}
    bool WantsEveryFrame() const override { return false; }
    void Add(const QImage &frame) override { last_ = frame; }
    void Finish() override {
        if (last_.isNull()) throw RunError{QStringLiteral("nothing was drawn")};
        AtomicFile f(path_);
        QImageWriter w(&f.Device(), "png");
        if (!w.write(last_)) throw RunError{QStringLiteral("cannot write '%1': %2").arg(path_, w.errorString())};
        f.Commit();
    }

private:
    QString path_;
    QImage last_;
};

class GifSink : public FrameSink {
public:
    GifSink(QString path, int fps) : path_(std::move(path)), fps_(fps) {}
    bool WantsEveryFrame() const override { return true; }
    void Add(const QImage &frame) override {
        if (!encoder_) {
            file_ = std::make_unique<AtomicFile>(path_);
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
    QString path_;
    int fps_;
    int count_ = 0;
    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<GifEncoder> encoder_;
};

#ifdef ZELRENDER_HAVE_WEBP
class WebpSink : public FrameSink {
public:
    WebpSink(QString path, int fps) : path_(std::move(path)), fps_(fps) {
        if (!WebPConfigInit(&config_) || !WebPConfigLosslessPreset(&config_, 1))
            throw RunError{QStringLiteral("the WebP encoder does not match its headers")};
        config_.exact = 1;
    }
    ~WebpSink() override {
        if (encoder_) WebPAnimEncoderDelete(encoder_);
    }
    bool WantsEveryFrame() const override { return true; }
    void Add(const QImage &frame) override {
        if (!encoder_) {
            WebPAnimEncoderOptions options;
            if (!WebPAnimEncoderOptionsInit(&options))
                throw RunError{QStringLiteral("the WebP encoder does not match its headers")};
            options.anim_params.loop_count = 0; // repeat for ever
            options.allow_mixed = 0;            // every frame lossless
            encoder_ = WebPAnimEncoderNew(frame.width(), frame.height(), &options);
            if (!encoder_) throw RunError{QStringLiteral("cannot start the WebP encoder")};
        }
        const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
        WebPPicture pic;
        if (!WebPPictureInit(&pic)) throw RunError{QStringLiteral("the WebP encoder does not match its headers")};
        pic.use_argb = 1;
        pic.width = argb.width();
        pic.height = argb.height();
        // Format_ARGB32 lies in memory as B, G, R, A on a little-endian machine, and as
        // A, R, G, B on a big-endian one.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        const int ok = WebPPictureImportBGRA(&pic, argb.constBits(), static_cast<int>(argb.bytesPerLine()));
#else
        QImage rgba = argb.convertToFormat(QImage::Format_RGBA8888);
        const int ok = WebPPictureImportRGBA(&pic, rgba.constBits(), static_cast<int>(rgba.bytesPerLine()));
#endif
        if (!ok) {
            WebPPictureFree(&pic);
            throw RunError{QStringLiteral("out of memory for a WebP frame")};
        }
        const int added = WebPAnimEncoderAdd(encoder_, &pic, FrameStart(count_, fps_, 1000), &config_);
        WebPPictureFree(&pic);
        if (!added)
            throw RunError{QStringLiteral("WebP encoder: %1").arg(QString::fromUtf8(WebPAnimEncoderGetError(encoder_)))};
        ++count_;
    }
    void Finish() override {
        if (!encoder_) throw RunError{QStringLiteral("nothing was drawn")};
        if (!WebPAnimEncoderAdd(encoder_, nullptr, FrameStart(count_, fps_, 1000), nullptr))
            throw RunError{QStringLiteral("WebP encoder: %1").arg(QString::fromUtf8(WebPAnimEncoderGetError(encoder_)))};
        WebPData data;
        WebPDataInit(&data);
        if (!WebPAnimEncoderAssemble(encoder_, &data))
            throw RunError{QStringLiteral("WebP encoder: %1").arg(QString::fromUtf8(WebPAnimEncoderGetError(encoder_)))};
        const QByteArray bytes(reinterpret_cast<const char *>(data.bytes), static_cast<qsizetype>(data.size));
        WebPDataClear(&data);
        AtomicFile f(path_);
        f.Write(bytes);
        f.Commit();
    }

private:
    QString path_;
    int fps_;
    int count_ = 0;
    WebPConfig config_;
    WebPAnimEncoder *encoder_ = nullptr;
};
#endif

} // namespace

int FrameStart(int index, int fps, int unitsPerSecond) {
    const long long num = static_cast<long long>(index) * unitsPerSecond;
    return static_cast<int>((2 * num + fps) / (2LL * fps)); // to nearest, halves up
}

std::unique_ptr<FrameSink> MakeSink(Format format, const QString &path, int fps) {
    switch (format) {
    case Format::Png: return std::make_unique<PngSink>(path);
    case Format::Gif: return std::make_unique<GifSink>(path, fps);
    case Format::Webp:
#ifdef ZELRENDER_HAVE_WEBP
        return std::make_unique<WebpSink>(path, fps);
#else
        throw RunError{QStringLiteral("this zelrender was built without WebP support")};
#endif
    }
    throw RunError{QStringLiteral("unknown output format")};
}

} // namespace zelrender

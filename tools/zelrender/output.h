#pragma once
// Where the frames go: a PNG of the last frame, or a GIF or lossless WebP animation of all
// of them. The file appears only when it is complete: it is written beside its final name
// and renamed at the end; on failure the partial file is removed.

#include "options.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

namespace zelrender {

// The picture could not be made or written: the message to show and exit code 1.
struct RunError {
    QString message;
};

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // True when every frame goes into the file (an animation), false when only the last.
    virtual bool WantsEveryFrame() const = 0;
    // Throws RunError.
    virtual void Add(const QImage &frame) = 0;
    // Writes the file. Throws RunError; no file is left behind then.
    virtual void Finish() = 0;
    // A note for the user once written (empty when there is nothing to say).
    virtual QString Note() const { return {}; }
};

// A sink for `format`, writing the file named by the bytes `name` (`shown` in messages);
// animations run at `fps` frames a second.
std::unique_ptr<FrameSink> MakeSink(Format format, const QByteArray &name, const QString &shown, int fps);

// Refuses (UsageError) an output name that stands for something other than a regular file
// (a folder, a device, a pipe, a socket, or a symbolic link to one or to nothing): writing
// the picture must never replace or feed anything but a file.
void CheckOutputTarget(const QByteArray &name, const QString &shown);

// Frame i starts at Round(i * unitsPerSecond / fps) units: the per-frame delays add up
// without drift when the rate does not divide the unit.
int FrameStart(int index, int fps, int unitsPerSecond);

} // namespace zelrender

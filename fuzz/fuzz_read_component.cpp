// Fuzz target: the form-description reader, fed untrusted text.
//
// Each input is read into a fresh form of a registered test class, which is destroyed
// afterwards. A broken description must end in an EReadError (or another platform error)
// and leave nothing behind; anything else - a crash, a sanitizer report, a leak, a hang -
// is a finding. A description that reads is written back, so the writer walks every
// object the reader could build.

#include "fuzz_form.h"

#include "vcl/classes.h"

#include <QApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QApplication *app = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's controls make widgets, which need an application object; it lives as
    // long as the process.
    app = new QApplication(*argc, *argv);
    zelfuzz::RegisterFuzzClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    zelfuzz::ReadOne(text);
    return 0;
}

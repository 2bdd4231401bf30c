#pragma once
// The three pictures zelrender draws. Each throws UsageError for a property or value that
// the component does not take and RunError when the picture cannot be made or written.

#include "options.h"

#include <QString>

namespace zelrender {

// Each returns a note for the user (empty when there is nothing to say).
QString RenderCredits(const Options &o);
QString RenderLabel(const Options &o);
QString RenderForm(const Options &o);

// The lines a credits picture shows when none are given.
QStringList SampleCreditLines();

} // namespace zelrender

#pragma once
// The faces that stored forms name, made to resolve wherever the program runs.

namespace vcl::system {

// Forms name "Arial" (and "System", which the canvas draws in Liberation Sans). On Linux
// fontconfig maps Arial to the metric-compatible Liberation Sans; elsewhere either may be
// missing. This registers the Liberation faces shipped beside the program when the system
// has none, and lets each of a metric-compatible pair stand in for the other where one is
// missing, so a text is laid out the same on every platform. Works once a QGuiApplication
// exists (before that it does nothing and tries again at the next call); cheap after that.
void EnsureFontFaces();

} // namespace vcl::system

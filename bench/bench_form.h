#pragma once
// The two windows the form benchmark opens, for the summary's widget counts.

#include <QWidget>

#include <memory>

class TForm1;

namespace bench {

// The demo's main form read from its stored description (not shown yet).
TForm1 *LoadForm1();
// The bare Qt window with the same widgets; *paints counts its panel stand-in's paints.
std::unique_ptr<QWidget> MakeBareWindow(int **paints);

} // namespace bench

#pragma once
// The character cell of a font as the old graphics interface measured it: the height its
// forms were laid out with (a stored TextHeight, a group box's caption band, a tab's row).

#include <QFont>

namespace vcl::qt {

struct FontCell {
    int ascent = 0;  // from the cell's top to the baseline
    int descent = 0; // from the baseline to the cell's bottom
    int Height() const { return ascent + descent; }
};

// The cell of `font` at its pixel size. An outline face's cell is its design box (its
// Windows ascent and descent) at the em size, rounded, and one pixel more: the old
// rasteriser's hinted outlines stand that pixel above the design box, and every stored form
// was laid out with those cells (a 13-pixel em gives 16, an 11-pixel em 13, 16 gives 19 and
// 27 gives 31). The pixel goes to the ascent; the descent is the design's, rounded. A face
// without those numbers keeps the cell Qt measures.
FontCell CellOf(const QFont &font);

} // namespace vcl::qt

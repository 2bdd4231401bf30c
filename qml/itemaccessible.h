#pragma once
// What assistive technology learns about the Qt Quick items, the same as from the components'
// widgets: the component's role, name and description (or those the scene sets through
// Accessible), its text with each character where the current frame draws it, whether it
// animates, and focusable only where Tab reaches the item (activeFocusOnTab).
//
// Qt Quick's own description of an item takes the text of a static text from a Text item
// alone, and calls every text focusable; so the items have an interface of their own.

namespace zelquick {

// Registers the items' interface with Qt; calling it again does nothing.
void InstallItemAccessible();

} // namespace zelquick

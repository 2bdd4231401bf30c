// The standard classes that form descriptions may name.
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/tabnotbk.h"

namespace vcl {

// Hands each class to the registry by its type, one call apiece. Nothing is found automatically
// here, so a class added to the standard set needs a line of its own in this list.
void RegisterStandardClasses() {
    RegisterClass<TLabel>();
    RegisterClass<TPanel>();
    RegisterClass<TTimer>();
    RegisterClass<TGroupBox>();
    RegisterClass<TRadioGroup>();
    RegisterClass<TMemo>();
    RegisterClass<TCheckBox>();
    RegisterClass<TButton>();
    RegisterClass<TComboBox>();
    RegisterClass<TSpinEdit>();
    RegisterClass<TTabbedNotebook>();
    RegisterClass<TTabPage>();
    RegisterClass<TFontDialog>();
    RegisterClass<TColorDialog>();
}

} // namespace vcl

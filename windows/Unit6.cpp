/*
 * Builds a form like TForm5's, but its button is declared as BitBtn1.
 */
#include "windows/Unit6.h"

#include "builder/builder.h"

namespace vesk {

TForm6::TForm6(UiContext& ui) : TForm(ui) {
    set_class_name(kKind);
    declare_fields({
        field("Label1", Label1),
        field("Image1", Image1),
        field("BitBtn1", BitBtn1),
    });
}

}  // namespace vesk

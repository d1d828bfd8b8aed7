/*
 * Builds a small form from a label, an image and a button, registering no handlers.
 */
#include "windows/Unit5.h"

#include "builder/builder.h"

namespace vesk {

TForm5::TForm5(UiContext& ui) : TForm(ui) {
    set_class_name(kKind);
    declare_fields({
        field("Label1", Label1),
        field("Image1", Image1),
        field("Button1", Button1),
    });
}

}  // namespace vesk

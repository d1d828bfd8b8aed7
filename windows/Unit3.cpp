/*
 * Builds a form by passing its class name and seven name and pointer pairs to the base class, with
 * no handlers registered.
 */
#include "windows/Unit3.h"

#include "builder/builder.h"

namespace vesk {

TForm3::TForm3(UiContext& ui) : TForm(ui) {
    set_class_name(kKind);
    declare_fields({
        field("Label1", Label1),
        field("GroupBox1", GroupBox1),
        field("ListBox1", ListBox1),
        field("Button1", Button1),
        field("GroupBox2", GroupBox2),
        field("ValueListEditor1", ValueListEditor1),
        field("Button2", Button2),
    });
}

}  // namespace vesk

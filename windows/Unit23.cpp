/*
 * Constructs a form that only names itself and declares its controls to the base class. It
 * registers no event handlers, so this code attaches no behaviour to its buttons or popup menu
 * items.
 */
#include "windows/Unit23.h"

#include "builder/builder.h"

namespace vesk {

TForm2::TForm2(UiContext& ui) : TForm(ui) {
    set_class_name(kKind);
    // Names are listed in header order; GroupBox4 follows GroupBox2, with no GroupBox3 between
    // them.
    declare_fields({
        field("Label1", Label1),
        field("RadioGroup1", RadioGroup1),
        field("RadioButton1", RadioButton1),
        field("RadioButton2", RadioButton2),
        field("GroupBox1", GroupBox1),
        field("ComboBox1", ComboBox1),
        field("CheckBox1", CheckBox1),
        field("GroupBox2", GroupBox2),
        field("Edit1", Edit1),
        field("Button1", Button1),
        field("GroupBox4", GroupBox4),
        field("Button2", Button2),
        field("CheckListBox1", CheckListBox1),
        field("ValueListEditor1", ValueListEditor1),
        field("OpenDialog1", OpenDialog1),
        field("PopupMenu1", PopupMenu1),
        field("N1", N1),
        field("N2", N2),
        field("N3", N3),
    });
}

}  // namespace vesk

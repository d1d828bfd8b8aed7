/*
 * Builds a form with nine declared controls and no handlers; nothing here advances the progress
 * bar or reacts to the button.
 */
#include "windows/Unit4.h"

#include "builder/builder.h"

namespace vesk {

TForm4::TForm4(UiContext& ui) : TForm(ui) {
    set_class_name(kKind);
    declare_fields({
        field("Label1", Label1),
        field("Label2", Label2),
        field("Label3", Label3),
        field("Label4", Label4),
        field("Label5", Label5),
        field("Label6", Label6),
        field("ProgressBar1", ProgressBar1),
        field("Edit1", Edit1),
        field("Button1", Button1),
    });
}

}  // namespace vesk

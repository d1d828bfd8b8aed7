// The update settings window.
#pragma once

#include "toolkit/form.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/file_dialog.h"
#include "toolkit/group_box.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menu/menu.h"
#include "toolkit/radio_button.h"
#include "toolkit/value_list_editor.h"

namespace vesk {

// Adds only a name, a constructor and control pointers to TForm. The class number differs from the
// file number: Unit23 holds TForm2.
class TForm2 : public TForm {
public:
    // The constructor hands this same constant to set_class_name, so the name is written once.
    static constexpr const char* kKind = "TForm2";
    explicit TForm2(UiContext& ui);

    // Null from before the constructor body runs, so the table there never reads an uninitialised
    // pointer.
    TLabel* Label1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    TGroupBox* GroupBox4 = nullptr;
    TButton* Button2 = nullptr;
    TCheckListBox* CheckListBox1 = nullptr;
    TValueListEditor* ValueListEditor1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    // These share names with TForm1's menu items but are separate members of this form.
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;
};

}  // namespace vesk

// The program settings window: interface language and the program's components.
#pragma once

#include "toolkit/form.h"
#include "toolkit/button.h"
#include "toolkit/group_box.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/value_list_editor.h"

namespace vesk {

// Holds pointers to its controls and no other state of its own; settings values have no members
// here.
class TForm3 : public TForm {
public:
    static constexpr const char* kKind = "TForm3";
    explicit TForm3(UiContext& ui);

    // Null by default; a control added here also needs an entry in the constructor's table.
    TLabel* Label1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TListBox* ListBox1 = nullptr;
    TButton* Button1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TValueListEditor* ValueListEditor1 = nullptr;
    TButton* Button2 = nullptr;
};

}  // namespace vesk

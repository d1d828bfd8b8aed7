// The main window: banner, E-number search, the additive's data fields, status line, gauge,
// the main menu and the two file dialogs.
#pragma once

#include "toolkit/form.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/file_dialog.h"
#include "toolkit/gauge.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/menu/menu.h"
#include "toolkit/speed_button.h"

namespace vesk {

// A form whose controls are public raw pointers, paired with their names by the constructor. The
// class declares no destructor and deletes none of them.
class TForm1 : public TForm {
public:
    // Being static and constexpr, the name can be read without creating a form.
    static constexpr const char* kKind = "TForm1";
    // Explicit, so a UiContext never converts silently into a window.
    explicit TForm1(UiContext& ui);

    // Every pointer starts null, so code must not dereference one before it has been filled.
    TImage* Image1 = nullptr;
    TGauge* Gauge1 = nullptr;
    TLabel* Label6 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TImage* Image2 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TMaskEdit* MaskEdit1 = nullptr;
    TMaskEdit* MaskEdit2 = nullptr;
    TMaskEdit* MaskEdit3 = nullptr;
    TMaskEdit* MaskEdit4 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    // The numbers are identifiers, not positions: N6 is declared before N5, and the constructor's
    // table keeps the same order.
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;
    TMenuItem* N4 = nullptr;
    TMenuItem* N6 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* N7 = nullptr;
    TMenuItem* N8 = nullptr;
    TMenuItem* UpDate1 = nullptr;
    TMenuItem* N9 = nullptr;
    TMenuItem* N10 = nullptr;
    TMenuItem* N11 = nullptr;
    TMenuItem* N12 = nullptr;
    TMenuItem* N13 = nullptr;
    TMenuItem* About1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

    // The File menu's handlers: each returns at once.
    void N2Click(TComponent& sender);
    // Registered as "N3Click"; the string and the method name are separate, so renaming one leaves
    // the other unchanged.
    void N3Click(TComponent& sender);
    void N6Click(TComponent& sender);
};

}  // namespace vesk

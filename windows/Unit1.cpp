/*
 * Sets up the main form: the constructor gives the base class the form's class name, then a table
 * pairing names with member pointers, then three click handlers under string names. The handler
 * bodies are empty, so a menu click that reaches them changes nothing.
 */
#include "windows/Unit1.h"

#include "builder/builder.h"

namespace vesk {

TForm1::TForm1(UiContext& ui) : TForm(ui) {
    set_class_name(kKind);
    // Each string repeats its member's identifier, and the order follows the header. Renaming or
    // adding a member means editing both places.
    declare_fields({
        field("Image1", Image1),
        field("Gauge1", Gauge1),
        field("Label6", Label6),
        field("GroupBox1", GroupBox1),
        field("Label1", Label1),
        field("Image2", Image2),
        field("Edit1", Edit1),
        field("Button1", Button1),
        field("GroupBox2", GroupBox2),
        field("Label2", Label2),
        field("Label3", Label3),
        field("Label4", Label4),
        field("Label5", Label5),
        field("SpeedButton1", SpeedButton1),
        field("MaskEdit1", MaskEdit1),
        field("MaskEdit2", MaskEdit2),
        field("MaskEdit3", MaskEdit3),
        field("MaskEdit4", MaskEdit4),
        field("MainMenu1", MainMenu1),
        field("N1", N1),
        field("N2", N2),
        field("N3", N3),
        field("N4", N4),
        field("N6", N6),
        field("N5", N5),
        field("N7", N7),
        field("N8", N8),
        field("UpDate1", UpDate1),
        field("N9", N9),
        field("N10", N10),
        field("N11", N11),
        field("N12", N12),
        field("N13", N13),
        field("About1", About1),
        field("OpenDialog1", OpenDialog1),
        field("SaveDialog1", SaveDialog1),
    });
    // The lambda captures this, so it must not be called once the form is destroyed.
    register_handler("N2Click", [this](TComponent& sender) { N2Click(sender); });
    register_handler("N3Click", [this](TComponent& sender) { N3Click(sender); });
    register_handler("N6Click", [this](TComponent& sender) { N6Click(sender); });
}

// "Открыть", "Сохранить" and "Выход" have no action: the program opens, saves and
// ends nothing from its menu.
void TForm1::N2Click(TComponent&) {}
void TForm1::N3Click(TComponent&) {}
void TForm1::N6Click(TComponent&) {}

}  // namespace vesk

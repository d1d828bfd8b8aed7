// The builder: a description's records into a live window, through the kinds table.
//
//   1. the window's defaults, then its stored settings in order (while building, a
//      stored Visible on and a stored client size are only recorded);
//   2. the entries in order: each made with its kind's defaults, attached to its
//      parent, its settings applied in order, then its own entries;
//   3. references between components (Menu = MainMenu1) bound, the window class's
//      fields bound;
//   4. every parent's windowed children put into tab order; the window scaled to the
//      screen; the recorded client size applied;
//   5. every control finishes (labels and edit boxes size themselves);
//   6. the creation notification; 7. shown if Visible was stored on.
//
// Every error names the file, the line and column, and the names it did not know;
// nothing is skipped.
//
// A window class declares its fields once, in its constructor, and its handlers
// beside them:
//
//   TForm5::TForm5(UiContext& ui) : TForm(ui) {
//       set_class_name("TForm5");
//       declare_fields({field("Label1", Label1), field("Image1", Image1), field("Button1", Button1)});
//   }
//   // TForm1 also: register_handler("N2Click", [this](TComponent& s) { N2Click(s); });
//
// and the window set builds it with load_window(form).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "toolkit/form.h"
#include "description/description.h"
#include "base/result.h"

namespace vesk {

// A field of a window class: the named control or component is stored in `slot`,
// which must be of its kind (a TEdit* field takes a TEdit or a kind derived from it).
template <class T>
TForm::Field field(std::string name, T*& slot) {
    static_assert(std::is_base_of_v<TComponent, T>, "a field holds a control or a component");
    std::string_view kind = "a component";
    if constexpr (requires { T::kKind; }) kind = T::kKind;
    return {std::move(name), kind, [&slot](TComponent& c) {
                slot = dynamic_cast<T*>(&c);
                return slot != nullptr;
            }};
}

// The embedded description whose window is of class `class_name`; fails with
// "Resource TForm9 not found" (of kind EResNotFound) when there is none.
Result<Description> find_description(std::string_view class_name);

// Builds `form` from `d`. The form's class name, if set, must be the description's;
// if not set, the description gives it.
Status build_window(TForm& form, const Description& d);

// find_description for the form's class, then build_window.
Status load_window(TForm& form);

}  // namespace vesk

// The update progress window.
#pragma once

#include "toolkit/form.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/progress_bar.h"

namespace vesk {

// Keeps no progress count of its own, only pointers to the controls.
class TForm4 : public TForm {
public:
    static constexpr const char* kKind = "TForm4";
    explicit TForm4(UiContext& ui);

    // All start null, so check that they are filled before updating text or progress.
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
};

}  // namespace vesk

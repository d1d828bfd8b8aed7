// Error window: no E number entered.
#pragma once

#include "toolkit/form.h"
#include "toolkit/button.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

namespace vesk {

class TForm5 : public TForm {
public:
    static constexpr const char* kKind = "TForm5";
    explicit TForm5(UiContext& ui);

    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
    TButton* Button1 = nullptr;
};

}  // namespace vesk

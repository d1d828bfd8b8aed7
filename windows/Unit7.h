// Error window: the number was not found.
#pragma once

#include "toolkit/form.h"
#include "toolkit/button.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

namespace vesk {

class TForm7 : public TForm {
public:
    static constexpr const char* kKind = "TForm7";
    explicit TForm7(UiContext& ui);

    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
};

}  // namespace vesk

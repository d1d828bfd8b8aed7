// Error window: the number is out of range.
#pragma once

#include "toolkit/form.h"
#include "toolkit/button.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

namespace vesk {

class TForm6 : public TForm {
public:
    static constexpr const char* kKind = "TForm6";
    explicit TForm6(UiContext& ui);

    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
};

}  // namespace vesk

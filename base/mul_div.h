// Integer scaling without floating point, as the window-system's own MulDiv does:
// used for font heights at a resolution and for control edges when a window scales.
#pragma once

namespace vesk {

// value * numerator / denominator, rounded half away from zero; denominator != 0.
int mul_div(int value, int numerator, int denominator);

}  // namespace vesk

// The window set: the seven windows in creation order. Its members are the global
// instances: each is set before its window is built and reset to empty if the
// build fails.
//
//   1 TForm1 Form1 Unit1   main window, shown
//   2 TForm2 Form2 Unit23  update settings
//   3 TForm3 Form3 Unit3   program settings
//   4 TForm4 Form4 Unit4   update progress
//   5 TForm5 Form5 Unit5   error: no E number entered
//   6 TForm6 Form6 Unit6   error: number out of range
//   7 TForm7 Form7 Unit7   error: number not found
#pragma once

#include "app/application.h"

namespace vesk {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

struct WindowSet {
    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TForm6* Form6 = nullptr;
    TForm7* Form7 = nullptr;
};

// Builds the seven windows in order; stops at the first failure and returns it.
Status create_window_set(TApplication& app, WindowSet& set);

}  // namespace vesk

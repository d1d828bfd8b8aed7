/*
 * Fills the set by handing its own pointers to the application one at a time; the order of the
 * calls is the creation order.
 */
#include "app/window_set.h"

#include "windows/Unit1.h"
#include "windows/Unit23.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"

namespace vesk {

Status create_window_set(TApplication& app, WindowSet& set) {
    Status s = app.create_form(set.Form1);
    // Once s holds an error the remaining calls are skipped: if Form3 fails, Form4 to Form7 are
    // never attempted.
    if (s) s = app.create_form(set.Form2);
    if (s) s = app.create_form(set.Form3);
    if (s) s = app.create_form(set.Form4);
    if (s) s = app.create_form(set.Form5);
    if (s) s = app.create_form(set.Form6);
    if (s) s = app.create_form(set.Form7);
    return s;
}

}  // namespace vesk

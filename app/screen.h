// TScreen: the list of built windows (each added at the end when built, moved to
// the front when it receives the focus), the active window, and the screen's
// logical pixels per inch read once at start-up.
#pragma once

#include <vector>

namespace vesk {

class TForm;

class TScreen {
public:
    explicit TScreen(int pixels_per_inch) : m_pixels_per_inch(pixels_per_inch) {}

    int pixels_per_inch() const { return m_pixels_per_inch; }
    const std::vector<TForm*>& forms() const { return m_forms; }
    TForm* active_form() const { return m_active; }

    void add_form(TForm& f);
    void remove_form(TForm& f);
    void form_activated(TForm& f);  // moves it to the front and makes it the active window

private:
    int m_pixels_per_inch;
    std::vector<TForm*> m_forms;
    TForm* m_active = nullptr;
};

}  // namespace vesk

#include "app/screen.h"

#include <algorithm>

namespace vesk {

void TScreen::add_form(TForm& f) { m_forms.push_back(&f); }

void TScreen::remove_form(TForm& f) {
    std::erase(m_forms, &f);
    if (m_active == &f) m_active = nullptr;
}

void TScreen::form_activated(TForm& f) {
    // A window that is not among the built ones (a message box) is not the screen's.
    auto it = std::find(m_forms.begin(), m_forms.end(), &f);
    if (it == m_forms.end()) return;
    std::rotate(m_forms.begin(), it, it + 1);
    m_active = &f;
}

}  // namespace vesk

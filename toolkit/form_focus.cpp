// A window's activation: which window is the active one, what becoming it or
// ceasing to be it does to the focus, the capture and an open menu, and what a
// control that is hidden or disabled gives up. The focus itself is WindowFocus's.
#include "toolkit/accessible.h"
#include "toolkit/form.h"
#include "toolkit/menu/form_menu.h"

namespace vesk {

bool TForm::is_active() const { return m_ui->active_form == this; }

void TForm::activate(FocusReason reason) {
    if (!has_native() || !is_visible() || is_active()) return;
    if (TForm* previous = m_ui->active_form) previous->deactivate();
    m_ui->active_form = this;
    if (m_ui->form_activated) m_ui->form_activated(*this);
    access_notify(*this, AccessEventKind::WindowActivated);
    m_focus.window_activated(reason);
}

void TForm::deactivate() {
    form_menu::window_deactivated(*this);  // an open menu of this window closes
    if (!is_active()) return;
    end_capture(true);
    m_ui->active_form = nullptr;
    access_notify(*this, AccessEventKind::WindowDeactivated);
    m_focus.window_deactivated();
}

// A control that is hidden or disabled gives up what it held: the capture, a drag,
// the pointer, and the focus, which moves to the next tab stop that can take it.
void TForm::focus_moves_from(const TControl& gone) {
    if (const TControl* c = m_pointer.capture(); c && c->lies_within(gone)) end_capture(true);
    m_pointer.forget_within(gone);
    m_focus.moves_from(gone);
}

}  // namespace vesk

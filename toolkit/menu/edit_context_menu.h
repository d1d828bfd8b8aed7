// The edit box's own menu, opened by a right-click or the context-menu key on a box
// that names no popup menu of its own:
//
//   &Undo | Cu&t  &Copy  &Paste  &Delete | Select &All
//
// in the wording of the platform's standard edit menu, in the desktop's language
// (English, Russian or Ukrainian: UiContext::language). Each item is enabled
// only when it can act: Undo with a change to undo, Cut, Copy and Delete with a
// selection, Paste when the clipboard holds text, Select All when the text is not
// empty and not all selected; ReadOnly disables what would change the text, and a
// password box lets nothing be cut or copied. The clipboard is asked once, when the
// menu opens.
#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"

namespace vesk {

class TEdit;
class TForm;
class TMenuItem;
class TPopupMenu;

class EditContextMenu {
public:
    explicit EditContextMenu(TEdit& box);
    ~EditContextMenu();
    EditContextMenu(const EditContextMenu&) = delete;
    EditContextMenu& operator=(const EditContextMenu&) = delete;

    // Enables the items for the box's state now.
    void update();
    // update(), then the menu at screen_pos; false if it did not open.
    bool open(TForm& form, Point screen_pos, std::uint32_t time);

    const TPopupMenu& menu() const { return *m_menu; }

private:
    TEdit& m_box;
    std::unique_ptr<TPopupMenu> m_menu;
    TMenuItem* m_undo = nullptr;
    TMenuItem* m_cut = nullptr;
    TMenuItem* m_copy = nullptr;
    TMenuItem* m_paste = nullptr;
    TMenuItem* m_delete = nullptr;
    TMenuItem* m_select_all = nullptr;
};

}  // namespace vesk

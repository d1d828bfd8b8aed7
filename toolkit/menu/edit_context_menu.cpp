/*
 * Builds a popup menu whose items act on one edit box, and refreshes which of them are enabled
 * each time it opens. The constructor makes the items once and keeps pointers to those that
 * update() switches; open() calls update() before showing the menu. The handlers hold a reference
 * to the box, so the box must outlive this object.
 */
#include "toolkit/menu/edit_context_menu.h"

#include <functional>
#include <string>

#include "toolkit/edit.h"
#include "toolkit/menu/menu.h"
#include "toolkit/ui_context.h"

namespace vesk {
namespace {

// The menu owns the item, and the returned pointer is good as long as the menu keeps it. Without
// an action no click handler is set, as for the "-" entries.
TMenuItem* add(TPopupMenu& menu, std::string caption, std::function<void()> action = {}) {
    auto item = std::make_unique<TMenuItem>();
    item->set_caption(std::move(caption));
    if (action) item->set_on_click([action = std::move(action)](TComponent&) { action(); });
    return &menu.add_item(std::move(item));
}

// The captions in each language, each with an access key of its own.
struct Wording {
    const char* undo;
    const char* cut;
    const char* copy;
    const char* paste;
    const char* del;
    const char* select_all;
};

constexpr Wording kEnglish{"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"};
constexpr Wording kRussian{"&Отменить", "Вы&резать", "&Копировать", "Вст&авить", "&Удалить", "Выделить &все"};
constexpr Wording kUkrainian{"&Скасувати", "Ви&різати", "&Копіювати", "Вст&авити", "&Видалити", "Виді&лити все"};

const Wording& wording(UiLanguage language) {
    switch (language) {
    case UiLanguage::Russian:
        return kRussian;
    case UiLanguage::Ukrainian:
        return kUkrainian;
    case UiLanguage::English:
        break;
    }
    return kEnglish;
}

}  // namespace

EditContextMenu::EditContextMenu(TEdit& box) : m_box(box), m_menu(std::make_unique<TPopupMenu>()) {
    const UiContext* ui = box.ui();
    // A box without a UI context gets the English captions. The language is read only here, so a
    // later change does not reach this menu.
    const Wording& w = wording(ui ? ui->language : UiLanguage::English);
    TPopupMenu& m = *m_menu;
    m_undo = add(m, w.undo, [&box] { box.undo(); });
    add(m, "-");
    m_cut = add(m, w.cut, [&box] { box.cut(); });
    m_copy = add(m, w.copy, [&box] { box.copy(); });
    m_paste = add(m, w.paste, [&box] { box.paste(); });
    m_delete = add(m, w.del, [&box] { box.delete_selection(); });
    add(m, "-");
    m_select_all = add(m, w.select_all, [&box] { box.select_all(); });
}

// Defined here because the header only forward-declares TPopupMenu, and unique_ptr needs the
// complete type to delete it.
EditContextMenu::~EditContextMenu() = default;

void EditContextMenu::update() {
    const LineEditor& e = m_box.editor();
    const bool writable = !m_box.read_only();
    const bool hidden = !m_box.password_char().empty();
    bool clipboard_text = false;
    // A read-only box cannot paste, so the clipboard is not asked at all and clipboard_text stays
    // false, which also disables Paste below.
    if (writable)
        if (UiContext* ui = m_box.ui()) {
            const std::optional<std::string> clip = ui->backend.clipboard_text();
            clipboard_text = clip && !clip->empty();
        }
    m_undo->set_enabled(writable && e.can_undo());
    m_cut->set_enabled(writable && !hidden && e.has_selection());
    m_copy->set_enabled(!hidden && e.has_selection());
    m_paste->set_enabled(clipboard_text);
    // Unlike Cut, Delete stays available in a password box, since it puts nothing on the
    // clipboard.
    m_delete->set_enabled(writable && e.has_selection());
    m_select_all->set_enabled(!e.is_empty() && !e.is_all_selected());
}

bool EditContextMenu::open(TForm& form, Point screen_pos, std::uint32_t time) {
    update();
    return m_menu->popup(screen_pos, form, time);
}

}  // namespace vesk

// The edit box's text as a screen reader places and edits it: each character's cell
// on the screen, the style the text is drawn in, and a client's edits, which go
// through the box's own commands (so ReadOnly, MaxLength and the one line hold).
#include <cstdlib>

#include "toolkit/accessible.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"

namespace vesk {

namespace {
TEdit* edit_of(TControl* c) { return dynamic_cast<TEdit*>(c); }
}  // namespace

Rect ToolkitAccessTree::character_extents(AccessNode n, int offset) const {
    const TEdit* e = edit_of(n.part == AccessNode::Part::Control ? control(n) : nullptr);
    if (!e || offset < 0 || static_cast<std::size_t>(offset) >= e->editor().length()) return {};
    const Rect box = extents(n);
    if (box.width <= 0 || box.height <= 0) return {};
    const std::size_t i = static_cast<std::size_t>(offset);
    const int x0 = e->x_of(i), x1 = e->x_of(i + 1);
    const int cell = m_ui.fonts.metrics(e->font()).cell_height;
    return {box.x + x0, box.y + e->text_origin().y, x1 - x0, cell};
}

bool ToolkitAccessTree::text_style(AccessNode n, AccessTextStyle& out) const {
    const TEdit* e = edit_of(n.part == AccessNode::Part::Control ? control(n) : nullptr);
    if (!e) return false;
    const FontSpec& f = e->font();
    out.family = f.name;
    // A negative height is the characters' height in pixels at the screen's resolution.
    const int dpi = m_ui.backend.logical_dpi() > 0 ? m_ui.backend.logical_dpi() : 96;
    out.size_points = f.height < 0 ? (-f.height * 72 + dpi / 2) / dpi
                                   : (f.height * 72 + dpi / 2) / dpi;
    out.weight = f.has(FontStyle::Bold) ? 700 : 400;
    out.italic = f.has(FontStyle::Italic);
    out.foreground = m_ui.colors.resolve(f.color).packed();
    out.background = m_ui.colors.resolve(e->color()).packed();
    out.editable = !e->read_only() && e->is_enabled();
    return true;
}

bool ToolkitAccessTree::edit_text(AccessNode n, AccessTextEdit edit, int start, int end, const std::string& text) {
    TEdit* e = edit_of(n.part == AccessNode::Part::Control ? control(n) : nullptr);
    if (!e || start < 0 || end < start) return false;
    const std::size_t s = static_cast<std::size_t>(start), t = static_cast<std::size_t>(end);
    switch (edit) {
    case AccessTextEdit::SetContents:
        if (e->read_only()) return false;
        e->select_all();
        if (text.empty()) e->delete_selection();
        else e->insert_text(text);
        return true;
    case AccessTextEdit::Insert:
        if (e->read_only()) return false;
        e->select(s, s);
        e->insert_text(text);
        return true;
    case AccessTextEdit::Delete:
        if (e->read_only()) return false;
        e->select(s, t);
        e->delete_selection();
        return true;
    case AccessTextEdit::Cut:
        e->select(s, t);
        e->cut();
        return true;
    case AccessTextEdit::Copy:
        e->select(s, t);
        e->copy();
        return true;
    case AccessTextEdit::Paste:
        e->select(s, s);
        e->paste();
        return true;
    }
    return false;
}

}  // namespace vesk

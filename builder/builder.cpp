/*
 * Builds a live window from a parsed description. load_window looks up the description by the
 * form's class name, and a Builder then walks the record tree, turning each record into a
 * component owned by its parent or by the form. Names go into one table as entries are made, and
 * settings that name another component are queued, so both references and class fields can be
 * resolved once the whole tree exists. Scaling comes after that, while the form is still in its
 * building state. The first error stops the work and is returned with its place in the
 * description.
 */
#include "builder/builder.h"

#include <unordered_map>

#include "resources/embedded.h"
#include "toolkit/menu/menu.h"
#include "toolkit/kinds.h"
#include "description/reader.h"
#include "builder/scaling.h"

namespace vesk {
namespace {

constexpr std::string_view kDescriptionSuffix = ".form";

std::string place_text(SourcePlace p) { return std::to_string(p.line) + ":" + std::to_string(p.column); }

// Compares the full stored name, so "Font.Height" does not count as "Font". run() uses it to tell
// a stored TextHeight from one that is merely a default.
bool stores(const Record& r, std::string_view setting) {
    for (const Setting& s : r.settings)
        if (s.name == setting) return true;
    return false;
}

// Visits a control before the controls inside it, to any depth. The cast rests on is_windowed()
// being true only for a TWinControl.
template <class F>
void for_each_control(TControl& c, F f) {
    f(c);
    if (c.is_windowed())
        for (const auto& child : static_cast<TWinControl&>(c).children()) for_each_control(*child, f);
}

// Serves one build: the name table and the reference queue fill up during run() and are not
// cleared. It keeps references to the form and the description, so both must outlive it.
class Builder {
public:
    Builder(TForm& form, const Description& d) : m_form(form), m_d(d) {}

    // The order of the steps matters, as each relies on what the earlier ones left behind. The
    // first error is returned at once and leaves the form partly built.
    Status run() {
        const Record& root = m_d.root;
        // A form that still has the plain window kind accepts any description and takes its class
        // from it. A form with a class of its own must match the root record's kind exactly.
        if (m_form.kind() != window_kind().name && m_form.kind() != root.kind)
            return at(root.place, "the description is of class " + root.kind + ", the window of class " + std::string(m_form.kind()));
        m_form.set_class_name(root.kind);
        m_form.set_name(root.name);
        // The window enters the table first, so an entry that reuses its name is reported as a
        // duplicate, and a reference may name the window itself.
        m_names.emplace(root.name, Named{&m_form, root.place});

        const int dpi = m_form.context().backend.logical_dpi();
        // The context carries a pointer to m_references, the queue that bind_references() works
        // through after the tree is built.
        SetContext ctx{&m_form, dpi, &m_references};

        // The window's defaults, then its stored settings in order. A window made
        // at the running screen's resolution stores none, so it starts with the
        // screen's own.
        m_form.begin_build();
        if (Status s = apply_defaults(window_kind(), m_form, ctx); !s) return with_file(s);
        m_form.set_pixels_per_inch(dpi);
        for (const Setting& s : root.settings)
            if (Status st = apply_setting(window_kind(), m_form, s, ctx); !st) return with_file(st);

        for (const Record& child : root.children)
            if (Status s = entry(child, m_form, Nature::Window, ctx); !s) return s;

        // References wait until here because a setting may name an entry that stands later in the
        // description.
        if (Status s = bind_references(); !s) return s;
        if (Status s = bind_fields(); !s) return s;

        // Sorting waits until the entries exist and their settings are applied, since a parent's
        // list is complete only then.
        for_each_control(m_form, [](TControl& c) {
            if (c.is_windowed()) static_cast<TWinControl&>(c).sort_tab_list();
        });
        // Must run before end_build(), because it rewrites the client size recorded during
        // building. Whether TextHeight was stored is passed along, as without it there is no
        // design height to scale the controls from.
        scale_window(m_form, ScaleInputs{dpi, stores(root, "TextHeight")}, m_form.context().fonts);
        m_form.end_build();

        // The form is left out: the walk starts with it, but only the controls inside it are told
        // that loading is over.
        for_each_control(m_form, [this](TControl& c) {
            if (&c != &m_form) c.loaded();
        });
        // The creation notification would come here; no window of this program has one.
        if (m_form.wants_visible()) m_form.show();
        return ok_status();
    }

private:
    // The component is null from the moment entry() reserves the name until the object is made.
    // The place is kept for the message about a later duplicate.
    struct Named {
        TComponent* component;
        SourcePlace place;
    };

    LoadError at(SourcePlace p, std::string message) const { return LoadError{m_d.file, p.line, p.column, std::move(message)}; }
    // Puts the description's file name into an error that came from apply_setting, keeping its
    // line, column and message. Errors made by at() already carry the file.
    Status with_file(Status s) const {
        if (s) return s;
        LoadError e = s.error();
        e.file = m_d.file;
        return e;
    }

    // Whether an entry of `child` nature may stand inside a parent of `parent`
    // nature; the reason it may not, otherwise.
    std::optional<std::string> misplaced(const Record& r, Nature child, Nature parent, const TComponent& p) const {
        // The names are put into words only for a message: most entries stand where they may.
        const auto what = [&] { return r.kind + " '" + r.name + "'"; };
        // The window is named by its class alone, another parent by kind and name, as in "TPanel
        // 'Panel1'".
        const auto where = [&] {
            return p.kind() == m_form.kind() ? std::string(m_form.kind()) : std::string(p.kind()) + " '" + p.name() + "'";
        };
        const bool control = child == Nature::NonWindowed || child == Nature::Windowed || child == Nature::Container;
        switch (parent) {
            // A nested entry of window nature passes this check when it stands directly in the
            // window; entry() refuses it in its own switch.
            case Nature::Window:
                if (child == Nature::MenuItem) return what() + " must stand inside a menu or a menu item";
                return std::nullopt;
            case Nature::Container:
                if (control) return std::nullopt;
                if (child == Nature::MenuItem) return what() + " must stand inside a menu or a menu item";
                return what() + " must stand directly inside the window, not inside " + where();
            // Menus and menu items share their natures with parents that hold nothing, so the
            // dynamic casts decide whether a menu item may stand here and which ending the message
            // gets.
            case Nature::Component:
            case Nature::MenuItem:
                if (child == Nature::MenuItem && dynamic_cast<const TMenu*>(&p)) return std::nullopt;
                if (child == Nature::MenuItem && dynamic_cast<const TMenuItem*>(&p)) return std::nullopt;
                return what() + " cannot stand inside " + where() + (dynamic_cast<const TMenu*>(&p) || dynamic_cast<const TMenuItem*>(&p)
                                                                   ? ", which holds menu items only"
                                                                   : ", which holds no entries");
            case Nature::NonWindowed:
            case Nature::Windowed:
                return what() + " cannot stand inside " + where() + ", which holds no entries";
        }
        return std::nullopt;
    }

    // Makes one entry, attaches it, applies its settings and then recurses into its child records
    // with its own nature as the parent nature. Names are unique across the whole window, not just
    // within a parent.
    Status entry(const Record& r, TComponent& parent, Nature parent_nature, SetContext& ctx) {
        const KindDef* kind = find_kind(r.kind);
        if (!kind) return at(r.place, "unknown kind '" + r.kind + "' of '" + r.name + "'");
        // Reserves the name before anything is made, so a duplicate is caught early. The component
        // must be filled in before the recursion below: names added by child entries can rehash
        // the map and invalidate this iterator.
        auto [named, inserted] = m_names.emplace(r.name, Named{nullptr, r.place});
        if (!inserted)
            return at(r.place, "duplicate name '" + r.name + "': the window has one since " + place_text(named->second.place));
        if (auto why = misplaced(r, kind->nature, parent_nature, parent)) return at(r.place, *why);

        std::unique_ptr<TComponent> made = kind->make();
        made->set_name(r.name);
        // Keeps a plain pointer, because ownership leaves `made` in the switch below while the
        // settings and child entries still need the object.
        TComponent* c = made.get();
        named->second.component = c;  // nothing was added to the names since
        switch (kind->nature) {
            case Nature::NonWindowed:
            case Nature::Windowed:
            case Nature::Container:
                // The cast of the parent holds because misplaced() lets a control stand only in
                // the window or in a container. The parent owns the control from here on.
                static_cast<TWinControl&>(parent).add_child(std::unique_ptr<TControl>(static_cast<TControl*>(made.release())));
                break;
            case Nature::Component:
                // A component without a place on screen belongs to the form.
                m_form.add_component(std::move(made));
                break;
            case Nature::MenuItem: {
                std::unique_ptr<TMenuItem> item(static_cast<TMenuItem*>(made.release()));
                // misplaced() has already established that the parent is a menu or a menu item, so
                // failing the first cast leaves only the second.
                if (auto* menu = dynamic_cast<TMenu*>(&parent)) menu->add_item(std::move(item));
                else static_cast<TMenuItem&>(parent).add_item(std::move(item));
                break;
            }
            // Reached only for an entry directly inside the window, since misplaced() refuses this
            // nature under other parents.
            case Nature::Window:
                return at(r.place, "a window cannot stand inside another");
        }

        for (const Setting& s : r.settings)
            if (Status st = apply_setting(*kind, *c, s, ctx); !st) return with_file(st);
        for (const Record& child : r.children)
            if (Status s = entry(child, *c, kind->nature, ctx); !s) return s;
        return ok_status();
    }

    // Looks up each queued name among all entries and hands the component to the reference's bind
    // function, which returns a message if it does not accept it. For Menu = MainMenu1 the text
    // "MainMenu1" is looked up and the error place is that of the value.
    Status bind_references() {
        for (PendingReference& ref : m_references) {
            auto it = m_names.find(ref.value.text);
            if (it == m_names.end())
                return at(ref.value.place, "'" + ref.property + "' names '" + ref.value.text + "', which " +
                                               std::string(m_form.kind()) + " does not hold");
            if (auto error = ref.bind(*it->second.component)) return at(ref.value.place, "'" + ref.property + "' " + *error);
        }
        return ok_status();
    }

    // Every field the class declares is an entry of the description, of the field's
    // kind, and every entry is a field.
    Status bind_fields() {
        const std::vector<TForm::Field>* fields = m_form.fields();
        // A form without a field list skips both checks, so its description may hold any entries.
        if (!fields) return ok_status();
        const std::string cls(m_form.kind());
        // The keys are views of the names in the form's field list and the values point into it,
        // so that list must not change while this map is in use.
        std::unordered_map<std::string_view, const TForm::Field*> declared;
        for (const TForm::Field& f : *fields) declared.emplace(f.name, &f);
        Status s = check_entries(m_d.root.children, declared, cls);
        if (!s) return s;
        for (const TForm::Field& f : *fields) {
            auto it = m_names.find(f.name);
            // The window's own name is in the table too, but it does not count as an entry that
            // satisfies a field.
            if (it == m_names.end() || it->second.component == &m_form)
                return at(m_d.root.place, cls + " declares the field '" + f.name + "', which the description does not hold");
        }
        return ok_status();
    }

    // Walks the records at every depth against one flat set of fields: a button inside a panel is
    // a field of the window class just like the panel.
    Status check_entries(const std::vector<Record>& records, const std::unordered_map<std::string_view, const TForm::Field*>& declared,
                         const std::string& cls) {
        for (const Record& r : records) {
            auto it = declared.find(r.name);
            if (it == declared.end()) return at(r.place, cls + " has no field '" + r.name + "' for the " + r.kind + " of the description");
            // The lookup cannot miss, because entry() has recorded a component for each record
            // before the fields are bound.
            TComponent& c = *m_names.at(r.name).component;
            // Binding stores the component in the class's pointer, or reports false when it is not
            // of the field's type.
            if (!it->second->bind(c))
                return at(r.place, "the field '" + r.name + "' of " + cls + " holds " + article(it->second->kind) +
                                       ", the description makes it a " + r.kind);
            if (Status s = check_entries(r.children, declared, cls); !s) return s;
        }
        return ok_status();
    }

    // Kind names starting with 'T' get an article, so "TEdit" becomes "a TEdit". Other text, such
    // as "a component", already has one and stays as it is.
    static std::string article(std::string_view kind) {
        if (!kind.empty() && kind[0] == 'T') return "a " + std::string(kind);
        return std::string(kind);
    }

    TForm& m_form;
    const Description& m_d;
    // Covers the window and its entries at all depths.
    std::unordered_map<std::string, Named> m_names;
    std::vector<PendingReference> m_references;
};

}  // namespace

// Reads only the header of each embedded description until the class matches, and parses that one
// in full. A header that cannot be read ends the search with its error, even if a later file would
// match.
Result<Description> find_description(std::string_view class_name) {
    for (const EmbeddedFile& f : embedded_files()) {
        if (f.name.size() < kDescriptionSuffix.size() || !f.name.ends_with(kDescriptionSuffix)) continue;
        const auto bytes = f.data();
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        Result<Record> header = read_header(text, std::string(f.name));
        if (!header) return header.error();
        if (header->kind == class_name) return read_description(text, std::string(f.name));
    }
    // No file or line applies here, so the place is empty; the error's kind is what sets this case
    // apart from a parse error.
    LoadError e{"", 0, 0, "Resource " + std::string(class_name) + " not found"};
    e.kind = "EResNotFound";
    return e;
}

Status build_window(TForm& form, const Description& d) { return Builder(form, d).run(); }

// The class name must be set on the form beforehand, as it selects the description. The
// description lives only for this call.
Status load_window(TForm& form) {
    Result<Description> d = find_description(form.kind());
    if (!d) return d.error();
    return build_window(form, *d);
}

}  // namespace vesk

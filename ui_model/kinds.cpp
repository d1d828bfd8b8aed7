/*
 * Holds the table that says, for each component kind, how it is made, which settings it takes and
 * which defaults it starts with, and applies settings through it. A PropertyDef carries a closure
 * that reads a Value by the type of the setter's argument and calls the setter on the component.
 * The rows are built on first use from default texts in the settings syntax; a mistake in them
 * throws std::logic_error, while a bad setting comes back as a Status. References to other
 * components are only queued in the SetContext, for the caller to bind once those components
 * exist.
 */
#include "ui_model/kinds.h"

#include <stdexcept>
#include <type_traits>

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/file_dialog.h"
#include "toolkit/form.h"
#include "toolkit/gauge.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menu.h"
#include "toolkit/progress_bar.h"
#include "toolkit/radio_button.h"
#include "toolkit/speed_button.h"
#include "toolkit/value_list_editor.h"
#include "ui_model/reader.h"
#include "ui_model/values.h"

namespace vesk {
namespace {

// ---- names of enumeration values and set members, in the order of their enum ----

template <class E>
struct Names;
// Position in the list is what ties a name to its enum value: the index found for a name is cast
// straight to the enum. A member added or moved in the enum needs the same change here, and the
// compiler does not notice when the two drift apart.
template <> struct Names<BorderStyle> {
    static constexpr std::string_view list[] = {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
};
template <> struct Names<WindowState> { static constexpr std::string_view list[] = {"wsNormal", "wsMinimized", "wsMaximized"}; };
template <> struct Names<Position> {
    static constexpr std::string_view list[] = {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                                "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
};
template <> struct Names<DefaultMonitor> {
    static constexpr std::string_view list[] = {"dmDesktop", "dmPrimary", "dmMainForm", "dmActiveForm"};
};
template <> struct Names<FormStyle> { static constexpr std::string_view list[] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}; };
template <> struct Names<Alignment> { static constexpr std::string_view list[] = {"taLeftJustify", "taRightJustify", "taCenter"}; };
template <> struct Names<TextLayout> { static constexpr std::string_view list[] = {"tlTop", "tlCenter", "tlBottom"}; };
template <> struct Names<BiDiMode> {
    static constexpr std::string_view list[] = {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};
};
template <> struct Names<DragMode> { static constexpr std::string_view list[] = {"dmManual", "dmAutomatic"}; };
template <> struct Names<HelpType> { static constexpr std::string_view list[] = {"htKeyword", "htContext"}; };
template <> struct Names<ScrollStyle> { static constexpr std::string_view list[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}; };
template <> struct Names<ButtonLayout> {
    static constexpr std::string_view list[] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
};
// This list names members of a set: the names go through to_set and reach the setter together as
// bits, so several may be given at once. The order matters as much as for the plain enumerations.
template <> struct Names<BorderIcon> { static constexpr std::string_view list[] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}; };
template <> struct Names<Anchor> { static constexpr std::string_view list[] = {"akLeft", "akTop", "akRight", "akBottom"}; };
template <> struct Names<FontStyle> { static constexpr std::string_view list[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}; };
// The order here is the enum's own. It is not the numbering of the Windows API, where ANSI_CHARSET
// is 0 and DEFAULT_CHARSET is 1.
template <> struct Names<Charset> { static constexpr std::string_view list[] = {"DEFAULT_CHARSET", "ANSI_CHARSET"}; };
template <> struct Names<GaugeKind> {
    static constexpr std::string_view list[] = {"gkText", "gkHorizontalBar", "gkVerticalBar", "gkPie", "gkNeedle"};
};
// Places 1 to 7 carry the same numbers as IDOK to IDNO in the Windows API; mrYes, for one, is 6.
template <> struct Names<ModalResult> {
    static constexpr std::string_view list[] = {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore",
                                                "mrYes", "mrNo", "mrAll", "mrNoToAll", "mrYesToAll"};
};
template <> struct Names<BitBtnKind> {
    static constexpr std::string_view list[] = {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo",
                                                "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"};
};
// The prefix bs is shared with BorderStyle, as dm and fs are shared by other pairs of lists. They
// do not clash, because a name is looked up only in the list of the type that the setter takes.
template <> struct Names<ButtonStyle> { static constexpr std::string_view list[] = {"bsAutoDetect", "bsWin31", "bsNew"}; };
template <> struct Names<CheckBoxState> { static constexpr std::string_view list[] = {"cbUnchecked", "cbChecked", "cbGrayed"}; };
template <> struct Names<EditCharCase> { static constexpr std::string_view list[] = {"ecNormal", "ecUpperCase", "ecLowerCase"}; };
template <> struct Names<ImeMode> {
    static constexpr std::string_view list[] = {"imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha",
                                                "imHira", "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel"};
};
template <> struct Names<ComboBoxStyle> {
    static constexpr std::string_view list[] = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"};
};
template <> struct Names<ListBoxStyle> {
    static constexpr std::string_view list[] = {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual", "lbVirtualOwnerDraw"};
};
template <> struct Names<ProgressBarOrientation> { static constexpr std::string_view list[] = {"pbHorizontal", "pbVertical"}; };
template <> struct Names<GridOption> {
    static constexpr std::string_view list[] = {
        "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect", "goDrawFocusSelected",
        "goRowSizing", "goColSizing", "goRowMoving", "goColMoving", "goEditing", "goTabs", "goRowSelect",
        "goAlwaysShowEditor", "goThumbTracking"};
};
template <> struct Names<DisplayOption> { static constexpr std::string_view list[] = {"doColumnTitles", "doAutoColResize", "doKeyColFixed"}; };
template <> struct Names<KeyOption> { static constexpr std::string_view list[] = {"keyEdit", "keyAdd", "keyDelete", "keyUnique"}; };
// A set is read into 32 bits, which bounds the length of such a list; these are 22 names.
template <> struct Names<OpenOption> {
    static constexpr std::string_view list[] = {
        "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofShowHelp", "ofNoValidate",
        "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt",
        "ofShareAware", "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames",
        "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing",
        "ofDontAddToRecent", "ofForceShowHidden"};
};
template <> struct Names<MenuBreak> { static constexpr std::string_view list[] = {"mbNone", "mbBreak", "mbBarBreak"}; };
template <> struct Names<MenuAutoFlag> { static constexpr std::string_view list[] = {"maAutomatic", "maManual", "maParent"}; };
template <> struct Names<PopupAlignment> { static constexpr std::string_view list[] = {"paLeft", "paRight", "paCenter"}; };
template <> struct Names<TrackButton> { static constexpr std::string_view list[] = {"tbRightButton", "tbLeftButton"}; };

// Names is only declared in general, so an enum without a list of its own stops the build here.
// The span points at static data and stays valid for the whole run.
template <class E>
std::span<const std::string_view> names_of() {
    return Names<E>::list;
}

// ---- reading a setter's argument from a value ----

template <class T>
struct Conv;
// Conv is chosen by a setter's argument type. As the general template has no body, a setter with
// an argument type not listed here fails to compile at its prop line rather than at run time.
template <> struct Conv<int> {
    static constexpr std::string_view accepts = "a whole number";
    static Result<int> read(const Value& v, std::string_view p) { return to_int(v, p); }
};
template <> struct Conv<bool> {
    static constexpr std::string_view accepts = "true or false";
    static Result<bool> read(const Value& v, std::string_view p) { return to_bool(v, p); }
};
template <> struct Conv<std::string> {
    static constexpr std::string_view accepts = "a string";
    static Result<std::string> read(const Value& v, std::string_view p) { return to_string(v, p); }
};
template <> struct Conv<Color> {
    static constexpr std::string_view accepts = "a colour";
    static Result<Color> read(const Value& v, std::string_view p) { return to_color(v, p); }
};
template <> struct Conv<std::vector<std::string>> {
    static constexpr std::string_view accepts = "a list of strings";
    static Result<std::vector<std::string>> read(const Value& v, std::string_view p) { return to_string_list(v, p); }
};
template <> struct Conv<std::vector<int>> {
    static constexpr std::string_view accepts = "a list of whole numbers";
    static Result<std::vector<int>> read(const Value& v, std::string_view p) { return to_int_list(v, p); }
};
template <> struct Conv<Picture> {
    static constexpr std::string_view accepts = "a picture";
    static Result<Picture> read(const Value& v, std::string_view p) { return to_picture(v, p); }
};
// One reader serves all the enumerations, but the enum must also have a Names list. The cast
// relies on to_enum giving an index into that list.
template <class E>
    requires std::is_enum_v<E>
struct Conv<E> {
    static constexpr std::string_view accepts = "an enumeration value";
    static Result<E> read(const Value& v, std::string_view p) {
        Result<int> i = to_enum(v, p, names_of<E>());
        if (!i) return i.error();
        return static_cast<E>(*i);
    }
};

// Gives "TLabel 'N1'" for a named component and just "TLabel" for one without a name, for use in
// error messages.
std::string describe(const TComponent& c) {
    std::string d(c.kind());
    if (!c.name().empty()) d += " '" + c.name() + "'";
    return d;
}

// For a value that was read without trouble but that the setter itself turned down, as opposed to
// one of the wrong type.
LoadError refused(const TComponent& c, std::string_view property, const Value& v) {
    return value_error(v, describe(c) + " refuses '" + std::string(property) + "' = " + value_text(v));
}

// Calls a setter that returns nothing, or false when it refuses the value.
template <class C, class R, class A, class T>
Status call(TComponent& c, R (C::*set)(A), T&& arg, std::string_view property, const Value& v) {
    // The cast is unchecked: the component must be a C. That holds as long as a row lists only
    // setters of the class its factory makes, or of that class's bases. For an inherited setter C
    // is deduced as the base that declares it.
    C& target = static_cast<C&>(c);
    // A bool result means accepted or refused. A setter that returns bool for some other purpose,
    // such as telling whether anything changed, would have its false reported as an error. Results
    // of other types are dropped.
    if constexpr (std::is_same_v<R, bool>) {
        if (!(target.*set)(std::forward<T>(arg))) return refused(c, property, v);
    } else {
        (target.*set)(std::forward<T>(arg));
    }
    return ok_status();
}

// ---- property makers ----

// A setter of one argument, read by its type.
template <class C, class R, class A>
PropertyDef prop(std::string_view name, R (C::*set)(A)) {
    using T = std::remove_cvref_t<A>;
    // The closure keeps the name as a view, so the name must outlive the table; the rows pass
    // string literals. T is the argument type without const and reference, so a setter taking
    // const std::string& is read as std::string.
    return {name, Conv<T>::accepts, [set, name](TComponent& c, const Value& v, SetContext&) -> Status {
                Result<T> arg = Conv<T>::read(v, name);
                if (!arg) return arg.error();
                return call(c, set, std::move(*arg), name, v);
            }};
}

// A set of the names of Bits, passed to the setter as its bits.
template <class Bits, class C, class R, class A>
PropertyDef set_prop(std::string_view name, R (C::*set)(A)) {
    // Bits has to be spelled out by the caller, because the setter takes a plain number that does
    // not tell which names belong to it. That number's type must be wide enough for the whole set.
    return {name, "a set", [set, name](TComponent& c, const Value& v, SetContext&) -> Status {
                Result<std::uint32_t> bits = to_set(v, name, names_of<Bits>());
                if (!bits) return bits.error();
                return call(c, set, static_cast<A>(*bits), name, v);
            }};
}

// Positions and sizes stay within the classic desktop's 16-bit coordinates, so that
// every edge and every sum of them is an int.
constexpr int kCoordinateLimit = 32767;

template <class C, class R>
PropertyDef position_prop(std::string_view name, R (C::*set)(int)) {
    return {name, "a whole number from -32768 to 32767", [set, name](TComponent& c, const Value& v, SetContext&) -> Status {
                // The lower bound works out as -32767 - 1 = -32768. With both limits in place, the
                // right edge Left + Width is at most 32767 + 32767 = 65534.
                Result<int> n = to_int_in(v, name, -kCoordinateLimit - 1, kCoordinateLimit);
                if (!n) return n.error();
                return call(c, set, *n, name, v);
            }};
}

// As position_prop, but from 0 up: a size may be nothing, though not negative.
template <class C, class R>
PropertyDef size_prop(std::string_view name, R (C::*set)(int)) {
    return {name, "a whole number from 0 to 32767", [set, name](TComponent& c, const Value& v, SetContext&) -> Status {
                Result<int> n = to_int_in(v, name, 0, kCoordinateLimit);
                if (!n) return n.error();
                return call(c, set, *n, name, v);
            }};
}

// An event bound by name to a handler of the window class: OnClick = N2Click.
template <class C>
PropertyDef event_prop(std::string_view name, void (C::*set)(TForm::Handler)) {
    return {name, "the name of a handler", [set, name](TComponent& c, const Value& v, SetContext& ctx) -> Status {
                // A handler is written as a bare name; the same name in quotes is a string and is
                // turned down here.
                if (v.type != Value::Type::Identifier) return wrong_type(v, name, "the name of a handler");
                // The name is looked up while the setting is applied, so a misspelt handler fails
                // at loading instead of at the first click. Without a form in the context no
                // handler can be found, and the setting fails too.
                const TForm::Handler* h = ctx.form ? ctx.form->handler(v.text) : nullptr;
                if (!h) {
                    const std::string owner = ctx.form ? std::string(ctx.form->kind()) : "the window";
                    return value_error(v, owner + " has no handler '" + v.text + "' for '" + std::string(name) +
                                              "' of " + describe(c));
                }
                (static_cast<C&>(c).*set)(*h);
                // The setter takes its Handler by value, so the component has its own copy and not
                // a pointer to the form's entry.
                return ok_status();
            }};
}

// A component of the window named by the value, bound once all entries exist.
template <class Target, class C, class R>
PropertyDef ref_prop(std::string_view name, R (C::*set)(Target*), std::string_view expected) {
    return {name, "the name of a component", [set, name, expected](TComponent& c, const Value& v, SetContext& ctx) -> Status {
                if (v.type != Value::Type::Identifier) return wrong_type(v, name, "the name of a component");
                // Without a list to queue in, nobody would bind the name later, so the setting is
                // refused instead of being silently lost.
                if (!ctx.references)
                    return value_error(v, "'" + std::string(name) + "' names a component, which only a window's entries can");
                // The queued closure outlives this call, so it holds the component's address. The
                // component must stay alive and in place until the references are bound.
                TComponent* target = &c;
                // The named component may stand further down in the description and not exist yet.
                // The name and the value are stored with the closure, so that the caller can look
                // the component up and report a failure at the right setting.
                ctx.references->push_back(
                    {target, std::string(name), v, [set, expected, target](TComponent& named) -> std::optional<std::string> {
                         // The type is known only once the name has been resolved, so it is
                         // checked at binding: a PopupMenu that names a label gives "expects a
                         // popup menu, but 'N1' is a TLabel". An empty optional means success.
                         auto* t = dynamic_cast<Target*>(&named);
                         if (!t) return "expects " + std::string(expected) + ", but '" + named.name() + "' is a " + std::string(named.kind());
                         (static_cast<C&>(*target).*set)(t);
                         return std::nullopt;
                     }});
                return ok_status();
            }};
}

// A field of the font: the control's font is changed, which turns ParentFont off.
template <class T, class Apply>
PropertyDef font_prop(std::string_view name, Apply apply) {
    // The cast to TControl is unchecked, so font properties belong only in rows whose kind is a
    // control.
    return {name, Conv<T>::accepts, [name, apply](TComponent& c, const Value& v, SetContext& ctx) -> Status {
                Result<T> arg = Conv<T>::read(v, name);
                if (!arg) return arg.error();
                auto& control = static_cast<TControl&>(c);
                // Works on a copy of the whole font and sets it back, so the fields set earlier
                // are kept and the order of Font settings matters only between Font.Height and
                // Font.Size, which write the same field.
                FontSpec f = control.font();
                apply(f, *arg, ctx);
                control.set_font(f);
                return ok_status();
            }};
}

std::vector<PropertyDef> font_props() {
    return {
        font_prop<std::string>("Font.Name", [](FontSpec& f, const std::string& n, SetContext&) { f.name = n; }),
        font_prop<int>("Font.Height", [](FontSpec& f, int h, SetContext&) { f.height = h; }),
        font_prop<int>("Font.Size", [](FontSpec& f, int points, SetContext& ctx) {
            // A point is 1/72 inch, so 8 points on a 96 dpi screen are 8 × 96 / 72, about 11
            // pixels. The context's screen_dpi therefore has to be right before the setting is
            // applied.
            f.height = font_height_for_points(points, ctx.screen_dpi);
        }),
        font_prop<Color>("Font.Color", [](FontSpec& f, Color c, SetContext&) { f.color = c; }),
        font_prop<Charset>("Font.Charset", [](FontSpec& f, Charset cs, SetContext&) { f.charset = cs; }),
        {"Font.Style", "a set", [](TComponent& c, const Value& v, SetContext&) -> Status {
             // Written out by hand because a set has no Conv reader; otherwise it follows the same
             // steps as font_prop.
             Result<std::uint32_t> bits = to_set(v, "Font.Style", names_of<FontStyle>());
             if (!bits) return bits.error();
             auto& control = static_cast<TControl&>(c);
             FontSpec f = control.font();
             // The style is kept in 8 bits, enough for the four names of FontStyle and up to four
             // more.
             f.style = static_cast<std::uint8_t>(*bits);
             control.set_font(f);
             return ok_status();
         }},
    };
}

// Repeated names are kept, and KindDef::property returns the first match. A kind's own entry
// therefore cannot override a common one placed before it; the common one has to be left out.
std::vector<PropertyDef> join(std::initializer_list<std::vector<PropertyDef>> parts) {
    std::vector<PropertyDef> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- property lists shared by several rows ----

// Which of the common settings a kind has: its text is its Caption or, for the kinds
// that hold text the user edits, its Text; only windowed kinds stand in the tab sequence.
enum class TextSetting : std::uint8_t { Caption, Text };
enum class TabSettings : std::uint8_t {
    None,        // a non-windowed kind: never a tab stop, no place in the tab order
    Stored,      // TabOrder and TabStop, stored on the control
    ByTheKind,   // TabOrder from the common list; the kind brings its own TabStop
};

// Caption and Text are two names for one setter, and a kind knows only one of them: Caption on a
// TEdit is reported as an unknown property. The order of this list does not decide when settings
// are applied; that follows the order in which they are written.
std::vector<PropertyDef> control_props(TextSetting text, TabSettings tab) {
    std::vector<PropertyDef> out{
        position_prop("Left", &TControl::set_left),
        position_prop("Top", &TControl::set_top),
        size_prop("Width", &TControl::set_width),
        size_prop("Height", &TControl::set_height),
        prop(text == TextSetting::Caption ? "Caption" : "Text", &TControl::set_caption),
    };
    // For a non-windowed kind neither property is listed, so TabOrder on a TLabel is an error and
    // not a setting without effect.
    if (tab != TabSettings::None) out.push_back(prop("TabOrder", &TControl::set_tab_order));
    if (tab == TabSettings::Stored) out.push_back(prop("TabStop", &TControl::set_tab_stop));
    return join({std::move(out),
        {
            prop("Visible", &TControl::set_visible),
            prop("Enabled", &TControl::set_enabled),
            prop("ParentFont", &TControl::set_parent_font),
            prop("Color", &TControl::set_color),
            prop("ParentColor", &TControl::set_parent_color),
            prop("Hint", &TControl::set_hint),
            prop("ShowHint", &TControl::set_show_hint),
            prop("ParentShowHint", &TControl::set_parent_show_hint),
            prop("HelpType", &TControl::set_help_type),
            prop("HelpKeyword", &TControl::set_help_keyword),
            prop("HelpContext", &TControl::set_help_context),
            prop("BiDiMode", &TControl::set_bidi_mode),
            prop("ParentBiDiMode", &TControl::set_parent_bidi_mode),
            prop("DragMode", &TControl::set_drag_mode),
            set_prop<Anchor>("Anchors", &TControl::set_anchors),
            ref_prop("PopupMenu", &TControl::set_popup_menu, "a popup menu"),
        },
        font_props(),
    });
}

// The common settings of a non-windowed kind and of a windowed one.
std::vector<PropertyDef> drawn_control_props() { return control_props(TextSetting::Caption, TabSettings::None); }
// Caption is the usual case; the edit kinds ask for Text. A kind that brings its own TabStop calls
// control_props directly instead.
std::vector<PropertyDef> windowed_props(TextSetting text = TextSetting::Caption) {
    return control_props(text, TabSettings::Stored);
}

// Shared by TEdit and TMaskEdit. The setters are reached through TEdit, so a kind using this list
// must derive from it.
std::vector<PropertyDef> edit_props() {
    return {
        prop("AutoSize", &TEdit::set_auto_size),
        prop("AutoSelect", &TEdit::set_auto_select),
        prop("HideSelection", &TEdit::set_hide_selection),
        prop("BorderStyle", &TEdit::set_border_style),
        prop("MaxLength", &TEdit::set_max_length),
        prop("CharCase", &TEdit::set_char_case),
        prop("ReadOnly", &TEdit::set_read_only),
        prop("PasswordChar", &TEdit::set_password_char),
        prop("OEMConvert", &TEdit::set_oem_convert),
        prop("ImeMode", &TEdit::set_ime_mode),
    };
}

// Shared by TButton and TBitBtn on the same condition: the component must be a TButton.
std::vector<PropertyDef> button_props() {
    return {
        prop("Default", &TButton::set_default),
        prop("Cancel", &TButton::set_cancel),
        prop("ModalResult", &TButton::set_modal_result),
        event_prop("OnClick", &TButton::set_on_click),
    };
}

std::vector<PropertyDef> list_box_props() {
    return {
        prop("Style", &TListBox::set_style),
        prop("ItemHeight", &TListBox::set_item_height),
        prop("ItemIndex", &TListBox::set_item_index),
        prop("MultiSelect", &TListBox::set_multi_select),
        prop("ExtendedSelect", &TListBox::set_extended_select),
        prop("Sorted", &TListBox::set_sorted),
        prop("Columns", &TListBox::set_columns),
        prop("IntegralHeight", &TListBox::set_integral_height),
        prop("BorderStyle", &TListBox::set_border_style),
        prop("AutoComplete", &TListBox::set_auto_complete),
        prop("Items", &TListBox::set_items),
    };
}

// Left and Top go to the design position setters, not to those of a control, but keep to the same
// 16-bit range.
std::vector<PropertyDef> dialog_props() {
    return {
        position_prop("Left", &TOpenDialog::set_design_left),
        position_prop("Top", &TOpenDialog::set_design_top),
        prop("FileName", &TOpenDialog::set_file_name),
        prop("Filter", &TOpenDialog::set_filter),
        prop("FilterIndex", &TOpenDialog::set_filter_index),
        set_prop<OpenOption>("Options", &TOpenDialog::set_options),
        prop("DefaultExt", &TOpenDialog::set_default_ext),
        prop("InitialDir", &TOpenDialog::set_initial_dir),
        prop("Title", &TOpenDialog::set_title),
    };
}

// For both kinds of menu, through their common base TMenu. Left and Top are the design position
// here too.
std::vector<PropertyDef> menu_props() {
    return {
        position_prop("Left", &TMenu::set_design_left),
        position_prop("Top", &TMenu::set_design_top),
        prop("AutoHotkeys", &TMenu::set_auto_hotkeys),
        prop("AutoLineReduction", &TMenu::set_auto_line_reduction),
    };
}

// ---- the rows ----

template <class T>
std::unique_ptr<TComponent> make() {
    // A plain function, so that a row can hold its address. The caller owns the new component,
    // which has only its constructor's values until the defaults are applied.
    return std::make_unique<T>();
}

KindDef row(std::string_view name, std::unique_ptr<TComponent> (*factory)(), Nature nature, std::string_view defaults,
            std::vector<PropertyDef> properties) {
    // The defaults are written as settings and parsed by read_settings, so they can be read and
    // changed like a description. The second argument labels the text, for example as "defaults of
    // TLabel".
    Result<std::vector<Setting>> parsed = read_settings(defaults, "defaults of " + std::string(name));
    // A fault in the table is a programming mistake, not bad input, so it throws instead of
    // returning an error.
    if (!parsed) throw std::logic_error("kinds table: " + parsed.error().to_string());
    // The braces fill the fields in their declared order; the last one, default_properties, starts
    // empty and is filled by the loop below.
    KindDef k{name, factory, nature, std::move(*parsed), std::move(properties), {}};
    // Pairs each default with its property once, so that creating a component needs no search by
    // name. Only the names are checked here; a value that its property refuses shows up when the
    // defaults are applied.
    for (const Setting& s : k.defaults) {
        const PropertyDef* p = k.property(s.name);
        if (!p) throw std::logic_error("kinds table: the defaults of " + std::string(name) + " name no property " + s.name);
        // An index stays right when the KindDef is copied or moved into the table, where a pointer
        // into the properties might not. Width, the third entry of the common list, gets index 2.
        k.default_properties.push_back(static_cast<std::size_t>(p - k.properties.data()));
    }
    return k;
}

std::vector<KindDef> build_table() {
    std::vector<KindDef> t;
    // Defaults are applied from top to bottom by the same setters that a description uses, so
    // their order can matter where one setter affects another. What is not listed, such as Caption
    // here, keeps the value from the constructor.
    t.push_back(row("TLabel", make<TLabel>, Nature::NonWindowed, R"(
        Width = 65
        Height = 17
        ParentColor = true
        AutoSize = true
        Alignment = taLeftJustify
        Layout = tlTop
        WordWrap = false
        ShowAccelChar = true
        Transparent = false
    )", join({drawn_control_props(), {
        prop("AutoSize", &TLabel::set_auto_size),
        prop("Alignment", &TLabel::set_alignment),
        prop("Layout", &TLabel::set_layout),
        prop("WordWrap", &TLabel::set_word_wrap),
        prop("ShowAccelChar", &TLabel::set_show_accel_char),
        prop("Transparent", &TLabel::set_transparent),
    }})));

    // Picture has no default line, so a new image keeps what its constructor gave it until a
    // description sets one.
    t.push_back(row("TImage", make<TImage>, Nature::NonWindowed, R"(
        Width = 105
        Height = 105
        ParentColor = true
        AutoSize = false
        Center = false
        Stretch = false
        Proportional = false
        Transparent = false
        IncrementalDisplay = false
    )", join({drawn_control_props(), {
        prop("Picture", &TImage::set_picture),
        prop("AutoSize", &TImage::set_auto_size),
        prop("Center", &TImage::set_center),
        prop("Stretch", &TImage::set_stretch),
        prop("Proportional", &TImage::set_proportional),
        prop("Transparent", &TImage::set_transparent),
        prop("IncrementalDisplay", &TImage::set_incremental_display),
    }})));

    // MinValue and MaxValue stand before Progress, so the range is in place when the position in
    // it is set. The Kind property has a setter of its own name because kind() on a component
    // already gives the name of its class.
    t.push_back(row("TGauge", make<TGauge>, Nature::NonWindowed, R"(
        Width = 100
        Height = 100
        ParentColor = true
        Kind = gkHorizontalBar
        MinValue = 0
        MaxValue = 100
        Progress = 0
        ShowText = true
        BorderStyle = bsSingle
        ForeColor = clBlack
        BackColor = clWhite
    )", join({drawn_control_props(), {
        prop("Kind", &TGauge::set_gauge_kind),
        prop("MinValue", &TGauge::set_min_value),
        prop("MaxValue", &TGauge::set_max_value),
        prop("Progress", &TGauge::set_progress),
        prop("ShowText", &TGauge::set_show_text),
        prop("BorderStyle", &TGauge::set_border_style),
        prop("ForeColor", &TGauge::set_fore_color),
        prop("BackColor", &TGauge::set_back_color),
    }})));

    // Unlike the other drawn kinds, which start with ParentColor, this one starts with a Color of
    // its own. GroupIndex comes before Down, so the button's group is known when its state is set.
    t.push_back(row("TSpeedButton", make<TSpeedButton>, Nature::NonWindowed, R"(
        Width = 23
        Height = 22
        Color = clBtnFace
        Flat = false
        GroupIndex = 0
        Down = false
        AllowAllUp = false
        Layout = blGlyphLeft
        Margin = -1
        Spacing = 4
        NumGlyphs = 1
        Transparent = true
    )", join({drawn_control_props(), {
        prop("Flat", &TSpeedButton::set_flat),
        prop("GroupIndex", &TSpeedButton::set_group_index),
        prop("Down", &TSpeedButton::set_down),
        prop("AllowAllUp", &TSpeedButton::set_allow_all_up),
        prop("Layout", &TSpeedButton::set_layout),
        prop("Margin", &TSpeedButton::set_margin),
        prop("Spacing", &TSpeedButton::set_spacing),
        prop("NumGlyphs", &TSpeedButton::set_num_glyphs),
        prop("Transparent", &TSpeedButton::set_transparent),
        prop("Glyph", &TSpeedButton::set_glyph),
        event_prop("OnClick", &TSpeedButton::set_on_click),
    }})));

    // Brings no properties beyond the common windowed ones; what sets it apart in this table is
    // its Container nature.
    t.push_back(row("TGroupBox", make<TGroupBox>, Nature::Container, R"(
        Width = 185
        Height = 105
        TabStop = false
        ParentColor = true
    )", windowed_props()));

    // The empty list () is set before ItemIndex, so the index is applied to the list that it
    // refers to.
    t.push_back(row("TRadioGroup", make<TRadioGroup>, Nature::Container, R"(
        Width = 185
        Height = 105
        TabStop = false
        ParentColor = true
        Items = ()
        ItemIndex = -1
        Columns = 1
    )", join({windowed_props(), {
        prop("Items", &TRadioGroup::set_items),
        prop("ItemIndex", &TRadioGroup::set_item_index),
        prop("Columns", &TRadioGroup::set_columns),
    }})));

    // Shared by TEdit and TMaskEdit, so a change here reaches both kinds.
    static constexpr std::string_view kEditDefaults = R"(
        Width = 121
        Height = 25
        TabStop = true
        Color = clWindow
        AutoSize = true
        AutoSelect = true
        HideSelection = true
        BorderStyle = bsSingle
        MaxLength = 0
        CharCase = ecNormal
        ReadOnly = false
        PasswordChar = ""
        OEMConvert = false
        ImeMode = imDontCare
    )";
    t.push_back(row("TEdit", make<TEdit>, Nature::Windowed, kEditDefaults, join({windowed_props(TextSetting::Text), edit_props()})));
    // The shared text ends after a line break, so the added setting starts on a line of its own.
    // The joined string is a temporary, which is enough because row parses it before returning.
    t.push_back(row("TMaskEdit", make<TMaskEdit>, Nature::Windowed, std::string(kEditDefaults) + "EditMask = \"\"\n",
                    join({windowed_props(TextSetting::Text), edit_props(), {prop("EditMask", &TMaskEdit::set_edit_mask)}})));

    static constexpr std::string_view kButtonDefaults = R"(
        Width = 75
        Height = 25
        TabStop = true
        Color = clBtnFace
        Default = false
        Cancel = false
        ModalResult = mrNone
    )";
    t.push_back(row("TButton", make<TButton>, Nature::Windowed, kButtonDefaults, join({windowed_props(), button_props()})));
    // Extends the button's defaults and properties in step: a default line added here needs its
    // property in the list below, or building the table throws.
    t.push_back(row("TBitBtn", make<TBitBtn>, Nature::Windowed, std::string(kButtonDefaults) + R"(
        Kind = bkCustom
        Layout = blGlyphLeft
        Margin = -1
        Spacing = 4
        NumGlyphs = 1
        Style = bsAutoDetect
    )", join({windowed_props(), button_props(), {
        prop("Kind", &TBitBtn::set_bit_btn_kind),
        prop("Glyph", &TBitBtn::set_glyph),
        prop("Layout", &TBitBtn::set_layout),
        prop("Margin", &TBitBtn::set_margin),
        prop("Spacing", &TBitBtn::set_spacing),
        prop("NumGlyphs", &TBitBtn::set_num_glyphs),
        prop("Style", &TBitBtn::set_style),
    }})));

    // A radio button is a tab stop only while it is checked: Checked sets TabStop.
    t.push_back(row("TRadioButton", make<TRadioButton>, Nature::Windowed, R"(
        Width = 113
        Height = 17
        ParentColor = true
        Checked = false
        Alignment = taRightJustify
    )", join({windowed_props(), {
        prop("Checked", &TRadioButton::set_checked),
        prop("Alignment", &TRadioButton::set_alignment),
        event_prop("OnClick", &TRadioButton::set_on_click),
    }})));

    // Checked and State are both settings, but only State has a default line; as a bool, Checked
    // cannot express cbGrayed.
    t.push_back(row("TCheckBox", make<TCheckBox>, Nature::Windowed, R"(
        Width = 97
        Height = 17
        TabStop = true
        ParentColor = true
        State = cbUnchecked
        AllowGrayed = false
        Alignment = taRightJustify
    )", join({windowed_props(), {
        prop("Checked", &TCheckBox::set_checked),
        prop("State", &TCheckBox::set_state),
        prop("AllowGrayed", &TCheckBox::set_allow_grayed),
        prop("Alignment", &TCheckBox::set_alignment),
        event_prop("OnClick", &TCheckBox::set_on_click),
    }})));

    // TabStop goes to a setter of the combo box's own. ByTheKind keeps the common TabStop out of
    // the list; with Stored it would stand first, and property would find it instead of this one.
    t.push_back(row("TComboBox", make<TComboBox>, Nature::Windowed, R"(
        Width = 145
        Height = 25
        TabStop = true
        Color = clWindow
        Style = csDropDown
        ItemHeight = 16
        DropDownCount = 8
        ItemIndex = -1
        Sorted = false
        MaxLength = 0
        AutoComplete = true
        AutoCloseUp = false
    )", join({control_props(TextSetting::Text, TabSettings::ByTheKind), {
        prop("TabStop", &TComboBox::set_tab_stop_of_edit_part),
        prop("Style", &TComboBox::set_style),
        prop("ItemHeight", &TComboBox::set_item_height),
        prop("DropDownCount", &TComboBox::set_drop_down_count),
        prop("ItemIndex", &TComboBox::set_item_index),
        prop("Sorted", &TComboBox::set_sorted),
        prop("MaxLength", &TComboBox::set_max_length),
        prop("AutoComplete", &TComboBox::set_auto_complete),
        prop("AutoCloseUp", &TComboBox::set_auto_close_up),
        prop("Items", &TComboBox::set_items),
    }})));

    // Shared by the two list box kinds. Items has no line, so the list is whatever the constructor
    // leaves while ItemIndex is set to -1.
    static constexpr std::string_view kListBoxDefaults = R"(
        Width = 121
        Height = 97
        TabStop = true
        Color = clWindow
        Style = lbStandard
        ItemHeight = 16
        ItemIndex = -1
        MultiSelect = false
        ExtendedSelect = true
        Sorted = false
        Columns = 0
        IntegralHeight = false
        BorderStyle = bsSingle
        AutoComplete = true
    )";
    t.push_back(row("TListBox", make<TListBox>, Nature::Windowed, kListBoxDefaults, join({windowed_props(), list_box_props()})));
    // Takes the setters of TListBox through list_box_props, so TCheckListBox has to derive from
    // it.
    t.push_back(row("TCheckListBox", make<TCheckListBox>, Nature::Windowed, std::string(kListBoxDefaults) + R"(
        Flat = true
        AllowGrayed = false
        HeaderColor = clInfoText
        HeaderBackgroundColor = clInfoBk
    )", join({windowed_props(), list_box_props(), {
        prop("Flat", &TCheckListBox::set_flat),
        prop("AllowGrayed", &TCheckListBox::set_allow_grayed),
        prop("HeaderColor", &TCheckListBox::set_header_color),
        prop("HeaderBackgroundColor", &TCheckListBox::set_header_background_color),
    }})));

    // The three sets read their names from three different lists. Options here means the go names
    // of the grid, while the property of the same name on the file dialogs means the of names.
    // Strings and ColWidths have no default line.
    t.push_back(row("TValueListEditor", make<TValueListEditor>, Nature::Windowed, R"(
        Width = 306
        Height = 300
        TabStop = true
        Color = clWindow
        TitleCaptions = ("Key", "Value")
        DefaultColWidth = 150
        DefaultRowHeight = 18
        FixedCols = 0
        Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing,
                   goAlwaysShowEditor, goThumbTracking]
        DisplayOptions = [doColumnTitles, doAutoColResize, doKeyColFixed]
        KeyOptions = []
        ScrollBars = ssBoth
        BorderStyle = bsSingle
        FixedColor = clBtnFace
        DropDownRows = 8
    )", join({windowed_props(), {
        prop("TitleCaptions", &TValueListEditor::set_title_captions),
        prop("Strings", &TValueListEditor::set_strings),
        prop("ColWidths", &TValueListEditor::set_col_widths),
        prop("DefaultColWidth", &TValueListEditor::set_default_col_width),
        prop("DefaultRowHeight", &TValueListEditor::set_default_row_height),
        prop("FixedCols", &TValueListEditor::set_fixed_cols),
        set_prop<GridOption>("Options", &TValueListEditor::set_options),
        set_prop<DisplayOption>("DisplayOptions", &TValueListEditor::set_display_options),
        set_prop<KeyOption>("KeyOptions", &TValueListEditor::set_key_options),
        prop("ScrollBars", &TValueListEditor::set_scroll_bars),
        prop("BorderStyle", &TValueListEditor::set_border_style),
        prop("FixedColor", &TValueListEditor::set_fixed_color),
        prop("DropDownRows", &TValueListEditor::set_drop_down_rows),
    }})));

    // As high as the arrow button of a classic scroll bar.
    t.push_back(row("TProgressBar", make<TProgressBar>, Nature::Windowed, R"(
        Width = 150
        Height = 16
        TabStop = false
        ParentColor = true
        Min = 0
        Max = 100
        Position = 0
        Step = 10
        Orientation = pbHorizontal
        Smooth = false
    )", join({windowed_props(), {
        prop("Min", &TProgressBar::set_min),
        prop("Max", &TProgressBar::set_max),
        prop("Position", &TProgressBar::set_position),
        prop("Step", &TProgressBar::set_step),
        prop("Orientation", &TProgressBar::set_orientation),
        prop("Smooth", &TProgressBar::set_smooth),
    }})));

    // The menus start with maAutomatic, while a menu item starts with maParent and so leaves the
    // choice to what it belongs to.
    t.push_back(row("TMainMenu", make<TMainMenu>, Nature::Component, R"(
        AutoHotkeys = maAutomatic
        AutoLineReduction = maAutomatic
        AutoMerge = false
    )", join({menu_props(), {prop("AutoMerge", &TMainMenu::set_auto_merge)}})));

    t.push_back(row("TPopupMenu", make<TPopupMenu>, Nature::Component, R"(
        AutoPopup = true
        Alignment = paLeft
        TrackButton = tbRightButton
        AutoHotkeys = maAutomatic
        AutoLineReduction = maAutomatic
    )", join({menu_props(), {
        prop("AutoPopup", &TPopupMenu::set_auto_popup),
        prop("Alignment", &TPopupMenu::set_alignment),
        prop("TrackButton", &TPopupMenu::set_track_button),
    }})));

    // Does without the common control list: Visible, Enabled, Hint and HelpContext look the same
    // in a description but go to setters of TMenuItem itself. This is the only row of the MenuItem
    // nature.
    t.push_back(row("TMenuItem", make<TMenuItem>, Nature::MenuItem, R"(
        Visible = true
        Enabled = true
        Checked = false
        RadioItem = false
        Default = false
        GroupIndex = 0
        Break = mbNone
        ShortCut = 0
        ImageIndex = -1
        AutoHotkeys = maParent
        AutoLineReduction = maParent
    )", {
        prop("Caption", &TMenuItem::set_caption),
        {"ShortCut", "a shortcut", [](TComponent& c, const Value& v, SetContext&) -> Status {
             // Needs its own reader: the setter takes an int, so prop would pick Conv<int> and its
             // whole-number rule instead of to_shortcut. The default ShortCut = 0 also passes
             // through here, so to_shortcut must go on accepting a plain 0.
             Result<int> s = to_shortcut(v, "ShortCut");
             if (!s) return s.error();
             return call(c, &TMenuItem::set_shortcut, *s, "ShortCut", v);
         }},
        prop("Break", &TMenuItem::set_break),
        prop("GroupIndex", &TMenuItem::set_group_index),
        prop("AutoHotkeys", &TMenuItem::set_auto_hotkeys),
        prop("AutoLineReduction", &TMenuItem::set_auto_line_reduction),
        prop("Visible", &TMenuItem::set_visible),
        prop("Enabled", &TMenuItem::set_enabled),
        prop("Checked", &TMenuItem::set_checked),
        prop("RadioItem", &TMenuItem::set_radio_item),
        prop("Default", &TMenuItem::set_default),
        prop("ImageIndex", &TMenuItem::set_image_index),
        prop("HelpContext", &TMenuItem::set_help_context),
        prop("Hint", &TMenuItem::set_hint),
        event_prop("OnClick", &TMenuItem::set_on_click),
    }));

    // FilterIndex starts at 1 because file dialogs on Windows count their filters from 1, not 0.
    static constexpr std::string_view kDialogDefaults = R"(
        Options = [ofHideReadOnly, ofEnableSizing]
        FilterIndex = 1
        FileName = ""
        Filter = ""
        DefaultExt = ""
        InitialDir = ""
        Title = ""
    )";
    t.push_back(row("TOpenDialog", make<TOpenDialog>, Nature::Component, kDialogDefaults, dialog_props()));
    // Shares the defaults and the setters of the open dialog, so TSaveDialog must derive from
    // TOpenDialog for the casts in call to hold.
    t.push_back(row("TSaveDialog", make<TSaveDialog>, Nature::Component, kDialogDefaults, dialog_props()));
    return t;
}

// The window: the defaults that a window has when its description stores nothing.
// PixelsPerInch and TextHeight default to the running screen's own values, which
// the builder knows; the font's 8 points become a pixel height on that screen.
KindDef build_window_row() {
    // There is no factory: the window object has to come from the caller, and nobody may call the
    // null pointer. The list is the window's own and not control_props, so Hint, Enabled or
    // TabOrder on a window are unknown properties. Width and Height mean the outer size, and
    // ClientWidth and ClientHeight have no default lines.
    return row("TForm", nullptr, Nature::Window, R"(
        Left = 0
        Top = 0
        Width = 320
        Height = 240
        Caption = ""
        AutoSize = false
        BorderStyle = bsSizeable
        BorderIcons = [biSystemMenu, biMinimize, biMaximize]
        Position = poDesigned
        DefaultMonitor = dmActiveForm
        WindowState = wsNormal
        FormStyle = fsNormal
        Visible = false
        Color = clWindow
        Font.Name = "MS Sans Serif"
        Font.Size = 8
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Style = []
        Scaled = true
        BiDiMode = bdLeftToRight
        ParentBiDiMode = true
        Anchors = [akLeft, akTop]
        OldCreateOrder = true
    )", join({{
        position_prop("Left", &TControl::set_left),
        position_prop("Top", &TControl::set_top),
        size_prop("Width", &TForm::set_outer_width),
        size_prop("Height", &TForm::set_outer_height),
        size_prop("ClientWidth", &TForm::set_client_width),
        size_prop("ClientHeight", &TForm::set_client_height),
        prop("Caption", &TControl::set_caption),
        prop("AutoSize", &TForm::set_auto_size),
        prop("AutoScroll", &TForm::set_auto_scroll),
        prop("BorderStyle", &TForm::set_border_style),
        set_prop<BorderIcon>("BorderIcons", &TForm::set_border_icons),
        prop("Position", &TForm::set_position),
        prop("DefaultMonitor", &TForm::set_default_monitor),
        prop("WindowState", &TForm::set_window_state),
        prop("FormStyle", &TForm::set_form_style),
        prop("Visible", &TControl::set_visible),
        prop("Color", &TControl::set_color),
        {"Icon", "a picture", [](TComponent& c, const Value& v, SetContext&) -> Status {
             // A picture may hold several images, and all of them are handed on in their order.
             // Only the image of each entry is kept; a picture without images gives the form an
             // empty list.
             Result<Picture> p = to_picture(v, "Icon");
             if (!p) return p.error();
             std::vector<Image> images;
             for (const IconEntry& e : p->images) images.push_back(e.image);
             static_cast<TForm&>(c).set_icon(std::move(images));
             return ok_status();
         }},
        ref_prop("Menu", &TForm::set_menu, "a main menu"),
        ref_prop("ActiveControl", &TForm::set_active_control, "a windowed control"),
        prop("PixelsPerInch", &TForm::set_pixels_per_inch),
        prop("TextHeight", &TForm::set_text_height),
        prop("Scaled", &TForm::set_scaled),
        prop("BiDiMode", &TControl::set_bidi_mode),
        prop("ParentBiDiMode", &TControl::set_parent_bidi_mode),
        set_prop<Anchor>("Anchors", &TControl::set_anchors),
        prop("OldCreateOrder", &TForm::set_old_create_order),
    }, font_props()}));
}

const std::vector<KindDef>& table() {
    // Built on the first call and not changed afterwards, so pointers and spans into it stay valid
    // for the rest of the run. If building throws, the static stays unset and the next call tries
    // again.
    static const std::vector<KindDef> t = build_table();
    return t;
}

}  // namespace

// The match is exact, including case, and the first of several equal names wins. The pointer leads
// into this KindDef's own vector, which row relies on when it turns it into an index.
const PropertyDef* KindDef::property(std::string_view n) const {
    for (const PropertyDef& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

// Returns null for an unknown name and also for TForm, whose row is not in the table; that one
// comes from window_kind.
const KindDef* find_kind(std::string_view name) {
    for (const KindDef& k : table())
        if (k.name == name) return &k;
    return nullptr;
}

// Despite the name this also covers the menus, the menu item and the file dialogs, everything but
// the window.
std::span<const KindDef> control_kinds() { return table(); }

const KindDef& window_kind() {
    // Kept apart from the table, so that code walking the kinds does not meet a row without a
    // factory.
    static const KindDef w = build_window_row();
    return w;
}

// The kind must be the target's own, because the setters cast the target without a check.
Status apply_setting(const KindDef& kind, TComponent& target, const Setting& s, SetContext& ctx) {
    const PropertyDef* p = kind.property(s.name);
    // The error carries the line and column of the setting itself, with a text such as "TLabel
    // 'N1' has no property 'TabOrder'".
    if (!p) return LoadError{"", s.place.line, s.place.column, describe(target) + " has no property '" + s.name + "'"};
    return p->set(target, s.value, ctx);
}

Status apply_defaults(const KindDef& kind, TComponent& target, SetContext& ctx) {
    // defaults and default_properties run in parallel: entry i of one belongs to entry i of the
    // other. row builds them so, and adding to defaults later without the other would break this
    // loop.
    for (std::size_t i = 0; i < kind.defaults.size(); ++i) {
        Status st = kind.properties[kind.default_properties[i]].set(target, kind.defaults[i].value, ctx);
        // Stops at the first failure; the defaults before it have already been applied and are not
        // undone.
        if (!st) return st;
    }
    return ok_status();
}

void apply_kind_defaults(TComponent& target, std::string_view kind) {
    // The window's name is tested first because find_kind does not know it.
    const KindDef* k = kind == window_kind().name ? &window_kind() : find_kind(kind);
    if (!k) throw std::logic_error("kinds table: no row for " + std::string(kind));
    // A fresh context is enough, since none of the default texts names a handler or a component.
    // For a window, Font.Size is then converted with the screen_dpi that a new SetContext holds,
    // not with one supplied by the caller.
    SetContext ctx;
    Status s = apply_defaults(*k, target, ctx);
    // The values come from the table and not from a description, so a refusal here is a mistake in
    // the table and throws, as it does in row.
    if (!s) throw std::logic_error("kinds table: " + std::string(kind) + ": " + s.error().to_string());
}

}  // namespace vesk

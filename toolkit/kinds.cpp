/*
 * Describes each component kind as a row of data and applies settings to live objects through
 * those rows. A row's default text is read at compile time against the row's own property array,
 * and each default keeps its position in that array. At run time apply_kind_defaults finds the row
 * by name and apply_defaults calls the setters in the order the text lists them. Settings from a
 * description go through apply_setting instead, which looks the property up by name. Text,
 * property array and defaults of a row therefore have to be changed together.
 */
#include "toolkit/kinds.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/file_dialog.h"
#include "toolkit/form.h"
#include "toolkit/gauge.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/kind_properties.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menu/menu.h"
#include "toolkit/progress_bar.h"
#include "toolkit/radio_button.h"
#include "toolkit/speed_button.h"
#include "toolkit/value_list_editor.h"

namespace vesk {
namespace {

using namespace kind_properties;

// An enumeration is read by finding the name's position in its list and casting that position to
// the enum, so a list out of step with its enum would set wrong values without any error. This
// checks one such pair while compiling.
static_assert(EnumNames<TextLayout>::list[static_cast<std::size_t>(TextLayout::tlCenter)] == "tlCenter");

// Used in place of prop, which would choose the reader by the setter's argument type; here
// to_shortcut does the reading. The value still goes through call, so a setter that returns false
// would give the usual refusal error.
Status set_shortcut(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<int> s = to_shortcut(v, p.name);
    if (!s) return s.error();
    return call(c, &TMenuItem::set_shortcut, *s, p.name, v);
}

// The setter takes a list of images and not a Picture, so prop does not fit. Each image of the
// picture is handed over, in the picture's order, not just one size. The cast to TForm holds
// because only the window's row lists this property.
Status set_window_icon(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<Picture> pic = to_picture(v, p.name);
    if (!pic) return pic.error();
    std::vector<Image> images;
    for (const IconEntry& e : pic->images) images.push_back(e.image);
    static_cast<TForm&>(c).set_icon(std::move(images));
    return ok_status();
}

// ---- property lists shared by several rows ----

// Which of the common settings a kind has: its text is its Caption or, for the kinds
// that hold text the user edits, its Text; only windowed kinds stand in the tab sequence.
enum class TextSetting : std::uint8_t { Caption, Text };
// The choice decides which tab properties the list contains at all. A setting left out of the list
// is not ignored in a description: apply_setting reports that the component has no such property.
enum class TabSettings : std::uint8_t {
    None,        // a non-windowed kind: never a tab stop, no place in the tab order
    Stored,      // TabOrder and TabStop, stored on the control
    ByTheKind,   // TabOrder from the common list; the kind brings its own TabStop
};

// Builds the part of a property array that the control rows share. The text choice changes only
// the name: "Caption" and "Text" both call TControl::set_caption, and a kind answers to just one
// of them. The order within the array does not affect the order in which settings are applied, but
// it fixes the positions that the defaults store, so defaults must be read against the finished
// array.
template <TextSetting text, TabSettings tab>
constexpr auto control_props() {
    constexpr std::array place{
        position_prop<&TControl::set_left>("Left"),
        position_prop<&TControl::set_top>("Top"),
        size_prop<&TControl::set_width>("Width"),
        size_prop<&TControl::set_height>("Height"),
        prop<&TControl::set_caption>(text == TextSetting::Caption ? "Caption" : "Text"),
    };
    constexpr std::array common{
        prop<&TControl::set_visible>("Visible"),
        prop<&TControl::set_enabled>("Enabled"),
        prop<&TControl::set_parent_font>("ParentFont"),
        prop<&TControl::set_color>("Color"),
        prop<&TControl::set_parent_color>("ParentColor"),
        prop<&TControl::set_hint>("Hint"),
        prop<&TControl::set_show_hint>("ShowHint"),
        prop<&TControl::set_parent_show_hint>("ParentShowHint"),
        prop<&TControl::set_help_type>("HelpType"),
        prop<&TControl::set_help_keyword>("HelpKeyword"),
        prop<&TControl::set_help_context>("HelpContext"),
        prop<&TControl::set_bidi_mode>("BiDiMode"),
        prop<&TControl::set_parent_bidi_mode>("ParentBiDiMode"),
        prop<&TControl::set_drag_mode>("DragMode"),
        set_prop<Anchor, &TControl::set_anchors>("Anchors"),
        ref_prop<&TControl::set_popup_menu>("PopupMenu", "a popup menu"),
    };
    // The branches return arrays of different lengths, 27, 29 and 28 entries, which a single auto
    // return type permits only because if constexpr drops the branches not taken.
    if constexpr (tab == TabSettings::None) {
        return join(place, common, font_props());
    } else if constexpr (tab == TabSettings::Stored) {
        return join(place,
                    std::array{prop<&TControl::set_tab_order>("TabOrder"), prop<&TControl::set_tab_stop>("TabStop")},
                    common, font_props());
    } else {
        // TabStop has to be absent here. KindDef::property returns the first entry with a matching
        // name, so a common TabStop placed earlier would hide the one that the kind adds after it.
        return join(place, std::array{prop<&TControl::set_tab_order>("TabOrder")}, common, font_props());
    }
}

// The common settings of a non-windowed kind and of a windowed one.
constexpr auto drawn_control_props() { return control_props<TextSetting::Caption, TabSettings::None>(); }
template <TextSetting text = TextSetting::Caption>
constexpr auto windowed_props() {
    return control_props<text, TabSettings::Stored>();
}

// Shared by TEdit and TMaskEdit. The setters are reached by a static_cast to TEdit with no check
// at run time, so a row may include this list only if its class derives from TEdit. The same holds
// for the button, list box, dialog and menu lists below and their classes.
constexpr std::array kEditProps{
    prop<&TEdit::set_auto_size>("AutoSize"),
    prop<&TEdit::set_auto_select>("AutoSelect"),
    prop<&TEdit::set_hide_selection>("HideSelection"),
    border_prop<&TEdit::set_border_style>("BorderStyle"),
    prop<&TEdit::set_max_length>("MaxLength"),
    prop<&TEdit::set_char_case>("CharCase"),
    prop<&TEdit::set_read_only>("ReadOnly"),
    prop<&TEdit::set_password_char>("PasswordChar"),
    prop<&TEdit::set_oem_convert>("OEMConvert"),
    prop<&TEdit::set_ime_mode>("ImeMode"),
};

// OnClick is looked up among the handlers of the form in the SetContext. That makes it a setting
// for a window's description and not for a row's defaults, since apply_kind_defaults puts no form
// into its context.
constexpr std::array kButtonProps{
    prop<&TButton::set_default>("Default"),
    prop<&TButton::set_cancel>("Cancel"),
    prop<&TButton::set_modal_result>("ModalResult"),
    event_prop<&TButton::set_on_click>("OnClick"),
};

// BorderStyle goes through border_prop, so a window frame style such as bsSizeable is refused
// while the value is read and set_border_style is not called with it.
constexpr std::array kListBoxProps{
    prop<&TListBox::set_style>("Style"),
    prop<&TListBox::set_item_height>("ItemHeight"),
    prop<&TListBox::set_item_index>("ItemIndex"),
    prop<&TListBox::set_multi_select>("MultiSelect"),
    prop<&TListBox::set_extended_select>("ExtendedSelect"),
    prop<&TListBox::set_sorted>("Sorted"),
    prop<&TListBox::set_columns>("Columns"),
    prop<&TListBox::set_integral_height>("IntegralHeight"),
    border_prop<&TListBox::set_border_style>("BorderStyle"),
    prop<&TListBox::set_auto_complete>("AutoComplete"),
    prop<&TListBox::set_items>("Items"),
};

// Left and Top go to the design position, not to TControl's setters as they do for controls. The
// range is the same, -32768 to 32767.
constexpr std::array kDialogProps{
    position_prop<&TOpenDialog::set_design_left>("Left"),
    position_prop<&TOpenDialog::set_design_top>("Top"),
    prop<&TOpenDialog::set_file_name>("FileName"),
    prop<&TOpenDialog::set_filter>("Filter"),
    prop<&TOpenDialog::set_filter_index>("FilterIndex"),
    set_prop<OpenOption, &TOpenDialog::set_options>("Options"),
    prop<&TOpenDialog::set_default_ext>("DefaultExt"),
    prop<&TOpenDialog::set_initial_dir>("InitialDir"),
    prop<&TOpenDialog::set_title>("Title"),
};

// The main menu and the popup menu both start from these four entries, so a property they add
// themselves begins at position 4.
constexpr std::array kMenuProps{
    position_prop<&TMenu::set_design_left>("Left"),
    position_prop<&TMenu::set_design_top>("Top"),
    prop<&TMenu::set_auto_hotkeys>("AutoHotkeys"),
    prop<&TMenu::set_auto_line_reduction>("AutoLineReduction"),
};

// ---- the rows ----

template <class T>
std::unique_ptr<TComponent> make() {
    // Every row's maker has this one signature, whatever class it makes. A class whose constructor
    // calls apply_kind_defaults, as TGroupBox and TImage do, comes out with its defaults already
    // applied.
    return std::make_unique<T>();
}

constexpr std::string_view kLabelText = R"(
    Width = 65
    Height = 17
    ParentColor = true
    AutoSize = true
    Alignment = taLeftJustify
    Layout = tlTop
    WordWrap = false
    ShowAccelChar = true
    Transparent = false
)";
// The kind's own properties follow the 27 shared ones, so AutoSize is at position 27 and
// Transparent at 32.
constexpr auto kLabelProps = join(drawn_control_props(), std::array{
    prop<&TLabel::set_auto_size>("AutoSize"),
    prop<&TLabel::set_alignment>("Alignment"),
    prop<&TLabel::set_layout>("Layout"),
    prop<&TLabel::set_word_wrap>("WordWrap"),
    prop<&TLabel::set_show_accel_char>("ShowAccelChar"),
    prop<&TLabel::set_transparent>("Transparent"),
});
// Width = 65 becomes an Integer default of 65 with property 2, after Left at 0 and Top at 1.
// Renaming a property without its line in the text makes the search fail and stops the build.
constexpr auto kLabelDefaults = VESK_DEFAULTS(kLabelText, kLabelProps);

// Picture has no line here, so a new image control holds no picture and paints nothing until one
// is set.
constexpr std::string_view kImageText = R"(
    Width = 105
    Height = 105
    ParentColor = true
    AutoSize = false
    Center = false
    Stretch = false
    Proportional = false
    Transparent = false
    IncrementalDisplay = false
)";
// Picture and AutoSize may come in either order in a description, because both setters end in
// fit_picture, which does nothing until there is a picture and AutoSize is on.
constexpr auto kImageProps = join(drawn_control_props(), std::array{
    prop<&TImage::set_picture>("Picture"),
    prop<&TImage::set_auto_size>("AutoSize"),
    prop<&TImage::set_center>("Center"),
    prop<&TImage::set_stretch>("Stretch"),
    prop<&TImage::set_proportional>("Proportional"),
    prop<&TImage::set_transparent>("Transparent"),
    prop<&TImage::set_incremental_display>("IncrementalDisplay"),
});
constexpr auto kImageDefaults = VESK_DEFAULTS(kImageText, kImageProps);

// Progress comes after MinValue and MaxValue, so its setter runs with the range already in place.
// Keep that order when adding lines.
constexpr std::string_view kGaugeText = R"(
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
)";
// The property Kind calls set_gauge_kind. It has nothing to do with kind(), which gives the name
// of the component's row and appears in error messages.
constexpr auto kGaugeProps = join(drawn_control_props(), std::array{
    prop<&TGauge::set_gauge_kind>("Kind"),
    prop<&TGauge::set_min_value>("MinValue"),
    prop<&TGauge::set_max_value>("MaxValue"),
    prop<&TGauge::set_progress>("Progress"),
    prop<&TGauge::set_show_text>("ShowText"),
    border_prop<&TGauge::set_border_style>("BorderStyle"),
    prop<&TGauge::set_fore_color>("ForeColor"),
    prop<&TGauge::set_back_color>("BackColor"),
});
constexpr auto kGaugeDefaults = VESK_DEFAULTS(kGaugeText, kGaugeProps);

// The reader takes a minus sign only when a digit follows directly, so Margin = -1 gives the
// Integer -1, while "- 1" would stop the build.
constexpr std::string_view kSpeedButtonText = R"(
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
)";
// Glyph and OnClick are properties without a default: a description may set them, and until then
// the button keeps what its class starts with.
constexpr auto kSpeedButtonProps = join(drawn_control_props(), std::array{
    prop<&TSpeedButton::set_flat>("Flat"),
    prop<&TSpeedButton::set_group_index>("GroupIndex"),
    prop<&TSpeedButton::set_down>("Down"),
    prop<&TSpeedButton::set_allow_all_up>("AllowAllUp"),
    prop<&TSpeedButton::set_layout>("Layout"),
    prop<&TSpeedButton::set_margin>("Margin"),
    prop<&TSpeedButton::set_spacing>("Spacing"),
    prop<&TSpeedButton::set_num_glyphs>("NumGlyphs"),
    prop<&TSpeedButton::set_transparent>("Transparent"),
    prop<&TSpeedButton::set_glyph>("Glyph"),
    event_prop<&TSpeedButton::set_on_click>("OnClick"),
});
constexpr auto kSpeedButtonDefaults = VESK_DEFAULTS(kSpeedButtonText, kSpeedButtonProps);

constexpr std::string_view kGroupBoxText = R"(
    Width = 185
    Height = 105
    TabStop = false
    ParentColor = true
)";
// A group box adds nothing to the 29 shared entries of a windowed kind, so its array is the shared
// one as it stands.
constexpr auto kGroupBoxProps = windowed_props();
constexpr auto kGroupBoxDefaults = VESK_DEFAULTS(kGroupBoxText, kGroupBoxProps);

// The empty parentheses hold no digit or minus sign, so the reader takes Items for a list of
// strings. It splits into no items, and set_items then makes no buttons. Items and ItemIndex could
// change places, since set_items checks the stored index again.
constexpr std::string_view kRadioGroupText = R"(
    Width = 185
    Height = 105
    TabStop = false
    ParentColor = true
    Items = ()
    ItemIndex = -1
    Columns = 1
)";
// The last two setters return false for values out of range, and call turns that into a load
// error. Columns = 17 or ItemIndex = -2 in a description is thus refused and the old value stays.
constexpr auto kRadioGroupProps = join(windowed_props(), std::array{
    prop<&TRadioGroup::set_items>("Items"),
    prop<&TRadioGroup::set_item_index>("ItemIndex"),
    prop<&TRadioGroup::set_columns>("Columns"),
});
constexpr auto kRadioGroupDefaults = VESK_DEFAULTS(kRadioGroupText, kRadioGroupProps);

// This text is read twice, against TEdit's properties and against TMaskEdit's, so each name in it
// must exist in both lists. A changed value reaches both kinds. The same goes for the texts of
// TButton and TListBox, which TBitBtn and TCheckListBox build on.
constexpr std::string_view kEditText = R"(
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
// With TextSetting::Text the content is stored under "Text"; "Caption" in the description of an
// edit box is an unknown property.
constexpr auto kEditRowProps = join(windowed_props<TextSetting::Text>(), kEditProps);
constexpr auto kEditDefaults = VESK_DEFAULTS(kEditText, kEditRowProps);

// Only what TMaskEdit adds to TEdit is written here; chain puts TEdit's settings in front.
constexpr std::string_view kMaskEditText = R"(
    EditMask = ""
)";
// EditMask follows 29 shared and 10 edit properties, so its position is 39.
constexpr auto kMaskEditProps =
    join(windowed_props<TextSetting::Text>(), kEditProps, std::array{prop<&TMaskEdit::set_edit_mask>("EditMask")});
constexpr auto kMaskEditOwnDefaults = VESK_DEFAULTS(kMaskEditText, kMaskEditProps);

constexpr std::string_view kButtonText = R"(
    Width = 75
    Height = 25
    TabStop = true
    Color = clBtnFace
    Default = false
    Cancel = false
    ModalResult = mrNone
)";
// Default here is a property of the button, set like the others, and not a mark of a default
// value.
constexpr auto kButtonRowProps = join(windowed_props(), kButtonProps);
constexpr auto kButtonDefaults = VESK_DEFAULTS(kButtonText, kButtonRowProps);

// These lines run after all of kButtonText. A line repeated here with another value would override
// the plain button's.
constexpr std::string_view kBitBtnText = R"(
    Kind = bkCustom
    Layout = blGlyphLeft
    Margin = -1
    Spacing = 4
    NumGlyphs = 1
    Style = bsAutoDetect
)";
// As with the gauge, Kind has a setter of its own name, set_bit_btn_kind, so that it stays apart
// from the component's kind().
constexpr auto kBitBtnProps = join(windowed_props(), kButtonProps, std::array{
    prop<&TBitBtn::set_bit_btn_kind>("Kind"),
    prop<&TBitBtn::set_glyph>("Glyph"),
    prop<&TBitBtn::set_layout>("Layout"),
    prop<&TBitBtn::set_margin>("Margin"),
    prop<&TBitBtn::set_spacing>("Spacing"),
    prop<&TBitBtn::set_num_glyphs>("NumGlyphs"),
    prop<&TBitBtn::set_style>("Style"),
});
constexpr auto kBitBtnOwnDefaults = VESK_DEFAULTS(kBitBtnText, kBitBtnProps);

// A radio button is a tab stop only while it is checked: Checked sets TabStop.
constexpr std::string_view kRadioButtonText = R"(
    Width = 113
    Height = 17
    ParentColor = true
    Checked = false
    Alignment = taRightJustify
)";
// TabStop is still a property here through windowed_props, so a description can store it even
// though the row gives it no default.
constexpr auto kRadioButtonProps = join(windowed_props(), std::array{
    prop<&TRadioButton::set_checked>("Checked"),
    prop<&TRadioButton::set_alignment>("Alignment"),
    event_prop<&TRadioButton::set_on_click>("OnClick"),
});
constexpr auto kRadioButtonDefaults = VESK_DEFAULTS(kRadioButtonText, kRadioButtonProps);

constexpr std::string_view kCheckBoxText = R"(
    Width = 97
    Height = 17
    TabStop = true
    ParentColor = true
    State = cbUnchecked
    AllowGrayed = false
    Alignment = taRightJustify
)";
// Checked and State are both accepted, but the defaults name only State. If a description stores
// both, their setters run in the order in which the settings are applied.
constexpr auto kCheckBoxProps = join(windowed_props(), std::array{
    prop<&TCheckBox::set_checked>("Checked"),
    prop<&TCheckBox::set_state>("State"),
    prop<&TCheckBox::set_allow_grayed>("AllowGrayed"),
    prop<&TCheckBox::set_alignment>("Alignment"),
    event_prop<&TCheckBox::set_on_click>("OnClick"),
});
constexpr auto kCheckBoxDefaults = VESK_DEFAULTS(kCheckBoxText, kCheckBoxProps);

constexpr std::string_view kComboBoxText = R"(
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
)";
// The shared part ends at position 27 and has TabOrder but no TabStop. The entry at 28 supplies it
// with set_tab_stop_of_edit_part, so both a default and a description's TabStop reach that setter
// and not TControl::set_tab_stop.
constexpr auto kComboBoxProps = join(control_props<TextSetting::Text, TabSettings::ByTheKind>(), std::array{
    prop<&TComboBox::set_tab_stop_of_edit_part>("TabStop"),
    prop<&TComboBox::set_style>("Style"),
    prop<&TComboBox::set_item_height>("ItemHeight"),
    prop<&TComboBox::set_drop_down_count>("DropDownCount"),
    prop<&TComboBox::set_item_index>("ItemIndex"),
    prop<&TComboBox::set_sorted>("Sorted"),
    prop<&TComboBox::set_max_length>("MaxLength"),
    prop<&TComboBox::set_auto_complete>("AutoComplete"),
    prop<&TComboBox::set_auto_close_up>("AutoCloseUp"),
    prop<&TComboBox::set_items>("Items"),
});
constexpr auto kComboBoxDefaults = VESK_DEFAULTS(kComboBoxText, kComboBoxProps);

// Items has no default line, so the list starts as its class leaves it. ItemIndex = -1 is applied
// before MultiSelect and Sorted.
constexpr std::string_view kListBoxText = R"(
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
constexpr auto kListBoxRowProps = join(windowed_props(), kListBoxProps);
constexpr auto kListBoxDefaults = VESK_DEFAULTS(kListBoxText, kListBoxRowProps);

constexpr std::string_view kCheckListBoxText = R"(
    Flat = true
    AllowGrayed = false
    HeaderColor = clInfoText
    HeaderBackgroundColor = clInfoBk
)";
// The shared list box properties stand in the middle, and the four of this kind come last.
// Inserting an entry anywhere is harmless to the defaults, because their positions are worked out
// again at each build.
constexpr auto kCheckListBoxProps = join(windowed_props(), kListBoxProps, std::array{
    prop<&TCheckListBox::set_flat>("Flat"),
    prop<&TCheckListBox::set_allow_grayed>("AllowGrayed"),
    prop<&TCheckListBox::set_header_color>("HeaderColor"),
    prop<&TCheckListBox::set_header_background_color>("HeaderBackgroundColor"),
});
constexpr auto kCheckListBoxOwnDefaults = VESK_DEFAULTS(kCheckListBoxText, kCheckListBoxProps);

// TitleCaptions is split at each comma and the quotes are then stripped, giving Key and Value. The
// split does not look at quotes, so a title with a comma in it would fall into two. Options may
// run over two lines because blanks and line breaks around each name are trimmed, and KeyOptions =
// [] gives an empty set.
constexpr std::string_view kValueListEditorText = R"(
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
)";
// Each of the three sets is read with the names of its own enumeration, so the prefixes are not
// interchangeable: a go name belongs in Options and a do name in DisplayOptions. The setter
// receives the set as bits.
constexpr auto kValueListEditorProps = join(windowed_props(), std::array{
    prop<&TValueListEditor::set_title_captions>("TitleCaptions"),
    prop<&TValueListEditor::set_strings>("Strings"),
    prop<&TValueListEditor::set_col_widths>("ColWidths"),
    prop<&TValueListEditor::set_default_col_width>("DefaultColWidth"),
    prop<&TValueListEditor::set_default_row_height>("DefaultRowHeight"),
    prop<&TValueListEditor::set_fixed_cols>("FixedCols"),
    set_prop<GridOption, &TValueListEditor::set_options>("Options"),
    set_prop<DisplayOption, &TValueListEditor::set_display_options>("DisplayOptions"),
    set_prop<KeyOption, &TValueListEditor::set_key_options>("KeyOptions"),
    prop<&TValueListEditor::set_scroll_bars>("ScrollBars"),
    border_prop<&TValueListEditor::set_border_style>("BorderStyle"),
    prop<&TValueListEditor::set_fixed_color>("FixedColor"),
    prop<&TValueListEditor::set_drop_down_rows>("DropDownRows"),
});
constexpr auto kValueListEditorDefaults = VESK_DEFAULTS(kValueListEditorText, kValueListEditorProps);

// As high as the arrow button of a classic scroll bar.
constexpr std::string_view kProgressBarText = R"(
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
)";
constexpr auto kProgressBarProps = join(windowed_props(), std::array{
    prop<&TProgressBar::set_min>("Min"),
    prop<&TProgressBar::set_max>("Max"),
    prop<&TProgressBar::set_position>("Position"),
    prop<&TProgressBar::set_step>("Step"),
    prop<&TProgressBar::set_orientation>("Orientation"),
    prop<&TProgressBar::set_smooth>("Smooth"),
});
// Min and Max are applied before Position, in the order of the text, so the position is set within
// a range that already stands.
constexpr auto kProgressBarDefaults = VESK_DEFAULTS(kProgressBarText, kProgressBarProps);

constexpr std::string_view kMainMenuText = R"(
    AutoHotkeys = maAutomatic
    AutoLineReduction = maAutomatic
    AutoMerge = false
)";
// AutoMerge exists only for a main menu; the same setting on a popup menu is an unknown property.
constexpr auto kMainMenuProps = join(kMenuProps, std::array{prop<&TMainMenu::set_auto_merge>("AutoMerge")});
constexpr auto kMainMenuDefaults = VESK_DEFAULTS(kMainMenuText, kMainMenuProps);

constexpr std::string_view kPopupMenuText = R"(
    AutoPopup = true
    Alignment = paLeft
    TrackButton = tbRightButton
    AutoHotkeys = maAutomatic
    AutoLineReduction = maAutomatic
)";
// The enumeration is chosen by the setter's argument type and not by the property's name.
// Alignment here takes paLeft, while TLabel's Alignment takes taLeftJustify.
constexpr auto kPopupMenuProps = join(kMenuProps, std::array{
    prop<&TPopupMenu::set_auto_popup>("AutoPopup"),
    prop<&TPopupMenu::set_alignment>("Alignment"),
    prop<&TPopupMenu::set_track_button>("TrackButton"),
});
constexpr auto kPopupMenuDefaults = VESK_DEFAULTS(kPopupMenuText, kPopupMenuProps);

// ShortCut = 0 passes through set_shortcut and so through to_shortcut, which therefore has to
// accept a plain number as well.
constexpr std::string_view kMenuItemText = R"(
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
)";
// Nothing is taken from control_props, because the setters there cast the target to TControl.
// Visible, Enabled, Hint and the like are listed again with TMenuItem's own setters.
constexpr std::array kMenuItemProps{
    prop<&TMenuItem::set_caption>("Caption"),
    PropertyDef{"ShortCut", "a shortcut", set_shortcut, {}},
    prop<&TMenuItem::set_break>("Break"),
    prop<&TMenuItem::set_group_index>("GroupIndex"),
    prop<&TMenuItem::set_auto_hotkeys>("AutoHotkeys"),
    prop<&TMenuItem::set_auto_line_reduction>("AutoLineReduction"),
    prop<&TMenuItem::set_visible>("Visible"),
    prop<&TMenuItem::set_enabled>("Enabled"),
    prop<&TMenuItem::set_checked>("Checked"),
    prop<&TMenuItem::set_radio_item>("RadioItem"),
    prop<&TMenuItem::set_default>("Default"),
    prop<&TMenuItem::set_image_index>("ImageIndex"),
    prop<&TMenuItem::set_help_context>("HelpContext"),
    prop<&TMenuItem::set_hint>("Hint"),
    event_prop<&TMenuItem::set_on_click>("OnClick"),
};
constexpr auto kMenuItemDefaults = VESK_DEFAULTS(kMenuItemText, kMenuItemProps);

// Both the open and the save dialog use this text and its defaults, so a change here alters the
// two kinds alike.
constexpr std::string_view kDialogText = R"(
    Options = [ofHideReadOnly, ofEnableSizing]
    FilterIndex = 1
    FileName = ""
    Filter = ""
    DefaultExt = ""
    InitialDir = ""
    Title = ""
)";
constexpr auto kDialogDefaults = VESK_DEFAULTS(kDialogText, kDialogProps);

// The window: the defaults that a window has when its description stores nothing.
// PixelsPerInch and TextHeight default to the running screen's own values, which
// the builder knows; the font's 8 points become a pixel height on that screen.
constexpr std::string_view kWindowText = R"(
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
)";
// The list is written out and not built on control_props, since Width and Height of a window mean
// its outer size and call TForm's setters. ClientWidth and ClientHeight set the inner size and
// have no default. Menu and ActiveControl name other components, so their setters only queue a
// reference in the context, to be bound once the window's entries exist.
constexpr auto kWindowProps = join(std::array{
    position_prop<&TControl::set_left>("Left"),
    position_prop<&TControl::set_top>("Top"),
    size_prop<&TForm::set_outer_width>("Width"),
    size_prop<&TForm::set_outer_height>("Height"),
    size_prop<&TForm::set_client_width>("ClientWidth"),
    size_prop<&TForm::set_client_height>("ClientHeight"),
    prop<&TControl::set_caption>("Caption"),
    prop<&TForm::set_auto_size>("AutoSize"),
    prop<&TForm::set_auto_scroll>("AutoScroll"),
    prop<&TForm::set_border_style>("BorderStyle"),
    set_prop<BorderIcon, &TForm::set_border_icons>("BorderIcons"),
    prop<&TForm::set_position>("Position"),
    prop<&TForm::set_default_monitor>("DefaultMonitor"),
    prop<&TForm::set_window_state>("WindowState"),
    prop<&TForm::set_form_style>("FormStyle"),
    prop<&TControl::set_visible>("Visible"),
    prop<&TControl::set_color>("Color"),
    PropertyDef{"Icon", "a picture", set_window_icon, {}},
    ref_prop<&TForm::set_menu>("Menu", "a main menu"),
    ref_prop<&TForm::set_active_control>("ActiveControl", "a windowed control"),
    prop<&TForm::set_pixels_per_inch>("PixelsPerInch"),
    prop<&TForm::set_text_height>("TextHeight"),
    prop<&TForm::set_scaled>("Scaled"),
    prop<&TControl::set_bidi_mode>("BiDiMode"),
    prop<&TControl::set_parent_bidi_mode>("ParentBiDiMode"),
    set_prop<Anchor, &TControl::set_anchors>("Anchors"),
    prop<&TForm::set_old_create_order>("OldCreateOrder"),
}, font_props());
// Each Font line reads the current font, changes one field and sets the font again, so the lines
// add up and do not replace one another. Font.Size is turned into a height with the screen_dpi of
// the SetContext in use, so the result depends on who applies these defaults.
constexpr auto kWindowDefaults = VESK_DEFAULTS(kWindowText, kWindowProps);

// A kind whose defaults extend another's (TMaskEdit those of TEdit) applies both,
// the base's first; the two lists are read against the same properties.
template <std::size_t A, std::size_t B>
constexpr std::array<DefaultSetting, A + B> chain(const std::array<DefaultSetting, A>& base,
                                                  const std::array<DefaultSetting, B>& own) {
    // The base's settings fill the front and the kind's own follow. As apply_defaults runs from
    // front to back, the own value wins where both name the same property. For TMaskEdit this
    // makes 14 + 1 = 15 settings, for TBitBtn 7 + 6 = 13.
    std::array<DefaultSetting, A + B> out{};
    std::copy(base.begin(), base.end(), out.begin());
    std::copy(own.begin(), own.end(), out.begin() + A);
    return out;
}
// TEdit's text is read again against kMaskEditProps and kEditDefaults is not reused. A default
// stores a position in the list it was read with, and apply_defaults uses that position in the
// row's own list; reused positions would be right only while both lists begin alike.
constexpr auto kMaskEditDefaults = chain(VESK_DEFAULTS(kEditText, kMaskEditProps), kMaskEditOwnDefaults);
constexpr auto kBitBtnDefaults = chain(VESK_DEFAULTS(kButtonText, kBitBtnProps), kBitBtnOwnDefaults);
constexpr auto kCheckListBoxDefaults = chain(VESK_DEFAULTS(kListBoxText, kCheckListBoxProps), kCheckListBoxOwnDefaults);

#undef VESK_DEFAULTS

// Names must equal the kKind that a class passes to apply_kind_defaults, or its constructor
// throws. In each row the defaults must have been read against the properties beside them. The
// three rows with chained defaults give their own text first and the text they extend last.
constexpr KindDef kTable[] = {
    {"TLabel", make<TLabel>, Nature::NonWindowed, kLabelDefaults, kLabelProps, kLabelText},
    {"TImage", make<TImage>, Nature::NonWindowed, kImageDefaults, kImageProps, kImageText},
    {"TGauge", make<TGauge>, Nature::NonWindowed, kGaugeDefaults, kGaugeProps, kGaugeText},
    {"TSpeedButton", make<TSpeedButton>, Nature::NonWindowed, kSpeedButtonDefaults, kSpeedButtonProps, kSpeedButtonText},
    {"TGroupBox", make<TGroupBox>, Nature::Container, kGroupBoxDefaults, kGroupBoxProps, kGroupBoxText},
    {"TRadioGroup", make<TRadioGroup>, Nature::Container, kRadioGroupDefaults, kRadioGroupProps, kRadioGroupText},
    {"TEdit", make<TEdit>, Nature::Windowed, kEditDefaults, kEditRowProps, kEditText},
    {"TMaskEdit", make<TMaskEdit>, Nature::Windowed, kMaskEditDefaults, kMaskEditProps, kMaskEditText, kEditText},
    {"TButton", make<TButton>, Nature::Windowed, kButtonDefaults, kButtonRowProps, kButtonText},
    {"TBitBtn", make<TBitBtn>, Nature::Windowed, kBitBtnDefaults, kBitBtnProps, kBitBtnText, kButtonText},
    {"TRadioButton", make<TRadioButton>, Nature::Windowed, kRadioButtonDefaults, kRadioButtonProps, kRadioButtonText},
    {"TCheckBox", make<TCheckBox>, Nature::Windowed, kCheckBoxDefaults, kCheckBoxProps, kCheckBoxText},
    {"TComboBox", make<TComboBox>, Nature::Windowed, kComboBoxDefaults, kComboBoxProps, kComboBoxText},
    {"TListBox", make<TListBox>, Nature::Windowed, kListBoxDefaults, kListBoxRowProps, kListBoxText},
    {"TCheckListBox", make<TCheckListBox>, Nature::Windowed, kCheckListBoxDefaults, kCheckListBoxProps, kCheckListBoxText, kListBoxText},
    {"TValueListEditor", make<TValueListEditor>, Nature::Windowed, kValueListEditorDefaults, kValueListEditorProps, kValueListEditorText},
    {"TProgressBar", make<TProgressBar>, Nature::Windowed, kProgressBarDefaults, kProgressBarProps, kProgressBarText},
    {"TMainMenu", make<TMainMenu>, Nature::Component, kMainMenuDefaults, kMainMenuProps, kMainMenuText},
    {"TPopupMenu", make<TPopupMenu>, Nature::Component, kPopupMenuDefaults, kPopupMenuProps, kPopupMenuText},
    {"TMenuItem", make<TMenuItem>, Nature::MenuItem, kMenuItemDefaults, kMenuItemProps, kMenuItemText},
    {"TOpenDialog", make<TOpenDialog>, Nature::Component, kDialogDefaults, kDialogProps, kDialogText},
    {"TSaveDialog", make<TSaveDialog>, Nature::Component, kDialogDefaults, kDialogProps, kDialogText},
};

// The window stands outside kTable and has no maker, so find_kind does not return it and
// control_kinds does not list it. Code that goes through window_kind must not call its make
// function.
constexpr KindDef kWindowRow{"TForm", nullptr, Nature::Window, kWindowDefaults, kWindowProps, kWindowText};


}  // namespace


// Names are compared exactly, and the first match wins. A dotted name such as Font.Name is one
// whole name, not a path into an object.
const PropertyDef* KindDef::property(std::string_view n) const {
    for (const PropertyDef& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

// Returns null for an unknown name, and for "TForm" too. A row that is found lives as long as the
// program, so the pointer may be kept.
const KindDef* find_kind(std::string_view name) {
    for (const KindDef& k : kTable)
        if (k.name == name) return &k;
    return nullptr;
}

std::span<const KindDef> control_kinds() { return kTable; }

const KindDef& window_kind() { return kWindowRow; }

// An unknown property is reported at the line and column of the setting. Errors from reading or
// refusing the value come back as the property's own set function made them.
Status apply_setting(const KindDef& kind, TComponent& target, const Setting& s, SetContext& ctx) {
    const PropertyDef* p = kind.property(s.name);
    if (!p) return LoadError{"", s.place.line, s.place.column, describe(target) + " has no property '" + s.name + "'"};
    return p->set(target, s.value, ctx);
}

// Uses the stored position and does no search by name: for TGroupBox, Width = 185 has property 2
// and calls set_width(185). The first failure ends the loop, and the settings applied before it
// stay in place.
Status apply_defaults(const KindDef& kind, TComponent& target, SetContext& ctx) {
    for (const DefaultSetting& d : kind.defaults) {
        Status st = kind.properties[d.property].set(target, d.value(), ctx);
        if (!st) return st;
    }
    return ok_status();
}

// Called from constructors, so a derived class gets its base's row first and then its own, as
// TRadioGroup does after TGroupBox. A missing row or a failing default is a mistake in the table
// and not in a description, which is why it is thrown and not returned as a Status.
void apply_kind_defaults(TComponent& target, std::string_view kind) {
    // The window's name is tested first because find_kind searches kTable alone.
    const KindDef* k = kind == window_kind().name ? &window_kind() : find_kind(kind);
    if (!k) throw std::logic_error("kinds table: no row for " + std::string(kind));
    // The context is a fresh one, with no form and no reference list put into it, so defaults may
    // hold plain values but no handler or component names.
    SetContext ctx;
    Status s = apply_defaults(*k, target, ctx);
    if (!s) throw std::logic_error("kinds table: " + std::string(kind) + ": " + s.error().to_string());
}

}  // namespace vesk

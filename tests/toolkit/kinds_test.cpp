// The kinds table: every kind the descriptions use has a row whose class, nature
// and defaults agree, and no property takes a value it cannot use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description/reader.h"
#include "platform/headless/headless_backend.h"
#include "resources/embedded.h"
#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/menu/menu.h"
#include "toolkit/kinds.h"

namespace vesk {
namespace {

const char* const kKinds[] = {
    "TLabel", "TImage", "TGauge", "TSpeedButton", "TGroupBox", "TRadioGroup", "TEdit", "TMaskEdit",
    "TButton", "TBitBtn", "TRadioButton", "TCheckBox", "TComboBox", "TListBox", "TCheckListBox",
    "TValueListEditor", "TProgressBar", "TMainMenu", "TPopupMenu", "TMenuItem", "TOpenDialog", "TSaveDialog",
};

TEST(Kinds, EveryKindHasARowWhoseClassAndNatureAgree) {
    EXPECT_EQ(control_kinds().size(), std::size(kKinds));
    for (const char* name : kKinds) {
        SCOPED_TRACE(name);
        const KindDef* k = find_kind(name);
        ASSERT_NE(k, nullptr);
        std::unique_ptr<TComponent> c = k->make();  // applies the row's defaults, or throws
        EXPECT_EQ(c->kind(), name);
        auto* control = dynamic_cast<TControl*>(c.get());
        switch (k->nature) {
            case Nature::NonWindowed:
                ASSERT_NE(control, nullptr);
                EXPECT_FALSE(control->is_windowed());
                break;
            case Nature::Windowed:
            case Nature::Container:
                ASSERT_NE(control, nullptr);
                EXPECT_TRUE(control->is_windowed());
                break;
            case Nature::Component:
                EXPECT_EQ(control, nullptr);
                EXPECT_EQ(std::string(name).find("Menu") != std::string::npos, dynamic_cast<TMenu*>(c.get()) != nullptr);
                break;
            case Nature::MenuItem:
                EXPECT_NE(dynamic_cast<TMenuItem*>(c.get()), nullptr);
                break;
            case Nature::Window:
                ADD_FAILURE() << "the window row is not a control kind";
        }
        if (control) {
            for (const char* common : {"Left", "Top", "Width", "Height", "Visible", "Enabled", "Font.Name",
                                       "Font.Height", "Font.Size", "Font.Style", "Font.Color", "Font.Charset",
                                       "ParentFont", "Color", "ParentColor", "Hint", "ShowHint", "ParentShowHint",
                                       "HelpType", "HelpKeyword", "HelpContext", "BiDiMode", "ParentBiDiMode",
                                       "DragMode", "Anchors", "PopupMenu"})
                EXPECT_NE(k->property(common), nullptr) << common;
        }
    }
    EXPECT_EQ(find_kind("TForm"), nullptr);
    EXPECT_EQ(window_kind().nature, Nature::Window);
}

// The common settings that depend on the kind: its text is a Caption or, where the
// user edits it, a Text, never both; only windowed kinds have a tab order and stop.
struct KindSettingsCase {
    const char* kind;
    const char* text;  // the one of Caption and Text that the kind has
    bool tab;          // TabOrder and TabStop
};

TEST(Kinds, EachKindHasTheCommonSettingsOfItsRow) {
    const KindSettingsCase cases[] = {
        {"TLabel", "Caption", false},       {"TImage", "Caption", false},
        {"TGauge", "Caption", false},       {"TSpeedButton", "Caption", false},
        {"TGroupBox", "Caption", true},     {"TRadioGroup", "Caption", true},
        {"TEdit", "Text", true},            {"TMaskEdit", "Text", true},
        {"TButton", "Caption", true},       {"TBitBtn", "Caption", true},
        {"TRadioButton", "Caption", true},  {"TCheckBox", "Caption", true},
        {"TComboBox", "Text", true},        {"TListBox", "Caption", true},
        {"TCheckListBox", "Caption", true}, {"TValueListEditor", "Caption", true},
        {"TProgressBar", "Caption", true},
    };
    std::size_t controls = 0;
    for (const KindDef& k : control_kinds()) controls += k.nature != Nature::Component && k.nature != Nature::MenuItem;
    EXPECT_EQ(std::size(cases), controls);
    for (const KindSettingsCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const KindDef* k = find_kind(c.kind);
        ASSERT_NE(k, nullptr);
        const std::string other = std::string(c.text) == "Caption" ? "Text" : "Caption";
        EXPECT_NE(k->property(c.text), nullptr);
        EXPECT_EQ(k->property(other), nullptr);
        EXPECT_EQ(k->property("TabOrder") != nullptr, c.tab);
        EXPECT_EQ(k->property("TabStop") != nullptr, c.tab);
    }
}

// A set with a member no property knows is a value that every property refuses:
// as the wrong type, or as an unknown member. None may take it silently.
TEST(Kinds, NoPropertyTakesAValueItCannotUse) {
    Setting s;
    s.value.type = Value::Type::Set;
    s.value.items = {"zzUnknown"};
    s.value.place = {4, 9};
    auto check = [&](const KindDef& k, TComponent& target) {
        for (const PropertyDef& p : k.properties) {
            SCOPED_TRACE(std::string(k.name) + "." + std::string(p.name));
            s.name = std::string(p.name);
            std::vector<PendingReference> refs;
            SetContext ctx{nullptr, 96, &refs};
            Status st = apply_setting(k, target, s, ctx);
            ASSERT_FALSE(st.ok());
            EXPECT_EQ(st.error().line, 4);
            EXPECT_EQ(st.error().column, 9);
            EXPECT_NE(st.error().message.find(std::string(p.name)), std::string::npos) << st.error().message;
            EXPECT_TRUE(refs.empty());
        }
    };
    for (const KindDef& k : control_kinds()) {
        std::unique_ptr<TComponent> c = k.make();
        check(k, *c);
    }
    HeadlessBackend backend;
    FontEngine fonts(embedded_faces().regular, embedded_faces().bold);
    UiContext ui(backend, fonts);
    TForm form(ui);
    check(window_kind(), form);
}

TEST(Kinds, AnUnknownPropertyNamesTheKindAndTheControl) {
    const KindDef* k = find_kind("TListBox");
    ASSERT_NE(k, nullptr);
    std::unique_ptr<TComponent> c = k->make();
    c->set_name("ListBox1");
    Setting s;
    s.name = "ItemHieght";
    s.place = {27, 5};
    SetContext ctx;
    Status st = apply_setting(*k, *c, s, ctx);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message, "TListBox 'ListBox1' has no property 'ItemHieght'");
    EXPECT_EQ(st.error().line, 27);
}

// The defaults are read by the compiler with a reader of its own; the description's
// reader, which reads every window, must read each row's text to the same settings.
TEST(Kinds, EachRowsDefaultsReadAlikeThroughTheDescriptionsReader) {
    std::vector<const KindDef*> rows{&window_kind()};
    for (const KindDef& k : control_kinds()) rows.push_back(&k);
    for (const KindDef* k : rows) {
        SCOPED_TRACE(std::string(k->name));
        ASSERT_FALSE(k->text.empty());
        Result<std::vector<Setting>> read = read_settings(std::string(k->base_text) + std::string(k->text), "defaults");
        ASSERT_TRUE(read) << read.error().to_string();
        ASSERT_EQ(read->size(), k->defaults.size());
        for (std::size_t i = 0; i < read->size(); ++i) {
            const Setting& want = (*read)[i];
            const DefaultSetting& d = k->defaults[i];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(d.name, want.name);
            EXPECT_EQ(k->properties[d.property].name, want.name);
            const Value got = d.value();
            EXPECT_EQ(got.type, want.value.type);
            EXPECT_EQ(got.integer, want.value.integer);
            EXPECT_EQ(got.text, want.value.text);
            EXPECT_EQ(got.items, want.value.items);
            EXPECT_EQ(got.numbers, want.value.numbers);
        }
    }
}

}  // namespace
}  // namespace vesk

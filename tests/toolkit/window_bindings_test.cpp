// What a window binds by name: its controls at any depth, the components it holds
// and what they hold, its handlers, and the fields its class declares.
#include "tests/toolkit/form_fixture.h"
#include "toolkit/window_bindings.h"

namespace vesk::test {
namespace {

using WindowBindingsTest = FormTest;

// A component holding named components of its own, as a menu holds its items.
class Holder : public TComponent {
public:
    std::string_view kind() const override { return "THolder"; }
    TComponent* find_child_component(std::string_view name) const override {
        for (const auto& c : inner)
            if (c->name() == name) return c.get();
        return nullptr;
    }
    std::vector<std::unique_ptr<Holder>> inner;
};

std::unique_ptr<Holder> holder(const char* name) {
    auto h = std::make_unique<Holder>();
    h->set_name(name);
    return h;
}

TEST_F(WindowBindingsTest, ComponentsAreFoundInsideOthersAndTheLastHandlerOfANameWins) {
    WindowBindings b;
    auto menu = holder("MainMenu1");
    menu->inner.push_back(holder("N1"));
    const TComponent* item = menu->inner.back().get();
    b.add_component(std::move(menu));
    b.add_component(holder(""));  // a component without a name
    EXPECT_EQ(b.find_component("N1"), item);
    EXPECT_EQ(b.find_component("MainMenu1"), b.components().front().get());
    EXPECT_EQ(b.find_component(""), nullptr);  // nothing answers to no name
    EXPECT_EQ(b.find_component("N2"), nullptr);

    std::string called;
    b.register_handler("N1Click", [&](TComponent&) { called += "first "; });
    b.register_handler("N1Click", [&](TComponent&) { called += "second "; });
    ASSERT_NE(b.handler("N1Click"), nullptr);
    (*b.handler("N1Click"))(*b.components().front());
    EXPECT_EQ(called, "second ");

    EXPECT_EQ(b.fields(), nullptr);  // bound by name only
    b.declare_fields({});
    ASSERT_NE(b.fields(), nullptr);  // declared, even if none: every entry must then be one
    EXPECT_TRUE(b.fields()->empty());
}

TEST_F(WindowBindingsTest, FindsControlsAndComponentsByName) {
    auto f = make_form();
    Group& g = add<Group>(*f, {0, 0, 50, 50}, {}, "GroupBox1");
    Box& e = add<Box>(g, {0, 0, 10, 10}, {}, "Edit1");
    EXPECT_EQ(f->find_component("GroupBox1"), &g);
    EXPECT_EQ(f->find_component("Edit1"), &e);
    EXPECT_EQ(f->find_component("Edit2"), nullptr);
    int calls = 0;
    f->register_handler("N2Click", [&](TComponent&) { ++calls; });
    ASSERT_NE(f->handler("N2Click"), nullptr);
    (*f->handler("N2Click"))(e);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f->handler("N3Click"), nullptr);
}

}  // namespace
}  // namespace vesk::test

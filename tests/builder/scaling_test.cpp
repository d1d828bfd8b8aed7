// Scaling a window made at 96 pixels per inch for a screen of 120: the window font
// grows by 120 / 96, the controls by the measured height of "0" / 13.
#include "tests/toolkit/form_fixture.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "builder/builder.h"
#include "description/reader.h"
#include "builder/scaling.h"

namespace vesk::test {
namespace {

TEST(MulDiv, RoundsHalfAwayFromZero) {
    struct Case {
        int value, numerator, denominator, expected;
    };
    const Case cases[] = {{5, 3, 2, 8}, {-5, 3, 2, -8}, {-11, 120, 96, -14}, {16, 16, 13, 20},
                          {7, 16, 13, 9}, {0, 16, 13, 0}, {10, 1, -3, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " * " + std::to_string(c.numerator) + " / " + std::to_string(c.denominator));
        EXPECT_EQ(mul_div(c.value, c.numerator, c.denominator), c.expected);
    }
}

class ScalingTest : public FormTest {
protected:
    TForm& build(const std::string& text) {
        form = std::make_unique<TForm>(ui);
        Result<Description> d = read_description(text, "Test.form");
        EXPECT_TRUE(d.ok()) << d.error().to_string();
        Status s = build_window(*form, *d);
        EXPECT_TRUE(s.ok()) << s.error().to_string();
        return *form;
    }
    template <class T>
    T& control(std::string_view name) {
        return dynamic_cast<T&>(*form->find_component(name));
    }
    std::unique_ptr<TForm> form;
};

const std::string kControls =
    "  Label1: TLabel {\n    Left = 8\n    Top = 8\n    Width = 50\n    Height = 13\n    AutoSize = false\n"
    "    Font.Height = -24\n    ParentFont = false\n  }\n"
    "  Button1: TButton {\n    Left = 16\n    Top = 40\n    Width = 75\n    Height = 25\n  }\n"
    "  Edit1: TEdit {\n    Left = 8\n    Top = 80\n    Width = 121\n    Height = 21\n  }\n";

std::string window(const std::string& size) {
    return "Form1: TForm1 {\n" + size + "  Font.Height = -11\n  PixelsPerInch = 96\n  TextHeight = 13\n" + kControls + "}\n";
}

TEST_F(ScalingTest, At120DotsPerInchFontAndControlsGrow) {
    backend.set_logical_dpi(120);
    TForm& f = build(window("  Width = 400\n  Height = 300\n"));

    EXPECT_EQ(f.font().height, -14);  // -11 * 120 / 96
    const int m = fonts().text_extent(f.font(), "0").height;
    ASSERT_GT(m, 13);  // else nothing below scales and the test shows nothing
    auto scaled = [m](int v) { return mul_div(v, m, 13); };

    // Four edges scaled and rounded: widths follow from the scaled edges.
    EXPECT_EQ(control<TButton>("Button1").bounds(),
              Rect::from_edges(scaled(16), scaled(40), scaled(16 + 75), scaled(40 + 25)));
    EXPECT_EQ(control<TButton>("Button1").font(), f.font());

    // An edit box keeps the height its (scaled) font gives it.
    const Rect edit = control<TEdit>("Edit1").bounds();
    EXPECT_EQ(edit.left(), scaled(8));
    EXPECT_EQ(edit.right(), scaled(8 + 121));
    EXPECT_EQ(edit.height, fonts().metrics(f.font()).cell_height + 8);

    // A font of its own has its point size scaled: 24 pixels are 14 points at 120.
    EXPECT_EQ(control<TLabel>("Label1").font().height, -mul_div(mul_div(14, m, 13), 120, 72));
    EXPECT_EQ(control<TLabel>("Label1").bounds(), Rect::from_edges(scaled(8), scaled(8), scaled(58), scaled(21)));

    // A stored outer size stays.
    EXPECT_EQ(f.outer_size(), (Size{400, 300}));
}

TEST_F(ScalingTest, AStoredClientSizeScalesWithTheControls) {
    backend.set_logical_dpi(120);
    TForm& f = build(window("  ClientWidth = 260\n  ClientHeight = 130\n"));
    const int m = fonts().text_extent(f.font(), "0").height;
    EXPECT_EQ(f.client_size(), (Size{mul_div(260, m, 13), mul_div(130, m, 13)}));
}

TEST_F(ScalingTest, NothingMovesAtTheDesignResolutionOrWhenNotScaled) {
    for (int dpi : {96, 120}) {
        SCOPED_TRACE(dpi);
        backend.set_logical_dpi(dpi);
        const std::string text = dpi == 96 ? window("") : window("  Scaled = false\n");
        TForm& f = build(text);
        EXPECT_EQ(f.font().height, -11);
        EXPECT_EQ(control<TButton>("Button1").bounds(), (Rect{16, 40, 75, 25}));
        EXPECT_EQ(control<TLabel>("Label1").font().height, -24);
    }
}

TEST_F(ScalingTest, AWindowWithoutADesignResolutionTakesTheScreens) {
    backend.set_logical_dpi(120);
    TForm& f = build("Form1: TForm1 {\n" + kControls + "}\n");
    EXPECT_EQ(f.font().height, -13);  // the default 8 points at 120 pixels per inch
    EXPECT_EQ(control<TButton>("Button1").bounds(), (Rect{16, 40, 75, 25}));
}

}  // namespace
}  // namespace vesk::test

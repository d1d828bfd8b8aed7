// The edit box's text as a screen-reader client places and edits it: each character's
// cell on the screen, the style, and edits that keep to the box's own rules.
#include <gtest/gtest.h>

#include <climits>

#include "tests/windows/windows_fixture.h"
#include "toolkit/accessible.h"
#include "toolkit/edit.h"

namespace vesk::test {
namespace {

class AccessibleText : public WindowSetTest {
protected:
    void SetUp() override {
        WindowSetTest::SetUp();
        show_restored(*form1);
    }
    TEdit& edit(const char* name) { return *dynamic_cast<TEdit*>(form1->find_component(name)); }
    ToolkitAccessTree tree{ui, [this] { return std::vector<TForm*>{form1.get()}; }};
};

TEST_F(AccessibleText, CharacterCellsLieInTheBoxLeftToRight) {
    TEdit& e = edit("MaskEdit1");
    e.set_text("ab cd");
    const AccessNode n = access_node(e);
    const Rect box = tree.extents(n);
    Rect last{};
    for (int i = 0; i < 5; ++i) {
        const Rect r = tree.character_extents(n, i);
        EXPECT_GT(r.width, 0) << i;
        EXPECT_GE(r.x, box.x) << i;
        EXPECT_LE(r.right(), box.right()) << i;
        EXPECT_GE(r.y, box.y) << i;
        EXPECT_LE(r.bottom(), box.bottom()) << i;
        if (i > 0) {
            EXPECT_EQ(r.x, last.right()) << i;
        }
        last = r;
    }
    // Past the text, and before it: no cell.
    EXPECT_EQ(tree.character_extents(n, 5), Rect{});
    EXPECT_EQ(tree.character_extents(n, -1), Rect{});
    EXPECT_EQ(tree.character_extents(n, INT_MAX), Rect{});
}

TEST_F(AccessibleText, TheStyleIsTheBoxsFontAndColours) {
    TEdit& e = edit("MaskEdit1");
    AccessTextStyle s;
    ASSERT_TRUE(tree.text_style(access_node(e), s));
    EXPECT_EQ(s.family, e.font().name);
    EXPECT_GT(s.size_points, 0);
    EXPECT_EQ(s.weight, 400);
    EXPECT_EQ(s.foreground, ui.colors.resolve(e.font().color).packed());
    EXPECT_EQ(s.background, ui.colors.resolve(e.color()).packed());
    EXPECT_TRUE(s.editable);
    e.set_read_only(true);
    ASSERT_TRUE(tree.text_style(access_node(e), s));
    EXPECT_FALSE(s.editable);
    // A node that is no edit box has no text style.
    EXPECT_FALSE(tree.text_style(access_node(*form1), s));
}

TEST_F(AccessibleText, EditsKeepToTheBoxsRules) {
    TEdit& e = edit("MaskEdit1");
    const AccessNode n = access_node(e);
    struct Case {
        AccessTextEdit edit;
        int start, end;
        const char* text;
        const char* after;
    };
    const Case cases[] = {
        {AccessTextEdit::SetContents, 0, 0, "first\nsecond", "first"},  // one line only
        {AccessTextEdit::Insert, 2, 2, "XY", "fiXYrst"},
        {AccessTextEdit::Delete, 2, 4, "", "first"},
        {AccessTextEdit::Cut, 0, 2, "", "rst"},
        {AccessTextEdit::Paste, 3, 3, "", "rstfi"},
        {AccessTextEdit::Copy, 0, 3, "", "rstfi"},
        {AccessTextEdit::Paste, 0, 0, "", "rstrstfi"},
        {AccessTextEdit::SetContents, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(tree.edit_text(n, c.edit, c.start, c.end, c.text));
        EXPECT_EQ(tree.text(n), c.after) << static_cast<int>(c.edit) << " " << c.start;
    }
    // MaxLength holds for a client's text as for typing.
    TEdit& limited = edit("Edit1");
    EXPECT_TRUE(tree.edit_text(access_node(limited), AccessTextEdit::SetContents, 0, 0, "567890"));
    EXPECT_EQ(limited.text(), "5678");
    // ReadOnly refuses the edits that change the text, and a bad range is refused.
    e.set_text("keep");
    e.set_read_only(true);
    for (AccessTextEdit k : {AccessTextEdit::SetContents, AccessTextEdit::Insert, AccessTextEdit::Delete}) {
        EXPECT_FALSE(tree.edit_text(n, k, 0, 2, "x"));
        EXPECT_EQ(e.text(), "keep");
    }
    EXPECT_FALSE(tree.edit_text(n, AccessTextEdit::Delete, 3, 1, ""));
    EXPECT_FALSE(tree.edit_text(n, AccessTextEdit::Delete, -1, 1, ""));
    EXPECT_FALSE(tree.edit_text(access_node(*form1), AccessTextEdit::Insert, 0, 0, "x"));
}

}  // namespace
}  // namespace vesk::test

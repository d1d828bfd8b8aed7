// The reader: records in stored order with their places, and errors that name the
// file, the line, the column and what was expected.
#include <gtest/gtest.h>

#include <string>

#include "description/reader.h"

namespace vesk {
namespace {

// One text mixes strings, a number, a name, sets, a picture and lists, so that the choice of type,
// the decoding and the places are checked together. Lines and columns count from 1, and the
// comment in front is a line as well, which puts Form1 at 2:1. A line added to the text moves the
// expected places of everything below it.
TEST(Reader, RecordsSettingsAndValuesInStoredOrderWithPlaces) {
    const char* text =
        "// a window\n"
        "Form1: TForm1 {\n"
        "  Caption = \"Vesk \\\"V\\\" 1.0\\\\\"\n"
        "  Font.Height = -11\n"
        "  BorderStyle = bsNone  // trailing comment\n"
        "  BorderIcons = [biMinimize, biMaximize]\n"
        "  Font.Style = []\n"
        "  Icon = picture(\"product_icon.ico\")\n"
        "  ColWidths = (203, 192)\n"
        "  Items = (\n"
        "    \"Русский\",\n"
        "    \"English\"\n"
        "  )\n"
        "  Empty = ()\n"
        "\n"
        "  GroupBox1: TGroupBox {\n"
        "    Edit1: TEdit {}\n"
        "  }\n"
        "  Label1: TLabel {\n"
        "    Caption = \"Е\"\n"
        "  }\n"
        "}\n";
    Result<Description> r = read_description(text, "Unit1.form");
    // The ASSERT ends the test here on an error, because the lines below dereference the result
    // and need a description in it.
    ASSERT_TRUE(r.ok()) << r.error().to_string();
    const Description& d = *r;
    EXPECT_EQ(d.file, "Unit1.form");
    const Record& root = d.root;
    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.kind, "TForm1");
    EXPECT_EQ(root.place.line, 2);
    EXPECT_EQ(root.place.column, 1);

    // The size is asserted before the loop indexes the settings, so a short result cannot be read
    // past its end. Nine counts the settings of Form1 alone: the Caption inside Label1 belongs to
    // that child.
    ASSERT_EQ(root.settings.size(), 9u);
    const char* names[] = {"Caption", "Font.Height", "BorderStyle", "BorderIcons", "Font.Style",
                           "Icon",    "ColWidths",   "Items",       "Empty"};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(root.settings[i].name, names[i]);

    EXPECT_EQ(root.settings[0].value.type, Value::Type::String);
    EXPECT_EQ(root.settings[0].value.text, "Vesk \"V\" 1.0\\");
    EXPECT_EQ(root.settings[0].place.line, 3);
    EXPECT_EQ(root.settings[0].place.column, 3);
    // A setting's place is where its name starts, and its value has a place of its own. Two
    // spaces, the seven letters of Caption and " = " fill columns 1 to 12, so the opening quote is
    // at column 13.
    EXPECT_EQ(root.settings[0].value.place.column, 13);
    EXPECT_EQ(root.settings[1].value.type, Value::Type::Integer);
    EXPECT_EQ(root.settings[1].value.integer, -11);
    EXPECT_EQ(root.settings[2].value.type, Value::Type::Identifier);
    EXPECT_EQ(root.settings[2].value.text, "bsNone");
    EXPECT_EQ(root.settings[3].value.type, Value::Type::Set);
    EXPECT_EQ(root.settings[3].value.items, (std::vector<std::string>{"biMinimize", "biMaximize"}));
    EXPECT_EQ(root.settings[4].value.type, Value::Type::Set);
    EXPECT_TRUE(root.settings[4].value.items.empty());
    EXPECT_EQ(root.settings[5].value.type, Value::Type::Picture);
    EXPECT_EQ(root.settings[5].value.text, "product_icon.ico");
    EXPECT_EQ(root.settings[6].value.type, Value::Type::IntegerList);
    EXPECT_EQ(root.settings[6].value.numbers, (std::vector<long long>{203, 192}));
    EXPECT_EQ(root.settings[7].value.type, Value::Type::StringList);
    EXPECT_EQ(root.settings[7].value.items, (std::vector<std::string>{"Русский", "English"}));
    // Empty brackets hold no first element to tell numbers from strings, and the result is a
    // string list without items. An empty list meant for numbers therefore arrives with this type
    // too.
    EXPECT_EQ(root.settings[8].value.type, Value::Type::StringList);
    EXPECT_TRUE(root.settings[8].value.items.empty());

    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, "GroupBox1");
    ASSERT_EQ(root.children[0].children.size(), 1u);
    EXPECT_EQ(root.children[0].children[0].kind, "TEdit");
    EXPECT_EQ(root.children[0].children[0].place.line, 17);
    EXPECT_EQ(root.children[0].children[0].place.column, 5);
    EXPECT_EQ(root.children[1].settings[0].value.text, "Е");
}

TEST(Reader, ByteOrderMarkAndWindowsLineEnds) {
    // The three bytes of the mark take up no column, so X is still at column 1. The carriage
    // returns must not end up in the number or count as text after the value or the brace.
    Result<Description> r = read_description("\xEF\xBB\xBFX: TForm {\r\n  Left = 3\r\n}\r\n", "w.form");
    ASSERT_TRUE(r.ok()) << r.error().to_string();
    ASSERT_EQ(r->root.settings.size(), 1u);
    EXPECT_EQ(r->root.settings[0].value.integer, 3);
    EXPECT_EQ(r->root.place.column, 1);
}

TEST(Reader, BareSettings) {
    Result<std::vector<Setting>> r = read_settings("  Width = 121\n\n  Color = clWindow\n", "defaults");
    ASSERT_TRUE(r.ok()) << r.error().to_string();
    ASSERT_EQ(r->size(), 2u);
    EXPECT_EQ((*r)[1].name, "Color");
    EXPECT_EQ((*r)[1].place.line, 3);

    // Bare settings have no entries, so the message offers only '=' here, where a full description
    // would expect '=' or ':'. The five letters of Edit1 put the colon at column 6.
    Result<std::vector<Setting>> bad = read_settings("Width = 1\nEdit1: TEdit {\n}\n", "defaults");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().to_string(), "defaults:2:6: expected '=' after 'Edit1', found ':'");
}

TEST(Reader, HeaderOnly) {
    // The string on the last line is never closed, which is an error in a full description. The
    // call succeeds only because the reading ends with the header.
    Result<Record> r = read_header("// c\nForm2: TForm2 {\n  Caption = \"never read\n", "Unit23.form");
    ASSERT_TRUE(r.ok()) << r.error().to_string();
    EXPECT_EQ(r->kind, "TForm2");
    EXPECT_EQ(r->place.line, 2);
}

// Builds entries E0, E1 and so on, each inside the one before and each on its own line, followed
// by as many closing braces. Entry En is thus on line n + 1, at column 1 and at level n + 1.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "E" + std::to_string(i) + ": TGroupBox {\n";
        close += "}\n";
    }
    return open + close;
}

struct ErrorCase {
    const char* name;
    // A std::string, because nested() builds one of the texts at run time, while the other texts
    // are literals.
    std::string text;
    const char* message;
};

TEST(Reader, ErrorsNameLineColumnAndWhatWasExpected) {
    // A wrong value or name is reported where it starts, and something missing is reported where
    // the reader next looks. After "  Left =" that is column 9, but with three spaces and a
    // comment behind it the place is column 12, where the comment starts. Sets and lists run on
    // over line ends, so an unclosed set is reported at the '}' on the next line. The first
    // element fixes the type of a list. Columns count code points: the x after "Привет" is at 22,
    // though the six letters take twelve bytes.
    const ErrorCase cases[] = {
        {"value missing at end of line", "Form1: TForm1 {\n  Left =\n}\n",
         "Unit1.form:2:9: expected a value after '=', found end of line"},
        {"value missing before a comment", "Form1: TForm1 {\n  Left =   // none\n}\n",
         "Unit1.form:2:12: expected a value after '=', found end of line"},
        {"record not closed", "Form1: TForm1 {\n  GroupBox1: TGroupBox {\n    Left = 1\n",
         "Unit1.form:4:1: expected '}' to close 'GroupBox1' opened at 2:3, found end of file"},
        {"unterminated string", "Form1: TForm1 {\n  Caption = \"Vesk\n}\n",
         "Unit1.form:2:13: unterminated string: expected '\"' before end of line"},
        {"unterminated string at end of file", "Form1: TForm1 {\n  Caption = \"Vesk",
         "Unit1.form:2:13: unterminated string: expected '\"' before end of file"},
        {"invalid UTF-8", "Form1: TForm1 {\n  Caption = \"Вы\xD0\"\n}\n", "Unit1.form:2:16: invalid UTF-8 in a string"},
        {"overlong UTF-8", "Form1: TForm1 {\n  Caption = \"\xC0\xAF\"\n}\n", "Unit1.form:2:14: invalid UTF-8 in a string"},
        {"columns count code points", "Form1: TForm1 {\n  Caption = \"Привет\" x\n}\n",
         "Unit1.form:2:22: expected end of line after the value of 'Caption', found 'x'"},
        {"unknown escape", "Form1: TForm1 {\n  Caption = \"a\\qb\"\n}\n",
         "Unit1.form:2:15: unknown escape '\\q' in a string: write \\\", \\\\, \\n or \\t"},
        {"entry name not an identifier", "Form1: TForm1 {\n  Edit-1: TEdit {\n  }\n}\n",
         "Unit1.form:2:3: 'Edit-1' is not a name: a name starts with a letter or '_' and holds letters, digits and '_'"},
        {"entry name starting with a digit", "Form1: TForm1 {\n  1Edit: TEdit {\n  }\n}\n",
         "Unit1.form:2:3: '1Edit' is not a name: a name starts with a letter or '_' and holds letters, digits and '_'"},
        {"setting name not dotted identifiers", "Form1: TForm1 {\n  Font..Height = 1\n}\n",
         "Unit1.form:2:3: 'Font..Height' is not a setting name: names are identifiers, joined by '.'"},
        {"neither setting nor entry", "Form1: TForm1 {\n  Left 5\n}\n", "Unit1.form:2:8: expected '=' or ':' after 'Left', found '5'"},
        {"not a whole number", "Form1: TForm1 {\n  Left = 12px\n}\n", "Unit1.form:2:10: expected a whole number, found '12px'"},
        {"number too large", "Form1: TForm1 {\n  Left = 99999999999999999999\n}\n",
         "Unit1.form:2:10: the whole number '99999999999999999999' is too large"},
        {"set not closed", "Form1: TForm1 {\n  Anchors = [akLeft, akTop\n}\n",
         "Unit1.form:3:1: expected ',' or ']' in the set, found '}'"},
        {"set member not a name", "Form1: TForm1 {\n  Anchors = [akLeft, 3]\n}\n",
         "Unit1.form:2:22: expected a name in the set, found '3'"},
        {"list of two types", "Form1: TForm1 {\n  ColWidths = (203, \"x\")\n}\n",
         "Unit1.form:2:21: expected a whole number in the list of numbers, found '\"'"},
        {"list runs to end of file", "Form1: TForm1 {\n  Items = (\"a\",\n",
         "Unit1.form:3:1: expected a string in the list of strings, found end of file"},
        {"picture without a file name", "Form1: TForm1 {\n  Icon = picture(icon)\n}\n",
         "Unit1.form:2:18: expected the picture's file name in quotes, found 'icon'"},
        {"brace not at end of line", "Form1: TForm1 { Left = 1\n}\n",
         "Unit1.form:1:17: expected end of line after '{', found 'Left'"},
        {"missing kind", "Form1: {\n}\n", "Unit1.form:1:8: expected the kind of 'Form1' after ':', found '{'"},
        {"missing brace", "Form1: TForm1\n}\n", "Unit1.form:1:14: expected '{' after 'Form1: TForm1', found end of line"},
        {"text after the window", "Form1: TForm1 {\n}\nForm2: TForm2 {\n}\n",
         "Unit1.form:3:1: expected end of file after the window's closing '}', found 'Form2'"},
        {"empty file", "  // nothing\n", "Unit1.form:2:1: expected a window description 'Name: Kind {', found end of file"},
        {"control character in a string", std::string("Form1: TForm1 {\n  Caption = \"a\x01\"\n}\n"),
         "Unit1.form:2:15: control character '\\x01' in a string"},
        {"nested too deeply", nested(kMaxDepth + 1),
         "Unit1.form:65:1: 'E64' is nested too deeply: entries nest at most 64 levels"},
    };
    // The whole message is compared, so a change of wording in the reader needs the same change in
    // the table. A text that is read without an error ends the test at once, and the trace then
    // names the case.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result<Description> r = read_description(c.text, "Unit1.form");
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().to_string(), c.message);
    }
    EXPECT_TRUE(read_description(nested(kMaxDepth), "Unit1.form").ok());
    // Whether a number is too large depends on its value and not on how many digits it has, so a
    // long run of leading zeros still reads as -7.
    Result<Description> zeros = read_description("F: TForm {\n  Left = -0000000000000000000007\n}\n", "Unit1.form");
    ASSERT_TRUE(zeros.ok()) << zeros.error().to_string();
    EXPECT_EQ(zeros->root.settings[0].value.integer, -7);
}

TEST(Reader, ValuesAsMessagesQuoteThem) {
    Value s;
    s.type = Value::Type::String;
    // The text a"b\c comes out as "a\"b\\c": the quotes are put back and the inner quote and
    // backslash are escaped again, as they would be written in a description.
    s.text = "a\"b\\c";
    EXPECT_EQ(value_text(s), "\"a\\\"b\\\\c\"");
    Value set;
    set.type = Value::Type::Set;
    set.items = {"akLeft", "akTop"};
    EXPECT_EQ(value_text(set), "[akLeft, akTop]");
    Value longer;
    longer.type = Value::Type::String;
    // With its two quotes this text would be 102 characters long, well past the cut.
    longer.text = std::string(100, 'x');
    EXPECT_EQ(value_text(longer).size(), 63u);  // cut at 60, then "..."
}

}  // namespace
}  // namespace vesk

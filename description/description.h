// The description tree as the reader produces it: records with a kind, a name,
// settings in their stored order and child records, each with its place in the
// file. The reader knows no kinds; the builder gives the records meaning.
//
// Text form (one file per window, UTF-8):
//
//   Form1: TForm1 {
//     Caption = "Vesk V 1.0"
//     BorderStyle = bsNone
//     BorderIcons = [biMinimize, biMaximize]
//     Font.Height = -11
//     Icon = picture("product_icon.ico")
//     Image1: TImage {
//       Picture = picture("banner.bmp")
//     }
//     ListBox1: TListBox {
//       Items = ("Русский", "Українська", "English")
//     }
//   }
//
// Values: whole numbers (optionally negative), quoted strings with \" \\ \n \t
// escapes, identifiers (enumeration values, booleans true/false, colour names,
// handler names), sets in square brackets, lists in parentheses (of strings, or
// of whole numbers such as ColWidths = (203, 192)), and
// pictures named by their file in resources/. "//" starts a comment to the end of the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

struct SourcePlace {
    int line = 0;
    int column = 0;
};

struct Value {
    enum class Type : std::uint8_t { Integer, String, Identifier, Set, StringList, IntegerList, Picture };
    Type type = Type::Integer;
    long long integer = 0;
    std::string text;               // String, Identifier, Picture (the file name)
    std::vector<std::string> items;  // Set (identifiers), StringList (strings)
    std::vector<long long> numbers;  // IntegerList
    SourcePlace place;
};

struct Setting {
    std::string name;  // "Caption", "Font.Height"
    Value value;
    SourcePlace place;
};

struct Record {
    std::string name;  // "Edit1"
    std::string kind;  // "TEdit"
    SourcePlace place;
    std::vector<Setting> settings;  // in stored order
    std::vector<Record> children;   // in creation order
};

struct Description {
    std::string file;  // for messages: "Unit1.form"
    Record root;       // the window: name "Form1", kind "TForm1"
};

}  // namespace vesk

#include <gtest/gtest.h>

#include "app/app_title.h"

namespace vesk {
namespace {

TEST(ApplicationTitle, ComesFromTheExecutableName) {
    struct Case { const char* path; const char* title; };
    const Case cases[] = {
        {"/usr/bin/vesk", "vesk"},                // no full stop: the whole name
        {"/tmp/x/DATA.TOOL", "Data"},             // cut at the first full stop, rest lowered
        {"DATA.TOOL.EXE", "Data"},
        {"Vesk", "Vesk"},                         // the first character keeps its case
        {"/opt/ПРОГРАММА.bin", "Программа"},      // Cyrillic is lowered too
        {"/opt/ΑΒΓΔ", "Αβγδ"},                    // Greek
        {"/opt/ΣΟΦΙΑ", "Σοφια"},                  // simple mapping: no final sigma
        {"/opt/ŁÓDŹ", "Łódź"},                    // Latin Extended-A beside Latin-1
        {"/opt/ǄȺƁ", "Ǆⱥɓ"},                      // Latin Extended-B, lowered outside its block
        {"/opt/ՀԱՅ", "Հայ"},                      // Armenian
        {"/opt/XİI", "Xii"},                      // dotted capital I: its simple mapping is "i"
        {"/opt/AϒאĦ", "Aϒאħ"},                    // letters with no lower case keep theirs
        {"/a/b/.hidden", ""},                     // nothing before the full stop
        {"/a/b/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(application_title_from_path(c.path), c.title);
    }
}

}  // namespace
}  // namespace vesk

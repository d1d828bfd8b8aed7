// The description reader on arbitrary bytes, and what it reads built into a window
// on the headless backend: each must answer with a value or an error that says
// what went wrong, and never crash, loop or run away with time or memory.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gfx/font.h"
#include "platform/headless/headless_backend.h"
#include "resources/embedded.h"
#include "toolkit/form.h"
#include "toolkit/ui_context.h"
#include "builder/builder.h"
#include "description/reader.h"

namespace {

// Showing would give the window a surface of whatever size the text asks for; the
// reader and the builder are what is under test, so the window stays hidden.
void drop_visible(vesk::Record& root) {
    std::erase_if(root.settings, [](const vesk::Setting& s) { return s.name == "Visible"; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    vesk::Result<std::vector<vesk::Setting>> settings = vesk::read_settings(text, "fuzz.form");
    if (!settings && settings.error().message.empty()) std::abort();
    vesk::Result<vesk::Record> header = vesk::read_header(text, "fuzz.form");
    if (!header && header.error().message.empty()) std::abort();

    vesk::Result<vesk::Description> d = vesk::read_description(text, "fuzz.form");
    if (!d) {
        if (d.error().message.empty() || d.error().line < 1 || d.error().column < 1) std::abort();
        return 0;
    }
    if (header && header->kind != d->root.kind) std::abort();
    drop_visible(d->root);

    static vesk::FontEngine fonts(vesk::embedded_faces().regular, vesk::embedded_faces().bold);
    vesk::HeadlessBackend backend;
    vesk::UiContext ui(backend, fonts);
    vesk::TForm form(ui);
    form.register_handler("Click", [](vesk::TComponent&) {});
    vesk::Status s = vesk::build_window(form, *d);
    if (!s && s.error().message.empty()) std::abort();
    return 0;
}

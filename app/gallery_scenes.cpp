#include "app/gallery_scenes.h"

#include <algorithm>

#include "gfx/picture.h"
#include "gfx/window_frame.h"
#include "windows/Unit1.h"
#include "windows/Unit23.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "toolkit/menu/menu_bar.h"
#include "toolkit/menu/menu_look.h"
#include "description/values.h"

namespace vesk::gallery {

namespace {

TForm& form1(WindowSet& s) { return *s.Form1; }
TForm& form2(WindowSet& s) { return *s.Form2; }
TForm& form3(WindowSet& s) { return *s.Form3; }
TForm& form4(WindowSet& s) { return *s.Form4; }
TForm& form5(WindowSet& s) { return *s.Form5; }
TForm& form6(WindowSet& s) { return *s.Form6; }
TForm& form7(WindowSet& s) { return *s.Form7; }

// The open menus: a caption of the main window's bar clicked (or its access key
// used), with the pointer on one item.
Point bar_caption(const TForm1& f, int i) {
    const Rect r = bar_item_rects(top_level(*f.MainMenu1), f.context().fonts, menu_font(f.context()))[static_cast<std::size_t>(i)];
    return {r.x + r.width / 2, r.y + r.height / 2};
}
// The middle of row `row` of the pop-up that opened last, on the screen.
Point popup_row(HeadlessBackend& b, int row) {
    WindowId popup = 0;
    for (WindowId id : b.visible_windows())
        if (b.window(id).kind == WindowKind::Popup) popup = id;
    const Rect r = b.window(popup).rect;
    return {r.x + 30, r.y + 3 + 17 * row + 8};
}
void open_file_menu(Session& s) {
    TForm1& f = *s.windows().Form1;
    s.backend().click(f.native_id(), bar_caption(f, 0));
    s.run();
    s.backend().move(f.native_id(), popup_row(s.backend(), 1));  // "Сохранить" highlighted
}
void open_options_menu(Session& s) {
    TForm1& f = *s.windows().Form1;
    s.backend().click(f.native_id(), bar_caption(f, 1));
}
void open_update_menu(Session& s) {
    TForm1& f = *s.windows().Form1;
    s.backend().key(f.native_id(), key_for('U'), {.alt = true});  // Alt+U: its first item highlighted
}
void open_help_menu(Session& s) {
    TForm1& f = *s.windows().Form1;
    s.backend().click(f.native_id(), bar_caption(f, 3));
}
// The update window's table, right-clicked on its title row: the popup menu with
// its second column, the pointer on "Удалить".
void open_table_popup(Session& s) {
    TForm2& f = *s.windows().Form2;
    f.set_window_state(WindowState::wsNormal);
    f.show();
    s.run();
    const Point title = f.ValueListEditor1->surface_origin() + Point{20, 5};
    s.backend().click(f.native_id(), title, MouseButton::Right);
    s.run();
    WindowId popup = 0;
    for (WindowId id : s.backend().visible_windows())
        if (s.backend().window(id).kind == WindowKind::Popup) popup = id;
    const Rect r = s.backend().window(popup).rect;
    s.backend().move(f.native_id(), {r.right() - 20 - s.backend().window(f.native_id()).rect.x,
                                     r.y + 3 + 8 - s.backend().window(f.native_id()).rect.y});
}

// The update window's server list dropped down with its button, the pointer on the
// second item (the update address).
void drop_server_list(Session& s) {
    TForm2& f = *s.windows().Form2;
    f.set_window_state(WindowState::wsNormal);
    f.show();
    s.run();
    const Rect box = f.ComboBox1->surface_rect();
    s.backend().click(f.native_id(), {box.right() - 8, box.y + box.height / 2});
    s.run();
    WindowId list = 0;
    for (WindowId id : s.backend().visible_windows())
        if (s.backend().window(id).kind == WindowKind::Popup) list = id;
    if (list == 0) return;
    const Rect r = s.backend().window(list).rect;
    const Rect w = s.backend().window(f.native_id()).rect;
    s.backend().move(f.native_id(), {r.x + 20 - w.x, r.y + r.height - 4 - w.y});
}

// The E-number box with a number typed and selected, right-clicked: the box's own
// menu in the desktop's language, the pointer on "Копировать".
void open_edit_menu(Session& s) {
    TForm1& f = *s.windows().Form1;
    const Rect box = f.Edit1->surface_rect();
    const Point inside{box.x + box.width / 2, box.y + box.height / 2};
    s.backend().click(f.native_id(), inside);
    s.run();
    s.backend().type_text(f.native_id(), "110");
    s.backend().key(f.native_id(), key_for('A'), {.ctrl = true});
    s.run();
    s.backend().click(f.native_id(), inside, MouseButton::Right);
    s.run();
    // The fourth row's middle: under the undo item, its line and the cut item.
    const Point copy = popup_row(s.backend(), 0) + Point{0, 17 + 8 + 17};
    const Rect w = s.backend().window(f.native_id()).rect;
    s.backend().move(f.native_id(), {copy.x - w.x, copy.y - w.y});
}

// The table of pictures: file name, window, and what the user does before it is taken.
const Scene kScenes[] = {
    {"form1.png", form1},
    {"form2.png", form2},
    {"form3.png", form3},
    {"form4.png", form4},
    {"form5.png", form5},
    {"form6.png", form6},
    {"form7.png", form7},
    {"form1_menu_file.png", form1, open_file_menu},
    {"form1_menu_options.png", form1, open_options_menu},
    {"form1_menu_update.png", form1, open_update_menu},
    {"form1_menu_help.png", form1, open_help_menu},
    {"form2_popup.png", form2, open_table_popup},
    {"form2_combo.png", form2, drop_server_list},
    {"form1_edit_menu.png", form1, open_edit_menu},
};

// A window without an icon of its own shows the application's.
std::optional<Image> title_icon(const TForm& form) {
    const std::vector<Image>& own = form.icon();
    if (!own.empty()) {
        auto small = std::find_if(own.begin(), own.end(), [](const Image& i) { return i.width == 16 && i.height == 16; });
        return small != own.end() ? *small : own.front();
    }
    if (Result<Picture> app = load_picture("app_icon.ico")) return app->image_for({16, 16});
    return std::nullopt;
}

Image opaque_image(const std::uint32_t* pixels, int width, int height, int stride) {
    Image img{width, height, {}};
    img.argb.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.argb.push_back(pixels[static_cast<std::size_t>(y) * stride + x] | 0xFF000000u);
    return img;
}

}  // namespace

Session::Session(FontEngine& fonts) {
    // The desktop of the program's users speaks Russian, as its windows do.
    m_backend.set_messages_locale("ru_RU.UTF-8");
    m_app = std::make_unique<TApplication>(m_backend, fonts, "/usr/bin/vesk");
    m_app->initialize();
    if (Status s = create_window_set(*m_app, m_set); !s) {
        m_error = s.error().to_string();
        return;
    }
    m_built = true;
    run();
}

Session::~Session() { m_app->shutdown(); }

std::span<const Scene> scenes() { return kScenes; }

const Scene* find_scene(std::string_view file) {
    for (const Scene& s : kScenes)
        if (s.file == file) return &s;
    return nullptr;
}

// The window's surface is painted afresh, so a window that was never shown looks
// as it would when shown: an auto-sized one is fitted to its controls first, as
// showing it would. The picture spans the window's outer rectangle and every open
// pop-up window; what lies between them is the desktop.
Canvas render_window(Session& session, TForm& form) {
    if (form.auto_size() && !form.has_native()) form.fit_to_controls();
    const Size surface_size = form.surface_size();
    Canvas surface(surface_size.width, surface_size.height, form.context().colors[SysColor::BtnFace]);
    form.paint_surface(surface);

    const bool framed = form.border_style() != BorderStyle::bsNone;
    const FrameExtents frame = framed ? kClassicSizeableFrame : FrameExtents{};
    HeadlessBackend& backend = session.backend();
    // Where the surface stands on the screen: where the window system put it, else
    // where the window's bounds say.
    Point surface_at = form.bounds().top_left() + Point{frame.left, frame.top};
    if (form.has_native()) surface_at = backend.window(form.native_id()).rect.top_left();
    const Rect outer{surface_at.x - frame.left, surface_at.y - frame.top, surface_size.width + frame.left + frame.right,
                     surface_size.height + frame.top + frame.bottom};

    std::vector<const HeadlessBackend::Window*> popups;
    Rect picture = outer;
    for (WindowId id : backend.visible_windows()) {
        const HeadlessBackend::Window& w = backend.window(id);
        if (w.kind != WindowKind::Popup || w.presented.pixels.empty()) continue;
        popups.push_back(&w);
        picture = picture.united(w.rect);
    }

    const SystemColors& colors = form.context().colors;
    Canvas canvas(picture.width, picture.height, colors[SysColor::Background]);
    canvas.set_origin({-picture.x, -picture.y});  // screen coordinates from here on
    Rect client{outer.x, outer.y, surface_size.width, surface_size.height};
    if (framed) {
        const std::optional<Image> icon = title_icon(form);
        const std::uint8_t icons = form.border_icons();
        WindowFrameLook look{form.caption(), icon ? &*icon : nullptr, true,
                             TitleButtons{(icons & static_cast<std::uint8_t>(BorderIcon::biSystemMenu)) != 0,
                                          (icons & static_cast<std::uint8_t>(BorderIcon::biMinimize)) != 0,
                                          (icons & static_cast<std::uint8_t>(BorderIcon::biMaximize)) != 0}};
        client = draw_window_frame(canvas, outer, look, form.context().fonts, colors);
    }
    const PixelView view = surface.view();
    canvas.draw_image(client.top_left(), opaque_image(view.pixels, view.width, view.height, view.stride));
    for (const HeadlessBackend::Window* w : popups)
        canvas.draw_image(w->rect.top_left(),
                          opaque_image(w->presented.pixels.data(), w->presented.width, w->presented.height, w->presented.width));
    canvas.set_origin({0, 0});
    return canvas;
}

std::optional<Canvas> render(const Scene& scene, FontEngine& fonts, std::string& error) {
    Session session(fonts);
    if (!session.is_built()) {
        error = session.error();
        return std::nullopt;
    }
    if (scene.setup) {
        scene.setup(session);
        session.run();
    }
    return render_window(session, scene.window(session.windows()));
}

}  // namespace vesk::gallery

#include "tools/gallery_scenes.h"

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

namespace vesk::gallery {

namespace {

TForm& form1(WindowSet& s) { return *s.Form1; }
TForm& form2(WindowSet& s) { return *s.Form2; }
TForm& form3(WindowSet& s) { return *s.Form3; }
TForm& form4(WindowSet& s) { return *s.Form4; }
TForm& form5(WindowSet& s) { return *s.Form5; }
TForm& form6(WindowSet& s) { return *s.Form6; }
TForm& form7(WindowSet& s) { return *s.Form7; }

// The table of pictures: file name, window, and what the user does before it is taken.
const Scene kScenes[] = {
    {"form1.png", form1},
    {"form2.png", form2},
    {"form3.png", form3},
    {"form4.png", form4},
    {"form5.png", form5},
    {"form6.png", form6},
    {"form7.png", form7},
};

// A window without an icon of its own shows the application's.
std::optional<Image> title_icon(const TForm& form) {
    const std::vector<Image>& own = form.icon();
    if (!own.empty()) {
        auto small = std::find_if(own.begin(), own.end(), [](const Image& i) { return i.width == 16 && i.height == 16; });
        return small != own.end() ? *small : own.front();
    }
    std::string error;
    if (auto app = load_picture("app_icon.ico", error)) return app->image_for({16, 16});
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

// Drawing the pictures: shapes and text as supersampled coverage, painted in
// layers of straight-alpha colour, so that every edge is soft where it should be.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/font.h"
#include "gfx/image.h"

namespace vesk::pictures {

// Colour channels 0..255, alpha 0..1, not premultiplied.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};
Rgba rgb(int r, int g, int b, double a = 1.0);
Rgba mix(Rgba from, Rgba to, double t);  // t = 0 gives `from`

// How much of each pixel a shape covers, 0..1.
class Coverage {
public:
    Coverage(int width, int height) : m_width(width), m_height(height), m_values(std::size_t(width) * height, 0.0) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    double at(int x, int y) const;  // 0 outside
    double& operator()(int x, int y) { return m_values[std::size_t(y) * m_width + x]; }

    Coverage& unite(const Coverage& o);      // the larger coverage of the two
    Coverage& scale(double f);
    Coverage shifted(double dx, double dy) const;  // moved by a fraction of a pixel, bilinear
    Coverage blurred(int radius) const;            // box blur, twice

private:
    int m_width, m_height;
    std::vector<double> m_values;
};

// Coverage of the points (pixel centres at +0.5) for which inside(x, y) holds,
// sampled `grid` × `grid` times a pixel.
template <class Inside>
Coverage sample(int width, int height, Inside inside, int grid = 8) {
    Coverage c(width, height);
    const double step = 1.0 / grid;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int j = 0; j < grid; ++j)
                for (int i = 0; i < grid; ++i)
                    if (inside(x + (i + 0.5) * step, y + (j + 0.5) * step)) ++hits;
            c(x, y) = double(hits) / (grid * grid);
        }
    return c;
}

// Distances for shapes: negative inside.
double distance_to_segment(double px, double py, double ax, double ay, double bx, double by);
// Signed distance to a convex polygon given clockwise or anticlockwise.
double signed_distance_to_polygon(double px, double py, const std::vector<std::pair<double, double>>& points);

// A straight-alpha picture that layers are painted onto, source over.
class Layer {
public:
    Layer(int width, int height, Rgba fill = {0, 0, 0, 0});
    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgba at(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }

    void paint(const Coverage& c, Rgba colour);
    // colour_at(x, y) gives the paint of each pixel.
    template <class ColourAt>
    void paint_with(const Coverage& c, ColourAt colour_at) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (const double k = c.at(x, y); k > 0) over(x, y, colour_at(x + 0.5, y + 0.5), k);
    }

    Image to_image() const;  // 8-bit channels; alpha below half a step is transparent

private:
    void over(int x, int y, Rgba src, double coverage);
    int m_width, m_height;
    std::vector<Rgba> m_pixels;
};

// Text fitted into a box: drawn large by the font engine (monochrome), cut to its
// ink, then area-averaged down so that its ink fills box_width × box_height exactly.
// `tracking` adds space between the characters, in em fractions; `track_to_fill`
// chooses the tracking that gives the text the box's proportions once it is made
// `stretch` times wider.
struct TextFit {
    FontSpec font;  // face and style; the height is chosen here
    std::string_view text;
    int box_width = 0;
    int box_height = 0;
    double tracking = 0;
    bool track_to_fill = false;
    double stretch = 1;
};
Coverage fit_text(FontEngine& engine, const TextFit& fit);

// `part` placed with its top-left pixel at (x, y) of a larger coverage.
Coverage placed(const Coverage& part, int width, int height, int x, int y);

}  // namespace vesk::pictures

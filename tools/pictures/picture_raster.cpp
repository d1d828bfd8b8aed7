/*
 * Rasterises soft-edged shapes and text into grids of coverage and composites them into a
 * straight-alpha picture. A shape or a fitted text becomes a Coverage, which can be united,
 * scaled, shifted, blurred or placed in a larger grid; Layer then lays colour through it over the
 * pixels already there. Coverage and colour stay in doubles throughout, and rounding to 8 bits
 * waits for to_image. Text takes its own path through fit_text, which draws it large, cuts it to
 * its ink and averages that down to the box.
 */
#include "tools/pictures/picture_raster.h"

#include <algorithm>
#include <cmath>

#include "gfx/canvas.h"
#include "base/utf8.h"

namespace vesk::pictures {

Rgba rgb(int r, int g, int b, double a) { return {double(r), double(g), double(b), a}; }

Rgba mix(Rgba from, Rgba to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

double Coverage::at(int x, int y) const {
    // Zero outside the grid lets shifted and blurred read past the edges without checks of their
    // own; shapes fade at the border instead of repeating the edge pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_values[std::size_t(y) * m_width + x];
}

Coverage& Coverage::unite(const Coverage& o) {
    // The other coverage may have another size: what lies beyond this grid is dropped, and where
    // it is smaller it counts as 0.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) (*this)(x, y) = std::max((*this)(x, y), o.at(x, y));
    return *this;
}

Coverage& Coverage::scale(double f) {
    for (double& v : m_values) v = std::clamp(v * f, 0.0, 1.0);
    return *this;
}

Coverage Coverage::shifted(double dx, double dy) const {
    Coverage c(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double sx = x - dx, sy = y - dy;
            // floor, not a cast, keeps the fraction in 0..1 left of zero. With dx = 0.25, pixel 0
            // samples -0.25: x0 = -1, fx = 0.75, so it takes a quarter of pixel -1 and three
            // quarters of pixel 0.
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            c(x, y) = at(x0, y0) * (1 - fx) * (1 - fy) + at(x0 + 1, y0) * fx * (1 - fy) +
                      at(x0, y0 + 1) * (1 - fx) * fy + at(x0 + 1, y0 + 1) * fx * fy;
        }
    return c;
}

Coverage Coverage::blurred(int radius) const {
    Coverage c = *this;
    const int n = 2 * radius + 1;
    // Rows go into h, then columns back into c, so no step reads what it is writing. With radius 1
    // a lone 1 ends as 3/9 × 3/9 = 1/9 at its centre and reaches two pixels each way.
    for (int pass = 0; pass < 2; ++pass) {
        Coverage h(m_width, m_height);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                double s = 0;
                for (int k = -radius; k <= radius; ++k) s += c.at(x + k, y);
                h(x, y) = s / n;
            }
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                double s = 0;
                for (int k = -radius; k <= radius; ++k) s += h.at(x, y + k);
                c(x, y) = s / n;
            }
    }
    return c;
}

double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    // Clamping t makes the ends of the segment count as its nearest points; a segment of no length
    // is measured as the point a.
    const double t = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

double signed_distance_to_polygon(double px, double py, const std::vector<std::pair<double, double>>& points) {
    double nearest = 1e300;
    int crossings = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [ax, ay] = points[i];
        const auto [bx, by] = points[(i + 1) % points.size()];
        nearest = std::min(nearest, distance_to_segment(px, py, ax, ay, bx, by));
        // Comparing with > on both ends counts a corner shared by two edges once and skips level
        // edges, so by - ay is not 0 in the division.
        if ((ay > py) != (by > py) && px < ax + (py - ay) * (bx - ax) / (by - ay)) ++crossings;
    }
    return crossings % 2 ? -nearest : nearest;
}

Layer::Layer(int width, int height, Rgba fill)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * height, fill) {}

void Layer::paint(const Coverage& c, Rgba colour) {
    paint_with(c, [&](double, double) { return colour; });
}

void Layer::over(int x, int y, Rgba src, double coverage) {
    Rgba& dst = m_pixels[std::size_t(y) * m_width + x];
    const double sa = std::clamp(src.a * coverage, 0.0, 1.0);
    const double out_a = sa + dst.a * (1 - sa);
    // Nothing visible is left, and the channels below divide by out_a.
    if (out_a <= 0) {
        dst = {0, 0, 0, 0};
        return;
    }
    // Weights each colour by its own alpha, then divides the result's alpha out again. White at
    // coverage 0.5 over opaque black gives 127.5 with alpha 1.
    const auto channel = [&](double s, double d) { return (s * sa + d * dst.a * (1 - sa)) / out_a; };
    dst = {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), out_a};
}

Image Layer::to_image() const {
    Image img;
    img.width = m_width;
    img.height = m_height;
    img.argb.resize(m_pixels.size());
    const auto byte = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const Rgba& p = m_pixels[i];
        const std::uint32_t a = byte(p.a * 255);
        // A pixel whose alpha rounds to 0 loses its colour as well, so all transparent pixels come
        // out as the same value.
        img.argb[i] = a == 0 ? 0 : (a << 24) | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
    }
    return img;
}

namespace {

// Area-averages `count` source cells starting at `from` (fractional) into `n` cells.
std::vector<double> resample_line(const std::vector<double>& src, double from, double count, int n) {
    std::vector<double> out(std::size_t(n), 0.0);
    const double step = count / n;
    for (int i = 0; i < n; ++i) {
        const double a = from + i * step, b = a + step;
        double sum = 0;
        // Three cells into two gives step 1.5: the first output takes all of cell 0 and half of
        // cell 1, divided by 1.5. Cells outside the source add nothing.
        for (int k = int(std::floor(a)); k < int(std::ceil(b)); ++k) {
            const double overlap = std::min(b, k + 1.0) - std::max(a, double(k));
            if (overlap > 0 && k >= 0 && k < int(src.size())) sum += src[std::size_t(k)] * overlap;
        }
        out[std::size_t(i)] = sum / step;
    }
    return out;
}

int code_points(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) next_code_point(text, i);
    return n;
}

// The text drawn white on black at an em size, each character `gap` pixels apart.
Canvas draw_large(FontEngine& engine, FontSpec font, std::string_view text, int em, int gap) {
    font.height = -em;
    int width = 0, count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        // Characters are measured one at a time, just as they are drawn below, so the canvas width
        // agrees with the steps taken.
        const std::size_t from = i;
        next_code_point(text, i);
        width += engine.text_width(font, text.substr(from, i - from));
    }
    width += gap * std::max(0, count - 1);
    const FontMetrics m = engine.metrics(font);
    // A margin of one em on all sides keeps ink that overhangs its cell on the canvas.
    Canvas c(width + 2 * em, m.cell_height + 2 * em, kBlack);
    int x = em;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        next_code_point(text, i);
        const std::string_view one = text.substr(from, i - from);
        engine.draw_text(c, {x, em}, font, one, kWhite);
        x += engine.text_width(font, one) + gap;
    }
    return c;
}

Rect ink_box(const Canvas& c) {
    Rect box;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y).r) box = box.united({x, y, 1, 1});
    return box;
}

}  // namespace

Coverage fit_text(FontEngine& engine, const TextFit& fit) {
    // A trial drawing gives the ink's height per em; the real one has about ten
    // samples per target row, within the engine's largest size.
    constexpr int kTrialEm = 100;
    double tracking = fit.tracking;
    if (fit.track_to_fill) {
        // Spread the characters until the ink has the box's proportions.
        const Rect natural = ink_box(draw_large(engine, fit.font, fit.text, kTrialEm, 0));
        // A 200 × 20 box and natural ink 400 × 70 want a width of 700; four characters have three
        // gaps, so each gets 100 pixels, or 1.0 em at the trial size.
        const double wanted = double(fit.box_width) * natural.height / fit.box_height / fit.stretch;
        const int gaps = std::max(1, code_points(fit.text) - 1);
        tracking = std::max(0.0, (wanted - natural.width) / gaps / kTrialEm);
    }
    const Rect trial = ink_box(draw_large(engine, fit.font, fit.text, kTrialEm, int(tracking * kTrialEm)));
    // Trial ink 70 high and a box 20 high give 100 × 10 × 20 / 70, so em 286.
    const int em = std::clamp(int(std::lround(kTrialEm * 10.0 * fit.box_height / trial.height)), 8, 400);
    const Canvas big = draw_large(engine, fit.font, fit.text, em, int(std::lround(tracking * em)));
    const Rect ink = ink_box(big);

    // Rows first: each source row resampled to the box width, then the columns.
    std::vector<std::vector<double>> rows;
    for (int y = ink.top(); y < ink.bottom(); ++y) {
        std::vector<double> line(std::size_t(ink.width));
        for (int x = 0; x < ink.width; ++x) line[std::size_t(x)] = big.pixel(ink.x + x, y).r / 255.0;
        rows.push_back(resample_line(line, 0, ink.width, fit.box_width));
    }
    Coverage out(fit.box_width, fit.box_height);
    for (int x = 0; x < fit.box_width; ++x) {
        std::vector<double> column(rows.size());
        for (std::size_t y = 0; y < rows.size(); ++y) column[y] = rows[y][std::size_t(x)];
        const std::vector<double> fitted = resample_line(column, 0, double(rows.size()), fit.box_height);
        for (int y = 0; y < fit.box_height; ++y) out(x, y) = std::clamp(fitted[std::size_t(y)], 0.0, 1.0);
    }
    return out;
}

Coverage placed(const Coverage& part, int width, int height, int x, int y) {
    Coverage c(width, height);
    // The position may be negative or run past the far edge; only the overlapping pixels are
    // copied.
    for (int j = 0; j < part.height(); ++j)
        for (int i = 0; i < part.width(); ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < width && y + j < height) c(x + i, y + j) = part.at(i, j);
    return c;
}

}  // namespace vesk::pictures

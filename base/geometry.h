// Whole-pixel geometry shared by every layer. Rectangles are half-open:
// a Rect covers x .. x+width-1 and y .. y+height-1.
#pragma once

#include <algorithm>

namespace vesk {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(Size, Size) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Compares the fields, so two empty rectangles at different places are not equal; use
    // is_empty() to test for emptiness.
    friend bool operator==(const Rect&, const Rect&) = default;

    // right and bottom are exclusive, as right() and bottom() return them: edges 2, 3, 10, 8 give
    // a width of 8 and a height of 5.
    static Rect from_edges(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }
    int left() const { return x; }
    int top() const { return y; }
    int right() const { return x + width; }    // one past the last column
    int bottom() const { return y + height; }  // one past the last row
    Point top_left() const { return {x, y}; }
    Size size() const { return {width, height}; }
    bool is_empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }

    Rect translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    Rect translated(Point d) const { return translated(d.x, d.y); }
    // The size is not clamped: a width of 10 shrunk by 6 on both sides becomes -2, which
    // is_empty() reports as empty.
    Rect shrunk(int left_by, int top_by, int right_by, int bottom_by) const {
        return {x + left_by, y + top_by, width - left_by - right_by, height - top_by - bottom_by};
    }
    Rect shrunk(int by) const { return shrunk(by, by, by, by); }

    Rect intersected(const Rect& o) const {
        int l = std::max(x, o.x), t = std::max(y, o.y);
        int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that only touch share no pixel: columns 0..9 and 10..19 give l = 10 and r =
        // 10. The result is then the zero rectangle, which keeps no position.
        if (r <= l || b <= t) return {};
        return from_edges(l, t, r, b);
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        // Empty operands are left out before the edges are compared; otherwise a zero rectangle
        // would stretch the result to the origin. When both are empty, this one is returned.
        if (o.is_empty()) return *this;
        if (is_empty()) return o;
        return from_edges(std::min(x, o.x), std::min(y, o.y), std::max(right(), o.right()),
                          std::max(bottom(), o.bottom()));
    }
};

}  // namespace vesk

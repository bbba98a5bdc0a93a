/*
 * Small value types for positions, rectangles and colours, whose equality is exact, float by
 * float, with no tolerance.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

// An axis-aligned rectangle by its top-left corner and size; y grows downwards.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    // A centre of (0, 0) with size (100, 40) gives x = -50 and y = -20.
    static Rect FromCentre(Vec2 centre, Vec2 size) {
        return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }
    Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
    // All four edges count as inside, so a point on the border of two touching rectangles is in
    // both. A negative w or h contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Rect Intersect(const Rect& o) const;
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    friend bool operator==(Color, Color) = default;
};

}  // namespace engine

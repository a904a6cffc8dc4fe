// Interface pictures: the icons (pictograms drawn as neon strokes over a dark glass card, or
// bare where the screen draws their card), the frames of buttons and cards, and the panels.
// An icon's motif names its pictogram per frame ("|"-separated); a trailing "-" draws the
// empty outline of it (the shield gauge's empty frames), a trailing "*" the filled picture
// without its card (the gauge's full frames, which lie exactly over the empty ones). Only the game's own words ("MATE",
// "REC") are written as text.

#include "artgen/paint.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

namespace artgen {

// How much of the plate under a button's frame its glass darkens, at the top and the bottom.
constexpr int GLASS_TOP = 64, GLASS_BOTTOM = 153;

namespace {

// A pen over the icon: unit coordinates -1..1 round the centre, strokes in neon.
struct Pen {
    Image& img;
    double cx, cy, s;  // centre and half size in pixels
    Rgba c;
    double t;  // stroke width in pixels
    bool filled = true;  // false: outlines only (the empty gauge frames)

    double X(double x) const { return cx + x * s; }
    double Y(double y) const { return cy + y * s; }
    void line(double x0, double y0, double x1, double y1) const { glow_line(img, X(x0), Y(y0), X(x1), Y(y1), t, c); }
    void ring(double x, double y, double r) const { glow_ring(img, X(x), Y(y), r * s, t, c); }
    void dot(double x, double y, double r, Rgba col) const { img.disc(X(x), Y(y), r * s, col); }
    // A closed shape: filled dark-tinted with a neon outline.
    void shape(const std::vector<std::pair<double, double>>& pts, double fill_k = 0.35) const {
        std::vector<std::pair<double, double>> px;
        for (const auto& p : pts) px.push_back({X(p.first), Y(p.second)});
        if (filled) img.polygon(px, shade(c, fill_k));
        for (size_t k = 0; k < px.size(); ++k) {
            const auto& a = px[k];
            const auto& b = px[(k + 1) % px.size()];
            glow_line(img, a.first, a.second, b.first, b.second, t, c);
        }
    }
    void arc(double x, double y, double r, double a0, double a1) const {
        const int n = 24;
        for (int k = 0; k < n; ++k) {
            const double p = a0 + (a1 - a0) * k / n, q = a0 + (a1 - a0) * (k + 1) / n;
            line(x + r * std::cos(p), y + r * std::sin(p), x + r * std::cos(q), y + r * std::sin(q));
        }
    }
    void circle(double x, double y, double r, double fill_k = 0.35) const {
        if (filled) dot(x, y, r, shade(c, fill_k));
        ring(x, y, r);
    }
};

using Draw = std::function<void(const Pen&, int frame, int frames)>;

void pot(const Pen& p, int f, int n) {
    const double bob = 0.06 * std::sin(2 * PI * f / n);
    p.shape({{-0.55, -0.15 + bob}, {0.55, -0.15 + bob}, {0.4, 0.75}, {-0.4, 0.75}});
    p.shape({{-0.68, -0.32 + bob}, {0.68, -0.32 + bob}, {0.68, -0.15 + bob}, {-0.68, -0.15 + bob}}, 0.6);
    const double sway = 0.12 * std::sin(2 * PI * f / n);
    p.line(0, -0.32 + bob, sway, -0.75);
    p.shape({{sway, -0.6}, {sway + 0.35, -0.85}, {sway + 0.45, -0.62}}, 0.8);
    p.shape({{sway, -0.52}, {sway - 0.35, -0.72}, {sway - 0.4, -0.5}}, 0.8);
}

void flask(const Pen& p, int f, int n) {
    p.shape({{-0.16, -0.8}, {0.16, -0.8}, {0.16, -0.25}, {0.62, 0.7}, {-0.62, 0.7}, {-0.16, -0.25}}, 0.2);
    p.img.polygon({{p.X(-0.42), p.Y(0.28)}, {p.X(0.42), p.Y(0.28)}, {p.X(0.56), p.Y(0.64)}, {p.X(-0.56), p.Y(0.64)}},
                  with_alpha(p.c, 200));
    for (int k = 0; k < 3; ++k) {  // bubbles rising through the neck, one step a frame
        const double t = std::fmod(static_cast<double>(f) / n + k / 3.0, 1.0);
        p.ring(0.12 * std::sin(6 * t + k), 0.3 - 1.1 * t, 0.05 + 0.04 * k);
    }
}

void globe(const Pen& p, int f, int n) {
    p.circle(0, 0, 0.72, 0.25);
    p.line(-0.72, 0, 0.72, 0);
    for (double y : {-0.4, 0.4}) p.line(-0.6, y, 0.6, y);
    for (int k = 0; k < 3; ++k) {  // meridians turning with the frames
        const double ph = 2 * PI * (static_cast<double>(f) / n / 3 + k / 3.0), w = 0.72 * std::cos(ph);
        for (int j = 0; j < 16; ++j) {
            const double a = PI * j / 16 - PI / 2, b = PI * (j + 1) / 16 - PI / 2;
            p.line(w * std::cos(a), 0.72 * std::sin(a), w * std::cos(b), 0.72 * std::sin(b));
        }
    }
}

void trophy(const Pen& p, int f, int n) {
    p.shape({{-0.5, -0.7}, {0.5, -0.7}, {0.4, -0.1}, {0.12, 0.15}, {0.12, 0.45}, {0.35, 0.7}, {-0.35, 0.7},
             {-0.12, 0.45}, {-0.12, 0.15}, {-0.4, -0.1}});
    p.arc(-0.5, -0.42, 0.22, PI / 2, 3 * PI / 2);
    p.arc(0.5, -0.42, 0.22, -PI / 2, PI / 2);
    const double a = 2 * PI * f / n, r = 0.12 + 0.08 * std::sin(a);  // the twinkle
    p.line(-0.2 - r, -0.45, -0.2 + r, -0.45);
    p.line(-0.2, -0.45 - r, -0.2, -0.45 + r);
}

void gear(const Pen& p, int f, int n) {
    constexpr int TEETH = 8;
    const double turn = 2 * PI / TEETH * f / n;
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < TEETH * 4; ++k) {
        const double a = turn + 2 * PI * k / (TEETH * 4), r = (k % 4 < 2) ? 0.78 : 0.56;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    p.shape(pts);
    p.ring(0, 0, 0.22);
}

void shield(const Pen& p, int, int) {
    std::vector<std::pair<double, double>> pts = {{-0.6, -0.7}, {0, -0.85}, {0.6, -0.7}};
    for (int k = 0; k <= 8; ++k) {
        const double a = PI * k / 8;
        pts.push_back({0.6 * std::cos(a), 0.85 * std::sin(a) - 0.05 * (1 - std::sin(a))});
    }
    p.shape(pts);
    if (p.filled) p.line(0, -0.6, 0, 0.6), p.line(-0.4, -0.15, 0.4, -0.15);
}

void laser(const Pen& p, int, int) {
    p.shape({{-0.75, 0.25}, {-0.35, 0.25}, {-0.35, 0.55}, {-0.75, 0.55}});
    p.line(-0.35, 0.4, 0.8, -0.5);
    if (p.filled) {
        p.dot(0.8, -0.5, 0.14, with_alpha(WHITE, 220));
        for (int k = 0; k < 4; ++k) p.line(0.8, -0.5, 0.8 + 0.2 * std::cos(k * PI / 2 + 0.4), -0.5 + 0.2 * std::sin(k * PI / 2 + 0.4));
    }
}

void bullets(const Pen& p, int, int) {
    for (int k = 0; k < 3; ++k) {
        const double y = -0.5 + 0.5 * k;
        p.shape({{-0.1, y - 0.12}, {0.4, y - 0.12}, {0.6, y}, {0.4, y + 0.12}, {-0.1, y + 0.12}});
        p.line(-0.7, y, -0.3, y);
    }
}

void cross(const Pen& p, int, int) {
    p.shape({{-0.2, -0.7}, {0.2, -0.7}, {0.2, -0.2}, {0.7, -0.2}, {0.7, 0.2}, {0.2, 0.2}, {0.2, 0.7}, {-0.2, 0.7},
             {-0.2, 0.2}, {-0.7, 0.2}, {-0.7, -0.2}, {-0.2, -0.2}}, 0.8);
}

void heart(const Pen& p, int, int) {
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < 32; ++k) {
        const double t = 2 * PI * k / 32;
        const double x = 16 * std::pow(std::sin(t), 3), y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({x / 22, -y / 22 - 0.05});
    }
    p.shape(pts, 0.75);
}

void rocket(const Pen& p, int, int) {
    p.shape({{0, -0.85}, {0.22, -0.45}, {0.22, 0.35}, {-0.22, 0.35}, {-0.22, -0.45}});
    p.shape({{0.22, 0.05}, {0.45, 0.45}, {0.22, 0.35}}, 0.8);
    p.shape({{-0.22, 0.05}, {-0.45, 0.45}, {-0.22, 0.35}}, 0.8);
    p.ring(0, -0.25, 0.1);
    p.shape({{-0.14, 0.4}, {0.14, 0.4}, {0, 0.85}}, 1.0);
}

void burst(const Pen& p, int, int) {
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < 16; ++k) {
        const double a = 2 * PI * k / 16, r = k % 2 ? 0.35 : 0.8;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    p.shape(pts, 0.7);
}

void popcorn(const Pen& p, int, int) {
    for (const auto& [x, y, r] : {std::tuple{-0.25, -0.1, 0.3}, {0.2, -0.25, 0.32}, {0.05, 0.2, 0.3}})
        p.circle(x, y, r, 0.9);
    centred_text(p.img, static_cast<int>(p.X(0.1)), static_cast<int>(p.Y(0.35)), static_cast<int>(p.s * 0.9),
                 static_cast<int>(p.s * 0.6), "x2", YELLOW);
}

void cloud(const Pen& p, int, int) {
    for (const auto& [x, y, r] : {std::tuple{-0.35, 0.1, 0.3}, {0.05, -0.15, 0.42}, {0.4, 0.12, 0.28}}) p.circle(x, y, r, 0.5);
    p.img.fill_rect(static_cast<int>(p.X(-0.35)), static_cast<int>(p.Y(0.05)), static_cast<int>(0.75 * p.s),
                    static_cast<int>(0.34 * p.s), shade(p.c, 0.5));
    p.line(-0.35, 0.4, 0.4, 0.4);
}

void phone(const Pen& p, int, int) {
    p.shape({{-0.4, -0.8}, {0.4, -0.8}, {0.4, 0.8}, {-0.4, 0.8}}, 0.2);
    p.line(-0.25, -0.6, 0.25, -0.6);
    p.dot(0, 0.62, 0.08, p.c);
}

void play(const Pen& p, int, int) { p.shape({{-0.35, -0.55}, {0.55, 0}, {-0.35, 0.55}}, 0.8); }

void play_ring(const Pen& p, int f, int n) {
    p.ring(0, 0, 0.82);
    play(p, f, n);
}

void back(const Pen& p, int, int) {
    p.shape({{-0.7, 0}, {-0.1, -0.55}, {-0.1, -0.22}, {0.65, -0.22}, {0.65, 0.22}, {-0.1, 0.22}, {-0.1, 0.55}}, 0.8);
}

void replay(const Pen& p, int, int) {
    p.arc(0, 0, 0.55, -PI * 0.35, PI * 1.45);
    p.shape({{0.3, -0.62}, {0.72, -0.5}, {0.42, -0.2}}, 1.0);
}

void question(const Pen& p, int, int) {
    Pen thick = p;
    thick.t = p.t * 2;
    thick.arc(0, -0.3, 0.3, -PI, PI / 2);
    thick.line(0, 0, 0, 0.25);
    p.dot(0, 0.55, 0.1, p.c);
}

void exclaim(const Pen& p, int, int) {
    Pen thick = p;
    thick.t = p.t * 2.2;
    thick.line(0, -0.65, 0, 0.25);
    p.dot(0, 0.55, 0.12, p.c);
}

void close_x(const Pen& p, int, int) {
    Pen thick = p;
    thick.t = p.t * 2;
    thick.line(-0.5, -0.5, 0.5, 0.5);
    thick.line(-0.5, 0.5, 0.5, -0.5);
}

void plus(const Pen& p, int, int) {
    p.circle(0, 0, 0.8, 0.8);
    Pen thick = p;
    thick.c = WHITE;
    thick.t = p.t * 2;
    thick.line(-0.4, 0, 0.4, 0);
    thick.line(0, -0.4, 0, 0.4);
}

void speaker(const Pen& p, int, int) {
    p.shape({{-0.7, -0.22}, {-0.35, -0.22}, {0.05, -0.6}, {0.05, 0.6}, {-0.35, 0.22}, {-0.7, 0.22}}, 0.8);
    for (double r : {0.3, 0.55}) p.arc(0.05, 0, r, -PI / 4, PI / 4);
}

void note(const Pen& p, int, int) {
    for (double x : {-0.45, 0.35}) p.circle(x, 0.5, 0.18, 0.9);
    Pen thick = p;
    thick.t = p.t * 1.6;
    thick.line(-0.28, 0.5, -0.28, -0.55);
    thick.line(0.52, 0.5, 0.52, -0.7);
    thick.line(-0.28, -0.55, 0.52, -0.7);
}

void pause(const Pen& p, int, int) {
    for (double x : {-0.28, 0.28}) p.shape({{x - 0.13, -0.55}, {x + 0.13, -0.55}, {x + 0.13, 0.55}, {x - 0.13, 0.55}}, 0.9);
}

void share(const Pen& p, int, int) {
    p.line(-0.45, 0, 0.45, -0.5);
    p.line(-0.45, 0, 0.45, 0.5);
    for (const auto& [x, y] : {std::pair{-0.45, 0.0}, {0.45, -0.5}, {0.45, 0.5}}) p.circle(x, y, 0.18, 0.9);
}

void video(const Pen& p, int f, int n) {
    p.shape({{-0.75, -0.5}, {0.75, -0.5}, {0.75, 0.5}, {-0.75, 0.5}}, 0.2);
    Pen small = p;
    small.s = p.s * 0.6;
    play(small, f, n);
}

void padlock(const Pen& p, int, int) {
    p.arc(0, -0.2, 0.32, PI, 2 * PI);
    p.line(-0.32, -0.2, -0.32, 0);
    p.line(0.32, -0.2, 0.32, 0);
    p.shape({{-0.5, 0}, {0.5, 0}, {0.5, 0.7}, {-0.5, 0.7}}, 0.6);
    p.dot(0, 0.3, 0.09, DARK);
}

void trefoil(const Pen& p, int, int) {
    p.img.round_rect(0, 0, p.img.width(), p.img.height(), p.img.width() / 10, p.img.width() / 30, rgba(255, 210, 0),
                     rgba(30, 20, 0));
    for (int k = 0; k < 3; ++k) {
        const double a = -PI / 2 + 2 * PI * k / 3;
        std::vector<std::pair<double, double>> pts = {{p.X(0.2 * std::cos(a - 0.5)), p.Y(0.2 * std::sin(a - 0.5))}};
        for (int j = 0; j <= 8; ++j) {
            const double b = a - 0.5 + 1.0 * j / 8;
            pts.push_back({p.X(0.75 * std::cos(b)), p.Y(0.75 * std::sin(b))});
        }
        pts.push_back({p.X(0.2 * std::cos(a + 0.5)), p.Y(0.2 * std::sin(a + 0.5))});
        p.img.polygon(pts, rgba(20, 14, 0));
    }
    p.dot(0, 0, 0.13, rgba(20, 14, 0));
}

void finger(const Pen& p, int, int) {
    p.shape({{-0.12, -0.8}, {0.12, -0.8}, {0.12, -0.1}, {0.5, -0.05}, {0.5, 0.6}, {-0.35, 0.6}, {-0.5, 0.1}, {-0.12, 0.0}}, 0.9);
}

void touch_mark(const Pen& p, int, int) {
    for (double r : {0.25, 0.5, 0.75}) p.ring(0, 0, r);
    p.dot(0, 0, 0.15, WHITE);
}

void propeller(const Pen& p, int, int) {
    for (int k = 0; k < 3; ++k) {
        const double a = 2 * PI * k / 3;
        std::vector<std::pair<double, double>> pts;
        for (int j = 0; j <= 10; ++j) {
            const double t = j / 10.0;
            pts.push_back({0.9 * t * std::cos(a) - 0.16 * std::sin(PI * t) * std::sin(a),
                           0.9 * t * std::sin(a) + 0.16 * std::sin(PI * t) * std::cos(a)});
        }
        p.shape(pts, 0.7);
    }
    p.circle(0, 0, 0.14, 0.9);
}

void star(const Pen& p, int, int) {
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < 10; ++k) {
        const double a = -PI / 2 + PI * k / 5, r = k % 2 ? 0.35 : 0.8;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    p.shape(pts, 0.8);
}

void spinner(const Pen& p, int f, int n) {
    p.arc(0, 0, 0.6, 2 * PI * f / std::max(n, 1), 2 * PI * f / std::max(n, 1) + 1.5 * PI);
}

// The golden corn: frame k shows k + 1 cobs.
void golden_corn(const Pen& p, int f, int) {
    const int cobs = std::min(f, 2) + 1;
    for (int k = 0; k < cobs; ++k) {
        Pen cob = p;
        cob.s = p.s * (cobs == 1 ? 1.0 : 0.75);
        cob.cx = p.cx + (k - (cobs - 1) / 2.0) * p.s * 0.45;
        cob.c = rgba(255, 200, 40);
        cob.shape({{0, -0.8}, {0.3, -0.45}, {0.28, 0.35}, {0, 0.55}, {-0.28, 0.35}, {-0.3, -0.45}}, 0.8);
        for (int j = 0; j < 5; ++j) cob.line(-0.25, -0.5 + 0.2 * j, 0.25, -0.5 + 0.2 * j);
        cob.c = rgba(60, 220, 60);
        cob.shape({{-0.05, 0.55}, {-0.45, 0.1}, {-0.3, 0.7}}, 0.8);
        cob.shape({{0.05, 0.55}, {0.45, 0.1}, {0.3, 0.7}}, 0.8);
    }
    if (f == 3) p.dot(0.55, -0.55, 0.14, WHITE);
}

// The mates' portraits: a blocky figure with glasses, and a girl with big eyes.
void mate_figure(const Pen& p, int, int) {
    p.circle(0, -0.15, 0.55, 0.5);
    for (double x : {-0.22, 0.22}) p.ring(x, -0.2, 0.15);
    p.line(-0.07, -0.2, 0.07, -0.2);
    p.line(-0.2, 0.15, 0.2, 0.15);
    p.shape({{-0.55, 0.45}, {0.55, 0.45}, {0.7, 0.9}, {-0.7, 0.9}}, 0.4);
}

void mate_girl(const Pen& p, int, int) {
    Pen hair = p;
    hair.c = rgba(255, 90, 200);
    hair.shape({{-0.7, -0.2}, {-0.5, -0.8}, {0.5, -0.8}, {0.7, -0.2}, {0.7, 0.7}, {-0.7, 0.7}}, 0.7);
    p.img.disc(p.X(0), p.Y(-0.05), 0.48 * p.s, rgba(255, 220, 200));
    for (double x : {-0.2, 0.2}) {
        p.dot(x, -0.05, 0.13, rgba(40, 20, 80));
        p.dot(x - 0.04, -0.1, 0.05, WHITE);
    }
    p.line(-0.08, 0.25, 0.08, 0.25);
    hair.shape({{-0.5, -0.75}, {0.5, -0.75}, {0.3, -0.35}, {-0.45, -0.3}}, 0.7);
}

// The death offer's buttons: bright plates for the screen's black captions. The plain plate
// (Buy and No) keeps a dark window along its lower third, where the Buy price stands in
// pale gold; the No caption, on the middle line, stays on the bright part.
constexpr int PRICE_WINDOW_TOP = 46;  // of the 80-pixel plate
void plate(const Pen& p, Rgba c, bool window) {
    Image& img = p.img;
    const int w = img.width(), h = img.height();
    img.round_rect(2, 2, w - 4, h - 4, w / 5, 3, c, shade(c, 0.45));
    img.round_rect(5, 5, w - 10, h / 2 - 4, w / 6, 1, with_alpha(WHITE, 40), with_alpha(WHITE, 70));
    if (window) img.round_rect(4, PRICE_WINDOW_TOP, w - 8, h - PRICE_WINDOW_TOP - 4, 6, 1, rgba(30, 18, 8), rgba(30, 18, 8));
}
void plate_buy(const Pen& p, int, int) { plate(p, rgba(255, 220, 40), true); }
void plate_video(const Pen& p, int f, int n) {
    plate(p, rgba(60, 230, 255), false);
    Pen small = p;
    small.s = p.s * 0.3, small.cy = p.cy + p.s * 0.55, small.c = DARK;
    play(small, f, n);
}

// The share card's buttons: a dark rim with a neon ring, and the plate inside it, both
// tinted by the screen (darker while pressed) under a light icon.
void button_rim(const Pen& p, int, int) {
    p.dot(0, 0, 1.0, rgba(26, 18, 52));
    p.ring(0, 0, 0.93);
}
void button_plate(const Pen& p, int, int) {
    p.dot(0, 0, 0.8, rgba(48, 36, 96));
    p.dot(0, -0.25, 0.5, with_alpha(WHITE, 22));
}

// The ability pictures: each shows what its ability does to the hero's fire or health.
Pen tinted(const Pen& p, Rgba c) {
    Pen q = p;
    q.c = c;
    return q;
}
Pen moved(const Pen& p, double dx, double dy, double k) {
    Pen q = p;
    q.cx = p.X(dx), q.cy = p.Y(dy), q.s = p.s * k;
    return q;
}
// A bullet pointing up, its tip at (x, y - 0.5 k), turned by a (radians, clockwise).
void bullet_up(const Pen& p, double x, double y, double k, double a = 0) {
    const double c = std::cos(a), s = std::sin(a);
    std::vector<std::pair<double, double>> pts;
    for (const auto& [u, v] : {std::pair{0.0, -0.5}, {0.16, -0.22}, {0.16, 0.4}, {-0.16, 0.4}, {-0.16, -0.22}})
        pts.push_back({x + k * (u * c - v * s), y + k * (u * s + v * c)});
    p.shape(pts, 0.8);
}
// A target: the round enemy the bullets are meant for.
void target(const Pen& p, double x, double y, double r) {
    p.circle(x, y, r, 0.45);
    p.dot(x - 0.3 * r, y - 0.1 * r, 0.22 * r, WHITE);
    p.dot(x + 0.3 * r, y - 0.1 * r, 0.22 * r, WHITE);
}
void lightning(const Pen& p, double x, double y, double k) {
    p.shape({{x + 0.1 * k, y - 0.6 * k}, {x - 0.3 * k, y + 0.05 * k}, {x - 0.02 * k, y + 0.05 * k}, {x - 0.12 * k, y + 0.6 * k},
             {x + 0.3 * k, y - 0.08 * k}, {x + 0.02 * k, y - 0.08 * k}},
            0.9);
}

void ab_rockets(const Pen& p, int f, int n) {
    rocket(moved(tinted(p, rgba(255, 140, 40)), -0.32, 0.1, 0.7), f, n);
    rocket(moved(tinted(p, rgba(255, 200, 60)), 0.32, -0.1, 0.7), f, n);
}

void ab_pierce(const Pen& p, int, int) {
    const Pen t = tinted(p, rgba(255, 80, 120));
    for (double y : {0.45, -0.15}) target(t, 0, y, 0.22);
    Pen line = tinted(p, rgba(120, 255, 255));
    line.line(0, 0.85, 0, -0.55);
    bullet_up(line, 0, -0.6, 0.55);
}

void ab_blast(const Pen& p, int, int) {
    Pen fire = tinted(p, rgba(255, 150, 30));
    burst(moved(fire, 0, 0, 0.9), 0, 1);
    target(tinted(p, rgba(255, 80, 120)), 0, 0, 0.3);
    for (int k = 0; k < 6; ++k) {  // shards flying off
        const double a = 2 * PI * k / 6 + 0.3;
        fire.line(0.6 * std::cos(a), 0.6 * std::sin(a), 0.85 * std::cos(a), 0.85 * std::sin(a));
    }
}

void ab_fan(const Pen& p, int, int) {
    const Pen b = tinted(p, rgba(120, 255, 255));
    for (double a : {-20.0, 0.0, 20.0}) {
        const double r = a * PI / 180;
        b.line(0, 0.75, 1.1 * std::sin(r), 0.75 - 1.1 * std::cos(r));
        bullet_up(b, 1.25 * std::sin(r), 0.75 - 1.25 * std::cos(r), 0.5, r);
    }
}

void ab_damage(const Pen& p, int, int) {
    bullet_up(tinted(p, rgba(255, 110, 60)), -0.25, 0.1, 1.1);
    const Pen up = tinted(p, rgba(120, 255, 80));
    up.shape({{0.45, -0.75}, {0.8, -0.3}, {0.58, -0.3}, {0.58, 0.55}, {0.32, 0.55}, {0.32, -0.3}, {0.1, -0.3}}, 0.9);
}

void ab_crit(const Pen& p, int, int) {
    const Pen red = tinted(p, rgba(255, 70, 70));
    red.ring(0, 0, 0.62);
    for (const auto& [x, y] : {std::pair{0.0, -1.0}, {0.0, 1.0}, {-1.0, 0.0}, {1.0, 0.0}})
        red.line(0.45 * x, 0.45 * y, 0.85 * x, 0.85 * y);
    star(moved(tinted(p, rgba(255, 230, 60)), 0, 0, 0.5), 0, 1);
}

void ab_rage(const Pen& p, int, int) {
    // A nearly empty health bar, and the damage that rises out of it.
    const Pen frame = tinted(p, rgba(230, 230, 240));
    frame.shape({{-0.7, 0.45}, {0.7, 0.45}, {0.7, 0.75}, {-0.7, 0.75}}, 0.15);
    p.img.polygon({{p.X(-0.62), p.Y(0.52)}, {p.X(-0.38), p.Y(0.52)}, {p.X(-0.38), p.Y(0.68)}, {p.X(-0.62), p.Y(0.68)}},
                  rgba(255, 50, 50));
    const Pen fire = tinted(p, rgba(255, 120, 30));
    fire.shape({{0, -0.85}, {0.25, -0.45}, {0.45, -0.6}, {0.5, -0.1}, {0.3, 0.3}, {-0.3, 0.3}, {-0.5, -0.1}, {-0.42, -0.55},
                {-0.2, -0.35}},
               0.7);
    tinted(p, rgba(255, 230, 80)).shape({{0, -0.4}, {0.18, -0.05}, {0.12, 0.22}, {-0.12, 0.22}, {-0.18, -0.05}}, 1.0);
}

void ab_popcorn(const Pen& p, int f, int n) { popcorn(tinted(p, rgba(255, 235, 170)), f, n); }

void ab_steal(const Pen& p, int f, int n) {
    target(tinted(p, rgba(170, 120, 255)), -0.45, -0.45, 0.28);
    const Pen red = tinted(p, rgba(255, 60, 90));
    for (int k = 0; k < 3; ++k) red.dot(-0.2 + 0.15 * k, -0.2 + 0.15 * k, 0.06, red.c);  // drops flowing over
    heart(moved(red, 0.28, 0.3, 0.62), f, n);
}

void ab_hp(const Pen& p, int f, int n) {
    heart(tinted(p, rgba(255, 60, 90)), f, n);
    Pen plus = tinted(p, WHITE);
    plus.t = p.t * 1.6;
    plus.line(-0.22, -0.05, 0.22, -0.05);
    plus.line(0, -0.27, 0, 0.17);
}

void ab_infinity(const Pen& p, int, int) {
    lightning(tinted(p, rgba(255, 230, 60)), 0, 0.25, 1.0);
    Pen loop = tinted(p, rgba(120, 255, 255));
    loop.t = p.t * 1.4;
    for (double side : {-1.0, 1.0}) loop.ring(0.26 * side, -0.5, 0.26);
}

void chevron(const Pen& p, int, int) { p.shape({{-0.6, -0.6}, {0.7, 0}, {-0.6, 0.6}}, 1.0); }

const std::map<std::string, Draw>& drawings() {
    static const std::map<std::string, Draw> table = {
        {"POT", pot},           {"LAB", flask},         {"MAP", globe},       {"TOP", trophy},
        {"SET", gear},          {"GEAR", gear},         {"SHLD", shield},     {"LASR", laser},
        {"LASER", laser},       {"RATE", bullets},      {"HEAL", cross},      {"CLOUD", cloud},
        {"LOCAL", phone},
        {"VIDEO", video},       {"SHARE", share},       {"AGAIN", replay},    {"BACK", back},
        {"<", back},            {">", play},            {"R", replay},        {"?", question},
        {"!", exclaim},         {"X", close_x},         {"+", plus},          {"SND", speaker},
        {"MUS", note},          {"II", pause},          {"PLAY", play_ring},  {"LOCK", padlock},
        {"RADS", trefoil},      {"FINGR", finger},      {"TOUCH", touch_mark}, {"PROP", propeller},
        {"GOLD", golden_corn},  {"BETARD", mate_figure}, {"2D CHAN", mate_girl}, {"STAR", star},
        {"SPIN", spinner},      {"ARROW", chevron},     {"PLATE", plate_buy}, {"PLATEV", plate_video},
        {"RIM", button_rim},    {"PLATE3D", button_plate},
        {"ROCKETS", ab_rockets}, {"PIERCE", ab_pierce},  {"BLAST", ab_blast},  {"FAN", ab_fan},
        {"DMGUP", ab_damage},   {"CRIT", ab_crit},      {"RAGE", ab_rage},    {"X2", ab_popcorn},
        {"STEAL", ab_steal},    {"HP", ab_hp},          {"INFINITY", ab_infinity},
    };
    return table;
}

// Icons drawn without a card: the screen gives them their place (the bottom bar, the
// buttons they sit on), or they are things rather than badges.
bool bare(const std::string& key) {
    static const char* KEYS[] = {"POT", "LAB", "MAP", "TOP", "SET", "GEAR", "<", ">", "R", "?", "!", "X", "+", "SND",
                                 "MUS", "II", "PLAY", "RADS", "FINGR", "TOUCH", "PROP", "GOLD", "ARROW", "SPIN",
                                 "SHARE", "AGAIN", "BACK", "LOCK", "PLATE", "PLATEV", "RIM", "PLATE3D"};
    for (const char* k : KEYS)
        if (key == k) return true;
    return false;
}

void card(Image& img, Rgba line, int t) {
    const int w = img.width(), h = img.height(), r = std::min(w, h) / 6;
    img.round_rect(1, 1, w - 2, h - 2, r, t, with_alpha(DARK, 235), line);
    // A sheen over the upper half: the card reads as glass.
    img.round_rect(1 + t, 1 + t, w - 2 - 2 * t, (h - 2 - 2 * t) / 2, r, 1, with_alpha(WHITE, 18), with_alpha(WHITE, 40));
}

}  // namespace

void paint_icon(Image& img, const SpriteDef& d, int frame) {
    std::string key = motif_part(d.motif, frame);
    const bool empty = !key.empty() && key.back() == '-', no_card = !key.empty() && key.back() == '*';
    if (empty || no_card) key.pop_back();
    const Rgba line = neon(d.colour + frame), colour = palette(d.colour);
    const int t = std::max(2, std::min(d.w, d.h) / 28);
    const bool on_card = !bare(key) && !empty && !no_card;
    if (on_card) card(img, line, t);
    const auto it = drawings().find(key);
    if (it == drawings().end()) {  // the game's own words ("MATE", "REC")
        if (key.rfind("REC", 0) == 0) {
            img.disc(d.h * 0.5, d.h * 0.5, d.h * 0.22, rgba(255, 40, 40));
            centred_text(img, d.h, d.h / 4, d.w - d.h * 5 / 4, d.h / 2, key, WHITE);
            return;
        }
        centred_text(img, t + 2, t + 2, d.w - 2 * t - 4, d.h - 2 * t - 4, key, colour);
        return;
    }
    const double half = std::min(d.w, d.h) / 2.0 * (on_card ? 0.72 : 0.9);
    Pen pen{img, d.w / 2.0, d.h / 2.0, half, empty ? with_alpha(WHITE, 200) : colour, std::max(1.5, half / 14)};
    pen.filled = !empty;
    it->second(pen, frame, d.frames);
}

namespace {

// Off-white card with a neon edge and a clear window where the picture shows through.
void paint_polaroid(Image& img, const SpriteDef& d) {
    const Rgba c = neon(d.colour);
    img.round_rect(0, 0, d.w, d.h, 12, 4, rgba(246, 242, 232), c);
    constexpr int M = 12, W = 312;
    for (int y = M; y < M + W; ++y)
        for (int x = M; x < M + W; ++x) img.set(x, y, CLEAR);
    img.rect_outline(M - 2, M - 2, W + 4, W + 4, 2, rgba(60, 50, 80));
}

}  // namespace

void paint_frame_border(Image& img, const SpriteDef& d) {
    if (std::string_view(d.motif) == "polaroid") return paint_polaroid(img, d);
    // A button's frame lies over its tinted plate: the dark glass inside it keeps the plate's
    // tint deep enough for the white and pale captions over every hue of the menu colours.
    if (std::string_view(d.motif) == "backed")
        img.vgradient(6, 6, d.w - 12, d.h - 12, rgba(0, 0, 0, GLASS_TOP), rgba(0, 0, 0, GLASS_BOTTOM));
    const Rgba c = neon(d.colour);
    const int r = std::min(d.w, d.h) / 8;
    for (int k = 5; k >= 1; --k) img.round_rect(6 - k, 6 - k, d.w - 12 + 2 * k, d.h - 12 + 2 * k, r + k, 1, CLEAR, with_alpha(c, 30));
    img.round_rect(6, 6, d.w - 12, d.h - 12, r, 4, CLEAR, c);
    img.round_rect(8, 8, d.w - 16, d.h - 16, r - 2, 1, CLEAR, with_alpha(WHITE, 200));
    // A second, inner line on the large frames only: a button's caption fills its frame.
    if (d.h > 100) img.round_rect(16, 16, d.w - 32, d.h - 32, std::max(2, r - 10), 2, CLEAR, with_alpha(neon(d.colour + 1), 150));
}

namespace {

// The dialog box's name tab stands on the box's top edge: a strip that is stretched to the
// name's width (so every column is alike) between two caps with a slanted outer side (the
// right one is the left one mirrored). Both have the box's colours, so the hue shift that
// tints the box tints the tab alike.
void paint_name_tab(Image& img, const SpriteDef& d, bool cap) {
    const Rgba c = neon(d.colour), fill = with_alpha(DARK, 230);
    const double top = 20, bottom = 8;  // the cap's outer side: from (20, 0) down to (8, h)
    if (cap) img.polygon({{top, 0}, {d.w + 1.0, 0}, {d.w + 1.0, d.h + 1.0}, {bottom, d.h + 1.0}}, fill);
    else img.fill_rect(0, 0, d.w, d.h, fill);
    for (int y = 3; y < d.h; ++y) {
        const int x0 = cap ? static_cast<int>(top + (bottom - top) * y / d.h) + 3 : 0;
        img.fill_rect(x0, y, d.w - x0, 1, with_alpha(WHITE, 22));
    }
    img.fill_rect(cap ? static_cast<int>(top) : 0, 0, d.w, 3, c);
    if (cap) img.line(top + 1, 1, bottom + 1, d.h, 3, c);
}

// Clear glass with one soft diagonal reflection across the middle rows and a faint sheen
// above it, so whatever part of it lies over a screen, the picture beneath still reads.
void paint_glass(Image& img, const SpriteDef& d) {
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const double band = (y - d.h * 0.5) + 0.35 * (x - d.w * 0.5);
            const double streak = std::max(0.0, 1 - std::abs(band) / 10.0);
            const double sheen = y < d.h / 2 ? 0.25 * (1 - 2.0 * y / d.h) : 0.0;
            const int a = static_cast<int>(std::lround(70 * streak + 30 * sheen));
            img.set(x, y, with_alpha(WHITE, a));
        }
}

}  // namespace

// The revive offer's panel, opaque whatever lies behind it: a dark head for the white title,
// a pale band across the middle for the black question under it, the dark body the buttons
// stand on, and the close cross in the top right corner.
void paint_offer_panel(Image& img, const SpriteDef& d) {
    const int r = std::min(d.w, d.h) / 8;
    const Rgba c = neon(d.colour), band = rgba(236, 230, 250);
    img.round_rect(0, 0, d.w, d.h, r, 3, rgba(22, 12, 44), c);
    for (int y = 3; y < 64; ++y) img.fill_rect(4, y, d.w - 8, 1, with_alpha(WHITE, static_cast<int>(20 * (1 - y / 64.0))));
    const int band_top = d.h * 68 / 220, band_h = d.h * 30 / 220;  // the question's line
    img.fill_rect(4, band_top, d.w - 8, band_h, band);
    img.fill_rect(4, band_top, d.w - 8, 2, c);
    img.fill_rect(4, band_top + band_h - 2, d.w - 8, 2, c);
    img.round_rect(4, 4, d.w - 8, d.h - 8, std::max(1, r - 4), 1, CLEAR, with_alpha(c, 90));
    // The close cross: its square is 40 units wide, 10 in from the right edge and 20 down.
    const double x0 = d.w - 50 + 10, y0 = 20 + 10, x1 = d.w - 10 - 10, y1 = 60 - 10;
    glow_line(img, x0, y0, x1, y1, 3, c);
    glow_line(img, x0, y1, x1, y0, 3, c);
}

void paint_panel(Image& img, const SpriteDef& d) {
    const std::string_view motif = d.motif;
    if (motif == "tab" || motif == "tabcap") return paint_name_tab(img, d, motif == "tabcap");
    if (motif == "offer") return paint_offer_panel(img, d);
    if (motif == "glass") return paint_glass(img, d);
    const int r = std::min(d.w, d.h) / 5;
    const Rgba c = neon(d.colour);
    img.round_rect(0, 0, d.w, d.h, r, 3, with_alpha(DARK, 230), c);
    // A soft sheen over the upper half and a glow along the inside of the edge.
    for (int y = 3; y < d.h / 2; ++y) img.fill_rect(3, y, d.w - 6, 1, with_alpha(WHITE, static_cast<int>(22 * (1 - 2.0 * y / d.h))));
    if (d.w > 40 && d.h > 40) img.round_rect(4, 4, d.w - 8, d.h - 8, std::max(1, r - 4), 1, CLEAR, with_alpha(c, 90));
}

}  // namespace artgen

/*
 * Turns control points into a polyline once, at construction, and then answers position queries
 * from it. build writes the samples and the running length at each one; at searches those lengths
 * and blends the two samples around the wanted distance. The two arrays must stay the same size,
 * since one index serves both.
 */
#include "platform/runtime/path.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

Path::Path(std::vector<PathPoint> points, bool smooth, bool closed, int precision)
    : points_(std::move(points)), smooth_(smooth), closed_(closed) {
    build(precision);
}

static PathPoint lerp(const PathPoint& a, const PathPoint& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
}

void Path::build(int precision) {
    samples_.clear();
    cumulative_.clear();
    length_ = 0;
    if (points_.empty()) return;
    const size_t n = points_.size();
    auto bezier = [&](const PathPoint& a, const PathPoint& c, const PathPoint& b, int steps) {
        // Only the first curve emits its start point; later curves begin where the last one ended.
        // Two curves of 16 steps therefore give 33 samples, not 34.
        for (int s = samples_.empty() ? 0 : 1; s <= steps; ++s) {
            double t = static_cast<double>(s) / steps;
            samples_.push_back(lerp(lerp(a, c, t), lerp(c, b, t), t));
        }
    };
    if (!smooth_ || n < 3) {
        samples_ = points_;
        if (closed_ && n > 1) samples_.push_back(points_.front());
    } else if (!closed_) {
        // Quadratic curves between the midpoints of the legs, each interior point the
        // control of its curve; the ends of an open path stay where they are.
        const int steps = 1 << std::clamp(precision, 1, 8);
        // With four points the curves run from P0 to the middle of P1-P2, and from there to P3.
        // With three points, one curve spans the whole path.
        for (size_t i = 1; i + 1 < n; ++i) {
            PathPoint a = i == 1 ? points_[0] : lerp(points_[i - 1], points_[i], 0.5);
            PathPoint b = i + 2 == n ? points_[n - 1] : lerp(points_[i], points_[i + 1], 0.5);
            bezier(a, points_[i], b, steps);
        }
    } else {
        // Precision is a power of two held to 1..8, so a curve has 2 to 256 steps; the default 4
        // gives 16.
        const int steps = 1 << std::clamp(precision, 1, 8);
        for (size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned index from wrapping below zero: for i = 0 this
            // picks the last point.
            const PathPoint& prev = points_[(i + n - 1) % n];
            const PathPoint& next = points_[(i + 1) % n];
            bezier(lerp(prev, points_[i], 0.5), points_[i], lerp(points_[i], next, 0.5), steps);
        }
    }
    cumulative_.resize(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (i > 0) length_ += std::hypot(samples_[i].x - samples_[i - 1].x, samples_[i].y - samples_[i - 1].y);
        cumulative_[i] = length_;
    }
}

PathPoint Path::at(double t) const {
    if (samples_.empty()) return {0, 0, 100};
    if (samples_.size() == 1 || length_ <= 0) return samples_.front();
    t = std::clamp(t, 0.0, 1.0);
    double target = t * length_;
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
    // Position 0 finds sample 0, which has no segment before it, so the index is raised to 1. With
    // lengths 0, 10, 30 and t = 0.5 the target is 15, i is 2 and f is 5 / 20 = 0.25.
    size_t i = std::clamp<size_t>(it - cumulative_.begin(), 1, samples_.size() - 1);
    double seg = cumulative_[i] - cumulative_[i - 1];
    // Repeated points at the start make a segment of zero length, which must not be divided by.
    double f = seg > 0 ? (target - cumulative_[i - 1]) / seg : 0;
    return lerp(samples_[i - 1], samples_[i], f);
}

}  // namespace rt

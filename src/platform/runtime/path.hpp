#pragma once
// Path assets: point lists, linear or smooth, on which an instance is placed by a
// position from 0 (start) to 1 (end), measured along the path's length.

#include <string>
#include <vector>

namespace rt {

struct PathPoint {
    double x = 0, y = 0;
    double speed = 100;  // percent of the follower's speed at this point
};

class Path {
public:
    Path() = default;
    Path(std::vector<PathPoint> points, bool smooth, bool closed, int precision = 4);

    std::string name;
    double length() const { return length_; }
    bool empty() const { return samples_.empty(); }
    // Position on the path at t in 0..1 (clamped). An empty path yields (0, 0).
    PathPoint at(double t) const;
    const std::vector<PathPoint>& points() const { return points_; }
    bool smooth() const { return smooth_; }
    bool closed() const { return closed_; }

private:
    void build(int precision);
    std::vector<PathPoint> points_;
    bool smooth_ = false, closed_ = false;
    std::vector<PathPoint> samples_;  // the polyline actually followed
    std::vector<double> cumulative_;  // arc length at each sample
    double length_ = 0;
};

}  // namespace rt

#include "core/helpers.hpp"

#include <algorithm>
#include <cmath>

double roundto(double x, double n) {
    if (!(x > 0)) return 0;
    double z = std::pow(10.0, std::max(std::floor(std::log10(x)) - n + 1, 0.0));
    return std::trunc(x / z) * z;
}

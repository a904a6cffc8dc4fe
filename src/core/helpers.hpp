#pragma once
// Small shared helpers: frame step, easing curves, random helpers, geometry, rounding.

// x truncated to n significant digits, never below units.
double roundto(double x, double n);

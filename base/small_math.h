// The few numeric routines the drawing code needs beyond arithmetic, written here so
// that the program links no maths library: rounding exact, the trigonometry within a
// few units in the last place, and exact on the axes, where pictures compare angles.
#pragma once

namespace vesk {

// x rounded to the nearest integer, halves away from zero; beyond the range of long
// (or not a number) the nearer end of that range (LONG_MIN for not a number).
long round_to_long(double x);

// The sine and the cosine of x radians.
void sin_cos(double x, double& sine, double& cosine);

// The angle of the point (x, y) from the positive x axis, in (-pi, pi]; 0 at the
// origin. On the axes it is exactly 0, pi/2, pi or -pi/2 as doubles.
double arc_tangent(double y, double x);

}  // namespace vesk

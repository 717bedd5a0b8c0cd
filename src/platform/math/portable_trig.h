#pragma once
// Trigonometry that gives the same bits on every machine. The system math
// libraries of x86-64 and ARM64 round sin, cos, atan2 and friends
// differently in the last place, which lets the same playthrough drift
// apart; these functions use only double-precision +, -, *, / and sqrt
// (correctly rounded by IEEE 754 everywhere; the game is built with
// -ffp-contract=off, so no fused multiply-add changes them) and round once
// to float at the end.
//
// Accuracy: the double-precision result is within about 1e-16 (relative)
// of the true value, so the float returned is the correctly rounded one or
// its neighbour (at most 1 ulp off). Sin and Cos reduce their argument by
// pi/2 in two parts; they keep that accuracy for |x| < 1e6 radians and stay
// deterministic, if less accurate, beyond. NaN in gives NaN out; Asin and
// Acos give NaN outside [-1, 1]; Sin and Cos of an infinity are NaN.
// Angles in radians.

namespace platform {

float Sin(float x);
float Cos(float x);
/// Angle of (x, y) in [-pi, pi], with the signs of zero as std::atan2.
float Atan2(float y, float x);
float Asin(float x);
float Acos(float x);

/// Double-precision versions (the same algorithms, no rounding to float).
double SinD(double x);
double CosD(double x);
double Atan2D(double y, double x);

}  // namespace platform

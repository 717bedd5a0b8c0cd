#include "platform/math/portable_trig.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in two parts: the first has 33 significant bits, so k * kPio2Hi is
// exact for |k| < 2^20.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Lo = 6.07710050650619224932e-11;
constexpr double kPiOver6 = 5.23598775598298815658e-01;
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kTanPiOver12 = 2.67949192431122695790e-01;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// sin(r) and cos(r) for |r| <= pi/4 by their Taylor series (Horner); the
// first term left out is below 5e-17 there.
double SinPoly(double r) {
  double z = r * r;
  double p = -1.0 / 1307674368000.0;  // -1/15!
  p = p * z + 1.0 / 6227020800.0;     // 1/13!
  p = p * z - 1.0 / 39916800.0;       // -1/11!
  p = p * z + 1.0 / 362880.0;         // 1/9!
  p = p * z - 1.0 / 5040.0;           // -1/7!
  p = p * z + 1.0 / 120.0;            // 1/5!
  p = p * z - 1.0 / 6.0;              // -1/3!
  return r + r * z * p;
}

double CosPoly(double r) {
  double z = r * r;
  double p = 1.0 / 20922789888000.0;  // 1/16!
  p = p * z - 1.0 / 87178291200.0;    // -1/14!
  p = p * z + 1.0 / 479001600.0;      // 1/12!
  p = p * z - 1.0 / 3628800.0;        // -1/10!
  p = p * z + 1.0 / 40320.0;          // 1/8!
  p = p * z - 1.0 / 720.0;            // -1/6!
  p = p * z + 1.0 / 24.0;             // 1/4!
  p = p * z - 0.5;                    // -1/2!
  return 1.0 + z * p;
}

// x = k * pi/2 + r with |r| <= pi/4 (about); returns k mod 4.
int Reduce(double x, double& r) {
  double k = std::floor(x * kTwoOverPi + 0.5);
  r = (x - k * kPio2Hi) - k * kPio2Lo;
  double q = k - 4.0 * std::floor(k * 0.25);
  return static_cast<int>(q);
}

// atan(t) for 0 <= t <= 1: above tan(pi/12) shifted by pi/6, then the
// Taylor series on |u| <= tan(pi/12) (first term left out below 1e-19).
double AtanUnit(double t) {
  double base = 0;
  if (t > kTanPiOver12) {
    t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
    base = kPiOver6;
  }
  double z = t * t;
  double p = 0;
  for (int n = 14; n >= 1; --n) p = p * z + ((n & 1) ? -1.0 : 1.0) / static_cast<double>(2 * n + 1);
  return base + (t + t * z * p);
}

}  // namespace

double SinD(double x) {
  if (!std::isfinite(x)) return kNaN;
  double r;
  switch (Reduce(x, r)) {
    case 0:
      return SinPoly(r);
    case 1:
      return CosPoly(r);
    case 2:
      return -SinPoly(r);
    default:
      return -CosPoly(r);
  }
}

double CosD(double x) {
  if (!std::isfinite(x)) return kNaN;
  double r;
  switch (Reduce(x, r)) {
    case 0:
      return CosPoly(r);
    case 1:
      return -SinPoly(r);
    case 2:
      return -CosPoly(r);
    default:
      return SinPoly(r);
  }
}

double Atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  double ax = std::fabs(x), ay = std::fabs(y);
  double a;
  if (ay == 0 && ax == 0) {
    a = 0;
  } else if (std::isinf(ax) && std::isinf(ay)) {
    a = kPi / 4;
  } else if (ay <= ax) {
    a = AtanUnit(ay / ax);
  } else {
    a = kHalfPi - AtanUnit(ax / ay);
  }
  if (std::signbit(x)) a = kPi - a;
  return std::signbit(y) ? -a : a;
}

float Sin(float x) { return static_cast<float>(SinD(x)); }
float Cos(float x) { return static_cast<float>(CosD(x)); }
float Atan2(float y, float x) { return static_cast<float>(Atan2D(y, x)); }

// For a float x, (1 - x) * (1 + x) is exact in double (48 significant bits).
float Asin(float x) {
  double d = x;
  if (!(std::fabs(d) <= 1.0)) return static_cast<float>(kNaN);
  return static_cast<float>(Atan2D(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float Acos(float x) {
  double d = x;
  if (!(std::fabs(d) <= 1.0)) return static_cast<float>(kNaN);
  return static_cast<float>(Atan2D(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

}  // namespace platform

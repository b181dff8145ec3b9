#pragma once
// What the whole-run tests on generated trials share: deterministic normal
// deviates (a trial is a fixture, the same on every run) and trait values
// written with 4 decimals and used as read.
#include <cmath>
#include <cstdio>
#include <string>

namespace apoio {

class Gerador {
public:
    explicit Gerador(unsigned semente) : x_(semente * 2654435761u + 12345u) {}
    double uniforme() {
        x_ = x_ * 6364136223846793005ull + 1442695040888963407ull;
        return ((x_ >> 11) + 0.5) / 9007199254740992.0;
    }
    double normal() { return std::sqrt(-2 * std::log(uniforme())) * std::cos(6.283185307179586 * uniforme()); }

private:
    unsigned long long x_;
};

// A value as written to the data file (4 decimals), and as read back.
inline std::string texto(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}
inline double arredondar(double v) { return std::stod(texto(v)); }

inline double quadrado(double x) { return x * x; }

}  // namespace apoio

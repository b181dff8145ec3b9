#pragma once
// Generated trials for whole engine runs: deterministic normal deviates and
// values written to the data file with 4 decimals (and used as read).
#include <cmath>
#include <cstdio>
#include <string>

namespace ensaios {

// Deterministic pseudo-random normal deviates (the trials are fixtures).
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

// A value as written to the data file (4 decimals), used as read.
inline double arredondar(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return std::stod(b);
}
inline std::string texto(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

}  // namespace ensaios

// Formatted output: the edit descriptors' fields, the parser of a format
// and its executors.
//
// A format is parsed once into a tree and written out flat into steps
// (planificar); records are written along the steps. Two executors:
//  - Executor, the road for every format: it builds each record in a
//    Registro, which T and TL can move back over, with the appending field
//    writers (anexarI, anexarF, anexarE, anexarA);
//  - EscritaDireta, the second road, for a format that never moves back
//    (no T, no TL, the usual table row): records straight into the unit's
//    pending output, the usual fields written by pointer into room made
//    ahead (campoI, campoFEscalado, campoNaoFinito, and ASCII text). It
//    pays for itself: model 1 at given proportions on 28,000 records (bench
//    row CustoFixoModelo01/segunda:0, whose report and files are most of
//    the run) retires about 16% more instructions with every format
//    through Executor (callgrind; the counts in docs/performance.md).
// Each field has one writer for the usual case, by pointer, which both
// roads use (anexarI, anexarF and naoFinito append the field of campoI,
// campoFEscalado and campoNaoFinito); the appending code covers only what
// those leave (widths above 64, more than 20 digits or 17 decimals, values
// whose scaled digits pass 64 bits, E, text that is not ASCII). A field that does not
// fit gets its asterisks from asteriscosEm, on both roads.
#include "runtime/Formato.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Codigo.h"
#include "runtime/Unidades.h"

namespace rt {
namespace {

// A short field's bytes moved without a call into the C library: a report
// row writes a dozen fields of ten-odd bytes, and a call per field to
// memcpy or memset costs as much as the digits. Both cover n bytes (n at
// most 64) with two overlapping moves of the largest power of two not above
// n, every byte in [para, para + n) written and none outside.
template <std::size_t K>
[[gnu::always_inline]] inline void copiarDois(char* para, const char* de, std::size_t n) {
    char a[K], b[K];
    std::memcpy(a, de, K);
    std::memcpy(b, de + n - K, K);
    std::memcpy(para, a, K);
    std::memcpy(para + n - K, b, K);
}
[[gnu::always_inline]] inline void copiarCurto(char* para, const char* de, std::size_t n) {
    if (n >= 16) {
        if (n >= 32) copiarDois<32>(para, de, n);
        else copiarDois<16>(para, de, n);
    } else if (n >= 8) {
        copiarDois<8>(para, de, n);
    } else if (n >= 4) {
        copiarDois<4>(para, de, n);
    } else if (n > 0) {
        para[0] = de[0];
        para[n / 2] = de[n / 2];
        para[n - 1] = de[n - 1];
    }
}

// n bytes c (n at most 64) at `para`, every byte in [para, para + n)
// written and none outside: eight at a time, the last eight overlapping.
[[gnu::always_inline]] inline void preencherCurto(char* para, char c, std::size_t n) {
    const std::uint64_t oito = 0x0101010101010101ull * static_cast<unsigned char>(c);
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(para + i, &oito, 8);
        std::memcpy(para + n - 8, &oito, 8);
    } else if (n >= 4) {
        const std::uint32_t quatro = static_cast<std::uint32_t>(oito);
        std::memcpy(para, &quatro, 4);
        std::memcpy(para + n - 4, &quatro, 4);
    } else if (n > 0) {
        para[0] = c;
        para[n / 2] = c;
        para[n - 1] = c;
    }
}

// ---------------------------------------------------------------------------
// Fields. Each writer appends its field to `out`, so that a record is built
// in one buffer without a temporary string per field.

// The one place where a field that does not fit becomes asterisks: w of
// them at `destino`, returning the end of the field. Every writer of a field
// calls it, the appending ones through asteriscos below.
char* asteriscosEm(char* destino, std::size_t w) {
    if (w > 64)
        std::memset(destino, '*', w);
    else
        preencherCurto(destino, '*', w);
    return destino + w;
}
void asteriscos(std::string& out, int w) {
    if (w <= 0) return;
    const std::size_t antes = out.size();
    out.resize(antes + static_cast<std::size_t>(w));
    asteriscosEm(out.data() + antes, static_cast<std::size_t>(w));
}

// `s` (ASCII: a number or a word such as NaN) right-justified in w
// characters; asterisks when it is longer.
void direita(std::string& out, std::string_view s, int w) {
    const int n = static_cast<int>(s.size());
    if (n > w) return asteriscos(out, w);
    out.append(static_cast<std::size_t>(w - n), ' ');
    out.append(s);
}

// NaN, Infinity, -Infinity right-justified in w > 0; Inf / -Inf when the
// long form does not fit; asterisks when even that does not fit. Written at
// `destino` (room for w bytes); returns its end.
char* campoNaoFinito(char* destino, double v, int w) {
    std::string_view s = "NaN";
    if (!std::isnan(v)) {
        const bool neg = v < 0;
        s = neg ? "-Infinity" : "Infinity";
        if (static_cast<int>(s.size()) > w) s = neg ? "-Inf" : "Inf";
    }
    const std::size_t largura = static_cast<std::size_t>(w);
    if (s.size() > largura) return asteriscosEm(destino, largura);
    if (largura > 64) {
        std::memset(destino, ' ', largura - s.size());
        std::memcpy(destino + (largura - s.size()), s.data(), s.size());
    } else {
        preencherCurto(destino, ' ', largura - s.size());
        copiarCurto(destino + (largura - s.size()), s.data(), s.size());
    }
    return destino + largura;
}

bool soZeros(std::string_view s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

// campoNaoFinito's field appended to `out`; with w 0, Infinity or -Infinity
// whole (and nothing for NaN).
void naoFinito(std::string& out, double v, int w) {
    if (w <= 0) {
        if (w == 0 && !std::isnan(v)) out.append(v < 0 ? "-Infinity" : "Infinity");
        return;
    }
    const std::size_t antes = out.size();
    out.resize(antes + static_cast<std::size_t>(w));
    campoNaoFinito(out.data() + antes, v, w);
}

// Room for the digits of any finite double in fixed notation (309 integer
// digits) with up to kDecimaisNaPilha decimals; more decimals go to the heap.
constexpr int kDecimaisNaPilha = 64;
constexpr std::size_t kPilha = 320 + kDecimaisNaPilha;

// a·10^casas rounded half to even, for a ≥ 0 and casas ≤ 17, exactly: a is
// m·2^e, so a·10^casas = m·10^casas·2^e, in 128-bit integers. False when
// the result does not fit in 64 bits.
[[gnu::always_inline]] inline bool escalado(double a, int casas, std::uint64_t& resultado) {
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const int campoExp = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (campoExp != 0) {
        m |= std::uint64_t{1} << 52;
        e = campoExp - 1075;
    }
    static constexpr std::uint64_t kPotencias[18] = {1ULL,
                                                     10ULL,
                                                     100ULL,
                                                     1000ULL,
                                                     10000ULL,
                                                     100000ULL,
                                                     1000000ULL,
                                                     10000000ULL,
                                                     100000000ULL,
                                                     1000000000ULL,
                                                     10000000000ULL,
                                                     100000000000ULL,
                                                     1000000000000ULL,
                                                     10000000000000ULL,
                                                     100000000000000ULL,
                                                     1000000000000000ULL,
                                                     10000000000000000ULL,
                                                     100000000000000000ULL};
    using U128 = unsigned __int128;
    const U128 p = static_cast<U128>(m) * kPotencias[casas];  // below 2^110
    U128 n;
    if (e >= 0) {
        if (e >= 64 || (p >> (64 - e)) != 0) return false;
        n = p << e;
    } else if (-e >= 128) {
        n = 0;  // below 2^-18: rounds to 0
    } else {
        // The sh bits shifted out, moved to the top of a 128-bit word: past
        // the half when above 2^127, a tie when equal to it.
        const int sh = -e;
        const U128 q = p >> sh;
        const U128 fora = p << (128 - sh);
        const std::uint64_t foraAlto = static_cast<std::uint64_t>(fora >> 64);
        constexpr std::uint64_t kMeio = std::uint64_t{1} << 63;
        const bool acima = foraAlto > kMeio || (foraAlto == kMeio && static_cast<std::uint64_t>(fora) != 0);
        const bool empate = foraAlto == kMeio && static_cast<std::uint64_t>(fora) == 0;
        n = q + ((acima || (empate && (q & 1) != 0)) ? 1 : 0);
    }
    if ((n >> 64) != 0) return false;
    resultado = static_cast<std::uint64_t>(n);
    return true;
}

// Decimal conversions. std::to_chars with a precision converts the exact
// binary value and rounds ties to even, as C's printf does in its default
// rounding mode, without printf's multiple-precision arithmetic.
struct Conversao {
    char pilha[kPilha];
    std::string grande;
    char* inicio = pilha;
    char* fim = pilha;

    char* area(int casas) {
        if (casas <= kDecimaisNaPilha) return pilha;
        grande.resize(static_cast<std::size_t>(casas) + kPilha);
        return grande.data();
    }
    std::size_t capacidade(int casas) const {
        return casas <= kDecimaisNaPilha ? kPilha : static_cast<std::size_t>(casas) + kPilha;
    }
    // |a| with `casas` decimals and always a decimal point ("3." for 0 decimals).
    std::string_view fixo(double a, int casas) {
        if (casas <= 17 && fixoInteiro(a, casas)) return {inicio, static_cast<std::size_t>(fim - inicio)};
        inicio = area(casas);
        fim = std::to_chars(inicio, inicio + capacidade(casas), a, std::chars_format::fixed, casas).ptr;
        if (casas == 0) *fim++ = '.';
        return {inicio, static_cast<std::size_t>(fim - inicio)};
    }
    // The usual report value (a ≥ 0, a·10^casas below 2^64), exactly: the
    // integer escalado() gives, written with the point `casas` digits from
    // the right.
    bool fixoInteiro(double a, int casas) {
        std::uint64_t n;
        if (!escalado(a, casas, n)) return false;
        char digitos[24];
        char* f = std::to_chars(digitos, digitos + sizeof digitos, n).ptr;
        const int len = static_cast<int>(f - digitos);
        char* o = pilha;
        if (len <= casas) {  // "0." and the zeros before the digits
            *o++ = '0';
            *o++ = '.';
            std::memset(o, '0', static_cast<std::size_t>(casas - len));
            o += casas - len;
            std::memcpy(o, digitos, static_cast<std::size_t>(len));
            o += len;
        } else {
            std::memcpy(o, digitos, static_cast<std::size_t>(len - casas));
            o += len - casas;
            *o++ = '.';
            std::memcpy(o, digitos + (len - casas), static_cast<std::size_t>(casas));
            o += casas;
        }
        inicio = pilha;
        fim = o;
        return true;
    }
    // "D.DDDe+XX" with `casas` digits after the point.
    std::string_view cientifico(double a, int casas) {
        inicio = area(casas);
        fim = std::to_chars(inicio, inicio + capacidade(casas), a, std::chars_format::scientific, casas).ptr;
        return {inicio, static_cast<std::size_t>(fim - inicio)};
    }
    // As printf's %.<n>G on a finite value.
    std::string_view geral(double a, int n) {
        inicio = area(n);
        fim = std::to_chars(inicio, inicio + capacidade(n), a, std::chars_format::general, n).ptr;
        for (char* p = inicio; p < fim; ++p)
            if (*p == 'e') *p = 'E';
        return {inicio, static_cast<std::size_t>(fim - inicio)};
    }
};

// The decimal digits of 0..99, two at a time.
constexpr char kPares[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of x ("0" for 0) written leftwards ending at `fim`;
// returns where they start.
[[gnu::always_inline]] inline char* digitosAntes(char* fim, std::uint64_t x) {
    char* p = fim;
    while (x >= 100) {
        const unsigned par = static_cast<unsigned>(x % 100) * 2;
        x /= 100;
        p -= 2;
        p[0] = kPares[par];
        p[1] = kPares[par + 1];
    }
    if (x >= 10) {
        p -= 2;
        p[0] = kPares[x * 2];
        p[1] = kPares[x * 2 + 1];
    } else {
        *--p = static_cast<char>('0' + x);
    }
    return p;
}

// The characters of Iw.m inside its field: a minus sign for a negative
// value, then at least m digits (none for 0 when m is 0), m up to 20.
// Written at `buf` (room for 48 bytes), returning the end.
char* caracteresI(char* buf, long long value, int m) {
    char* p = buf;
    if (value < 0) *p++ = '-';
    if (m == 0 && value == 0) return p;
    const unsigned long long mag =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char tmp[24];
    char* f = std::to_chars(tmp, tmp + sizeof tmp, mag).ptr;
    const int n = static_cast<int>(f - tmp);
    if (m > n) {
        std::memset(p, '0', static_cast<std::size_t>(m - n));
        p += m - n;
    }
    std::memcpy(p, tmp, static_cast<std::size_t>(n));
    return p + n;
}

// Iw.m at `destino` (room for 64 bytes and for w), returning the end of the
// field: the field anexarI appends, for w from 0 to 64 and m up to 20;
// nullptr, nothing written, otherwise (a negative w too, whose cast to a
// length would reach past any buffer).
char* campoI(char* destino, long long value, int w, int m) {
    if (static_cast<unsigned>(w) > 64 || m > 20) return nullptr;
    // Built from the right at the end of `campo` over blanks laid first (the
    // sign and 20 digits at most, the blanks before them reaching 64), so
    // that the field of width w is its last w bytes.
    char campo[88];
    std::memset(campo, ' ', sizeof campo);
    char* const fim = campo + sizeof campo;
    char* p = fim;
    if (m != 0 || value != 0) {
        const unsigned long long mag =
            value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        p = digitosAntes(fim, mag);
        while (fim - p < m) *--p = '0';
    }
    if (value < 0) *--p = '-';
    const int len = static_cast<int>(fim - p);
    if (w == 0) {
        copiarCurto(destino, p, static_cast<std::size_t>(len));
        return destino + len;
    }
    if (len > w) return asteriscosEm(destino, static_cast<std::size_t>(w));
    copiarCurto(destino, fim - w, static_cast<std::size_t>(w));
    return destino + w;
}

// Iw.m appended to `out`: campoI's field where it gives one, else (a width
// above 64, more than 20 digits asked) built here.
void anexarI(std::string& out, long long value, int w, int m) {
    if (w >= 0) {
        char campo[64];
        if (char* const fim = campoI(campo, value, w, m)) {
            out.append(campo, static_cast<std::size_t>(fim - campo));
            return;
        }
    }
    if (m > 20) {  // at least m digits, more than the stack holds (a value has 20 at most)
        const unsigned long long mag =
            value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        char tmp[24];
        const int n = static_cast<int>(std::to_chars(tmp, tmp + sizeof tmp, mag).ptr - tmp);
        std::string longo(value < 0 ? "-" : "");
        longo.append(static_cast<std::size_t>(m - n), '0');
        longo.append(tmp, static_cast<std::size_t>(n));
        if (w == 0) out.append(longo);
        else direita(out, longo, w);
        return;
    }
    char buf[48];
    const std::string_view s(buf, static_cast<std::size_t>(caracteresI(buf, value, m) - buf));
    if (w == 0) out.append(s);
    else direita(out, s, w);
}

// Fw.d of the usual report value, straight into `out`: the field the
// general road below builds from Conversao::fixo's characters, written here
// from the right in one buffer. Those characters are the integer part of
// the scaled integer n over 10^d ("0" when it is 0), the point, and the last
// d digits of n (zeros in front when n is shorter); a minus sign only when
// n is not 0 (a digit is not 0); the leading zero gives way when only that
// makes the field fit; asterisks when nothing does. Written at `destino`
// (room for 64 bytes and for w), returning the end of the field; nullptr,
// nothing written, when the value is not that case (d above 17, w outside 0
// to 64, or n beyond 64 bits).
[[gnu::always_inline]] inline char* campoFEscalado(char* destino, double value, int w, int d) {
    std::uint64_t n;
    if (d > 17 || static_cast<unsigned>(w) > 64 || !escalado(std::fabs(value), d, n)) return nullptr;
    // The text is built from the right at the end of `campo`, over blanks
    // laid first, so that a field of width w is the last w bytes: 20 digits,
    // the point, 17 decimals and the sign take 39 at most, and the blanks
    // before them reach 64.
    char campo[104];
    std::memset(campo, ' ', sizeof campo);
    char* const fim = campo + sizeof campo;
    char* p = fim;
    std::uint64_t x = n;
    int i = 0;
    for (; i + 2 <= d; i += 2) {  // the decimals, two digits a step
        const unsigned par = static_cast<unsigned>(x % 100) * 2;
        x /= 100;
        p -= 2;
        p[0] = kPares[par];
        p[1] = kPares[par + 1];
    }
    if (i < d) {
        *--p = static_cast<char>('0' + x % 10);
        x /= 10;
    }
    *--p = '.';
    const bool zeroInteiro = x == 0;  // the text starts "0."
    p = digitosAntes(p, x);
    const bool neg = std::signbit(value) && n != 0;  // no "-0.00": every digit is 0 exactly when n is
    int cheia = static_cast<int>(fim - p) + (neg ? 1 : 0);
    if (w != 0 && cheia > w) {
        if (!zeroInteiro || cheia - 1 > w) return asteriscosEm(destino, static_cast<std::size_t>(w));
        ++p;  // the optional leading zero gives way (left outside the field, or under the sign)
        --cheia;
    }
    if (neg) *--p = '-';
    if (w != 0) p = fim - w;  // the blanks before the text are already there
    const std::size_t len = static_cast<std::size_t>(fim - p);
    copiarCurto(destino, p, len);
    return destino + len;
}

// campoFEscalado appended to `out`; false, `out` untouched, where it gives nothing.
bool anexarFEscalado(std::string& out, double value, int w, int d) {
    char campo[64];
    char* const fim = campoFEscalado(campo, value, w, d);
    if (fim == nullptr) return false;
    out.append(campo, static_cast<std::size_t>(fim - campo));
    return true;
}

// Fw.d of any value with d >= 0 (the values anexarFEscalado leaves).
[[gnu::noinline]] void anexarFGeral(std::string& out, double value, int w, int d) {
    if (!std::isfinite(value)) return naoFinito(out, value, w);
    Conversao c;
    const std::string_view s = c.fixo(std::fabs(value), d);
    const bool neg = std::signbit(value) && !soZeros(s);  // no "-0.00"
    const int cheia = static_cast<int>(s.size()) + (neg ? 1 : 0);
    if (w == 0 || cheia <= w) {
        if (w > cheia) out.append(static_cast<std::size_t>(w - cheia), ' ');
        if (neg) out.push_back('-');
        out.append(s);
        return;
    }
    if (s.size() > 1 && s[0] == '0' && s[1] == '.' && cheia - 1 <= w) {  // drop the optional leading zero
        out.append(static_cast<std::size_t>(w - (cheia - 1)), ' ');
        if (neg) out.push_back('-');
        out.append(s.substr(1));
        return;
    }
    asteriscos(out, w);
}

void anexarF(std::string& out, double value, int w, int d) {
    if (d < 0) d = 6;  // no decimals given: six, as printf's default precision
    if (std::isfinite(value) && anexarFEscalado(out, value, w, d)) return;
    anexarFGeral(out, value, w, d);
}

void anexarE(std::string& out, double value, int w, int d) {
    if (!std::isfinite(value)) return naoFinito(out, value, w);
    if (d < 1) return asteriscos(out, w);
    // corpo: ".DDDD" then the exponent, built after a two-character room for
    // the optional "-0" in front.
    std::string grande;
    char pilha[kPilha];
    char* corpo = pilha;
    if (d > kDecimaisNaPilha) {
        grande.resize(static_cast<std::size_t>(d) + kPilha);
        corpo = grande.data();
    }
    char* p = corpo + 2;
    *p++ = '.';
    char* digitos = p;
    int expoente = 0;
    if (value == 0.0) {
        std::memset(p, '0', static_cast<std::size_t>(d));
        p += d;
    } else {
        // d significant digits, correctly rounded: "D.DDDe+XX" -> 0.DDDD x 10^(XX+1)
        Conversao c;
        const std::string_view s = c.cientifico(std::fabs(value), d - 1);
        std::size_t i = 0;
        for (; i < s.size() && s[i] != 'e'; ++i)
            if (s[i] != '.') *p++ = s[i];
        ++i;  // 'e'
        const bool expNeg = s[i] == '-';
        int e = 0;
        for (++i; i < s.size(); ++i) e = e * 10 + (s[i] - '0');
        expoente = (expNeg ? -e : e) + 1;
    }
    const bool neg = std::signbit(value) && !soZeros(std::string_view(digitos, static_cast<std::size_t>(p - digitos)));
    const int absExp = expoente < 0 ? -expoente : expoente;
    const char sinal = expoente < 0 ? '-' : '+';
    if (absExp <= 99) {
        *p++ = 'E';
        *p++ = sinal;
        *p++ = static_cast<char>('0' + absExp / 10);
        *p++ = static_cast<char>('0' + absExp % 10);
    } else if (absExp <= 999) {  // the E gives way to the third digit
        *p++ = sinal;
        *p++ = static_cast<char>('0' + absExp / 100);
        *p++ = static_cast<char>('0' + absExp / 10 % 10);
        *p++ = static_cast<char>('0' + absExp % 10);
    } else {
        return asteriscos(out, w);
    }
    // Full form "[-]0.DDDDE+XX"; the leading zero gives way when it does not fit.
    char* cheia = corpo + 2;
    *--cheia = '0';
    if (neg) *--cheia = '-';
    const std::string_view full(cheia, static_cast<std::size_t>(p - cheia));
    if (w == 0 || static_cast<int>(full.size()) <= w) {
        if (w > static_cast<int>(full.size())) out.append(static_cast<std::size_t>(w) - full.size(), ' ');
        out.append(full);
        return;
    }
    char* curta = corpo + 2;
    if (neg) *--curta = '-';
    const std::string_view s(curta, static_cast<std::size_t>(p - curta));
    if (static_cast<int>(s.size()) <= w) {
        out.append(static_cast<std::size_t>(w) - s.size(), ' ');
        out.append(s);
        return;
    }
    asteriscos(out, w);
}

// Aw of a text known to be ASCII: a character is a byte.
void anexarAAscii(std::string& out, std::string_view text, int w) {
    const std::size_t n = text.size(), largura = static_cast<std::size_t>(w);
    if (n >= largura) {
        out.append(text.substr(0, largura));
        return;
    }
    out.append(largura - n, ' ');
    out.append(text);
}

void anexarA(std::string& out, std::string_view text, int w) {
    const int n = nCaracteres(text);
    if (n >= w) {
        out.append(text.substr(0, bytesDosPrimeiros(text, w)));
        return;
    }
    out.append(static_cast<std::size_t>(w - n), ' ');
    out.append(text);
}

}  // namespace

std::string edI(long long value, int w, int m) {
    std::string s;
    anexarI(s, value, w, m);
    return s;
}

std::string edF(double value, int w, int d) {
    std::string s;
    anexarF(s, value, w, d);
    return s;
}

void appendF(std::string& out, double value, int w, int d) { anexarF(out, value, w, d); }

std::string edE(double value, int w, int d) {
    std::string s;
    anexarE(s, value, w, d);
    return s;
}

std::string edA(std::string_view text) { return std::string(text); }

std::string edA(std::string_view text, int w) {
    std::string s;
    anexarA(s, text, w);
    return s;
}

std::string edX(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

// ---------------------------------------------------------------------------
// Format interpreter
namespace {

struct No {
    enum Tipo { Dado, Literal, X, T, TR, TL, Barra, DoisPontos, Grupo } tipo;
    char letra = 0;      // A, I, F, E (Dado)
    int w = -1, d = -1;  // width (-1: none, as in plain A), decimals or minimum digits
    int n = 1;           // repeat count (Grupo, Dado, Barra) or positions (X, T, TR, TL)
    std::string texto;   // Literal
    std::vector<No> filhos;
};

// One step of a format written out flat (see FormatoAnalisado): a node
// that is not a group, with its repeat count.
struct Passo {
    No::Tipo tipo;
    char letra = 0;
    int w = -1, d = -1, n = 1;
    const std::string* texto = nullptr;  // Literal: the node's text
    bool ascii = true;                   // Literal: its text is plain ASCII
    // Positions moved right before the step: the X and TR steps just before
    // a field or a text, taken into it (a table row alternates them).
    int antes = 0;
};

// A format as parsed: its top-level list and where reversion restarts (the
// last top-level group, with its repeat count, or the start of the format).
// `passos` is the same format with every group written out as many times
// as it repeats, and `reinicioPassos` the step at which the restart group's
// first repetition begins: a record is then one walk along a list (the
// tree is only the parser's). `direto`: the steps never move back (no T,
// no TL), so each field lands at or past the end of its record and the
// records can be written straight into the output (EscritaDireta).
struct FormatoAnalisado {
    std::vector<No> lista;
    std::size_t reinicio = 0;
    std::vector<Passo> passos;
    std::size_t reinicioPassos = 0;
    bool direto = false;
    // Bytes one walk of the steps writes at most when every field has a
    // width (a record is then sized ahead in one go), or 0.
    std::size_t largura = 0;
};

// Appends the steps of `no`, a group written out as many times as it
// repeats.
void escreverPassos(const No& no, std::vector<Passo>& passos) {
    if (no.tipo == No::Grupo) {
        for (int k = 0; k < no.n; ++k)
            for (const No& filho : no.filhos) escreverPassos(filho, passos);
        return;
    }
    const bool literal = no.tipo == No::Literal;
    passos.push_back(Passo{no.tipo, no.letra, no.w, no.d, no.n, literal ? &no.texto : nullptr,
                           !literal || isAscii(no.texto)});
}

// The flat steps of a parsed format.
void planificar(FormatoAnalisado& f) {
    std::vector<Passo> passos;
    std::size_t reinicio = 0;
    for (std::size_t i = 0; i < f.lista.size(); ++i) {
        if (i == f.reinicio) reinicio = passos.size();
        escreverPassos(f.lista[i], passos);
    }
    f.direto = !passos.empty();
    std::size_t largura = 0;
    bool larguraConhecida = true;
    for (const Passo& p : passos) {
        const std::size_t n = static_cast<std::size_t>(p.n > 0 ? p.n : 0);
        switch (p.tipo) {
        case No::T:
        case No::TL: f.direto = false; break;
        case No::Dado:
            if (p.w > 0) largura += n * static_cast<std::size_t>(p.w);
            else larguraConhecida = false;
            break;
        case No::Literal: largura += p.texto->size(); break;
        case No::X:
        case No::TR:
        case No::Barra: largura += n; break;
        case No::DoisPontos:
        case No::Grupo: break;
        }
    }
    f.largura = larguraConhecida ? largura : 0;
    // X and TR steps just before a field or a text go into it, unless the
    // reversion restarts between them and it.
    std::vector<Passo> juntos;
    juntos.reserve(passos.size());
    std::size_t reinicioJuntos = 0;
    for (std::size_t i = 0; i < passos.size(); ++i) {
        if (i == reinicio) reinicioJuntos = juntos.size();
        std::size_t j = i;
        int mover = 0;
        while (j < passos.size() && (passos[j].tipo == No::X || passos[j].tipo == No::TR) && (j == i || j != reinicio)) {
            mover += passos[j].n;
            ++j;
        }
        if (j > i && j < passos.size() && j != reinicio &&
            (passos[j].tipo == No::Dado || passos[j].tipo == No::Literal)) {
            Passo junto = passos[j];
            junto.antes = mover;
            juntos.push_back(junto);
            i = j;
            continue;
        }
        juntos.push_back(passos[i]);
    }
    f.passos = std::move(juntos);
    f.reinicioPassos = reinicioJuntos;
}

class Analisador {
public:
    explicit Analisador(std::string_view f) : f_(f) {}

    FormatoAnalisado formato() {
        espacos();
        if (p_ >= f_.size() || f_[p_] != '(') erro("o formato deve começar por '('");
        ++p_;
        FormatoAnalisado r;
        r.lista = listaAte(')');
        for (std::size_t i = 0; i < r.lista.size(); ++i)
            if (r.lista[i].tipo == No::Grupo) r.reinicio = i;
        return r;
    }

private:
    [[noreturn]] void erro(const std::string& m) { throw std::logic_error("formato inválido \"" + std::string(f_) + "\": " + m); }
    void espacos() {
        while (p_ < f_.size() && (f_[p_] == ' ' || f_[p_] == '\t')) ++p_;
    }
    bool digito() const { return p_ < f_.size() && f_[p_] >= '0' && f_[p_] <= '9'; }
    int numero() {
        int v = 0;
        while (digito()) v = v * 10 + (f_[p_++] - '0');
        return v;
    }

    std::vector<No> listaAte(char fecho) {
        std::vector<No> lista;
        for (;;) {
            espacos();
            if (p_ >= f_.size()) erro("falta ')'");
            char c = f_[p_];
            if (c == fecho) {
                ++p_;
                return lista;
            }
            if (c == ',') {
                ++p_;
                continue;
            }
            lista.push_back(item());
        }
    }

    No item() {
        espacos();
        int rep = -1;
        if (digito()) rep = numero();
        espacos();
        if (p_ >= f_.size()) erro("fim inesperado");
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(f_[p_])));
        No no{};
        if (c == '(') {
            ++p_;
            no.tipo = No::Grupo;
            no.n = rep < 0 ? 1 : rep;
            no.filhos = listaAte(')');
            return no;
        }
        if (c == '\'' || c == '"') {
            if (rep >= 0) erro("repetição antes de um texto");
            char q = f_[p_++];
            no.tipo = No::Literal;
            for (;;) {
                if (p_ >= f_.size()) erro("texto sem fecho");
                if (f_[p_] == q) {
                    if (p_ + 1 < f_.size() && f_[p_ + 1] == q) {
                        no.texto.push_back(q);
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                no.texto.push_back(f_[p_++]);
            }
            return no;
        }
        if (c == '/') {
            ++p_;
            no.tipo = No::Barra;
            no.n = rep < 0 ? 1 : rep;
            return no;
        }
        if (c == ':') {
            ++p_;
            no.tipo = No::DoisPontos;
            return no;
        }
        if (c == 'X') {
            ++p_;
            no.tipo = No::X;
            no.n = rep < 0 ? 1 : rep;
            return no;
        }
        if (c == 'T') {
            ++p_;
            char c2 = p_ < f_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(f_[p_]))) : 0;
            if (c2 == 'R' || c2 == 'L') {
                ++p_;
                no.tipo = c2 == 'R' ? No::TR : No::TL;
            } else {
                no.tipo = No::T;
            }
            espacos();
            if (!digito()) erro("T sem posição");
            no.n = numero();
            return no;
        }
        if (c == 'A' || c == 'I' || c == 'F' || c == 'E') {
            ++p_;
            no.tipo = No::Dado;
            no.letra = c;
            no.n = rep < 0 ? 1 : rep;
            if (digito()) {
                no.w = numero();
                if (p_ < f_.size() && f_[p_] == '.') {
                    ++p_;
                    if (!digito()) erro("falta o número depois do ponto");
                    no.d = numero();
                }
            }
            if ((c == 'F' || c == 'E') && (no.w < 0 || no.d < 0)) erro("F e E pedem largura e decimais");
            if (c == 'I' && no.w < 0) erro("I pede largura");
            return no;
        }
        erro(std::string("descritor desconhecido '") + f_[p_] + "'");
    }

    std::string_view f_;
    std::size_t p_ = 0;
};

// Bytes of the character that starts with byte c, as the record counts
// characters (a stray byte is one character).
std::size_t bytesDoCaractere(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// One output record under construction: a row of characters with a
// position. Written left to right in ASCII (the usual case) it is a plain
// byte string; once a character of several bytes is written, the start of
// every character is kept so that T and TL can overwrite characters.
class Registro {
public:
    void escrever(std::string_view texto) {
        if (ascii_ && isAscii(texto)) {
            if (pos_ >= n_) {  // at or past the end: blanks up to the position, then the text
                b_.append(pos_ - n_, ' ');
                b_.append(texto);
            } else {  // over characters already written
                if (pos_ + texto.size() > n_) b_.resize(pos_ + texto.size());
                std::memcpy(b_.data() + pos_, texto.data(), texto.size());
            }
            pos_ += texto.size();
            if (pos_ > n_) n_ = pos_;
            return;
        }
        if (ascii_) {  // from now on, keep where each character starts
            ascii_ = false;
            inicios_.resize(n_);
            for (std::size_t k = 0; k < n_; ++k) inicios_[k] = k;
        }
        std::size_t i = 0;
        while (i < texto.size()) {
            const std::size_t len = std::min(bytesDoCaractere(static_cast<unsigned char>(texto[i])), texto.size() - i);
            const std::string_view ch = texto.substr(i, len);
            i += len;
            if (pos_ < n_) {
                const std::size_t ini = inicios_[pos_];
                const std::size_t antigo = (pos_ + 1 < n_ ? inicios_[pos_ + 1] : b_.size()) - ini;
                b_.replace(ini, antigo, ch);
                const long delta = static_cast<long>(len) - static_cast<long>(antigo);
                if (delta != 0)
                    for (std::size_t k = pos_ + 1; k < n_; ++k) inicios_[k] = static_cast<std::size_t>(static_cast<long>(inicios_[k]) + delta);
            } else {
                while (n_ < pos_) {
                    inicios_.push_back(b_.size());
                    b_.push_back(' ');
                    ++n_;
                }
                inicios_.push_back(b_.size());
                b_.append(ch);
                ++n_;
            }
            ++pos_;
        }
    }
    // The buffer to append a field to when the record is plain ASCII and the
    // position is at or past its end (blanks written up to the position), or
    // nullptr: the field then goes through escrever. After appending ASCII
    // bytes, anexado() takes them into the record.
    std::string* fim() {
        if (!ascii_ || pos_ < n_) return nullptr;
        b_.append(pos_ - n_, ' ');
        n_ = pos_;
        return &b_;
    }
    void anexado() { pos_ = n_ = b_.size(); }
    void mover(long delta) {
        long p = static_cast<long>(pos_) + delta;
        pos_ = static_cast<std::size_t>(p < 0 ? 0 : p);
    }
    void coluna(int c) { pos_ = static_cast<std::size_t>(c > 1 ? c - 1 : 0); }
    const std::string& texto() const { return b_; }
    void limpar() {
        b_.clear();
        inicios_.clear();
        ascii_ = true;
        n_ = 0;
        pos_ = 0;
    }

private:
    std::string b_;                     // the characters written so far
    std::vector<std::size_t> inicios_;  // byte where each character starts (only when !ascii_)
    bool ascii_ = true;                 // every character so far is one byte
    std::size_t n_ = 0;                 // characters in b_
    std::size_t pos_ = 0;               // 0-based character position of the next write
};

// ---------------------------------------------------------------------------
// Run-wide state of the interpreter (emptied by reset()): each distinct
// format is parsed once, and the buffers of the record and of the output
// keep their room from one write to the next.

struct HashTexto {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, FormatoAnalisado, HashTexto, std::equal_to<>> formatosAnalisados;
std::string saidaFormatada;  // the records of the write in progress
std::string campoFormatado;  // the field being written
Registro registroFormatado;

// The format of the last write, kept at hand: a table writes the same
// layout row after row. (The map's entries do not move, so the pointer
// holds until reset() empties the map.)
const std::string* ultimoFormatoTexto = nullptr;
const FormatoAnalisado* ultimoFormato = nullptr;

const FormatoAnalisado& analisado(std::string_view fmt) {
    if (ultimoFormato != nullptr && *ultimoFormatoTexto == fmt) return *ultimoFormato;
    auto it = formatosAnalisados.find(fmt);
    if (it == formatosAnalisados.end()) {
        FormatoAnalisado f = Analisador(fmt).formato();  // a malformed format throws and is not kept
        planificar(f);
        it = formatosAnalisados.emplace(std::string(fmt), std::move(f)).first;
    }
    ultimoFormatoTexto = &it->first;
    ultimoFormato = &it->second;
    return it->second;
}

// The field of one item under descriptor `letra` (A, I, F or E), appended
// to `out`; an item of the wrong kind is a programming error of the format
// `fmt`.
void campoEm(std::string& out, char letra, int w, int d, const Item& it, std::string_view fmt) {
    const auto& v = it.value();
    switch (letra) {
    case 'A':
        if (auto s = std::get_if<std::string_view>(&v)) {
            if (w < 0) out.append(*s);
            else anexarA(out, *s, w);
            return;
        }
        throw std::logic_error("descritor A com um número no formato " + std::string(fmt));
    case 'I':
        if (auto n = std::get_if<long long>(&v)) return anexarI(out, *n, w, d);
        throw std::logic_error("descritor I sem um inteiro no formato " + std::string(fmt));
    case 'F':
    case 'E': {
        double x;
        if (auto r = std::get_if<double>(&v)) x = *r;
        else if (auto n = std::get_if<long long>(&v)) x = static_cast<double>(*n);
        else throw std::logic_error("descritor F/E com um texto no formato " + std::string(fmt));
        if (letra == 'F') anexarF(out, x, w, d);
        else anexarE(out, x, w, d);
        return;
    }
    }
}

// A format's reversion, for both executors: registro(inicio) writes one
// record from `inicio` and says whether the format went on to its end (it
// stops at an item that is not there, or at a colon with none left); while
// items remain, novoRegistro() ends the record and the next one starts at
// `reinicio`. A record that took no item while items remain means a format
// without data descriptors for them.
template <class Registro, class NovoRegistro>
void comReversao(std::string_view fmt, const std::size_t& idx, std::size_t nItems, std::size_t reinicio,
                 Registro&& registro, NovoRegistro&& novoRegistro) {
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t antes = idx;
        if (!registro(inicio) || idx >= nItems) return;
        if (idx == antes) throw std::logic_error("formato sem descritor de dados para os itens: " + std::string(fmt));
        novoRegistro();
        inicio = reinicio;
    }
}

// Each step of `passos` from `inicio` through passo(), to the end or to the
// first step that stops the record; true when it reached the end.
template <class UmPasso>
bool passosDoRegistro(const std::vector<Passo>& passos, std::size_t inicio, UmPasso&& passo) {
    // The list's start and length held apart: the bytes a step writes could
    // otherwise be the vector's own words, to be read again after each step.
    const Passo* const lista = passos.data();
    const std::size_t n = passos.size();
    for (std::size_t i = inicio; i < n; ++i)
        if (!passo(lista[i])) return false;
    return true;
}

class Executor {
public:
    // `f`, when given, is `fmt` already parsed.
    Executor(std::string_view fmt, std::span<const Item> items, std::string& saida,
             const FormatoAnalisado* f = nullptr)
        : fmt_(fmt), f_(f), items_(items.data()), nItems_(items.size()), saida_(saida) {}

    // Appends the records to `saida`, separated by '\n' (no final '\n').
    void executar() {
        const FormatoAnalisado& f = f_ != nullptr ? *f_ : analisado(fmt_);
        reg_.limpar();
        executarPassos(f);
    }

private:
    void novoRegistro() {
        saida_.append(reg_.texto());
        saida_.push_back('\n');
        reg_.limpar();
    }

    // executar() along the flat steps (a group's repetitions are its steps
    // repeated).
    void executarPassos(const FormatoAnalisado& f) {
        comReversao(
            fmt_, idx_, nItems_, f.reinicioPassos,
            [&](std::size_t inicio) { return passosDoRegistro(f.passos, inicio, [this](const Passo& p) { return passo(p); }); },
            [&] { novoRegistro(); });
        saida_.append(reg_.texto());
        reg_.limpar();
    }

    // One step; false when the format ends for want of items.
    bool passo(const Passo& p) {
        if (p.antes != 0) reg_.mover(p.antes);
        switch (p.tipo) {
        case No::Dado:
            for (int k = 0; k < p.n; ++k) {
                if (idx_ >= nItems_) return false;
                dado(p.letra, p.w, p.d, items_[idx_++]);
            }
            return true;
        case No::Literal: reg_.escrever(*p.texto); return true;
        case No::X:
        case No::TR: reg_.mover(p.n); return true;
        case No::TL: reg_.mover(-static_cast<long>(p.n)); return true;
        case No::T: reg_.coluna(p.n); return true;
        case No::Barra:
            for (int k = 0; k < p.n; ++k) novoRegistro();
            return true;
        case No::DoisPontos: return idx_ < nItems_;
        case No::Grupo: break;  // never a step
        }
        return true;
    }

    // A data item: appended straight to the record when the record is plain
    // ASCII and the field lands at its end and is itself ASCII (numbers
    // always are), otherwise built apart and written over the record.
    void dado(char letra, int w, int d, const Item& it) {
        std::string* fim = nullptr;
        if (letra != 'A') {
            fim = reg_.fim();
        } else if (auto t = std::get_if<std::string_view>(&it.value()); t != nullptr && isAscii(*t)) {
            if ((fim = reg_.fim()) != nullptr) {
                if (w < 0) fim->append(*t);
                else anexarAAscii(*fim, *t, w);
                reg_.anexado();
                return;
            }
        }
        if (fim != nullptr) {
            campoEm(*fim, letra, w, d, it, fmt_);
            reg_.anexado();
            return;
        }
        campo_.clear();
        campoEm(campo_, letra, w, d, it, fmt_);
        reg_.escrever(campo_);
    }

    std::string_view fmt_;
    const FormatoAnalisado* f_;
    const Item* items_;
    std::size_t nItems_;
    std::size_t idx_ = 0;
    std::string& saida_;
    Registro& reg_ = registroFormatado;
    std::string& campo_ = campoFormatado;
};

// The records of a format that never moves back (FormatoAnalisado::direto),
// appended straight to `saida` with a final '\n': no record is built apart
// and copied. What Registro keeps reduces here to the blanks that X and TR
// left owed before the next text (written only if a text follows, so a
// record never ends in them) and whether every character written so far in
// the record is one byte. That flag matters in one corner only, and Registro
// is followed there exactly: an empty text on a record that holds a
// character of several bytes leaves the owed blanks owed.
//
// The usual fields (I, F of a report value, A of an ASCII text, ASCII
// literals) are written by pointer into room made ahead in `saida`, so a
// row of a big table costs no call into std::string per field; any other
// field goes through the appending writers.
class EscritaDireta {
public:
    EscritaDireta(std::string_view fmt, const FormatoAnalisado& f, std::span<const Item> items, std::string& saida)
        : fmt_(fmt), f_(f), items_(items.data()), nItems_(items.size()), s_(saida) {
        p_ = fim_ = s_.data() + s_.size();
    }

    void executar() {
        comReversao(
            fmt_, idx_, nItems_, f_.reinicioPassos,
            [&](std::size_t inicio) {
                garantir(f_.largura + 1);
                return passosDoRegistro(f_.passos, inicio, [this](const Passo& p) { return passo(p); });
            },
            [&] { novoRegistro(); });
        garantir(1);
        *p_++ = '\n';
        s_.resize(static_cast<std::size_t>(p_ - s_.data()));
    }

private:
    // Room for n more bytes at p_ (the string grows ahead, its tail cut at the end).
    [[gnu::always_inline]] void garantir(std::size_t n) {
        if (static_cast<std::size_t>(fim_ - p_) >= n) return;
        crescer(n);
    }
    [[gnu::noinline]] void crescer(std::size_t n) {
        const std::size_t pos = static_cast<std::size_t>(p_ - s_.data());
        // A record sized ahead gets what it asks (every byte of room is
        // cleared first); fields of unknown width get some slack.
        s_.resize(pos + n + (f_.largura != 0 ? 0 : 256));
        p_ = s_.data() + pos;
        fim_ = s_.data() + s_.size();
    }

    void novoRegistro() {
        garantir(1);
        *p_++ = '\n';
        brancos_ = 0;
        ascii_ = true;
    }

    // A field of `len` bytes (plain ASCII) just written at p_ + brancos_:
    // taken into the record with the owed blanks before it.
    [[gnu::always_inline]] void tomar(std::size_t len) {
        if (len == 0 && !ascii_) return;  // nothing written, and the owed blanks stay owed
        if (brancos_ == 1) *p_ = ' ';  // the usual TR1 between columns
        else if (brancos_ != 0) std::memset(p_, ' ', brancos_);
        p_ += brancos_ + len;
        brancos_ = 0;
    }

    // Any other field: the owed blanks, then what escrever(out) appends to
    // the string itself (`ascii`: whether that is known to be plain ASCII;
    // otherwise it is looked at).
    template <class Escrever>
    void texto(bool ascii, Escrever&& escrever) {
        s_.resize(static_cast<std::size_t>(p_ - s_.data()));
        const std::size_t antes = s_.size();
        if (brancos_ != 0) s_.append(brancos_, ' ');
        const std::size_t inicio = s_.size();
        escrever(s_);
        if (s_.size() == inicio) {
            if (!ascii_) s_.resize(antes);  // nothing written, and the owed blanks stay owed
            else brancos_ = 0;
        } else {
            if (!ascii && ascii_) ascii_ = isAscii(std::string_view(s_).substr(inicio));
            brancos_ = 0;
        }
        p_ = fim_ = s_.data() + s_.size();
    }

    // An ASCII text whole (w < 0) or in w characters.
    [[gnu::always_inline]] void textoAscii(std::string_view t, int w) {
        const std::size_t len = w < 0 ? t.size() : static_cast<std::size_t>(w);
        garantir(brancos_ + len);
        char* d = p_ + brancos_;
        if (len > 64) {
            if (w < 0 || t.size() >= len) {
                std::memcpy(d, t.data(), len);
            } else {
                std::memset(d, ' ', len - t.size());
                std::memcpy(d + (len - t.size()), t.data(), t.size());
            }
        } else if (w < 0 || t.size() >= len) {
            copiarCurto(d, t.data(), len);
        } else {
            preencherCurto(d, ' ', len - t.size());
            copiarCurto(d + (len - t.size()), t.data(), t.size());
        }
        tomar(len);
    }

    void dado(const Passo& p, const Item& it) {
        const auto& v = it.value();
        switch (p.letra) {
        case 'I':
            if (auto n = std::get_if<long long>(&v)) {
                garantir(brancos_ + (p.w > 0 ? static_cast<std::size_t>(p.w) : 64));
                if (char* e = campoI(p_ + brancos_, *n, p.w, p.d)) return tomar(static_cast<std::size_t>(e - (p_ + brancos_)));
            }
            break;
        case 'F':
            if (auto r = std::get_if<double>(&v)) {
                garantir(brancos_ + (p.w > 0 ? static_cast<std::size_t>(p.w) : 64));
                if (!std::isfinite(*r)) {
                    if (p.w > 0) return tomar(static_cast<std::size_t>(campoNaoFinito(p_ + brancos_, *r, p.w) - (p_ + brancos_)));
                } else if (char* e = campoFEscalado(p_ + brancos_, *r, p.w, p.d < 0 ? 6 : p.d)) {
                    return tomar(static_cast<std::size_t>(e - (p_ + brancos_)));
                }
            }
            break;
        case 'A':
            // Only the bytes the field shows need be ASCII: the first w
            // characters of a text whose first w bytes are ASCII are those bytes.
            if (auto t = std::get_if<std::string_view>(&v);
                t != nullptr && isAscii(p.w < 0 ? *t : t->substr(0, static_cast<std::size_t>(p.w))))
                return textoAscii(*t, p.w);
            break;
        }
        texto(p.letra != 'A', [&](std::string& out) { campoEm(out, p.letra, p.w, p.d, it, fmt_); });
    }

    bool passo(const Passo& p) {
        brancos_ += static_cast<std::size_t>(p.antes);
        switch (p.tipo) {
        case No::Dado:
            for (int k = 0; k < p.n; ++k) {
                if (idx_ >= nItems_) return false;
                dado(p, items_[idx_++]);
            }
            return true;
        case No::Literal:
            if (p.ascii) textoAscii(*p.texto, -1);
            else texto(false, [&](std::string& out) { out.append(*p.texto); });
            return true;
        case No::X:
        case No::TR: brancos_ += static_cast<std::size_t>(p.n); return true;
        case No::Barra:
            for (int k = 0; k < p.n; ++k) novoRegistro();
            return true;
        case No::DoisPontos: return idx_ < nItems_;
        case No::T:
        case No::TL:
        case No::Grupo: break;  // never a step of such a format
        }
        return true;
    }

    std::string_view fmt_;
    const FormatoAnalisado& f_;
    const Item* items_;
    std::size_t nItems_;
    std::size_t idx_ = 0;
    std::string& s_;
    char* p_;                  // where the next byte goes; s_ holds room up to fim_
    char* fim_;
    std::size_t brancos_ = 0;  // blanks owed before the next text
    bool ascii_ = true;        // every character of the record so far is one byte
};

// write() with `f` the parsed `fmt`: straight into the unit's pending output
// when the format allows it and the unit is a file open for writing (a
// failed item leaves nothing of its records behind); otherwise built apart
// and handed to writeRecord, which also stops the run on a unit not open.
void escreverAnalisado(int unit, std::string_view fmt, const FormatoAnalisado& f, std::span<const Item> items) {
    std::string* pendente = f.direto ? pendingOutput(unit) : nullptr;
    if (pendente == nullptr) {
        saidaFormatada.clear();
        Executor(fmt, items, saidaFormatada, &f).executar();
        writeRecord(unit, saidaFormatada);
        return;
    }
    const std::size_t antes = pendente->size();
    try {
        EscritaDireta(fmt, f, items, *pendente).executar();
    } catch (...) {
        pendente->resize(antes);
        throw;
    }
    pendingWritten(unit);
}

}  // namespace

struct Formato::Analise {
    FormatoAnalisado f;
};

Formato::Formato(std::string_view fmt) : texto_(fmt) {
    auto a = std::make_shared<Analise>();
    a->f = Analisador(texto_).formato();
    planificar(a->f);
    analise_ = std::move(a);
}

std::string format(const Formato& fmt, std::span<const Item> items) {
    std::string s;
    Executor(fmt.texto_, items, s, &fmt.analise_->f).executar();
    return s;
}

std::string format(const Formato& fmt, std::initializer_list<Item> items) {
    return format(fmt, std::span<const Item>(items.begin(), items.size()));
}

void write(int unit, const Formato& fmt, std::span<const Item> items) {
    escreverAnalisado(unit, fmt.texto_, fmt.analise_->f, items);
}

void write(int unit, const Formato& fmt, std::initializer_list<Item> items) {
    write(unit, fmt, std::span<const Item>(items.begin(), items.size()));
}

bool lacksSignificantDigit(double value, int w, int d) {
    if (!std::isfinite(value)) return false;
    const std::string campo = edF(value, w, d);
    if (campo.find('*') != std::string::npos) return true;
    return value != 0.0 && campo.find_first_of("123456789") == std::string::npos;
}

void reset() {
    ultimoFormatoTexto = nullptr;
    ultimoFormato = nullptr;
    formatosAnalisados.clear();
    std::string().swap(saidaFormatada);
    std::string().swap(campoFormatado);
    registroFormatado = Registro();
}

std::string format(std::string_view fmt, std::span<const Item> items) {
    std::string s;
    Executor(fmt, items, s).executar();
    return s;
}

std::string format(std::string_view fmt, std::initializer_list<Item> items) {
    return format(fmt, std::span<const Item>(items.begin(), items.size()));
}

void write(int unit, std::string_view fmt, std::span<const Item> items) {
    escreverAnalisado(unit, fmt, analisado(fmt), items);
}

void write(int unit, std::string_view fmt, std::initializer_list<Item> items) {
    write(unit, fmt, std::span<const Item>(items.begin(), items.size()));
}

std::string formatList(std::initializer_list<Item> items) {
    // One leading blank; texts as they stand; integers in 12 columns; reals
    // with 17 significant digits (enough to read the value back).
    std::string s = " ";
    for (const Item& it : items) {
        const auto& v = it.value();
        if (auto t = std::get_if<std::string_view>(&v)) s += *t;
        else if (auto n = std::get_if<long long>(&v)) anexarI(s, *n, 12, -1);
        else {
            double x = std::get<double>(v);
            if (!std::isfinite(x)) naoFinito(s, x, 25);
            else {
                Conversao c;
                direita(s, c.geral(x, 17), 25);
            }
        }
    }
    return s;
}

void writeList(int unit, std::initializer_list<Item> items) { writeRecord(unit, formatList(items)); }

std::string formatInternal(int n, std::string_view fmt, std::initializer_list<Item> items) {
    std::string s = format(fmt, items);
    std::size_t nl = s.find('\n');
    if (nl != std::string::npos) s.resize(nl);
    return preencher(s, n);
}

}  // namespace rt

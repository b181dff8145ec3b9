#include "runtime/Codigo.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstdint>
#include <cstring>

namespace rt {
namespace {
// Length in bytes of the UTF-8 character that starts with byte c.
std::size_t charLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;  // a stray byte counts as one character
}
}  // namespace

int nCaracteres(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += charLen(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

std::size_t bytesDosPrimeiros(std::string_view s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) i += charLen(static_cast<unsigned char>(s[i]));
    return i > s.size() ? s.size() : i;
}

std::string primeirosCaracteres(std::string_view s, int n) { return std::string(s.substr(0, bytesDosPrimeiros(s, n))); }

std::string preencher(std::string_view s, int n) {
    std::string r = primeirosCaracteres(s, n);
    int faltam = n - nCaracteres(r);
    if (faltam > 0) r.append(static_cast<std::size_t>(faltam), ' ');
    return r;
}

Codigo codigo(std::string_view text) {
    // The usual code is short ASCII: one character per byte.
    if (text.size() <= static_cast<std::size_t>(CODIGOTAMANHO)) {
        bool ascii = true;
        for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            Codigo r(static_cast<std::size_t>(CODIGOTAMANHO), ' ');
            text.copy(r.data(), text.size());
            return r;
        }
    }
    return preencher(text, CODIGOTAMANHO);
}

Codigo codigoBranco() { return std::string(CODIGOTAMANHO, ' '); }

std::string_view semBrancosFinais(std::string_view s) {
    // Eight bytes a step from the end: a padded code is mostly blanks, and a
    // residual line trims several codes. The last byte that is not a blank
    // is the highest nonzero byte of the word less eight blanks.
    std::size_t e = s.size();
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t BRANCOS = 0x2020202020202020ull;
        auto ultimo = [](std::uint64_t x) { return static_cast<std::size_t>(63 - std::countl_zero(x)) / 8; };
        for (; e >= 8; e -= 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + e - 8, 8);
            if (const std::uint64_t x = w ^ BRANCOS; x != 0) return s.substr(0, e - 8 + ultimo(x) + 1);
        }
        if (e > 0 && s.size() >= 8) {  // the first e bytes, in the word of the first eight
            std::uint64_t w;
            std::memcpy(&w, s.data(), 8);
            const std::uint64_t x = (w ^ BRANCOS) & (~std::uint64_t{0} >> (64 - 8 * e));
            return s.substr(0, x == 0 ? 0 : ultimo(x) + 1);
        }
    }
    while (e > 0 && s[e - 1] == ' ') --e;
    return s.substr(0, e);
}

bool codigoZero(std::string_view code) { return semBrancosFinais(code) == "0"; }

namespace {
// The characters that print as nothing or as a blank, by class: the
// controls beyond ASCII (Cc), every space and separator but the ASCII blank
// (Zs, Zl, Zp), the format characters (Cf), and the rest of what Unicode
// says no text shows (its default-ignorable code points: the variation
// selectors, the fillers and the code points it keeps for more of them).
// Ranges of code points, in order, each with its class as the message
// names it.
constexpr const char* CONTROLE = "caractere de controle";
constexpr const char* ESPACO = "espaço diferente do espaço comum";
constexpr const char* FORMATACAO = "caractere de formatação";
constexpr const char* SELETOR = "seletor de variação";
constexpr const char* PREENCHIMENTO = "caractere de preenchimento";
constexpr const char* RESERVADO = "caractere reservado, que não se imprime";
struct Faixa {
    char32_t de, ate;
    const char* classe;
};
constexpr Faixa INVISIVEIS[] = {
    {0x0080, 0x009F, CONTROLE},       {0x00A0, 0x00A0, ESPACO},         {0x00AD, 0x00AD, FORMATACAO},
    {0x034F, 0x034F, PREENCHIMENTO},  {0x0600, 0x0605, FORMATACAO},     {0x061C, 0x061C, FORMATACAO},
    {0x06DD, 0x06DD, FORMATACAO},     {0x070F, 0x070F, FORMATACAO},     {0x0890, 0x0891, FORMATACAO},
    {0x08E2, 0x08E2, FORMATACAO},     {0x115F, 0x1160, PREENCHIMENTO},  {0x1680, 0x1680, ESPACO},
    {0x17B4, 0x17B5, PREENCHIMENTO},  {0x180B, 0x180D, SELETOR},        {0x180E, 0x180E, FORMATACAO},
    {0x180F, 0x180F, SELETOR},        {0x2000, 0x200A, ESPACO},         {0x200B, 0x200F, FORMATACAO},
    {0x2028, 0x2028, "separador de linha"}, {0x2029, 0x2029, "separador de parágrafo"},
    {0x202A, 0x202E, FORMATACAO},     {0x202F, 0x202F, ESPACO},         {0x205F, 0x205F, ESPACO},
    {0x2060, 0x2064, FORMATACAO},     {0x2065, 0x2065, RESERVADO},      {0x2066, 0x206F, FORMATACAO},
    {0x3000, 0x3000, ESPACO},         {0x3164, 0x3164, PREENCHIMENTO},  {0xFE00, 0xFE0F, SELETOR},
    {0xFEFF, 0xFEFF, FORMATACAO},     {0xFFA0, 0xFFA0, PREENCHIMENTO},  {0xFFF0, 0xFFF8, RESERVADO},
    {0xFFF9, 0xFFFB, FORMATACAO},     {0x110BD, 0x110BD, FORMATACAO},   {0x110CD, 0x110CD, FORMATACAO},
    {0x13430, 0x1343F, FORMATACAO},   {0x1BCA0, 0x1BCA3, FORMATACAO},   {0x1D173, 0x1D17A, FORMATACAO},
    {0xE0000, 0xE0000, RESERVADO},    {0xE0001, 0xE0001, FORMATACAO},   {0xE0002, 0xE001F, RESERVADO},
    {0xE0020, 0xE007F, FORMATACAO},   {0xE0080, 0xE00FF, RESERVADO},    {0xE0100, 0xE01EF, SELETOR},
    {0xE01F0, 0xE0FFF, RESERVADO},
};

// A character of a code that does not show: its length in bytes (0: the
// character shows), its code point (a byte that starts no UTF-8 character:
// the byte) and its class (nullptr: a control byte of ASCII, or a byte that
// is no UTF-8).
struct Invisivel {
    std::size_t bytes = 0;
    char32_t ponto = 0;
    const char* classe = nullptr;
};

// The character at texto[i], when it does not show. The tab is the
// readers' separator, so it reaches a code only between quotes: it shows.
Invisivel invisivelEm(std::string_view texto, std::size_t i) {
    const auto c = static_cast<unsigned char>(texto[i]);
    if (c < 0x80) return (c < 0x20 && c != '\t') || c == 0x7F ? Invisivel{1, c, nullptr} : Invisivel{};
    const std::size_t n = charLen(c);
    char32_t ponto = n == 2 ? c & 0x1Fu : n == 3 ? c & 0x0Fu : c & 0x07u;
    bool valido = n > 1 && i + n <= texto.size();
    for (std::size_t k = 1; valido && k < n; ++k) {
        const auto d = static_cast<unsigned char>(texto[i + k]);
        valido = (d & 0xC0) == 0x80;
        ponto = (ponto << 6) | (d & 0x3Fu);
    }
    if (!valido) return {1, c, nullptr};
    const Faixa* f = std::upper_bound(std::begin(INVISIVEIS), std::end(INVISIVEIS), ponto,
                                      [](char32_t p, const Faixa& x) { return p < x.de; });
    if (f == std::begin(INVISIVEIS) || ponto > (f - 1)->ate) return {};
    return {n, ponto, (f - 1)->classe};
}

std::string hexa(char32_t x, int digitos) {
    static const char h[] = "0123456789ABCDEF";
    std::string r(static_cast<std::size_t>(digitos), '0');
    for (int k = digitos - 1; k >= 0; --k, x >>= 4) r[static_cast<std::size_t>(k)] = h[x & 0xF];
    return r;
}
std::string pontoDeCodigo(char32_t p) { return "U+" + hexa(p, p > 0xFFFF ? 5 : 4); }
}  // namespace

std::string codigoControle(std::string_view texto, int campo) {
    // The usual code is printable ASCII: one look at each byte, nothing
    // built; a character beyond ASCII is looked up among the ranges.
    std::size_t i = 0;
    Invisivel primeiro;
    while (i < texto.size()) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if ((c >= 0x20 && c < 0x7F) || c == '\t') {
            ++i;
            continue;
        }
        primeiro = invisivelEm(texto, i);
        if (primeiro.bytes != 0) break;
        i += charLen(c);
    }
    if (i >= texto.size()) return {};
    // The first character that does not show, and the code with each such
    // character made visible: a control byte of ASCII in caret notation
    // ("F0^A2"), any other character by its code point ("F1<U+00A0>"), a
    // byte that is no UTF-8 by its value ("F1<0x81>").
    std::string qual;
    if (primeiro.classe == nullptr)
        qual = primeiro.ponto < 0x80 ? "o caractere de controle 0x" + hexa(primeiro.ponto, 2)
                                     : "o byte 0x" + hexa(primeiro.ponto, 2) + ", que não é de um caractere UTF-8";
    else if (primeiro.classe == CONTROLE)
        qual = "o caractere de controle " + pontoDeCodigo(primeiro.ponto);
    else
        qual = "o caractere invisível " + pontoDeCodigo(primeiro.ponto) + " (" + primeiro.classe + ")";
    std::string visivel(texto.substr(0, i));
    while (i < texto.size()) {
        const auto u = static_cast<unsigned char>(texto[i]);
        const Invisivel x = invisivelEm(texto, i);
        if (x.bytes == 0) {
            const std::size_t n = std::min(charLen(u), texto.size() - i);
            visivel += texto.substr(i, n);
            i += n;
        } else if (u < 0x80) {
            visivel += '^';
            visivel += static_cast<char>(u == 0x7F ? '?' : u + 0x40);
            ++i;
        } else {
            visivel += x.classe == nullptr ? "<0x" + hexa(x.ponto, 2) + ">" : "<" + pontoDeCodigo(x.ponto) + ">";
            i += x.bytes;
        }
    }
    return "o código do campo " + std::to_string(campo) + " (\"" + visivel + "\") tem " + qual +
           ", que não se vê no relatório; apague-o do arquivo";
}

}  // namespace rt

#include "runtime/Codigo.h"

#include <bit>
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

std::string codigoControle(std::string_view texto, int campo) {
    auto controle = [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; };
    std::size_t i = 0;
    while (i < texto.size() && !controle(static_cast<unsigned char>(texto[i]))) ++i;
    if (i == texto.size()) return {};
    const unsigned char primeiro = static_cast<unsigned char>(texto[i]);
    std::string visivel;
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (controle(u)) {
            visivel += '^';
            visivel += static_cast<char>(u == 0x7F ? '?' : u + 0x40);
        } else {
            visivel += c;
        }
    }
    static const char hexa[] = "0123456789ABCDEF";
    std::string byte = "0x";
    byte += hexa[primeiro >> 4];
    byte += hexa[primeiro & 0xF];
    return "o código do campo " + std::to_string(campo) + " (\"" + visivel + "\") tem o caractere de controle " + byte +
           ", que não se vê no relatório; apague-o do arquivo";
}

}  // namespace rt

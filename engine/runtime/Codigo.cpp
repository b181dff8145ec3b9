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

namespace {
// A character that takes no room or looks like a blank in a report, in its
// UTF-8 bytes: what a spreadsheet or a copy from a web page leaves in a cell.
struct Invisivel {
    std::string_view bytes;
    const char* ponto;  // "U+00A0"
    const char* nome;
};
constexpr Invisivel INVISIVEIS[] = {
    {"\xC2\xA0", "U+00A0", "espaço sem quebra"},
    {"\xE2\x80\x87", "U+2007", "espaço de algarismo"},
    {"\xE2\x80\x8B", "U+200B", "espaço de largura zero"},
    {"\xE2\x80\x8C", "U+200C", "não-junção de largura zero"},
    {"\xE2\x80\x8D", "U+200D", "junção de largura zero"},
    {"\xE2\x80\xAF", "U+202F", "espaço estreito sem quebra"},
    {"\xEF\xBB\xBF", "U+FEFF", "marca de ordem de bytes"},
};

const Invisivel* invisivelEm(std::string_view texto, std::size_t i) {
    if (static_cast<unsigned char>(texto[i]) < 0x80) return nullptr;
    for (const Invisivel& c : INVISIVEIS)
        if (texto.substr(i).starts_with(c.bytes)) return &c;
    return nullptr;
}

bool controle(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }
}  // namespace

std::string codigoControle(std::string_view texto, int campo) {
    // The usual code is printable ASCII, and an accented one holds no
    // character that does not show: one look at each byte, nothing built.
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (controle(c) || invisivelEm(texto, i) != nullptr) break;
        ++i;
    }
    if (i == texto.size()) return {};
    // The first character that does not show, and the code with each such
    // character made visible: a control byte in caret notation ("F0^A2"), an
    // invisible character by its code point ("F1<U+00A0>").
    std::string primeiro;
    if (const Invisivel* c = invisivelEm(texto, i)) {
        primeiro = std::string("o caractere invisível ") + c->ponto + " (" + c->nome + ")";
    } else {
        static const char hexa[] = "0123456789ABCDEF";
        const auto u = static_cast<unsigned char>(texto[i]);
        primeiro = std::string("o caractere de controle 0x") + hexa[u >> 4] + hexa[u & 0xF];
    }
    std::string visivel(texto.substr(0, i));
    while (i < texto.size()) {
        const auto u = static_cast<unsigned char>(texto[i]);
        if (controle(u)) {
            visivel += '^';
            visivel += static_cast<char>(u == 0x7F ? '?' : u + 0x40);
            ++i;
        } else if (const Invisivel* c = invisivelEm(texto, i)) {
            visivel += std::string("<") + c->ponto + ">";
            i += c->bytes.size();
        } else {
            visivel += texto[i];
            ++i;
        }
    }
    return "o código do campo " + std::to_string(campo) + " (\"" + visivel + "\") tem " + primeiro +
           ", que não se vê no relatório; apague-o do arquivo";
}

}  // namespace rt

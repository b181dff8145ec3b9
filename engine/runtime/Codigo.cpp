#include "runtime/Codigo.h"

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
    std::size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ') --e;
    return s.substr(0, e);
}

bool codigoZero(std::string_view code) { return semBrancosFinais(code) == "0"; }

}  // namespace rt

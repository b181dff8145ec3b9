#include "runtime/Leitura.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/Codigo.h"

namespace rt {
namespace {

std::string semBrancos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != ' ' && c != '\t') r.push_back(c);
    return r;
}

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

// The general road: the text rebuilt as [-]digits.digits[e[sign]digits] and
// handed to strtod (which also gives the overflow and underflow results).
double decimalMontado(std::string_view sinal, std::string_view inteiros, std::string_view fracao,
                      std::string_view expoente, int implicitos, bool ponto) {
    std::string i(inteiros), f(fracao);
    if (!ponto && implicitos > 0) {
        if (static_cast<int>(i.size()) < implicitos) i.insert(0, static_cast<std::size_t>(implicitos) - i.size(), '0');
        f = i.substr(i.size() - static_cast<std::size_t>(implicitos));
        i = i.substr(0, i.size() - static_cast<std::size_t>(implicitos));
    }
    std::string texto = std::string(sinal) + (i.empty() ? "0" : i) + "." + (f.empty() ? "0" : f);
    if (!expoente.empty()) texto += "e" + std::string(expoente);
    return std::strtod(texto.c_str(), nullptr);
}

// Reads [sign] digits [. digits] [exponent] where the exponent is E, D or Q
// (either case) with optional sign and digits, or a bare sign and digits.
// When the mantissa has no decimal point, its last `implicitos` digits are
// decimals. Returns nullopt for anything else.
std::optional<double> numeroDecimal(std::string_view s, int implicitos) {
    std::size_t i = 0, n = s.size();
    std::string_view sinal;
    if (i < n && (s[i] == '+' || s[i] == '-')) sinal = s[i++] == '-' ? "-" : "";
    const std::size_t inicioNumero = s.size() > 0 && s[0] == '+' ? 1 : 0;
    std::size_t ini = i;
    while (i < n && ehDigito(s[i])) ++i;
    const std::string_view inteiros = s.substr(ini, i - ini);
    std::string_view fracao;
    bool ponto = false;
    if (i < n && s[i] == '.') {
        ponto = true;
        ini = ++i;
        while (i < n && ehDigito(s[i])) ++i;
        fracao = s.substr(ini, i - ini);
    }
    if (inteiros.empty() && fracao.empty()) return std::nullopt;
    std::string_view expoente;
    bool letraE = true;  // no exponent, or one written with E: the syntax of from_chars
    if (i < n) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        if (c == 'E' || c == 'D' || c == 'Q') {
            letraE = c == 'E';
            ++i;
        } else if (s[i] != '+' && s[i] != '-') {
            return std::nullopt;
        } else {
            letraE = false;
        }
        ini = i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t digitos = i;
        while (i < n && ehDigito(s[i])) ++i;
        if (i == digitos) return std::nullopt;
        expoente = s.substr(ini, i - ini);
    }
    if (i != n) return std::nullopt;
    if (letraE && (ponto || implicitos <= 0)) {
        // Correctly rounded like strtod; out of range goes the general road.
        double v = 0;
        const auto r = std::from_chars(s.data() + inicioNumero, s.data() + n, v, std::chars_format::general);
        if (r.ec == std::errc() && r.ptr == s.data() + n) return v;
    }
    return decimalMontado(sinal, inteiros, fracao, expoente, implicitos, ponto);
}

}  // namespace

std::string fieldAt(std::string_view record, int col, int w) {
    // Skip col-1 characters, then take w characters, padding with blanks.
    std::string resto;
    {
        std::size_t i = 0;
        int k = 1;
        while (k < col && i < record.size()) {
            unsigned char c = static_cast<unsigned char>(record[i]);
            i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            ++k;
        }
        if (i < record.size()) resto = std::string(record.substr(i));
    }
    return preencher(resto, w);
}

std::optional<long long> readI(std::string_view field) {
    std::string s = semBrancos(field);
    if (s.empty()) return 0LL;
    return parseInteger(s);
}

std::optional<double> readF(std::string_view field, int d) {
    std::string s = semBrancos(field);
    if (s.empty()) return 0.0;
    return numeroDecimal(s, d);
}

bool splitList(std::string_view line, std::vector<ListValue>& values, std::string& error, std::size_t limit,
               bool* more) {
    // The values of the previous line are overwritten in place, so that their
    // texts keep their room from one record to the next.
    std::size_t m = 0;
    if (more != nullptr) *more = false;
    auto novo = [&]() -> ListValue& {
        if (m == values.size()) values.emplace_back();
        ListValue& v = values[m++];
        v.text.clear();
        v.quoted = v.empty = v.slash = false;
        return v;
    };
    auto fim = [&](bool ok) {
        values.resize(m);
        return ok;
    };
    // A further value where the record has all it needs: noted, not built.
    auto alemDoLimite = [&] {
        if (more != nullptr) *more = true;
        return fim(true);
    };
    std::size_t i = 0, n = line.size();
    auto branco = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n) {
        while (i < n && branco(line[i])) ++i;
        if (i >= n) break;
        char c = line[i];
        if (c == '/') {
            if (m < limit) novo().slash = true;
            return fim(true);
        }
        if (m >= limit) return alemDoLimite();
        if (c == ',') {  // nothing since the last separator: an empty value
            novo().empty = true;
            ++i;
            continue;
        }
        // One value: optional repeat r*, then quoted text or plain text.
        long long repeticao = 1;
        bool temRepeticao = false;
        {
            std::size_t j = i;
            while (j < n && ehDigito(line[j])) ++j;
            if (j > i && j < n && line[j] == '*') {
                long long r = std::atoll(std::string(line.substr(i, j - i)).c_str());
                if (r > 0 && r <= 1000000) {
                    repeticao = r;
                    temRepeticao = true;
                    i = j + 1;
                }
            }
        }
        const std::size_t primeiro = m;
        ListValue& v = novo();
        if (i < n && (line[i] == '\'' || line[i] == '"')) {
            char q = line[i++];
            bool fechado = false;
            while (i < n) {
                if (line[i] == q) {
                    if (i + 1 < n && line[i + 1] == q) {
                        v.text.push_back(q);
                        i += 2;
                        continue;
                    }
                    ++i;
                    fechado = true;
                    break;
                }
                v.text.push_back(line[i++]);
            }
            if (!fechado) {
                error = "texto entre aspas sem fecho";
                --m;  // the unterminated value is not a value
                return fim(false);
            }
            v.quoted = true;
        } else {
            const std::size_t ini = i;
            while (i < n && !branco(line[i]) && line[i] != ',' && line[i] != '/') ++i;
            v.text.assign(line.substr(ini, i - ini));
            if (temRepeticao && v.text.empty()) v.empty = true;  // r* : r empty values
        }
        // The copies of a repeat, as many as the record still takes.
        for (long long k = 1; k < repeticao; ++k) {
            if (m >= limit) return alemDoLimite();
            ListValue& copia = novo();
            copia = values[primeiro];
        }
        // The comma that follows a value (blanks around it or not) is its
        // separator; a further comma before the next value closes an empty one.
        while (i < n && branco(line[i])) ++i;
        if (i < n && line[i] == ',') ++i;
    }
    return fim(true);
}

std::optional<long long> parseInteger(std::string_view text) {
    std::size_t i = 0, n = text.size();
    if (n == 0) return std::nullopt;
    if (text[0] == '+' || text[0] == '-') ++i;
    if (i >= n) return std::nullopt;
    for (std::size_t k = i; k < n; ++k)
        if (!ehDigito(text[k])) return std::nullopt;
    // Sign and digits only: from_chars reads them as strtol would, and tells
    // a value beyond the range; it takes a minus sign but not a plus.
    long long v = 0;
    const char* inicio = text.data() + (text[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(inicio, text.data() + n, v, 10);
    if (r.ec != std::errc() || r.ptr != text.data() + n) return std::nullopt;
    return v;
}

std::optional<double> parseReal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view sem = text;
    bool neg = false;
    if (sem[0] == '+' || sem[0] == '-') {
        neg = sem[0] == '-';
        sem.remove_prefix(1);
    }
    auto igual = [&](std::string_view palavra) {  // either case
        if (sem.size() != palavra.size()) return false;
        for (std::size_t k = 0; k < sem.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(sem[k])) != palavra[k]) return false;
        return true;
    };
    if (!sem.empty() && !ehDigito(sem[0]) && sem[0] != '.') {
        if (igual("NAN")) return std::numeric_limits<double>::quiet_NaN();
        if (igual("INF") || igual("INFINITY"))
            return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // The usual value, [-]digits[.digits][e[sign]digits], read straight:
    // from_chars gives it correctly rounded, as numeroDecimal would through
    // the same call. Anything else, or a value out of range, goes there.
    const std::size_t primeiro = text[0] == '-' ? 1 : 0;
    if (primeiro < text.size() && (ehDigito(text[primeiro]) || text[primeiro] == '.')) {
        double v = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return v;
    }
    return numeroDecimal(text, 0);
}

}  // namespace rt

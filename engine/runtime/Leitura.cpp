#include "runtime/Leitura.h"

#include <cctype>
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

// strtod on a text already checked to be a plain decimal number.
double paraDouble(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Reads [sign] digits [. digits] [exponent] where the exponent is E, D or Q
// (either case) with optional sign and digits, or a bare sign and digits.
// When the mantissa has no decimal point, its last `implicitos` digits are
// decimals. Returns nullopt for anything else.
std::optional<double> numeroDecimal(const std::string& s, int implicitos) {
    std::size_t i = 0, n = s.size();
    std::string sinal;
    if (i < n && (s[i] == '+' || s[i] == '-')) sinal = s[i++] == '-' ? "-" : "";
    std::string inteiros, fracao;
    bool ponto = false;
    while (i < n && ehDigito(s[i])) inteiros.push_back(s[i++]);
    if (i < n && s[i] == '.') {
        ponto = true;
        ++i;
        while (i < n && ehDigito(s[i])) fracao.push_back(s[i++]);
    }
    if (inteiros.empty() && fracao.empty()) return std::nullopt;
    std::string expoente;
    if (i < n) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        if (c == 'E' || c == 'D' || c == 'Q') ++i;
        else if (s[i] != '+' && s[i] != '-') return std::nullopt;
        std::string e;
        if (i < n && (s[i] == '+' || s[i] == '-')) e.push_back(s[i++]);
        std::size_t ini = i;
        while (i < n && ehDigito(s[i])) e.push_back(s[i++]);
        if (i == ini) return std::nullopt;
        expoente = "e" + e;
    }
    if (i != n) return std::nullopt;
    if (!ponto && implicitos > 0) {
        if (static_cast<int>(inteiros.size()) < implicitos)
            inteiros.insert(0, static_cast<std::size_t>(implicitos) - inteiros.size(), '0');
        fracao = inteiros.substr(inteiros.size() - static_cast<std::size_t>(implicitos));
        inteiros = inteiros.substr(0, inteiros.size() - static_cast<std::size_t>(implicitos));
    }
    std::string texto = sinal + (inteiros.empty() ? "0" : inteiros) + "." + (fracao.empty() ? "0" : fracao) + expoente;
    return paraDouble(texto);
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

bool splitList(std::string_view line, std::vector<ListValue>& values, std::string& error) {
    values.clear();
    std::size_t i = 0, n = line.size();
    auto branco = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n) {
        while (i < n && branco(line[i])) ++i;
        if (i >= n) break;
        char c = line[i];
        if (c == ',') {  // nothing since the last separator: an empty value
            ListValue v;
            v.empty = true;
            values.push_back(v);
            ++i;
            continue;
        }
        if (c == '/') {
            ListValue v;
            v.slash = true;
            values.push_back(v);
            return true;
        }
        // One value: optional repeat r*, then quoted text or plain text.
        int repeticao = 1;
        bool temRepeticao = false;
        {
            std::size_t j = i;
            while (j < n && ehDigito(line[j])) ++j;
            if (j > i && j < n && line[j] == '*') {
                long long r = std::atoll(std::string(line.substr(i, j - i)).c_str());
                if (r > 0 && r <= 1000000) {
                    repeticao = static_cast<int>(r);
                    temRepeticao = true;
                    i = j + 1;
                }
            }
        }
        ListValue v;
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
                return false;
            }
            v.quoted = true;
        } else {
            while (i < n && !branco(line[i]) && line[i] != ',' && line[i] != '/') v.text.push_back(line[i++]);
            if (temRepeticao && v.text.empty()) v.empty = true;  // r* : r empty values
        }
        for (int k = 0; k < repeticao; ++k) values.push_back(v);
        // The comma that follows a value (blanks around it or not) is its
        // separator; a further comma before the next value closes an empty one.
        while (i < n && branco(line[i])) ++i;
        if (i < n && line[i] == ',') ++i;
    }
    return true;
}

std::optional<long long> parseInteger(std::string_view text) {
    std::size_t i = 0, n = text.size();
    if (n == 0) return std::nullopt;
    if (text[0] == '+' || text[0] == '-') ++i;
    if (i >= n) return std::nullopt;
    for (std::size_t k = i; k < n; ++k)
        if (!ehDigito(text[k])) return std::nullopt;
    errno = 0;
    long long v = std::strtoll(std::string(text).c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return v;
}

std::optional<double> parseReal(std::string_view text) {
    std::string s(text);
    if (s.empty()) return std::nullopt;
    std::string sem = s;
    bool neg = false;
    if (sem[0] == '+' || sem[0] == '-') {
        neg = sem[0] == '-';
        sem = sem.substr(1);
    }
    std::string up;
    for (char c : sem) up.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (up == "NAN") return std::numeric_limits<double>::quiet_NaN();
    if (up == "INF" || up == "INFINITY") return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return numeroDecimal(s, 0);
}

}  // namespace rt

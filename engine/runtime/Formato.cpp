#include "runtime/Formato.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "runtime/Codigo.h"
#include "runtime/Unidades.h"

namespace rt {
namespace {

// The one place where a field that does not fit becomes asterisks.
std::string asteriscos(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

// Right-justifies `s` in w characters; asterisks when it is longer.
std::string direita(const std::string& s, int w) {
    int n = nCaracteres(s);
    if (n > w) return asteriscos(w);
    return std::string(static_cast<std::size_t>(w - n), ' ') + s;
}

// NaN, Infinity, -Infinity right-justified; Inf / -Inf when the long form
// does not fit; asterisks when even that does not fit.
std::string naoFinito(double v, int w) {
    if (std::isnan(v)) return direita("NaN", w);
    const bool neg = v < 0;
    std::string longa = neg ? "-Infinity" : "Infinity";
    std::string curta = neg ? "-Inf" : "Inf";
    if (w == 0) return longa;
    if (static_cast<int>(longa.size()) <= w) return direita(longa, w);
    return direita(curta, w);
}

std::string printfDouble(const char* fmt, int prec, double v) {
    int n = std::snprintf(nullptr, 0, fmt, prec, v);
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), fmt, prec, v);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

bool soZeros(const std::string& s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

}  // namespace

std::string edI(long long value, int w, int m) {
    unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = (m == 0 && value == 0) ? std::string() : std::to_string(mag);
    if (m > 0 && static_cast<int>(digits.size()) < m) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    if (value < 0) digits.insert(0, "-");
    if (w == 0) return digits;
    return direita(digits, w);
}

std::string edF(double value, int w, int d) {
    if (!std::isfinite(value)) return naoFinito(value, w);
    // printf rounds the binary value correctly (ties to even); '#' keeps the
    // decimal point when d is 0, as "3." is written.
    std::string s = printfDouble("%#.*f", d, std::fabs(value));
    const bool neg = std::signbit(value) && !soZeros(s);  // no "-0.00"
    std::string full = (neg ? "-" : "") + s;
    if (w == 0) return full;
    if (static_cast<int>(full.size()) <= w) return direita(full, w);
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') {  // drop the optional leading zero
        std::string curta = (neg ? "-" : "") + s.substr(1);
        if (static_cast<int>(curta.size()) <= w) return direita(curta, w);
    }
    return asteriscos(w);
}

std::string edE(double value, int w, int d) {
    if (!std::isfinite(value)) return naoFinito(value, w);
    if (d < 1) return asteriscos(w);
    std::string digits;
    int expoente = 0;
    if (value == 0.0) {
        digits.assign(static_cast<std::size_t>(d), '0');
    } else {
        // d significant digits, correctly rounded: "D.DDDe+XX" -> 0.DDDD x 10^(XX+1)
        std::string s = printfDouble("%.*e", d - 1, std::fabs(value));
        std::size_t e = s.find('e');
        for (std::size_t i = 0; i < e; ++i)
            if (s[i] != '.') digits.push_back(s[i]);
        expoente = std::stoi(s.substr(e + 1)) + 1;
    }
    const int absExp = expoente < 0 ? -expoente : expoente;
    std::string exp;
    const char sinal = expoente < 0 ? '-' : '+';
    if (absExp <= 99) exp = std::string("E") + sinal + edI(absExp, 2, 2);
    else if (absExp <= 999) exp = std::string(1, sinal) + edI(absExp, 3, 3);  // the E gives way to the third digit
    else return asteriscos(w);
    const bool neg = std::signbit(value) && !soZeros(digits);
    std::string corpo = "." + digits + exp;
    std::string full = (neg ? "-0" : "0") + corpo;
    if (w == 0) return full;
    if (static_cast<int>(full.size()) <= w) return direita(full, w);
    std::string curta = (neg ? "-" : "") + corpo;
    if (static_cast<int>(curta.size()) <= w) return direita(curta, w);
    return asteriscos(w);
}

std::string edA(std::string_view text) { return std::string(text); }

std::string edA(std::string_view text, int w) {
    int n = nCaracteres(text);
    if (n >= w) return primeirosCaracteres(text, w);
    return std::string(static_cast<std::size_t>(w - n), ' ') + std::string(text);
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

class Analisador {
public:
    explicit Analisador(std::string_view f) : f_(f) {}

    std::vector<No> formato() {
        espacos();
        if (p_ >= f_.size() || f_[p_] != '(') erro("o formato deve começar por '('");
        ++p_;
        auto lista = listaAte(')');
        return lista;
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

// One output record under construction: a row of characters with a position.
class Registro {
public:
    void escrever(const std::string& texto) {
        std::size_t i = 0;
        while (i < texto.size()) {
            std::size_t len = 1;
            unsigned char c = static_cast<unsigned char>(texto[i]);
            if (c >= 0xF0) len = 4;
            else if (c >= 0xE0) len = 3;
            else if (c >= 0xC0) len = 2;
            std::string ch = texto.substr(i, len);
            i += len;
            if (pos_ < celulas_.size()) celulas_[pos_] = ch;
            else {
                while (celulas_.size() < pos_) celulas_.push_back(" ");
                celulas_.push_back(ch);
            }
            ++pos_;
        }
    }
    void mover(long delta) {
        long p = static_cast<long>(pos_) + delta;
        pos_ = static_cast<std::size_t>(p < 0 ? 0 : p);
    }
    void coluna(int c) { pos_ = static_cast<std::size_t>(c > 1 ? c - 1 : 0); }
    std::string texto() const {
        std::string s;
        for (auto& c : celulas_) s += c;
        return s;
    }
    void limpar() {
        celulas_.clear();
        pos_ = 0;
    }

private:
    std::vector<std::string> celulas_;
    std::size_t pos_ = 0;
};

class Executor {
public:
    Executor(std::string_view fmt, std::initializer_list<Item> items) : fmt_(fmt), items_(items.begin(), items.end()) {}

    std::string executar() {
        Analisador a(fmt_);
        std::vector<No> lista = a.formato();
        // Reversion restarts at the last top-level group (with its repeat
        // count), or at the start of the format when it has none.
        std::size_t reinicio = 0;
        for (std::size_t i = 0; i < lista.size(); ++i)
            if (lista[i].tipo == No::Grupo) reinicio = i;
        std::size_t inicio = 0;
        for (;;) {
            std::size_t antes = idx_;
            bool terminou = !lista_(lista, inicio);
            if (terminou || idx_ >= items_.size()) break;
            if (idx_ == antes) throw std::logic_error("formato sem descritor de dados para os itens: " + std::string(fmt_));
            novoRegistro();
            inicio = reinicio;
        }
        registros_.push_back(reg_.texto());
        std::string s;
        for (std::size_t i = 0; i < registros_.size(); ++i) {
            if (i) s += '\n';
            s += registros_[i];
        }
        return s;
    }

private:
    void novoRegistro() {
        registros_.push_back(reg_.texto());
        reg_.limpar();
    }

    // Returns false when the format ends for want of items.
    bool lista_(const std::vector<No>& lista, std::size_t inicio = 0) {
        for (std::size_t i = inicio; i < lista.size(); ++i)
            if (!no_(lista[i])) return false;
        return true;
    }

    bool no_(const No& no) {
        switch (no.tipo) {
        case No::Grupo:
            for (int k = 0; k < no.n; ++k)
                if (!lista_(no.filhos)) return false;
            return true;
        case No::Literal: reg_.escrever(no.texto); return true;
        case No::X:
        case No::TR: reg_.mover(no.n); return true;
        case No::TL: reg_.mover(-static_cast<long>(no.n)); return true;
        case No::T: reg_.coluna(no.n); return true;
        case No::Barra:
            for (int k = 0; k < no.n; ++k) novoRegistro();
            return true;
        case No::DoisPontos: return idx_ < items_.size();
        case No::Dado:
            for (int k = 0; k < no.n; ++k) {
                if (idx_ >= items_.size()) return false;
                reg_.escrever(campo(no, items_[idx_++]));
            }
            return true;
        }
        return true;
    }

    std::string campo(const No& no, const Item& it) {
        const auto& v = it.value();
        switch (no.letra) {
        case 'A':
            if (auto s = std::get_if<std::string_view>(&v)) return no.w < 0 ? edA(*s) : edA(*s, no.w);
            throw std::logic_error("descritor A com um número no formato " + std::string(fmt_));
        case 'I':
            if (auto n = std::get_if<long long>(&v)) return edI(*n, no.w, no.d);
            throw std::logic_error("descritor I sem um inteiro no formato " + std::string(fmt_));
        case 'F':
        case 'E': {
            double x;
            if (auto r = std::get_if<double>(&v)) x = *r;
            else if (auto n = std::get_if<long long>(&v)) x = static_cast<double>(*n);
            else throw std::logic_error("descritor F/E com um texto no formato " + std::string(fmt_));
            return no.letra == 'F' ? edF(x, no.w, no.d) : edE(x, no.w, no.d);
        }
        }
        return {};
    }

    std::string_view fmt_;
    std::vector<Item> items_;
    std::size_t idx_ = 0;
    Registro reg_;
    std::vector<std::string> registros_;
};

}  // namespace

std::string format(std::string_view fmt, std::initializer_list<Item> items) { return Executor(fmt, items).executar(); }

void write(int unit, std::string_view fmt, std::initializer_list<Item> items) { writeRecord(unit, format(fmt, items)); }

std::string formatList(std::initializer_list<Item> items) {
    // One leading blank; texts as they stand; integers in 12 columns; reals
    // with 17 significant digits (enough to read the value back).
    std::string s = " ";
    for (const Item& it : items) {
        const auto& v = it.value();
        if (auto t = std::get_if<std::string_view>(&v)) s += *t;
        else if (auto n = std::get_if<long long>(&v)) s += edI(*n, 12);
        else {
            double x = std::get<double>(v);
            if (!std::isfinite(x)) s += naoFinito(x, 25);
            else s += direita(printfDouble("%.*G", 17, x), 25);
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

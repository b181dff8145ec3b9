#pragma once
// Fixtures of the report tests of the clone, family and population models
// (clones within families, families within populations, populations beside
// their parents, genotypes of several populations):
//   Niveis / instalar  a trial as the reader leaves it, set directly: the
//                      family-column levels with A, the factor-4 levels with
//                      their family and Q, the blocks with B, each family's
//                      population (FAMILIAFATOR4), and the record arrays with
//                      room for the tables above the records;
//   linhaValor, linhaRazao, linhasSecao1
//                      section-1 lines worked by hand, laid out by printf.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dados/Fatores4.h"
#include "test_relatorio_apoio.h"

namespace populacoesApoio {

struct Nivel4 {
    std::string codigo;
    int familia;  // index of its family-column level, 0: none
    double q;     // Q
};
struct Niveis {
    std::vector<std::pair<std::string, double>> familias;  // code and A
    std::vector<Nivel4> fatores4;
    std::vector<std::pair<std::string, double>> blocos = {{"B1", 0.0}};  // code and B
    std::vector<int> populacao;  // FAMILIAFATOR4 of each family (none given: 0)
    int registros = 20;          // records, all of family 1 and block 1
    int folga = -1;              // record slots beyond records + families; -1: room for every table
};

// Installs the levels: counts, codes, links and effects. The record arrays
// hold `registros` records and the slots above them.
inline void instalar(const Niveis& n) {
    const int F = static_cast<int>(n.familias.size()), K = static_cast<int>(n.fatores4.size());
    apoio::Ensaio e;
    for (const auto& [c, a] : n.familias) e.familias.push_back(c);
    for (const auto& [c, b] : n.blocos) e.blocos.push_back(c);
    e.parcelas = 1;
    for (int i = 0; i < n.registros; ++i) e.registros.push_back({F > 0 ? 1 : 0, 1, 1, 1, 10.0});
    apoio::instalar(e, n.folga >= 0 ? n.folga : K + 1);
    const int M = static_cast<int>(INDIVIDUOS::INDIVIDUOVALOR.size());
    for (int f = 1; f <= F; ++f) DADOS::A(f) = n.familias[static_cast<std::size_t>(f - 1)].second;
    for (int b = 1; b <= static_cast<int>(n.blocos.size()); ++b)
        DADOS::B(b) = n.blocos[static_cast<std::size_t>(b - 1)].second;
    FAMILIAS::FAMILIAFATOR4.allocate(std::max(F, 1), 0);
    for (std::size_t f = 0; f < n.populacao.size(); ++f) FAMILIAS::FAMILIAFATOR4(static_cast<int>(f) + 1) = n.populacao[f];
    CONSTANTES::NFATOR4 = K;
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    FATORES4::FATOR4CODIGO.allocate(std::max(K, 1), rt::codigoBranco());
    FATORES4::FATOR4FAMILIA.allocate(std::max(K, 1), 0);
    DADOS::Q.allocate(std::max(K, 1), 0.0);
    for (int k = 1; k <= K; ++k) {
        const Nivel4& v = n.fatores4[static_cast<std::size_t>(k - 1)];
        FATORES4::FATOR4CODIGO(k) = rt::codigo(v.codigo);
        FATORES4::FATOR4FAMILIA(k) = v.familia;
        DADOS::Q(k) = v.q;
    }
}

// A value line: the label whole, then the value in F15.6.
inline std::string linhaValor(const std::string& rotulo, double v) { return rotulo + apoio::campoF(v, 15, 6); }
// A ratio line: the label, the value in F15.6, " +- " and the error in F7.4.
inline std::string linhaRazao(const std::string& rotulo, double v, double erro) {
    return linhaValor(rotulo, v) + " +- " + apoio::campoF(erro, 7, 4);
}
// A line whose value is not a finite number: the label and the value's
// spelling right-justified in the 15 columns.
inline std::string linhaTexto(const std::string& rotulo, const std::string& valor) {
    return rotulo + std::string(15 - valor.size(), ' ') + valor;
}

// Section 1 as it opens a report: two empty lines, the heading, one empty
// line, then the lines given.
inline std::vector<std::string> linhasSecao1(const std::vector<std::string>& linhas) {
    std::vector<std::string> r = {"", "", apoio::TITULO1, ""};
    r.insert(r.end(), linhas.begin(), linhas.end());
    return r;
}

// The first lines of a report, as many as `esperado` holds.
inline std::vector<std::string> inicio(const std::vector<std::string>& linhas, std::size_t n) {
    return std::vector<std::string>(linhas.begin(), linhas.begin() + static_cast<long>(std::min(n, linhas.size())));
}

}  // namespace populacoesApoio

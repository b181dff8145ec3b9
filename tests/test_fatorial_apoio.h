#pragma once
// Fixtures of the factorial report tests (males crossed with females, the
// crosses' specific effects, and the F2 or fourth entity of some models):
//   instalar          a factorial as the reader leaves it, set directly, with
//                     the effects A, C, Q and P the test gives;
//   linhasSecao1,     section 1 worked by hand as the exact lines expected
//   linhaValor        (label, then the value in F15.6, printf-formatted);
//   rodar             the engine on a trial of tests/data/fatorial/ in a
//                     scratch folder, REML by default, a tight tolerance;
//   secao1, conferirSecao1, conferirNiveis, efeitos
//                     a report's section 1 and ranked tables read back and
//                     checked against values from elsewhere (lme4).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Parcelas.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace fatorialApoio {

namespace fs = std::filesystem;

// ---- a factorial set directly ------------------------------------------------------

struct Cruzamento {
    std::string codigo;
    int macho, femea, f2;  // FAMILIA, PARCELA and factor-5 indices (0: none)
    double q;              // Q
};
struct Fatorial {
    std::vector<std::pair<std::string, double>> machos, femeas, f2;  // code and effect (A, C, P)
    std::vector<Cruzamento> cruzamentos;
    int registros = 20;  // records (all of male 1), whose slots the tables leave alone
    int folga = -1;      // capacity beyond records + males; -1: every table's slots
};

// Installs the factorial: the counts, the tables and the effects; the record
// arrays hold `registros` records and, above them, room for the tables.
inline void instalar(const Fatorial& f) {
    const int nm = static_cast<int>(f.machos.size()), nf = static_cast<int>(f.femeas.size());
    const int nc = static_cast<int>(f.cruzamentos.size()), n5 = static_cast<int>(f.f2.size());
    apoio::Ensaio e;
    for (const auto& [c, a] : f.machos) e.familias.push_back(c);
    e.blocos = {"B1"};
    e.parcelas = nf;
    for (int i = 0; i < f.registros; ++i) e.registros.push_back({nm > 0 ? 1 : 0, 1, nf > 0 ? 1 : 0, 1, 10.0});
    apoio::instalar(e, f.folga >= 0 ? f.folga : nf + nc + n5 + 1);
    const int M = static_cast<int>(INDIVIDUOS::INDIVIDUOVALOR.size());
    for (int m = 1; m <= nm; ++m) DADOS::A(m) = f.machos[static_cast<std::size_t>(m - 1)].second;
    PARCELAS::PARCELACODIGO.allocate(std::max(nf, 1), rt::codigoBranco());
    DADOS::C.allocate(std::max(nf, 1), 0.0);
    for (int p = 1; p <= nf; ++p) {
        PARCELAS::PARCELACODIGO(p) = rt::codigo(f.femeas[static_cast<std::size_t>(p - 1)].first);
        DADOS::C(p) = f.femeas[static_cast<std::size_t>(p - 1)].second;
    }
    CONSTANTES::NFATOR4 = nc;
    CONSTANTES::NFATOR5 = n5;
    INDIVIDUOS::INDIVIDUOFATOR4.allocate(M, 0);
    INDIVIDUOS::INDIVIDUOFATOR5.allocate(M, 0);
    FATORES4::FATOR4CODIGO.allocate(std::max(nc, 1), rt::codigoBranco());
    FATORES4::FATOR4FAMILIA.allocate(std::max(nc, 1), 0);
    FATORES4::FATOR4PARCELA.allocate(std::max(nc, 1), 0);
    FATORES4::FATOR4FATOR5.allocate(std::max(nc, 1), 0);
    DADOS::Q.allocate(std::max(nc, 1), 0.0);
    for (int k = 1; k <= nc; ++k) {
        const Cruzamento& c = f.cruzamentos[static_cast<std::size_t>(k - 1)];
        FATORES4::FATOR4CODIGO(k) = rt::codigo(c.codigo);
        FATORES4::FATOR4FAMILIA(k) = c.macho;
        FATORES4::FATOR4PARCELA(k) = c.femea;
        FATORES4::FATOR4FATOR5(k) = c.f2;
        DADOS::Q(k) = c.q;
    }
    FATORES5::FATOR5CODIGO.allocate(std::max(n5, 1), rt::codigoBranco());
    DADOS::P.allocate(std::max(n5, 1), 0.0);
    for (int j = 1; j <= n5; ++j) {
        FATORES5::FATOR5CODIGO(j) = rt::codigo(f.f2[static_cast<std::size_t>(j - 1)].first);
        DADOS::P(j) = f.f2[static_cast<std::size_t>(j - 1)].second;
    }
}

// ---- expected lines, formatted independently ---------------------------------------

// A value line: the label whole, then the value in F15.6.
inline std::string linhaValor(const std::string& rotulo, double v) { return rotulo + apoio::campoF(v, 15, 6); }

// Section 1 as it opens a report: two empty lines, the heading, one empty
// line, then the lines given.
inline std::vector<std::string> linhasSecao1(const std::vector<std::string>& linhas) {
    std::vector<std::string> r = {"", "", apoio::TITULO1, ""};
    r.insert(r.end(), linhas.begin(), linhas.end());
    return r;
}

// The rows of a ranked table worked by hand: code, value, and the running
// mean; `comMedia` adds u + g and Nova Média (the general mean `m`).
struct Linha {
    std::string codigo;
    double valor, ganho;
};
inline std::vector<std::string> tabela(const std::string& titulo, const std::string& esquerdo,
                                       const std::string& direito, const std::vector<Linha>& linhas, double m,
                                       bool comMedia) {
    std::vector<std::string> r = {"", "", "", titulo, "", "", esquerdo + direito};
    int n = 0;
    for (const Linha& l : linhas) {
        std::vector<std::string> c = {apoio::campoI(++n, 7), apoio::campoA7(l.codigo), apoio::campoF(l.valor, 10, 4)};
        if (comMedia) c.push_back(apoio::campoF(l.valor + m, 10, 4));
        c.push_back(apoio::campoF(l.ganho, 10, 4));
        if (comMedia) c.push_back(apoio::campoF(l.ganho + m, 10, 4));
        r.push_back(apoio::juntar(c));
    }
    return r;
}

// ---- the engine on a trial -----------------------------------------------------------

inline fs::path fixture(const std::string& nome) {
    return fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "fatorial" / nome;
}

// Runs model `modelo` on the trial file `trial` copied into `pasta`: REML
// (or `metodo`), proportions 0.3, 0.1, 0.1, 0.1, 0.1 to start from, a tight
// tolerance, records changed by `registros`; returns the run (status and
// streams).
inline apoio::Execucao rodar(const apoio::PastaTemporaria& pasta, const std::string& modelo, const std::string& trial,
                             char metodo = 'R', const std::vector<std::pair<int, std::string>>& registros = {}) {
    if (!fs::exists(pasta / trial)) fs::copy_file(fixture(trial), pasta / trial);
    runcontrol::ArquivoParametros par;
    par[1] = trial;
    par[2] = modelo;
    par[4] = std::string(1, metodo);
    par[5] = "  1";
    par[7] = "0.3";
    par[8] = "0.1";
    par[9] = "0.1";
    par[10] = "0.1";
    par[12] = "0.1";
    par[16] = "P  1.00E-0011";
    par[17] = "10";
    for (const auto& [r, v] : registros) par[r] = v;
    par.gravar(pasta / "Tavoram.dad");
    return apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
}

inline double media(const std::map<std::string, double>& m) {
    double s = 0;
    for (const auto& [k, v] : m) s += v;
    return s / static_cast<double>(m.size());
}

// The section-1 lines between its heading and the empty line after them:
// label (up to its "= ") and value.
inline std::vector<std::pair<std::string, double>> secao1(const std::vector<std::string>& linhas) {
    std::vector<std::pair<std::string, double>> r;
    const int i = apoio::acharLinha(linhas, apoio::TITULO1);
    if (i < 0) return r;
    for (int k = i + 2; k < static_cast<int>(linhas.size()) && !linhas[static_cast<std::size_t>(k)].empty(); ++k) {
        const std::string& l = linhas[static_cast<std::size_t>(k)];
        const std::size_t fim = l.find("= ") + 2;
        r.emplace_back(l.substr(0, fim), std::stod(l.substr(fim, 15)));
    }
    return r;
}

// Section 1 read back against the labels and values expected, each value
// within `tol` times its size (at least 1).
inline void conferirSecao1(const std::vector<std::string>& linhas,
                           const std::vector<std::pair<std::string, double>>& esperado, double tol = 5e-5) {
    const auto s = secao1(linhas);
    ASSERT_EQ(s.size(), esperado.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        EXPECT_EQ(s[k].first, esperado[k].first);
        EXPECT_NEAR(s[k].second, esperado[k].second, tol * std::max(1.0, std::fabs(esperado[k].second)))
            << esperado[k].first;
    }
}

// A table of levels ranked by their values (from elsewhere): Ordem, code,
// g, u + g, Ganho and Nova Média, or (`comMedia` false) the value and its
// running mean.
inline void conferirNiveis(const std::vector<std::string>& linhas, const std::string& titulo,
                           const std::map<std::string, double>& valores, double m, bool comMedia = true,
                           double tol = 2e-4) {
    SCOPED_TRACE(titulo);
    std::vector<std::pair<std::string, double>> ordem(valores.begin(), valores.end());
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const auto t = apoio::linhasDaTabela(linhas, titulo);
    ASSERT_EQ(t.size(), ordem.size());
    double soma = 0;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const auto c = apoio::campos(t[r]);
        soma += ordem[r].second;
        const double ganho = soma / static_cast<double>(r + 1);
        EXPECT_EQ(c[0], std::to_string(r + 1));
        EXPECT_EQ(c[1], ordem[r].first.substr(0, 7));
        EXPECT_NEAR(std::stod(c[2]), ordem[r].second, tol);
        if (comMedia) {
            ASSERT_EQ(c.size(), 6u) << t[r];
            EXPECT_NEAR(std::stod(c[3]), m + ordem[r].second, tol);
            EXPECT_NEAR(std::stod(c[4]), ganho, tol);
            EXPECT_NEAR(std::stod(c[5]), m + ganho, tol);
        } else {
            ASSERT_EQ(c.size(), 4u) << t[r];
            EXPECT_NEAR(std::stod(c[3]), ganho, tol);
        }
    }
}

// The values of a ranked table as printed, by code: the third field (g, or Vgc).
inline std::map<std::string, double> valoresDaTabela(const std::vector<std::string>& linhas, const std::string& titulo,
                                                     int coluna = 2) {
    std::map<std::string, double> r;
    for (const auto& l : apoio::linhasDaTabela(linhas, titulo)) {
        const auto c = apoio::campos(l);
        r[c[1]] = std::stod(c[static_cast<std::size_t>(coluna)]);
    }
    return r;
}

// The effects of an effect file (.Efe), per group in the file's order, by code.
inline std::vector<std::map<std::string, double>> efeitos(const fs::path& p) {
    std::vector<std::map<std::string, double>> g;
    for (const auto& l : apoio::linhasDoArquivo(p)) {
        if (l.rfind("Efeito ", 0) == 0) {
            g.emplace_back();
        } else if (!g.empty() && l.size() > 16 && l != "Codigo      Efeito") {
            g.back()[apoio::campos(l.substr(0, 15))[0]] = std::stod(l.substr(16));
        }
    }
    return g;
}

}  // namespace fatorialApoio

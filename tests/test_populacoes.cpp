// Populations beside their parents (F2 model 187, F1 model 191) and
// genotypes of several populations with repeated measures (193), with the
// run-wide results set directly: section 1 from components worked by hand
// (labels of 15, 16 and 18 characters where the models have them, a fixation
// index above 1, a negative dominance variance), the given proportions, the
// block table and the rankings without gain worked by hand, a parents'
// component of 0, the capacity stop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/Solucao187.h"
#include "models/Solucao191.h"
#include "models/Solucao193.h"
#include "test_populacoes_apoio.h"

namespace {

using populacoesApoio::linhaRazao;
using populacoesApoio::linhaTexto;
using populacoesApoio::linhaValor;

class Populacoes : public apoio::TesteLimpo {};

struct Modelo {
    const char* nome;
    void (*rotina)(int);
};
const Modelo k187{"187", SOLUCAO187::RESOLVER187}, k191{"191", SOLUCAO191::RESOLVER191},
    k193{"193", SOLUCAO193::RESOLVER193};

std::vector<std::string> rodar(const Modelo& m, apoio::Canais& canais) {
    m.rotina(apoio::RELATORIO);
    return canais.linhasRelatorio();
}

// Three populations (POP1 A 0.25, a long code A 0.5, POP3 A 0.25), two
// parents, two blocks (a long code B 10.5, B2 B 9.5: mean 10).
populacoesApoio::Niveis populacoes() {
    populacoesApoio::Niveis n;
    n.familias = {{"POP1", 0.25}, {"POPULACAO-LONGA", 0.5}, {"POP3", 0.25}};
    n.fatores4 = {{"PAI1", 1, 0.3}, {"PAI2", 2, -0.3}};
    n.blocos = {{"BLOCO-LONGO", 10.5}, {"B2", 9.5}};
    return n;
}

// Four genotypes of two populations (G1 and G3 of P1, G2 and G4 of P2),
// A 0.25, 0.5, -0.25, 0; Q 0.5 (P1), -0.5 (P2); the blocks of populacoes().
populacoesApoio::Niveis genotipos() {
    populacoesApoio::Niveis n;
    n.familias = {{"G1", 0.25}, {"G2", 0.5}, {"G3", -0.25}, {"G4", 0.0}};
    n.fatores4 = {{"P1", 0, 0.5}, {"P2", 0, -0.5}};
    n.populacao = {1, 2, 1, 2};
    n.blocos = {{"BLOCO-LONGO", 10.5}, {"B2", 9.5}};
    return n;
}

// Components (A, C, Q, P, U, residual, mean 25) and section 1 worked by hand.
//   187 (1, 0.5, 4; Ve 2): Vf 3.5, Vf-genitor 6.5, h2F2 1/3.5, h2Pais 4/6.5,
//       CV1% 4, CVe% 100 sqrt(2)/25, Fst 0.25, Va0 2, Vad 1.5, h2ad pop 0.75,
//       VaT 2.5, h2aT 2.5/3.5.
//   187 with Fst above 1 (3, 0.5, 2; Ve 2): Fst 1.5, Va0 1, Vad -0.5, h2ad pop
//       -0.25, VaT 2.5, h2aT 2.5/5.5: printed as computed.
//   191 (1, 0.5, 4; Ve 2): Vdom 1 - 2 = -1, h2Fi 1/3.5, h2Pais 4/6.5.
//   193 (1, 0.5, 1.5, 0.5, 0.5; Ve 1; 20 records): Vf 5, h2gen/pop 0.2 +-
//       sqrt(8 0.2/20), c2parc 0.1, h2pop 0.3, c2bloc 0.1, c2int 0.1, repet
//       0.7, h2tot 0.5.
TEST_F(Populacoes, Section1FromTheComponents) {
    const double cv1 = 4, cve = 100 * std::sqrt(2.0) / 25;
    struct Caso {
        Modelo modelo;
        double Va, Vc, Vq, Vp, Vu, Ve;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {k187, 1, 0.5, 4, 0, 0, 2,
         {linhaValor("   Var(F2)     = ", 1), linhaValor("   Vparc       = ", 0.5),
          linhaValor("   Var(Pais)   = ", 4), linhaValor("   Ve          = ", 2), linhaValor("   Vf          = ", 3.5),
          linhaValor("   Vf-genitor = ", 6.5), linhaValor("   h2F2        = ", 1 / 3.5),
          linhaValor("   h2Pais      = ", 4 / 6.5), linhaValor("   CV1%        = ", cv1),
          linhaValor("   CVe%        = ", cve), linhaValor("   Média geral = ", 25), linhaValor("   Fst         = ", 0.25),
          linhaValor("   Va0         = ", 2), linhaValor("   Vad         = ", 1.5),
          linhaValor("   h2ad pop    = ", 0.75), linhaValor("   VaT         = ", 2.5),
          linhaValor("   h2aT        = ", 2.5 / 3.5)}},
        {k187, 3, 0.5, 2, 0, 0, 2,
         {linhaValor("   Var(F2)     = ", 3), linhaValor("   Vparc       = ", 0.5),
          linhaValor("   Var(Pais)   = ", 2), linhaValor("   Ve          = ", 2), linhaValor("   Vf          = ", 5.5),
          linhaValor("   Vf-genitor = ", 4.5), linhaValor("   h2F2        = ", 3 / 5.5),
          linhaValor("   h2Pais      = ", 2 / 4.5), linhaValor("   CV1%        = ", 100 * std::sqrt(3.0) / 25),
          linhaValor("   CVe%        = ", cve), linhaValor("   Média geral = ", 25), linhaValor("   Fst         = ", 1.5),
          linhaValor("   Va0         = ", 1), linhaValor("   Vad         = ", -0.5),
          linhaValor("   h2ad pop    = ", -0.25), linhaValor("   VaT         = ", 2.5),
          linhaValor("   h2aT        = ", 2.5 / 5.5)}},
        {k191, 1, 0.5, 4, 0, 0, 2,
         {linhaValor("   Var(F1)     = ", 1), linhaValor("   Vparc       = ", 0.5),
          linhaValor("   Var(Pais)   = ", 4), linhaValor("   Ve          = ", 2), linhaValor("   Vf          = ", 3.5),
          linhaValor("   Vf-genitor = ", 6.5), linhaValor("   Vdom        = ", -1),
          linhaValor("   h2Fi        = ", 1 / 3.5), linhaValor("   h2Pais      = ", 4 / 6.5),
          linhaValor("   CV1%        = ", cv1), linhaValor("   CVe%        = ", cve),
          linhaValor("   Média geral = ", 25)}},
        {k193, 1, 0.5, 1.5, 0.5, 0.5, 1,
         {linhaValor("   Vgen/pop    = ", 1), linhaValor("   Vparc       = ", 0.5), linhaValor("   Vpop        = ", 1.5),
          linhaValor("   Vbloc       = ", 0.5), linhaValor("   Vint        = ", 0.5), linhaValor("   Ve          = ", 1),
          linhaValor("   Vf          = ", 5), linhaRazao("   h2gen/pop = ", 0.2, std::sqrt(8 * 0.2 / 20)),
          linhaValor("   c2parc      = ", 0.1), linhaValor("   h2pop       = ", 0.3),
          linhaValor("   c2bloc      = ", 0.1), linhaValor("   c2int       = ", 0.1),
          linhaValor("   repet        = ", 0.7), linhaValor("   h2tot       = ", 0.5),
          linhaValor("   Média geral = ", 25)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo.nome) + " Va " + std::to_string(c.Va));
        apoio::reiniciarTudo();
        populacoesApoio::instalar(std::string(c.modelo.nome) == "193" ? genotipos() : populacoes());
        apoio::componentes(c.Va, c.Vc, c.Vq, c.Vp, c.Vu, c.Ve, 25);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        const auto l = rodar(c.modelo, canais);
        std::vector<std::string> esperado = populacoesApoio::linhasSecao1(c.linhas);
        // The block table follows section 1.
        esperado.insert(esperado.end(), {"", "", "Ef. Fixo     Media"});
        EXPECT_EQ(populacoesApoio::inicio(l, esperado.size()), esperado);
        EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
    }
}

// The value fields of the labels that are not 17 characters long: 193's
// h2gen/pop (15) in columns 16-30 and repet (18) in 19-33; 187's
// Vf-genitor (16) in 17-31; the others in 18-32.
TEST_F(Populacoes, LabelsOfOtherLengthsMoveTheirValues) {
    struct Caso {
        Modelo modelo;
        const char* rotulo;
        std::size_t inicio;  // first column of the value field, from 1
    } casos[] = {{k193, "   h2gen/pop = ", 16}, {k193, "   repet        = ", 19}, {k193, "   h2tot       = ", 18},
                 {k187, "   Vf-genitor = ", 17}, {k191, "   Vf-genitor = ", 17}, {k187, "   Vf          = ", 18}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo.nome) + c.rotulo);
        apoio::reiniciarTudo();
        populacoesApoio::instalar(std::string(c.modelo.nome) == "193" ? genotipos() : populacoes());
        apoio::componentes(1, 0.5, 1.5, 0.5, 0.5, 1, 25);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        const std::string l = apoio::linhaDoRotulo(rodar(c.modelo, canais), c.rotulo);
        ASSERT_GE(l.size(), c.inicio + 14);
        EXPECT_EQ(l.substr(0, c.inicio - 1), c.rotulo);
        EXPECT_NE(l[c.inicio + 13], ' ') << l;  // the field's last column holds a digit
        EXPECT_EQ(l[c.inicio + 7], '.') << l;   // 6 decimals: the point 7 columns before the end
    }
}

// Given proportions (any method but "R"): 187 and 191 print h2, c2, c21 and
// the mean; 193 also c22 and c24 (no c23). The block table follows.
TEST_F(Populacoes, GivenProportions) {
    for (const Modelo& m : {k187, k191, k193})
        for (char metodo : {'B', 'r'}) {
            SCOPED_TRACE(std::string(m.nome) + " " + metodo);
            apoio::reiniciarTudo();
            const bool g = std::string(m.nome) == "193";
            populacoesApoio::instalar(g ? genotipos() : populacoes());
            apoio::componentes(1, 0.5, 1.5, 0.5, 0.5, 1, 25);
            PARAMETROS::METODOANALISE = metodo;
            PARAMETROS::H2DADO = 0.3;
            PARAMETROS::C2DADO = 0.15;
            PARAMETROS::C21DADO = 0.2;
            PARAMETROS::C22DADO = 0.05;
            PARAMETROS::C23DADO = 0.07;
            PARAMETROS::C24DADO = 0.1;
            apoio::Canais canais;
            const auto l = rodar(m, canais);
            std::vector<std::string> linhas = {linhaValor("   h2          = ", 0.3), linhaValor("   c2          = ", 0.15),
                                               linhaValor("   c21         = ", 0.2)};
            if (g) linhas.insert(linhas.end(), {linhaValor("   c22         = ", 0.05), linhaValor("   c24         = ", 0.1)});
            linhas.push_back(linhaValor("   Média geral = ", 25));
            auto esperado = populacoesApoio::linhasSecao1(linhas);
            esperado.insert(esperado.end(), {"", "", "Ef. Fixo     Media"});
            EXPECT_EQ(populacoesApoio::inicio(l, esperado.size()), esperado);
        }
}

// After section 1, worked by hand (mean 10):
//   187 and 191: the block solutions in table order (codes cut to 7), the
//   section-2 heading, the populations on A (codes cut to 9; equal values in
//   table order) with u + e1: POPULACAO 0.5, POP1 0.25, POP3 0.25.
//   193: the same blocks; genotypes on A: G2 0.5, G1 0.25, G4 0, G3 -0.25;
//   populations on Q: P1 0.5, P2 -0.5; genotype + population: G1 0.75, G3
//   0.25, G2 0, G4 -0.5.
TEST_F(Populacoes, BlocksAndRankingsWorkedByHand) {
    struct Linha {
        const char* codigo;
        double valor;
    };
    auto tabela = [](const std::string& titulo, const std::string& cabecalho, const std::vector<Linha>& linhas) {
        std::vector<std::string> r = {"", "", "", titulo, "", "", cabecalho};
        int n = 0;
        for (const Linha& l : linhas) {
            std::string codigo = std::string(l.codigo).substr(0, 9);
            codigo.resize(9, ' ');
            r.push_back(apoio::juntar({apoio::campoI(++n, 7), codigo, apoio::campoF(l.valor, 10, 4),
                                       apoio::campoF(10 + l.valor, 10, 4)}));
        }
        return r;
    };
    const std::vector<std::string> blocos = {"",
                                             "",
                                             "Ef. Fixo     Media",
                                             " " + apoio::campoA7("BLOCO-LONGO") + " " + apoio::campoF(10.5, 10, 4),
                                             " " + apoio::campoA7("B2") + " " + apoio::campoF(9.5, 10, 4),
                                             "",
                                             "",
                                             "",
                                             apoio::TITULO2};
    const auto populacao = tabela("Efeito Aleatorio 1 ", "  Ordem Ef.Aleat.         e1     u + e1",
                                  {{"POPULACAO-LONGA", 0.5}, {"POP1", 0.25}, {"POP3", 0.25}});
    std::vector<std::string> p = blocos;
    p.insert(p.end(), populacao.begin(), populacao.end());
    std::vector<std::string> g = blocos;
    for (const auto& t : {tabela("Efeito Genot dentro Pop", "  Ordem Ef.Aleat.        e1     u + e1",
                                 {{"G2", 0.5}, {"G1", 0.25}, {"G4", 0.0}, {"G3", -0.25}}),
                          tabela("Seleção de Pop", "  Ordem Ef.Aleat.        e4     u + e4", {{"P1", 0.5}, {"P2", -0.5}}),
                          tabela("Seleção de Gen/Pop + Pop", "  Ordem Ef.Aleat.   e1 + e4    u + e1 + e4",
                                 {{"G1", 0.75}, {"G3", 0.25}, {"G2", 0.0}, {"G4", -0.5}})})
        g.insert(g.end(), t.begin(), t.end());
    struct Caso {
        Modelo modelo;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {{k187, p}, {k191, p}, {k193, g}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo.nome);
        apoio::reiniciarTudo();
        populacoesApoio::instalar(std::string(c.modelo.nome) == "193" ? genotipos() : populacoes());
        apoio::componentes(1, 0.5, 1.5, 0.5, 0.5, 1, 10);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        const auto l = rodar(c.modelo, canais);
        const int t = apoio::acharLinha(l, "Ef. Fixo     Media");
        ASSERT_GE(t, 2);
        EXPECT_EQ(std::vector<std::string>(l.begin() + t - 2, l.end()), c.esperado);
    }
}

// A parents' component of 0. 187: Fst = Var(F2)/0 is infinite, Va0 0, and
// Vad, h2ad pop, VaT and h2aT are 0 times infinity; each prints by the text
// rule and is named once in the error file. 191 divides by nothing that
// holds Var(Pais) alone: Vdom = Var(F1), h2Pais 0, no warning; with every
// component of Vf-genitor 0 as well, h2Pais is 0/0.
TEST_F(Populacoes, ParentsComponentZero) {
    struct Caso {
        Modelo modelo;
        double Vc, Ve;
        std::vector<std::string> linhas;  // lines expected, by label
        std::vector<std::string> avisos;
    };
    const Caso casos[] = {
        {k187, 0.5, 2,
         {linhaTexto("   Fst         = ", "Infinity"), linhaValor("   Va0         = ", 0),
          linhaTexto("   Vad         = ", "NaN"), linhaTexto("   h2ad pop    = ", "NaN"),
          linhaTexto("   VaT         = ", "NaN"), linhaTexto("   h2aT        = ", "NaN"),
          linhaValor("   h2Pais      = ", 0)},
         {"Fst", "Vad", "h2ad pop", "VaT", "h2aT"}},
        {k191, 0.5, 2, {linhaValor("   Vdom        = ", 1), linhaValor("   h2Pais      = ", 0)}, {}},
        {k191, 0, 0, {linhaValor("   Vf-genitor = ", 0), linhaTexto("   h2Pais      = ", "NaN")}, {"h2Pais"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo.nome) + " Ve " + std::to_string(c.Ve));
        apoio::reiniciarTudo();
        populacoesApoio::instalar(populacoes());
        apoio::componentes(1, c.Vc, 0, 0, 0, c.Ve, 25);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        const auto l = rodar(c.modelo, canais);
        for (const std::string& e : c.linhas) EXPECT_EQ(apoio::linhaDoRotulo(l, e.substr(0, 16)), e);
        std::vector<std::string> avisos;
        for (const std::string& a : c.avisos) avisos.push_back(apoio::avisoNaoFinito(a));
        EXPECT_EQ(canais.linhasErro(), avisos);
        EXPECT_EQ(apoio::linhasDaTabela(l, "Efeito Aleatorio 1 ").size(), 3u);
    }
}

// The records and genotypes above the capacity (193 also: more populations
// than genotypes beyond it): the message on the console and at the end of
// the report after the block table, a non-zero exit, no section 2.
TEST_F(Populacoes, CapacityStop) {
    struct Caso {
        Modelo modelo;
        int familias, populacoes;
        int maximo;
    } casos[] = {{k187, 3, 2, 22}, {k191, 3, 2, 22}, {k193, 4, 2, 23}, {k193, 1, 3, 22}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo.nome) + " " + std::to_string(c.maximo));
        apoio::reiniciarTudo();
        populacoesApoio::Niveis n = std::string(c.modelo.nome) == "193" ? genotipos() : populacoes();
        n.familias.resize(static_cast<std::size_t>(c.familias), {"G", 0.0});
        n.populacao.resize(static_cast<std::size_t>(c.familias), 1);
        n.fatores4.resize(static_cast<std::size_t>(c.populacoes), {"P", 0, 0.0});
        n.folga = 0;
        populacoesApoio::instalar(n);
        CONSTANTES::MAXINDIVIDUOS = c.maximo;
        apoio::componentes(1, 0.5, 1.5, 0.5, 0.5, 1, 25);
        PARAMETROS::METODOANALISE = 'R';
        const auto r = apoio::rodarCapturando([&] { c.modelo.rotina(apoio::RELATORIO); });
        EXPECT_NE(r.status, 0);
        const std::string mensagem = "Número de Indivíduos (   20 ) + Número de Famílias ( " + apoio::campoI(c.familias, 4) +
                                     " ) maior que " + apoio::campoI(c.maximo, 4);
        EXPECT_NE(r.console.find(mensagem), std::string::npos) << r.console;
        ASSERT_FALSE(r.relatorio.empty());
        EXPECT_EQ(r.relatorio.back(), mensagem);
        EXPECT_GE(apoio::acharLinha(r.relatorio, "Ef. Fixo     Media"), 0);
        EXPECT_EQ(apoio::acharLinha(r.relatorio, apoio::TITULO2), -1);
    }
}

}  // namespace

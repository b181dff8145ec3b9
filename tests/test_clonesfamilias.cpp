// Clones within full-sib families (model 182) and families within
// populations (188), with the run-wide results set directly: section 1 from
// components worked by hand (188's longer label and its lines from the first
// column), the given proportions, the two rankings of a small trial worked by
// hand (a level without a family adding 0, ties, a long code), the capacity
// stop and the values that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/Solucao182.h"
#include "models/Solucao188.h"
#include "test_populacoes_apoio.h"

namespace {

using populacoesApoio::linhaRazao;
using populacoesApoio::linhaTexto;
using populacoesApoio::linhaValor;

class ClonesFamilias : public apoio::TesteLimpo {};

struct Modelo {
    const char* nome;
    void (*rotina)(int, double);
    const char* tituloDentro;
    const char* tituloTotal;
};
const Modelo k182{"182", SOLUCAO182::RESOLVER182, "Seleção de Clones dentro Famílias", "Seleção de Clones + Familias"};
const Modelo k188{"188", SOLUCAO188::RESOLVER188, "Seleção de Famílias dentro de Pop", "Seleção de Pop + Familias"};

std::vector<std::string> rodar(const Modelo& m, apoio::Canais& canais) {
    m.rotina(apoio::RELATORIO, 1.0);
    return canais.linhasRelatorio();
}

// Three families (A 0.5, -0.25, 0.125) and five levels: C1 of F1 (Q 0.25),
// a long code of F2 (0.75), C3 of F3 (0.25), C4 without a family (0.5) and
// C5 of F1 (-0.5); 20 records.
populacoesApoio::Niveis pequeno() {
    populacoesApoio::Niveis n;
    n.familias = {{"F1", 0.5}, {"F2", -0.25}, {"F3", 0.125}};
    n.fatores4 = {{"C1", 1, 0.25}, {"CLONE-LONGO-22", 2, 0.75}, {"C3", 3, 0.25}, {"C4", 0, 0.5}, {"C5", 1, -0.5}};
    return n;
}

// Vfam 1, Vbloc 0.5, Vclon/fam 1.5, Ve 2, mean 25, 20 records: Vf 5, h2fam
// 0.2 +- sqrt(8 0.2 / 20), c2 0.1 and 0.3, CVgi% 100/25, CVe% 100 sqrt(2)/25;
// 188: Fst 1/(1 + 3), within (1 - 0.25)/1.25, between 0.5/1.25, rgloc
// 1.5/2.
TEST_F(ClonesFamilias, Section1FromTheComponents) {
    const double erro = std::sqrt(8 * 0.2 / 20), cvg = 4, cve = 100 * std::sqrt(2.0) / 25;
    struct Caso {
        Modelo modelo;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {k182,
         {linhaValor("   Vfam        = ", 1), linhaValor("   Vbloc       = ", 0.5),
          linhaValor("   Vclon/fam   = ", 1.5), linhaValor("   Ve          = ", 2), linhaValor("   Vf          = ", 5),
          linhaRazao("   h2fam       = ", 0.2, erro), linhaValor("   c2bloc      = ", 0.1),
          linhaValor("   c2clon/fam  = ", 0.3), linhaValor("   CVgi%       = ", cvg),
          linhaValor("   CVe%        = ", cve), linhaValor("   Média geral = ", 25)}},
        {k188,
         {linhaValor("   Vpop        = ", 1), linhaValor("   Vint        = ", 0.5), linhaValor("   Vfam/pop    = ", 1.5),
          linhaValor("   Ve          = ", 2), linhaValor("   Vf          = ", 5),
          linhaRazao("   h2pop       = ", 0.2, erro), linhaValor("   c2int       = ", 0.1),
          linhaValor("   c2fam/pop    = ", 0.3), linhaValor("   CVgi%       = ", cvg),
          linhaValor("   CVe%        = ", cve), linhaValor("   Média geral = ", 25),
          linhaValor("   Fst         = ", 0.25), linhaValor("% dentro pop   = ", 0.6),
          linhaValor("% entre pop    = ", 0.4), linhaValor("rgloc          = ", 0.75)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo.nome);
        apoio::reiniciarTudo();
        populacoesApoio::instalar(pequeno());
        apoio::componentes(1, 0.5, 1.5, 0, 0, 2, 25);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        const auto l = rodar(c.modelo, canais);
        const auto esperado = populacoesApoio::linhasSecao1(c.linhas);
        EXPECT_EQ(populacoesApoio::inicio(l, esperado.size()), esperado);
        ASSERT_GT(l.size(), esperado.size() + 3);
        EXPECT_EQ(l[esperado.size() + 3], apoio::TITULO2);
        EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
    }
}

// 188 with no family-within-population variance: Fst 1, within 0, between
// 1, rgloc 0; with no population variance: Fst 0, within 1, between 0.
TEST_F(ClonesFamilias, FixationIndexAtItsBounds) {
    struct Caso {
        double Va, Vq, fst, dentro, entre, rgloc;
    } casos[] = {{1, 0, 1, 0, 1, 0}, {0, 1.5, 0, 1, 0, 0.75}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Va);
        apoio::reiniciarTudo();
        populacoesApoio::instalar(pequeno());
        apoio::componentes(c.Va, 0.5, c.Vq, 0, 0, 2, 25);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        const auto l = rodar(k188, canais);
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   Fst"), linhaValor("   Fst         = ", c.fst));
        EXPECT_EQ(apoio::linhaDoRotulo(l, "% dentro"), linhaValor("% dentro pop   = ", c.dentro));
        EXPECT_EQ(apoio::linhaDoRotulo(l, "% entre"), linhaValor("% entre pop    = ", c.entre));
        EXPECT_EQ(apoio::linhaDoRotulo(l, "rgloc"), linhaValor("rgloc          = ", c.rgloc));
    }
}

// Given proportions (any method but "R", "r" included): h2, c2, c21 and the
// mean, the same four lines in both models, then section 2.
TEST_F(ClonesFamilias, GivenProportions) {
    for (const Modelo& m : {k182, k188})
        for (char metodo : {'B', 'r'}) {
            SCOPED_TRACE(std::string(m.nome) + " " + metodo);
            apoio::reiniciarTudo();
            populacoesApoio::instalar(pequeno());
            apoio::componentes(1, 0.5, 1.5, 0, 0, 2, 25);
            PARAMETROS::METODOANALISE = metodo;
            PARAMETROS::H2DADO = 0.3;
            PARAMETROS::C2DADO = 0.15;
            PARAMETROS::C21DADO = 0.2;
            apoio::Canais canais;
            const auto l = rodar(m, canais);
            const auto esperado = populacoesApoio::linhasSecao1(
                {linhaValor("   h2          = ", 0.3), linhaValor("   c2          = ", 0.15),
                 linhaValor("   c21         = ", 0.2), linhaValor("   Média geral = ", 25)});
            EXPECT_EQ(populacoesApoio::inicio(l, esperado.size()), esperado);
            ASSERT_GT(l.size(), esperado.size() + 3);
            EXPECT_EQ(l[esperado.size() + 3], apoio::TITULO2);
        }
}

// Section 2 of the small trial, mean 10, worked by hand:
//   1. on Q: CLONE-L 0.75, C4 0.5, C1 0.25, C3 0.25 (ties in level order),
//      C5 -0.5; Ganho 0.75, 0.625, 0.5, 0.4375, 0.25.
//   2. on A(family) + Q: C1 0.75, CLONE-L 0.5, C4 0.5 (no family: 0 + 0.5),
//      C3 0.375, C5 0; Ganho 0.75, 0.625, 0.583333, 0.53125, 0.425.
// The second heading is one character shorter in each text; every row ends
// after its fourth number. With no level each table is its title and
// heading only.
TEST_F(ClonesFamilias, TwoRankingsWorkedByHand) {
    struct Linha {
        const char* codigo;
        double g, ganho;
    };
    auto tabela = [](const std::string& titulo, const std::string& cabecalho, const std::vector<Linha>& linhas) {
        std::vector<std::string> r = {"", "", "", titulo, "", "", cabecalho};
        int n = 0;
        for (const Linha& l : linhas)
            r.push_back(apoio::juntar({apoio::campoI(++n, 7), apoio::campoA7(l.codigo), apoio::campoF(l.g, 10, 4),
                                       apoio::campoF(10 + l.g, 10, 4), apoio::campoF(l.ganho, 10, 4),
                                       apoio::campoF(10 + l.ganho, 10, 4)}));
        return r;
    };
    const std::string cabecalho1 = "  Ordem   Clone          g      u + g      Ganho Nova Média";
    const std::string cabecalho2 = "  Ordem  Clone         g      u + g      Ganho Nova Média";
    for (const Modelo& m : {k182, k188})
        for (bool vazio : {false, true}) {
            SCOPED_TRACE(std::string(m.nome) + (vazio ? " without levels" : ""));
            apoio::reiniciarTudo();
            populacoesApoio::Niveis n = pequeno();
            if (vazio) n.fatores4.clear();
            populacoesApoio::instalar(n);
            apoio::componentes(1, 1, 1, 0, 0, 1, 10);
            PARAMETROS::METODOANALISE = 'R';
            apoio::Canais canais;
            const auto l = rodar(m, canais);
            std::vector<std::string> esperado = {apoio::TITULO2};
            auto t1 = tabela(m.tituloDentro, cabecalho1,
                             vazio ? std::vector<Linha>{}
                                   : std::vector<Linha>{{"CLONE-LONGO-22", 0.75, 0.75},
                                                        {"C4", 0.5, 0.625},
                                                        {"C1", 0.25, 0.5},
                                                        {"C3", 0.25, 0.4375},
                                                        {"C5", -0.5, 0.25}});
            auto t2 = tabela(m.tituloTotal, cabecalho2,
                             vazio ? std::vector<Linha>{}
                                   : std::vector<Linha>{{"C1", 0.75, 0.75},
                                                        {"CLONE-LONGO-22", 0.5, 0.625},
                                                        {"C4", 0.5, 1.75 / 3},
                                                        {"C3", 0.375, 0.53125},
                                                        {"C5", 0.0, 0.425}});
            esperado.insert(esperado.end(), t1.begin(), t1.end());
            esperado.insert(esperado.end(), t2.begin(), t2.end());
            const int t = apoio::acharLinha(l, apoio::TITULO2);
            ASSERT_GE(t, 0);
            EXPECT_EQ(std::vector<std::string>(l.begin() + t, l.end()), esperado);
            EXPECT_EQ(canais.linhasErro(), std::vector<std::string>{});
        }
}

// The records and families above the capacity, or the level slots above
// them missing: the message on the console and at the end of the report
// after section 1, a non-zero exit and no section 2.
TEST_F(ClonesFamilias, CapacityStop) {
    // 20 records, 3 families, 5 levels.
    struct Caso {
        int folga;  // record slots beyond records + families
    } casos[] = {{-1}, {4}};
    for (const Modelo& m : {k182, k188})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(m.nome) + " " + std::to_string(c.folga));
            apoio::reiniciarTudo();
            populacoesApoio::Niveis n = pequeno();
            n.folga = 0;
            populacoesApoio::instalar(n);
            CONSTANTES::MAXINDIVIDUOS = 23 + c.folga;
            apoio::componentes(1, 0.5, 1.5, 0, 0, 2, 25);
            PARAMETROS::METODOANALISE = 'R';
            const auto r = apoio::rodarCapturando([&] { m.rotina(apoio::RELATORIO, 1.0); });
            EXPECT_NE(r.status, 0);
            const std::string mensagem = "Número de Indivíduos (   20 ) + Número de Famílias (    3 ) maior que " +
                                         apoio::campoI(23 + c.folga, 4);
            EXPECT_NE(r.console.find(mensagem), std::string::npos) << r.console;
            ASSERT_FALSE(r.relatorio.empty());
            EXPECT_EQ(r.relatorio.back(), mensagem);
            EXPECT_GE(apoio::acharRotulo(r.relatorio, "   Média geral = "), 0);
            EXPECT_EQ(apoio::acharLinha(r.relatorio, apoio::TITULO2), -1);
        }
}

// Every component 0: Vf is 0 and its shares, h2's error, and 188's Fst,
// the split and rgloc are 0/0, printed as NaN and each named once in the
// error file; a mean of 0 makes the coefficients of variation 0/0 too. The
// report goes on to its tables.
TEST_F(ClonesFamilias, ValuesThatAreNotFiniteAreWarned) {
    struct Caso {
        Modelo modelo;
        std::vector<std::string> nomes;
    };
    const Caso casos[] = {
        {k182, {"h2fam", "c2bloc", "c2clon/fam", "CVgi%", "CVe%"}},
        {k188, {"h2pop", "c2int", "c2fam/pop", "CVgi%", "CVe%", "Fst", "% dentro pop", "% entre pop", "rgloc"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo.nome);
        apoio::reiniciarTudo();
        populacoesApoio::instalar(pequeno());
        apoio::componentes(0, 0, 0, 0, 0, 0, 0);
        PARAMETROS::METODOANALISE = 'R';
        apoio::Canais canais;
        const auto l = rodar(c.modelo, canais);
        std::vector<std::string> esperado;
        for (const std::string& nome : c.nomes) esperado.push_back(apoio::avisoNaoFinito(nome));
        EXPECT_EQ(canais.linhasErro(), esperado);
        const std::string h2 = std::string(c.modelo.nome) == "182" ? "   h2fam       = " : "   h2pop       = ";
        EXPECT_EQ(apoio::linhaDoRotulo(l, h2), linhaTexto(h2, "NaN") + " +-     NaN");
        EXPECT_EQ(apoio::linhaDoRotulo(l, "   CVe%"), linhaTexto("   CVe%        = ", "NaN"));
        EXPECT_EQ(apoio::linhasDaTabela(l, c.modelo.tituloTotal).size(), 5u);
    }
}

}  // namespace

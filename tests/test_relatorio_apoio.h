#pragma once
// Fixtures shared by the report tests, beside the shared helpers of Apoio.h
// in the same namespace: run-wide tables set directly, report channels on
// temporary files, and an independent layout of the expected lines
// (printf-based, so it does not lean on the formatting under test).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "Parametros.h"
#include "solucao/Solucao.h"
#include "runtime/Codigo.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "test_relatorio_tabelas.h"

namespace apoio {

constexpr int RELATORIO = 96;
constexpr int ERRO = 86;

// A trial as the reader would leave it, indices from 1.
struct Registro {
    int familia, bloco, parcela, arvore;
    double y;
};
struct Ensaio {
    std::vector<std::string> familias;  // codes of families 1..F
    std::vector<std::string> blocos;    // codes of blocks 1..nb
    int parcelas = 0;                   // plots 1..np
    std::vector<Registro> registros;    // records 1..N
};

// Installs the trial in the run-wide tables. The record arrays get
// N + F + folga slots (the capacity the report checks).
inline void instalar(const Ensaio& e, int folga = 0) {
    const int N = static_cast<int>(e.registros.size());
    const int F = static_cast<int>(e.familias.size());
    const int nb = static_cast<int>(e.blocos.size());
    CONSTANTES::NINDIVIDUOS = N;
    CONSTANTES::NFAMILIAS = F;
    CONSTANTES::NBLOCOS = nb;
    CONSTANTES::NPARCELAS = e.parcelas;
    CONSTANTES::MAXINDIVIDUOS = N + F + folga;
    CONSTANTES::MAXFAMILIAS = F;
    CONSTANTES::MAXBLOCOS = nb;
    CONSTANTES::MAXPARCELAS = e.parcelas;
    const int M = N + F + (folga > 0 ? folga : 0);
    alocarTabelas(M, F, nb, e.parcelas);
    using namespace INDIVIDUOS;
    for (int j = 1; j <= F; ++j) FAMILIAS::FAMILIACODIGO(j) = rt::codigo(e.familias[j - 1]);
    for (int b = 1; b <= nb; ++b) BLOCOS::BLOCOCODIGO(b) = rt::codigo(e.blocos[b - 1]);
    double arvoreMaxima = 0.0;
    for (int i = 1; i <= N; ++i) {
        const Registro& r = e.registros[i - 1];
        INDIVIDUOCODIGO(i) = rt::codigo("I" + std::to_string(i));
        INDIVIDUOFAMILIA(i) = r.familia;
        INDIVIDUOBLOCO(i) = r.bloco;
        INDIVIDUOPARCELA(i) = r.parcela;
        INDIVIDUOARVORE(i) = r.arvore;
        INDIVIDUODIAMETRO(i) = r.y;
        FAMILIAS::FAMILIAINDIVIDUOS(r.familia) += 1;
        if (r.arvore > arvoreMaxima) arvoreMaxima = r.arvore;
    }
    ARVORES::ARVOREMAXIMA = arvoreMaxima;
}

// The components of the family (Va), plot (Vc), factor-4 (Vq), factor-5 (Vp)
// and factor-6 (Vu) blocks, the residual and the general mean, as the
// solution leaves them.
inline void componentes(double Va, double Vc, double Vq, double Vp, double Vu, double Vres, double media) {
    SOLUCAO::VARA = Va;
    SOLUCAO::VARC = Vc;
    SOLUCAO::VARQ = Vq;
    SOLUCAO::VARP = Vp;
    SOLUCAO::VARU = Vu;
    SOLUCAO::VARRESIDUAL = Vres;
    SOLUCAO::MEDIAGERAL = media;
}

// ---- section 1 by label ------------------------------------------------------

inline const std::string TITULO1 = "1. Componentes de Variância ( REML Individual )";
inline const std::string TITULO2 = "2. Componentes de Média ( BLUP Individual ) ";

// A value line of section 1: its label and the value expected after it.
struct LinhaDeValor {
    std::string rotulo;
    double valor;
    // A ratio line with " +- " and its error; when not said, only h2a is one.
    std::optional<bool> comErro = std::nullopt;
    // The error expected after " +- " (within 5e-5); not checked when not said.
    std::optional<double> erro = std::nullopt;
};

// Section 1 as it opens a report: its heading, then each value line by its
// label in the order listed, the value within 5e-7 and the line as wide as its
// layout (43 characters for a line that carries " +- " and its error, by
// default h2a only; 32 for the others), then section 2 three empty lines after
// the last one.
inline void conferirSecao1(const std::vector<std::string>& linhas, const std::vector<LinhaDeValor>& esperadas,
                           bool secao2Segue = true) {
    ASSERT_GE(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], "");
    EXPECT_EQ(linhas[1], "");
    EXPECT_EQ(linhas[2], TITULO1);
    EXPECT_EQ(linhas[3], "");
    int anterior = 3;
    for (const LinhaDeValor& e : esperadas) {
        SCOPED_TRACE(e.rotulo);
        const int k = acharRotulo(linhas, e.rotulo);
        ASSERT_GT(k, anterior);
        anterior = k;
        EXPECT_NEAR(valorDoRotulo(linhas, e.rotulo), e.valor, 5e-7);
        const bool h2a = e.comErro.value_or(e.rotulo == "   h2a         = ");
        if (h2a) {
            EXPECT_EQ(linhas[k].substr(32, 4), " +- ");
            if (e.erro) { EXPECT_NEAR(std::stod(linhas[k].substr(36)), *e.erro, 5e-5); }
        }
        EXPECT_EQ(rt::nCaracteres(linhas[k]), h2a ? 43 : 32);
    }
    if (secao2Segue)
        EXPECT_EQ(acharLinha(linhas, TITULO2), anterior + 4);
    else
        EXPECT_EQ(static_cast<int>(linhas.size()), anterior + 1);  // the lines given end with the last one
}

// Section 1 whose only line with " +- " is the one labelled `rotuloErro`,
// carrying `erro`, when `erro` is given; no line has one otherwise.
inline void conferirSecao1(const std::vector<std::string>& linhas, std::vector<LinhaDeValor> esperadas,
                           std::optional<double> erro, const std::string& rotuloErro) {
    for (LinhaDeValor& e : esperadas) {
        e.comErro = erro.has_value() && e.rotulo == rotuloErro;
        if (*e.comErro) e.erro = erro;
    }
    conferirSecao1(linhas, esperadas);
}

// ---- a balanced half-sib trial and its ANOVA ----------------------------------

// 4 families x 2 blocks x 2 plants, one plot per family and block: Y[f][b][k].
// Family means 13, 12.75, 13.25, 9.75 rank the families 3, 1, 2, 4.
inline constexpr double Y[4][2][2] = {
    {{13, 8}, {16, 15}}, {{15, 11}, {12, 13}}, {{10, 14}, {14, 15}}, {{8, 12}, {11, 8}}};
inline constexpr int FAM = 4, NB = 2, NPL = 2;

struct Anova {
    double media;             // grand mean
    double sf, sp, se;        // family, plot and within-plot components
    double mediaFamilia[FAM];
};

// Expected mean squares: MSfam = se + n sp + n nb sf, MSparc = se + n sp,
// MSdentro = se; REML equals these estimates when they are positive.
inline Anova anova() {
    const int F = FAM, nb = NB, n = NPL;
    double total = 0, mb[NB] = {}, mp[FAM][NB] = {};
    Anova r{};
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b)
            for (int k = 0; k < n; ++k) {
                total += Y[f][b][k];
                r.mediaFamilia[f] += Y[f][b][k] / (nb * n);
                mb[b] += Y[f][b][k] / (F * n);
                mp[f][b] += Y[f][b][k] / n;
            }
    const double m = total / (F * nb * n);
    double ssf = 0, ssp = 0, ssw = 0;
    for (int f = 0; f < F; ++f) ssf += nb * n * (r.mediaFamilia[f] - m) * (r.mediaFamilia[f] - m);
    for (int f = 0; f < F; ++f)
        for (int b = 0; b < nb; ++b) {
            const double dev = mp[f][b] - r.mediaFamilia[f] - mb[b] + m;
            ssp += n * dev * dev;
            for (int k = 0; k < n; ++k) ssw += (Y[f][b][k] - mp[f][b]) * (Y[f][b][k] - mp[f][b]);
        }
    const double msf = ssf / (F - 1), msp = ssp / ((F - 1) * (nb - 1)), msw = ssw / (F * nb * (n - 1));
    r.media = m;
    r.sf = (msf - msp) / (n * nb);
    r.sp = (msp - msw) / n;
    r.se = msw;
    return r;
}

// The trial as the reader leaves it: family f, block b, plot (f, b), tree k.
inline Ensaio ensaioBalanceado() {
    Ensaio e;
    e.familias = {"M1", "M2", "M3", "M4"};
    e.blocos = {"B1", "B2"};
    e.parcelas = FAM * NB;
    for (int f = 0; f < FAM; ++f)
        for (int b = 0; b < NB; ++b)
            for (int k = 0; k < NPL; ++k) e.registros.push_back({f + 1, b + 1, f * NB + b + 1, k + 1, Y[f][b][k]});
    return e;
}

// Report and error channels on fresh files.
struct Canais {
    PastaTemporaria pasta;
    std::filesystem::path relatorio = pasta / "ensaio_V01.Res", erro = pasta / "ensaio.txt.Err";
    Canais() {
        EXPECT_TRUE(rt::openUnit(RELATORIO, relatorio.string(), rt::Abertura::Replace));
        EXPECT_TRUE(rt::openUnit(ERRO, erro.string(), rt::Abertura::Replace));
    }
    ~Canais() {
        rt::closeUnit(RELATORIO);
        rt::closeUnit(ERRO);
    }
    std::vector<std::string> linhasRelatorio() {
        rt::flushAllUnits();
        return linhasDoArquivo(relatorio);
    }
    std::vector<std::string> linhasErro() {
        rt::flushAllUnits();
        return linhasDoArquivo(erro);
    }
};

// A report routine run on fresh report and error channels with the console
// captured: its stop status (0 when it returned), what it wrote on the
// console and the report's lines.
struct RelatorioCapturado {
    int status = 0;
    std::string console;
    std::vector<std::string> relatorio, erro;
};
template <class Rotina>
RelatorioCapturado rodarCapturando(Rotina rotina) {
    RelatorioCapturado r;
    std::ostringstream console;
    rt::setConsole(nullptr, &console);
    Canais canais;
    try {
        rotina();
    } catch (const rt::RunStop& parada) {
        r.status = parada.status;
    }
    rt::setConsole(nullptr, nullptr);
    r.console = console.str();
    r.relatorio = canais.linhasRelatorio();
    r.erro = canais.linhasErro();
    return r;
}

// ---- independent layout of expected lines ---------------------------------

inline std::string campoI(long long v, int w) {
    char b[64];
    std::snprintf(b, sizeof b, "%*lld", w, v);
    return b;
}
inline std::string campoF(double v, int w, int d) {
    char b[64];
    std::snprintf(b, sizeof b, "%*.*f", w, d, v);
    return b;
}
// A code in A7: its first 7 characters, blank-padded (ASCII codes here).
inline std::string campoA7(const std::string& codigo) {
    std::string s = codigo.substr(0, 7);
    s.resize(7, ' ');
    return s;
}
// Fields joined by one blank each (the TR1 after every field, the last one
// not written).
inline std::string juntar(const std::vector<std::string>& campos) {
    std::string s;
    for (size_t k = 0; k < campos.size(); ++k) {
        if (k) s += ' ';
        s += campos[k];
    }
    return s;
}

}  // namespace apoio

/*
 * Drives the whole report of a repeated-measures genotype model from one Modelo row, which holds
 * labels, component roles and switches in place of code. The components are first summed into the
 * phenotypic variance and the repeatability; section 1 is then built as a run-time list of lines,
 * followed by the optional efficiency table, H2DADO rewrite and table of checks. The ranking
 * itself is left to the genotype frame, which gets the same mean that section 1 used. The
 * efficiency tables share one writer that takes a function from the number of measures to a row of
 * values.
 */
#include "relatorio/GenotiposRepetidos.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "relatorio/Covariavel.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace genotiposRepetidos {

namespace {

// Maps a row's block to its variance component, read at the time of the call, so it gives the
// current solution's values.
double componente(Bloco b) {
    switch (b) {
    case Bloco::C: return SOLUCAO::VARC;
    case Bloco::Q: return SOLUCAO::VARQ;
    case Bloco::P: return SOLUCAO::VARP;
    case Bloco::U: return SOLUCAO::VARU;
    }
    return 0.0;
}

// The row's given proportions, in the order of its given-mode labels.
std::vector<double> dadasDoModelo(const Modelo& modelo) {
    // The order is fixed, so a row's k-th given label always stands beside the k-th entry here: a
    // row with two labels takes C2DADO and C21DADO. Labels past the fourth are ignored.
    const double todas[] = {PARAMETROS::C2DADO, PARAMETROS::C21DADO, PARAMETROS::C22DADO, PARAMETROS::C24DADO};
    std::vector<double> r;
    for (std::size_t k = 0; k < modelo.dadas.size() && k < 4; ++k) r.push_back(todas[k]);
    return r;
}

// Writes a list of lines built at run time (the frame's list takes a braced list).
void escrever(int unit, const std::vector<RELATORIO::Linha>& linhas) {
    // Each line goes out as a list of one, which keeps the frame's check for non-finite values on
    // every line.
    for (const RELATORIO::Linha& l : linhas) genotipos::linhasEscrever(unit, {l});
}

}  // namespace

// Prints ten rows, for 1 to 10 measures. The layout must hold one integer and then as many numbers
// as `colunas` returns, and the heading may be one or two texts, written on a single line.
void eficienciaTabela(int unit, std::initializer_list<rt::Item> cabecalho, std::string_view layout,
                      const std::function<std::vector<double>(int)>& colunas) {
    constexpr std::string_view TITULO = "Eficiencia do uso de m medidas";
    rt::write(unit, "(/,/,A)", {TITULO});
    rt::write(unit, cabecalho.size() == 2 ? "(/,/,A,A)" : "(/,/,A)", cabecalho);
    bool naoFinito = false;
    std::vector<rt::Item> itens;
    for (int I = 1; I <= 10; ++I) {
        const std::vector<double> valores = colunas(I);
        // Resets the row to the measure count alone, dropping the values of the previous row.
        itens.assign(1, I);
        for (double v : valores) {
            itens.push_back(v);
            naoFinito = naoFinito || !std::isfinite(v);
        }
        rt::write(unit, layout, itens);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(TITULO);
}

// The permanent effect is divided by the plants only, the residual by plants times measures, so
// more measures cannot reduce the Vperm term. With Vg = 2, Vperm = 1, Ve = 3, one plant and r =
// 0.5, two measures give a mean heritability of 2 / 4.5 = 0.444, a determination of 1 / 1.5 =
// 0.667 and an efficiency of sqrt(2 / 1.5) = 1.155.
void eficienciaEscrever(int unit, double Vg, double Vperm, double Ve, double r, int arvores) {
    eficienciaTabela(unit, {"      m      HerdMedia   Determinacao       ", "Acuracia     Eficiencia"}, "(TR1,I6,4F15.6)",
                     [&](int I) {
                         const double m = static_cast<double>(I);
                         const double HERDABMEDIA = Vg / (Vg + Vperm / static_cast<double>(arvores) +
                                                          Ve / static_cast<double>(I * arvores));
                         const double DETERMINACAO = m * r / (1.0 + (m - 1.0) * r);
                         const double ACURACE = std::sqrt(HERDABMEDIA);
                         const double EFICIENCIA = std::sqrt(m / (1.0 + (m - 1.0) * r));
                         return std::vector<double>{HERDABMEDIA, DETERMINACAO, ACURACE, EFICIENCIA};
                     });
}

// The form without a permanent effect: when r = Vg / (Vg + Ve), this determination equals m r / (1
// + (m - 1) r). With Vg = Ve = 1 and m = 4, both give 0.8, and the efficiency is sqrt(4 / 2.5) =
// 1.265.
void eficienciaRepetibilidadeEscrever(int unit, double Vg, double Ve, double r) {
    eficienciaTabela(unit, {"      m   Determinacao        Acuracia    Eficiencia"}, "(TR1,I6,3F15.6)", [&](int I) {
        const double m = static_cast<double>(I);
        const double DETERMINACAO = Vg / (Vg + Ve / m);
        const double ACURACE = std::sqrt(DETERMINACAO);
        const double EFICIENCIA = std::sqrt(m / (1.0 + (m - 1.0) * r));
        return std::vector<double>{DETERMINACAO, ACURACE, EFICIENCIA};
    });
}

// The order of steps matters: H2DADO is printed before it is rewritten, the capacity check
// precedes the ranking, and the channel is closed last. In the given mode the variance ratios are
// still computed, but section 1 prints the given proportions instead.
void relatorio(int unit, const Modelo& modelo) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    // A covariate model takes its means at the mean covariate; without one
    // the adjusted mean is MEDIAGERAL itself.
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double m = modelo.covariavel ? ajuste.BMEDIOCORR : SOLUCAO::MEDIAGERAL;

    // Vf, r and the shares of Vf.
    double VF = VARA;
    double repetidos = VARA;  // Vg and every component a plant's measures share
    // These stay 0 when the row has no component of that role, so the terms that use them drop
    // out. If two components had the same role, the last would be kept.
    double vperm = 0.0, vint = 0.0;
    for (const Componente& c : modelo.componentes) {
        const double v = componente(c.bloco);
        VF = VF + v;
        if (c.repetivel) repetidos = repetidos + v;
        if (c.papel == Papel::Permanente) vperm = v;
        if (c.papel == Papel::Interacao) vint = v;
    }
    VF = VF + VARRESIDUAL;
    const bool reml = PARAMETROS::METODOANALISE == 'R';
    const double H2G = VARA / VF;
    // Stored from the components only on the REML run; otherwise the given H2GDADO is left as it
    // was.
    if (reml && modelo.guardarH2G) PARAMETROS::H2GDADO = H2G;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    double R = repetidos / VF;
    // Adds the shares one by one instead of dividing the sum, which is the same algebra but can
    // round differently in the last digits. With no repeatable component R keeps the value above,
    // VARA / VF.
    if (modelo.r == Forma::Razoes) {
        bool primeiro = true;
        for (const Componente& c : modelo.componentes) {
            if (!c.repetivel) continue;
            if (primeiro) {
                R = componente(c.bloco) / VF + H2G;
                primeiro = false;
            } else {
                R = R + componente(c.bloco) / VF;
            }
        }
    }
    const double R_DP = RELATORIO::erroPadrao(8.0, R);

    // Section 1.
    RELATORIO::SECAO1TITULO(unit);
    std::vector<RELATORIO::Linha> linhas;
    if (reml) {
        linhas.push_back({"   Vg          = ", VARA});
        for (const Componente& c : modelo.componentes) linhas.push_back({c.rotulo, componente(c.bloco)});
        linhas.push_back({"   Ve          = ", VARRESIDUAL});
        linhas.push_back({"   Vf          = ", VF});
        linhas.push_back({"   h2g         = ", H2G, H2G_DP});
        if (!modelo.rAposC2) linhas.push_back({"   r           = ", R, R_DP});
        for (const Componente& c : modelo.componentes) linhas.push_back({c.rotuloC2, componente(c.bloco) / VF});
        if (modelo.rAposC2) linhas.push_back({"   r           = ", R, R_DP});
        // Decided by the role and not by the size of the component: an interaction estimated at 0
        // still prints its line, with rgloc = 1 when Vg is positive.
        const bool rgloc = [&] {
            for (const Componente& c : modelo.componentes)
                if (c.papel == Papel::Interacao) return true;
            return false;
        }();
        if (rgloc) {
            const double c2int = vint / VF;
            // Both forms agree apart from rounding, as VF cancels: Vg = 2 and an interaction of
            // 0.5 give 0.8 either way.
            linhas.push_back({"   rgloc       = ", modelo.rgloc == Forma::Razoes ? H2G / (H2G + c2int) : VARA / (VARA + vint)});
        }
        if (modelo.h2mg)
            linhas.push_back({"   h2mg        = ", VARA / (VARA + vperm / static_cast<double>(CONSTANTES::NARVORES) +
                                                          VARRESIDUAL / static_cast<double>(CONSTANTES::NBLOCOS))});
    } else {
        linhas.push_back({"   h2          = ", PARAMETROS::H2DADO});
        const std::vector<double> dadas = dadasDoModelo(modelo);
        for (std::size_t k = 0; k < dadas.size(); ++k) linhas.push_back({modelo.dadas[k], dadas[k]});
    }
    // A covariate model gets no mean line here; its own lines follow the list and the adjusted
    // mean goes to section 2.
    if (!modelo.covariavel) linhas.push_back({"   Média geral = ", m});
    escrever(unit, linhas);
    if (modelo.covariavel) covariavel::linhasEscrever(unit, ajuste);
    if (reml && modelo.eficiencia) eficienciaEscrever(unit, VARA, vperm, VARRESIDUAL, R, CONSTANTES::NARVORES);
    if (modelo.reescreverH2) {
        const std::vector<double> dadas = dadasDoModelo(modelo);
        // The unused places stay 0 because the braced list in the call below has a fixed length of
        // four.
        double subtrair[4] = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t k = 0; k < dadas.size(); ++k) subtrair[k] = dadas[k];
        // Subtracting a 0 changes nothing, so the rows with fewer given
        // proportions share the one call.
        genotipos::h2dadoReescrever({subtrair[0], subtrair[1], subtrair[2], subtrair[3]});
    }

    // The checks' means: the fixed column's levels and their solutions.
    if (modelo.testemunhas) {
        constexpr std::string_view TITULO = "Medias das Testemunhas ";
        rt::write(unit, "(/,/,/,A)", {TITULO});
        rt::write(unit, "(/,/,A)", {" Testem.     Valor"});
        bool naoFinito = false;
        // The checks are the levels of the block column, printed in level order without ranking
        // and with B(l) as it stands, no mean added.
        for (int l = 1; l <= CONSTANTES::NBLOCOS; ++l) {
            rt::write(unit, "(TR1,A7,TR1,F10.4)", {BLOCOS::BLOCOCODIGO(l), DADOS::B(l)});
            naoFinito = naoFinito || !std::isfinite(DADOS::B(l));
        }
        if (naoFinito) RELATORIO::avisoNaoFinito(TITULO);
    }

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the genotypes ranked by g, the (adjusted) mean added.
    genotipos::secao2(unit, modelo.tabela, m);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace genotiposRepetidos

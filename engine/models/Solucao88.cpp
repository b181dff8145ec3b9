// Model 88: y = B(b) + A(m) + C(f) + Q(k) + P(p) + e, several plants per
// plot at one location: blocks fixed, the males' general combining
// abilities A (variance Vgm), the females' C (Vgf), the crosses' specific
// combining abilities Q (Vcec), the plots P (Vparc) and the residual Ve of
// the plant within its plot.
// Section 1 is followed by the expected-mean-square table of the factorial;
// section 2 ranks the males, the females, the crosses (by their specific
// combining ability and by their genotypic value) and the individuals.
#include "models/Solucao88.h"

#include <cmath>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "dados/Parcelas.h"
#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO88 {

namespace {

// A level's row: Ordem, its code, then up to five values.
constexpr const char* LINHANIVEL = "(I7,TR1,A7,TR1,5(F10.4,TR1))";

// The expected mean squares of the factorial on a plot-mean basis, from the
// components as they stand (in both modes), every male x female cross taken
// as present in every block: QMR = Ve/n + Vparc, QMI = QMR + nb·Vcec.
void quadradosMediosEscrever(int unit) {
    using CONSTANTES::NBLOCOS;
    const int nm = CONSTANTES::NFAMILIAS, nf = CONSTANTES::NPARCELAS, nb = NBLOCOS;
    const double QMR = SOLUCAO::VARRESIDUAL / ARVORES::ARVOREMAXIMA + SOLUCAO::VARP;
    const double QMI = QMR + nb * SOLUCAO::VARQ;
    const double QMM = QMI + (nf * nb) * SOLUCAO::VARA;
    const double QMF = QMI + (nm * nb) * SOLUCAO::VARC;
    rt::write(unit, "(TR1)", {});
    rt::write(unit, "(A)", {"        FV         GL         QM          F"});
    const char* const comF = "(A,TR1,I10,2(TR1,F10.4))";
    const struct {
        const char* fv;
        int GL;
        double QM, F;
    } linhas[] = {{"Machos (M)", nm - 1, QMM, QMM / QMI},
                  {"Femeas (F)", nf - 1, QMF, QMF / QMI},
                  {"FxM       ", (nf - 1) * (nm - 1), QMI, QMI / QMR}};
    for (const auto& l : linhas) {
        rt::write(unit, comF, {l.fv, l.GL, l.QM, l.F});
        if (!std::isfinite(l.QM) || !std::isfinite(l.F)) RELATORIO::avisoNaoFinito(l.fv);
    }
    rt::write(unit, "(A,TR1,I10,TR1,F10.4,A)",
              {"Residuo   ", nf * nb * nm - ((nf - 1) * (nm - 1) + nm - 1 + nf - 1 + nb), QMR, "          -"});
    if (!std::isfinite(QMR)) RELATORIO::avisoNaoFinito("Residuo");
}

// A record's parental value A(m) + C(f) (a parent not recorded takes no
// term) and its deviation from the fitted effects,
// e = y - (((B(b) + A(m) + C(f)) + P(p)) + Q(k)).
struct Registro {
    double parental, e;
};
Registro registro(int i) {
    using namespace INDIVIDUOS;
    using RELATORIO::efeito;
    Registro r;
    r.parental = efeito(DADOS::A, INDIVIDUOFAMILIA(i)) + efeito(DADOS::C, INDIVIDUOPARCELA(i));
    r.e = INDIVIDUODIAMETRO(i) -
          (((efeito(DADOS::B, INDIVIDUOBLOCO(i)) + r.parental) + efeito(DADOS::P, INDIVIDUOFATOR5(i))) +
           efeito(DADOS::Q, INDIVIDUOFATOR4(i)));
    return r;
}

// One ranking of levels j = 1..n in the slots after the records: code,
// index (in the column `indice`) and value; rows with the effect, u + g,
// Ganho and Nova Média.
void tabelaEfeitos(int unit, std::string_view titulo, std::string_view cabecalho, int n,
                   const rt::Vetor<rt::Codigo>& codigo, rt::Vetor<int>& indice, const rt::Vetor<double>& efeito) {
    using CONSTANTES::NINDIVIDUOS;
    const double m = SOLUCAO::MEDIAGERAL;
    RELATORIO::slotsRanquear(NINDIVIDUOS + n, NINDIVIDUOS + 1, n, [&](int j, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = codigo(j);
        indice(s) = j;
        return efeito(j);
    });
    RELATORIO::TABELATITULO(unit, titulo, 2, {cabecalho, "          g      u + g      Ganho Nova Média"});
    RELATORIO::linhasTabela(unit, titulo, LINHANIVEL, [m](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
        itens.insert(itens.end(),
                     {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), w.valor(), m + w.valor(), w.ganho(), w.novaMedia()});
    });
}

// Section 2: the five rankings, with the within-plot ratios ka (additive)
// and kd (dominance) of the individuals' values.
void secao2(int unit) {
    using namespace PARAMETROS;
    using CONSTANTES::NFATOR4;
    using CONSTANTES::NINDIVIDUOS;
    using RELATORIO::efeito;
    const double m = SOLUCAO::MEDIAGERAL;
    double KA, KD;
    if (METODOANALISE == 'R') {
        KA = (SOLUCAO::VARA + SOLUCAO::VARC) / SOLUCAO::VARRESIDUAL;  // half of Va over Ve
        KD = (3.0 * SOLUCAO::VARQ) / SOLUCAO::VARRESIDUAL;            // three quarters of 4 Vcec over Ve
    } else {
        const double resto = (((1.0 - H2DADO) - C2DADO) - C21DADO) - C22DADO;
        KA = (H2DADO + C2DADO) / resto;
        KD = (3.0 * C21DADO) / resto;
    }
    RELATORIO::SECAO2TITULO(unit);
    tabelaEfeitos(unit, "Seleção de Machos ", "  Ordem Genitor", CONSTANTES::NFAMILIAS, FAMILIAS::FAMILIACODIGO,
                  INDIVIDUOS::INDIVIDUOFAMILIA, DADOS::A);
    tabelaEfeitos(unit, "Seleção de Femeas ", "  Ordem Genitor", CONSTANTES::NPARCELAS, PARCELAS::PARCELACODIGO,
                  INDIVIDUOS::INDIVIDUOPARCELA, DADOS::C);
    tabelaEfeitos(unit, "Seleção pela CEC ", "  Ordem Familia", NFATOR4, FATORES4::FATOR4CODIGO,
                  INDIVIDUOS::INDIVIDUOFATOR4, DADOS::Q);

    // Crosses by their genotypic value Vgc = ((u + Q(k)) + A(male)) + C(female),
    // which holds the mean already: "Nova Media" is the running mean of Vgc.
    RELATORIO::slotsRanquear(NINDIVIDUOS + NFATOR4, NINDIVIDUOS + 1, NFATOR4, [m](int k, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FATORES4::FATOR4CODIGO(k);
        INDIVIDUOS::INDIVIDUOFATOR4(s) = k;
        return ((m + DADOS::Q(k)) + efeito(DADOS::A, FATORES4::FATOR4FAMILIA(k))) +
               efeito(DADOS::C, FATORES4::FATOR4PARCELA(k));
    });
    RELATORIO::TABELATITULO(unit, "Seleção de Cruzamentos", 2, {"  Ordem Cruzam.", "        Vgc Nova Media "});
    RELATORIO::linhasTabela(
        unit, "Seleção de Cruzamentos", LINHANIVEL, [](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
            itens.insert(itens.end(),
                         {w.N, FATORES4::FATOR4CODIGO(INDIVIDUOS::INDIVIDUOFATOR4(w.I)), w.valor(), w.ganho()});
        });

    // Individuals by their additive value a = A(m) + C(f) + ka·e, with the
    // dominance value d = Q(k) + kd·e and the genotypic value g = a + d.
    RELATORIO::slotsRanquear(NINDIVIDUOS, 1, NINDIVIDUOS, [KA](int i, int) {
        const Registro r = registro(i);
        return r.parental + KA * r.e;
    });
    const char* const titulo = "Seleção de Indivíduos";
    RELATORIO::TABELATITULO(unit, titulo, 2,
                            {"  Ordem   Bloco Familia  Árvore", "          f          a",
                             "        u+a      Ganho Nova Média", "          d          g"});
    RELATORIO::linhasTabela(
        unit, titulo, "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))",
        [m, KD](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
            using namespace INDIVIDUOS;
            const int i = w.I;
            const double a = w.valor();
            const double d = efeito(DADOS::Q, INDIVIDUOFATOR4(i)) + KD * registro(i).e;
            itens.insert(itens.end(),
                         {w.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)), FATORES4::FATOR4CODIGO(INDIVIDUOFATOR4(i)),
                          INDIVIDUOARVORE(i), INDIVIDUODIAMETRO(i), a, m + a, w.ganho(), w.novaMedia(), d, a + d});
        });
}

}  // namespace

void RESOLVER88(int unit) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARP;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;
    const double VF = (((VARA + VARC) + VARQ) + VARP) + VARRESIDUAL;
    const double H2AM = (4.0 * VARA) / VF;
    const double H2AF = (4.0 * VARC) / VF;
    const double H2DOM = (4.0 * VARQ) / VF;
    const double H2A = (H2AM + H2AF) * 0.5;

    // Section 1: variance components and genetic parameters, or the given
    // proportions of the males, the females, the crosses and the plots.
    RELATORIO::secao1Escrever(unit,
                              {{"   Vgm         = ", VARA},
                               {"   Vgf         = ", VARC},
                               {"   Va          = ", 2.0 * (VARA + VARC)},
                               {"   Vcec        = ", VARQ},
                               {"   Vparc       = ", VARP},
                               {"   Ve          = ", VARRESIDUAL},
                               {"   Vf          = ", VF},
                               {"   h2am        = ", H2AM, RELATORIO::erroPadrao(32.0, H2AM)},
                               {"   h2af        = ", H2AF},
                               {"   c2cec       = ", VARQ / VF},
                               {"   h2dom       = ", H2DOM},
                               {"   h2a         = ", H2A},
                               {"   h2g         = ", H2A + H2DOM},
                               {"   c2parc      = ", VARP / VF},
                               {"   CVgp%       = ", 100.0 * std::sqrt((VARA + VARC) + VARQ) / m},
                               {"   CVe%        = ", 100.0 * std::sqrt(VARRESIDUAL / ARVORES::ARVOREMAXIMA + VARP) / m},
                               {"   Média geral = ", m}},
                              {{"   h2          = ", PARAMETROS::H2DADO},
                               {"   c2          = ", PARAMETROS::C2DADO},
                               {"   c21         = ", PARAMETROS::C21DADO},
                               {"   c22         = ", PARAMETROS::C22DADO},
                               {"   Média geral = ", m}});

    // The expected-mean-square table, in both modes.
    quadradosMediosEscrever(unit);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: males, females, crosses by CEC and by genotypic value,
    // individuals with d and g.
    secao2(unit);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO88

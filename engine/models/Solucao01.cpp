// Model 1: y = B(b) + q·A(f) + C(p) + e, blocks fixed, the common parents'
// additive values A (variance Va), plots C (variance Vparc), and a residual
// that holds the within-family additive variance 0.75·Va and the
// environmental variance Ve within plots.
#include "models/Solucao01.h"

#include <cmath>

#include "Arvores.h"
#include "Blocos.h"
#include "Constantes.h"
#include "Dados.h"
#include "Familias.h"
#include "Individuos.h"
#include "Parametros.h"
#include "Relatorio.h"
#include "Solucao.h"
#include "runtime/Formato.h"

namespace SOLUCAO01 {

void RESOLVER01(int unit, double FATOREFEITO) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    using PARAMETROS::H2DADO;
    using RELATORIO::efeito;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARRESIDUAL;
    using namespace INDIVIDUOS;
    const double q = FATOREFEITO;
    const double m = SOLUCAO::MEDIAGERAL;
    const double nb = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot

    // Section 1: variance components and genetic parameters.
    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    switch (RELATORIO::SECAO1RAMO()) {
    case RELATORIO::Secao1::Estimada: {
        const double VE = VARRESIDUAL - 0.75 * VARA;
        const double VF = (VARA + VARC) + VE;
        const double H2A = VARA / VF;
        const double H2A_DP = RELATORIO::ERROPADRAO(32.0, H2A);
        const double H2MP = 0.25 * VARA / ((0.25 * VARA + VARC / nb) + (0.75 * VARA + VE) / (n * nb));
        const double ACPROG = std::sqrt(H2MP);
        const double CVGI = 100.0 * std::sqrt(VARA) / m;
        const double CVGP = 100.0 * std::sqrt(0.25 * VARA) / m;
        const double CVE = 100.0 * std::sqrt(VARRESIDUAL / n + VARC) / m;
        const double CVR = CVGP / CVE;
        const double PEV = (1.0 - H2MP) * VARA * 0.25;
        RELATORIO::VALORESCREVER(unit, "   Va          = ", VARA);
        RELATORIO::VALORESCREVER(unit, "   Vparc       = ", VARC);
        RELATORIO::VALORESCREVER(unit, "   Ve          = ", VE);
        RELATORIO::VALORESCREVER(unit, "   Vf          = ", VF);
        RELATORIO::RAZAOESCREVER(unit, "   h2a         = ", H2A, H2A_DP);
        RELATORIO::VALORESCREVER(unit, "   h2aj        = ", VARA / (VARA + VE));
        RELATORIO::VALORESCREVER(unit, "   c2parc      = ", VARC / VF);
        RELATORIO::VALORESCREVER(unit, "   h2mp        = ", H2MP);
        RELATORIO::VALORESCREVER(unit, "   Acprog      = ", ACPROG);
        RELATORIO::VALORESCREVER(unit, "   h2ad        = ", 0.75 * VARA / (0.75 * VARA + VE));
        RELATORIO::VALORESCREVER(unit, "   CVgi%       = ", CVGI);
        RELATORIO::VALORESCREVER(unit, "   CVgp%       = ", CVGP);
        RELATORIO::VALORESCREVER(unit, "   CVe%        = ", CVE);
        RELATORIO::VALORESCREVER(unit, "   CVr         = ", CVR);
        RELATORIO::VALORESCREVER(unit, "   PEV         = ", PEV);
        RELATORIO::VALORESCREVER(unit, "   SEP         = ", std::sqrt(PEV));
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        // Additive heritability within plots: shrinks a record's deviation.
        H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }
    case RELATORIO::Secao1::Dada: {
        const double h2 = H2DADO;
        const double c2 = PARAMETROS::C2DADO;
        RELATORIO::VALORESCREVER(unit, "   h2          = ", h2);
        RELATORIO::VALORESCREVER(unit, "   c2          = ", c2);
        RELATORIO::VALORESCREVER(unit, "   Média geral = ", m);
        H2DADO = 0.75 * h2 / ((1.0 - 0.25 * h2) - c2);
        break;
    }
    case RELATORIO::Secao1::Omitida:
        H2DADO = 0.75 * VARA / VARRESIDUAL;
        break;
    }

    RELATORIO::CAPACIDADEVERIFICAR(CONSTANTES::UNIDADEERRO, unit);

    // Additive value of each record: the family part plus the shrunk
    // within-family deviation; ranked as it is computed.
    RELATORIO::LISTALIMPAR(NINDIVIDUOS);
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const int f = INDIVIDUOFAMILIA(i), b = INDIVIDUOBLOCO(i), p = INDIVIDUOPARCELA(i);
        const double y = INDIVIDUODIAMETRO(i);
        const double qA = q * efeito(DADOS::A, f);
        INDIVIDUOVALOR(i) = qA + H2DADO * (y - ((qA + efeito(DADOS::B, b)) + efeito(DADOS::C, p)));
        RELATORIO::INSERIRORDENADO(i);
    }

    // Section 2, table of individuals. The re-run leaves out d and g.
    const bool reexecucao = CONSTANTES::MODOBLUPHET == 1;
    RELATORIO::SECAO2TITULO(unit);
    if (reexecucao)
        RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                                {"  Ordem   Bloco Familia  Árvore", "          f          a",
                                 "        u+a      Ganho Nova Média", "         Ne"});
    else
        RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                                {"  Ordem   Bloco Familia  Árvore", "          f          a",
                                 "        u+a      Ganho Nova Média", "         Ne          d          g"});
    // Within-family coefficient of the dominance-free deviation d: 0.5·Va/Ve.
    H2DADO = 0.5 * VARA / (VARRESIDUAL - 0.75 * VARA);
    for (RELATORIO::Caminhada w(true); w.proxima();) {
        const int i = w.I;
        const int f = INDIVIDUOFAMILIA(i), b = INDIVIDUOBLOCO(i), p = INDIVIDUOPARCELA(i);
        const double y = INDIVIDUODIAMETRO(i);
        const double a = INDIVIDUOVALOR(i);
        const auto& bloco = BLOCOS::BLOCOCODIGO(b);
        const auto& familia = FAMILIAS::FAMILIACODIGO(f);
        if (reexecucao) {
            rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,6(F10.4,TR1))",
                      {w.N, bloco, familia, INDIVIDUOARVORE(i), y, a, a + m, w.ganho(), w.novaMedia(),
                       w.TAMANHOEFETIVO});
        } else {
            const double d = H2DADO * (y - ((efeito(DADOS::B, b) + a) + efeito(DADOS::C, p)));
            rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))",
                      {w.N, bloco, familia, INDIVIDUOARVORE(i), y, a, a + m, w.ganho(), w.novaMedia(),
                       w.TAMANHOEFETIVO, d, a + d});
        }
    }

    // Table of parents: each family's common parent, ranked by its own
    // additive value A (not q·A).
    RELATORIO::LISTALIMPAR(NINDIVIDUOS + NFAMILIAS);
    for (int j = 1; j <= NFAMILIAS; ++j) {
        const int s = NINDIVIDUOS + j;
        INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(j);
        INDIVIDUOFAMILIA(s) = j;
        INDIVIDUOVALOR(s) = DADOS::A(j);
        RELATORIO::INSERIRORDENADO(s);
    }
    RELATORIO::TABELATITULO(unit, "Seleção de Genitores", 2,
                            {"  Ordem Genitor", "          a      Ganho Nova Média"});
    for (RELATORIO::Caminhada w(false); w.proxima();)
        rt::write(unit, "(I7,TR1,A7,TR1,5(F10.4,TR1))",
                  {w.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(w.I)), w.valor(), w.ganho(), w.novaMedia()});

    // Overlapping generations: parents and records in one ranking, parents
    // inserted first so that a parent precedes a record of equal value.
    RELATORIO::LISTALIMPAR(NINDIVIDUOS + NFAMILIAS);
    for (int j = 1; j <= NFAMILIAS; ++j) RELATORIO::INSERIRORDENADO(NINDIVIDUOS + j);
    for (int i = 1; i <= NINDIVIDUOS; ++i) RELATORIO::INSERIRORDENADO(i);
    RELATORIO::TABELATITULO(unit, "Seleção com Sobreposição de Gerações", 3,
                            {"  Ordem   Bloco Familia  Árvore", "          a      Ganho Nova Média"});
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        const int s = w.I;
        const auto& familia = FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(s));
        if (s > NINDIVIDUOS)
            rt::write(unit, "(2(I7,TR1),A7,TR1,I7,TR1,5(F10.4,TR1))",
                      {w.N, 0, familia, INDIVIDUOARVORE(s), w.valor(), w.ganho(), w.novaMedia()});
        else
            rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,5(F10.4,TR1))",
                      {w.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(s)), familia, INDIVIDUOARVORE(s), w.valor(),
                       w.ganho(), w.novaMedia()});
    }

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO01

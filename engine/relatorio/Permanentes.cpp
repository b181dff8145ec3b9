/*
 * Groups the records by factor-4 level, so that repeated records of one individual count once, and
 * prints the levels ranked by their mean additive value. agrupar fills a Grupo with sums, means
 * and a linked ranking; tabelaIndividuos walks that ranking, and tabelaGeracoes merges the same
 * means with the parents. The ranking's head is the global INDIVIDUOPRIMEIRO while its links sit
 * in Grupo::PERMPROX, so the first table has to be written before the shared record list is used
 * again. H2DADO also carries state: agrupar reads it, and tabelaIndividuos may replace it.
 */
#include "relatorio/Permanentes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "dados/Parcelas.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "solucao/Solucao.h"

namespace permanentes {

using CONSTANTES::NFATOR4;
using CONSTANTES::NINDIVIDUOS;

// The arrays take the larger of MAXPERM and NFATOR4, since the loops here index them up to NFATOR4
// whatever the caller passes; the 0 guards against a negative size.
Grupo::Grupo(int MAXPERM) {
    const int n = std::max({MAXPERM, NFATOR4, 0});
    for (rt::Vetor<int>* v : {&NPERM, &PERM_FAM, &PERM_PARC, &PERM_BLOCO, &PERM_ARV, &PERM_FATOR4, &PERMPROX})
        v->allocate(n, 0);
    for (rt::Vetor<double>* v : {&PERM_A, &PERM_F, &PERM_Q}) v->allocate(n, 0.0);
}

void agrupar(Grupo& g, double FATOREFEITO, int unit) {
    using namespace INDIVIDUOS;
    // The weight of the permanent effect, left by section 1.
    const double peso = PARAMETROS::H2DADO;
    // With a weight that is not finite no record's value would be finite and the ranking would
    // mean nothing, so the run stops before any state is reset.
    if (!std::isfinite(peso)) {
        rt::write(unit, "(/,/,/,A)", {PESONAOFINITO});
        rt::stopWithResults(PESONAOFINITO, CONSTANTES::UNIDADEERRO);
    }

    INDIVIDUOS::INDIVIDUOPRIMEIRO = 0;
    // Clearing the levels in use lets the sums below start from zero even if the same Grupo is
    // filled twice.
    for (int I = 1; I <= NFATOR4; ++I) {
        g.NPERM(I) = g.PERMPROX(I) = g.PERM_FATOR4(I) = g.PERM_FAM(I) = g.PERM_PARC(I) = g.PERM_BLOCO(I) =
            g.PERM_ARV(I) = 0;
        g.PERM_A(I) = g.PERM_F(I) = g.PERM_Q(I) = 0.0;
    }

    // Records pass: each record's value, summed into its level; the level's
    // attributes are those of its last record.
    for (int I = 1; I <= NINDIVIDUOS; ++I) {
        const int FAMILIA = INDIVIDUOFAMILIA(I);
        const int PARCELA = INDIVIDUOPARCELA(I);
        const int FATOR4 = INDIVIDUOFATOR4(I);
        const double q = RELATORIO::efeito(DADOS::Q, FATOR4);
        // Stored for every record, including those skipped on the next line. With FATOREFEITO 1, A
        // 0.3, weight 0.5 and Q 0.8 the value is 0.3 + 0.4 = 0.7.
        INDIVIDUOS::INDIVIDUOVALOR(I) = FATOREFEITO * RELATORIO::efeito(DADOS::A, FAMILIA) + peso * q;
        if (FATOR4 < 1) continue;  // a record without a permanent individual joins no entry
        g.NPERM(FATOR4) += 1;
        g.PERM_A(FATOR4) += INDIVIDUOVALOR(I);
        g.PERM_F(FATOR4) += INDIVIDUODIAMETRO(I);
        g.PERM_FATOR4(FATOR4) = FATOR4;
        g.PERM_FAM(FATOR4) = FAMILIA;
        g.PERM_PARC(FATOR4) = PARCELA;
        g.PERM_BLOCO(FATOR4) = INDIVIDUOBLOCO(I);
        g.PERM_ARV(FATOR4) = INDIVIDUOARVORE(I);
        // Assigned rather than summed: Q depends on the level alone, so it is the same for each of
        // its records and needs no averaging.
        g.PERM_Q(FATOR4) = q;
    }

    // Means.
    for (int I = 1; I <= NFATOR4; ++I) {
        if (g.NPERM(I) < 1) continue;  // a level without records keeps its zeros
        g.PERM_A(I) = g.PERM_A(I) / static_cast<double>(g.NPERM(I));
        g.PERM_F(I) = g.PERM_F(I) / static_cast<double>(g.NPERM(I));
    }

    // Ranking by the mean value, equal values in level order (every level
    // of the readers has a record; one without would have no attributes).
    std::vector<int> niveis;
    niveis.reserve(static_cast<std::size_t>(std::max(NFATOR4, 0)));
    for (int I = 1; I <= NFATOR4; ++I)
        if (g.NPERM(I) >= 1) niveis.push_back(I);
    // Chains the ranked levels. If the order comes back as 2, 1, 3, INDIVIDUOPRIMEIRO becomes 2,
    // PERMPROX(2) = 1, PERMPROX(1) = 3 and PERMPROX(3) = 0, the zero that ends the walk. With no
    // level listed, the head stays 0 and the table has no rows.
    int anterior = 0;
    for (int I : RELATORIO::ordemDoRanking(niveis, [&g](int k) { return g.PERM_A(k); })) {
        if (anterior == 0)
            INDIVIDUOS::INDIVIDUOPRIMEIRO = I;
        else
            g.PERMPROX(anterior) = I;
        anterior = I;
    }
    if (anterior != 0) g.PERMPROX(anterior) = 0;
}

// Follows the chain left by agrupar, where INDIVIDUOPRIMEIRO is a level number and not a record.
// With neDg it overwrites H2DADO and does not restore it, so a later agrupar would need its weight
// set again.
void tabelaIndividuos(int unit, const Grupo& g, bool neDg, Colunas colunas) {
    using CONSTANTES::NFAMILIAS;
    const double m = SOLUCAO::MEDIAGERAL;
    const bool animal = colunas == Colunas::Animal;
    const std::string_view cabecalho = animal ? "  Ordem Ef.Fixo Genitor  Indiv." : "  Ordem   Indiv Familia Parcela";
    if (neDg)
        RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                                {cabecalho, "          f          a", "        u+a      Ganho Nova Média",
                                 "         Ne          d          g"});
    else
        RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                                {cabecalho, "          f          a", "        u+a      Ganho Nova Média"});
    // Weight of the permanent effect in the deviation d.
    if (neDg) PARAMETROS::H2DADO = (0.5 * SOLUCAO::VARA) / SOLUCAO::VARQ;

    // Rows per family among the rows written so far.
    std::vector<int> linhasDaFamilia(static_cast<std::size_t>(std::max(NFAMILIAS, 0)) + 1, 0);
    RELATORIO::TamanhoEfetivo ne;
    int N = 0;
    double ASOMA = 0.0;
    bool naoFinito = false;
    std::vector<rt::Item> itens;
    // ASOMA accumulates as the walk goes down the ranking, so Ganho on row N is the mean of the
    // first N values: 0.9 then 0.5 gives 0.9 and 0.7.
    for (int I = INDIVIDUOS::INDIVIDUOPRIMEIRO; I >= 1; I = g.PERMPROX(I)) {
        N = N + 1;
        ASOMA = ASOMA + g.PERM_A(I);
        const int FAMILIA = g.PERM_FAM(I);
        if (FAMILIA >= 1) {
            int& linhas = linhasDaFamilia[static_cast<std::size_t>(FAMILIA)];
            // The count is passed before it is increased, so familiaContar sees the family's
            // earlier rows only, 0 on its first; calcular(N) then follows once this row is
            // counted.
            ne.familiaContar(linhas);
            linhas += 1;
        }
        ne.calcular(N);
        const int PARCELA = g.PERM_PARC(I);
        const int FATOR4 = g.PERM_FATOR4(I);
        const double AMEDIO = ASOMA / static_cast<double>(N);
        // With VARA 2 and VARQ 4 the weight is 0.25, so a level with Q 0.8 has d = 0.2. Without
        // neDg the product uses whatever H2DADO holds, but is neither printed nor checked.
        const double D = PARAMETROS::H2DADO * g.PERM_Q(FATOR4);
        const double a = g.PERM_A(I);
        if (animal)
            itens = {N, BLOCOS::BLOCOCODIGO(g.PERM_BLOCO(I)), FAMILIAS::FAMILIACODIGO(FAMILIA), g.PERM_ARV(I)};
        else
            itens = {N, FATORES4::FATOR4CODIGO(FATOR4), FAMILIAS::FAMILIACODIGO(FAMILIA),
                     PARCELAS::PARCELACODIGO(PARCELA)};
        itens.insert(itens.end(), {g.PERM_F(I), a, a + m, AMEDIO, AMEDIO + m});
        if (neDg) itens.insert(itens.end(), {ne.TAMANHOEFETIVO, D, a + D});
        // One layout serves both forms of the table: a row has five values, or eight with neDg,
        // and ends after its last item.
        rt::write(unit, animal ? "(I7,TR1,2(A7,TR1),I7,TR1,9(F10.4,TR1))" : "(I7,TR1,3(A7,TR1),9(F10.4,TR1))", itens);
        // A sum is enough for the test, because one infinite or NaN term keeps the total from
        // being finite.
        naoFinito = naoFinito || !std::isfinite(g.PERM_F(I) + a + m + AMEDIO) ||
                    (neDg && !std::isfinite(ne.TAMANHOEFETIVO + D));
    }
    // A value that is not a finite number (d and g when Vperm is 0) adds
    // one warning line to the error file.
    if (naoFinito) RELATORIO::avisoNaoFinito("Seleção de Indivíduos");
}

// Takes genitores by value and appends the levels to that copy, leaving the caller's list alone.
// Parents stay ahead of the levels in insertion order, which decides between equal values.
void tabelaGeracoes(int unit, const Grupo& g, std::vector<int> genitores, Colunas colunas) {
    using CONSTANTES::NFAMILIAS;
    const bool animal = colunas == Colunas::Animal;
    // Slots run records, parents, then levels: with 100 records and 20 families, level 3 goes to
    // slot 123. The row loop relies on this layout to tell a level (s > inicio) from a parent.
    const int inicio = NINDIVIDUOS + NFAMILIAS;
    RELATORIO::listaLimpar(inicio + NFATOR4);
    for (int k = 1; k <= NFATOR4; ++k) {
        if (g.NPERM(k) < 1) continue;  // no entry without a record
        const int s = inicio + k;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FATORES4::FATOR4CODIGO(g.PERM_FATOR4(k));
        INDIVIDUOS::INDIVIDUOARVORE(s) = g.PERM_ARV(k);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = FATORES4::FATOR4FAMILIA(k);
        // The block is filled in only for the animal layout, the one case in which the row loop
        // reads it for a level's slot.
        if (animal) INDIVIDUOS::INDIVIDUOBLOCO(s) = g.PERM_BLOCO(k);
        INDIVIDUOS::INDIVIDUOVALOR(s) = g.PERM_A(k);
        genitores.push_back(s);
    }
    RELATORIO::inserirOrdenados(genitores);

    constexpr std::string_view titulo = "Seleção com Sobreposição de Gerações";
    RELATORIO::TABELATITULO(unit, titulo, 3,
                            {animal ? "  Ordem Ef.Fixo Genitor  Indiv." : "  Ordem   Indiv Familia  Árvore",
                             "          a      Ganho Nova Média"});
    bool naoFinito = false;
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        using namespace INDIVIDUOS;
        const int s = w.I;
        const rt::Codigo& familia = FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(s));
        if (s > inicio)
            rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,5(F10.4,TR1))",
                      {w.N, animal ? BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(s)) : INDIVIDUOCODIGO(s), familia,
                       INDIVIDUOARVORE(s), w.valor(), w.ganho(), w.novaMedia()});
        else  // a parent: 0 under the individual's (or block's) column, its slot's tree (0) after its code
            rt::write(unit, "(2(I7,TR1),A7,TR1,I7,TR1,5(F10.4,TR1))",
                      {w.N, 0, familia, INDIVIDUOARVORE(s), w.valor(), w.ganho(), w.novaMedia()});
        naoFinito = naoFinito || !std::isfinite(w.valor() + w.novaMedia());
    }
    if (naoFinito) RELATORIO::avisoNaoFinito(titulo);
}

}  // namespace permanentes

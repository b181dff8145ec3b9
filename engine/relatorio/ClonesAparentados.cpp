/*
 * Writes the sections of the related-clone reports and ranks clones, pooled families or members
 * for the tables of section 2. Each ranking takes the same path: empty the ranked list, store the
 * values in slots of the INDIVIDUOS arrays, hand those slots to inserirOrdenados, then let
 * linhasTabela walk the list and ask a lambda for each row. The list and the arrays are shared
 * between the tables, so one table must be ranked and printed before the next ranking starts.
 */
#include "relatorio/ClonesAparentados.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Arvores.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Individuos.h"
#include "relatorio/Covariavel.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace clonesAparentados {

using CONSTANTES::NFAMILIAS;
using CONSTANTES::NINDIVIDUOS;

bool estimada() { return PARAMETROS::METODOANALISE == 'R'; }

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas) {
    // The branch by the method alone; a value that is not finite is named in
    // the error file.
    RELATORIO::secao1Escrever(unit, estimativas, dadas);
}

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas) {
    secao1(unit, estimativas,
           {{"   h2          = ", PARAMETROS::H2DADO},
            {"   h2g         = ", PARAMETROS::H2GDADO},
            {"   Média geral = ", SOLUCAO::MEDIAGERAL}});
}

// With h2g = 0.5 over 400 records this gives sqrt(8 · 0.5 / 400) = 0.1.
double erroH2G(double h2g) { return RELATORIO::erroPadrao(8.0, h2g); }

ParametrosUmaPlanta parametrosUmaPlanta() {
    using SOLUCAO::VARA;
    using SOLUCAO::VARDOM;
    const double b = static_cast<double>(CONSTANTES::NBLOCOS);
    const double n = ARVORES::ARVOREMAXIMA;  // plants per plot
    ParametrosUmaPlanta p;
    p.VF = VARA + VARDOM + SOLUCAO::VARRESIDUAL;
    p.H2G = (VARA + VARDOM) / p.VF;
    // The residual is averaged over the b · n plants of a clone, so it shrinks while the genetic
    // part stays whole. With VARA = 2, VARDOM = 1, VARRESIDUAL = 6, b = 3 and n = 2, H2G is 3 / 9
    // = 0.33, H2MP is 3 / (3 + 1) = 0.75 and ACPROG is 0.87.
    p.H2MP = (VARA + VARDOM) / ((VARA + VARDOM) + SOLUCAO::VARRESIDUAL / (b * n));
    p.ACPROG = std::sqrt(p.H2MP);
    return p;
}

void relatorioCovariavel(int unit, std::initializer_list<RELATORIO::Linha> estimativas) {
    // Formed once, because the covariate lines and the clone table must show the same adjusted
    // mean.
    const covariavel::Ajuste ajuste = covariavel::ajustar();

    // Section 1: variance components and genetic parameters, or the given
    // proportions; then the adjusted mean, the coefficient and the mean
    // covariate in place of the mean line.
    secao1(unit, estimativas,
           {{"   h2          = ", PARAMETROS::H2DADO}, {"   h2g         = ", PARAMETROS::H2GDADO}});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the clones ranked by g = a + d, the adjusted mean added.
    selecaoClones(unit, ajuste.BMEDIOCORR);

    // selecaoClones leaves the report open, so the close belongs here; a caller writes nothing
    // more to unit afterwards.
    RELATORIO::RELATORIOFECHAR(unit);
}

namespace {
// The clone table's heading and row, which the table of families shares.
constexpr std::string_view CABECALHOCLONE[3] = {"  Ordem   Clone", "          a          d          g",
                                                "      u + g      Ganho Nova Média"};
// Six values follow the code, so a row lambda for this layout supplies a, d, g, u + g, Ganho and
// Nova Média in that order.
constexpr const char* LINHACLONE = "(I7,TR1,A7,TR1,2(F10.4,TR1),2(F10.4,TR1),2(F10.4,TR1))";
}  // namespace

void selecaoClones(int unit) { selecaoClones(unit, SOLUCAO::MEDIAGERAL); }

void selecaoClones(int unit, double media) {
    RELATORIO::SECAO2TITULO(unit);

    RELATORIO::listaLimpar(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> clones;
    clones.reserve(static_cast<std::size_t>(std::max(NFAMILIAS, 0)));
    for (int f = 1; f <= NFAMILIAS; ++f) {
        // The clone takes a slot above the records, whose own codes and values therefore stay:
        // with 200 records, clone 3 goes to slot 203.
        const int s = NINDIVIDUOS + f;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        INDIVIDUOS::INDIVIDUOVALOR(s) = DADOS::A(f) + DADOS::D(f);
        clones.push_back(s);
    }
    RELATORIO::inserirOrdenados(clones);

    constexpr std::string_view titulo = "Seleção de Clones";
    RELATORIO::TABELATITULO(unit, titulo, 2, {CABECALHOCLONE[0], CABECALHOCLONE[1], CABECALHOCLONE[2]});
    auto linha = [media](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
        const int f = INDIVIDUOS::INDIVIDUOFAMILIA(w.I);
        const double g = w.valor();
        // u + g and Nova Média are both formed from media, not by w.novaMedia(), so an adjusted
        // mean reaches both columns. With media = 10 and ranked g of 2 and 1, the second row shows
        // Ganho 1.5 and Nova Média 11.5.
        itens.insert(itens.end(), {w.N, FAMILIAS::FAMILIACODIGO(f), DADOS::A(f), DADOS::D(f), g, media + g,
                                   w.ganho(), media + w.ganho()});
    };
    RELATORIO::linhasTabela(unit, titulo, LINHACLONE, linha);
}

// Relies on selecaoClones having written the section heading, which is not repeated here. The pool
// values go into the first records' own slots, so whatever INDIVIDUOVALOR held for those records
// is replaced.
void selecaoFamilias(int unit) {
    const double m = SOLUCAO::MEDIAGERAL;
    // Each pool's first record, its count and its sum of A, in the order of
    // the first records.
    struct Grupo {
        int primeiro;
        int registros = 0;
        double soma = 0.0;
    };
    std::vector<Grupo> grupos;
    std::unordered_map<rt::Codigo, std::size_t> grupoDoCodigo;
    for (int r = 1; r <= NINDIVIDUOS; ++r) {
        const rt::Codigo& codigo = INDIVIDUOS::INDIVIDUOCODIGO(r);
        if (codigo.find_first_not_of(' ') == std::string::npos) continue;
        // The candidate index is the size before the push, which is where a new pool will land.
        // Codes X, Y, X give pool 0, pool 1 and then pool 0 again with novo false.
        const auto [it, novo] = grupoDoCodigo.try_emplace(codigo, grupos.size());
        if (novo) grupos.push_back({r});
        // Taken after the push, since growing the vector would leave an earlier reference
        // dangling.
        Grupo& g = grupos[it->second];
        g.registros += 1;
        // A is added once per record, so a clone with more records weighs more: records with A of
        // 1, 1 and 4 give a mean of 2.
        g.soma += DADOS::A(INDIVIDUOS::INDIVIDUOFAMILIA(r));
    }

    RELATORIO::listaLimpar(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> primeiros;
    primeiros.reserve(grupos.size());
    for (const Grupo& g : grupos) {
        // A pool is opened by a record that is then counted, so registros is at least 1 here.
        INDIVIDUOS::INDIVIDUOVALOR(g.primeiro) = g.soma / static_cast<double>(g.registros);
        primeiros.push_back(g.primeiro);
    }
    RELATORIO::inserirOrdenados(primeiros);

    constexpr std::string_view titulo = "Seleção de Famílias";
    RELATORIO::TABELATITULO(unit, titulo, 2, {CABECALHOCLONE[0], CABECALHOCLONE[1], CABECALHOCLONE[2]});
    auto linha = [m](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
        const int f = INDIVIDUOS::INDIVIDUOFAMILIA(w.I);
        // a and d belong to the first record's clone, while the value under g is the pool's mean
        // of A and need not equal a + d of the row.
        itens.insert(itens.end(), {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), DADOS::A(f), DADOS::D(f), w.valor(),
                                   m + w.valor(), w.ganho(), w.novaMedia()});
    };
    RELATORIO::linhasTabela(unit, titulo, LINHACLONE, linha);
}

void selecaoIndividuos(int unit, std::string_view colunas, const ValorMembro& valor) {
    const double m = SOLUCAO::MEDIAGERAL;
    RELATORIO::SECAO2TITULO(unit);

    RELATORIO::listaLimpar(NINDIVIDUOS + NFAMILIAS);
    std::vector<int> membros;
    membros.reserve(static_cast<std::size_t>(std::max(NFAMILIAS, 0)));
    for (int f = 1; f <= NFAMILIAS; ++f) {
        const std::optional<double> v = valor(f);
        // A member without a value gets no slot, so it takes no Ordem number and stays out of the
        // running mean. The others keep the slot of their own index: without member 2, members 1
        // and 3 still use NINDIVIDUOS + 1 and NINDIVIDUOS + 3.
        if (!v) continue;
        const int s = NINDIVIDUOS + f;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        INDIVIDUOS::INDIVIDUOVALOR(s) = *v;
        membros.push_back(s);
    }
    RELATORIO::inserirOrdenados(membros);

    constexpr std::string_view titulo = "Seleção de Indivíduos";
    RELATORIO::TABELATITULO(unit, titulo, 2, {"  Ordem  Individuo", colunas});
    // Each row carries four values, one for each name expected in colunas; the layout has room for
    // six and the row ends after the fourth.
    RELATORIO::linhasTabela(unit, titulo, "(I7,TR1,A7,TR1,2(F10.4,TR1),2(F10.4,TR1),2(F10.4,TR1))",
                            [m](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
                                itens.insert(itens.end(),
                                             {w.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(w.I)),
                                              w.valor(), m + w.valor(), w.ganho(), w.novaMedia()});
                            });
}

}  // namespace clonesAparentados

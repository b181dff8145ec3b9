/*
 * Writes a two-section report: chosen label lines first, then a plant ranking, a progeny ranking
 * and a second plant ranking with another residual weight. The caller forms the clone weight with
 * pesoClone and passes it to secao2, which derives the parent weight from it. The rankings share
 * the global record slots, so each table is ranked and written before the next one begins.
 */
#include "relatorio/IrmaosGermanos.h"

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "relatorio/Covariavel.h"
#include "solucao/Solucao.h"

namespace irmaosGermanos {

using RELATORIO::efeito;

// ---- section 1 ---------------------------------------------------------------

void secao1(int unit, std::initializer_list<RELATORIO::Linha> estimativas,
            std::initializer_list<RELATORIO::Linha> dadas) {
    // The title depends on MODOBLUPHET alone; which lines follow, if any, is decided separately by
    // secao1Ramo.
    if (CONSTANTES::MODOBLUPHET == 0) RELATORIO::SECAO1TITULO(unit);
    switch (RELATORIO::secao1Ramo()) {
    case RELATORIO::Secao1::Estimada:
        RELATORIO::linhasConferidas(unit, estimativas);
        break;
    case RELATORIO::Secao1::Dada:
        RELATORIO::linhasConferidas(unit, dadas);
        break;
    case RELATORIO::Secao1::Omitida:
        break;
    }
}

// The first given proportion is h2, and the residual share is 1 minus all of them: with 0.4 and
// 0.1 the weight is 0.4·FATORCLONE/0.5 = 0.8·FATORCLONE. An empty list gives 0. The two variance
// branches differ only in the order of operations, which can change the last bits.
double pesoClone(std::initializer_list<double> dadas) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    switch (RELATORIO::secao1Ramo()) {
    case RELATORIO::Secao1::Estimada:
        return VARA / VARRESIDUAL * FATORCLONE;
    case RELATORIO::Secao1::Omitida:
        return FATORCLONE * VARA / VARRESIDUAL;
    case RELATORIO::Secao1::Dada:
        break;
    }
    const double h2 = dadas.size() > 0 ? *dadas.begin() : 0.0;
    double resto = 1.0;
    for (double p : dadas) resto -= p;  // ((1 - h2) - c2) - ...
    return h2 * FATORCLONE / resto;
}

// Outside mode 'R' the clone factor is divided back out, so pesoClone must already contain it:
// 0.8·FATORCLONE returns 0.8.
double pesoGenitores(double pesoClone) {
    return PARAMETROS::METODOANALISE == 'R' ? SOLUCAO::VARA / SOLUCAO::VARRESIDUAL : pesoClone / FATORCLONE;
}

// ---- section 2 ---------------------------------------------------------------

namespace {
// The rows: Ordem, block, progeny [, factor-4 level], tree, then y, the
// value, value + mean, Ganho and Nova Média; Ordem, progeny, g, Ganho and
// Nova Média.
constexpr const char* LINHAPLANTA = "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))";
constexpr const char* LINHAPLANTAINTERACAO = "(I7,TR1,3(A7,TR1),I7,TR1,8(F10.4,TR1))";
constexpr const char* LINHAPROGENIE = "(I7,TR1,A7,TR1,5(F10.4,TR1))";
}  // namespace

// Adds the weighted residual to the scaled family effect; qA must enter both parts alike. With y
// 20, covariate term 0, block 15, q 1, A 2, plot 1 and w 0.5, the adjustment is 18 and the value 2
// + 0.5·2 = 3.
double valorPlanta(int i, double q, double w, bool interacao) {
    using namespace INDIVIDUOS;
    const double qA = q * efeito(DADOS::A, INDIVIDUOFAMILIA(i));
    double ajustado = ((covariavel::termo(i) + efeito(DADOS::B, INDIVIDUOBLOCO(i))) + qA) +
                      efeito(DADOS::C, INDIVIDUOPARCELA(i));
    if (interacao) ajustado = ajustado + efeito(DADOS::Q, INDIVIDUOFATOR4(i));
    return qA + w * (INDIVIDUODIAMETRO(i) - ajustado);
}

// Ranks the records in their own slots 1..NINDIVIDUOS, so no codes need copying. The weight is
// looked up by family, which lets a caller vary it between progenies.
void tabelaPlantas(int unit, const TabelaPlantas& t, double q, const std::function<double(int f)>& peso,
                   double media) {
    using namespace INDIVIDUOS;
    const bool interacao = t.interacao;
    RELATORIO::slotsRanquear(CONSTANTES::NINDIVIDUOS, 1, CONSTANTES::NINDIVIDUOS, [&](int i, int) {
        return valorPlanta(i, q, peso(INDIVIDUOFAMILIA(i)), interacao);
    });
    RELATORIO::TABELATITULO(unit, t.titulo, 2, {t.cabecalho, t.colunasValor, t.colunasGanho});
    RELATORIO::linhasTabela(unit, t.titulo, interacao ? LINHAPLANTAINTERACAO : LINHAPLANTA,
                            [interacao, media](const RELATORIO::Caminhada& c, auto& itens) {
                                const int i = c.I;
                                itens.push_back(c.N);
                                itens.push_back(BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)));
                                itens.push_back(FAMILIAS::FAMILIACODIGO(INDIVIDUOFAMILIA(i)));
                                // This extra item must go with the layout that has a third A7
                                // field, hence the same flag selects both.
                                if (interacao) itens.push_back(FATORES4::FATOR4CODIGO(INDIVIDUOFATOR4(i)));
                                itens.insert(itens.end(), {INDIVIDUOARVORE(i), INDIVIDUODIAMETRO(i), c.valor(),
                                                           c.valor() + media, c.ganho(), c.ganho() + media});
                            });
}

// Families take the slots above the plant records, leaving those intact. The callback stores the
// family number in each slot because the row writer finds the progeny code through it.
void tabelaProgenies(int unit, std::string_view titulo, std::string_view colunas, double media) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NINDIVIDUOS;
    RELATORIO::slotsRanquear(NINDIVIDUOS + NFAMILIAS, NINDIVIDUOS + 1, NFAMILIAS, [](int f, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        return DADOS::A(f);
    });
    RELATORIO::TABELATITULO(unit, titulo, 2, {"  Ordem Progenie", colunas});
    RELATORIO::linhasTabela(unit, titulo, LINHAPROGENIE, [media](const RELATORIO::Caminhada& c, auto& itens) {
        itens = {c.N, FAMILIAS::FAMILIACODIGO(INDIVIDUOS::INDIVIDUOFAMILIA(c.I)), c.valor(), c.ganho(),
                 c.ganho() + media};
    });
}

// Returns the parent weight so that the caller can reuse the value the last table was ranked with.
double secao2(int unit, const Textos& t, double q, double pesoClone, double media) {
    RELATORIO::SECAO2TITULO(unit);
    tabelaPlantas(unit, t.clones, q, [pesoClone](int) { return pesoClone; }, media);
    tabelaProgenies(unit, t.progenies, t.colunasProgenie, media);
    const double w = pesoGenitores(pesoClone);
    tabelaPlantas(unit, t.genitores, q, [w](int) { return w; }, media);
    return w;
}

}  // namespace irmaosGermanos

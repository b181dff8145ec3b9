#include "relatorio/ClonesFamilias.h"

#include <vector>

#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace clonesFamilias {

namespace {
// The headings: Ordem and the code's name, then the four values' names.
// The second table's texts are each one character shorter (see the header).
constexpr std::string_view CABECALHO_DENTRO[2] = {"  Ordem   Clone", "          g      u + g      Ganho Nova Média"};
constexpr std::string_view CABECALHO_TOTAL[2] = {"  Ordem  Clone", "         g      u + g      Ganho Nova Média"};
// A row: Ordem, the code's first 7 characters, g, u + g, Ganho and Nova
// Média (the layout has room for five values; a row ends after its fourth).
constexpr std::string_view LINHA = "(I7,TR1,A7,TR1,5(F10.4,TR1))";

// One table: the levels J = 1..NFATOR4 in the slots NFAMILIAS +
// NINDIVIDUOS + J, ranked on valor(J), then printed.
template <class Valor>
void tabela(int unit, std::string_view titulo, const std::string_view (&cabecalho)[2], Valor valor) {
    using CONSTANTES::NFAMILIAS;
    using CONSTANTES::NFATOR4;
    using CONSTANTES::NINDIVIDUOS;
    const double m = SOLUCAO::MEDIAGERAL;
    const int primeiro = NFAMILIAS + NINDIVIDUOS + 1;
    RELATORIO::slotsRanquear(NFAMILIAS + NINDIVIDUOS + NFATOR4, primeiro, NFATOR4, [&](int J, int S) {
        INDIVIDUOS::INDIVIDUOCODIGO(S) = FATORES4::FATOR4CODIGO(J);
        INDIVIDUOS::INDIVIDUOFATOR4(S) = J;
        return valor(J);
    });
    RELATORIO::TABELATITULO(unit, titulo, 2, {cabecalho[0], cabecalho[1]});
    RELATORIO::linhasTabela(unit, titulo, LINHA, [m](const RELATORIO::Caminhada& w, std::vector<rt::Item>& itens) {
        const double g = w.valor();
        itens.insert(itens.end(), {w.N, FATORES4::FATOR4CODIGO(INDIVIDUOS::INDIVIDUOFATOR4(w.I)), g, m + g,
                                   w.ganho(), m + w.ganho()});
    });
}
}  // namespace

void tabelas(int unit, const Titulos& titulos) {
    // 1. Within the family: the level's own effect.
    tabela(unit, titulos.dentro, CABECALHO_DENTRO, [](int J) { return DADOS::Q(J); });
    // 2. The family's effect plus the level's.
    tabela(unit, titulos.total, CABECALHO_TOTAL,
           [](int J) { return RELATORIO::efeito(DADOS::A, FATORES4::FATOR4FAMILIA(J)) + DADOS::Q(J); });
}

void secao2(int unit, const Titulos& titulos) {
    // The check counts the records and the families; the level slots above
    // them are counted too, so that no table writes past the record arrays.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit, CONSTANTES::NFATOR4);
    RELATORIO::SECAO2TITULO(unit);
    tabelas(unit, titulos);
    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace clonesFamilias

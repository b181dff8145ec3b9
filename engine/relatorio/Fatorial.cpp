#include "relatorio/Fatorial.h"

#include <cmath>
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
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace fatorial {

namespace {

using RELATORIO::efeito;

// The parental part A(m) + C(f) of record i and its residual.
struct Registro {
    double parental;  // A(m) + C(f)
    double e;         // y - (Q(k) + parental + B(b) [+ P(s)])
};
Registro registro(int i, bool latice) {
    using namespace INDIVIDUOS;
    Registro r;
    r.parental = efeito(DADOS::A, INDIVIDUOFAMILIA(i)) + efeito(DADOS::C, INDIVIDUOPARCELA(i));
    double ajuste = efeito(DADOS::Q, INDIVIDUOFATOR4(i)) + r.parental + efeito(DADOS::B, INDIVIDUOBLOCO(i));
    if (latice) ajuste += efeito(DADOS::P, INDIVIDUOFATOR5(i));
    r.e = INDIVIDUODIAMETRO(i) - ajuste;
    return r;
}

// One table of levels: slot NINDIVIDUOS + j of level j receives its code, its
// index (in the column `indice` names) and its ranked value; the rows are
// N, the first 7 characters of the code, the value, then the selection
// columns `colunas` gives for the walk.
template <class Valor, class Colunas>
void tabelaNiveis(int unit, std::string_view titulo, std::string_view cabecalho1, std::string_view cabecalho2,
                  int n, const rt::Vetor<rt::Codigo>& codigo, rt::Vetor<int>& indice, Valor valor,
                  Colunas colunas) {
    using CONSTANTES::NINDIVIDUOS;
    RELATORIO::LISTALIMPAR(NINDIVIDUOS + n);
    std::vector<int> slots;
    slots.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int j = 1; j <= n; ++j) {
        const int s = NINDIVIDUOS + j;
        INDIVIDUOS::INDIVIDUOCODIGO(s) = codigo(j);
        indice(s) = j;
        INDIVIDUOS::INDIVIDUOVALOR(s) = valor(j);
        slots.push_back(s);
    }
    RELATORIO::INSERIRORDENADOS(slots);
    RELATORIO::TABELATITULO(unit, titulo, 2, {cabecalho1, cabecalho2});
    for (RELATORIO::Caminhada w(false); w.proxima();) colunas(w);
}

}  // namespace

Parametros parametros(bool latice) {
    using namespace SOLUCAO;
    Parametros p;
    p.VF = VARA + VARC + VARQ;
    if (latice) p.VF += VARP;
    p.VF += VARRESIDUAL;
    p.H2AM = 4.0 * VARA / p.VF;
    p.H2AM_DP = RELATORIO::ERROPADRAO(32.0, p.H2AM);
    p.H2AF = 4.0 * VARC / p.VF;
    p.H2DOM = 4.0 * VARQ / p.VF;
    p.H2A = 0.5 * (p.H2AM + p.H2AF);
    p.H2G = p.H2A + p.H2DOM;
    p.CVGP = 100.0 * std::sqrt(VARA + VARC + VARQ) / MEDIAGERAL;
    p.CVE = 100.0 * std::sqrt(VARRESIDUAL) / MEDIAGERAL;
    return p;
}

void secao1(int unit, std::initializer_list<Linha> estimativas, std::initializer_list<Linha> dadas) {
    RELATORIO::SECAO1TITULO(unit);
    for (const Linha& l : PARAMETROS::METODOANALISE == 'R' ? estimativas : dadas) {
        if (l.comErro) {
            RELATORIO::RAZAOESCREVER(unit, l.rotulo, l.valor, l.erro);
        } else {
            RELATORIO::VALORESCREVER(unit, l.rotulo, l.valor);
        }
    }
}

void secao2(int unit, bool latice, std::string_view cabecalhoIndividuos) {
    using namespace PARAMETROS;
    using CONSTANTES::NINDIVIDUOS;
    const double m = SOLUCAO::MEDIAGERAL;
    const bool estimados = METODOANALISE == 'R';

    // Within-cross ratio ka and dominance ratio kd (C22DADO: the lattice's
    // incomplete blocks, always in kd, in ka only for the lattice).
    double KA, KD;
    if (estimados) {
        KA = (SOLUCAO::VARA + SOLUCAO::VARC) / SOLUCAO::VARRESIDUAL;
        KD = 3.0 * SOLUCAO::VARQ / SOLUCAO::VARRESIDUAL;
    } else {
        KA = (H2DADO + C2DADO) / (1.0 - H2DADO - C2DADO - C21DADO - (latice ? C22DADO : 0.0));
        KD = 3.0 * C21DADO / (1.0 - H2DADO - C2DADO - C21DADO - C22DADO);
    }

    // Capacity check: these models write its message on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    RELATORIO::SECAO2TITULO(unit);

    // Males, females and crosses by their specific combining ability: the
    // effect g, u + g, Ganho and Nova Média.
    const char* const linha = "(I7,TR1,A7,TR1,5(F10.4,TR1))";
    auto porEfeito = [&](RELATORIO::Caminhada& w) {
        rt::write(unit, linha,
                  {w.N, INDIVIDUOS::INDIVIDUOCODIGO(w.I), w.valor(), m + w.valor(), w.ganho(), w.novaMedia()});
    };
    const char* const colunasEfeito = "          g      u + g      Ganho Nova Média";
    tabelaNiveis(unit, "Seleção de Machos ", "  Ordem Genitor", colunasEfeito, CONSTANTES::NFAMILIAS,
                 FAMILIAS::FAMILIACODIGO, INDIVIDUOS::INDIVIDUOFAMILIA, [](int j) { return DADOS::A(j); }, porEfeito);
    tabelaNiveis(unit, "Seleção de Femeas ", "  Ordem Genitor", colunasEfeito, CONSTANTES::NPARCELAS,
                 PARCELAS::PARCELACODIGO, INDIVIDUOS::INDIVIDUOPARCELA, [](int j) { return DADOS::C(j); },
                 porEfeito);
    tabelaNiveis(unit, "Seleção pela CEC ", "  Ordem Familia", colunasEfeito, CONSTANTES::NFATOR4,
                 FATORES4::FATOR4CODIGO, INDIVIDUOS::INDIVIDUOFATOR4, [](int j) { return DADOS::Q(j); }, porEfeito);

    // Crosses by their genotypic value, which holds the mean already: the
    // running mean of the values written so far under "Nova Media".
    tabelaNiveis(
        unit, "Seleção de Cruzamentos", "  Ordem Cruzam.", "        Vgc Nova Media ", CONSTANTES::NFATOR4,
        FATORES4::FATOR4CODIGO, INDIVIDUOS::INDIVIDUOFATOR4,
        [m](int j) {
            return m + DADOS::Q(j) + efeito(DADOS::A, FATORES4::FATOR4FAMILIA(j)) +
                   efeito(DADOS::C, FATORES4::FATOR4PARCELA(j));
        },
        [&](RELATORIO::Caminhada& w) {
            rt::write(unit, linha,
                      {w.N, FATORES4::FATOR4CODIGO(INDIVIDUOS::INDIVIDUOFATOR4(w.I)), w.valor(), w.ganho()});
        });

    // Individuals: every record ranked by its additive value a.
    RELATORIO::LISTALIMPAR(NINDIVIDUOS);
    std::vector<int> registros;
    registros.reserve(static_cast<std::size_t>(NINDIVIDUOS > 0 ? NINDIVIDUOS : 0));
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const Registro r = registro(i, latice);
        INDIVIDUOS::INDIVIDUOVALOR(i) = r.parental + KA * r.e;
        registros.push_back(i);
    }
    RELATORIO::INSERIRORDENADOS(registros);
    RELATORIO::TABELATITULO(unit, "Seleção de Indivíduos", 2,
                            {cabecalhoIndividuos, "          f          a", "        u+a      Ganho Nova Média",
                             "          d          g"});
    for (RELATORIO::Caminhada w(false); w.proxima();) {
        using namespace INDIVIDUOS;
        const int i = w.I;
        const double a = INDIVIDUOVALOR(i);
        const double d = efeito(DADOS::Q, INDIVIDUOFATOR4(i)) + KD * registro(i, latice).e;
        rt::write(unit, "(I7,TR1,2(A7,TR1),I7,TR1,8(F10.4,TR1))",
                  {w.N, BLOCOS::BLOCOCODIGO(INDIVIDUOBLOCO(i)), FATORES4::FATOR4CODIGO(INDIVIDUOFATOR4(i)),
                   INDIVIDUOARVORE(i), INDIVIDUODIAMETRO(i), a, m + a, w.ganho(), w.novaMedia(), d, a + d});
    }

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace fatorial

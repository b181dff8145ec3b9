#include "relatorio/IndiceGeracoes.h"

#include <cmath>
#include <string>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "relatorio/Estabilidade.h"
#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace indiceGeracoes {

using CONSTANTES::NINDIVIDUOS;

namespace {

// Inbreeding F and coefficient c of S1..S4 (exact in binary).
constexpr std::array<double, 4> F_K = {0.5, 0.75, 0.875, 0.9375};
constexpr std::array<double, 4> C_K = {1.0, 1.5, 1.75, 1.875};

inline std::size_t ix(int k) { return static_cast<std::size_t>(k - 1); }

// The words of the stability frame's tables, for generations.
estabilidade::Textos textosGeracoes(std::string_view tituloInteracao) {
    estabilidade::Textos t;
    t.todos = "Seleção de Familias - Todas Gerações";
    t.porLocal = "Seleção de Famílias por Geração";
    t.cabecalhoPorLocal = " Geracao    Ordem Genotipo";
    t.interacao = tituloInteracao;
    t.cabecalhoInteracao = " Codigo         gger";
    t.medias = " Média das Geracoes";
    t.cabecalhoMedias = "  Geracao      Media";
    return t;
}

constexpr std::string_view TITULOFINAL = "Selecao Final de Famílias ( BDP-BLUP )";
constexpr std::string_view LINHASELECAO = "(I7,TR1,A8,2F14.4)";

// G_GE(f, L) = A(f) + Q(k) of family f's cell k in generation L (the later
// cell when a family has two there), element [f - 1][L - 1]; a family
// without a cell in a generation keeps 0 there and is named in the error
// file, so that the index never reads a value that was not set.
std::vector<std::array<double, 4>> geracoesValores(const estabilidade::Ensaio& e) {
    const int nf = static_cast<int>(e.genotipos.size());
    const int nl = static_cast<int>(e.locais.size());
    std::vector<std::array<double, 4>> G_GE(static_cast<std::size_t>(nf), std::array<double, 4>{});
    std::vector<std::array<bool, 4>> definido(static_cast<std::size_t>(nf), std::array<bool, 4>{});
    for (const estabilidade::Celula& c : e.celulas) {
        if (c.local > 4) continue;
        G_GE[ix(c.genotipo)][ix(c.local)] = e.g[ix(c.genotipo)] + c.ge;
        definido[ix(c.genotipo)][ix(c.local)] = true;
    }
    for (int f = 1; f <= nf; ++f)
        for (int L = 1; L <= nl && L <= 4; ++L)
            if (!definido[ix(f)][ix(L)])
                rt::warn("Aviso: a família " + std::string(rt::semBrancosFinais(e.genotipos[ix(f)])) +
                             " não tem registros na geração " + std::string(rt::semBrancosFinais(e.locais[ix(L)])) +
                             "; seu g+ge nessa geração entra no índice como 0",
                         CONSTANTES::UNIDADEERRO);
    return G_GE;
}

// Closes the report and ends the run: the index could not be formed. The
// sections before it (components, rankings over and within the
// generations, and the messages that say why) hold and are kept.
[[noreturn]] void pararSemIndice(int unit, const std::string& motivo) {
    RELATORIO::RELATORIOFECHAR(unit);
    rt::stopWithResults(motivo, CONSTANTES::UNIDADEERRO);
}

}  // namespace

Herdabilidade herdabilidade(double VF) {
    Herdabilidade h;
    h.H2A = PARAMETROS::METODOANALISE == 'R' ? SOLUCAO::VARA / VF : PARAMETROS::H2DADO;
    // Not from the run-wide proportion H2GDADO, which the solution leaves
    // at 0 for these models and is not their heritability.
    h.H2A_DP = RELATORIO::erroPadrao(8.0, h.H2A);
    return h;
}

double DETERMIN(int N, Matriz4& MATRIZ_COEF) {
    Matriz4& A = MATRIZ_COEF;
    for (int K = 1; K <= N - 1; ++K)
        for (int I = K + 1; I <= N; ++I) {
            const double FATOR = A(I, K) / A(K, K);
            for (int J = K + 1; J <= N; ++J) A(I, J) = A(I, J) - FATOR * A(K, J);
        }
    double det = 1.0;
    for (int K = 1; K <= N; ++K) det = det * A(K, K);
    return det;
}

int geracaoDoCodigo(std::string_view codigo) {
    const std::string_view c = rt::semBrancosFinais(codigo);
    if (c.size() != 2 || (c[0] != 'S' && c[0] != 's')) return 0;
    return c[1] >= '1' && c[1] <= '4' ? c[1] - '0' : 0;
}

Contagens verificar(int unit) {
    Contagens r;
    for (int I = 1; I <= NINDIVIDUOS; ++I) {
        const int L = INDIVIDUOS::INDIVIDUOLOCALFAM(I);
        const rt::Codigo& codigo = LOCAIS::LOCALCODIGO(L);
        const int k = geracaoDoCodigo(codigo);
        if (k == 0) {
            rt::write(unit, "(/,/,/,5A,/,/,/)",
                      {"Código do Local ( ", codigo, " ) diferente de S1, S2, S3 e S4", " para o Individuo ",
                       INDIVIDUOS::INDIVIDUOCODIGO(I)});
            r.HOUVEERRO = true;
            continue;
        }
        const int t = INDIVIDUOS::INDIVIDUOARVORE(I);
        double& n = r.N_S[ix(k)];
        if (n == 0.0) {
            n = t;
        } else if (t != n) {
            const char* rotulos[] = {"n_s1 ( ", "n_s2 ( ", "n_s3 ( ", "n_s4 ( "};
            rt::write(unit, "(/,/,/,A,I9,A,I9,5A,/,/,/)",
                      {rotulos[ix(k)], t, " ) diferente de ", static_cast<long long>(n),
                       " definido para outro Individuo ", " - Código do Local ( ", codigo, " para o Individuo ",
                       INDIVIDUOS::INDIVIDUOCODIGO(I)});
            r.HOUVEERRO = true;
        }
    }
    return r;
}

Sistema sistemaMontar(double H2A, const std::array<double, 4>& N_S) {
    Sistema s;
    for (int k = 1; k <= 4; ++k) {
        const double n = N_S[ix(k)];
        if (!(n > 0.0)) continue;
        const double F = F_K[ix(k)], c = C_K[ix(k)];
        const double K = (1.0 + F * H2A + (n - 1.0) * c * H2A) / n;
        s.K[ix(k)] = K;
        s.M = s.M + 1;
        s.posicao[ix(k)] = s.M;
        s.VETOR_B[ix(s.M)] = c;
        s.MATRIZ_COEF(s.M, s.M) = K / H2A;
        // With every earlier present generation j: c of the earlier one.
        for (int j = 1; j < k; ++j) {
            const int p = s.posicao[ix(j)];
            if (p == 0) continue;
            s.MATRIZ_COEF(s.M, p) = C_K[ix(j)];
            s.MATRIZ_COEF(p, s.M) = C_K[ix(j)];
        }
    }
    return s;
}

void kLinhas(int unit, const Sistema& s) {
    const char* rotulos[] = {"k_1 : ", "k_2 : ", "k_3 : ", "k_4 : "};
    bool naoFinito = false;
    for (int k = 1; k <= 4; ++k) {
        rt::write(unit, "(A8,F14.4)", {rotulos[ix(k)], s.K[ix(k)]});
        naoFinito = naoFinito || !std::isfinite(s.K[ix(k)]);
    }
    if (naoFinito) RELATORIO::avisoNaoFinito("k");
}

void cramer(Sistema& s) {
    // DETERMIN overwrites its argument: a fresh copy for every call.
    Matriz4 MATRIZ_AUX = s.MATRIZ_COEF;
    s.DET_0 = DETERMIN(s.M, MATRIZ_AUX);
    for (int i = 1; i <= s.M; ++i) {
        MATRIZ_AUX = s.MATRIZ_COEF;
        for (int r = 1; r <= s.M; ++r) MATRIZ_AUX(r, i) = s.VETOR_B[ix(r)];
        s.DET[ix(i)] = DETERMIN(s.M, MATRIZ_AUX);
    }
}

Pesos pesosCalcular(const Sistema& s) {
    Pesos p;
    if (!(s.DET_0 > 0.0) || !std::isfinite(s.DET_0)) {
        p.falha = "o determinante do sistema do índice não é um número positivo";
        return p;
    }
    double soma = 0.0;
    for (int k = 1; k <= s.M; ++k) {
        p.B_I[ix(k)] = s.DET[ix(k)] / s.DET_0;
        if (!std::isfinite(p.B_I[ix(k)])) p.falha = "um peso do índice não é um número finito";
        soma = soma + s.VETOR_B[ix(k)] * p.B_I[ix(k)];
    }
    p.ACURACIA = std::sqrt(0.5 * soma);
    return p;
}

void familiasOrdenar(const std::vector<double>& valor) {
    const int nf = static_cast<int>(valor.size());
    RELATORIO::slotsRanquear(NINDIVIDUOS + nf, NINDIVIDUOS + 1, nf, [&valor](int f, int s) {
        INDIVIDUOS::INDIVIDUOCODIGO(s) = FAMILIAS::FAMILIACODIGO(f);
        INDIVIDUOS::INDIVIDUOFAMILIA(s) = f;
        return valor[ix(f)];
    });
}

void selecaoLinhas(int unit, std::string_view titulo) {
    RELATORIO::linhasTabela(unit, titulo, LINHASELECAO, [](const RELATORIO::Caminhada& w, std::vector<rt::Item>& it) {
        const double v = w.valor();
        it.insert(it.end(), {w.N, std::string_view(INDIVIDUOS::INDIVIDUOCODIGO(w.I)), v, v + SOLUCAO::MEDIAGERAL});
    });
}

void secao2(int unit, double H2A, const Variante& v) {
    // Capacity check (message on the console); the counters the tables
    // would use are cleared, as the section-2 heading begins.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);
    FAMILIAS::FAMILIAINDIVIDUOS.fill(0);
    RELATORIO::SECAO2TITULO(unit);

    // The families over all generations and within each.
    const estabilidade::Ensaio e = estabilidade::ensaioFator4();
    const estabilidade::Textos t = textosGeracoes(v.tituloInteracao);
    estabilidade::todosLocais(unit, e, t);
    const std::vector<double> BMEDIOLOCAL = estabilidade::porLocal(unit, e, t);
    FATORES4::FATOR4INDIVIDUOS.fill(0);

    // The generation checks.
    if (CONSTANTES::NLOCAIS > 4) {
        rt::write(unit, "(/,/,/,A,/,/,/)", {"Numero de Locais maior que 4"});
        pararSemIndice(unit, "Número de gerações ( " + std::to_string(CONSTANTES::NLOCAIS) +
                                 " ) maior que 4: o índice das gerações não foi calculado");
    }
    const Contagens n = verificar(unit);
    if (n.HOUVEERRO)
        pararSemIndice(unit, "Códigos de geração ou números de plantas inválidos (mensagens no relatório): "
                             "o índice das gerações não foi calculado");

    // The k lines and the index system.
    Sistema s = sistemaMontar(H2A, n.N_S);
    kLinhas(unit, s);
    cramer(s);
    const Pesos p = pesosCalcular(s);
    if (!p.falha.empty()) {
        // No index: the tables that do not depend on it, then the stop. No
        // message of the checks above says why here: the report says it.
        estabilidade::interacoes(unit, e, t);
        estabilidade::mediasLocais(unit, e, BMEDIOLOCAL, t);
        const std::string motivo = "Índice das gerações não calculado: " + std::string(p.falha);
        rt::write(unit, "(/,/,/,A)", {motivo});
        pararSemIndice(unit, motivo);
    }

    // The weights, labelled by generation, each at its position.
    rt::write(unit, "(/,/,/,A)", {TITULOFINAL});
    const char* rotulos[] = {"b1 : ", "b2 : ", "b3 : ", "b4 : "};
    for (int k = 1; k <= 4; ++k)
        if (s.posicao[ix(k)] > 0) rt::write(unit, "(A8,F14.4)", {rotulos[ix(k)], p.B_I[ix(s.posicao[ix(k)])]});
    v.acuracia(unit, p.ACURACIA);
    if (!std::isfinite(p.ACURACIA)) RELATORIO::avisoNaoFinito("Acuracia");

    // The index value of every family: each generation's g + ge times that
    // generation's own weight, whatever the order of the locations.
    const std::vector<std::array<double, 4>> G_GE = geracoesValores(e);
    const int nf = static_cast<int>(e.genotipos.size());
    ValoresIndice indice(static_cast<std::size_t>(nf), 0.0);
    for (int f = 1; f <= nf; ++f) {
        double valor = 0.0;
        for (int L = 1; L <= static_cast<int>(e.locais.size()); ++L) {
            const int g = geracaoDoCodigo(e.locais[ix(L)]);
            const int pos = g > 0 ? s.posicao[ix(g)] : 0;
            const double w = pos > 0 ? p.B_I[ix(pos)] : 0.0;
            valor = valor + G_GE[ix(f)][ix(L)] * w;
        }
        indice[ix(f)] = valor;
    }

    // The final selection (under the section's title), the interaction
    // effects, the generation means, the model's own ranking.
    familiasOrdenar(indice);
    rt::write(unit, "(/,/,A)", {"  Ordem  Familia          g+ge            VG"});
    selecaoLinhas(unit, TITULOFINAL);
    estabilidade::interacoes(unit, e, t);
    estabilidade::mediasLocais(unit, e, BMEDIOLOCAL, t);
    if (v.selecaoPropria) v.selecaoPropria(unit, indice);
    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace indiceGeracoes

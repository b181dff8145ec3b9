// The deviance pass over the records: the sum of the analysed values times
// their residuals that every REML iteration forms, against the plain sum
// written out here, to the last bit; outside a call of the REML loop and
// within one (RegistrosDaChamada), where the records' levels are read from
// a table packed at the first pass, the records of another pattern than
// the most common one taken in their turn.
#include "test_reml_apoio.h"

namespace reml {
namespace {

class Desvios : public apoio::TesteLimpo {};

// y'e as the record pass forms it: each record's value less its fitted
// effects, in the order unit-by-location cells (of the unit, then of the
// second unit), unit, block, second unit, plot, factors 4 to 6.
double somaSimples(double q, bool ponderada) {
    using namespace INDIVIDUOS;
    double S = 0.0;
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) {
        const double y = INDIVIDUODIAMETRO(i);
        double r = y;
        const int l = INDIVIDUOLOCALFAM(i);
        if (SOLUCAO::INTERACAOLOCAL && l > 0) {
            for (int u : {INDIVIDUOFAMILIA(i), INDIVIDUOPAI(i)})
                if (u > 0) r -= q * DADOS::T(LOCAIS::LOCALFAMILIAINI(l) + FAMILIAS::FAMILIALOCAL(u, l));
        }
        if (INDIVIDUOFAMILIA(i) > 0) r -= q * DADOS::A(INDIVIDUOFAMILIA(i));
        if (INDIVIDUOBLOCO(i) > 0) r -= DADOS::B(INDIVIDUOBLOCO(i));
        if (INDIVIDUOPAI(i) > 0) r -= q * DADOS::A(INDIVIDUOPAI(i));
        if (INDIVIDUOPARCELA(i) > 0 && DADOS::C.size() > 0) r -= DADOS::C(INDIVIDUOPARCELA(i));
        if (INDIVIDUOFATOR4(i) > 0) r -= DADOS::Q(INDIVIDUOFATOR4(i));
        S += ponderada ? SOLUCAO183::S1(i) * y * r : y * r;
    }
    return S;
}

// Effects and weights that are not short binary fractions, so that any
// change in the order of the operations shows in the last bits.
TEST_F(Desvios, SumEqualsThePlainPass) {
    Gerador g(11);
    std::vector<Registro> regs;
    int k = 0;
    for (int b = 1; b <= 3; ++b)
        for (int f = 1; f <= 5; ++f)
            for (int p = 0; p < 1 + (b * f) % 3; ++p) {
                Registro r{"B" + std::to_string(b), "F" + std::to_string(f), "P" + std::to_string(b * 10 + f),
                           g.quartos(20.0 + f, 8.0), "I" + std::to_string(++k)};
                if (k % 4 == 0) r.pai = "F" + std::to_string(1 + k % 5);  // some records name a second unit
                if (k % 7 == 0) r.familia = "";                            // and some none
                if (b > 1) r.local = "L" + std::to_string(b - 1);         // the first block at no location
                regs.push_back(r);
            }
    carregar(regs);
    const int n = CONSTANTES::NINDIVIDUOS;
    for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) DADOS::A(f) = std::sqrt(2.0 * f) - 1.3;
    for (int b = 1; b <= CONSTANTES::NBLOCOS; ++b) DADOS::B(b) = 19.0 + 1.0 / (3.0 * b);
    for (int p = 1; p <= CONSTANTES::NPARCELAS; ++p) DADOS::C(p) = std::sin(0.7 * p) / 7.0;
    ASSERT_GT(CONSTANTES::NCELULASLOCALFAMILIA, 0);
    for (int c = 1; c <= CONSTANTES::NCELULASLOCALFAMILIA; ++c) DADOS::T(c) = std::cos(1.3 * c) / 3.0;
    SOLUCAO183::S1.allocate(n);
    for (int i = 1; i <= n; ++i) SOLUCAO183::S1(i) = 0.1 + 1.0 / (i + 2.0);
    SOLUCAO::VARRESIDUAL = 3.0;

    struct Caso {
        const char* nome;
        bool fator4;     // a factor-4 column besides
        bool celulas;    // the unit-by-location cells in the equations
        bool ponderada;  // model 183's weighted pass
        bool semPai = false;  // no record names a second unit
        int parcelaNegativa = 0;  // this record's plot index set to -1 (no level, as 0)
        bool quasePaiEmTodos = false;  // every record but every fifth names a second unit
        bool semParcelas = false;      // the plot table empty: the plot levels count for nothing
    };
    std::vector<int> pais;
    for (int i = 1; i <= n; ++i) pais.push_back(INDIVIDUOS::INDIVIDUOPAI(i));
    for (const Caso c : {Caso{"blocos, unidades e parcelas", false, false, false},
                         Caso{"com fator 4", true, false, false}, Caso{"com celulas", false, true, false},
                         Caso{"ponderado", false, false, true},
                         Caso{"ponderado com fator 4 e celulas", true, true, true},
                         Caso{"sem segunda unidade", false, false, false, true},
                         Caso{"ponderado sem segunda unidade", false, false, true, true},
                         Caso{"indice negativo", false, false, false, false, 5},
                         Caso{"segunda unidade em quase todos", false, false, false, false, 0, true},
                         Caso{"ponderado, segunda unidade em quase todos", false, false, true, false, 0, true},
                         Caso{"celulas das duas unidades em quase todos", true, true, false, false, 0, true},
                         Caso{"sem parcelas", false, false, false, false, 0, false, true}}) {
        SCOPED_TRACE(c.nome);
        SOLUCAO::INTERACAOLOCAL = c.celulas;
        for (int i = 1; i <= n; ++i) INDIVIDUOS::INDIVIDUOPAI(i) = c.semPai ? 0 : pais[static_cast<std::size_t>(i - 1)];
        if (c.quasePaiEmTodos)
            for (int i = 1; i <= n; ++i) INDIVIDUOS::INDIVIDUOPAI(i) = i % 5 == 0 ? 0 : 1 + (i * 3) % CONSTANTES::NFAMILIAS;
        rt::Vetor<double> parcelas = DADOS::C;
        if (c.semParcelas) DADOS::C.release();
        const int parcela = c.parcelaNegativa > 0 ? INDIVIDUOS::INDIVIDUOPARCELA(c.parcelaNegativa) : 0;
        if (c.parcelaNegativa > 0) INDIVIDUOS::INDIVIDUOPARCELA(c.parcelaNegativa) = -1;
        if (c.fator4) {
            DADOS::Q.allocate(2);
            DADOS::Q(1) = 0.1;
            DADOS::Q(2) = -1.0 / 9.0;
            for (int i = 1; i <= n; ++i) INDIVIDUOS::INDIVIDUOFATOR4(i) = i % 3;  // 0 on every third record
        } else {
            DADOS::Q.release();
            INDIVIDUOS::INDIVIDUOFATOR4.fill(0);
        }
        auto passe = [&c](double q) {
            double DET = 0.0, LOGDET = 0.0, LOGL = 0.0, S = 0.0;
            SOLUCAO::CALCULADESVIOS(q, DET, LOGDET, LOGL, S,
                                    c.ponderada ? SOLUCAO::Passagem::Ponderada183 : SOLUCAO::Passagem::Ordinaria);
            return S;
        };
        for (const double q : {0.5, 1.0}) EXPECT_EQ(passe(q), somaSimples(q, c.ponderada)) << "q = " << q;
        {
            const SOLUCAO::RegistrosDaChamada chamada;
            for (const double q : {0.5, 1.0, 0.5}) {  // the first pass packs, the later ones read the table
                EXPECT_EQ(passe(q), somaSimples(q, c.ponderada)) << "q = " << q << " (in a call)";
                // New effects between the passes, as each iteration brings.
                for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) DADOS::A(f) *= 1.0 + 1.0 / 1024.0;
            }
        }
        if (c.semParcelas) DADOS::C = parcelas;
        if (c.parcelaNegativa > 0) INDIVIDUOS::INDIVIDUOPARCELA(c.parcelaNegativa) = parcela;
    }
}

}  // namespace
}  // namespace reml

#pragma once
// What the reports of half-sib progenies in randomised and completely
// randomised blocks share beyond the report frame: section 1 (its heading,
// its three branches and the working coefficient left in H2DADO); the
// section-2 tables (individuals, parents, parents and individuals together),
// whose columns differ only in whether a tree column is printed and whether
// d and g stay in the heterogeneous-variance re-run; and the two reports
// that serve two models each, differing only in labels (and, for the
// pairs-within-block trial, in the divisor of the pair term of the
// progeny-mean heritability).
//
// Each model keeps its own formulas: its estimate lines, the individual
// value a and the within-family deviation d reach the shared steps as
// functions.
#include <functional>
#include <initializer_list>
#include <string_view>

namespace MEIOSIRMAOS {

// ---- section 1 ---------------------------------------------------------------

// A given proportion of the phenotypic variance and its line's label.
struct Proporcao {
    std::string_view rotulo;
    double valor;
};

// Section 1 with its heading (main run only) and one of its three branches:
// with estimated components, `estimativas` writes the model's lines; with
// given proportions, the line of h2 (H2DADO), those of `dadas` and the mean
// line. Then H2DADO holds the weight of a record's within-family deviation:
// 0.75·Va/VARRESIDUAL from the components (also in the re-run, which writes
// no line), or 0.75·h2 / (1 - 0.25·h2 - the further proportions) from the
// given ones.
void SECAO1(int unit, const std::function<void()>& estimativas, std::initializer_list<Proporcao> dadas);

// ---- section 2 ---------------------------------------------------------------

struct Colunas {
    bool arvore;          // the records carry a tree (plant) column
    bool dgNaReexecucao;  // d and g are kept in the individual table of the re-run
};

// a(i) of record i, formed with the coefficient section 1 left in H2DADO.
using ValorIndividual = std::function<double(int i)>;
// d of record i whose additive value is a, formed with the coefficient
// 0.5·Va/Ve that the individual table stores in H2DADO.
using Desvio = std::function<double(int i, double a)>;

// Empties the list and ranks every record by its additive value a(i), kept
// in INDIVIDUOVALOR(i), in record order.
void VALORESINDIVIDUAIS(const ValorIndividual& a);

// Section 2 after the records have been ranked: its heading, the table of
// individuals (with Ne, and d and g unless the re-run leaves them out), the
// table of parents ranked by A itself, and the table of parents and
// individuals together (a parent before a record of equal value). Stores
// 0.5·Va/Ve in H2DADO before the individual rows.
void TABELAS(int unit, const Colunas& colunas, const Desvio& d);

// What follows section 1 in the models whose capacity message goes to the
// console: the capacity check, the records ranked, the tables, and the
// close of the channel.
void SECAO2(int unit, const Colunas& colunas, const ValorIndividual& a, const Desvio& d);

// The records' values when the W effect C(p) of the record's plot level is
// taken out of its deviation besides the block:
//   a = q·A(f) + H2DADO·(y - (q·A(f) + B(b) + C(p))),  d = H2DADO·(y - (B(b) + a + C(p))).
ValorIndividual VALORCOMPARCELA(double q);
double DESVIOCOMPARCELA(int i, double a);
// ... and when only the block is: a = q·A(f) + H2DADO·(y - q·A(f) - B(b)).
ValorIndividual VALORSEMPARCELA(double q);

// ---- two models per report -------------------------------------------------

// Several plants per plot and a factor-4 interaction term: families over
// locations (plots and family-by-location cells) or over blocks (pairs and
// family-by-block cells).
struct RotulosFator4 {
    std::string_view vw, vq, c2w, c2q;  // labels of VARC, VARQ, VARC/Vf, VARQ/Vf
    bool paresEmTres;                   // the W term of h2mp divides by 3.0, not by NBLOCOS
};
inline constexpr RotulosFator4 ROTULOSLOCAIS{"   Vparc       = ", "   Vint        = ", "   c2parc      = ",
                                             "   c2int       = ", false};
inline constexpr RotulosFator4 ROTULOSPAREJAS{"   Vparejas    = ", "   VintFamBloc = ", "   c2parejas   = ",
                                              "   c2intFamBloc= ", true};
void RESOLVERFATOR4(int unit, double FATOREFEITO, const RotulosFator4& rotulos);

// One plant per plot, the W block an interaction of family with location or
// with block.
struct RotulosInteracao {
    std::string_view vw, c2w;  // labels of VARC and VARC/Vf
};
inline constexpr RotulosInteracao ROTULOSINTERACAOLOCAL{"   Vint        = ", "   c2int       = "};
inline constexpr RotulosInteracao ROTULOSINTERACAOBLOCO{"   VintFamBloc = ", "   c2intFamBloc= "};
void RESOLVERINTERACAO(int unit, double FATOREFEITO, const RotulosInteracao& rotulos);

}  // namespace MEIOSIRMAOS

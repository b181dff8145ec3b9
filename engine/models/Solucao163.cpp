// Model 163: y = B(b) + beta·x + q·A(f) + C(p) + Q(k) + e, clones within
// progenies: blocks fixed, the covariate x fitted as read, the progenies'
// genotypic effects A (variance Vg), the random effect of the plot column C
// (labelled as a block variance, Vbloc), the clones Q (Vclone, the factor-4
// column) and the variance within (Vdentro). Means at the mean covariate
// (Covariavel.h). A plant's value weighs its deviation from everything
// fitted to it by its progeny's own weight, the progeny's value v(f) over
// the variance VARFAM(f) of its records' residuals; v(f) comes from the
// file <base>_Vnn.Seg when it exists (lines "code value"), otherwise it is
// VARFAM(f) less the smallest VARFAM.
#include "models/Solucao163.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "ferramentas/Ferramentas.h"
#include "relatorio/Covariavel.h"
#include "relatorio/IrmaosGermanos.h"
#include "relatorio/Relatorio.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace SOLUCAO163 {

namespace {

constexpr int ARQRES = 9901;  // unit of the per-family value file

constexpr irmaosGermanos::TabelaPlantas CLONES{"Selecao de Individuos ( Clones Potenciais )",
                                               "  Ordem   Bloco Familia     Int  Árvore", "          f          g",
                                               "        u+g      Ganho Nova Média", true};

// The codes of families f (1-based) for a warning: "F1", "F2", ...
std::string codigosListar(const std::vector<int>& familias) {
    std::string s;
    for (int f : familias) {
        if (!s.empty()) s += ", ";
        s += '"' + std::string(rt::semBrancosFinais(FAMILIAS::FAMILIACODIGO(f))) + '"';
    }
    return s;
}

// The per-family values given by the file `nome`, one per family 1..NFAMILIAS
// (index 0 unused); `dado` says which families it names. A record "code
// value"; a blank code (written '') ends the file. A code of no family is
// skipped with a warning (`avisar`) and never becomes a family: it has no
// solution, no records and no residual variance. A code named twice keeps
// its last value, with a warning naming both lines. A control byte inside
// a code, a value that cannot be read, or is not a finite number, and a
// code without its value at the end of the file stop the run naming the
// file and the line. Lines that hold
// more than the code and the value (a decimal comma: "F01 0,60" reads 0)
// get one warning, as a data file's lines do.
std::vector<double> valoresLer(const std::string& nome, std::vector<bool>& dado, bool avisar) {
    const int NF = CONSTANTES::NFAMILIAS;
    std::vector<double> VALOR_F(static_cast<std::size_t>(NF) + 1, 0.0);
    dado.assign(static_cast<std::size_t>(NF) + 1, false);
    std::vector<long> linhaDada(static_cast<std::size_t>(NF) + 1, 0);  // the line that gave each family's value
    ferramentas::LeitorLivre leitor(nome, ARQRES);
    std::vector<rt::ListValue> registro;
    long linhasAMais = 0, primeiraAMais = 0;
    for (;;) {
        const int n = leitor.lerRegistro(2, registro);
        if (n == 0) break;
        const rt::Codigo codigo = rt::codigo(registro[0].text);
        if (rt::semBrancosFinais(codigo).empty()) break;  // a blank code ends the values
        if (const std::string erro = rt::codigoControle(registro[0].text, 1); !erro.empty())
            leitor.erro(leitor.linhaDoValor(0), erro);
        if (n < 2) leitor.erro(leitor.linhaDoValor(0), "o arquivo termina antes do valor da família \"" +
                                                          std::string(rt::semBrancosFinais(codigo)) + "\"");
        if (leitor.valoresAMais() && linhasAMais++ == 0) primeiraAMais = leitor.linhaDoValor(1);
        const double valor = leitor.real(registro, 1);
        if (!std::isfinite(valor)) leitor.erro(leitor.linhaDoValor(1), "valor que não é um número finito");
        const int F = FAMILIAS::FAMILIAID(codigo);
        if (F < 1) {
            if (avisar)
                rt::warn(rt::format("(A,A,A,I0,A,A,A)", {"Aviso: arquivo ", nome, ", linha ", leitor.linhaDoValor(0),
                                                         ": o código \"", std::string(rt::semBrancosFinais(codigo)),
                                                         "\" não é de nenhuma família; registro ignorado"}),
                         CONSTANTES::UNIDADEERRO);
            continue;
        }
        // A code named twice keeps its last value; the earlier one may be
        // the value meant, so the file and both lines are named.
        const long linhaCodigo = leitor.linhaDoValor(0);
        if (dado[static_cast<std::size_t>(F)] && avisar)
            rt::warn(rt::format("(A,A,A,A,A,I0,A,I0,A)",
                                {"Aviso: arquivo ", nome, ": o código \"", std::string(rt::semBrancosFinais(codigo)),
                                 "\" aparece nas linhas ", linhaDada[static_cast<std::size_t>(F)], " e ", linhaCodigo,
                                 "; vale o valor da última"}),
                     CONSTANTES::UNIDADEERRO);
        VALOR_F[static_cast<std::size_t>(F)] = valor;
        dado[static_cast<std::size_t>(F)] = true;
        linhaDada[static_cast<std::size_t>(F)] = linhaCodigo;
    }
    if (avisar && linhasAMais > 0)
        rt::warn(rt::format("(A,I0,A,A,A,A,I0,A)",
                            {"Aviso: ", linhasAMais, " linhas do arquivo ", nome, ENTRADADADOS::AVISOCAMPOSAMAIS,
                             "o código e o valor da família (a primeira é a linha ", primeiraAMais,
                             "); os campos a mais foram ignorados. Causa usual: vírgula decimal (\"0,60\" são dois "
                             "campos, 0 e 60)."}),
                 CONSTANTES::UNIDADEERRO);
    return VALOR_F;
}

// The weight of each family's within-family deviations, index f = 1..NFAMILIAS.
std::vector<double> pesosFamilias(const std::string& ARQRELNOME, bool avisar) {
    using SOLUCAO::VARFAM;
    const int NF = CONSTANTES::NFAMILIAS;
    // The report's own name with its extension replaced: the same file on
    // both runs (the .Res name, then the .Fam name), whatever dots the data
    // file's name holds.
    const std::string nome = PARAMETROS::nomeBase(ARQRELNOME) + ".Seg";
    std::error_code ec;
    const bool EXISTEARQSEG = std::filesystem::exists(nome, ec);
    std::vector<bool> dado;
    std::vector<double> VALOR_F;
    if (EXISTEARQSEG) {
        VALOR_F = valoresLer(nome, dado, avisar);
    } else {
        // Each family's excess of residual variance over the smallest one
        // (a single-precision 9.9E30 to start; a NaN never becomes the minimum).
        double VARFAMMIN = static_cast<double>(9.9E30f);
        for (int f = 1; f <= NF; ++f)
            if (VARFAM(f) < VARFAMMIN) VARFAMMIN = VARFAM(f);
        VALOR_F.assign(static_cast<std::size_t>(NF) + 1, 0.0);
        dado.assign(static_cast<std::size_t>(NF) + 1, true);
        for (int f = 1; f <= NF; ++f) VALOR_F[static_cast<std::size_t>(f)] = VARFAM(f) - VARFAMMIN;
    }
    // A family the file leaves out, or whose records' residuals do not vary,
    // has no weight to give: its plants take the family's effect alone.
    std::vector<double> w(static_cast<std::size_t>(NF) + 1, 0.0);
    std::vector<int> omitidas, nulas;
    for (int f = 1; f <= NF; ++f) {
        const auto k = static_cast<std::size_t>(f);
        if (!dado[k])
            omitidas.push_back(f);
        else if (VARFAM(f) == 0.0)
            nulas.push_back(f);
        else
            w[k] = VALOR_F[k] / VARFAM(f);
    }
    if (avisar && !omitidas.empty())
        rt::warn("Aviso: o arquivo " + nome + " não dá valor às famílias " + codigosListar(omitidas) +
                     "; o peso dos desvios das suas plantas é 0 (g = efeito da família)",
                 CONSTANTES::UNIDADEERRO);
    if (avisar && !nulas.empty())
        rt::warn("Aviso: a variância dos resíduos é nula nas famílias " + codigosListar(nulas) +
                     "; o peso dos desvios das suas plantas é 0 (g = efeito da família)",
                 CONSTANTES::UNIDADEERRO);
    return w;
}

}  // namespace

void RESOLVER163(int unit, const std::string& ARQRELNOME, double FATOREFEITO) {
    using PARAMETROS::C21DADO;
    using PARAMETROS::C2DADO;
    using PARAMETROS::H2DADO;
    using SOLUCAO::VARA;
    using SOLUCAO::VARC;
    using SOLUCAO::VARQ;
    using SOLUCAO::VARRESIDUAL;
    const covariavel::Ajuste ajuste = covariavel::ajustar();
    const double VE = VARRESIDUAL;
    const double VF = ((VARA + VARC) + VE) + VARQ;
    const double H2A = VARA / VF;
    const double H2A_DP = RELATORIO::erroPadrao(16.0, H2A);

    // Section 1: the heading on the main run only; the components, the given
    // proportions, or nothing in the re-run; then the adjusted mean, the
    // coefficient and the mean covariate.
    irmaosGermanos::secao1(unit,
                           {{"   Vg          = ", VARA},
                            {"   Vbloc       = ", VARC},
                            {"   Vclone      = ", VARQ},
                            {"   Vdentro     = ", VE},
                            {"   Vf          = ", VF},
                            {"   h2g         = ", H2A, H2A_DP},
                            {"   c2bloc      = ", VARC / VF},
                            {"   c2clone     = ", VARQ / VF},
                            {"   h2ad        = ", VARA / VARRESIDUAL}},
                           {{"   h2          = ", H2DADO}, {"   c2          = ", C2DADO}, {"   c21         = ", C21DADO}});
    covariavel::linhasEscrever(unit, ajuste);

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the plants as potential clones, each weighing its deviation
    // by its progeny's weight (the re-run reads the same values and does not
    // warn again), and the progenies by A(f) itself, not q·A(f).
    RELATORIO::SECAO2TITULO(unit);
    const std::vector<double> w = pesosFamilias(ARQRELNOME, CONSTANTES::MODOBLUPHET == 0);
    irmaosGermanos::tabelaPlantas(
        unit, CLONES, FATOREFEITO, [&w](int f) { return f >= 1 ? w[static_cast<std::size_t>(f)] : 0.0; },
        ajuste.BMEDIOCORR);
    irmaosGermanos::tabelaProgenies(unit, "Selecao de Progenies", "         g      Ganho Nova Média",
                                    ajuste.BMEDIOCORR);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace SOLUCAO163

// The augmented-block models 74 to 77 through the whole engine, on two
// generated trials fitted by REML with an independent mixed-model package
// (lme4; tests/data/aumentados/lme4_aumentados.R made the trials and the
// numbers kept here): section 1 by each model's formulas applied to the
// package's components, the genotypes' values, the checks' means, the
// genotype-by-location effects and the location means; MHVG, PRVG and
// MHPRVG recomputed here from the package's effects. Then the second
// (heterogeneous-variance) report, and the input errors the several-location
// models stop on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_ensaios_apoio.h"
#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;
using apoio::acharLinha;
using apoio::PastaTemporaria;
using apoio::TITULO1;
using Valores = std::map<std::string, double>;

// ---- what lme4 gave -------------------------------------------------------------

struct Ajuste {
    double Vg, Vbloc, Vint, Ve;
    Valores fixos;     // the fixed solutions by level code
    Valores g;         // the genotypes' BLUPs
    Valores ge;        // the genotype-by-location cells' BLUPs
};

// Model 74 (um_local_74.txt): y ~ 1 + (1|gen) + (1|bloco).
const Ajuste LME4_74 = {
    1.5114529330, 1.2410815744, 0.0, 0.8032069382, {{"F", 30.0243925817}},
    {{"G18", 2.1309660749},  {"G24", 1.6302283365},  {"G06", 1.2109050054},  {"G17", 0.9089580148},
     {"G28", 0.8731143591},  {"T1", 0.8696653877},   {"G09", 0.8452951343},  {"G20", 0.7996472586},
     {"G04", 0.7217821315},  {"G13", 0.7043533193},  {"G25", 0.5838096573},  {"G12", 0.5601075244},
     {"G30", 0.4624480831},  {"G19", 0.4355392676},  {"T3", 0.3482928170},   {"G29", 0.3248628003},
     {"G02", 0.1876351864},  {"G07", 0.1842066658},  {"G23", 0.1401020177},  {"G16", -0.1355669893},
     {"G22", -0.2725232325}, {"G14", -0.3866646708}, {"T4", -0.4443686439},  {"T2", -0.5116894436},
     {"G05", -0.6495650561}, {"G10", -0.7074530574}, {"G26", -0.8113421930}, {"G03", -0.8374959740},
     {"G15", -0.9905510948}, {"G27", -1.2300402630}, {"G08", -1.3932898991}, {"G01", -1.4018764198},
     {"G21", -1.9675582449}, {"G11", -2.1819338594}},
    {}};

// Model 76 (um_local.txt): y ~ 0 + fixo + (1|gen) + (1|bloco). A check's
// genotype effect is confounded with its fixed level: its BLUP is 0.
const Ajuste LME4_76 = {
    1.9573060425, 1.1769152236, 0.0, 0.7411248522,
    {{"N", 30.0110233333}, {"T1", 30.9710833333}, {"T2", 29.4673833333}, {"T3", 30.4035333333},
     {"T4", 29.5406666667}},
    {{"G18", 2.4286371228},  {"G24", 1.8242789000},  {"G06", 1.3588588013},  {"G17", 1.0712176925},
     {"G28", 0.9745596345},  {"G09", 0.9527355038},  {"G20", 0.9497941526},  {"G04", 0.7855552208},
     {"G13", 0.7633859473},  {"G25", 0.6619060042},  {"G12", 0.6031561984},  {"G19", 0.5453391593},
     {"G30", 0.5183872076},  {"G29", 0.3655560256},  {"G07", 0.2183914665},  {"G02", 0.1922191655},
     {"G23", 0.1690308824},  {"T3", 0.0},            {"T1", 0.0},            {"T4", 0.0},
     {"T2", 0.0},            {"G16", -0.0890516891}, {"G22", -0.2893175936}, {"G14", -0.4485283330},
     {"G05", -0.7377516861}, {"G10", -0.7720735501}, {"G26", -0.8965524540}, {"G03", -0.9465073300},
     {"G15", -1.1193317364}, {"G27", -1.3616466822}, {"G08", -1.5339083410}, {"G01", -1.5734270766},
     {"G21", -2.1721803473}, {"G11", -2.4427322658}},
    {}};

// Model 75 (dois_locais_75.txt): y ~ 0 + local + (1|gen) + (1|bloco) + (1|celula).
const Ajuste LME4_75 = {
    2.2663655071, 0.7972494495, 0.8728623778, 0.3105990125,
    {{"L1", 24.6015473925}, {"L2", 30.8666811106}},
    {{"G06", 2.9302501644},  {"T1", 1.7533159898},   {"G13", 1.5103593511},  {"G05", 1.4455849052},
     {"G08", 1.1933630078},  {"G02", 0.8861018427},  {"G10", 0.4438268199},  {"G12", -0.0839907769},
     {"T2", -0.4183077588},  {"G14", -0.4821349702}, {"G15", -0.5651078184}, {"T3", -0.6276159113},
     {"G07", -0.7590993105}, {"G09", -0.8176713157}, {"G16", -1.0197175648}, {"G04", -1.0210959605},
     {"G01", -1.1712700398}, {"G03", -1.2210668878}, {"G11", -1.9757237661}},
    {{"L1T1", 1.1190830934},  {"L1G06", 0.9143066587},  {"L1G10", 0.8727337807},  {"L2G05", 0.8578771843},
     {"L2G12", 0.8055795532},  {"L2G13", 0.5816960461},  {"L2G08", 0.5643265950},  {"L1G07", 0.4122772796},
     {"L1T2", 0.4094368991},   {"L2G09", 0.4043034815},  {"L1G02", 0.3412710611},  {"L2G06", 0.2142426058},
     {"L2T3", 0.1841066875},   {"L1G08", -0.1047177326}, {"L2G14", -0.1856882640}, {"L2G15", -0.2176442205},
     {"L1G05", -0.3011282072}, {"L1G11", -0.3656497238}, {"L2G16", -0.3927314882}, {"L1G04", -0.3932623601},
     {"L2G11", -0.3952756163}, {"L1T3", -0.4258251195},  {"L2T1", -0.4438153313},  {"L1G01", -0.4511000317},
     {"L1G03", -0.4702786659}, {"L2T2", -0.5705429096},  {"L2G10", -0.7017994225}, {"L2G07", -0.7046349011},
     {"L1G09", -0.7192193796}, {"L1G12", -0.8379275523}}};

// Model 77 (dois_locais.txt): y ~ 0 + fixo + (1|gen) + (1|bloco) + (1|celula);
// the checks' genotype and cell effects are confounded with their fixed
// levels (BLUP 0).
const Ajuste LME4_77 = {
    2.4448290757, 0.7941744251, 0.9481263844, 0.3079715588,
    {{"L1N", 24.3969182757}, {"L1T1", 27.5735000000}, {"L1T2", 24.6291000000}, {"L1T3", 23.5102250000},
     {"L2N", 30.9470868145}, {"L2T1", 32.1367000000}, {"L2T2", 29.8270750000}, {"L2T3", 30.4395500000}},
    {{"G06", 2.9944044623},  {"G05", 1.5047737618},  {"G13", 1.4684571051},  {"G08", 1.2472719459},
     {"G02", 1.0320616066},  {"G10", 0.4950148678},  {"T3", 0.0},            {"T2", 0.0},
     {"T1", 0.0},            {"G12", -0.0357222233}, {"G14", -0.5513786275}, {"G15", -0.6348122945},
     {"G07", -0.7110335586}, {"G09", -0.7704882526}, {"G04", -0.8892732002}, {"G01", -1.0367366099},
     {"G03", -1.0868100220}, {"G16", -1.0919468750}, {"G11", -1.9337820859}},
    {{"L1G06", 1.0443928952}, {"L1G10", 1.0041130199}, {"L2G05", 0.7793158769}, {"L2G12", 0.7305434163},
     {"L2G13", 0.5694806805}, {"L1G07", 0.5356386915}, {"L2G08", 0.4815745304}, {"L1G02", 0.4002426384},
     {"L2G09", 0.3228815687}, {"L2G06", 0.1168636951}, {"L1G08", 0.0021285850}, {"L2T3", 0.0},
     {"L1T2", 0.0},           {"L2T2", 0.0},           {"L1T3", 0.0},           {"L2T1", 0.0},
     {"L1T1", 0.0},           {"L1G05", -0.1957512750}, {"L2G14", -0.2138295187}, {"L2G15", -0.2461858342},
     {"L1G11", -0.2562857679},
     {"L1G04", -0.3448680288}, {"L1G01", -0.4020556461}, {"L1G03", -0.4214745591}, {"L2G16", -0.4234666762},
     {"L2G11", -0.4936520645}, {"L1G09", -0.6216837420}, {"L1G12", -0.7443968111}, {"L2G07", -0.8113838075},
     {"L2G10", -0.8121418668}}};

double media(const Valores& v) {
    double s = 0;
    for (const auto& [codigo, x] : v) s += x;
    return s / static_cast<double>(v.size());
}

// ---- runs ----------------------------------------------------------------------

struct Execucao {
    apoio::Execucao execucao;
    std::vector<std::string> relatorio, erro, het;
};

// The engine on `dados` (a fixture file, or text written as the data file)
// for trait 1 of `modelo`, by REML at a tolerance of 1.0E-12 on the
// proportions without acceleration, the heterogeneous-variance run asked
// for when `het`.
Execucao rodar(const PastaTemporaria& pasta, int modelo, const fs::path& arquivo, const std::string& texto = "",
               bool het = false) {
    if (texto.empty())
        fs::copy_file(arquivo, pasta / "ensaio.txt");
    else
        pasta.escrever("ensaio.txt", texto);
    runcontrol::ArquivoParametros p;
    p[1] = "ensaio.txt";
    p[2] = std::to_string(modelo);
    p[4] = "R";
    p[5] = "  1";
    p[6] = "  1";
    // Starting proportions of Vg, Vbloc and Vint (a zero one would leave its
    // effect out).
    p[7] = "0.30";
    p[8] = "0.20";
    p[9] = "0.20";
    p[16] = "   1.00E-0012";
    p[23] = het ? "S" : "N";
    p[24] = "0.000";
    p.gravar(pasta / "Tavoram.dad");
    Execucao r;
    r.execucao = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    r.relatorio = apoio::linhasDoArquivo(pasta / "ensaio_V01.Res");
    r.erro = apoio::linhasDoArquivo(pasta / "ensaio.txt.Err");
    r.het = apoio::linhasDoArquivo(pasta / "ensaio_V01.Het");
    return r;
}

fs::path fixture(const std::string& nome) { return fs::path(TAVORAM_SOURCE_DIR) / "tests/data/aumentados" / nome; }

// The package's optimum, matched to its own convergence.
void perto(double obtido, double esperado, double tolerancia = 1e-4) {
    EXPECT_NEAR(obtido, esperado, tolerancia * std::max(1.0, std::fabs(esperado)));
}

// Section 1 by label, in the order given, each at its value.
void conferirSecao1(const std::vector<std::string>& r, const std::vector<std::pair<std::string, double>>& linhas) {
    const int t = acharLinha(r, TITULO1);
    ASSERT_GE(t, 0);
    int anterior = t + 1;
    for (const auto& [rotulo, valor] : linhas) {
        SCOPED_TRACE(rotulo);
        const int k = apoio::acharRotulo(r, rotulo, t);
        ASSERT_EQ(k, anterior + 1);
        anterior = k;
        perto(apoio::valorDoRotulo(r, rotulo, t), valor);
    }
}

// A table's rows as code (the first field) and the numbers after it.
std::map<std::string, std::vector<double>> linhasPorCodigo(const std::vector<std::string>& tabela, int codigo = 0) {
    std::map<std::string, std::vector<double>> r;
    for (const std::string& l : tabela) {
        const std::vector<std::string> c = apoio::campos(l);
        std::vector<double> v;
        for (std::size_t k = static_cast<std::size_t>(codigo) + 1; k < c.size(); ++k) v.push_back(std::stod(c[k]));
        r[c[static_cast<std::size_t>(codigo)]] = v;
    }
    return r;
}

// A ranking's first printed value, row by row, never increases.
void descendente(const std::vector<std::string>& tabela, int coluna) {
    for (std::size_t k = 1; k < tabela.size(); ++k)
        EXPECT_GE(std::stod(apoio::campos(tabela[k - 1])[coluna]), std::stod(apoio::campos(tabela[k])[coluna])) << k;
}

// ---- one location ----------------------------------------------------------------

// Model 74: one fixed level, so h2mgen divides by b = 1; 54 records.
// Model 76: the checks' means are their fixed solutions; h2mgen carries no
// block count. Both rank every genotype, the checks among them.
TEST(AumentadosLme4, OneLocationRandomAndFixedChecks) {
    struct Caso {
        int modelo;
        const char* arquivo;
        const Ajuste& a;
    };
    for (const Caso& c : {Caso{74, "um_local_74.txt", LME4_74}, Caso{76, "um_local.txt", LME4_76}}) {
        SCOPED_TRACE(c.modelo);
        const Ajuste& a = c.a;
        const double m = media(a.fixos), vf = a.Vg + a.Vbloc + a.Ve, h2mgen = a.Vg / (a.Vg + a.Vbloc + a.Ve);
        PastaTemporaria pasta;
        const Execucao r = rodar(pasta, c.modelo, fixture(c.arquivo));
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        // No warning: the augmented blocks of 76 hold several checks by design.
        EXPECT_EQ(r.erro, std::vector<std::string>{});
        conferirSecao1(r.relatorio, {{"   Vg          = ", a.Vg},
                                     {"   Vbloc       = ", a.Vbloc},
                                     {"   Ve          = ", a.Ve},
                                     {"   Vf          = ", vf},
                                     {"   h2g         = ", a.Vg / vf},
                                     {"   c2bloc      = ", a.Vbloc / vf},
                                     {"   h2mgen      = ", h2mgen},
                                     {"   h2mgenaj    = ", a.Vg / (a.Vg + a.Ve)},
                                     {"   Acgen       = ", std::sqrt(h2mgen)},
                                     {"   Média geral = ", m}});
        const std::string h2g = apoio::linhaDoRotulo(r.relatorio, "   h2g         = ");
        if (c.modelo == 74)
            perto(std::stod(h2g.substr(36)), std::sqrt(8 * (a.Vg / vf) / 54));
        else
            EXPECT_EQ(h2g.size(), 32u);
        const auto medias = linhasPorCodigo(apoio::linhasDaTabela(r.relatorio, "Medias das Testemunhas "));
        if (c.modelo == 76) {
            ASSERT_EQ(medias.size(), a.fixos.size());
            for (const auto& [codigo, b] : a.fixos) perto(medias.at(codigo).at(0), b);
        } else {
            EXPECT_TRUE(medias.empty());
        }
        const auto tabela = apoio::linhasDaTabela(r.relatorio, "Seleção de Genotipos");
        ASSERT_EQ(tabela.size(), a.g.size());
        descendente(tabela, 2);
        for (const auto& [codigo, v] : linhasPorCodigo(tabela, 1)) {
            SCOPED_TRACE(codigo);
            perto(v.at(0), a.g.at(codigo), 2e-4);
            perto(v.at(1), a.g.at(codigo) + m, 2e-4);
        }
    }
}

// ---- several locations ---------------------------------------------------------------

// MHVG, PRVG and MHPRVG of every genotype from the package's effects: over
// its cells k at location L, VG = g + ge(k) + M(L).
struct Medidas {
    double mhvg, prvg, mhprvg;
};
std::map<std::string, Medidas> medidas(const Ajuste& a, const Valores& M) {
    std::map<std::string, std::vector<std::pair<double, double>>> vg;  // genotype -> (VG, M(L)) per cell
    for (const auto& [celula, ge] : a.ge) {
        const std::string L = celula.substr(0, 2), g = celula.substr(2);
        vg[g].push_back({a.g.at(g) + ge + M.at(L), M.at(L)});
    }
    std::map<std::string, Medidas> r;
    for (const auto& [g, v] : vg) {
        double s1 = 0, s2 = 0, s3 = 0;
        for (const auto& [x, l] : v) {
            s1 += 1 / x;
            s2 += x / l;
            s3 += l / x;
        }
        const double n = static_cast<double>(v.size());
        r[g] = {n / s1, s2 / n, n / s3};
    }
    return r;
}

// Model 75: the fixed level is the location, so the location means are its
// solutions. Model 77: the checks' means are the fixed solutions and a
// location's mean is the plain mean of its levels' solutions. Both: u+g+gem
// divides Vint by the 2 locations; the measures follow from the effects.
TEST(AumentadosLme4, TwoLocationsRandomAndFixedChecks) {
    struct Caso {
        int modelo;
        const char* arquivo;
        const Ajuste& a;
    };
    for (const Caso& c : {Caso{75, "dois_locais_75.txt", LME4_75}, Caso{77, "dois_locais.txt", LME4_77}}) {
        SCOPED_TRACE(c.modelo);
        const Ajuste& a = c.a;
        const double m = media(a.fixos), vf = a.Vg + a.Vbloc + a.Vint + a.Ve;
        Valores M;
        for (const std::string L : {"L1", "L2"}) {
            Valores doLocal;
            for (const auto& [codigo, b] : a.fixos)
                if (codigo.substr(0, 2) == L) doLocal[codigo] = b;
            M[L] = media(doLocal);
        }
        PastaTemporaria pasta;
        const Execucao r = rodar(pasta, c.modelo, fixture(c.arquivo));
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        EXPECT_EQ(r.erro, std::vector<std::string>{});
        conferirSecao1(r.relatorio, {{"   Vg          = ", a.Vg},
                                     {"   Vbloc       = ", a.Vbloc},
                                     {"   Vint        = ", a.Vint},
                                     {"   Ve          = ", a.Ve},
                                     {"   Vf          = ", vf},
                                     {"   h2g         = ", a.Vg / vf},
                                     {"   c2bloc      = ", a.Vbloc / vf},
                                     {"   c2int       = ", a.Vint / vf},
                                     {"   rgloc       = ", a.Vg / (a.Vg + a.Vint)},
                                     {"   Média geral = ", m}});
        const std::string h2g = apoio::linhaDoRotulo(r.relatorio, "   h2g         = ");
        if (c.modelo == 75)
            perto(std::stod(h2g.substr(36)), std::sqrt(8 * (a.Vg / vf) / 48));
        else
            EXPECT_EQ(h2g.size(), 32u);
        if (c.modelo == 77) {
            const auto testemunhas = linhasPorCodigo(apoio::linhasDaTabela(r.relatorio, "Medias das Testemunhas "));
            ASSERT_EQ(testemunhas.size(), a.fixos.size());
            for (const auto& [codigo, b] : a.fixos) perto(testemunhas.at(codigo).at(0), b);
        }

        const auto todos = apoio::linhasDaTabela(r.relatorio, "Seleção de Genotipos - Todos Locais");
        ASSERT_EQ(todos.size(), a.g.size());
        descendente(todos, 2);
        for (const auto& [codigo, v] : linhasPorCodigo(todos, 1)) {
            SCOPED_TRACE(codigo);
            const double g = a.g.at(codigo);
            perto(v.at(0), g, 2e-4);
            perto(v.at(4), m + g * (a.Vg + a.Vint / 2) / a.Vg, 2e-4);
        }
        const auto ge = linhasPorCodigo(apoio::linhasDaTabela(r.relatorio, " Interacao ge"));
        ASSERT_EQ(ge.size(), a.ge.size());
        for (const auto& [codigo, q] : a.ge) perto(ge.at(codigo).at(0), q, 2e-4);
        const auto locais = linhasPorCodigo(apoio::linhasDaTabela(r.relatorio, " Média dos Locais"));
        ASSERT_EQ(locais.size(), 2u);
        for (const auto& [L, x] : M) perto(locais.at(L).at(0), x);

        const std::map<std::string, Medidas> esperadas = medidas(a, M);
        const auto mhvg = linhasPorCodigo(
            apoio::linhasDaTabela(r.relatorio, "Estabilidade de Valores Geneticos ( MHVG )"), 1);
        const auto prvg = linhasPorCodigo(
            apoio::linhasDaTabela(r.relatorio, "Adaptabilidade de Valores Geneticos ( PRVG )"), 1);
        const auto mhprvg = linhasPorCodigo(
            apoio::linhasDaTabela(r.relatorio, "Estabilidade e Adaptabilidade de Valores Geneticos ( MHPRVG )"), 1);
        ASSERT_EQ(mhvg.size(), esperadas.size());
        for (const auto& [g, e] : esperadas) {
            SCOPED_TRACE(g);
            perto(mhvg.at(g).at(0), e.mhvg, 5e-4);
            perto(prvg.at(g).at(0), e.prvg, 5e-4);
            perto(prvg.at(g).at(1), e.prvg * m, 5e-4);
            perto(mhprvg.at(g).at(0), e.mhprvg, 5e-4);
            perto(mhprvg.at(g).at(1), e.mhprvg * m, 5e-4);
        }
    }
}

// ---- the second report ----------------------------------------------------------------

// The heterogeneous-variance run writes the whole report again: section 1
// with the proportions the main solution left (the shares of Vg, Vbloc and
// Vint in Vf of the main report) and its mean, the checks' means and the
// location means of the main run (it keeps B and MEDIAGERAL).
TEST(AumentadosLme4, SecondReportGivenLinesAndTheMainRunsMeans) {
    struct Caso {
        int modelo;
        const char* arquivo;
        std::vector<std::string> dadas;  // the given labels, in order
        std::vector<std::string> estimadas;  // the main report's lines they must equal
        std::vector<std::string> tabelas;    // tables that repeat the main report's
    };
    const std::vector<Caso> casos = {
        {74, "um_local_74.txt", {"   h2          = ", "   c2          = "}, {"   h2g         = ", "   c2bloc      = "},
         {}},
        {77, "dois_locais.txt", {"   h2          = ", "   c2          = ", "   c21         = "},
         {"   h2g         = ", "   c2bloc      = ", "   c2int       = "},
         {"Medias das Testemunhas ", " Média dos Locais"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        PastaTemporaria pasta;
        const Execucao r = rodar(pasta, c.modelo, fixture(c.arquivo), "", true);
        ASSERT_EQ(r.execucao.status, 0) << r.execucao.erro;
        const int t = acharLinha(r.het, TITULO1);
        ASSERT_GE(t, 0);
        // The heading, one empty line, the given lines and the mean.
        ASSERT_GE(static_cast<int>(r.het.size()), t + 3 + static_cast<int>(c.dadas.size()));
        for (std::size_t k = 0; k < c.dadas.size(); ++k) {
            SCOPED_TRACE(c.dadas[k]);
            EXPECT_EQ(r.het[t + 2 + k].rfind(c.dadas[k], 0), 0u);
            EXPECT_NEAR(apoio::valorDoRotulo(r.het, c.dadas[k], t), apoio::valorDoRotulo(r.relatorio, c.estimadas[k]),
                        2e-6);
        }
        EXPECT_EQ(r.het[t + 2 + c.dadas.size()], apoio::linhaDoRotulo(r.relatorio, "   Média geral = "));
        EXPECT_EQ(apoio::acharRotulo(r.het, "   Vg          = ", t), -1);
        for (const std::string& tabela : c.tabelas) {
            SCOPED_TRACE(tabela);
            const auto principal = apoio::linhasDaTabela(r.relatorio, tabela);
            EXPECT_FALSE(principal.empty());
            EXPECT_EQ(apoio::linhasDaTabela(r.het, tabela, t), principal);
        }
        EXPECT_GE(acharLinha(r.het, "Seleção de Genotipos" + std::string(c.modelo == 77 ? " - Todos Locais" : ""), t),
                  0);
    }
}

// ---- input errors of the several-location models -------------------------------------------

// A cell code met again with another genotype would merge the second
// genotype into the first one's cell; a genotype "0" has no effect to read;
// a check's level met at a second location would join two locations' fixed
// levels. Each stops the reader with its message in the error file and a
// non-zero exit, before any report.
TEST(AumentadosEntrada, SeveralLocationInputErrorsStopTheRun) {
    const std::string cabecalho = "Local Planta Genotipo Testem Bloco Celula Arvore Y\n";
    const std::string inicio = "L1 P1 T1 L1T1 K1 L1T1 1 10\nL1 P2 G1 L1N K1 L1G1 1 11\n";
    struct Caso {
        const char* nome;
        std::vector<int> modelos;
        std::string registro;  // line 4 of the file
        std::string mensagem;  // the error file's line
    };
    const std::vector<Caso> casos = {
        {"cell of another genotype", {75, 77}, "L1 P3 G2 L1N K1 L1G1 1 12\n",
         "Erro no arquivo ensaio.txt, linha 4: a célula \"L1G1\" tem aqui genótipo \"G2\" e local \"L1\", mas no "
         "seu primeiro registro genótipo \"G1\" e local \"L1\"; dê a cada par de genótipo e local um código de "
         "célula próprio, como L1G03"},
        {"genotype 0", {75, 77}, "L1 P3 0 L1N K1 L1G3 1 12\n",
         "Erro no arquivo ensaio.txt, linha 4: o genótipo é \"0\" (nenhum), mas neste modelo todo registro tem um "
         "genótipo"},
        {"check at a second location", {77}, "L2 P3 T1 L1T1 K2 L2T1 1 12\n",
         "Erro no arquivo ensaio.txt, linha 4: o bloco \"L1T1\" tem aqui local \"L2\", mas no seu primeiro registro "
         "local \"L1\"; dê a cada bloco um código próprio dentro do seu local, como L1B1"},
    };
    for (const Caso& c : casos) {
        for (const int modelo : c.modelos) {
            SCOPED_TRACE(std::string(c.nome) + ", model " + std::to_string(modelo));
            PastaTemporaria pasta;
            const Execucao r = rodar(pasta, modelo, "", cabecalho + inicio + c.registro);
            EXPECT_EQ(r.execucao.status, 1);
            ASSERT_FALSE(r.erro.empty());
            const std::string& ultima = r.erro.back();
            EXPECT_EQ(ultima, c.mensagem);
            EXPECT_NE(r.execucao.erro.find(ultima), std::string::npos);
            EXPECT_EQ(acharLinha(r.relatorio, TITULO1), -1);
        }
    }
}

}  // namespace

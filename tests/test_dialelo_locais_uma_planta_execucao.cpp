// The several-location diallels with one plant per plot through the whole
// engine: data file, REML/BLUP, report. Two unbalanced trials at three
// locations (3, 2 and 3 blocks; a parent and its crosses absent from the
// third location), each made and fitted once with lme4 by the script of the
// same name in tests/data/dialelo-locais/, the parents and their cells at
// each location entering every record through both parents with 0.5:
//   34_tres_locais: a half diallel of 6 parents (models 34 and 41);
//   160_tres_locais: the 10 crosses of 5 parents and their 5 half-sib
//     families, whose unidentified fathers share the code POOL in the first
//     parent's column, with incomplete blocks as factor 5 (160 and 161).
// The components, predictions and the best plants' a and d against those
// fits; the report's identities; the twins with a pedigree of founders; the
// second report of 34; the note that names the half-sib parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "test_relatorio_apoio.h"
#include "test_runcontrol_apoio.h"

namespace {

namespace fs = std::filesystem;

using apoio::campos;
using apoio::linhasDaTabela;
using apoio::valorDoRotulo;

const fs::path PASTA = fs::path(TAVORAM_SOURCE_DIR) / "tests" / "data" / "dialelo-locais";
const fs::path DADOS34 = PASTA / "34_tres_locais.txt";
const fs::path DADOS160 = PASTA / "160_tres_locais.txt";

// ---- the lme4 fits -----------------------------------------------------------------------

struct Ajuste {
    double va, vintd, vfam, vbloc, vinta, vres, media;
    std::map<std::string, double> genitores;                             // A
    std::map<std::pair<std::string, std::string>, double> celulas;       // T by (location, parent)
    std::map<std::string, double> cec;                                   // Q
    struct Planta {
        const char *bloco, *cruzamento;
        int arvore;
        double a, d;
    };
    std::vector<Planta> melhores;  // the plants of greatest a, best first
};

// 34_tres_locais.R: 186 plants.
const Ajuste AJUSTE34 = {
    1.4495225414, 0.4853606828, 0.2454530619, 0.0, 0.2327142294, 0.9228175854, 23.6167772507,
    {{"P1", -0.3511908735}, {"P2", -0.7279134618}, {"P3", 0.6626837088}, {"P4", 0.1534542631},
     {"P5", 1.5360111832}, {"P6", -1.2730448197}},
    {{{"L1", "P1"}, -0.13168319650}, {{"L2", "P1"}, 0.05257734636}, {{"L3", "P1"}, 0.02272375798},
     {{"L1", "P2"}, -0.36459842265}, {{"L2", "P2"}, 0.17070781061}, {{"L3", "P2"}, 0.07702742743},
     {{"L1", "P3"}, 0.27552524037},  {{"L2", "P3"}, -0.22898158419}, {{"L3", "P3"}, 0.05984718924},
     {{"L1", "P4"}, 0.28955977416},  {{"L2", "P4"}, -0.09450795398}, {{"L3", "P4"}, -0.17041543850},
     {{"L1", "P5"}, 0.15629319303},  {{"L2", "P5"}, 0.07948932931},  {{"L3", "P5"}, 0.01081706385},
     {{"L1", "P6"}, -0.22509658840}, {{"L2", "P6"}, 0.02071505188}},
    {{"X01", 0.0391881832581},  {"X02", 0.0584759500222}, {"X03", 0.1010900990514}, {"X04", 0.0269921974389},
     {"X05", -0.3446833524676}, {"X06", 0.4535125479128}, {"X07", -0.2691384477872}, {"X08", 0.1900714795953},
     {"X09", -0.6601543694766}, {"X10", -0.1947810141905}, {"X11", 0.0251075152439}, {"X12", -0.1178855875707},
     {"X13", 0.0006203507375},  {"X14", 0.4141789783827}, {"X15", 0.2774054698501}},
    {{"L1B3", "X04", 3, 1.954550704, 1.4109302561},
     {"L3B3", "X11", 1, 1.862493534, 0.8004657676},
     {"L3B3", "X13", 2, 1.793558652, 0.9646297651},
     {"L3B1", "X04", 1, 1.719058465, 1.1716695770},
     {"L1B2", "X08", 2, 1.701325369, 1.5081075174}}};

// 160_tres_locais.R: 171 plants, 63 of them half sibs.
const Ajuste AJUSTE160 = {
    0.7419372582, 0.1770772335, 0.3654752218, 0.2724740776, 0.2175990113, 1.2036994827, 22.821978732,
    {{"P1", -0.13171811829}, {"P2", -0.29213526220}, {"P3", 1.07412057505}, {"P4", 0.14097047630},
     {"P5", 0.04294564994}, {"POOL", -0.83418332081}},
    {{{"L1", "P1"}, 0.075000109729},    {{"L2", "P1"}, -0.339727548304}, {{"L3", "P1"}, 0.226096500449},
     {{"L1", "P2"}, -0.165498282579},   {{"L2", "P2"}, 0.273027518757},  {{"L3", "P2"}, -0.193208103938},
     {{"L1", "P3"}, 0.145454522696},    {{"L2", "P3"}, 0.051799157860},  {{"L3", "P3"}, 0.117769689152},
     {{"L1", "P4"}, 0.197576455091},    {{"L2", "P4"}, -0.044124615672}, {{"L3", "P4"}, -0.112107324190},
     {{"L1", "P5"}, -0.260346049047},   {{"L2", "P5"}, 0.272941360666},  {{"L1", "POOL"}, 0.007813244111},
     {{"L2", "POOL"}, -0.213915873307}, {{"L3", "POOL"}, -0.038550761473}},
    {{"H1", -0.636477536674},  {"H2", -0.647299850703}, {"H3", 0.011412605628},  {"H4", 0.433796803000},
     {"H5", 0.016737477992},   {"X01", 0.726962649909}, {"X02", 0.331539974321}, {"X03", 0.042506941304},
     {"X04", -0.594299628394}, {"X05", -0.001711507858}, {"X06", -0.521178546096}, {"X07", 0.155418013262},
     {"X08", 0.218138768427},  {"X09", 0.498834856481}, {"X10", -0.034381020598}},
    {{"L1B2", "X08", 3, 1.4155212992, 2.606171895},
     {"L3B3", "H3", 2, 1.1006209502, 2.587760736},
     {"L1B2", "X05", 1, 1.0017184109, 1.803334362},
     {"L2B2", "X09", 3, 0.9882003801, 1.768748760},
     {"L3B1", "H3", 2, 0.9224734119, 2.119735457},
     {"L3B3", "X05", 1, 0.9170744379, 1.553162738}}};

// ---- running the engine ------------------------------------------------------------------

struct Execucao {
    int status;
    std::string erro;                   // standard error
    std::vector<std::string> res, het;  // the report and the .Het file
    std::string arquivoErro;            // the error file
};

struct Pedido {
    int modelo;
    const fs::path* dados;
    char metodo = 'R';
    bool segunda = false;
    std::string pedigree = "";  // a pedigree file's text; none when empty
    std::string primeiraLinha = "";  // a record put before the first one of the data file
};

Execucao rodar(const Pedido& p) {
    apoio::PastaTemporaria pasta;
    if (p.primeiraLinha.empty()) {
        fs::copy_file(*p.dados, pasta / "ensaio.txt");
    } else {
        std::vector<std::string> linhas = apoio::linhasDoArquivo(*p.dados);
        linhas.insert(linhas.begin() + 1, p.primeiraLinha);
        std::string texto;
        for (const std::string& l : linhas) texto += l + "\n";
        pasta.escrever("ensaio.txt", texto);
    }
    runcontrol::ArquivoParametros par;
    par[1] = "ensaio.txt";
    par[2] = (p.modelo < 100 ? " " : "") + std::to_string(p.modelo);
    par[4] = std::string(1, p.metodo);
    par[5] = "  1";
    // The proportions of Va, Vint(d), Vfam, Vbloc and Vint(a): the starting
    // values of REML, the values of a given-proportion run.
    par[7] = "0.3";
    par[8] = "0.1";
    par[9] = "0.05";
    par[10] = "0.05";
    par[11] = "0.2";
    par[16] = "D  1.00E-0012";
    par[17] = "3.0";
    par[23] = p.segunda ? "S" : "N";
    if (!p.pedigree.empty()) {
        pasta.escrever("pedigree.txt", p.pedigree);
        par[22] = "pedigree.txt";
    }
    par.gravar(pasta / "Tavoram.dad");
    const auto e = apoio::executarMotor(pasta.caminho(), "Tavoram.dad");
    return {e.status, e.erro, apoio::linhasDoArquivo(pasta / "ensaio_V01.Res"),
            apoio::linhasDoArquivo(pasta / "ensaio_V01.Het"), apoio::textoDoArquivo(pasta / "ensaio.txt.Err")};
}

// The report from section 1 on (the run control's header names the model).
std::vector<std::string> desdeSecao1(const std::vector<std::string>& linhas) {
    const int k = apoio::acharLinha(linhas, apoio::TITULO1);
    EXPECT_GE(k, 0);
    return std::vector<std::string>(linhas.begin() + std::max(k, 0), linhas.end());
}

// The data file's records, by its columns: each cross's parents (columns 3
// and 4 of its records) and the count of records per parent-1 code.
struct Registros {
    std::map<std::string, std::pair<std::string, std::string>> pais;
    std::map<std::string, int> porPai1;
    int n = 0;
    std::size_t celulas = 0;  // distinct cross-by-location cells (column 6)
};
Registros registros(const fs::path& dados) {
    Registros r;
    std::set<std::string> celulas;
    const auto linhas = apoio::linhasDoArquivo(dados);
    for (std::size_t k = 1; k < linhas.size(); ++k) {
        const auto c = campos(linhas[k]);
        r.pais[c[6]] = {c[2], c[3]};
        r.porPai1[c[2]] += 1;
        celulas.insert(c[5]);
        ++r.n;
    }
    r.celulas = celulas.size();
    return r;
}

// ---- the checks ----------------------------------------------------------------------------

// Components, parents, cells, CEC effects and the best plants against the
// fit. `ve` is Ve as the model forms it.
void conferirAjuste(const std::vector<std::string>& l, const Ajuste& f, double ve, bool bloco) {
    const double tol = 1e-4;
    const double vf = f.va + f.vintd + ve + f.vfam + f.vinta + f.vbloc;
    EXPECT_NEAR(valorDoRotulo(l, "   Va          = "), f.va, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vint(d)     = "), f.vintd, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vfam        = "), f.vfam, tol);
    if (bloco) {
        EXPECT_NEAR(valorDoRotulo(l, "   Vbloc       = "), f.vbloc, tol);
    }
    EXPECT_EQ(apoio::acharRotulo(l, "   Vbloc       = ") >= 0, bloco);
    EXPECT_NEAR(valorDoRotulo(l, "   Vint(a)     = "), f.vinta, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Ve          = "), ve, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Vf          = "), vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   h2a         = "), f.va / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   h2g         = "), (f.va + 4 * f.vfam) / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   c2int(d)    = "), f.vintd / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   c2int(a)    = "), f.vinta / vf, tol);
    EXPECT_NEAR(valorDoRotulo(l, "   c2fam       = "), f.vfam / vf, tol);
    if (bloco) {
        EXPECT_NEAR(valorDoRotulo(l, "   c2bloc      = "), f.vbloc / vf, tol);
    }
    EXPECT_NEAR(valorDoRotulo(l, "   rgloc       = "),
                (0.5 * f.va + f.vfam) / (0.5 * (f.va + f.vinta) + f.vfam + f.vintd), tol);
    EXPECT_NEAR(valorDoRotulo(l, "   Média geral = "), f.media, tol);

    const auto genitores = linhasDaTabela(l, "Seleção de Genitores");
    ASSERT_EQ(genitores.size(), f.genitores.size());
    for (const std::string& g : genitores) EXPECT_NEAR(std::stod(campos(g)[2]), f.genitores.at(campos(g)[1]), 2e-4) << g;
    const auto celulas = linhasDaTabela(l, "Interacao Genitor com Local ( Aditivo )");
    ASSERT_EQ(celulas.size(), f.celulas.size());
    for (const std::string& c : celulas)
        EXPECT_NEAR(std::stod(campos(c)[2]), f.celulas.at({campos(c)[0], campos(c)[1]}), 2e-4) << c;
    const int cec = apoio::acharLinha(l, "Efeitos CEC");
    ASSERT_GE(cec, 0);
    for (std::size_t j = 1; j <= f.cec.size(); ++j) {
        const auto c = campos(l[static_cast<std::size_t>(cec) + 2 + j]);
        EXPECT_NEAR(std::stod(c[1]), f.cec.at(c[0]), 2e-4) << c[0];
    }
    const auto plantas = linhasDaTabela(l, "Seleção de Indivíduos");
    ASSERT_GE(plantas.size(), f.melhores.size());
    for (std::size_t r = 0; r < f.melhores.size(); ++r) {
        const auto c = campos(plantas[r]);
        const Ajuste::Planta& p = f.melhores[r];
        EXPECT_EQ(c[1], p.bloco) << plantas[r];
        EXPECT_EQ(c[2], p.cruzamento) << plantas[r];
        EXPECT_EQ(std::stoi(c[3]), p.arvore) << plantas[r];
        EXPECT_NEAR(std::stod(c[5]), p.a, 2e-4) << plantas[r];
        EXPECT_NEAR(std::stod(c[9]), p.d, 2e-4) << plantas[r];
    }
}

// The report's identities, on the tables of one report from `desde` on:
//   Vgc(cross) = mean + CEC(cross) + 0.5·(A(parent 1) + A(parent 2)), from
//   the printed mean, CEC effects and parents;
//   every row of "Valor Genetico Aditivo por Local" less the same row of
//   "Interacao Genitor com Local ( Aditivo )" is the parent's printed A;
//   two plants of one cross in one block (one cell, one incomplete block)
//   differ in a by r and in d by k times their difference in y, r and k
//   those of the cross's plants.
void conferirIdentidades(const std::vector<std::string>& linhas, const fs::path& dados,
                         const std::function<double(const std::string&)>& r,
                         const std::function<double(const std::string&)>& k, int desde = 0) {
    const Registros reg = registros(dados);
    const double media = valorDoRotulo(linhas, "   Média geral = ", desde);
    std::map<std::string, double> A, cec;
    for (const std::string& l : linhasDaTabela(linhas, "Seleção de Genitores", desde))
        A[campos(l)[1]] = std::stod(campos(l)[2]);
    ASSERT_EQ(A.size(), 6u);
    const int titulo = apoio::acharLinha(linhas, "Efeitos CEC", desde);
    ASSERT_GE(titulo, 0);
    for (int c = titulo + 3; c < titulo + 3 + static_cast<int>(reg.pais.size()); ++c)
        cec[campos(linhas[c])[0]] = std::stod(campos(linhas[c])[1]);
    const auto cruzamentos = linhasDaTabela(linhas, "Seleção de Cruzamentos", desde);
    ASSERT_EQ(cruzamentos.size(), reg.pais.size());
    for (const std::string& l : cruzamentos) {
        const auto c = campos(l);
        const auto& [pai1, pai2] = reg.pais.at(c[1]);
        EXPECT_NEAR(std::stod(c[2]), media + cec.at(c[1]) + 0.5 * (A.at(pai1) + A.at(pai2)), 2.5e-4) << l;
    }

    const auto aditivo = linhasDaTabela(linhas, "Interacao Genitor com Local ( Aditivo )", desde);
    const auto valor = linhasDaTabela(linhas, "Valor Genetico Aditivo por Local", desde);
    ASSERT_EQ(aditivo.size(), 17u);
    ASSERT_EQ(valor.size(), 17u);
    for (std::size_t v = 0; v < aditivo.size(); ++v) {
        EXPECT_EQ(aditivo[v].substr(0, 32), valor[v].substr(0, 32));
        EXPECT_NEAR(std::stod(valor[v].substr(32)) - std::stod(aditivo[v].substr(32)), A.at(campos(aditivo[v])[1]),
                    2e-4)
            << valor[v];
    }

    struct Planta {
        double y, a, d;
    };
    std::map<std::pair<std::string, std::string>, std::vector<Planta>> grupos;
    const auto plantas = linhasDaTabela(linhas, "Seleção de Indivíduos", desde);
    ASSERT_EQ(plantas.size(), static_cast<std::size_t>(reg.n));
    for (const std::string& l : plantas) {
        const auto c = campos(l);
        ASSERT_EQ(c.size(), 11u) << l;
        grupos[{c[1], c[2]}].push_back({std::stod(c[4]), std::stod(c[5]), std::stod(c[9])});
    }
    int pares = 0;
    for (const auto& [grupo, p] : grupos)
        for (std::size_t u = 1; u < p.size(); ++u) {
            const double dy = p[u].y - p[0].y;
            EXPECT_NEAR(p[u].a - p[0].a, r(grupo.second) * dy, 2e-4) << grupo.first << " " << grupo.second;
            EXPECT_NEAR(p[u].d - p[0].d, k(grupo.second) * dy, 2e-4) << grupo.first << " " << grupo.second;
            ++pares;
        }
    EXPECT_GT(pares, 60);
    EXPECT_EQ(linhasDaTabela(linhas, "Seleção com Sobreposição de Gerações", desde).size(),
              static_cast<std::size_t>(reg.n) + 6u);
}

bool meioIrmao(const std::string& cruzamento) { return cruzamento[0] == 'H'; }

// ---- the tests --------------------------------------------------------------------------------

// Model 34 by REML against lme4: Ve = Vres - 0.5·(Va + Vint(a)); the plants'
// a with H2A = 0.5·Va/Vres and d with k = 3·Vfam/Vres. The plot column names
// the cross-by-location cell, met in every block of its location: no
// warning about plots in several blocks, and no line in the error file.
TEST(DialeloLocaisUmaPlantaExecucao, Model34MatchesAnIndependentFit) {
    const Execucao e = rodar({34, &DADOS34});
    ASSERT_EQ(e.status, 0) << e.erro;
    const Ajuste& f = AJUSTE34;
    conferirAjuste(e.res, f, f.vres - 0.5 * (f.va + f.vinta), false);
    conferirIdentidades(
        e.res, DADOS34, [&f](const std::string&) { return 0.5 * f.va / f.vres; },
        [&f](const std::string&) { return 3 * f.vfam / f.vres; });
    EXPECT_EQ(linhasDaTabela(e.res, "Interacao CEC com Local ( Dominancia )").size(), registros(DADOS34).celulas);
    EXPECT_EQ(e.arquivoErro, "");
}

// Model 160 by REML against lme4: Ve = Vres - 0.75·(Va + Vint(a)), Vf with
// Vbloc; a half-sib plant (family H..., whose first parent is POOL, the
// file's first parent) takes 0.75·Va/Vres and 4·Vfam/Vres, a full-sib plant
// 0.5·Va/Vres and 3·Vfam/Vres. The error file holds the one note naming
// POOL and its 63 records of 171.
TEST(DialeloLocaisUmaPlantaExecucao, Model160MatchesAnIndependentFit) {
    const Execucao e = rodar({160, &DADOS160});
    ASSERT_EQ(e.status, 0) << e.erro;
    const Ajuste& f = AJUSTE160;
    conferirAjuste(e.res, f, f.vres - 0.75 * (f.va + f.vinta), true);
    conferirIdentidades(
        e.res, DADOS160, [&f](const std::string& x) { return (meioIrmao(x) ? 0.75 : 0.5) * f.va / f.vres; },
        [&f](const std::string& x) { return (meioIrmao(x) ? 4.0 : 3.0) * f.vfam / f.vres; });
    const Registros reg = registros(DADOS160);
    EXPECT_EQ(reg.porPai1.at("POOL"), 63);
    EXPECT_EQ(e.arquivoErro, "Aviso: registros de meios-irmãos (genitor 1, terceira coluna, igual ao primeiro genitor "
                             "do arquivo, POOL): 63 de 171; os demais são de irmãos completos\n");
}

// The related-parent twins with a pedigree of founders only (one of them an
// ancestor absent from the data, and 161's half-sib pool on no line): the
// parents stay unrelated, so 41 prints
// 34's report but for its two headings (the parents' one blank shorter, that
// of parents and plants together one blank longer before "Familia"), and
// 161 prints 160's report but for the usual CEC heading (26 characters, not
// 28) and first location heading (42, not 41), with the same half-sib
// parent.
TEST(DialeloLocaisUmaPlantaExecucao, TwinsWithAPedigreeOfFounders) {
    auto trocar = [](std::vector<std::string> v, const std::string& de, const std::string& para) {
        int trocadas = 0;
        for (std::string& l : v)
            if (l == de) {
                l = para;
                ++trocadas;
            }
        EXPECT_EQ(trocadas, 1) << de;
        return v;
    };
    const Execucao m34 = rodar({34, &DADOS34});
    ASSERT_EQ(m34.status, 0) << m34.erro;
    std::vector<std::string> r41 = trocar(desdeSecao1(m34.res), "  Ordem Genitor                  a      Ganho Nova Média",
                                           "  Ordem Genitor                 a      Ganho Nova Média");
    r41 = trocar(r41, "  Ordem  Bloco           Familia          Árvore          a      Ganho Nova Média",
                 "  Ordem  Bloco            Familia          Árvore          a      Ganho Nova Média");
    const Execucao m41 =
        rodar({41, &DADOS34, 'R', false, "Ind Pai Mae\nG9 0 0\nP1 0 0\nP2 0 0\nP3 0 0\nP4 0 0\nP5 0 0\nP6 0 0\n"});
    ASSERT_EQ(m41.status, 0) << m41.erro;
    EXPECT_EQ(desdeSecao1(m41.res), r41);
    EXPECT_EQ(m41.arquivoErro, "");

    const Execucao m160 = rodar({160, &DADOS160});
    ASSERT_EQ(m160.status, 0) << m160.erro;
    const Execucao m161 =
        rodar({161, &DADOS160, 'R', false, "Ind Pai Mae\nG9 0 0\nP1 0 0\nP2 0 0\nP3 0 0\nP4 0 0\nP5 0 0\n"});
    ASSERT_EQ(m161.status, 0) << m161.erro;
    std::vector<std::string> r161 = trocar(desdeSecao1(m160.res), "Codigo                Efeito", "Codigo              Efeito");
    r161 = trocar(r161, "Local           Genitor           Aditivo", "Local           Genitor            Aditivo");
    EXPECT_EQ(desdeSecao1(m161.res), r161);
    // The half-sib parent, a pool of pollen, has no pedigree line: one of the
    // six units is a founder the pedigree names nowhere, and 161 says so.
    EXPECT_EQ(m161.arquivoErro,
              "Aviso: 1 de 6 unidades genéticas do arquivo de dados ensaio.txt não aparece no arquivo de pedigree "
              "pedigree.txt, nem como indivíduo nem como genitor: \"POOL\"; é tomada como um fundador sem parentesco "
              "com nenhum outro membro. Confira se o pedigree é o do ensaio e se os seus códigos são escritos como no "
              "arquivo de dados.\n" + m160.arquivoErro);
}

// Record 23 "S": model 34's second report follows the per-genotype table in
// the .Het file, with the given-proportion lines holding the main run's
// final proportions (h2 = h2a, c2 = c2int(d), c21 = c2fam, c23 = c2int(a);
// no c22), the main run's mean, and the plants' ratios from them, which
// equal the main run's 0.5·Va/Vres and 3·Vfam/Vres; its tables carry the
// second solution, consistently, and it ends with the location sections.
// Model 160 has no second run: one line in the error file after its note.
TEST(DialeloLocaisUmaPlantaExecucao, SecondReportOfModel34AndNoneForModel160) {
    const Execucao e = rodar({34, &DADOS34, 'R', true});
    ASSERT_EQ(e.status, 0) << e.erro;
    EXPECT_EQ(e.arquivoErro, "");
    const int secao1 = apoio::acharLinha(e.het, apoio::TITULO1);
    ASSERT_GT(secao1, 0);
    const struct {
        const char* dada;
        const char* principal;
    } pares[] = {{"   h2          = ", "   h2a         = "}, {"   c2          = ", "   c2int(d)    = "},
                 {"   c21         = ", "   c2fam       = "}, {"   c23         = ", "   c2int(a)    = "},
                 {"   Média geral = ", "   Média geral = "}};
    for (const auto& p : pares)
        EXPECT_NEAR(valorDoRotulo(e.het, p.dada, secao1), valorDoRotulo(e.res, p.principal), 1e-6) << p.dada;
    EXPECT_EQ(apoio::acharRotulo(e.het, "   c22         = ", secao1), -1);
    EXPECT_EQ(apoio::acharRotulo(e.het, "   Va          = "), -1);
    EXPECT_EQ(apoio::acharRotulo(e.het, "   Média geral = ", secao1) - secao1, 6);  // h2, c2, c21, c23, mean
    const Ajuste& f = AJUSTE34;
    conferirIdentidades(
        e.het, DADOS34, [&f](const std::string&) { return 0.5 * f.va / f.vres; },
        [&f](const std::string&) { return 3 * f.vfam / f.vres; }, secao1);
    EXPECT_NE(linhasDaTabela(e.het, "Seleção de Genitores", secao1), linhasDaTabela(e.res, "Seleção de Genitores"));
    EXPECT_EQ(e.het.back().substr(0, 3), "L3 ");

    const Execucao m160 = rodar({160, &DADOS160, 'R', true});
    ASSERT_EQ(m160.status, 0) << m160.erro;
    EXPECT_EQ(m160.arquivoErro,
              "Aviso: registros de meios-irmãos (genitor 1, terceira coluna, igual ao primeiro genitor do arquivo, "
              "POOL): 63 de 171; os demais são de irmãos completos\n"
              "Modelo 160: este modelo não tem BLUP com variâncias heterogêneas (registro 23 = S ignorado)\n");
    EXPECT_EQ(apoio::acharLinha(m160.het, apoio::TITULO1), -1);
}

// Which records are half sibs follows from the file's first parent: a file
// that starts with a full-sib record takes that record's parent 1 as the
// half sibs' father, and one whose first record has "0" there its parent 2.
// The note names the parent taken and the count of the records that carry
// it in the third column, so the reading shows (given proportions here: the
// note does not depend on the mode).
TEST(DialeloLocaisUmaPlantaExecucao, TheNoteNamesTheHalfSibParentTaken) {
    const Registros reg = registros(DADOS160);
    const struct {
        const char* primeira;  // the record put first, or none
        const char* pai;       // the parent the note names
        int mais;              // records added with that parent 1
    } casos[] = {{"", "POOL", 0},
                 {"L1 I900 P3 P4 L1B1 X08L1 X08 L1B1I1 9 21.5", "P3", 1},
                 {"L1 I900 0 P2 L1B1 X99L1 X99 L1B1I1 9 21.5", "P2", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pai);
        const Execucao e = rodar({160, &DADOS160, 'B', false, "", c.primeira});
        ASSERT_EQ(e.status, 0) << e.erro;
        const int n = reg.porPai1.at(c.pai) + c.mais;
        const int total = reg.n + (*c.primeira ? 1 : 0);
        const std::string nota = "Aviso: registros de meios-irmãos (genitor 1, terceira coluna, igual ao primeiro "
                                 "genitor do arquivo, " +
                                 std::string(c.pai) + "): " + std::to_string(n) + " de " + std::to_string(total) +
                                 "; os demais são de irmãos completos\n";
        EXPECT_EQ(e.arquivoErro.substr(0, nota.size()), nota);
    }
}

}  // namespace

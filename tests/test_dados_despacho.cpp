// The model catalogue: coefficients, reader, pedigree steps and report of
// every model number, and the three dispatches that use it.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "Despacho.h"
#include "dados/EntradaDadosLocal.h"
#include "solucao/Fatoracao.h"
#include "solucao/Solucao.h"
#include "Tavoram_W.h"
#include "test_dados_apoio.h"

namespace {
using namespace dadosteste;
using namespace CONSTANTES;
using DESPACHO::Argumentos;
using DESPACHO::Par;
using DESPACHO::Pedigree;

// "1, 4-6, 8" -> {1, 4, 5, 6, 8}
std::vector<int> lista(const std::string& texto) {
    std::vector<int> r;
    std::stringstream s(texto);
    std::string parte;
    while (std::getline(s, parte, ',')) {
        const auto traco = parte.find('-');
        const int a = std::stoi(parte.substr(0, traco));
        const int b = traco == std::string::npos ? a : std::stoi(parte.substr(traco + 1));
        for (int m = a; m <= b; ++m) r.push_back(m);
    }
    return r;
}

template <class T>
std::map<int, T> porModelo(const std::vector<std::pair<T, std::string>>& grupos) {
    std::map<int, T> r;
    for (const auto& [valor, modelos] : grupos)
        for (int m : lista(modelos)) {
            EXPECT_EQ(r.count(m), 0u) << "model " << m << " listed twice";
            r[m] = valor;
        }
    return r;
}

TEST(Catalogo, CoefficientsAndReadersOfEveryModel) {
    const auto pares = porModelo<Par>({
        {Par::P4, "1,4-6,8,10,13-15,19,22,56,65,67,73,80,82,84-86,93,95,131-138,154,158,159"},
        {Par::P2, "33-46,160-162,189,190,198-200"},
        {Par::SemPar, "101-106,113,149,150"},
    });
    using L = DESPACHO::Leitor;
    const auto leitores = porModelo<L>({
        {ENTRADADADOS::DADOS2, "19,82,84,95,20,21,30,60,63,83,96,99,108,111,121,126,157,164,165,184"},
        {ENTRADADADOS::DADOS3, "1,15,22,80,86,93,159,2,16-18,23-25,28,29,31,47,48,59,74,76,81,94,97,107,110,118,"
                               "120,122,147,156,166,183"},
        {ENTRADADADOS::DADOSFAMILIABLOCOFATOR4, "85"},
        {ENTRADADADOS::DADOS4, "4-6,8,10,158,3,7,9,11,26,27,32,49,50,58,61,68-70,87,92,98,109,112,117,123,148,167,"
                               "176-179,182,185,187,188,191,196"},
        {ENTRADADADOS::DADOS5, "13,14,56,65,67,154,12,57,64,66,71,88,90,124,168,169"},
        {ENTRADADADOS::DADOS6, "73,72,89,91,100,116,125,170-175,181,192-195,197"},
        {ENTRADADADOS::DADOS3A, "36,43"},
        {ENTRADADADOS::DADOS4A, "33,35,40,42,189,198"},
        {ENTRADADADOS::DADOS5A, "38,45,162"},
        {ENTRADADADOS::DADOS2FATOR7, "135,119"},
        {ENTRADADADOS::DADOS3FATOR7, "131,136,137,127,141,143,145"},
        {ENTRADADADOS::DADOS4FATOR7, "132,133,138,128,140,142,144,146,163"},
        {ENTRADADADOS::DADOS5FATOR7, "134,129,139"},
        {ENTRADADADOS::DADOS6FATOR7, "130"},
        {ENTRADADADOS::DADOS2LOCAL, "54"},
        {ENTRADADADOS::DADOS3LOCAL, "51,52,55,75,77,115,151,180,186"},
        {ENTRADADADOS::DADOS4LOCAL, "34,41"},
        {ENTRADADADOS::DADOS5LOCAL, "37,39,44,46,160,161,190,199,200"},
        {ENTRADADADOS::DADOS5LOCAL1, "53,62,78,79,114,152,153"},
        {ENTRADADADOS::DADOS6LOCAL1, "155"},
    });
    int umUm = 0;
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m) {
        const auto& e = DESPACHO::modelo(m);
        const Par esperado = pares.count(m) ? pares.at(m) : Par::P1;
        EXPECT_EQ(e.par, esperado) << m;
        if (esperado == Par::P1) ++umUm;
        EXPECT_EQ(e.leitor, leitores.count(m) ? leitores.at(m) : nullptr) << m;
        EXPECT_EQ(leitores.count(m) == 1, esperado != Par::SemPar) << m;
    }
    EXPECT_EQ(umUm, 136);
    for (int m : {0, DESPACHO::ultimoModelo() + 1, -5, 999}) EXPECT_EQ(DESPACHO::modelo(m).leitor, nullptr);
}

TEST(Catalogo, PedigreeStepsAndReportArguments) {
    const auto passos = porModelo<Pedigree>({
        {Pedigree::A0D, "30-32,47-50,92,141-144"},
        {Pedigree::A0, "40-46,161"},
        {Pedigree::A1D, "164"},
        {Pedigree::Completa, "165-169,183,184"},
        {Pedigree::Leitura, "126"},
    });
    const auto argumentos = porModelo<Argumentos>({
        {Argumentos::U, "2,3,7,9,11,12,16-18,20,21,23,25-32,47-55,57,58,62-64,66,68-72,74-79,81,83,87-92,94,96-100,"
                        "114-125,127-130,139-144,151-153,155-157,164-169,180,181,185-187,189-193,196-199"},
        {Argumentos::UF, "1,4-6,8,10,13-15,19,22,24,33-46,56,59-61,65,67,73,80,82,84-86,93,95,107-112,131-138,"
                         "145-148,154,158-162,182,188,200"},
        {Argumentos::UN, "101-106,113"},
        {Argumentos::URF, "163"},
        {Argumentos::UFC, "170-179"},
        {Argumentos::N, "184"},
        {Argumentos::UB3, "194"},
        {Argumentos::UB4, "195"},
        {Argumentos::Nenhum, "126,149,150"},
        {Argumentos::Laco, "183"},
    });
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m) {
        const auto& e = DESPACHO::modelo(m);
        EXPECT_EQ(e.pedigree, passos.count(m) ? passos.at(m) : Pedigree::SemPedigree) << m;
        ASSERT_EQ(argumentos.count(m), 1u) << m;
        EXPECT_EQ(e.relatorio.argumentos, argumentos.at(m)) << m;
    }
    // The shared routines of 170 to 179 receive single-precision literals
    // widened to double.
    const std::map<int, double> coef = {
        {170, 1.0}, {171, 0.5}, {172, 0.16699999570846558}, {173, 0.07100000232458115}, {174, 0.032999999821186066},
        {175, 0.01600000075995922}, {176, 0.16699999570846558}, {177, 0.07100000232458115},
        {178, 0.032999999821186066}, {179, 0.01600000075995922}};
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m)
        EXPECT_EQ(DESPACHO::modelo(m).relatorio.COEFMODELO, coef.count(m) ? coef.at(m) : 0.0) << m;
}

// The several-location models without the unit-by-location block, and the
// diallels.
const char* const semInteracaoLocal = "51-55,62,75,77-79,114,115,151-153,155,180,186";
const char* const dialelos = "33-46,160-162,189,190,198-200";

// Every yes-or-no column against the model numbers it applies to, as the
// run's description lists them (every other number, 0 and those outside 1 to
// 200 included, must read false).
TEST(Catalogo, FactsOfEveryModel) {
    using DESPACHO::Fato;
    using M = DESPACHO::Modelo;
    struct Coluna {
        const char* nome;
        bool (*ler)(const M&);
        const char* modelos;
    };
    const Coluna colunas[] = {
        // The REML/BLUP path, and the report named after the trait.
        {"caminhoREML", [](const M& e) { return e.caminhoREML(); }, "1-100,107-112,114-148,151-200"},
        {"relatorioComVariavel", [](const M& e) { return e.relatorioComVariavel(); }, "1-100,107-112,114-148,151-200"},
        // A report routine after the run summary; model 183's outer loop in its place.
        {"temRelatorio", [](const M& e) { return e.temRelatorio(); }, "1-125,127-148,151-182,184-200"},
        {"lacoExterno", [](const M& e) { return e.lacoExterno(); }, "183"},
        {"temArquivoFamilias", [](const M& e) { return e.temArquivoFamilias(); },
         "1-100,107-112,114-148,151-175,180-191,193,196-200"},
        {"SemInteracaoLocal", [](const M& e) { return e.fatos.tem(Fato::SemInteracaoLocal); }, semInteracaoLocal},
        {"Dialelo", [](const M& e) { return e.fatos.tem(Fato::Dialelo); }, dialelos},
        {"ParcelaFixa", [](const M& e) { return e.fatos.tem(Fato::ParcelaFixa); }, "120"},
        {"TipoIndice", [](const M& e) { return e.fatos.tem(Fato::TipoIndice); }, "101"},
        {"H2Autofecundacao", [](const M& e) { return e.fatos.tem(Fato::H2Autofecundacao); }, "107-109"},
        {"TaxaAutofecundacao", [](const M& e) { return e.fatos.tem(Fato::TaxaAutofecundacao); }, "107-112"},
        // Factor 4 as the cross of the family (male) and plot (female)
        // columns, or as a host plant by pathogen isolate combination.
        {"CruzamentoDosPais", [](const M& e) { return e.fatos.tem(Fato::CruzamentoDosPais); }, "87,88,90,91,98,100,139,140,181,192,194-197"},
        {"CombinacaoPlantaPatogeno", [](const M& e) { return e.fatos.tem(Fato::CombinacaoPlantaPatogeno); }, "185"},
        {"GenotipoExigido", [](const M& e) { return e.fatos.tem(Fato::GenotipoExigido); },
         "51-55,62,75,77-79,114,115,151-153,155,180,186"},
        // The threshold model reads a 0/1 trait.
        {"ZeroUm", [](const M& e) { return e.fatos.tem(Fato::ZeroUm); }, "183"},
        // The completely randomised fixed treatments: r in the family column.
        {"RepeticoesNaFamilia", [](const M& e) { return e.fatos.tem(Fato::RepeticoesNaFamilia); }, "156,157"},
        // The plot column holds no plot: a cell, a cross, a group, a population,
        // a row of the field (58), an augmented or random block beside the
        // fixed effect of the block column (68, 74-77, 92, 180, 182), a generic
        // factor (122-125, 166-168, 183); or the block column holds the
        // measurement occasion, which every plot meets (170-175).
        {"ParcelaNaoEParcela", [](const M& e) { return e.fatos.tem(Fato::ParcelaNaoEParcela); },
         "22,23,25,31,34,36,37,39,41,43,44,46,55,58,62,68,69,74-79,86,87,89,90,92,114,115,117,118,120,122-125,136,139,140,"
         "155,160-162,166-175,180,182,183,186,190,193-195,199,200"},
        // Inbreeding coefficients of the parents in records 25 and 26.
        {"ProporcaoRegistro25", [](const M& e) { return e.fatos.tem(Fato::ProporcaoRegistro25); }, "196-199"},
        {"ProporcaoRegistro26", [](const M& e) { return e.fatos.tem(Fato::ProporcaoRegistro26); }, "196,197"},
        // The index models' tree column is the generation's plant count.
        {"Geracoes", [](const M& e) { return e.fatos.tem(Fato::Geracoes); }, "180,186"},
        // Model 184 writes the relationship matrices beside the data file.
        {"MatrizesParentesco", [](const M& e) { return e.fatos.tem(Fato::MatrizesParentesco); }, "184"},
        // Factor 5 nested in the locations: random blocks, year or measurement interactions.
        {"Fator5NoLocal", [](const M& e) { return e.fatos.tem(Fato::Fator5NoLocal); }, "114,152,153,155"},
        // The crosses' parents named parent 1 and parent 2; the genetic entities g1 to g4.
        {"GenitoresNumerados", [](const M& e) { return e.fatos.tem(Fato::GenitoresNumerados); }, "194"},
        {"EntidadesNumeradas", [](const M& e) { return e.fatos.tem(Fato::EntidadesNumeradas); }, "195"},
        // The location column is the harvest.
        {"Safras", [](const M& e) { return e.fatos.tem(Fato::Safras); }, "55,62,78,79"},
        // 86's group: the dam within the sire or a common environment.
        {"GrupoDeDuasLeituras", [](const M& e) { return e.fatos.tem(Fato::GrupoDeDuasLeituras); }, "86"},
    };
    for (const Coluna& c : colunas) {
        SCOPED_TRACE(c.nome);
        const std::vector<int> v = *c.modelos ? lista(c.modelos) : std::vector<int>{};
        const std::set<int> sim(v.begin(), v.end());
        for (int m = -5; m <= DESPACHO::ultimoModelo() + 5; ++m)
            EXPECT_EQ(c.ler(DESPACHO::modelo(m)), sim.count(m) == 1) << m;
        EXPECT_FALSE(c.ler(DESPACHO::modelo(999)));
    }
}

// The code columns of every reader, in file order.
using ENTRADADADOS::Coluna;
using ENTRADADADOS::Nivel;
struct ColunasDoLeitor {
    DESPACHO::Leitor ler;
    std::vector<Coluna> colunas;
    bool covariavel;  // a covariate after the tree number
};
const std::vector<ColunasDoLeitor>& leitores() {
    using enum Coluna;
    static const std::vector<ColunasDoLeitor> r = {
        {ENTRADADADOS::DADOS2, {Individuo, Familia, Bloco}, false},
        {ENTRADADADOS::DADOS3, {Individuo, Familia, Bloco, Parcela}, false},
        {ENTRADADADOS::DADOS4, {Individuo, Familia, Bloco, Parcela, Fator4}, false},
        {ENTRADADADOS::DADOS5, {Individuo, Familia, Bloco, Parcela, Fator4, Fator5}, false},
        {ENTRADADADOS::DADOS6, {Individuo, Familia, Bloco, Parcela, Fator4, Fator5, Fator6}, false},
        {ENTRADADADOS::DADOSFAMILIABLOCOFATOR4, {Individuo, Familia, Bloco, Fator4}, false},
        {ENTRADADADOS::DADOS3A, {Individuo, Pai, Familia, Bloco, Parcela}, false},
        {ENTRADADADOS::DADOS4A, {Individuo, Pai, Familia, Bloco, Parcela, Fator4}, false},
        {ENTRADADADOS::DADOS5A, {Individuo, Pai, Familia, Bloco, Parcela, Fator4, Fator5}, false},
        {ENTRADADADOS::DADOS2FATOR7, {Individuo, Familia, Bloco}, true},
        {ENTRADADADOS::DADOS3FATOR7, {Individuo, Familia, Bloco, Parcela}, true},
        {ENTRADADADOS::DADOS4FATOR7, {Individuo, Familia, Bloco, Parcela, Fator4}, true},
        {ENTRADADADOS::DADOS5FATOR7, {Individuo, Familia, Bloco, Parcela, Fator4, Fator5}, true},
        {ENTRADADADOS::DADOS6FATOR7, {Individuo, Familia, Bloco, Parcela, Fator4, Fator5, Fator6}, true},
        {ENTRADADADOS::DADOS2LOCAL, {Local, Individuo, Familia, Bloco, Fator4}, false},
        {ENTRADADADOS::DADOS3LOCAL, {Local, Individuo, Familia, Bloco, Parcela, Fator4}, false},
        {ENTRADADADOS::DADOS4LOCAL, {Local, Individuo, Pai, Familia, Bloco, Parcela, Fator4}, false},
        {ENTRADADADOS::DADOS5LOCAL, {Local, Individuo, Pai, Familia, Bloco, Parcela, Fator4, Fator5}, false},
        {ENTRADADADOS::DADOS5LOCAL1, {Local, Individuo, Familia, Bloco, Parcela, Fator4, Fator5}, false},
        {ENTRADADADOS::DADOS6LOCAL1, {Local, Individuo, Familia, Bloco, Parcela, Fator4, Fator5, Fator6}, false},
    };
    return r;
}
const ColunasDoLeitor* leitorDe(int m) {
    for (const ColunasDoLeitor& l : leitores())
        if (l.ler == DESPACHO::modelo(m).leitor) return &l;
    return nullptr;
}
bool le(const ColunasDoLeitor& l, Coluna c) { return std::find(l.colunas.begin(), l.colunas.end(), c) != l.colunas.end(); }

// Every code column a model's reader reads has a decision about what owns
// its codes, and no other column has one: a new model that skips a column
// fails here. An owner is another column the same reader reads (but the
// location of a genotype-by-location cell, which a reader without a location
// column reads in the codes alone); levels of their own have no owner. The readers' own rules hold in every row: on the
// several-location readers a block lies within its location, and without a
// father column so does a factor-4 level; with a father column the plot
// (DADOS3A) or factor-4 level is the cross of the record's father and family.
TEST(Catalogo, EveryColumnTheReaderReadsHasADecision) {
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m) {
        SCOPED_TRACE(m);
        const DESPACHO::Modelo& linha = DESPACHO::modelo(m);
        if (!linha.temLeitor()) {
            for (const ENTRADADADOS::Dono& d : linha.donos.coluna) EXPECT_EQ(d.nivel, Nivel::SemDecisao);
            continue;
        }
        const ColunasDoLeitor* l = leitorDe(m);
        ASSERT_NE(l, nullptr);
        for (int k = 0; k < ENTRADADADOS::NCOLUNAS; ++k) {
            const Coluna c = static_cast<Coluna>(k);
            SCOPED_TRACE("column " + std::to_string(k));
            const ENTRADADADOS::Dono& d = linha.donos[c];
            EXPECT_EQ(d.nivel != Nivel::SemDecisao, le(*l, c));
            if (d.nivel != Nivel::SemDecisao) {
                EXPECT_EQ(d.nivel == Nivel::Proprio, !d.temDono());
            }
            for (Coluna o : d.de) {
                if (o == Coluna::Nenhuma) continue;
                // A cell's location may be named by no column: it is then in
                // the cell and block codes alone.
                EXPECT_TRUE(le(*l, o) || (o == Coluna::Local && d.nivel == Nivel::Celula));
                EXPECT_NE(o, c);
            }
        }
        auto donos = [&](Coluna c) {
            const auto& de = linha.donos[c].de;
            return std::set<Coluna>(de.begin(), std::find(de.begin(), de.end(), Coluna::Nenhuma));
        };
        const bool pai = le(*l, Coluna::Pai);
        if (le(*l, Coluna::Local)) {
            EXPECT_EQ(donos(Coluna::Bloco), std::set<Coluna>{Coluna::Local});
            if (!pai) {
                EXPECT_EQ(donos(Coluna::Fator4).count(Coluna::Local), 1u);
            }
        }
        if (pai) {
            const Coluna cruzamento = le(*l, Coluna::Fator4) ? Coluna::Fator4 : Coluna::Parcela;
            EXPECT_EQ(linha.donos[cruzamento].nivel, Nivel::Cruzamento);
            EXPECT_EQ(donos(cruzamento), (std::set<Coluna>{Coluna::Pai, Coluna::Familia}));
        }
        // A cross of the family and plot columns is the row's fact too.
        const bool cruzamentoDosPais = linha.donos[Coluna::Fator4].nivel == Nivel::Cruzamento && !pai;
        EXPECT_EQ(cruzamentoDosPais, linha.fatos.tem(DESPACHO::Fato::CruzamentoDosPais));
        EXPECT_EQ(linha.donos[Coluna::Fator4].nivel == Nivel::Combinacao,
                  linha.fatos.tem(DESPACHO::Fato::CombinacaoPlantaPatogeno));
    }
}

// A code belongs to every level that holds it, and no row skips the rule.
// The plot column is tied to what holds its levels (an ordinary plot to its
// family, genotype, clone or cross; an incomplete block to its replicate; a
// cell to its genotype) or the row says why its codes are levels of their
// own. A permanent plant or animal lies in one level of the row's plot (the
// plot column, or the column that holds the plot where the plot column is a
// parent or a cell of the crosses), directly or through an owner of its own
// (a plant of one progeny, the progeny of one population), or the row says
// why not; and a row that says why not does not tie it there after all.
TEST(Catalogo, PlantsLieInTheirPlotAndPlotsInWhatHoldsThem) {
    auto segura = [](Nivel n) { return n == Nivel::Parcela || n == Nivel::ParcelaNaCelula || n == Nivel::ParcelaDoTratamento; };
    int plantas = 0, semParcela = 0;
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m) {
        const DESPACHO::Modelo& linha = DESPACHO::modelo(m);
        if (!linha.temLeitor()) continue;
        SCOPED_TRACE(m);
        const ColunasDoLeitor* l = leitorDe(m);
        ASSERT_NE(l, nullptr);
        if (le(*l, Coluna::Parcela)) {
            const ENTRADADADOS::Dono& d = linha.donos[Coluna::Parcela];
            EXPECT_TRUE(d.temDono() || d.porque != nullptr);
        }
        Coluna parcela = Coluna::Nenhuma;
        for (Coluna c : {Coluna::Parcela, Coluna::Fator4, Coluna::Fator5, Coluna::Fator6})
            if (parcela == Coluna::Nenhuma && le(*l, c) && segura(linha.donos[c].nivel)) parcela = c;
        if (parcela == Coluna::Nenhuma && le(*l, Coluna::Parcela)) parcela = Coluna::Parcela;
        if (parcela == Coluna::Nenhuma) continue;
        for (Coluna c : l->colunas) {
            const ENTRADADADOS::Dono& d = linha.donos[c];
            if (d.nivel != Nivel::Individuo || c == parcela) continue;
            SCOPED_TRACE("column " + std::to_string(static_cast<int>(c)));
            // The owners of the plant, and theirs in turn.
            std::set<Coluna> donos;
            std::vector<Coluna> fila{c};
            while (!fila.empty()) {
                const Coluna x = fila.back();
                fila.pop_back();
                for (Coluna o : linha.donos[x].de)
                    if (o != Coluna::Nenhuma && donos.insert(o).second) fila.push_back(o);
            }
            ++plantas;
            if (d.porque != nullptr) ++semParcela;
            EXPECT_NE(donos.count(parcela) == 1, d.porque != nullptr);
        }
    }
    // The rule is not empty: the repeated-measures rows and their few exceptions.
    EXPECT_GT(plantas, 30);
    EXPECT_EQ(semParcela, 3);
}

// What owns the codes of the nested columns, model by model, as each model's
// description has its columns; every model whose reader reads the column and
// that is not listed takes its codes as levels of their own. The record's own
// code, the father and the location are always levels of their own.
TEST(Catalogo, OwnersOfEveryColumn) {
    using enum Coluna;
    using ENTRADADADOS::Dono;
    auto de = [](Nivel n, Coluna a, Coluna b = Nenhuma, Coluna c = Nenhuma) { return Dono{n, {a, b, c}}; };
    struct Caso {
        Coluna coluna;
        Dono dono;
        const char* modelos;
    } casos[] = {
        // The family column: a family within its population (factor 4, factor
        // 5 or the plot column); a pedigree member of one clone (plot column).
        {Familia, de(Nivel::FamiliaNaPopulacao, Fator4), "5,14,61,109,112,193"},
        {Familia, de(Nivel::FamiliaNaPopulacao, Fator5), "154"},
        {Familia, de(Nivel::FamiliaNaPopulacao, Parcela), "186"},
        {Familia, de(Nivel::Membro, Parcela), "169"},
        // The block column: a block within its location.
        {Bloco, de(Nivel::Bloco, Local), "34,37,39,41,44,46,51-55,62,75,77-79,114,115,151-153,155,160,161,180,186,190,199,200"},
        // The plot column as a genotype-by-location cell (whose location the
        // single-location readers read in the codes alone), a genotype-by-year
        // or -measurement cell, a family-by-block cell, or a cross-by-location
        // cell; the single plant of a plot (118: an individual of one progeny;
        // 55: in one block of each harvest); a plot of one
        // family in one block; the ordinary plot, of one family (genotype,
        // clone, population: at every harvest in 62 and 79, in one block of
        // each) or of one cross; a plot of one
        // treatment (in one replicate: 97); the incomplete block of a lattice
        // (78: in one replicate of each harvest);
        // a cross; a clone within its family; an augmented block at one
        // location.
        {Parcela, de(Nivel::Celula, Familia), "114,115,155"},
        {Parcela, de(Nivel::Celula, Familia, Local), "22,23,25,31,69,89,136"},
        {Parcela, de(Nivel::Celula, Familia, Bloco), "116,159"},
        {Parcela, de(Nivel::Celula, Fator4, Local), "34,37,39,41,44,46,160,161,190,199,200"},
        {Parcela, de(Nivel::Individuo, Familia), "118,151-153"},
        {Parcela, de(Nivel::Individuo, Familia, Bloco), "55"},
        {Parcela, de(Nivel::FamiliaNaPopulacao, Familia), "117"},
        {Parcela, de(Nivel::ParcelaNaCelula, Familia, Bloco), "28,29,107,109,110,112"},
        {Parcela, de(Nivel::Bloco, Local), "75,77"},
        {Parcela, de(Nivel::Parcela, Familia),
         "1-9,12-14,18,24,27,47,50,51,53,56,57,59,61,64-67,72,73,80,81,93,94,127-134,141,142,145-148,154,158,"
         "170-179,187,191,193"},
        {Parcela, de(Nivel::Parcela, Familia, Bloco), "62,79"},
        {Parcela, de(Nivel::Parcela, Fator4), "33,38,40,45,189,198"},
        {Parcela, de(Nivel::BlocoIncompleto, Bloco), "10,11,15-17,26,32,35,42,48,49,52,70,71,78,137,138,143,144"},
        {Parcela, de(Nivel::Cruzamento, Pai, Familia), "36,43"},
        {Parcela, de(Nivel::ParcelaDoTratamento, Bloco), "156"},
        {Parcela, de(Nivel::ParcelaDoTratamento, Bloco, Familia), "97"},
        {Parcela, de(Nivel::Clone, Fator4), "162,169"},
        // Factor 4: a genotype-by-location cell, at a location of the
        // several-location readers or named in the codes alone; a
        // genotype-by-measurement (116) or -block cell; a permanent individual measured
        // several times, in one level of the plot column (69: and in one
        // block of the genotype-by-location cell there; 85: whose reader
        // has none; 182 and 188: a clone or family planted in several plots);
        // an incomplete block; a cross of its parents (and of its F2
        // population); a host plant by pathogen isolate; a clone of one
        // progeny; the family-in-block cell of 158.
        {Fator4, de(Nivel::Celula, Familia), "116"},
        {Fator4, de(Nivel::Celula, Familia, Bloco), "158"},
        {Fator4, de(Nivel::Celula, Familia, Local),
         "3,4,10,11,26,32,50,51-55,62,75,77-79,114,115,128,132,138,142,144,146,148,151-153,155,180,186"},
        {Fator4, de(Nivel::Individuo, Familia, Parcela), "8,9,27,64,65,67,68,70-73,92,130,154,170-175"},
        {Fator4, de(Nivel::Individuo, Familia, Parcela, Bloco), "69"},
        {Fator4, de(Nivel::Individuo, Familia), "85,182,188"},
        {Fator4, de(Nivel::Individuo, Parcela), "117"},
        {Fator4, de(Nivel::BlocoIncompleto, Bloco), "6,7,12,13,66,129,133,134"},
        {Fator4, de(Nivel::Cruzamento, Familia, Parcela), "87,88,90,91,98,100,139,140,181,192,195-197"},
        {Fator4, de(Nivel::Cruzamento, Familia, Parcela, Fator5), "194"},
        {Fator4, de(Nivel::Combinacao, Familia, Parcela), "185"},
        {Fator4, de(Nivel::ParcelaNaCelula, Familia, Bloco), "49"},
        {Fator4, de(Nivel::Cruzamento, Pai, Familia), "33-35,37-42,44-46,160-162,189,190,198-200"},
        {Fator4, de(Nivel::Clone, Familia), "163"},
        // Factor 5: a family- or cross-by-location (or -environment) cell,
        // its location in the codes alone; the family-by-measurement
        // interaction of 170-175; the plant measured at every harvest, of one family in its plot (or
        // incomplete block), or of one cross (100: in its plot, factor 6) or g3
        // progeny; an incomplete or random block of a replicate or location;
        // a genotype-by-location-by-year (or -block-by-measurement) level; the
        // plot of one cross in one block, or of one cross at every occasion.
        {Fator5, de(Nivel::Celula, Familia), "170-175"},
        {Fator5, de(Nivel::Celula, Familia, Local), "12-14,64,65,71-73,129,130,134"},
        {Fator5, de(Nivel::Celula, Fator4, Local), "89,91,181,197"},
        {Fator5, de(Nivel::Individuo, Familia, Parcela), "62,66,78,79"},
        {Fator5, de(Nivel::Individuo, Fator4, Fator6), "100"},
        {Fator5, de(Nivel::Individuo, Fator4), "195"},
        {Fator5, de(Nivel::BlocoIncompleto, Bloco), "38,39,45,46,53,67,90,162"},
        {Fator5, de(Nivel::BlocoIncompleto, Local), "152,153"},
        {Fator5, de(Nivel::Bloco, Local), "160,161"},
        {Fator5, de(Nivel::Interacao, Fator4, Parcela), "114,116,155"},
        {Fator5, de(Nivel::Parcela, Fator4, Bloco), "37,44,88,139,190,199"},
        {Fator5, de(Nivel::Parcela, Fator4), "200"},
        // Factor 6: the plant measured several times, in its genotype-by-block
        // cell (116) or its genotype-by-location cell and its block there (155,
        // whose plot column changes with the measurement); an incomplete
        // block; a random block
        // within its replicate; the plot of one cross in one block.
        {Fator6, de(Nivel::Individuo, Familia, Parcela), "116"},
        {Fator6, de(Nivel::Individuo, Familia, Fator4, Bloco), "155"},
        {Fator6, de(Nivel::BlocoIncompleto, Bloco), "72,73,91,130"},
        {Fator6, de(Nivel::Bloco, Bloco), "181,197"},
        {Fator6, de(Nivel::Parcela, Fator4, Bloco), "89,100"},
    };
    // Where the model leaves the nesting open the codes are levels of their
    // own, and the row says why: the
    // random and augmented blocks beside a fixed effect not said to be a
    // replicate or the site, the rows and columns of 56 and 58, the generic
    // factors, the factors with no owner stated; and what a plot column that
    // holds no plot holds: 86's group of two readings, the second parent of
    // the crosses, 120's second fixed effect, 163's plots reported as blocks,
    // 185's pathogen, 186's population, 188's plot-level interaction.
    for (const auto& [c, modelos] :
         {std::pair{Parcela, "58,68,74,76,86-88,90-92,98,100,120,122-125,139,140,163,166-168,180-183,185,186,188,"
                             "192,194-197"},
          std::pair{Fator4, "56,58,89,123-125,167,168,176-179"}, std::pair{Fator5, "56,124,125,168,193"},
          std::pair{Fator6, "125,170-175,192-195"}})
        for (int m : lista(modelos)) {
            EXPECT_EQ(DESPACHO::modelo(m).donos[c].nivel, Nivel::Proprio) << m;
            EXPECT_NE(DESPACHO::modelo(m).donos[c].porque, nullptr) << m;
        }
    std::map<std::pair<Coluna, int>, Dono> esperado;
    for (const Caso& c : casos)
        for (int m : lista(c.modelos)) {
            EXPECT_EQ(esperado.count({c.coluna, m}), 0u) << "model " << m << " listed twice";
            esperado[{c.coluna, m}] = c.dono;
        }
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m) {
        const ColunasDoLeitor* l = leitorDe(m);
        if (l == nullptr) continue;
        for (Coluna c : l->colunas) {
            SCOPED_TRACE("model " + std::to_string(m) + ", column " + std::to_string(static_cast<int>(c)));
            const auto e = esperado.find({c, m});
            const Dono d = e != esperado.end() ? e->second : Dono{Nivel::Proprio};
            EXPECT_EQ(DESPACHO::modelo(m).donos[c].nivel, d.nivel);
            EXPECT_EQ(DESPACHO::modelo(m).donos[c].de, d.de);
        }
    }
}

// The heterogeneous-variance run's column. Each step applies only to the
// models the run lists for it: the second solution to every model of the
// REML path with random effects to solve again (126 and 163 included, the
// stability models 151-162 and the inbred and index models 164-179, 183-200
// not), the second report to those whose report is called again (126 has
// none), the _Het_ .Fam file to the solved models except 163; the tools
// never. A model whose report is built (126: whose run is complete) and that
// lies in a set has its step: a report that joins the catalogue joins this
// column too.
TEST(Catalogo, HeterogeneousVarianceRunOfEveryModel) {
    using DESPACHO::Segunda;
    const std::vector<int> vs = lista("1-100,107-112,114-148,163,180-182");
    const std::vector<int> vr = lista("1-100,107-112,114-125,127-148,163,180-182");
    const std::vector<int> vf = lista("1-100,107-112,114-148,180-182");
    const std::set<int> solucao(vs.begin(), vs.end()), relatorio(vr.begin(), vr.end()), fam(vf.begin(), vf.end());
    struct Passo {
        Segunda passo;
        const std::set<int>& modelos;
    };
    const Passo passos[] = {{Segunda::Solucao, solucao}, {Segunda::Relatorio, relatorio}, {Segunda::Fam, fam}};
    for (int m = -5; m <= DESPACHO::ultimoModelo() + 5; ++m) {
        const DESPACHO::Modelo& e = DESPACHO::modelo(m);
        const bool completo = e.relatorio.disponivel() || (e.temLeitor() && !e.temRelatorio() && !e.lacoExterno());
        for (const Passo& p : passos) {
            if (p.modelos.count(m) == 0) {
                EXPECT_FALSE(e.segunda.tem(p.passo)) << m;
            } else if (completo) {
                EXPECT_TRUE(e.segunda.tem(p.passo))
                    << "model " << m << " has its report but misses a step of the heterogeneous-variance run in "
                    << "the last column of its row (Despacho.h, \"Adding a model's report\")";
            }
        }
    }
    EXPECT_TRUE(DESPACHO::modelo(999).segunda.vazio());
    // Today's complete models.
    for (int m : {1, 4, 19, 22, 80, 82}) EXPECT_FALSE(DESPACHO::modelo(m).segunda.vazio()) << m;
    for (int m : {104, 149, 150, 158, 159}) EXPECT_TRUE(DESPACHO::modelo(m).segunda.vazio()) << m;
}

// The flags the first dispatch sets for the solution, one row per model: the
// unit-by-location block T except for the several-location models that leave
// it out, the diallels' second parent, the fixed plots and the relationship
// over every pedigree member.
TEST(Catalogo, FlagsOfTheSolutionFollowTheRow) {
    const std::vector<int> semInteracao = lista(semInteracaoLocal);
    const std::vector<int> dialelo = lista(dialelos);
    const std::vector<int> completos = lista("165-169,183,184");
    auto em = [](const std::vector<int>& v, int m) { return std::find(v.begin(), v.end(), m) != v.end(); };
    const SOLUCAO::FatosModelo outros{false, true, true, true};  // the opposite of an ordinary model's
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m) {
        SOLUCAO::fatosModelo = outros;
        DESPACHO::solucaoPreparar(static_cast<rt::Inteiro2>(m));
        EXPECT_EQ(SOLUCAO::fatosModelo.interacaoLocal, !em(semInteracao, m)) << m;
        EXPECT_EQ(SOLUCAO::fatosModelo.dialelo, em(dialelo, m)) << m;
        EXPECT_EQ(SOLUCAO::fatosModelo.parcelaFixa, m == 120) << m;
        EXPECT_EQ(SOLUCAO::fatosModelo.parentescoCompleto, em(completos, m)) << m;
    }
    // The first dispatch sets them, for a model without a reader too.
    SOLUCAO::fatosModelo = outros;
    DESPACHO::PRIMEIRODESPACHO(150);
    EXPECT_TRUE(SOLUCAO::fatosModelo.interacaoLocal);
    EXPECT_FALSE(SOLUCAO::fatosModelo.dialelo || SOLUCAO::fatosModelo.parcelaFixa ||
                 SOLUCAO::fatosModelo.parentescoCompleto);
    apoio::reiniciarTudo();
}

class Despacho : public DadosTeste {
protected:
    // The data file every case of these tables writes, d.txt.
    std::string dadosTxt() const { return (pasta_ / "d.txt").string(); }
    // From a fresh start, model m's first dispatch reads `dados` as d.txt.
    void ler(int m, const std::string& dados) {
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", dados);
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m));
    }
    // The same, where the reading must stop: the stop's message.
    std::string paradaAoLer(int m, const std::string& dados) {
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", dados);
        return parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); });
    }
};

// The catalogue gives the pair of a row; the run control sets the run-wide
// values from it, and the first dispatch leaves them alone.
TEST_F(Despacho, RowGivesThePairAndTheFirstDispatchReads) {
    struct {
        int modelo;
        double divisor, fator;
        int registros;
    } casos[] = {{1, 4.0, 0.5, 2}, {2, 1.0, 1.0, 2}};
    for (const auto& c : casos) {
        apoio::reiniciarTudo();
        const auto par = DESPACHO::coeficientes(DESPACHO::modelo(c.modelo).par);
        ASSERT_TRUE(par.has_value()) << c.modelo;
        EXPECT_EQ(par->DIVISORVARIANCIA, c.divisor) << c.modelo;
        EXPECT_EQ(par->FATOREFEITO, c.fator) << c.modelo;
        PARAMETROS::ARQNOME = arquivo("d.txt", "h\nI1 F1 B1 P1 1 5\nI2 F2 B1 P2 2 6\n");
        PARAMETROS::NUMVARIAVEIS = PARAMETROS::ORDEMVARIAVEL = 1;
        TAVORAM::DIVISORVARIANCIA = TAVORAM::FATOREFEITO = -1.0;
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(c.modelo));
        EXPECT_EQ(TAVORAM::DIVISORVARIANCIA, -1.0) << c.modelo;
        EXPECT_EQ(TAVORAM::FATOREFEITO, -1.0) << c.modelo;
        EXPECT_EQ(NINDIVIDUOS, c.registros) << c.modelo;
    }
    // A model without a reader has no pair and reads nothing.
    for (int m : {101, 150, 0, DESPACHO::ultimoModelo() + 1, -5}) {
        EXPECT_FALSE(DESPACHO::coeficientes(DESPACHO::modelo(m).par).has_value()) << m;
        NINDIVIDUOS = 7;
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m));
        EXPECT_EQ(NINDIVIDUOS, 7) << m;
    }
}

// Models 51 to 54 rank every record's genotype at its location: a record
// with the genotype "0" (none) is an input error naming its line there,
// while another model on the same reader (55) takes it as a record without
// genotype.
TEST_F(Despacho, GenotypeZeroIsAnInputErrorWhereTheRowRequiresAGenotype) {
    struct Caso {
        int modelo;
        const char* dados;  // the record with genotype "0" on line 3
    } casos[] = {
        {51, "h\nL1 I1 G1 B1 P1 Q1 1 5\nL1 I2 0 B1 P2 Q2 1 6\n"},
        {52, "h\nL1 I1 G1 B1 P1 Q1 1 5\nL1 I2 0 B1 P2 Q2 1 6\n"},
        {53, "h\nL1 I1 G1 B1 P1 Q1 V1 1 5\nL1 I2 0 B1 P2 Q2 V1 1 6\n"},
        {54, "h\nL1 I1 G1 B1 Q1 1 5\nL1 I2 0 B1 Q2 1 6\n"},
        {55, "h\nL1 I1 G1 B1 P1 Q1 1 5\nL1 I2 0 B1 P2 Q2 1 6\n"},
        {62, "h\nL1 I1 G1 B1 P1 Q1 V1 1 5\nL1 I2 0 B1 P2 Q2 V1 1 6\n"},
        {75, "h\nL1 I1 G1 B1 P1 Q1 1 5\nL1 I2 0 B1 P2 Q2 1 6\n"},
        // A several-location diallel without the rule: a family "0" is none.
        {37, "h\nL1 I1 M1 G1 B1 P1 Q1 V1 1 5\nL1 I2 M1 0 B1 P2 Q2 V2 1 6\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        apoio::reiniciarTudo();
        PARAMETROS::ARQNOME = arquivo("d.txt", c.dados);
        PARAMETROS::NUMVARIAVEIS = PARAMETROS::ORDEMVARIAVEL = 1;
        const int m = c.modelo;
        if (m == 37) {
            DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m));
            EXPECT_EQ(NINDIVIDUOS, 2);
            continue;
        }
        EXPECT_EQ(parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); }),
                  "Erro no arquivo " + PARAMETROS::ARQNOME +
                      ", linha 3: o genótipo é \"0\" (nenhum), mas neste modelo todo registro tem um genótipo");
    }
}

// Where factor 4 is a genotype-by-location cell (the stability models, the
// generation cells of the index models), a cell code met again with another
// genotype would silently take the second genotype's records into the
// first's cell: an input error naming the line.
TEST_F(Despacho, CellCodeMetWithAnotherGenotypeStops) {
    const char* local = "dê a cada par de genótipo e local um código de célula próprio, como L1G03";
    const char* geracao = "dê a cada par de genótipo e geração um código de célula próprio, como S1G03";
    struct Caso {
        int modelo;
        const char* dados;  // line 3 brings cell Q1 with genotype G2
        const char* local;  // the location of both lines, as the model names it
        const char* como;   // how to code the cells
    } casos[] = {
        {51, "h\nL1 I1 G1 B1 P1 Q1 1 5\nL1 I2 G2 B1 P2 Q1 1 6\n", "local \"L1\"", local},
        {52, "h\nL1 I1 G1 B1 P1 Q1 1 5\nL1 I2 G2 B1 P2 Q1 1 6\n", "local \"L1\"", local},
        {53, "h\nL1 I1 G1 B1 P1 Q1 V1 1 5\nL1 I2 G2 B1 P2 Q1 V1 1 6\n", "local \"L1\"", local},
        {54, "h\nL1 I1 G1 B1 Q1 1 5\nL1 I2 G2 B1 Q1 1 6\n", "local \"L1\"", local},
        // The index models' location is the generation.
        {180, "h\nS1 I1 G1 B1 P1 Q1 5 5\nS1 I2 G2 B1 P2 Q1 5 6\n", "geração \"S1\"", geracao},
        {186, "h\nS1 I1 G1 B1 P1 Q1 5 5\nS1 I2 G2 B1 P2 Q1 5 6\n", "geração \"S1\"", geracao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        apoio::reiniciarTudo();
        PARAMETROS::ARQNOME = arquivo("d.txt", c.dados);
        PARAMETROS::NUMVARIAVEIS = PARAMETROS::ORDEMVARIAVEL = 1;
        const int m = c.modelo;
        EXPECT_EQ(parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); }),
                  "Erro no arquivo " + PARAMETROS::ARQNOME + ", linha 3: a célula \"Q1\" tem aqui genótipo \"G2\" e " +
                      c.local + ", mas no seu primeiro registro genótipo \"G1\" e " + c.local + "; " + c.como);
    }
}

// The reader warns of a plot code met in two blocks (plots numbered within
// each block are merged). Where the model's plot column holds a cross, a
// parent, a clone, a population or a second fixed classification, met in
// every block by design, a valid trial reads without that warning; model 1,
// whose plot column is a plot, still gets it on the same layout.
TEST_F(Despacho, PlotColumnThatHoldsNoPlotGivesNoPlotWarning) {
    // The code columns of each reader, in file order.
    const std::map<std::string, std::vector<std::string>> colunas = {
        {"DADOS3", {"ind", "fam", "bloco", "parcela"}},
        {"DADOS4", {"ind", "fam", "bloco", "parcela", "f4"}},
        {"DADOS5", {"ind", "fam", "bloco", "parcela", "f4", "f5"}},
        {"DADOS6", {"ind", "fam", "bloco", "parcela", "f4", "f5", "f6"}},
        {"DADOS3A", {"ind", "pai", "fam", "bloco", "parcela"}},
        {"DADOS5A", {"ind", "pai", "fam", "bloco", "parcela", "f4", "f5"}},
        {"DADOS3LOCAL", {"local", "ind", "fam", "bloco", "parcela", "f4"}},
    };
    struct Caso {
        int modelo;
        const char* leitor;
        bool aviso;
    } casos[] = {
        {36, "DADOS3A", false}, {87, "DADOS4", false},  {89, "DADOS6", false},
        {90, "DADOS5", false},  {117, "DADOS4", false}, {118, "DADOS3", false},
        {120, "DADOS3", false}, {162, "DADOS5A", false}, {186, "DADOS3LOCAL", false},
        // A genotype-by-location cell, an augmented block or a clone in the
        // plot column; a fixed effect that crosses the plots in the block column.
        {22, "DADOS3", false},  {23, "DADOS3", false},  {25, "DADOS3", false},
        {31, "DADOS3", false},  {68, "DADOS4", false},  {69, "DADOS4", false},
        {169, "DADOS5", false}, {193, "DADOS6", false},
        // Rows and columns of the field (58), an augmented or random block
        // beside the block column's fixed effect (74, 75, 92, 180, 182), a
        // generic factor (122-125, 166-168, 183): met in every block by design.
        {58, "DADOS4", false},  {74, "DADOS3", false},  {75, "DADOS3LOCAL", false},
        {92, "DADOS4", false},  {180, "DADOS3LOCAL", false}, {182, "DADOS4", false},
        {122, "DADOS3", false}, {123, "DADOS4", false}, {124, "DADOS5", false},
        {125, "DADOS6", false}, {166, "DADOS3", false}, {167, "DADOS4", false},
        {168, "DADOS5", false}, {183, "DADOS3", false},
        // The block column holds the measurement occasion, which every plot
        // meets; the blocks are factor 6 (170-175).
        {170, "DADOS6", false}, {171, "DADOS6", false}, {172, "DADOS6", false},
        {173, "DADOS6", false}, {174, "DADOS6", false}, {175, "DADOS6", false},
        {1, "DADOS3", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        recomecar();
        // Two blocks, the plot-column codes X1 and X2 in both; the family and
        // the factor-4 level follow the plot-column code (a cross of male FX
        // and female X, a cell of genotype FX, a family FX of population CX),
        // and the factor-5 and factor-6 levels the plot-column code and the
        // block (a cell of cross CX, an incomplete block of its replicate, a
        // plot of cross CX in its block), so every tie of the layouts holds;
        // a factor-4 plant tied to its block as well (69) carries the block.
        const auto& f4 = DESPACHO::modelo(c.modelo).donos[Coluna::Fator4].de;
        const bool f4NoBloco = std::find(f4.begin(), f4.end(), Coluna::Bloco) != f4.end();
        std::string dados = "h\n";
        int r = 0;
        for (const char* bloco : {"B1", "B2"})
            for (const char* x : {"X1", "X2"}) {
                ++r;
                for (const std::string& col : colunas.at(c.leitor)) {
                    if (col == "ind") dados += "I" + std::to_string(r);
                    else if (col == "pai") dados += "M1";
                    else if (col == "fam") dados += std::string("F") + x;
                    else if (col == "bloco") dados += bloco;
                    else if (col == "parcela") dados += x;
                    else if (col == "f4") dados += std::string("C") + x + (f4NoBloco ? bloco : "");
                    else if (col == "f5") dados += std::string("V") + x + bloco;
                    else if (col == "f6") dados += std::string("W") + x + bloco;
                    else if (col == "local") dados += "S1";
                    dados += " ";
                }
                // A 0/1 trait (183) takes both classes, its zeros kept.
                dados += "5 " + std::to_string(DESPACHO::modelo(c.modelo).fatos.tem(DESPACHO::Fato::ZeroUm) ? r % 2 : 4 + r) +
                         "\n";
            }
        PARAMETROS::CONSIDERARZEROS = 'S';
        PARAMETROS::ARQNOME = arquivo("d.txt", dados);
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(c.modelo));
        EXPECT_EQ(NINDIVIDUOS, 4);
        bool avisou = false;
        for (const std::string& l : linhasDeErro()) avisou = avisou || l.find("aparece nos blocos") != std::string::npos;
        EXPECT_EQ(avisou, c.aviso);
    }
}

// The warning of a factor-5 level met at two locations (a random block
// numbered alike at every location) never counts "0", which is no level: not
// in a model's run (114, where the tie of factor 5 lets "0" through), nor in
// the reader's own rule, which still warns of a real code.
TEST_F(Despacho, Factor5ZeroAtTwoLocationsIsNothingToWarnOf) {
    const std::string zero = "h\nS1 I1 G1 B1 0 S1G1 0 1 5\nS2 I2 G2 B2 0 S2G2 0 1 6\n";
    PARAMETROS::ARQNOME = arquivo("d.txt", zero);
    DESPACHO::PRIMEIRODESPACHO(114);
    EXPECT_EQ(NINDIVIDUOS, 2);
    EXPECT_EQ(erros(), "");
    for (const char* f5 : {"0", "Q1"}) {
        SCOPED_TRACE(f5);
        recomecar();
        ENTRADADADOS::regras = {};
        ENTRADADADOS::regras.fator5NoLocal = true;
        ENTRADADADOS::DADOS5LOCAL1(arquivo("d.txt", std::string("h\nS1 I1 G1 B1 0 S1G1 ") + f5 +
                                                        " 1 5\nS2 I2 G2 B2 0 S2G2 " + f5 + " 1 6\n"));
        const std::string e = erros();
        EXPECT_EQ(e.find("aparece nos locais") != std::string::npos, std::string(f5) != "0") << e;
    }
}

// Every owner a model's row names holds in the model's reader. For each
// model and each column whose codes belong to an owner, two records share
// the column's level, the second with every other code new: the run stops
// naming the second record's line and the level. (A block's location is the
// several-location readers' own rule, with its own message: the readers'
// tests hold it.)
TEST_F(Despacho, EveryOwnerOfTheCatalogueStopsOnTheLineThatBreaksIt) {
    const std::map<Coluna, std::string> nomes = {{Coluna::Individuo, "ind"}, {Coluna::Pai, "pai"},
                                                 {Coluna::Familia, "fam"},    {Coluna::Bloco, "bloco"},
                                                 {Coluna::Parcela, "parcela"}, {Coluna::Fator4, "f4"},
                                                 {Coluna::Fator5, "f5"},      {Coluna::Fator6, "f6"},
                                                 {Coluna::Local, "local"}};
    std::set<Nivel> usados;
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m) {
        const DESPACHO::Modelo& linha = DESPACHO::modelo(m);
        if (!linha.temLeitor()) continue;
        const ColunasDoLeitor* layout = leitorDe(m);
        ASSERT_NE(layout, nullptr) << m;
        for (Coluna vinculada : layout->colunas) {
            const ENTRADADADOS::Dono& d = linha.donos[vinculada];
            if (!d.temDono() || (vinculada == Coluna::Bloco && d.de[0] == Coluna::Local)) continue;
            usados.insert(d.nivel);
            const std::string nivel =
                ENTRADADADOS::nivelNome(d.nivel, vinculada, d.de[0], DESPACHO::regrasLeitura(m).nomes);
            SCOPED_TRACE("model " + std::to_string(m) + ", " + nivel + " (" + nomes.at(vinculada) + ")");
            recomecar();
            // Line 2: codes x2; line 3: codes x3 but the tied level, X1 on both.
            // The location is one, but where it owns the level (a factor-4
            // level's location is the reader's own rule).
            const bool local = std::find(d.de.begin(), d.de.end(), Coluna::Local) != d.de.end() &&
                               vinculada != Coluna::Fator4;
            // Where the family column carries the number of repetitions every
            // code is that number.
            const bool repeticoes = linha.fatos.tem(DESPACHO::Fato::RepeticoesNaFamilia);
            std::string dados = "h\n";
            for (const char* n : {"2", "3"}) {
                for (Coluna c : layout->colunas)
                    dados += (c == Coluna::Local                   ? "S" + std::string(local ? n : "1")
                              : c == vinculada                     ? std::string("X1")
                              : c == Coluna::Familia && repeticoes ? std::string("2")
                                                                   : nomes.at(c) + n) +
                             " ";
                dados += layout->covariavel ? "5 1.5 1\n" : "5 1\n";  // tree, [covariate], trait
            }
            PARAMETROS::ARQNOME = arquivo("d.txt", dados);
            const std::string mensagem = parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); });
            EXPECT_EQ(mensagem.rfind("Erro no arquivo " + PARAMETROS::ARQNOME + ", linha 3: " + nivel + " \"X1\"", 0), 0u)
                << mensagem;
        }
    }
    // Every kind of level that has an owner is some model's.
    for (Nivel n : {Nivel::Celula, Nivel::Individuo, Nivel::Cruzamento, Nivel::Combinacao, Nivel::ParcelaNaCelula,
                    Nivel::FamiliaNaPopulacao, Nivel::BlocoIncompleto, Nivel::Bloco, Nivel::Clone,
                    Nivel::Membro, Nivel::Parcela, Nivel::Interacao, Nivel::ParcelaDoTratamento})
        EXPECT_EQ(usados.count(n), 1u) << static_cast<int>(n);
}

// Where a model's data read the plot column as a family- or cross-by-location
// cell, or factor 5 as a plant measured at every harvest, or factor 4 as an F1
// cross with its F2 population, one line breaking the tie names the owners:
// the smallest files of the trials that used to merge in silence.
TEST_F(Despacho, TieMessagesNameTheOwnerHereAndInTheFirstRecord) {
    struct Caso {
        int modelo;
        const char* dados;  // the header, then line 2, then line 3 that breaks the tie
        const char* texto;
        const char* breeder = nullptr;  // the same trial laid out as a breeder would: it reads every record
    } casos[] = {
        {136, "h\nI1 F1 B1 L1F1 1 4.2 5\nI2 F2 B2 L1F1 1 3.9 6\n",
         "a célula \"L1F1\" tem aqui genótipo \"F2\", mas no seu primeiro registro genótipo \"F1\"; dê a cada "
         "célula um código próprio dentro do seu genótipo, como G03L1"},
        {62, "h\nS1 I1 F1 B1 P1 S1F1 K1 1 5\nS2 I2 F2 B2 P2 S2F2 K1 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"F2\" e parcela \"P2\", mas no seu primeiro registro família \"F1\" e "
         "parcela \"P1\"; dê a cada indivíduo um código próprio dentro da sua família e da sua parcela, como F03P1I2, e "
         "mantenha esse código, e o da sua parcela, em todas as safras"},
        {37, "h\nL1 I1 M1 F1 B1 L1C1 C1 V1 1 5\nL1 I2 M1 F2 B1 L1C1 C2 V1 1 6\n",
         "a célula \"L1C1\" tem aqui cruzamento \"C2\" e local \"L1\", mas no seu primeiro registro cruzamento "
         "\"C1\" e local \"L1\"; dê a cada par de cruzamento e local um código de célula próprio, como L1C12"},
        {194, "h\nI1 P1 B1 P2 C12 F2a R1 1 5\nI2 P1 B1 P2 C12 F2b R1 1 6\n",
         "o cruzamento \"C12\" tem aqui genitor 1 \"P1\", genitor 2 \"P2\" e população F2 \"F2b\", mas no seu "
         "primeiro registro genitor 1 \"P1\", genitor 2 \"P2\" e população F2 \"F2a\"; dê a cada cruzamento um "
         "código próprio dentro da sua população F2, como P1C12"},
        {195, "h\nI1 P1 B1 P2 C12 F2a R1 1 5\nI2 P1 B1 P3 C12 F2a R1 1 6\n",
         "a entidade genética 3 \"C12\" tem aqui entidade genética 1 \"P1\" e entidade genética 2 \"P3\", mas no "
         "seu primeiro registro entidade genética 1 \"P1\" e entidade genética 2 \"P2\"; dê a cada par de entidade "
         "genética 1 e entidade genética 2 um código de entidade genética 3 próprio, como A1B2"},
        // Plants numbered P1, P2 inside every plot (model 9): plant P1 of two genotypes.
        {9, "h\nI1 G1 B1 Q1 P1 1 5\nI2 G2 B1 Q2 P1 1 6\n",
         "o indivíduo \"P1\" tem aqui família \"G2\" e parcela \"Q2\", mas no seu primeiro registro família \"G1\" e "
         "parcela \"Q1\"; dê a cada indivíduo um código próprio dentro da sua família e da sua parcela, como F03P1I2"},
        // Cells coded by the location alone (model 12).
        {12, "h\nI1 G1 R1 Q1 K1 L1 1 5\nI2 G2 R1 Q2 K2 L1 1 6\n",
         "a célula \"L1\" tem aqui genótipo \"G2\", mas no seu primeiro registro genótipo \"G1\"; dê a cada célula "
         "um código próprio dentro do seu genótipo, como G03L1"},
        // The single plant of a plot measured at every harvest (55: its
        // block named as well, though it meets a new one at each harvest), a
        // plant of factor 6 (116), a plant of a cross (100).
        {55, "h\nS1 I1 G1 B1 K1 S1G1 1 5\nS2 I2 G2 B2 K1 S2G2 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"G2\" e bloco \"B2\", mas no seu primeiro registro família \"G1\" e "
         "bloco \"B1\"; dê a cada indivíduo um código próprio dentro da sua família e do seu bloco, como B1F03I2, e "
         "mantenha esse código em todas as safras"},
        {116, "h\nI1 G1 B1 G1B1 G1M1 V1 K1 1 5\nI2 G2 B1 G2B1 G2M1 V2 K1 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"G2\" e célula \"G2B1\", mas no seu primeiro registro família \"G1\" "
         "e célula \"G1B1\"; dê a cada indivíduo um código próprio dentro da sua família e da sua célula, como "
         "B1F03I2"},
        {100, "h\nI1 M1 B1 F1 M1F1 K1 Q1 1 5\nI2 M1 B1 F2 M1F2 K1 Q1 1 6\n",
         "o indivíduo \"K1\" tem aqui cruzamento \"M1F2\" e parcela \"Q1\", mas no seu primeiro registro cruzamento "
         "\"M1F1\" e parcela \"Q1\"; dê a cada indivíduo um código próprio dentro do seu cruzamento e da sua "
         "parcela, como C12P1I2"},
        // A plant's plot column named by what it holds in the model: an
        // incomplete block (70), an augmented block (68), a
        // genotype-by-location cell (69; 155's factor 4), whose code starts
        // with the block's or the location's, and the block in the cell.
        {70, "h\nI1 G1 R1 R1Q1 K1 1 5\nI2 G1 R2 R2Q1 K1 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"G1\" e bloco incompleto \"R2Q1\", mas no seu primeiro registro "
         "família \"G1\" e bloco incompleto \"R1Q1\"; dê a cada indivíduo um código próprio dentro da sua família e "
         "do seu bloco incompleto, como B1F03I2"},
        {68, "h\nI1 G1 T1 A1 K1 1 5\nI2 G1 T1 A2 K1 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"G1\" e bloco \"A2\", mas no seu primeiro registro família \"G1\" e "
         "bloco \"A1\"; dê a cada indivíduo um código próprio dentro da sua família e do seu bloco, como B1F03I2"},
        {69, "h\nI1 G1 L1B1 L1G1 K1 1 5\nI2 G1 L2B1 L2G1 K1 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"G1\", célula \"L2G1\" e bloco \"L2B1\", mas no seu primeiro registro "
         "família \"G1\", célula \"L1G1\" e bloco \"L1B1\"; dê a cada indivíduo um código próprio dentro da sua "
         "família, da sua célula e do seu bloco, como L1B1F03I2"},
        {155, "h\nL1 I1 G1 L1B1 G1M1 L1G1 L1G1M1 G1r1 1 5\nL2 I2 G1 L2B1 G1M1 L2G1 L2G1M1 G1r1 1 6\n",
         "o indivíduo \"G1r1\" tem aqui família \"G1\", célula \"L2G1\" e bloco \"L2B1\", mas no seu primeiro "
         "registro família \"G1\", célula \"L1G1\" e bloco \"L1B1\"; dê a cada indivíduo um código próprio dentro "
         "da sua família, da sua célula e do seu bloco, como L1B1F03I2"},
        // A plot of one treatment in one replicate (97: the replicate in the
        // family column, the treatment in the block column), and the
        // family-in-block cell of 158 (factor 4).
        {97, "h\nI1 R1 T1 P1 1 5\nI2 R2 T1 P1 1 6\n",
         "a parcela \"P1\" tem aqui tratamento \"T1\" e repetição \"R2\", mas no seu primeiro registro tratamento "
         "\"T1\" e repetição \"R1\"; dê a cada parcela um código próprio dentro do seu tratamento e da sua "
         "repetição, como R1T1P1"},
        {158, "h\nI1 F1 B1 B1F1a C1 1 5\nI2 F1 B2 B2F1a C1 1 6\n",
         "a célula \"C1\" tem aqui genótipo \"F1\" e bloco \"B2\", mas no seu primeiro registro genótipo \"F1\" e "
         "bloco \"B1\"; dê a cada par de genótipo e bloco um código de célula próprio, como B1G03"},
        // A cross-by-location cell of factor 5 (89).
        {89, "h\nI1 F1 B1 F1L1 C1 C1L1 Q1 1 5\nI2 F2 B1 F2L1 C2 C1L1 Q2 1 6\n",
         "a célula \"C1L1\" tem aqui cruzamento \"C2\", mas no seu primeiro registro cruzamento \"C1\"; dê a cada "
         "célula um código próprio dentro do seu cruzamento, como C12L1"},
        // The clone of a cloned diallel (162) lies within its cross (the full-sib
        // family): clones numbered K1, K2 inside every cross merge; a clone
        // coded apart in every cross, planted in both replicates, is one clone.
        {162, "h\nI1 M1 F1 R1 K1 C1 G1 1 5\nI2 M1 F2 R1 K1 C2 G1 1 6\n",
         "o clone \"K1\" tem aqui família \"C2\", mas no seu primeiro registro família \"C1\"; dê a cada clone um "
         "código próprio dentro da sua família, como F03K1",
         "h\nI1 M1 F1 R1 C1K1 C1 R1G1 1 5\nI2 M1 F1 R2 C1K1 C1 R2G1 1 6\nI3 M1 F2 R1 C2K1 C2 R1G1 1 7\n"},
        // The hierarchical sample of 117: a progeny (plot column) of one
        // population (family column), an individual (factor 4) of one progeny;
        // progenies or individuals numbered inside their owner merge. The
        // breeder's sample: progeny Q1 of each population over two blocks,
        // its individual's two gene copies.
        {117, "h\nI1 F1 B1 Q1 Q1I1 1 5\nI2 F2 B1 Q1 Q2I1 1 6\n",
         "a progênie \"Q1\" tem aqui população \"F2\", mas no seu primeiro registro população \"F1\"; dê a cada "
         "progênie um código próprio dentro da sua população, como P1F03",
         "h\nI1 F1 B1 F1Q1 F1Q1I1 1 5\nI2 F1 B2 F1Q1 F1Q1I1 1 6\nI3 F2 B1 F2Q1 F2Q1I1 1 7\n"},
        {117, "h\nI1 F1 B1 F1Q1 I1 1 5\nI2 F1 B1 F1Q2 I1 1 6\n",
         "o indivíduo \"I1\" tem aqui progênie \"F1Q2\", mas no seu primeiro registro progênie \"F1Q1\"; dê a cada "
         "indivíduo um código próprio dentro da sua progênie, como F03I2"},
        // A lattice's plots held in factor 4 (49): the plot of one clone in
        // one replicate; plots numbered P1, P2 inside every incomplete block
        // merge. Plots coded by replicate and clone run.
        {49, "h\nI1 C1 R1 R1I1 P1 1 5\nI2 C2 R1 R1I1 P1 1 6\n",
         "a parcela \"P1\" tem aqui família \"C2\" e bloco \"R1\", mas no seu primeiro registro família \"C1\" e "
         "bloco \"R1\"; dê a cada parcela um código próprio dentro da sua família e do seu bloco, como B1F03P1",
         "h\nI1 C1 R1 R1I1 R1C1 1 5\nI2 C1 R1 R1I1 R1C1 2 6\nI3 C2 R1 R1I1 R1C2 1 7\nI4 C1 R2 R2I1 R2C1 1 8\n"},
        // A plot of a completely randomised trial (156) holds one treatment
        // (block column; the family column carries the repetitions): plots
        // numbered R1, R2 inside every treatment merge. Plots coded by
        // treatment run.
        {156, "h\nI1 2 T1 R1 1 5\nI2 2 T2 R1 1 6\n",
         "a parcela \"R1\" tem aqui tratamento \"T2\", mas no seu primeiro registro tratamento \"T1\"; dê a cada "
         "parcela um código próprio dentro do seu tratamento, como T1P1",
         "h\nI1 2 T1 T1R1 1 5\nI2 2 T1 T1R1 2 6\nI3 2 T1 T1R2 1 7\nI4 2 T2 T2R1 1 8\n"},
        // The plot measured at every occasion (200) holds one cross: plots
        // numbered K1, K2 inside every cross merge; the plot of cross C1 met
        // again at the second occasion (in its block there) is one plot.
        {200, "h\nL1 I1 M1 F1 B1 L1C1 C1 K1 1 5\nL1 I2 M1 F2 B1 L1C2 C2 K1 1 6\n",
         "a parcela \"K1\" tem aqui cruzamento \"C2\", mas no seu primeiro registro cruzamento \"C1\"; dê a cada "
         "parcela um código próprio dentro do seu cruzamento, como C12P1",
         "h\nL1 I1 M1 F1 B1 L1C1 C1 K1 1 5\nL2 I2 M1 F1 B2 L2C1 C1 K1 1 6\nL1 I3 M1 F2 B1 L1C2 C2 K2 1 7\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", c.dados);
        const int m = c.modelo;
        EXPECT_EQ(parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); }),
                  "Erro no arquivo " + PARAMETROS::ARQNOME + ", linha 3: " + c.texto);
        if (c.breeder == nullptr) continue;
        ler(m, c.breeder);
        const std::string b = c.breeder;
        EXPECT_EQ(NINDIVIDUOS, static_cast<int>(std::count(b.begin(), b.end(), '\n')) - 1);
    }
}

// An incomplete block of a lattice lies within one replicate: blocks
// numbered G1, G2 inside every replicate would be one level across the
// replicates, so the line where a code comes back in another replicate
// stops the run, whichever column holds the incomplete blocks (and on the
// several-location readers too). Blocks coded apart in every replicate run.
TEST_F(Despacho, IncompleteBlockBelongsToOneReplicate) {
    struct Caso {
        int modelo;
        const char* dados;  // the header, then line 2, then line 3 with G1 in another replicate
    } casos[] = {
        {6, "h\nI1 F1 R1 P1 G1 1 5\nI2 F2 R2 P2 G1 1 6\n"},                  // factor 4
        {15, "h\nI1 F1 R1 G1 1 5\nI2 F2 R2 G1 1 6\n"},                       // plot column
        {38, "h\nI1 M1 F1 R1 P1 C1 G1 1 5\nI2 M2 F2 R2 P2 C2 G1 1 6\n"},     // factor 5, with the father
        {72, "h\nI1 F1 R1 P1 K1 L1F1 G1 1 5\nI2 F2 R2 P2 K2 L1F2 G1 1 6\n"},  // factor 6
        {52, "h\nS1 I1 F1 R1 G1 S1F1 1 5\nS1 I2 F2 R2 G1 S1F2 1 6\n"},       // several locations
    };
    const std::string texto =
        "o bloco incompleto \"G1\" tem aqui repetição \"R2\", mas no seu primeiro registro repetição \"R1\"; dê a "
        "cada bloco incompleto um código próprio dentro da sua repetição, como R1B1";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const int m = c.modelo;
        EXPECT_EQ(paradaAoLer(m, c.dados),
                  "Erro no arquivo " + dadosTxt() + ", linha 3: " + texto);
        // The same blocks coded within their replicates: two levels.
        recomecar();
        std::string dados = c.dados;
        for (std::size_t k = dados.find(" G1 "); k != std::string::npos; k = dados.find(" G1 ", k + 1))
            dados.replace(k, 4, std::string(" ") + (dados.substr(0, k).find("R2") != std::string::npos ? "R2G1 " : "R1G1 "));
        PARAMETROS::ARQNOME = arquivo("d.txt", dados);
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m));
        EXPECT_EQ(NINDIVIDUOS, 2);
    }
}

// "0" is nobody's: a code "0" in a tied column has no owner, so records of
// several owners may carry it, and it is read as a level as before. Model
// 194's F1 plots name no F2 population and its F2 plots no F1 cross; a cross
// whose F1 plot comes first and whose F2 plot then names its population is
// linked to that population; a second real population still stops.
TEST_F(Despacho, ZeroIsNobodysInATiedColumn) {
    struct Caso {
        int modelo;
        const char* dados;
        int (*niveis)();  // the levels of the tied column, "0" among them
        int esperado;
    } casos[] = {
        {194, "h\nI1 A1 F2 B1 0 P11 R1 1 5\nI2 A2 F2 B2 0 P22 R1 1 6\nI3 A1 F1 B2 C12 0 R1 1 7\n",
         [] { return NFATOR4; }, 2},
        {9, "h\nI1 G1 B1 Q1 0 1 5\nI2 G2 B1 Q2 0 1 6\n", [] { return NFATOR4; }, 1},
        {6, "h\nI1 F1 R1 P1 0 1 5\nI2 F2 R2 P2 0 1 6\n", [] { return NFATOR4; }, 1},
        {12, "h\nI1 G1 R1 Q1 K1 0 1 5\nI2 G2 R1 Q2 K2 0 1 6\n", [] { return NFATOR5; }, 1},
        {22, "h\nI1 G1 B1 0 1 5\nI2 G2 B2 0 1 6\n", [] { return NPARCELAS; }, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", c.dados);
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(c.modelo));
        EXPECT_EQ(c.niveis(), c.esperado);
    }
    // The cross's F2 population: the real one, whichever plot comes first.
    for (const char* f1Primeiro : {"h\nI1 A1 F1 B2 C12 0 R1 1 5\nI2 A1 F2 B2 C12 P12 R1 1 6\n",
                                   "h\nI1 A1 F2 B2 C12 P12 R1 1 5\nI2 A1 F1 B2 C12 0 R1 1 6\n"}) {
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", f1Primeiro);
        DESPACHO::PRIMEIRODESPACHO(194);
        const int c12 = FATORES4::FATOR4ID("C12");
        ASSERT_GE(c12, 1);
        EXPECT_EQ(FATORES4::FATOR4FATOR5(c12), FATORES5::FATOR5ID("P12"));
        EXPECT_EQ(NFATOR5, 2);
    }
    recomecar();
    PARAMETROS::ARQNOME = arquivo(
        "d.txt", "h\nI1 A1 F1 B2 C12 0 R1 1 5\nI2 A1 F2 B2 C12 P12 R1 1 6\nI3 A1 F2 B2 C12 P13 R1 1 7\n");
    EXPECT_EQ(parada([] { DESPACHO::PRIMEIRODESPACHO(194); }),
              "Erro no arquivo " + PARAMETROS::ARQNOME +
                  ", linha 4: o cruzamento \"C12\" tem aqui genitor 1 \"A1\", genitor 2 \"B2\" e população F2 "
                  "\"P13\", mas no seu primeiro registro genitor 1 \"A1\", genitor 2 \"B2\" e população F2 \"P12\"; dê a "
                  "cada cruzamento um código próprio dentro da sua população F2, como P1C12");
}

// In the inbred-generation models measured several times (170-175) a plant
// code is one plant of one family, as in the repeated-measures models: a
// code met again with another family stops naming the line; the models
// with one measure per plant (176-179) read the same file.
TEST_F(Despacho, PlantCodeMetWithAnotherFamilyStopsWhereItIsAPlant) {
    for (int m = 170; m <= 179; ++m) {
        SCOPED_TRACE(m);
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", m <= 175 ? "h\nI1 F1 B1 P1 K1 V1 W1 1 5\nI2 F2 B1 P2 K1 V1 W1 1 6\n"
                                                        : "h\nI1 F1 B1 P1 K1 1 5\nI2 F2 B1 P2 K1 1 6\n");
        if (m >= 176) {
            DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m));
            EXPECT_EQ(NINDIVIDUOS, 2);
            continue;
        }
        EXPECT_EQ(parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); }),
                  "Erro no arquivo " + PARAMETROS::ARQNOME +
                      ", linha 3: o indivíduo \"K1\" tem aqui família \"F2\" e parcela \"P2\", mas no seu primeiro "
                      "registro família \"F1\" e parcela \"P1\"; dê a cada indivíduo um código próprio dentro da sua "
                      "família e da sua parcela, como F03P1I2");
    }
}

// In the multi-generation index models the location column is the
// generation, read in either case, and the tree column its plant count:
// below 1 it is an input error naming the line. A stability model on the
// same reader keeps "s1" and "S1" apart as two locations.
TEST_F(Despacho, GenerationCodesAndPlantCountsOfTheIndexModels) {
    for (int m : {180, 186, 51}) {
        ler(m, "h\nS1 I1 G1 B1 P1 Q1 5 5\ns1 I2 G2 B2 P2 Q2 5 6\n");
        EXPECT_EQ(NLOCAIS, m == 51 ? 2 : 1) << m;
    }
    for (int m : {180, 186})
        for (const char* n : {"0", "-3"}) {
            SCOPED_TRACE(std::to_string(m) + " " + n);
            recomecar();
            PARAMETROS::ARQNOME =
                arquivo("d.txt", std::string("h\nS1 I1 G1 B1 P1 Q1 5 5\nS1 I2 G2 B1 P2 Q2 ") + n + " 6\n");
            EXPECT_EQ(parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); }),
                      "Erro no arquivo " + PARAMETROS::ARQNOME + ", linha 3: o número de plantas da geração (coluna da "
                      "árvore) é " + n + "; deve ser 1 ou mais");
        }
}

// In the genotype models a genotype coded "0" is an ordinary genotype of
// the reader (the code means "none" only where a column is a parent or the
// row says so): it gets an index of its own and its records carry it.
TEST_F(Despacho, GenotypeCodedZeroIsAnOrdinaryGenotypeOfModel2) {
    PARAMETROS::ARQNOME = arquivo("d.txt", "h\nI1 G1 B1 P1 1 5\nI2 0 B1 P2 1 6\nI3 0 B2 P3 1 7\nI4 G1 B2 P4 1 8\n");
    DESPACHO::PRIMEIRODESPACHO(2);
    ASSERT_EQ(NFAMILIAS, 2);
    const int zero = FAMILIAS::FAMILIAID("0");
    EXPECT_EQ(zero, 2);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(2), zero);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(3), zero);
    EXPECT_EQ(INDIVIDUOS::INDIVIDUOFAMILIA(1), 1);
}

TEST_F(Despacho, NoRecordToAnalyseStopsTheRun) {
    PARAMETROS::ARQNOME = arquivo("d.txt", "cabecalho\n");
    const std::string msg = "Nenhum registro para analisar no arquivo de dados " + PARAMETROS::ARQNOME;
    EXPECT_EQ(parada([] { DESPACHO::PRIMEIRODESPACHO(1); }), msg);
    EXPECT_EQ(erros(), msg + "\n");
}

TEST_F(Despacho, PedigreeReadOnlyForModel126) {
    PARAMETROS::ARQNOME = arquivo("d.txt", "h\nI1 F1 B1 1 5\n");
    PARAMETROS::ARQPEDIGREE = arquivo("p.ped", "h\nF1 M1 0\nM1 0 0\n");
    DESPACHO::PRIMEIRODESPACHO(126);
    EXPECT_EQ(NFAMILIAS, 1);
    SOLUCAO::PARENTESCO = false;
    DESPACHO::PASSOSPEDIGREE(126);
    EXPECT_TRUE(SOLUCAO::PARENTESCO);
    EXPECT_FALSE(SOLUCAO::DOMINANCIA);
    EXPECT_EQ(NGENITORES, 2);
    EXPECT_EQ(NFAMILIAS, 1);  // the reader's count holds again
    EXPECT_EQ(semBrancos(FAMILIAS::FAMILIACODIGO(2)), "M1");  // the appended parent stays beyond it

    // a model without pedigree steps leaves everything as it was
    SOLUCAO::PARENTESCO = false;
    DESPACHO::PASSOSPEDIGREE(1);
    EXPECT_FALSE(SOLUCAO::PARENTESCO);
}

TEST_F(Despacho, PedigreeStepsBuildTheInversesOverTheReadersUnits) {
    struct {
        int modelo;
        bool dominancia;
    } casos[] = {{30, true}, {40, false}, {164, true}};
    for (const auto& c : casos) {
        apoio::reiniciarTudo();
        PARAMETROS::NUMVARIAVEIS = PARAMETROS::ORDEMVARIAVEL = 1;
        const char* dados = c.modelo == 40 ? "h\nI1 P9 F1 B1 L1 Q1 1 5\nI2 P9 F2 B1 L2 Q3 1 6\nI3 P9 F3 B2 L3 Q2 1 7\n"
                                           : "h\nI1 F1 B1 1 5\nI2 F2 B1 1 6\nI3 F3 B2 1 7\n";
        PARAMETROS::ARQNOME = arquivo("d.txt", dados);
        PARAMETROS::ARQPEDIGREE = arquivo("p.ped", "h\nF1 P1 M1\nF2 P1 M1\nF3 P1 M2\nP1 0 0\nM1 0 0\nM2 0 0\nP9 0 0\n");
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(c.modelo));
        const int unidades = NFAMILIAS;
        DADOS::ALOCARLOCAISFAMILIAS();
        FATORACAO::FATORACAOALOCAR();
        SOLUCAO::MATRIZESAEDZERAR();
        SOLUCAO::PARENTESCO = SOLUCAO::DOMINANCIA = false;
        DESPACHO::PASSOSPEDIGREE(static_cast<rt::Inteiro2>(c.modelo));
        EXPECT_TRUE(SOLUCAO::PARENTESCO) << c.modelo;
        EXPECT_EQ(SOLUCAO::DOMINANCIA, c.dominancia) << c.modelo;
        EXPECT_EQ(NGENITORES, 7) << c.modelo;
        EXPECT_EQ(NFAMILIAS, unidades) << c.modelo;
    }
}

TEST_F(Despacho, PedigreeModelWithoutItsFileStopsAtThePedigreeStep) {
    PARAMETROS::ARQNOME = arquivo("d.txt", "h\nI1 F1 B1 1 5\n");
    PARAMETROS::ARQPEDIGREE = (pasta_ / "ausente.ped").string();
    DESPACHO::PRIMEIRODESPACHO(30);
    EXPECT_EQ(parada([] { DESPACHO::PASSOSPEDIGREE(30); }), "Arquivo não encontrado: " + PARAMETROS::ARQPEDIGREE);
}

TEST_F(Despacho, ReportDispatch) {
    DESPACHO::DESPACHORELATORIO(149, 96, 1.0);  // no report routine: nothing happens
    DESPACHO::DESPACHORELATORIO(DESPACHO::ultimoModelo() + 1, 96, 1.0);
    EXPECT_TRUE(DESPACHO::relatorioDisponivel(1));
    EXPECT_FALSE(DESPACHO::relatorioDisponivel(126));
}

// The codes that used to merge in silence, each in the smallest file a
// breeder would write with it numbered inside its owner: the line that
// brings the code under a second owner stops the run, naming the line, the
// code, its owners on that line and in its first record, and how to code
// it. The same records with the codes written apart, as the clause says
// (the owner's code joined to the number), read as two levels.
TEST_F(Despacho, CodeNumberedInsideItsOwnerStopsAndCodesWrittenApartRead) {
    struct Caso {
        int modelo;
        const char* quebra;  // the header, line 2, line 3 that brings the code under another owner
        const char* texto;   // the message after "linha 3: "
        const char* apartados;  // the same records, the code written apart
        int (*niveis)();     // the levels of the column
    } casos[] = {
        // Families numbered inside every population (5: factor 4).
        {5, "h\nI1 F1 B1 P1 R1 1 5\nI2 F1 B1 P2 R2 1 6\n",
         "a família \"F1\" tem aqui população \"R2\", mas no seu primeiro registro população \"R1\"; dê a cada "
         "família um código próprio dentro da sua população, como P1F03",
         "h\nI1 R1F1 B1 P1 R1 1 5\nI2 R2F1 B1 P2 R2 1 6\n", [] { return NFAMILIAS; }},
        // The plot measured repeatedly (28) lies in one hybrid (the family
        // column) and one block: plots numbered P1 inside every hybrid merge.
        {28, "h\nI1 H1 B1 P1 1 5\nI2 H2 B1 P1 1 6\n",
         "a parcela \"P1\" tem aqui família \"H2\" e bloco \"B1\", mas no seu primeiro registro família \"H1\" e bloco "
         "\"B1\"; dê a cada parcela um código próprio dentro da sua família e do seu bloco, como B1F03P1",
         "h\nI1 H1 B1 B1H1P1 1 5\nI2 H2 B1 B1H2P1 1 6\n", [] { return NPARCELAS; }},
        // The genotype-by-location cell coded by the genotype alone (51).
        {51, "h\nL1 I1 G1 B1 P1 G1 1 5\nL2 I2 G1 B2 P2 G1 1 6\n",
         "a célula \"G1\" tem aqui genótipo \"G1\" e local \"L2\", mas no seu primeiro registro genótipo \"G1\" e "
         "local \"L1\"; dê a cada par de genótipo e local um código de célula próprio, como L1G03",
         "h\nL1 I1 G1 B1 P1 L1G1 1 5\nL2 I2 G1 B2 P2 L2G1 1 6\n", [] { return NFATOR4; }},
        // The same at the harvests of one trial (55), whose location column is the harvest.
        {55, "h\nS1 I1 G1 S1B1 K1 G1 1 5\nS2 I2 G1 S2B1 K1 G1 1 6\n",
         "a célula \"G1\" tem aqui genótipo \"G1\" e safra \"S2\", mas no seu primeiro registro genótipo \"G1\" e "
         "safra \"S1\"; dê a cada par de genótipo e safra um código de célula próprio, como S1G03",
         "h\nS1 I1 G1 S1B1 K1 S1G1 1 5\nS2 I2 G1 S2B1 K1 S2G1 1 6\n", [] { return NFATOR4; }},
        // A plant-by-pathogen combination coded by the plant alone (185).
        {185, "h\nR1 H1 B1 K1 H1 1 5\nR2 H1 B1 K2 H1 1 6\n",
         "a combinação \"H1\" tem aqui planta \"H1\" e patógeno \"K2\", mas no seu primeiro registro planta \"H1\" e "
         "patógeno \"K1\"; dê a cada par de planta e patógeno um código de combinação próprio, como H03I2",
         "h\nR1 H1 B1 K1 H1K1 1 5\nR2 H1 B1 K2 H1K2 1 6\n", [] { return NFATOR4; }},
        // An F1 cross coded by its parent 1 alone (194: parent 1, parent 2,
        // F1 cross; the F1 plots name no F2 population).
        {194, "h\nI1 A1 Q1 B2 A1 0 R1 1 5\nI2 A1 Q1 B3 A1 0 R1 1 6\n",
         "o cruzamento \"A1\" tem aqui genitor 1 \"A1\", genitor 2 \"B3\" e população F2 \"0\", mas no seu primeiro "
         "registro genitor 1 \"A1\", genitor 2 \"B2\" e população F2 \"0\"; dê a cada par de genitor 1 e genitor 2 um "
         "código de cruzamento próprio, como A03B07",
         "h\nI1 A1 Q1 B2 A1B2 0 R1 1 5\nI2 A1 Q1 B3 A1B3 0 R1 1 6\n", [] { return NFATOR4; }},
        // A diallel's cross coded by the mother alone (33: father, mother).
        {33, "h\nI1 P1 M1 B1 Q1 M1 1 5\nI2 P2 M1 B1 Q2 M1 1 6\n",
         "o cruzamento \"M1\" tem aqui pai \"P2\" e mãe \"M1\", mas no seu primeiro registro pai \"P1\" e mãe \"M1\"; dê "
         "a cada par de pai e mãe um código de cruzamento próprio, como P03M07",
         "h\nI1 P1 M1 B1 Q1 P1M1 1 5\nI2 P2 M1 B1 Q2 P2M1 1 6\n", [] { return NFATOR4; }},
        // Blocks numbered alike at every location, on the reader that binds a
        // block to its location while it counts the codes (37).
        {37, "h\nL1 I1 P1 M1 B1 L1C1 C1 V1 1 5\nL2 I2 P1 M1 B1 L2C1 C1 V2 1 6\n",
         "o bloco \"B1\" tem aqui local \"L2\", mas no seu primeiro registro local \"L1\"; dê a cada bloco um código "
         "próprio dentro do seu local, como L1B1",
         "h\nL1 I1 P1 M1 L1B1 L1C1 C1 V1 1 5\nL2 I2 P1 M1 L2B1 L2C1 C1 V2 1 6\n", [] { return NBLOCOS; }},
        // A cross coded by the female alone (87: male, female, cross).
        {87, "h\nI1 M1 B1 F1 F1 1 5\nI2 M2 B1 F1 F1 1 6\n",
         "o cruzamento \"F1\" tem aqui macho \"M2\" e fêmea \"F1\", mas no seu primeiro registro macho \"M1\" e fêmea "
         "\"F1\"; dê a cada par de macho e fêmea um código de cruzamento próprio, como M03F07",
         "h\nI1 M1 B1 F1 M1F1 1 5\nI2 M2 B1 F1 M2F1 1 6\n", [] { return NFATOR4; }},
        // Plants K1 inside every g3 progeny (195, factor 5 of factor 4).
        {195, "h\nI1 A1 B1 P1 C1 K1 R1 1 5\nI2 A1 B1 P2 C2 K1 R1 1 6\n",
         "a entidade genética 4 \"K1\" tem aqui entidade genética 3 \"C2\", mas no seu primeiro registro entidade "
         "genética 3 \"C1\"; dê a cada entidade genética 4 um código próprio dentro da sua entidade genética 3, como "
         "C3D4",
         "h\nI1 A1 B1 P1 C1 C1K1 R1 1 5\nI2 A1 B1 P2 C2 C2K1 R1 1 6\n", [] { return NFATOR5; }},
        // Families F1 inside every population: the plot column (186), factor 5 (154).
        {186, "h\nS1 I1 F1 B1 P1 Q1 5 5\nS1 I2 F1 B1 P2 Q2 5 6\n",
         "a família \"F1\" tem aqui população \"P2\", mas no seu primeiro registro população \"P1\"; dê a cada "
         "família um código próprio dentro da sua população, como P1F03",
         "h\nS1 I1 P1F1 B1 P1 Q1 5 5\nS1 I2 P2F1 B1 P2 Q2 5 6\n", [] { return NFAMILIAS; }},
        {154, "h\nI1 F1 B1 P1 K1 V1 1 5\nI2 F1 B2 P2 K2 V2 1 6\n",
         "a família \"F1\" tem aqui população \"V2\", mas no seu primeiro registro população \"V1\"; dê a cada "
         "família um código próprio dentro da sua população, como P1F03",
         "h\nI1 V1F1 B1 P1 K1 V1 1 5\nI2 V2F1 B2 P2 K2 V2 1 6\n", [] { return NFAMILIAS; }},
        // 169: a member in two clones; clones K1 inside every family.
        {169, "h\nI1 M1 B1 K1 G1 R1 1 5\nI2 M1 B2 K2 G1 R1 1 6\n",
         "o membro \"M1\" tem aqui clone \"K2\", mas no seu primeiro registro clone \"K1\"; dê a cada membro um "
         "código próprio dentro do seu clone, como K1I1",
         "h\nI1 M1 B1 K1 G1 R1 1 5\nI2 M2 B2 K2 G1 R1 1 6\n", [] { return NPARCELAS; }},
        {169, "h\nI1 M1 B1 K1 G1 R1 1 5\nI2 M2 B1 K1 G2 R1 1 6\n",
         "o clone \"K1\" tem aqui família \"G2\", mas no seu primeiro registro família \"G1\"; dê a cada clone um "
         "código próprio dentro da sua família, como F03K1",
         "h\nI1 M1 B1 G1K1 G1 R1 1 5\nI2 M2 B1 G2K1 G2 R1 1 6\n", [] { return NPARCELAS; }},
        // 163: clones K1 inside every progeny.
        {163, "h\nI1 F1 B1 P1 K1 1 1.5 5\nI2 F2 B1 P2 K1 1 2.5 6\n",
         "o clone \"K1\" tem aqui progênie \"F2\", mas no seu primeiro registro progênie \"F1\"; dê a cada clone um "
         "código próprio dentro da sua progênie, como F03K1",
         "h\nI1 F1 B1 P1 F1K1 1 1.5 5\nI2 F2 B1 P2 F2K1 1 2.5 6\n", [] { return NFATOR4; }},
        // The genotype-by-block-by-measurement level of 116 coded by the measurement alone.
        {116, "h\nI1 G1 B1 G1B1 G1M1 V1 K1 1 5\nI2 G2 B1 G2B1 G2M1 V1 K2 1 6\n",
         "o nível da interação \"V1\" tem aqui fator 4 \"G2M1\" e parcela \"G2B1\", mas no seu primeiro registro "
         "fator 4 \"G1M1\" e parcela \"G1B1\"; dê a cada nível da interação um código próprio dentro do seu fator 4 e "
         "da sua parcela, como X1P1V1",
         "h\nI1 G1 B1 G1B1 G1M1 G1B1M1 K1 1 5\nI2 G2 B1 G2B1 G2M1 G2B1M1 K2 1 6\n", [] { return NFATOR5; }},
        // Random blocks Q1 inside every replicate (181) and location (160); the
        // incomplete block of an augmented layout at every location (152).
        {181, "h\nI1 M1 R1 F1 C1 C1E1 Q1 1 5\nI2 M2 R2 F2 C2 C2E1 Q1 1 6\n",
         "o bloco \"Q1\" tem aqui repetição \"R2\", mas no seu primeiro registro repetição \"R1\"; dê a cada bloco um "
         "código próprio dentro da sua repetição, como R1B1",
         "h\nI1 M1 R1 F1 C1 C1E1 R1Q1 1 5\nI2 M2 R2 F2 C2 C2E1 R2Q1 1 6\n", [] { return NFATOR6; }},
        {160, "h\nL1 I1 M1 F1 B1 L1C1 C1 Q1 1 5\nL2 I2 M1 F1 B2 L2C1 C1 Q1 1 6\n",
         "o bloco \"Q1\" tem aqui local \"L2\", mas no seu primeiro registro local \"L1\"; dê a cada bloco um código "
         "próprio dentro do seu local, como L1B1",
         "h\nL1 I1 M1 F1 B1 L1C1 C1 L1Q1 1 5\nL2 I2 M1 F1 B2 L2C1 C1 L2Q1 1 6\n", [] { return NFATOR5; }},
        {152, "h\nS1 I1 G1 B1 K1 S1G1 Q1 1 5\nS2 I2 G2 B2 K2 S2G2 Q1 1 6\n",
         "o bloco incompleto \"Q1\" tem aqui local \"S2\", mas no seu primeiro registro local \"S1\"; dê a cada "
         "bloco incompleto um código próprio dentro do seu local, como L1B1",
         "h\nS1 I1 G1 B1 K1 S1G1 S1Q1 1 5\nS2 I2 G2 B2 K2 S2G2 S2Q1 1 6\n", [] { return NFATOR5; }},
        // 75: augmented blocks numbered alike at every location.
        {75, "h\nL1 I1 G1 B1 A1 L1G1 1 5\nL2 I2 G2 B2 A1 L2G2 1 6\n",
         "o bloco \"A1\" tem aqui local \"L2\", mas no seu primeiro registro local \"L1\"; dê a cada bloco um código "
         "próprio dentro do seu local, como L1B1",
         "h\nL1 I1 G1 B1 L1A1 L1G1 1 5\nL2 I2 G2 B2 L2A1 L2G2 1 6\n", [] { return NPARCELAS; }},
        // 88: plots numbered inside every block, held in factor 5.
        {88, "h\nI1 M1 B1 F1 C1 P1 1 5\nI2 M1 B2 F1 C1 P1 1 6\n",
         "a parcela \"P1\" tem aqui cruzamento \"C1\" e bloco \"B2\", mas no seu primeiro registro cruzamento \"C1\" e "
         "bloco \"B1\"; dê a cada parcela um código próprio dentro do seu cruzamento e do seu bloco, como B1C12P1",
         "h\nI1 M1 B1 F1 C1 B1P1 1 5\nI2 M1 B2 F1 C1 B2P1 1 6\n", [] { return NFATOR5; }},
        // 62: plots P1 inside every progeny (the plot is common to the
        // harvests, and lies in one block of each).
        {62, "h\nS1 I1 F1 B1 P1 S1F1 K1 1 5\nS1 I2 F2 B2 P1 S1F2 K2 1 6\n",
         "a parcela \"P1\" tem aqui família \"F2\" e bloco \"B2\", mas no seu primeiro registro família \"F1\" e "
         "bloco \"B1\"; dê a cada parcela um código próprio dentro da sua família e do seu bloco, como B1F03P1, e "
         "mantenha esse código em todas as safras",
         "h\nS1 I1 F1 B1 F1P1 S1F1 K1 1 5\nS1 I2 F2 B2 F2P1 S1F2 K2 1 6\n", [] { return NPARCELAS; }},
        // 34: the cross-by-location cell coded alike at two locations.
        {34, "h\nL1 I1 M1 F1 B1 X1 C1 1 5\nL2 I2 M1 F1 B2 X1 C1 1 6\n",
         "a célula \"X1\" tem aqui cruzamento \"C1\" e local \"L2\", mas no seu primeiro registro cruzamento \"C1\" e "
         "local \"L1\"; dê a cada par de cruzamento e local um código de célula próprio, como L1C12",
         "h\nL1 I1 M1 F1 B1 L1X1 C1 1 5\nL2 I2 M1 F1 B2 L2X1 C1 1 6\n", [] { return NPARCELAS; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + ": " + c.texto);
        const int m = c.modelo;
        EXPECT_EQ(paradaAoLer(m, c.quebra),
                  "Erro no arquivo " + dadosTxt() + ", linha 3: " + c.texto);
        ler(m, c.apartados);
        EXPECT_EQ(NINDIVIDUOS, 2);
        EXPECT_EQ(c.niveis(), 2);
    }
}

// A code belongs to every level that holds it. Each slip below numbers a
// code inside one of its owners only (plants within their family, plots
// within their family or replicate, cells within their family): the line
// that brings it under a second level of another owner stops the run,
// naming the line, the code and both levels. The same records coded as a
// breeder lays them out, each code its own inside every owner, read as
// distinct levels.
TEST_F(Despacho, CodeTiedToEveryLevelThatHoldsIt) {
    struct Caso {
        int modelo;
        const char* quebra;             // header, line 2, line 3 that brings the code under another level
        const char* codigo;             // the code
        const char *aqui, *primeiro;    // the owner's level on line 3 and on line 2
        const char* apartados;          // the records coded apart
        int (*niveis)();                // the column's levels
        int esperado;
    } casos[] = {
        // A plant in one plot of its family: numbered within the family, one
        // in each plot (8, 154, and 170 beside its interaction and blocks).
        {8, "h\nI1 F01 B1 B1F01 F01r1 1 5\nI2 F01 B2 B2F01 F01r1 1 6\n", "F01r1", "B2F01", "B1F01",
         "h\nI1 F01 B1 B1F01 B1F01r1 1 5\nI2 F01 B2 B2F01 B2F01r1 1 6\n", [] { return NFATOR4; }, 2},
        {154, "h\nI1 V1F1 B1 B1F1 K1 V1 1 5\nI2 V1F1 B2 B2F1 K1 V1 1 6\n", "K1", "B2F1", "B1F1",
         "h\nI1 V1F1 B1 B1F1 B1F1K1 V1 1 5\nI2 V1F1 B2 B2F1 B2F1K1 V1 1 6\n", [] { return NFATOR4; }, 2},
        {170, "h\nI1 F1 A1 A1F1 K1 C1 Q1 1 5\nI2 F1 A2 A2F1 K1 C1 Q1 1 6\n", "K1", "A2F1", "A1F1",
         "h\nI1 F1 A1 A1F1 A1F1K1 C1 Q1 1 5\nI2 F1 A2 A2F1 A2F1K1 C1 Q1 1 6\n", [] { return NFATOR4; }, 2},
        // ... in its plot where factor 5 carries the plant (66), in the
        // genotype-by-location cell, the incomplete block or the augmented
        // block that the plot column holds (69, 70, 68).
        {66, "h\nI1 G1 R1 R1G1 R1Q1 G1r1 1 5\nI2 G1 R2 R2G1 R2Q1 G1r1 1 6\n", "G1r1", "R2G1", "R1G1",
         "h\nI1 G1 R1 R1G1 R1Q1 R1G1r1 1 5\nI2 G1 R2 R2G1 R2Q1 R2G1r1 1 6\n", [] { return NFATOR5; }, 2},
        {69, "h\nI1 G1 L1B1 L1G1 G1r1 1 5\nI2 G1 L2B1 L2G1 G1r1 1 6\n", "G1r1", "L2G1", "L1G1",
         "h\nI1 G1 L1B1 L1G1 L1G1r1 1 5\nI2 G1 L2B1 L2G1 L2G1r1 1 6\n", [] { return NFATOR4; }, 2},
        {70, "h\nI1 G1 R1 R1Q1 G1r1 1 5\nI2 G1 R2 R2Q1 G1r1 1 6\n", "G1r1", "R2Q1", "R1Q1",
         "h\nI1 G1 R1 R1Q1 R1Q1r1 1 5\nI2 G1 R2 R2Q1 R2Q1r1 1 6\n", [] { return NFATOR4; }, 2},
        {68, "h\nI1 G1 T1 A1 G1r1 1 5\nI2 G1 T1 A2 G1r1 1 6\n", "G1r1", "A2", "A1",
         "h\nI1 G1 T1 A1 A1G1r1 1 5\nI2 G1 T1 A2 A2G1r1 1 6\n", [] { return NFATOR4; }, 2},
        // The plant measured at every harvest lies in one plot, the same at
        // every harvest (62: the third record, at the second harvest).
        {62, "h\nS1 I1 F1 B1 F1P1 S1F1 K1 1 5\nS1 I2 F1 B1 F1P2 S1F1 K1 1 6\n", "K1", "F1P2", "F1P1",
         "h\nS1 I1 F1 B1 F1P1 S1F1 F1P1K1 1 5\nS1 I2 F1 B1 F1P2 S1F1 F1P2K1 1 6\nS2 I3 F1 B2 F1P1 S2F1 F1P1K1 1 7\n",
         [] { return NFATOR5; }, 2},
        // A plant of a cross in the cross's plot of its block (100, factor 6).
        {100, "h\nI1 M1 B1 F1 M1F1 K1 M1F1B1 1 5\nI2 M1 B2 F1 M1F1 K1 M1F1B2 1 6\n", "K1", "M1F1B2", "M1F1B1",
         "h\nI1 M1 B1 F1 M1F1 B1K1 M1F1B1 1 5\nI2 M1 B2 F1 M1F1 B2K1 M1F1B2 1 6\n", [] { return NFATOR5; }, 2},
        // A plant in its genotype-by-block cell (116), in its
        // genotype-by-location cell (155, whose plot column changes with the
        // measurement).
        {116, "h\nI1 G1 B1 B1G1 G1M1 B1G1M1 G1r1 1 5\nI2 G1 B2 B2G1 G1M1 B2G1M1 G1r1 1 6\n", "G1r1", "B2G1", "B1G1",
         "h\nI1 G1 B1 B1G1 G1M1 B1G1M1 B1G1r1 1 5\nI2 G1 B2 B2G1 G1M1 B2G1M1 B2G1r1 1 6\n", [] { return NFATOR6; },
         2},
        {155, "h\nL1 I1 G1 L1B1 G1M1 L1G1 L1G1M1 G1r1 1 5\nL2 I2 G1 L2B1 G1M1 L2G1 L2G1M1 G1r1 1 6\n", "G1r1", "L2G1",
         "L1G1", "h\nL1 I1 G1 L1B1 G1M1 L1G1 L1G1M1 L1G1r1 1 5\nL2 I2 G1 L2B1 G1M1 L2G1 L2G1M1 L2G1r1 1 6\n",
         [] { return NFATOR6; }, 2},
        // An ordinary plot holds one family's plants (1), one cross's (33),
        // one treatment's in one replicate (97): plots numbered within the
        // family, the block or the treatment.
        {1, "h\nI1 F1 B1 r1 1 5\nI2 F2 B1 r1 1 6\n", "r1", "F2", "F1", "h\nI1 F1 B1 B1F1r1 1 5\nI2 F2 B1 B1F2r1 1 6\n",
         [] { return NPARCELAS; }, 2},
        {33, "h\nI1 M1 F1 B1 P1 M1F1 1 5\nI2 M2 F2 B1 P1 M2F2 1 6\n", "P1", "M2F2", "M1F1",
         "h\nI1 M1 F1 B1 B1M1F1 M1F1 1 5\nI2 M2 F2 B1 B1M2F2 M2F2 1 6\n", [] { return NPARCELAS; }, 2},
        {97, "h\nI1 R1 T1 P1 1 5\nI2 R2 T1 P1 1 6\n", "P1", "R2", "R1", "h\nI1 R1 T1 R1P1 1 5\nI2 R2 T1 R2P1 1 6\n",
         [] { return NPARCELAS; }, 2},
        // A family-in-block cell lies in one block (158: factor 4; 159: the
        // plot column).
        {158, "h\nI1 F1 B1 B1F1a C1 1 5\nI2 F1 B2 B2F1a C1 1 6\n", "C1", "B2", "B1",
         "h\nI1 F1 B1 B1F1a B1F1 1 5\nI2 F1 B2 B2F1a B2F1 1 6\n", [] { return NFATOR4; }, 2},
        {159, "h\nI1 F1 B1 C1 1 5\nI2 F1 B2 C1 1 6\n", "C1", "B2", "B1", "h\nI1 F1 B1 B1F1 1 5\nI2 F1 B2 B2F1 1 6\n",
         [] { return NPARCELAS; }, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + ": " + c.codigo);
        const int m = c.modelo;
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", c.quebra);
        EXPECT_TRUE(apoio::paradaDeVinculo(parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); }), 3,
                                           c.codigo, {c.aqui, c.primeiro}));
        ler(m, c.apartados);
        EXPECT_EQ(NINDIVIDUOS, static_cast<int>(std::count(c.apartados, c.apartados + std::strlen(c.apartados), '\n')) - 1);
        EXPECT_EQ(c.niveis(), c.esperado);
        EXPECT_EQ(erros(), "");
    }
}

// The harvests of one field are one layout measured again: a block lies at
// one harvest, so a plot, a single plant or an incomplete block meets a new
// block at every harvest and keeps its code there, but lies in one block of
// each. The code in the matching blocks of two harvests is one level; met in
// a second block of one harvest (plots coded by the family alone in every
// replicate, single plants numbered within their genotype, incomplete blocks
// numbered within their replicate) it stops on that line, naming the code,
// the harvest and both blocks, and how to code it: within its block, the
// same at every harvest.
TEST_F(Despacho, HarvestLevelInTwoBlocksOfOneHarvestStops) {
    struct Caso {
        int modelo;
        const char* unico;   // each code in one block of each harvest
        int (*niveis)();     // the plot column's levels
        int esperado;
        const char* quebra;  // the slip: a code met again in another block of one harvest
        long linha;
        const char* texto;   // the message after "linha <n>: "
    } casos[] = {
        // 62 and 79 (harvest, record, family, block, plot, cell, plant):
        // plots coded by the family alone; the slip comes back at the first
        // harvest after the matching block of the second (62), or within the
        // second harvest (79).
        {62,
         "h\nS1 I1 F01 S1B1 B1F01P S1F01 B1F01P1 1 5\nS2 I2 F01 S2B1 B1F01P S2F01 B1F01P1 1 6\n"
         "S1 I3 F01 S1B2 B2F01P S1F01 B2F01P1 1 7\nS2 I4 F01 S2B2 B2F01P S2F01 B2F01P1 1 8\n",
         [] { return NPARCELAS; }, 2,
         "h\nS1 I1 F01 S1B1 F01P S1F01 F01P1 1 5\nS2 I2 F01 S2B1 F01P S2F01 F01P1 1 6\n"
         "S1 I3 F01 S1B2 F01P S1F01 F01P2 1 7\n",
         4,
         "a parcela \"F01P\" tem aqui família \"F01\" e bloco \"S1B2\", mas no seu primeiro registro na safra \"S1\" "
         "família \"F01\" e bloco \"S1B1\"; dê a cada parcela um código próprio dentro da sua família e do seu bloco, "
         "como B1F03P1, e mantenha esse código em todas as safras"},
        {79,
         "h\nS1 I1 G01 S1B1 B1G01P S1G01 B1G01P1 1 5\nS2 I2 G01 S2B1 B1G01P S2G01 B1G01P1 1 6\n"
         "S2 I3 G01 S2B2 B2G01P S2G01 B2G01P1 1 7\n",
         [] { return NPARCELAS; }, 2,
         "h\nS1 I1 G01 S1B1 G01P S1G01 G01P1 1 5\nS2 I2 G01 S2B1 G01P S2G01 G01P1 1 6\n"
         "S2 I3 G01 S2B2 G01P S2G01 G01P2 1 7\n",
         4,
         "a parcela \"G01P\" tem aqui família \"G01\" e bloco \"S2B2\", mas no seu primeiro registro na safra \"S2\" "
         "família \"G01\" e bloco \"S2B1\"; dê a cada parcela um código próprio dentro da sua família e do seu bloco, "
         "como B1F03P1, e mantenha esse código em todas as safras"},
        // 55 (harvest, record, genotype, block, single plant, cell): single
        // plants numbered within their genotype.
        {55,
         "h\nS1 I1 F01 S1B1 B1F01A1 S1F01 1 5\nS2 I2 F01 S2B1 B1F01A1 S2F01 1 6\n"
         "S1 I3 F01 S1B2 B2F01A1 S1F01 1 7\n",
         [] { return NPARCELAS; }, 2,
         "h\nS1 I1 F01 S1B1 F01A1 S1F01 1 5\nS2 I2 F01 S2B1 F01A1 S2F01 1 6\nS1 I3 F01 S1B2 F01A1 S1F01 1 7\n", 4,
         "o indivíduo \"F01A1\" tem aqui família \"F01\" e bloco \"S1B2\", mas no seu primeiro registro na safra \"S1\" "
         "família \"F01\" e bloco \"S1B1\"; dê a cada indivíduo um código próprio dentro da sua família e do seu "
         "bloco, como B1F03I2, e mantenha esse código em todas as safras"},
        // 78 (harvest, record, genotype, replicate, incomplete block, cell,
        // plant): incomplete blocks numbered within their replicate, the
        // same at every harvest.
        {78,
         "h\nS1 I1 G01 S1R1 R1I1 S1G01 K1 1 5\nS2 I2 G01 S2R1 R1I1 S2G01 K1 1 6\n"
         "S1 I3 G02 S1R2 R2I1 S1G02 K2 1 7\nS2 I4 G02 S2R2 R2I1 S2G02 K2 1 8\n",
         [] { return NPARCELAS; }, 2,
         "h\nS1 I1 G01 S1R1 I1 S1G01 K1 1 5\nS2 I2 G01 S2R1 I1 S2G01 K1 1 6\nS1 I3 G02 S1R2 I1 S1G02 K2 1 7\n", 4,
         "o bloco incompleto \"I1\" tem aqui repetição \"S1R2\", mas no seu primeiro registro na safra \"S1\" "
         "repetição \"S1R1\"; dê a cada bloco incompleto um código próprio dentro da sua repetição, como R1B1, e "
         "mantenha esse código em todas as safras"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const int m = c.modelo;
        ler(m, c.unico);
        EXPECT_EQ(NINDIVIDUOS, static_cast<int>(std::count(c.unico, c.unico + std::strlen(c.unico), '\n')) - 1);
        EXPECT_EQ(c.niveis(), c.esperado);
        EXPECT_EQ(erros(), "");
        EXPECT_EQ(paradaAoLer(m, c.quebra),
                  "Erro no arquivo " + dadosTxt() + ", linha " + std::to_string(c.linha) + ": " + c.texto);
    }
}

// A plant of the harvest models (factor 5) is one plant of one plot (or
// incomplete block) at every harvest: the repeatability counts the plot as
// common to its harvests. Plots coded anew at each harvest put the plant in
// another plot at the second harvest, and that line stops; the advice says
// that the plant and its plot keep their codes at every harvest (coding the
// plant within the harvest's plot would make every measurement a plant of
// its own). The trial laid out that way reads one plant and one plot.
TEST_F(Despacho, HarvestPlantStopSaysItsCodesStayAtEveryHarvest) {
    struct Caso {
        int modelo;
        const char* quebra;  // header, line 2, line 3 at the second harvest in another plot
        const char* texto;
        const char* breeder;  // the plot and the plant coded the same at both harvests
    } casos[] = {
        {62, "h\nS1 I1 F01 S1B1 S1P1 S1F01 K1 1 5\nS2 I2 F01 S2B1 S2P1 S2F01 K1 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"F01\" e parcela \"S2P1\", mas no seu primeiro registro família \"F01\" e "
         "parcela \"S1P1\"; dê a cada indivíduo um código próprio dentro da sua família e da sua parcela, como "
         "F03P1I2, e mantenha esse código, e o da sua parcela, em todas as safras",
         "h\nS1 I1 F01 S1B1 P1 S1F01 F01P1I1 1 5\nS2 I2 F01 S2B1 P1 S2F01 F01P1I1 1 6\n"},
        {79, "h\nS1 I1 G01 S1B1 S1P1 S1G01 K1 1 5\nS2 I2 G01 S2B1 S2P1 S2G01 K1 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"G01\" e parcela \"S2P1\", mas no seu primeiro registro família \"G01\" e "
         "parcela \"S1P1\"; dê a cada indivíduo um código próprio dentro da sua família e da sua parcela, como "
         "F03P1I2, e mantenha esse código, e o da sua parcela, em todas as safras",
         "h\nS1 I1 G01 S1B1 P1 S1G01 G01P1I1 1 5\nS2 I2 G01 S2B1 P1 S2G01 G01P1I1 1 6\n"},
        // 78's plot column is the incomplete block of the lattice, named so.
        {78, "h\nS1 I1 G01 S1R1 S1I1 S1G01 K1 1 5\nS2 I2 G01 S2R1 S2I1 S2G01 K1 1 6\n",
         "o indivíduo \"K1\" tem aqui família \"G01\" e bloco incompleto \"S2I1\", mas no seu primeiro registro família "
         "\"G01\" e bloco incompleto \"S1I1\"; dê a cada indivíduo um código próprio dentro da sua família e do seu "
         "bloco incompleto, como B1F03I2, e mantenha esse código, e o do seu bloco incompleto, em todas as safras",
         "h\nS1 I1 G01 S1R1 I1 S1G01 I1G01K1 1 5\nS2 I2 G01 S2R1 I1 S2G01 I1G01K1 1 6\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const int m = c.modelo;
        EXPECT_EQ(paradaAoLer(m, c.quebra),
                  "Erro no arquivo " + dadosTxt() + ", linha 3: " + c.texto);
        ler(m, c.breeder);
        EXPECT_EQ(NINDIVIDUOS, 2);
        EXPECT_EQ(NPARCELAS, 1);
        EXPECT_EQ(NFATOR5, 1);
        EXPECT_EQ(erros(), "");
    }
}

// A permanent plant whose plot column is its genotype-by-location cell (69;
// 155's factor 4) stands in one block of that cell. Plants numbered within
// the cell, restarting in every block, are one plant over the blocks: the
// line that brings the plant into a second block stops, naming both blocks,
// and its advice is a code that no other plant shares (location, block,
// family and plant). Coded so, the plants of the two blocks are two.
TEST_F(Despacho, PermanentPlantLiesInOneBlockOfItsCell) {
    const char* texto =
        "o indivíduo \"F01L1A1\" tem aqui família \"F01\", célula \"L1F01\" e bloco \"L1B2\", mas no seu primeiro "
        "registro família \"F01\", célula \"L1F01\" e bloco \"L1B1\"; dê a cada indivíduo um código próprio dentro da "
        "sua família, da sua célula e do seu bloco, como L1B1F03I2";
    struct Caso {
        int modelo;
        const char* quebra;  // header, two measures of the plant, line 4 in the second block
        const char* unico;   // the plant coded with its block
        int (*plantas)();
    } casos[] = {
        // 69: record, genotype, block, cell, plant.
        {69, "h\nI1 F01 L1B1 L1F01 F01L1A1 1 5\nI2 F01 L1B1 L1F01 F01L1A1 2 6\nI3 F01 L1B2 L1F01 F01L1A1 1 7\n",
         "h\nI1 F01 L1B1 L1F01 F01L1B1A1 1 5\nI2 F01 L1B1 L1F01 F01L1B1A1 2 6\nI3 F01 L1B2 L1F01 F01L1B2A1 1 7\n",
         [] { return NFATOR4; }},
        // 155: location, record, genotype, block, genotype-by-measurement,
        // cell, their interaction, plant.
        {155,
         "h\nL1 I1 F01 L1B1 F01M1 L1F01 L1F01M1 F01L1A1 1 5\nL1 I2 F01 L1B1 F01M2 L1F01 L1F01M2 F01L1A1 2 6\n"
         "L1 I3 F01 L1B2 F01M1 L1F01 L1F01M1 F01L1A1 1 7\n",
         "h\nL1 I1 F01 L1B1 F01M1 L1F01 L1F01M1 F01L1B1A1 1 5\nL1 I2 F01 L1B1 F01M2 L1F01 L1F01M2 F01L1B1A1 2 6\n"
         "L1 I3 F01 L1B2 F01M1 L1F01 L1F01M1 F01L1B2A1 1 7\n",
         [] { return NFATOR6; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const int m = c.modelo;
        EXPECT_EQ(paradaAoLer(m, c.quebra),
                  "Erro no arquivo " + dadosTxt() + ", linha 4: " + texto);
        ler(m, c.unico);
        EXPECT_EQ(NINDIVIDUOS, 3);
        EXPECT_EQ(c.plantas(), 2);
        EXPECT_EQ(erros(), "");
    }
}

// A stop's example of a code is never the code that stopped, which would
// read as the code to keep: where the usual example is that code, its
// outermost piece takes the next number (its width kept).
TEST_F(Despacho, StopExampleIsNeverTheCodeThatStopped) {
    struct Caso {
        int modelo;
        const char* dados;  // header, line 2, line 3 that breaks the tie
        const char* texto;
    } casos[] = {
        // A block of the first location written again at the second (51).
        {51, "h\nL1 I1 G1 L1B1 P1 L1G1 1 5\nL2 I2 G2 L1B1 P2 L2G2 1 6\n",
         "o bloco \"L1B1\" tem aqui local \"L2\", mas no seu primeiro registro local \"L1\"; dê a cada bloco um código "
         "próprio dentro do seu local, como L2B1"},
        // A genotype-by-location cell of the first location written again at
        // the second (51).
        {51, "h\nL1 I1 G03 B1 P1 L1G03 1 5\nL2 I2 G03 B2 P2 L1G03 1 6\n",
         "a célula \"L1G03\" tem aqui genótipo \"G03\" e local \"L2\", mas no seu primeiro registro genótipo \"G03\" e "
         "local \"L1\"; dê a cada par de genótipo e local um código de célula próprio, como L2G03"},
        // A plot of family F03 met with another family (1).
        {1, "h\nI1 F03 B1 F03P1 1 5\nI2 F04 B1 F03P1 1 6\n",
         "a parcela \"F03P1\" tem aqui família \"F04\", mas no seu primeiro registro família \"F03\"; dê a cada parcela "
         "um código próprio dentro da sua família, como F04P1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const int m = c.modelo;
        EXPECT_EQ(paradaAoLer(m, c.dados),
                  "Erro no arquivo " + dadosTxt() + ", linha 3: " + c.texto);
    }
}

// Model 86's group reads two ways: the dam within her sire or a common
// environment that several sires share. Its codes are levels of their own:
// a pen that two sires' offspring share is one group; dams coded apart
// within their sires are one group each.
// "0" is nobody's as an owner too: a level whose records name the owner "0"
// beside one real owner belongs to that owner, whichever came first; a level
// "0" is met under any owner. A second real owner still stops.
TEST_F(Despacho, OwnerZeroIsNone) {
    struct Caso {
        int modelo;
        const char* dados;
        int (*niveis)();
        int esperado;
    } casos[] = {
        // Plant K1 in plot "0" and P1 (8); plant "0" in two plots: two plants.
        {8, "h\nI1 F1 B1 0 K1 1 5\nI2 F1 B1 P1 K1 2 6\nI3 F2 B1 P2 0 1 7\nI4 F3 B1 P3 0 1 8\n", [] { return NFATOR4; }, 2},
        // Clone K1 of progeny "0" and F1 (163).
        {163, "h\nI1 F1 B1 P1 K1 1 1.5 5\nI2 0 B1 P2 K1 1 2.5 6\n", [] { return NFATOR4; }, 1},
        // Random block Q1 of replicate "0" and R1 (181).
        {181, "h\nI1 M1 0 F1 C1 C1E1 Q1 1 5\nI2 M2 R1 F2 C2 C2E1 Q1 1 6\n", [] { return NFATOR6; }, 1},
        // A block "0", and a genotype-by-location cell "0", at two locations
        // (51): the several-location reader binds neither to a location.
        {51, "h\nL1 I1 G1 0 P1 L1G1 1 5\nL2 I2 G1 0 P2 L2G1 1 6\n", [] { return NBLOCOS; }, 1},
        {51, "h\nL1 I1 G1 B1 P1 0 1 5\nL2 I2 G1 B2 P2 0 1 6\n", [] { return NFATOR4; }, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", c.dados);
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(c.modelo));
        EXPECT_EQ(c.niveis(), c.esperado);
    }
    recomecar();
    PARAMETROS::ARQNOME = arquivo("d.txt", "h\nI1 F1 B1 0 K1 1 5\nI2 F1 B1 P1 K1 2 6\nI3 F1 B1 P2 K1 1 7\n");
    EXPECT_TRUE(apoio::paradaDeVinculo(parada([] { DESPACHO::PRIMEIRODESPACHO(8); }), 4, "K1", {"P2", "P1"}));
}

// On the readers with a father column a cross coded "0" is none: records of
// different parents may carry it (half-sib records beside the crosses), on
// every such reader. A real cross code on the same records still stops.
TEST_F(Despacho, CrossZeroIsNoneOnEveryReaderWithAFatherColumn) {
    const std::string paiMae =
        "o cruzamento \"C1\" tem aqui pai \"M2\" e mãe \"F2\", mas no seu primeiro registro pai \"M1\" e mãe \"F1\"; "
        "dê a cada par de pai e mãe um código de cruzamento próprio, como P03M07";
    struct Caso {
        int modelo;
        const char* dados;  // %s: the cross code
        const std::string& texto;
    } casos[] = {
        {36, "h\nI1 M1 F1 B1 %s 1 5\nI2 M2 F2 B1 %s 1 6\n", paiMae},                 // DADOS3A: the plot column
        {33, "h\nI1 M1 F1 B1 P1 %s 1 5\nI2 M2 F2 B1 P2 %s 1 6\n", paiMae},           // DADOS4A
        {38, "h\nI1 M1 F1 B1 P1 %s G1 1 5\nI2 M2 F2 B1 P2 %s G2 1 6\n", paiMae},     // DADOS5A
        {34, "h\nL1 I1 M1 F1 B1 X1 %s 1 5\nL1 I2 M2 F2 B1 X2 %s 1 6\n", paiMae},  // DADOS4LOCAL
        {37, "h\nL1 I1 M1 F1 B1 X1 %s V1 1 5\nL1 I2 M2 F2 B1 X2 %s V2 1 6\n", paiMae},  // DADOS5LOCAL
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const int m = c.modelo;
        for (const char* cruzamento : {"0", "C1"}) {
            std::string dados = c.dados;
            for (std::size_t k = dados.find("%s"); k != std::string::npos; k = dados.find("%s")) dados.replace(k, 2, cruzamento);
            recomecar();
            PARAMETROS::ARQNOME = arquivo("d.txt", dados);
            if (std::string(cruzamento) == "0") {
                DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m));
                EXPECT_EQ(NINDIVIDUOS, 2);
            } else {
                EXPECT_EQ(parada([m] { DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(m)); }),
                          "Erro no arquivo " + PARAMETROS::ARQNOME + ", linha 3: " + c.texto);
            }
        }
    }
}

// A block lies at one location. Where the reader has no location column,
// the location is only in the block and cell codes, and a block holds one
// cell of each genotype (or cross): blocks numbered within their location
// (B1, B2 at every location) would merge the blocks of two locations, so the
// record that brings a second cell of its genotype into a block stops,
// naming the block, the genotype and both cells. The same records with the
// blocks coded apart read silently; a block, cell or genotype "0" is none.
TEST_F(Despacho, BlockWithoutALocationColumnHoldsOneCellOfEachGenotype) {
    const std::string mesmoLocal =
        "; um bloco fica num só local e, sem coluna de local, um código de bloco usado em dois locais seria tomado "
        "como um só bloco: dê a cada bloco um código próprio dentro do seu local, como ";
    struct Caso {
        int modelo;
        const char* quebra;     // the slip: the two locations' blocks coded alike
        int linha;              // the line that stops
        const char* texto;      // the message after "linha n: ", then mesmoLocal and the example
        const char* exemplo;    // the example, never the code that stopped
        const char* apartados;  // the same records, every block a code of its own ("" for none)
    } casos[] = {
        // Model 4's family-by-location cell (factor 4).
        {4, "h\nI1 F01 B1 P1 F01L1 1 5\nI2 F01 B1 P2 F01L2 1 6\n", 3,
         "no bloco \"B1\" o genótipo \"F01\" tem aqui a célula \"F01L2\", mas no seu primeiro registro nesse bloco a "
         "célula \"F01L1\"", "L1B1",
         "h\nI1 F01 L1B1 P1 F01L1 1 5\nI2 F01 L2B1 P2 F01L2 1 6\n"},
        // Another genotype between them; the block's code is the usual example.
        {4, "h\nI1 F01 L1B1 P1 F01L1 1 5\nI2 F02 L1B1 P2 F02L1 1 6\nI3 F02 L1B1 P3 F02L2 1 7\n", 4,
         "no bloco \"L1B1\" o genótipo \"F02\" tem aqui a célula \"F02L2\", mas no seu primeiro registro nesse bloco "
         "a célula \"F02L1\"", "L2B1",
         "h\nI1 F01 L1B1 P1 F01L1 1 5\nI2 F02 L1B1 P2 F02L1 1 6\nI3 F02 L2B1 P3 F02L2 1 7\n"},
        // The cell in the plot column (22, one plant per plot).
        {22, "h\nI1 F1 B1 L1F1 1 5\nI2 F1 B1 L2F1 1 6\n", 3,
         "no bloco \"B1\" o genótipo \"F1\" tem aqui a célula \"L2F1\", mas no seu primeiro registro nesse bloco a "
         "célula \"L1F1\"", "L1B1", "h\nI1 F1 L1B1 L1F1 1 5\nI2 F1 L2B1 L2F1 1 6\n"},
        // In factor 5, beside an incomplete block (13) or a plant measured
        // again (72, with factor 6 the incomplete block).
        {13, "h\nI1 F1 R1 P1 I1 L1F1 1 5\nI2 F1 R1 P2 I2 L2F1 1 6\n", 3,
         "no bloco \"R1\" o genótipo \"F1\" tem aqui a célula \"L2F1\", mas no seu primeiro registro nesse bloco a "
         "célula \"L1F1\"", "L1B1", "h\nI1 F1 L1R1 P1 I1 L1F1 1 5\nI2 F1 L2R1 P2 I2 L2F1 1 6\n"},
        {72, "h\nI1 G1 B1 P1 K1 L1G1 Q1 1 5\nI2 G1 B1 P2 K2 L2G1 Q2 1 6\n", 3,
         "no bloco \"B1\" o genótipo \"G1\" tem aqui a célula \"L2G1\", mas no seu primeiro registro nesse bloco a "
         "célula \"L1G1\"", "L1B1", "h\nI1 G1 L1B1 P1 K1 L1G1 Q1 1 5\nI2 G1 L2B1 P2 K2 L2G1 Q2 1 6\n"},
        // A cross-by-environment cell (181: male, fixed effect, female, cross,
        // cell, random block).
        {181, "h\nI1 M1 R1 F1 M1F1 M1F1L1 Q1 1 5\nI2 M1 R1 F1 M1F1 M1F1L2 Q2 1 6\n", 3,
         "no bloco \"R1\" o cruzamento \"M1F1\" tem aqui a célula \"M1F1L2\", mas no seu primeiro registro nesse "
         "bloco a célula \"M1F1L1\"", "L1B1", "h\nI1 M1 L1R1 F1 M1F1 M1F1L1 Q1 1 5\nI2 M1 L2R1 F1 M1F1 M1F1L2 Q2 1 6\n"},
        // The covariate readers: the cell in the plot column (136), factor 4
        // (132) and factor 5 (134).
        {136, "h\nI1 F1 B1 L1F1 1 1.5 5\nI2 F1 B1 L2F1 1 2.5 6\n", 3,
         "no bloco \"B1\" o genótipo \"F1\" tem aqui a célula \"L2F1\", mas no seu primeiro registro nesse bloco a "
         "célula \"L1F1\"", "L1B1", "h\nI1 F1 L1B1 L1F1 1 1.5 5\nI2 F1 L2B1 L2F1 1 2.5 6\n"},
        {132, "h\nI1 F1 B1 P1 L1F1 1 1.5 5\nI2 F1 B1 P2 L2F1 1 2.5 6\n", 3,
         "no bloco \"B1\" o genótipo \"F1\" tem aqui a célula \"L2F1\", mas no seu primeiro registro nesse bloco a "
         "célula \"L1F1\"", "L1B1", "h\nI1 F1 L1B1 P1 L1F1 1 1.5 5\nI2 F1 L2B1 P2 L2F1 1 2.5 6\n"},
        {134, "h\nI1 F1 B1 P1 I1 L1F1 1 1.5 5\nI2 F1 B1 P2 I2 L2F1 1 2.5 6\n", 3,
         "no bloco \"B1\" o genótipo \"F1\" tem aqui a célula \"L2F1\", mas no seu primeiro registro nesse bloco a "
         "célula \"L1F1\"", "L1B1", "h\nI1 F1 L1B1 P1 I1 L1F1 1 1.5 5\nI2 F1 L2B1 P2 I2 L2F1 1 2.5 6\n"},
        // "0" is nobody's: a block "0", a cell "0" and a genotype "0" hold
        // records of two locations.
        {4, "h\nI1 F01 0 P1 F01L1 1 5\nI2 F01 0 P2 F01L2 1 6\n", 0, "", "", ""},
        {4, "h\nI1 F01 B1 P1 0 1 5\nI2 F01 B1 P2 F01L2 1 6\nI3 F01 B1 P3 0 1 7\n", 0, "", "", ""},
        {22, "h\nI1 0 B1 L1F1 1 5\nI2 0 B1 L2F1 1 6\n", 0, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + ": " + c.quebra);
        const int m = c.modelo;
        if (c.linha == 0) {
            ler(m, c.quebra);
            EXPECT_EQ(erros(), "");
            continue;
        }
        const std::string esperado = "Erro no arquivo " + dadosTxt() + ", linha " + std::to_string(c.linha) + ": " +
                                     c.texto + mesmoLocal + c.exemplo;
        EXPECT_EQ(paradaAoLer(m, c.quebra), esperado);
        EXPECT_EQ(erros(), esperado + "\n");
        ler(m, c.apartados);
        EXPECT_EQ(NBLOCOS, 2);
        EXPECT_EQ(erros(), "");
    }
}

// Every row that reads several locations without a location column (the
// location in the block and cell codes alone) stops on the same slip: two
// records of one genotype or cross in block B1, in two of its cells. The
// other columns take a code of their own on each record, but the owners of
// the cells (and theirs), which are the same.
TEST_F(Despacho, EveryRowWithoutALocationColumnHoldsOneCellPerBlock) {
    const std::map<Coluna, std::string> nomes = {{Coluna::Individuo, "ind"}, {Coluna::Pai, "pai"},
                                                 {Coluna::Familia, "fam"},    {Coluna::Bloco, "bloco"},
                                                 {Coluna::Parcela, "parcela"}, {Coluna::Fator4, "f4"},
                                                 {Coluna::Fator5, "f5"},      {Coluna::Fator6, "f6"}};
    std::set<int> modelos;
    for (int m = 1; m <= DESPACHO::ultimoModelo(); ++m) {
        const DESPACHO::Modelo& linha = DESPACHO::modelo(m);
        const ColunasDoLeitor* layout = leitorDe(m);
        if (layout == nullptr || le(*layout, Coluna::Local)) continue;
        // The cell columns, and the columns that own them.
        std::set<Coluna> celulas, comuns{Coluna::Bloco};
        for (Coluna c : layout->colunas) {
            const ENTRADADADOS::Dono& d = linha.donos[c];
            if (d.nivel != Nivel::Celula || std::find(d.de.begin(), d.de.end(), Coluna::Local) == d.de.end()) continue;
            celulas.insert(c);
            std::vector<Coluna> fila(d.de.begin(), d.de.end());
            while (!fila.empty()) {
                const Coluna o = fila.back();
                fila.pop_back();
                if (o == Coluna::Nenhuma || o == Coluna::Local || !comuns.insert(o).second) continue;
                fila.insert(fila.end(), linha.donos[o].de.begin(), linha.donos[o].de.end());
            }
        }
        if (celulas.empty()) continue;
        modelos.insert(m);
        SCOPED_TRACE(m);
        std::string dados = "h\n";
        for (const char* n : {"2", "3"}) {
            for (Coluna c : layout->colunas)
                dados += (c == Coluna::Bloco ? std::string("B1") : nomes.at(c) + (comuns.count(c) ? "1" : n)) + " ";
            dados += layout->covariavel ? "5 1.5 1\n" : "5 1\n";  // tree, [covariate], trait
        }
        const std::string mensagem = paradaAoLer(m, dados);
        EXPECT_EQ(mensagem.rfind("Erro no arquivo " + dadosTxt() + ", linha 3: no bloco \"B1\" ", 0), 0u)
            << mensagem;
    }
    const std::vector<int> esperados =
        lista("3,4,10-14,22,23,25,26,31,32,50,64,65,69,71-73,89,91,128-130,132,134,136,138,142,144,146,148,181,197");
    EXPECT_EQ(modelos, std::set<int>(esperados.begin(), esperados.end()));
}

// 86's group is either the dam within the sire or a common environment: its
// codes are groups of their own. A group met with several sires runs as one
// group, and one warning says so: the first such group, how many sires
// share it, how many groups are shared, and how to code a dam within her
// sire. Groups of one sire each, and a group "0", run silently.
TEST_F(Despacho, GroupOfModel86IsALevelOfItsOwn) {
    const std::string leitura =
        "; um grupo é identificado só pelo seu código e é lido como um só grupo, um ambiente comum aos genitores que o "
        "compartilham. Se o grupo é a mãe dentro do genitor (mães numeradas de 1 a n em cada genitor), dê a cada mãe "
        "um código próprio dentro do seu genitor, como S03D1.";
    struct Caso {
        const char* dados;
        int grupos;            // groups read
        const char* aviso;     // the warning up to the file's name ("": none)
        const char* partilha;  // then, after the file's name, the shared groups
    } casos[] = {
        // Dams coded within their sire: silent, every dam a group.
        {"h\nI1 S1 B1 S1D1 1 5\nI2 S1 B1 S1D1 1 6\nI3 S2 B1 S2D1 1 7\nI4 S2 B1 S2D2 1 8\n", 3, "", ""},
        // Two pens, each shared by sires S1 and S2.
        {"h\nI1 S1 B1 G1 1 5\nI2 S2 B1 G1 1 6\nI3 S1 B1 G2 1 7\nI4 S2 B1 G2 1 8\n", 2,
         "Aviso: o grupo \"G1\" tem registros de 2 genitores (machos) no arquivo ", " (2 grupos com mais de um genitor)"},
        // Dams D1 and D2 under every sire: D1 under three, D2 under one.
        {"h\nI1 S1 B1 D1 1 5\nI2 S1 B1 D2 1 6\nI3 S2 B1 D1 1 7\nI4 S3 B1 D1 1 8\nI5 S3 B1 D1 1 9\n", 2,
         "Aviso: o grupo \"D1\" tem registros de 3 genitores (machos) no arquivo ", " (1 grupo com mais de um genitor)"},
        // The group "0" (none) under two sires.
        {"h\nI1 S1 B1 0 1 5\nI2 S2 B1 0 1 6\n", 1, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dados);
        ler(86, c.dados);
        EXPECT_EQ(NPARCELAS, c.grupos);
        const std::string aviso = *c.aviso ? c.aviso + dadosTxt() + c.partilha + leitura + "\n" : "";
        EXPECT_EQ(erros(), aviso);
    }
}

// A model whose pedigree relates its genetic units says when units of the
// data are named nowhere in the pedigree file (as an individual or a
// parent): each is a founder unrelated to every other member. One warning
// gives how many of how many, and the first five codes. A unit named only as
// a parent is in the pedigree; a unit "0" is none; model 126, which reads the
// pedigree without using it, says nothing.
TEST_F(Despacho, DataUnitsAbsentFromThePedigreeAreSaid) {
    const std::string tomadas = "; são tomadas como fundadores sem parentesco com nenhum outro membro. ";
    const std::string tomada = "; é tomada como um fundador sem parentesco com nenhum outro membro. ";
    const std::string confira =
        "Confira se o pedigree é o do ensaio e se os seus códigos são escritos como no arquivo de dados.";
    struct Caso {
        int modelo;
        const char* dados;
        const char* pedigree;
        std::string aviso;  // between the file names: "<n> de <m> unidades ... pedigree " and the rest
        std::string resto;  // after the pedigree's name ("": no warning)
    } casos[] = {
        // F1 on a line of its own, F2 named as a parent only: present.
        {31, "h\nI1 F1 B1 C1 1 5\nI2 F2 B1 C2 1 6\n", "h\nF1 F2 0\n", "", ""},
        // F3 named nowhere.
        {31, "h\nI1 F1 B1 C1 1 5\nI2 F2 B1 C2 1 6\nI3 F3 B1 C3 1 7\n", "h\nF1 F2 0\n",
         "Aviso: 1 de 3 unidades genéticas do arquivo de dados %d não aparece no arquivo de pedigree %p",
         ", nem como indivíduo nem como genitor: \"F3\"" + tomada + confira},
        // Two named nowhere, among the father column's too (40: father, mother).
        {40, "h\nI1 P1 F1 B1 L1 Q1 1 5\nI2 P2 F2 B1 L2 Q2 1 6\n", "h\nF1 P1 0\n",
         "Aviso: 2 de 4 unidades genéticas do arquivo de dados %d não aparecem no arquivo de pedigree %p",
         ", nem como indivíduo nem como genitor: \"P2\" e \"F2\"" + tomadas + confira},
        // The pedigree of another trial: every unit absent, the first five named.
        {165, "h\nI1 A1 B1 1 5\nI2 A2 B1 1 6\nI3 A3 B1 1 7\nI4 A4 B1 1 8\nI5 A5 B1 1 9\nI6 A6 B1 1 10\nI7 A7 B1 1 11\n",
         "h\nX1 X2 X3\n",
         "Aviso: 7 de 7 unidades genéticas do arquivo de dados %d não aparecem no arquivo de pedigree %p",
         ", nem como indivíduo nem como genitor: \"A1\", \"A2\", \"A3\", \"A4\", \"A5\" e mais 2" + tomadas + confira},
        // A unit "0" is none (the family column of 30 reads it as a unit).
        {30, "h\nI1 0 B1 1 5\nI2 F1 B1 1 6\nI3 F2 B1 1 7\n", "h\nF1 0 0\n",
         "Aviso: 1 de 2 unidades genéticas do arquivo de dados %d não aparece no arquivo de pedigree %p",
         ", nem como indivíduo nem como genitor: \"F2\"" + tomada + confira},
        // 126 reads the pedigree and relates nobody.
        {126, "h\nI1 F1 B1 1 5\nI2 F2 B1 1 6\n", "h\nX1 0 0\n", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modelo) + ": " + c.dados);
        recomecar();
        PARAMETROS::ARQNOME = arquivo("d.txt", c.dados);
        PARAMETROS::ARQPEDIGREE = arquivo("p.ped", c.pedigree);
        DESPACHO::PRIMEIRODESPACHO(static_cast<rt::Inteiro2>(c.modelo));
        DADOS::ALOCARLOCAISFAMILIAS();
        FATORACAO::FATORACAOALOCAR();
        SOLUCAO::MATRIZESAEDZERAR();
        DESPACHO::PASSOSPEDIGREE(static_cast<rt::Inteiro2>(c.modelo));
        std::string aviso = c.aviso;
        if (!aviso.empty()) {
            aviso.replace(aviso.find("%d"), 2, PARAMETROS::ARQNOME);
            aviso.replace(aviso.find("%p"), 2, PARAMETROS::ARQPEDIGREE);
            aviso += c.resto + "\n";
        }
        EXPECT_EQ(erros(), aviso);
    }
}

// On the readers with a father column "0" is nobody's as a parent of a cross
// too, as the crosses of the family and plot columns take it: a record of
// cross C1 naming father or mother "0" beside the cross's parents reads, and
// the cross's parents are its real ones whichever record named them first. A
// second real parent still stops.
TEST_F(Despacho, ParentZeroOfACrossIsNobodys) {
    struct Leitura {
        int modelo;
        const char* linha;  // a record of cross C1, %s the father and the mother
    } leituras[] = {
        {36, "I %s %s B1 C1 1 5\n"},          // DADOS3A: the cross in the plot column
        {33, "I %s %s B1 P1 C1 1 5\n"},       // DADOS4A
        {189, "I %s %s B1 P1 C1 1 5\n"},      // DADOS4A, the line diallel
        {38, "I %s %s B1 P1 C1 G1 1 5\n"},    // DADOS5A
        {34, "L1 I %s %s B1 X1 C1 1 5\n"},    // DADOS4LOCAL
        {37, "L1 I %s %s B1 X1 C1 V1 1 5\n"}, // DADOS5LOCAL
    };
    auto registro = [](const char* linha, const char* pai, const char* mae) {
        char b[128];
        std::snprintf(b, sizeof b, linha, pai, mae);
        return std::string(b);
    };
    struct Caso {
        std::vector<std::pair<const char*, const char*>> pais;  // father and mother of each record
        const char* texto;  // the stop at the last line, "" when the file reads
    } casos[] = {
        {{{"P1", "M1"}, {"P1", "0"}, {"0", "M1"}, {"0", "0"}}, ""},
        {{{"0", "0"}, {"P1", "0"}, {"0", "M1"}, {"P1", "M1"}}, ""},
        {{{"P1", "0"}, {"0", "M1"}, {"P2", "0"}},
         "o cruzamento \"C1\" tem aqui pai \"P2\" e mãe \"0\", mas no seu primeiro registro pai \"P1\" e mãe \"M1\"; dê "
         "a cada par de pai e mãe um código de cruzamento próprio, como P03M07"},
    };
    for (const Leitura& l : leituras)
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(l.modelo) + " " + c.pais.front().first + c.pais.front().second);
            std::string dados = "h\n";
            for (const auto& [pai, mae] : c.pais) dados += registro(l.linha, pai, mae);
            const int m = l.modelo;
            if (*c.texto) {
                EXPECT_EQ(paradaAoLer(m, dados),
                          "Erro no arquivo " + dadosTxt() + ", linha " + std::to_string(c.pais.size() + 1) + ": " +
                              c.texto);
                continue;
            }
            ler(m, dados);
            EXPECT_EQ(NINDIVIDUOS, 4);
            const bool naParcela = m == 36;
            const int pai = naParcela ? PARCELAS::PARCELAPAI(1) : FATORES4::FATOR4PAI(1);
            const int mae = naParcela ? PARCELAS::PARCELAFAMILIA(1) : FATORES4::FATOR4FAMILIA(1);
            ASSERT_GE(pai, 1);
            ASSERT_GE(mae, 1);
            EXPECT_EQ(semBrancos(FAMILIAS::FAMILIACODIGO(pai)), "P1");
            EXPECT_EQ(semBrancos(FAMILIAS::FAMILIACODIGO(mae)), "M1");
        }
}

}  // namespace

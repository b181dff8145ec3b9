#include "Despacho.h"

#include <optional>
#include <string>

#include "Constantes.h"
#include "dados/EntradaDados.h"
#include "dados/EntradaDadosLocal.h"
#include "Parametros.h"
#include "solucao/ParentescoCompleto.h"
#include "solucao/Solucao.h"
#include "models/Solucao01.h"
#include "models/Solucao02.h"
#include "models/Solucao03.h"
#include "models/Solucao04.h"
#include "models/Solucao05.h"
#include "models/Solucao06.h"
#include "models/Solucao07.h"
#include "models/Solucao08.h"
#include "models/Solucao09.h"
#include "models/Solucao10.h"
#include "models/Solucao100.h"
#include "models/Solucao101.h"
#include "models/Solucao102.h"
#include "models/Solucao103.h"
#include "models/Solucao104.h"
#include "models/Solucao105.h"
#include "models/Solucao106.h"
#include "models/Solucao107.h"
#include "models/Solucao108.h"
#include "models/Solucao109.h"
#include "models/Solucao11.h"
#include "models/Solucao110.h"
#include "models/Solucao111.h"
#include "models/Solucao112.h"
#include "models/Solucao113.h"
#include "models/Solucao114.h"
#include "models/Solucao115.h"
#include "models/Solucao116.h"
#include "models/Solucao117.h"
#include "models/Solucao118.h"
#include "models/Solucao119.h"
#include "models/Solucao120.h"
#include "models/Solucao12.h"
#include "models/Solucao13.h"
#include "models/Solucao14.h"
#include "models/Solucao121.h"
#include "models/Solucao122.h"
#include "models/Solucao123.h"
#include "models/Solucao124.h"
#include "models/Solucao125.h"
#include "models/Solucao127.h"
#include "models/Solucao128.h"
#include "models/Solucao129.h"
#include "models/Solucao130.h"
#include "models/Solucao131.h"
#include "models/Solucao132.h"
#include "models/Solucao133.h"
#include "models/Solucao134.h"
#include "models/Solucao135.h"
#include "models/Solucao136.h"
#include "models/Solucao137.h"
#include "models/Solucao138.h"
#include "models/Solucao139.h"
#include "models/Solucao140.h"
#include "models/Solucao141.h"
#include "models/Solucao142.h"
#include "models/Solucao143.h"
#include "models/Solucao144.h"
#include "models/Solucao145.h"
#include "models/Solucao146.h"
#include "models/Solucao147.h"
#include "models/Solucao148.h"
#include "models/Solucao15.h"
#include "models/Solucao151.h"
#include "models/Solucao152.h"
#include "models/Solucao153.h"
#include "models/Solucao154.h"
#include "models/Solucao155.h"
#include "models/Solucao156.h"
#include "models/Solucao157.h"
#include "models/Solucao158.h"
#include "models/Solucao159.h"
#include "models/Solucao160.h"
#include "models/Solucao161.h"
#include "models/Solucao162.h"
#include "models/Solucao163.h"
#include "models/Solucao16.h"
#include "models/Solucao164.h"
#include "models/Solucao165.h"
#include "models/Solucao166.h"
#include "models/Solucao167.h"
#include "models/Solucao168.h"
#include "models/Solucao169.h"
#include "models/Solucao17.h"
#include "models/Solucao18.h"
#include "models/Solucao180.h"
#include "models/Solucao181.h"
#include "models/Solucao182.h"
#include "models/Solucao183.h"
#include "models/Solucao184.h"
#include "models/Solucao185.h"
#include "models/Solucao186.h"
#include "models/Solucao187.h"
#include "models/Solucao188.h"
#include "models/Solucao189.h"
#include "models/Solucao191.h"
#include "models/Solucao_170_a_175.h"
#include "models/Solucao_176_a_179.h"
#include "models/Solucao19.h"
#include "models/Solucao190.h"
#include "models/Solucao192.h"
#include "models/Solucao193.h"
#include "models/Solucao194.h"
#include "models/Solucao195.h"
#include "models/Solucao196.h"
#include "models/Solucao197.h"
#include "models/Solucao198.h"
#include "models/Solucao199.h"
#include "models/Solucao20.h"
#include "models/Solucao200.h"
#include "models/Solucao21.h"
#include "models/Solucao22.h"
#include "models/Solucao23.h"
#include "models/Solucao24.h"
#include "models/Solucao25.h"
#include "models/Solucao26.h"
#include "models/Solucao27.h"
#include "models/Solucao28.h"
#include "models/Solucao29.h"
#include "models/Solucao30.h"
#include "models/Solucao31.h"
#include "models/Solucao32.h"
#include "models/Solucao33.h"
#include "models/Solucao34.h"
#include "models/Solucao35.h"
#include "models/Solucao36.h"
#include "models/Solucao37.h"
#include "models/Solucao38.h"
#include "models/Solucao39.h"
#include "models/Solucao40.h"
#include "models/Solucao41.h"
#include "models/Solucao42.h"
#include "models/Solucao43.h"
#include "models/Solucao44.h"
#include "models/Solucao45.h"
#include "models/Solucao46.h"
#include "models/Solucao47.h"
#include "models/Solucao48.h"
#include "models/Solucao49.h"
#include "models/Solucao50.h"
#include "models/Solucao51.h"
#include "models/Solucao52.h"
#include "models/Solucao53.h"
#include "models/Solucao54.h"
#include "models/Solucao55.h"
#include "models/Solucao56.h"
#include "models/Solucao57.h"
#include "models/Solucao58.h"
#include "models/Solucao59.h"
#include "models/Solucao60.h"
#include "models/Solucao61.h"
#include "models/Solucao62.h"
#include "models/Solucao63.h"
#include "models/Solucao64.h"
#include "models/Solucao65.h"
#include "models/Solucao66.h"
#include "models/Solucao67.h"
#include "models/Solucao68.h"
#include "models/Solucao69.h"
#include "models/Solucao70.h"
#include "models/Solucao71.h"
#include "models/Solucao72.h"
#include "models/Solucao73.h"
#include "models/Solucao74.h"
#include "models/Solucao75.h"
#include "models/Solucao76.h"
#include "models/Solucao77.h"
#include "models/Solucao78.h"
#include "models/Solucao79.h"
#include "models/Solucao80.h"
#include "models/Solucao81.h"
#include "models/Solucao82.h"
#include "models/Solucao83.h"
#include "models/Solucao84.h"
#include "models/Solucao85.h"
#include "models/Solucao86.h"
#include "models/Solucao87.h"
#include "models/Solucao88.h"
#include "models/Solucao89.h"
#include "models/Solucao90.h"
#include "models/Solucao91.h"
#include "models/Solucao92.h"
#include "models/Solucao93.h"
#include "models/Solucao94.h"
#include "models/Solucao95.h"
#include "models/Solucao96.h"
#include "models/Solucao97.h"
#include "models/Solucao98.h"
#include "models/Solucao99.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"

// The model catalogue: one row per model number, in order from 1 (row 0 is
// the empty row of no model); the last row is the last model number
// (ultimoModelo), and nothing else states the range. The columns are
// told in Despacho.h: {coefficient pair, data reader, owners of its columns'
// codes, pedigree steps, report, facts, heterogeneous-variance run}. A report
// given by its argument list alone (U, UF, ...) has no routine yet; a
// trailing column left out is empty (no fact, no second run). A report
// routine joins the catalogue by naming it in its model's row, {UF,
// SOLUCAO04::RESOLVER04}, and its model joins the heterogeneous-variance run
// by the last column of the same row (SolucaoRelatorioFam for most;
// Despacho.h, "Adding a model's report", says which value each model number
// takes).
namespace DESPACHO {

namespace {
using enum Par;
using enum Pedigree;
using enum Argumentos;
using enum Fato;
namespace E = ENTRADADADOS;

// The `segunda` column's usual values: the second solution, the second
// report and the <base>_Het_Vnn.Fam file; the second solution and the file
// alone (a model without a report).
constexpr Conjunto<Segunda> SolucaoRelatorioFam = Segunda::Solucao | Segunda::Relatorio | Segunda::Fam;
constexpr Conjunto<Segunda> SolucaoFam = Segunda::Solucao | Segunda::Fam;

// ---- the `donos` column ----------------------------------------------------
// One column's decision, joined to a set of decisions with |: a later term
// replaces an earlier one of the same column.
using ENTRADADADOS::Dono;
using ENTRADADADOS::Donos;
using ENTRADADADOS::Nivel;
using enum ENTRADADADOS::Coluna;
struct Decisao {
    ENTRADADADOS::Coluna coluna;
    Dono dono;
};
constexpr Donos operator|(Donos d, Decisao x) {
    d[x.coluna] = x.dono;
    return d;
}
constexpr Decisao ind(Dono d) { return {Individuo, d}; }
constexpr Decisao pai(Dono d) { return {Pai, d}; }
constexpr Decisao fam(Dono d) { return {Familia, d}; }
constexpr Decisao bloco(Dono d) { return {Bloco, d}; }
constexpr Decisao parcela(Dono d) { return {Parcela, d}; }
constexpr Decisao f4(Dono d) { return {Fator4, d}; }
constexpr Decisao f5(Dono d) { return {Fator5, d}; }
constexpr Decisao f6(Dono d) { return {Fator6, d}; }
constexpr Decisao local(Dono d) { return {Local, d}; }
using ColunaDono = ENTRADADADOS::Coluna;
constexpr Dono de(Nivel n, ColunaDono a, ColunaDono b = Nenhuma, ColunaDono c = Nenhuma) { return {n, {a, b, c}}; }

// Levels of their own; with why, where the model leaves a nesting open.
constexpr Dono Proprio{Nivel::Proprio};
constexpr Dono proprio(const char* porque) { return {Nivel::Proprio, {Nenhuma, Nenhuma, Nenhuma}, porque}; }
// The kinds of level that belong to an owner (the words of their stops in
// ENTRADADADOS::quebraTexto).
// A genotype-by-location (or cross-by-location) cell names the location
// among its owners also where the reader has no location column: the
// location is then in the cell and block codes alone, and a block, which
// lies at one location, holds one cell of each genotype or cross
// (ENTRADADADOS::BlocosNoLocalVerificar).
constexpr Dono celula(ColunaDono a, ColunaDono b = Nenhuma) { return de(Nivel::Celula, a, b); }
// A permanent plant or animal: of one family or cross, and in one level of
// the column that holds it (its plot, cell or incomplete block), and in one
// block where that level spans the blocks.
constexpr Dono individuo(ColunaDono a, ColunaDono b = Nenhuma, ColunaDono c = Nenhuma) {
    return de(Nivel::Individuo, a, b, c);
}
// A permanent plant that no level of the row's plot column holds, and why.
constexpr Dono semParcela(Dono d, const char* porque) { return {d.nivel, d.de, porque}; }
constexpr Dono blocoIncompleto(ColunaDono a) { return de(Nivel::BlocoIncompleto, a); }
constexpr Dono blocoDe(ColunaDono a, ColunaDono b = Nenhuma) { return de(Nivel::Bloco, a, b); }
constexpr Dono clone(ColunaDono a) { return de(Nivel::Clone, a); }
constexpr Dono membro(ColunaDono a) { return de(Nivel::Membro, a); }  // a pedigree member of one clone
// A plot of one genetic unit: the ordinary plot of one family (genotype,
// clone, population) or of one cross; held outside the plot column, the
// plot of one cross in one block, of one cross at every occasion (its
// blocks are the occasion's, so only the cross owns it).
constexpr Dono parcelaDe(ColunaDono a, ColunaDono b = Nenhuma) { return de(Nivel::Parcela, a, b); }
constexpr Dono interacao(ColunaDono a, ColunaDono b) { return de(Nivel::Interacao, a, b); }  // a three-way level
constexpr Dono populacao(ColunaDono a) { return de(Nivel::FamiliaNaPopulacao, a); }  // a family's population
// A cross of one male (family column) and one female (plot column), on the
// layouts without a father column; with its F2 population (factor 5).
constexpr Dono Cruzamento = de(Nivel::Cruzamento, Familia, Parcela);
constexpr Dono CruzamentoF2 = de(Nivel::Cruzamento, Familia, Parcela, Fator5);
// A cross of the record's father and family, on the layouts with a father
// column: the reader keeps its parents itself (cruzamentoVerificar).
constexpr Dono CruzamentoDoPai = de(Nivel::Cruzamento, Pai, Familia);
constexpr Dono Combinacao = de(Nivel::Combinacao, Familia, Parcela);  // host plant by pathogen isolate
constexpr Dono ParcelaNaCelula = de(Nivel::ParcelaNaCelula, Familia, Bloco);  // a plot of one family in one block
// A plot of one treatment, where the treatments stand in the block column
// (the completely randomised designs); in randomised blocks, of one
// treatment in one replicate (the family column).
constexpr Dono ParcelaDoTratamento = de(Nivel::ParcelaDoTratamento, Bloco);
constexpr Dono ParcelaDoTratamentoNaRepeticao = de(Nivel::ParcelaDoTratamento, Bloco, Familia);
// The ordinary plot, which holds the plants of one family (genotype,
// clone, population) or of one cross (the diallels' factor 4).
constexpr Dono ParcelaDaFamilia = parcelaDe(Familia);
constexpr Dono ParcelaDoCruzamento = parcelaDe(Fator4);
// A permanent plant of one family in one level of the plot column.
constexpr Dono PlantaNaParcela = individuo(Familia, Parcela);
// ... where the plot column holds its genotype-by-location cell, which
// spans the blocks of the location: the plant stands in one of them.
constexpr Dono PlantaNaCelulaENoBloco = individuo(Familia, Parcela, Bloco);
// At the harvests of one field a block lies at one harvest (the reader ties
// a level to its block within each harvest): the ordinary plot of one family
// and the single plant of a plot, each in one block of every harvest.
constexpr Dono ParcelaDaFamiliaNoBloco = parcelaDe(Familia, Bloco);
constexpr Dono PlantaUnicaNoBloco = individuo(Familia, Bloco);
// Levels of one family that lie in no level of the plot column: a plant
// whose plot column changes with the measurement (it lies in its
// genotype-by-location cell and in its block), a clone or a family planted
// in every block.
constexpr Dono PlantaDaMedicao = semParcela(
    individuo(Familia, Fator4, Bloco),
    "the plot column holds genotype-by-measurement levels, which change over the plant's measurements: the plant lies "
    "in its genotype-by-location cell (factor 4) and in its block");
constexpr Dono CloneDaFamilia =
    semParcela(individuo(Familia), "a clone of its family, planted in every random block of the plot column");
constexpr Dono FamiliaDaPopulacao =
    semParcela(individuo(Familia), "a family of its population (the family column), planted in several plots");

// Nestings the models leave open: levels of their own, and why.
constexpr Dono BlocoDasMedicoes =
    proprio("a random block beside a fixed effect that is not said to be the site: over repeated measurements the "
            "same blocks recur at every occasion");
constexpr Dono BlocoAleatorioAberto =
    proprio("a random block (or augmented block) whose nesting in the fixed effect of the block column the model "
            "does not state");
constexpr Dono LinhaOuColuna =
    proprio("a row or column of the field: the model does not say whether it is numbered within each replicate or "
            "across the field");
constexpr Dono FatorAberto = proprio("a random factor the model names only by its column, with no owner stated");
// Plot columns that hold no plot: levels of their own, and what they hold.
constexpr Dono LinhaOuColunaDoCampo =
    proprio("a row or column of the field, numbered across the field: a code met in another block is the same row or "
            "column");
constexpr Dono GenitorDosCruzamentos =
    proprio("the second parent of the crosses (the female, or the genetic entity that the factor-4 level lies in): a "
            "genetic unit of its own, met in every block");
constexpr Dono GrupoDoAnimal =
    proprio("the group an animal shares besides its sire, read either as its dam within the sire or as a common "
            "environment that several sires share");
constexpr Dono SegundoEfeitoFixo = proprio("the second fixed classification, crossed with the first (the block column)");
constexpr Dono Patogeno = proprio("the pathogen isolate, met in every block with every host plant");
constexpr Dono PopulacaoDasFamilias = proprio("the population, which holds the families (their tie is the family column's)");
constexpr Dono InteracaoDaParcela =
    proprio("a plot-level effect reported as an interaction: whether it is a family's or a population's in the block "
            "the model does not say");
constexpr Dono ParcelaComoBloco =
    proprio("plots whose variance is reported as a block's: whether a plot holds one clone, one progeny or several the "
            "model does not say");
constexpr Dono GenericoCruzado =
    proprio("a generic classification factor: every level is identified by its code alone, crossed or nested as the "
            "user codes it");

// The columns that every reader of a kind reads, decided alike in every
// model: the record's own code (no level: an individual's, a tree's), the
// genetic unit and the block or replicate; the father where the reader has
// one; on the several-location readers the location, and the block within
// it (the reader binds every block to the location of its first record).
constexpr Dono Registro = proprio("the record's own code, kept with the record and no level of any table");
constexpr Donos Unidades = Donos{} | ind(Registro) | fam(Proprio) | bloco(Proprio);
constexpr Donos UnidadesComPai = Unidades | pai(Proprio);
constexpr Donos UnidadesLocais = Unidades | local(Proprio) | bloco(blocoDe(Local));
constexpr Donos UnidadesLocaisComPai = UnidadesLocais | pai(Proprio);

constexpr Modelo catalogo[] = {
    //        {par, leitor, donos, pedigree, relatorio, fatos, segunda}
    /*   0 */ {},
    /*   1 */ {P4, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO01::RESOLVER01}, Fam, SolucaoRelatorioFam},
    /*   2 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {U, SOLUCAO02::RESOLVER02}, Fam, SolucaoRelatorioFam},
    /*   3 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO03::RESOLVER03}, Fam, SolucaoRelatorioFam},
    /*   4 */ {P4, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO04::RESOLVER04}, Fam, SolucaoRelatorioFam},
    /*   5 */ {P4, E::DADOS4, Unidades | fam(populacao(Fator4)) | parcela(ParcelaDaFamilia) | f4(Proprio), SemPedigree, {UF, SOLUCAO05::RESOLVER05}, Fam, SolucaoRelatorioFam},
    /*   6 */ {P4, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO06::RESOLVER06}, Fam, SolucaoRelatorioFam},
    /*   7 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(blocoIncompleto(Bloco)), SemPedigree, {U, SOLUCAO07::RESOLVER07}, Fam, SolucaoRelatorioFam},
    /*   8 */ {P4, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela), SemPedigree, {UF, SOLUCAO08::RESOLVER08}, Fam, SolucaoRelatorioFam},
    /*   9 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela), SemPedigree, {U, SOLUCAO09::RESOLVER09}, Fam, SolucaoRelatorioFam},
    /*  10 */ {P4, E::DADOS4, Unidades | parcela(blocoIncompleto(Bloco)) | f4(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO10::RESOLVER10}, Fam, SolucaoRelatorioFam},
    /*  11 */ {P1, E::DADOS4, Unidades | parcela(blocoIncompleto(Bloco)) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO11::RESOLVER11}, Fam, SolucaoRelatorioFam},
    /*  12 */ {P1, E::DADOS5, Unidades | parcela(ParcelaDaFamilia) | f4(blocoIncompleto(Bloco)) | f5(celula(Familia, Local)), SemPedigree, {U, SOLUCAO12::RESOLVER12}, Fam, SolucaoRelatorioFam},
    /*  13 */ {P4, E::DADOS5, Unidades | parcela(ParcelaDaFamilia) | f4(blocoIncompleto(Bloco)) | f5(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO13::RESOLVER13}, Fam, SolucaoRelatorioFam},
    /*  14 */ {P4, E::DADOS5, Unidades | fam(populacao(Fator4)) | parcela(ParcelaDaFamilia) | f4(Proprio) | f5(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO14::RESOLVER14}, Fam, SolucaoRelatorioFam},
    /*  15 */ {P4, E::DADOS3, Unidades | parcela(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO15::RESOLVER15}, Fam, SolucaoRelatorioFam},
    /*  16 */ {P1, E::DADOS3, Unidades | parcela(blocoIncompleto(Bloco)), SemPedigree, {U, SOLUCAO16::RESOLVER16}, Fam, SolucaoRelatorioFam},
    /*  17 */ {P1, E::DADOS3, Unidades | parcela(blocoIncompleto(Bloco)), SemPedigree, {U, SOLUCAO17::RESOLVER17}, Fam, SolucaoRelatorioFam},
    /*  18 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {U, SOLUCAO18::RESOLVER18}, Fam, SolucaoRelatorioFam},
    /*  19 */ {P4, E::DADOS2, Unidades, SemPedigree, {UF, SOLUCAO19::RESOLVER19}, Fam, SolucaoRelatorioFam},
    /*  20 */ {P1, E::DADOS2, Unidades, SemPedigree, {U, SOLUCAO20::RESOLVER20}, Fam, SolucaoRelatorioFam},
    /*  21 */ {P1, E::DADOS2, Unidades, SemPedigree, {U, SOLUCAO21::RESOLVER21}, Fam, SolucaoRelatorioFam},
    /*  22 */ {P4, E::DADOS3, Unidades | parcela(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO22::RESOLVER22}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  23 */ {P1, E::DADOS3, Unidades | parcela(celula(Familia, Local)), SemPedigree, {U, SOLUCAO23::RESOLVER23}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  24 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO24::RESOLVER24}, Fam, SolucaoRelatorioFam},
    /*  25 */ {P1, E::DADOS3, Unidades | parcela(celula(Familia, Local)), SemPedigree, {U, SOLUCAO25::RESOLVER25}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  26 */ {P1, E::DADOS4, Unidades | parcela(blocoIncompleto(Bloco)) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO26::RESOLVER26}, Fam, SolucaoRelatorioFam},
    /*  27 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela), SemPedigree, {U, SOLUCAO27::RESOLVER27}, Fam, SolucaoRelatorioFam},
    /*  28 */ {P1, E::DADOS3, Unidades | parcela(ParcelaNaCelula), SemPedigree, {U, SOLUCAO28::RESOLVER28}, Fam, SolucaoRelatorioFam},
    /*  29 */ {P1, E::DADOS3, Unidades | parcela(ParcelaNaCelula), SemPedigree, {U, SOLUCAO29::RESOLVER29}, Fam, SolucaoRelatorioFam},
    /*  30 */ {P1, E::DADOS2, Unidades, A0D, {U, SOLUCAO30::RESOLVER30}, Fam, SolucaoRelatorioFam},
    /*  31 */ {P1, E::DADOS3, Unidades | parcela(celula(Familia, Local)), A0D, {U, SOLUCAO31::RESOLVER31}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  32 */ {P1, E::DADOS4, Unidades | parcela(blocoIncompleto(Bloco)) | f4(celula(Familia, Local)), A0D, {U, SOLUCAO32::RESOLVER32}, Fam, SolucaoRelatorioFam},
    /*  33 */ {P2, E::DADOS4A, UnidadesComPai | parcela(ParcelaDoCruzamento) | f4(CruzamentoDoPai), SemPedigree, {UF, SOLUCAO33::RESOLVER33}, Fam | Dialelo, SolucaoRelatorioFam},
    /*  34 */ {P2, E::DADOS4LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai), SemPedigree, {UF, SOLUCAO34::RESOLVER34}, Fam | Dialelo | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  35 */ {P2, E::DADOS4A, UnidadesComPai | parcela(blocoIncompleto(Bloco)) | f4(CruzamentoDoPai), SemPedigree, {UF, SOLUCAO35::RESOLVER35}, Fam | Dialelo, SolucaoRelatorioFam},
    /*  36 */ {P2, E::DADOS3A, UnidadesComPai | parcela(CruzamentoDoPai), SemPedigree, {UF, SOLUCAO36::RESOLVER36}, Fam | Dialelo | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  37 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(parcelaDe(Fator4, Bloco)), SemPedigree, {UF, SOLUCAO37::RESOLVER37}, Fam | Dialelo | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  38 */ {P2, E::DADOS5A, UnidadesComPai | parcela(ParcelaDoCruzamento) | f4(CruzamentoDoPai) | f5(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO38::RESOLVER38}, Fam | Dialelo, SolucaoRelatorioFam},
    /*  39 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO39::RESOLVER39}, Fam | Dialelo | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  40 */ {P2, E::DADOS4A, UnidadesComPai | parcela(ParcelaDoCruzamento) | f4(CruzamentoDoPai), A0, {UF, SOLUCAO40::RESOLVER40}, Fam | Dialelo, SolucaoRelatorioFam},
    /*  41 */ {P2, E::DADOS4LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai), A0, {UF, SOLUCAO41::RESOLVER41}, Fam | Dialelo | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  42 */ {P2, E::DADOS4A, UnidadesComPai | parcela(blocoIncompleto(Bloco)) | f4(CruzamentoDoPai), A0, {UF, SOLUCAO42::RESOLVER42}, Fam | Dialelo, SolucaoRelatorioFam},
    /*  43 */ {P2, E::DADOS3A, UnidadesComPai | parcela(CruzamentoDoPai), A0, {UF, SOLUCAO43::RESOLVER43}, Fam | Dialelo | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  44 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(parcelaDe(Fator4, Bloco)), A0, {UF, SOLUCAO44::RESOLVER44}, Fam | Dialelo | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  45 */ {P2, E::DADOS5A, UnidadesComPai | parcela(ParcelaDoCruzamento) | f4(CruzamentoDoPai) | f5(blocoIncompleto(Bloco)), A0, {UF, SOLUCAO45::RESOLVER45}, Fam | Dialelo, SolucaoRelatorioFam},
    /*  46 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(blocoIncompleto(Bloco)), A0, {UF, SOLUCAO46::RESOLVER46}, Fam | Dialelo | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  47 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), A0D, {U, SOLUCAO47::RESOLVER47}, Fam, SolucaoRelatorioFam},
    /*  48 */ {P1, E::DADOS3, Unidades | parcela(blocoIncompleto(Bloco)), A0D, {U, SOLUCAO48::RESOLVER48}, Fam, SolucaoRelatorioFam},
    /*  49 */ {P1, E::DADOS4, Unidades | parcela(blocoIncompleto(Bloco)) | f4(ParcelaNaCelula), A0D, {U, SOLUCAO49::RESOLVER49}, Fam, SolucaoRelatorioFam},
    /*  50 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), A0D, {U, SOLUCAO50::RESOLVER50}, Fam, SolucaoRelatorioFam},
    /*  51 */ {P1, E::DADOS3LOCAL, UnidadesLocais | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO51::RESOLVER51}, Fam | SemInteracaoLocal | GenotipoExigido, SolucaoRelatorioFam},
    /*  52 */ {P1, E::DADOS3LOCAL, UnidadesLocais | parcela(blocoIncompleto(Bloco)) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO52::RESOLVER52}, Fam | SemInteracaoLocal | GenotipoExigido, SolucaoRelatorioFam},
    /*  53 */ {P1, E::DADOS5LOCAL1, UnidadesLocais | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)) | f5(blocoIncompleto(Bloco)), SemPedigree, {U, SOLUCAO53::RESOLVER53}, Fam | SemInteracaoLocal | GenotipoExigido, SolucaoRelatorioFam},
    /*  54 */ {P1, E::DADOS2LOCAL, UnidadesLocais | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO54::RESOLVER54}, Fam | SemInteracaoLocal | GenotipoExigido, SolucaoRelatorioFam},
    /*  55 */ {P1, E::DADOS3LOCAL, UnidadesLocais | parcela(PlantaUnicaNoBloco) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO55::RESOLVER55}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela | Safras, SolucaoRelatorioFam},
    /*  56 */ {P4, E::DADOS5, Unidades | parcela(ParcelaDaFamilia) | f4(LinhaOuColuna) | f5(LinhaOuColuna), SemPedigree, {UF, SOLUCAO56::RESOLVER56}, Fam, SolucaoRelatorioFam},
    /*  57 */ {P1, E::DADOS5, Unidades | parcela(ParcelaDaFamilia) | f4(Proprio) | f5(Proprio), SemPedigree, {U, SOLUCAO57::RESOLVER57}, Fam, SolucaoRelatorioFam},
    /*  58 */ {P1, E::DADOS4, Unidades | parcela(LinhaOuColunaDoCampo) | f4(LinhaOuColunaDoCampo), SemPedigree, {U, SOLUCAO58::RESOLVER58}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  59 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO59::RESOLVER59}, Fam, SolucaoRelatorioFam},
    /*  60 */ {P1, E::DADOS2, Unidades, SemPedigree, {UF, SOLUCAO60::RESOLVER60}, Fam, SolucaoRelatorioFam},
    /*  61 */ {P1, E::DADOS4, Unidades | fam(populacao(Fator4)) | parcela(ParcelaDaFamilia) | f4(Proprio), SemPedigree, {UF, SOLUCAO61::RESOLVER61}, Fam, SolucaoRelatorioFam},
    /*  62 */ {P1, E::DADOS5LOCAL1, UnidadesLocais | parcela(ParcelaDaFamiliaNoBloco) | f4(celula(Familia, Local)) | f5(PlantaNaParcela), SemPedigree, {U, SOLUCAO62::RESOLVER62}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela | Safras, SolucaoRelatorioFam},
    /*  63 */ {P1, E::DADOS2, Unidades, SemPedigree, {U, SOLUCAO63::RESOLVER63}, Fam, SolucaoRelatorioFam},
    /*  64 */ {P1, E::DADOS5, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia, Local)), SemPedigree, {U, SOLUCAO64::RESOLVER64}, Fam, SolucaoRelatorioFam},
    /*  65 */ {P4, E::DADOS5, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO65::RESOLVER65}, Fam, SolucaoRelatorioFam},
    /*  66 */ {P1, E::DADOS5, Unidades | parcela(ParcelaDaFamilia) | f4(blocoIncompleto(Bloco)) | f5(PlantaNaParcela), SemPedigree, {U, SOLUCAO66::RESOLVER66}, Fam, SolucaoRelatorioFam},
    /*  67 */ {P4, E::DADOS5, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO67::RESOLVER67}, Fam, SolucaoRelatorioFam},
    /*  68 */ {P1, E::DADOS4, Unidades | parcela(BlocoAleatorioAberto) | f4(PlantaNaParcela), SemPedigree, {U, SOLUCAO68::RESOLVER68}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  69 */ {P1, E::DADOS4, Unidades | parcela(celula(Familia, Local)) | f4(PlantaNaCelulaENoBloco), SemPedigree, {U, SOLUCAO69::RESOLVER69}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  70 */ {P1, E::DADOS4, Unidades | parcela(blocoIncompleto(Bloco)) | f4(PlantaNaParcela), SemPedigree, {U, SOLUCAO70::RESOLVER70}, Fam, SolucaoRelatorioFam},
    /*  71 */ {P1, E::DADOS5, Unidades | parcela(blocoIncompleto(Bloco)) | f4(PlantaNaParcela) | f5(celula(Familia, Local)), SemPedigree, {U, SOLUCAO71::RESOLVER71}, Fam, SolucaoRelatorioFam},
    /*  72 */ {P1, E::DADOS6, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia, Local)) | f6(blocoIncompleto(Bloco)), SemPedigree, {U, SOLUCAO72::RESOLVER72}, Fam, SolucaoRelatorioFam},
    /*  73 */ {P4, E::DADOS6, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia, Local)) | f6(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO73::RESOLVER73}, Fam, SolucaoRelatorioFam},
    /*  74 */ {P1, E::DADOS3, Unidades | parcela(BlocoAleatorioAberto), SemPedigree, {U, SOLUCAO74::RESOLVER74}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  75 */ {P1, E::DADOS3LOCAL, UnidadesLocais | parcela(blocoDe(Local)) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO75::RESOLVER75}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  76 */ {P1, E::DADOS3, Unidades | parcela(BlocoAleatorioAberto), SemPedigree, {U, SOLUCAO76::RESOLVER76}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  77 */ {P1, E::DADOS3LOCAL, UnidadesLocais | parcela(blocoDe(Local)) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO77::RESOLVER77}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  78 */ {P1, E::DADOS5LOCAL1, UnidadesLocais | parcela(blocoIncompleto(Bloco)) | f4(celula(Familia, Local)) | f5(PlantaNaParcela), SemPedigree, {U, SOLUCAO78::RESOLVER78}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela | Safras, SolucaoRelatorioFam},
    /*  79 */ {P1, E::DADOS5LOCAL1, UnidadesLocais | parcela(ParcelaDaFamiliaNoBloco) | f4(celula(Familia, Local)) | f5(PlantaNaParcela), SemPedigree, {U, SOLUCAO79::RESOLVER79}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela | Safras, SolucaoRelatorioFam},
    /*  80 */ {P4, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO80::RESOLVER80}, Fam, SolucaoRelatorioFam},
    /*  81 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {U, SOLUCAO81::RESOLVER81}, Fam, SolucaoRelatorioFam},
    /*  82 */ {P4, E::DADOS2, Unidades, SemPedigree, {UF, SOLUCAO82::RESOLVER82}, Fam, SolucaoRelatorioFam},
    /*  83 */ {P1, E::DADOS2, Unidades, SemPedigree, {U, SOLUCAO83::RESOLVER83}, Fam, SolucaoRelatorioFam},
    /*  84 */ {P4, E::DADOS2, Unidades, SemPedigree, {UF, SOLUCAO84::RESOLVER84}, Fam, SolucaoRelatorioFam},
    /*  85 */ {P4, E::DADOSFAMILIABLOCOFATOR4, Unidades | f4(individuo(Familia)), SemPedigree, {UF, SOLUCAO85::RESOLVER85}, Fam, SolucaoRelatorioFam},
    /*  86 */ {P4, E::DADOS3, Unidades | parcela(GrupoDoAnimal), SemPedigree, {UF, SOLUCAO86::RESOLVER86}, Fam | ParcelaNaoEParcela | GrupoDeDuasLeituras, SolucaoRelatorioFam},
    /*  87 */ {P1, E::DADOS4, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento), SemPedigree, {U, SOLUCAO87::RESOLVER87}, Fam | CruzamentoDosPais | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  88 */ {P1, E::DADOS5, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(parcelaDe(Fator4, Bloco)), SemPedigree, {U, SOLUCAO88::RESOLVER88}, Fam | CruzamentoDosPais, SolucaoRelatorioFam},
    /*  89 */ {P1, E::DADOS6, Unidades | parcela(celula(Familia, Local)) | f4(FatorAberto) | f5(celula(Fator4, Local)) | f6(parcelaDe(Fator4, Bloco)), SemPedigree, {U, SOLUCAO89::RESOLVER89}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  90 */ {P1, E::DADOS5, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(blocoIncompleto(Bloco)), SemPedigree, {U, SOLUCAO90::RESOLVER90}, Fam | CruzamentoDosPais | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  91 */ {P1, E::DADOS6, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(celula(Fator4, Local)) | f6(blocoIncompleto(Bloco)), SemPedigree, {U, SOLUCAO91::RESOLVER91}, Fam | CruzamentoDosPais, SolucaoRelatorioFam},
    /*  92 */ {P1, E::DADOS4, Unidades | parcela(BlocoAleatorioAberto) | f4(PlantaNaParcela), A0D, {U, SOLUCAO92::RESOLVER92}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /*  93 */ {P4, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO93::RESOLVER93}, Fam, SolucaoRelatorioFam},
    /*  94 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {U, SOLUCAO94::RESOLVER94}, Fam, SolucaoRelatorioFam},
    /*  95 */ {P4, E::DADOS2, Unidades, SemPedigree, {UF, SOLUCAO95::RESOLVER95}, Fam, SolucaoRelatorioFam},
    /*  96 */ {P1, E::DADOS2, Unidades, SemPedigree, {U, SOLUCAO96::RESOLVER96}, Fam, SolucaoRelatorioFam},
    /*  97 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDoTratamentoNaRepeticao), SemPedigree, {U, SOLUCAO97::RESOLVER97}, Fam, SolucaoRelatorioFam},
    /*  98 */ {P1, E::DADOS4, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento), SemPedigree, {U, SOLUCAO98::RESOLVER98}, Fam | CruzamentoDosPais, SolucaoRelatorioFam},
    /*  99 */ {P1, E::DADOS2, Unidades, SemPedigree, {U, SOLUCAO99::RESOLVER99}, Fam, SolucaoRelatorioFam},
    /* 100 */ {P1, E::DADOS6, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(individuo(Fator4, Fator6)) | f6(parcelaDe(Fator4, Bloco)), SemPedigree, {U, SOLUCAO100::RESOLVER100}, Fam | CruzamentoDosPais, SolucaoRelatorioFam},
    /* 101 */ {SemPar, nullptr, {}, SemPedigree, {UN, SOLUCAO101::RESOLVER101}, TipoIndice},
    /* 102 */ {SemPar, nullptr, {}, SemPedigree, {UN, SOLUCAO102::RESOLVER102}},
    /* 103 */ {SemPar, nullptr, {}, SemPedigree, {UN, SOLUCAO103::RESOLVER103}},
    /* 104 */ {SemPar, nullptr, {}, SemPedigree, {UN, SOLUCAO104::RESOLVER104}},
    /* 105 */ {SemPar, nullptr, {}, SemPedigree, {UN, SOLUCAO105::RESOLVER105}},
    /* 106 */ {SemPar, nullptr, {}, SemPedigree, {UN, SOLUCAO106::RESOLVER106}},
    /* 107 */ {P1, E::DADOS3, Unidades | parcela(ParcelaNaCelula), SemPedigree, {UF, SOLUCAO107::RESOLVER107}, Fam | H2Autofecundacao | TaxaAutofecundacao, SolucaoRelatorioFam},
    /* 108 */ {P1, E::DADOS2, Unidades, SemPedigree, {UF, SOLUCAO108::RESOLVER108}, Fam | H2Autofecundacao | TaxaAutofecundacao, SolucaoRelatorioFam},
    /* 109 */ {P1, E::DADOS4, Unidades | fam(populacao(Fator4)) | parcela(ParcelaNaCelula) | f4(Proprio), SemPedigree, {UF, SOLUCAO109::RESOLVER109}, Fam | H2Autofecundacao | TaxaAutofecundacao, SolucaoRelatorioFam},
    /* 110 */ {P1, E::DADOS3, Unidades | parcela(ParcelaNaCelula), SemPedigree, {UF, SOLUCAO110::RESOLVER110}, Fam | TaxaAutofecundacao, SolucaoRelatorioFam},
    /* 111 */ {P1, E::DADOS2, Unidades, SemPedigree, {UF, SOLUCAO111::RESOLVER111}, Fam | TaxaAutofecundacao, SolucaoRelatorioFam},
    /* 112 */ {P1, E::DADOS4, Unidades | fam(populacao(Fator4)) | parcela(ParcelaNaCelula) | f4(Proprio), SemPedigree, {UF, SOLUCAO112::RESOLVER112}, Fam | TaxaAutofecundacao, SolucaoRelatorioFam},
    /* 113 */ {SemPar, nullptr, {}, SemPedigree, {UN, SOLUCAO113::RESOLVER113}},
    /* 114 */ {P1, E::DADOS5LOCAL1, UnidadesLocais | parcela(celula(Familia)) | f4(celula(Familia, Local)) | f5(interacao(Fator4, Parcela)), SemPedigree, {U, SOLUCAO114::RESOLVER114}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela | Fator5NoLocal, SolucaoRelatorioFam},
    /* 115 */ {P1, E::DADOS3LOCAL, UnidadesLocais | parcela(celula(Familia)) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO115::RESOLVER115}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 116 */ {P1, E::DADOS6, Unidades | parcela(celula(Familia, Bloco)) | f4(celula(Familia)) | f5(interacao(Fator4, Parcela)) | f6(PlantaNaParcela), SemPedigree, {U, SOLUCAO116::RESOLVER116}, Fam, SolucaoRelatorioFam},
    /* 117 */ {P1, E::DADOS4, Unidades | parcela(populacao(Familia)) | f4(individuo(Parcela)), SemPedigree, {U, SOLUCAO117::RESOLVER117}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 118 */ {P1, E::DADOS3, Unidades | parcela(individuo(Familia)), SemPedigree, {U, SOLUCAO118::RESOLVER118}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 119 */ {P1, E::DADOS2FATOR7, Unidades, SemPedigree, {U, SOLUCAO119::RESOLVER119}, Fam, SolucaoRelatorioFam},
    /* 120 */ {P1, E::DADOS3, Unidades | parcela(SegundoEfeitoFixo), SemPedigree, {U, SOLUCAO120::RESOLVER120}, Fam | ParcelaFixa | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 121 */ {P1, E::DADOS2, Unidades, SemPedigree, {U, SOLUCAO121::RESOLVER121}, Fam, SolucaoRelatorioFam},
    /* 122 */ {P1, E::DADOS3, Unidades | parcela(GenericoCruzado), SemPedigree, {U, SOLUCAO122::RESOLVER122}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 123 */ {P1, E::DADOS4, Unidades | parcela(GenericoCruzado) | f4(GenericoCruzado), SemPedigree, {U, SOLUCAO123::RESOLVER123}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 124 */ {P1, E::DADOS5, Unidades | parcela(GenericoCruzado) | f4(GenericoCruzado) | f5(GenericoCruzado), SemPedigree, {U, SOLUCAO124::RESOLVER124}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 125 */ {P1, E::DADOS6, Unidades | parcela(GenericoCruzado) | f4(GenericoCruzado) | f5(GenericoCruzado) | f6(GenericoCruzado), SemPedigree, {U, SOLUCAO125::RESOLVER125}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 126 */ {P1, E::DADOS2, Unidades, Leitura, Nenhum, Fam, SolucaoFam},
    /* 127 */ {P1, E::DADOS3FATOR7, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {U, SOLUCAO127::RESOLVER127}, Fam, SolucaoRelatorioFam},
    /* 128 */ {P1, E::DADOS4FATOR7, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO128::RESOLVER128}, Fam, SolucaoRelatorioFam},
    /* 129 */ {P1, E::DADOS5FATOR7, Unidades | parcela(ParcelaDaFamilia) | f4(blocoIncompleto(Bloco)) | f5(celula(Familia, Local)), SemPedigree, {U, SOLUCAO129::RESOLVER129}, Fam, SolucaoRelatorioFam},
    /* 130 */ {P1, E::DADOS6FATOR7, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia, Local)) | f6(blocoIncompleto(Bloco)), SemPedigree, {U, SOLUCAO130::RESOLVER130}, Fam, SolucaoRelatorioFam},
    /* 131 */ {P4, E::DADOS3FATOR7, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO131::RESOLVER131}, Fam, SolucaoRelatorioFam},
    /* 132 */ {P4, E::DADOS4FATOR7, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO132::RESOLVER132}, Fam, SolucaoRelatorioFam},
    /* 133 */ {P4, E::DADOS4FATOR7, Unidades | parcela(ParcelaDaFamilia) | f4(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO133::RESOLVER133}, Fam, SolucaoRelatorioFam},
    /* 134 */ {P4, E::DADOS5FATOR7, Unidades | parcela(ParcelaDaFamilia) | f4(blocoIncompleto(Bloco)) | f5(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO134::RESOLVER134}, Fam, SolucaoRelatorioFam},
    /* 135 */ {P4, E::DADOS2FATOR7, Unidades, SemPedigree, {UF, SOLUCAO135::RESOLVER135}, Fam, SolucaoRelatorioFam},
    /* 136 */ {P4, E::DADOS3FATOR7, Unidades | parcela(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO136::RESOLVER136}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 137 */ {P4, E::DADOS3FATOR7, Unidades | parcela(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO137::RESOLVER137}, Fam, SolucaoRelatorioFam},
    /* 138 */ {P4, E::DADOS4FATOR7, Unidades | parcela(blocoIncompleto(Bloco)) | f4(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO138::RESOLVER138}, Fam, SolucaoRelatorioFam},
    /* 139 */ {P1, E::DADOS5FATOR7, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(parcelaDe(Fator4, Bloco)), SemPedigree, {U, SOLUCAO139::RESOLVER139}, Fam | CruzamentoDosPais | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 140 */ {P1, E::DADOS4FATOR7, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento), SemPedigree, {U, SOLUCAO140::RESOLVER140}, Fam | CruzamentoDosPais | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 141 */ {P1, E::DADOS3FATOR7, Unidades | parcela(ParcelaDaFamilia), A0D, {U, SOLUCAO141::RESOLVER141}, Fam, SolucaoRelatorioFam},
    /* 142 */ {P1, E::DADOS4FATOR7, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), A0D, {U, SOLUCAO142::RESOLVER142}, Fam, SolucaoRelatorioFam},
    /* 143 */ {P1, E::DADOS3FATOR7, Unidades | parcela(blocoIncompleto(Bloco)), A0D, {U, SOLUCAO143::RESOLVER143}, Fam, SolucaoRelatorioFam},
    /* 144 */ {P1, E::DADOS4FATOR7, Unidades | parcela(blocoIncompleto(Bloco)) | f4(celula(Familia, Local)), A0D, {U, SOLUCAO144::RESOLVER144}, Fam, SolucaoRelatorioFam},
    /* 145 */ {P1, E::DADOS3FATOR7, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO145::RESOLVER145}, Fam, SolucaoRelatorioFam},
    /* 146 */ {P1, E::DADOS4FATOR7, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO146::RESOLVER146}, Fam, SolucaoRelatorioFam},
    /* 147 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO147::RESOLVER147}, Fam, SolucaoRelatorioFam},
    /* 148 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Local)), SemPedigree, {UF, SOLUCAO148::RESOLVER148}, Fam, SolucaoRelatorioFam},
    /* 149 */ {SemPar, nullptr, {}, SemPedigree, Nenhum},
    /* 150 */ {SemPar, nullptr, {}, SemPedigree, Nenhum},
    /* 151 */ {P1, E::DADOS3LOCAL, UnidadesLocais | parcela(individuo(Familia)) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO151::RESOLVER151}, Fam | SemInteracaoLocal | GenotipoExigido},
    /* 152 */ {P1, E::DADOS5LOCAL1, UnidadesLocais | parcela(individuo(Familia)) | f4(celula(Familia, Local)) | f5(blocoIncompleto(Local)), SemPedigree, {U, SOLUCAO152::RESOLVER152}, Fam | SemInteracaoLocal | GenotipoExigido | Fator5NoLocal},
    /* 153 */ {P1, E::DADOS5LOCAL1, UnidadesLocais | parcela(individuo(Familia)) | f4(celula(Familia, Local)) | f5(blocoIncompleto(Local)), SemPedigree, {U, SOLUCAO153::RESOLVER153}, Fam | SemInteracaoLocal | GenotipoExigido | Fator5NoLocal},
    /* 154 */ {P4, E::DADOS5, Unidades | fam(populacao(Fator5)) | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(Proprio), SemPedigree, {UF, SOLUCAO154::RESOLVER154}, Fam},
    /* 155 */ {P1, E::DADOS6LOCAL1, UnidadesLocais | parcela(celula(Familia)) | f4(celula(Familia, Local)) | f5(interacao(Fator4, Parcela)) | f6(PlantaDaMedicao), SemPedigree, {U, SOLUCAO155::RESOLVER155}, Fam | SemInteracaoLocal | GenotipoExigido | ParcelaNaoEParcela | Fator5NoLocal},
    /* 156 */ {P1, E::DADOS3, Unidades | parcela(ParcelaDoTratamento), SemPedigree, {U, SOLUCAO156::RESOLVER156}, Fam | RepeticoesNaFamilia},
    /* 157 */ {P1, E::DADOS2, Unidades, SemPedigree, {U, SOLUCAO157::RESOLVER157}, Fam | RepeticoesNaFamilia},
    /* 158 */ {P4, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(celula(Familia, Bloco)), SemPedigree, {UF, SOLUCAO158::RESOLVER158}, Fam},
    /* 159 */ {P4, E::DADOS3, Unidades | parcela(celula(Familia, Bloco)), SemPedigree, {UF, SOLUCAO159::RESOLVER159}, Fam},
    /* 160 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(blocoDe(Local)), SemPedigree, {UF, SOLUCAO160::RESOLVER160}, Fam | Dialelo | ParcelaNaoEParcela},
    /* 161 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(blocoDe(Local)), A0, {UF, SOLUCAO161::RESOLVER161}, Fam | Dialelo | ParcelaNaoEParcela},
    /* 162 */ {P2, E::DADOS5A, UnidadesComPai | parcela(clone(Fator4)) | f4(CruzamentoDoPai) | f5(blocoIncompleto(Bloco)), SemPedigree, {UF, SOLUCAO162::RESOLVER162}, Fam | Dialelo | ParcelaNaoEParcela},
    /* 163 */ {P1, E::DADOS4FATOR7, Unidades | parcela(ParcelaComoBloco) | f4(clone(Familia)), SemPedigree, {URF, SOLUCAO163::RESOLVER163}, Fam, Segunda::Solucao | Segunda::Relatorio},
    /* 164 */ {P1, E::DADOS2, Unidades, A1D, {U, SOLUCAO164::RESOLVER164}, Fam},
    /* 165 */ {P1, E::DADOS2, Unidades, Completa, {U, SOLUCAO165::RESOLVER165}, Fam},
    /* 166 */ {P1, E::DADOS3, Unidades | parcela(GenericoCruzado), Completa, {U, SOLUCAO166::RESOLVER166}, Fam | ParcelaNaoEParcela},
    /* 167 */ {P1, E::DADOS4, Unidades | parcela(GenericoCruzado) | f4(GenericoCruzado), Completa, {U, SOLUCAO167::RESOLVER167}, Fam | ParcelaNaoEParcela},
    /* 168 */ {P1, E::DADOS5, Unidades | parcela(GenericoCruzado) | f4(GenericoCruzado) | f5(GenericoCruzado), Completa, {U, SOLUCAO168::RESOLVER168}, Fam | ParcelaNaoEParcela},
    /* 169 */ {P1, E::DADOS5, Unidades | fam(membro(Parcela)) | parcela(clone(Fator4)) | f4(Proprio) | f5(Proprio), Completa, {U, SOLUCAO169::RESOLVER169}, Fam | ParcelaNaoEParcela},
    /* 170 */ {P1, E::DADOS6, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia)) | f6(BlocoDasMedicoes), SemPedigree, {UFC, SOLUCAO_170_A_175::RESOLVER_170_A_175, 1.0f}, Fam | ParcelaNaoEParcela},
    /* 171 */ {P1, E::DADOS6, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia)) | f6(BlocoDasMedicoes), SemPedigree, {UFC, SOLUCAO_170_A_175::RESOLVER_170_A_175, 0.5f}, Fam | ParcelaNaoEParcela},
    /* 172 */ {P1, E::DADOS6, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia)) | f6(BlocoDasMedicoes), SemPedigree, {UFC, SOLUCAO_170_A_175::RESOLVER_170_A_175, 0.167f}, Fam | ParcelaNaoEParcela},
    /* 173 */ {P1, E::DADOS6, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia)) | f6(BlocoDasMedicoes), SemPedigree, {UFC, SOLUCAO_170_A_175::RESOLVER_170_A_175, 0.071f}, Fam | ParcelaNaoEParcela},
    /* 174 */ {P1, E::DADOS6, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia)) | f6(BlocoDasMedicoes), SemPedigree, {UFC, SOLUCAO_170_A_175::RESOLVER_170_A_175, 0.033f}, Fam | ParcelaNaoEParcela},
    /* 175 */ {P1, E::DADOS6, Unidades | parcela(ParcelaDaFamilia) | f4(PlantaNaParcela) | f5(celula(Familia)) | f6(BlocoDasMedicoes), SemPedigree, {UFC, SOLUCAO_170_A_175::RESOLVER_170_A_175, 0.016f}, Fam | ParcelaNaoEParcela},
    /* 176 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(FatorAberto), SemPedigree, {UFC, SOLUCAO_176_A_179::RESOLVER_176_A_179, 0.167f}},
    /* 177 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(FatorAberto), SemPedigree, {UFC, SOLUCAO_176_A_179::RESOLVER_176_A_179, 0.071f}},
    /* 178 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(FatorAberto), SemPedigree, {UFC, SOLUCAO_176_A_179::RESOLVER_176_A_179, 0.033f}},
    /* 179 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(FatorAberto), SemPedigree, {UFC, SOLUCAO_176_A_179::RESOLVER_176_A_179, 0.016f}},
    /* 180 */ {P1, E::DADOS3LOCAL, UnidadesLocais | parcela(BlocoAleatorioAberto) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO180::RESOLVER180}, Fam | SemInteracaoLocal | GenotipoExigido | Geracoes | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 181 */ {P1, E::DADOS6, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(celula(Fator4, Local)) | f6(blocoDe(Bloco)), SemPedigree, {U, SOLUCAO181::RESOLVER181}, Fam | CruzamentoDosPais, SolucaoRelatorioFam},
    /* 182 */ {P1, E::DADOS4, Unidades | parcela(BlocoAleatorioAberto) | f4(CloneDaFamilia), SemPedigree, {UF, SOLUCAO182::RESOLVER182}, Fam | ParcelaNaoEParcela, SolucaoRelatorioFam},
    /* 183 */ {P1, E::DADOS3, Unidades | parcela(GenericoCruzado), Completa, {Laco, SOLUCAO183::RESOLVER183}, Fam | ZeroUm | ParcelaNaoEParcela},
    /* 184 */ {P1, E::DADOS2, Unidades, Completa, {N, SOLUCAO184::RESOLVER184}, Fam | MatrizesParentesco},
    /* 185 */ {P1, E::DADOS4, Unidades | parcela(Patogeno) | f4(Combinacao), SemPedigree, {U, SOLUCAO185::RESOLVER185}, Fam | CombinacaoPlantaPatogeno},
    /* 186 */ {P1, E::DADOS3LOCAL, UnidadesLocais | fam(populacao(Parcela)) | parcela(PopulacaoDasFamilias) | f4(celula(Familia, Local)), SemPedigree, {U, SOLUCAO186::RESOLVER186}, Fam | SemInteracaoLocal | GenotipoExigido | Geracoes | ParcelaNaoEParcela},
    /* 187 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(Proprio), SemPedigree, {U, SOLUCAO187::RESOLVER187}, Fam},
    /* 188 */ {P1, E::DADOS4, Unidades | parcela(InteracaoDaParcela) | f4(FamiliaDaPopulacao), SemPedigree, {UF, SOLUCAO188::RESOLVER188}, Fam},
    /* 189 */ {P2, E::DADOS4A, UnidadesComPai | parcela(ParcelaDoCruzamento) | f4(CruzamentoDoPai), SemPedigree, {U, SOLUCAO189::RESOLVER189}, Fam | Dialelo},
    /* 190 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(parcelaDe(Fator4, Bloco)), SemPedigree, {U, SOLUCAO190::RESOLVER190}, Fam | Dialelo | ParcelaNaoEParcela},
    /* 191 */ {P1, E::DADOS4, Unidades | parcela(ParcelaDaFamilia) | f4(Proprio), SemPedigree, {U, SOLUCAO191::RESOLVER191}, Fam},
    /* 192 */ {P1, E::DADOS6, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(Proprio) | f6(BlocoAleatorioAberto), SemPedigree, {U, SOLUCAO192::RESOLVER192}, CruzamentoDosPais},
    /* 193 */ {P1, E::DADOS6, Unidades | fam(populacao(Fator4)) | parcela(ParcelaDaFamilia) | f4(Proprio) | f5(BlocoAleatorioAberto) | f6(FatorAberto), SemPedigree, {U, SOLUCAO193::RESOLVER193}, Fam | ParcelaNaoEParcela},
    /* 194 */ {P1, E::DADOS6, Unidades | parcela(GenitorDosCruzamentos) | f4(CruzamentoF2) | f5(Proprio) | f6(BlocoAleatorioAberto), SemPedigree, {UB3, SOLUCAO194::RESOLVER194}, ParcelaNaoEParcela | CruzamentoDosPais | GenitoresNumerados},
    /* 195 */ {P1, E::DADOS6, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(individuo(Fator4)) | f6(BlocoAleatorioAberto), SemPedigree, {UB4, SOLUCAO195::RESOLVER195}, ParcelaNaoEParcela | CruzamentoDosPais | EntidadesNumeradas},
    /* 196 */ {P1, E::DADOS4, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento), SemPedigree, {U, SOLUCAO196::RESOLVER196}, Fam | CruzamentoDosPais | ProporcaoRegistro25 | ProporcaoRegistro26},
    /* 197 */ {P1, E::DADOS6, Unidades | parcela(GenitorDosCruzamentos) | f4(Cruzamento) | f5(celula(Fator4, Local)) | f6(blocoDe(Bloco)), SemPedigree, {U, SOLUCAO197::RESOLVER197}, Fam | CruzamentoDosPais | ProporcaoRegistro25 | ProporcaoRegistro26},
    /* 198 */ {P2, E::DADOS4A, UnidadesComPai | parcela(ParcelaDoCruzamento) | f4(CruzamentoDoPai), SemPedigree, {U, SOLUCAO198::RESOLVER198}, Fam | Dialelo | ProporcaoRegistro25},
    /* 199 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(parcelaDe(Fator4, Bloco)), SemPedigree, {U, SOLUCAO199::RESOLVER199}, Fam | Dialelo | ProporcaoRegistro25 | ParcelaNaoEParcela},
    /* 200 */ {P2, E::DADOS5LOCAL, UnidadesLocaisComPai | parcela(celula(Fator4, Local)) | f4(CruzamentoDoPai) | f5(parcelaDe(Fator4)), SemPedigree, {UF, SOLUCAO200::RESOLVER200}, Fam | Dialelo | ParcelaNaoEParcela},
};

const Modelo vazio{};
}  // namespace

int ultimoModelo() { return static_cast<int>(std::size(catalogo)) - 1; }
bool modeloExiste(int MODELO) { return MODELO >= 1 && MODELO <= ultimoModelo(); }
const Modelo& modelo(int MODELO) { return modeloExiste(MODELO) ? catalogo[MODELO] : vazio; }

PARAMETROS::RegrasModelo regrasParametros(int MODELO) {
    const Modelo& m = modelo(MODELO);
    PARAMETROS::RegrasModelo r;
    r.taxaAutofecundacao = m.fatos.tem(TaxaAutofecundacao);
    r.proporcaoRegistro25 = m.fatos.tem(ProporcaoRegistro25);
    r.proporcaoRegistro26 = m.fatos.tem(ProporcaoRegistro26);
    r.leDados = m.temLeitor();
    r.caminhoREML = m.caminhoREML();
    r.dominancia = m.pedigree == A0D || m.pedigree == A1D;
    r.tipoIndice = m.fatos.tem(TipoIndice);
    r.h2Autofecundacao = m.fatos.tem(H2Autofecundacao);
    if (const std::optional<Coeficientes> c = coeficientes(m.par)) r.divisorVariancia = c->DIVISORVARIANCIA;
    return r;
}

bool leitorDisponivel(rt::Inteiro2 MODELO) { return modelo(MODELO).leitor != nullptr; }
bool relatorioDisponivel(rt::Inteiro2 MODELO) { return modelo(MODELO).relatorio.disponivel(); }

void solucaoPreparar(rt::Inteiro2 MODELO) {
    const Modelo& m = modelo(MODELO);
    SOLUCAO::fatosModelo.interacaoLocal = !m.fatos.tem(SemInteracaoLocal);
    SOLUCAO::fatosModelo.parcelaFixa = m.fatos.tem(ParcelaFixa);
    SOLUCAO::fatosModelo.dialelo = m.fatos.tem(Dialelo);
    SOLUCAO::fatosModelo.parentescoCompleto = m.pedigree == Completa;
}

std::optional<Coeficientes> coeficientes(Par par) {
    switch (par) {
        case SemPar: return std::nullopt;
        case P4: return Coeficientes{4.0, 0.5};
        case P2: return Coeficientes{2.0, 0.5};
        case P1: return Coeficientes{1.0, 1.0};
    }
    return std::nullopt;
}

ENTRADADADOS::Regras regrasLeitura(int MODELO) {
    const Modelo& m = modelo(MODELO);
    // Where the plot column holds a cross's female parent or a pathogen
    // isolate it is no plot either.
    return {.zeroUm = m.fatos.tem(ZeroUm),
            .repeticoesNaFamilia = m.fatos.tem(RepeticoesNaFamilia),
            .parcelaNaoEParcela = m.fatos.tem(ParcelaNaoEParcela) || m.fatos.tem(CruzamentoDosPais) ||
                                  m.fatos.tem(CombinacaoPlantaPatogeno),
            .geracoes = m.fatos.tem(Geracoes),
            .fator5NoLocal = m.fatos.tem(Fator5NoLocal),
            .safras = m.fatos.tem(Safras),
            .grupoDeDuasLeituras = m.fatos.tem(GrupoDeDuasLeituras),
            .donos = m.donos,
            .nomes = m.fatos.tem(GenitoresNumerados)   ? ENTRADADADOS::Nomes::GenitoresNumerados
                     : m.fatos.tem(EntidadesNumeradas) ? ENTRADADADOS::Nomes::Entidades
                     : m.fatos.tem(Safras)             ? ENTRADADADOS::Nomes::Safras
                     : m.fatos.tem(Geracoes)           ? ENTRADADADOS::Nomes::Geracoes
                                                       : ENTRADADADOS::Nomes::Usuais};
}

void PRIMEIRODESPACHO(rt::Inteiro2 MODELO) {
    const Modelo& m = modelo(MODELO);
    solucaoPreparar(MODELO);
    ENTRADADADOS::regras = regrasLeitura(MODELO);
    if (m.par == SemPar) return;  // no reader
    if (m.leitor == nullptr) modeloIndisponivel(MODELO, "leitura de dados");
    ENTRADADADOS::genotipoExigido = m.fatos.tem(GenotipoExigido);
    m.leitor(PARAMETROS::ARQNOME);
    // A run without a single record to analyse cannot estimate anything.
    if (CONSTANTES::NINDIVIDUOS == 0)
        rt::stop("Nenhum registro para analisar no arquivo de dados " + PARAMETROS::ARQNOME, CONSTANTES::UNIDADEERRO);
}

void PASSOSPEDIGREE(rt::Inteiro2 MODELO) {
    const Pedigree p = modelo(MODELO).pedigree;
    if (p == SemPedigree) return;
    SOLUCAO::PARENTESCO = true;
    const int NFAMILIASAUX = CONSTANTES::NFAMILIAS;
    // Where the pedigree relates the units, units it names nowhere are said.
    ENTRADADADOS::PEDIGREE(PARAMETROS::ARQPEDIGREE, p != Leitura);
    if (p == A0 || p == A0D || p == A1D) {
        SOLUCAO::MATRIZAMONTAR(NFAMILIASAUX, p == A1D ? 1 : 0);
    }
    if (p == Completa) {
        SOLUCAO165::MATRIZA1COMPLETAMONTAR();
        CONSTANTES::NFAMILIAS = CONSTANTES::NGENITORES;  // every pedigree member is a genetic unit
    }
    if (p == A0D || p == A1D) {
        SOLUCAO::MATRIZDMONTAR(NFAMILIASAUX);
        SOLUCAO::DOMINANCIA = true;
    }
    if (p == Completa) {
        SOLUCAO::DOMINANCIA = false;
    } else {
        CONSTANTES::NFAMILIAS = NFAMILIASAUX;  // the reader's units hold again
    }
}

namespace {
// Calls report routine `rel` of model MODELO with its argument list.
void chamarRelatorio(rt::Inteiro2 MODELO, const Relatorio& rel, int ARQREL, double FATOREFEITO,
                     const std::string& ARQNOME, const std::string& ARQRELNOME) {
    const Argumentos a = rel.argumentos;
    if (a == Nenhum) return;
    if (a == Laco || !rel.disponivel()) modeloIndisponivel(MODELO, "relatório");
    const Rotina& r = rel.rotina;
    using PARAMETROS::B1DADO, PARAMETROS::B2DADO, PARAMETROS::B3DADO, PARAMETROS::B4DADO;
    switch (a) {
        case U: std::get<1>(r)(ARQREL); break;
        case UF: std::get<2>(r)(ARQREL, FATOREFEITO); break;
        case UN: std::get<3>(r)(ARQREL, ARQNOME); break;
        case URF: std::get<4>(r)(ARQREL, ARQRELNOME, FATOREFEITO); break;
        case UFC: std::get<5>(r)(ARQREL, FATOREFEITO, rel.COEFMODELO); break;
        case N: std::get<6>(r)(ARQNOME); break;
        case UB3: std::get<7>(r)(ARQREL, B1DADO, B2DADO, B3DADO); break;
        case UB4: std::get<8>(r)(ARQREL, B1DADO, B2DADO, B3DADO, B4DADO); break;
        case Nenhum:
        case Laco: break;
    }
}
}  // namespace

void DESPACHORELATORIO(rt::Inteiro2 MODELO, int ARQREL, double FATOREFEITO) {
    chamarRelatorio(MODELO, modelo(MODELO).relatorio, ARQREL, FATOREFEITO, PARAMETROS::ARQNOME,
                    PARAMETROS::ARQRELNOME);
}

void SEGUNDORELATORIO(rt::Inteiro2 MODELO, int ARQHET, double FATOREFEITO, const std::string& ARQNOME,
                      const std::string& ARQRELNOME) {
    chamarRelatorio(MODELO, modelo(MODELO).relatorio, ARQHET, FATOREFEITO, ARQNOME, ARQRELNOME);
}

void PASSOLACO(rt::Inteiro2 MODELO, int ARQREL, bool final) {
    const Relatorio& rel = modelo(MODELO).relatorio;
    if (rel.argumentos != Laco || !rel.disponivel()) modeloIndisponivel(MODELO, "laço externo de iterações ponderadas");
    std::get<9>(rel.rotina)(ARQREL, final);
}

void modeloIndisponivel(rt::Inteiro2 MODELO, const char* oQueFalta) {
    rt::stop(rt::format("(A,I3,A,A,A)", {"Modelo ", MODELO, ": ", oQueFalta, " ainda não disponível nesta versão"}),
             CONSTANTES::UNIDADEERRO);
}

}  // namespace DESPACHO

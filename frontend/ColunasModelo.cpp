/*
 * Builds the ordered list of column names that a line of a model's data file must hold, and a
 * sentence that quotes it. A model number leads through the DESPACHO catalogue to its reader; the
 * reader's row in one table fixes how many columns there are, and a second table, keyed by model
 * number, may rename them. The renaming is used only when both tables agree on the number of
 * columns, so the count follows the reader. Both tables are constants, and the only state kept
 * between calls is a lookup map built on first use.
 */
#include "ColunasModelo.h"

#include <algorithm>
#include <map>
#include <string>

#include "Despacho.h"
#include "dados/EntradaDados.h"
#include "dados/EntradaDadosLocal.h"

namespace ColunasModelo {

namespace {

namespace E = ENTRADADADOS;

// The level-code columns of each data reader, in the order the reader takes
// them; the tree number and, for the covariate readers, the covariate follow.
struct ColunasLeitor {
    // The search key: both searches below take the first row whose reader equals the model's, so a
    // reader needs exactly one row. A reader without a row makes its models look as if they had no
    // columns.
    DESPACHO::Leitor leitor;
    // Split on a comma plus one blank, so a name may hold blanks ("fator 4") but not that pair.
    // The tree column is left out here because the functions below append it to every list.
    const char* codigos;  // UTF-8, separated by ", "
    // Adds one column after the tree column and before the traits. It takes no part in the
    // comparison with the model's own names, which never include the covariate.
    bool covariavel;
};

// The number of names in a row decides how many columns are announced. With two traits, a DADOS2
// model has 3 codes + 1 tree = 4 columns, then 2 traits, 6 in all; DADOS2FATOR7 has the same codes
// plus the covariate, so 7.
constexpr ColunasLeitor leitores[] = {
    {E::DADOS2, "indivíduo, família, bloco", false},
    {E::DADOS3, "indivíduo, família, bloco, parcela", false},
    {E::DADOS4, "indivíduo, família, bloco, parcela, fator 4", false},
    {E::DADOS5, "indivíduo, família, bloco, parcela, fator 4, fator 5", false},
    {E::DADOS6, "indivíduo, família, bloco, parcela, fator 4, fator 5, fator 6", false},
    {E::DADOSFAMILIABLOCOFATOR4, "indivíduo, família, bloco, fator 4", false},
    {E::DADOS3A, "indivíduo, pai, família, bloco, parcela", false},
    {E::DADOS4A, "indivíduo, pai, família, bloco, parcela, fator 4", false},
    {E::DADOS5A, "indivíduo, pai, família, bloco, parcela, fator 4, fator 5", false},
    {E::DADOS2FATOR7, "indivíduo, família, bloco", true},
    {E::DADOS3FATOR7, "indivíduo, família, bloco, parcela", true},
    {E::DADOS4FATOR7, "indivíduo, família, bloco, parcela, fator 4", true},
    {E::DADOS5FATOR7, "indivíduo, família, bloco, parcela, fator 4, fator 5", true},
    {E::DADOS6FATOR7, "indivíduo, família, bloco, parcela, fator 4, fator 5, fator 6", true},
    {E::DADOS2LOCAL, "local, indivíduo, família, bloco, fator 4", false},
    {E::DADOS3LOCAL, "local, indivíduo, família, bloco, parcela, fator 4", false},
    {E::DADOS4LOCAL, "local, indivíduo, pai, família, bloco, parcela, fator 4", false},
    {E::DADOS5LOCAL, "local, indivíduo, pai, família, bloco, parcela, fator 4, fator 5", false},
    {E::DADOS5LOCAL1, "local, indivíduo, família, bloco, parcela, fator 4, fator 5", false},
    {E::DADOS6LOCAL1, "local, indivíduo, família, bloco, parcela, fator 4, fator 5, fator 6", false},
};


// What each column means in the model that reads it: the level codes and
// the tree column, named as the model uses them (the same reader column holds
// plots in one model and incomplete blocks, genotype-by-location cells or a
// pedigree member in others). One row per naming, with the models that share
// it; a model without a row shows the reader's own names. The covariate and
// the trait columns follow the names as the reader adds them.
struct SentidoColunas {
    // Unlike the reader's list, this one includes the tree column, so it must hold one name more
    // than the reader has codes. The last name need not be "árvore": models 114 and 115 call that
    // column "ano", and 151 to 153 and 155 call it "medição".
    const char* nomes;    // UTF-8, separated by ", ": the code columns, then the tree column
    // Exactly one blank between numbers: a leading or doubled blank would hand std::stoi an empty
    // text, which throws when the map is first built.
    const char* modelos;  // the model numbers, separated by blanks
};

// Rows are found by model number, so their order and the group headings serve the reader of the
// table only. In rows broken over several literals, the compiler joins the pieces as they stand,
// so each piece but the last must keep its closing ", " or two names would run into one and the
// count would fall short.
constexpr SentidoColunas sentidos[] = {
    // ---- one location, one genetic column ----
    {"indivíduo, família, bloco, árvore", "19 82 95 135"},
    {"indivíduo, família, bloco, parcela, árvore", "1 80 93 131"},
    {"indivíduo, família, bloco, célula família x local, árvore", "22 136"},
    {"indivíduo, família, bloco, célula família x bloco, árvore", "159"},
    {"indivíduo, família, bloco, par, célula família x bloco, árvore", "158"},
    {"indivíduo, família, bloco, parcela, célula família x local, árvore", "4 132"},
    {"indivíduo, família, bloco, parcela, população, árvore", "5"},
    {"indivíduo, família, bloco, parcela, população, célula família x local, árvore", "14"},
    {"indivíduo, família, bloco, parcela, linha, coluna, árvore", "56"},
    {"indivíduo, família, bloco, parcela, planta, árvore", "8"},
    {"indivíduo, família, bloco, parcela, planta, célula família x local, árvore", "65"},
    {"indivíduo, família, bloco, parcela, planta, população, árvore", "154"},
    {"indivíduo, família, repetição, bloco incompleto, árvore", "15 137"},
    {"indivíduo, família, repetição, parcela, bloco incompleto, árvore", "6 133"},
    {"indivíduo, família, repetição, bloco incompleto, célula família x local, árvore", "10 138"},
    {"indivíduo, família, repetição, parcela, bloco incompleto, célula família x local, árvore", "13 134"},
    {"indivíduo, família, repetição, parcela, planta, bloco incompleto, árvore", "67"},
    {"indivíduo, família, repetição, parcela, planta, célula família x local, bloco incompleto, árvore", "73"},
    {"indivíduo, família de irmãos germanos, bloco, parcela, árvore", "145 147"},
    {"indivíduo, família de irmãos germanos, bloco, parcela, célula família x local, árvore", "146 148"},
    {"indivíduo, família F3 ou S1, bloco, árvore", "60"},
    {"indivíduo, família F3 ou S1, bloco, parcela, árvore", "59"},
    {"indivíduo, família F3 ou S1, bloco, parcela, população, árvore", "61"},
    {"indivíduo, progênie, bloco, árvore", "108 111"},
    {"indivíduo, progênie, bloco, parcela, árvore", "107 110"},
    {"indivíduo, progênie, bloco, parcela, população, árvore", "109 112"},
    {"indivíduo, progênie, bloco, parcela, fator 4, árvore", "176 177 178 179"},
    {"indivíduo, progênie, bloco, parcela, clone, árvore", "163"},
    {"indivíduo, progênie, bloco, parcela, população, bloco aleatório, interação, árvore", "193"},
    {"indivíduo, família, efeito fixo, parcela, planta, interação, bloco, árvore", "170 171 172 173 174 175"},
    {"indivíduo, população ou procedência, bloco, parcela, árvore", "24"},
    {"indivíduo, clone, bloco, árvore", "20 30 83 96 119"},
    {"indivíduo, clone, bloco, parcela, árvore", "2 29 47 81 94 127 141"},
    {"indivíduo, clone, bloco, célula clone x local, árvore", "23 31"},
    {"indivíduo, clone, bloco, parcela, célula clone x local, árvore", "3 50 128 142"},
    {"indivíduo, clone, bloco, parcela, planta, árvore", "9"},
    {"indivíduo, clone, bloco, bloco aumentado, planta, árvore", "92"},
    {"indivíduo, clone, bloco, linha, coluna, árvore", "58"},
    {"indivíduo, clone, bloco, parcela, linha, coluna, árvore", "57"},
    {"indivíduo, clone, repetição, bloco incompleto, árvore", "16 48 143"},
    {"indivíduo, clone, repetição, parcela, bloco incompleto, árvore", "7"},
    {"indivíduo, clone, repetição, bloco incompleto, parcela, árvore", "49"},
    {"indivíduo, clone, repetição, bloco incompleto, célula clone x local, árvore", "11 32 144"},
    {"indivíduo, clone, repetição, parcela, bloco incompleto, célula clone x local, árvore", "12 129"},
    {"família, clone ou plântula, bloco, árvore", "164"},
    {"indivíduo, família de irmãos completos, efeito fixo, bloco aleatório, clone, árvore", "182"},
    {"indivíduo, linhagem ou híbrido, bloco, árvore", "21"},
    {"indivíduo, linhagem ou híbrido, bloco, parcela, árvore", "18"},
    {"indivíduo, linhagem ou híbrido, bloco, célula genótipo x local, árvore", "25"},
    {"indivíduo, linhagem ou híbrido, repetição, bloco incompleto, árvore", "17"},
    {"indivíduo, linhagem ou híbrido, repetição, bloco incompleto, célula genótipo x local, árvore", "26"},
    {"indivíduo, híbrido, bloco, parcela, árvore", "28"},
    {"indivíduo, híbrido, bloco, parcela, planta, árvore", "27"},
    {"indivíduo, genótipo, bloco, bloco aumentado, árvore", "74"},
    {"indivíduo, genótipo, testemunha, bloco aumentado, árvore", "76"},
    {"indivíduo, genótipo, testemunha, bloco aumentado, planta, árvore", "68"},
    {"indivíduo, genótipo, bloco, célula genótipo x local, planta, árvore", "69"},
    {"indivíduo, genótipo, bloco, parcela, planta, célula genótipo x local, árvore", "64"},
    {"indivíduo, genótipo, repetição, bloco incompleto, planta, árvore", "70"},
    {"indivíduo, genótipo, repetição, parcela, bloco incompleto, planta, árvore", "66"},
    {"indivíduo, genótipo, repetição, bloco incompleto, planta, célula genótipo x local, árvore", "71"},
    {"indivíduo, genótipo, repetição, parcela, planta, célula genótipo x local, bloco incompleto, árvore", "72 130"},
    {"indivíduo, genótipo, bloco, célula genótipo x bloco, célula genótipo x medição, "
     "célula genótipo x bloco x medição, planta, árvore",
     "116"},
    {"medida, indivíduo, bloco, árvore", "63"},
    {"animal, reprodutor, efeito fixo, árvore", "84"},
    {"registro, reprodutor, efeito fixo, animal, árvore", "85"},
    {"animal, reprodutor, efeito fixo, grupo (mãe ou ambiente comum), árvore", "86"},
    // ---- fixed treatments, generic models, population genetics ----
    {"indivíduo, bloco, tratamento, árvore", "99"},
    {"indivíduo, bloco, tratamento, parcela, árvore", "97"},
    {"indivíduo, número de repetições, tratamento, árvore", "157"},
    {"indivíduo, número de repetições, tratamento, parcela, árvore", "156"},
    {"indivíduo, genótipo, efeito fixo 1, efeito fixo 2, árvore", "120"},
    {"indivíduo, efeito aleatório 1, efeito fixo, árvore", "121"},
    {"indivíduo, efeito aleatório 1, efeito fixo, efeito aleatório 2, árvore", "122"},
    {"indivíduo, efeito aleatório 1, efeito fixo, efeito aleatório 2, efeito aleatório 3, árvore", "123"},
    {"indivíduo, efeito aleatório 1, efeito fixo, efeito aleatório 2, efeito aleatório 3, efeito aleatório 4, "
     "árvore",
     "124"},
    {"indivíduo, efeito aleatório 1, efeito fixo, efeito aleatório 2, efeito aleatório 3, efeito aleatório 4, "
     "efeito aleatório 5, árvore",
     "125"},
    {"cópia gênica, progênie, bloco, indivíduo, árvore", "118"},
    {"cópia gênica, população, bloco, progênie, indivíduo, árvore", "117"},
    {"indivíduo, planta hospedeira, bloco, isolado do patógeno, combinação planta x patógeno, árvore", "185"},
    // ---- pedigree members (complete relationship matrix) ----
    {"indivíduo, membro do pedigree, bloco, árvore", "165 184"},
    {"indivíduo, membro do pedigree, bloco, fator 1, árvore", "166"},
    {"indivíduo, membro do pedigree, bloco, fator 1, fator 2, árvore", "167"},
    {"indivíduo, membro do pedigree, bloco, fator 1, fator 2, fator 3, árvore", "168"},
    {"indivíduo, membro do pedigree, bloco, clone, família, bloco incompleto, árvore", "169"},
    {"registro, membro do pedigree, fator fixo, fator aleatório, árvore", "183"},
    // ---- factorials ----
    {"indivíduo, macho, bloco, fêmea, cruzamento, árvore", "87 140 196"},
    {"indivíduo, macho, bloco, fêmea, cruzamento, parcela, árvore", "88 139"},
    {"indivíduo, macho, repetição, fêmea, cruzamento, bloco incompleto, árvore", "90"},
    {"indivíduo, macho, repetição, fêmea, cruzamento, célula cruzamento x local, bloco incompleto, árvore", "91"},
    {"indivíduo, macho, bloco, fêmea, cruzamento, planta, parcela, árvore", "100"},
    {"indivíduo, macho, bloco, fêmea, cruzamento, célula genótipo x ambiente, bloco aleatório, árvore", "181 197"},
    {"indivíduo, genitor, bloco, célula genitor x local, cruzamento, célula cruzamento x local, parcela, árvore", "89"},
    {"indivíduo, linhagem macho, bloco, linhagem fêmea, cruzamento, árvore", "98"},
    {"indivíduo, linhagem macho, bloco, linhagem fêmea, cruzamento, linhagem genitora, bloco aleatório, árvore",
     "192"},
    {"indivíduo, genitor 1, bloco, genitor 2, F1, população F2, bloco aleatório, árvore", "194"},
    {"indivíduo, entidade genética 1, bloco, entidade genética 2, entidade genética 3, entidade genética 4, "
     "bloco aleatório, árvore",
     "195"},
    {"indivíduo, população F2 ou F3, bloco, parcela, genitor, árvore", "187"},
    {"indivíduo, população F1, bloco, parcela, genitor, árvore", "191"},
    {"indivíduo, população, bloco, parcela, família na população, árvore", "188"},
    // ---- diallels: the two parents of a record and its cross ----
    {"indivíduo, pai, mãe, bloco, cruzamento, árvore", "36 43"},
    {"indivíduo, pai, mãe, bloco, parcela, cruzamento, árvore", "33 40 189 198"},
    {"indivíduo, pai, mãe, repetição, bloco incompleto, cruzamento, árvore", "35 42"},
    {"indivíduo, pai, mãe, repetição, parcela, cruzamento, bloco incompleto, árvore", "38 45"},
    {"indivíduo, pai, mãe, repetição, clone, cruzamento, bloco incompleto, árvore", "162"},
    {"local, indivíduo, pai, mãe, bloco, célula cruzamento x local, cruzamento, árvore", "34 41"},
    {"local, indivíduo, pai, mãe, bloco, célula cruzamento x local, cruzamento, parcela, árvore",
     "37 44 190 199 200"},
    {"local, indivíduo, pai, mãe, repetição, célula cruzamento x local, cruzamento, bloco incompleto, árvore",
     "39 46"},
    {"local, indivíduo, pai, mãe, bloco, célula cruzamento x local, cruzamento, bloco aleatório, árvore",
     "160 161"},
    // ---- several locations, harvests or generations in the first column ----
    {"local, indivíduo, genótipo, bloco, célula genótipo x local, árvore", "54"},
    {"local, indivíduo, genótipo, bloco, parcela, célula genótipo x local, árvore", "51"},
    {"local, indivíduo, genótipo, repetição, bloco incompleto, célula genótipo x local, árvore", "52"},
    {"local, indivíduo, genótipo, repetição, parcela, célula genótipo x local, bloco incompleto, árvore", "53"},
    {"local, indivíduo, genótipo, bloco, bloco aumentado, célula genótipo x local, árvore", "75"},
    {"local, indivíduo, genótipo, testemunha, bloco aumentado, célula genótipo x local, árvore", "77"},
    {"local, indivíduo, genótipo, bloco, célula genótipo x ano, célula genótipo x local, ano", "115"},
    {"local, indivíduo, genótipo, bloco, célula genótipo x ano, célula genótipo x local, "
     "célula genótipo x local x ano, ano",
     "114"},
    {"local, indivíduo, genótipo, bloco, planta, célula genótipo x local, medição", "151"},
    {"local, indivíduo, genótipo, bloco, planta, célula genótipo x local, bloco incompleto ou aumentado, medição",
     "152"},
    {"local, indivíduo, genótipo, bloco ou testemunha, planta, célula genótipo x local, "
     "bloco incompleto ou aumentado, medição",
     "153"},
    {"local, indivíduo, genótipo, bloco, célula genótipo x medição, célula genótipo x local, "
     "célula genótipo x local x medição, planta, medição",
     "155"},
    {"safra, indivíduo, genótipo, bloco, planta, célula genótipo x safra, árvore", "55"},
    {"safra, indivíduo, progênie, bloco, parcela, célula progênie x safra, planta, árvore", "62"},
    {"safra, indivíduo, genótipo, repetição, bloco incompleto, célula genótipo x safra, planta, árvore", "78"},
    {"safra, indivíduo, genótipo, bloco, parcela, célula genótipo x safra, planta, árvore", "79"},
    {"geração, indivíduo, família, bloco, bloco aleatório, célula família x geração, árvore", "180"},
    {"geração, indivíduo, família, bloco, população, célula família x geração, árvore", "186"},
};

// The row of each model (none: the reader's own names), keyed by the
// model number, so that no number of the table can reach past it.
const std::map<int, const char*>& sentidoDoModelo() {
    // Built once, on the first call, and kept until the program ends; the language guarantees a
    // single initialisation even when threads race for it. The values point into string literals,
    // which live as long as the program, so nothing is copied or freed.
    static const std::map<int, const char*> tabela = [] {
        std::map<int, const char*> t;
        for (const SentidoColunas& s : sentidos) {
            const std::string modelos = s.modelos;
            std::size_t i = 0;
            while (i < modelos.size()) {
                // After the last number find() gives npos, the largest size, and min() turns it
                // into the end of the text. For "19 82 95 135" the pieces run 0-2, 3-5, 6-8 and
                // 9-12, the last one closed by the text's length of 12.
                const std::size_t fim = std::min(modelos.find(' ', i), modelos.size());
                const int modelo = std::stoi(modelos.substr(i, fim - i));
                // A number listed in two rows would silently keep the later one.
                t[modelo] = s.nomes;
                // Steps over the blank. After the last number this lands one past the end (13 for
                // a text of 12), which is why the loop tests with < and not with !=.
                i = fim + 1;
            }
        }
        return t;
    }();
    return tabela;
}

// The model's own names, nullptr when it has none.
const char* nomesDoModelo(int modelo) {
    const auto& tabela = sentidoDoModelo();
    // find() leaves the map as it is, so a model without a row stays absent and is told apart by
    // the null pointer.
    const auto it = tabela.find(modelo);
    return it == tabela.end() ? nullptr : it->second;
}

}  // namespace

// Works in a fixed order: the reader's codes, the tree, the swap for the model's own names, the
// covariate, the traits. The swap compares sizes, so whatever is appended before it must also be
// counted in the model's row, and whatever is not counted there must come after it.
QStringList Colunas(int modelo, int numVariaveis) {
    // Asked before modelo(), so that the catalogue is consulted only for numbers it holds.
    if (!DESPACHO::modeloExiste(modelo)) return {};
    const DESPACHO::Leitor leitor = DESPACHO::modelo(modelo).leitor;
    for (const ColunasLeitor& l : leitores) {
        if (l.leitor != leitor) continue;
        QStringList colunas = QString::fromUtf8(l.codigos).split(", ");
        // Appended before the comparison below, since the model's row names the tree column too;
        // without it no correct row would ever match in size.
        colunas << QString::fromUtf8("árvore");
        // The model's own names, when they name as many columns as the
        // reader reads (the catalogue test holds them to it).
        if (const char* nomes = nomesDoModelo(modelo)) {
            const QStringList proprios = QString::fromUtf8(nomes).split(", ");
            // A row of another length is dropped without a message and the reader's names stay.
            // Five names, for instance, replace the list of a reader with four codes (4 + 1 tree),
            // but not that of a reader with three.
            if (proprios.size() == colunas.size()) colunas = proprios;
        }
        // Added only after the swap, which replaces the whole list and would otherwise lose it.
        if (l.covariavel) colunas << QString::fromUtf8("covariável");
        // Numbered from 1. A count of zero or less adds no trait column, leaving the codes, the
        // tree and any covariate.
        for (int k = 1; k <= numVariaveis; ++k) colunas << QString::fromUtf8("variável %1").arg(k);
        return colunas;
    }
    // Reached when the model is in the catalogue but its reader has no row in the table.
    return {};
}

// Leaves out the model's own names, the covariate and the traits, so its size is exactly what a
// row of the model's names has to match for Colunas to use it.
QStringList ColunasDoLeitor(int modelo) {
    if (!DESPACHO::modeloExiste(modelo)) return {};
    const DESPACHO::Leitor leitor = DESPACHO::modelo(modelo).leitor;
    for (const ColunasLeitor& l : leitores)
        if (l.leitor == leitor) return QString::fromUtf8(l.codigos).split(", ") << QString::fromUtf8("árvore");
    return {};
}

// Gives the row as written, without comparing its size with the reader's, so it can return names
// that Colunas would pass over. Set against ColunasDoLeitor, it shows whether the two tables
// agree.
QStringList NomesDoModelo(int modelo) {
    // A row for a number outside the catalogue is ignored here as well.
    if (!DESPACHO::modeloExiste(modelo)) return {};
    const char* nomes = nomesDoModelo(modelo);
    return nomes ? QString::fromUtf8(nomes).split(", ") : QStringList();
}

QString Descricao(int modelo, int numVariaveis) {
    const QStringList colunas = Colunas(modelo, numVariaveis);
    // A reader that was found always gives at least the tree column, so an empty list means there
    // is no reader to describe, even with no traits.
    if (colunas.isEmpty()) return {};
    // Only exactly 1 takes the singular; zero reads "0 variáveis".
    const QString variaveis = numVariaveis == 1 ? QString::fromUtf8("1 variável")
                                                : QString::fromUtf8("%1 variáveis").arg(numVariaveis);
    // Each arg() fills the lowest-numbered marker still left, so the calls must stay in the order
    // of %1 to %4. For a DADOS2 model with one trait the count is 3 + 1 + 1, giving "com 1
    // variável lê 5 colunas"; it is taken from the list itself, so it agrees with the names that
    // follow.
    return QString::fromUtf8("O modelo %1 com %2 lê %3 colunas em cada linha, nesta ordem: %4.")
        .arg(modelo)
        .arg(variaveis)
        .arg(colunas.size())
        .arg(colunas.join(", "));
}

}  // namespace ColunasModelo

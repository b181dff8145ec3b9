#include "ColunasModelo.h"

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
    DESPACHO::Leitor leitor;
    const char* codigos;  // UTF-8, separated by ", "
    bool covariavel;
};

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

}  // namespace

QStringList Colunas(int modelo, int numVariaveis) {
    if (modelo < 1 || modelo > 200) return {};
    const DESPACHO::Leitor leitor = DESPACHO::modelo(modelo).leitor;
    for (const ColunasLeitor& l : leitores) {
        if (l.leitor != leitor) continue;
        QStringList colunas = QString::fromUtf8(l.codigos).split(", ");
        colunas << QString::fromUtf8("árvore");
        if (l.covariavel) colunas << QString::fromUtf8("covariável");
        for (int k = 1; k <= numVariaveis; ++k) colunas << QString::fromUtf8("variável %1").arg(k);
        return colunas;
    }
    return {};
}

QString Descricao(int modelo, int numVariaveis) {
    const QStringList colunas = Colunas(modelo, numVariaveis);
    if (colunas.isEmpty()) return {};
    const QString variaveis = numVariaveis == 1 ? QString::fromUtf8("1 variável")
                                                : QString::fromUtf8("%1 variáveis").arg(numVariaveis);
    return QString::fromUtf8("O modelo %1 com %2 lê %3 colunas em cada linha, nesta ordem: %4.")
        .arg(modelo)
        .arg(variaveis)
        .arg(colunas.size())
        .arg(colunas.join(", "));
}

}  // namespace ColunasModelo

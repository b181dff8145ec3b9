#include "AvisosExecucao.h"

#include "ColunasModelo.h"
#include "Despacho.h"
#include "models/AvisoMeiosIrmaos.h"
#include "solucao/AvisosFatoracao.h"

namespace AvisosExecucao {

namespace {

// Fixed effects that are always dependent (the plot column is a second
// fixed classification, a column of the model's row in the catalogue):
// every run writes a zero pivot per dependent equation, and that is how the
// engine resolves the dependence, not a fault.
bool efeitosFixosDependentes(int modelo) {
    return DESPACHO::modeloExiste(modelo) && DESPACHO::modelo(modelo).fatos.tem(DESPACHO::Fato::ParcelaFixa);
}

// The model's names of the two fixed columns (the reader's block and plot).
QString nomesEfeitosFixos(int modelo) {
    const QStringList leitor = ColunasModelo::ColunasDoLeitor(modelo);
    const QStringList nomes = ColunasModelo::NomesDoModelo(modelo);
    auto nome = [&](const char* coluna) {
        const auto k = leitor.indexOf(QString::fromUtf8(coluna));
        if (k < 0) return QString();
        return "\"" + (nomes.size() == leitor.size() ? nomes[k] : leitor[k]) + "\"";
    };
    const QString bloco = nome("bloco"), parcela = nome("parcela");
    return bloco.isEmpty() || parcela.isEmpty() ? QString() : QString::fromUtf8(" (colunas %1 e %2)").arg(bloco, parcela);
}

QStringList limitar(QStringList linhas) {
    if (linhas.size() <= MAXLINHAS) return linhas;
    const auto mais = linhas.size() - MAXLINHAS;
    linhas = linhas.mid(0, MAXLINHAS);
    linhas << QString::fromUtf8("(e mais %1 linhas no arquivo de erros)").arg(mais);
    return linhas;
}

}  // namespace

Classificacao Classificar(const QString& linha, int modelo) {
    const QString texto = linha.trimmed();
    const bool simulacao = texto.startsWith(QString::fromUtf8(FATORACAO::AVISOSIMULACAO).trimmed());
    const bool numerica = texto.startsWith(QString::fromUtf8(FATORACAO::AVISOFATORACAO).trimmed());
    if (simulacao || numerica) {
        // Only the numeric factorisation's zero pivot is the dependence of
        // the fixed effects; a diagonal null before it, or a pivot grown
        // past its bound, says something else of the system.
        const bool dependencia = numerica && texto.contains(QString::fromUtf8(FATORACAO::AVISOPIVONULO)) &&
                                 efeitosFixosDependentes(modelo);
        return {dependencia ? Classe::Informacao : Classe::Aviso, true};
    }
    if (texto.startsWith(QString::fromUtf8(SOLUCAO160::AVISOMEIOSIRMAOS))) return {Classe::Informacao, false};
    return {Classe::Aviso, false};
}

QString Informacao(const QString& linha) {
    // The engine starts the half-sib count of 160 and 161 as it starts its
    // warnings; shown as information, it says what it counts.
    static const QString aviso = QStringLiteral("Aviso: ");
    QString texto = linha.trimmed();
    if (!texto.startsWith(aviso)) return linha;
    texto.remove(0, aviso.size());
    if (!texto.isEmpty()) texto[0] = texto[0].toUpper();
    return texto;
}

Painel Montar(const QStringList& linhas, int modelo) {
    Painel p;
    for (const QString& linha : linhas) {
        if (linha.trimmed().isEmpty()) continue;
        const Classificacao c = Classificar(linha, modelo);
        if (c.fatoracao) {
            p.linhasFatoracao << linha;
            p.fatoracaoAviso = p.fatoracaoAviso || c.classe == Classe::Aviso;
        } else {
            (c.classe == Classe::Aviso ? p.avisos : p.informacoes) << (c.classe == Classe::Aviso ? linha : Informacao(linha));
        }
    }
    p.avisos = limitar(p.avisos);
    p.informacoes = limitar(p.informacoes);
    const auto n = p.linhasFatoracao.size();
    if (n == 0) return p;
    const QString linhasDe = n == 1 ? QString::fromUtf8("1 linha") : QString::fromUtf8("%1 linhas").arg(n);
    if (p.fatoracaoAviso) {
        p.resumoFatoracao =
            QString::fromUtf8("%1 da fatoração do sistema de equações com um pivô nulo ou fora dos limites: há "
                              "equações dependentes ou mal condicionadas (níveis confundidos entre colunas do "
                              "arquivo, ou com poucos dados); as soluções de um pivô nulo são fixadas em zero. "
                              "Confira os códigos do arquivo antes de usar o relatório.")
                .arg(linhasDe);
    } else {
        p.resumoFatoracao =
            QString::fromUtf8("%1 da fatoração com um pivô igual ou quase igual a zero (\"NA FATORACAO ... IGUAL A "
                              "ZERO\"): neste modelo os dois efeitos fixos%2 são dependentes entre si, e cada equação "
                              "dependente dá um pivô nulo, que o programa substitui, fixando em zero a solução dessa "
                              "equação. É o esperado: as funções estimáveis (as médias dos efeitos fixos e os "
                              "efeitos genotípicos do relatório) não dependem dessa escolha.")
                .arg(linhasDe, nomesEfeitosFixos(modelo));
    }
    return p;
}

}  // namespace AvisosExecucao

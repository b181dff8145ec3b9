// The analysis frame's fields in the user's words: their tooltips, the name
// of the field behind each record of the parameter file, the run's title,
// the folder the file dialogs open in and the trait count taken from the
// data file.
#include <QDir>
#include <QFileInfo>

#include "ColunasModelo.h"
#include "Constantes.h"
#include "FormularioAnalise.h"
#include "TavoramFrm.h"
#include "Verificacoes.h"

namespace {

// The fields that fill a record, by object name (the frame's and the forms'
// extra fields).
struct CampoRegistro {
    // Matched against the control's object name by findChild, so a renamed control drops out of
    // the list without a compile error.
    const char* nome;
    int registro;
};
// A record number may stand twice: ed_F and ed_Ff both fill record 25. If both are visible, the
// later entry, ed_Ff, gives the name, because CamposDosRegistros overwrites the earlier one.
constexpr CampoRegistro CAMPOSREGISTROS[] = {
    {"edArquivo", 1},       {"edNumVariaveis", 5}, {"edVariavel", 6},      {"ed_h2", 7},
    {"ed_c2", 8},           {"ed_c21", 9},         {"ed_c22", 10},         {"ed_c23", 11},
    {"ed_c24", 12},         {"edTaxaAutofecundacao", 13}, {"ed_h2g", 14},  {"edTaxaErro", 16},
    {"edVf", 17},           {"ed_b1", 18},         {"ed_b2", 19},          {"ed_b3", 20},
    {"ed_b4", 21},          {"edArqPedigree", 22}, {"ed_F", 25},           {"ed_Ff", 25},
    {"ed_Fm", 26},
};

// What a field is, in a breeder's words (the proportions' own texts are
// built per model below).
struct Dica {
    const char* nome;
    const char* texto;  // UTF-8
};
constexpr Dica DICAS[] = {
    {"edNumVariaveis",
     "Quantas colunas de variáveis (características medidas) cada linha do arquivo de dados tem depois das colunas "
     "de códigos. Vem do próprio arquivo quando o cabeçalho e a primeira linha de dados têm as mesmas colunas."},
    {"edVariavel", "Qual das colunas de variáveis do arquivo é analisada: 1 para a primeira, 2 para a segunda..."},
    {"edTaxaErro",
     "Tolerância da convergência do REML: as iterações param quando a mudança de uma iteração para a seguinte (da "
     "deviance ou das proporções de variância, conforme a \"Convergência\" escolhida na janela principal) fica "
     "abaixo deste valor. Um valor menor dá estimativas mais exatas, com mais iterações."},
    {"edVf",
     "Variância fenotípica (Vf) da variável analisada. Com \"BLUP\", as proporções dadas (h2, c2...) são frações "
     "deste valor: multiplicadas por ele, dão os componentes de variância usados nas predições."},
    {"ed_h2g",
     "h2g: herdabilidade no sentido amplo, a fração da variância fenotípica devida aos efeitos genéticos aditivos e "
     "de dominância juntos; é h2 mais a fração da dominância, e não pode ser menor que h2."},
    {"edTaxaAutofecundacao",
     "Taxa de autofecundação (s) da população dos genitores: a fração das sementes vindas de autofecundação, de 0 "
     "(cruzamento livre) a 1 (só autofecundação)."},
    {"ed_F",
     "F: coeficiente de endogamia dos genitores, de 0 (genitores não endogâmicos) a 1 (linhagens puras)."},
    {"ed_Fm",
     "Fm: coeficiente de endogamia da população dos machos (genitores masculinos), de 0 (não endogâmica) a 1 "
     "(linhagens puras)."},
    {"ed_Ff",
     "Ff: coeficiente de endogamia da população das fêmeas (genitores femininos), de 0 (não endogâmica) a 1 "
     "(linhagens puras)."},
};

// The column of the model's data file that each proportion's effect is
// read from, by the reader's own name of that column: c2 the plot column,
// c21 to c24 the further factors (c23, the genetic unit by location, is
// built from two columns and has no column of its own).
struct ProporcaoColuna {
    const char* nome;
    // Has to equal an entry of ColunasDoLeitor exactly; otherwise the lookup finds no column and
    // the tip falls back to a general wording.
    const char* colunaDoLeitor;
};
constexpr ProporcaoColuna PROPORCOES[] = {
    {"ed_c2", "parcela"}, {"ed_c21", "fator 4"}, {"ed_c22", "fator 5"}, {"ed_c24", "fator 6"}};

}  // namespace

// The & marks the shortcut letter in a Qt label, so "&Arquivo" reads "Arquivo" here. text() hands
// out a copy, so the label on screen keeps its mark.
QString TfrmAnalise::RotuloDe(const TLabeledEdit* edicao) { return edicao->EditLabel()->text().remove('&'); }

QString TfrmAnalise::RotuloPedigree() const { return edArqPedigree ? RotuloDe(edArqPedigree) : QString("Pedigree"); }

// Maps record numbers to the labels the form shows now. Records 2 and 24 are always present; the
// others appear only while their control is visible, so a caller has to expect missing keys. With
// ed_h2 visible, for example, key 7 holds its label.
std::map<int, QString> TfrmAnalise::CamposDosRegistros() const {
    std::map<int, QString> campos;
    for (const CampoRegistro& c : CAMPOSREGISTROS) {
        const auto* edicao = findChild<TLabeledEdit*>(c.nome);
        // isVisibleTo asks whether the field would show if the frame were shown, so the answer
        // holds even while the form itself is hidden, when isVisible would be false.
        if (edicao && edicao->isVisibleTo(this)) campos[c.registro] = RotuloDe(edicao);
    }
    if (rgConsiderarZeros->isVisibleTo(this)) campos[3] = rgConsiderarZeros->title();
    if (rgREML_BLUP->isVisibleTo(this)) campos[4] = "REML/BLUP";
    if (chbBLUP_Heterogeneo->isVisibleTo(this)) campos[23] = chbBLUP_Heterogeneo->text().remove('&');
    campos[2] = lbModelo->text();
    // The acceleration factor is the main window's.
    campos[24] = QString::fromUtf8("Fator de aceleração da convergência");
    return campos;
}

QString TfrmAnalise::TituloExecucao(const ExecCmd::ValoresParametros& v) const {
    // Model 7 starts as "007", and that number remains in the title when no catalogue line carries
    // the model.
    QString analise = QString("%1").arg(v.modelo, 3, 10, QChar('0'));
    // The search does not stop at the first hit: when two designs list the same model, the later
    // line gives the text.
    for (const Delineamento& d : Catalogo)
        for (const LinhaModelo& l : d.modelos)
            if (l.Modelo() == v.modelo) analise = QString::fromUtf8(l.linha).trimmed();
    const QString dados = ExecCmd::SemBrancosNoFim(v.arquivoDados);
    // The three texts go in through one arg call, so a %1 or %2 inside a file name is kept as it
    // is; chained calls would replace it.
    return QString::fromUtf8("%1 - %2 - %3").arg(QString::fromUtf8(NOMEPRODUTO), analise, QFileInfo(dados).fileName());
}

QString TfrmAnalise::PastaDosDados() const {
    const QString nome = ExecCmd::SemBrancosNoFim(edArquivo->Text());
    if (nome.trimmed().isEmpty()) return {};
    const QFileInfo info(nome);
    return info.absoluteDir().exists() ? info.absolutePath() : QString();
}

void TfrmAnalise::NumVariaveisDoArquivo() {
    const int modelo = ModeloDe(rgDelineamentoExperimental->ItemIndex(), cbModelo->ItemIndex());
    const int n = Verificacoes::VariaveisDoArquivo(edArquivo->Text(), modelo).variaveis;
    // A count of zero or less leaves the typed value alone. The field is written only when its
    // trimmed text differs, so " 3 " is kept when the file gives 3.
    if (n > 0 && edNumVariaveis->Text().trimmed() != QString::number(n)) edNumVariaveis->SetText(QString::number(n));
}

// Has to run again whenever Modelo or the visibility of rgREML_BLUP changes, since the
// proportions' tips are built from both.
void TfrmAnalise::AtualizarDicas() {
    for (const Dica& d : DICAS)
        if (auto* edicao = findChild<TLabeledEdit*>(d.nome)) edicao->setToolTip(QString::fromUtf8(d.texto));
    // The choices beside the values: what each does to the run.
    rgREML_BLUP->setToolTip(QString::fromUtf8(
        "REML/BLUP: estima os componentes de variância por REML, a partir dos valores iniciais (h2, c2...), e "
        "prediz os efeitos genéticos (BLUP) com as estimativas.\nBLUP: não estima nada; prediz os efeitos numa só "
        "passagem com as proporções dadas, frações da variância informada em \"Var. Fenotípica\"."));
    rgConsiderarZeros->setToolTip(QString::fromUtf8(
        "Sim: todos os registros do arquivo entram na análise, também os de valor zero.\nNão: os registros cujo "
        "valor da variável analisada é zero, negativo ou menor que 0,000001 ficam de fora (como plantas ou "
        "parcelas perdidas anotadas com 0)."));
    chbBLUP_Heterogeneo->setToolTip(QString::fromUtf8(
        "BLUP-HET: depois do relatório, o programa prediz os efeitos de novo, com os componentes da primeira "
        "análise e uma variância residual própria para cada genótipo (família, clone...), em vez de uma só para "
        "todos. O relatório dessa segunda análise vai para o arquivo .Het, mostrado na aba \"BLUP-HET\"."));

    // The proportions: what each one is a share of, in the model chosen.
    const QString papel = rgREML_BLUP->isVisibleTo(this)
                              ? QString::fromUtf8(" Com \"REML/BLUP\" é o ponto de partida das iterações, que a "
                                                  "estimam; com \"BLUP\" é o valor usado nas predições.")
                              : QString::fromUtf8(" É o ponto de partida das iterações do REML, que a estimam.");
    // The two lists are parallel: position k is the same column, under the reader's name in one
    // and under the model's in the other.
    const QStringList doLeitor = ColunasModelo::ColunasDoLeitor(Modelo);
    QStringList doModelo = ColunasModelo::NomesDoModelo(Modelo);
    // With different lengths the positions no longer match and doModelo[k] could run past the end,
    // so the reader's own names serve for both.
    if (doModelo.size() != doLeitor.size()) doModelo = doLeitor;
    auto colunaDoModelo = [&](const char* colunaDoLeitor) {
        const auto k = doLeitor.indexOf(QString::fromUtf8(colunaDoLeitor));
        return k < 0 ? QString() : doModelo[k];
    };
    // If the model's list has "clone" at the position where the reader's list has "família", the
    // tip of h2 speaks of each clone.
    const QString genetica = colunaDoModelo("família");
    ed_h2->setToolTip(
        QString::fromUtf8("%1: herdabilidade, a fração da variância fenotípica devida aos efeitos genéticos%2 "
                          "(aditivos nas progênies; genotípicos totais nos clones, linhagens e híbridos).")
            .arg(RotuloDe(ed_h2),
                 genetica.isEmpty() ? QString() : QString::fromUtf8(" de cada %1 (coluna \"%1\" do arquivo)").arg(genetica)) +
        papel);
    for (const ProporcaoColuna& p : PROPORCOES) {
        // The field is used without a null test, so every name in PROPORCOES has to exist in each
        // form built on this frame.
        auto* edicao = findChild<TLabeledEdit*>(p.nome);
        const QString coluna = colunaDoModelo(p.colunaDoLeitor);
        // Three cases: the column by name when the model has it, the common plot environment for
        // c2 without a plot column, and a general wording for the other factors.
        const QString efeito =
            !coluna.isEmpty() ? QString::fromUtf8("ao efeito aleatório da coluna \"%1\" do arquivo").arg(coluna)
            : edicao == ed_c2 ? QString::fromUtf8("ao efeito de parcela (o ambiente comum às plantas de uma mesma "
                                                  "parcela)")
                              : QString::fromUtf8("a mais um efeito aleatório do modelo");
        edicao->setToolTip(QString::fromUtf8("%1: a fração da variância fenotípica devida %2.").arg(RotuloDe(edicao), efeito) +
                           papel);
    }
    ed_c23->setToolTip(QString::fromUtf8("%1: a fração da variância fenotípica devida à interação genótipo x local "
                                         "(a parte do valor de cada genótipo ou família que muda de um local para "
                                         "outro).")
                           .arg(RotuloDe(ed_c23)) +
                       papel);
}

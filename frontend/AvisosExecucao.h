#pragma once
// What the lines of a completed run's error file are to the user, in one
// rule that the form's pane and the tests both follow: a warning (something
// may be wrong, shown in red), or information (the run went as it should;
// shown plainly). The factorisation's pivot lines, of which one run may
// write dozens, are folded into one sentence with their count and what they
// mean for the model, the lines themselves one click away.
#include <QString>
#include <QStringList>

namespace AvisosExecucao {

enum class Classe { Aviso, Informacao };

struct Classificacao {
    Classe classe = Classe::Aviso;
    bool fatoracao = false;  // a pivot line of the factorisation: folded
};

// One line of the error file of a run of `modelo`. A line that no rule
// knows is a warning: a new kind of line can never pass unseen.
Classificacao Classificar(const QString& linha, int modelo);

// An information line as the pane shows it: without the "Aviso: " the
// engine starts some of them with (a warning it is not).
QString Informacao(const QString& linha);

// The pane's content, from the lines of one run's error file.
struct Painel {
    QStringList avisos;       // shown, in red, in file order
    QStringList informacoes;  // shown plainly, in file order
    // The folded pivot lines: how many, the sentence that stands for them
    // (empty when there are none), whether it is a warning, and the lines.
    QStringList linhasFatoracao;
    QString resumoFatoracao;
    bool fatoracaoAviso = false;
};
Painel Montar(const QStringList& linhas, int modelo);

// The most lines of each kind the pane holds; the rest are counted in a
// last line that names the file.
inline constexpr int MAXLINHAS = 200;

}  // namespace AvisosExecucao

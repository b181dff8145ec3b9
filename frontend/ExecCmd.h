#pragma once
// The one place where the front end touches the engine: the run settings
// shared by every form, the writer of the parameter file Tavoram.Dad, the
// launcher of the engine Tavoram_W and the naming of the report a run writes.
#include <QString>
#include <QStringList>

#include <map>

#include "Parametros.h"

namespace ExecCmd {

// ---- shared run settings (one instance for the whole process) ---------------
inline QString DiretorioTrabalho;     // folder of Tavoram.Dad and of Tavoram_W; set once by the main window
inline QString ArquivoDados;          // last data file chosen in any form
inline QString CriterioConvergencia;  // "D" deviance, "L" largest change of a proportion
inline double FatorAceleracao = 0.0;  // acceleration factor, 0 to 1
void reset();                         // back to the state at process start

// Names of the two files the launcher deals with.
inline const QString NOMEPARAMETROS = QStringLiteral("Tavoram.Dad");
// The name the engine reads first when it is started without an argument.
inline const QString NOMEPARAMETROSMOTOR = QStringLiteral("Tavoram.dad");
inline const QString NOMEMOTOR = QStringLiteral("Tavoram_W");
// Longest path the engine's reader takes whole in records 1 and 22.
inline constexpr int MAXNOMEARQUIVO = 255;
// A file name as the engine takes it from its record: the blanks after it
// dropped (those before it are part of the name).
QString SemBrancosNoFim(QString nome);

// ---- number forms of the parameter file ---------------------------------------
// All right-justified; "." is the decimal point whatever the regional settings.
QString FormatoInteiro3(int valor);                  // width 3 (grows when needed)
// Fixed notation rounded to `decimais`, blanks in front to `largura`. A value
// whose form would not fit the width (the engine reads only `largura`
// characters) drops decimals until it fits, keeping its point, and beyond
// that takes an exponent form of the same width.
QString FormatoReal(double valor, int largura, int decimais);
// Exactly 11 characters: sign position, d.dd, E, exponent sign, four digits.
QString FormatoExpoente11(double valor);
// The text unchanged; an empty text becomes one blank.
QString TextoAoMenosUm(const QString& texto);

// ---- reading numbers typed into the forms ---------------------------------------
// The program's own fixed form, whatever the regional settings: optional
// leading blanks, optional sign, digits with "." or "," as the decimal point
// (Brazilian users type "0,3"), an optional exponent (E or e, optional sign,
// digits). `completo` tells whether the whole text (trailing blanks allowed)
// was that number; the value is the one of the longest such start (0 when
// there is none). "1,234.5" is no number: a comma is only ever the point.
double LerReal(const QString& texto, bool* completo = nullptr);
// Leading blanks, optional sign and the leading decimal digits; 0 when there
// are no digits. `completo` tells whether the whole text (trailing blanks
// allowed) was that integer.
int LerInteiro(const QString& texto, bool* completo = nullptr);

// ---- output names -------------------------------------------------------------------
// The base of every output of a run: the data file's name up to the last "."
// of the file name itself (its extension; a "." in a folder name does not
// count), trailing blanks left out; a file name without "." is its own base.
// This is the engine's rule, so the names the front end deletes and loads
// are the names the engine writes.
QString NomeSemExtensao(const QString& nome);
// <base>_Vnn.Res for a trait (nn at least two digits), <base>.Res for trait 0.
QString NomeResultado(const QString& arquivoDados, int variavel);
// <base>_Vnn.Het: the per-genotype variances and, after the
// heterogeneous-variance run, its report.
QString NomeRelatorioHet(const QString& arquivoDados, int variavel);
// Every file a run of that trait writes under the base: the report, the
// genotypic values, deviance, effects and heterogeneity files and the
// heterogeneous-variance run's files (<base>_Het_Vnn.*); for trait 0 (the
// single-tool analyses, which read the traits' .Fam files) the report alone.
QStringList SaidasDaExecucao(const QString& arquivoDados, int variavel);
// Deletes those files, so that no output of an earlier model is left beside
// the new ones looking current. A file that is one of the run's inputs (the
// data or pedigree file) is never deleted; a failed deletion is ignored.
void ApagarResultado(const QString& arquivoDados, int variavel, const QString& arquivoPedigree = {});

// The outputs of a run of that trait (SaidasDaExecucao, the run's inputs
// left out) as they stand before it. The engine keeps every one of them as
// it was until the run completes, so a run that stops loses nothing; a run
// that completes puts its outputs in place together but may not write them
// all (no heterogeneous-variance run this time, a model without a .Fam).
// Once it has completed, RemoverNaoEscritas tells which files it wrote
// (the engine puts a new file in place: a new identity at the name) and
// removes, of those it left as they were, only the ones an earlier run of
// this same data file wrote in this program's life and nobody has touched
// since: another data file's outputs at those names (ensaio_Het.txt's
// ensaio_Het_V01.Fam beside ensaio.txt's), a user's file and whatever the
// program did not see written stay, listed by Mantidas so that nothing
// passes for this run's.
class SaidasExecucao {
public:
    SaidasExecucao(const QString& arquivoDados, int variavel, const QString& arquivoPedigree = {});
    void RemoverNaoEscritas();
    // After RemoverNaoEscritas, full paths: what this run wrote, what it
    // removed (an earlier run's of this data file), and what stands at the
    // other output names and stays.
    const QStringList& Escritas() const { return escritas; }
    const QStringList& Removidas() const { return removidas; }
    const QStringList& Mantidas() const { return mantidas; }

    // Which file a name held: the engine puts a new file in place (a new
    // inode), so one still at its name with the same identity was not
    // written again.
    struct Identidade {
        quint64 dispositivo = 0, inode = 0;
        qint64 modificado = 0, tamanho = 0;  // nanoseconds, bytes
        bool operator==(const Identidade&) const = default;
    };

    // The identity of the regular file at `caminho`; false for anything else.
    static bool identidade(const QString& caminho, Identidade& id);

private:
    QString chave;                        // the data file, as the record of its runs knows it
    QStringList nomes;                    // the output names, inputs left out
    std::map<QString, Identidade> antes;  // regular files found at the outputs' names
    QStringList escritas, removidas, mantidas;
};

// The second report left beside the report of that trait, <base>_Vnn.Het,
// when the run that wrote the outputs at their names was a
// heterogeneous-variance run (its <base>_Het_Vnn.Dev is there, and no
// <base>_Het_Vnn.Res, the report of another data file whose outputs bear
// those names, unless this program saw the run write that .Dev); empty
// otherwise, and for trait 0.
QString RelatorioSegundaExecucao(const QString& arquivoDados, int variavel);

// A report whose run completed: it holds the run summary, whose last lines,
// the date and the time ("Data : ", "Hora : "), the engine writes once the
// solution has ended, and it ends with a whole line. A report of a run that
// died before its summary, or whose last lines never reached the file, is
// not complete.
bool RelatorioCompleto(const QString& caminho);

// Earlier versions of the front end moved a trait's outputs into a hidden
// folder ".Tavoram-anteriores-XXXXXX" beside them for the time of a run, and
// one that died during the run left them there, while the engine wrote in
// place: the run went on to complete, or died and left its files short.
// For every such folder beside the data file's outputs that holds outputs
// of that data file (the newest first), each held file:
// - goes when the visible report of its trait is complete and newer than
//   it (a run completed after it was held) and the name holds a file newer
//   than it: it is that earlier run's;
// - stays, beside such a later run, where the name holds nothing, an empty
//   file or an older file: the user may have removed the visible one, and
//   the held file is then the only copy; put back, it would pass for the
//   later run's;
// - goes back where the name holds nothing (or an empty file), or a file
//   shorter than it while the visible report is not complete (the run that
//   wrote it died);
// - stays in its folder otherwise (and where the name is one of the run's
//   inputs).
// An empty held file holds nothing and goes. The folder goes once empty.
// Returns, full paths, the files put back (at their names) and those that
// stay (in their folders), so that the form names both.
struct SaidasGuardadas {
    QStringList recolocadas;  // the names that have a held file back
    QStringList mantidas;     // the held files left in their folders
};
SaidasGuardadas RecolocarSaidasGuardadas(const QString& arquivoDados, const QString& arquivoPedigree = {});

// ---- checks made before a run -----------------------------------------------------
// Empty when the data file is named; otherwise the message to show.
QString VerificarArquivoDados(const QString& nome);
// Empty when the named data file exists as a file (a relative name counts
// from the current folder, where the engine runs); otherwise the message.
QString VerificarArquivoExiste(const QString& nome);
// Empty when the name can travel in one record of the parameter file;
// otherwise the message to show (a line break, or more characters than the
// engine reads).
QString VerificarNomeArquivo(const QString& nome);
// The most trait columns a data line holds (the engine's limit).
inline constexpr int MAXVARIAVEIS = PARAMETROS::maximoVariaveis;
// Empty when 1 <= numVariaveis <= MAXVARIAVEIS and 1 <= variavel <=
// numVariaveis; otherwise the message to show.
QString VerificarVariavel(int numVariaveis, int variavel);

// ---- parameter file and run ---------------------------------------------------------
// The 25 values that a form passes, in the order the writer takes them.
struct ValoresParametros {
    QString arquivoDados;            // record 1
    QString arquivoPedigree = " ";   // record 22 (one blank when there is none)
    QString zeros;                   // record 3 (or the index type)
    QString metodo;                  // record 4
    QString blupHeterogeneo;         // record 23
    int modelo = 0;                  // record 2
    int numVariaveis = 0;            // record 5
    int variavel = 0;                // record 6
    double h2 = 0, c2 = 0, c21 = 0, c22 = 0, c23 = 0, c24 = 0;  // records 7 to 12
    double taxaAutofecundacao = 0;   // record 13
    double h2g = 0;                  // record 14
    double h2d = 0;                  // record 15
    double varFenotipica = 0;        // record 17
    double taxaErro = 0;             // record 16, after the convergence letter
    double b1 = 0, b2 = 0, b3 = 0, b4 = 0;  // records 18 to 21
    double fGenitores = 0;           // record 25
    double fGenitoresMachos = 0;     // record 26
    // Not written: the form's name of the field behind each record, so the
    // engine's messages that quote records name the fields instead (empty
    // for a run sent from no form), and the analysis, for the terminal's
    // title.
    std::map<int, QString> campos;
    QString titulo;
};

// The 26 records, in file order, as GravarParametros writes them (with the
// shared CriterioConvergencia in record 16 and FatorAceleracao in record 24).
QStringList RegistrosParametros(const ValoresParametros& v);

// The parameter file GravarParametros writes in DiretorioTrabalho: the one
// the engine reads there when started without an argument, so that what
// the folder holds is what was last run: Tavoram.dad when a file of that
// name exists, Tavoram.Dad otherwise.
QString CaminhoParametros();

// Where the engine is: Tavoram_W in DiretorioTrabalho, else beside the front
// end's own executable; empty when neither is an executable file.
QString LocalizarMotor();

// The engine's exit status of a run whose outputs are in place but whose
// analysis is not complete: the REML iterations did not converge, or the
// report ends early with a message after valid sections (a singular
// correlation matrix, a relationship matrix that cannot be inverted); 0 is a
// clean run and any other status a stop that wrote nothing new.
inline constexpr int CODIGONAOCONVERGIU = 2;

// Writes Tavoram.Dad in DiretorioTrabalho (whole or not at all: a failure
// throws EInOutError and leaves any earlier file as it was), starts the engine
// on it and waits until it ends. Returns true when the engine completed its
// report (status 0, or CODIGONAOCONVERGIU), so it can be loaded; what else
// the run left to show is in UltimaExecucao. Returns false after showing a
// message when the data file is not named, a file name cannot be sent, the
// engine is missing ("Não foi encontrado o programa " and its path), it could
// not be started, or it stopped with an error (the message shows the cause:
// the lines of its error file, or what it wrote on standard error, never its
// banner). With `saidas`, a run that completes has it tell what the run
// wrote and remove what is out of date (SaidasExecucao::RemoverNaoEscritas).
bool GravarParametros(const ValoresParametros& valores, SaidasExecucao* saidas = nullptr);

// How the last run ended.
struct ResultadoExecucao {
    bool iniciado = false;      // the process was created
    bool terminouNormal = false;// it ended by itself, not by a signal or the user
    int codigo = -1;            // its exit status when it ended normally
    QString saida;              // what it wrote on the console pane (console mode)
    QString erros;              // what it wrote on standard error
    // A completed run: the REML iterations did not converge.
    bool naoConvergiu = false;
    // A completed run: the lines its error file holds (its warnings), blank
    // lines left out; empty when it wrote none.
    QString avisos;
    QString arquivoErro;        // the error file of the run, <data file>.Err
    // Why the engine could not be started, naming the step that failed (the
    // temporary folder, the terminal, the engine); empty when it started.
    QString falhaInicio;
    // A run that did not complete (GravarParametros returned false): the
    // message it showed.
    QString mensagem;
};
inline ResultadoExecucao UltimaExecucao;

// Starts one program with its argument list (no shell is involved) and waits
// until it ends; the front end keeps painting meanwhile but takes no input.
// The program runs in a terminal window when one is available, so that its
// console questions can be answered there; otherwise in a console pane of the
// front end with an input line. Meanwhile a modal box stands for the run,
// with a "Cancelar" button that (like closing the box) ends the program by
// one SIGTERM; in the terminal mode it signals the waiter in the terminal,
// which passes that one signal on to the program, and waits for them to
// end, so the terminal goes last. In that mode the
// box sends the user, and the keyboard, to the terminal
// window, which it brings to the front whenever the user turns to the front
// end; in the console mode, a front end that dies ends the program by
// SIGTERM. `modoExibicao` 1 shows it normally. Returns
// true when the process was created and has ended; the details are in
// UltimaExecucao (falhaInicio says which step failed when it returns false).
// `titulo`, when not empty, is the terminal window's title.
bool ExecutarPrograma(const QString& programa, int modoExibicao, const QStringList& argumentos,
                      const QString& titulo = {});
// True while ExecutarPrograma waits for a program.
bool ExecucaoEmAndamento();

// The terminal program used for runs: xterm or x-terminal-emulator found on
// the PATH while a display is in use; empty otherwise (console pane).
// TerminalForcado, when not empty, is used instead (set "-" to force the
// console pane).
inline QString TerminalForcado;
QString ProgramaTerminal();

// Inside the terminal the front end's own executable waits for the engine
// and hands its exit status back through a file:
//   <executable> --executar-no-terminal <status file> <program> [arguments...]
// It also writes the terminal's window (its WINDOWID) into <status file>.janela,
// its own process number into <status file>.pid (and the program's after it
// once started), and after a run that did not complete keeps a real terminal
// open on the
// program's last lines until the user presses Enter or closes it. When the
// terminal goes (closed, killed, the session ends) or the waiter is told to
// end, the program gets SIGTERM, which lets the engine remove the temporary
// files of its outputs, and the waiter waits for it; so it does when the
// waiter itself is killed. Returns the exit status to end with when argv
// asks for that, else -1.
int ExecutarNoTerminal(int argc, char** argv);
inline const char* const OPCAOTERMINAL = "--executar-no-terminal";

// A terminal run's exchange files live in a folder of their own in the
// temporary folder, tavoram-execucao-XXXXXX. The front end that made it and
// the waiter each hold a shared lock on its <status file>.trava while they
// live, so a folder whose lock nobody holds belongs to a run that is gone
// (its front end died with it); one without a lock file is from an earlier
// version, or was made a moment ago. Removes the folders of the runs that
// are gone, those without a lock file once they are a minute old, and
// leaves those of runs still going (another front end's, a terminal still
// open after its front end died). The program calls it at start-up.
void RemoverPastasAbandonadas();
inline const char* const PREFIXOPASTATERMINAL = "tavoram-execucao-";

}  // namespace ExecCmd

#include "Tavoram_W.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "relatorio/ArquivoFamilias.h"
#include "BlupHet.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/EntradaDados.h"
#include "dados/Individuos.h"
#include "Despacho.h"
#include "relatorio/Relatorio.h"
#include "solucao/Fatoracao.h"
#include "Parametros.h"
#include "solucao/Solucao.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/SaidasProvisorias.h"
#include "runtime/StatusSaida.h"
#include "runtime/Unidades.h"
#include "models/Solucao106.h"
#include "models/Solucao183.h"
#include "models/Solucao184.h"
#include "solucao/SolucaoMontagem.h"

namespace TAVORAM {

namespace {

// Free lines of the banner and of the report header: the version line (with
// the number of models the catalogue has), the full title, the fixed third
// line, the team and contact lines, and the citation (three texts).
std::string linhaVersao() {
    return rt::format("(A,I0,A)", {"TAVORAM-REML/BLUP  (primeira versão 2026; versão atual 16/12/2026; ",
                                   DESPACHO::ultimoModelo(), " modelos)"});
}
const char* const linhaTitulo = "TAVORAM - Sistema de Análise Estatística e Seleção Genética";
const char* const linhaMetodo = "Modelos Lineares Mistos via REML/BLUP e REML/GLS";
const char* const linhasEquipe[3] = {"Equipe de desenvolvimento do TAVORAM-REML/BLUP",
                                     "Grupo de Genética Quantitativa e Melhoramento",
                                     "Programa de Melhoramento Genético"};
const char* const linhasContato[4] = {"Contato: equipe de suporte do TAVORAM",
                                      "Local: laboratório de genética quantitativa",
                                      "E-mail: suporte@tavoram.example",
                                      "E-mail: contato@tavoram.example"};
const char* const textosCitacao[3] = {"Citação: TAVORAM-REML/BLUP.",
                                      "Sistema de modelos lineares mistos para o melhoramento genético.",
                                      "Manual do usuário, 2026."};

void escreverBanner() {
    const int console = rt::CONSOLE_OUT;
    rt::writeList(console, {linhaVersao()});
    rt::writeList(console, {linhaTitulo});
    rt::writeList(console, {linhaMetodo});
    rt::writeList(console, {""});
    for (const char* linha : linhasEquipe) rt::writeList(console, {linha});
    rt::writeList(console, {""});
    for (const char* linha : linhasContato) rt::writeList(console, {linha});
    rt::writeList(console, {" "});
    rt::writeList(console, {std::string(textosCitacao[0]) + " " + textosCitacao[1] + " " + textosCitacao[2]});
}

// The parameter file: the command-line argument, else Tavoram.dad in the
// working directory (Tavoram.Dad when only that one exists).
std::string arquivoParametros(int argc, char** argv) {
    if (argc > 1) return argv[1];
    std::error_code ec;
    if (!std::filesystem::exists("Tavoram.dad", ec) && std::filesystem::exists("Tavoram.Dad", ec)) {
        return "Tavoram.Dad";
    }
    return "Tavoram.dad";
}

// Creates an output file, refusing a name that is too long or that would
// overwrite one of the run's inputs. It is written under a temporary name
// until the run completes; the error file (`noLugar`) goes onto its name at
// every end of the run, a stop included.
void criarSaida(int unidade, const std::string& nome, bool noLugar = false) {
    PARAMETROS::conferirSaida(nome);
    if (noLugar) rt::openUnitInPlaceOrStop(unidade, nome);
    else rt::openUnitOrStop(unidade, nome, rt::Abertura::Replace);
}

// The report's name: <base>_Vnn.Res, or <base>.Res for a model without a
// trait of its own.
std::string nomeRelatorio(const DESPACHO::Modelo& modelo) {
    return modelo.relatorioComVariavel() ? PARAMETROS::nomeComVariavel(".Res") : PARAMETROS::nomeSemVariavel(".Res");
}

// Every output a complete run of the model writes with this parameter file,
// the error file aside, by the names its steps give them: the report; on
// the REML path the likelihood, effect and heterogeneity files; the
// genotypic-value file; the relationship matrices; and the second run's
// files when record 23 asks for it.
std::vector<std::string> saidasDaExecucaoCompleta(const DESPACHO::Modelo& modelo) {
    std::vector<std::string> nomes{nomeRelatorio(modelo)};
    if (modelo.caminhoREML())
        for (const char* extensao : {".Dev", ".Efe", ".Het"}) nomes.push_back(PARAMETROS::nomeComVariavel(extensao));
    if (modelo.temArquivoFamilias()) nomes.push_back(PARAMETROS::nomeComVariavel(".Fam"));
    if (modelo.fatos.tem(DESPACHO::Fato::MatrizesParentesco))
        for (const std::string& nome : SOLUCAO184::arquivosMatrizes(PARAMETROS::ARQNOME)) nomes.push_back(nome);
    if (PARAMETROS::BLUPHETEROGENEO == 'S')
        for (const std::string& nome : BLUP_HET::arquivos(PARAMETROS::MODELO, PARAMETROS::ARQNOME)) nomes.push_back(nome);
    return nomes;
}

// The outputs the run will write, refused now rather than after a whole
// fit: a name too long or on an input file, and what would stop them going
// in place at the end (a folder that takes no file, an earlier output the
// user protected or that cannot be replaced), judged as it will be then.
void saidasConferir(const std::vector<std::string>& nomes) {
    for (const std::string& nome : nomes) {
        PARAMETROS::conferirSaida(nome);
        // A folder at an output's name: the output could not be opened
        // there after the fit either.
        std::error_code ec;
        if (std::filesystem::is_directory(nome, ec))
            rt::stop("Erro ao abrir o arquivo " + nome, CONSTANTES::UNIDADEERRO);
        if (const std::string motivo = rt::motivoSaidaRecusada(nome); !motivo.empty())
            rt::stop("Erro ao gravar o arquivo " + nome + ": " + motivo, CONSTANTES::UNIDADEERRO);
    }
}

void escreverCabecalho(int arqrel) {
    rt::write(arqrel, "(A)", {linhaVersao()});
    rt::write(arqrel, "(A)", {linhaTitulo});
    rt::write(arqrel, "(A)", {linhaMetodo});
    rt::write(arqrel, "(A)", {""});
    for (const char* linha : linhasEquipe) rt::write(arqrel, "(A)", {linha});
    rt::write(arqrel, "(A)", {""});
    for (const char* linha : linhasContato) rt::write(arqrel, "(A)", {linha});
    rt::write(arqrel, "(A)", {textosCitacao[0], textosCitacao[1], textosCitacao[2]});
    rt::write(arqrel, "(A)", {""});
    // The file name as held: padded to the whole field.
    rt::write(arqrel, "(A,A)",
              {"Arquivo              : ", rt::preencher(PARAMETROS::ARQNOME, PARAMETROS::tamanhoMaximoNome)});
    rt::write(arqrel, "(A,I3)", {"Modelo               : ", PARAMETROS::MODELO});
    rt::write(arqrel, "(A,I3)", {"Numero de Variaveis  : ", PARAMETROS::NUMVARIAVEIS});
    rt::write(arqrel, "(A,I3)", {"Variavel Analisada   : ", PARAMETROS::ORDEMVARIAVEL});
}

void escreverContagem(int arqrel) {
    rt::write(arqrel, "(A,I6)", {"N. Dados Lidos       : ", CONSTANTES::NINDIVIDUOS});
    rt::write(arqrel, "(A,A)",
              {"Zeros significativos : ", PARAMETROS::CONSIDERARZEROS == 'S' ? "Sim" : "Nao"});
}

// Deviance, the fixed chi-square critical values for 1 and 0.5 degrees of
// freedom, and the date and time the summary was written. After the outer
// loop of weighted passes an empty line comes before the deviance, and
// `avisoLaco` says when the loop did not converge.
void escreverResumo(int arqrel, bool aposLaco = false, const std::string& avisoLaco = "") {
    rt::write(arqrel, aposLaco ? "(/,A,F9.2)" : "(A,F9.2)", {"Deviance             : ", SOLUCAO::DEVIANCIA});
    // An iteration that ended without converging must not pass for a result.
    if (SOLUCAO::NAOCONVERGIU) rt::write(arqrel, "(A)", {SOLUCAO::avisoNaoConvergencia()});
    if (!avisoLaco.empty()) rt::write(arqrel, "(A)", {avisoLaco});
    rt::write(arqrel, "(A)", {"Valores Qui-Quadrado   "});
    rt::write(arqrel, "(A,A)", {" 1 grau de liberdade ", " 0.5 grau de liberdade"});
    rt::write(arqrel, "(A)", {" 1% = 6.63            2.5% = 3.84"});
    rt::write(arqrel, "(A)", {" 5% = 3.84              5% = 2.71"});
    rt::write(arqrel, "(A)", {"10% = 2.71      "});
    std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    rt::write(arqrel, "(A,I2.2,'/',I2.2,'/',I4.4)",
              {"Data : ", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900});
    rt::write(arqrel, "(A,I2.2,':',I2.2,':',I2.2)", {"Hora : ", local.tm_hour, local.tm_min, local.tm_sec});
}

// Trait magnitudes the fixed layouts cannot show: the general mean in the
// F10.4 columns that the tables, the effect file and the genotypic-value
// file print values of its size in, and the phenotypic variance in the
// F15.6 of the value lines. Either one without a significant digit
// (asterisks, or zeros for a value that is not zero) gets one warning line
// on the error file and the console; the layouts stay as they are.
void magnitudesVerificar() {
    const double media = SOLUCAO::MEDIAGERAL, vf = SOLUCAO::VF;
    if (!rt::lacksSignificantDigit(media, 10, 4) && !rt::lacksSignificantDigit(vf, 15, 6)) return;
    rt::warn(rt::format("(A,E10.4,A,E10.4,A)",
                        {"Aviso: a média geral (", media, ") ou a variância fenotípica (", vf,
                         ") não cabe com um algarismo significativo nas colunas do relatório (asteriscos ou zeros); "
                         "multiplique ou divida a variável por uma potência de 10 e repita a análise."}),
             CONSTANTES::UNIDADEERRO);
}

// A diallel's components are estimated over its crosses: with one cross
// (every record of the same father and mother) the parents' effects always
// enter together and the cross effect has one level, so the iteration would
// print its starting proportions back as estimates. The run stops as it
// does for a trial with one genotype.
void cruzamentosVerificar() {
    using INDIVIDUOS::INDIVIDUOFAMILIA;
    using INDIVIDUOS::INDIVIDUOPAI;
    for (int i = 2; i <= CONSTANTES::NINDIVIDUOS; ++i)
        if (INDIVIDUOPAI(i) != INDIVIDUOPAI(1) || INDIVIDUOFAMILIA(i) != INDIVIDUOFAMILIA(1)) return;
    rt::stop("Um só cruzamento nos dados: as variâncias dos genitores e dos cruzamentos não podem ser estimadas com "
             "menos de dois cruzamentos.",
             CONSTANTES::UNIDADEERRO);
}

// The outer loop of weighted passes with the run's own steps, in place of
// the report call; true when the run's estimates are not results (the last
// pass or the loop did not converge). The loop ends with the report closed.
bool executarLaco(int arqhet) {
    PassosLaco passos;
    passos.solucao = [arqhet] {
        SOLUCAO::PROBLEMASOLUCAO(FATOREFEITO, DIVISORVARIANCIA, arqhet, PARAMETROS::ARQDEVNOME,
                                 PARAMETROS::ARQEFENOME, SOLUCAO::Passagem::Ponderada183);
    };
    passos.passo = [](bool final) { DESPACHO::PASSOLACO(PARAMETROS::MODELO, ARQREL, final); };
    passos.resumo = [](FimLaco fim) { escreverResumo(ARQREL, true, avisoLacoNaoConvergiu(fim)); };
    const FimLaco fim = lacoExterno(passos);
    rt::closeUnit(ARQREL);
    return SOLUCAO::NAOCONVERGIU || fim != FimLaco::Convergiu;
}

// Runs the steps; returns the exit status of a run that completes.
int executarPassos(int argc, char** argv) {
    // 1-3. Banner, parameter file and its fix-ups.
    escreverBanner();
    PARAMETROS::lerArquivo(arquivoParametros(argc, argv), DESPACHO::regrasParametros);
    const DESPACHO::Modelo& modelo = DESPACHO::modelo(PARAMETROS::MODELO);

    // 4. Message file, report file and the report header.
    CONSTANTES::UNIDADEERRO = 86;
    PARAMETROS::ARQERRNOME = PARAMETROS::ARQNOME + ".Err";
    criarSaida(CONSTANTES::UNIDADEERRO, PARAMETROS::ARQERRNOME, true);
    // Before anything else is written: the second run's files on another
    // data file's outputs, the run's outputs on another data file's second
    // run's, and every output the run will write.
    const std::vector<std::string> saidas = saidasDaExecucaoCompleta(modelo);
    if (PARAMETROS::BLUPHETEROGENEO == 'S') BLUP_HET::conferirOutroArquivo(PARAMETROS::MODELO, PARAMETROS::ARQNOME);
    BLUP_HET::conferirSegundaDeOutroArquivo(saidas, PARAMETROS::ARQNOME);
    saidasConferir(saidas);
    PARAMETROS::ARQRELNOME = nomeRelatorio(modelo);
    criarSaida(ARQREL, PARAMETROS::ARQRELNOME);
    escreverCabecalho(ARQREL);

    // 5. Location, cell and covariate counts start at 0; the readers that
    // have them set them again.
    CONSTANTES::zerarContagens(CONSTANTES::contagem::locais | CONSTANTES::contagem::celulas |
                               CONSTANTES::contagem::fator7);

    // 6. The model's coefficients and its data reader.
    if (modelo.temLeitor() && !DESPACHO::leitorDisponivel(PARAMETROS::MODELO)) {
        DESPACHO::modeloIndisponivel(PARAMETROS::MODELO, "leitura de dados");
    }
    // A model whose report cannot be written is refused now, before its data
    // are read and its components estimated: a whole fit that ends without
    // a report would only cost the breeder the wait.
    if (modelo.relatorio.argumentos != DESPACHO::Argumentos::Nenhum && !modelo.relatorio.disponivel()) {
        DESPACHO::modeloIndisponivel(PARAMETROS::MODELO, "relatório");
    }
    if (const auto par = DESPACHO::coeficientes(modelo.par)) {
        DIVISORVARIANCIA = par->DIVISORVARIANCIA;
        FATOREFEITO = par->FATOREFEITO;
    }
    DESPACHO::PRIMEIRODESPACHO(PARAMETROS::MODELO);
    if (modelo.fatos.tem(DESPACHO::Fato::Dialelo) && PARAMETROS::METODOANALISE == 'R') cruzamentosVerificar();

    // 7. Sizing of the sparse equation store, for every model: its
    // capacities and the cell tables from the data, then the store.
    DADOS::ALOCARLOCAISFAMILIAS();
    FATORACAO::FATORACAOALOCAR();

    // 8. Records read and whether zeros count as data; a covariate the
    // blocks determine has no coefficient to estimate (the report keeps the
    // count of the records behind the stop).
    escreverContagem(ARQREL);
    ENTRADADADOS::covariavelVerificar(PARAMETROS::ARQNOME);

    // 9. Relationship inverses back to the identity; no relationship blocks yet.
    SOLUCAO::MATRIZESAEDZERAR();
    SOLUCAO::PARENTESCO = false;
    SOLUCAO::DOMINANCIA = false;

    // 10. Pedigree steps of the pedigree models.
    DESPACHO::PASSOSPEDIGREE(PARAMETROS::MODELO);

    // 11. REML/BLUP solution.
    int arqhet = -1;
    if (modelo.caminhoREML()) {
        if (!SOLUCAO::solucaoDisponivel()) DESPACHO::modeloIndisponivel(PARAMETROS::MODELO, "solução");
        // Given proportions: one pass, whatever the tolerance.
        if (PARAMETROS::METODOANALISE != 'R') PARAMETROS::TAXAERRO = 1.0;
        PARAMETROS::ARQDEVNOME = PARAMETROS::nomeComVariavel(".Dev");
        PARAMETROS::ARQEFENOME = PARAMETROS::nomeComVariavel(".Efe");
        PARAMETROS::ARQHETNOME = PARAMETROS::nomeComVariavel(".Het");
        PARAMETROS::conferirSaida(PARAMETROS::ARQDEVNOME);
        PARAMETROS::conferirSaida(PARAMETROS::ARQEFENOME);
        arqhet = ARQHETREML;
        criarSaida(arqhet, PARAMETROS::ARQHETNOME);
        SOLUCAO::PROBLEMASOLUCAO(FATOREFEITO, DIVISORVARIANCIA, arqhet, PARAMETROS::ARQDEVNOME,
                                 PARAMETROS::ARQEFENOME, SOLUCAO::Passagem::Ordinaria);
    }
    // The run goes on to its report either way; only its exit status tells
    // that the estimates are not results.
    bool naoConvergiu = SOLUCAO::NAOCONVERGIU;

    // 12. Run summary (a model with an outer loop writes it after the loop).
    if (!modelo.lacoExterno()) escreverResumo(ARQREL);
    // A number without a row ran as a model that does nothing: its report is
    // complete, but the run must not pass for an analysis.
    if (!DESPACHO::modeloExiste(PARAMETROS::MODELO)) {
        rt::stop(rt::format("(A,I0,A,I0,A)", {"Modelo ", PARAMETROS::MODELO, " não existe: os modelos vão de 1 a ",
                                              DESPACHO::ultimoModelo(), "."}),
                 CONSTANTES::UNIDADEERRO);
    }

    // 13. The model's report (written by the last step of the outer loop
    // for a model fitted on a latent scale).
    CONSTANTES::MODOBLUPHET = 0;
    if (modelo.lacoExterno()) {
        naoConvergiu = executarLaco(arqhet);
    } else if (modelo.temRelatorio()) {
        DESPACHO::DESPACHORELATORIO(PARAMETROS::MODELO, ARQREL, FATOREFEITO);
    }

    // 14. Genotypic-value file.
    // The name stays in ARQRELNOME for the heterogeneous-variance run.
    if (modelo.temArquivoFamilias()) {
        PARAMETROS::ARQRELNOME = PARAMETROS::nomeComVariavel(".Fam");
        PARAMETROS::conferirSaida(PARAMETROS::ARQRELNOME);
        ARQUIVOFAMILIAS::GRAVAR(PARAMETROS::ARQRELNOME, FATOREFEITO, DIVISORVARIANCIA);
    }
    // Estimates that are not results need no advice on how they print.
    if (modelo.caminhoREML() && !naoConvergiu) magnitudesVerificar();

    // 15. Heterogeneous-variance run, whatever the model number (its row
    // says what it does for the model).
    if (PARAMETROS::BLUPHETEROGENEO == 'S') {
        BLUP_HET::BLUPHET(PARAMETROS::MODELO, arqhet, FATOREFEITO, DIVISORVARIANCIA, PARAMETROS::ARQNOME,
                          PARAMETROS::ARQRELNOME);
    }

    // 16. Close the report, the heterogeneity file and the message file;
    // the message file last, so that it can still tell of another file that
    // could not be written. Every output goes onto its name here, together
    // (the message file after them, and also after a stop).
    rt::closeUnit(ARQREL);
    if (arqhet > 0) rt::closeUnit(arqhet);
    rt::confirmarSaidas(CONSTANTES::UNIDADEERRO);
    rt::closeUnit(CONSTANTES::UNIDADEERRO);
    return naoConvergiu ? rt::EXIT_NOT_CONVERGED : rt::EXIT_COMPLETED;
}

// A stop's message also reaches the error file when the run has one and the
// stop wrote it elsewhere (the console, or standard error only), so whoever
// reads the error file after a failed run finds why.
void mensagemNoArquivoErro(std::string_view mensagem, int escritaEm) {
    const int erro = CONSTANTES::UNIDADEERRO;
    if (mensagem.empty() || escritaEm == erro || !rt::unitIsOpen(erro)) return;
    try {
        rt::writeRecord(erro, mensagem);
    } catch (const rt::RunStop&) {
        // The error file itself no longer writes: its failure and the
        // message are on standard error.
    }
}

// The end of every run: the units still open are flushed and closed, and a
// file that could not be written turns the run into a failure (its name is
// on standard error). The outputs of a run that did not complete are
// removed: the earlier run's stay as they were.
int encerrar(int status) {
    const bool gravados = rt::closeAllUnits();
    rt::descartarSaidas();
    if (gravados) return status;
    return status == rt::EXIT_COMPLETED || status == rt::EXIT_INCOMPLETE ? rt::EXIT_ERROR : status;
}

// The end of a run whose analysis stopped after valid results: what it wrote
// goes onto its names as a completed run's outputs do, and the run ends as
// incomplete. An output that cannot be put in place turns it into a failure
// (nothing new put in place), as at the end of a completed run.
int encerrarComResultados() {
    // An output whose write failed on the way (its message on standard
    // error) is no result: nothing is put in place.
    if (!rt::flushAllUnits()) return encerrar(rt::EXIT_ERROR);
    // What a complete run would have written after the point the analysis
    // ended at: an earlier run's version of it would stand beside this run's
    // outputs as if it were theirs (a tool would read its genotypic values),
    // so it goes when they are put in place, each named in the error file.
    // Such a name that is a symbolic link stays, and so does what it leads
    // to: both are named instead.
    const std::vector<std::string> nomes = saidasDaExecucaoCompleta(DESPACHO::modelo(PARAMETROS::MODELO));
    std::vector<std::string> apagadas;
    for (const std::string& nome : nomes)
        if (rt::removerAoConfirmar(nome)) apagadas.push_back(nome);
    std::vector<std::pair<std::string, std::string>> linksQueFicam;
    for (const std::string& nome : nomes)
        if (std::string alvo = rt::alvoDoLinkQueFica(nome); !alvo.empty()) linksQueFicam.emplace_back(nome, alvo);
    try {
        rt::confirmarSaidas(CONSTANTES::UNIDADEERRO);
        for (const std::string& nome : apagadas)
            rt::warn("Apagado o arquivo " + nome + " de uma execução anterior: esta execução terminou antes de gravá-lo",
                     CONSTANTES::UNIDADEERRO);
        for (const auto& [nome, alvo] : linksQueFicam)
            rt::warn("Aviso: o arquivo " + nome + " não foi apagado: é um link simbólico para " + alvo +
                         ", e nada se apaga através de um link; o link e o arquivo ficaram como estavam, e o que ele "
                         "mostra não é desta execução, que terminou antes de gravá-lo",
                     CONSTANTES::UNIDADEERRO);
    } catch (const rt::RunStop& parada) {
        mensagemNoArquivoErro(parada.message, parada.unit);
        return encerrar(parada.status != rt::EXIT_COMPLETED ? parada.status : rt::EXIT_ERROR);
    }
    return encerrar(rt::EXIT_INCOMPLETE);
}

}  // namespace

FimLaco lacoExterno(const PassosLaco& passos) {
    using SOLUCAO183::S1;
    // 1. Weights and working values, one per record slot.
    S1.allocate(CONSTANTES::MAXINDIVIDUOS);
    SOLUCAO183::Y1.allocate(CONSTANTES::MAXINDIVIDUOS);
    // 2-3. The start weights: the binomial variance of the ordinary
    // solution's general mean (for 0/1 data the proportion of ones), in
    // every slot (a native index: trials of any size).
    CICLO183 = 1;
    const double p = SOLUCAO::MEDIAGERAL;
    for (long i = 1; i <= S1.hi(); ++i) S1(i) = p * (1.0 - p);
    // 4. The first working values and weights, from the ordinary solution.
    passos.passo(false);

    // 5-6. Cycles of weighted passes. Every REML pass must converge for the
    // loop's ratios to be estimates; the first that does not is kept.
    FimLaco fim = FimLaco::Convergiu;
    // The ordinary solution that the loop starts from is REML pass 1.
    PASSAGEMNAOCONVERGIU183 = SOLUCAO::NAOCONVERGIU ? 1 : 0;
    int passagensReml = 1;
    auto solucaoReml = [&] {
        passos.solucao();
        ++passagensReml;
        if (SOLUCAO::NAOCONVERGIU && PASSAGEMNAOCONVERGIU183 == 0) PASSAGEMNAOCONVERGIU183 = passagensReml;
    };
    while (CICLO183 > 0) {
        PARAMETROS::METODOANALISE = 'R';
        bool finitas = true;
        for (int passagem = 1; passagem <= 3 && finitas; ++passagem) {
            const double h2Antes = PARAMETROS::H2DADO, c2Antes = PARAMETROS::C2DADO;
            solucaoReml();
            passos.passo(false);
            SOLUCAO183::H2RAZAO183 = SOLUCAO::VARA / SOLUCAO183::VARTOTAL183;
            PARAMETROS::C2DADO = SOLUCAO::VARC / SOLUCAO183::VARTOTAL183;
            if (!std::isfinite(SOLUCAO183::H2RAZAO183) || !std::isfinite(PARAMETROS::C2DADO)) {
                // No pass can start from such a proportion: the last pass
                // starts from those this one started from.
                finitas = false;
                PARAMETROS::H2DADO = h2Antes;
                PARAMETROS::C2DADO = c2Antes;
            }
        }
        // The change over the third pass of the cycle.
        const double dh = std::fabs(SOLUCAO183::H2ANTERIOR183 - SOLUCAO183::H2RAZAO183);
        const double dc = std::fabs(SOLUCAO183::C2ANTERIOR183 - PARAMETROS::C2DADO);
        const double tol = PARAMETROS::TAXAERRO;
        if (finitas && dh > tol && dc > tol && CICLO183 < MAXCICLOS) {
            PARAMETROS::METODOANALISE = 'B';
            passos.solucao();
            passos.passo(false);
            CICLO183 += 1;
            continue;
        }
        if (!finitas || std::isnan(dh) || std::isnan(dc)) {
            fim = FimLaco::ValorNaoFinito;
        } else if (dh > tol && dc > tol) {
            fim = FimLaco::LimiteCiclos;
        }
        CICLO183 = -CICLO183;
    }

    // 7. The last REML pass.
    PARAMETROS::METODOANALISE = 'R';
    solucaoReml();
    if (fim == FimLaco::Convergiu && PASSAGEMNAOCONVERGIU183 != 0) fim = FimLaco::PassagemNaoConvergiu;
    if (fim != FimLaco::Convergiu) rt::warn(avisoLacoNaoConvergiu(fim), CONSTANTES::UNIDADEERRO);
    // 8-9. The run summary, then the final step with the model's sections.
    passos.resumo(fim);
    passos.passo(true);
    return fim;
}

std::string avisoLacoNaoConvergiu(FimLaco fim) {
    switch (fim) {
        case FimLaco::Convergiu:
            return "";
        case FimLaco::LimiteCiclos:
            return rt::format("(A,I0,A)", {"ATENÇÃO: as passagens ponderadas na escala latente não convergiram em ",
                                           MAXCICLOS,
                                           " ciclos (as razões h2 e c2 ainda mudavam mais que a tolerância); as "
                                           "estimativas são as da última passagem e não são resultados."});
        case FimLaco::ValorNaoFinito:
            return rt::format("(A,I0,A)", {"ATENÇÃO: as passagens ponderadas na escala latente não convergiram: o ciclo ",
                                           CICLO183 < 0 ? -CICLO183 : CICLO183,
                                           " deu uma razão h2 ou c2 que não é um número finito; as estimativas não "
                                           "são resultados."});
        case FimLaco::PassagemNaoConvergiu:
            return rt::format("(A,I0,A)", {"ATENÇÃO: as passagens ponderadas na escala latente não convergiram: a "
                                           "passagem REML ", PASSAGEMNAOCONVERGIU183,
                                           " não convergiu (mensagem acima); as estimativas não são resultados."});
    }
    return "";
}

int executar(int argc, char** argv) {
    rt::iniciarSaidasProvisorias();
    try {
        const int status = executarPassos(argc, argv);
        return encerrar(status);
    } catch (const rt::RunStop& parada) {
        mensagemNoArquivoErro(parada.message, parada.unit);
        if (parada.comResultados) return encerrarComResultados();
        return encerrar(parada.status != rt::EXIT_COMPLETED ? parada.status : rt::EXIT_ERROR);
    } catch (const std::bad_alloc&) {
        const std::string mensagem = "Memória insuficiente para esta análise";
        mensagemNoArquivoErro(mensagem, 0);
        std::fprintf(stderr, "%s\n", mensagem.c_str());
        return encerrar(rt::EXIT_ERROR);
    } catch (const std::exception& e) {
        const std::string mensagem = std::string("Erro: ") + e.what();
        mensagemNoArquivoErro(mensagem, 0);
        std::fprintf(stderr, "%s\n", mensagem.c_str());
        return encerrar(rt::EXIT_ERROR);
    }
}

void reset() {
    DIVISORVARIANCIA = 1.0;
    FATOREFEITO = 1.0;
    CICLO183 = 0;
    PASSAGEMNAOCONVERGIU183 = 0;
}

void resetTudo() {
    rt::closeAllUnits();
    rt::descartarSaidas();
    rt::reset();
    CONSTANTES::reset();
    PARAMETROS::reset();
    DADOS::resetTodos();
    FATORACAO::reset();
    SOLUCAO::reset();
    RELATORIO::reset();
    ARQUIVOFAMILIAS::reset();
    BLUP_HET::reset();
    SOLUCAO106::reset();
    SOLUCAO183::reset();
    reset();
}

}  // namespace TAVORAM

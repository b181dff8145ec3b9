// A stand-in for the engine in the front end's tests. It records the
// arguments it was started with, reads the parameter file it was given and
// behaves according to the data file's name:
//   "...falha..."    writes a banner on standard output, a message into
//                    <data file>.Err and on standard error, and exits with 1;
//   "...semerr..."   writes a banner, then a message on standard error only
//                    (a stop before the error file is open), and exits with 1;
//   "...mudo..."     exits with 3 and writes nothing;
//   "...sinal..."    is killed by a signal;
//   "...pergunta..." asks a question on the console, writes its process
//                    number into pergunta.pid beside the parameter file and
//                    reads the answer, which goes into its report; at the
//                    read's end (answered, or failed: end of input, a
//                    terminal hung up) it puts its outputs in place at once,
//                    as an engine that took a failed read for an answer
//                    would; SIGINT, SIGTERM and SIGHUP end it as in
//                    "...espera..." (nothing of its own is in place yet);
//   "...desligado..." asks a question on the console and reads the answer,
//                    which goes into its report; a read that ends without
//                    one on a terminal (Ctrl-D, a hang-up) ends it by
//                    SIGHUP, as the engine ends a run whose console went
//                    away;
//   "...aviso..."    also writes two warning lines into <data file>.Err;
//   "...copia..."    also copies <data file>.copia (the test's lines) into
//                    <data file>.Err;
//   "...naoconverge..." also exits with the status in the environment
//                    variable TAVORAM_CODIGO_NAO_CONVERGIU;
//   "...espera..."   holds its report under the engine's temporary name
//                    .<base>_Vnn.Res.<pid>.tmp (the engine's form, its process
//                    id as the run's part of the name), writes its process number
//                    into espera.pid beside the parameter file and waits
//                    until it is ended; SIGINT, SIGTERM and SIGHUP remove
//                    the temporary file, as the engine's do, and write the
//                    signal's number into sinal-recebido.txt beside the
//                    parameter file; that clean-up takes a while (0.3 s),
//                    as the engine's may, and the ending signals that came
//                    meanwhile (each kind once) follow the first in
//                    sinais-recebidos.txt, so that a test sees how many
//                    endings the run was sent;
//   record 23 "S" beside another data file's report at the names of the
//                    heterogeneous-variance run's outputs (<base>_Het_Vnn.Res
//                    is there): stops as the engine does, with a message
//                    naming both data files in <data file>.Err and on
//                    standard error, and exits with 1;
//   anything else    writes a short report <base>_Vnn.Res (<base>.Res for
//                    the single-tool models), the base ending at the file
//                    name's last ".", and, as the engine does for a model
//                    with a trait, <base>_Vnn.Het, which holds a second
//                    report when record 23 is "S", with that run's
//                    <base>_Het_Vnn.Dev, .Efe and .Fam; exits with 0.
// Like the engine, it writes each output under a temporary name and renames
// them all onto their names when it completes.
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A temporary name of the engine's form, .<name>.<the run's part>.tmp in its
// folder, the process id as that part.
std::string provisorio(const std::string& nome) {
    const auto barra = nome.rfind('/');
    const std::string pasta = barra == std::string::npos ? "" : nome.substr(0, barra + 1);
    const std::string arquivo = barra == std::string::npos ? nome : nome.substr(barra + 1);
    return pasta + "." + arquivo + "." + std::to_string(getpid()) + ".tmp";
}

// What the handler reads: the paths made before it is installed.
char caminhoProvisorio[4096];
char caminhoSinal[4096];
char caminhoSinais[4096];

const int SINAISFIM[] = {SIGINT, SIGTERM, SIGHUP};

// Writes the signals' numbers, separated by blanks, into a new file.
void gravarSinais(const char* caminho, const int* sinais, int quantos) {
    const int f = open(caminho, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (f < 0) return;
    for (int k = 0; k < quantos; ++k) {
        char texto[8];
        int n = 0;
        for (int v = sinais[k]; v > 0; v /= 10) texto[n++] = static_cast<char>('0' + v % 10);
        if (k > 0) (void)!write(f, " ", 1);
        for (int i = n - 1; i >= 0; --i) (void)!write(f, &texto[i], 1);
    }
    close(f);
}

// Runs with every ending signal held, so one sent during the clean-up waits
// (pending) until it is seen.
extern "C" void removerNoSinal(int sinal) {
    unlink(caminhoProvisorio);
    gravarSinais(caminhoSinal, &sinal, 1);
    timespec resta{0, 300 * 1000 * 1000};
    while (nanosleep(&resta, &resta) < 0) {
    }
    int recebidos[4] = {sinal};
    int n = 1;
    sigset_t pendentes;
    sigpending(&pendentes);
    for (int s : SINAISFIM)
        if (sigismember(&pendentes, s)) recebidos[n++] = s;
    gravarSinais(caminhoSinais, recebidos, n);
    signal(sinal, SIG_DFL);
    raise(sinal);
}

void tratarSinaisFim(const std::string& pasta) {
    std::snprintf(caminhoSinal, sizeof caminhoSinal, "%s/sinal-recebido.txt", pasta.c_str());
    std::snprintf(caminhoSinais, sizeof caminhoSinais, "%s/sinais-recebidos.txt", pasta.c_str());
    struct sigaction acao {};
    acao.sa_handler = removerNoSinal;
    sigemptyset(&acao.sa_mask);
    for (int s : SINAISFIM) sigaddset(&acao.sa_mask, s);
    for (int s : SINAISFIM) sigaction(s, &acao, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 10;
    const std::string parametros = argv[1];
    const auto barra = parametros.rfind('/');
    const std::string pasta = barra == std::string::npos ? "." : parametros.substr(0, barra);
    {
        std::ofstream registro(pasta + "/argumentos.txt");
        for (int i = 1; i < argc; ++i) registro << argv[i] << '\n';
        char dir[4096];
        if (getcwd(dir, sizeof dir)) registro << "cwd=" << dir << '\n';
    }
    std::ifstream entrada(parametros);
    std::vector<std::string> registros;
    for (std::string linha; std::getline(entrada, linha);) registros.push_back(linha);
    if (registros.size() < 26) return 11;
    const std::string dados = registros[0];
    const int modelo = std::stoi(registros[1]);
    const int variavel = std::stoi(registros[5]);

    if (dados.find("falha") != std::string::npos || dados.find("semerr") != std::string::npos) {
        std::cout << " TAVORAM-REML/BLUP  (simulado)\n Contato: equipe\n" << std::flush;
        if (dados.find("falha") != std::string::npos) {
            std::ofstream erro(dados + ".Err");
            erro << "\n\n\nErro simulado na linha 3 do arquivo de dados\n";
        }
        std::cerr << "Erro simulado na linha 3 do arquivo de dados\n";
        return 1;
    }
    if (dados.find("mudo") != std::string::npos) return 3;
    if (dados.find("sinal") != std::string::npos) raise(SIGKILL);
    const auto barraDados = dados.rfind('/');
    const auto ponto = dados.rfind('.');
    const bool temExtensao = ponto != std::string::npos && (barraDados == std::string::npos || ponto > barraDados);
    const std::string base = temExtensao ? dados.substr(0, ponto) : dados;
    const std::string nn = (variavel < 10 ? "0" : "") + std::to_string(variavel);
    const bool ferramenta = (modelo >= 101 && modelo <= 106) || modelo == 113;
    const std::string nomeRelatorio = ferramenta ? base + ".Res" : base + "_V" + nn + ".Res";

    if (dados.find("espera") != std::string::npos) {
        std::snprintf(caminhoProvisorio, sizeof caminhoProvisorio, "%s", provisorio(nomeRelatorio).c_str());
        tratarSinaisFim(pasta);
        std::ofstream(caminhoProvisorio) << "Relatório simulado em andamento\n";
        std::ofstream(pasta + "/espera.pid") << getpid() << '\n';
        for (;;) pause();
    }

    const std::string extensao = temExtensao ? dados.substr(ponto) : "";
    if (registros[22].find('S') != std::string::npos && !ferramenta &&
        std::ifstream(base + "_Het_V" + nn + ".Res").good()) {
        const std::string mensagem = "Erro: as saídas da execução BLUP-HET de " + dados + " (" + base + "_Het_V" +
                                     nn + ".Dev, .Efe, .Fam) têm os nomes das saídas de " + base + "_Het" +
                                     extensao + "\n";
        std::ofstream(dados + ".Err") << "\n\n\n" << mensagem;
        std::cerr << mensagem;
        return 1;
    }

    std::string resposta;
    if (dados.find("desligado") != std::string::npos) {
        std::cout << "Continuar? (S/N)" << std::endl;
        if (!std::getline(std::cin, resposta)) {
            if (isatty(STDIN_FILENO)) {
                signal(SIGHUP, SIG_DFL);
                raise(SIGHUP);
            }
            resposta = "<fim>";
        }
    }
    if (dados.find("pergunta") != std::string::npos) {
        tratarSinaisFim(pasta);
        std::cout << "Continuar? (S/N)" << std::endl;
        std::ofstream(pasta + "/pergunta.pid") << getpid() << '\n';
        if (!std::getline(std::cin, resposta)) resposta = "<fim>";
    }
    std::vector<std::pair<std::string, std::string>> saidas;  // name, contents
    std::string relatorio = "Relatório simulado do modelo " + std::to_string(modelo) + "\n";
    if (!resposta.empty()) relatorio += "Resposta: " + resposta + "\n";
    saidas.emplace_back(nomeRelatorio, relatorio);
    if (!ferramenta) {
        std::string het = "Variâncias por genótipo simuladas\n";
        if (registros[22].find('S') != std::string::npos) {
            het += "Relatório BLUP-HET simulado do modelo " + std::to_string(modelo) + "\n";
            for (const char* extensao : {".Dev", ".Efe", ".Fam"})
                saidas.emplace_back(base + "_Het_V" + nn + extensao, "BLUP-HET simulado\n");
        }
        saidas.emplace_back(base + "_V" + nn + ".Het", het);
    }
    for (const auto& [nome, conteudo] : saidas) std::ofstream(provisorio(nome)) << conteudo;
    for (const auto& [nome, conteudo] : saidas) std::rename(provisorio(nome).c_str(), nome.c_str());
    if (dados.find("aviso") != std::string::npos) {
        std::ofstream erro(dados + ".Err");
        erro << "Aviso simulado: 3 registros com mais campos que o modelo lê\n\n\nAviso simulado: segunda linha\n";
    }
    if (dados.find("copia") != std::string::npos) {
        std::ifstream linhas(dados + ".copia");
        std::ofstream(dados + ".Err") << linhas.rdbuf();
    }
    if (dados.find("naoconverge") != std::string::npos) {
        const char* codigo = std::getenv("TAVORAM_CODIGO_NAO_CONVERGIU");
        return codigo ? std::atoi(codigo) : 99;
    }
    return 0;
}

// A stand-in for the engine in the front end's tests. It records the
// arguments it was started with, reads the parameter file it was given and
// behaves according to the data file's name:
//   "...falha..."    writes a banner on standard output, a message into
//                    <data file>.Err and on standard error, and exits with 1;
//   "...semerr..."   writes a banner, then a message on standard error only
//                    (a stop before the error file is open), and exits with 1;
//   "...mudo..."     exits with 3 and writes nothing;
//   "...sinal..."    is killed by a signal;
//   "...pergunta..." asks a question on the console and puts the answer
//                    into its report;
//   "...aviso..."    also writes two warning lines into <data file>.Err;
//   "...copia..."    also copies <data file>.copia (the test's lines) into
//                    <data file>.Err;
//   "...naoconverge..." also exits with the status in the environment
//                    variable TAVORAM_CODIGO_NAO_CONVERGIU;
//   "...espera..."   writes its process number into espera.pid beside the
//                    parameter file and waits until it is killed;
//   anything else    writes a short report <base>_Vnn.Res (<base>.Res for
//                    the single-tool models), the base ending at the file
//                    name's last ".", and, as the engine does for a model
//                    with a trait, <base>_Vnn.Het, which holds a second
//                    report when record 23 is "S"; exits with 0.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <csignal>
#include <cstdlib>

#include <unistd.h>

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
    if (dados.find("espera") != std::string::npos) {
        std::ofstream(pasta + "/espera.pid") << getpid() << '\n';
        for (;;) pause();
    }

    std::string resposta;
    if (dados.find("pergunta") != std::string::npos) {
        std::cout << "Continuar? (S/N)" << std::endl;
        if (!std::getline(std::cin, resposta)) resposta = "<fim>";
    }
    const auto barraDados = dados.rfind('/');
    const auto ponto = dados.rfind('.');
    const bool temExtensao = ponto != std::string::npos && (barraDados == std::string::npos || ponto > barraDados);
    const std::string base = temExtensao ? dados.substr(0, ponto) : dados;
    const std::string nn = (variavel < 10 ? "0" : "") + std::to_string(variavel);
    const bool ferramenta = (modelo >= 101 && modelo <= 106) || modelo == 113;
    std::ofstream relatorio(ferramenta ? base + ".Res" : base + "_V" + nn + ".Res");
    relatorio << "Relatório simulado do modelo " << modelo << "\n";
    if (!resposta.empty()) relatorio << "Resposta: " << resposta << "\n";
    if (!ferramenta) {
        std::ofstream het(base + "_V" + nn + ".Het");
        het << "Variâncias por genótipo simuladas\n";
        if (registros[22].find('S') != std::string::npos) het << "Relatório BLUP-HET simulado do modelo " << modelo << "\n";
    }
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

// A stand-in for the engine in the front end's tests. It records the
// arguments it was started with, reads the parameter file it was given and
// behaves according to the data file's name:
//   "...falha..."    writes a message into <data file>.Err and exits with 2;
//   "...mudo..."     exits with 3 and writes nothing;
//   "...sinal..."    is killed by a signal;
//   "...pergunta..." asks a question on the console and puts the answer
//                    into its report;
//   anything else    writes a short report <base>_Vnn.Res (<base>.Res for
//                    the single-tool models) and exits with 0.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <csignal>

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

    if (dados.find("falha") != std::string::npos) {
        std::ofstream erro(dados + ".Err");
        erro << "\n\n\nErro simulado na linha 3 do arquivo de dados\n";
        std::cerr << "Erro simulado na linha 3 do arquivo de dados\n";
        return 2;
    }
    if (dados.find("mudo") != std::string::npos) return 3;
    if (dados.find("sinal") != std::string::npos) raise(SIGKILL);

    std::string resposta;
    if (dados.find("pergunta") != std::string::npos) {
        std::cout << "Continuar? (S/N)" << std::endl;
        if (!std::getline(std::cin, resposta)) resposta = "<fim>";
    }
    // The base ends at the last "." of the file name, as the engine cuts it.
    const auto ponto = dados.rfind('.');
    const auto barraDados = dados.rfind('/');
    const bool semExtensao = ponto == std::string::npos || (barraDados != std::string::npos && ponto < barraDados);
    const std::string base = semExtensao ? dados : dados.substr(0, ponto);
    const std::string nn = (variavel < 10 ? "0" : "") + std::to_string(variavel);
    const bool ferramenta = (modelo >= 101 && modelo <= 106) || modelo == 113;
    std::ofstream relatorio(ferramenta ? base + ".Res" : base + "_V" + nn + ".Res");
    relatorio << "Relatório simulado do modelo " << modelo << "\n";
    if (!resposta.empty()) relatorio << "Resposta: " << resposta << "\n";
    return 0;
}

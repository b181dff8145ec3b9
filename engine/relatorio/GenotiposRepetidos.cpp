#include "relatorio/GenotiposRepetidos.h"

#include <cmath>
#include <vector>

#include "Constantes.h"
#include "Parametros.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "relatorio/Relatorio.h"
#include "runtime/Formato.h"
#include "runtime/Unidades.h"
#include "solucao/Solucao.h"

namespace genotiposRepetidos {

namespace {

double componente(Bloco b) {
    switch (b) {
    case Bloco::C: return SOLUCAO::VARC;
    case Bloco::Q: return SOLUCAO::VARQ;
    case Bloco::P: return SOLUCAO::VARP;
    }
    return 0.0;
}

// Writes a list of lines built at run time (the frame's list takes a braced list).
void escrever(int unit, const std::vector<RELATORIO::Linha>& linhas) {
    for (const RELATORIO::Linha& l : linhas) genotipos::linhasEscrever(unit, {l});
}

}  // namespace

void eficienciaEscrever(int unit, double Vg, double Vperm, double Ve, double r, int arvores) {
    constexpr std::string_view TITULO = "Eficiencia do uso de m medidas";
    rt::write(unit, "(/,/,A)", {TITULO});
    rt::write(unit, "(/,/,A,A)", {"      m      HerdMedia   Determinacao       ", "Acuracia     Eficiencia"});
    bool naoFinito = false;
    for (int I = 1; I <= 10; ++I) {
        const double m = static_cast<double>(I);
        const double HERDABMEDIA = Vg / (Vg + Vperm / static_cast<double>(arvores) + Ve / static_cast<double>(I * arvores));
        const double DETERMINACAO = m * r / (1.0 + (m - 1.0) * r);
        const double ACURACE = std::sqrt(HERDABMEDIA);
        const double EFICIENCIA = std::sqrt(m / (1.0 + (m - 1.0) * r));
        rt::write(unit, "(TR1,I6,4F15.6)", {I, HERDABMEDIA, DETERMINACAO, ACURACE, EFICIENCIA});
        for (double v : {HERDABMEDIA, DETERMINACAO, ACURACE, EFICIENCIA}) naoFinito = naoFinito || !std::isfinite(v);
    }
    if (naoFinito) genotipos::naoFinitoAvisar(TITULO);
}

void relatorio(int unit, const Modelo& modelo) {
    using SOLUCAO::VARA;
    using SOLUCAO::VARRESIDUAL;
    const double m = SOLUCAO::MEDIAGERAL;

    // Vf, r and the shares of Vf.
    double VF = VARA;
    double vperm = 0.0, vint = 0.0;
    for (const Componente& c : modelo.componentes) {
        const double v = componente(c.bloco);
        VF = VF + v;
        if (c.papel == Papel::Permanente) vperm = v;
        if (c.papel == Papel::Interacao) vint = v;
    }
    const double repetidos = VF;  // Vg and every component a plant's measures share
    VF = VF + VARRESIDUAL;
    const double H2G = VARA / VF;
    const double H2G_DP = RELATORIO::erroPadrao(8.0, H2G);
    double R = repetidos / VF;
    if (modelo.r == Forma::Razoes && !modelo.componentes.empty()) {
        R = componente(modelo.componentes[0].bloco) / VF + H2G;
        for (std::size_t k = 1; k < modelo.componentes.size(); ++k) R = R + componente(modelo.componentes[k].bloco) / VF;
    }
    const double R_DP = RELATORIO::erroPadrao(8.0, R);

    // Section 1.
    RELATORIO::SECAO1TITULO(unit);
    std::vector<RELATORIO::Linha> linhas;
    const bool reml = PARAMETROS::METODOANALISE == 'R';
    if (reml) {
        linhas.push_back({"   Vg          = ", VARA});
        for (const Componente& c : modelo.componentes) linhas.push_back({c.rotulo, componente(c.bloco)});
        linhas.push_back({"   Ve          = ", VARRESIDUAL});
        linhas.push_back({"   Vf          = ", VF});
        linhas.push_back({"   h2g         = ", H2G, H2G_DP});
        linhas.push_back({"   r           = ", R, R_DP});
        for (const Componente& c : modelo.componentes) linhas.push_back({c.rotuloC2, componente(c.bloco) / VF});
        const bool rgloc = [&] {
            for (const Componente& c : modelo.componentes)
                if (c.papel == Papel::Interacao) return true;
            return false;
        }();
        if (rgloc) {
            const double c2int = vint / VF;
            linhas.push_back({"   rgloc       = ", modelo.rgloc == Forma::Razoes ? H2G / (H2G + c2int) : VARA / (VARA + vint)});
        }
        if (modelo.h2mg)
            linhas.push_back({"   h2mg        = ", VARA / (VARA + vperm / static_cast<double>(CONSTANTES::NARVORES) +
                                                          VARRESIDUAL / static_cast<double>(CONSTANTES::NBLOCOS))});
        linhas.push_back({"   Média geral = ", m});
    } else {
        const double dadas[] = {PARAMETROS::C2DADO, PARAMETROS::C21DADO, PARAMETROS::C22DADO};
        linhas.push_back({"   h2          = ", PARAMETROS::H2DADO});
        for (std::size_t k = 0; k < modelo.dadas.size() && k < 3; ++k) linhas.push_back({modelo.dadas[k], dadas[k]});
        linhas.push_back({"   Média geral = ", m});
    }
    escrever(unit, linhas);
    if (reml && modelo.eficiencia) eficienciaEscrever(unit, VARA, vperm, VARRESIDUAL, R, CONSTANTES::NARVORES);
    if (modelo.reescreverH2) genotipos::h2dadoReescrever({PARAMETROS::C2DADO, PARAMETROS::C21DADO, PARAMETROS::C22DADO});

    // The checks' means: the fixed column's levels and their solutions.
    if (modelo.testemunhas) {
        constexpr std::string_view TITULO = "Medias das Testemunhas ";
        rt::write(unit, "(/,/,/,A)", {TITULO});
        rt::write(unit, "(/,/,A)", {" Testem.     Valor"});
        bool naoFinito = false;
        for (int l = 1; l <= CONSTANTES::NBLOCOS; ++l) {
            rt::write(unit, "(TR1,A7,TR1,F10.4)", {BLOCOS::BLOCOCODIGO(l), DADOS::B(l)});
            naoFinito = naoFinito || !std::isfinite(DADOS::B(l));
        }
        if (naoFinito) genotipos::naoFinitoAvisar(TITULO);
    }

    // Capacity check, on the console.
    RELATORIO::CAPACIDADEVERIFICAR(rt::CONSOLE_OUT, unit);

    // Section 2: the genotypes ranked by g.
    genotipos::secao2(unit, modelo.tabela);

    RELATORIO::RELATORIOFECHAR(unit);
}

}  // namespace genotiposRepetidos

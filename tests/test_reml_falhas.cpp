// How the solution behaves on data and settings it cannot simply solve:
// an iteration that does not converge, zero or invalid variance
// proportions, too few records, one block, records without a genetic unit.
#include "test_reml_apoio.h"

namespace reml {
namespace {

class Falhas : public apoio::TesteLimpo {};

const std::vector<Registro> kPequeno = {
    {"B1", "F1", "", 10.0, "I1"}, {"B1", "F2", "", 14.0, "I2"}, {"B1", "F3", "", 11.0, "I3"},
    {"B2", "F1", "", 12.0, "I4"}, {"B2", "F2", "", 20.0, "I5"}, {"B2", "F3", "", 13.0, "I6"}};

int contar(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (std::size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

TEST_F(Falhas, IterationsWithoutConvergenceAreDeclared) {
    // A tolerance below 0 is never met: the loop reaches the question after
    // 5000 iterations. "s" goes on for 5000 more; the end of the console
    // input declines.
    struct Caso {
        std::string entrada;
        int total;
    };
    for (const Caso& c : {Caso{"", 5000}, Caso{"\n\ns\n", 10000}, Caso{"n\n", 5000}}) {
        SCOPED_TRACE(c.entrada);
        apoio::reiniciarTudo();
        carregar(kPequeno);
        Parametros{'R', 0.3, 0.0, -1.0, 'P'}.aplicar();
        Execucao ex(c.entrada);
        ex.resolver(1.0, 1.0, 2);
        EXPECT_EQ(CONSTANTES::NITERACOESTOTAL, c.total);
        EXPECT_TRUE(SOLUCAO::NAOCONVERGIU);
        const std::string aviso = SOLUCAO::avisoNaoConvergencia();
        EXPECT_NE(aviso.find("não convergiu"), std::string::npos) << aviso;
        EXPECT_NE(aviso.find(std::to_string(c.total)), std::string::npos) << aviso;
        const std::string console = ex.console();
        EXPECT_EQ(contar(console, " iterações ! Continuar ? "), c.total / 5000);
        EXPECT_EQ(contar(console, std::to_string(c.total) + " iterações ! Continuar ? "), 1);
        EXPECT_NE(console.find(aviso), std::string::npos);
        // The files are still written from the last iteration.
        EXPECT_FALSE(ex.arquivo("dados_V01.Dev").empty());
    }
}

TEST_F(Falhas, ConvergenceLeavesNoWarning) {
    carregar(kPequeno);
    Parametros{'R', 0.3, 0.0, 1e-6, 'P'}.aplicar();
    Execucao ex;
    ex.resolver(1.0, 1.0, 2);
    EXPECT_FALSE(SOLUCAO::NAOCONVERGIU);
    EXPECT_EQ(SOLUCAO::avisoNaoConvergencia(), "");
    EXPECT_EQ(ex.console().find("Continuar"), std::string::npos);
}

TEST_F(Falhas, ZeroProportionTakesTheEffectAsNullAndWarnsOnce) {
    // Plots in the data but c2 = 0: the plot effects are held at zero, which
    // is the model without plots; one warning, no pivot warnings.
    std::vector<Registro> regs;
    Gerador g(3);
    for (int b = 1; b <= 2; ++b)
        for (int f = 1; f <= 3; ++f)
            for (int k = 0; k < 2; ++k)
                regs.push_back({"B" + std::to_string(b), "F" + std::to_string(f),
                                "P" + std::to_string(b) + std::to_string(f), g.quartos(10.0 + f, 4.0)});
    carregar(regs);
    Parametros{'B', 0.4, 0.0, 0.0, 'P', 0.0, 10.0}.aplicar();
    Execucao ex;
    ex.resolver(0.5, 4.0, 1);
    ex.resolver(0.5, 4.0, 1);  // a second call of the run warns no more
    const std::vector<std::string> erros = ex.arquivo("dados.txt.Err");
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].find("parcelas"), std::string::npos) << erros[0];
    EXPECT_EQ(contar(ex.console(), erros[0]), 1);

    for (int w = 1; w <= CONSTANTES::NPARCELAS; ++w) EXPECT_EQ(DADOS::C(w), 0.0);
    EXPECT_EQ(SOLUCAO::VARC, 0.0);
    const double ve = 10.0 * (1.0 - 0.25 * 0.4);
    const Reml r = remlDenso(incidencia(INDIVIDUOS::INDIVIDUOBLOCO, CONSTANTES::NBLOCOS, 1.0),
                             {incidencia(INDIVIDUOS::INDIVIDUOFAMILIA, CONSTANTES::NFAMILIAS, 0.5)}, {4.0}, ve,
                             observacoes());
    EXPECT_NEAR(SOLUCAO::DEVIANCIA, r.deviance, 1e-9 * std::fabs(r.deviance));
    for (int f = 1; f <= CONSTANTES::NFAMILIAS; ++f) EXPECT_NEAR(DADOS::A(f), r.u[0][f - 1], 1e-9);
}

TEST_F(Falhas, InvalidProportionStopsTheRun) {
    carregar(kPequeno);
    Parametros{'B', std::nan(""), 0.0, 0.0, 'P', 0.0, 10.0}.aplicar();
    Execucao ex;
    try {
        ex.resolver(1.0, 1.0, 2);
        FAIL() << "an invalid proportion must stop the run";
    } catch (const rt::RunStop& s) {
        EXPECT_NE(s.status, 0);
        EXPECT_NE(s.message.find("inválida"), std::string::npos) << s.message;
    }
}

TEST_F(Falhas, TooFewRecordsForTheResidualVariance) {
    // Two records in two blocks leave no degree of freedom for the residual.
    struct Caso {
        const char* nome;
        std::vector<Registro> regs;
    };
    const std::vector<Caso> casos = {
        {"um dado por bloco", {{"B1", "F1", "", 1.0}, {"B2", "F2", "", 2.0}}},
        {"nenhum dado", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        carregar(c.regs);
        Parametros{'R', 0.3, 0.0, 1e-6, 'P'}.aplicar();
        Execucao ex;
        try {
            ex.resolver(1.0, 1.0, 2);
            ADD_FAILURE() << "the run must stop";
        } catch (const rt::RunStop& s) {
            EXPECT_NE(s.status, 0);
            EXPECT_NE(s.message.find("variância residual"), std::string::npos) << s.message;
            EXPECT_NE(ex.arquivo("dados.txt.Err").size(), 0u);
        }
    }
}

TEST_F(Falhas, OneBlockAndARecordWithoutGeneticUnit) {
    // One block: no mean square of blocks. A record without a genetic unit
    // (I4) is fitted by its block alone and has no row in the per-genotype table.
    carregar({{"B1", "F1", "", 10.0, "I1"}, {"B1", "F1", "", 12.0, "I2"}, {"B1", "F2", "", 15.0, "I3"},
              {"B1", "", "", 13.0, "I4"}, {"B1", "F2", "", 17.0, "I5", 3}});
    Parametros{'B', 0.5, 0.0, 0.0, 'P', 0.0, 8.0}.aplicar();
    Execucao ex;
    ex.resolver(1.0, 1.0, 2);
    const auto dev = ex.arquivo("dados_V01.Dev");
    ASSERT_GE(dev.size(), 8u);
    EXPECT_EQ(apoio::linhaDoRotulo(dev, "SQ Fixo;"), "SQ Fixo;    0.0000");
    EXPECT_EQ(apoio::linhaDoRotulo(dev, "QM Fixo;"), "QM Fixo;não definido (um só bloco)");
    // Record I4's label holds its code and its block only.
    const double residuoI4 = 13.0 - DADOS::B(1);
    EXPECT_EQ(apoio::linhaDoRotulo(dev, "I4;"), "I4;B1;" + rt::format("(F10.4)", {residuoI4}));
    // A tree number closes the label, right-justified in 7 columns.
    EXPECT_EQ(apoio::linhaDoRotulo(dev, "I5;").substr(0, 17), "I5;F2;B1;      3;");
    const auto het = ex.arquivo("dados_V01.Het");
    ASSERT_EQ(het.size(), 7u);  // title lines and one row per genetic unit
    EXPECT_EQ(het[5].substr(0, 16), " " + rt::preencher("F1", 15));
    EXPECT_EQ(het[6].substr(0, 16), " " + rt::preencher("F2", 15));
}

}  // namespace
}  // namespace reml

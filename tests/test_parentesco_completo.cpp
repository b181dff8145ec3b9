// The inverse of the complete relationship matrix of a pedigree (the
// individual models 165 to 169, 183 and 184): small pedigrees worked out by
// hand, random pedigrees against the dense inverse of the relationship
// matrix, and a given-mode solution of model 165 against a dense solve.
#include "Despacho.h"
#include "dados/EntradaDados.h"
#include "solucao/ParentescoCompleto.h"
#include "test_reml_apoio.h"

namespace reml {
namespace {

// Single-precision thirds of a member with one known parent, widened.
const double T4 = static_cast<double>(4.0f / 3.0f);
const double T2 = static_cast<double>(2.0f / 3.0f);
const double T1 = static_cast<double>(1.0f / 3.0f);

class ParentescoCompleto : public apoio::TesteLimpo {
protected:

    // Reads a data file (record, unit, block, tree, value) and a pedigree as a
    // run of `modelo` does up to the end of its pedigree step. `unidades`
    // gives one record per unit in block B1, value 10 + its position.
    void lerEnsaio(Execucao& ex, const std::vector<std::string>& unidades, const std::string& pedigree,
                   int modelo = 165) {
        std::string dados = "Ind Unid Bloco Arvore Y\n";
        for (std::size_t k = 0; k < unidades.size(); ++k)
            dados += "I" + std::to_string(k + 1) + " " + unidades[k] + " B1 1 " + std::to_string(10 + k) + "\n";
        lerArquivos(ex, dados, pedigree, modelo);
    }
    void lerArquivos(Execucao& ex, const std::string& dados, const std::string& pedigree, int modelo = 165) {
        std::ofstream(ex / "dados.txt", std::ios::binary) << dados;
        std::ofstream(ex / "ped.txt", std::ios::binary) << "Ind Pai Mae\n" << pedigree;
        PARAMETROS::NUMVARIAVEIS = 1;
        PARAMETROS::ORDEMVARIAVEL = 1;
        PARAMETROS::CONSIDERARZEROS = 'N';
        PARAMETROS::ARQPEDIGREE = (ex / "ped.txt").string();
        ENTRADADADOS::DADOS2((ex / "dados.txt").string());
        DADOS::ALOCARLOCAISFAMILIAS();
        FATORACAO::FATORACAOALOCAR();
        SOLUCAO::MATRIZESAEDZERAR();
        DESPACHO::PASSOSPEDIGREE(static_cast<rt::Inteiro2>(modelo));
    }

    // A1 by codes: element (i, j) of the units named.
    static double a1(const std::string& i, const std::string& j) {
        const int f = FAMILIAS::FAMILIAID(rt::codigo(i));
        const int g = FAMILIAS::FAMILIAID(rt::codigo(j));
        EXPECT_GT(f, 0) << i;
        EXPECT_GT(g, 0) << j;
        return SOLUCAO::A1(f, g);
    }
    // Every element among the units named: the expected ones as listed
    // (in both orders), every other pair exactly 0.
    static void conferir(const std::vector<std::string>& codigos,
                         const std::vector<std::tuple<std::string, std::string, double>>& esperados) {
        ASSERT_EQ(CONSTANTES::NFAMILIAS, static_cast<int>(codigos.size()));
        ASSERT_EQ(CONSTANTES::NGENITORES, CONSTANTES::NFAMILIAS);
        std::map<std::pair<std::string, std::string>, double> mapa;
        for (const auto& [i, j, v] : esperados) {
            mapa[{i, j}] = v;
            mapa[{j, i}] = v;
        }
        for (const auto& i : codigos)
            for (const auto& j : codigos) {
                const auto it = mapa.find({i, j});
                EXPECT_EQ(a1(i, j), it == mapa.end() ? 0.0 : it->second) << i << "," << j;
            }
    }
};

TEST_F(ParentescoCompleto, SmallPedigreesWorkedByHand) {
    struct Caso {
        const char* nome;
        std::vector<std::string> unidades;  // units of the data
        const char* pedigree;
        std::vector<std::string> membros;   // every member
        std::vector<std::tuple<std::string, std::string, double>> esperados;
    };
    // Full sibs O1, O2 of S x D: each adds 2 to itself, -1 with each parent
    // and 1/2 to each pair of its parents; S and D add 1 each.
    const std::vector<std::tuple<std::string, std::string, double>> irmaos = {
        {"S", "S", 2.0}, {"D", "D", 2.0}, {"S", "D", 1.0}, {"O1", "O1", 2.0}, {"O2", "O2", 2.0},
        {"O1", "S", -1.0}, {"O1", "D", -1.0}, {"O2", "S", -1.0}, {"O2", "D", -1.0}};
    // Three generations: O = S x D, G = O x E.
    const std::vector<std::tuple<std::string, std::string, double>> geracoes = {
        {"S", "S", 1.5}, {"D", "D", 1.5}, {"S", "D", 0.5}, {"O", "O", 2.5}, {"O", "S", -1.0},
        {"O", "D", -1.0}, {"E", "E", 1.5}, {"O", "E", 0.5}, {"G", "G", 2.0}, {"G", "O", -1.0},
        {"G", "E", -1.0}};
    const std::vector<Caso> casos = {
        {"irmaos completos", {"O1", "O2"}, "S 0 0\nD 0 0\nO1 S D\nO2 S D\n", {"O1", "O2", "S", "D"}, irmaos},
        {"genitores sem linha propria sao membros base", {"O1", "O2"}, "O1 S D\nO2 D S\n",
         {"O1", "O2", "S", "D"}, irmaos},
        // P with unknown parents; H1 and H2 know only P (as father, as mother).
        {"meios irmaos", {"H1", "H2"}, "P 0 0\nH1 P 0\nH2 0 P\n", {"H1", "H2", "P"},
         {{"P", "P", 1.0 + T1 + T1}, {"H1", "H1", T4}, {"H2", "H2", T4}, {"H1", "P", -T2}, {"H2", "P", -T2}}},
        {"tres geracoes", {"G", "O"}, "S 0 0\nD 0 0\nO S D\nE 0 0\nG O E\n", {"G", "O", "S", "D", "E"}, geracoes},
        {"linhas fora de ordem", {"G"}, "G O E\nO S D\nE 0 0\nD 0 0\nS 0 0\n", {"G", "O", "E", "S", "D"},
         geracoes},
        // A self of P adds both parents' contributions: -2 with P, +2 to P.
        {"autofecundacao", {"X"}, "P 0 0\nX P P\n", {"X", "P"}, {{"P", "P", 3.0}, {"X", "X", 2.0}, {"X", "P", -2.0}}},
        {"unidades sem pedigree", {"A", "B"}, "", {"A", "B"}, {{"A", "A", 1.0}, {"B", "B", 1.0}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::reiniciarTudo();
        Execucao ex;
        lerEnsaio(ex, c.unidades, c.pedigree);
        conferir(c.membros, c.esperados);
        EXPECT_FALSE(SOLUCAO::DOMINANCIA);
        EXPECT_TRUE(SOLUCAO::PARENTESCO);
    }
}

TEST_F(ParentescoCompleto, OrderOfTheLinesDoesNotChangeTheInverse) {
    // The same pedigree (two one-parent members, a self, a three-generation
    // line) in three line orders: the same element for every pair of codes,
    // up to the rounding of the thirds' sums.
    const std::vector<std::string> linhas = {"A 0 0", "B 0 0", "C A B", "D A 0", "E C D",
                                             "F C C", "G 0 E", "H E F"};
    const std::vector<std::vector<int>> ordens = {{0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0},
                                                  {4, 0, 7, 2, 5, 1, 6, 3}};
    std::vector<std::map<std::pair<std::string, std::string>, double>> resultados;
    for (const auto& ordem : ordens) {
        apoio::reiniciarTudo();
        Execucao ex;
        std::string ped;
        for (int k : ordem) ped += linhas[static_cast<std::size_t>(k)] + "\n";
        lerEnsaio(ex, {"H", "E"}, ped);
        std::map<std::pair<std::string, std::string>, double> r;
        for (const char* i : {"A", "B", "C", "D", "E", "F", "G", "H"})
            for (const char* j : {"A", "B", "C", "D", "E", "F", "G", "H"}) r[{i, j}] = a1(i, j);
        resultados.push_back(r);
    }
    for (std::size_t k = 1; k < resultados.size(); ++k)
        for (const auto& [par, v] : resultados[0]) {
            EXPECT_NEAR(resultados[k].at(par), v, 1e-15 * (1.0 + std::fabs(v))) << par.first << "," << par.second;
            EXPECT_EQ(resultados[k].at(par) == 0.0, v == 0.0) << par.first << "," << par.second;
        }
}

// The relationship matrix that the rules invert, over members in an order
// where parents come first: a(i, j) = (a(s, j) + a(d, j)) / 2 and
// a(i, i) = (a(s, s) + a(d, d) + 2 a(s, d)) / 4 + w, w = 1/2 with both
// parents known, 3/4 with one (a(unknown, .) = 0), 1 with none. Without
// inbreeding this is the numerator relationship matrix.
Matriz relacaoDasRegras(const std::vector<std::pair<int, int>>& pais) {
    const std::size_t n = pais.size();
    Matriz a = zeros(n, n);
    auto el = [&a](int i, int j) {
        return i < 0 || j < 0 ? 0.0 : a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    };
    for (std::size_t i = 0; i < n; ++i) {
        const auto [s, d] = pais[i];
        for (std::size_t j = 0; j < i; ++j)
            a[i][j] = a[j][i] = 0.5 * (el(s, static_cast<int>(j)) + el(d, static_cast<int>(j)));
        const double w = (s >= 0 && d >= 0) ? 0.5 : (s >= 0 || d >= 0) ? 0.75 : 1.0;
        a[i][i] = 0.25 * (el(s, s) + el(d, d) + 2.0 * el(s, d)) + w;
    }
    return a;
}

TEST_F(ParentescoCompleto, RandomPedigreesEqualTheDenseInverse) {
    Gerador g(165);
    for (int caso = 0; caso < 25; ++caso) {
        SCOPED_TRACE("caso " + std::to_string(caso));
        apoio::reiniciarTudo();
        // Members M0.. in generation order; each parent drawn among the
        // earlier members or unknown; some members are only named as parents
        // (no line), the lines are written in reverse, the data hold every
        // third member.
        const int n = 6 + caso % 20;
        const bool umGenitor = caso % 2 == 1;  // members with one known parent: single-precision thirds
        std::vector<std::pair<int, int>> pais(static_cast<std::size_t>(n), {-1, -1});
        std::string ped;
        std::vector<std::string> unidades;
        for (int i = 0; i < n; ++i) {
            if (i >= 3) {
                auto sorteio = [&] { return static_cast<int>(g.proximo() * i); };
                int s = sorteio(), d = sorteio();
                if (umGenitor && g.proximo() < 0.3) d = -1;
                pais[static_cast<std::size_t>(i)] = {s, d};
            }
            const auto [s, d] = pais[static_cast<std::size_t>(i)];
            auto nome = [](int k) { return k < 0 ? std::string("0") : "M" + std::to_string(k); };
            if (i >= 3 || g.proximo() < 0.5) ped = nome(i) + " " + nome(s) + " " + nome(d) + "\n" + ped;
            if (i % 3 == 0 || i < 3) unidades.push_back(nome(i));  // M0..M2 exist even without a line
        }
        Execucao ex;
        lerEnsaio(ex, unidades, ped);
        ASSERT_EQ(CONSTANTES::NFAMILIAS, n);
        const Matriz inv = inversa(relacaoDasRegras(pais));
        const double tol = umGenitor ? 1e-6 : 1e-10;
        long elementos = 0;
        for (int i = 0; i < n; ++i) {
            const std::string ci = "M" + std::to_string(i);
            elementos += static_cast<long>(SOLUCAO::A1.linha(FAMILIAS::FAMILIAID(rt::codigo(ci))).size());
            for (int j = 0; j < n; ++j) {
                const std::string cj = "M" + std::to_string(j);
                const double e = inv[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                EXPECT_NEAR(a1(ci, cj), e, tol * (1.0 + std::fabs(e))) << ci << "," << cj;
            }
        }
        EXPECT_LE(elementos, 9L * n);  // held sparse: at most nine contributions per member
    }
}

TEST_F(ParentescoCompleto, Model165GivenEqualsTheDenseSolution) {
    // Members S, D, E and the founder F without records; O1, O2 (full sibs)
    // and G (O1 x E) and H (F x 0) with records in two blocks. Given h2 =
    // 0.4 with V = 10 (D = F = 1): Va = 4, Ve = 6, every member solved.
    Execucao ex;
    const std::string dados =
        "Ind Unid Bloco Arvore Y\n"
        "i1 O1 B1 1 12.5\ni2 O1 B2 1 11.0\ni3 O2 B1 1 9.25\ni4 G B2 1 13.75\n"
        "i5 G B1 1 12.0\ni6 H B2 1 8.5\ni7 H B1 1 9.0\ni8 O2 B2 1 10.5\n";
    lerArquivos(ex, dados, "O1 S D\nO2 S D\nG O1 E\nH F 0\nE 0 0\n");
    Parametros{'B', 0.4, 0.0, 0.0, 'P', 0.0, 10.0}.aplicar();
    ex.resolver(1.0, 1.0, 165);
    ASSERT_EQ(CONSTANTES::NFAMILIAS, 8);
    EXPECT_EQ(SOLUCAO::VARDOM, 0.0);
    // The relationship matrix in the units' order, from each unit's parents.
    std::vector<std::pair<int, int>> pais;
    std::vector<int> ordem;  // units with parents listed first
    const std::map<std::string, std::pair<std::string, std::string>> linha = {
        {"O1", {"S", "D"}}, {"O2", {"S", "D"}}, {"G", {"O1", "E"}}, {"H", {"F", ""}}};
    const std::vector<std::string> geracao = {"S", "D", "E", "F", "O1", "O2", "G", "H"};
    std::map<std::string, int> posicao;
    for (std::size_t k = 0; k < geracao.size(); ++k) posicao[geracao[k]] = static_cast<int>(k);
    for (const auto& c : geracao) {
        const auto it = linha.find(c);
        if (it == linha.end()) {
            pais.push_back({-1, -1});
        } else {
            pais.push_back({posicao[it->second.first], it->second.second.empty() ? -1 : posicao[it->second.second]});
        }
    }
    const Matriz Ag = relacaoDasRegras(pais);
    // Reordered to the units' table order.
    const std::size_t n = 8;
    Matriz A = zeros(n, n);
    auto unidade = [](const std::string& c) {
        return static_cast<std::size_t>(FAMILIAS::FAMILIAID(rt::codigo(c)) - 1);
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) A[unidade(geracao[i])][unidade(geracao[j])] = Ag[i][j];
    const Matriz X = incidencia(INDIVIDUOS::INDIVIDUOBLOCO, CONSTANTES::NBLOCOS, 1.0);
    const Matriz Z = incidencia(INDIVIDUOS::INDIVIDUOFAMILIA, 8, 1.0);
    const Matriz L = cholesky(A);
    const Reml r = remlDenso(X, {mult(Z, L)}, {4.0}, 6.0, observacoes());
    // H's one known parent brings the single-precision thirds into the
    // inverse (relative error near 3e-8); a wrong relationship moves the
    // solutions by hundredths.
    const double tol = 1e-7;
    for (int b = 1; b <= 2; ++b) EXPECT_NEAR(DADOS::B(b), r.b[static_cast<std::size_t>(b - 1)], tol);
    for (std::size_t u = 0; u < n; ++u) {
        double a = 0.0;
        for (std::size_t k = 0; k < n; ++k) a += L[u][k] * r.u[0][k];
        EXPECT_NEAR(DADOS::A(static_cast<int>(u + 1)), a, tol)
            << rt::semBrancosFinais(FAMILIAS::FAMILIACODIGO(static_cast<int>(u + 1)));
    }
}

}  // namespace
}  // namespace reml

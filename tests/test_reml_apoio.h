#pragma once
// Shared helpers of the solution tests: a trial loaded straight into the
// run-wide tables, the parameter values of a run, one call of the driver with
// its files in a scratch folder, and a small dense linear algebra with which
// the tests compute the REML quantities independently of the sparse solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "relatorio/ArquivoFamilias.h"
#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "Despacho.h"
#include "dados/Dados.h"
#include "dados/Familias.h"
#include "solucao/Fatoracao.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Fatores6.h"
#include "dados/Genitores.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "Parametros.h"
#include "dados/Parcelas.h"
#include "solucao/Solucao.h"
#include "Tavoram_W.h"
#include "solucao/SolucaoMontagem.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace reml {

namespace fs = std::filesystem;

// One record: level codes ("" = none) and the analysed value.
struct Registro {
    std::string bloco, familia, parcela;
    double y = 0.0;
    std::string codigo = "";
    int arvore = 0;
    std::string pai = "";
    std::string local = "";  // location ("" = single-location data)
};

// A pedigree line: member, father, mother ("0" = unknown).
struct LinhaPedigree {
    std::string membro, pai, mae;
};

// Loads the records (and the pedigree) into the run-wide tables as a reader
// and the sizing step would: counts, capacities, tables, equation store.
// `unidades` lists genetic units to register first, in that order (parents
// of the pedigree that have no records, for instance).
inline void carregar(const std::vector<Registro>& registros, const std::vector<LinhaPedigree>& pedigree = {},
                     const std::vector<std::string>& unidades = {}) {
    std::set<std::string> blocos, familias, parcelas;
    for (const auto& u : unidades) familias.insert(u);
    for (const auto& r : registros) {
        blocos.insert(r.bloco);
        if (!r.familia.empty()) familias.insert(r.familia);
        if (!r.pai.empty()) familias.insert(r.pai);
        if (!r.parcela.empty()) parcelas.insert(r.parcela);
    }
    for (const auto& p : pedigree) {
        for (const auto& g : {p.pai, p.mae})
            if (g != "0") familias.insert(g);
    }
    CONSTANTES::NINDIVIDUOS = static_cast<int>(registros.size());
    CONSTANTES::NBLOCOS = static_cast<int>(blocos.size());
    CONSTANTES::NFAMILIAS = static_cast<int>(familias.size());
    CONSTANTES::NPARCELAS = static_cast<int>(parcelas.size());
    CONSTANTES::NGENITORES = static_cast<int>(pedigree.size());
    std::vector<std::string> locais;  // in order of first appearance
    for (const auto& r : registros)
        if (!r.local.empty() && std::find(locais.begin(), locais.end(), r.local) == locais.end())
            locais.push_back(r.local);
    CONSTANTES::NLOCAIS = static_cast<int>(locais.size());
    DADOS::ALOCAR();
    for (const auto& l : locais) LOCAIS::LOCALADICIONAR(rt::codigo(l));

    auto familia = [](const std::string& c) {
        if (c.empty() || c == "0") return 0;
        int f = FAMILIAS::FAMILIAID(rt::codigo(c));
        if (f < 1) {
            FAMILIAS::FAMILIAADICIONAR(rt::codigo(c));
            f = CONSTANTES::NFAMILIAS;
        }
        return f;
    };
    for (const auto& u : unidades) familia(u);
    int i = 0;
    for (const auto& r : registros) {
        ++i;
        int b = BLOCOS::BLOCOID(rt::codigo(r.bloco));
        if (b < 1) {
            BLOCOS::BLOCOADICIONAR(rt::codigo(r.bloco));
            b = CONSTANTES::NBLOCOS;
        }
        const int f = familia(r.familia);
        const int pai = familia(r.pai);
        int w = 0;
        if (!r.parcela.empty()) {
            w = PARCELAS::PARCELAID(rt::codigo(r.parcela));
            if (w < 1) {
                PARCELAS::PARCELAADICIONAR(rt::codigo(r.parcela), pai, f);
                w = CONSTANTES::NPARCELAS;
            }
        }
        INDIVIDUOS::INDIVIDUOCODIGO(i) = rt::codigo(r.codigo);
        INDIVIDUOS::INDIVIDUODIAMETRO(i) = r.y;
        INDIVIDUOS::INDIVIDUOVALOR(i) = r.y;
        INDIVIDUOS::INDIVIDUODEV(i) = 0.0;
        INDIVIDUOS::INDIVIDUOFATOR7(i) = 0.0;
        INDIVIDUOS::INDIVIDUOBLOCO(i) = b;
        INDIVIDUOS::INDIVIDUOFAMILIA(i) = f;
        INDIVIDUOS::INDIVIDUOPAI(i) = pai;
        INDIVIDUOS::INDIVIDUOPARCELA(i) = w;
        INDIVIDUOS::INDIVIDUOFATOR4(i) = 0;
        INDIVIDUOS::INDIVIDUOFATOR5(i) = 0;
        INDIVIDUOS::INDIVIDUOFATOR6(i) = 0;
        INDIVIDUOS::INDIVIDUOLOCALFAM(i) = r.local.empty() ? 0 : LOCAIS::LOCALID(rt::codigo(r.local));
        INDIVIDUOS::INDIVIDUOARVORE(i) = r.arvore;
    }
    CONSTANTES::NINDIVIDUOS = i;
    // Unit-by-location cells: per location, its units (and second units) in
    // the order first met there; the cells numbered location by location.
    int celulas = 0;
    for (int l = 1; l <= CONSTANTES::NLOCAIS; ++l) {
        LOCAIS::LOCALFAMILIAINI(l) = celulas;
        int k = 0;
        for (int j = 1; j <= i; ++j) {
            if (INDIVIDUOS::INDIVIDUOLOCALFAM(j) != l) continue;
            for (int u : {INDIVIDUOS::INDIVIDUOFAMILIA(j), INDIVIDUOS::INDIVIDUOPAI(j)})
                if (u > 0 && FAMILIAS::FAMILIALOCAL(u, l) == 0) FAMILIAS::FAMILIALOCAL(u, l) = ++k;
        }
        LOCAIS::LOCALFAMILIAS(l) = k;
        celulas += k;
    }
    CONSTANTES::NCELULASLOCALFAMILIA = CONSTANTES::MAXCELULASLOCALFAMILIA = celulas;
    int m = 0;
    for (const auto& p : pedigree) {
        ++m;
        GENITORES::GENITORCODIGO(m) = rt::codigo(p.membro);
        GENITORES::GENITORPAI(m) = familia(p.pai);
        GENITORES::GENITORFAMILIA(m) = familia(p.mae);
    }
    CONSTANTES::NGENITORES = m;
    DADOS::ALOCARLOCAISFAMILIAS();
    FATORACAO::FATORACAOALOCAR();
    SOLUCAO::MATRIZESAEDZERAR();
}

// Parameter values of a run.
struct Parametros {
    char metodo = 'R';           // 'R' estimates, anything else: given proportions
    double h2 = 0.3, c2 = 0.1;   // starting or given proportions
    double tolerancia = 1.0e-11;
    char criterio = 'P';         // 'D' deviance, anything else proportions
    double aceleracao = 0.0;
    double varFenotipica = 0.0;  // given mode
    void aplicar() const {
        PARAMETROS::METODOANALISE = metodo;
        PARAMETROS::H2DADO = h2;
        PARAMETROS::C2DADO = c2;
        PARAMETROS::C21DADO = PARAMETROS::C22DADO = PARAMETROS::C23DADO = PARAMETROS::C24DADO = 0.0;
        PARAMETROS::H2GDADO = 0.0;
        PARAMETROS::TAXAERRO = metodo == 'R' ? tolerancia : 1.0;
        PARAMETROS::CRITERIOCONVERGENCIA = criterio;
        PARAMETROS::FATORACELERACAO = aceleracao;
        PARAMETROS::VARFENOTIPICA = varFenotipica;
    }
};

// One call of the driver with its files in a scratch folder, the console
// redirected (input `entrada`, output kept) and the error file open.
class Execucao {
public:
    explicit Execucao(std::string entrada = "") : entrada_(std::move(entrada)) {
        rt::setConsole(&entrada_, &saida_);
        rt::openUnit(CONSTANTES::UNIDADEERRO, (pasta_ / "dados.txt.Err").string(), rt::Abertura::Replace);
        rt::openUnit(HET, (pasta_ / "dados_V01.Het").string(), rt::Abertura::Replace);
    }
    ~Execucao() {
        rt::closeAllUnits();
        rt::setConsole(nullptr, nullptr);
    }
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;

    // The solution of model MODELO: its facts from its catalogue row, as the
    // first dispatch sets them.
    void resolver(double FATOREFEITO, double DIVISORVARIANCIA, int MODELO) {
        DESPACHO::solucaoPreparar(static_cast<rt::Inteiro2>(MODELO));
        SOLUCAO::PROBLEMASOLUCAO(FATOREFEITO, DIVISORVARIANCIA, HET, (pasta_ / "dados_V01.Dev").string(),
                                 (pasta_ / "dados_V01.Efe").string(), SOLUCAO::Passagem::Ordinaria);
        rt::flushAllUnits();
    }
    std::vector<std::string> arquivo(const std::string& nome) {
        rt::flushAllUnits();
        return apoio::linhasDoArquivo(pasta_ / nome);
    }
    fs::path operator/(const std::string& nome) const { return pasta_ / nome; }
    std::string console() const { return saida_.str(); }

    static constexpr int HET = 9904;

private:
    apoio::PastaTemporaria pasta_;
    std::istringstream entrada_;
    std::ostringstream saida_;
};

// ---- dense linear algebra of the independent checks -----------------------
using Matriz = std::vector<std::vector<double>>;

inline Matriz zeros(std::size_t n, std::size_t m) { return Matriz(n, std::vector<double>(m, 0.0)); }

inline Matriz mult(const Matriz& a, const Matriz& b) {
    Matriz c = zeros(a.size(), b[0].size());
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < b.size(); ++k)
            for (std::size_t j = 0; j < b[0].size(); ++j) c[i][j] += a[i][k] * b[k][j];
    return c;
}

inline Matriz transposta(const Matriz& a) {
    Matriz t = zeros(a[0].size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[0].size(); ++j) t[j][i] = a[i][j];
    return t;
}

// Inverse and log-determinant of a symmetric positive-definite matrix by
// Gauss-Jordan elimination with partial pivoting.
inline Matriz inversa(Matriz a, double* logdet = nullptr) {
    const std::size_t n = a.size();
    Matriz inv = zeros(n, n);
    for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1.0;
    double ld = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
        std::swap(a[k], a[p]);
        std::swap(inv[k], inv[p]);
        const double piv = a[k][k];
        ld += std::log(std::fabs(piv));
        for (std::size_t j = 0; j < n; ++j) {
            a[k][j] /= piv;
            inv[k][j] /= piv;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i == k) continue;
            const double f = a[i][k];
            if (f == 0.0) continue;
            for (std::size_t j = 0; j < n; ++j) {
                a[i][j] -= f * a[k][j];
                inv[i][j] -= f * inv[k][j];
            }
        }
    }
    if (logdet) *logdet = ld;
    return inv;
}

// Cholesky factor L of a relationship matrix R (R = L L'): the units' effects
// a = L v with v ~ (0, s2 I), so Z L enters remlDenso as an incidence with
// variance s2 and the BLUP of a is L times the BLUP of v. A matrix that is
// not positive definite leaves NaN from its first non-positive pivot on.
inline Matriz cholesky(const Matriz& R) {
    const std::size_t n = R.size();
    Matriz L = zeros(n, n);
    for (std::size_t j = 0; j < n; ++j) {
        double d = R[j][j];
        for (std::size_t k = 0; k < j; ++k) d -= L[j][k] * L[j][k];
        L[j][j] = std::sqrt(d);
        for (std::size_t i = j + 1; i < n; ++i) {
            double v = R[i][j];
            for (std::size_t k = 0; k < j; ++k) v -= L[i][k] * L[j][k];
            L[i][j] = v / L[j][j];
        }
    }
    return L;
}

// The REML quantities of y = Xb + sum_k Z_k u_k + e, u_k ~ (0, s2_k I),
// e ~ (0, se I), computed from V = sum s2_k Z_k Z_k' + se I:
// -2 log L without its constant, ln|V| + ln|X'V^-1X| + y'Py, the GLS block
// effects and the BLUP of each u_k.
struct Reml {
    double deviance = 0.0;
    std::vector<double> b;
    std::vector<std::vector<double>> u;
};

inline Reml remlDenso(const Matriz& X, const std::vector<Matriz>& Z, const std::vector<double>& s2, double se,
                      const std::vector<double>& y) {
    const std::size_t n = y.size();
    Matriz V = zeros(n, n);
    for (std::size_t i = 0; i < n; ++i) V[i][i] = se;
    for (std::size_t k = 0; k < Z.size(); ++k) {
        const Matriz zz = mult(Z[k], transposta(Z[k]));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) V[i][j] += s2[k] * zz[i][j];
    }
    double ldV = 0.0, ldX = 0.0;
    const Matriz Vi = inversa(V, &ldV);
    const Matriz XtVi = mult(transposta(X), Vi);
    const Matriz XtViX = mult(XtVi, X);
    const Matriz XtViXi = inversa(XtViX, &ldX);
    Matriz Y = zeros(n, 1);
    for (std::size_t i = 0; i < n; ++i) Y[i][0] = y[i];
    const Matriz bhat = mult(XtViXi, mult(XtVi, Y));
    Matriz r = Y;
    const Matriz Xb = mult(X, bhat);
    for (std::size_t i = 0; i < n; ++i) r[i][0] -= Xb[i][0];
    const Matriz Vir = mult(Vi, r);  // P y
    double yPy = 0.0;
    for (std::size_t i = 0; i < n; ++i) yPy += y[i] * Vir[i][0];
    Reml res;
    res.deviance = ldV + ldX + yPy;
    for (const auto& linha : bhat) res.b.push_back(linha[0]);
    for (std::size_t k = 0; k < Z.size(); ++k) {
        const Matriz uk = mult(transposta(Z[k]), Vir);
        std::vector<double> v;
        for (const auto& linha : uk) v.push_back(s2[k] * linha[0]);
        res.u.push_back(v);
    }
    return res;
}

// Incidence matrices of the loaded records: X (blocks), Z (genetic units,
// times the coefficient), W (plots), in the tables' level order.
inline Matriz incidencia(const rt::Vetor<int>& nivel, int niveis, double coef) {
    const int n = CONSTANTES::NINDIVIDUOS;
    Matriz m = zeros(static_cast<std::size_t>(n), static_cast<std::size_t>(niveis));
    for (int i = 1; i <= n; ++i) {
        const int k = nivel(i);
        if (k > 0) m[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)] += coef;
    }
    return m;
}

inline std::vector<double> observacoes() {
    std::vector<double> y;
    for (int i = 1; i <= CONSTANTES::NINDIVIDUOS; ++i) y.push_back(INDIVIDUOS::INDIVIDUODIAMETRO(i));
    return y;
}

// A reproducible stream of numbers in [0, 1) for generated trials.
class Gerador {
public:
    explicit Gerador(unsigned semente) : s_(semente) {}
    double proximo() {
        s_ = s_ * 1103515245u + 12345u;
        return static_cast<double>((s_ >> 8) & 0xFFFFu) / 65536.0;
    }
    // A value rounded to quarters, so it is exact in single precision.
    double quartos(double centro, double amplitude) {
        return std::round((centro + amplitude * (proximo() - 0.5)) * 4.0) / 4.0;
    }

private:
    unsigned s_;
};

}  // namespace reml

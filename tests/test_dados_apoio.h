#pragma once
// Support of the data-model tests: a clean run-wide state, a scratch folder
// with the error file open on its unit, and a dump of what a reader left in
// the tables, so that reader tests compare tables and not only counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "Tavoram_W.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Fatores6.h"
#include "dados/Genitores.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "Parametros.h"
#include "dados/Parcelas.h"
#include "runtime/Codigo.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace dadosteste {

namespace fs = std::filesystem;

// A scratch folder with the error file open on UNIDADEERRO; parameters set
// for one trait column, zeros not data, no pedigree.
class DadosTeste : public apoio::TesteLimpo {
protected:
    void SetUp() override {
        apoio::TesteLimpo::SetUp();
        recomecar();
    }

    // Back to the state every test starts from (for each case of a table):
    // every module reset, the error file open and empty, the parameters above.
    void recomecar() {
        apoio::reiniciarTudo();
        ASSERT_TRUE(rt::openUnit(CONSTANTES::UNIDADEERRO, erro_, rt::Abertura::Replace));
        PARAMETROS::NUMVARIAVEIS = 1;
        PARAMETROS::ORDEMVARIAVEL = 1;
        PARAMETROS::CONSIDERARZEROS = 'N';
        PARAMETROS::ARQPEDIGREE = "";
    }

    // Writes `bytes` (exactly as given) to a file of the scratch folder.
    std::string arquivo(const std::string& nome, const std::string& bytes) { return pasta_.escrever(nome, bytes).string(); }
    // What the error file holds once closed.
    std::string erros() {
        rt::closeUnit(CONSTANTES::UNIDADEERRO);
        return apoio::textoDoArquivo(erro_);
    }
    // The same, line by line.
    std::vector<std::string> linhasDeErro() {
        rt::closeUnit(CONSTANTES::UNIDADEERRO);
        return apoio::linhasDoArquivo(erro_);
    }
    // Runs `f`, expects a stop, and returns the stop's message.
    template <class F>
    std::string parada(F&& f) {
        try {
            f();
        } catch (const rt::RunStop& s) {
            EXPECT_NE(s.status, 0);
            return s.message;
        }
        ADD_FAILURE() << "the run did not stop";
        return {};
    }

    apoio::PastaTemporaria pasta_;
    std::string erro_ = (pasta_ / "dados.txt.Err").string();
};

// ---- the dump ---------------------------------------------------------------

inline std::string semBrancos(const rt::Codigo& c) { return std::string(rt::semBrancosFinais(c)); }

template <class T>
std::vector<T> primeiros(const rt::Vetor<T>& v, int n) {
    std::vector<T> r;
    for (int i = 1; i <= n; ++i) r.push_back(v(i));
    return r;
}
inline std::vector<std::string> codigos(const rt::Vetor<rt::Codigo>& v, int n) {
    std::vector<std::string> r;
    for (int i = 1; i <= n; ++i) r.push_back(semBrancos(v(i)));
    return r;
}

// What a reader left: the level tables with their links, and one line per
// kept record with its level indices.
struct Despejo {
    std::vector<std::string> familias, blocos, parcelas, fator4, fator5, fator6;
    std::vector<int> arvores;
    std::vector<int> parcelaPai, parcelaFamilia;
    std::vector<int> fator4Pai, fator4Familia, fator4Parcela, fator4Fator5, fator5Familia, fator6Familia;
    std::vector<int> familiaFator4, familiaParcela, blocoParcela;
    // Per record: "code block family father plot f4 f5 f6 tree".
    std::vector<std::string> registros;
    std::vector<double> y, covariavel;
    bool operator==(const Despejo&) const = default;
};

inline Despejo despejar() {
    using namespace CONSTANTES;
    Despejo d;
    d.familias = codigos(FAMILIAS::FAMILIACODIGO, NFAMILIAS);
    d.blocos = codigos(BLOCOS::BLOCOCODIGO, NBLOCOS);
    d.parcelas = codigos(PARCELAS::PARCELACODIGO, NPARCELAS);
    d.fator4 = codigos(FATORES4::FATOR4CODIGO, NFATOR4);
    d.fator5 = codigos(FATORES5::FATOR5CODIGO, NFATOR5);
    d.fator6 = codigos(FATORES6::FATOR6CODIGO, NFATOR6);
    d.arvores = primeiros(ARVORES::ARVORECODIGO, NARVORES);
    d.parcelaPai = primeiros(PARCELAS::PARCELAPAI, NPARCELAS);
    d.parcelaFamilia = primeiros(PARCELAS::PARCELAFAMILIA, NPARCELAS);
    d.fator4Pai = primeiros(FATORES4::FATOR4PAI, NFATOR4);
    d.fator4Familia = primeiros(FATORES4::FATOR4FAMILIA, NFATOR4);
    d.fator4Parcela = primeiros(FATORES4::FATOR4PARCELA, NFATOR4);
    d.fator4Fator5 = primeiros(FATORES4::FATOR4FATOR5, NFATOR4);
    d.fator5Familia = primeiros(FATORES5::FATOR5FAMILIA, NFATOR5);
    d.fator6Familia = primeiros(FATORES6::FATOR6FAMILIA, NFATOR6);
    d.familiaFator4 = primeiros(FAMILIAS::FAMILIAFATOR4, NFAMILIAS);
    d.familiaParcela = primeiros(FAMILIAS::FAMILIAPARCELA, NFAMILIAS);
    d.blocoParcela = primeiros(BLOCOS::BLOCOPARCELA, NBLOCOS);
    using namespace INDIVIDUOS;
    for (int n = 1; n <= NINDIVIDUOS; ++n) {
        std::ostringstream s;
        s << semBrancos(INDIVIDUOCODIGO(n)) << ' ' << INDIVIDUOBLOCO(n) << ' ' << INDIVIDUOFAMILIA(n) << ' '
          << INDIVIDUOPAI(n) << ' ' << INDIVIDUOPARCELA(n) << ' ' << INDIVIDUOFATOR4(n) << ' ' << INDIVIDUOFATOR5(n)
          << ' ' << INDIVIDUOFATOR6(n) << ' ' << INDIVIDUOARVORE(n);
        d.registros.push_back(s.str());
        d.y.push_back(INDIVIDUODIAMETRO(n));
        d.covariavel.push_back(INDIVIDUOFATOR7(n));
    }
    return d;
}

}  // namespace dadosteste

#include "EntradaDadosLocal.h"

#include <string>
#include <vector>

#include "Arvores.h"
#include "Blocos.h"
#include "Constantes.h"
#include "Dados.h"
#include "EntradaDados.h"
#include "Familias.h"
#include "Fatores4.h"
#include "Fatores5.h"
#include "Fatores6.h"
#include "Individuos.h"
#include "Locais.h"
#include "Parcelas.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace ENTRADADADOS {

using namespace CONSTANTES;

// ---- location grouping and cells -------------------------------------------

void limparLocais() {
    NLOCAIS = 0;
    LOCALINICIO.allocate(MAXLOCAIS, 0);
    LOCALNINDIV.allocate(MAXLOCAIS, 0);
    for (int l = 1; l <= MAXLOCAIS; ++l) {
        LOCAIS::LOCALCODIGO(l) = rt::codigoBranco();
        LOCAIS::LOCALINDIVIDUOS(l) = 0;
        LOCAIS::LOCALFAMILIAS(l) = 0;
        LOCAIS::LOCALFAMILIAINI(l) = 0;
        for (int f = 1; f <= MAXFAMILIAS; ++f) FAMILIAS::FAMILIALOCAL(f, l) = 0;
    }
}

int localRegistrar(const rt::Codigo& codigo) {
    int l = LOCAIS::LOCALID(codigo);
    if (l < 1) {
        LOCAIS::LOCALADICIONAR(codigo);
        l = LOCAIS::LOCALID(codigo);
    }
    return l;
}

int contarRegistroLocal(const rt::Codigo& codigo) {
    const int l = localRegistrar(codigo);
    LOCAIS::LOCALADICIONARINDIVIDUO(l);
    return l;
}

void calcularInicioLocais() {
    int proximo = 1;
    for (int l = 1; l <= NLOCAIS; ++l) {
        LOCALINICIO(l) = proximo;
        proximo += LOCAIS::LOCALINDIVIDUOS(l);
    }
}

int proximoSlotLocal(int l) {
    LOCALNINDIV(l) += 1;
    return LOCALINICIO(l) + LOCALNINDIV(l) - 1;
}

void entrarCelula(int f, int l) {
    if (f < 1) return;  // no genetic unit, no cell
    if (FAMILIAS::FAMILIALOCAL(f, l) == 0) {
        LOCAIS::LOCALFAMILIAS(l) += 1;
        FAMILIAS::FAMILIALOCAL(f, l) = LOCAIS::LOCALFAMILIAS(l);
    }
}

void numerarCelulas() {
    NCELULASLOCALFAMILIA = 0;
    for (int l = 1; l <= NLOCAIS; ++l) {
        LOCAIS::LOCALFAMILIAINI(l) = NCELULASLOCALFAMILIA;
        NCELULASLOCALFAMILIA += LOCAIS::LOCALFAMILIAS(l);
    }
    MAXCELULASLOCALFAMILIA = NCELULASLOCALFAMILIA;
}

void liberarListasLocais() {
    LOCALINICIO.release();
    LOCALNINDIV.release();
}

void resetLocal() { liberarListasLocais(); }

// ---- the four passes --------------------------------------------------------

namespace {

// Columns and rules of one reader. Every layout reads, in this order: location,
// individual, [father], family, block, [plot], factor 4, [factor 5],
// [factor 6], tree number, then the trait values. "0" in the father and in the
// family column stands for none.
struct Leiaute {
    bool pai;              // a father column: a second genetic unit of the family table
    bool parcela;          // a plot column
    bool fator5;           // a factor-5 column
    bool fator6;           // a factor-6 column
    bool vinculaFator4;    // a factor-4 level belongs to one location ("Fator4 ( " message)
    bool blocoNaContagem;  // the block binding is already checked while the codes are counted
    bool gravaLocal;       // INDIVIDUOLOCAL holds the location as well
    bool familiaParcela;   // FAMILIAPARCELA = plot of the family's last record
    const char* bloco;     // opening of the block message
};

int nCodigos(const Leiaute& z) { return 5 + z.pai + z.parcela + z.fator5 + z.fator6; }

// The codes of one accepted record, by meaning.
struct Registro {
    rt::Codigo local, individuo, pai, familia, bloco, parcela, fator4, fator5, fator6;
    int arvore = 0;
    double valor = 0.0;  // the analysed trait value
};

// A reader's own message: three empty lines and the text on the error file,
// then the stop.
[[noreturn]] void parar(const std::string& texto) {
    if (rt::unitIsOpen(UNIDADEERRO)) rt::writeRecord(UNIDADEERRO, "\n\n");
    rt::stop(texto, UNIDADEERRO);
}

void pararBloco(const Leiaute& z, const Registro& r) {
    parar(std::string(z.bloco) + r.bloco + " ) do Individuo " + r.individuo + " ja pertence a outro Local ");
}

// One pass over the file: every record that the zero filter accepts goes to
// `acao`, in file order.
template <class Acao>
void percorrer(const std::string& arquivo, const Leiaute& z, Acao acao) {
    ArquivoDados f(arquivo, Layout{nCodigos(z), false});
    f.abrir();
    Registro r;
    while (f.ler()) {
        if (!f.mantido()) continue;
        int k = 0;
        r.local = f.codigo(++k);
        r.individuo = f.codigo(++k);
        if (z.pai) r.pai = f.codigo(++k);
        r.familia = f.codigo(++k);
        r.bloco = f.codigo(++k);
        if (z.parcela) r.parcela = f.codigo(++k);
        r.fator4 = f.codigo(++k);
        if (z.fator5) r.fator5 = f.codigo(++k);
        if (z.fator6) r.fator6 = f.codigo(++k);
        r.arvore = f.ARVORE;
        r.valor = f.valorAnalisado();
        acao(r);
    }
    f.fechar();
}

// Indices of the levels of one record, registered in the order of the filling
// pass: father before family, factor 5 before a new factor-4 level (which
// takes the record's units, plot and factor-5 level).
struct Niveis {
    int bloco = 0, pai = 0, familia = 0, parcela = 0, fator4 = 0, fator5 = 0, fator6 = 0;
};

Niveis niveisRegistrar(const Leiaute& z, const Registro& r) {
    Niveis n;
    n.bloco = blocoRegistrar(r.bloco);
    if (z.pai) n.pai = paiRegistrar(r.pai);
    n.familia = paiRegistrar(r.familia);  // "0": no family
    if (z.parcela) n.parcela = parcelaRegistrar(r.parcela, 0, n.familia);
    if (z.fator5) n.fator5 = fator5Registrar(r.fator5, n.familia);
    n.fator4 = fator4Registrar(r.fator4, n.pai, n.familia, n.parcela, n.fator5);
    if (z.fator6) n.fator6 = fator6Registrar(r.fator6, n.familia);
    return n;
}

// Pass 1: the accepted records, then provisional lists with room for as many
// levels of every column as there are records (the family list twice that:
// a father and a family per record, and the pedigree's parents).
void contarRegistros(const std::string& arquivo, const Leiaute& z) {
    NINDIVIDUOS = 0;
    percorrer(arquivo, z, [](const Registro&) { ++NINDIVIDUOS; });
    const int n = NINDIVIDUOS;
    MAXINDIVIDUOS = MAXBLOCOS = MAXFATOR4 = MAXLOCAIS = n;
    MAXPARCELAS = z.parcela ? n : 0;
    MAXFATOR5 = z.fator5 ? n : 0;
    MAXFATOR6 = z.fator6 ? n : 0;
    MAXFAMILIAS = 2 * n;
    const rt::Codigo branco = rt::codigoBranco();
    LOCAIS::LOCALCODIGO.allocate(MAXLOCAIS, branco);
    LOCAIS::indice.limpar();
    BLOCOS::BLOCOCODIGO.allocate(MAXBLOCOS, branco);
    BLOCOS::BLOCOLOCAL.allocate(MAXBLOCOS, 0);
    BLOCOS::indice.limpar();
    FAMILIAS::FAMILIACODIGO.allocate(MAXFAMILIAS, branco);
    FAMILIAS::indice.limpar();
    PARCELAS::PARCELACODIGO.allocate(MAXPARCELAS, branco);
    PARCELAS::PARCELAPAI.allocate(MAXPARCELAS, 0);
    PARCELAS::PARCELAFAMILIA.allocate(MAXPARCELAS, 0);
    PARCELAS::indice.limpar();
    FATORES4::FATOR4CODIGO.allocate(MAXFATOR4, branco);
    FATORES4::FATOR4PAI.allocate(MAXFATOR4, 0);
    FATORES4::FATOR4FAMILIA.allocate(MAXFATOR4, 0);
    FATORES4::FATOR4PARCELA.allocate(MAXFATOR4, 0);
    FATORES4::FATOR4FATOR5.allocate(MAXFATOR4, 0);
    FATORES4::indice.limpar();
    FATORES5::FATOR5CODIGO.allocate(MAXFATOR5, branco);
    FATORES5::FATOR5FAMILIA.allocate(MAXFATOR5, 0);
    FATORES5::indice.limpar();
    FATORES6::FATOR6CODIGO.allocate(MAXFATOR6, branco);
    FATORES6::FATOR6FAMILIA.allocate(MAXFATOR6, 0);
    FATORES6::indice.limpar();
    NINDIVIDUOS = NFAMILIAS = NBLOCOS = NPARCELAS = NFATOR4 = NFATOR5 = NFATOR6 = NLOCAIS = 0;
}

void liberarListasProvisorias() {
    LOCAIS::LOCALCODIGO.release();
    BLOCOS::BLOCOCODIGO.release();
    BLOCOS::BLOCOLOCAL.release();
    FAMILIAS::FAMILIACODIGO.release();
    PARCELAS::PARCELACODIGO.release();
    PARCELAS::PARCELAPAI.release();
    PARCELAS::PARCELAFAMILIA.release();
    FATORES4::FATOR4CODIGO.release();
    FATORES4::FATOR4PAI.release();
    FATORES4::FATOR4FAMILIA.release();
    FATORES4::FATOR4PARCELA.release();
    FATORES4::FATOR4FATOR5.release();
    FATORES5::FATOR5CODIGO.release();
    FATORES5::FATOR5FAMILIA.release();
    FATORES6::FATOR6CODIGO.release();
    FATORES6::FATOR6FAMILIA.release();
}

// Pass 2: the distinct codes of every column among the accepted records, in
// the provisional lists; only the counts survive it.
void contarCodigos(const std::string& arquivo, const Leiaute& z) {
    percorrer(arquivo, z, [&](const Registro& r) {
        ++NINDIVIDUOS;
        const int l = localRegistrar(r.local);
        const Niveis n = niveisRegistrar(z, r);
        if (z.blocoNaContagem) {
            if (BLOCOS::BLOCOLOCAL(n.bloco) != 0 && BLOCOS::BLOCOLOCAL(n.bloco) != l) pararBloco(z, r);
            BLOCOS::BLOCOLOCAL(n.bloco) = l;
        }
    });
}

// After the sizing: every entry of every table blank and 0, the location
// entries and the cells empty, every record slot blank and 0.
void limparTabelas() {
    const rt::Codigo branco = rt::codigoBranco();
    NINDIVIDUOS = NFAMILIAS = NBLOCOS = NPARCELAS = NFATOR4 = NFATOR5 = NFATOR6 = NLOCAIS = 0;
    BLOCOS::BLOCOCODIGO.fill(branco);
    BLOCOS::BLOCOINDIVIDUOS.fill(0);
    BLOCOS::BLOCOLOCAL.fill(0);
    FAMILIAS::FAMILIACODIGO.fill(branco);
    FAMILIAS::FAMILIAFATOR4.fill(0);
    FAMILIAS::FAMILIAINDIVIDUOS.fill(0);
    FAMILIAS::FAMILIAPARCELA.fill(0);
    PARCELAS::PARCELACODIGO.fill(branco);
    PARCELAS::PARCELAINDIVIDUOS.fill(0);
    FATORES4::FATOR4CODIGO.fill(branco);
    for (auto* v : {&FATORES4::FATOR4INDIVIDUOS, &FATORES4::FATOR4LOCAL, &FATORES4::FATOR4FAMILIA,
                    &FATORES4::FATOR4PAI, &FATORES4::FATOR4PARCELA, &FATORES4::FATOR4FATOR5})
        v->fill(0);
    FATORES5::FATOR5CODIGO.fill(branco);
    FATORES5::FATOR5INDIVIDUOS.fill(0);
    FATORES5::FATOR5FAMILIA.fill(0);
    FATORES6::FATOR6CODIGO.fill(branco);
    FATORES6::FATOR6INDIVIDUOS.fill(0);
    FATORES6::FATOR6FAMILIA.fill(0);
    limparLocais();
    using namespace INDIVIDUOS;
    INDIVIDUOCODIGO.fill(branco);
    for (auto* v : {&INDIVIDUODIAMETRO, &INDIVIDUOVALOR}) v->fill(0.0);
    for (auto* v : {&INDIVIDUOBLOCO, &INDIVIDUOFAMILIA, &INDIVIDUOPAI, &INDIVIDUOLOCAL, &INDIVIDUOLOCALFAM,
                    &INDIVIDUOPARCELA, &INDIVIDUOFATOR4, &INDIVIDUOFATOR5, &INDIVIDUOFATOR6, &INDIVIDUOARVORE})
        v->fill(0);
}

// Pass 3: the locations in order of first appearance and the records of each;
// then the first slot of every location.
void contarRegistrosPorLocal(const std::string& arquivo, const Leiaute& z) {
    ARVORES::ARVOREMAXIMA = 0.0;
    NARVORES = 0;
    percorrer(arquivo, z, [](const Registro& r) {
        individuoContar();
        contarRegistroLocal(r.local);
    });
    calcularInicioLocais();
}

// Pass 4: every level registered, blocks (and factor-4 levels where the layout
// says so) bound to one location, every record in its location's next slot,
// its genetic units in their cells.
void registrarRegistros(const std::string& arquivo, const Leiaute& z) {
    ARVORES::ARVOREMAXIMA = 0.0;
    NARVORES = 0;
    percorrer(arquivo, z, [&](const Registro& r) {
        arvoreRegistrar(r.arvore);
        const int l = LOCAIS::LOCALID(r.local);
        if (l < 1) parar("Não encontrado o Local ( " + r.local + " ) do Indivíduo " + r.individuo);
        // A location never takes more slots than pass 3 counted for it, so a
        // file changed between the passes cannot spill into the next one.
        if (LOCALNINDIV(l) >= LOCAIS::LOCALINDIVIDUOS(l))
            DADOS::tabelaCheia("Número de Indivíduos maior que ", MAXINDIVIDUOS);
        const int i = proximoSlotLocal(l);
        if (z.gravaLocal) INDIVIDUOS::INDIVIDUOLOCAL(i) = l;
        INDIVIDUOS::INDIVIDUOLOCALFAM(i) = l;
        INDIVIDUOS::INDIVIDUOCODIGO(i) = r.individuo;
        INDIVIDUOS::INDIVIDUOARVORE(i) = r.arvore;
        INDIVIDUOS::INDIVIDUODIAMETRO(i) = r.valor;

        const Niveis n = niveisRegistrar(z, r);
        if (BLOCOS::BLOCOLOCAL(n.bloco) != 0 && BLOCOS::BLOCOLOCAL(n.bloco) != l) pararBloco(z, r);
        BLOCOS::BLOCOLOCAL(n.bloco) = l;
        entrarCelula(n.pai, l);
        entrarCelula(n.familia, l);
        if (z.vinculaFator4) {
            const int q = FATORES4::FATOR4LOCAL(n.fator4);
            if (q != 0 && q != l)
                parar("Fator4 ( " + r.fator4 + " ) do Individuo " + r.individuo + " ja pertence a outro Local ");
            FATORES4::FATOR4LOCAL(n.fator4) = l;
        }
        if (z.familiaParcela && n.familia > 0) FAMILIAS::FAMILIAPARCELA(n.familia) = n.parcela;

        INDIVIDUOS::INDIVIDUOBLOCO(i) = n.bloco;
        INDIVIDUOS::INDIVIDUOPAI(i) = n.pai;
        INDIVIDUOS::INDIVIDUOFAMILIA(i) = n.familia;
        INDIVIDUOS::INDIVIDUOPARCELA(i) = n.parcela;
        INDIVIDUOS::INDIVIDUOFATOR4(i) = n.fator4;
        INDIVIDUOS::INDIVIDUOFATOR5(i) = n.fator5;
        INDIVIDUOS::INDIVIDUOFATOR6(i) = n.fator6;
    });
}

void ler(const std::string& arquivo, const Leiaute& z) {
    variaveisVerificar();
    contarRegistros(arquivo, z);
    contarCodigos(arquivo, z);
    DADOS::PEDIGREEPREALOCAR();  // the pedigree's new parents join the provisional family list
    liberarListasProvisorias();
    DADOS::ALOCAR();
    limparTabelas();
    contarRegistrosPorLocal(arquivo, z);
    registrarRegistros(arquivo, z);
    numerarCelulas();
    liberarListasLocais();
}

//                       pai    parcela fator5 fator6 vincula4 blocoCont gravaLocal famParc bloco
constexpr Leiaute L2 = {false, false, false, false, true, false, true, false, "Bloco ( "};
constexpr Leiaute L3 = {false, true, false, false, true, false, false, true, "Bloco ( "};
constexpr Leiaute L4 = {true, true, false, false, false, false, false, false, "Bloco ( "};
constexpr Leiaute L5 = {true, true, true, false, false, true, false, false, "Bloco ( "};
constexpr Leiaute L5L1 = {false, true, true, false, true, false, true, false, " Bloco ( "};
constexpr Leiaute L6L1 = {false, true, true, true, true, false, true, false, "Bloco ( "};

}  // namespace

void DADOS2LOCAL(const std::string& ARQNOME) { ler(ARQNOME, L2); }
void DADOS3LOCAL(const std::string& ARQNOME) { ler(ARQNOME, L3); }
void DADOS4LOCAL(const std::string& ARQNOME) { ler(ARQNOME, L4); }
void DADOS5LOCAL(const std::string& ARQNOME) { ler(ARQNOME, L5); }
void DADOS5LOCAL1(const std::string& ARQNOME) { ler(ARQNOME, L5L1); }
void DADOS6LOCAL1(const std::string& ARQNOME) { ler(ARQNOME, L6L1); }

}  // namespace ENTRADADADOS

#include "dados/EntradaDadosLocal.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/EntradaDados.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Fatores6.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "dados/Parcelas.h"
#include "dados/Tabelas.h"
#include "runtime/Codigo.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace ENTRADADADOS {

using namespace CONSTANTES;

// ---- location grouping and cells -------------------------------------------

void limparLocais() {
    zerarContagens(contagem::locais);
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
    zerarContagens(contagem::celulas);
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

void resetLocal() {
    liberarListasLocais();
    genotipoExigido = false;
}

// ---- the four passes --------------------------------------------------------

namespace {

// Columns and rules of one several-location reader: the location is code
// column 1, the frame's columns follow it; "0" in the father and in the family
// column stands for none.
struct LeitorLocal {
    Leitor L;              // columns after the location and the frame's rules
    bool vinculaFator4;    // a factor-4 level belongs to one location
    bool blocoNaContagem;  // the block binding is already checked while the codes are counted
    bool gravaLocal;       // INDIVIDUOLOCAL holds the location as well
};

// A reader's own message: three empty lines and the text on the error file,
// then the stop.
[[noreturn]] void parar(const std::string& texto) {
    if (rt::unitIsOpen(UNIDADEERRO)) rt::writeRecord(UNIDADEERRO, "\n\n");
    rt::stop(texto, UNIDADEERRO);
}

// The record's location code; a generation code is read in upper case, so
// that "s1" and "S1" are one generation.
rt::Codigo codigoLocal(const ArquivoDados& f) {
    rt::Codigo c = f.codigo(1);
    if (regras.geracoes)
        for (char& x : c)
            if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    return c;
}

// A block bound to the location of its first record: met at another one,
// the stop of a broken tie on the line that brings it. A block "0" is
// nobody's: it may stand at every location, and stays with its first one.
void blocoVincular(const LeitorLocal& z, const ArquivoDados& f, int bloco, int l) {
    const int primeiro = BLOCOS::BLOCOLOCAL(bloco);
    if (primeiro != 0 && rt::codigoZero(f.codigo(z.L.bloco))) return;
    if (primeiro != 0 && primeiro != l)
        quebraParar(f, {Nivel::Bloco, Coluna::Bloco, f.codigo(z.L.bloco), 1,
                        {Coluna::Local, Coluna::Nenhuma, Coluna::Nenhuma}, {codigoLocal(f), {}, {}},
                        {LOCAIS::LOCALCODIGO(primeiro), {}, {}}});
    BLOCOS::BLOCOLOCAL(bloco) = l;
}

// One pass over the file: every record that the zero filter accepts goes to
// `acao`, in file order. The first pass reads the file and keeps its records
// (a line that cannot be read stops the run there, naming its line); the
// later ones take them from memory. The records the filter drops are counted
// in `descartes` when given.
template <class Acao>
void percorrer(ArquivoDados& f, Acao acao, Descartes* descartes = nullptr) {
    f.abrir();
    while (f.ler()) {
        if (f.mantido()) {
            acao(f);
        } else if (descartes != nullptr) {
            descartes->contar(f.valorAnalisado());
        }
    }
    f.fechar();
}

// Pass 1: the accepted records, then provisional lists with room for as many
// levels of every column as there are records (the family list twice that).
void contarRegistros(ArquivoDados& f, const LeitorLocal& z) {
    zerarContagens(contagem::individuos);
    percorrer(f, [&z](const ArquivoDados& f) {
        ++NINDIVIDUOS;
        if (genotipoExigido && rt::codigoZero(f.codigo(z.L.familia)))
            erroEntrada(f.nome(), f.linha(), "o genótipo é \"0\" (nenhum), mas neste modelo todo registro tem um genótipo");
        // A plant count below 1 would make the generation's index weights
        // divide by zero or by a negative number of plants.
        if (regras.geracoes && f.ARVORE < 1)
            erroEntrada(f.nome(), f.linha(),
                        "o número de plantas da geração (coluna da árvore) é " + std::to_string(f.ARVORE) +
                            "; deve ser 1 ou mais");
    });
    const int n = NINDIVIDUOS;
    listasProvisoriasAlocar(z.L, n);
    MAXLOCAIS = n;
    LOCAIS::LOCALCODIGO.allocate(MAXLOCAIS, rt::codigoBranco());
    LOCAIS::indice.limpar();
    BLOCOS::BLOCOLOCAL.allocate(MAXBLOCOS, 0);
    zerarContagens(contagem::registros | contagem::locais);
}

// Pass 2: the distinct codes of every column among the accepted records, in
// the provisional lists; only the counts survive it.
void contarCodigos(ArquivoDados& f, const LeitorLocal& z) {
    NiveisAnteriores anteriores;
    percorrer(f, [&](const ArquivoDados& f) {
        ++NINDIVIDUOS;
        const int l = localRegistrar(codigoLocal(f));
        const Niveis n = niveisRegistrar(z.L, f, &anteriores);
        if (z.blocoNaContagem) blocoVincular(z, f, n.bloco, l);
    });
}

void liberarListasProvisorias() {
    listasProvisoriasLiberar();
    LOCAIS::LOCALCODIGO.release();
    BLOCOS::BLOCOLOCAL.release();
}

// After the sizing: the frame's clearing, the location links, the location
// entries and the cells.
void limparTabelas() {
    tabelasLimpar();
    BLOCOS::BLOCOLOCAL.fill(0);
    FATORES4::FATOR4LOCAL.fill(0);
    FAMILIAS::FAMILIAPARCELA.fill(0);
    limparLocais();
}

// Pass 3: the locations in order of first appearance and the records of each;
// then the first slot of every location.
void contarRegistrosPorLocal(ArquivoDados& f) {
    ARVORES::ARVOREMAXIMA = 0.0;
    zerarContagens(contagem::arvores);
    percorrer(f, [](const ArquivoDados& f) {
        individuoContar();
        contarRegistroLocal(codigoLocal(f));
    });
    calcularInicioLocais();
}

// A factor-5 level that lies within one location (a random block of a
// lattice, a genotype-by-location-by-year level) met at two locations: its
// records there are taken as one level, which merges what the trial keeps
// apart (random blocks numbered 1 to n in every location). One warning
// naming the first such level and its two locations, with their count;
// the run goes on.
void fator5LocaisVerificar(const std::string& arquivo) {
    if (NFATOR5 < 1) return;
    std::vector<int> primeiroLocal(static_cast<std::size_t>(NFATOR5) + 1, 0);
    std::vector<char> contado(primeiroLocal.size(), 0);
    // A level coded "0" is none: counted already, never warned of.
    for (int k = 1; k <= NFATOR5; ++k)
        if (rt::codigoZero(FATORES5::FATOR5CODIGO(k))) contado[static_cast<std::size_t>(k)] = 1;
    int nNiveis = 0, nivel = 0, localA = 0, localB = 0;
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const int k = INDIVIDUOS::INDIVIDUOFATOR5(i), l = INDIVIDUOS::INDIVIDUOLOCALFAM(i);
        if (k < 1 || k > NFATOR5 || l < 1) continue;
        int& primeiro = primeiroLocal[static_cast<std::size_t>(k)];
        if (primeiro == 0) primeiro = l;
        if (primeiro == l || contado[static_cast<std::size_t>(k)]) continue;
        contado[static_cast<std::size_t>(k)] = 1;
        if (++nNiveis == 1) {
            nivel = k;
            localA = primeiro;
            localB = l;
        }
    }
    if (nNiveis == 0) return;
    auto citado = [](const rt::Codigo& c) { return "\"" + std::string(rt::semBrancosFinais(c)) + "\""; };
    rt::warn(rt::format("(A,A,A,A,A,A,A,A,A,I0,A)",
                        {"Aviso: o nível ", citado(FATORES5::FATOR5CODIGO(nivel)), " do fator 5 aparece nos locais ",
                         citado(LOCAIS::LOCALCODIGO(localA)), " e ", citado(LOCAIS::LOCALCODIGO(localB)),
                         " do arquivo ", arquivo, " (", nNiveis,
                         " níveis do fator 5 com registros em mais de um local); um nível é identificado só pelo seu "
                         "código, e os registros de locais diferentes com o mesmo código são tomados como um só nível. "
                         "Se os blocos são numerados de 1 a n em cada local, dê a cada bloco um código único (por "
                         "exemplo, o local seguido do número)."}),
             UNIDADEERRO);
}

// Pass 4: every level registered, blocks (and factor-4 levels where the layout
// says so) bound to one location, every record in its location's next slot,
// its genetic units in their cells.
void registrarRegistros(ArquivoDados& f, const LeitorLocal& z) {
    const std::string& arquivo = f.nome();
    ARVORES::ARVOREMAXIMA = 0.0;
    zerarContagens(contagem::arvores);
    Descartes descartes;
    NiveisAnteriores anteriores;  // the tables were emptied: every index is found afresh
    VinculosVerificar vinculosVerificar(regras);
    percorrer(f, [&](const ArquivoDados& f) {
        arvoreRegistrar(f.ARVORE);
        const int l = LOCAIS::LOCALID(codigoLocal(f));
        if (l < 1) parar("Não encontrado o Local ( " + codigoLocal(f) + " ) do Indivíduo " + f.codigo(z.L.individuo));
        // A location never takes more slots than pass 3 counted for it, so a
        // file changed between the passes cannot spill into the next one.
        if (LOCALNINDIV(l) >= LOCAIS::LOCALINDIVIDUOS(l))
            tabelas::tabelaCheia("Número de Indivíduos maior que ", MAXINDIVIDUOS);
        const int i = proximoSlotLocal(l);
        if (z.gravaLocal) INDIVIDUOS::INDIVIDUOLOCAL(i) = l;
        INDIVIDUOS::INDIVIDUOLOCALFAM(i) = l;
        INDIVIDUOS::INDIVIDUOCODIGO(i) = f.codigo(z.L.individuo);
        INDIVIDUOS::INDIVIDUOARVORE(i) = f.ARVORE;
        INDIVIDUOS::INDIVIDUODIAMETRO(i) = f.valorAnalisado();

        Niveis n = niveisRegistrar(z.L, f, &anteriores);
        n.local = l;
        // The model's ties first, which name every owner of a level; the
        // reader's own bindings of a block and a factor-4 level to one
        // location then hold for every model.
        cruzamentoVerificar(f, z.L, n);
        vinculosVerificar(f, z.L, n);
        blocoVincular(z, f, n.bloco, l);
        entrarCelula(n.pai, l);  // the father's cell first
        entrarCelula(n.familia, l);
        // The genotype-by-location cell, of its first record's genotype and
        // location; a cell "0" is nobody's and stays with its first location.
        if (z.vinculaFator4 && !(FATORES4::FATOR4LOCAL(n.fator4) != 0 && rt::codigoZero(f.codigo(z.L.fator4)))) {
            const int q = FATORES4::FATOR4LOCAL(n.fator4);
            if (q != 0 && q != l) {
                quebraParar(f, {Nivel::Celula, Coluna::Fator4, f.codigo(z.L.fator4), 2,
                                {Coluna::Familia, Coluna::Local, Coluna::Nenhuma},
                                {f.codigo(z.L.familia), codigoLocal(f), {}},
                                {codigoDe(Coluna::Familia, FATORES4::FATOR4FAMILIA(n.fator4)), LOCAIS::LOCALCODIGO(q), {}}});
            }
            FATORES4::FATOR4LOCAL(n.fator4) = l;
        }
        if (z.L.familiaParcela && n.familia > 0) FAMILIAS::FAMILIAPARCELA(n.familia) = n.parcela;

        INDIVIDUOS::INDIVIDUOBLOCO(i) = n.bloco;
        INDIVIDUOS::INDIVIDUOPAI(i) = n.pai;
        INDIVIDUOS::INDIVIDUOFAMILIA(i) = n.familia;
        INDIVIDUOS::INDIVIDUOPARCELA(i) = n.parcela;
        INDIVIDUOS::INDIVIDUOFATOR4(i) = n.fator4;
        INDIVIDUOS::INDIVIDUOFATOR5(i) = n.fator5;
        INDIVIDUOS::INDIVIDUOFATOR6(i) = n.fator6;
    }, &descartes);
    descartesAvisar(arquivo, descartes);
    if (z.L.parcela > 0 && !regras.parcelaNaoEParcela) parcelasVerificar(arquivo);
    if (z.L.fator5 > 0 && regras.fator5NoLocal) fator5LocaisVerificar(arquivo);
}

void ler(const std::string& arquivo, const LeitorLocal& z) {
    variaveisVerificar();
    ArquivoDados f(arquivo, Layout{z.L.nCodigos, false, z.L.individuo});
    f.guardarRegistros();  // the file is read and parsed once, by the first pass
    contarRegistros(f, z);
    contarCodigos(f, z);
    DADOS::PEDIGREEPREALOCAR();  // the pedigree's new parents join the provisional family list
    liberarListasProvisorias();
    DADOS::ALOCAR();
    limparTabelas();
    contarRegistrosPorLocal(f);
    registrarRegistros(f, z);
    numerarCelulas();
    liberarListasLocais();
}

// Code columns: location, individual, [father], family, block, [plot],
// factor 4, [factor 5], [factor 6]; then the tree number and the traits.
LeitorLocal leitorLocal(bool pai, bool parcela, int fatores) {
    LeitorLocal z{};
    Leitor& L = z.L;
    int k = 2;
    L.local = 1;
    L.individuo = k++;
    if (pai) L.pai = k++;
    L.familia = k++;
    L.bloco = k++;
    if (parcela) L.parcela = k++;
    L.fator4 = k++;
    if (fatores >= 2) L.fator5 = k++;
    if (fatores >= 3) L.fator6 = k++;
    L.nCodigos = k - 1;
    L.filtroEmTodas = true;
    L.familiaZeroNenhuma = true;
    L.fator4ComPai = pai;  // in the crosses' layouts a factor-4 level is a cross of its first record's parents
    z.vinculaFator4 = !pai;
    return z;
}

LeitorLocal leitorDADOS2LOCAL() {
    LeitorLocal z = leitorLocal(false, false, 1);
    z.gravaLocal = true;
    return z;
}
LeitorLocal leitorDADOS3LOCAL() {
    LeitorLocal z = leitorLocal(false, true, 1);
    z.L.familiaParcela = true;
    return z;
}
LeitorLocal leitorDADOS4LOCAL() { return leitorLocal(true, true, 1); }
LeitorLocal leitorDADOS5LOCAL() {
    LeitorLocal z = leitorLocal(true, true, 2);
    z.blocoNaContagem = true;
    return z;
}
LeitorLocal leitorDADOS5LOCAL1() {
    LeitorLocal z = leitorLocal(false, true, 2);
    z.gravaLocal = true;
    return z;
}
LeitorLocal leitorDADOS6LOCAL1() {
    LeitorLocal z = leitorLocal(false, true, 3);
    z.gravaLocal = true;
    return z;
}

}  // namespace

void DADOS2LOCAL(const std::string& ARQNOME) { ler(ARQNOME, leitorDADOS2LOCAL()); }
void DADOS3LOCAL(const std::string& ARQNOME) { ler(ARQNOME, leitorDADOS3LOCAL()); }
void DADOS4LOCAL(const std::string& ARQNOME) { ler(ARQNOME, leitorDADOS4LOCAL()); }
void DADOS5LOCAL(const std::string& ARQNOME) { ler(ARQNOME, leitorDADOS5LOCAL()); }
void DADOS5LOCAL1(const std::string& ARQNOME) { ler(ARQNOME, leitorDADOS5LOCAL1()); }
void DADOS6LOCAL1(const std::string& ARQNOME) { ler(ARQNOME, leitorDADOS6LOCAL1()); }

}  // namespace ENTRADADADOS

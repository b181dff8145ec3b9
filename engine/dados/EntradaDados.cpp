#include "dados/EntradaDados.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/EntradaDadosLocal.h"
#include "dados/Familias.h"
#include "dados/Fatores4.h"
#include "dados/Fatores5.h"
#include "dados/Fatores6.h"
#include "dados/Genitores.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "Parametros.h"
#include "dados/Parcelas.h"
#include "dados/Tabelas.h"
#include "runtime/AlocadorZerado.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"
#include "runtime/SaidasProvisorias.h"
#include "runtime/Unidades.h"

namespace ENTRADADADOS {
using namespace CONSTANTES;

// ---- messages ---------------------------------------------------------------

void erroEntrada(const std::string& arquivo, long linha, std::string_view texto) {
    rt::stop(rt::format("(A,A,A,I0,A,A)", {"Erro no arquivo ", arquivo, ", linha ", linha, ": ", texto}),
             UNIDADEERRO);
}

void arquivoAbrir(const std::string& nome, int unidade) {
    std::error_code ec;
    // An output of this run is read where it is being written.
    if (!std::filesystem::is_regular_file(rt::caminhoDeLeitura(nome), ec) ||
        !rt::openUnit(unidade, nome, rt::Abertura::Old))
        rt::stop("Arquivo não encontrado: " + nome, UNIDADEERRO);
}

void variaveisVerificar() {
    const int nv = PARAMETROS::NUMVARIAVEIS;
    const int ordem = PARAMETROS::ORDEMVARIAVEL;
    if (nv < 1 || nv > MAXVARIAVEIS)
        rt::stop(rt::format("(A,I0,A)", {"Número de variáveis (", nv, ") fora de 1 a 20"}), UNIDADEERRO);
    if (ordem < 1 || ordem > nv)
        rt::stop(rt::format("(A,I0,A,I0)", {"Variável analisada (", ordem, ") fora de 1 a ", nv}), UNIDADEERRO);
}

bool registroMantido(double valorAnalisado) {
    if (PARAMETROS::CONSIDERARZEROS == 'S') return true;
    return !(valorAnalisado < LIMIARZERO);  // a value that is not a number is kept
}

// ---- one data file, record by record -----------------------------------------

namespace {
bool linhaEmBranco(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t') return false;
    return true;
}

std::string citado(std::string_view texto) { return "\"" + std::string(texto) + "\""; }

// Items as a message lists them: "a", "a e b", "a, b e c".
std::string emLista(const std::vector<std::string>& itens) {
    std::string r;
    for (std::size_t k = 0; k < itens.size(); ++k)
        r += (k == 0 ? "" : k + 1 == itens.size() ? " e " : ", ") + itens[k];
    return r;
}

// A line with fewer fields than its record needs. A spreadsheet's CSV of
// a Portuguese system separates by ";" (its decimal point being the comma),
// which is no separator here: the line holding one says so, and how to save
// the file.
std::string camposFaltam(int presentes, int precisa, bool pontoEVirgula) {
    std::string texto = rt::format("(A,I0,A,I0)", {"a linha tem ", presentes, " campos e o registro precisa de ", precisa});
    if (pontoEVirgula)
        texto += "; o ponto e vírgula (;) não separa campos: separe-os por espaços, tabulações ou vírgulas, com o "
                 "ponto como separador decimal (na planilha, salve o arquivo como texto separado por tabulações, "
                 "com o ponto decimal)";
    return texto;
}

// What is wrong with the values of one line for a record of `precisa`
// fields: a short line, an empty field or a "/" among them ("" when nothing).
std::string camposConferir(const std::vector<rt::ListValue>& valores, int precisa) {
    int presentes = 0;
    bool pontoEVirgula = false;
    for (const auto& v : valores) {
        if (!v.slash) ++presentes;
        if (v.text.find(';') != std::string::npos) pontoEVirgula = true;
    }
    for (int j = 1; j <= precisa; ++j) {
        if (j > static_cast<int>(valores.size())) return camposFaltam(presentes, precisa, pontoEVirgula);
        const auto& v = valores[static_cast<std::size_t>(j - 1)];
        if (v.slash) return rt::format("(A,I0)", {"barra (/) no lugar do campo ", j});
        if (v.empty) return rt::format("(A,I0,A)", {"o campo ", j, " está vazio"});
    }
    return {};
}

void camposVerificar(const std::string& nome, long linha, const std::vector<rt::ListValue>& valores, int precisa) {
    const std::string erro = camposConferir(valores, precisa);
    if (!erro.empty()) erroEntrada(nome, linha, erro);
}

// What is wrong with the code text of field j of a data or pedigree line,
// or "": a control byte inside it (named first, so that the message itself
// never carries one), or more than 15 characters.
std::string codigoFalha(std::string_view texto, int j) {
    std::string erro = rt::codigoControle(texto, j);
    // A text of at most 15 bytes has at most 15 characters: counted only when longer.
    if (erro.empty() && texto.size() > static_cast<std::size_t>(rt::CODIGOTAMANHO) &&
        rt::nCaracteres(texto) > rt::CODIGOTAMANHO)
        return rt::format("(A,I0,A,A,A)", {"o código do campo ", j, " (", citado(texto), ") tem mais de 15 caracteres"});
    return erro;
}

// The code of field j into `codigo`; what is wrong with it, or "".
std::string codigoConferir(const rt::ListValue& v, int j, rt::Codigo& codigo) {
    std::string erro = codigoFalha(v.text, j);
    if (erro.empty()) codigo = rt::codigo(v.text);
    return erro;
}

rt::Codigo codigoLer(const std::string& nome, long linha, const rt::ListValue& v, int j) {
    rt::Codigo codigo;
    const std::string erro = codigoConferir(v, j, codigo);
    if (!erro.empty()) erroEntrada(nome, linha, erro);
    return codigo;
}

}  // namespace

// ---- warnings of the readers ---------------------------------------------------

namespace {
// The warnings already given in this run: each kind at most once, whichever
// reader pass meets it first.
struct AvisosLeitura {
    bool camposAMais = false;
    bool cabecalhoRegistro = false;
    bool parcelaEmBlocos = false;
    bool descartesNaoZeros = false;
    bool grupoDeMachos = false;
};
AvisosLeitura avisosLeitura;
}  // namespace

void descartesAvisar(const std::string& arquivo, const Descartes& d) {
    if ((d.negativos == 0 && d.pequenos == 0) || avisosLeitura.descartesNaoZeros) return;
    avisosLeitura.descartesNaoZeros = true;
    // Which of the values that are not zeros were dropped, and what to do
    // about each kind.
    std::string quais, conselho;
    if (d.negativos > 0) {
        quais = rt::format("(I0,A)", {d.negativos, " deles negativos"});
        conselho = "se os valores negativos são dados da variável, informe \"S\" no registro 3";
    }
    if (d.pequenos > 0) {
        quais += rt::format("(A,I0,A)", {quais.empty() ? "" : " e ", d.pequenos,
                                         " deles positivos menores que 1.0E-6, tomados como zero"});
        conselho += std::string(conselho.empty() ? "" : "; ") +
                    "se a variável tem valores tão pequenos, multiplique-a por uma potência de 10 e repita a análise";
    }
    rt::warn(rt::format("(A,I0,A,A,A,A,A,A,A)",
                        {"Aviso: ", d.total, " registros do arquivo ", arquivo, " com valor analisado ",
                         d.pequenos > 0 ? "zero, negativo ou menor que 1.0E-6" : "zero ou negativo",
                         " foram descartados, ", quais,
                         " (registro 3 do arquivo de parâmetros diferente de \"S\"); "}) +
                 conselho + ".",
             UNIDADEERRO);
}

void parcelasVerificar(const std::string& arquivo) {
    if (avisosLeitura.parcelaEmBlocos || NPARCELAS < 1) return;
    using namespace INDIVIDUOS;
    // The first block of each plot, then the plots met in another block. A
    // plot or block coded "0" is none, nothing to warn of: a plot "0" starts
    // as counted, and the records of a block "0" are passed over.
    std::vector<int> primeiroBloco(static_cast<std::size_t>(NPARCELAS) + 1, 0);
    std::vector<char> contada(primeiroBloco.size(), 0);
    for (int p = 1; p <= NPARCELAS; ++p)
        if (rt::codigoZero(PARCELAS::PARCELACODIGO(p))) contada[static_cast<std::size_t>(p)] = 1;
    std::vector<char> blocoZero(static_cast<std::size_t>(NBLOCOS) + 1, 0);
    for (int b = 1; b <= NBLOCOS; ++b) blocoZero[static_cast<std::size_t>(b)] = rt::codigoZero(BLOCOS::BLOCOCODIGO(b));
    int nParcelas = 0, parcela = 0, blocoA = 0, blocoB = 0;
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const int p = INDIVIDUOPARCELA(i), b = INDIVIDUOBLOCO(i);
        if (p < 1 || p > NPARCELAS || b < 1 || b > NBLOCOS || blocoZero[static_cast<std::size_t>(b)]) continue;
        int& primeiro = primeiroBloco[static_cast<std::size_t>(p)];
        if (primeiro == 0) primeiro = b;
        if (primeiro == b || contada[static_cast<std::size_t>(p)]) continue;
        contada[static_cast<std::size_t>(p)] = 1;
        if (++nParcelas == 1) {
            parcela = p;
            blocoA = primeiro;
            blocoB = b;
        }
    }
    if (nParcelas == 0) return;
    avisosLeitura.parcelaEmBlocos = true;
    rt::warn(rt::format("(A,A,A,A,A,A,A,A,A,I0,A)",
                        {"Aviso: a parcela ", citado(rt::semBrancosFinais(PARCELAS::PARCELACODIGO(parcela))),
                         " aparece nos blocos ", citado(rt::semBrancosFinais(BLOCOS::BLOCOCODIGO(blocoA))), " e ",
                         citado(rt::semBrancosFinais(BLOCOS::BLOCOCODIGO(blocoB))), " do arquivo ", arquivo, " (",
                         nParcelas,
                         " parcelas com registros em mais de um bloco); uma parcela é identificada só pelo seu "
                         "código, e os registros de blocos diferentes com o mesmo código de parcela são tomados como "
                         "uma só parcela. Se as parcelas são numeradas de 1 a n em cada bloco, dê a cada parcela um "
                         "código único (por exemplo, o bloco seguido do número)."}),
             UNIDADEERRO);
}

void gruposVerificar(const std::string& arquivo) {
    if (avisosLeitura.grupoDeMachos || NPARCELAS < 1) return;
    using namespace INDIVIDUOS;
    // The distinct sires of every group; a group or sire coded "0" is none.
    std::vector<char> grupoZero(static_cast<std::size_t>(NPARCELAS) + 1, 0);
    for (int p = 1; p <= NPARCELAS; ++p) grupoZero[static_cast<std::size_t>(p)] = rt::codigoZero(PARCELAS::PARCELACODIGO(p));
    std::vector<char> machoZero(static_cast<std::size_t>(NFAMILIAS) + 1, 0);
    for (int f = 1; f <= NFAMILIAS; ++f) machoZero[static_cast<std::size_t>(f)] = rt::codigoZero(FAMILIAS::FAMILIACODIGO(f));
    std::vector<int> machos(grupoZero.size(), 0);
    std::unordered_set<std::uint64_t> pares;  // (group << 32 | sire) met so far
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const int p = INDIVIDUOPARCELA(i), f = INDIVIDUOFAMILIA(i);
        if (p < 1 || p > NPARCELAS || f < 1 || f > NFAMILIAS) continue;
        if (grupoZero[static_cast<std::size_t>(p)] || machoZero[static_cast<std::size_t>(f)]) continue;
        if (pares.insert(static_cast<std::uint64_t>(p) << 32 | static_cast<std::uint32_t>(f)).second)
            ++machos[static_cast<std::size_t>(p)];
    }
    int nGrupos = 0, grupo = 0;
    for (int p = 1; p <= NPARCELAS; ++p)
        if (machos[static_cast<std::size_t>(p)] > 1 && ++nGrupos == 1) grupo = p;
    if (nGrupos == 0) return;
    avisosLeitura.grupoDeMachos = true;
    rt::warn(rt::format("(A,A,A,I0,A,A,A,I0,A,A)",
                        {"Aviso: o grupo ", citado(rt::semBrancosFinais(PARCELAS::PARCELACODIGO(grupo))),
                         " tem registros de ", machos[static_cast<std::size_t>(grupo)], " genitores (machos) no arquivo ",
                         arquivo, " (", nGrupos, nGrupos == 1 ? " grupo" : " grupos",
                         " com mais de um genitor); um grupo é identificado só pelo seu código e é lido como um só "
                         "grupo, um ambiente comum aos genitores que o compartilham. Se o grupo é a mãe dentro do "
                         "genitor (mães numeradas de 1 a n em cada genitor), dê a cada mãe um código próprio dentro do "
                         "seu genitor, como S03D1."}),
             UNIDADEERRO);
}

void ArquivoDados::camposAMaisAvisar() const {
    if (linhasCamposAMais_ == 0 || avisosLeitura.camposAMais) return;
    avisosLeitura.camposAMais = true;
    rt::warn(rt::format("(A,I0,A,A,A,I0,A,A,I0,A)",
                        {"Aviso: ", linhasCamposAMais_, " linhas do arquivo ", nome_,
                         AVISOCAMPOSAMAIS, PARAMETROS::NUMVARIAVEIS,
                         PARAMETROS::NUMVARIAVEIS == 1 ? " variável" : " variáveis",
                         " (a primeira é a linha ", primeiraLinhaCamposAMais_,
                         "); os campos a mais foram ignorados. Causas usuais: vírgula decimal (\"12,27\" são dois "
                         "campos, 12 e 27) ou um número de variáveis (registro 5 do arquivo de parâmetros) menor que "
                         "o de colunas de variáveis do arquivo."}),
             UNIDADEERRO);
}

// The header line is never a record: one that reads as a complete record is
// most likely the first record of a file without a header line.
void ArquivoDados::cabecalhoVerificar() {
    if (avisosLeitura.cabecalhoRegistro || linhaEmBranco(linhaTexto_) || !interpretar().empty()) return;
    avisosLeitura.cabecalhoRegistro = true;
    rt::warn("Aviso: a primeira linha do arquivo " + nome_ +
                 " tem a forma de um registro completo, mas a primeira linha é sempre lida como cabeçalho e não "
                 "entra na análise; se o arquivo não tem linha de cabeçalho, acrescente uma.",
             UNIDADEERRO);
}

ArquivoDados::ArquivoDados(std::string nome, Layout layout)
    : nome_(std::move(nome)), layout_(layout), branco_(rt::codigoBranco()) {
    atuais_.fill(&branco_);
}

namespace {

// Reads fd into destino from `lidos` on until `capacidade` bytes are there
// or the file ends; false on a read error.
bool lerAteEncher(int fd, char* destino, std::size_t capacidade, std::size_t& lidos) {
    while (lidos < capacidade) {
        const ssize_t n = ::read(fd, destino + lidos, capacidade - lidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        lidos += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole file, read at once into memory the run keeps (the individuals'
// codes point into it). Read, not mapped: a mapped file that another program
// rewrites or cuts short while the run goes on (an editor saving it) would
// change the codes the report prints, or end the run on a bus error. The
// owner keeps the bytes; none when the file cannot be read.
//
// A large file goes into pages mapped apart on a huge page (when the system
// grants one, a single fault instead of one per 4 KB page: a file of a few
// hundred kilobytes otherwise costs a few milliseconds in faults alone). A
// file that grew past its size since fstat is read again the general way.
std::pair<std::string_view, std::shared_ptr<const void>> arquivoInteiro(const std::string& nome) {
    const int fd = ::open(nome.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    const std::size_t previsto =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    if (previsto >= (std::size_t{1} << 18)) {
        const std::size_t bytes = std::max(previsto + 1, rt::kPaginaGrande);  // one byte more, to meet the end
        const std::size_t mapeados = (bytes + 4095) & ~std::size_t{4095};
        char* const base = static_cast<char*>(rt::mapearZerado(bytes));
        std::shared_ptr<const void> dono(base, [mapeados](const void* q) { ::munmap(const_cast<void*>(q), mapeados); });
        std::size_t lidos = 0;
        if (!lerAteEncher(fd, base, bytes, lidos)) {
            ::close(fd);
            return {};
        }
        if (lidos < bytes) {
            ::close(fd);
            return {std::string_view(base, lidos), std::move(dono)};
        }
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            ::close(fd);
            return {};
        }
    }
    auto copia = std::make_shared<std::string>();
    copia->resize(previsto + 1);  // one byte more, to meet the end of the file in the first pass
    std::size_t lidos = 0;
    for (;;) {
        if (!lerAteEncher(fd, copia->data(), copia->size(), lidos)) {
            ::close(fd);
            return {};
        }
        if (lidos < copia->size()) break;                      // the end of the file
        copia->resize(2 * copia->size() + 4096);               // the file grew since fstat
    }
    ::close(fd);
    copia->resize(lidos);
    const std::string_view bytes(*copia);
    return {bytes, std::move(copia)};
}

// Hash of a padded code, word by word, each step mixed through every bit
// (the table takes the low bits).
std::uint64_t misturar(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}
std::uint64_t hashCodigo(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = misturar(h ^ w);
    }
    std::uint64_t w = 0;
    std::memcpy(&w, s.data() + i, s.size() - i);
    return misturar(h ^ w);
}
}  // namespace

void ArquivoDados::abrir() {
    if (completos_ && nValores_ == PARAMETROS::NUMVARIAVEIS) {
        repetindo_ = true;
        proximo_ = 0;
        linha_ = 1;
        return;
    }
    liberar();
    // The unit gives the message of a file that is missing or cannot be
    // opened; the bytes are then read at once.
    arquivoAbrir(nome_);
    rt::closeUnit(UNIDADEDADOS);
    std::tie(conteudo_, dono_) = arquivoInteiro(nome_);
    if (dono_ == nullptr) rt::stop("Arquivo não encontrado: " + nome_, UNIDADEERRO);
    posicao_ = 0;
    linhasLidas_ = 0;
    linha_ = 0;
    if (!proximaLinha()) rt::stop("Arquivo vazio (falta a linha de cabeçalho): " + nome_, UNIDADEERRO);
    linha_ = 1;
    linhasCamposAMais_ = primeiraLinhaCamposAMais_ = 0;
    cabecalhoVerificar();
    gravando_ = guardar_;
    nValores_ = PARAMETROS::NUMVARIAVEIS;
    if (gravando_) {
        // At most one record per line still to read.
        std::size_t linhas = 1;
        const char* const fim = conteudo_.data() + conteudo_.size();
        for (const char* q = conteudo_.data() + posicao_;
             (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(fim - q)))) != nullptr; ++q)
            ++linhas;
        guardadosAlocar(linhas);
    }
}

void ArquivoDados::fechar() {
    repetindo_ = false;
    gravando_ = false;  // a pass left before the end keeps an incomplete list: not used
}

void ArquivoDados::liberar() {
    completos_ = gravando_ = repetindo_ = false;
    conteudo_ = {};
    dono_.reset();
    posicao_ = 0;
    linhaTexto_ = {};
    atuais_.fill(&branco_);
    ids_.fill(0);
    std::deque<rt::Codigo>().swap(distintos_);
    std::vector<std::uint32_t>().swap(tabelaCodigos_);
    linhasGuardadas_ = {};
    arvoresGuardadas_ = {};
    fatores7Guardados_ = {};
    valoresGuardados_ = {};
    codigosGuardados_ = {};
    individuosGuardados_ = {};
    individuosTamanho_ = {};
    bloco_.reset();
    individuoTexto_ = {};
    nGuardados_ = proximo_ = 0;
}

std::uint32_t ArquivoDados::internar(std::string_view padded) {
    if (2 * (distintos_.size() + 1) > tabelaCodigos_.size()) {
        // Twice the room, every code in its new slot.
        std::vector<std::uint32_t> maior(std::max<std::size_t>(1024, 2 * tabelaCodigos_.size()), 0);
        const std::size_t mascara = maior.size() - 1;
        for (std::uint32_t id = 0; id < distintos_.size(); ++id) {
            std::size_t k = hashCodigo(distintos_[id]) & mascara;
            while (maior[k] != 0) k = (k + 1) & mascara;
            maior[k] = id + 1;
        }
        tabelaCodigos_ = std::move(maior);
    }
    const std::size_t mascara = tabelaCodigos_.size() - 1;
    std::size_t k = hashCodigo(padded) & mascara;
    while (tabelaCodigos_[k] != 0) {
        const std::uint32_t id = tabelaCodigos_[k] - 1;
        if (distintos_[id] == padded) return id;
        k = (k + 1) & mascara;
    }
    const auto id = static_cast<std::uint32_t>(distintos_.size());
    distintos_.emplace_back(padded);
    tabelaCodigos_[k] = id + 1;
    return id;
}

void ArquivoDados::guardadosAlocar(std::size_t linhas) {
    // The arrays one after another, each at a multiple of 8 bytes.
    const std::size_t nv = static_cast<std::size_t>(nValores_), nc = static_cast<std::size_t>(layout_.nCodigos);
    const std::size_t ni = layout_.individuo > 0 ? 1 : 0;
    auto arredondar = [](std::size_t b) { return (b + 7) & ~std::size_t{7}; };
    const std::size_t tamanhos[] = {linhas * sizeof(std::uint32_t),
                                    linhas * sizeof(int),
                                    (layout_.covariavel ? linhas : 0) * sizeof(double),
                                    linhas * nv * sizeof(double),
                                    linhas * nc * sizeof(std::uint32_t),
                                    linhas * ni * sizeof(std::uint32_t),
                                    linhas * ni * sizeof(std::uint8_t)};
    std::size_t total = 0;
    for (std::size_t t : tamanhos) total += arredondar(t);
    // A large block takes a huge page or more, so that the system may back
    // it with one; a small one comes from the heap.
    if (total >= (std::size_t{1} << 18)) {
        const std::size_t bytes = std::max(total, rt::kPaginaGrande);
        const std::size_t mapeados = (bytes + 4095) & ~std::size_t{4095};
        bloco_ = std::shared_ptr<void>(rt::mapearZerado(bytes), [mapeados](void* q) { ::munmap(q, mapeados); });
    } else {
        void* p = std::malloc(std::max<std::size_t>(total, 1));
        if (p == nullptr) throw std::bad_alloc();
        bloco_ = std::shared_ptr<void>(p, [](void* q) { std::free(q); });
    }
    auto* b = static_cast<unsigned char*>(bloco_.get());
    std::size_t k = 0;
    auto proximo = [&](auto& g) {
        g = {};
        g.dados = reinterpret_cast<std::remove_reference_t<decltype(*g.dados)>*>(b);
        b += arredondar(tamanhos[k++]);
    };
    proximo(linhasGuardadas_);
    proximo(arvoresGuardadas_);
    proximo(fatores7Guardados_);
    proximo(valoresGuardados_);
    proximo(codigosGuardados_);
    proximo(individuosGuardados_);
    proximo(individuosTamanho_);
}

void ArquivoDados::anotarRegistro() {
    // A line number beyond 32 bits (no file that fits in memory has one)
    // would not be kept whole: the later passes then read the file again.
    if (linha_ > static_cast<long>(std::numeric_limits<std::uint32_t>::max())) {
        gravando_ = false;
        return;
    }
    linhasGuardadas_.push_back(static_cast<std::uint32_t>(linha_));
    arvoresGuardadas_.push_back(ARVORE);
    if (layout_.covariavel) fatores7Guardados_.push_back(FATOR7);
    valoresGuardados_.insert(DIAMETRO.begin(), DIAMETRO.begin() + nValores_);
    codigosGuardados_.insert(ids_.begin(), ids_.begin() + layout_.nCodigos);
    if (layout_.individuo > 0) {
        const auto j = static_cast<std::size_t>(layout_.individuo - 1);
        const std::string_view t = individuoTexto_;
        // Written plainly in the file (not quoted, on a line that needed no
        // conversion): where it lies there. Otherwise among the distinct codes.
        if (atuais_[j] == &individuo_ && t.data() >= conteudo_.data() &&
            t.data() + t.size() <= conteudo_.data() + conteudo_.size() &&
            static_cast<std::size_t>(t.data() - conteudo_.data()) <= std::numeric_limits<std::uint32_t>::max()) {
            individuosGuardados_.push_back(static_cast<std::uint32_t>(t.data() - conteudo_.data()));
            individuosTamanho_.push_back(static_cast<std::uint8_t>(t.size()));
        } else {
            if (atuais_[j] == &individuo_) {
                ids_[j] = internar(individuo_);
                atuais_[j] = &distintos_[ids_[j]];
            }
            individuosGuardados_.push_back(ids_[j]);
            individuosTamanho_.push_back(0);
        }
    }
    ++nGuardados_;
}

void ArquivoDados::repetirRegistro() {
    const std::size_t r = proximo_;
    linha_ = linhasGuardadas_[r];
    ARVORE = arvoresGuardadas_[r];
    if (layout_.covariavel) FATOR7 = fatores7Guardados_[r];
    const std::size_t nv = static_cast<std::size_t>(nValores_);
    std::copy_n(valoresGuardados_.dados + r * nv, nv, DIAMETRO.begin());
    const std::size_t nc = static_cast<std::size_t>(layout_.nCodigos);
    for (std::size_t j = 0; j < nc; ++j) {
        const std::uint32_t id = codigosGuardados_[r * nc + j];
        ids_[j] = id;
        atuais_[j] = &distintos_[id];
    }
    if (layout_.individuo > 0) {
        const auto j = static_cast<std::size_t>(layout_.individuo - 1);
        const std::size_t n = individuosTamanho_[r];
        if (n > 0) {
            // The padded form, written in place (the code's room is kept).
            individuo_.resize(static_cast<std::size_t>(rt::CODIGOTAMANHO));
            std::memset(individuo_.data(), ' ', static_cast<std::size_t>(rt::CODIGOTAMANHO));
            std::memcpy(individuo_.data(), conteudo_.data() + individuosGuardados_[r], n);
            atuais_[j] = &individuo_;
        } else {
            atuais_[j] = &distintos_[individuosGuardados_[r]];
        }
    }
}

bool ArquivoDados::ler() {
    if (repetindo_) {
        if (proximo_ >= nGuardados_) return false;
        repetirRegistro();
        ++proximo_;
        return true;
    }
    if (!lerDoArquivo()) {
        if (gravando_) completos_ = true;
        gravando_ = false;
        camposAMaisAvisar();  // the whole file has been read
        return false;
    }
    if (gravando_) anotarRegistro();
    return true;
}

namespace {
// Whether every byte of s is below 0x80, eight at a time.
}  // namespace

bool ArquivoDados::proximaLinha() {
    // As an input unit reads a line: up to LF (the last line may lack it),
    // without a byte-order mark before the first, without a final CR, and
    // taken as Latin-1 when it is not UTF-8.
    if (posicao_ >= conteudo_.size()) return false;
    const char* inicio = conteudo_.data() + posicao_;
    const std::size_t resto = conteudo_.size() - posicao_;
    const auto* fim = static_cast<const char*>(std::memchr(inicio, '\n', resto));
    const std::size_t n = fim != nullptr ? static_cast<std::size_t>(fim - inicio) : resto;
    posicao_ += n + (fim != nullptr ? 1 : 0);
    ++linhasLidas_;
    linhaTexto_ = rt::textoDaLinha(std::string_view(inicio, n), linhasLidas_ == 1, linhaConvertida_);
    return true;
}

bool ArquivoDados::lerDoArquivo() {
    do {
        if (!proximaLinha()) return false;
        linha_ = linhasLidas_;
    } while (linhaEmBranco(linhaTexto_));

    const std::string erro = interpretar();
    if (!erro.empty()) erroEntrada(nome_, linha_, erro);
    if (camposAMais_ && linhasCamposAMais_++ == 0) primeiraLinhaCamposAMais_ = linha_;
    return true;
}

namespace {
// Characters of a line for the splitting of the usual line: blanks, the
// characters that need the general splitting, and the rest.
enum : unsigned char { COMUM = 0, BRANCO = 1, ESPECIAL = 2 };
constexpr std::array<unsigned char, 256> CLASSES = [] {
    std::array<unsigned char, 256> t{};
    t[static_cast<unsigned char>(' ')] = t[static_cast<unsigned char>('\t')] = BRANCO;
    for (char c : {',', '\'', '"', '/', '*'}) t[static_cast<unsigned char>(c)] = ESPECIAL;
    return t;
}();
inline unsigned char classe(char c) { return CLASSES[static_cast<unsigned char>(c)]; }
}  // namespace

std::string ArquivoDados::separar(int precisa) {
    const auto limite = static_cast<std::size_t>(precisa);
    campos_.clear();
    camposAMais_ = false;
    // The usual line holds only values separated by blanks and tabs: its
    // fields are the runs between them. A comma, a quote, a slash or a
    // repeat count take the general splitting, from the start of the line.
    const std::string_view s = linhaTexto_;
    const char* p = s.data();
    const char* const fim = p + s.size();
    bool simples = true;
    while (true) {
        while (p < fim && classe(*p) == BRANCO) ++p;
        if (p >= fim) break;
        const char* inicio = p;
        unsigned char c;
        while (p < fim && (c = classe(*p)) != BRANCO) {
            if (c == ESPECIAL) {
                simples = false;
                break;
            }
            ++p;
        }
        if (!simples) break;
        if (campos_.size() == limite) {
            camposAMais_ = true;
            // With a special character further on (a "/" there is no
            // further value) the line takes the general splitting.
            while (p < fim && classe(*p) != ESPECIAL) ++p;
            if (p < fim) simples = false;
            break;
        }
        campos_.push_back({std::string_view(inicio, static_cast<std::size_t>(p - inicio)), false});
    }
    if (simples) {
        if (campos_.size() < limite)
            return camposFaltam(static_cast<int>(campos_.size()), precisa, s.find(';') != std::string_view::npos);
        return {};
    }
    campos_.clear();
    camposAMais_ = false;
    std::string erro;
    if (!rt::splitList(s, valores_, erro, limite, &camposAMais_)) return erro;
    erro = camposConferir(valores_, precisa);
    if (!erro.empty()) return erro;
    for (std::size_t j = 0; j < limite; ++j) campos_.push_back({valores_[j].text, valores_[j].quoted});
    return {};
}

std::string ArquivoDados::interpretar() {
    const int nc = layout_.nCodigos;
    const int nv = PARAMETROS::NUMVARIAVEIS;
    const int primeiroValor = nc + 2 + (layout_.covariavel ? 1 : 0);  // field of trait column 1
    const int precisa = primeiroValor - 1 + nv;

    // No more values than the record needs are taken.
    std::string erro = separar(precisa);
    if (!erro.empty()) return erro;

    auto campo = [&](int j) -> const Campo& { return campos_[static_cast<std::size_t>(j - 1)]; };
    auto real = [&](int j, double& x) -> std::string {
        const auto lido = rt::parseReal(campo(j).texto);
        if (campo(j).citado || !lido)
            return rt::format("(A,I0,A,A,A)", {"o campo ", j, " (", citado(campo(j).texto), ") não é um número"});
        x = *lido;
        return {};
    };

    for (int j = 1; j <= nc; ++j) {
        const std::string_view texto = campo(j).texto;
        erro = codigoFalha(texto, j);
        if (!erro.empty()) return erro;
        const auto c = static_cast<std::size_t>(j - 1);
        if (texto.size() <= static_cast<std::size_t>(rt::CODIGOTAMANHO) && rt::isAscii(texto)) {
            // The padded form of a short ASCII code, as rt::codigo gives it.
            char padded[rt::CODIGOTAMANHO];
            std::memset(padded, ' ', sizeof padded);
            std::memcpy(padded, texto.data(), texto.size());
            const std::string_view codigo(padded, sizeof padded);
            if (j == layout_.individuo) {
                individuo_.assign(codigo);
                individuoTexto_ = campo(j).citado ? std::string_view() : texto;
                atuais_[c] = &individuo_;
                continue;
            }
            // The plants of a plot, the plots of a block: most codes are the
            // previous record's in the same column.
            if (ids_[c] < distintos_.size()) {
                const rt::Codigo& anterior = distintos_[ids_[c]];
                if (anterior == codigo) {
                    atuais_[c] = &anterior;
                    continue;
                }
            }
            ids_[c] = internar(codigo);
        } else {
            ids_[c] = internar(rt::codigo(texto));
        }
        atuais_[c] = &distintos_[ids_[c]];
    }

    const int jArvore = nc + 1;
    const auto arv = rt::parseInteger(campo(jArvore).texto);
    if (campo(jArvore).citado || !arv || *arv < std::numeric_limits<int>::min() ||
        *arv > std::numeric_limits<int>::max())
        return rt::format("(A,I0,A,A,A)", {"o número da árvore no campo ", jArvore, " (",
                                           citado(campo(jArvore).texto),
                                           ") não é um número inteiro"});
    ARVORE = static_cast<int>(*arv);

    if (layout_.covariavel) {
        const int jCov = nc + 2;
        erro = real(jCov, FATOR7);
        if (!erro.empty()) return erro;
        if (!std::isfinite(FATOR7))
            return rt::format("(A,I0,A,A,A)",
                              {"a covariável no campo ", jCov, " (", citado(campo(jCov).texto),
                               ") não é um número finito"});
    }

    for (int k = 1; k <= nv; ++k) {
        erro = real(primeiroValor + k - 1, DIAMETRO[static_cast<std::size_t>(k - 1)]);
        if (!erro.empty()) return erro;
    }
    const int jAnalisado = primeiroValor + PARAMETROS::ORDEMVARIAVEL - 1;
    if (!std::isfinite(valorAnalisado()))
        return rt::format("(A,I0,A,A,A)", {"o valor analisado no campo ", jAnalisado, " (",
                                           citado(campo(jAnalisado).texto), ") não é um número finito"});
    return {};
}

double ArquivoDados::valorAnalisado() const { return diametro(PARAMETROS::ORDEMVARIAVEL); }

bool ArquivoDados::mantido() const { return registroMantido(valorAnalisado()); }

// ---- registration helpers of the filling passes ------------------------------

namespace {
// Find; when absent, append with the links: the code is then found at the
// table's new count, the only entry that holds it.
template <class Procurar, class Adicionar, class... Ligacoes>
int registrar(Procurar procurar, Adicionar adicionar, const int& contagem, const rt::Codigo& codigo,
              Ligacoes... ligacoes) {
    int i = procurar(codigo);
    if (i < 1) {
        adicionar(codigo, ligacoes...);
        i = contagem;
    }
    return i;
}
}  // namespace

int blocoRegistrar(const rt::Codigo& codigo) { return registrar(BLOCOS::BLOCOID, BLOCOS::BLOCOADICIONAR, NBLOCOS, codigo); }
int familiaRegistrar(const rt::Codigo& codigo) {
    return registrar(FAMILIAS::FAMILIAID, FAMILIAS::FAMILIAADICIONAR, NFAMILIAS, codigo);
}
int paiRegistrar(const rt::Codigo& codigo) { return rt::codigoZero(codigo) ? 0 : familiaRegistrar(codigo); }
int parcelaRegistrar(const rt::Codigo& codigo, int pai, int familia) {
    return registrar(PARCELAS::PARCELAID, PARCELAS::PARCELAADICIONAR, NPARCELAS, codigo, pai, familia);
}
int fator4Registrar(const rt::Codigo& codigo, int pai, int familia, int parcela, int fator5) {
    return registrar(FATORES4::FATOR4ID, FATORES4::FATOR4ADICIONAR, NFATOR4, codigo, pai, familia, parcela, fator5);
}
int fator5Registrar(const rt::Codigo& codigo, int familia) {
    return registrar(FATORES5::FATOR5ID, FATORES5::FATOR5ADICIONAR, NFATOR5, codigo, familia);
}
int fator6Registrar(const rt::Codigo& codigo, int familia) {
    return registrar(FATORES6::FATOR6ID, FATORES6::FATOR6ADICIONAR, NFATOR6, codigo, familia);
}

void arvoreRegistrar(int arvore) {
    if (arvore > ARVORES::ARVOREMAXIMA) ARVORES::ARVOREMAXIMA = arvore;
    if (ARVORES::ARVOREID(arvore) < 1) ARVORES::ARVOREADICIONAR(arvore);
}

int individuoContar() {
    NINDIVIDUOS += 1;
    if (NINDIVIDUOS > MAXINDIVIDUOS) tabelas::tabelaCheia("Número de Indivíduos maior que ", MAXINDIVIDUOS);
    return NINDIVIDUOS;
}

// ---- the single-location readers ----------------------------------------------
//
// The fourteen readers share one frame and differ in their columns and in a
// few rules, held here as one description per reader.

// Codes of a record, "0" in the father column standing for none. In the
// family column "0" stands for none only in readers with a father column (and
// where the layout says so); elsewhere it is an ordinary genetic unit in every
// pass, so that the count of the registration pass covers every unit the
// filling pass registers.
namespace {
int familiaDoRegistro(const Leitor& L, const rt::Codigo& codigo) {
    return L.pai > 0 || L.familiaZeroNenhuma ? paiRegistrar(codigo) : familiaRegistrar(codigo);
}
}  // namespace

// Provisional lists of the registration pass, sized from N counted records.
void listasProvisoriasAlocar(const Leitor& L, int n) {
    // The capacities are the frame's; the lists start small and the append
    // operations grow them within those capacities.
    MAXINDIVIDUOS = n;
    MAXFAMILIAS = 2 * n;
    MAXBLOCOS = n;
    MAXPARCELAS = L.parcela > 0 ? n : 0;
    MAXFATOR4 = L.fator4 > 0 ? n : 0;
    MAXFATOR5 = L.fator5 > 0 ? n : 0;
    MAXFATOR6 = L.fator6 > 0 ? n : 0;
    BLOCOS::BLOCOCODIGO.allocate(tabelas::provisoria(MAXBLOCOS), rt::codigoBranco());
    BLOCOS::indice.limpar();
    FAMILIAS::FAMILIACODIGO.allocate(tabelas::provisoria(MAXFAMILIAS), rt::codigoBranco());
    FAMILIAS::indice.limpar();
    PARCELAS::PARCELACODIGO.allocate(tabelas::provisoria(MAXPARCELAS), rt::codigoBranco());
    PARCELAS::PARCELAPAI.allocate(tabelas::provisoria(MAXPARCELAS));
    PARCELAS::PARCELAFAMILIA.allocate(tabelas::provisoria(MAXPARCELAS));
    PARCELAS::indice.limpar();
    FATORES4::FATOR4CODIGO.allocate(tabelas::provisoria(MAXFATOR4), rt::codigoBranco());
    FATORES4::FATOR4PAI.allocate(tabelas::provisoria(MAXFATOR4));
    FATORES4::FATOR4FAMILIA.allocate(tabelas::provisoria(MAXFATOR4));
    FATORES4::FATOR4PARCELA.allocate(tabelas::provisoria(MAXFATOR4));
    FATORES4::FATOR4FATOR5.allocate(tabelas::provisoria(MAXFATOR4));
    FATORES4::indice.limpar();
    FATORES5::FATOR5CODIGO.allocate(tabelas::provisoria(MAXFATOR5), rt::codigoBranco());
    FATORES5::FATOR5FAMILIA.allocate(tabelas::provisoria(MAXFATOR5));
    FATORES5::indice.limpar();
    FATORES6::FATOR6CODIGO.allocate(tabelas::provisoria(MAXFATOR6), rt::codigoBranco());
    FATORES6::FATOR6FAMILIA.allocate(tabelas::provisoria(MAXFATOR6));
    FATORES6::indice.limpar();
}

void listasProvisoriasLiberar() {
    BLOCOS::BLOCOCODIGO.release();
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

std::string_view codigoDe(Coluna c, int k) {
    if (k < 1) return "0";
    switch (c) {
        case Coluna::Pai:
        case Coluna::Familia: return FAMILIAS::FAMILIACODIGO(k);
        case Coluna::Bloco: return BLOCOS::BLOCOCODIGO(k);
        case Coluna::Parcela: return PARCELAS::PARCELACODIGO(k);
        case Coluna::Fator4: return FATORES4::FATOR4CODIGO(k);
        case Coluna::Fator5: return FATORES5::FATOR5CODIGO(k);
        case Coluna::Fator6: return FATORES6::FATOR6CODIGO(k);
        case Coluna::Local: return LOCAIS::LOCALCODIGO(k);
        case Coluna::Individuo:
        case Coluna::Nenhuma: break;
    }
    return "0";
}

// Levels of one record: registered with the links the filling pass gives, in
// its order (father before family; factor 5 before a new factor-4 level, so
// the new level carries the record's factor-5 level).
void cruzamentoVerificar(const ArquivoDados& f, const Leitor& L, const Niveis& n) {
    if (!L.parcelaComPai && !L.fator4ComPai) return;
    const int coluna = L.parcelaComPai ? L.parcela : L.fator4;
    if (rt::codigoZero(f.codigo(coluna))) return;  // "0" is nobody's: no cross, no parents to keep
    int& pai = L.parcelaComPai ? PARCELAS::PARCELAPAI(n.parcela) : FATORES4::FATOR4PAI(n.fator4);
    int& familia = L.parcelaComPai ? PARCELAS::PARCELAFAMILIA(n.parcela) : FATORES4::FATOR4FAMILIA(n.fator4);
    // A parent "0" (index 0) is none: beside a real parent it is no other
    // parent, and the cross's first real parent becomes its own.
    auto outro = [](int doCruzamento, int aqui) { return doCruzamento != 0 && aqui != 0 && doCruzamento != aqui; };
    if (!outro(pai, n.pai) && !outro(familia, n.familia)) {
        if (pai == 0) pai = n.pai;
        if (familia == 0) familia = n.familia;
        return;
    }
    quebraParar(f, {Nivel::Cruzamento, L.parcelaComPai ? Coluna::Parcela : Coluna::Fator4, f.codigo(coluna), 2,
                    {Coluna::Pai, Coluna::Familia, Coluna::Nenhuma}, {f.codigo(L.pai), f.codigo(L.familia), {}},
                    {codigoDe(Coluna::Pai, pai), codigoDe(Coluna::Familia, familia), {}}});
}

namespace {
// The roles the stop of a tie names.
constexpr Papel LOCAL{"local", false, "L1", 0};
constexpr Papel SAFRA{"safra", true, "S1", 0};
constexpr Papel GERACAO{"geração", true, "S1", 0};
constexpr Papel REPETICAO{"repetição", true, "R1", 1};
constexpr Papel BLOCO{"bloco", false, "B1", 1};
constexpr Papel TRATAMENTO{"tratamento", false, "T1", 3};  // the unit a replicate's plot holds
constexpr Papel POPULACAO{"população", true, "P1", 2};
constexpr Papel POPULACAOF2{"população F2", true, "P1", 2};
constexpr Papel FAMILIA{"família", true, "F03", 3};
constexpr Papel GENOTIPO{"genótipo", false, "G03", 3};
constexpr Papel PROGENIE{"progênie", true, "F03", 3};
constexpr Papel MACHO{"macho", false, "M03", 3};
constexpr Papel FEMEA{"fêmea", true, "F07", 3};
constexpr Papel PAI{"pai", false, "P03", 3};
constexpr Papel MAE{"mãe", true, "M07", 3};
constexpr Papel GENITOR1{"genitor 1", false, "A03", 3};
constexpr Papel GENITOR2{"genitor 2", false, "B07", 3};
constexpr Papel PLANTA{"planta", true, "H03", 3};  // a host plant
constexpr Papel PATOGENO{"patógeno", false, "I2", 3};
constexpr Papel CRUZAMENTO{"cruzamento", false, "C12", 4};
constexpr Papel CLONE{"clone", false, "K1", 5};
constexpr Papel PARCELA{"parcela", true, "P1", 6};
// What else a permanent plant's plot column may hold: a cell of a location
// or of a block (whose code starts with the location's or the block's), an
// incomplete block; a random or augmented block is a BLOCO.
constexpr Papel CELULADOLOCAL{"célula", true, "L1", 0};
constexpr Papel CELULADOBLOCO{"célula", true, "B1", 1};
constexpr Papel BLOCOINCOMPLETODONO{"bloco incompleto", false, "B1", 1};
constexpr Papel FATOR4{"fator 4", false, "X1", 4};
constexpr Papel FATOR5{"fator 5", false, "Y1", 5};
constexpr Papel FATOR6{"fator 6", false, "Z1", 5};
constexpr Papel ENTIDADES[] = {{"entidade genética 1", true, "A1", 3}, {"entidade genética 2", true, "B2", 3},
                               {"entidade genética 3", true, "C3", 4}, {"entidade genética 4", true, "D4", 5}};
// The levels' own nouns and pieces.
constexpr Papel CELULA{"célula", true, "L1", 7};
constexpr Papel INDIVIDUO{"indivíduo", false, "I2", 7};
constexpr Papel CRUZAMENTONIVEL{"cruzamento", false, "C12", 7};
constexpr Papel COMBINACAO{"combinação", true, "X1", 7};
constexpr Papel PARCELANIVEL{"parcela", true, "P1", 7};
constexpr Papel FAMILIANIVEL{"família", true, "F03", 7};
constexpr Papel PROGENIENIVEL{"progênie", true, "F03", 7};
constexpr Papel BLOCOINCOMPLETO{"bloco incompleto", false, "B1", 7};
constexpr Papel BLOCONIVEL{"bloco", false, "B1", 7};
constexpr Papel CLONENIVEL{"clone", false, "K1", 7};
constexpr Papel MEMBRO{"membro", false, "I1", 7};
constexpr Papel INTERACAO{"nível da interação", false, "V1", 7};
constexpr Papel NIVEL{"nível", false, "N1", 7};

// The genetic entity g1 to g4 that column c is, where the model names them so.
const Papel* entidade(Coluna c, Nomes nomes) {
    if (nomes != Nomes::Entidades) return nullptr;
    switch (c) {
        case Coluna::Familia: return &ENTIDADES[0];
        case Coluna::Parcela: return &ENTIDADES[1];
        case Coluna::Fator4: return &ENTIDADES[2];
        case Coluna::Fator5: return &ENTIDADES[3];
        default: return nullptr;
    }
}

const Papel& papelDoNivel(Nivel nivel, Coluna coluna, Coluna dono, Nomes nomes) {
    if (const Papel* e = entidade(coluna, nomes)) return *e;
    switch (nivel) {
        case Nivel::Celula: return CELULA;
        case Nivel::Individuo: return INDIVIDUO;
        case Nivel::Cruzamento: return CRUZAMENTONIVEL;
        case Nivel::Combinacao: return COMBINACAO;
        case Nivel::ParcelaNaCelula:
        case Nivel::Parcela:
        case Nivel::ParcelaDoTratamento: return PARCELANIVEL;
        case Nivel::FamiliaNaPopulacao: return dono == Coluna::Familia ? PROGENIENIVEL : FAMILIANIVEL;
        case Nivel::BlocoIncompleto: return BLOCOINCOMPLETO;
        case Nivel::Bloco: return BLOCONIVEL;
        case Nivel::Clone: return CLONENIVEL;
        case Nivel::Membro: return MEMBRO;
        case Nivel::Interacao: return INTERACAO;
        case Nivel::SemDecisao:
        case Nivel::Proprio: break;
    }
    return NIVEL;
}

// The location column: the location, or what the row reads it as.
const Papel& papelDoLocal(Nomes nomes) {
    return nomes == Nomes::Safras ? SAFRA : nomes == Nomes::Geracoes ? GERACAO : LOCAL;
}

// Owner d of the tie q: what its column is to a level of that kind (the
// family column is the genotype of a cell, the male of a cross, the
// replicate of a treatment's plot, the population of a progeny...) and,
// where the column holds different things in different models, what it
// holds in this one (its own decision's kind: a plant's plot column holds
// plots, cells, incomplete blocks, random or augmented blocks of their own,
// or the progeny of a population).
const Papel& papelDoDono(const Quebra& q, int d, Nomes nomes) {
    const Coluna c = q.de[static_cast<std::size_t>(d)];
    const Dono& seu = q.decisoesDosDonos[static_cast<std::size_t>(d)];
    // A cell as an owner: of a block where its own owners hold one, else
    // (most cells) of a location.
    const Papel& celula =
        std::find(seu.de.begin(), seu.de.end(), Coluna::Bloco) != seu.de.end() ? CELULADOBLOCO : CELULADOLOCAL;
    if (const Papel* e = entidade(c, nomes)) return *e;
    const Nivel nivel = q.nivel;
    if (nomes == Nomes::GenitoresNumerados && nivel == Nivel::Cruzamento && d < 2) return d == 0 ? GENITOR1 : GENITOR2;
    if (nivel == Nivel::FamiliaNaPopulacao) return POPULACAO;  // whichever column holds the populations
    const bool comPai = std::find(q.de.begin(), q.de.end(), Coluna::Pai) != q.de.end();
    switch (c) {
        case Coluna::Local: return papelDoLocal(nomes);
        case Coluna::Bloco:
            return nivel == Nivel::Bloco || nivel == Nivel::BlocoIncompleto ? REPETICAO
                   : nivel == Nivel::ParcelaDoTratamento                   ? TRATAMENTO
                                                                           : BLOCO;
        case Coluna::Pai: return PAI;
        case Coluna::Familia:
            switch (nivel) {
                case Nivel::Celula:
                case Nivel::Interacao: return GENOTIPO;
                case Nivel::Clone: return PROGENIE;
                case Nivel::ParcelaDoTratamento: return REPETICAO;
                case Nivel::Cruzamento: return comPai ? MAE : MACHO;
                case Nivel::Combinacao: return PLANTA;
                default: return FAMILIA;
            }
        case Coluna::Parcela:
            switch (nivel) {
                case Nivel::Membro: return CLONE;
                case Nivel::Individuo:
                    switch (seu.nivel) {
                        case Nivel::FamiliaNaPopulacao: return PROGENIE;  // an individual of one progeny
                        case Nivel::Celula: return celula;
                        case Nivel::BlocoIncompleto: return BLOCOINCOMPLETODONO;
                        case Nivel::Proprio: return BLOCO;  // the random or augmented blocks of their own
                        default: return PARCELA;
                    }
                case Nivel::Cruzamento: return FEMEA;
                case Nivel::Combinacao: return PATOGENO;
                default: return PARCELA;
            }
        case Coluna::Fator4:
            return nivel == Nivel::Interacao                            ? FATOR4
                   : nivel == Nivel::Membro || nivel == Nivel::Clone ? FAMILIA
                   : seu.nivel == Nivel::Celula                      ? celula
                                                                     : CRUZAMENTO;
        case Coluna::Fator5:
            return nivel == Nivel::Cruzamento ? POPULACAOF2 : FATOR5;
        case Coluna::Fator6: return seu.nivel == Nivel::Parcela ? PARCELA : FATOR6;
        case Coluna::Individuo:
        case Coluna::Nenhuma: break;
    }
    return FATOR6;
}

std::string comArtigo(const Papel& p) { return std::string(p.feminino ? "a " : "o ") + p.nome; }

// The piece of an example with its number raised by one, its width kept
// ("L1" -> "L2", "F03" -> "F04"); a piece without a number gets "2".
std::string seguinte(const std::string& peca) {
    std::size_t i = peca.size();
    while (i > 0 && peca[i - 1] >= '0' && peca[i - 1] <= '9') --i;
    if (i == peca.size()) return peca + "2";
    std::string numero = std::to_string(std::stoul(peca.substr(i)) + 1);
    if (numero.size() < peca.size() - i) numero.insert(0, peca.size() - i - numero.size(), '0');
    return peca.substr(0, i) + numero;
}

// A stop's example of a code, its pieces in order. An example equal to the
// code that stopped would read as the code to keep: the outermost piece
// then takes the next number ("L2B1" for a block "L1B1" met at a second
// location).
std::string exemploDe(std::vector<std::string> partes, std::string_view codigo) {
    auto juntar = [&partes] {
        std::string r;
        for (const std::string& p : partes) r += p;
        return r;
    };
    std::string exemplo = juntar();
    if (exemplo == rt::semBrancosFinais(codigo)) {
        partes.front() = seguinte(partes.front());
        exemplo = juntar();
    }
    return exemplo;
}
}  // namespace

std::string nivelNome(Nivel nivel, Coluna coluna, Coluna dono, Nomes nomes) {
    return comArtigo(papelDoNivel(nivel, coluna, dono, nomes));
}

std::string quebraTexto(const Quebra& q, Nomes nomes) {
    const Papel& nivel = papelDoNivel(q.nivel, q.coluna, q.de[0], nomes);
    std::array<const Papel*, 3> donos{};
    for (int d = 0; d < q.n; ++d) donos[static_cast<std::size_t>(d)] = &papelDoDono(q, d, nomes);
    auto cit = [](std::string_view c) { return citado(rt::semBrancosFinais(c)); };
    // "genótipo "G2" e local "L1"": owners by their indices, one by one.
    auto lista = [](const std::vector<int>& indices, auto parte) {
        std::vector<std::string> itens;
        for (int d : indices) itens.push_back(parte(d));
        return emLista(itens);
    };
    std::vector<int> todos;
    for (int d = 0; d < q.n; ++d) todos.push_back(d);
    auto nomeados = [&](const std::array<std::string_view, 3>& codigos) {
        return lista(todos, [&](int d) {
            const auto k = static_cast<std::size_t>(d);
            return std::string(donos[k]->nome) + " " + cit(codigos[k]);
        });
    };
    // Where only the block differs within a harvest, the first record named
    // is the level's first at this record's harvest.
    std::string primeiro = "no seu primeiro registro ";
    if (!q.safra.empty()) {
        const Papel& safra = papelDoLocal(nomes);
        primeiro += std::string(safra.feminino ? "na " : "no ") + safra.nome + " " + cit(q.safra) + " ";
    }
    std::string texto = comArtigo(nivel) + " " + cit(q.codigo) + " tem aqui " + nomeados(q.aqui) + ", mas " +
                        primeiro + nomeados(q.primeiro) + "; ";
    // How to code it. A level that is the pair of its first two owners (a
    // cell, a cross, a combination) takes a code of its own for every pair
    // when one of them differs; any other level, a code of its own inside
    // all its owners, and a pair whose later owner alone differs (a cross's
    // F2 population), inside that one. The example joins the owners'
    // pieces, the outer first, and then the level's own piece.
    auto difere = [&](int d) {
        const auto k = static_cast<std::size_t>(d);
        return rt::semBrancosFinais(q.aqui[k]) != rt::semBrancosFinais(q.primeiro[k]);
    };
    const bool parDeDonos = q.n >= 2 && (q.nivel == Nivel::Celula || q.nivel == Nivel::Cruzamento ||
                                         q.nivel == Nivel::Combinacao);
    const bool par = parDeDonos && (difere(0) || difere(1));
    std::vector<int> dentro;
    if (par)
        dentro = {0, 1};
    else if (parDeDonos)
        for (int d = 2; d < q.n; ++d)
            if (difere(d)) dentro.push_back(d);
    if (dentro.empty()) dentro = todos;
    std::vector<const Papel*> pecas;
    for (int d : dentro) pecas.push_back(donos[static_cast<std::size_t>(d)]);
    std::stable_sort(pecas.begin(), pecas.end(), [](const Papel* x, const Papel* y) { return x->ordem < y->ordem; });
    if (!par) pecas.push_back(&nivel);
    std::vector<std::string> partes;
    for (const Papel* p : pecas) partes.push_back(p->exemplo);
    const std::string exemplo = exemploDe(std::move(partes), q.codigo);
    // The harvests of one field are one layout measured again: a level that
    // no harvest owns (a plot, a plant, an incomplete block) keeps its code
    // at every harvest, and so does the level of the plot column that holds
    // it.
    std::string safras;
    if (nomes == Nomes::Safras && std::find(q.de.begin(), q.de.begin() + q.n, Coluna::Local) == q.de.begin() + q.n) {
        safras = ", e mantenha esse código";
        for (int d = 0; d < q.n; ++d)
            if (q.de[static_cast<std::size_t>(d)] == Coluna::Parcela) {
                const Papel& p = *donos[static_cast<std::size_t>(d)];
                safras += std::string(", e ") + (p.feminino ? "o da sua " : "o do seu ") + p.nome + ",";
            }
        safras += " em todas as safras";
    }
    if (par)
        texto += std::string("dê a cada par de ") + donos[0]->nome + " e " + donos[1]->nome + " um código de " +
                 nivel.nome + " próprio";
    else
        texto += std::string("dê a cada ") + nivel.nome + " um código próprio dentro " + lista(dentro, [&](int d) {
                     const Papel& p = *donos[static_cast<std::size_t>(d)];
                     return std::string(p.feminino ? "da sua " : "do seu ") + p.nome;
                 });
    return texto + ", como " + exemplo + safras;
}

void quebraParar(const ArquivoDados& f, const Quebra& q) {
    erroEntrada(f.nome(), f.linha(), quebraTexto(q, regras.nomes));
}

namespace {
// The level of column c in the record's levels, and the column's position
// among the reader's code columns (0: the reader has no such column).
int nivelDe(const Niveis& n, Coluna c) {
    switch (c) {
        case Coluna::Pai: return n.pai;
        case Coluna::Familia: return n.familia;
        case Coluna::Bloco: return n.bloco;
        case Coluna::Parcela: return n.parcela;
        case Coluna::Fator4: return n.fator4;
        case Coluna::Fator5: return n.fator5;
        case Coluna::Fator6: return n.fator6;
        case Coluna::Local: return n.local;
        case Coluna::Individuo:
        case Coluna::Nenhuma: break;
    }
    return 0;
}
int posicaoDe(const Leitor& L, Coluna c) {
    switch (c) {
        case Coluna::Individuo: return L.individuo;
        case Coluna::Pai: return L.pai;
        case Coluna::Familia: return L.familia;
        case Coluna::Bloco: return L.bloco;
        case Coluna::Parcela: return L.parcela;
        case Coluna::Fator4: return L.fator4;
        case Coluna::Fator5: return L.fator5;
        case Coluna::Fator6: return L.fator6;
        case Coluna::Local: return L.local;
        case Coluna::Nenhuma: break;
    }
    return 0;
}
}  // namespace

VinculosVerificar::VinculosVerificar(const Regras& r) : donos_(r.donos), safras_(r.safras) {
    // Column by column, in file order of the single-location layouts: the
    // first tie a record breaks names it.
    for (int c = 0; c < NCOLUNAS; ++c) {
        const Dono& d = r.donos.coluna[static_cast<std::size_t>(c)];
        if (!d.temDono()) continue;
        int n = 0;
        while (n < static_cast<int>(d.de.size()) && d.de[static_cast<std::size_t>(n)] != Coluna::Nenhuma) ++n;
        ativos_.push_back({static_cast<Coluna>(c), d, n, {}, {}});
    }
}

void VinculosVerificar::operator()(const ArquivoDados& f, const Leitor& L, const Niveis& n) {
    for (Ativo& a : ativos_) {
        const int k = nivelDe(n, a.coluna);
        const int posicao = posicaoDe(L, a.coluna);
        if (k < 1 || posicao < 1) continue;
        if (rt::codigoZero(f.codigo(posicao))) continue;  // "0" is nobody's
        const std::size_t base = static_cast<std::size_t>(a.nDonos) * static_cast<std::size_t>(k);
        if (a.primeiros.size() < base + static_cast<std::size_t>(a.nDonos))
            a.primeiros.resize(std::max(base + static_cast<std::size_t>(a.nDonos), 2 * a.primeiros.size()), -1);
        int* primeiros = &a.primeiros[base];
        bool quebrado = false;  // an owner differs from the level's first record's
        int blocoDaSafra = 0;   // the level's first block at this harvest, where the record's differs
        for (int d = 0; d < a.nDonos; ++d) {
            const Coluna c = a.dono.de[static_cast<std::size_t>(d)];
            if (posicaoDe(L, c) < 1) continue;  // an owner the reader does not read
            const int dono = nivelDe(n, c);
            if (primeiros[d] < 0) primeiros[d] = dono;
            if (safras_ && c == Coluna::Bloco && n.local > 0) {
                // A block lies at one harvest: the level meets a new one at
                // each harvest, and one block within each.
                if (rt::codigoZero(codigoDe(c, dono))) continue;  // no block here
                if (rt::codigoZero(codigoDe(c, primeiros[d]))) primeiros[d] = dono;
                const std::uint64_t chave = (static_cast<std::uint64_t>(k) << 32) | static_cast<std::uint32_t>(n.local);
                const int primeiro = a.blocoNaSafra.try_emplace(chave, dono).first->second;
                if (primeiro != dono) blocoDaSafra = primeiro;
                continue;
            }
            if (primeiros[d] == dono) continue;
            if (rt::codigoZero(codigoDe(c, dono))) continue;  // no owner here: nothing to compare
            if (rt::codigoZero(codigoDe(c, primeiros[d]))) {  // the first real owner of the level
                primeiros[d] = dono;
                // An F1 cross whose first plot named no F2 population takes it now.
                if (c == Coluna::Fator5 && a.coluna == Coluna::Fator4) FATORES4::FATOR4FATOR5(k) = dono;
                continue;
            }
            quebrado = true;
        }
        if (!quebrado && blocoDaSafra == 0) continue;
        // The stop names every owner the reader reads, here and in the
        // level's first record; where only the block differs within the
        // harvest, in the level's first record at this harvest.
        Quebra q{a.dono.nivel, a.coluna, f.codigo(posicao)};
        const bool naSafra = !quebrado;
        if (naSafra) q.safra = codigoDe(Coluna::Local, n.local);
        for (int d = 0; d < a.nDonos; ++d) {
            const Coluna c = a.dono.de[static_cast<std::size_t>(d)];
            if (posicaoDe(L, c) < 1) continue;
            q.de[static_cast<std::size_t>(q.n)] = c;
            q.aqui[static_cast<std::size_t>(q.n)] = codigoDe(c, nivelDe(n, c));
            q.primeiro[static_cast<std::size_t>(q.n)] =
                codigoDe(c, naSafra && c == Coluna::Bloco ? blocoDaSafra : primeiros[d]);
            q.decisoesDosDonos[static_cast<std::size_t>(q.n)] = donos_[c];
            ++q.n;
        }
        quebraParar(f, q);
    }
}

BlocosNoLocalVerificar::BlocosNoLocalVerificar(const Regras& r, const Leitor& L) : donos_(r.donos) {
    if (posicaoDe(L, Coluna::Local) > 0 || posicaoDe(L, Coluna::Bloco) < 1) return;
    for (int k = 0; k < NCOLUNAS; ++k) {
        const auto c = static_cast<Coluna>(k);
        const Dono& d = r.donos[c];
        if (d.nivel != Nivel::Celula || posicaoDe(L, c) < 1 ||
            std::find(d.de.begin(), d.de.end(), Coluna::Local) == d.de.end())
            continue;
        // The cell's owner beside the location.
        for (Coluna o : d.de)
            if (o != Coluna::Local && o != Coluna::Nenhuma && posicaoDe(L, o) > 0) {
                colunas_.push_back({c, o, {}});
                break;
            }
    }
}

namespace {
// The stop of a block that holds two cells of one genotype: where the
// reader has no location column, the cells alone tell the locations apart.
std::string blocoNoLocalTexto(std::string_view bloco, const std::string& dono, std::string_view codigoDono,
                              std::string_view aqui, std::string_view primeira) {
    auto cit = [](std::string_view c) { return citado(rt::semBrancosFinais(c)); };
    const std::string exemplo = exemploDe({LOCAL.exemplo, BLOCO.exemplo}, bloco);
    return "no bloco " + cit(bloco) + " " + dono + " " + cit(codigoDono) + " tem aqui a célula " + cit(aqui) +
           ", mas no seu primeiro registro nesse bloco a célula " + cit(primeira) +
           "; um bloco fica num só local e, sem coluna de local, um código de bloco usado em dois locais seria "
           "tomado como um só bloco: dê a cada bloco um código próprio dentro do seu local, como " +
           exemplo;
}
}  // namespace

void BlocosNoLocalVerificar::operator()(const ArquivoDados& f, const Leitor& L, const Niveis& n) {
    for (Celulas& c : colunas_) {
        const int celula = nivelDe(n, c.coluna), dono = nivelDe(n, c.dono);
        if (n.bloco < 1 || celula < 1 || dono < 1) continue;
        // "0" is nobody's.
        if (rt::codigoZero(f.codigo(L.bloco)) || rt::codigoZero(f.codigo(posicaoDe(L, c.coluna))) ||
            rt::codigoZero(f.codigo(posicaoDe(L, c.dono))))
            continue;
        const std::uint64_t par = static_cast<std::uint64_t>(n.bloco) << 32 | static_cast<std::uint32_t>(dono);
        const int primeira = c.primeira.try_emplace(par, celula).first->second;
        if (primeira == celula) continue;
        // The owner named as the cell's stop names it.
        Quebra q{Nivel::Celula, c.coluna, f.codigo(posicaoDe(L, c.coluna)), 1, {c.dono, Coluna::Nenhuma, Coluna::Nenhuma}};
        q.decisoesDosDonos[0] = donos_[c.dono];
        erroEntrada(f.nome(), f.linha(),
                    blocoNoLocalTexto(f.codigo(L.bloco), comArtigo(papelDoDono(q, 0, regras.nomes)),
                                      f.codigo(posicaoDe(L, c.dono)), f.codigo(posicaoDe(L, c.coluna)),
                                      codigoDe(c.coluna, primeira)));
    }
}

Niveis niveisRegistrar(const Leitor& L, const ArquivoDados& f, NiveisAnteriores* anteriores) {
    // Index of the code in column `coluna`: the one found for it earlier in
    // this pass, otherwise registrar().
    auto nivel = [&](int coluna, auto registrar) {
        const rt::Codigo& codigo = f.codigo(coluna);
        if (anteriores == nullptr) return registrar(codigo);
        std::vector<int>& indice = anteriores->indice[static_cast<std::size_t>(coluna - 1)];
        const std::uint32_t id = f.idCodigo(coluna);
        if (id < indice.size() && indice[id] >= 0) return indice[id];
        const int i = registrar(codigo);
        if (id >= indice.size()) indice.resize(std::max<std::size_t>(id + 1, f.nCodigosDistintos()), -1);
        indice[id] = i;
        return i;
    };
    Niveis n;
    n.bloco = nivel(L.bloco, [](const rt::Codigo& c) { return blocoRegistrar(c); });
    if (L.pai > 0) n.pai = nivel(L.pai, [](const rt::Codigo& c) { return paiRegistrar(c); });
    n.familia = nivel(L.familia, [&L](const rt::Codigo& c) { return familiaDoRegistro(L, c); });
    if (L.parcela > 0)
        n.parcela = nivel(L.parcela, [&](const rt::Codigo& c) {
            return parcelaRegistrar(c, L.parcelaComPai ? n.pai : 0, n.familia);
        });
    if (L.fator5 > 0) n.fator5 = nivel(L.fator5, [&](const rt::Codigo& c) { return fator5Registrar(c, n.familia); });
    if (L.fator4 > 0)
        n.fator4 = nivel(L.fator4, [&](const rt::Codigo& c) {
            return fator4Registrar(c, L.fator4ComPai ? n.pai : 0, n.familia, n.parcela, n.fator5);
        });
    if (L.fator6 > 0) n.fator6 = nivel(L.fator6, [&](const rt::Codigo& c) { return fator6Registrar(c, n.familia); });
    return n;
}

namespace {
// The genetic units of the record (father before family) as niveisRegistrar
// registers them, the other columns left alone.
void unidadesRegistrar(const Leitor& L, const ArquivoDados& f, NiveisAnteriores& anteriores) {
    auto nivel = [&](int coluna, auto registrar) {
        std::vector<int>& indice = anteriores.indice[static_cast<std::size_t>(coluna - 1)];
        const std::uint32_t id = f.idCodigo(coluna);
        if (id < indice.size() && indice[id] >= 0) return;
        const int i = registrar(f.codigo(coluna));
        if (id >= indice.size()) indice.resize(std::max<std::size_t>(id + 1, f.nCodigosDistintos()), -1);
        indice[id] = i;
    };
    if (L.pai > 0) nivel(L.pai, [](const rt::Codigo& c) { return paiRegistrar(c); });
    nivel(L.familia, [&L](const rt::Codigo& c) { return familiaDoRegistro(L, c); });
}
}  // namespace

// Clearing of the final tables over their whole capacity: blank codes, zero
// links, counts and values, so the slots above the records start empty.
void tabelasLimpar() {
    zerarContagens(contagem::registros);
    using namespace INDIVIDUOS;
    INDIVIDUOCODIGO.fill(rt::codigoBranco());
    for (auto* v : {&INDIVIDUODIAMETRO, &INDIVIDUOVALOR, &INDIVIDUOFATOR7}) v->fill(0.0);
    for (auto* v : {&INDIVIDUOBLOCO, &INDIVIDUOFAMILIA, &INDIVIDUOPAI, &INDIVIDUOPARCELA, &INDIVIDUOFATOR4,
                    &INDIVIDUOFATOR5, &INDIVIDUOFATOR6, &INDIVIDUOLOCAL, &INDIVIDUOLOCALFAM, &INDIVIDUOARVORE})
        v->fill(0);
    BLOCOS::BLOCOCODIGO.fill(rt::codigoBranco());
    BLOCOS::BLOCOINDIVIDUOS.fill(0);
    BLOCOS::BLOCOPARCELA.fill(0);
    FAMILIAS::FAMILIACODIGO.fill(rt::codigoBranco());
    FAMILIAS::FAMILIAFATOR4.fill(0);
    FAMILIAS::FAMILIAINDIVIDUOS.fill(0);
    PARCELAS::PARCELACODIGO.fill(rt::codigoBranco());
    PARCELAS::PARCELAINDIVIDUOS.fill(0);
    FATORES4::FATOR4CODIGO.fill(rt::codigoBranco());
    for (auto* v : {&FATORES4::FATOR4INDIVIDUOS, &FATORES4::FATOR4FAMILIA, &FATORES4::FATOR4PAI,
                    &FATORES4::FATOR4PARCELA, &FATORES4::FATOR4FATOR5})
        v->fill(0);
    FATORES5::FATOR5CODIGO.fill(rt::codigoBranco());
    FATORES5::FATOR5INDIVIDUOS.fill(0);
    FATORES5::FATOR5FAMILIA.fill(0);
    FATORES6::FATOR6CODIGO.fill(rt::codigoBranco());
    FATORES6::FATOR6INDIVIDUOS.fill(0);
}

std::optional<int> repeticoesDoCodigo(std::string_view codigo) {
    const std::optional<long long> r = rt::readI(rt::fieldAt(codigo, 1, 10));
    if (!r || *r < std::numeric_limits<int>::min() || *r > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*r);
}

namespace {

// The family column that carries the number of repetitions, on the record
// just read; `repeticoes` holds the number of the first record (none before
// it). The report reads the repetitions from the first family code alone: a
// code that is no integer, or another number in a later record, would make
// it print a table for a design the data do not have.
void repeticoesConferir(const Leitor& L, const ArquivoDados& f, std::optional<int>& repeticoes) {
    const std::string nomeado = citado(rt::semBrancosFinais(f.codigo(L.familia)));
    const std::optional<int> r = repeticoesDoCodigo(f.codigo(L.familia));
    if (!r)
        erroEntrada(f.nome(), f.linha(),
                    "o código " + nomeado +
                        " da coluna de famílias não é um número inteiro (o número de repetições dos tratamentos)");
    if (!repeticoes) repeticoes = r;
    if (*repeticoes != *r)
        erroEntrada(f.nome(), f.linha(),
                    "o número de repetições " + nomeado + " difere do primeiro registro (" +
                        std::to_string(*repeticoes) + "); toda a coluna de famílias deve ter o mesmo número");
}

// A 0/1 trait holds 0 or 1 only: a threshold model would take any other
// value into its working variable as if it were a probability's outcome.
void zeroUmVerificar(const ArquivoDados& f) {
    const double y = f.valorAnalisado();
    if (y == 0.0 || y == 1.0) return;
    char valor[32];
    const auto fim = std::to_chars(valor, valor + sizeof valor, y).ptr;  // shortest form that reads back as y
    erroEntrada(f.nome(), f.linha(),
                rt::format("(A,I0,A,A,A)", {"a variável analisada (coluna ", PARAMETROS::ORDEMVARIAVEL, ") vale ",
                                            std::string(valor, fim), "; este modelo analisa observações 0 ou 1"}));
}

// A 0/1 trait needs both classes among the records kept: with one class left
// the latent scale has no threshold to estimate. The usual cause is record 3
// not "S", whose filter drops every 0.
void duasClassesVerificar(const std::string& arquivo, const Descartes& descartes) {
    bool zero = false, um = false;
    for (int i = 1; i <= NINDIVIDUOS; ++i) (INDIVIDUOS::INDIVIDUODIAMETRO(i) == 0.0 ? zero : um) = true;
    if (zero && um) return;
    std::string texto = rt::format("(A,I0,A,A,A)", {"A variável analisada (coluna ", PARAMETROS::ORDEMVARIAVEL,
                                                    ") do arquivo ", arquivo,
                                                    " tem uma só classe entre os registros mantidos"});
    if (!zero && descartes.total > 0)
        texto += rt::format("(A,I0,A)", {": os ", descartes.total,
                                          " zeros foram descartados porque o registro 3 do arquivo de parâmetros não "
                                          "é \"S\"; informe \"S\" no registro 3 para analisar uma variável 0/1"});
    else
        texto += "; um modelo para observações 0 ou 1 precisa das duas classes";
    rt::stop(texto, UNIDADEERRO);
}

void ler(const Leitor& L, const std::string& ARQNOME) {
    variaveisVerificar();
    ArquivoDados f(ARQNOME, Layout{L.nCodigos, L.covariavel, L.individuo});
    f.guardarRegistros();  // the file is read and parsed once, by the counting pass

    // Counting pass.
    zerarContagens(contagem::individuos);
    f.abrir();
    while (f.ler())
        if (!L.filtroEmTodas || f.mantido()) NINDIVIDUOS += 1;
    f.fechar();
    listasProvisoriasAlocar(L, NINDIVIDUOS);
    zerarContagens(contagem::registros);

    // Registration pass: the records and the distinct codes of every level
    // column, so that the sizing step knows how large each table must be.
    // Of its lists only the genetic units' is used (the pedigree joins it);
    // every other table receives the codes of one column only, so its count
    // is the number of distinct codes met in that column, which the code
    // numbers give without building the list.
    NiveisAnteriores anteriores;
    anteriores.esvaziar();
    std::array<std::vector<char>, MAXCOLUNASCODIGO> vistos;
    auto contar = [&](int coluna, int& contagem) {
        if (coluna <= 0) return;
        std::vector<char>& visto = vistos[static_cast<std::size_t>(coluna - 1)];
        const std::uint32_t id = f.idCodigo(coluna);
        if (id >= visto.size()) visto.resize(std::max<std::size_t>(id + 1, f.nCodigosDistintos()), 0);
        if (visto[id] == 0) {
            visto[id] = 1;
            ++contagem;
        }
    };
    Leitor unidades;  // the genetic-unit columns alone, registered as the filling pass registers them
    unidades.pai = L.pai;
    unidades.familia = L.familia;
    unidades.familiaZeroNenhuma = L.familiaZeroNenhuma;
    f.abrir();
    while (f.ler()) {
        if (L.filtroEmTodas && !f.mantido()) continue;
        NINDIVIDUOS += 1;
        contar(L.bloco, NBLOCOS);
        unidadesRegistrar(unidades, f, anteriores);
        contar(L.parcela, NPARCELAS);
        contar(L.fator5, NFATOR5);
        contar(L.fator4, NFATOR4);
        contar(L.fator6, NFATOR6);
    }
    f.fechar();

    // Sizing step: the pedigree's parents join the provisional units, then
    // every run-wide table is allocated at its final size.
    DADOS::PEDIGREEPREALOCAR();
    listasProvisoriasLiberar();
    DADOS::ALOCAR();

    // Clearing: the sizing has just allocated every table with blank codes
    // and zero links, counts and values, which is what the clearing leaves;
    // writing them again would only touch every page of every table.
    zerarContagens(contagem::registros);

    // Filling pass.
    anteriores.esvaziar();  // the tables were emptied: every index is found afresh
    f.abrir();
    zerarContagens(contagem::arvores);
    ARVORES::ARVOREMAXIMA = L.arvoreUnica ? 1.0 : 0.0;
    VinculosVerificar vinculosVerificar(regras);
    BlocosNoLocalVerificar blocosNoLocalVerificar(regras, L);
    std::optional<int> repeticoes;
    Descartes descartes;
    while (f.ler()) {
        if (regras.zeroUm) zeroUmVerificar(f);
        if (!f.mantido()) {
            descartes.contar(f.valorAnalisado());
            continue;
        }
        if (!L.arvoreUnica) arvoreRegistrar(f.ARVORE);
        const int n = individuoContar();
        INDIVIDUOS::INDIVIDUOCODIGO(n) = f.codigo(L.individuo);
        INDIVIDUOS::INDIVIDUOARVORE(n) = f.ARVORE;
        INDIVIDUOS::INDIVIDUODIAMETRO(n) = f.valorAnalisado();
        const Niveis v = niveisRegistrar(L, f, &anteriores);
        cruzamentoVerificar(f, L, v);
        if (regras.repeticoesNaFamilia) repeticoesConferir(L, f, repeticoes);
        vinculosVerificar(f, L, v);
        blocosNoLocalVerificar(f, L, v);
        if (L.blocoParcela) BLOCOS::BLOCOPARCELA(v.bloco) = v.parcela;
        if (v.familia >= 1) {
            if (L.familiaFator4) FAMILIAS::FAMILIAFATOR4(v.familia) = v.fator4;
            if (L.familiaParcela) FAMILIAS::FAMILIAPARCELA(v.familia) = v.parcela;
        }
        INDIVIDUOS::INDIVIDUOBLOCO(n) = v.bloco;
        INDIVIDUOS::INDIVIDUOPAI(n) = v.pai;
        INDIVIDUOS::INDIVIDUOFAMILIA(n) = v.familia;
        INDIVIDUOS::INDIVIDUOPARCELA(n) = v.parcela;
        INDIVIDUOS::INDIVIDUOFATOR4(n) = v.fator4;
        INDIVIDUOS::INDIVIDUOFATOR5(n) = v.fator5;
        INDIVIDUOS::INDIVIDUOFATOR6(n) = v.fator6;
        if (L.covariavel) INDIVIDUOS::INDIVIDUOFATOR7(n) = f.FATOR7;
    }
    f.fechar();
    f.liberar();
    descartesAvisar(ARQNOME, descartes);
    if (regras.zeroUm) duasClassesVerificar(ARQNOME, descartes);
    // Where the plot column holds a cross's female parent, a pathogen
    // isolate or another level met in every block, a plot code in two blocks
    // is the design, not a slip.
    if (L.parcela > 0 && !regras.parcelaNaoEParcela) parcelasVerificar(ARQNOME);
    if (L.parcela > 0 && regras.grupoDeDuasLeituras) gruposVerificar(ARQNOME);

    // End: the covariate readers tell the later stages that the model
    // carries a covariate.
    if (L.covariavel) NFATOR7 = 1;
}

// Column layouts. Codes: individual, [father], family, block, [plot],
// [factor 4], [factor 5], [factor 6]; then tree, [covariate], traits.
Leitor semParcela() {  // individual, family, block
    Leitor L;
    L.nCodigos = 3;
    L.arvoreUnica = true;
    return L;
}
Leitor comParcela(int fatores) {  // individual, family, block, plot, factors 4.. (fatores of them)
    Leitor L;
    L.parcela = 4;
    if (fatores >= 1) L.fator4 = 5;
    if (fatores >= 2) L.fator5 = 6;
    if (fatores >= 3) L.fator6 = 7;
    L.nCodigos = 4 + fatores;
    return L;
}
Leitor comPai(int fatores) {  // individual, father, family, block, plot, factors
    Leitor L;
    L.pai = 2;
    L.familia = 3;
    L.bloco = 4;
    L.parcela = 5;
    if (fatores >= 1) L.fator4 = 6;
    if (fatores >= 2) L.fator5 = 7;
    L.nCodigos = 5 + fatores;
    L.filtroEmTodas = true;
    return L;
}
Leitor comCovariavel(Leitor L) {
    L.covariavel = true;
    L.filtroEmTodas = true;
    return L;
}

Leitor leitorDADOS2() { return semParcela(); }
Leitor leitorDADOS3() {
    Leitor L = comParcela(0);
    L.blocoParcela = true;
    return L;
}
Leitor leitorDADOS4() {
    Leitor L = comParcela(1);
    L.familiaFator4 = true;
    return L;
}
Leitor leitorDADOS5() {
    Leitor L = comParcela(2);
    L.familiaFator4 = true;
    L.familiaParcela = true;
    return L;
}
Leitor leitorDADOS6() {
    Leitor L = comParcela(3);
    L.familiaFator4 = true;
    L.filtroEmTodas = true;
    return L;
}

}  // namespace

void DADOS2(const std::string& ARQNOME) { ler(leitorDADOS2(), ARQNOME); }
void DADOS3(const std::string& ARQNOME) { ler(leitorDADOS3(), ARQNOME); }
void DADOS4(const std::string& ARQNOME) { ler(leitorDADOS4(), ARQNOME); }
void DADOS5(const std::string& ARQNOME) { ler(leitorDADOS5(), ARQNOME); }
void DADOS6(const std::string& ARQNOME) { ler(leitorDADOS6(), ARQNOME); }

void DADOSFAMILIABLOCOFATOR4(const std::string& ARQNOME) {
    Leitor L;  // individual, family, block, factor 4; no plot
    L.fator4 = 4;
    L.nCodigos = 4;
    L.filtroEmTodas = true;
    L.familiaFator4 = true;
    ler(L, ARQNOME);
}

void DADOS3A(const std::string& ARQNOME) {
    Leitor L = comPai(0);
    L.parcelaComPai = true;
    ler(L, ARQNOME);
}
void DADOS4A(const std::string& ARQNOME) {
    Leitor L = comPai(1);
    L.fator4ComPai = true;
    L.familiaFator4 = true;
    ler(L, ARQNOME);
}
void DADOS5A(const std::string& ARQNOME) {
    Leitor L = comPai(2);
    L.fator4ComPai = true;
    ler(L, ARQNOME);
}

void DADOS2FATOR7(const std::string& ARQNOME) { ler(comCovariavel(leitorDADOS2()), ARQNOME); }
void DADOS3FATOR7(const std::string& ARQNOME) { ler(comCovariavel(leitorDADOS3()), ARQNOME); }
void DADOS4FATOR7(const std::string& ARQNOME) { ler(comCovariavel(leitorDADOS4()), ARQNOME); }
void DADOS5FATOR7(const std::string& ARQNOME) {
    Leitor L = comCovariavel(leitorDADOS5());
    L.familiaParcela = false;  // the covariate reader keeps no plot per unit
    ler(L, ARQNOME);
}
void DADOS6FATOR7(const std::string& ARQNOME) {
    Leitor L = comCovariavel(leitorDADOS6());
    L.familiaFator4 = false;  // no factor-4 level per unit
    ler(L, ARQNOME);
}

void covariavelVerificar(const std::string& ARQNOME) {
    if (NFATOR7 != 1 || NINDIVIDUOS < 1) return;
    using INDIVIDUOS::INDIVIDUOBLOCO;
    using INDIVIDUOS::INDIVIDUOFATOR7;
    auto valor = [](int i) { return static_cast<rt::RealSimples>(INDIVIDUOFATOR7(i)); };
    // The record that first gave each block its value; any record of the
    // block with another value is the spread that identifies the covariate.
    std::vector<int> primeiro(static_cast<std::size_t>(std::max(NBLOCOS, 0)) + 1, 0);
    bool constante = true;
    for (int i = 1; i <= NINDIVIDUOS; ++i) {
        const int b = std::clamp(INDIVIDUOBLOCO(i), 0, NBLOCOS);
        int& p = primeiro[static_cast<std::size_t>(b)];
        if (p == 0) p = i;
        if (valor(i) != valor(p)) return;
        constante = constante && valor(i) == valor(1);
    }
    rt::stop(constante ? "A covariável tem o mesmo valor em todos os registros do arquivo de dados " + ARQNOME +
                             ": não há variação de que estimar o seu coeficiente (Beta); analise a variável "
                             "com o modelo sem covariável."
                       : "A covariável do arquivo de dados " + ARQNOME +
                             " tem um só valor dentro de cada bloco: os efeitos de bloco a determinam e o seu "
                             "coeficiente (Beta) não pode ser estimado; a covariável precisa variar dentro dos "
                             "blocos.",
             UNIDADEERRO);
}

// ---- the pedigree file ---------------------------------------------------------

namespace {

// A member that is its own ancestor cannot be: most likely a mistyped code.
// The entries are walked in file order, each individual by its first entry,
// depth first through the parents that have entries; the first individual
// met again on its own line of descent stops the run, naming its line and
// every member of the loop (an individual that is its own parent, or the
// chain from it through its ancestors back to itself).
void ancestraisVerificar(const std::string& nome, const std::vector<EntradaPedigree>& entradas) {
    std::unordered_map<rt::Codigo, std::size_t> primeira;  // individual -> its first entry
    for (std::size_t k = 0; k < entradas.size(); ++k) primeira.emplace(entradas[k].individuo, k);
    auto entradaDe = [&](const rt::Codigo& c) -> long {
        if (rt::codigoZero(c)) return -1;
        const auto it = primeira.find(c);
        return it == primeira.end() ? -1 : static_cast<long>(it->second);
    };
    enum : char { NOVO, NO_CAMINHO, VISTO };
    std::vector<char> estado(entradas.size(), NOVO);
    std::vector<std::pair<std::size_t, int>> pilha;  // entry, parents already followed
    for (std::size_t raiz = 0; raiz < entradas.size(); ++raiz) {
        if (estado[raiz] != NOVO || primeira[entradas[raiz].individuo] != raiz) continue;  // later lines are skipped
        estado[raiz] = NO_CAMINHO;
        pilha.push_back({raiz, 0});
        while (!pilha.empty()) {
            auto& [k, seguidos] = pilha.back();
            if (seguidos == 2) {
                estado[k] = VISTO;
                pilha.pop_back();
                continue;
            }
            const rt::Codigo& genitor = seguidos == 0 ? entradas[k].pai : entradas[k].mae;
            ++seguidos;
            const long g = entradaDe(genitor);
            if (g < 0) continue;
            const std::size_t gi = static_cast<std::size_t>(g);
            if (estado[gi] == NO_CAMINHO) {
                auto membro = [&](std::size_t e) { return citado(rt::semBrancosFinais(entradas[e].individuo)); };
                if (gi == k) erroEntrada(nome, entradas[gi].linha, "o indivíduo " + membro(gi) + " é genitor de si mesmo");
                // The loop: gi, then the entries above it on the path, each a
                // parent of the one before, and gi again.
                std::size_t de = 0;
                while (pilha[de].first != gi) ++de;
                std::string ciclo = membro(gi);
                for (std::size_t j = de + 1; j < pilha.size(); ++j) ciclo += ", que descende de " + membro(pilha[j].first);
                ciclo += ", que descende de " + membro(gi);
                erroEntrada(nome, entradas[gi].linha,
                            "o indivíduo " + membro(gi) + " é seu próprio ancestral: " + ciclo);
            }
            if (estado[gi] == NOVO) {
                estado[gi] = NO_CAMINHO;
                pilha.push_back({gi, 0});
            }
        }
    }
}

// An individual may appear on a second line with the same parents (a file
// joined from two lists); with other parents one of its lines is wrong and
// the first would silently win: an input error naming both lines.
void repetidosVerificar(const std::string& nome, const std::vector<EntradaPedigree>& entradas) {
    std::unordered_map<rt::Codigo, std::size_t> primeira;
    for (std::size_t k = 0; k < entradas.size(); ++k) {
        const auto [it, nova] = primeira.emplace(entradas[k].individuo, k);
        if (nova) continue;
        const EntradaPedigree& a = entradas[it->second];
        const EntradaPedigree& b = entradas[k];
        if (a.pai == b.pai && a.mae == b.mae) continue;
        auto cit = [](const rt::Codigo& c) { return citado(rt::semBrancosFinais(c)); };
        erroEntrada(nome, b.linha,
                    "o indivíduo " + cit(b.individuo) + " tem aqui pai " + cit(b.pai) + " e mãe " + cit(b.mae) +
                        ", mas na linha " + std::to_string(a.linha) + " pai " + cit(a.pai) + " e mãe " + cit(a.mae) +
                        "; deixe uma só linha para cada indivíduo, ou dê a indivíduos distintos códigos distintos");
    }
}

// A new member with unknown parents, at NGENITORES + 1.
void membroAdicionar(const rt::Codigo& codigo) {
    NGENITORES += 1;
    if (NGENITORES > MAXGENITORES) tabelas::tabelaCheia("Número de Genitores maior que ", MAXGENITORES);
    GENITORES::GENITORCODIGO(NGENITORES) = codigo;
    GENITORES::GENITORPAI(NGENITORES) = 0;
    GENITORES::GENITORFAMILIA(NGENITORES) = 0;
}

// The genetic units of the data (the units the reader registered, before
// the pedigree adds any) that the pedigree names nowhere: each is a founder
// unrelated to every other member, which is what a pedigree of another trial,
// or codes written otherwise than in the data file, make of every unit. One
// warning with their count, the count of units and the first few codes.
void ausentesAvisar(const std::string& nome, const std::vector<EntradaPedigree>& entradas) {
    std::unordered_set<rt::Codigo> nomeados;
    for (const EntradaPedigree& e : entradas) nomeados.insert({e.individuo, e.pai, e.mae});
    constexpr std::size_t mostrados = 5;
    int unidades = 0;
    std::vector<int> ausentes;
    for (int f = 1; f <= NFAMILIAS; ++f) {
        const rt::Codigo& codigo = FAMILIAS::FAMILIACODIGO(f);
        if (rt::codigoZero(codigo)) continue;  // none
        ++unidades;
        if (nomeados.count(codigo) == 0) ausentes.push_back(f);
    }
    if (ausentes.empty()) return;
    const std::size_t n = ausentes.size();
    std::vector<std::string> itens;
    for (std::size_t k = 0; k < std::min(n, mostrados); ++k)
        itens.push_back(citado(rt::semBrancosFinais(FAMILIAS::FAMILIACODIGO(ausentes[k]))));
    if (n > mostrados) itens.push_back(rt::format("(A,I0)", {"mais ", static_cast<long>(n - mostrados)}));
    const std::string lista = emLista(itens);
    const bool uma = n == 1;
    rt::warn(rt::format("(A,I0,A,I0,A,A,A,A,A,A,A,A)",
                        {"Aviso: ", static_cast<long>(n), " de ", unidades, " unidades genéticas do arquivo de dados ",
                         PARAMETROS::ARQNOME, uma ? " não aparece" : " não aparecem", " no arquivo de pedigree ", nome,
                         ", nem como indivíduo nem como genitor: ", lista,
                         uma ? "; é tomada como um fundador sem parentesco com nenhum outro membro. "
                             : "; são tomadas como fundadores sem parentesco com nenhum outro membro. "}) +
                 "Confira se o pedigree é o do ensaio e se os seus códigos são escritos como no arquivo de dados.",
             UNIDADEERRO);
}

}  // namespace

std::vector<EntradaPedigree> pedigreeLer(const std::string& nome) {
    arquivoAbrir(nome);
    std::string linhaTexto;
    if (!rt::readRecord(UNIDADEDADOS, linhaTexto)) {
        rt::closeUnit(UNIDADEDADOS);
        rt::stop("Arquivo vazio (falta a linha de cabeçalho): " + nome, UNIDADEERRO);
    }
    std::vector<EntradaPedigree> entradas;
    std::vector<rt::ListValue> valores;
    std::string erro;
    while (rt::readRecord(UNIDADEDADOS, linhaTexto)) {
        if (linhaEmBranco(linhaTexto)) continue;
        const long linha = rt::lineNumber(UNIDADEDADOS);
        if (!rt::splitList(linhaTexto, valores, erro, 3)) erroEntrada(nome, linha, erro);
        camposVerificar(nome, linha, valores, 3);
        EntradaPedigree e;
        e.individuo = codigoLer(nome, linha, valores[0], 1);
        e.pai = codigoLer(nome, linha, valores[1], 2);
        e.mae = codigoLer(nome, linha, valores[2], 3);
        e.linha = linha;
        entradas.push_back(std::move(e));
    }
    rt::closeUnit(UNIDADEDADOS);
    repetidosVerificar(nome, entradas);
    ancestraisVerificar(nome, entradas);
    return entradas;
}

void PEDIGREE(const std::string& ARQPEDIGREE, bool avisarAusentes) {
    const std::string nome(rt::semBrancosFinais(ARQPEDIGREE));
    if (nome.empty())
        rt::stop("Arquivo de pedigree não informado no arquivo de parâmetros", UNIDADEERRO);

    zerarContagens(contagem::genitores);
    GENITORES::GENITORPAI.fill(0);
    GENITORES::GENITORFAMILIA.fill(0);

    const std::vector<EntradaPedigree> entradas = pedigreeLer(nome);
    if (avisarAusentes) ausentesAvisar(nome, entradas);
    for (const auto& e : entradas) {
        if (GENITORES::GENITORID(e.individuo) > 0) continue;  // an individual's first entry holds
        membroAdicionar(e.individuo);
        if (!rt::codigoZero(e.pai)) GENITORES::GENITORPAI(NGENITORES) = familiaRegistrar(e.pai);
        if (!rt::codigoZero(e.mae)) GENITORES::GENITORFAMILIA(NGENITORES) = familiaRegistrar(e.mae);
    }

    // Every member is a genetic unit and every genetic unit a member: the
    // individuals that are neither units of the data nor parents join the
    // units, then every unit without a line of its own (a unit of the data
    // or a founder named only as a parent) becomes a base member, its
    // parents unknown. Without it two offspring of such a founder would come
    // out unrelated.
    for (const auto& e : entradas) familiaRegistrar(e.individuo);
    for (int f = 1; f <= NFAMILIAS; ++f)
        if (GENITORES::GENITORID(FAMILIAS::FAMILIACODIGO(f)) < 1) membroAdicionar(FAMILIAS::FAMILIACODIGO(f));
}

void reset() {
    regras = {};
    if (rt::unitIsOpen(UNIDADEDADOS)) rt::closeUnit(UNIDADEDADOS);
    resetLocal();  // the several-location readers' working lists
    avisosLeitura = AvisosLeitura{};
}

}  // namespace ENTRADADADOS

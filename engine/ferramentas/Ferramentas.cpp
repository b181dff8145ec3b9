/*
 * Supplies table lines, console answers, free-format input, table sizing and ranked lists to the
 * analysis tools. The values of a free-format read pass through valorSeguinte, which splits one
 * record at a time into pendentes_ under the quota set by novaLeitura; real and inteiro then
 * convert what lerRegistro copied out, citing the line numbers it stored. Ranked lists are
 * threaded through the shared record arrays, so the keys must be in INDIVIDUOVALOR before ordenar
 * is called.
 */
#include "ferramentas/Ferramentas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "Constantes.h"
#include "dados/Dados.h"
#include "dados/EntradaDados.h"
#include "dados/Individuos.h"
#include "runtime/Codigo.h"
#include "runtime/Parada.h"
#include "runtime/Unidades.h"

namespace ferramentas {

// ---- line buffer -------------------------------------------------------------

namespace {
bool algumNaoFinito(std::initializer_list<rt::Item> itens) {
    for (const rt::Item& item : itens) {
        if (const double* v = std::get_if<double>(&item.value()); v != nullptr && !std::isfinite(*v)) return true;
    }
    return false;
}
}  // namespace

void Linha::iniciar(std::string_view formato, std::initializer_list<rt::Item> itens) {
    texto_ = rt::format(formato, itens);
    // Assigned rather than or-ed, so a buffer reused for another line drops the earlier flag;
    // anexar can only raise it.
    naoFinito_ = algumNaoFinito(itens);
}

void Linha::anexar(std::string_view formato, std::initializer_list<rt::Item> itens) {
    // Only the old text is trimmed: the new field keeps its leading blanks, so "AB   " followed by
    // "  1.5" gives "AB  1.5".
    texto_.resize(rt::semBrancosFinais(texto_).size());
    texto_ += rt::format(formato, itens);
    if (algumNaoFinito(itens)) naoFinito_ = true;
}

std::string Linha::texto() const {
    const int n = rt::nCaracteres(texto_);
    // Also keeps the count below positive: a negative difference cast to size_t would ask for an
    // enormous string. A text of 250 characters gets 5 blanks.
    if (n >= LARGURALINHA) return texto_;
    return texto_ + std::string(static_cast<std::size_t>(LARGURALINHA - n), ' ');
}

// ---- console -----------------------------------------------------------------

std::string perguntar(std::string_view pergunta) {
    rt::write(rt::CONSOLE_OUT, "(A)", {pergunta});
    std::string resposta;
    if (!rt::readRecord(rt::CONSOLE_IN, resposta)) {
        rt::stop("Fim da entrada do console sem resposta à pergunta \"" +
                     std::string(rt::semBrancosFinais(pergunta)) + "\"",
                 CONSTANTES::UNIDADEERRO);
    }
    return resposta;
}

// ---- free-format input -------------------------------------------------------

LeitorLivre::LeitorLivre(const std::string& caminho, int unidade) : nome_(caminho), unidade_(unidade) {
    ENTRADADADOS::arquivoAbrir(caminho, unidade_);
}

LeitorLivre::~LeitorLivre() { rt::closeUnit(unidade_); }

bool LeitorLivre::pularLinha() {
    // Discards values still pending from the previous read, which would otherwise be handed out
    // after the skipped line.
    novaLeitura(0);
    std::string linha;
    return rt::readRecord(unidade_, linha);
}

long LeitorLivre::linha() const { return rt::lineNumber(unidade_); }

void LeitorLivre::novaLeitura(std::size_t n) {
    pendentes_.clear();
    proximo_ = 0;
    restantes_ = n;
    valoresAMais_ = false;
}

const rt::ListValue* LeitorLivre::valorSeguinte() {
    // A loop, since a blank record yields no values and the next must be tried. With a quota of 5
    // and records of 3 and 4 values, the second is split with a limit of 2 and valoresAMais_
    // reports the surplus.
    while (proximo_ >= pendentes_.size()) {
        std::string texto, problema;
        if (!rt::readRecord(unidade_, texto)) return nullptr;
        if (!rt::splitList(texto, pendentes_, problema, restantes_, &valoresAMais_)) erro(linha(), problema);
        proximo_ = 0;
    }
    // The counter is unsigned: decrementing it at 0 would wrap to a huge quota.
    if (restantes_ > 0) --restantes_;
    return &pendentes_[proximo_++];
}

// The returned reference points into pendentes_, so copy the text before the next call that reads
// or resets.
const std::string& LeitorLivre::proximo(const std::string& oQue) {
    const rt::ListValue* v = valorSeguinte();
    if (v == nullptr) erro(linha(), "o arquivo termina antes de " + oQue);
    if (v->empty || v->slash) erro(linha(), "valor vazio onde se espera " + oQue);
    return v->text;
}

int LeitorLivre::lerRegistro(int k, std::vector<rt::ListValue>& valores) {
    valores.clear();
    linhas_.clear();
    // A negative k would become a huge quota when cast; as 0 it leaves the loop unentered and the
    // result 0.
    novaLeitura(static_cast<std::size_t>(std::max(k, 0)));
    while (static_cast<int>(valores.size()) < k) {
        const rt::ListValue* v = valorSeguinte();
        if (v == nullptr) break;
        if (v->empty || v->slash) erro(linha(), "valor vazio");
        valores.push_back(*v);
        linhas_.push_back(linha());
    }
    return static_cast<int>(valores.size());
}

// Quoted text is refused even when it spells a number. Pass the vector filled by the latest
// lerRegistro, because the error line comes from linhas_.
double LeitorLivre::real(const std::vector<rt::ListValue>& valores, int i) const {
    const rt::ListValue& v = valores.at(static_cast<std::size_t>(i));
    const std::optional<double> x = v.quoted ? std::nullopt : rt::parseReal(v.text);
    if (!x) erro(linhaDoValor(i), "valor numérico ilegível \"" + v.text + "\"");
    return *x;
}

long long LeitorLivre::inteiro(const std::vector<rt::ListValue>& valores, int i) const {
    const rt::ListValue& v = valores.at(static_cast<std::size_t>(i));
    const std::optional<long long> x = v.quoted ? std::nullopt : rt::parseInteger(v.text);
    if (!x) erro(linhaDoValor(i), "número inteiro ilegível \"" + v.text + "\"");
    return *x;
}

void LeitorLivre::erro(long linha, std::string_view oQue) const {
    rt::closeUnit(unidade_);
    ENTRADADADOS::erroEntrada(nome_, linha, oQue);
}

// ---- sizing ----------------------------------------------------------------------

void tabelasDimensionar(int familias, int individuos) {
    namespace c = CONSTANTES::contagem;
    // DADOS::ALOCAR takes no arguments, so the sizes reach it through these globals and must be
    // set first.
    CONSTANTES::zerarContagens(c::blocos | c::parcelas | c::fator4 | c::fator5 | c::fator6);
    CONSTANTES::NFAMILIAS = familias;
    CONSTANTES::NINDIVIDUOS = individuos;
    DADOS::ALOCAR();
}

void genotiposVerificar(int variaveis, int genotipos, bool exigeArquivo, const std::string& base) {
    // Tested first because without files there are no common genotypes either, and the message
    // below would hide the real cause.
    if (variaveis < 1 && exigeArquivo)
        rt::stop("Nenhum arquivo de valores genotípicos " + base +
                     "_Vnn.Fam encontrado ao lado do arquivo de dados: analise antes cada variável com o seu modelo",
                 CONSTANTES::UNIDADEERRO);
    if (genotipos < 2)
        rt::stop(rt::format("(A,I0,A)", {"Análise impossível: ", genotipos,
                                         " genótipo(s) comuns a todos os arquivos lidos; são necessários ao menos dois"}),
                 CONSTANTES::UNIDADEERRO);
}

// ---- ranked lists --------------------------------------------------------------

int ordenar(const std::vector<int>& slots, Ordem ordem) {
    using INDIVIDUOS::INDIVIDUOPROXIMO;
    using INDIVIDUOS::INDIVIDUOVALOR;
    if (slots.empty()) return 0;
    // Whether the walk passes entry J on its way to place the new key g.
    auto passa = [ordem](double j, double g) {
        // Negated because comparisons with NaN are false: j >= g would stop the walk there, !(j <
        // g) goes on.
        switch (ordem) {
            case Ordem::Decrescente: return !(j < g);  // j >= g, or they do not compare
            case Ordem::Crescente: return !(j > g);    // j <= g, or they do not compare
            case Ordem::Inversa: return false;
        }
        return false;
    };
    const bool algumNaN =
        std::any_of(slots.begin(), slots.end(), [](int s) { return std::isnan(INDIVIDUOVALOR(s)); });
    // NaN breaks the strict weak ordering std::stable_sort requires. Decreasing keys 5, NaN, 7 in
    // slots 1, 2, 3 link as 3, 1, 2: NaN passes 5, then 7 stops before 5. Inversa compares no
    // keys, so it needs no walk.
    if (algumNaN && ordem != Ordem::Inversa) {
        // Keys that do not compare: the walk itself, one insertion at a time.
        int primeiro = 0;
        for (int g : slots) {
            int J = primeiro;
            int anterior = 0;
            while (J >= 1 && passa(INDIVIDUOVALOR(J), INDIVIDUOVALOR(g))) {
                anterior = J;
                J = INDIVIDUOPROXIMO(J);
            }
            INDIVIDUOPROXIMO(g) = J;
            if (anterior == 0)
                primeiro = g;
            else
                INDIVIDUOPROXIMO(anterior) = g;
        }
        return primeiro;
    }
    std::vector<int> lista(slots);
    if (ordem == Ordem::Inversa) {
        std::reverse(lista.begin(), lista.end());
    } else {
        // A new key goes after every equal one: a stable sort.
        std::stable_sort(lista.begin(), lista.end(), [ordem](int a, int b) {
            return ordem == Ordem::Decrescente ? INDIVIDUOVALOR(a) > INDIVIDUOVALOR(b)
                                               : INDIVIDUOVALOR(a) < INDIVIDUOVALOR(b);
        });
    }
    // The last slot gets 0, replacing any link from an earlier list. Slots 4, 2, 9 with keys 1, 3,
    // 3 in decreasing order link 2 to 9, 9 to 4 and 4 to 0.
    for (std::size_t k = 0; k < lista.size(); ++k)
        INDIVIDUOPROXIMO(lista[k]) = k + 1 < lista.size() ? lista[k + 1] : 0;
    return lista.front();
}

}  // namespace ferramentas

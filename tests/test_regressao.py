"""The sweep's reading of the model catalogue (scripts/regressao.py): a row
reads the same whatever its layout over lines, and a row it cannot read
stops it with the row's number and the form it expects."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # nothing left behind in scripts/
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts"))
import regressao  # noqa: E402

# The named owners the rows below use, as the catalogue source defines them.
DEFINICOES = """
constexpr Dono Proprio{Nivel::Proprio};
constexpr Dono Registro = proprio("the record's own code");
constexpr Dono ParcelaDaFamilia = parcelaDe(Familia);
constexpr Donos Unidades = Donos{} | ind(Registro) | fam(Proprio) | bloco(Proprio);
"""
LINHA_1 = "{P4, E::DADOS3, Unidades | parcela(ParcelaDaFamilia), SemPedigree, {UF, SOLUCAO01::RESOLVER01}, Fam, " \
          "SolucaoRelatorioFam},"


def fonte(*linhas):
    return DEFINICOES + "constexpr Modelo catalogo[] = {\n    //  {par, leitor, ...}\n    /*   0 */ {},\n" + \
        "".join("    %s\n" % l for l in linhas) + "};\n"


def retrato(linha):
    return (linha.leitor, linha.pedigree, sorted(linha.fatos), sorted(linha.segunda), linha.relatorio,
            linha.argumentos, sorted(linha.donos.items()))


class LeituraDoCatalogo(unittest.TestCase):
    def test_row_wrapped_over_lines_reads_as_the_row_on_one(self):
        uma = regressao.catalogo(fonte("/*   1 */ " + LINHA_1))
        # The same row broken after an operator, inside the report's braces
        # and before the last columns, as a formatter may lay it out.
        quebrada = regressao.catalogo(fonte(
            "/*   1 */ {P4, E::DADOS3, Unidades |\n              parcela(ParcelaDaFamilia),",
            "          SemPedigree, {UF,\n               SOLUCAO01::RESOLVER01},",
            "          Fam, SolucaoRelatorioFam},"))
        self.assertEqual(sorted(uma), [0, 1])
        self.assertEqual(sorted(quebrada), [0, 1])
        self.assertEqual(retrato(quebrada[1]), retrato(uma[1]))
        # What the row says, read by hand: reader, report list, facts, second run, owners.
        self.assertEqual(retrato(uma[1]), (
            "DADOS3", "SemPedigree", ["Fam"], ["Fam", "Relatorio", "Solucao"], True, "UF",
            [("bloco", ("Proprio", ())), ("fam", ("Proprio", ())), ("ind", ("Proprio", ())),
             ("parcela", ("parcelaDe", ("fam",)))]))
        self.assertEqual(regressao.modelos_do_catalogo(uma), [1])

    def test_row_it_cannot_read_names_the_row_and_the_rule(self):
        casos = [
            # (what is wrong, the rows after row 0, what the message must say)
            ("a row numbered out of order", ["/*   1 */ " + LINHA_1, "/*   3 */ " + LINHA_1],
             "row 3 stands where row 2 is due"),
            ("a row without its number", ["/*   1 */ " + LINHA_1, LINHA_1], "after row 1"),
            ("an owner term cut short", ["/*   1 */ {P4, E::DADOS3, Unidades | , SemPedigree, {UF}, Fam},"],
             "row 1: the donos term ''"),
            ("a reader the generator has no layout for",
             ["/*   1 */ {P4, E::DADOS9, Unidades, SemPedigree, {UF}, Fam},"],
             "row 1: the reader DADOS9 has no column layout"),
            ("a row that does not close", ["/*   1 */ {P4, E::DADOS3, Unidades, SemPedigree, {UF, Fam,"],
             "braces do not close"),
            ("a coefficient pair misspelt", ["/*   1 */ {P5, E::DADOS3, Unidades, SemPedigree, {UF}, Fam},"],
             "row 1: 'P5' where the coefficient pair"),
        ]
        for descricao, linhas, esperado in casos:
            with self.subTest(descricao):
                with self.assertRaises(regressao.CatalogoIlegivel) as erro:
                    regressao.catalogo(fonte(*linhas))
                self.assertIn(esperado, str(erro.exception))

    def test_sweep_stops_with_the_rule_on_a_catalogue_it_cannot_read(self):
        # Run as the sweep is run: one message on standard error, naming the
        # file, the row and the form of a row; no Python traceback.
        import subprocess
        import tempfile
        with tempfile.TemporaryDirectory() as pasta:
            os.makedirs(os.path.join(pasta, "scripts"))
            os.makedirs(os.path.join(pasta, "engine"))
            with open(os.path.join(pasta, "scripts", "regressao.py"), "w") as f:
                f.write(open(regressao.__file__).read())
            with open(os.path.join(pasta, "engine", "Despacho.cpp"), "w") as f:
                f.write(fonte("/*   1 */ " + LINHA_1, "/*   2 */ {P1, E::DADOS3, Unidades | , SemPedigree},"))
            r = subprocess.run([sys.executable, os.path.join(pasta, "scripts", "regressao.py"), "motor", pasta],
                               capture_output=True, text=True)
        self.assertNotEqual(r.returncode, 0)
        self.assertNotIn("Traceback", r.stderr)
        self.assertIn("engine/Despacho.cpp: row 2: the donos term", r.stderr)
        self.assertIn("numbered 0, 1, 2, ... in order", r.stderr)


if __name__ == "__main__":
    unittest.main()

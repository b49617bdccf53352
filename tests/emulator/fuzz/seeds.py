#!/usr/bin/env python3
"""Writes a few whole sessions as seed inputs for the fuzz target (see TolvoFuzz.cpp):
commands separated by 0xFF, each an opcode byte and its arguments separated by 0x00.
The ninth argument's first byte, less 64, is added to the number some commands take."""
import os
import sys

def cmd(op, *args):
    return bytes([op]) + b"\0".join(a.encode("latin-1") for a in args)

def item(code, desc, rate, qtype, qty, unit, dtype="", disc=""):
    return cmd(2, code, desc, rate, qtype, qty, unit, dtype, disc, "B")  # 2 decimals

def number(op, n, *args):
    args = list(args) + [""] * (8 - len(args))
    return cmd(op, *args, chr(64 + n))

SESSIONS = {
    "coupon": [cmd(0, "123.456.789-09", "Maria", "Rua A"), item("1", "ARROZ", "01", "I", "2", "12,50"),
               item("2", "REFRI", "FF", "F", "1,5", "2,00", "%", "10"), cmd(4, "1", "A", "$", "1,00"),
               cmd(3, "2"), cmd(5, "D", "$", "0,50"), cmd(5, "A", "%", "5"), cmd(6, "A"),
               cmd(7, "Cartao", "10,00"), cmd(7, "dinheiro", "50,00"), cmd(8, "Obrigado"), cmd(44, "0"),
               cmd(21), cmd(23, "", "")],
    "receipts": [cmd(11, "", "", ""), cmd(12, "01", "10,00"), cmd(12, "Suprimento", "5,00"), cmd(13, "1"),
                 cmd(9, "Dinheiro", ""), cmd(1, ""), item("7", "PAO", "II", "I", "1", "3,00"),
                 cmd(9, "Cartao", ""), cmd(14, "Cartao", "", ""), cmd(15, "Parcela 1/1"), cmd(8, ""),
                 cmd(16), cmd(17, "", "", ""), cmd(20), cmd(10), cmd(18, "1"), cmd(19, "texto"), cmd(20)],
    "days": [cmd(1, ""), item("1", "A", "01", "I", "1", "1,00"), number(41, 2), item("2", "B", "01", "I", "1", "1,00"),
             cmd(9, "Dinheiro", ""), cmd(23, "", ""), cmd(25, "1", "9999", "c"), cmd(27, "1", "2", "s"),
             cmd(24, "01/01/2020", "31/12/2099", "c"), cmd(38, "LeData", 'NomeData="DataReducao[1]"'),
             cmd(39, "0"), cmd(40, "0", "0"), cmd(43), cmd(10), cmd(44, "19")],
    "wrap": [number(48, 2), cmd(1, ""), item("1", "A", "01", "I", "1", "1,00"), cmd(9, "Cartao", ""),
             cmd(14, "Cartao", "", ""), cmd(8, ""), cmd(18, "1"), cmd(20), cmd(1, ""), cmd(10), cmd(21),
             cmd(23, "", ""), number(41, 2), cmd(1, ""), number(41, 64 + 3), cmd(1, ""), cmd(45, "1")],
    # Files named after the memory in every way (0xF0 and up pick one), rooted and drive forms,
    # and names that would lead out of the scratch folder.
    "outputs": [cmd(1, ""), item("1", "A", "01", "I", "1", "1,00"), cmd(9, "Dinheiro", ""), cmd(23, "", ""),
                cmd(39, "0", "", "", "", "", "\xf0"), cmd(39, "0", "", "", "", "", "\xf6"),
                cmd(39, "0", "", "", "", "", "\\fita.txt"), cmd(40, "0", "0", "", "", "", "\xf1"),
                cmd(40, "0", "0", "", "", "", "c:\\leitura.txt"), cmd(46, "\xf2", "1", "2024"),
                cmd(46, "fuzz-mfd.txt", "\xf3", "01/01/2000", "31/12/2099", "A"), cmd(47, "\xf4"),
                cmd(47, "\\Memorias.tdm"), cmd(47, "Memorias.tdm", "\xf5", "1", "99", "C", "01", "TDM"),
                cmd(47, "c:\\..\\..\\Memorias.tdm"), cmd(46, "/etc/fuzz-sintegra.txt", "..\\..\\sped.txt"),
                cmd(22), cmd(45, "1")],
    "programming": [number(28, 1, "5,00"), cmd(29, "Pix", "1"), number(30, 3, "Troco"), cmd(31, "2", "Vendas"),
                    number(32, 1, "Padaria"), cmd(33), number(42, 9), cmd(1, ""), number(42, 1),
                    cmd(35, "1", "AUT"), cmd(36, "001", "10,00", "Fulano", "Cidade", "", "")],
}

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for name, commands in SESSIONS.items():
    with open(os.path.join(out, "seed-" + name), "wb") as f:
        f.write(b"\xff".join(commands))
